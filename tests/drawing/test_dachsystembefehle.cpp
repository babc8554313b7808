// The buttons of both roof-system bars on the hip-roof house: the part
// dialog's part put on the detail face or refused with its category's words,
// the automatic snow guards on the flagged roof areas, and the gutter bar
// with its outlet tools and "l/s".
#include "ZeichenTestSupport.h"

#include "cad/Flaeche.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "building/StdFlachdach.h"
#include "roofparts/Dachsystem.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Laufanlage.h"
#include "roofparts/Rinnen.h"
#include "roofparts/Rinnenablauf.h"
#include "roofparts/ui/dsdachsystemteileu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <cmath>
#include <stdexcept>

using namespace massentest;

namespace {

// Runs `schritt` in the next modal dialog, then clicks its OK button.
void ImDialog(std::function<void(QWidget&)> schritt = {})
{
    // Has to be called before the dialog is opened: the timer fires in the dialog's own event loop
    // while the opening call is still waiting. The step is copied into the timer because ImDialog
    // has returned by then.
    QTimer::singleShot(0, [schritt] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_TRUE(d);
        if (schritt)
            schritt(*d);
        // The button is found by its object name, so this serves the different part dialogs alike.
        // Its click ends the dialog and lets the waiting caller go on.
        auto* ok = d->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"));
        ASSERT_TRUE(ok);
        ok->click();
    });
}

// Searches depth first and stops at the first hit. The caller must pass a null pointer in
// gefunden, as a filled one ends the search before it starts; it stays null when nothing is found.
void SucheLaufflaeche(TCADBase& o, TFlaeche*& gefunden)
{
    for (int i = 0; i < o.Count() && !gefunden; ++i)
        if (TCADBase* c = o.Child(i)) {
            if (auto* f = dynamic_cast<TLaufrostflaeche*>(c))
                gefunden = f;
            else
                SucheLaufflaeche(*c, gefunden);
        }
}

// Fixture for the roof-system and gutter buttons. Messages are recorded in meldungen instead of
// being shown, and the gutter dialogs are replaced by functions that a test can exchange.
class Dachsystembefehle : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        DialogeAufzeichnen();
        // The window binds the real dialogs; here they answer without showing.
        RinnenDimDienste().VorgabeDialog = [] { return false; };
        // Both dialogs answer with false, as if cancelled. This must come after the base SetUp,
        // whose window would otherwise bind the real ones over them.
        RinnenDimDienste().Dialog = [] { return false; };
    }
    void TearDown() override
    {
        // These functions belong to a service that outlives the test and may refer to its local
        // variables, so they are removed first.
        RinnenDimDienste().HatSteildachRinnen = {};
        RinnenDimDienste().VorgabeDialog = {};
        RinnenDimDienste().Dialog = {};
        Entwicklermodus = false;
        if (form) {
            // The tools end before the part is deleted, since the placing tool works on that part.
            while (form->FMouseFunctions.GetTop())
                form->PopMouseFunction();
            // A new part is not yet in the house's list, so nobody else would delete it. One
            // already placed belongs to the house and must be left alone.
            if (form->DS.Neu)
                delete form->DSTeil;
            form->DSTeil = nullptr;
        }
        // The detail object may be a face of the house, so it is let go before the base class
        // takes the project down.
        SetDetailObjekt(nullptr);
        ZeichenFixture::TearDown();
    }
    // Direct children of the requested type, without the temporary faces, in the order of the
    // house.
    std::vector<TFlaeche*> Flaechen(TDach* d, TFlaechenTyp typ)
    {
        std::vector<TFlaeche*> liste;
        for (int i = 0; i < d->Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(d->Child(i)); f && f->Typ == typ && !f->Temp)
                liste.push_back(f);
        return liste;
    }
    // Counts by dynamic type, so derived classes are included: with TDachsystem it counts the
    // parts of both snow guard kinds. Without a face the parts of the whole house are counted.
    template <class T>
    int Teile(TDach* d, TFlaeche* auf = nullptr)
    {
        int n = 0;
        for (int i = 0; i < d->GetDachsystemteile()->Count(); ++i)
            if (auto* t = dynamic_cast<T*>(d->GetDachsystemteile()->Child(i)); t && (!auf || t->Dachflaeche == auf))
                ++n;
        return n;
    }
};

} // namespace

