// Dormers of every kind, placed by a click on their page, then turned,
// tilted and scaled with their house or moved alone: the take-off keeps
// every figure of the dormers, a move that cannot be done says why, and
// undo brings back exactly the take-off before each step.
#include "GaubenseitenTestSupport.h"

#include "app/Zeichenflaeche.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Modellhilfen.h"
#include "foundation/Journal.h"
#include "foundation/SysUtils.h"
#include "foundation/ui/SpeedButton.h"
#include "project/ProjektVerschneiden.h"
#include "tools/ui/ScaleFormU.h"


#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

using namespace massentest;

namespace {

// The gable of the walk with five dormers: 20 x 10 m, 40 degrees, overhangs 0,5.
const Feldwerte Giebel20x10{{"lsatt", "20"},     {"bsatt", "10"},     {"ueolsatt", "0,5"}, {"ueorsatt", "0,5"},
                            {"tue1satt", "0,5"}, {"tue2satt", "0,5"}, {"neig1satt", "40"}, {"neig2satt", "40"}};

struct Art {
    int seite;
    const char* name;
};
const Art Arten[] = {{13, "Schleppgaube"},     {14, "Satteldachgaube"}, {15, "Walmgaube"},
                     {16, "Krüppelwalmgaube"}, {17, "Spitzgaube"},      {18, "Trapezgaube"},
                     {19, "Tonnengaube"},      {20, "Schweifgaube"},    {21, "Fledermausgaube"}};

// The lines only one of two take-offs has ("-" the first, "+" the second),
// each group's lines sorted: a turn may list the same edges in another order.
std::string Unterschied(const std::string& vorher, const std::string& nachher)
{
    auto zeilen = [](const std::string& text) {
        std::vector<std::string> z;
        for (const QString& l : QString::fromStdString(text).split(QLatin1Char('\n')))
            z.push_back(l.toStdString());
        std::sort(z.begin(), z.end());
        return z;
    };
    const std::vector<std::string> a = zeilen(vorher), b = zeilen(nachher);
    std::vector<std::string> weg, neu;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(weg));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(neu));
    std::string text;
    for (const std::string& l : weg)
        text += "- " + l + "\n";
    for (const std::string& l : neu)
        text += "+ " + l + "\n";
    return text;
}

class GaubenBewegung : public GaubenseitenFixture {
protected:
    void SetUp() override
    {
        GaubenseitenFixture::SetUp();
        // The typed values of the commands.
        EingabenAusListe(eingaben);
    }
    void TearDown() override
    {
        ScaleFormExecHook = nullptr;
        GaubenseitenFixture::TearDown();
    }

