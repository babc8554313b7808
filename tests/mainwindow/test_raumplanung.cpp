// The room-planning tool: a click on an attic room picks the roof-window
// planner by the data present and the project's choice; the planner's
// dialogs are recorded through their hooks.
#include "MassenTestSupport.h"

#include "app/Raumplanung.h"
#include "app/Zeichenflaeche.h"
#include "building/Dachfenster.h"
#include "cad/Modellhilfen.h"
#include "planner/orvia.h"
#include "planner/ui/OrviaAnordnungU.h"
#include "planner/ui/OrviaFrameU.h"
#include "planner/ui/OrviaU.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/Journal.h"
#include "building/Dach.h"
#include "building/Raumliste.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "datapool/vubBase.h"
#include "datapool/vubSchicht.h"
#include "foundation/HintDlgs.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "project/AufmassBericht.h"
#include "project/Projekt.h"
#include "datapool/vubSchicht.h"
#include "foundation/PageWrt.h"
#include "planner/Fensteranordnung.h"
#include "planner/OrviaArtikelliste.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QComboBox>
#include <QTreeWidget>
#include <functional>
#include <ostream>

namespace {

using namespace massentest;


class Raumplanung : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        HintMessages->KeineAnzeigen = true;
        altHooks = RaumplanerHooks;
        altBasis = BaseFolder;
        BaseFolder = ordner.path() + QStringLiteral("/");
        SetProgramFilePathOverride(ordner.path() + QStringLiteral("/Hubrin"));
        RaumplanerHooks.PlanerWahl = [this] {
            ++wahlen;
            return wahl;
        };
        RaumplanerHooks.Orvia = [this](TRaum& raum, TCADBase* gebaeude, int code, bool fest) {
            laeufe << Lauf{&raum, gebaeude, code, fest};
            if (werfen)
                throw Exception(QStringLiteral("kaputt"));
        };
        form = ShownForm();
        dach = new TDach();
        AktuellesProjekt->Add(dach);
        raum = baueRaum(45);
    }
    void TearDown() override
    {
        form.reset();
        RaumplanerHooks = altHooks;
        BaseFolder = altBasis;
        SetProgramFilePathOverride(QString());
        MassenFixture::TearDown();
    }
    // A room under one roof face of this pitch, in the building's room list.
    TRaum* baueRaum(double neigung)
    {
        TFlaeche boden;
        for (const RPunkt& e : {RPunkt{0, 0, 3}, RPunkt{4, 0, 3}, RPunkt{4, 5, 3}, RPunkt{0, 5, 3}})
            boden.Add(new TPunkt(e, false));
        boden.CalcLage(false);
        std::unique_ptr<TRaum> r = TRaum::CreateRaum(boden, 3);
        auto* f = new TFlaeche();
        for (const RPunkt& e : {RPunkt{0, 0, 3}, RPunkt{4, 0, 3}, RPunkt{4, 5, 6}, RPunkt{0, 5, 6}})
            f->Add(new TPunkt(e, false));
        f->CalcLage(false);
        f->Typ = ftDach;
        f->SetAlpha(neigung);
        r->Add(f);
        TRaum* roh = r.get();
        dach->Raumliste->Add(r.release());
        return roh;
    }
    void datei(const QString& pfad)
    {
        QDir().mkpath(QFileInfo(ordner.path() + u'/' + pfad).path());
        QFile f(ordner.path() + u'/' + pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    void beideDateien()
    {
        datei(QStringLiteral("ORVIA_planer.PLN"));
        datei(QStringLiteral("Tegmora/Schichten/Dach/Wohndachfenster/Lukra/lukra.pl2"));
    }
    void starteWerkzeug()
    {
        form->SpeedButton71Click();
        ASSERT_TRUE(form->WerkzeugOben(Methode(form.get(), &TMassen::MouseProcRaumplanungDown)));
    }
    bool werkzeugAktiv() const { return form->WerkzeugOben(Methode(form.get(), &TMassen::MouseProcRaumplanungDown)); }

    struct Lauf {
        TRaum* raum;
        TCADBase* gebaeude;
        int code;
        bool fest;
    };
    testsupport::TempFolder ordner;
    TRaumplanerHooks altHooks;
    QString altBasis;
    std::unique_ptr<TMassen> form;
    TDach* dach = nullptr;
    TRaum* raum = nullptr;
    int wahl = 7, wahlen = 0;
    bool werfen = false;
    QList<Lauf> laeufe;
};

const QString KeineDachflaeche = QStringLiteral("Dieser Raum hat keine geeignete Dachfläche.\rEs ist nur eine "
                                                "Sonderkonstruktion möglich, \rwelche außerhalb des Programmes "
                                                "geplant werden muß.");
const QString LukraFehlt = QStringLiteral("Der Lukra-Wohndachfensterplaner ist noch nicht portiert.");

TEST_F(Raumplanung, ARoomWithoutASuitableRoofFaceGivesItsBoxAndTheToolStays)
{
    beideDateien();
    // Flatter than 10°: the face keeps no option bit 0.
    TRaum* flach = baueRaum(8);
    starteWerkzeug();
    EXPECT_EQ(Zeichenart, 6);
    form->RaumplanungFuerRaum(*flach);
    EXPECT_EQ(questions, QStringList{KeineDachflaeche});
    EXPECT_TRUE(laeufe.isEmpty());
    EXPECT_EQ(wahlen, 0);
    EXPECT_TRUE(werkzeugAktiv());
    // A wall is no roof face either.
    static_cast<TFlaeche*>(raum->Child(0))->Typ = ftWand;
    form->RaumplanungFuerRaum(*raum);
    EXPECT_EQ(questions.size(), 2);
}

TEST_F(Raumplanung, WithoutTheOrviaCatalogueTheLukraBoxShowsEvenForOrvia)
{
    datei(QStringLiteral("Tegmora/Schichten/Dach/Wohndachfenster/Lukra/Lukra.Pl2"));
    AktuellesProjekt->Fensterplaner = 1;
    starteWerkzeug();
    form->RaumplanungFuerRaum(*raum);
    EXPECT_EQ(questions, QStringList{LukraFehlt});
    EXPECT_TRUE(laeufe.isEmpty());
    EXPECT_EQ(wahlen, 0);
    EXPECT_FALSE(werkzeugAktiv()) << "the tool ends after the room";
    EXPECT_EQ(Zeichenart, 0);
}

TEST_F(Raumplanung, WithBothFilesTheMakerIsAskedOnceThenTheAssistantOpensDirectly)
{
    beideDateien();
    starteWerkzeug();
    form->RaumplanungFuerRaum(*raum);
    EXPECT_EQ(wahlen, 1);
    ASSERT_EQ(laeufe.size(), 1);
    EXPECT_EQ(laeufe[0].raum, raum);
    EXPECT_EQ(laeufe[0].gebaeude, dach) << "the building that holds the room list";
    EXPECT_EQ(laeufe[0].code, 0) << "no covering layer";
    EXPECT_FALSE(laeufe[0].fest);
    EXPECT_EQ(AktuellesProjekt->Fensterplaner, 1);
    EXPECT_TRUE(questions.isEmpty());

    starteWerkzeug();
    form->RaumplanungFuerRaum(*raum);
    EXPECT_EQ(wahlen, 1) << "the project remembers ORVIA";
    EXPECT_EQ(laeufe.size(), 2);
}

TEST_F(Raumplanung, TheCoveringsRoofWindowCodeLocksTheAssistantsCoveringChoice)
{
    datei(QStringLiteral("orvia_planer.pln"));
    AktuellesProjekt->NeueindeckungSchichten = std::make_unique<TCADBase>();
    auto* schicht = new TVubSchicht;
    schicht->SetSchichtDatei(QStringLiteral(HUBRIN_SAMPLE_TREE "/Eindeckung/Betondachstein.pl2"));
    AktuellesProjekt->NeueindeckungSchichten->Add(schicht);
    starteWerkzeug();
    form->RaumplanungFuerRaum(*raum);
    ASSERT_EQ(laeufe.size(), 1);
    EXPECT_EQ(laeufe[0].code, 1) << "the sample concrete tile names the wavy tiles";
    EXPECT_TRUE(laeufe[0].fest);
}

TEST_F(Raumplanung, TheMakerDialogLukraOrCancel)
{
    beideDateien();
    for (const auto& [antwort, meldungen] : {std::pair{6, QStringList{LukraFehlt}}, std::pair{0, QStringList{}}}) {
        SCOPED_TRACE(antwort);
        questions.clear();
        wahl = antwort;
        starteWerkzeug();
        form->RaumplanungFuerRaum(*raum);
        EXPECT_EQ(questions, meldungen);
        EXPECT_TRUE(laeufe.isEmpty());
        EXPECT_EQ(AktuellesProjekt->Fensterplaner, 0);
        EXPECT_FALSE(werkzeugAktiv());
    }
    EXPECT_EQ(wahlen, 2);
}

TEST_F(Raumplanung, AfterThePlannerNoTemporaryPointIsLeftAndTheTreeIsRebuiltAlsoWhenItThrows)
{
    beideDateien();
    AktuellesProjekt->Fensterplaner = 1;
    // A face of the building with a temporary corner inside the room's
    // face, and its neighbours.
    auto* f = new TFlaeche();
    for (const RPunkt& e : {RPunkt{1, 1, 3.6}, RPunkt{3, 1, 3.6}, RPunkt{3, 2, 4.2}, RPunkt{2, 3, 4.8},
                            RPunkt{1, 3, 4.8}})
        f->Add(new TPunkt(e, false));
    static_cast<TPunkt*>(f->Child(1))->PunktFlags |= pfTemp;
    dach->Add(f);
    werfen = true;
    starteWerkzeug();
    form->LVVeraltetFenster = false;
    form->RaumplanungFuerRaum(*raum);
    EXPECT_EQ(laeufe.size(), 2) << "a planner that throws gets one more try";
    EXPECT_EQ(f->Count(), 2) << "the temporary corner and its two neighbours are gone";
    for (int i = 0; i < f->Count(); ++i)
        EXPECT_FALSE(static_cast<TPunkt*>(f->Child(i))->IsTemp());
    EXPECT_TRUE(form->LVVeraltetFenster) << "the take-off tree was rebuilt";
    EXPECT_FALSE(werkzeugAktiv());
    EXPECT_EQ(LogText().count(QStringLiteral("MouseProcRaumplanungDown: Exception: kaputt")), 2);
}

TEST_F(Raumplanung, TheButtonTwiceEndsTheToolAndItsEndChecksTheWindows)
{
    starteWerkzeug();
    EXPECT_EQ(RaumAnzeigemodus, 3);
    form->LVVeraltetFenster = false;
    form->SpeedButton71Click();
    EXPECT_FALSE(werkzeugAktiv());
    EXPECT_TRUE(form->LVVeraltetFenster);
    EXPECT_EQ(Zeichenart, 0);
    EXPECT_EQ(RaumAnzeigemodus, 0);
}

// The start drops the gutter runs, which may run along the fixed windows it
// removes; a room with planned windows that a marked line then
// parts says so, since the new rooms do not take the plan over.
TEST_F(Raumplanung, TheStartEmptiesTheTreesAndAPartedPlannedRoomWarns)
{
    raum->Daten->Add(new TVubBase());
    AktuellesProjekt->Rinnen->Add(new TCADBase());
    const ScopedChange<std::function<void(const TRaum&)>> warnung(RaumGeometrieWarnung);
    starteWerkzeug();
    EXPECT_EQ(AktuellesProjekt->Rinnen->Count(), 0);
    ASSERT_TRUE(RaumGeometrieWarnung);

    TPunkt a(2, -1, 3, false), b(2, 6, 3, false);
    AktuellesProjekt->Markierte->Add(new TKante(&a, &b, nullptr, nullptr));
    dach->Raumliste->TeileRaeume(3);
    EXPECT_EQ(dach->Raumliste->Count(), 2);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Der Raum \"")) && questions[0].contains(QStringLiteral("geteilt")))
        << questions[0].toStdString();
}