TEST_F(Dachsystembefehle, AWalkwayStandsTurnedAndSnappedInsideThePitchedFaceOfTheDetailView)
{
    TDach* haus = Haus();
    TFlaeche* flaeche = nullptr;
    // Takes the first face turned by more than one degree: a Gamma of 90 is taken, 0 and 360 both
    // leave 0 and are skipped. On an unturned face a part that ignored the turning would pass
    // unnoticed.
    for (TFlaeche* f : Flaechen(haus, ftDach))
        if (std::fmod(std::fabs(f->Gamma), 360.0) > 1 && !flaeche)
            flaeche = f;
    ASSERT_TRUE(flaeche);
    // A covering's laying measures, so that the face has a grid.
    const double mass[VerlegeParameterAnzahl] = {0.04, 0.35, 1, 1, 0.1, 0.15, 0.3, 0.3, 0.25, 0.25, 0.35, 20};
    std::copy(std::begin(mass), std::end(mass), flaeche->VerlegeParameter.begin());
    ASSERT_TRUE(flaeche->GetVerlegeraster());
    // Without grid cells there would be nothing to snap to, and the later comparison of the
    // positions would prove nothing.
    ASSERT_FALSE(TDachsystem::RasterZellen(flaeche, true).empty());
    Detailansicht(flaeche);
    // The shared instance is the dialog that the button opens, so the step can set its fields
    // directly and ignore the widget handed to it.
    auto& dialog = TdsDachbegehungForm::Instanz();
    ImDialog([&](QWidget&) {
        dialog.Arten[3]->setChecked(true);
        dialog.lrlen->setText(QStringLiteral("2"));
    });
    // Returns after the timer's step has filled in and confirmed the dialog.
    form->SpeedButton85->click();

    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    auto* teil = dynamic_cast<TLaufrost*>(form->DSTeil);
    ASSERT_TRUE(teil);
    EXPECT_TRUE(form->DS.Neu);
    EXPECT_EQ(teil->Dachflaeche, flaeche);
    EXPECT_EQ(haus->GetDachsystemteile()->IndexOf(teil), -1); // placed by the tool, not yet here
    const RPunkt p = teil->GetPosition();
    EXPECT_TRUE(flaeche->PunktInFlaeche(p, false));
    // In the middle of its grid cell: aligning once more leaves it.
    teil->AufRasterAusrichten(0, 0);
    // A part standing off the middle of its cell would have been moved by the alignment, so an
    // unchanged position proves the snapping.
    EXPECT_NEAR(teil->GetPosition().X, p.X, 1e-9);
    EXPECT_NEAR(teil->GetPosition().Y, p.Y, 1e-9);
    // The run goes along the face's eaves.
    TFlaeche* lauf = nullptr;
    SucheLaufflaeche(*teil, lauf);
    ASSERT_TRUE(lauf);
    const RPunkt a = lauf->Punkt(0)->GetPosition(), b = lauf->Punkt(3)->GetPosition();
    // The eaves: the edge along the face's lowest height.
    double unten = 1e9;
    for (int i = 0; i < flaeche->Count(); ++i)
        unten = std::min(unten, flaeche->Punkt(i)->GetPosition().Z);
    int traufe = -1;
    // Both ends of the edge must lie at the lowest height. The modulo closes the outline: with
    // four corners, edge 3 runs from corner 3 back to corner 0.
    for (int i = 0; i < flaeche->Count(); ++i)
        if (std::fabs(flaeche->Punkt(i)->GetPosition().Z - unten) < 1e-9 &&
            std::fabs(flaeche->Punkt((i + 1) % flaeche->Count())->GetPosition().Z - unten) < 1e-9)
            traufe = i;
    ASSERT_GE(traufe, 0);
    const RPunkt t0 = flaeche->Punkt(traufe)->GetPosition(),
                 t1 = flaeche->Punkt((traufe + 1) % flaeche->Count())->GetPosition();
    // The cross product in plan, divided by both lengths below, is the sine of the angle between
    // run and eaves. (2,0) against (5,0) gives 0, against (0,5) it gives 10/10 = 1. The opposite
    // direction also gives 0, so the sense of the run does not matter.
    const double kreuz = (b.X - a.X) * (t1.Y - t0.Y) - (b.Y - a.Y) * (t1.X - t0.X);
    EXPECT_NEAR(kreuz / (std::hypot(b.X - a.X, b.Y - a.Y) * std::hypot(t1.X - t0.X, t1.Y - t0.Y)), 0, 1e-9);
    EXPECT_EQ(form->DSPlatzierenKnopf(), form->SpeedButton124);
    TMouseFunction* top = form->FMouseFunctions.GetTop();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Button, form->SpeedButton124);
}

