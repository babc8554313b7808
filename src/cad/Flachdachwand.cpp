/*
 * Holds the dimensions of a flat-roof wall and carries them through setters, a property struct,
 * the binary stream, XML and copies. The setters compare first and mark the wall as modified only
 * on a real change, while Load and CreateFromXML mostly write the fields directly. Load and Save
 * must agree on the order of the fields, with the class version deciding which trailing fields
 * exist. SaveToXML and CreateFromXML pair up by attribute name instead, and fields absent from the
 * XML keep their current value or get a fallback. Clone builds a new wall and leaves the copying
 * to Assign.
 */
#include "cad/Flachdachwand.h"

#include "cad/FlaecheIntern.h"
#include "cad/Modellhilfen.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/GuidCompat.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/XmlHelpers.h"
#include "foundation/cadfunctions.h"

#include <array>
#include <cmath>
#include <cstring>

QIV_DEFINE_CLASS(TFlachdachwand);

namespace {

// The steps are not even, index 4 means 8 parts and index 5 means 10, so the count cannot be
// computed as index + 4.
constexpr std::array<int, 6> RinnenTeilung = {4, 5, 6, 7, 8, 10};

QString zahl3(double wert)
{
    // Three decimals, formatted independently of the user's locale: 0.36 becomes 0.360. Anything
    // finer than a thousandth is lost in XML, while the binary stream keeps the full double.
    return Format(QStringLiteral("%.3f"), {wert}, TFormatSettings::Invariant());
}

QString ganz(qint32 wert)
{
    return Format(QStringLiteral("%d"), {wert});
}

QString text(pugi::xml_attribute a)
{
    return QString::fromUtf8(a.value());
}

// A present attribute converted strictly: a text that is no number ends the read.
void lieseStreng(pugi::xml_node node, const char* name, double& feld)
{
    // Without the attribute the field keeps what it held, on a new wall the default of the class.
    if (pugi::xml_attribute a = node.attribute(name))
        feld = StrToFloat(text(a), TFormatSettings::Invariant());
}

double nichtNegativ(double value)
{
    return value < 0 ? 0 : value;
}

} // namespace

bool GleicheWandEigenschaften(const TFlachdachwandEigenschaften& a, const TFlachdachwandEigenschaften& b)
{
    // Lengths that went through arithmetic may differ in the last digits: 0.5 and 0.5000000001
    // count as equal, 0.5 and 0.501 do not.
    auto gleich = [](double x, double y) { return std::fabs(x - y) < 1e-9; };
    return a.Wandtyp == b.Wandtyp && gleich(a.Attikahoehe, b.Attikahoehe) && gleich(a.Attikabreite, b.Attikabreite)
        && gleich(a.BreitederOrtgangBlende, b.BreitederOrtgangBlende) && a.RinnenTyp == b.RinnenTyp
        && a.RinnenGroesse == b.RinnenGroesse && gleich(a.Anschlusshoehe, b.Anschlusshoehe)
        && gleich(a.Wandhoehe, b.Wandhoehe);
}

int GetRinnenTeilung(int index)
{
    // The index is checked before the cast to size_t, since a negative one would turn into a huge
    // position. Loaded walls can hold such values.
    return index >= 0 && index < int(RinnenTeilung.size()) ? RinnenTeilung[size_t(index)] : 0;
}

QString GetRinnenGroesseText(int index)
{
    return Format(Translate(QStringLiteral("%d - teilig")), {GetRinnenTeilung(index)});
}

TFlachdachwand::TFlachdachwand(double) : TFlaeche(0.0)
{
    Name = Translate(QStringLiteral("Flachdachwand"));
    Ursprungsname = Name;
}

void TFlachdachwand::setzeWert(double& feld, double value)
{
    // An exact comparison, so even the smallest difference is stored and reported; writing the
    // same value again leaves the modified flag alone.
    if (feld == value)
        return;
    feld = value;
    SetModified(true);
}

void TFlachdachwand::SetWandtyp(TFlachdachWandTyp value)
{
    if (Wandtyp == value)
        return;
    Wandtyp = value;
    SetModified(true);
    // A change of kind also replaces the name, including one the user gave. Callers that want to
    // keep a name must set it after the kind, as Assign does.
    SetName(Translate(value == fdwtAufGWand ? QStringLiteral("aufgehende Wand") : QStringLiteral("Flachdachwand")));
}

void TFlachdachwand::SetRandausbildung(quint8 value)
{
    if (Randausbildung == value)
        return;
    Randausbildung = value;
    SetModified(true);
}

