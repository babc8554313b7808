// The take-off section of the project XML: area totals, edge and point
// totals, drainage points, the report's drawing commands and six pictures.
#include "project/ProjektXML.h"

#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/GuidCompat.h"
#include "foundation/PascalFormat.h"
#include "foundation/XmlHelpers.h"
#include "cad/Schnittobjekte.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/SysUtils.h"
#include "project/Bildansicht.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"

#include <QScopeGuard>
#include <QTemporaryFile>

namespace {

// Totals, single areas and cut-outs are written at this size whatever the
// pictures' size.
constexpr qint32 FesteBildbreite = 300;
constexpr qint32 FesteBildhoehe = 200;

// Element names: umlauts spelled out, then made a valid XML name.
QString elementName(QString name)
{
    static const std::pair<char16_t, const char*> umlaute[] = {
        {u'Ä', "Ae"}, {u'Ö', "Oe"}, {u'Ü', "Ue"}, {u'ä', "ae"}, {u'ö', "oe"}, {u'ü', "ue"}, {u'ß', "ss"}};
    for (const auto& [umlaut, ersatz] : umlaute)
        name.replace(QChar(umlaut), QLatin1String(ersatz));
    return MakeValidXMLName(name);
}

QString zahl(double wert)
{
    return Format(QStringLiteral("%g"), {wert});
}

// "Menge" is kept as text: every change reads it back, adds and writes it again.
void addiereMenge(pugi::xml_node e, double wert)
{
    pugi::xml_attribute menge = e.attribute("Menge");
    const double alt = StrToFloatAny(QString::fromUtf8(menge.value()));
    menge.set_value(zahl(alt + wert).toUtf8().constData());
}

pugi::xml_node kindMit(pugi::xml_node eltern, const char* attribut, const QString& wert, bool nachName)
{
    const QByteArray w = wert.toUtf8();
    for (pugi::xml_node k = eltern.first_child(); k; k = k.next_sibling())
        if (nachName ? w == k.name() : w == k.attribute(attribut).value())
            return k;
    return {};
}

void einzelflaechen(TFlaeche& f, pugi::xml_node ziel)
{
    TCADBase* liste = f.GetEinzelflaechen();
    for (int i = 0; i < liste->Count(); ++i)
        if (TCADBase* p = liste->Child(i))
            p->AufmassToXML(ziel);
}

// "Fehlflaechen" with one "Fehlflaeche" per listed cut-out.
void fehlflaechen(pugi::xml_node flaecheElement, double summe, const std::vector<TFlaeche*>& liste)
{
    pugi::xml_node fehl = NewXMLElement(flaecheElement, QStringLiteral("Fehlflaechen"), {QStringLiteral("Menge")}, {zahl(-summe)});
    for (TFlaeche* f : liste) {
        pugi::xml_node e = NewXMLElement(fehl, QStringLiteral("Fehlflaeche"), {QStringLiteral("Menge")}, {zahl(-f->GetMenge(true))});
        einzelflaechen(*f, e);
    }
}

std::vector<TFlaeche*> flaechenVon(TCADBase& liste, double ueber)
{
    std::vector<TFlaeche*> v;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i)); f && f->GetMenge(true) > ueber)
            v.push_back(f);
    return v;
}

void schreibeFlaeche(pugi::xml_node flaechen, TFlaeche& f)
{
    const TMengenTyp typ = f.GetMengenTyp();
    const double menge = f.GetMenge(true);
    const QString hauptName = elementName(MengenHauptTypNamen[size_t(typ.HauptTyp)].Plural.toString());
    pugi::xml_node haupt = kindMit(flaechen, nullptr, hauptName, true);
    if (!haupt)
        haupt = NewXMLElement(flaechen, hauptName, {QStringLiteral("Menge")}, {zahl(menge)});
    else
        addiereMenge(haupt, menge);
    const QString guid = GUIDToText(GetMengenTypGUID(typ));
    pugi::xml_node art = kindMit(haupt, "TypGUID", guid, false);
    if (!art)
        art = NewXMLElement(haupt, elementName(GetMengenTypName(typ, true)), {QStringLiteral("TypGUID"), QStringLiteral("Menge")},
                            {guid, zahl(menge)});
    else
        addiereMenge(art, menge);
    pugi::xml_node e = NewXMLElement(
        art, elementName(GetMengenTypName(typ, false)),
        {QStringLiteral("Name"), QStringLiteral("MaxNeigungsLaenge"), QStringLiteral("Neigung"), QStringLiteral("Menge")},
        {f.Name, zahl(f.GetSparrenlaenge()), zahl(f.GetNeigung()), zahl(menge)});

    if (f.GetEinzelflaechen()->Count() > 0) {
        einzelflaechen(f, e);
    } else if (f.Umriss) {
        // The area's quantity already is the outline's less its cut-outs:
        // the totals are not reduced by them a second time.
        einzelflaechen(*f.Umriss, e);
        const std::vector<TFlaeche*> umrissFehl = flaechenVon(*f.Umriss->Fehlflaechen, -1.0);
        if (!umrissFehl.empty()) {
            double summe = 0;
            for (TFlaeche* u : umrissFehl)
                summe += u->GetMenge(true);
            fehlflaechen(e, summe, umrissFehl);
        }
    }
    const double abzug = f.GetFehlflaechenAbzug();
    if (abzug > 0) {
        fehlflaechen(e, abzug, flaechenVon(*f.Fehlflaechen, FehlflaecheAbzugGrenze));
        addiereMenge(art, -abzug);
        addiereMenge(haupt, -abzug);
    }
}