TEST_F(Dachsystembefehle, APartForNoRoofAreaIsRefusedInTheWordsOfItsCategory)
{
    // Two faces that are no valid target, each for another reason: the first has the type of a
    // wall, the second has the type of a roof area but is a TFehlFlaeche.
    TFlaeche kaminwand(0.0);
    kaminwand.Init(ftDach, {0, 0, 0}, 90, 0, 0, 0, QString(), 0.2, itKamin);
    kaminwand.Typ = ftWand;
    TFehlFlaeche ausschnitt(0.0);
    ausschnitt.Typ = ftDach;
    struct Fall {
        TSpeedButton* knopf;
        TCADBase* detail;
        const char* text;
    } faelle[] = {
        {form->SpeedButton85, nullptr, "Dachbegehungen können nur Dachflächen zugeordnet werden"},
        {form->SpeedButton86, &kaminwand, "Dachsystemteile können nur Dachflächen zugeordnet werden"},
        {form->SpeedButton88, &ausschnitt, "Dachsystemteile können nur Dachflächen zugeordnet werden"},
        {form->SpeedButton89, nullptr, "Dachsystemteile können nur Dachflächen zugeordnet werden"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf->objectName().toStdString());
        meldungen.clear();
        SetDetailObjekt(f.detail);
        // The dialog does open in these cases, and the cast by reference throws if it is not one
        // of the part dialogs.
        ImDialog([](QWidget& d) { dynamic_cast<TDachsystemteilForm&>(d).Arten[0]->setChecked(true); });
        // One handler serves these buttons and tells them apart by the sender, so it is called
        // with the button of the row.
        form->SpeedButton85Click(f.knopf);
        EXPECT_EQ(meldungen, QStringList{QString::fromUtf8(f.text)});
        // A refused part must not stay behind as the part to be placed.
        EXPECT_EQ(form->DSTeil, nullptr);
        EXPECT_FALSE(form->DS.Neu);
    }
    // The two faces are local variables and are gone before TearDown runs, so the detail object
    // must not point to them any longer.
    SetDetailObjekt(nullptr);
    meldungen.clear();
    // No dialog step is queued here, because this button answers with the message alone.
    form->SpeedButton85Click(form->SpeedButton122);
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Diese Funktion kommt noch - sie ist in Vorbereitung.")});
}

TEST_F(Dachsystembefehle, AutomaticSnowGuardsGoOnTheFlaggedRoofAreasOnly)
{
    TDach* haus = Haus();
    std::vector<TFlaeche*> dach = Flaechen(haus, ftDach), waende = Flaechen(haus, ftWand);
    // Roof areas 0 and 2 are used below, therefore at least three; number 1 stays without a flag
    // as the counterexample.
    ASSERT_GE(dach.size(), 3u);
    ASSERT_FALSE(waende.empty());
    // Hidden and inert without the developer flag.
    EXPECT_TRUE(form->sbAutoSchneesicherung->isHidden());
    // Called directly, since a hidden button cannot be clicked by the user. Without the flag there
    // is neither a dialog nor a message.
    form->sbAutoSchneesicherungClick();
    EXPECT_TRUE(meldungen.isEmpty());

    Entwicklermodus = true;
    ImDialog();
    form->sbAutoSchneesicherungClick();
    // The dialog is confirmed, but no area carries the flag yet.
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Es wurde keine Dachfläche für die automatische Schneesicherung gefunden!")});

    // A wall is flagged too, which shows that the flag alone is not enough and the face must be a
    // roof area.
    for (TFlaeche* f : {dach[0], dach[2], waende[0]})
        f->SetSchneesicherung(true);
    struct Fall {
        bool gitter;
    } faelle[] = {{true}, {false}};
    for (const Fall& fall : faelle) {
        meldungen.clear();
        ImDialog([&](QWidget& d) {
            d.findChild<QRadioButton*>(fall.gitter ? QStringLiteral("rbSchneefangGitter")
                                                   : QStringLiteral("rbSchneefangrundholz"))
                ->setChecked(true);
        });
        form->sbAutoSchneesicherungClick();
        EXPECT_TRUE(meldungen.isEmpty());
        for (TFlaeche* f : {dach[0], dach[2]}) {
            // One grid guard in both rounds: the second round adds the round timber beside it and
            // does not remove what the first one placed.
            EXPECT_EQ(Teile<TSchneefanggitter>(haus, f), 1);
            EXPECT_EQ(Teile<TSchneefangrundholz>(haus, f), fall.gitter ? 0 : 1);
        }
        // Two flagged areas with one part each make 2, after the second round with two parts each
        // 4. The sum over the whole house also shows that the unflagged area got nothing.
        EXPECT_EQ(Teile<TDachsystem>(haus), fall.gitter ? 2 : 4);
        EXPECT_EQ(Teile<TDachsystem>(haus, waende[0]), 0);
    }
}

