// The project XML: the writer's elements and values, the reader's rules
// and a document written and read back.

#include "../project/ProjektTestSupport.h"

#include "building/Flachdach.h"
#include "building/StandardDach.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/GuidCompat.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/PascalFormat.h"
#include "project/ProjektXML.h"
#include "roofparts/Rinnen.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace cadtest;

namespace {

// Each test gets a fresh fixture, and with it an empty doc. Tests may point AktuellesProjekt at a
// project on their own stack, because TearDown clears the pointer once the test body has ended and
// its locals are gone.
class ProjektXML : public projekttest::ProjektFixture {
protected:
    void SetUp() override
    {
        ProjektFixture::SetUp();
        // German settings make the comma the default decimal separator. A writer that formatted
        // numbers with the defaults would then produce "300,500", and the checks for a decimal
        // point would fail.
        DefaultFormatSettings() = TFormatSettings::German();
    }
    void TearDown() override
    {
        // The project a test made current has usually been destroyed by now, so the pointer is
        // cleared before the base class cleans up and before the next test starts.
        AktuellesProjekt = nullptr;
        ResetDefaultFormatSettings();
        ProjektFixture::TearDown();
    }

    // The document of the project.
    pugi::xml_node Schreibe(TProjekt& p)
    {
        // The project is current only while it is being written; the previous pointer comes back
        // on return, also when the writer throws. Tests that call ProjektXMLBytes directly set
        // AktuellesProjekt themselves.
        ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &p);
        // Nodes are handles into doc, so this reset makes the nodes of an earlier call invalid. A
        // test that writes twice must fetch its nodes again from the new result.
        doc.reset();
        return SchreibeProjektXML(p, doc, 300, 200);
    }

    // A successful read also makes the returned project the current one. The caller owns the
    // project, and AktuellesProjekt does not keep it alive.
    std::unique_ptr<TProjekt> Lese(const char* xml)
    {
        return LeseProjektXML(QByteArray(xml), 300, 200);
    }

    // The names come in document order, so comparing the list with an expected one checks the
    // order of the attributes as well as which ones are present.
    static QStringList Attribute(pugi::xml_node e)
    {
        QStringList namen;
        for (pugi::xml_attribute a : e.attributes())
            namen << QString::fromUtf8(a.name());
        return namen;
    }

    // Runs f and turns its outcome into a text that can be compared: the message of an Exception,
    // or a fixed text when f returns normally. Anything thrown that is not an Exception passes
    // through and fails the test.
    static QString Fehler(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        // This stands for success. Tests that care only about failure, not about the wording,
        // compare with it by EXPECT_NE.
        return QStringLiteral("kein Fehler");
    }

    pugi::xml_document doc;
};

} // namespace

TEST_F(ProjektXML, ProjectDataWritesOnlyValuesAboveZeroWithAPoint)
{
    TProjekt p;
    p.Projektnummer = QStringLiteral("4711");
    pugi::xml_node daten = Schreibe(p).child("Projektdaten");
    // An untouched project has zeros in its numeric fields, and those leave no attribute behind.
    // IsNeubau is a flag and is written as "0" as well.
    EXPECT_EQ(Attribute(daten), (QStringList{QStringLiteral("Projektnummer"), QStringLiteral("IsNeubau")}));
    EXPECT_STREQ(daten.attribute("IsNeubau").value(), "0");

    p.PlattenLambda = 0.035;
    p.BefestigerChi = 0.002;
    p.GebaeudeHoehe = 7.5;
    p.Regenspende5_5 = 300.5;
    p.Gelaendekategorie = 2;
    // A negative value separates "above zero" from "not zero": the -1 must be left out just like a
    // 0.
    p.Abflussbeiwert = -1;
    daten = Schreibe(p).child("Projektdaten");
    // The number of decimals depends on the field: 0.035 is written with four as "0.0350", 0.002
    // with five as "0.00200" and 7.5 with three as "7.500". Too few decimals would round small
    // values such as 0.002 away.
    EXPECT_STREQ(daten.attribute("PlattenLambda").value(), "0.0350");
    EXPECT_STREQ(daten.attribute("BefestigerChi").value(), "0.00200");
    EXPECT_STREQ(daten.attribute("GebaeudeHoehe").value(), "7.500");
    EXPECT_STREQ(daten.attribute("Regenspende5_5").value(), "300.500");
    EXPECT_STREQ(daten.attribute("Gelaendekategorie").value(), "2");
    EXPECT_FALSE(daten.attribute("Abflussbeiwert"));
    // The user interface keeps its comma.
    EXPECT_EQ(DefaultFormatSettings().DecimalSeparator, QLatin1Char(','));
}

TEST_F(ProjektXML, DocumentElementsInTheirOrder)
{
    TProjekt p;
    // The line break is part of the value: the element's text must match the whole string, CR and
    // LF included.
    p.Bauherr = QStringLiteral("Erika\r\nMüller");
    pugi::xml_node projekt = Schreibe(p);
    EXPECT_STREQ(projekt.attribute("Version").value(), "4");
    QStringList kinder;
    for (pugi::xml_node k : projekt.children())
        kinder << QString::fromUtf8(k.name());
    // A project without LV titles has no LVDaten element, so the list ends with Aufmass.
    EXPECT_EQ(kinder, (QStringList{QStringLiteral("Projektdaten"), QStringLiteral("Zeichnung"), QStringLiteral("Aufmass")}));
    pugi::xml_node daten = projekt.child("Projektdaten");
    EXPECT_EQ(QString::fromUtf8(daten.child("Bauherr").text().get()), p.Bauherr);
    // Infotext is written even when it is empty, whereas wind options that were never set and an
    // empty list of auxiliary points leave no element.
    EXPECT_TRUE(daten.child("Infotext"));
    EXPECT_FALSE(daten.child("Windsogoptionen"));
    EXPECT_FALSE(daten.child("Hilfspunkte"));
    EXPECT_STREQ(projekt.child("Zeichnung").attribute("Version").value(), "2");
    EXPECT_TRUE(projekt.child("Zeichnung").child("Kanten"));
}

