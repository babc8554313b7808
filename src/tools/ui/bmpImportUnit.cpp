/*
 * Scans a picture for pixels that stand out from a background colour and draws the found points in
 * a box below it. BitBtn1Click checks the input, stores what the run needs and starts a timer;
 * ScanSchritt then handles one block of columns per timeout, and ScanEnde closes the run, complete
 * or broken off. The scan fills the first container, the one Punkte returns. Painting and colour
 * picking arrive through eventFilter, because both target widgets are plain Qt widgets.
 */
#include "tools/ui/bmpImportUnit.h"

#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/Bilddatei.h"
#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Columns per step of the event loop: small enough for a live progress bar.
constexpr int kSpaltenJeSchritt = 64;

// The points are drawn from above, fitted into the box, without touching
// the main drawing's view.
void ZeichnePunkte(QPainter& painter, const QRect& rect, TCADBase& punkte)
{
    // The view is held in globals, so angles, factors and limits are wrapped before FitViewScale3D
    // and Paint use them; a global left out here could carry the preview's value into the main
    // drawing.
    const ScopedChange<qint32> a(SichtAlpha, 0), b(SichtBeta, -90), g(SichtGamma, 0);
    const ScopedChange<double> f(DrawFaktor), z(ZoomFaktor, 1.0);
    const ScopedChange<QPoint> p(PanOffset, QPoint());
    const ScopedChange<RPunkt> mn(SichtMin), mx(SichtMax);
    FitViewScale3D(rect, &punkte, 1.42);
    QPainterCanvas canvas(painter);
    punkte.Paint(rect, canvas);
}

} // namespace

TBMPImportForm::TBMPImportForm(QWidget* parent) : QDialog(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("BMPImportForm"));
    setWindowTitle(Translate(QStringLiteral("Pixeldaten importieren")));
    setSizeGripEnabled(true);
    resize(760, 560);
    for (auto& c : m_punkte)
        c = std::make_unique<TCADBase>();

    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    haupt->addLayout(oben, 1);
    auto* links = new QVBoxLayout;
    oben->addLayout(links, 1);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedHeight(192);
    // Top-left alignment without scaling makes label coordinates equal picture coordinates, which
    // the colour picking in eventFilter relies on.
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->installEventFilter(this);
    links->addWidget(Image1);
    PaintBox1 = new QWidget(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->installEventFilter(this);
    links->addWidget(PaintBox1, 1);

    auto* rechts = new QGridLayout;
    oben->addLayout(rechts);
    auto feld = [&](int zeile, const QString& text) {
        rechts->addWidget(new QLabel(Translate(text), this), zeile, 0);
        auto* e = new QLineEdit(QStringLiteral("5"), this);
        e->setMaximumWidth(60);
        rechts->addWidget(e, zeile, 1);
        return e;
    };
    Edit1 = feld(0, QStringLiteral("Abstand Rot +/-"));
    Edit2 = feld(1, QStringLiteral("Abstand Grün +/-"));
    Edit3 = feld(2, QStringLiteral("Abstand Blau +/-"));
    Button1 = new QPushButton(Translate(QStringLiteral("Hintergrundfarbe festlegen")), this);
    rechts->addWidget(Button1, 3, 0, 1, 2);
    BitBtn1 = new QPushButton(Translate(QStringLiteral("Import starten")), this);
    rechts->addWidget(BitBtn1, 4, 0, 1, 2);
    auto zaehler = [&](int zeile, const QString& text) {
        rechts->addWidget(new QLabel(Translate(text), this), zeile, 0);
        auto* l = new QLabel(QStringLiteral("0"), this);
        rechts->addWidget(l, zeile, 1);
        return l;
    };
    ScannedPoints = zaehler(5, QStringLiteral("Erkannte Punkte"));
    PanelCount = zaehler(6, QStringLiteral("Erkannte Flächen"));
    LineCount = zaehler(7, QStringLiteral("Erkannte Linien"));
    PointCount = zaehler(8, QStringLiteral("Verbleibende Punkte"));
    rechts->setRowStretch(9, 1);

    auto* unten = new QHBoxLayout;
    haupt->addLayout(unten);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setValue(0);
    unten->addWidget(ProgressBar1, 1);
    Doing = new QLabel(Translate(QStringLiteral("Warte auf Anwender")), this);
    unten->addWidget(Doing);

    connect(Button1, &QPushButton::clicked, this, &TBMPImportForm::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TBMPImportForm::BitBtn1Click);
    // With interval 0 the timer fires once the event loop has worked off its pending events, so
    // painting and input get their turn between two blocks.
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &TBMPImportForm::ScanSchritt);
}

// Defined here because the unique_ptr members need the complete TCADBase, which the header only
// forward-declares.
TBMPImportForm::~TBMPImportForm() = default;

void TBMPImportForm::LoadBitmap(const QString& datei)
{
    if (!QFileInfo::exists(datei))
        return;
    m_datei = datei;
    SetBild(BildDateiLesen(datei));
}