// --- gutters -------------------------------------------------------------------------

TEST_F(Dachsystembefehle, TheGutterBarsButtonsFollowTheGutterButtonAndLsIsMadeOnce)
{
    Haus();
    ASSERT_TRUE(form->NeuAblaufBtn && form->NeuHochpunktBtn);
    EXPECT_FALSE(form->NeuAblaufBtn->isEnabled());
    EXPECT_FALSE(form->NeuHochpunktBtn->isEnabled());
    // The "l/s" button is not there from the start; it is made when the gutters are first switched
    // on.
    EXPECT_EQ(form->findChildren<QAbstractButton*>(QStringLiteral("RinnenDimBtn")).size(), 0);
    int vorgaben = 0;
    // Reporting gutters on a pitched roof makes the gutter button ask for the defaults, which the
    // counter below records.
    RinnenDimDienste().HatSteildachRinnen = [](TProjekt&) { return true; };
    RinnenDimDienste().VorgabeDialog = [&] {
        ++vorgaben;
        return true;
    };
    // Switched on and off twice: the defaults are asked for each time, the extra button must still
    // exist once.
    for (int i = 0; i < 2; ++i) {
        form->RinnenButton->click();
        ASSERT_TRUE(form->RinnenButton->isChecked());
        EXPECT_TRUE(form->NeuAblaufBtn->isEnabled());
        EXPECT_TRUE(form->NeuHochpunktBtn->isEnabled());
        form->RinnenButton->click();
        EXPECT_FALSE(form->NeuAblaufBtn->isEnabled());
        EXPECT_FALSE(form->NeuHochpunktBtn->isEnabled());
    }
    EXPECT_EQ(vorgaben, 2);
    const auto ls = form->findChildren<QAbstractButton*>(QStringLiteral("RinnenDimBtn"));
    ASSERT_EQ(ls.size(), 1);
    EXPECT_EQ(ls[0]->text(), QStringLiteral("l/s"));
    // It joins the right edge of the last button, has the same height and more width for its text;
    // the group box has to be wide enough to hold it.
    EXPECT_EQ(ls[0]->x(), form->NeuHochpunktBtn->x() + form->NeuHochpunktBtn->width());
    EXPECT_GT(ls[0]->width(), form->NeuHochpunktBtn->width());
    EXPECT_EQ(ls[0]->height(), form->NeuHochpunktBtn->height());
    EXPECT_GE(form->gbRinnen->width(), ls[0]->x() + ls[0]->width());

    // Without runs "l/s" only says how to make them.
    meldungen.clear();
    // The gutters are off at this point. The handler then gives its hint and does not switch them
    // on by itself.
    ls[0]->setEnabled(true);
    form->RinnenDimClick();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Bitte zuerst mit dem Rinnenknopf die Rinnen erzeugen.")});
    EXPECT_FALSE(form->RinnenButton->isChecked());
}