// The road a roofer takes, with the shipped catalogue and the program's own
// dialogs: the ORVIA button of the window page starts the room tool, a
// click on the attic room in the drawing opens the assistant, two windows
// are placed side by side and handed over; the take-off then lists the
// windows and the roof face keeps their cut-out.
class Fensterassistent : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        HintMessages->KeineAnzeigen = true;
        SetProgramFilePathOverride(QStringLiteral(HUBRIN_PROGRAM_DIR "/Hubrin"));
        form = ShownForm();
        dach = SatteldachImProjekt();
        AktuellesProjekt->Refresh();
        form->NeuZeichnenClick();
    }
    void TearDown() override
    {
        TOrviaForm::Zeigen = nullptr;
        form.reset();
        SetProgramFilePathOverride(QString());
        MassenFixture::TearDown();
    }
    std::unique_ptr<TMassen> form;
    TDach* dach = nullptr;
};

TEST_F(Fensterassistent, TheWindowPageLeadsToTheAssistantWhoseWindowsTheTakeOffShows)
{
    // "Gauben / Kamine / Dachfenster" -> "Dachfenster": the page shows.
    form->PageControl2->setCurrentIndex(2);
    form->PageControl1->setCurrentIndex(23);
    auto* orvia = form->findChild<QPushButton*>(QStringLiteral("OrviaAssistentBtn"));
    ASSERT_TRUE(orvia);
    ASSERT_TRUE(orvia->isEnabled());
    orvia->click();
    ASSERT_TRUE(form->WerkzeugOben(Methode(form.get(), &TMassen::MouseProcRaumplanungDown)));
    EXPECT_TRUE(form->SpeedButton71->isVisible()) << "the room tool's button is in sight";

    TRaumliste* raeume = dach->GetRaumliste();
    ASSERT_TRUE(raeume && raeume->Count() > 0);
    auto* raum = static_cast<TRaum*>(raeume->Child(0));
    RPunkt mitte;
    raum->Grundflaeche->GetSchwerpunkt(mitte);
    const QPoint klick = TPunkt(mitte, true).ToScreen(form->ZeichenRechteck());

    int fenster = 0;
    TOrviaForm::Zeigen = [&](TOrviaForm& f) {
        f.show();
        TOrviaFrame& frame = *f.TOrviaFrame1;
        TOrviaFenster* m08 = nullptr;
        for (TOrviaFenster* w : Fensterkatalog)
            if (w->Groesse == QLatin1String("M08") && w->ErsteKalk() &&
                w->ErsteKalk()->Artikelnummer.startsWith(QLatin1String("QGL")))
                m08 = w;
        ASSERT_TRUE(m08);
        // The window data page shows the light transmittance as per cent.
        for (TOrviaFenster* w : Fensterkatalog)
            if (w->GetTechDaten().Werte.size() > 3) {
                EXPECT_GE(w->GetTechDaten().Werte[3], 1) << w->Name.toStdString();
                EXPECT_LE(w->GetTechDaten().Werte[3], 100) << w->Name.toStdString();
            }
        frame.PageControl1->setCurrentIndex(TOrviaFrame::Fensteranordnung);
        frame.Anordnung->Platzieren(m08, 2);
        // The first proposal: both side by side, put down in the face.
        QTreeWidget* vorschlaege = frame.Anordnung->Postree;
        ASSERT_GT(vorschlaege->topLevelItemCount(), 0);
        vorschlaege->setCurrentItem(vorschlaege->topLevelItem(0));
        TAnordnungsbild& bild = *frame.Anordnung->PaintBox4;
        const QPoint p = bild.ZuBildschirm({4, 2, 0});
        for (QEvent::Type typ : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButton knopf = typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(typ, QPointF(p), QPointF(bild.mapToGlobal(p)), knopf,
                          typ == QEvent::MouseButtonPress ? Qt::MouseButtons(knopf) : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&bild, &e);
        }
        fenster = frame.AktuelleDachflaeche ? frame.AktuelleDachflaeche->GetFensterKombinationen()->Count() : 0;
        questions.clear();
        f.TOrviaFrame1BitBtn4Click(); // "Artikel ins Projekt übernehmen"
        EXPECT_EQ(questions, QStringList{}) << "the hand-over finds every flashing";
        EXPECT_FALSE(f.isVisible());
    };
    form->MouseProcRaumplanungDown(mbLeft, 0, klick.x(), klick.y());
    ASSERT_GT(fenster, 0) << "the windows were placed";

    // The fixed combination stands in the project, its cut-out in the roof.
    int kombinationen = 0;
    for (int i = 0; i < AktuellesProjekt->Count(); ++i)
        if (auto* k = dynamic_cast<TDachfensterKombination*>(AktuellesProjekt->Child(i)))
            kombinationen += k->Elemente->Count() > 0;
    EXPECT_EQ(kombinationen, 1);
    double ausschnitt = 0;
    for (int i = 0; i < dach->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i)); f && f->Typ == ftDach && f->Fehlflaechen)
            for (TFlaeche* loch : FlaechenIn(*f->Fehlflaechen))
                ausschnitt += loch->GetMenge(true);
    EXPECT_GT(ausschnitt, 2 * 0.78 * 1.40);
    const QString baum = BaumText(*form);
    EXPECT_TRUE(baum.contains(QStringLiteral("Fensterfläche 2"))) << baum.toStdString();
    const qsizetype fehl = baum.indexOf(QStringLiteral("\n    Fehlflächen | ("));
    EXPECT_GE(fehl, 0) << "the cut-out is listed with the roof";
    EXPECT_FALSE(baum.contains(QStringLiteral("Wandfehlflächen"))) << baum.toStdString();
}