// Only this length and the wall height are clamped, so -0.1 is stored as 0; the other lengths
// accept negative values.
void TFlachdachwand::SetAttikahoeheBelag(double value) { setzeWert(AttikahoeheBelag, nichtNegativ(value)); }
void TFlachdachwand::SetAttikahoehe(double value) { setzeWert(Attikahoehe, value); }
void TFlachdachwand::SetAttikabreite(double value) { setzeWert(Attikabreite, value); }
void TFlachdachwand::SetSchenkelInnen(double value) { setzeWert(SchenkelInnen, value); }
void TFlachdachwand::SetSchenkelAussen(double value) { setzeWert(SchenkelAussen, value); }
void TFlachdachwand::SetProfilneigung(double value) { setzeWert(Profilneigung, value); }
void TFlachdachwand::SetUeberstandSchenkelInnen(double value) { setzeWert(UeberstandSchenkelInnen, value); }
void TFlachdachwand::SetUeberstandSchenkelAussen(double value) { setzeWert(UeberstandSchenkelAussen, value); }
void TFlachdachwand::SetBreiteDerOrtgangBlende(double value) { setzeWert(BreitederOrtgangBlende, value); }
void TFlachdachwand::SetAnschlusshoehe(double value) { setzeWert(Anschlusshoehe, value); }
void TFlachdachwand::SetWandhoehe(double value) { setzeWert(Wandhoehe, nichtNegativ(value)); }

void TFlachdachwand::SetRinnenTyp(qint32 value)
{
    // The check comes before the comparison, so a bad value raises even if the field already holds
    // it from a file.
    if (value < 0 || value > 1)
        throw EInvalidRinnenTyp(
            Translate(QStringLiteral("ungültiger RinnenTyp. Nur 0 für halbrund und 1 für kastenförmig zulässig")));
    if (RinnenTyp == value)
        return;
    RinnenTyp = value;
    SetModified(true);
}

void TFlachdachwand::SetRinnenGroesse(qint32 value)
{
    if (value < 0 || value > 5)
        throw EInvalidRinnenGroesse(Translate(
            QStringLiteral("ungültige Rinnengröße nur 0 für vierteilige bis 5 für zehnteilige Rinne zulässig")));
    if (RinnenGroesse == value)
        return;
    RinnenGroesse = value;
    SetModified(true);
}

TFlachdachwandEigenschaften TFlachdachwand::GetEigenschaften() const
{
    return {Wandtyp, Attikahoehe, Attikabreite, BreitederOrtgangBlende, RinnenTyp, RinnenGroesse, Anschlusshoehe,
            Wandhoehe};
}

void TFlachdachwand::SetEigenschaften(const TFlachdachwandEigenschaften& e)
{
    // A kind out of range passes the current kind back in, which SetWandtyp ignores as no change.
    SetWandtyp(e.Wandtyp <= fdwtAufGWand ? TFlachdachWandTyp(e.Wandtyp) : Wandtyp);
    SetAttikahoehe(e.Attikahoehe);
    SetAttikabreite(e.Attikabreite);
    SetBreiteDerOrtgangBlende(e.BreitederOrtgangBlende);
    // Tested here with the limits of the setters, so that one bad gutter value does not raise and
    // leave the later heights unset.
    if (e.RinnenTyp >= 0 && e.RinnenTyp <= 1)
        SetRinnenTyp(e.RinnenTyp);
    if (e.RinnenGroesse >= 0 && e.RinnenGroesse <= 5)
        SetRinnenGroesse(e.RinnenGroesse);
    SetAnschlusshoehe(e.Anschlusshoehe);
    SetWandhoehe(e.Wandhoehe);
}

void TFlachdachwand::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The version tells how far the data reaches: 0 ends with Anschlusshoehe, 1 adds
    // Randausbildung, 2 AttikahoeheBelag, 3 Wandhoehe. Reading a field the stream does not have
    // would shift everything after it.
    const quint8 v = GetClassVersion(StaticClass);
    // Kinds beyond the four (a damaged file) read as a parapet.
    const quint8 typ = reader.ReadByte();
    // Assigned without SetWandtyp, which would rename the wall on a change of kind.
    Wandtyp = typ <= fdwtAufGWand ? TFlachdachWandTyp(typ) : fdwtAttika;
    for (double* feld : {&Attikahoehe, &Attikabreite, &SchenkelInnen, &SchenkelAussen, &Profilneigung,
                         &UeberstandSchenkelInnen, &UeberstandSchenkelAussen, &BreitederOrtgangBlende})
        *feld = reader.ReadDouble();
    // Gutter values are taken as they stand, even outside the range of the setters; Assign and
    // GetRinnenTeilung are prepared for that.
    RinnenTyp = reader.ReadInteger();
    RinnenGroesse = reader.ReadInteger();
    Anschlusshoehe = reader.ReadDouble();
    Randausbildung = 0;
    if (v >= 1) {
        const quint8 rand = reader.ReadByte();
        Randausbildung = rand < 2 ? rand : 0;
    }
    AttikahoeheBelag = v >= 2 ? nichtNegativ(reader.ReadDouble()) : 0;
    // Below version 3 the connection height stands in: with Anschlusshoehe 0.5 the wall height
    // becomes 0.5, a negative one gives 0.
    Wandhoehe = v >= 3 ? nichtNegativ(reader.ReadDouble()) : nichtNegativ(Anschlusshoehe);
    Modified = false;
}