TEST_F(ProjektXML, WindOptionsWriteAllThirtySixChildren)
{
    TProjekt p;
    // The Gesetzt byte decides whether the block is written at all. Without it the Windsogoptionen
    // element is missing, as the test of the document's elements shows.
    p.Windsogoptionen.SetByte(TWindsogoptionen::Gesetzt, 1);
    p.Windsogoptionen.SetDouble(TWindsogoptionen::wsoKlammerkraft, 1.25);
    // The value does not fit into 32 bits (the signed limit is 2147483647), so a field cut down to
    // an int on its way out would show a different number below.
    p.Windsogoptionen.SetInt64(TWindsogoptionen::wsoEindeckungAbsIdx, 5000000000LL);
    pugi::xml_node wso = Schreibe(p).child("Projektdaten").child("Windsogoptionen");
    ASSERT_TRUE(wso);
    int n = 0;
    for (pugi::xml_node k : wso.children()) {
        ++n;
        // Value must be the sole attribute of each child. The child's name is streamed so that a
        // failure inside the loop tells which field it was.
        EXPECT_EQ(Attribute(k), QStringList{QStringLiteral("Value")}) << k.name();
    }
    EXPECT_EQ(n, 36);
    EXPECT_STREQ(wso.first_child().name(), "wsoPLZ");
    // Fields the test did not touch are written too: the text field with an empty Value, the flag
    // in the next line with its default 1.
    EXPECT_STREQ(wso.child("wsoPLZ").attribute("Value").value(), "");
    EXPECT_STREQ(wso.child("wsoUseSmallestRect").attribute("Value").value(), "1");
    EXPECT_STREQ(wso.child("wsoKlammerkraft").attribute("Value").value(), "1.250");
    EXPECT_STREQ(wso.child("wsoEindeckungAbsIdx").attribute("Value").value(), "5000000000");
    EXPECT_STREQ(wso.last_child().name(), "wsoHerleitungJedeFlaeche");
}

TEST_F(ProjektXML, HeldBlocksAreWrittenBackAndAMalformedOneWritesNoFile)
{
    // Weto and Sarnique are blocks the reader does not interpret but holds and gives back. They
    // must return with their content, directly after Projektdaten and in this order.
    auto p = Lese("<Projekt Name=\"A\"><Weto Version=\"1\"><Dach a=\"2\"/></Weto><Sarnique><x>1</x></Sarnique></Projekt>");
    pugi::xml_node projekt = Schreibe(*p);
    EXPECT_STREQ(projekt.child("Projektdaten").next_sibling().name(), "Weto");
    EXPECT_STREQ(projekt.child("Weto").child("Dach").attribute("a").value(), "2");
    EXPECT_STREQ(projekt.child("Sarnique").child("x").text().get(), "1");
    EXPECT_STREQ(projekt.child("Weto").next_sibling().name(), "Sarnique");

    const QString datei = tmp.file(QStringLiteral("p.zxml"));
    // The element "offen" is never closed, so the held text is not well-formed. Saving has to
    // throw before a file exists under the target name; otherwise a half-written project could be
    // left there.
    p->XMLAnhang1 = QStringLiteral("<Weto><offen></Weto>");
    EXPECT_THROW(SpeichereProjektXML(*p, datei), Exception);
    EXPECT_FALSE(QFile::exists(datei));
    // With the held text gone the same project saves to the same path, which shows that the
    // malformed block alone caused the failure.
    p->XMLAnhang1.clear();
    SpeichereProjektXML(*p, datei);
    EXPECT_TRUE(QFile::exists(datei));
}

TEST_F(ProjektXML, MinimalDocumentGivesANewIntersectedProject)
{
    auto p = Lese("<Projekt Name=\"Neu\"/>");
    EXPECT_EQ(p->Name, QStringLiteral("Neu"));
    EXPECT_EQ(p->Count(), 0);
    // The five views belong to every new project and do not come from the document, which has
    // nothing but a name.
    EXPECT_EQ(p->Ansichten->Count(), 5);
    EXPECT_EQ(p->SchneideModus, 0);
    // The reader leaves its result as the current project. Code that lets go of the result has to
    // reset the pointer, as several tests below do.
    EXPECT_EQ(AktuellesProjekt, p.get());

    // The mode is given in the document by name, and smManuell becomes 1. Without the attribute
    // the mode is 0, as checked above.
    auto manuell = Lese("<Projekt Name=\"M\" SchneideModus=\"smManuell\"/>");
    EXPECT_EQ(manuell->SchneideModus, 1);
}