// The road of a roofer through the window page: the room tool, a click on
// the attic room, on the arrangement page the proposal of the combination
// (empty: a single window) put down in the face at `anteil` of its width,
// then the hand-over; `waehrend` runs while the assistant is open. True
// when placed.
class FensterassistentFluss : public Fensterassistent {
protected:
    void SetUp() override
    {
        Fensterassistent::SetUp();
        // The house: clay tiles with the roof-system parts after them.
        AktuellesProjekt->NeueindeckungSchichten = std::make_unique<TCADBase>();
        for (const char* pool : {"/Eindeckung/Tondachziegel.pl2", "/Eindeckung/dachsystemteile.pl2"}) {
            auto* schicht = new TVubSchicht;
            schicht->SetSchichtDatei(QStringLiteral(HUBRIN_SAMPLE_TREE) + QLatin1String(pool));
            AktuellesProjekt->NeueindeckungSchichten->Add(schicht);
        }
    }
    bool Uebergib(const QString& art, int fenster, const std::function<void()>& waehrend = {}, double anteil = 0.5)
    {
        form->PageControl2->setCurrentIndex(2);
        form->PageControl1->setCurrentIndex(23);
        form->findChild<QPushButton*>(QStringLiteral("OrviaAssistentBtn"))->click();
        auto* raum = static_cast<TRaum*>(dach->GetRaumliste()->Child(0));
        RPunkt mitte;
        raum->Grundflaeche->GetSchwerpunkt(mitte);
        const QPoint klick = TPunkt(mitte, true).ToScreen(form->ZeichenRechteck());
        bool platziert = false;
        TOrviaForm::Zeigen = [&](TOrviaForm& f) {
            f.show();
            TOrviaFrame& frame = *f.TOrviaFrame1;
            TOrviaFenster* m08 = nullptr;
            for (TOrviaFenster* w : Fensterkatalog)
                if (w->Groesse == QLatin1String("M08") && w->ErsteKalk()
                    && w->ErsteKalk()->Artikelnummer.startsWith(QLatin1String("QGL")))
                    m08 = w;
            ASSERT_TRUE(m08);
            EXPECT_FALSE(frame.eindeckung->isEnabled()) << "the clay tiles name the covering";
            frame.PageControl1->setCurrentIndex(TOrviaFrame::Fensteranordnung);
            TAnordnungsseite& seite = *frame.Anordnung;
            seite.Modell.KombiMoeglich = frame.Auswahl.Kombination.KombiMoeglich;
            seite.Modell.ZwillingMoeglich = frame.Auswahl.Kombination.ZwillingMoeglich;
            seite.Platzieren(m08, fenster);
            QTreeWidget* posten = seite.Postree;
            QTreeWidgetItem* wahl = nullptr;
            for (int i = 0; i < posten->topLevelItemCount() && !wahl; ++i) {
                const QString text = posten->topLevelItem(i)->text(0);
                if (art.isEmpty() ? !text.contains(QStringLiteral(" als "))
                                       : text.endsWith(QStringLiteral(" als ") + art))
                    wahl = posten->topLevelItem(i);
            }
            ASSERT_TRUE(wahl);
            posten->setCurrentItem(wahl);
            // Put down half-way up the face, clear of its edges.
            TAnordnungsbild& bild = *seite.PaintBox4;
            bild.resize(600, 400);
            bild.grab();
            ASSERT_TRUE(seite.Modell.FlacheDachflaeche);
            RPunkt min, max;
            InitMinMax(min, max);
            seite.Modell.FlacheDachflaeche->GetMinMax(min, max);
            const QPoint p = bild.ZuBildschirm({min.X + anteil * (max.X - min.X), (min.Y + max.Y) / 2, 0});
            const int vorher = frame.AktuelleDachflaeche->GetFensterKombinationen()->Count();
            bild.MausBewegt(p);
            bild.MausGedrueckt(p, Qt::LeftButton);
            bild.MausLosgelassen();
            platziert = frame.AktuelleDachflaeche->GetFensterKombinationen()->Count() == vorher + fenster;
            questions.clear();
            if (waehrend)
                waehrend();
            f.TOrviaFrame1BitBtn4Click();
            EXPECT_EQ(questions, QStringList{});
        };
        form->MouseProcRaumplanungDown(mbLeft, 0, klick.x(), klick.y());
        return platziert;
    }
};

