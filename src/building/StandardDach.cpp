// The frame of the parametric standard buildings: value checks, the common
// build step, the parameter XML and the WETO sections of the mansard kinds.
// The kinds are in StandardDaecher.cpp.

#include "building/StandardDach.h"

#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/XmlHelpers.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

QIV_DEFINE_CLASS(TStandardDach);

// --- value checks ------------------------------------------------------------------------

bool ErfuelltBedingung(double wert, TWertBedingung bedingung)
{
    // Infinity would pass a plain comparison such as wert > 0, so it is refused here together with
    // NaN, whatever the condition.
    if (!std::isfinite(wert))
        return false;
    switch (bedingung) {
    case wbGroesserNull: return wert > 0;
    case wbKleinerNull: return wert < 0;
    case wbGroesserGleichNull: return wert >= 0;
    case wbKleinerGleichNull: return wert <= 0;
    case wbGleichNull: return wert == 0;
    case wbWinkelUnter90: return wert > 0 && wert < 90;
    case wbWinkelBis90: return wert > 0 && wert <= 90;
    }
    return false;
}

QString BedingungsMeldung(TWertBedingung bedingung)
{
    // The condition's value is the index into this table, so the texts must stand in the order of
    // the enum. A condition added after wbWinkelBis90 needs its text here and a new upper bound in
    // the return below; until then it gets the first text.
    static const char* const meldungen[] = {
        "Wert muß größer als Null sein!",
        "Wert muß kleiner als Null sein!",
        "Wert muß größer oder gleich Null sein!",
        "Wert muß kleiner oder gleich Null sein!",
        "Wert muß genau Null sein!",
        "Wert muß größer Null und kleiner 90 sein!",
        "Wert muß größer Null und kleiner oder gleich 90 sein!",
    };
    return Translate(QString::fromUtf8(meldungen[bedingung <= wbWinkelBis90 ? bedingung : wbGroesserNull]));
}

// Stops at the first value that fails. Wert then points at the caller's own number, so the caller
// can tell which input was wrong, but only as long as that number lives. An empty list passes; the
// list must not hold null pointers.
void PruefeWerte(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, TWertBedingung bedingung)
{
    ergebnis.Status = 0;
    ergebnis.Meldung = Translate(QStringLiteral("Kein Fehler"));
    ergebnis.Wert = nullptr;
    for (double* wert : werte)
        if (!ErfuelltBedingung(*wert, bedingung)) {
            ergebnis.Status = 2;
            ergebnis.Wert = wert;
            ergebnis.Meldung = BedingungsMeldung(bedingung);
            return;
        }
}

// --- build frame -------------------------------------------------------------------------

void TStandardDach::KalkDach(TStandardDachKalkRec&, const TWerteArray& werte)
{
    // Drops the faces and the stored originals and remembers the values for a later rebuild. A
    // caller that still needs the old faces has to take them out first, and the pointers must not
    // point into WerteArray, which is resized here.
    Clear();
    OriginalFlaechen->Clear();
    WerteArray.resize(werte.size());
    std::transform(werte.begin(), werte.end(), WerteArray.begin(), [](const double* w) { return *w; });
}

