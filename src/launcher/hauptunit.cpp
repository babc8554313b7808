/*
 * Builds the launcher's dialog and runs the main program as a child process. Each logo is a TBild
 * whose tooltip doubles as the maker's key: a click hands it to StartMainProgram, which forms the
 * pool path from it. On showing, logos without a pool file are crossed out, disabled and given a
 * longer tooltip, so the tooltip is a valid key only while the logo is enabled. After a successful
 * start the dialog hides, blocks until the child has ended and passes its exit code to Beenden.
 */
#include "launcher/hauptunit.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <cmath>

namespace {

const QString kTitel = QStringLiteral("Dachdämmung Dedirevuvor");
const QString kNichtVerfuegbar = QStringLiteral(" (nicht verfügbar)");
// The program maker, as the build ships it.
const QString kFirma = QStringLiteral("Pelvin Software GmbH · Sparrenweg 7 · 37083 Göttingen");
const QString kEMail = QStringLiteral("info@pelvin.example");
const QString kWeb = QStringLiteral("www.pelvin.example");

// A link label: blue, underlined, the hand cursor.
TBild* Verweis(QWidget* parent, const QString& name, const QString& text, const QString& hinweis, QPoint ort)
{
    auto* l = new TBild(name, parent);
    l->setText(text);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    l->setToolTip(hinweis);
    l->move(ort);
    // Comes after text and font, which decide the size; TForm1 uses the resulting geometry to
    // place the next link.
    l->adjustSize();
    return l;
}

} // namespace

// Built at the first call and kept for the whole run, so references into it stay valid. The
// position in the list gives the object name and the index for Bild.
const QList<THersteller>& Hersteller()
{
    // Invented makers; the second logo is the small square-ish one.
    static const QList<THersteller> liste = {
        {QStringLiteral("Polytherm Nord"), QStringLiteral("POLYTHERM NORD"), {300, 60}, {86, 88}, qRgb(0x1d, 0x4e, 0x89)},
        {QStringLiteral("Isodach"), QStringLiteral("ISODACH"), {150, 62}, {161, 168}, qRgb(0xc2, 0x5b, 0x12)},
        {QStringLiteral("Purafix"), QStringLiteral("PURAFIX"), {300, 60}, {398, 88}, qRgb(0x2e, 0x7d, 0x32)},
        {QStringLiteral("Thermaron"), QStringLiteral("THERMARON"), {300, 60}, {406, 168}, qRgb(0x6a, 0x1b, 0x9a)},
    };
    return liste;
}