struct Kombinationsfall {
    QString art;  // the proposal's combination, empty for a single window
    QString name; // the combination's name
    int fenster;
    double abstand;
};

void PrintTo(const Kombinationsfall& fall, std::ostream* os)
{
    *os << fall.name.toStdString();
}

class FensterassistentKombination : public FensterassistentFluss,
                                    public ::testing::WithParamInterface<Kombinationsfall> {};

// A single window, a twin and a pair 12 cm apart, each placed as one and
// handed over: the combination's cut-out is a cut-out of its roof face, and
// its edges are the windows' connections, the gap between the windows
// along with them, as a single window's are.
TEST_P(FensterassistentKombination, ItsCutOutIsListedWithItsRoofFaceLikeASingleWindows)
{
    const Kombinationsfall& fall = GetParam();
    ASSERT_TRUE(Uebergib(fall.art, fall.fenster));

    const double breite = fall.fenster * 0.78 + fall.abstand;
    std::vector<TFlaeche*> ausschnitte;
    for (TFlaeche* f : FlaechenIn(*dach))
        if (f->Typ == ftDach)
            for (TFlaeche* loch : FlaechenIn(*f->Fehlflaechen))
                ausschnitte.push_back(loch);
    ASSERT_EQ(ausschnitte.size(), 1u);
    EXPECT_NEAR(ausschnitte[0]->GetMenge(true), breite * 1.4, 5e-3) << "the windows and the gap";
    EXPECT_EQ(ausschnitte[0]->Typ, ftDach);
    EXPECT_EQ(ausschnitte[0]->GetUnterTyp(), itFehl);

    const QString baum = BaumText(*form);
    const qsizetype fehl = baum.indexOf(QStringLiteral("\n    Fehlflächen | ("));
    ASSERT_GE(fehl, 0) << baum.toStdString();
    EXPECT_TRUE(baum.mid(fehl).startsWith(QStringLiteral("\n    Fehlflächen | (%1 qm)\n      Fehlfläche %2 1 | ")
                                              .arg(QString::number(ausschnitte[0]->GetMenge(true), 'f', 3).replace(u'.', u','))
                                              .arg(fall.name)))
        << baum.mid(fehl, 120).toStdString();
    EXPECT_FALSE(baum.contains(QStringLiteral("unbekannte"))) << baum.toStdString();
    EXPECT_TRUE(baum.contains(QStringLiteral("Fensteranschlüsse oben | %1 m\n")
                                  .arg(QString::number(breite, 'f', 3).replace(u'.', u','))))
        << baum.toStdString();

    // The take-off report names the roof face of each of those edges.
    TPagePrinter drucker;
    drucker.BeginDoc();
    TAufmassBericht bericht(*AktuellesProjekt, drucker);
    bericht.Drucken();
    QStringList texte;
    for (int i = 0; i < drucker.PageCount(); ++i)
        for (const auto& op : drucker.Canvas->Pages[size_t(i)])
            if (op->Kind == pwText)
                texte << op->Text;
    const qsizetype oben = texte.indexOf(QStringLiteral("Fensteranschlüsse oben"));
    ASSERT_GE(oben, 0);
    EXPECT_EQ(texte.value(oben + 1), QString::number(breite, 'f', 3).replace(u'.', u',') + QStringLiteral(" m"));
    EXPECT_EQ(texte.filter(QStringLiteral("Fl? 0")), QStringList{});
    EXPECT_EQ(texte.filter(QStringLiteral("unbekannte Dachkanten")), QStringList{});
    // A roofer's take-off: no unknown points, no question marks, each window
    // by its name and number ("zwei Fenster nebeneinander Fenster 1").
    EXPECT_EQ(texte.filter(QStringLiteral("unbekannt")), QStringList{}) << texte.join(u'|').toStdString();
    EXPECT_EQ(texte.filter(QStringLiteral("?")), QStringList{}) << texte.join(u'|').toStdString();
    EXPECT_EQ(texte.filter(QRegularExpression(QStringLiteral("^%1 Fenster \\d$").arg(fall.name))).size(), fall.fenster)
        << texte.join(u'|').toStdString();
    EXPECT_EQ(texte.filter(QRegularExpression(QStringLiteral("^\\d+ \\(Fenster \\d\\)$"))).size(), 4 * fall.fenster)
        << "each window's four connections name it";
    const QStringList obenKanten = texte.mid(oben, texte.indexOf(QStringLiteral("Fensteranschlüsse unten")) - oben);
    EXPECT_EQ(obenKanten.filter(QRegularExpression(QStringLiteral("^\\d+ \\(D \\d+\\)$"))).size(),
              fall.fenster > 1 ? 1 : 0)
        << "the gap along the top goes with the roof face: " << obenKanten.join(u'|').toStdString();
}