TEST_F(ProjektXML, ProjectDataValuesAreTakenTolerantly)
{
    // Project data is read leniently: blanks alone count as empty, comma and point both serve as
    // decimal separator, and text that is no number, or an empty value, becomes 0 instead of an
    // error.
    auto p = Lese("<Projekt Name=\"A\"><Projektdaten Projektnummer=\"  \" Regenspende5_5=\"300,5\" "
                  "Regenspende5_100=\"300.5\" Gelaendekategorie=\"abc\" Abflussbeiwert=\"\"/></Projekt>");
    EXPECT_TRUE(p->Projektnummer.isEmpty());
    EXPECT_DOUBLE_EQ(p->Regenspende5_5, 300.5);
    EXPECT_DOUBLE_EQ(p->Regenspende5_100, 300.5);
    EXPECT_EQ(p->Gelaendekategorie, 0);
    EXPECT_DOUBLE_EQ(p->Abflussbeiwert, 0.0);
}

TEST_F(ProjektXML, WindOptionsAreReadFieldByField)
{
    using W = TWindsogoptionen;
    auto leer = Lese("<Projekt Name=\"A\"><Projektdaten><Windsogoptionen/></Projektdaten></Projekt>");
    // An empty element still counts as set. The result is therefore the standard values plus the
    // Gesetzt byte, not an unset block.
    W erwartet = W::Standard();
    erwartet.SetByte(W::Gesetzt, 1);
    EXPECT_EQ(leer->Windsogoptionen, erwartet);

    auto p = Lese("<Projekt Name=\"A\"><Projektdaten><Windsogoptionen>"
                  "<wsoPLZ Value=\"123456789012\"/><wsoWindlastZone Value=\"\"/><wsoHoeheNN Wert=\"x\"/>"
                  "<wsoUseSmallestRect Value=\"0\"/><wsoStroemschicht Value=\"\"/><wsondtl Value=\"258\"/>"
                  "<wsoKlammerkraft Value=\"2.5\"/></Windsogoptionen></Projektdaten></Projekt>");
    const W& w = p->Windsogoptionen;
    // The text field holds ten characters, so the last two digits of "123456789012" are cut off.
    EXPECT_EQ(w.Lies(W::wsoPLZ), QStringLiteral("1234567890"));
    EXPECT_EQ(w.Int32(W::wsoWindlastZone), 0);
    // The element carries the attribute Wert instead of Value, which counts as a missing value and
    // reads as 0 for this field.
    EXPECT_EQ(w.Int32(W::wsoHoeheNN), 0);
    EXPECT_EQ(w.Byte(W::wsoUseSmallestRect), 0);
    // An empty Value gives 1 for this byte field, unlike the integer field above, where it gives
    // 0.
    EXPECT_EQ(w.Byte(W::wsoStroemschicht), 1);
    // The field is one byte wide and keeps the low eight bits: 258 - 256 = 2.
    EXPECT_EQ(w.Byte(W::wsondtl), 2);
    EXPECT_DOUBLE_EQ(w.Double(W::wsoKlammerkraft), 2.5);

    // Wind options are stricter than the project data: a decimal comma in "2,5" is refused, where
    // the project data accepts "300,5".
    EXPECT_THROW(Lese("<Projekt Name=\"A\"><Projektdaten><Windsogoptionen><wsoKlammerkraft Value=\"2,5\"/>"
                      "</Windsogoptionen></Projektdaten></Projekt>"),
                 Exception);
    // wsoGL without a Value is refused as well, so a missing value is not harmless for all fields;
    // wsoHoeheNN above merely becomes 0.
    EXPECT_THROW(Lese("<Projekt Name=\"A\"><Projektdaten><Windsogoptionen><wsoGL/>"
                      "</Windsogoptionen></Projektdaten></Projekt>"),
                 Exception);
}

TEST_F(ProjektXML, DrawingChildrenChooseTheirClass)
{
    // Eight elements give four buildings. The class comes from the Class attribute, from
    // Standardwerte or from the element name. The three Dach elements naming an unknown class or
    // one that is no building are skipped without an error, and comments, white space and Kanten
    // add no building.
    auto p = Lese("<Projekt Name=\"A\">\n  <Zeichnung Version=\"2\">\n    <!-- Häuser -->\n"
                  "    <Dach Name=\"a\"/>\n    <Dach Name=\"f\" Class=\"Flachdach\"/>\n"
                  "    <Dach Name=\"s\"><Standardwerte Class=\"TSattelDach\"/></Dach>\n"
                  "    <Dach><Standardwerte Class=\"TGibtEsNicht\"/></Dach>\n"
                  "    <Dach><Standardwerte Class=\"TVubPosition\"/></Dach>\n"
                  "    <Dach><Standardwerte Class=\"TProjekt\"/></Dach>\n"
                  "    <Dachfenster/>\n    <Kanten/>\n  </Zeichnung>\n</Projekt>\n");
    ASSERT_EQ(p->Count(), 4);
    EXPECT_EQ(p->Child(0)->ClassName(), QStringLiteral("TDach"));
    EXPECT_EQ(p->Child(1)->ClassName(), QStringLiteral("TFlachDach"));
    EXPECT_EQ(p->Child(2)->ClassName(), QStringLiteral("TSattelDach"));
    EXPECT_EQ(p->Child(3)->ClassName(), QStringLiteral("TDachFenster"));
    // A skipped element leaves a trace in the log, which is how a user can learn that a building
    // of the document was not taken over.
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("TVubPosition")));

    // Another project is current when the read fails. The failure must put this pointer back, or
    // the program would go on with a project that was never completed.
    TProjekt vorher;
    AktuellesProjekt = &vorher;
    // The first Dach is valid, so the read fails halfway, after it has already started to fill the
    // new project.
    EXPECT_EQ(Fehler([&] { Lese("<Projekt Name=\"A\"><Zeichnung><Dach/><Dach2/></Zeichnung></Projekt>"); }),
              QStringLiteral("Unbekannter NodeType Dach2"));
    EXPECT_EQ(AktuellesProjekt, &vorher);
}