// All measures but the pen and the left margin follow the height. At 300 x 60 the name starts at x
// 69 and has 228 pixels, which leaves 3 free on the right.
QImage HerstellerLogo(const THersteller& h)
{
    QImage bild(h.Groesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor farbe = QColor::fromRgb(h.Farbe);
    // A roof mark on the left, the name beside it.
    const int hoehe = h.Groesse.height();
    const QPolygonF dach({QPointF(6, hoehe * 0.62), QPointF(hoehe * 0.55, hoehe * 0.18),
                          QPointF(hoehe * 1.04, hoehe * 0.62)});
    p.setPen(QPen(farbe, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(dach);
    p.fillRect(QRectF(hoehe * 0.25, hoehe * 0.66, hoehe * 0.6, hoehe * 0.16), farbe);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    const QRectF feld(hoehe * 1.15, 0, h.Groesse.width() - hoehe * 1.2, hoehe);
    // As large as the field allows, at most a third of the height.
    for (int pixel = hoehe / 3; pixel > 6; --pixel) {
        // Sizes in pixels keep the text independent of the screen resolution. At height 62 the
        // search starts at 20; a name that fits at no size is left at 7.
        f.setPixelSize(pixel);
        if (QFontMetricsF(f).horizontalAdvance(h.Name) <= feld.width())
            break;
    }
    p.setFont(f);
    p.setPen(farbe);
    p.drawText(feld, Qt::AlignVCenter | Qt::AlignLeft, h.Name);
    return bild;
}

QImage Durchstreichen(const QImage& logo)
{
    const int w = logo.width();
    const int h = logo.height();
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.drawImage(QRect(0, 0, w, h), logo);
    p.setPen(QPen(Qt::red, 6));
    p.setBrush(Qt::NoBrush); // the logo stays readable inside the circle
    // Whole-number division twice: a height of 62 gives 31, then 15.
    const int r = qMin(w, h) / 2 / 2;
    p.drawEllipse(QRect(QPoint(w / 2 - r, h / 2 - r), QPoint(w / 2 + r, h / 2 + r)));
    // Puts both ends of the bar on the circle. For a 300 x 60 logo r is 15 and d about 10.6, so
    // the bar runs from (139, 19) to (161, 41).
    const double d = r * std::cos(M_PI / 4);
    p.drawLine(QPoint(int(std::lround(w / 2.0 - d)), int(std::lround(h / 2.0 - d))),
               QPoint(int(std::lround(w / 2.0 + d)), int(std::lround(h / 2.0 + d))));
    return bild;
}

TBild::TBild(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    // Without tracking, move events would come only with a button held down, and hovering would
    // not change the title.
    setMouseTracking(true);
}

// QLabel would grey the pixmap of a disabled label. Painting it at 0,0 without scaling relies on
// the label having the size of its picture, as TForm1 sets it. Links have no pixmap and keep
// QLabel's own painting.
void TBild::paintEvent(QPaintEvent* e)
{
    // A disabled logo keeps its colours: the red cross says why.
    if (pixmap().isNull()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, pixmap());
}

// Klick runs inside the event handler; for a logo whose program starts, it returns only after that
// program has ended.
void TBild::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && isEnabled() && Klick)
        Klick();
}

void TBild::mouseMoveEvent(QMouseEvent* e)
{
    if (Bewegt)
        Bewegt();
    // Accepted, so that the event does not reach the dialog, whose handler would put the title
    // back at once.
    e->accept();
}

std::function<void(QWidget*, const QString&)> TForm1::FehlerAnzeigen = [](QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, kTitel, text, QMessageBox::Ok);
};

// exit only tells the running event loop to stop and then returns, so a start has to come from
// within that loop.
std::function<void(int)> TForm1::Beenden = [](int code) { QCoreApplication::exit(code); };

// cleanPath drops a trailing slash and one is added again, so both spellings of ordner give the
// same prefix for the paths. The dialog is parent of all the widgets and deletes them.
TForm1::TForm1(const QString& ordner, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ordner(QDir::cleanPath(ordner) + QLatin1Char('/'))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kTitel);
    setFixedSize(792, 317);
    setMouseTracking(true);
    QFont schrift = font();
    schrift.setPointSize(8);
    setFont(schrift);
    for (int i = 0; i < Hersteller().size(); ++i) {
        const THersteller& h = Hersteller()[i];
        auto* bild = new TBild(QStringLiteral("Image%1").arg(i + 1), this);
        bild->setPixmap(QPixmap::fromImage(HerstellerLogo(h)));
        bild->setFixedSize(h.Groesse);
        bild->move(h.Ort);
        bild->setToolTip(h.Schluessel);
        // The tooltip is read at the click, not now; a crossed-out logo, whose tooltip is no key
        // any more, is disabled and does not get this far.
        bild->Klick = [this, bild] { StartMainProgram(bild->toolTip()); };
        bild->Bewegt = [this, bild] { setWindowTitle(bild->toolTip()); };
        m_bilder << bild;
    }
    auto* firma = new QLabel(kFirma, this);
    firma->setObjectName(QStringLiteral("Label18"));
    firma->move(3, 291);
    firma->adjustSize();
    TBild* mail = Verweis(this, QStringLiteral("Label19"), kEMail, QStringLiteral("Schicken Sie uns eine e-mail !"),
                          {546, 291});
    // The address follows the scheme without a blank, or mail programs drop it.
    mail->Klick = [] { QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + kEMail)); };
    TBild* web = Verweis(this, QStringLiteral("Label20"), kWeb, QStringLiteral("Besuchen Sie uns auf unserer Homepage !"),
                         {655, 292});
    web->Klick = [] { QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + kWeb)); };
    // The system font may be wider than the one the places were made for.
    web->move(qMax(web->x(), mail->geometry().right() + 12), web->y());
    auto* zurueck = new QPushButton(QStringLiteral("Zurück zum Hauptmenü"), this);
    zurueck->setObjectName(QStringLiteral("BitBtn1"));
    zurueck->setGeometry(312, 253, 161, 25);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::close);
}

