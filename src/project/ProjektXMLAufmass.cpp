// The take-off section of the project XML. The report's drawing commands,
// the view pictures and the drainage points join it with the take-off
// report, the view computation and the gutters.
#include "project/ProjektXML.h"

#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/GuidCompat.h"
#include "foundation/PascalFormat.h"
#include "foundation/XmlHelpers.h"
#include "project/Projekt.h"

namespace {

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

} // namespace

void WriteXMLAufmass(TProjekt& projekt, pugi::xml_node aufmass, qint32 breite, qint32 hoehe)
{
    Q_UNUSED(breite);
    Q_UNUSED(hoehe);
    pugi::xml_node flaechen = NewXMLElement(aufmass, QStringLiteral("Flaechen"));
    for (int i = 0; i < projekt.Count(); ++i)
        if (auto* gebaeude = dynamic_cast<TDach*>(projekt.Child(i)))
            for (int j = 0; j < gebaeude->Count(); ++j)
                if (auto* f = dynamic_cast<TFlaeche*>(gebaeude->Child(j)))
                    schreibeFlaeche(flaechen, *f);
    // The totals per edge and roof-point type, in type order.
    pugi::xml_node kanten = NewXMLElement(aufmass, QStringLiteral("Kanten"));
    if (projekt.TypKanten)
        for (const auto& info : projekt.TypKanten->Infos)
            if (info)
                info->AufmassToXML(kanten);
    pugi::xml_node punkte = NewXMLElement(aufmass, QStringLiteral("Punkte"));
    if (projekt.TypPunkte)
        for (const auto& info : projekt.TypPunkte->Infos)
            if (info)
                info->AufmassToXML(punkte);
}