// The room tool takes the planned windows out of the project while it runs;
// the take-off tree still shows the project, started from either entry and
// while the assistant is open.
TEST_F(FensterassistentFluss, WhileTheRoomToolRunsTheTakeOffTreeShowsTheProject)
{
    ASSERT_TRUE(Uebergib(QStringLiteral("Zwilling"), 2));
    const auto zeigtDasHaus = [this] {
        const QString baum = BaumText(*form);
        return baum.contains(QStringLiteral("\n    Dachflächen | (")) && baum.contains(QStringLiteral("\n  Haus\n"));
    };
    ASSERT_TRUE(zeigtDasHaus());
    // "Raumplanung": the tool's own button, the drawing a plan already.
    form->SpeedButton71Click();
    ASSERT_TRUE(form->WerkzeugOben(Methode(form.get(), &TMassen::MouseProcRaumplanungDown)));
    EXPECT_TRUE(zeigtDasHaus()) << BaumText(*form).toStdString();
    form->SpeedButton71Click();
    bool waehrend = false;
    ASSERT_TRUE(Uebergib(QString(), 1, [&] { waehrend = zeigtDasHaus(); }, 0.2));
    EXPECT_TRUE(waehrend) << "while the assistant is open";
    EXPECT_TRUE(zeigtDasHaus());
}