void TFlachdachwand::Save(TQivWriteReader& writer)
{
    // The version is set before the base class writes, and the fields follow in the order Load
    // expects. A new field goes to the end, with ClassVersion raised and a matching check in Load.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteByte(Wandtyp);
    for (double wert : {Attikahoehe, Attikabreite, SchenkelInnen, SchenkelAussen, Profilneigung,
                        UeberstandSchenkelInnen, UeberstandSchenkelAussen, BreitederOrtgangBlende})
        writer.WriteDouble(wert);
    writer.WriteInteger(RinnenTyp);
    writer.WriteInteger(RinnenGroesse);
    writer.WriteDouble(Anschlusshoehe);
    writer.WriteByte(Randausbildung);
    writer.WriteDouble(AttikahoeheBelag);
    writer.WriteDouble(Wandhoehe);
}

TCADBase* TFlachdachwand::Clone()
{
    // The unique_ptr owns the copy until Assign is through, so an exception there leaks nothing;
    // then the caller owns it.
    auto kopie = std::make_unique<TFlachdachwand>();
    kopie->Assign(*this);
    return kopie.release();
}

void TFlachdachwand::Assign(TCADBase& source)
{
    inherited::Assign(source);
    auto* q = dynamic_cast<TFlachdachwand*>(&source);
    // A source of another class hands over just the part the base class copies.
    if (!q)
        return;
    SetRandausbildung(q->Randausbildung);
    SetAttikahoeheBelag(q->AttikahoeheBelag);
    SetWandtyp(q->Wandtyp);
    // The kind's name is the source's, whatever the kind change made of it.
    Name = q->Name;
    SetAttikahoehe(q->Attikahoehe);
    SetAttikabreite(q->Attikabreite);
    SetSchenkelInnen(q->SchenkelInnen);
    SetSchenkelAussen(q->SchenkelAussen);
    SetProfilneigung(q->Profilneigung);
    SetUeberstandSchenkelInnen(q->UeberstandSchenkelInnen);
    SetUeberstandSchenkelAussen(q->UeberstandSchenkelAussen);
    SetBreiteDerOrtgangBlende(q->BreitederOrtgangBlende);
    // Copied as values: a file may hold gutter values the setters refuse,
    // and a copy must not fail where the original loaded.
    if (RinnenTyp != q->RinnenTyp || RinnenGroesse != q->RinnenGroesse) {
        RinnenTyp = q->RinnenTyp;
        RinnenGroesse = q->RinnenGroesse;
        SetModified(true);
    }
    SetAnschlusshoehe(q->Anschlusshoehe);
    SetWandhoehe(q->Wandhoehe);
}

void TFlachdachwand::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    // Names and values are matched by position, 19 of each; a new entry has to go to the same
    // place in both lists.
    const QStringList namen{QStringLiteral("Name"),
                            QStringLiteral("GUID"),
                            QStringLiteral("TYPGUID"),
                            QStringLiteral("Typ"),
                            QStringLiteral("UnterTyp"),
                            QStringLiteral("Attikahoehe"),
                            QStringLiteral("Attikabreite"),
                            QStringLiteral("SchenkelInnen"),
                            QStringLiteral("SchenkelAussen"),
                            QStringLiteral("Profilneigung"),
                            QStringLiteral("UeberstandSchenkelInnen"),
                            QStringLiteral("UeberstandSchenkelAussen"),
                            QStringLiteral("BreitederOrtgangBlende"),
                            QStringLiteral("RinnenTyp"),
                            QStringLiteral("RinnenGroesse"),
                            QStringLiteral("Anschlusshoehe"),
                            QStringLiteral("Randausbildung"),
                            QStringLiteral("isTemp"),
                            QStringLiteral("AufmassAusgabe")};
    const QStringList werte{Name,
                            GUIDToText(GUID),
                            GUIDToText(GetMengenTypGUID(GetMengenTyp())),
                            FlachdachWandTypNamen[Wandtyp <= fdwtAufGWand ? Wandtyp : fdwtAttika].toString(),
                            QString::fromUtf8(UnterTypXMLWort(UnterTyp)),
                            zahl3(Attikahoehe),
                            zahl3(Attikabreite),
                            zahl3(SchenkelInnen),
                            zahl3(SchenkelAussen),
                            zahl3(Profilneigung),
                            zahl3(UeberstandSchenkelInnen),
                            zahl3(UeberstandSchenkelAussen),
                            zahl3(BreitederOrtgangBlende),
                            ganz(RinnenTyp),
                            ganz(RinnenGroesse),
                            zahl3(Anschlusshoehe),
                            Randausbildung == 1 ? QStringLiteral("WieWandanschluss")
                                                : QStringLiteral("Dachrandabschluss"),
                            ganz(Temp ? 1 : 0),
                            ganz(GetAufmassAusgabe() ? 1 : 0)};
    pugi::xml_node e = NewXMLElement(node, QStringLiteral("_Flachdachwand_"), namen, werte);
    // Written only when given: 0 means no value, and an absent attribute leaves the field at its
    // default when a new wall is read.
    if (AttikahoeheBelag > 0)
        e.append_attribute("AttikahoeheBelag") = zahl3(AttikahoeheBelag).toUtf8().constData();
    e.append_attribute("Wandhoehe") = zahl3(Wandhoehe).toUtf8().constData();
    SchreibeFlaechenteileXML(*this, e, width, height);
}

