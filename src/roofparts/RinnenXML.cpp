// The gutter dimensioning block of the project XML.
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

namespace {

// pugixml answers a missing attribute with an empty string, so the readers below cannot tell a
// missing attribute from one written empty.
QString text(pugi::xml_node node, const char* name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

// Returns vorgabe for whatever toInt rejects: a missing or empty attribute, "2.5", "33x" or a
// number beyond 32 bits. Blanks around the digits are dropped first, so " 333 " reads as 333.
qint32 zahl(pugi::xml_node node, const char* name, qint32 vorgabe)
{
    bool ok = false;
    const qint32 v = text(node, name).trimmed().toInt(&ok);
    return ok ? v : vorgabe;
}

double dezimal(pugi::xml_node node, const char* name, double vorgabe)
{
    bool ok = false;
    const double v = text(node, name).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // "nan" and "inf" are no measures.
    return ok && std::isfinite(v) ? v : vorgabe;
}

bool ja(pugi::xml_node node, const char* name)
{
    // Exact match without trimming: "true" and " 1" are false here, while flags read through zahl
    // tolerate the blank.
    return text(node, name) == QLatin1String("1");
}

// "halbrund" for 0, else the number (0 when it is none).
qint32 rinnentyp(pugi::xml_node node)
{
    return text(node, "Typ") == QLatin1String("halbrund") ? 0 : zahl(node, "Typ", 0);
}

void setze(pugi::xml_node node, const char* name, const QString& wert)
{
    // append_attribute does not look for an existing attribute of that name, so each name may be
    // set only once per node.
    node.append_attribute(name).set_value(wert.toUtf8().constData());
}

QString typText(qint32 typ)
{
    // Counterpart of rinnentyp: 0 travels as the word, any other number as digits, so 6 comes back
    // as 6.
    return typ == 0 ? QStringLiteral("halbrund") : QString::number(typ);
}

QString fest(double v, int stellen)
{
    return QString::number(v, 'f', stellen);
}

QString bool01(bool v)
{
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

void schreibePunkt(pugi::xml_node block, const TRinnenPunkt& p)
{
    pugi::xml_node e = block.append_child("Rinnenpunkt");
    setze(e, "Typ", QString::number(int(p.Typ)));
    // lesePunkt ignores TypName and goes by the number in Typ alone, so a changed display name
    // does not affect loading.
    setze(e, "TypName", GetEntwaesserungspunktName(p.Typ));
    setze(e, "X", fest(p.X, 4));
    setze(e, "Y", fest(p.Y, 4));
    setze(e, "Z", fest(p.Z, 4));
    const TRinnenAblaufDaten& a = p.Ablauf;
    if (!a.HatAblauf)
        return;
    setze(e, "Ablauf", QStringLiteral("1"));
    setze(e, "Nennmass", QString::number(a.Nennmass));
    setze(e, "di", QString::number(a.Di));
    // lesePunkt recognises the value 1 by the "14" in this text. A rewording must keep "14" in the
    // first text and out of the second.
    setze(e, "Ausfuehrung", a.Ausfuehrung == 1 ? QStringLiteral("Tabelle14_ohne_Einlauftrichter")
                                               : QStringLiteral("Tabelle13_mit_Rinneneinhangstutzen"));
    setze(e, "Laubfangkorb", bool01(a.Laubfangkorb));
    setze(e, "Herstellerwert", fest(a.Herstellerwert, 3));
    setze(e, "HerstellerQuelle", a.HerstellerQuelle);
    setze(e, "FallleitungDi", QString::number(a.FallleitungDi));
    setze(e, "FallleitungLaenge", fest(a.FallleitungLaenge, 3));
    // An empty key is expressed by the target "Grundleitung". The key attribute exists only beside
    // "Dachflaeche", and lesePunkt reads it only then.
    if (a.ZielSchluessel.isEmpty()) {
        setze(e, "Ziel", QStringLiteral("Grundleitung"));
    } else {
        setze(e, "Ziel", QStringLiteral("Dachflaeche"));
        setze(e, "ZielSchluessel", a.ZielSchluessel);
    }
}

std::unique_ptr<TRinnenPunkt> lesePunkt(pugi::xml_node e)
{
    // The default of -1 makes a point without a readable type fail the range check, just like a
    // number above epEnde. The check has to precede the cast to the enum below; nullptr makes the
    // loader skip the element.
    const qint32 typ = zahl(e, "Typ", -1);
    if (typ < 0 || typ > epEnde)
        return nullptr;
    auto p = std::make_unique<TRinnenPunkt>(RPunkt{dezimal(e, "X", 0), dezimal(e, "Y", 0), dezimal(e, "Z", 0)},
                                            TEntwaesserungspunktTyp(typ));
    if (zahl(e, "Ablauf", 0) == 1) {
        TRinnenAblaufDaten& a = p->Ablauf;
        a.HatAblauf = true;
        a.Nennmass = zahl(e, "Nennmass", 0);
        a.Di = zahl(e, "di", 0);
        a.Ausfuehrung = text(e, "Ausfuehrung").contains(QLatin1String("14")) ? 1 : 0;
        a.Laubfangkorb = ja(e, "Laubfangkorb");
        a.Herstellerwert = dezimal(e, "Herstellerwert", 0);
        a.HerstellerQuelle = text(e, "HerstellerQuelle");
        a.FallleitungDi = zahl(e, "FallleitungDi", 0);
        a.FallleitungLaenge = dezimal(e, "FallleitungLaenge", 0);
        if (text(e, "Ziel") == QLatin1String("Dachflaeche"))
            a.ZielSchluessel = text(e, "ZielSchluessel");
    }
    return p;
}

} // namespace

// Writes no block at all when the dimensioning is inactive and there are neither points nor rows
// other than placeholders. Loading such a file then leaves the project's fields untouched, because
// the loader returns at the missing block.
void TProjekt::SaveRinnendimensionierung(const TProjekt& projekt, pugi::xml_node parent)
{
    const bool hatPunkte = projekt.Rinnenpunkte && projekt.Rinnenpunkte->Count() > 0;
    const auto& traufen = projekt.Rinnendimensionierung;
    const bool hatTraufen = std::any_of(traufen.begin(), traufen.end(), [](const auto& t) { return !IstRinnenDimPlatzhalter(t); });
    if (!projekt.Aktiv && !hatTraufen && !hatPunkte)
        return;
    pugi::xml_node block = parent.append_child("Rinnendimensionierung");
    setze(block, "Aktiv", bool01(projekt.Aktiv));
    setze(block, "Nennmass", QString::number(RinnenDimNennmassOderStandard(projekt.Nennmass)));
    setze(block, "Typ", typText(projekt.halbrund));
    for (const TRinnenDimTraufe& t : traufen) {
        if (IstRinnenDimPlatzhalter(t))
            continue;
        pugi::xml_node e = block.append_child("Rinne");
        setze(e, "Schluessel", t.Schluessel);
        // The nominal size passes through the same function on saving and on loading, so both
        // directions apply one rule for replacing a value by the standard.
        setze(e, "Nennmass", QString::number(RinnenDimNennmassOderStandard(t.Nennmass)));
        setze(e, "Typ", typText(t.halbrund));
        setze(e, "Laenge", fest(t.Laenge, 3));
        setze(e, "Ecken", QString::number(t.Ecken));
        setze(e, "Grundflaeche", fest(t.Grundflaeche, 4));
        setze(e, "Dachflaeche", fest(t.Dachflaeche, 4));
        setze(e, "NeuZuBerechnen", bool01(t.NeuZuBerechnen));
    }
    // hatPunkte also vouches for the pointer being set. Children of another class fail the cast
    // and are left out.
    if (hatPunkte)
        for (int i = 0; i < projekt.Rinnenpunkte->Count(); ++i)
            if (auto* p = dynamic_cast<const TRinnenPunkt*>(projekt.Rinnenpunkte->Child(i)))
                schreibePunkt(block, *p);
}

void TProjekt::LoadRinnendimensionierung(TProjekt& projekt, pugi::xml_node parent)
{
    pugi::xml_node block = parent.child("Rinnendimensionierung");
    if (!block)
        return;
    projekt.Aktiv = zahl(block, "Aktiv", 0) == 1;
    projekt.Nennmass = RinnenDimNennmassOderStandard(zahl(block, "Nennmass", RinnenDimStandardNennmass));
    projekt.halbrund = rinnentyp(block);
    // Rows are replaced by those of the file, whereas points are added to what Rinnenpunkte
    // already holds.
    projekt.Rinnendimensionierung.clear();
    for (pugi::xml_node e = block.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element)
            continue;
        // A string_view makes the comparisons below compare characters; with the bare char pointer
        // they would compare addresses.
        const std::string_view name = e.name();
        if (name == "Rinne") {
            TRinnenDimTraufe t;
            t.Schluessel = text(e, "Schluessel");
            t.Nennmass = RinnenDimNennmassOderStandard(zahl(e, "Nennmass", RinnenDimStandardNennmass));
            t.halbrund = rinnentyp(e);
            t.Laenge = dezimal(e, "Laenge", 0);
            t.Ecken = zahl(e, "Ecken", 0);
            t.Grundflaeche = dezimal(e, "Grundflaeche", 0);
            t.Dachflaeche = dezimal(e, "Dachflaeche", 0);
            t.NeuZuBerechnen = ja(e, "NeuZuBerechnen");
            projekt.Rinnendimensionierung.push_back(std::move(t));
        } else if (name == "Rinnenpunkt" && projekt.Rinnenpunkte) {
            // release() ends the ownership held here, so the point belongs to the list from this
            // call on.
            if (std::unique_ptr<TRinnenPunkt> p = lesePunkt(e))
                projekt.Rinnenpunkte->Add(p.release());
        }
    }
}