// "weiter" from the arrangement page opens the article list with an article
// current: the price line shows the placed window's price, not the size
// box's, and the accessories are for the article marked in the list.
TEST_F(FensterassistentFluss, TheArticleListOpensWithItsFirstArticleCurrent)
{
    bool geprueft = false;
    ASSERT_TRUE(Uebergib(QString(), 1, [&] {
        TOrviaFrame* frame = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TOrviaForm*>(w); f && f->isVisible())
                frame = f->TOrviaFrame1;
        ASSERT_TRUE(frame);
        frame->Anordnung->BitBtn6->click(); // "weiter"
        ASSERT_EQ(frame->PageControl1->currentIndex(), TOrviaFrame::Artikelliste);
        QTreeWidget& liste = *frame->SelTree;
        ASSERT_GT(liste.topLevelItemCount(), 0);
        ASSERT_EQ(liste.currentItem(), liste.topLevelItem(0));
        EXPECT_TRUE(liste.currentItem()->isSelected());
        auto* posten = dynamic_cast<TSelItem*>(TOrviaFrame::EintragVon(liste.currentItem()));
        ASSERT_TRUE(posten);
        const TKalk* kalk = orviaartikelliste::AnzeigeFenster(*posten)->ErsteKalk();
        ASSERT_TRUE(kalk);
        EXPECT_EQ(frame->Preis->text(), QString::asprintf("%.2f €", kalk->Preis).replace(u'.', u','));
        EXPECT_EQ(frame->ZubehoerFenster, orviaartikelliste::AnzeigeFenster(*posten));
        EXPECT_FALSE(frame->Memo1->toPlainText().isEmpty()) << "its long text";
        geprueft = true;
    }));
    EXPECT_TRUE(geprueft);
}

