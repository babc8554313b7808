#pragma once
// A shown main window for the tests that place dormers as the roofer does:
// a house typed on its page, the dormer page opened and its placement box
// clicked; and the take-off tree read back.
#include "MassenTestSupport.h"

#include "app/ui/GebaeudePlatzierungU.h"
#include "building/Dach.h"
#include "building/Gaube.h"
#include "foundation/ui/SpeedButton.h"
#include "input/Dachrechner.h"
#include "input/Eingabeseitenaufbau.h"
#include "project/GaubenProbe.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>

#include <string>
#include <utility>
#include <vector>

namespace massentest {

// Fields of an input page and what is typed into them.
using Feldwerte = std::vector<std::pair<const char*, const char*>>;

// The gable of the roofers' walks: 12 x 9 m, 40 degrees, verges 0,4, eaves 0,5.
inline const Feldwerte Giebel12x9{{"lsatt", "12"},     {"bsatt", "9"},      {"ueolsatt", "0,4"}, {"ueorsatt", "0,4"},
                                  {"tue1satt", "0,5"}, {"tue2satt", "0,5"}, {"neig1satt", "40"}, {"neig2satt", "40"}};

class GaubenseitenFixture : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        GaubenLive() = TGaubenLiveZustand{};
        VerschneidungsHinweisHook = [](const QString&, const QString&) {};
        // A second house goes where the placement dialog proposes it.
        GebaeudePlatzierungExecHook = [](TGebaeudePlatzierung&) { return int(QDialog::Accepted); };
        form = ShownForm();
    }
    void TearDown() override
    {
        form.reset();
        GebaeudePlatzierungExecHook = nullptr;
        VerschneidungsHinweisHook = nullptr;
        GaubenLive() = TGaubenLiveZustand{};
        MassenFixture::TearDown();
    }

    // The box point over a model point.
    QPoint ueber(const RPunkt& mitte) const
    {
        const QRect r = form->VorschauPB->rect();
        const ViewStateGuard ansicht;
        SichtAlpha = 0;
        SichtBeta = -90;
        SichtGamma = 0;
        ZoomFaktor = 1;
        FitViewScaleXY(r, AktuellesProjekt, 1.1);
        return TPunkt(mitte, true).ToScreen(r);
    }
    void klick(QPoint p)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), form->VorschauPB->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->VorschauPB, &e);
    }
    QLineEdit* feld(const char* name) const
    {
        return form->PageControl1->findChild<QLineEdit*>(QLatin1String(name));
    }
    // A page's fields typed and left, so that its preview follows them.
    void tippen(const Feldwerte& werte)
    {
        for (auto [name, wert] : werte) {
            QLineEdit* e = feld(name);
            ASSERT_NE(e, nullptr) << name;
            e->setText(QString::fromUtf8(wert));
            form->Eingabeseiten->Rechner().Verlassen(QLatin1String(name));
        }
    }
    // The house page (its index among the roof types), the typed values,
    // and the house inserted.
    void haus(int seite, const Feldwerte& werte = {})
    {
        form->PageControl2->setCurrentWidget(form->TabSheet3);
        form->SpeedButton18Click(form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp%1").arg(seite)));
        tippen(werte);
        form->SpeedButton22Click(form->SpeedButton22);
    }
    // The dormer page of the index, opened from the dormer tab.
    void gaubenseite(int seite)
    {
        form->PageControl2->setCurrentWidget(form->TabSheet4);
        QObject* knopf = nullptr;
        for (QObject* k : form->TabSheet4->findChildren<QObject*>())
            if (k->property("Tag").toInt() == seite && k->property("Tag").isValid())
                knopf = k;
        ASSERT_NE(knopf, nullptr);
        form->SpeedButton18Click(knopf);
        ASSERT_EQ(form->PageControl1->currentIndex(), seite);
        QApplication::processEvents();
    }
    int gauben() const
    {
        int n = 0;
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            n += dynamic_cast<TGaube*>(AktuellesProjekt->Child(i)) != nullptr;
        return n;
    }
    TGaube* gaube() const
    {
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (auto* g = dynamic_cast<TGaube*>(AktuellesProjekt->Child(i)))
                return g;
        return nullptr;
    }
    // The take-off part of the tree.
    std::string Aufmass() const
    {
        form->SetupInspektor();
        const QString baum = BaumText(*form);
        return baum.mid(baum.indexOf(QStringLiteral("Aufmaßdaten"))).toStdString();
    }

    std::unique_ptr<TMassen> form;
};

} // namespace massentest