    TDach* hausImProjekt() const { return dynamic_cast<TDach*>(AktuellesProjekt->Child(0)); }
    // A new project with the house of the page and its typed values.
    void neuesHaus(int seite, const Feldwerte& werte = {})
    {
        form->ProjektErsetzen(std::make_unique<TProjekt>());
        haus(seite, werte);
        ASSERT_EQ(AktuellesProjekt->Count(), 1);
    }
    // The dormer of the page with its defaults, placed and inserted by a click at the plan point.
    void setzen(int seite, const RPunkt& wo)
    {
        ASSERT_NO_FATAL_FAILURE(gaubenseite(seite));
        form->rbPlaceAndNew->setChecked(true);
        const int vorher = gauben();
        klick(ueber(wo));
        ASSERT_EQ(gauben(), vorher + 1) << "placed by the click: " << questions.join(u'|').toStdString();
    }
    // The drawing shown from above, fitted to the project.
    void zeichnung()
    {
        form->PageControl1->setCurrentWidget(form->Testvyk);
        QApplication::processEvents();
        form->Draufsicht1Click();
        form->NeuZeichnenClick();
    }
    // Only these objects marked, as a click in the drawing leaves them.
    void markieren(std::initializer_list<TCADBase*> objekte)
    {
        AktuellesProjekt->SetSelected(false);
        for (TCADBase* o : objekte)
            o->SetSelected(true);
        form->Image1Paint();
    }
    // Halfway between the middle and the eaves of the house's i-th large roof face.
    RPunkt aufDachflaeche(size_t i) const
    {
        std::vector<TFlaeche*> grosse;
        for (TFlaeche* f : FlaechenIn(*hausImProjekt()))
            if (f->Typ == ftDach && f->GetMenge(false) > 20)
                grosse.push_back(f);
        if (i >= grosse.size())
            return {};
        const TFlaeche& f = *grosse[i];
        RPunkt mitte{}, traufe{};
        double unten = 1e9;
        for (int k = 0; k < f.Count(); ++k)
            unten = std::min(unten, f.Punkt(k)->Z);
        int n = 0;
        for (int k = 0; k < f.Count(); ++k) {
            const RPunkt p = f.Punkt(k)->GetPosition();
            mitte = {mitte.X + p.X / f.Count(), mitte.Y + p.Y / f.Count(), 0};
            if (IsEqual(p.Z, unten)) {
                traufe = {traufe.X + p.X, traufe.Y + p.Y, 0};
                ++n;
            }
        }
        return {(mitte.X + traufe.X / n) / 2, (mitte.Y + traufe.Y / n) / 2, 0};
    }
    // A new project with the house and the page's dormer 2 m up the back
    // face at x, or in the middle; the drawing shown.
    void hintenSetzen(int hausSeite, const Feldwerte& werte, int seite, std::optional<double> x = {})
    {
        ASSERT_NO_FATAL_FAILURE(neuesHaus(hausSeite, werte));
        RPunkt min, max;
        InitMinMax(min, max);
        hausImProjekt()->GetMinMax(min, max);
        ASSERT_NO_FATAL_FAILURE(setzen(seite, {x.value_or((min.X + max.X) / 2), max.Y - 2, 0}));
        zeichnung();
    }
    // The dormer marked alone and moved by the typed offsets (F7); where it stood.
    TGaubenstand verschieben(const char* dx, const char* dy)
    {
        markieren({gaube()});
        questions.clear();
        const TGaubenstand vorher = GaubenstandVon(*gaube());
        eingaben = {QString::fromUtf8(dx), QString::fromUtf8(dy)};
        form->Verschieben1Click();
        return vorher;
    }
    QPoint aufBild(const RPunkt& p) const { return TPunkt(p, true).ToScreen(form->ZeichenRechteck()); }
    // The corner of the house's roof faces furthest to the west, then to the south (or north).
    RPunkt ecke(bool nord) const
    {
        RPunkt beste{};
        bool erste = true;
        for (TFlaeche* f : FlaechenIn(*hausImProjekt()))
            for (int k = 0; f->Typ == ftDach && k < f->Count(); ++k) {
                const RPunkt p = f->Punkt(k)->GetPosition();
                const double y = nord ? -p.Y : p.Y, b = nord ? -beste.Y : beste.Y;
                if (erste || p.X < beste.X - 1e-6 || (p.X < beste.X + 1e-6 && y < b - 1e-6))
                    beste = p;
                erste = false;
            }
        return beste;
    }
    // The middle of the house's longest eaves edge.
    RPunkt traufmitte() const
    {
        RPunkt mitte{};
        double laenge = 0;
        AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) {
            if (!k.StartPunkt || !k.EndPunkt || k.StartPunkt->GetKantentyp() != ktTraufe
                || AktuellesProjekt->FindParent(k.Flaeche1) != hausImProjekt())
                return;
            const RPunkt a = k.StartPunkt->GetPosition(), b = k.EndPunkt->GetPosition();
            if (CalcAbstand(a, b) > laenge) {
                laenge = CalcAbstand(a, b);
                mitte = CalcMitte(a, b);
            }
        });
        return mitte;
    }
    // Per dormer its roof and its walls, per house its cut-outs: what a
    // dormer that goes with its house keeps.
    std::vector<double> gaubenzahlen() const
    {
        std::vector<double> zahlen;
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (auto* d = dynamic_cast<TDach*>(AktuellesProjekt->Child(i))) {
                double dach = 0, waende = 0, loecher = 0;
                for (TFlaeche* f : FlaechenIn(*d)) {
                    (f->Typ == ftWand ? waende : dach) += f->GetMenge(true);
                    loecher += f->GetFehlflaechenSumme();
                }
                if (dynamic_cast<TGaube*>(d))
                    zahlen.insert(zahlen.end(), {dach, waende});
                else
                    zahlen.push_back(loecher);
            }
        return zahlen;
    }
    static void ErwarteZahlen(const std::vector<double>& jetzt, const std::vector<double>& vorher,
                              double anteil = 0)
    {
        ASSERT_EQ(jetzt.size(), vorher.size());
        for (size_t i = 0; i < jetzt.size(); ++i)
            EXPECT_NEAR(jetzt[i], vorher[i], std::max(5e-4, anteil * vorher[i])) << "figure " << i;
    }

    QStringList eingaben;
};