// Four folders up from the launcher: from /opt/x/a/b/c/d it is /opt/x/CAD/Hubrin. cleanPath
// resolves the dots in the text alone and does not look at the disk.
QString TForm1::Hauptprogramm() const
{
    return QDir::cleanPath(m_ordner + QStringLiteral("../../../../CAD/Hubrin"));
}

// Folder and file share the key: Isodach leads to Isodach/Isodach.pl2 below the launcher's folder.
QString TForm1::Poolpfad(const QString& schluessel) const
{
    return m_ordner + schluessel + QLatin1Char('/') + schluessel + QStringLiteral(".pl2");
}

void TForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (const QScreen* s = screen())
        move(s->geometry().width() / 2 - width() / 2, 0);
    // Runs at every show, so the marking has to bear repeated calls.
    MarkMissingMakers();
}

void TForm1::MarkMissingMakers()
{
    for (TBild* bild : m_bilder)
        MarkMissingMaker(bild);
}

// A marked logo is disabled and passed over, or it would get a second cross and suffix. Nothing
// takes the mark back while the dialog lives.
void TForm1::MarkMissingMaker(TBild* bild)
{
    if (bild->objectName().toLower() == QLatin1String("logo") || !bild->isEnabled())
        return;
    const QString schluessel = bild->toolTip();
    if (QFileInfo::exists(Poolpfad(schluessel)))
        return;
    bild->setPixmap(QPixmap::fromImage(Durchstreichen(bild->pixmap().toImage())));
    bild->setToolTip(schluessel + kNichtVerfuegbar);
    bild->setEnabled(false);
}

// kind lives on the stack, and QProcess kills a child that still runs when it is destroyed; hence
// the wait without a time limit.
void TForm1::StartMainProgram(const QString& schluessel)
{
    const QString programm = Hauptprogramm();
    const QString pool = Poolpfad(schluessel);
    QProcess kind;
    // The child uses the launcher's own input and output, so nothing has to be read or passed on
    // here.
    kind.setProcessChannelMode(QProcess::ForwardedChannels);
    kind.setInputChannelMode(QProcess::ForwardedInputChannel);
    kind.start(programm, {pool});
    if (!kind.waitForStarted(-1)) {
        // Quoted for the message only; start passes the pool as one argument, blanks included.
        const QString befehl = QLatin1Char('"') + QDir::toNativeSeparators(programm) + QStringLiteral("\" \"")
                               + QDir::toNativeSeparators(pool) + QLatin1Char('"');
        FehlerAnzeigen(this, befehl + QLatin1Char('\r') + kind.errorString());
        return;
    }
    // Waiting: hidden, and no way back to the choice.
    hide();
    kind.waitForFinished(-1);
    // The exit code is meaningful only after a normal end; a crash is reported as 1.
    const int code = kind.exitStatus() == QProcess::NormalExit ? kind.exitCode() : 1;
    Beenden(code);
}

void TForm1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Over the dialog's own surface the title returns, after a logo had put its key there.
void TForm1::mouseMoveEvent(QMouseEvent* e)
{
    setWindowTitle(kTitel);
    QDialog::mouseMoveEvent(e);
}