void TFlachdachwand::CreateFromXML(pugi::xml_node node, qint32, qint32)
{
    Typ = ftWand;
    if (pugi::xml_attribute a = node.attribute("Name"))
        SetName(text(a));
    // The edges name their areas by this identity.
    if (pugi::xml_attribute a = node.attribute("GUID")) {
        const TGUID guid = TextToGUID(text(a));
        // A missing or null identity must not erase the one the constructor created.
        if (!IsNullGUID(guid))
            GUID = guid;
    }
    if (const int i = UnterTypAusXML(node.attribute("UnterTyp").value()); i >= 0)
        UnterTyp = TInternalType(i);
    // An unknown word leaves the kind alone. The direct assignment also keeps the name read above.
    const QString typ = text(node.attribute("Typ"));
    for (int i = 0; i < int(FlachdachWandTypNamen.size()); ++i)
        if (typ == FlachdachWandTypNamen[size_t(i)])
            Wandtyp = TFlachdachWandTyp(i);
    lieseStreng(node, "Attikahoehe", Attikahoehe);
    lieseStreng(node, "Attikabreite", Attikabreite);
    lieseStreng(node, "SchenkelInnen", SchenkelInnen);
    lieseStreng(node, "SchenkelAussen", SchenkelAussen);
    lieseStreng(node, "Profilneigung", Profilneigung);
    lieseStreng(node, "UeberstandSchenkelInnen", UeberstandSchenkelInnen);
    lieseStreng(node, "UeberstandSchenkelAussen", UeberstandSchenkelAussen);
    lieseStreng(node, "BreitederOrtgangBlende", BreitederOrtgangBlende);
    lieseStreng(node, "Anschlusshoehe", Anschlusshoehe);
    if (pugi::xml_attribute a = node.attribute("RinnenTyp"))
        RinnenTyp = SafeStrToInt(text(a));
    if (pugi::xml_attribute a = node.attribute("RinnenGroesse"))
        RinnenGroesse = SafeStrToInt(text(a));
    // Anschlusshoehe must be read by now, because it stands in for a missing Wandhoehe, the same
    // rule Load applies below version 3.
    Wandhoehe = Anschlusshoehe;
    if (pugi::xml_attribute a = node.attribute("Wandhoehe"))
        Wandhoehe = StrToFloatAny(text(a));
    Wandhoehe = nichtNegativ(Wandhoehe);
    // Any text but this one, a missing attribute included, means 0.
    Randausbildung = std::strcmp(node.attribute("Randausbildung").value(), "WieWandanschluss") == 0 ? 1 : 0;
    if (pugi::xml_attribute a = node.attribute("AttikahoeheBelag"))
        AttikahoeheBelag = nichtNegativ(StrToFloatAny(text(a)));
    if (pugi::xml_attribute a = node.attribute("isTemp"))
        Temp = SafeStrToInt(text(a)) != 0;
    if (pugi::xml_attribute a = node.attribute("AufmassAusgabe"))
        SetAufmassAusgabe(SafeStrToInt(text(a)) != 0);
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const char* name = c.name();
        // The area code writes cut-outs as "_Flaeche_"; both names read back.
        if (std::strcmp(name, "Fehlflaeche") == 0 || std::strcmp(name, "_Flaeche_") == 0)
            LeseFehlflaecheXML(*this, c);
        else if (std::strcmp(name, "TPunkt") == 0) {
            // The pointer holds the corner until it is handed to Add, so a failed read does not
            // leak.
            auto punkt = std::make_unique<TPunkt>(false);
            punkt->CreateFromXML(c, 300, 200);
            Add(punkt.release());
        }
    }
    // The position data can only be worked out once the corners are in, so this stays last.
    CalcLage(false);
}