// The walk's gable with its five dormers and each dormer kind alone, turned
// about the lower left eaves corner: faces, cut-outs, dormer walls, edges and
// points are those before, and the turned house comes back from its file as
// it is. Undo brings back the take-off before the turn.
TEST_F(GaubenBewegung, TurnedWithItsHouseEveryDormerKindKeepsEveryFigure)
{
    struct Fall {
        std::string was;
        std::vector<int> seiten;
    };
    std::vector<Fall> faelle{{"the walk's five dormers", {19, 15, 16, 17, 18}}};
    for (const Art& art : Arten)
        faelle.push_back({art.name, {art.seite}});
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        ASSERT_NO_FATAL_FAILURE(neuesHaus(1, Giebel20x10));
        double x = 2;
        for (int seite : fall.seiten) {
            ASSERT_NO_FATAL_FAILURE(setzen(seite, {x, 1.5, 0}));
            x += 4;
        }
        zeichnung();
        const std::string vorher = Aufmass();
        for (const char* winkel : {"90", "30", "-45", "180"}) {
            SCOPED_TRACE(winkel);
            // Priced before, as in the walk: the offer reads the visible
            // boarding, which builds the house's footprint.
            hausImProjekt()->GetSichtschalungsflaechen();
            markieren({hausImProjekt()});
            const qint32 schritte = form->GetUndoIndex();
            eingaben = {QString::fromLatin1(winkel)};
            form->GebaeudelisteFuellen();
            form->GebaeudeDrehen(ecke(false));
            ASSERT_EQ(form->GetUndoIndex(), schritte + 1);
            EXPECT_EQ(Unterschied(vorher, Aufmass()), "");
            form->SaveForUndo(QStringLiteral("gedreht"));
            form->RestoreUndo();
            EXPECT_EQ(Unterschied(vorher, Aufmass()), "") << "the turned house brought back from its file";
            form->RestoreUndo();
            EXPECT_EQ(Aufmass(), vorher) << "undo of the turn";
        }
    }
}

// A scale keeps the dormers cut into their faces at their size, also after
// the house was tilted about an eaves edge; a scale by 1 changes nothing.
// Undo of the scale gives back the take-off after the tilt, undo of the
// tilt the one before it.
TEST_F(GaubenBewegung, ScaledAfterATiltTheDormersKeepTheirFiguresAndUndoBringsEachStepBack)
{
    struct Fall {
        std::string was;
        int haus;
        Feldwerte werte;
        std::function<void()> gauben;
        const char* kippen;  // degrees about the longest eaves edge, or none
        const char* faktor;  // in x, y and z, about the north-west (else south-west) corner
        bool nordwest;
    };
    std::vector<Fall> faelle{
        {"gable dormer on the back face of the 12 x 9 gable", 1, Giebel12x9, [this] { setzen(14, {6, 7.5, 0}); },
         nullptr, "1,2", true},
        {"L house with a gable and a shed dormer", 8, {},
         [this] {
             setzen(14, aufDachflaeche(0));
             setzen(13, aufDachflaeche(2));
         },
         "10", "1,2", false},
        {"L house with a gable and a shed dormer, scaled by 1", 8, {},
         [this] {
             setzen(14, aufDachflaeche(0));
             setzen(13, aufDachflaeche(2));
         },
         "10", "1", false},
    };
    for (const Art& art : Arten)
        for (const char* faktor : {"1,2", "1"})
            faelle.push_back({std::string(art.name) + " on the 20 x 10 gable, scaled by " + faktor, 1, Giebel20x10,
                              [this, seite = art.seite] { setzen(seite, {8, 1.5, 0}); }, "10", faktor, false});
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        ASSERT_NO_FATAL_FAILURE(neuesHaus(fall.haus, fall.werte));
        ASSERT_NO_FATAL_FAILURE(fall.gauben());
        zeichnung();
        const std::string anfang = Aufmass();
        const std::vector<double> zahlen = gaubenzahlen();
        if (fall.kippen) {
            markieren({hausImProjekt()});
            const qint32 schritte = form->GetUndoIndex();
            eingaben = {QString::fromLatin1(fall.kippen)};
            form->SpeedButton54Click();
            QTest::mouseClick(form->Image1, Qt::LeftButton, {}, aufBild(traufmitte()));
            form->PopMouseFunction();
            ASSERT_EQ(form->GetUndoIndex(), schritte + 1) << "tilted";
            // The take-off splits a tilted face along its own slope: its
            // single areas round to a few thousandths of a square metre more
            // or less.
            ErwarteZahlen(gaubenzahlen(), zahlen, 0.005);
        }
        const std::string gekippt = Aufmass();
        const std::vector<double> gekippteZahlen = gaubenzahlen();
        markieren({hausImProjekt()});
        const qint32 schritte = form->GetUndoIndex();
        ScaleFormExecHook = [&fall](TScaleForm& f) {
            for (QLineEdit* e : {f.edX, f.edY, f.edZ})
                e->setText(QString::fromLatin1(fall.faktor));
            return int(QDialog::Accepted);
        };
        form->SpeedButton55Click();
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, aufBild(ecke(fall.nordwest)));
        ASSERT_EQ(form->GetUndoIndex(), schritte + 1) << "scaled";
        ErwarteZahlen(gaubenzahlen(), gekippteZahlen);
        if (std::string(fall.faktor) == "1") {
            EXPECT_EQ(Unterschied(gekippt, Aufmass()), "");
        }
        form->RestoreUndo();
        EXPECT_EQ(Aufmass(), gekippt) << "undo of the scale";
        if (fall.kippen) {
            form->RestoreUndo();
            EXPECT_EQ(Aufmass(), anfang) << "undo of the tilt";
        }
    }
}

