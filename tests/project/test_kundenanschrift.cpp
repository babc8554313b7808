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
