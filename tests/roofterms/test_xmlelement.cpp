/*
 * Checks how free text becomes an XML element name and how NewXMLElement appends an element under
 * a parent node. The first test feeds a table of inputs to MakeValidXMLName alone. The others go
 * through NewXMLElement, which cleans the name the same way, and look at the saved text, the
 * parent link and the refusal of unequal attribute lists.
 */
#include "PrintQString.h"

#include "foundation/SysUtils.h"
#include "foundation/XmlHelpers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(MakeValidXMLName, Cleaning)
{
    // A character allowed only after the first place is kept behind an added underscore, so "1.
    // OG" gives "_1._OG". One allowed nowhere is replaced one for one, so " " gives "_" and not
    // "__".
    const struct {
        const char* name;
        const char* erwartet;
    } faelle[] = {
        {"Dachflaeche", "Dachflaeche"},
        {"Fläche Süd", "Fläche_Süd"},        // umlauts stay, the blank goes
        {"Öffnung", "Öffnung"},              // a non-ASCII first character is allowed
        {"1. OG", "_1._OG"},                 // leading digit
        {"-Rand", "_-Rand"},
        {".x", "_.x"},
        {"_intern", "_intern"},
        {"a-b.c_d9", "a-b.c_d9"},
        {"Traufe/Ortgang <2>", "Traufe_Ortgang__2_"},
        {"a:b", "a_b"},
        {" ", "_"},
        {"", "Unbekannt"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(MakeValidXMLName(QString::fromUtf8(f.name)), QString::fromUtf8(f.erwartet)) << f.name;
}

TEST(NewXMLElement, AppendsCleanedElementWithAttributesInOrder)
{
    pugi::xml_document doc;
    pugi::xml_node wurzel = NewXMLElement(doc, QStringLiteral("Projekt"));
    pugi::xml_node e = NewXMLElement(wurzel, QStringLiteral("2 Dachflächen"),
                                     {QStringLiteral("Z"), QStringLiteral("A"), QStringLiteral("Name")},
                                     {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Süd & \"West\"")});
    NewXMLElement(wurzel, QString());

    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(QString::fromStdString(out.str()),
              QStringLiteral("<Projekt><_2_Dachflächen Z=\"1\" A=\"2\" Name=\"Süd &amp; &quot;West&quot;\"/>"
                             "<Unbekannt/></Projekt>"));
    EXPECT_EQ(e.parent(), wurzel);
}

TEST(NewXMLElement, MismatchedAttributeListsRaise)
{
    pugi::xml_document doc;
    EXPECT_THROW(NewXMLElement(doc, QStringLiteral("x"), {QStringLiteral("a"), QStringLiteral("b")},
                               {QStringLiteral("1")}),
                 EArgumentException);
    // The lists must be compared before the node is appended, or a failed call would leave a
    // half-filled element behind.
    EXPECT_FALSE(doc.first_child());
}

} // namespace