TEST_F(ProjektXML, BrokenDocumentsFailWithTheirMessages)
{
    EXPECT_EQ(Fehler([&] { Lese("<Haus Name=\"A\"/>"); }), QStringLiteral("Das Dokument enthält kein Projekt!"));
    // A null node has no name, so the element check rejects it with its own message.
    // LeseProjektXML reports a wrong root element with a different one.
    EXPECT_EQ(Fehler([&] { ProjektAusXML(pugi::xml_node(), 300, 200); }),
              QStringLiteral("Projekt erwartet Bezeichner \"Projekt\" in den XML Daten"));
    // A missing Name and a document that breaks off must both fail; their wording is left open.
    EXPECT_NE(Fehler([&] { Lese("<Projekt/>"); }), QStringLiteral("kein Fehler"));
    EXPECT_NE(Fehler([&] { Lese("<Projekt Name=\"A\""); }), QStringLiteral("kein Fehler"));
    // Projekt, Zeichnung, Dach and 200 nested x elements make a depth of 203. The tags are closed
    // properly, so the nesting is the sole reason to refuse the document.
    QByteArray tief = "<Projekt Name=\"A\"><Zeichnung><Dach>";
    for (int i = 0; i < 200; ++i)
        tief += "<x>";
    for (int i = 0; i < 200; ++i)
        tief += "</x>";
    tief += "</Dach></Zeichnung></Projekt>";
    EXPECT_TRUE(Fehler([&] { LeseProjektXML(tief, 300, 200); }).contains(QStringLiteral("verschachtelt")));
    // None of the failed reads may leave its unfinished project behind as the current one.
    EXPECT_EQ(AktuellesProjekt, nullptr);
}

