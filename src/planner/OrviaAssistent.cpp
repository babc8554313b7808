/*
 * Holds the choice of one roof window as a cascade over the catalogue: a change to one box refills
 * the lists below it and ends by looking for the first window that matches all five texts. The
 * free functions are rules without state, for pitch, combinations, light demand and the reading of
 * edit texts; the class passes its fields to some of them and stores the results. A pitch has to
 * be applied after the boxes are filled, because it thins out the size list that a refill
 * rebuilds. The light table walks the same catalogue and selects its first row as the new size.
 */
#include "planner/OrviaAssistent.h"

#include "planner/Eindeckrahmenunit.h"
#include "planner/PlanerBase.h"
#include "planner/Positionen.h"

#include <algorithm>
#include <cmath>

namespace orviaassistent {

int GueltigeRaumnutzung(int raumnutzung)
{
    // The list has seven entries, so 0 to 6 pass unchanged, while -1 or 7 becomes 3.
    return raumnutzung >= 0 && raumnutzung < Raumnutzungen().size() ? raumnutzung : RaumnutzungWohnzimmer;
}

bool KunststoffFuerRaumnutzung(int raumnutzung)
{
    switch (GueltigeRaumnutzung(raumnutzung)) {
    case 0: // Küche
    case 1: // Bad / WC
    case 2: // Schlafzimmer
    case 6: // Sonstige
        return true;
    default:
        return false;
    }
}

bool DachflaecheWaehlbar(double neigung, bool untenbedienung)
{
    // A pitch computed from corners may miss 55° by rounding.
    return !untenbedienung || VergleicheNeigung(neigung, MaxNeigungUntenbedienung) <= 0;
}

double Griffhoehe(bool obenbedienung)
{
    return obenbedienung ? 0.9 : 1.2;
}

int Materialklasse(const QString& aussenabdeckung)
{
    // The first hit wins, so the order of the tests matters: a text holding both "col" and "alu"
    // gives 8, not 0.
    const QString t = aussenabdeckung.toLower();
    if (t.contains(u"col"))
        return 8;
    if (t.contains(u"kup"))
        return 1;
    if (t.contains(u"tit"))
        return 3;
    if (t.contains(u"alu"))
        return 0;
    return -1;
}

TKombination Kombinationsregel(int eindeckung, int m, bool w)
{
    switch (eindeckung) {
    case 0:
    case 1:
        // Without a wedge frame both forms are possible. With one, class 0 still combines but
        // loses the twin, and class 8 loses both.
        return {!w || m == 0, !w};
    case 2:
        return {m == 0 && !w, false};
    case 3:
    case 4:
        return {!w, !w};
    case EindeckungMetallStehfalz:
        return {!w && (m == 1 || m == 3), false};
    default: // 5 and none chosen
        return {};
    }
}

TNeigungsfolgen Neigungsfolgen(double p, int eindeckung, bool aufkeilrahmenBisher)
{
    TNeigungsfolgen f;
    // Exactly 55 still leaves the operation free.
    f.ObenErzwungen = p > MaxNeigungUntenbedienung;
    const bool mitKeil = eindeckung == 0 || eindeckung == 1 || eindeckung == 3;
    // Both ends count as adjustable. Outside them the check mark is forced: a pitch of 10 sets it,
    // 80 clears it, and 40 keeps what was there before.
    f.AufkeilrahmenAktiv = mitKeil && p >= 15 && p <= 75;
    f.Aufkeilrahmen = p < 15 ? true : p > 75 ? false : aufkeilrahmenBisher;
    f.KleineGroessenEntfernen = p < 15;
    return f;
}

bool GroesseMitAufkeilrahmen(int groessennummer)
{
    // Size numbers start at 0, so 0 to 3 are the four that fail.
    return groessennummer > 3;
}

double Lichtbedarf(double prozent, double grundflaeche)
{
    // Scaling by 10 before rounding keeps one decimal: 10 per cent of 23.46 is 2.346, which
    // becomes 2.3.
    return std::round(prozent / 100.0 * grundflaeche * 10.0) / 10.0;
}

double Flaechenanteil(double bedarf, double planflaeche, double grundflaeche)
{
    if (grundflaeche <= 0)
        return bedarf;
    // A demand of 3 with 10 of 30 square metres gives 1. A sloped face with 40 of 30 would give 4
    // and is capped at 3.
    return std::min(bedarf, bedarf * planflaeche / grundflaeche);
}

int Fensteranzahl(double bedarf, double lichtflaeche)
{
    if (lichtflaeche <= 0)
        return 0;
    // The quotient of an exact multiple may come out a hair above it.
    return int(std::ceil(bedarf / lichtflaeche - 1e-9));
}

int MengeAusText(const QString& text)
{
    bool ok = false;
    // The sign is kept, so "-2" gives -2, while "3,5" is no whole number and gives 0.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

double Zahl(const QString& text)
{
    QString t = text.trimmed();
    // Every comma becomes a point, so "1,5" reads as 1.5, but "1.234,5" turns into "1.234.5" and
    // yields 0.
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

// --- TFensterauswahl ------------------------------------------------------------------------

namespace {

void FuegeAn(QStringList& liste, const QString& wert)
{
    if (!liste.contains(wert))
        liste.append(wert);
}

// The selection stays when the new list holds it, else the first item.
void Behalte(QString& auswahl, const QStringList& liste)
{
    if (!liste.contains(auswahl))
        auswahl = liste.isEmpty() ? QString() : liste.first();
}

double ErsterPreis(const TOrviaFenster& f)
{
    const TKalk* k = f.ErsteKalk();
    return k ? k->Preis : 0.0;
}

} // namespace

bool TFensterauswahl::FamiliePasst(const TOrviaFenster& f) const
{
    // A window of any third family matches neither side and so never enters a list.
    return (f.Familie == QLatin1String(FamilieUnten) && Unten) || (f.Familie == QLatin1String(FamilieOben) && !Unten);
}

bool TFensterauswahl::PasstBis(const TOrviaFenster& f, int boxen, bool mitElektro) const
{
    if (!FamiliePasst(f) || (mitElektro && f.Elektrisch != Elektrisch))
        return false;
    // The order is that of the boxes, since the loop compares the first `boxen` pairs. The count
    // must stay within 0 to 5; with 0 the family and, if asked for, the electric version decide
    // alone.
    const std::array<std::pair<const QString*, const QString*>, 5> felder{{{&f.Typname, &Typname},
                                                                           {&f.Oberflaeche, &Oberflaeche},
                                                                           {&f.Aussenabdeckung, &Aussenabdeckung},
                                                                           {&f.Verglasung, &Verglasung},
                                                                           {&f.Groesse, &Groesse}}};
    for (int i = 0; i < boxen; ++i)
        if (*felder[size_t(i)].first != *felder[size_t(i)].second)
            return false;
    return true;
}

void TFensterauswahl::SetzeRaumnutzung(int raumnutzung)
{
    SetzeMaterial(!KunststoffFuerRaumnutzung(raumnutzung));
}

void TFensterauswahl::SetzeBedienung(bool unten)
{
    Unten = unten;
    // Operation from below excludes the electric version. The flag must be cleared before the
    // refill, which filters by it.
    if (Unten)
        Elektrisch = false;
    FuelleTypnamen();
}

void TFensterauswahl::SetzeElektrisch(bool elektrisch)
{
    Elektrisch = elektrisch && !Unten;
    FuelleTypnamen();
}

void TFensterauswahl::SetzeMaterial(bool holz)
{
    Holz = holz;
    FuelleTypnamen();
}

void TFensterauswahl::SetzeEindeckung(int eindeckung)
{
    Eindeckung = eindeckung;
    // The covering affects the outer covers, yet the refill starts at the top. The type name
    // survives if still offered, while surface, cover and glazing fall back to their first
    // entries.
    FuelleTypnamen();
}

void TFensterauswahl::SetzeRinnenmaterial(int rinnenmaterial)
{
    Rinnenmaterial = rinnenmaterial;
    FuelleTypnamen();
}

void TFensterauswahl::SetzeTypname(const QString& text)
{
    // The text is not checked against the list. One that no window carries empties the lists below
    // and leaves the current window as it was.
    Typname = text;
    FuelleOberflaechen();
}

void TFensterauswahl::SetzeOberflaeche(const QString& text)
{
    Oberflaeche = text;
    FuelleAussenabdeckungen();
}

void TFensterauswahl::SetzeAussenabdeckung(const QString& text)
{
    Aussenabdeckung = text;
    FuelleVerglasungen();
}

void TFensterauswahl::SetzeVerglasung(const QString& text)
{
    Verglasung = text;
    FuelleGroessen();
}

void TFensterauswahl::SetzeGroesse(const QString& text)
{
    Groesse = text;
    WaehleFenster();
}

void TFensterauswahl::FuelleTypnamen()
{
    Typnamen.clear();
    const QChar material = Holz ? u'L' : u'U';
    // The material is the third character of the type code, so shorter codes are skipped before it
    // is read. Later steps do not test the material again; they depend on the chosen type name for
    // it.
    for (const TOrviaFenster* f : Katalog)
        if (FamiliePasst(*f) && f->Typcode.size() >= 3 && f->Typcode.at(2).toUpper() == material
            && f->Elektrisch == Elektrisch)
            FuegeAn(Typnamen, f->Typname);
    Behalte(Typname, Typnamen);
    FuelleOberflaechen();
}

void TFensterauswahl::FuelleOberflaechen()
{
    Oberflaechen.clear();
    for (const TOrviaFenster* f : Katalog)
        if (PasstBis(*f, 1, false))
            FuegeAn(Oberflaechen, f->Oberflaeche);
    Oberflaeche = Oberflaechen.isEmpty() ? QString() : Oberflaechen.first();
    FuelleAussenabdeckungen();
}

void TFensterauswahl::FuelleAussenabdeckungen()
{
    Aussenabdeckungen.clear();
    // Copper beside a zinc, aluminium or galvanised gutter corrodes it.
    const bool ohneKupfer = Rinnenmaterial == 0 || Rinnenmaterial == 3 || Rinnenmaterial == 5;
    for (const TOrviaFenster* f : Katalog) {
        if (!PasstBis(*f, 2, true))
            continue;
        if (ohneKupfer && f->Aussenabdeckung == u"Kupfer")
            continue;
        // On a standing-seam metal roof, windows whose second feature starts with 8 or G are left
        // out, whatever their cover text says.
        const QString m2 = f->Merkmal(2);
        if (Eindeckung == EindeckungMetallStehfalz && (m2.startsWith(u'8') || m2.startsWith(u'G')))
            continue;
        FuegeAn(Aussenabdeckungen, f->Aussenabdeckung);
    }
    Aussenabdeckung = Aussenabdeckungen.isEmpty() ? QString() : Aussenabdeckungen.first();
    FuelleVerglasungen();
}

void TFensterauswahl::FuelleVerglasungen()
{
    Verglasungen.clear();
    for (const TOrviaFenster* f : Katalog)
        if (PasstBis(*f, 3, true))
            FuegeAn(Verglasungen, f->Verglasung);
    Verglasung = Verglasungen.isEmpty() ? QString() : Verglasungen.first();
    FuelleGroessen();
}

void TFensterauswahl::FuelleGroessen()
{
    Groessen.clear();
    for (TOrviaFenster* f : Katalog) {
        if (!PasstBis(*f, 4, true))
            continue;
        // The first window in catalogue order represents its size code; later ones with the same
        // code are ignored.
        const bool neu = std::none_of(Groessen.begin(), Groessen.end(),
                                      [&](const auto& g) { return g.first == f->Groesse; });
        if (neu)
            Groessen.emplace_back(f->Groesse, f);
    }
    // Changing the glazing keeps the size when the new list still holds it.
    const bool gehalten = std::any_of(Groessen.begin(), Groessen.end(),
                                      [&](const auto& g) { return g.first == Groesse; });
    if (!gehalten)
        Groesse = Groessen.empty() ? QString() : Groessen.front().first;
    WaehleFenster();
}

void TFensterauswahl::WaehleFenster()
{
    for (TOrviaFenster* f : Katalog)
        if (PasstBis(*f, 5, true)) {
            AktuellesFenster = f;
            return;
        }
    // No window found leaves the one before.
}

bool TFensterauswahl::NeigungPasst(const TOrviaFenster& fenster) const
{
    // The cast is for reading the technical data through a non-const reference.
    auto& f = const_cast<TOrviaFenster&>(fenster);
    const auto& w = f.GetTechDaten().Werte;
    double p = Neigung;
    double min = 15, max = 90;
    switch (Neigungswahl) {
    case TNeigungswahl::Empfohlen:
        // The wedge frame has its own recommended range, so the roof pitch is compared as it is.
        // In the other mode the range is that of the window and the wedge is added to the pitch:
        // 20 is tested as 30.
        min = Aufkeilrahmen ? w[15] : w[9];
        max = Aufkeilrahmen ? w[16] : w[10];
        break;
    case TNeigungswahl::MaximalZulaessig:
        min = w[12];
        max = w[13];
        if (Aufkeilrahmen)
            p += Aufkeilwinkel;
        break;
    case TNeigungswahl::Keine:
        break;
    }
    if (p < min || p > max)
        return false;
    // Even a fitting pitch is refused when a wedge frame meets one of the small sizes.
    return !Aufkeilrahmen || GroesseMitAufkeilrahmen(GroessennummerVonCode(f.Groesse));
}

void TFensterauswahl::WendeNeigungAn(double neigung)
{
    Neigung = neigung;
    const TNeigungsfolgen n = Neigungsfolgen(neigung, Eindeckung, Aufkeilrahmen);
    // This must come before the sizes are removed: the switch reruns the whole cascade and would
    // bring them back. It may also change the outer cover, which the combination rule below reads.
    if (n.ObenErzwungen && Unten)
        SetzeBedienung(false);
    AufkeilrahmenAktiv = n.AufkeilrahmenAktiv;
    Aufkeilrahmen = n.Aufkeilrahmen;
    // The four smallest sizes take no wedge frame, whether the pitch or the user chose it.
    if (n.KleineGroessenEntfernen || Aufkeilrahmen) {
        // The removal lasts until the next refill of the sizes, so the pitch has to be applied
        // again after a change to a box above them.
        std::erase_if(Groessen, [](const auto& g) { return !GroesseMitAufkeilrahmen(GroessennummerVonCode(g.first)); });
        Behalte(Groesse, [this] {
            QStringList codes;
            for (const auto& g : Groessen)
                codes.append(g.first);
            return codes;
        }());
    }
    Kombination = Kombinationsregel(Eindeckung, Materialklasse(Aussenabdeckung), Aufkeilrahmen);
}

std::vector<TTabellenzeile> TFensterauswahl::Lichttabelle(double bedarf)
{
    std::vector<TTabellenzeile> zeilen;
    if (Groessen.empty())
        return zeilen;
    std::array<bool, 17> gefunden{};
    // Each walk enters at most one new size: as many walks as sizes offered.
    for (size_t i = 0; i < Groessen.size(); ++i)
        for (TOrviaFenster* f : Katalog) {
            // The size walk does not test the electric version.
            if (!PasstBis(*f, 4, false) || !NeigungPasst(*f))
                continue;
            const quint8 s = GroessennummerVonCode(f->Groesse);
            // Sizes already met are passed over, so the first fitting window in catalogue order
            // sets the price of its size.
            if (gefunden[s])
                continue;
            gefunden[s] = true;
            Groessenpreise[s] = ErsterPreis(*f);
            break;
        }
    // Runs from the largest number down and stops at 14 rows, so the smallest sizes drop out
    // first.
    for (int s = KeineGroesse; s >= 0 && int(zeilen.size()) < Tabellenzeilen; --s) {
        if (!gefunden[size_t(s)])
            continue;
        const QString code = QLatin1String(Fenstergroessen[size_t(s)].Code);
        // A size found in the catalogue still needs to be in the offered list, from which the
        // pitch rules may have removed it.
        if (std::none_of(Groessen.begin(), Groessen.end(), [&](const auto& g) { return g.first == code; }))
            continue;
        const TFenstergroesse& g = Fenstergroessen[size_t(s)];
        TTabellenzeile z;
        z.Groesse = code;
        z.Masse = QString::asprintf("%.0fx%.0f", g.Breite * 100, g.Laenge * 100);
        z.Anzahl = Fensteranzahl(bedarf, g.Lichtflaeche);
        z.Menge = std::max(0, z.Anzahl);
        // Light and price use the unclipped count, so both turn negative along with it.
        z.Licht = z.Anzahl * g.Lichtflaeche;
        z.Preis = z.Anzahl * Groessenpreise[size_t(s)];
        zeilen.push_back(z);
    }
    // Also updates the current window. Without any row the earlier choice stays.
    if (!zeilen.empty())
        SetzeGroesse(zeilen.front().Groesse);
    return zeilen;
}

} // namespace orviaassistent
