// Rows of standard houses as a roofer draws them: each typed into its page
// on "Dachtypen" and inserted with "Haus in das Projekt übernehmen", the
// intersection on; then moved, turned, dragged and built again. After every
// step each area of the project measures what a full intersection of the
// same project makes of it, and no step is refused.
#include "MassenTestSupport.h"

#include "app/Zeichenflaeche.h"
#include "app/ui/GebaeudePlatzierungU.h"
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/Journal.h"
#include "foundation/globals.h"
#include "foundation/ui/SpeedButton.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace massentest;

namespace {

class Haeuserreihen : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        form = ShownForm();
        GebaeudePlatzierungExecHook = [this](TGebaeudePlatzierung& d) {
            d.X->setText(x);
            d.Y->setText(y);
            d.Gamma->setText(gamma);
            return int(QDialog::Accepted);
        };
        VerschneidungsHinweisHook = [](const QString&, const QString&) {};
        // The typed values of the move and turn commands.
        EingabenAusListe(eingaben);
    }
    void TearDown() override
    {
        GebaeudePlatzierungExecHook = nullptr;
        VerschneidungsHinweisHook = nullptr;
        form.reset();
        MassenFixture::TearDown();
    }

    QLineEdit* feld(const QString& name) { return form->PageControl1->findChild<QLineEdit*>(name); }
    void setze(const QString& name, double wert)
    {
        QLineEdit* e = feld(name);
        ASSERT_NE(e, nullptr) << name.toStdString();
        e->setText(QString::number(wert, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    }

    // A line of the rows: "<kind> <length>x<width> <pitch>° TH<eaves height>
    // eaves <overhang> verge <overhang> at <x>,<y> turn <degrees>". A hip,
    // half-hip and pyramid have eaves all round; the half-hip's ends rise to
    // the eaves height + 1,25 m at 60°.
    void einfuegen(const std::string& zeile)
    {
        char art[16];
        double l, b, neigung, th, traufe, ort, px, py, drehung;
        ASSERT_EQ(std::sscanf(zeile.c_str(), "%15s %lfx%lf %lf° TH%lf eaves %lf verge %lf at %lf,%lf turn %lf", art, &l,
                              &b, &neigung, &th, &traufe, &ort, &px, &py, &drehung),
                  10)
            << zeile;
        const std::map<std::string, int> seiten{{"shed", 0}, {"gable", 1}, {"hip", 2}, {"halfhip", 3}, {"pyramid", 4}};
        const int seite = seiten.at(art);
        form->PageControl2->setCurrentWidget(form->TabSheet3);
        form->SpeedButton18Click(form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp%1").arg(seite)));
        ASSERT_EQ(form->PageControl1->currentIndex(), seite);
        const auto alle = [&](const char* muster, int von, int bis, double wert) {
            for (int i = von; i <= bis; ++i)
                setze(QString::fromLatin1(muster).arg(i), wert);
        };
        switch (seite) {
        case 0:
            setze("l", l), setze("b", b), setze("ueol", ort), setze("ueor", ort), setze("tue", traufe);
            setze("th", th), setze("neig", neigung);
            break;
        case 1:
            setze("lsatt", l), setze("bsatt", b), setze("ueolsatt", ort), setze("ueorsatt", ort);
            alle("tue%1satt", 1, 2, traufe), alle("th%1satt", 1, 2, th), alle("neig%1satt", 1, 2, neigung);
            break;
        case 2:
            setze("lwalm", l), setze("bwalm", b), alle("tue%1walm", 1, 4, traufe), setze("thwalm", th);
            alle("neig%1walm", 1, 4, neigung);
            break;
        case 3:
            setze("lkwalm", l), setze("bkwalm", b), alle("tue%1kwalm", 1, 4, traufe);
            for (int i = 1; i <= 4; ++i) {
                setze(QStringLiteral("th%1kwalm").arg(i), i % 2 ? th : th + 1.25);
                setze(QStringLiteral("neig%1kwalm").arg(i), i % 2 ? neigung : 60);
            }
            break;
        default:
            setze("lzelt", l), setze("tue1zelt", traufe), setze("Thzelt", th), setze("neig1zelt", neigung);
        }
        x = QString::number(px, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        y = QString::number(py, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        gamma = QString::number(drehung, 'f', 0);
        form->SpeedButton22Click(form->SpeedButton22);
    }

    TDach* haus(int i) const { return dynamic_cast<TDach*>(AktuellesProjekt->Child(i)); }
    void nurMarkiert(int i)
    {
        AktuellesProjekt->SetSelected(false);
        haus(i)->SetSelected(true);
    }

    // Every area in list order: its building and name, its corners, its take-off.
    struct Flaechenstand {
        std::string name;
        int ecken;
        double menge;
    };
    static std::vector<Flaechenstand> stand(TProjekt& p)
    {
        ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &p);
        std::vector<Flaechenstand> s;
        for (int i = 0; i < p.Count(); ++i)
            if (auto* d = dynamic_cast<TDach*>(p.Child(i)))
                for (TFlaeche* f : FlaechenIn(*d))
                    s.push_back({(d->Name + QStringLiteral(" | ") + f->Name).toStdString(), f->Count(), f->GetMenge(true)});
        return s;
    }

    // No step refused; every area as a full intersection of a copy makes it.
    void wieVollerLauf(const std::string& schritt)
    {
        SCOPED_TRACE(schritt);
        for (const QString& q : questions)
            EXPECT_FALSE(q.contains(QStringLiteral("fehlgeschlagen"))) << q.toStdString();
        questions.clear();
        const std::vector<Flaechenstand> teilweise = stand(*AktuellesProjekt);
        std::unique_ptr<TProjekt> kopie(static_cast<TProjekt*>(AktuellesProjekt->Clone()));
        {
            ScopedChange<TProjekt*> aktuell(AktuellesProjekt, kopie.get());
            kopie->Verschneiden();
        }
        const std::vector<Flaechenstand> voll = stand(*kopie);
        ASSERT_EQ(teilweise.size(), voll.size());
        for (size_t i = 0; i < voll.size(); ++i) {
            EXPECT_EQ(teilweise[i].name, voll[i].name);
            EXPECT_EQ(teilweise[i].ecken, voll[i].ecken) << voll[i].name;
            EXPECT_NEAR(teilweise[i].menge, voll[i].menge, 1e-9) << voll[i].name;
        }
    }

    std::unique_ptr<TMassen> form;
    QString x, y, gamma;
    QStringList eingaben;
};

// The rows A1, A2, B1 and B2 of the reproducers: after the third house of
// A1 the first house's "Pultdach Wand rechts" measured 39,703 m² where a
// full run gave 39,714 (its outline's pieces took their winding from where
// the drawing stood); after the fourth of A2 "Zeltdach WF vorne" kept
// 29,427 where its corners give 29,441; the sixth house of B1 and the tenth
// of B2 were refused: ""Haus in das Projekt übernehmen" ist fehlgeschlagen:
// Die Fläche "Zeltdach DF rechts" von "Zeltdach" lässt sich nicht an den
// anderen Gebäuden zuschneiden: Fehler" (a pocket of the face inside another).
TEST_F(Haeuserreihen, EveryHouseOfTheRowsGoesInAndEveryAreaMeasuresAsAFullRunMakesIt)
{
    const std::vector<std::pair<const char*, std::vector<std::string>>> reihen = {
        {"A1",
         {"shed 11.50x9.00 25° TH3.00 eaves 0.4 verge 0.4 at 0.00,0.00 turn 0",
          "hip 11.50x9.00 25° TH3.00 eaves 0.5 verge 0.3 at 12.50,2.00 turn 210",
          "halfhip 11.50x10.00 35° TH3.00 eaves 0.6 verge 0.5 at 34.50,12.00 turn 180"}},
        {"A2",
         {"pyramid 9.00x9.00 45° TH3.00 eaves 0.4 verge 0.2 at 0.00,0.00 turn -90",
          "pyramid 9.00x9.00 30° TH3.00 eaves 0.4 verge 0.5 at 9.00,0.50 turn -90",
          "halfhip 7.00x7.00 40° TH3.00 eaves 0.3 verge 0.3 at 9.00,0.00 turn 0",
          "shed 10.00x9.50 40° TH3.00 eaves 0.4 verge 0.3 at 16.00,-2.00 turn 0"}},
        {"B1",
         {"pyramid 6.50x6.50 35° TH3.00 eaves 0.4 verge 0.3 at 0.00,0.00 turn 0",
          "halfhip 7.00x7.50 40° TH3.00 eaves 0.4 verge 0.3 at 5.75,1.50 turn 0",
          "shed 12.00x8.50 25° TH3.00 eaves 0.5 verge 0.4 at 14.75,3.50 turn 0",
          "shed 8.50x10.00 30° TH3.00 eaves 0.4 verge 0.4 at 28.15,1.50 turn 0",
          "pyramid 10.00x10.00 35° TH3.00 eaves 0.4 verge 0.4 at 37.75,0.50 turn 0",
          "pyramid 7.00x7.00 40° TH3.00 eaves 0.5 verge 0.2 at 47.75,8.50 turn 90"}},
        {"B2",
         {"halfhip 12.00x9.00 40° TH3.00 eaves 0.4 verge 0.3 at 0.00,0.00 turn 90",
          "halfhip 11.00x9.50 40° TH3.00 eaves 0.5 verge 0.5 at 11.10,-12.50 turn 0",
          "hip 9.50x8.50 40° TH3.00 eaves 0.5 verge 0.4 at 24.40,-14.00 turn 0",
          "halfhip 8.50x8.50 35° TH3.00 eaves 0.6 verge 0.3 at 33.90,-10.00 turn 0",
          "shed 11.50x8.50 35° TH3.50 eaves 0.4 verge 0.3 at 41.40,-12.50 turn 0",
          "hip 8.00x9.50 45° TH3.25 eaves 0.4 verge 0.3 at 52.90,-11.50 turn 0",
          "shed 6.00x9.50 30° TH3.50 eaves 0.4 verge 0.5 at 60.90,-11.50 turn 0",
          "gable 7.50x9.50 35° TH3.00 eaves 0.3 verge 0.3 at 69.60,-12.50 turn 0",
          "hip 6.00x7.50 30° TH3.00 eaves 0.5 verge 0.4 at 77.90,-9.00 turn 0",
          "pyramid 11.50x11.50 30° TH3.00 eaves 0.3 verge 0.3 at 83.90,-12.00 turn 0"}},
    };
    for (const auto& [name, zeilen] : reihen) {
        SCOPED_TRACE(name);
        form->ProjektErsetzen(std::make_unique<TProjekt>());
        for (size_t i = 0; i < zeilen.size(); ++i) {
            einfuegen(zeilen[i]);
            ASSERT_EQ(AktuellesProjekt->Count(), int(i + 1)) << zeilen[i];
            wieVollerLauf("house " + std::to_string(i + 1));
        }
    }
}

// Row B3 of the reproducers and its edits, each through the command a
// roofer uses; the typed offset of the last one was refused with "Zeltdach
// DF rechts" (edges ending on the middle of another).
TEST_F(Haeuserreihen, TheEditsOfARowMoveAndMeasureAsAFullRunMakesThem)
{
    form->ProjektErsetzen(std::make_unique<TProjekt>());
    for (const char* zeile : {"pyramid 8.50x8.50 30° TH3.00 eaves 0.5 verge 0.3 at 0.00,0.00 turn 180",
                              "pyramid 11.50x11.50 30° TH3.00 eaves 0.5 verge 0.2 at 1.10,-9.50 turn 0",
                              "halfhip 8.50x9.00 35° TH3.00 eaves 0.4 verge 0.2 at 11.85,-9.50 turn 320",
                              "gable 7.50x7.00 25° TH3.00 eaves 0.4 verge 0.2 at 17.35,-10.00 turn 0",
                              "hip 7.00x8.00 25° TH3.00 eaves 0.5 verge 0.4 at 32.35,-9.50 turn -90"})
        einfuegen(zeile);
    ASSERT_EQ(AktuellesProjekt->Count(), 5);
    wieVollerLauf("the five houses");

    // "Gebäude verschieben" asks the horizontal offset, then the vertical one.
    const auto verschieben = [&](int i, const char* dx, const char* dy) {
        nurMarkiert(i);
        eingaben = {QString::fromLatin1(dx), QString::fromLatin1(dy)};
        form->Verschieben1Click();
    };
    const auto ziehen = [&](int i, double dx, double dy) {
        form->Draufsicht1Click();
        QApplication::processEvents();
        nurMarkiert(i);
        form->SpeedButton24Click();
        ASSERT_TRUE(form->SchiebenWerkzeugAktiv());
        // Grabbed beside the middle of its box, where it has no corner.
        RPunkt min, max;
        InitMinMax(min, max);
        haus(i)->GetMinMax(min, max);
        const QPoint von =
            TPunkt(RPunkt{(min.X + max.X) / 2 + 0.3, (min.Y + max.Y) / 2 + 0.2, 0}, true).ToScreen(form->ZeichenRechteck());
        const QPoint bis = von + QPoint(int(std::nearbyint(dx * DrawFaktor)), -int(std::nearbyint(dy * DrawFaktor)));
        form->MouseProcSchiebenDown(mbLeft, ssLeft, von.x(), von.y());
        form->MouseProcSchiebenMove(ssLeft, bis.x(), bis.y());
        form->MouseProcSchiebenUp(mbLeft, ssLeft, bis.x(), bis.y());
        form->SpeedButton24Click();
    };

    verschieben(3, "-1,40", "7,00");
    wieVollerLauf("edit 1: house 4 moved by X -1,40 / Y 7,00");
    nurMarkiert(3);
    form->GebaeudelisteFuellen();
    eingaben = {QStringLiteral("180")};
    form->GebaeudeDrehen(RPunkt{19.7, 0.5, 0});
    wieVollerLauf("edit 2: house 4 turned by 180° about (19,70 | 0,50)");
    ziehen(2, -7, 0);
    wieVollerLauf("edit 3: house 3 dragged by X -7");
    ziehen(2, -2.5, 0.9);
    wieVollerLauf("edit 4: house 3 dragged by X -2,5 / Y 0,9");
    ASSERT_TRUE(EigenschaftenKlicken(*haus(4)));
    ASSERT_EQ(form->BearbeitetesGebaeude, haus(4));
    ASSERT_EQ(feld("tue1walm")->text(), QStringLiteral("0,5"));
    feld("tue1walm")->setText(QStringLiteral("0,20"));
    form->SpeedButton22Click(form->SpeedButton22);
    wieVollerLauf("edit 5: house 5 built again with an eaves overhang of 0,20");
    verschieben(4, "-11,50", "0");
    wieVollerLauf("edit 6: house 5 moved by X -11,50");
    RPunkt min, max;
    InitMinMax(min, max);
    haus(4)->GetMinMax(min, max);
    EXPECT_LT(min.X, 21.5) << "house 5 moved";
}

} // namespace