TEST_F(ProjektXML, WrittenProjectReadsBackWithItsValues)
{
    TProjekt p;
    AktuellesProjekt = &p;
    p.Name = QStringLiteral("Rückweg");
    p.Projektnummer = QStringLiteral("P 7");
    // The numbers fit into the decimals the writer gives their fields, for example 0.035 into four
    // and 0.002 into five. That is why they can be compared exactly after the round trip; a value
    // with more decimals would come back rounded.
    p.Regenspende5_5 = 300.5;
    p.PlattenLambda = 0.035;
    p.BefestigerChi = 0.002;
    p.GebaeudeHoehe = 7.5;
    p.Gelaendekategorie = 3;
    p.Windsogoptionen.SetByte(TWindsogoptionen::Gesetzt, 1);
    p.Windsogoptionen.Setze(TWindsogoptionen::wsoOrt, QStringLiteral("Köln"));
    p.Windsogoptionen.SetInt32(TWindsogoptionen::wsoWindlastZone, 3);
    p.Windsogoptionen.SetDouble(TWindsogoptionen::wsoKlammerkraft, 0.75);
    p.Hilfspunkte->Add(new THilfsPunkt(1.5, 2, 3));
    p.Hilfslinien->Add(new THilfslinie({0, 0, 0}, {4, 0, 1}));
    auto* dach = new TDach();
    dach->Name = QStringLiteral("Haus");
    dach->Add(MakeFlaeche({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, 3));
    p.Add(dach);
    auto* titel = new TVubTitel();
    titel->SetName(QStringLiteral("Dachdeckung"));
    p.LVTitel->Add(titel);
    const QByteArray bytes = ProjektXMLBytes(p);
    // Cleared before reading, so that the reader cannot take anything from the project that was
    // written.
    AktuellesProjekt = nullptr;

    auto q = LeseProjektXML(bytes, 300, 200);
    EXPECT_EQ(q->Name, p.Name);
    EXPECT_EQ(q->Projektnummer, p.Projektnummer);
    EXPECT_DOUBLE_EQ(q->Regenspende5_5, 300.5);
    EXPECT_DOUBLE_EQ(q->PlattenLambda, 0.035);
    EXPECT_DOUBLE_EQ(q->BefestigerChi, 0.002);
    EXPECT_DOUBLE_EQ(q->GebaeudeHoehe, 7.5);
    EXPECT_EQ(q->Gelaendekategorie, 3);
    EXPECT_EQ(q->Windsogoptionen, p.Windsogoptionen);
    ASSERT_EQ(q->Hilfspunkte->Count(), 1);
    auto* hp = dynamic_cast<THilfsPunkt*>(q->Hilfspunkte->Child(0));
    ASSERT_NE(hp, nullptr);
    EXPECT_DOUBLE_EQ(hp->X, 1.5);
    EXPECT_EQ(q->Hilfslinien->Count(), 1);
    ASSERT_EQ(q->Count(), 1);
    auto* gelesen = dynamic_cast<TDach*>(q->Child(0));
    ASSERT_NE(gelesen, nullptr);
    EXPECT_EQ(gelesen->Name, QStringLiteral("Haus"));
    EXPECT_EQ(gelesen->Count(), 1);
    ASSERT_EQ(q->LVTitel->Count(), 1);
    EXPECT_EQ(dynamic_cast<TVubTitel*>(q->LVTitel->Items(0))->Name, QStringLiteral("Dachdeckung"));
}

TEST_F(ProjektXML, ControlCharactersAreDroppedSoTheFileStaysXML)
{
    TProjekt p;
    AktuellesProjekt = &p;
    // A name pasted from another program, and a text with its own line breaks and tab.
    p.Name = QStringLiteral("Haus\x01 Weber\x1F");
    // Tab, CR and LF are allowed in XML 1.0, while the vertical tab \x0B is not, just like \x01
    // and \x1F in the name.
    p.Bauherr = QStringLiteral("Zeile 1\r\nZeile\t2\x0B");
    const QByteArray bytes = ProjektXMLBytes(p);
    AktuellesProjekt = nullptr;
    // CR may stand as a reference; no other control character may.
    const QRegularExpression referenz(QStringLiteral("&#x?([0-9A-Fa-f]+);"));
    // A forbidden character could also hide in a numeric reference. Both notations are decoded:
    // "&#xD;" is read as hexadecimal and gives 13, which is allowed, while "&#1;" would give 1 and
    // fail.
    for (const auto& m : referenz.globalMatch(QString::fromUtf8(bytes))) {
        const uint code = m.captured(0).startsWith(QLatin1String("&#x")) ? m.captured(1).toUInt(nullptr, 16)
                                                                         : m.captured(1).toUInt();
        EXPECT_TRUE(code >= 0x20 || code == 9 || code == 10 || code == 13) << m.captured(0).toStdString();
    }
    // The cast is needed because char may be signed: the bytes of a UTF-8 character beyond ASCII
    // would then be negative and fail the comparison with 0x20.
    for (char c : bytes)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') << int(c);
    // A second parser judges the bytes, since Qt's reader enforces well-formedness more strictly
    // than pugixml. The loop also ends on an error, because atEnd() becomes true then; hasError()
    // tells the two cases apart.
    QXmlStreamReader leser(bytes);
    while (!leser.atEnd())
        leser.readNext();
    EXPECT_FALSE(leser.hasError()) << leser.errorString().toStdString();
    auto q = LeseProjektXML(bytes, 300, 200);
    // Only the two control characters are gone. The space after \x01 is ordinary text and stays.
    EXPECT_EQ(q->Name, QStringLiteral("Haus Weber"));
}

TEST_F(ProjektXML, DescriptionDocument)
{
    pugi::xml_document d;
    // The description has the structure of a project document but carries explanations in place of
    // values, and it needs no project to be built from.
    BeschreibeProjektXML(d);
    pugi::xml_node projekt = d.child("Projekt");
    EXPECT_STREQ(projekt.attribute("Name").value(), "Projektname");
    QStringList kinder;
    for (pugi::xml_node k : projekt.children())
        kinder << QString::fromUtf8(k.name());
    EXPECT_EQ(kinder, (QStringList{QStringLiteral("Projektdaten"), QStringLiteral("Zeichnung"), QStringLiteral("Aufmass"),
                                   QStringLiteral("LVDaten")}));
    EXPECT_STREQ(projekt.child("Projektdaten").child("Bauherr").child("Textelement").text().get(),
                 "mehrzeiliges Textelement");
    EXPECT_STREQ(projekt.child("Aufmass").child("Ansichten").child("Ansicht").child("Line").attribute("X2").value(),
                 "X Koordinate des Endpunktes der Liniein Pixel");
    // The caller passes just the folder; the function picks the file name itself.
    SpeichereProjektXMLBeschreibung(tmp.path());
    EXPECT_TRUE(QFile::exists(tmp.file(QStringLiteral("NoxProjekt.XML"))));
}

TEST_F(ProjektXML, TakeOffAreasAreSummedByKindAndTypeLessTheirDeductions)
{
    TProjekt p;
    AktuellesProjekt = &p;
    auto* dach = new TDach();
    p.Add(dach);
    // Builds a level rectangle from its lower left corner, width and height. release() gives up
    // the smart pointer's ownership, so the caller has to hand the area on to a list, as each use
    // below does.
    auto rechteck = [](double x, double y, double w, double h, TInternalType unterTyp) {
        std::vector<RPunkt> ecken{{x, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}};
        return CreateFromArray<TFlaeche>(ecken, ftDach, unterTyp, 0).release();
    };
    TFlaeche* gross = rechteck(0, 0, 10, 5, itNone);
    dach->Add(gross);
    // Two cut-outs in the large area, given as position and width at a height of 1 m: 1 m² and 3
    // m². They lie on either side of the 2.5 m² limit.
    for (const auto& [x, breite] : {std::pair{1.0, 1.0}, std::pair{3.0, 3.0}}) {
        gross->Fehlflaechen->Add(rechteck(x, 1, breite, 1, itFehl));
    }
    TFlaeche* zweite = rechteck(20, 0, 2, 5, itNone);
    dach->Add(zweite);
    zweite->Fehlflaechen->Add(rechteck(20, 0, 2.5, 1, itFehl));
    // The area's own quantity stays at 10 x 5 = 50 m² despite its cut-outs, so the deduction has
    // to come from the writer's totals.
    ASSERT_DOUBLE_EQ(gross->GetMenge(true), 50.0);

    pugi::xml_node flaechen = Schreibe(p).child("Aufmass").child("Flaechen");
    pugi::xml_node haupt = flaechen.first_child();
    ASSERT_TRUE(haupt);
    EXPECT_STREQ(haupt.name(), "Dachflaechen");
    pugi::xml_node art = haupt.first_child();
    ASSERT_TRUE(art);
    EXPECT_FALSE(art.next_sibling());
    // 50 m² and 2 x 5 = 10 m² make 60 m². Of the cut-outs of 1, 3 and 2.5 m² just the one of 3 m²
    // is deducted, which leaves 57. Both areas share kind and type, so there is a single group and
    // its total equals that of the kind above it.
    EXPECT_STREQ(art.attribute("Menge").value(), "57");
    EXPECT_STREQ(haupt.attribute("Menge").value(), "57");
    EXPECT_EQ(QString::fromUtf8(art.attribute("TypGUID").value()), GUIDToText(GetMengenTypGUID(gross->GetMengenTyp())));
    pugi::xml_node eins = art.first_child();
    // The single area shows its gross quantity, and the deduction stands below it as a negative
    // amount. The 1 m² cut-out has no entry.
    EXPECT_STREQ(eins.attribute("Menge").value(), "50");
    pugi::xml_node fehl = eins.child("Fehlflaechen");
    ASSERT_TRUE(fehl);
    EXPECT_STREQ(fehl.attribute("Menge").value(), "-3");
    EXPECT_STREQ(fehl.first_child().attribute("Menge").value(), "-3");
    EXPECT_FALSE(fehl.first_child().next_sibling());
    // A cut-out of exactly 2.5 m² is neither deducted nor listed.
    EXPECT_FALSE(eins.next_sibling().child("Fehlflaechen"));

    gross->Fehlflaechen->Clear();
    // Writing again rebuilds the document, so the node is fetched anew. Without the 3 m² cut-out
    // the total is the full 50 + 10 = 60.
    art = Schreibe(p).child("Aufmass").child("Flaechen").first_child().first_child();
    EXPECT_STREQ(art.attribute("Menge").value(), "60");

    // The totals of the project's typed edge lists follow the areas: one
    // element per edge type that has edges, holding its edges.
    p.SammleTypKanten();
    pugi::xml_node aufmass = Schreibe(p).child("Aufmass");
    EXPECT_STREQ(aufmass.child("Flaechen").next_sibling().name(), "Kanten");
    pugi::xml_node summe = aufmass.child("Kanten").first_child();
    ASSERT_TRUE(summe);
    EXPECT_STREQ(summe.name(), "Kanten");
    // A GUID in text form with braces: 32 hexadecimal digits, 4 hyphens and 2 braces make 38
    // characters.
    EXPECT_EQ(QString::fromUtf8(summe.attribute("TypGUID").value()).size(), 38);
    EXPECT_TRUE(summe.attribute("Menge"));
    EXPECT_TRUE(summe.first_child());
    EXPECT_TRUE(aufmass.child("Punkte"));
}

namespace {

TEST_F(ProjektXML, GutterDimensioningTravelsUnderTheProjectData)
{
    TProjekt p;
    AktuellesProjekt = &p;
    // A project without gutter dimensioning has no such element, so its document stays as it is
    // for projects that never used the feature.
    EXPECT_FALSE(QString::fromUtf8(ProjektXMLBytes(p)).contains(QStringLiteral("Rinnendimensionierung")));
    p.Aktiv = true;
    p.Rinnendimensionierung = {{QStringLiteral("T|1"), 280, 0, 12.5, 2, 40, 52.5, false}};
    auto* punkt = new TRinnenPunkt(RPunkt{1, 2, 3}, epAblauf);
    punkt->Ablauf.HatAblauf = true;
    punkt->Ablauf.ZielSchluessel = QStringLiteral("D 2");
    p.Rinnenpunkte->Add(punkt);
    const QByteArray bytes = ProjektXMLBytes(p);
    AktuellesProjekt = nullptr;
    // This local document hides the fixture's member of the same name; the bytes are parsed on
    // their own here, independent of the project reader.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(bytes.constData(), size_t(bytes.size())));
    EXPECT_TRUE(doc.child("Projekt").child("Projektdaten").child("Rinnendimensionierung"));

    std::unique_ptr<TProjekt> gelesen = LeseProjektXML(bytes, ProjektXMLBildBreite, ProjektXMLBildHoehe);
    // The reader made the new project current, and it is destroyed at the end of this test, so the
    // pointer is released at once.
    AktuellesProjekt = nullptr;
    EXPECT_TRUE(gelesen->Aktiv);
    ASSERT_EQ(gelesen->Rinnendimensionierung.size(), 1u);
    EXPECT_EQ(gelesen->Rinnendimensionierung[0].Nennmass, 280);
    ASSERT_EQ(gelesen->Rinnenpunkte->Count(), 1);
    auto* g = dynamic_cast<TRinnenPunkt*>(gelesen->Rinnenpunkte->Child(0));
    ASSERT_TRUE(g);
    // The key contains a space, which has to survive the way through the file unchanged.
    EXPECT_EQ(g->Ablauf.ZielSchluessel, QStringLiteral("D 2"));
}

} // namespace

namespace {

// One building with one roof area of 10 x 5 m.
TDach* EinDach(TProjekt& p)
{
    // The area measures 10 x 5 m in plan but slopes along x, from z = 0 to z = 3. Its true size is
    // about 10.44 x 5 = 52.2 m², and the front and side views show a height as well.
    auto* dach = new TDach();
    p.Add(dach);
    std::vector<RPunkt> ecken{{0, 0, 0}, {0, 5, 0}, {10, 5, 3}, {10, 0, 3}};
    dach->Add(CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0).release());
    return dach;
}

} // namespace