// A dormer marked alone on the back face and moved by typed offsets: along
// the eaves it is the same dormer further on, and the take-off is the one
// before; where it cannot go the command says why, moves nothing and leaves
// no undo step. The walk's hip from its page with a gable dormer, and every
// kind on the back of the 20 x 10 gable.
TEST_F(GaubenBewegung, MovedAloneADormerGoesAlongItsFaceOrSaysWhyItCannot)
{
    struct Fall {
        std::string was;
        int haus, seite;
        Feldwerte werte;
        double x;
    };
    std::vector<Fall> faelle{{"gable dormer on the hip", 2, 14, {}, 5}};
    for (const Art& art : Arten)
        faelle.push_back({std::string(art.name) + " on the gable", 1, art.seite, Giebel20x10, 12});
    struct Weg {
        const char* dx;
        const char* dy;
        const char* meldung; // part of the refusal, or none
    };
    const Weg wege[] = {
        {"0,5", "0", nullptr},
        {"-0,5", "0", nullptr},
        {"0", "-1", "nur entlang der Wand verschieben, nicht die Dachfläche hinauf oder hinunter"},
        {"0", "1", "auf keiner Dachfläche"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        ASSERT_NO_FATAL_FAILURE(hintenSetzen(fall.haus, fall.werte, fall.seite, fall.x));
        const std::string anfang = Aufmass();
        for (const Weg& weg : wege) {
            SCOPED_TRACE(std::string(weg.dx) + " / " + weg.dy);
            const qint32 schritte = form->GetUndoIndex();
            const TGaubenstand vorher = verschieben(weg.dx, weg.dy);
            const TGaubenstand jetzt = GaubenstandVon(*gaube());
            EXPECT_EQ(Unterschied(anfang, Aufmass()), "");
            if (weg.meldung) {
                ASSERT_EQ(questions.size(), 1);
                EXPECT_TRUE(questions[0].contains(QString::fromUtf8(weg.meldung))) << questions[0].toStdString();
                EXPECT_EQ(form->GetUndoIndex(), schritte) << "no undo step for nothing";
                EXPECT_NEAR(CalcAbstand(jetzt.A, vorher.A), 0, 1e-6);
                continue;
            }
            EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
            ASSERT_EQ(form->GetUndoIndex(), schritte + 1);
            EXPECT_NEAR(jetzt.A.X - vorher.A.X, StrToFloatAny(QString::fromUtf8(weg.dx)), 1e-6);
            EXPECT_NEAR(jetzt.A.Y - vorher.A.Y, 0, 1e-6);
            form->RestoreUndo();
            EXPECT_EQ(Aufmass(), anfang) << "undo of the move";
        }
    }
}

// Moved along the eaves towards the hip, a dormer that would reach into the
// hip face is refused; moved partly up the face, it goes the way along the
// wall and says so.
TEST_F(GaubenBewegung, AMoveAlongTheWallIsTakenAndOneIntoTheHipIsRefused)
{
    struct Fall {
        int seite;
        const char* dx;
        const char* dy;
        const char* meldung;
        double weg; // along the wall; 0 when refused
    };
    const Fall faelle[] = {
        {13, "3", "0", "Grat", 0},
        {18, "3", "0", "Grat", 0},
        {14, "0,5", "-0,3", "nur entlang der Wand verschoben worden, um 0,500 m", 0.5},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.seite) + ": " + fall.dx + " / " + fall.dy);
        ASSERT_NO_FATAL_FAILURE(hintenSetzen(2, {}, fall.seite));
        const std::string anfang = Aufmass();
        const qint32 schritte = form->GetUndoIndex();
        const TGaubenstand vorher = verschieben(fall.dx, fall.dy);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].contains(QString::fromUtf8(fall.meldung))) << questions[0].toStdString();
        EXPECT_NEAR(GaubenstandVon(*gaube()).A.X - vorher.A.X, fall.weg, 1e-6);
        EXPECT_EQ(form->GetUndoIndex(), schritte + (fall.weg > 0));
        EXPECT_EQ(Unterschied(anfang, Aufmass()), "");
    }
}


} // namespace
