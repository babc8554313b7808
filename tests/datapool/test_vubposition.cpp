// Positions with their parts lists, calculation lines, LV titles and the
// remembered Leistung choices: records of old versions, XML, prices and
// the link to the model object.
#include "DatapoolTestSupport.h"

#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/cadtypes.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"


using namespace cadtest;
using namespace pooltest;

namespace {

// Builds positions and their calculation lines in memory, then sends them through the binary
// record, the XML form or the price calculation and checks what comes out. The record tests save
// an object, load it into a fresh one and save again, or cut bytes off the end to imitate a record
// of an earlier version. The link tests save or keep a reference to a roof object, replace that
// object, and expect the position to find its successor by geometry through the global
// AktuellesProjekt. That global must therefore point to the right project before a lookup is made.
class Position : public PoolFixture {};

// The caller receives a bare pointer and hands it on to a position with Add; the tests never
// delete it themselves. With the default price and price unit of 0 a line carries just a quantity,
// which is what the minute lines need.
TVubProjektKalkulation* Line(const char* einheit, double menge, double preis = 0, double basis = 0,
                             double verschnitt = 0)
{
    auto* z = new TVubProjektKalkulation;
    z->Mengeneinheit = QString::fromUtf8(einheit);
    z->Menge = menge;
    z->Preis = preis;
    z->Preisbasis = basis;
    z->Verschnit = verschnitt;
    return z;
}

} // namespace

TEST_F(Position, CalculationLinesOfOldVersionsAndTheCurrentOne)
{
    TVubProjektKalkulation z;
    z.Name = QStringLiteral("Biber");
    z.Menge = 36;
    z.Text = QStringLiteral("Text");
    z.URL = QStringLiteral("https://example.org");
    z.Optionen = 1;
    z.Langtext = QStringLiteral("lang");
    z.SourceID = -5;
    z.Zusatzwert = 3;
    z.Zusatzzeilen = std::make_unique<QStringList>(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    TVubProjektKalkulation first;
    LoadFrom(first, Saved(z));
    // A record as read from a file (modified bit clear).
    const QByteArray full = Saved(first);
    TVubProjektKalkulation back;
    // The returned value must equal the record's length, so a reader that stops early or runs past
    // the end fails here, before any field is compared.
    ASSERT_EQ(LoadFrom(back, full), full.size());
    EXPECT_EQ(Saved(back), full);
    ASSERT_TRUE(back.Zusatzzeilen);
    EXPECT_EQ(*back.Zusatzzeilen, QStringList({QStringLiteral("a"), QStringLiteral("b")}));

    // Version 2 ends after the URL.
    const qsizetype tail = Saved(z).size() - Written([&](TQivWriteReader& w) {
                                                 TVubProjektKalkulation leer;
                                                 leer.Name = z.Name;
                                                 leer.Text = z.Text;
                                                 leer.URL = z.URL;
                                                 leer.Menge = z.Menge;
                                                 leer.Save(w);
                                             }).size() +
                           Written([&](TQivWriteReader& w) {
                               w.WriteInteger(0);
                               w.WriteString(QString());
                               w.WriteInteger(0);
                               w.WriteInteger(0);
                               w.WriteBoolean(false);
                           }).size();
    const QByteArray v2 = Older(full, tail, 2);
    TVubProjektKalkulation alt;
    ASSERT_EQ(LoadFrom(alt, v2), v2.size());
    EXPECT_EQ(alt.URL, QStringLiteral("https://example.org"));
    // The source line had a long text, SourceID -5, option 1 and two extra lines, so the empty
    // values below can't have come from the record.
    EXPECT_TRUE(alt.Langtext.isEmpty());
    EXPECT_EQ(alt.SourceID, 0);
    EXPECT_EQ(alt.Optionen, 0);
    EXPECT_FALSE(alt.Zusatzzeilen);
}

TEST_F(Position, LineXmlKeepsTheUnsignedKeyAndATitleItsDefaultName)
{
    TVubProjektKalkulation z;
    z.Name = QStringLiteral("Biber");
    z.Menge = 2.5;
    // The top bit is set, so the signed value is -2147483647. The XML must show the same 32 bits
    // as unsigned, 2147483649, and reading that number, which doesn't fit a qint32, must lead back
    // to the negative value.
    z.SourceID = qint32(0x80000001u);
    pugi::xml_document doc;
    z.SaveToXML(doc);
    const pugi::xml_node item = doc.child("Item");
    EXPECT_STREQ(item.child("SourceID").text().get(), "2147483649");
    EXPECT_STREQ(item.child("Menge").text().get(), "2.5");
    TVubProjektKalkulation back;
    back.CreateFromXML(item);
    EXPECT_EQ(back.SourceID, z.SourceID);
    EXPECT_EQ(back.Menge, 2.5);
    EXPECT_EQ(back.Name, QStringLiteral("Biber"));

    pugi::xml_document titelDoc;
    // The title element has no Name attribute while its position has one, so the name checked
    // below can come neither from the title's XML nor from its child.
    ASSERT_TRUE(titelDoc.load_string("<Titel><Position Name=\"A\"><Menge>3</Menge></Position></Titel>"));
    TVubTitel titel;
    titel.CreateFromXML(titelDoc.child("Titel"));
    EXPECT_EQ(titel.Name, QStringLiteral("Neuer Titel"));
    ASSERT_EQ(titel.Count(), 1);
    // Items returns a more general type; the cast proves that the Position element became a real
    // TVubPosition.
    auto* p = dynamic_cast<TVubPosition*>(titel.Items(0));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Menge, 3.0);
}

