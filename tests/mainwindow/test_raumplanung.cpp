// The room-planning tool: a click on an attic room picks the roof-window
// planner by the data present and the project's choice; the planner's
// dialogs are recorded through their hooks.
#include "MassenTestSupport.h"

#include "app/Raumplanung.h"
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
#include "project/Projekt.h"

#include <QDir>
#include <QFile>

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

} // namespace
