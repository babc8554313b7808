// What the take-off asks of a plane area: its take-off type and class, its
// short label and type name, its take-off XML and the cut-out deductions.
//
// Three small-area rules live here side by side, each where its users
// expect it: label and type name compare the net quantity with the user's
// limit (at the limit is small), the class of the slate module compares the
// gross quantity with the user's limit (below is small), and the take-off
// type compares the gross quantity with a fixed 10 m² (below is small).
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/FlaecheIntern.h"
#include "cad/dachortaliase.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/XmlHelpers.h"
#include "project/Projekt.h"

namespace {

constexpr double KleinflaecheAufmass = 10.0;   // m², take-off type

bool istKlein(double menge, double grenze)
{
    return menge < grenze;
}

// The quantities of the cut-outs, those above the deduction limit only when asked.
double fehlflaechenMenge(const TCADBase& liste, bool nurAbzug)
{
    double summe = 0;
    for (int i = 0; i < liste.Count(); ++i)
        if (TCADBase* f = liste.Child(i)) {
            const double m = f->GetMenge(true);
            if (!nurAbzug || m > FehlflaecheAbzugGrenze)
                summe += m;
        }
    return summe;
}

// How much of a face's name is the kind word its standard building put
// before it ("Satteldach Dachfläche hinten", "Winkelbau Typ II DF vorne"):
// the building's own name stands in front of the face's already. 0 when the
// name starts with no such word or is nothing else.
int gattungswortLaenge(const QString& name)
{
    for (const QLatin1String wort : {QLatin1String("Winkelbau Typ II "), QLatin1String("Winkelbau "),
                                     QLatin1String("T-Bau ")})
        if (name.startsWith(wort) && name.size() > wort.size())
            return int(wort.size());
    const int blank = name.indexOf(QLatin1Char(' '));
    if (blank >= 4 && blank < name.size() - 1 && name.mid(blank - 4, 4).toLower() == QLatin1String("dach"))
        return blank + 1;
    return 0;
}

bool istZiegel(TInternalType t)
{
    return t == itZiegel || t == itSchneidziegel || t == itKleinschneidziegel;
}

} // namespace

// --- take-off type -----------------------------------------------------------------------------

TMengenTyp TFlaeche::GetMengenTyp()
{
    TMengenTyp typ;
    if (Typ == ftWand) {
        typ.HauptTyp = htWandflaechen;
        switch (UnterTyp) {
        case itGaube: typ.UnterTyp = wftGaube; break;
        case itKamin: typ.UnterTyp = wftKamin; break;
        case itFehl: typ.UnterTyp = wftFehl; break;
        default: typ.UnterTyp = istKlein(GetMenge(true), KleinflaecheAufmass) ? wftKlein : wftStandard;
        }
    } else if (Typ == ftFenster) {
        // A window's face is cut out of the roof, never a small face to
        // cover, whatever sub-kind it came with (a house text gives none).
        typ.HauptTyp = htDachflaechen;
        typ.UnterTyp = dftFensterflaeche;
    } else if (Typ == ftDach || Typ == ftFlachdach) {
        typ.HauptTyp = htDachflaechen;
        switch (UnterTyp) {
        case itGaube: typ.UnterTyp = dftGaube; break;
        case itFehl: typ.UnterTyp = dftFehl; break;
        case itSichtSchalung: typ.UnterTyp = dftSichtSchalung; break;
        case itNichtSichtSchalung: typ.UnterTyp = dftNichtSichtSchalung; break;
        case itZiegel: typ.UnterTyp = dftZiegel; break;
        case itSchneidziegel: typ.UnterTyp = dftSchneidziegel; break;
        case itKleinschneidziegel: typ.UnterTyp = dftKleinSchneidziegel; break;
        case itKegelflaeche: typ.UnterTyp = dftKegelflaeche; break;
        case itFenster: typ.UnterTyp = dftFensterflaeche; break;
        case itEnde: typ.UnterTyp = dftEnde; break;
        default: typ.UnterTyp = istKlein(GetMenge(true), KleinflaecheAufmass) ? dftKlein : dftStandard;
        }
    }
    return typ;
}

void TFlaeche::GetTypName(QString& text)
{
    const TMengenTyp typ = GetMengenTyp();
    if (Typ == ftDach || Typ == ftFlachdach)
        text = GetDachflaechenTypAnzeigename(TDachFlaechenTyp(typ.UnterTyp), false);
    else if (Typ == ftWand)
        text = GetWandflaechenTypAnzeigename(TWandFlaechenTyp(typ.UnterTyp), false);
    else
        text = Translate(QStringLiteral("unbekannter Flächentyp"));
}

// --- take-off XML ------------------------------------------------------------------------------