TEST_F(Position, ARememberedTreeChoiceReloadsWithoutItsPool)
{
    TVubLeistungsAuswahl a;
    a.Datei = QStringLiteral("Ziegel.pl2");
    a.MengenTyp = TMengenTyp{htDachflaechen, 2};
    a.Leistung = QStringLiteral("Biber");
    auto* baum = new TVubBase;
    auto* eintrag = new TVubLeistung;
    eintrag->Name = QStringLiteral("Doppeldeckung");
    baum->Add(eintrag);
    a.Add(baum);
    // ReadOne creates the object itself from the stored stream, unlike LoadFrom, which fills an
    // existing one. The type therefore has to be recovered from the stream, for the choice as well
    // as for the entries beneath it.
    auto back = As<TVubLeistungsAuswahl>(ReadOne(Stored(a)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Datei, a.Datei);
    EXPECT_EQ(back->MengenTyp, a.MengenTyp);
    EXPECT_EQ(back->Leistung, a.Leistung);
    ASSERT_EQ(back->Count(), 1);
    ASSERT_EQ(back->Child(0)->Count(), 1);
    // The entry sits two levels down, below the plain TVubBase node, and must come back as a
    // TVubLeistung rather than as a general node.
    auto* copy = dynamic_cast<TVubLeistung*>(back->Child(0)->Child(0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name, QStringLiteral("Doppeldeckung"));
}

namespace {

// A position with every stored field set.
std::unique_ptr<TVubPosition> FullPosition()
{
    // The two time sources get different values, 2 and 1, so that mixing them up on loading would
    // show. The quantity and sales price set here are also used by the XML test for its expected
    // total.
    auto p = std::make_unique<TVubPosition>();
    p->Name = QStringLiteral("Biberdeckung");
    p->Mengeneinheit = QStringLiteral("m²");
    p->Menge = 120.5;
    p->Kurztext = QStringLiteral("4711-01");
    p->Langtext = {QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")};
    p->MengenTyp = TMengenTyp{htDachflaechen, 1};
    p->Baustellenzeit = 12;
    p->Werkstattzeit = 3;
    p->Wert1 = 100;
    p->Preis = 8.5;
    p->GetKalk()->Name = QStringLiteral("Kalk");
    p->Ausfuehrungen = {QStringLiteral("Farbe=rot")};
    p->Datenpool = QStringLiteral("/pools/Ziegel.pl2");
    p->Alternativen = {QStringLiteral("Biber"), QStringLiteral("Falz")};
    p->VKPreis = 54;
    p->DachortAktiv = true;
    p->Dachort = TMengenTyp{htDachflaechen, 0};
    p->Decklaenge = 0.15;
    p->Deckbreite = 0.18;
    p->Positionsart = 1;
    auto* sub = new TVubPosition;
    sub->Name = QStringLiteral("Unter");
    p->GetUnterpositionen()->Add(sub);
    p->Nummer = 7;
    p->LeistungGUID = QUuid::createUuid();
    // This value needs more than 32 bits. Its lower 32 bits are zero, so storing it in a narrower
    // field would turn it into 0.
    p->Variantenindex = qint64(1) << 40;
    p->GrafikAusgeben = false;
    p->PdfLink = QStringLiteral("a.pdf");
    p->Weblink = QStringLiteral("https://example.org");
    p->GetZusatztext() = {QStringLiteral("zusatz")};
    p->BaustellenzeitQuelle = 2;
    p->WerkstattzeitQuelle = 1;
    p->DachortGUID = QUuid::createUuid();
    p->Rabatt = 5;
    p->Artikelpreis = 9.25;
    p->LieferantName = QStringLiteral("Händler");
    p->Add(Line("Stk", 36, 0.8, 1));
    return p;
}

} // namespace

TEST_F(Position, RecordsResaveByteForByteAndOldOnesTakeTheirDefaults)
{
    auto p = FullPosition();
    // The first load brings the object into the state of one read from a file; its own record is
    // then the reference for the byte comparison. Comparing with the record of the freshly built
    // position would also compare the modified bit.
    TVubPosition first;
    LoadFrom(first, Saved(*p));
    const QByteArray full = Saved(first);
    TVubPosition back;
    ASSERT_EQ(LoadFrom(back, full), full.size());
    EXPECT_EQ(Saved(back), full);
    ASSERT_TRUE(back.HasUnterpositionen());
    // The parent pointer is an address and can't come from the record; loading has to set it to
    // the object that now holds the sub-position.
    EXPECT_EQ(back.Unterposition(0)->Parent, &back);
    EXPECT_EQ(back.Variantenindex, qint64(1) << 40);
    EXPECT_EQ(back.Langtext, p->Langtext);
    EXPECT_FALSE(back.IsModified());

    // An empty Zusatztext is stored as absent.
    back.GetZusatztext().clear();
    TVubPosition ohne;
    LoadFrom(ohne, Saved(back));
    EXPECT_FALSE(ohne.Zusatztext);

    // Version 9 ends after the second picture: GrafikAusgeben false.
    auto q = FullPosition();
    TVubPosition tailOnly;
    // The writes follow the order of the stored fields behind the second picture, but just their
    // total size is used. The strings must therefore have their true lengths, including the line
    // break that follows the Zusatztext entry, while the flags and numbers merely have to be of
    // the right kind.
    const qsizetype tail = Written([&](TQivWriteReader& w) {
                               w.WriteBoolean(false);
                               w.WriteString(q->PdfLink);
                               w.WriteString(q->Weblink);
                               w.WriteBoolean(true);
                               w.WriteString(QStringLiteral("zusatz\r\n"));
                               w.WriteInteger(2);
                               w.WriteInteger(1);
                               WriteGUID(w, q->DachortGUID);
                               w.WriteDouble(5);
                               w.WriteDouble(9.25);
                               w.WriteString(q->LieferantName);
                               w.WriteString(q->Datenpool);
                           }).size();
    // The source now says true, so the false expected after loading is the rule for old records
    // and not a copied value.
    q->GrafikAusgeben = true;
    const QByteArray v9 = Older(Saved(*q), tail, 9);
    TVubPosition alt;
    ASSERT_EQ(LoadFrom(alt, v9), v9.size());
    EXPECT_FALSE(alt.GrafikAusgeben);
    EXPECT_FALSE(alt.Zusatztext);
    EXPECT_EQ(alt.BaustellenzeitQuelle, 0);
    // The pool name is part of the tail that was cut off, yet it survives, so the record also
    // holds it in an earlier place that old versions can supply.
    EXPECT_EQ(alt.Datenpool, q->Datenpool);
    EXPECT_EQ(alt.Nummer, 7);
}

TEST_F(Position, SalesPriceCountsMaterialAndMinuteLines)
{
    TVubPosition p;
    // These are the rates of the whole test. gpm is the percentage added to material, and the four
    // others add up to the hourly rate: 22.8 + 22.165 + 23.989 + 6.939 = 75.893.
    p.gpm = 8;
    p.dlohn = 22.8;
    p.lohnkb = 22.165;
    p.GemeinB = 23.989;
    p.GewinnB = 6.939;
    p.Add(Line("Stk", 10, 5, 1));
    p.CalcVKPreis();
    // Material is 10 * 5 / 1 = 50, and 8 percent on top gives 54.
    EXPECT_DOUBLE_EQ(p.VKPreis, 54.0);

    p.Add(Line("min (b)", 30));
    p.CalcVKPreis();
    // Thirty minutes at 75.893 an hour cost 37.9465, which is added to the 54 for material without
    // the material surcharge.
    EXPECT_NEAR(p.VKPreis, 54.0 + 75.893 / 60 * 30, 1e-9);
    EXPECT_NEAR(p.VKPreis, 91.9465, 1e-9);
    EXPECT_EQ(p.SumBaustellenzeit(), 30.0);

    // The unit marks this as workshop time, so the price of 100 must be ignored: material stays at
    // 50, and the 6 minutes join the 30 on site at the same hourly rate.
    p.Add(Line("Min (W)", 6, 100, 1));
    p.CalcVKPreis();
    EXPECT_NEAR(p.VKPreis, 54.0 + 75.893 / 60 * 36, 1e-9);
    EXPECT_EQ(p.SumBaustellenzeit(), 30.0);
    EXPECT_EQ(p.SumWerkstattzeit(), 6.0);
    EXPECT_DOUBLE_EQ(p.SumMaterial(), 50.0);
    // Price unit 0 adds nothing.
    p.Add(Line("Stk", 1, 7, 0));
    EXPECT_DOUBLE_EQ(p.SumMaterial(), 50.0);
    // The price of 10 is for 4 units, so 2 units cost 5; 10 percent waste makes that 5.5, and the
    // sum rises from 50 to 55.5.
    p.Add(Line("m", 2, 10, 4, 10));
    EXPECT_DOUBLE_EQ(p.SumMaterial(), 55.5);
}

TEST_F(Position, AnAreaLinkIsFoundAgainAfterTheBuildingWasRebuilt)
{
    FixtureProjekt fx;
    TVubPosition p;
    p.SetCADObjekt(fx.rechts);
    EXPECT_EQ(p.CADLink.Art, claFlaeche);
    EXPECT_EQ(p.GetCADObjekt(), fx.rechts);
    const QByteArray stored = Saved(p);

    // The same geometry in a new object.
    std::unique_ptr<TCADBase> kopie(fx.rechts->Clone());
    // The copy takes the old area's index in the roof, and the old area is deleted once Extract
    // has handed it back. fx.rechts has to follow, since it still holds the old address.
    auto* neu = static_cast<TFlaeche*>(kopie.release());
    const int index = fx.dach->IndexOf(fx.rechts);
    delete fx.dach->Extract(index);
    fx.dach->Insert(index, neu);
    fx.rechts = neu;
    // The position still remembers the deleted area, so the pointer is dropped before the next
    // lookup. The link data stays and is enough to find the new area.
    p.ClearCADObjekt();
    EXPECT_EQ(p.GetCADObjekt(), neu);

    TVubPosition read;
    LoadFrom(read, stored);
    // Loading restores the link but no pointer; the object is looked up on the first GetCADObjekt
    // call.
    EXPECT_EQ(read.CADObjekt, nullptr);
    EXPECT_EQ(read.GetCADObjekt(), neu);

    // The object found a moment ago no longer fits the stored geometry. Returning null shows that
    // a lookup compares again instead of handing out the earlier result.
    neu->Alpha += 1;
    EXPECT_EQ(read.GetCADObjekt(), nullptr);
    p.SetCADObjekt(nullptr);
    EXPECT_EQ(p.CADLink.Art, claKeine);
    EXPECT_EQ(p.GetCADObjekt(), nullptr);
}

TEST_F(Position, PointAndEdgeLinksAreFoundAgainInTheRebuiltTypedLists)
{
    FixtureProjekt fx;
    TProjekt& projekt = *AktuellesProjekt;
    TPunkt a({1, 2, 3}, false), b({4, 2, 3}, false);
    auto* kante = new TKante(&a, &b, fx.rechts, nullptr);
    projekt.TypKanten->Info(ktFirst)->Add(kante);
    auto* punkt = new TDachpunkt(RPunkt{4, 2, 3});
    projekt.TypPunkte->Info(ptFirstanfang)->Add(punkt);

    TVubPosition kp, pp;
    kp.SetCADObjekt(kante);
    pp.SetCADObjekt(punkt);
    EXPECT_EQ(kp.CADLink.Art, claKante);
    EXPECT_EQ(pp.CADLink.Art, claPunkt);

    // Rebuilt with the same coordinates, the edge now running the other way.
    projekt.TypKanten = std::make_unique<TKantenListe>();
    projekt.TypPunkte = std::make_unique<TDachpunktListe>();
    auto* neueKante = new TKante(&b, &a, fx.rechts, nullptr);
    projekt.TypKanten->Info(ktFirst)->Add(neueKante);
    // The height differs by 0.00005 and still counts as the same point, whereas the move to 3.01
    // below, a difference of 0.01, breaks the link. The tolerance must lie between the two.
    auto* neuerPunkt = new TDachpunkt(RPunkt{4, 2, 3.00005});
    projekt.TypPunkte->Info(ptFirstanfang)->Add(neuerPunkt);
    EXPECT_EQ(kp.GetCADObjekt(), neueKante);
    EXPECT_EQ(pp.GetCADObjekt(), neuerPunkt);

    neuerPunkt->SetPosition({4, 2, 3.01});
    EXPECT_EQ(pp.GetCADObjekt(), nullptr);
}

TEST_F(Position, AGutterPointLinkIsFoundAgainAfterSaveAndOpen)
{
    FixtureProjekt fx;
    // One gutter point stands alone in the project's list and the other belongs to a run. The link
    // has the same kind for points, so the lookup must search both places.
    auto* frei = new TRinnenPunkt(RPunkt{2, 0, 3}, epUnbekannt);
    AktuellesProjekt->Rinnenpunkte->Add(frei);
    auto* rinne = new TRinne;
    auto* imLauf = new TRinnenPunkt(RPunkt{8, 0, 3}, epUnbekannt);
    rinne->Add(imLauf);
    AktuellesProjekt->Rinnen->Add(rinne);
    TVubPosition p, q;
    p.SetCADObjekt(frei);
    q.SetCADObjekt(imLauf);
    ASSERT_EQ(p.CADLink.Art, claPunkt);
    const QByteArray pGespeichert = Saved(p), qGespeichert = Saved(q);

    // The user's gutter points travel with the project file.
    std::unique_ptr<TQivPersistent> gelesen = ReadOne(Stored(*AktuellesProjekt));
    auto* geoeffnet = dynamic_cast<TProjekt*>(gelesen.get());
    ASSERT_TRUE(geoeffnet);
    ASSERT_EQ(geoeffnet->Rinnenpunkte->Count(), 1);
    // Lookups go through the global project, so the opened one must be current before the position
    // asks. This object is declared after gelesen and is therefore destroyed first, while the
    // opened project still exists.
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, geoeffnet);
    TVubPosition back;
    LoadFrom(back, pGespeichert);
    EXPECT_EQ(back.GetCADObjekt(), geoeffnet->Rinnenpunkte->Child(0));

    // The points of a run are found as well, in the current project.
    AktuellesProjekt = &fx.projekt;
    TVubPosition imLaufGelesen;
    LoadFrom(imLaufGelesen, qGespeichert);
    EXPECT_EQ(imLaufGelesen.GetCADObjekt(), imLauf);
    imLauf->SetPosition({8, 0, 3.5});
    EXPECT_EQ(imLaufGelesen.GetCADObjekt(), nullptr);
}

TEST_F(Position, TimeSourcesReachEverySubAndSinglePosition)
{
    TVubPosition summe;
    auto* sub = new TVubPosition;
    auto* subsub = new TVubPosition;
    sub->GetUnterpositionen()->Add(subsub);
    summe.GetUnterpositionen()->Add(sub);
    TVubPosition einzel;
    // The list receives the address of a local variable, so it must not delete its entries.
    summe.GetEinzelpositionen().append(&einzel);
    // Building the tree may already have marked the position as modified; clearing the flag ties
    // the final check to the two setters.
    summe.SetModified(false);
    summe.SetBaustellenzeitQuelle(2);
    summe.SetWerkstattzeitQuelle(1);
    for (TVubPosition* p : {&summe, sub, subsub, &einzel}) {
        EXPECT_EQ(p->BaustellenzeitQuelle, 2);
        EXPECT_EQ(p->WerkstattzeitQuelle, 1);
    }
    EXPECT_TRUE(summe.IsModified());
}

TEST_F(Position, XmlCarriesTextsQuantitiesAndThePartsList)
{
    auto p = FullPosition();
    pugi::xml_document doc;
    p->SaveToXML(doc);
    const pugi::xml_node e = doc.child("Position");
    EXPECT_STREQ(e.attribute("Name").value(), "Biberdeckung");
    // Line elements are numbered from 0, so Line_1 holds the second line.
    EXPECT_STREQ(e.child("Langtext").child("Line_1").text().get(), "Zeile 2");
    EXPECT_STREQ(e.child("Menge").text().get(), "120.5");
    EXPECT_FALSE(e.child("Grafik")); // no picture
    TVubPosition back;
    back.CreateFromXML(e);
    EXPECT_EQ(back.Name, p->Name);
    EXPECT_EQ(back.Langtext, p->Langtext);
    EXPECT_EQ(back.Menge, 120.5);
    EXPECT_EQ(back.VKPreis, 54.0);
    EXPECT_EQ(back.Mengeneinheit, QStringLiteral("m²"));
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Zeile(0)->Menge, 36.0);
    EXPECT_EQ(back.GetText(1), QStringLiteral("120.500"));
    // Column 4 is the total, quantity times sales price: 120.5 * 54 = 6507.
    EXPECT_EQ(back.GetText(4), QStringLiteral("6507.00"));
}

TEST_F(Position, APictureOfTheXmlGoesIntoAPrivateFolder)
{
    TVubPosition p;
    p.Grafik = GrafikFromBytes(EncodedImage("BMP", Qt::red), QStringLiteral(".bmp"));
    ASSERT_TRUE(p.Grafik);
    pugi::xml_document doc;
    p.SaveToXML(doc);
    // The XML holds a file path instead of the picture data, so saving has written a file that the
    // test must remove at the end.
    const QString pfad = QString::fromUtf8(doc.child("Position").child("Grafik").text().get());
    ASSERT_FALSE(pfad.isEmpty());
    EXPECT_TRUE(QFileInfo(pfad).fileName().startsWith(QStringLiteral("Bitmap1")));
    // The folder is checked, not the file: neither the group nor other users may read it.
    EXPECT_EQ(QFile(QFileInfo(pfad).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    EXPECT_TRUE(QFile::exists(pfad));
    QFile::remove(pfad);
}