TEST_F(ProjektXML, TakeOffSectionWritesReportCommandsAndSixPicturesAndKeepsTheAngles)
{
    TProjekt p;
    AktuellesProjekt = &p;
    EinDach(p);
    p.SammleTypKanten();
    // The angles and the scale are global and the export changes them for its pictures. Unusual
    // start values make it visible if one is not put back; the guards restore the values from
    // before the test.
    ScopedChange<qint32> alpha(SichtAlpha, -30), beta(SichtBeta, -70), gamma(SichtGamma, 45);
    ScopedChange<double> massstab(DrawFaktor, 12.5);
    // A temporary folder of our own shows what the export leaves behind.
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QByteArray tmpAlt = qgetenv("TMPDIR");
    qputenv("TMPDIR", ordner.path().toLocal8Bit());
    // A failed ASSERT leaves the test early, so the variable is reset by a guard. It is declared
    // after ordner and therefore runs before the folder is deleted.
    const auto zurueck = qScopeGuard([&] { qputenv("TMPDIR", tmpAlt); });

    pugi::xml_node aufmass = Schreibe(p).child("Aufmass");
    QStringList kinder;
    for (pugi::xml_node k : aufmass.children())
        kinder << QString::fromUtf8(k.name());
    EXPECT_EQ(kinder, (QStringList{QStringLiteral("Flaechen"), QStringLiteral("Kanten"), QStringLiteral("Punkte"),
                                   QStringLiteral("Aufmassausgabe"), QStringLiteral("Ansichten")}));

    // The report's recorded operations, one command per line, none empty.
    int befehle = 0;
    for (pugi::xml_node c : aufmass.child("Aufmassausgabe").children()) {
        EXPECT_STREQ(c.name(), "COMMAND");
        EXPECT_STRNE(c.attribute("Command").value(), "");
        ++befehle;
    }
    EXPECT_GT(befehle, 10);
    // A command starts with its name followed by a semicolon. Finding a TEXT command shows that
    // the report's contents were recorded and not merely its lines.
    EXPECT_TRUE(aufmass.child("Aufmassausgabe").find_child([](pugi::xml_node c) {
        return QByteArray(c.attribute("Command").value()).startsWith("TEXT;");
    }));
    // The private temporary file is gone again.
    EXPECT_TRUE(QDir(ordner.path()).isEmpty());

    struct Zeile {
        const char* name;
        const char* alpha;
        const char* gamma;
    };
    // Five fixed views come first and then the user's own, which must take the alpha and gamma set
    // above, -30 and 45. The order matters because the loop walks through the siblings in step
    // with this table.
    const Zeile erwartet[] = {{"Draufsicht", "0", "0"},          {"Ansicht von vorn", "-90", "180"},
                              {"Ansicht von hinten", "-90", "0"}, {"Ansicht von links", "-90", "90"},
                              {"Ansicht von rechts", "-90", "-90"}, {"Benutzerdefinierte Ansicht", "-30", "45"}};
    pugi::xml_node ansicht = aufmass.child("Ansichten").first_child();
    for (const Zeile& z : erwartet) {
        ASSERT_TRUE(ansicht) << z.name;
        EXPECT_STREQ(ansicht.name(), "Ansicht");
        EXPECT_EQ(Attribute(ansicht), (QStringList{QStringLiteral("Name"), QStringLiteral("Width"), QStringLiteral("Height"),
                                                   QStringLiteral("Alpha"), QStringLiteral("Gamma")}));
        EXPECT_STREQ(ansicht.attribute("Name").value(), z.name);
        EXPECT_STREQ(ansicht.attribute("Width").value(), "300");
        EXPECT_STREQ(ansicht.attribute("Height").value(), "200");
        EXPECT_STREQ(ansicht.attribute("Alpha").value(), z.alpha);
        EXPECT_STREQ(ansicht.attribute("Gamma").value(), z.gamma);
        pugi::xml_node linie = ansicht.child("LINE");
        ASSERT_TRUE(linie) << z.name;
        EXPECT_EQ(QString::fromUtf8(linie.attribute("Color").value()).size(), 7);
        EXPECT_EQ(linie.attribute("Color").value()[0], '#');
        for (const char* a : {"X1", "Y1", "X2", "Y2"}) {
            // A missing attribute reads as -1000 and so fails the lower bound. The limits allow
            // one pixel of rounding beyond the picture's 300 pixels.
            const int v = linie.attribute(a).as_int(-1000);
            EXPECT_GE(v, -1) << z.name << a;
            EXPECT_LE(v, 301) << z.name << a;
        }
        ansicht = ansicht.next_sibling();
    }
    // After six steps there must be no further view.
    EXPECT_FALSE(ansicht);
    // Angles and scale as before the export.
    EXPECT_EQ(SichtAlpha, -30);
    EXPECT_EQ(SichtBeta, -70);
    EXPECT_EQ(SichtGamma, 45);
    EXPECT_DOUBLE_EQ(DrawFaktor, 12.5);
}

