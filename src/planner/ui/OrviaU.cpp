#include "planner/ui/OrviaU.h"

#include "foundation/Journal.h"
#include "building/Raumliste.h"
#include "cad/cadtypes.h"
#include "foundation/SysUtils.h"
#include "planner/ui/OrviaFrameU.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QVBoxLayout>

TOrviaForm::TOrviaForm(QWidget* parent)
    : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("OrviaForm"));
    setWindowTitle(QStringLiteral("ORVIA Dachwohnfenster Assistent"));
    TOrviaFrame1 = new TOrviaFrame(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TOrviaFrame1);
    NaechsterSchritt = [this] { TOrviaFrame1->BitBtn1Click(); };
    Uebergabe = [this] { TOrviaFrame1->BitBtn4Click(); };
    // Enter in any field of the window, as a form's key preview sees it.
    qApp->installEventFilter(this);
}

TOrviaForm::~TOrviaForm()
{
    qApp->removeEventFilter(this);
}

void TOrviaForm::Execute(TRaum* raum, TCADBase* gebaeude, int eindeckung)
{
    // The drawing shows the plan while the assistant runs; the user's view
    // comes back however it ends.
    const ViewStateGuard sicht;
    SichtAlpha = 0;
    SichtBeta = -90;
    SichtGamma = 0;
    TOrviaFrame1->Start(raum, gebaeude, eindeckung);
    if (EindeckungFest)
        TOrviaFrame1->eindeckung->setEnabled(false);
    if (raum)
        raum->SetSelected(false);
    if (Zeigen)
        Zeigen(*this);
    else
        exec();
    TOrviaFrame1->LoeseKombinationen();
}

void TOrviaForm::TOrviaFrame1BitBtn4Click()
{
    close();
}

bool TOrviaForm::UebergabeGelungen()
{
    if (!Uebergabe)
        return true;
    try {
        Uebergabe();
        return true;
    } catch (const Exception& e) {
        JournalMessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
    } catch (const std::exception& e) {
        JournalMessageDlg(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, mbOK);
    }
    return false;
}

void TOrviaForm::closeEvent(QCloseEvent* event)
{
    if (UebergabeGelungen())
        event->accept();
    else
        event->ignore();
}

// Esc and the dialog's own buttons end it through done(); they take the
// planning over just as the close box does.
void TOrviaForm::done(int result)
{
    if (UebergabeGelungen())
        TNoxBaseForm::done(result);
}

bool TOrviaForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && widget && widget->window() == this) {
        const int taste = static_cast<QKeyEvent*>(event)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            if (NaechsterSchritt)
                NaechsterSchritt();
            return true;
        }
    }
    return TNoxBaseForm::eventFilter(watched, event);
}
