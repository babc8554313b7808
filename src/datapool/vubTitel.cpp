/*
 * Reads and writes titles as XML, and calculation lines both as XML and as a versioned binary
 * stream; it also classifies those lines by option, unit and name. The binary form has no field
 * names, so Load has to read in exactly the order Save writes and uses the class version to tell
 * which later fields exist. XML fields are found by name instead, and a missing or empty child
 * element leaves the member as it was. A title delegates the content below its element to its
 * children.
 */
#include "datapool/vubTitel.h"

#include "datapool/vubKalk.h"
#include "datapool/vubPosition.h"
#include "foundation/Languages.h"
#include "foundation/XmlHelpers.h"
#include "foundation/cadfunctions.h"

#include <cmath>

QIV_DEFINE_CLASS(TVubTitel);
QIV_DEFINE_CLASS(TVubProjektKalkulation);
QIV_DEFINE_CLASS(TArtikelItem);
QIV_DEFINE_CLASS(TVubLeistungsAuswahl);

bool IstHandwertzeile(const TVubProjektKalkulation& zeile)
{
    // Optionen is a bit set in which the enum's value is the bit number.
    return (zeile.Optionen >> int(TVubProjektKalkulationOption::Handwerte)) & 1u;
}

bool IstArtikelzeile(const TVubProjektKalkulation& zeile)
{
    if (IstHandwertzeile(zeile))
        return false;
    // Both words are compared in the current language, without case and by their beginning only.
    // With the untranslated words, the unit "Min." or "Minuten" excludes a line, as does a name
    // starting with "Mehrpreisposition" (17 letters); the unit "Stk" passes.
    const QString minuten = Translate(QStringLiteral("min")).toLower();
    const QString mehrpreis = Translate(QStringLiteral("mehrpreisposition")).toLower();
    return zeile.Mengeneinheit.left(3).toLower() != minuten.left(3)
           && zeile.Name.left(17).toLower() != mehrpreis.left(17);
}

QString XmlZahl(double value)
{
    // The format keeps six significant digits and drops trailing zeros: 12.50 becomes "12.5",
    // 1234.567 becomes "1234.57".
    return QString::asprintf("%g", value);
}

