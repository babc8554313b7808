/*
 * Asks which parts of the seam take-off are wanted, then prints them into a preview.
 * ScharenaufmassClick runs the dialog or its hook, reads the checkboxes through Optionen after OK,
 * and hands project and options to the output hook or to SchreibeScharenaufmass. A TFensterZustand
 * surrounds the output, so the viewer is put back on success and on failure alike.
 */
#include "modules/ui/ScharenAufmassOptionenU.h"

#include "app/AufmassAusgabe.h"
#include "app/Zeichenflaeche.h"
#include "foundation/SysUtils.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/Sanduhr.h"
#include "foundation/globals.h"
#include "modules/metalldach_main.h"
#include "modules/ui/ProjektViewerU.h"
#include "project/Projekt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

TScharenAufmassOptionenForm* ScharenAufmassOptionenForm = nullptr;
std::function<int(TScharenAufmassOptionenForm&)> ScharenAufmassOptionenExecHook;
std::function<void(TProjekt&, const TScharenAufmassOptionen&)> ScharenaufmassAusgabeHook;

TScharenAufmassOptionenForm::TScharenAufmassOptionenForm(QWidget* parent)
    : TNoxBaseForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ScharenAufmassOptionenForm"));
    setWindowTitle(QStringLiteral("Scharenaufmaß"));
    auto* haupt = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral(" Ausgabeeinstellungen "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* gruppe = new QVBoxLayout(GroupBox1);
    // Needs GroupBox1 and gruppe to exist already. The order of the calls is the order on screen,
    // and each box starts checked, so a plain OK asks for the whole take-off.
    auto haken = [&](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, GroupBox1);
        c->setObjectName(QLatin1String(name));
        c->setChecked(true);
        gruppe->addWidget(c);
        return c;
    };
    cbUebersicht = haken("cbUebersicht", QStringLiteral("Übersicht ausgeben"));
    cb4Seiten = haken("cb4Seiten", QStringLiteral("4 - Seitenansicht ausgeben"));
    cbJedeschare = haken("cbJedeschare", QStringLiteral("Einzelscharenliste ausgeben"));
    haupt->addWidget(GroupBox1);
    auto* knoepfe = new QHBoxLayout;
    BitBtn1 = new TBitBtn(bkOK, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new TBitBtn(bkCancel, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    haupt->addLayout(knoepfe);
    InitBitBtns(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // adjustSize has to come first, as rect() supplies the final size. On a free area of 1920 x
    // 1040 at the origin, a 300 x 200 dialog moves to (959 - 149, 519 - 99) = (810, 420).
    if (QScreen* schirm = QGuiApplication::primaryScreen())
        move(schirm->availableGeometry().center() - rect().center());
}

TScharenAufmassOptionenForm::~TScharenAufmassOptionenForm() = default;

TScharenAufmassOptionen TScharenAufmassOptionenForm::Optionen() const
{
    // Filled by position: the order here must match the member order of TScharenAufmassOptionen,
    // or the choices change places without a compiler error.
    return {cbUebersicht->isChecked(), cb4Seiten->isChecked(), cbJedeschare->isChecked()};
}

void SchreibeScharenaufmass(TProjekt& projekt, const TScharenAufmassOptionen& optionen)
{
    const QString titel = Translate(QStringLiteral("Scharenaufmaß"));
    const QString pdfDatei = AufmassPdfDatei(projekt, titel);
    TPagePrinter drucker;
    {
        // The inner block ends sanduhr before the preview opens, while drucker lives on outside it
        // because the preview still needs the finished pages.
        TSanduhr sanduhr;
        RichteAufmassDruckerEin(drucker, projekt);
        ScharenaufmassDrucken(projekt, drucker, optionen);
    }
    ZeigeAusgabeVorschau(drucker, titel, pdfDatei);
}

namespace {

// What the take-off changes in the window: its view state and print
// switches, the draw objects (replaced per group) and the hidden surface.
class TFensterZustand {
public:
    TFensterZustand(TProjektViewer& viewer, TProjekt& projekt) : m_viewer(viewer), m_projekt(projekt)
    {
        m_viewer.Image1->hide();
    }
    ~TFensterZustand()
    {
        // Redraw stands last: it needs the restored drawing state, the seam fields registered anew
        // after their draw objects were freed, and a visible Image1.
        m_zeichnung.Wiederherstellen();
        m_projekt.FreeDrawObjects();
        RegisterScharenfelder(m_projekt);
        m_viewer.Image1->show();
        m_viewer.Redraw(false);
    }
    // A copy would run the restoring destructor a second time.
    TFensterZustand(const TFensterZustand&) = delete;
    TFensterZustand& operator=(const TFensterZustand&) = delete;

private:
    TProjektViewer& m_viewer;
    TProjekt& m_projekt;
    TAufmassZeichenzustand m_zeichnung;
    ScopedChange<bool> m_details{AllesZeichnen};
};

} // namespace

void ScharenaufmassClick(TProjektViewer& viewer)
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return;
    TScharenAufmassOptionenForm dialog;
    // Declared after dialog and so destroyed before it: the global pointer gets its former value
    // back while the dialog still exists.
    const ScopedChange<TScharenAufmassOptionenForm*> global(ScharenAufmassOptionenForm, &dialog);
    const int ergebnis = ScharenAufmassOptionenExecHook ? ScharenAufmassOptionenExecHook(dialog) : dialog.exec();
    if (ergebnis != mrOk)
        return;
    const TScharenAufmassOptionen optionen = dialog.Optionen();
    try {
        // Lives inside the try block, so unwinding restores the window before a handler below
        // opens its message.
        TFensterZustand zustand(viewer, *projekt);
        if (ScharenaufmassAusgabeHook)
            ScharenaufmassAusgabeHook(*projekt, optionen);
        else
            SchreibeScharenaufmass(*projekt, optionen);
    } catch (const Exception& e) {
        JournalMessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
    } catch (const std::exception& e) {
        JournalMessageDlg(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, mbOK);
    }
}
