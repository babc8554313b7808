// The customer of the project options as the offer addresses him: address
// lines and letter salutation.
#include "ProjektTestSupport.h"

#include "project/Kundenanschrift.h"
#include "project/Projekt.h"

using namespace projekttest;

namespace {

class Kundenanschrift : public ProjektFixture {};

} // namespace

TEST_F(Kundenanschrift, AddressLinesAndSalutationFollowTheCustomer)
{
    const struct {
        const char *anrede, *titel, *vorname, *name, *zusatz, *kontakt, *strasse, *lkz, *plz, *ort;
        const char *anschrift, *briefanrede;
    } faelle[] = {
        {"Herr", "Dr.", "Hans", "Müller", "", "", "Hauptstraße 5", "D", "34117", "Kassel",
         "Herr\r\nDr. Hans Müller\r\nHauptstraße 5\r\n34117 Kassel", "Sehr geehrter Herr Dr. Müller,"},
        {"Frau", "", "Erika", "Mustermann", "", "", "Am Anger 2", "", "36037", "Fulda",
         "Frau\r\nErika Mustermann\r\nAm Anger 2\r\n36037 Fulda", "Sehr geehrte Frau Mustermann,"},
        {"Familie", "", "", "Schmidt", "", "", "", "A", "5020", "Salzburg", "Familie\r\nSchmidt\r\nA-5020 Salzburg",
         "Sehr geehrte Familie Schmidt,"},
        {"Firma", "", "", "Dachbau Nord", "GmbH & Co. KG", "Herrn Weber", "Ring 1", "", "20095", "Hamburg",
         "Firma\r\nDachbau Nord\r\nGmbH & Co. KG\r\nz. Hd. Herrn Weber\r\nRing 1\r\n20095 Hamburg",
         "Sehr geehrte Damen und Herren,"},
        {"Herr", "", "", "", "", "", "", "", "", "", "Herr", "Sehr geehrte Damen und Herren,"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.anschrift);
        TProjekt p;
        p.KundeAnrede = QString::fromUtf8(f.anrede);
        p.KundeTitel = QString::fromUtf8(f.titel);
        p.KundeVorname = QString::fromUtf8(f.vorname);
        p.KundeName1 = QString::fromUtf8(f.name);
        p.KundeName2 = QString::fromUtf8(f.zusatz);
        p.KundeName3 = QString::fromUtf8(f.kontakt);
        p.KundeStrasse = QString::fromUtf8(f.strasse);
        p.KundeLKZ = QString::fromUtf8(f.lkz);
        p.KundePLZ = QString::fromUtf8(f.plz);
        p.KundeOrt = QString::fromUtf8(f.ort);
        p.ResetModified();
        KundeAlsBauherr(p);
        EXPECT_EQ(p.Bauherr, QString::fromUtf8(f.anschrift));
        EXPECT_EQ(p.Briefanrede, QString::fromUtf8(f.briefanrede));
        EXPECT_TRUE(p.IsModified());
        p.ResetModified();
        KundeAlsBauherr(p);
        EXPECT_FALSE(p.IsModified());
    }
}

// The site fields as the forms print the site: the free text while the
// roofer typed one, else the fields; on one line after "Baustelle:".
TEST_F(Kundenanschrift, TheSiteFollowsTheSiteFieldsUnlessTypedAsText)
{
    const struct {
        const char *vorname, *name, *zusatz, *strasse, *lkz, *plz, *ort;
        const char *anschrift, *zeile;
    } faelle[] = {
        {"Erika", "Berg", "", "Am Anger 2", "", "36037", "Fulda", "Erika Berg\r\nAm Anger 2\r\n36037 Fulda",
         "Erika Berg, Am Anger 2, 36037 Fulda"},
        {"", "Kita Sonnenschein", "Neubau", "Schulweg 7", "A", "5020", "Salzburg",
         "Kita Sonnenschein\r\nNeubau\r\nSchulweg 7\r\nA-5020 Salzburg", "Kita Sonnenschein, Neubau, Schulweg 7, A-5020 Salzburg"},
        {"", "", "", "", "", "", "", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        TProjekt p;
        p.LieferungAnrede = QStringLiteral("Frau");
        p.LieferungName3 = QStringLiteral("Herr Weber");
        p.LieferungVorname = QString::fromUtf8(f.vorname);
        p.LieferungName1 = QString::fromUtf8(f.name);
        p.LieferungName2 = QString::fromUtf8(f.zusatz);
        p.LieferungStrasse = QString::fromUtf8(f.strasse);
        p.LieferungLKZ = QString::fromUtf8(f.lkz);
        p.LieferungPLZ = QString::fromUtf8(f.plz);
        p.LieferungOrt = QString::fromUtf8(f.ort);
        EXPECT_EQ(BaustellenAnschrift(p), QString::fromUtf8(f.anschrift));
        EXPECT_EQ(BaustellenZeile(p), QString::fromUtf8(f.zeile)) << "the fields while no text is typed";
        p.ResetModified();
        BaustelleAusAnschrift(p, QString());
        EXPECT_EQ(p.Baustellenanschrift, QString::fromUtf8(f.anschrift));
        EXPECT_EQ(p.IsModified(), !BaustellenAnschrift(p).isEmpty());
        p.Baustellenanschrift = QStringLiteral("Hofgut\nOst ");
        EXPECT_EQ(BaustellenZeile(p), QStringLiteral("Hofgut, Ost"));
    }
}

// Which site the project keeps when the options close: the fields once
// they changed, a text the roofer typed while they did not; emptied fields
// take only the text they gave.
TEST_F(Kundenanschrift, TheProjectKeepsTheSiteEnteredLast)
{
    const QString fulda = QStringLiteral("Erika Berg\r\nAm Anger 2\r\n36037 Fulda");
    const struct {
        const char* bisher;  // the project's site text
        bool vorherFulda;    // the fields gave Fulda before
        bool jetztFulda;     // and give it now (else they are empty)
        const char* danach;
    } faelle[] = {
        {"", false, true, "fulda"},              // typed or copied into the fields
        {"Hofgut Ost", false, true, "fulda"},    // the fields changed after the text
        {"Hofgut Ost", true, true, "Hofgut Ost"}, // the text typed after the fields
        {"fulda", true, false, ""},              // the fields emptied take their text
        {"Hofgut Ost", true, false, "Hofgut Ost"},
        {"", true, true, "fulda"},               // an older file: the fields, the text empty
    };
    for (const auto& f : faelle) {
        const auto text = [&](const char* t) { return QLatin1String(t) == QLatin1String("fulda") ? fulda : QString::fromUtf8(t); };
        TProjekt p;
        if (f.jetztFulda) {
            p.LieferungVorname = QStringLiteral("Erika");
            p.LieferungName1 = QStringLiteral("Berg");
            p.LieferungStrasse = QStringLiteral("Am Anger 2");
            p.LieferungPLZ = QStringLiteral("36037");
            p.LieferungOrt = QStringLiteral("Fulda");
        }
        p.Baustellenanschrift = text(f.bisher);
        BaustelleAusAnschrift(p, f.vorherFulda ? fulda : QString());
        EXPECT_EQ(p.Baustellenanschrift, text(f.danach)) << f.bisher << " " << f.vorherFulda << f.jetztFulda;
    }
}