// Rebuilds the building from its stored values as all or nothing: the old faces, originals,
// position, angle and values are set aside, and any exception puts them back before it is passed
// on. Without stored values the inherited solving runs instead.
void TStandardDach::AusWertenNeuBerechnen()
{
    if (WerteArray.empty())
        return TDach::Ausmitteln();
    // Fetched first, while the walls are still children of the building.
    std::unique_ptr<TCADBase> fenster = GetWandfenster();
    auto alteFlaechen = std::make_unique<TCADBase>();
    // The faces are extracted, not cleared, so that the Clear in KalkDach cannot free them. Taking
    // index 0 each time and appending keeps their order.
    while (Count() > 0)
        alteFlaechen->Add(Extract(0));
    std::unique_ptr<TCADBase> alteOriginale = std::move(OriginalFlaechen);
    OriginalFlaechen = std::make_unique<TCADBase>();
    const RPunkt ort = RefPoint->GetPosition();
    const double winkel = Grundwinkel;
    const std::vector<double> alteWerte = WerteArray;
    // A local copy, because KalkDach receives pointers to the values and overwrites WerteArray
    // while it reads them.
    std::vector<double> werte = Bauwerte();
    try {
        TWerteArray refs;
        for (double& w : werte)
            refs.push_back(&w);
        TStandardDachKalkRec ergebnis;
        KalkDach(ergebnis, refs);
        // A build that reports no error but leaves no face is a failure too; the general text
        // stands in when the calculation gave none.
        if (ergebnis.Status != 0 || Count() == 0)
            throw Exception(ergebnis.Meldung.isEmpty() ? Translate(QStringLiteral(
                                                             "Mit den angegebenen Werten läßt sich das Dach nicht berechnen"))
                                                       : ergebnis.Meldung);
        // KalkDach stored the numbers of Bauwerte; the building keeps its own values for the next
        // rebuild.
        WerteArray = alteWerte;
        // Built at the origin: turned and moved as the building was.
        RefPoint->SetPosition({0, 0, 0});
        Grundwinkel = 0;
        DrehenGrad({0, 0, 0}, 0, 0, winkel);
        Verschieben(ort.X, ort.Y, ort.Z);
        // The windows go in and the originals are saved only after turning and moving, so both
        // work on faces at their final place.
        SetzeWandfensterEin(std::move(fenster), nullptr, QStringLiteral("Ausmitteln"));
        SaveOriginalFlaechen();
    } catch (...) {
        // Half-built faces are removed before the old ones return, otherwise the building would
        // hold both sets.
        Clear();
        while (alteFlaechen->Count() > 0)
            Add(alteFlaechen->Extract(0));
        OriginalFlaechen = std::move(alteOriginale);
        RefPoint->SetPosition(ort);
        Grundwinkel = winkel;
        WerteArray = alteWerte;
        throw;
    }
}

void TStandardDach::Heben(TFlaeche& flaeche) const
{
    // Acts only while mitSchichtenAufbauen has set a lift, and only on roof faces below the
    // vertical. IsEqual also keeps out a pitch that misses 90 merely by rounding.
    if (m_hebung && flaeche.Typ == ftDach && flaeche.Alpha < 90 && !IsEqual(flaeche.Alpha, 90))
        flaeche.VerschiebenVektor((*m_hebung)(flaeche));
}

bool TStandardDach::mitSchichtenAufbauen(const THebung& hebung)
{
    if (WerteArray.empty())
        return false;
    // m_hebung points at the caller's object, so it may be set only during this call; the scope
    // also ends when the rebuild throws.
    const ScopedChange<const THebung*> aktiv(m_hebung, &hebung);
    AusWertenNeuBerechnen();
    return true;
}

bool TStandardDach::PruefeAnzahl(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, size_t erwartet,
                                 const char* meldung, bool erwartetZuerst)
{
    // On a match the result record stays untouched; PruefeWerte is what resets it.
    if (werte.size() == erwartet)
        return true;
    const int anzahl = int(werte.size());
    const int soll = int(erwartet);
    ergebnis.Status = 1;
    ergebnis.Wert = nullptr;
    // The numbers must follow the order of the placeholders in the message. For 5 expected and 4
    // given values, erwartetZuerst fills in 5, 4, otherwise 4, 5.
    ergebnis.Meldung = Format(Translate(QString::fromUtf8(meldung)),
                              {erwartetZuerst ? soll : anzahl, erwartetZuerst ? anzahl : soll});
    return false;
}

bool TStandardDach::PruefeGruppe(TStandardDachKalkRec& ergebnis, std::initializer_list<double*> werte,
                                 TWertBedingung bedingung)
{
    // Each call resets the result, so a caller must stop at the first false: a later group that
    // passes would overwrite the error.
    PruefeWerte(ergebnis, TWerteArray(werte), bedingung);
    return ergebnis.Status == 0;
}

std::unique_ptr<TFlaeche> NeueStandardFlaeche(TFlaechenTyp typ, const RPunkt& position, double alpha, double beta,
                                              double gamma, double ueberstand, const char* name, bool mit90GradRegel)
{
    auto f = std::make_unique<TFlaeche>(0.0);
    // A null or empty name gives an empty text and is not sent through the translation.
    const QString text = name && *name ? Translate(QString::fromUtf8(name)) : QString();
    f->Init(typ, position, alpha, beta, gamma, ueberstand, text, 0.2, itNone);
    if (mit90GradRegel && IstGiebelebene(alpha))
        f->Temp = true; // taken out by the solving, kept in Hilfsflaechen
    return f;
}

