// The keys of the main window (seen before the focused control), the help
// and support commands, and small services other parts of the window call:
// the status-bar hint and progress, the marked objects, the view parameters.
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "cad/Modellhilfen.h"
#include "foundation/HintDlgs.h"
#include "foundation/IniFiles.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/platformPaths.h"
#include "foundation/platformShell.h"
#include "foundation/ui/SpeedButton.h"
#include "project/Projekt.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Typing goes to the field: letters there are no commands of the drawing.
bool TextfeldHatFokus()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return false;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->isEditable();
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w);
}

int ShiftVon(Qt::KeyboardModifiers m)
{
    return ShiftStateVon(m, Qt::NoButton);
}

bool IstPfeil(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

} // namespace

QString GetFlachdachSystemteileHinweis()
{
    return Translate(QStringLiteral("Bitte Fläche klicken - die Detailansicht öffnet sich - und dann die Leiste "
                                    "‚Dachsystem Flachdach‘ verwenden. Beenden mit dem Knopf ‚Dachsystemteile "
                                    "Steildach/Flachdach einfügen‘."));
}

void CopyZeichnungToClipboard()
{
    if (!Massen || !AktuellesProjekt)
        return;
    const QSize groesse = Massen->Image1->size();
    if (groesse.isEmpty())
        return;
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        Massen->ZeichneProjekt(p, QRect(QPoint(0, 0), groesse));
    }
    QGuiApplication::clipboard()->setImage(bild);
}

// --- keys -------------------------------------------------------------------------------

void TMassen::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift, bool autoRepeat)
{
    if ((shift & Qt::ControlModifier) && IstPfeil(key)) {
        // The tool's floating input window takes the arrows.
        if (TMouseFunction* top = FMouseFunctions.GetTop())
            for (const QPointer<QWidget>& d : top->Dialoge)
                if (d && d->isVisible() && d->isEnabled()) {
                    d->setFocus();
                    QKeyEvent weiter(QEvent::KeyPress, key, shift);
                    QApplication::sendEvent(d, &weiter);
                    key = 0;
                    return;
                }
    }
    if (TMouseFunction* top = FMouseFunctions.GetTop(); top && top->KeyDown) {
        const TTastenProc proc = top->KeyDown;
        proc(sender, key, ShiftVon(shift));
    }
    const bool ohneStrgAlt = !(shift & (Qt::ControlModifier | Qt::AltModifier));
    switch (key) {
    case Qt::Key_Escape:
        if (FMouseDownProc)
            PopMouseFunction();
        break;
    case Qt::Key_F11:
        PageControl3->setVisible(!PageControl3->isVisible());
        Redraw(this, false);
        break;
    case Qt::Key_D:
        if (ohneStrgAlt && !TextfeldHatFokus()) {
            CopyZeichnungToClipboard();
            ZiehenStarten = true;
        }
        break;
    case Qt::Key_L:
        if (ohneStrgAlt && !TextfeldHatFokus())
            Redraw(this, false);
        break;
    case Qt::Key_Space:
        if (autoRepeat)
            break;
        if (!DetailansichtAktiv && !PickSperre && FMouseDownProc)
            PickSperre = true;
        if (!LeertasteGedrueckt) {
            LeertasteGedrueckt = true;
            Redraw(this, false);
        }
        break;
    default:
        break;
    }
}

void TMassen::FormKeyUp(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if (TMouseFunction* top = FMouseFunctions.GetTop(); top && top->KeyUp) {
        const TTastenProc proc = top->KeyUp;
        proc(sender, key, ShiftVon(shift));
    }
    if (shift & (Qt::ShiftModifier | Qt::AltModifier))
        Image1Paint();
    if (key == Qt::Key_Space) {
        LeertasteGedrueckt = false;
        Redraw(this, false);
    }
}

