// The main window's check whether the LV still belongs to the project: the
// questions it asks follow the LV-outdated flag, which the layer frame and
// the project options set and a build clears.
#include "MassenTestSupport.h"

#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "datapool/vubTitel.h"
#include "project/Projekt.h"

using namespace massentest;

namespace {

const QString kSchichtaufbau = QStringLiteral("Der Schichtaufbau hat sich geändert.\rSoll das LV neu erzeugt werden?");
const QString kZeichnung =
    QStringLiteral("Die Zeichnung wurde nach dem erstellen des LV geändert.\rSoll das LV neu erzeugt werden?");

class LVAktuell : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        form = NewForm();
        form->LVErzeugung = [this] {
            ++erzeugt;
            auto* t = new TVubTitel;
            t->SetName(QStringLiteral("Dachdeckungsarbeiten"));
            auto* p = new TVubPosition;
            p->Name = QStringLiteral("Lattung");
            t->Add(p);
            AktuellesProjekt->Positionsgruppen->Add(t);
            AktuellesProjekt->BuildLVTitel();
        };
        // An LV exists already.
        form->LVErzeugung();
        erzeugt = 0;
        AktuellesProjekt->ResetModified();
    }
    void TearDown() override
    {
        SchichtenGeaendert = LVVeraltet = false;
        form.reset();
        MassenFixture::TearDown();
    }
    void drainage()
    {
        auto* s = new TVubSchicht;
        s->SetSchichtDatei(QStringLiteral("/pools/Entwässerung/Rinnen.pl2"));
        AktuellesProjekt->NeueindeckungSchichten->Add(s);
    }

    std::unique_ptr<TMassen> form;
    int erzeugt = 0;
};

} // namespace

// What the check asks, by the two flags and the drawing: only the
// LV-outdated flag names a changed layer build-up.
TEST_F(LVAktuell, TheQuestionFollowsTheLVOutdatedFlag)
{
    const struct {
        bool veraltet, schichtenframe, zeichnung;
        QStringList fragen;
    } faelle[] = {
        // A change of the project options sets only the LV-outdated flag.
        {true, false, false, {kSchichtaufbau}},
        {true, false, true, {kSchichtaufbau}},
        // The layer frame's own flag stays set after its change was built.
        {false, true, true, {kZeichnung}},
        {false, true, false, {}},
        {false, false, true, {kZeichnung}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.veraltet << f.schichtenframe << f.zeichnung);
        LVVeraltet = f.veraltet;
        SchichtenGeaendert = f.schichtenframe;
        AktuellesProjekt->SetModified(f.zeichnung);
        questions.clear();
        Answers({mrNo});
        form->CheckLVAktuell();
        EXPECT_EQ(questions, f.fragen);
        EXPECT_EQ(erzeugt, 0);
    }
}

// The offer of gutters for a drainage layer comes with a new or outdated
// LV, not with the layer frame's stale flag.
TEST_F(LVAktuell, TheGutterOfferAsksWhenTheLVIsOutdated)
{
    drainage();
    const QString rinnen = QStringLiteral("Du hast in Deinem Dachschichtaufbau Entwässerung angegeben, aber noch keine "
                                          "Dachrinnen erzeugt! Soll das Programm an den Traufen automatisch Dachrinnen "
                                          "erzeugen und ausschreiben?");
    for (const bool veraltet : {true, false}) {
        SCOPED_TRACE(veraltet);
        LVVeraltet = veraltet;
        SchichtenGeaendert = !veraltet;
        questions.clear();
        Answers({mrNo, mrNo});
        form->CheckLVAktuell();
        EXPECT_EQ(questions.contains(rinnen), veraltet) << questions.join(u'|').toStdString();
    }
}
