#pragma once
// A main window on the drawing page with an 800 x 600 drawing area, and
// the hip-roof house the drawing tests work on.
#include "DachTestSupport.h"
#include "MassenTestSupport.h"

#include "app/Zeichenflaeche.h"
#include "foundation/Journal.h"
#include "foundation/ui/SpeedButton.h"
#include "building/Dach.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QTabWidget>

namespace massentest {

class ZeichenFixture : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        form = NewForm();
        form->Image1->setFixedSize(800, 600);
        form->resize(1400, 1000);
        form->show();
        // The program starts on the hip-roof input page; these tests work on the drawing.
        form->PageControl1->setCurrentWidget(form->Testvyk);
        QApplication::processEvents();
        ASSERT_EQ(form->Image1->size(), QSize(800, 600));
        ASSERT_TRUE(form->Image1->isVisible());
    }
    void TearDown() override
    {
        form.reset();
        MassenFixture::TearDown();
    }
    // A hip-roof house 10 x 8 m at the origin, refreshed and fitted.
    TDach* Haus()
    {
        auto dach = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), {{45, 3}}, 0.5, true);
        dach->IntersectFlaechen(true, false);
        TDach* d = dach.release();
        AktuellesProjekt->Add(d);
        form->NeuZeichnenClick();
        form->Image1Paint();
        return d;
    }

    // Input boxes recorded as "caption: value" and answered from `eingaben`
    // (Cancel once it is empty); with auchMeldungen, messages and questions
    // too, answered with `antwort`.
    void DialogeAufzeichnen(bool auchMeldungen = true)
    {
        MessageHandler h = SetMessageHandler({});
        h.inputQuery = [this](const QString& caption, const QString&, QString& value) {
            abfragen << caption + QStringLiteral(": ") + value;
            if (eingaben.isEmpty())
                return false;
            value = eingaben.takeFirst();
            return true;
        };
        if (auchMeldungen) {
            h.messageDlg = [this](const QString& text, TMsgDlgType, TMsgDlgButtons, int) {
                meldungen << text;
                return antwort;
            };
            h.showMessage = [this](const QString& text) { meldungen << text; };
        }
        SetMessageHandler(h);
    }
    // The face in the detail view, drawn.
    void Detailansicht(TCADBase* flaeche)
    {
        SetDetailObjekt(flaeche);
        form->SpeedButton87->setChecked(true);
        form->SpeedButton87Click();
        ASSERT_TRUE(DetailansichtAktiv);
        form->Image1Paint();
    }

    std::unique_ptr<TMassen> form;
    QStringList abfragen, eingaben, meldungen;
    TModalResult antwort = mrYes;
};

} // namespace massentest