INSTANTIATE_TEST_SUITE_P(, FensterassistentKombination,
                         ::testing::Values(Kombinationsfall{QString(), QStringLiteral("Einzelfenster"), 1, 0},
                                           Kombinationsfall{QStringLiteral("Zwilling"), QStringLiteral("Zwilling"), 2,
                                                            0.018},
                                           Kombinationsfall{QStringLiteral("zwei Fenster nebeneinander"),
                                                            QStringLiteral("zwei Fenster nebeneinander"), 2, 0.12}),
                         [](const ::testing::TestParamInfo<Kombinationsfall>& info) {
                             return QString(info.param.name).remove(u' ').toStdString();
                         });

} // namespace

namespace {

// A direction's parts along two unit axes.
double Entlang(const RPunkt& d, const RPunkt& achse)
{
    return d.X * achse.X + d.Y * achse.Y + d.Z * achse.Z;
}

} // namespace

// Two windows one above the other: the combination's cut-out has its left
// side as "Fensteranschluss links" and its right side as "rechts", seen
// from outside with the ridge up, and the pieces of those sides in the gap
// between the windows go with the roof face under the same types.
TEST_F(FensterassistentFluss, TwoWindowsOneAboveTheOtherConnectOnTheirLeftAndRightSides)
{
    ASSERT_TRUE(Uebergib(QStringLiteral("zwei Fenster übereinander"), 2));
    TFlaeche* dachflaeche = nullptr;
    TFlaeche* ausschnitt = nullptr;
    for (TFlaeche* f : FlaechenIn(*dach))
        if (f->Typ == ftDach)
            for (TFlaeche* loch : FlaechenIn(*f->Fehlflaechen)) {
                ASSERT_FALSE(ausschnitt) << "one cut-out";
                dachflaeche = f;
                ausschnitt = loch;
            }
    ASSERT_TRUE(ausschnitt);

    // The face's axes: up the slope, and to the right as seen from outside.
    const REbene e = dachflaeche->Ebene();
    const double l = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C), s = e.C < 0 ? -1 : 1;
    const RPunkt n{s * e.A / l, s * e.B / l, s * e.C / l};
    RPunkt hoch{-n.X * n.Z, -n.Y * n.Z, 1 - n.Z * n.Z};
    const double lh = std::sqrt(Entlang(hoch, hoch));
    hoch = {hoch.X / lh, hoch.Y / lh, hoch.Z / lh};
    const RPunkt rechts{hoch.Y * n.Z - hoch.Z * n.Y, hoch.Z * n.X - hoch.X * n.Z, hoch.X * n.Y - hoch.Y * n.X};
    RPunkt mitte;
    ausschnitt->GetSchwerpunkt(mitte);
    // The connection an edge of the opening's outline is by where it lies.
    const auto erwartet = [&](const RPunkt& p, const RPunkt& q) {
        const RPunkt d{q.X - p.X, q.Y - p.Y, q.Z - p.Z};
        const RPunkt m{(p.X + q.X) / 2 - mitte.X, (p.Y + q.Y) / 2 - mitte.Y, (p.Z + q.Z) / 2 - mitte.Z};
        if (std::fabs(Entlang(d, hoch)) > std::fabs(Entlang(d, rechts)))
            return Entlang(m, rechts) < 0 ? ktFensterLinks : ktFensterRechts;
        return Entlang(m, hoch) > 0 ? ktFensterOben : ktFensterUnten;
    };
    const int n0 = ausschnitt->Count();
    double seitlich = 0;
    for (int k = 0; k < n0; ++k) {
        const RPunkt p = ausschnitt->Punkt(k)->GetPosition(), q = ausschnitt->Punkt((k + 1) % n0)->GetPosition();
        const TKantentyp soll = erwartet(p, q);
        EXPECT_EQ(ausschnitt->Punkt(k)->GetKantentyp(), soll) << "edge " << k;
        if (soll == ktFensterLinks)
            seitlich += CalcAbstand(p, q);
    }
    EXPECT_GT(seitlich, 2 * 1.4) << "the left side runs along both windows and the gap";

    // In the take-off every edge of a side's type lies on that side, the
    // windows' own and the gap's piece, and both sides are as long as the
    // opening. (Across the gap the windows' own tops and bottoms face each
    // other, so those go by their window, not by the opening.)
    const QString baum = BaumText(*form);
    const QString laenge = QString::number(seitlich, 'f', 3).replace(u'.', u',');
    for (const char* seite : {"links", "rechts"})
        EXPECT_TRUE(baum.contains(QStringLiteral("Fensteranschlüsse %1 | %2 m\n").arg(QLatin1String(seite), laenge)))
            << seite << "\n" << baum.toStdString();
    for (TKantentyp typ : {ktFensterLinks, ktFensterRechts}) {
        TKantenTypInfo* info = AktuellesProjekt->TypKanten->Info(typ);
        ASSERT_TRUE(info);
        int imSpalt = 0;
        for (int i = 0; i < info->Count(); ++i) {
            const TKante* k = info->Kante(i);
            const RPunkt p = k->StartPunkt->GetPosition(), q = k->EndPunkt->GetPosition();
            EXPECT_EQ(erwartet(p, q), typ) << "edge " << i << " of type " << int(typ);
            imSpalt += k->Flaeche1 == dachflaeche;
        }
        EXPECT_EQ(imSpalt, 1) << "the gap's piece of type " << int(typ) << " goes with the roof face";
    }
}