// A gutter point's own element; the point writes none into the drawing,
// its data travel in the gutter-dimensioning block there.
void rinnenpunktElement(TRinnenPunkt& p, pugi::xml_node ziel)
{
    NewXMLElement(ziel, QStringLiteral("TDachpunkt"),
                  {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("Aufmassausgabe")},
                  {zahl(p.X), zahl(p.Y), zahl(p.Z), QString::number(p.GetAufmassAusgabe() ? 1 : 0)});
}

// One "Dachpunkte" per drainage-point type that has points, in type order.
void schreibeEntwaesserungspunkte(TProjekt& projekt, pugi::xml_node punkte)
{
    if (!projekt.Rinnen || projekt.Rinnen->Count() == 0)
        return;
    std::array<std::vector<TRinnenPunkt*>, EntwaesserungspunktTypAnzahl> nachTyp;
    for (int i = 0; i < projekt.Rinnen->Count(); ++i)
        if (auto* rinne = dynamic_cast<TRinne*>(projekt.Rinnen->Child(i)))
            for (int j = 0; j < rinne->Count(); ++j)
                if (TRinnenPunkt* p = rinne->Punkt(j); p && size_t(p->Typ) < nachTyp.size())
                    nachTyp[p->Typ].push_back(p);
    for (size_t t = 0; t < nachTyp.size(); ++t) {
        if (nachTyp[t].empty())
            continue;
        const auto typ = TEntwaesserungspunktTyp(t);
        pugi::xml_node e = NewXMLElement(
            punkte, QStringLiteral("Dachpunkte"), {QStringLiteral("TypGUID"), QStringLiteral("Typ"), QStringLiteral("Anzahl")},
            {GUIDToText(GetMengenTypGUID({htEntwaesserungsPunkte, uint8_t(t)})), GetEntwaesserungspunktNamePlural(typ),
             QString::number(nachTyp[t].size())});
        for (TRinnenPunkt* p : nachTyp[t])
            rinnenpunktElement(*p, e);
    }
}

// The take-off report as the page writer's command lines. The lines pass
// through a private temporary file that is removed however the run ends.
void schreibeAufmassausgabe(TProjekt& projekt, pugi::xml_node aufmass)
{
    pugi::xml_node ausgabe = NewXMLElement(aufmass, QStringLiteral("Aufmassausgabe"));
    QTemporaryFile datei;
    if (!datei.open())
        throw Exception(QStringLiteral("Die temporäre Datei für die Aufmaßausgabe kann nicht angelegt werden: ") + datei.errorString());
    {
        TPagePrinter drucker;
        ScopedChange<quint8> modus(Zeichenmodus);
        ScopedChange<bool> dachflaechen(DachflaechenZeichnen);
        ScopedChange<bool> waende(WaendeZeichnen);
        ScopedChange<quint8> druckArt(AufmassDruckArt);
        ScopedChange<TKantentyp> kantentyp(AufmassKantentyp);
        ScopedChange<quint8> planart(Planart);
        drucker.BeginDoc();
        projekt.PrintAufmass(drucker);
        drucker.EndDoc();
        drucker.WriteCommandText(datei);
    }
    if (!datei.flush() || !datei.seek(0))
        throw Exception(QStringLiteral("Die temporäre Datei für die Aufmaßausgabe kann nicht gelesen werden: ") + datei.errorString());
    while (!datei.atEnd()) {
        QByteArray zeile = datei.readLine();
        while (zeile.endsWith('\n') || zeile.endsWith('\r'))
            zeile.chop(1);
        NewXMLElement(ausgabe, QStringLiteral("COMMAND"), {QStringLiteral("Command")}, {QString::fromUtf8(zeile)});
    }
}

struct TBildansicht {
    const char16_t* Name;
    qint32 Alpha, Beta, Gamma;
};