void TFlaeche::AufmassToXML(pugi::xml_node node)
{
    int faktor = 1;
    if (UnterTyp == itFehl) {
        if (GetMenge(true) <= FehlflaecheAbzugGrenze)
            return;
        faktor = -1;
    }
    TCADBase* einzelflaechen = GetEinzelflaechen();
    if (einzelflaechen->Count() > 0) {
        pugi::xml_node flaeche = NewXMLElement(
            node, QStringLiteral("Flaeche"), {QStringLiteral("Name"), QStringLiteral("TypFaktor"), QStringLiteral("TypGUID")},
            {Name, QString::number(faktor), GUIDToText(GetMengenTypGUID(GetMengenTyp()))});
        pugi::xml_node polygone = NewXMLElement(flaeche, QStringLiteral("Polygone"));
        for (int i = 0; i < einzelflaechen->Count(); ++i)
            if (TCADBase* p = einzelflaechen->Child(i))
                p->AufmassToXML(polygone);
    } else if (Umriss) {
        Umriss->AufmassToXML(node);
    }
    for (int i = 0; i < Fehlflaechen->Count(); ++i)
        if (TCADBase* f = Fehlflaechen->Child(i))
            f->AufmassToXML(node);
}

// --- deductions --------------------------------------------------------------------------------

double TFlaeche::GetFehlflaechenSumme()
{
    return fehlflaechenMenge(*Fehlflaechen, true);
}

double TFlaeche::GetFehlflaechenAbzug()
{
    return fehlflaechenMenge(*Fehlflaechen, true);
}

double TFlaeche::GetNettoflaeche()
{
    const double netto = GetMenge(true) - fehlflaechenMenge(*Fehlflaechen, false);
    return netto < 0 ? 0 : netto;
}

double TFlaeche::GetAbzugsfaktor()
{
    const double d = GetMenge(true) - GetFehlflaechenAbzug();
    if (!(d > 0))
        return 1;
    return GetNettoflaeche() / d;
}

// --- label, type name and class ------------------------------------------------------------------

void TFlaeche::GetKurzname(QString& text)
{
    QString format;
    auto klein = [this](double grenze) { return GetMenge(true) - GetFehlflaechenSumme() <= grenze; };
    switch (Typ) {
    case ftDach:
        if (UnterTyp == itNone)
            format = QStringLiteral("D %d");
        else if (UnterTyp == itGaube)
            format = QStringLiteral("GD %d");
        else if (UnterTyp == itKamin)
            format = QStringLiteral("KD %d");
        format = TranslateFormat(format);
        if (!format.isEmpty() && format == TranslateFormat(QStringLiteral("D %d")) && klein(UserSettings.aoKleinflaechenDach))
            format = TranslateFormat(QStringLiteral("DKl. %d"));
        break;
    case ftWand:
        if (UnterTyp == itNone)
            format = QStringLiteral("W %d");
        else if (UnterTyp == itGaube)
            format = QStringLiteral("GW %d");
        else if (UnterTyp == itKamin)
            format = QStringLiteral("KW %d");
        format = TranslateFormat(format);
        if (!format.isEmpty() && format == TranslateFormat(QStringLiteral("W %d")) && klein(UserSettings.aoKleinflaechenWand))
            format = TranslateFormat(QStringLiteral("WKl. %d"));
        break;
    case ftFlachdach: format = TranslateFormat(QStringLiteral("FD %d")); break;
    // A window's edges name the window, not a face of no kind.
    case ftFenster: format = TranslateFormat(QStringLiteral("Fenster %d")); break;
    case ftOeffnung: format = TranslateFormat(QStringLiteral("Öffnung %d")); break;
    default: format = TranslateFormat(QStringLiteral("Fl? %d"));
    }
    text = format.isEmpty() ? QString() : Format(format, {int(Nummer)});
}