namespace {

QString text(pugi::xml_node node)
{
    // pugixml returns an empty string for a missing node, so no null reaches the conversion; the
    // same holds for attributes below.
    return QString::fromUtf8(node.text().get());
}

QString attribute(pugi::xml_node node, const char* name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

// The value of a child element, only when it has text.
template <class Store>
void readChild(pugi::xml_node node, const char* name, Store store)
{
    const pugi::xml_node child = node.child(name);
    if (child && *child.text().get())
        store(text(child));
}

void describe(pugi::xml_node node, const char* name, const char* value)
{
    // Writes a type name such as "Double" where SaveToXML puts the value.
    NewXMLTextElement(node, QString::fromLatin1(name), QString::fromLatin1(value));
}

} // namespace

// --- TVubTitel -------------------------------------------------------------------

TVubTitel::TVubTitel()
{
    Name = Translate(QStringLiteral("Neuer Titel"));
}

void TVubTitel::DescribeXML(pugi::xml_node node) const
{
    pugi::xml_node element = NewXMLElement(node, QStringLiteral("Titel"), {QStringLiteral("Name")},
                                           {QStringLiteral("Name des Titels")});
    // A temporary position that only supplies its layout; the description contains that layout
    // twice.
    TVubPosition sample;
    sample.DescribeXML(element);
    sample.DescribeXML(element);
}

void TVubTitel::SaveToXML(pugi::xml_node parent)
{
    pugi::xml_node element = NewXMLElement(parent, QStringLiteral("Titel"), {QStringLiteral("Name")}, {Name});
    forEachChild([&](TVubBase* child) { child->SaveToXML(element); });
}

void TVubTitel::CreateFromXML(pugi::xml_node node)
{
    // Without the attribute the title keeps the translated name from its constructor.
    if (node.attribute("Name"))
        Name = attribute(node, "Name");
    for (pugi::xml_node child : node.children()) {
        // Skips comments and text between the elements. Every element that remains is read as a
        // position, whatever its tag.
        if (child.type() != pugi::node_element)
            continue;
        auto* position = new TVubPosition;
        position->CreateFromXML(child);
        Add(position);
    }
}

// --- TVubProjektKalkulation ----------------------------------------------------------

void TVubProjektKalkulation::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The fields up to Preisbasis are read for every version. Each later one is read only from the
    // version that introduced it, because reading an absent field would shift everything after it.
    const quint8 v = GetClassVersion(StaticClass);
    Name = reader.ReadString();
    Menge = reader.ReadDouble();
    Artikelnummer = reader.ReadString();
    Mengeneinheit = reader.ReadString();
    Verschnit = reader.ReadDouble();
    Preis = reader.ReadDouble();
    Preisbasis = reader.ReadDouble();
    Text = v >= 1 ? reader.ReadString() : QString();
    URL = v >= 2 ? reader.ReadPackedString() : QString();
    Optionen = 0;
    // Version 3 stored the options as one byte, later versions as a 32-bit set.
    if (v == 3)
        Optionen = reader.ReadByte();
    else if (v >= 4)
        Optionen = ReadSetByte32(reader);
    Langtext = v >= 5 ? reader.ReadString() : QString();
    SourceID = v >= 6 ? reader.ReadInteger() : 0;
    Zusatzwert = v >= 7 ? reader.ReadInteger() : 0;
    Zusatzzeilen.reset();
    // The flag itself exists only from version 8, so the version test must stand first. The reset
    // above keeps a repeated Load from retaining old lines.
    if (v >= 8 && reader.ReadBoolean())
        Zusatzzeilen = std::make_unique<QStringList>(TextToLines(reader.ReadString()));
}

void TVubProjektKalkulation::Save(TQivWriteReader& writer)
{
    // A new field needs a higher ClassVersion and a matching version test in Load.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteString(Name);
    writer.WriteDouble(Menge);
    writer.WriteString(Artikelnummer);
    writer.WriteString(Mengeneinheit);
    writer.WriteDouble(Verschnit);
    writer.WriteDouble(Preis);
    writer.WriteDouble(Preisbasis);
    writer.WriteString(Text);
    writer.WritePackedString(URL);
    writer.WriteInteger(qint32(Optionen));
    writer.WriteString(Langtext);
    writer.WriteInteger(SourceID);
    writer.WriteInteger(Zusatzwert);
    // The flag separates having no list from having an empty one.
    writer.WriteBoolean(Zusatzzeilen != nullptr);
    if (Zusatzzeilen)
        writer.WriteString(LinesToText(*Zusatzzeilen));
}

void TVubProjektKalkulation::DescribeXML(pugi::xml_node node) const
{
    pugi::xml_node element =
        NewXMLElement(node, QStringLiteral("Item"), {QStringLiteral("Name")}, {QStringLiteral("Artikelname")});
    describe(element, "Menge", "Double");
    describe(element, "Artikelnummer", "String");
    describe(element, "Mengeneinheit", "String");
    describe(element, "Verschnit", "Double");
    describe(element, "Preis", "Double");
    describe(element, "Preisbasis", "Double");
}

void TVubProjektKalkulation::SaveToXML(pugi::xml_node parent)
{
    pugi::xml_node element = NewXMLElement(parent, QStringLiteral("Item"), {QStringLiteral("Name")}, {Name});
    NewXMLTextElement(element, QStringLiteral("Menge"), XmlZahl(Menge));
    NewXMLTextElement(element, QStringLiteral("Artikelnummer"), Artikelnummer);
    NewXMLTextElement(element, QStringLiteral("Mengeneinheit"), Mengeneinheit);
    NewXMLTextElement(element, QStringLiteral("Verschnit"), XmlZahl(Verschnit));
    NewXMLTextElement(element, QStringLiteral("Preis"), XmlZahl(Preis));
    NewXMLTextElement(element, QStringLiteral("Preisbasis"), XmlZahl(Preisbasis));
    NewXMLTextElement(element, QStringLiteral("URL"), URL);
    // Written as unsigned: -1 becomes "4294967295", which CreateFromXML turns back into -1.
    NewXMLTextElement(element, QStringLiteral("SourceID"), QString::number(quint32(SourceID)));
}