TFlaeche* TStandardDach::neueFlaeche(TFlaechenTyp typ, const RPunkt& position, double alpha, double gamma,
                                     double ueberstand, const char* name, bool mit90GradRegel)
{
    std::unique_ptr<TFlaeche> f = NeueStandardFlaeche(typ, position, alpha, 0, gamma, ueberstand, name, mit90GradRegel);
    // Added before the release, so that the face is still freed if Add throws. Afterwards the
    // building owns it and the returned pointer is only a reference.
    Add(f.get());
    return f.release();
}

TStandardDach::THilfsebenen TStandardDach::merkeHilfsebenen(std::initializer_list<TFlaeche*> ebenen)
{
    // Must run while the planes are still alive, as it reads their GUIDs; entferneHilfsebenen
    // needs these pairs after the solving. The planes must not be null.
    THilfsebenen gemerkt;
    for (TFlaeche* ebene : ebenen)
        gemerkt.push_back({ebene, ebene->GUID});
    return gemerkt;
}

void TStandardDach::entferneHilfsebenen(const THilfsebenen& ebenen)
{
    // A plane the solving freed is never touched; its address may belong
    // to a new area by now, which the GUID tells apart.
    for (const auto& [ebene, guid] : ebenen)
        for (int i = 0; i < Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(Child(i)); f == ebene && f->GUID == guid) {
                // The child list has changed, so the search for this plane ends here; the next
                // plane starts again at index 0.
                RemoveAndFree(f);
                break;
            }
}

// --- parameter XML -----------------------------------------------------------------------

void SchreibeStandardwerte(pugi::xml_node element, const QString& klasse, const QString& hilfe,
                           const std::vector<double>& werte)
{
    pugi::xml_node liste = NewXMLElement(element, QStringLiteral("Standardwerte"), {QStringLiteral("Class")}, {klasse});
    // Each line of the help text names one value. For "A", line feed, "B", line feed and the
    // single value 10, the split gives three parts; the empty last one is dropped, A gets 10 and B
    // gets 0. Values beyond the last line are not written.
    const QStringList zeilen = hilfe.split(QLatin1Char('\n'));
    for (int i = 0; i < zeilen.size(); ++i) {
        // The part after the last line feed is a line only when it holds text.
        if (i == zeilen.size() - 1 && zeilen[i].isEmpty())
            break;
        const QString wert =
            size_t(i) < werte.size() ? Format(QStringLiteral("%g"), {werte[size_t(i)]}) : QStringLiteral("0");
        NewXMLElement(liste, QStringLiteral("Standardwert"), {QStringLiteral("Name"), QStringLiteral("Value")},
                      {zeilen[i], wert});
    }
}

void TStandardDach::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    // The inherited part is written first and returns the element under which the values are
    // placed.
    SchreibeStandardwerte(SaveDachElement(node, width, height), ClassName(), GetParameterHilfe(), WerteArray);
}

void TStandardDach::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    // The stored faces are kept as they are, also when edited after the build.
    inherited::CreateFromXML(node, width, height);
}

// --- WETO sections -----------------------------------------------------------------------

void WriteWetoSection(QTextStream& datei, double x, double y, const TCygniconXMLCreases& creases)
{
    datei << Format(QStringLiteral("  <section x=\"%g\" y=\"%g\">"), {x, y}) << '\n';
    for (const TCygniconXMLCrease& c : creases)
        datei << Format(QStringLiteral("   <crease overhang=\"%g\" pitch=\"%g\" height=\"%g\" />"),
                        {c.Overhang, c.Pitch, c.Height})
              << '\n';
    datei << "  </section>\n";
}

void TStandardDach::WriteWetoSeite(QTextStream& datei, TFlaeche* wand, TFlaeche* unten, TFlaeche* oben)
{
    // A side with only an upper face is written like one with a single lower face, so it yields
    // one crease.
    if (oben && !unten) {
        unten = oben;
        oben = nullptr;
    }
    if (!wand || !unten || wand->Count() == 0)
        return;
    // The wall's first corner gives the x and y of the section.
    auto* ecke = dynamic_cast<TPunkt*>(wand->Child(0));
    if (!ecke || !unten->FindTraufpunkt())
        return;
    TCygniconXMLCreases creases;
    // The lower crease comes first. The lower face is known to have an eaves point here; an upper
    // face without one takes the height of its pt1 instead.
    for (TFlaeche* f : {unten, oben}) {
        if (!f)
            continue;
        const TPunkt* traufe = f->FindTraufpunkt();
        creases.push_back({f->Ueberstand, f->Alpha, traufe ? traufe->Z : f->pt1->Z});
    }
    WriteWetoSection(datei, ecke->X, ecke->Y, creases);
}
