/*
 * Sets up the process-wide state a main window depends on, drives the window's pages and trees,
 * and puts that state back afterwards. Settings store, message handler, units and hooks are
 * globals, so SetUp keeps the previous store and handler in the fixture and TearDown reinstates
 * them. The callbacks refer to the fixture's members; a test can change these or read them while
 * the window runs. A window has to be gone before TearDown, because the project and the units end
 * there.
 */
#include "MassenTestSupport.h"

#include <QTest>

#include <functional>
#include "foundation/ui/VirtualTrees.h"

#include "app/Kommandozeile.h"
#include "app/MassenLog.h"
#include "app/projektoptionenunit.h"
#include "app/MassenProjekt.h"
#include "building/StandardDach.h"
#include "cad/cadtypes.h"
#include "flatroof/ui/rinnendimdlgu.h"
#include "foundation/Languages.h"
#include "foundation/MenuModel.h"
#include "foundation/SettingsStore.h"
#include "foundation/UnitStartup.h"
#include "foundation/globals.h"
#include "input/Dachrechner.h"
#include "input/Eingabeseitenaufbau.h"
#include "project/Projekt.h"
#include "startup/CoreUnits.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <ostream>

namespace massentest {

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

void EingabenAusListe(QStringList& eingaben)
{
    // Setting an empty handler returns the one in force. The copy keeps its other callbacks, so
    // just inputQuery changes. The lambda holds a reference to the caller's list, which must live
    // as long as the handler is used.
    MessageHandler h = SetMessageHandler({});
    h.inputQuery = [&eingaben](const QString&, const QString&, QString& wert) {
        if (eingaben.isEmpty())
            return false;
        wert = eingaben.takeFirst();
        return true;
    };
    SetMessageHandler(h);
}

void MassenFixture::SetUp()
{
    // The memory store goes in before the units start, so what they read from the current settings
    // at start does not come from the user's own.
    m_oldStore = ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
    StartUnits(FoundationUnits());
    StartUnits(CoreUnits());
    StartUnits(AppUnits());
    ResetMassenProjektDienste();
    MonitorAnzahlHook = [this] { return monitors; };
    FensterseiteHinweisHook = [this](const QString& schluessel, const QString&) { seitenhinweise << schluessel; };
    VerschneidungsHinweisHook = [this](const QString& schluessel, const QString&) {
        verschneidungshinweise << schluessel;
    };
    // A shown window starts as without a file: its project options are
    // answered here instead of blocking the test.
    StartargumenteHook = [this] { return startargumente; };
    ProjektoptionenExecHook = [this](TProjektoptionen&) {
        ++projektoptionen;
        return int(mrCancel);
    };
    // The gutter dimensioning's dialogs, which switching the gutters on may
    // open, are cancelled instead of blocking.
    RDFeldFormHook = [](TRDFeldForm&) { return int(mrCancel); };
    RDDialogHook = [](TRDDialog&) { return int(mrCancel); };
    MessageHandler h;
    h.messageDlg = [this](const QString& text, TMsgDlgType, TMsgDlgButtons buttons, int) {
        questions << text;
        // An empty list and an explicit mrNone both end in DefaultAnswer, so a test can skip one
        // box and still answer the next.
        const TModalResult a = m_answers.isEmpty() ? mrNone : m_answers.takeFirst();
        return a == mrNone ? DefaultAnswer(buttons) : a;
    };
    h.showMessage = [this](const QString& text) { questions << text; };
    m_oldHandler = SetMessageHandler(h);
}

void MassenFixture::TearDown()
{
    // Events still waiting are delivered while the hooks and the message handler are in place;
    // after the lines below they could open a real dialog.
    QApplication::processEvents();
    RDFeldFormHook = nullptr;
    RDDialogHook = nullptr;
    MassenEinrichtenSchritte().clear();
    RemoveLaufmarkerHook = nullptr;
    PruefeVorigenLaufHook = nullptr;
    MonitorAnzahlHook = nullptr;
    FensterseiteHinweisHook = nullptr;
    VerschneidungsHinweisHook = nullptr;
    StartargumenteHook = nullptr;
    ProjektoptionenExecHook = nullptr;
    ReportProgrammfehlerHook = nullptr;
    ResetMassenProjektDienste();
    if (TLangFile* lang = CurrentLanguage())
        lang->SetModified(false);
    // The project is deleted while the units are still running, and the pointer is cleared so that
    // nothing finds the old one.
    delete AktuellesProjekt;
    AktuellesProjekt = nullptr;
    SetMessageHandler(m_oldHandler);
    StopUnits();
    ReplaceCurrentUserSettings(std::move(m_oldStore));
    ResetUserSettings();
    ResetViewState();
}

std::unique_ptr<TMassen> MassenFixture::NewForm()
{
    return std::make_unique<TMassen>();
}

std::unique_ptr<TMassen> MassenFixture::ShownForm()
{
    auto form = NewForm();
    form->resize(1400, 1000);
    form->show();
    QApplication::processEvents();
    // The start's project options, answered by the hook, took the focus.
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
    return form;
}

bool EigenschaftenKlicken(TDach& d)
{
    TPopupMenu* menu = d.GetPopupMenu();
    // A building without a popup menu skips the loop and gives false, as does a menu without the
    // item.
    for (int i = 0; menu && i < menu->Items.Count(); ++i)
        if (TMenuItem* item = menu->Items.Items(i); item->Caption == QStringLiteral("Eigenschaften &Standardbauten"))
            return item->Click();
    return false;
}

TDach* SatteldachImProjekt()
{
    auto haus = std::make_unique<TSattelDach>();
    TWerteArrayKopie werte = MakeWerteArrayCopy({12, 9, 0.6, 0.6, 0.6, 0.6, 3, 3, 45, 45});
    TStandardDachKalkRec ergebnis;
    haus->KalkDach(ergebnis, werte.Werte);
    // EXPECT is used because ASSERT cannot leave a function that returns a value; after a failure
    // the roof is still added and returned.
    EXPECT_EQ(ergebnis.Status, 0) << ergebnis.Meldung.toStdString();
    haus->SaveOriginalFlaechen();
    TDach* dach = haus.release();
    AktuellesProjekt->Add(dach);
    return dach;
}

void DoppelKlick(QAbstractItemView& baum, const QModelIndex& zelle)
{
    const QPoint mitte = baum.visualRect(zelle).center();
    QTest::mouseClick(baum.viewport(), Qt::LeftButton, {}, mitte);
    QTest::mouseDClick(baum.viewport(), Qt::LeftButton, {}, mitte);
}

void Tippen(TMassen& form, std::initializer_list<std::pair<const char*, const char*>> werte)
{
    for (auto [name, wert] : werte) {
        auto* e = form.PageControl1->findChild<QLineEdit*>(QLatin1String(name));
        if (!e) {
            ADD_FAILURE() << "no field " << name;
            continue;
        }
        // QLineEdit::setText does not emit editingFinished, so leaving the field is reported to
        // the calculator by hand.
        e->setText(QString::fromUtf8(wert));
        form.Eingabeseiten->Rechner().Verlassen(QLatin1String(name));
    }
}

QString BaumText(TMassen& form)
{
    QString text;
    // Depth first, a node before its children; the root itself is not written. A node at level 1
    // with the texts A and 3 gives "  A | 3". The std::function lets the lambda call itself.
    std::function<void(TVirtualNode*, int)> zeile = [&](TVirtualNode* n, int ebene) {
        for (int i = 0; i < n->ChildCount(); ++i) {
            TVirtualNode* k = n->Child(i);
            const QString c1 = form.InspektorGetText(k, 1);
            text += QString(ebene * 2, QLatin1Char(' ')) + form.InspektorGetText(k, 0) +
                    (c1.isEmpty() ? QString() : QStringLiteral(" | ") + c1) + QLatin1Char('\n');
            zeile(k, ebene + 1);
        }
    };
    zeile(form.Inspektor->RootNode(), 0);
    return text;
}

} // namespace massentest