bool TMassen::F1Global(int& key, Qt::KeyboardModifiers shift)
{
    if (key != Qt::Key_F1 || (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    key = 0;
    Hilfe2Click();
    return true;
}

// --- help and support -----------------------------------------------------------------

QString TMassen::HilfeSuchbegriff() const
{
    QWidget* aktiv = QApplication::activeWindow();
    if (aktiv && aktiv != this) {
        const QString titel = aktiv->windowTitle();
        return titel.contains(QStringLiteral("Gefälledämmung")) ? QStringLiteral("Gefälle") : titel;
    }
    if (PageControl3->currentIndex() < 0)
        return {};
    return PageControl3->tabText(PageControl3->currentIndex()).remove(QLatin1Char('&'));
}

void TMassen::Hilfe2Click()
{
    const QString begriff = HilfeSuchbegriff();
    if (WissenssucheHook)
        WissenssucheHook(begriff);
}

void TMassen::Hilfe1Click()
{
    const bool immer = HintMessages && HintMessages->ImmerAnzeigen;
    const bool keine = HintMessages && HintMessages->KeineAnzeigen;
    KeineHinweiseanzeigen1->setChecked(keine && !immer);
    Hinweiseimmeranzeigen1->setChecked(immer);
}

void TMassen::Hinweiseimmeranzeigen1Click()
{
    if (!HintMessages)
        return;
    // The item's tick before the click is the switch's state.
    HintMessages->ToggleImmerAnzeigen();
    Hilfe1Click();
}

void TMassen::OnlineSupport2Click()
{
    const QString ordner = QFileInfo(ProgramFilePath()).absolutePath();
    QString name;
    {
        TIniFile ini(ordner + QStringLiteral("/start.ini"));
        name = ini.ReadString(QStringLiteral("global"), QStringLiteral("fernwartung"), QStringLiteral("Fernwartung"));
    }
    // Only a program lying in the program folder itself, named without a path.
    const bool bloss = !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
                       !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
    const QFileInfo programm(ordner + QLatin1Char('/') + name);
    if (bloss && programm.isFile() && programm.isExecutable() &&
        StartProgramDetached(programm.absoluteFilePath(), {}))
        return;
    JournalMessageDlg(Format(TranslateFormat(QStringLiteral("Das Onlinesupportprogramm %s kann nicht gefunden werden!")),
                             {name}),
                      TMsgDlgType::mtError, mbCancel);
}

// --- status bar --------------------------------------------------------------------------

void TMassen::AppHint(const QString& hint)
{
    // A two-part hint shows its long part, as every control's.
    QString text = GetLongHint(hint);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    text.replace(QLatin1Char('\r'), QStringLiteral(" | "));
    StatusPanel0->setText(text);
}

void TMassen::ShowProgress(int prozent)
{
    if (!FortschrittsBalken) {
        FortschrittsBalken = new QProgressBar(StatusBar1);
        FortschrittsBalken->setObjectName(QStringLiteral("FortschrittsBalken"));
        FortschrittsBalken->setRange(0, 100);
        FortschrittsBalken->setGeometry(3, 3, StatusBar1->contentsRect().width(), StatusBar1->contentsRect().height());
        FortschrittsBalken->show();
    }
    FortschrittsBalken->setValue(std::clamp(prozent, 0, 100));
}

// --- marked objects, detail button, view parameters ------------------------------------

void TMassen::GetMarkierteObjekte(bool mitFixierten)
{
    MarkierteObjekte.clear();
    if (!AktuellesProjekt)
        return;
    std::function<void(TCADBase*)> besuche = [&](TCADBase* obj) {
        for (int i = 0; i < obj->Count(); ++i) {
            TCADBase* c = obj->Child(i);
            if (!c)
                continue;
            if (c->Selected) {
                if (mitFixierten || !c->IsFixiert())
                    MarkierteObjekte.push_back(c);
            } else {
                besuche(c);
            }
        }
    };
    besuche(AktuellesProjekt);
    for (TCADBase* liste : {AktuellesProjekt->Hilfspunkte.get(), AktuellesProjekt->Hilfslinien.get()})
        if (liste)
            besuche(liste);
}

void TMassen::UpdateDetailansichtButton()
{
    if (SpeedButton87)
        SpeedButton87->setEnabled(DetailansichtAktiv || (AktuellesProjekt && IstEinzelflaecheMarkiert(AktuellesProjekt)));
}

void TMassen::SetViewParameters(const RPunkt& min, const RPunkt& max, qint32 alpha, qint32 beta, qint32 gamma,
                                double drawFaktor, double zoomFaktor, QPoint offset)
{
    auto gleich = [](const RPunkt& a, const RPunkt& b) {
        return IsEqual(a.X, b.X) && IsEqual(a.Y, b.Y) && IsEqual(a.Z, b.Z);
    };
    if (gleich(min, SichtMin) && gleich(max, SichtMax) && alpha == SichtAlpha && beta == SichtBeta &&
        gamma == SichtGamma && IsEqual(drawFaktor, DrawFaktor) && IsEqual(zoomFaktor, ZoomFaktor) &&
        offset == PanOffset)
        return;
    SichtMin = min;
    SichtMax = max;
    SichtAlpha = alpha;
    SichtBeta = beta;
    SichtGamma = gamma;
    DrawFaktor = drawFaktor;
    ZoomFaktor = zoomFaktor;
    VorigerPanOffset = PanOffset;
    PanOffset = offset;
    Redraw(this, false);
}