TEST_F(ProjektXML, DrainagePointsAreGroupedByTypeOnlyWithGutterRuns)
{
    TProjekt p;
    AktuellesProjekt = &p;
    EinDach(p);
    // Each call writes the document anew, so the nodes of an earlier result are invalid after the
    // next call. The result kept in liste is the last one fetched.
    auto dachpunkte = [&] {
        std::vector<pugi::xml_node> v;
        for (pugi::xml_node k : Schreibe(p).child("Aufmass").child("Punkte").children("Dachpunkte"))
            v.push_back(k);
        return v;
    };
    // A roof without gutter runs gives no groups at all, although the Aufmass section itself is
    // written.
    EXPECT_TRUE(dachpunkte().empty());

    auto* rinne = new TRinne();
    p.Rinnen->Add(rinne);
    // The points are added as outlet, start, outlet. The mixed order shows that the writer sorts
    // them into groups and does not just follow the run.
    rinne->Add(new TRinnenPunkt(RPunkt{0, 0, 0}, epAblauf));
    rinne->Add(new TRinnenPunkt(RPunkt{5, 0, 0}, epStart));
    rinne->Add(new TRinnenPunkt(RPunkt{10, 0, 0}, epAblauf));
    const auto liste = dachpunkte();
    ASSERT_EQ(liste.size(), 2u);
    // Type order: start before outlet; types without points have no element.
    EXPECT_EQ(QString::fromUtf8(liste[0].attribute("TypGUID").value()),
              GUIDToText(GetMengenTypGUID({htEntwaesserungsPunkte, uint8_t(epStart)})));
    EXPECT_STREQ(liste[0].attribute("Anzahl").value(), "1");
    EXPECT_EQ(QString::fromUtf8(liste[1].attribute("Typ").value()), GetEntwaesserungspunktNamePlural(epAblauf));
    EXPECT_STREQ(liste[1].attribute("Anzahl").value(), "2");
    // Each point as "TDachpunkt" with its position and take-off flag.
    pugi::xml_node zweiter = liste[1].first_child().next_sibling();
    ASSERT_TRUE(zweiter);
    EXPECT_STREQ(zweiter.name(), "TDachpunkt");
    EXPECT_STREQ(zweiter.attribute("X").value(), "10");
    EXPECT_STREQ(zweiter.attribute("Z").value(), "0");
    EXPECT_STREQ(zweiter.attribute("Aufmassausgabe").value(), "1");
    EXPECT_FALSE(zweiter.next_sibling());
}