// The five standard directions; the user's own view follows them.
constexpr TBildansicht Bildansichten[] = {
    {u"Draufsicht", 0, -90, 0},
    {u"Ansicht von vorn", -90, -90, 180},
    {u"Ansicht von hinten", -90, -90, 0},
    {u"Ansicht von links", -90, -90, 90},
    {u"Ansicht von rechts", -90, -90, -90},
};

void schreibeAnsicht(TProjekt& projekt, pugi::xml_node ansichten, const QString& name, qint32 breite, qint32 hoehe)
{
    ScopedChange<double> massstab(DrawFaktor);
    BerechneBildansicht(projekt, breite, hoehe);
    pugi::xml_node e = NewXMLElement(
        ansichten, QStringLiteral("Ansicht"),
        {QStringLiteral("Name"), QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("Alpha"), QStringLiteral("Gamma")},
        {name, QString::number(breite), QString::number(hoehe), QString::number(SichtAlpha), QString::number(SichtGamma)});
    for (int i = 0; i < projekt.SichtbareKanten->Count(); ++i) {
        auto* k = static_cast<TViewKante*>(projekt.SichtbareKanten->Items(i));
        const QString farbText = QLatin1Char('#') + RgbText(ViewKantenFarbe(*k));
        NewXMLElement(e, QStringLiteral("LINE"),
                      {QStringLiteral("Color"), QStringLiteral("X1"), QStringLiteral("Y1"), QStringLiteral("X2"), QStringLiteral("Y2")},
                      {farbText, QString::number(k->X1), QString::number(k->Y1), QString::number(k->X2), QString::number(k->Y2)});
    }
}

// The pictures change the angles; a guard puts them back also on an exception,
// and before the last picture, which shows the user's own view.
void schreibeAnsichten(TProjekt& projekt, pugi::xml_node aufmass, qint32 breite, qint32 hoehe)
{
    pugi::xml_node ansichten = NewXMLElement(aufmass, QStringLiteral("Ansichten"));
    ScopedChange<qint32> alpha(SichtAlpha), beta(SichtBeta), gamma(SichtGamma);
    const qint32 a = SichtAlpha, b = SichtBeta, g = SichtGamma;
    for (const TBildansicht& zeile : Bildansichten) {
        SichtAlpha = zeile.Alpha;
        SichtBeta = zeile.Beta;
        SichtGamma = zeile.Gamma;
        schreibeAnsicht(projekt, ansichten, Translate(QString::fromUtf16(zeile.Name)), breite, hoehe);
    }
    SichtAlpha = a;
    SichtBeta = b;
    SichtGamma = g;
    schreibeAnsicht(projekt, ansichten, Translate(QStringLiteral("Benutzerdefinierte Ansicht")), breite, hoehe);
}

} // namespace

void WriteXMLAufmass(TProjekt& projekt, pugi::xml_node aufmass, qint32 breite, qint32 hoehe)
{
    pugi::xml_node flaechen = NewXMLElement(aufmass, QStringLiteral("Flaechen"));
    for (int i = 0; i < projekt.Count(); ++i)
        if (auto* gebaeude = dynamic_cast<TDach*>(projekt.Child(i)))
            for (int j = 0; j < gebaeude->Count(); ++j)
                if (auto* f = dynamic_cast<TFlaeche*>(gebaeude->Child(j)))
                    schreibeFlaeche(flaechen, *f);
    // The totals per edge and roof-point type, in type order; each type's
    // total writes its own element (none for a type without entries).
    pugi::xml_node kanten = NewXMLElement(aufmass, QStringLiteral("Kanten"));
    if (projekt.TypKanten)
        for (const auto& info : projekt.TypKanten->Infos)
            if (info)
                info->SaveToXML(kanten, FesteBildbreite, FesteBildhoehe);
    pugi::xml_node punkte = NewXMLElement(aufmass, QStringLiteral("Punkte"));
    if (projekt.TypPunkte)
        for (const auto& info : projekt.TypPunkte->Infos)
            if (info)
                info->SaveToXML(punkte, FesteBildbreite, FesteBildhoehe);
    schreibeEntwaesserungspunkte(projekt, punkte);
    {
        // Saving must not move the user's drawing: the report and the
        // pictures fit and turn it, the guard puts all of it back, and the
        // geometry of the last picture is not taken for the screen's.
        ViewStateGuard ansichtBleibt;
        const auto neuBerechnen = qScopeGuard([&] { projekt.CacheAlpha = -999; });
        schreibeAufmassausgabe(projekt, aufmass);
        schreibeAnsichten(projekt, aufmass, breite, hoehe);
    }
}
