// The XML element helpers and the text helpers of the data pool.
#include "DatapoolTestSupport.h"

#include "foundation/XmlHelpers.h"

#include <sstream>

using namespace pooltest;

namespace {

// Gives the document without indentation or XML declaration, so that a test can compare the whole
// text exactly.
QString Raw(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return QString::fromStdString(out.str());
}

TEST(MakeValidXMLName, ValidNamesStayAndOthersAreCleaned)
{
    // Blanks and colons become underscores and a leading digit gets one in front. A name that is
    // still invalid after that, or empty, is replaced as a whole by Unbekannt. The last row lies
    // beyond U+FFFF and must be judged as one character, not as two surrogates.
    const struct {
        QString name;
        const char* erwartet;
    } faelle[] = {
        {QStringLiteral("Dachfläche"), "Dachfläche"},
        {QStringLiteral("2 Lagen"), "_2_Lagen"},
        {QString(), "Unbekannt"},
        {QStringLiteral("Höhe·Breite"), "Höhe·Breite"},   // U+00B7 is a name character after the first
        {QStringLiteral("·x"), "Unbekannt"},              // but cannot begin one
        {QStringLiteral("a×b"), "Unbekannt"},             // U+00D7 is none at all
        {QStringLiteral("Ort:Süd"), "Ort_Süd"},           // no namespace prefixes
        {QStringLiteral("x") + QChar(0xD800), "Unbekannt"}, // a lone surrogate
        {QString::fromUcs4(U"\U00010400Zeichen"), "\U00010400Zeichen"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(MakeValidXMLName(f.name), QString::fromUtf8(f.erwartet)) << f.name.toStdString();
    EXPECT_TRUE(IsValidXMLName(QStringLiteral("_a-1.b")));
    EXPECT_FALSE(IsValidXMLName(QStringLiteral("-a")));
}

TEST(NewXMLTextElement, TextIsTheOnlyChild)
{
    pugi::xml_document doc;
    pugi::xml_node e = NewXMLTextElement(doc, QStringLiteral("Suchbegriff"), QStringLiteral("Kurzer Suchbegriff"));
    EXPECT_EQ(Raw(doc), QStringLiteral("<Suchbegriff>Kurzer Suchbegriff</Suchbegriff>"));
    // The text must be a plain text node directly below the element, not a further element.
    EXPECT_EQ(e.first_child().type(), pugi::node_pcdata);

    pugi::xml_document d2;
    // The two lists are paired by position: Name gets a, Value gets 1. The text is passed
    // unescaped; the "<" becomes an entity when the document is saved.
    NewXMLTextElement(d2, QStringLiteral("Wert"), QStringLiteral("a < b"), {QStringLiteral("Name"), QStringLiteral("Value")},
                      {QStringLiteral("a"), QStringLiteral("1")});
    EXPECT_EQ(Raw(d2), QStringLiteral("<Wert Name=\"a\" Value=\"1\">a &lt; b</Wert>"));
}

TEST(MakeIdentifier, ScriptNames)
{
    // Unlike ScriptVarName this keeps the case. Capital umlauts become two letters while small
    // ones are dropped, so "Länge (m)" gives Lngem. A slash becomes an underscore here, where
    // ScriptVarName drops it.
    const struct {
        const char* text;
        const char* erwartet;
    } faelle[] = {
        {"HÖHE ÜBER First-Linie", "HOEHEUEBERFirst_Linie"},
        {"Länge (m)", "Lngem"},
        {"Fuß", "Fu"}, // "ß" has the upper case "SS", the same as its replacement
        {"Ä/Ö", "AE_OE"},
        {"Breite\t2", "Breite2"},
        {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(MakeIdentifier(QString::fromUtf8(f.text)), QString::fromUtf8(f.erwartet)) << f.text;
}

TEST(RemoveLineBreaks, OnlyBreaksGo)
{
    // A text made of nothing but breaks becomes empty; the tab in the next line stays.
    EXPECT_EQ(RemoveLineBreaks(QStringLiteral("\r\n\n\r")), QString());
    EXPECT_EQ(RemoveLineBreaks(QStringLiteral("a\r\nb\tc")), QStringLiteral("ab\tc"));
}

class NameOrder : public PoolFixture {};

TEST_F(NameOrder, ByLengthAndByName)
{
    TVubVariant kurz, lang;
    kurz.Name = QStringLiteral("First");
    lang.Name = QStringLiteral("Firstziegel");
    TVubLeistung leistung;
    leistung.Name = QStringLiteral("ärmel");
    TVubVariantList liste;
    liste.Name = QStringLiteral("Zink");
    // The longer name sorts first: Firstziegel has 11 characters and First has 5, so the result is
    // negative.
    EXPECT_LT(CompareNameLength(&lang, &kurz), 0);
    EXPECT_GT(CompareNameLength(&kurz, &lang), 0);
    EXPECT_LT(CompareNameLength(&kurz, &liste), 0);
    // With 5 characters the list's name is now as long as First. The result is 0 although the
    // names differ, so this order does not fall back to the alphabet.
    liste.Name = QStringLiteral("Zinks");
    EXPECT_EQ(CompareNameLength(&kurz, &liste), 0);
    EXPECT_LT(CompareName(&leistung, &liste), 0); // "ä" sorts with "a"
    TVubVariant gross;
    gross.Name = QStringLiteral("FIRST");
    // Case does not count in the order by name.
    EXPECT_EQ(CompareName(&gross, &kurz), 0);
    // A null object has an empty name, so a caller need not check first.
    EXPECT_EQ(VubObjectName(nullptr), QString());
}

} // namespace