void TBMPImportForm::SetBild(const QImage& bild)
{
    m_bild = bild;
    Image1->setPixmap(bild.isNull() ? QPixmap() : QPixmap::fromImage(bild));
}

void TBMPImportForm::Button1Click() { m_pickModus = true; }

bool TBMPImportForm::ScanLaeuft() const { return m_timer->isActive(); }

void TBMPImportForm::Leeren()
{
    for (auto& c : m_punkte)
        c->Clear();
}

void TBMPImportForm::BitBtn1Click()
{
    // The disabled button stops clicks, but a direct call during a scan would clear the points and
    // restart at column 0.
    if (ScanLaeuft())
        return;
    // Read into a local first, so a field that cannot be read leaves m_toleranz as it was. The
    // checks also come before Leeren, so a refused start keeps the points of the previous scan.
    TScanToleranz t;
    if (!ScanToleranzLesen(Edit1->text(), t.Rot) || !ScanToleranzLesen(Edit2->text(), t.Gruen)
        || !ScanToleranzLesen(Edit3->text(), t.Blau)) {
        JournalMessageDlg(Translate(QStringLiteral("Die Toleranzen sind hexadezimal einzugeben (0 bis FF).")),
                          TMsgDlgType::mtError, mbOK);
        return;
    }
    const QString zuGross = ScanBildPruefen(m_bild);
    if (!zuGross.isEmpty()) {
        JournalMessageDlg(zuGross, TMsgDlgType::mtError, mbOK);
        return;
    }
    Leeren();
    m_toleranz = t;
    m_scanBild = ScanBild(m_bild);
    m_hoehe = Image1->height();
    m_naechsteSpalte = 0;
    // The bar counts column indexes: a width of 150 gives 0 to 149, and max keeps a width of 0
    // from giving -1.
    ProgressBar1->setRange(0, std::max(0, m_bild.width() - 1));
    ProgressBar1->setValue(0);
    Doing->setText(Translate(QStringLiteral("Scanne Pixeldaten ...")));
    BitBtn1->setEnabled(false);
    Button1->setEnabled(false);
    m_timer->start();
}

void TBMPImportForm::ScanSchritt()
{
    // The end column is exclusive, and min cuts the last block: a width of 150 runs as 0 to 64, 64
    // to 128 and 128 to 150, and the third step ends the scan.
    const int bis = std::min(m_scanBild.width(), m_naechsteSpalte + kSpaltenJeSchritt);
    ProgressBar1->setValue(m_naechsteSpalte);
    if (!ScanSpalten(m_scanBild, m_hintergrund, m_toleranz, m_naechsteSpalte, bis, m_hoehe, *m_punkte[0])) {
        ScanEnde(false);
        return;
    }
    m_naechsteSpalte = bis;
    if (m_naechsteSpalte >= m_scanBild.width())
        ScanEnde(true);
}

void TBMPImportForm::ScanEnde(bool vollstaendig)
{
    // Stopped before the message below, so no further step starts while it is shown.
    m_timer->stop();
    m_scanBild = QImage();
    BitBtn1->setEnabled(true);
    Button1->setEnabled(true);
    if (!vollstaendig) {
        Leeren();
        ScannedPoints->setText(QStringLiteral("0"));
        Doing->setText(Translate(QStringLiteral("Warte auf Anwender")));
        PaintBox1->update();
        JournalMessageDlg(Translate(QStringLiteral("Mehr als 1.000.000 Punkte erkannt - bitte die Hintergrundfarbe "
                                                   "festlegen oder die Toleranzen vergrößern.")),
                          TMsgDlgType::mtError, mbOK);
        return;
    }
    // ScanSchritt sets the bar to the start of a block, such as 128 of 149, so the full value has
    // to be set here.
    ProgressBar1->setValue(ProgressBar1->maximum());
    for (int i = 0; i < Punkte().Count(); ++i)
        Punkte().Child(i)->SetSelected(true);
    Doing->setText(Translate(QStringLiteral("Finde Linien ...")));
    ScannedPoints->setText(QString::number(Punkte().Count()));
    PaintBox1->update();
}

void TBMPImportForm::PaintBox1Paint()
{
    QPainter painter(PaintBox1);
    painter.fillRect(PaintBox1->rect(), Qt::white);
    const QRect rect = PaintBox1->rect();
    for (auto& c : m_punkte)
        if (c->Count() > 0)
            ZeichnePunkte(painter, rect, *c);
}

bool TBMPImportForm::eventFilter(QObject* watched, QEvent* event)
{
    // Qt allows painting on a widget only while its paint event is delivered, and this filter runs
    // inside that delivery. Returning true keeps the event from PaintBox1's own handler.
    if (watched == PaintBox1 && event->type() == QEvent::Paint) {
        PaintBox1Paint();
        return true;
    }
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress && m_pickModus) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A press beside the picture keeps the old background colour but still ends the pick mode,
        // so Button1 is needed again for another try.
        if (m_bild.valid(p))
            m_hintergrund = m_bild.pixel(p);
        m_pickModus = false;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