void TFlaeche::GetFlaechenTypName(QString& text)
{
    const bool mitAlias = (Typ == ftDach || Typ == ftWand) && UnterTyp < itFehl;
    auto netto = [this] { return GetMenge(true) - GetFehlflaechenSumme(); };
    if (Name.isEmpty()) {
        QString name;
        switch (Typ) {
        case ftDach:
            switch (UnterTyp) {
            case itNone:
                name = netto() <= UserSettings.aoKleinflaechenDach ? QStringLiteral("Kleindachfläche")
                                                                   : QStringLiteral("Dachfläche");
                break;
            case itGaube: name = QStringLiteral("Gaubendachfläche"); break;
            case itZiegel: name = QStringLiteral("Dachziegel"); break;
            case itSchneidziegel: name = QStringLiteral("geschnittener Dachziegel"); break;
            case itKleinschneidziegel: name = QStringLiteral("geschnittener Dachziegel (unberücksichtigt"); break;
            case itWindsog: name = QStringLiteral("Windsog Verklammerungsfläche"); break;
            default: break;
            }
            break;
        case ftWand:
            switch (UnterTyp) {
            case itNone:
                name = netto() <= UserSettings.aoKleinflaechenWand ? QStringLiteral("Wand (klein)") : QStringLiteral("Wand");
                break;
            case itGaube: name = QStringLiteral("Gaubenwand"); break;
            case itKamin: name = QStringLiteral("Kaminwand"); break;
            default: break;
            }
            break;
        case ftFenster: name = QStringLiteral("Fensterfläche"); break;
        case ftOeffnung: name = QStringLiteral("Öffnung"); break;
        case ftFlachdach: name = QStringLiteral("Flachdachfläche"); break;
        default:
            name = UnterTyp == itWindsog ? QStringLiteral("Windsog Verklammerungsfläche")
                                         : QStringLiteral("unbekannte Fläche");
        }
        text = name.isEmpty() ? QString() : Translate(name);
        QString alias, plural;
        if (mitAlias && GetAktuellenAlias(GetDachortKey(GetMengenTyp()), alias, plural))
            text = alias;
    } else {
        auto* dach = AktuellesProjekt ? dynamic_cast<TDach*>(AktuellesProjekt->FindParent(this)) : nullptr;
        if (!dach) {
            text = Name;
        } else {
            QString n = Name.mid(gattungswortLaenge(Name));
            QString alias, plural;
            if (mitAlias && GetAktuellenAlias(GetDachortKey(GetMengenTyp()), alias, plural))
                n = ReplaceDachortNameByAlias(n, GetMengenTyp(), alias);
            QString gebaeude;
            dach->GetName(gebaeude);
            text = gebaeude + QLatin1Char(' ') + n;
        }
    }
    // The name is used literally; only the number is added, after one blank
    // (a cut-out named after a window without a name ends in a blank).
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if (!istZiegel(UnterTyp))
        text += QLatin1Char(' ') + QString::number(Nummer);
}

QString TFlaeche::GetMeldename()
{
    auto* dach = AktuellesProjekt ? dynamic_cast<TDach*>(AktuellesProjekt->FindParent(this)) : nullptr;
    if (!dach) {
        // A part of an area, as a cut tile of its laying grid, by that area.
        if (Name.isEmpty() && ZerlegungFuer && ZerlegungFuer != this)
            return Format(Translate(QStringLiteral("%s, Teilfläche")), {ZerlegungFuer->GetMeldename()});
        return Name;
    }
    QString text;
    GetFlaechenTypName(text);
    // A named area's name carries its building already.
    if (Name.isEmpty()) {
        QString gebaeude;
        dach->GetName(gebaeude);
        text = gebaeude + QLatin1Char(' ') + text;
    }
    return text;
}

void TFlaeche::GetFlaechenklasse(TMengenTyp& klasse)
{
    klasse = TMengenTyp{};
    switch (Typ) {
    case ftDach:
        klasse.HauptTyp = htDachflaechen;
        if (UnterTyp == itGaube)
            klasse.UnterTyp = dftGaube;
        else if (UnterTyp == itFehl)
            klasse.UnterTyp = dftFehl;
        else if (UnterTyp >= itSichtSchalung && UnterTyp <= itFenster)
            klasse.UnterTyp = uint8_t(UnterTyp);
        else if (UnterTyp == itEnde)
            klasse.UnterTyp = dftEnde;
        else
            klasse.UnterTyp = istKlein(GetMenge(true), UserSettings.aoKleinflaechenDach) ? dftKlein : dftStandard;
        break;
    case ftWand:
        klasse.HauptTyp = htWandflaechen;
        if (UnterTyp == itGaube)
            klasse.UnterTyp = wftGaube;
        else if (UnterTyp == itKamin)
            klasse.UnterTyp = wftKamin;
        else if (UnterTyp == itFehl)
            klasse.UnterTyp = wftFehl;
        else
            klasse.UnterTyp = istKlein(GetMenge(true), UserSettings.aoKleinflaechenWand) ? wftKlein : wftStandard;
        break;
    case ftFenster: klasse.HauptTyp = htFlaeche; break;
    case ftFlachdach:
        klasse.HauptTyp = htDachflaechen;
        klasse.UnterTyp = dftFlachDach;
        break;
    default: break;
    }
}

void TFlaeche::SelectByKind(TMengenTyp kind)
{
    TCADBase::SelectByKind(kind);
    if ((kind.HauptTyp == htDachflaechen && (Typ == ftDach || Typ == ftFlachdach))
        || (kind.HauptTyp == htWandflaechen && Typ == ftWand))
        TCADBase::SetSelected(true);
}