TEST_F(Dachsystembefehle, GuttersOffEndTheOutletToolAndDeleteTheRuns)
{
    Haus();
    form->RinnenButton->click();
    ASSERT_GT(AktuellesProjekt->Rinnen->Count(), 0);
    for (TSpeedButton* knopf : {form->NeuAblaufBtn, form->NeuHochpunktBtn}) {
        SCOPED_TRACE(knopf->objectName().toStdString());
        // The round before ended with the gutters off, and the outlet tools need them on.
        if (!form->RinnenButton->isChecked())
            form->RinnenButton->click();
        knopf->click();
        ASSERT_TRUE(form->FMouseFunctions.GetTop());
        EXPECT_EQ(form->FMouseFunctions.GetTop()->Button, knopf);
        form->RinnenButton->click();
        // Another tool may lie on the stack; what matters is that the one of this button is no
        // longer on top.
        EXPECT_FALSE(form->FMouseFunctions.GetTop() && form->FMouseFunctions.GetTop()->Button == knopf);
        EXPECT_EQ(AktuellesProjekt->Rinnen->Count(), 0);
    }
    // Both tools, one over the other, end with the gutters.
    form->RinnenButton->click();
    form->NeuAblaufBtn->click();
    form->NeuHochpunktBtn->click();
    // Both tools are on the stack, so switching off has to end the lower one as well and not just
    // the top.
    ASSERT_EQ(form->FMouseFunctions.Count(), 2);
    form->RinnenButton->click();
    EXPECT_EQ(form->FMouseFunctions.GetTop(), nullptr);

    // Pressed again, a button ends its own tool.
    form->RinnenButton->click();
    form->NeuAblaufBtn->click();
    form->NeuAblaufBtn->click();
    EXPECT_FALSE(form->FMouseFunctions.GetTop() && form->FMouseFunctions.GetTop()->Button == form->NeuAblaufBtn);
}

TEST_F(Dachsystembefehle, TheGutterInputForTheDimensioningClearsItsFlagAlsoWhenItRaises)
{
    Haus();
    int vorgaben = 0, dialoge = 0;
    RinnenDimDienste().HatSteildachRinnen = [](TProjekt&) { return true; };
    // Answers no, so the count shows that the question came without anything being taken over from
    // it.
    RinnenDimDienste().VorgabeDialog = [&] {
        ++vorgaben;
        return false;
    };
    RinnenDimDienste().Dialog = [&] {
        ++dialoge;
        return true;
    };
    form->RinnenButton->click();
    ASSERT_EQ(vorgaben, 1);
    // "l/s": the input runs without the defaults, and again after a change.
    form->RinnenDimBtn->click();
    // The input dialog ran once and the count of the defaults stayed at 1, so this way into the
    // input leaves the defaults out.
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(vorgaben, 1);
    EXPECT_FALSE(form->RinnenDimEingabe);
    EXPECT_TRUE(form->RinnenButton->isChecked());

    // Without gutters the input makes them and offers the drainage layer,
    // which raises here.
    form->RinnenButton->click();
    ASSERT_EQ(AktuellesProjekt->Rinnen->Count(), 0);
    bool waehrenddessen = false;
    form->EnsureEntwaesserungsSchicht = [&] {
        // The flag is copied before the throw. It must be up during the input, otherwise finding
        // it down afterwards would say nothing about the clean-up.
        waehrenddessen = form->RinnenDimEingabe;
        throw std::runtime_error("Dialog");
    };
    EXPECT_THROW(form->StartRinnenEingabe(), std::runtime_error);
    EXPECT_TRUE(waehrenddessen);
    EXPECT_FALSE(form->RinnenDimEingabe);
    // The function refers to a local variable and has to be gone before the test returns.
    form->EnsureEntwaesserungsSchicht = {};
}

TEST_F(Dachsystembefehle, APenetrationStandsInsideTheFlatRoofWithTheFlatRoofsPlacingButton)
{
    auto d = std::make_unique<TRechtEckFlachdach>();
    d->IntersectFlaechen(true, false);
    // The project takes the roof over, so the smart pointer gives it up before Add.
    TDach* dach = d.release();
    AktuellesProjekt->Add(dach);
    TFlaeche* flaeche = Flaechen(dach, ftFlachdach).empty() ? nullptr : Flaechen(dach, ftFlachdach).front();
    ASSERT_TRUE(flaeche);
    // The rebuild comes before the detail view, so the new roof is part of the drawing when its
    // face is opened.
    form->NeuZeichnenClick();
    Detailansicht(flaeche);
    // Without a step the dialog is confirmed with its preset values.
    ImDialog();
    form->SpeedButton120->click();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    auto* teil = dynamic_cast<TDurchdringung*>(form->DSTeil);
    ASSERT_TRUE(teil);
    EXPECT_EQ(teil->Dachflaeche, flaeche);
    EXPECT_TRUE(flaeche->PunktInFlaeche(teil->GetPosition(), false));
    // The counterpart to the walkway on the pitched face, where the placing button is
    // SpeedButton124: the kind of roof decides which bar's button is used.
    EXPECT_EQ(form->DSPlatzierenKnopf(), form->SpeedButton123);
}