TEST_F(ProjektXML, AProjectWithoutBuildingsWritesAValidDocument)
{
    auto p = Lese("<Projekt Name=\"A\"/>");
    ASSERT_TRUE(p);
    AktuellesProjekt = p.get();
    const QByteArray bytes = ProjektXMLBytes(*p);
    AktuellesProjekt = nullptr;
    pugi::xml_document d;
    ASSERT_TRUE(d.load_buffer(bytes.constData(), size_t(bytes.size())));
    EXPECT_TRUE(d.child("Projekt").child("Zeichnung").child("Kanten"));
    // The six views are present even with nothing to draw: the five fixed ones and the user's own.
    EXPECT_EQ(d.child("Projekt").child("Aufmass").child("Ansichten").select_nodes("Ansicht").size(), 6u);
    // The project read here is destroyed at the end of the statement although the reader made it
    // current. Nothing below uses AktuellesProjekt, and TearDown clears it.
    EXPECT_TRUE(LeseProjektXML(bytes, 300, 200));
    // The report's plan picture of an empty project is an empty box on the page.
    for (pugi::xml_node c : d.child("Projekt").child("Aufmass").child("Aufmassausgabe").children("COMMAND")) {
        const QString befehl = QString::fromUtf8(c.attribute("Command").value());
        // These digits open both limits of a signed 32-bit integer, 2147483647 and -2147483648, so
        // one search finds either of them in a command.
        EXPECT_FALSE(befehl.contains(QStringLiteral("2147483"))) << befehl.toStdString();
    }
}

// The pictures of the LV's positions lie in a folder beside the project XML
// file and are named from the file's folder, so that both travel together;
// saving again replaces them instead of adding more.
TEST_F(ProjektXML, ThePicturesOfTheLVTravelBesideTheFile)
{
    TProjekt p;
    AktuellesProjekt = &p;
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray bmp;
    {
        // The inner scope closes the buffer before the bytes are used.
        QBuffer puffer(&bmp);
        puffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(bild.save(&puffer, "BMP"));
    }
    auto* titel = new TVubTitel();
    titel->SetName(QStringLiteral("Dachdeckung"));
    auto* position = new TVubPosition;
    position->Name = QStringLiteral("Firstziegel");
    position->Grafik = GrafikFromBytes(bmp, QStringLiteral(".bmp"));
    ASSERT_TRUE(position->Grafik);
    titel->Add(position);
    p.LVTitel->Add(titel);

    QTemporaryDir ordner;
    // The blank in the file name is deliberate input: the picture folder takes its name from the
    // file, "Haus Meier" plus "-Bilder", and the path in the XML must match it exactly.
    const QString datei = ordner.filePath(QStringLiteral("Haus Meier.zxml"));
    // The second pass saves over the first. Had the picture been added again, a second file would
    // appear in the folder or the path in the XML would change.
    for (int mal = 0; mal < 2; ++mal) {
        SCOPED_TRACE(mal);
        SpeichereProjektXML(p, datei);
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        pugi::xml_document gelesen;
        const QByteArray inhalt = f.readAll();
        ASSERT_TRUE(gelesen.load_buffer(inhalt.constData(), size_t(inhalt.size())));
        const pugi::xml_node grafik =
            gelesen.child("Projekt").child("LVDaten").first_child().child("Position").child("Grafik");
        // The path is relative to the XML file and not to the working directory, so file and
        // folder can be moved together.
        EXPECT_STREQ(grafik.text().get(), "Haus Meier-Bilder/Bitmap1.bmp");
        EXPECT_STREQ(grafik.attribute("Type").value(), "TBitmap");
        EXPECT_EQ(QDir(ordner.filePath(QStringLiteral("Haus Meier-Bilder"))).entryList(QDir::Files),
                  QStringList{QStringLiteral("Bitmap1.bmp")});
        // The file and its picture folder must be the sole entries, so a temporary file left over
        // from saving would show up here as well.
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("Haus Meier-Bilder"), QStringLiteral("Haus Meier.zxml")}));
    }
    AktuellesProjekt = nullptr;
}