void TVubProjektKalkulation::CreateFromXML(pugi::xml_node node)
{
    // Unlike the child elements below, a missing name attribute empties the name.
    Name = attribute(node, "Name");
    readChild(node, "Menge", [&](const QString& t) { Menge = StrToFloatAny(t); });
    readChild(node, "Artikelnummer", [&](const QString& t) { Artikelnummer = t; });
    readChild(node, "Mengeneinheit", [&](const QString& t) { Mengeneinheit = t; });
    readChild(node, "Verschnit", [&](const QString& t) { Verschnit = StrToFloatAny(t); });
    readChild(node, "Preis", [&](const QString& t) { Preis = StrToFloatAny(t); });
    readChild(node, "Preisbasis", [&](const QString& t) { Preisbasis = StrToFloatAny(t); });
    // Goes through the setter, so a changed URL also marks the line as modified.
    readChild(node, "URL", [&](const QString& t) { SetURL(t); });
    readChild(node, "SourceID", [&](const QString& t) {
        // The unsigned text of the 32-bit key; anything outside keeps the
        // low 32 bits of its rounded value, and what is no number gives 0.
        const double value = std::round(StrToFloatAny(t));
        // Below 9.0e15 a double still holds whole numbers exactly and the conversion to 64 bits is
        // defined. "4294967297" keeps its low 32 bits and gives 1.
        SourceID = std::isfinite(value) && std::fabs(value) < 9.0e15 ? qint32(quint32(qint64(value))) : 0;
    });
}

TVubBase* TVubProjektKalkulation::Clone() const
{
    // The cast relies on the inherited Clone creating an object of this class rather than of the
    // base.
    auto* copy = static_cast<TVubProjektKalkulation*>(inherited::Clone());
    copy->Name = Name;
    copy->Menge = Menge;
    copy->Artikelnummer = Artikelnummer;
    copy->Mengeneinheit = Mengeneinheit;
    copy->Verschnit = Verschnit;
    copy->Preis = Preis;
    copy->Preisbasis = Preisbasis;
    copy->Text = Text;
    copy->URL = URL;
    copy->Optionen = Optionen;
    copy->SourceID = SourceID;
    copy->Zusatzwert = Zusatzwert;
    return copy;
}

void TVubProjektKalkulation::SetURL(const QString& text)
{
    // Setting the same text again leaves the modified state untouched; SetLangtext works the same
    // way.
    if (text == URL)
        return;
    URL = text;
    SetModified(true);
}

void TVubProjektKalkulation::SetLangtext(const QString& text)
{
    if (text == Langtext)
        return;
    Langtext = text;
    SetModified(true);
}

// --- TVubLeistungsAuswahl ------------------------------------------------------------

TVubLeistungsAuswahl::TVubLeistungsAuswahl() = default;

void TVubLeistungsAuswahl::Load(TQivWriteReader& reader)
{
    // The layout has no version test: the three fields follow the inherited part in the order Save
    // writes them.
    inherited::Load(reader);
    Datei = reader.ReadString();
    MengenTyp = ReadMengenTyp(reader);
    Leistung = reader.ReadString();
}

void TVubLeistungsAuswahl::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteString(Datei);
    WriteMengenTyp(writer, MengenTyp);
    writer.WriteString(Leistung);
}

bool TVubLeistungsAuswahl::Init()
{
    return inherited::Init();
}
