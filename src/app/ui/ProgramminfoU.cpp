/*
 * Builds the about box and shows it. The constructor places the labels from top to bottom at fixed
 * coordinates, without a layout, and takes the window height from the last control. A click on the
 * link label arrives through the event filter and opens the same address constant that the label
 * displays. ShowProgramminfo creates the box for one call and either runs it modally or hands it
 * to the hook.
 */
#include "app/ui/ProgramminfoU.h"

#include "foundation/platformShell.h"
#include "online/Partner.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

const char* const ProgramminfoHersteller = "Nox Werk Software – alle Rechte vorbehalten";
const char* const ProgramminfoKontakt = "Musterstraße 1 · 12345 Musterstadt · Tel. 01234 567890";
const char* const ProgramminfoWebseite = "https://www.example.com/lirbo";

std::function<void(TInfoForm& form)> ProgramminfoZeigenHook;

QPixmap ProgramminfoLogo()
{
    QPixmap bild(375, 79);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // A roof over the name: the ridge line of a gable and its eaves.
    QPainterPath dach;
    // The pen is 7 wide and reaches 3.5 pixels to each side of the path, so corners at x = 6 and y
    // = 70 keep the round caps inside the picture.
    dach.moveTo(6, 70);
    dach.lineTo(48, 12);
    dach.lineTo(90, 70);
    p.setPen(QPen(QColor(178, 34, 34), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(dach);
    p.setPen(QPen(QColor(90, 90, 90), 3));
    p.drawLine(26, 70, 70, 70);
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setPixelSize(50);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRect(104, 0, 271, 79), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Lirbo"));
    return bild;
}

TInfoForm::TInfoForm(const QString& version, const QString& buildDate, QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(QStringLiteral("Programminfo"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette weiss = palette();
    weiss.setColor(QPalette::Window, Qt::white);
    setPalette(weiss);
    constexpr int breite = 440, x = 24;

    Logo = new QLabel(this);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setPixmap(ProgramminfoLogo());
    Logo->setGeometry(x, 16, 375, 79);

    int y = 112;
    // Puts a label at the running y, then moves y down by vor. A step above 22 is also the label's
    // height, otherwise the height is 20: the title at 112 is 38 high, so Partner starts at 150
    // and Hersteller at 172.
    auto zeile = [&](const char* name, const QString& text, int vor) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(x, y, breite - 2 * x, vor > 22 ? vor : 20);
        y += vor;
        return l;
    };
    Titel = zeile("Titel", QStringLiteral("Lirbo ") + version, 38);
    QFont f = Titel->font();
    f.setBold(true);
    f.setPixelSize(20);
    Titel->setFont(f);
    Partner = zeile("Partner", QStringLiteral("Partner-Version: ") + GetPartnerName(), 22);
    QFont fett = Partner->font();
    fett.setBold(true);
    Partner->setFont(fett);
    Hersteller = zeile("Hersteller", QString::fromUtf8(ProgramminfoHersteller), 22);
    Kontakt = zeile("Kontakt", QString::fromUtf8(ProgramminfoKontakt), 22);
    Link = zeile("Link", QString::fromUtf8(ProgramminfoWebseite), 22);
    y += 8;
    Link->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
    QFont unter = Link->font();
    unter.setUnderline(true);
    Link->setFont(unter);
    Link->setCursor(Qt::PointingHandCursor);
    // Shrinks the label from 392 pixels to the width of its text, so that a click in the empty
    // space beside it opens nothing.
    Link->adjustSize();
    Link->installEventFilter(this);
    Erstellt = zeile("Erstellt", QStringLiteral("Erstellt: ") + buildDate, 22);
    Erstellt->setStyleSheet(QStringLiteral("color: rgb(128,128,128);"));

    OKButton = new TBitBtn(bkOK, this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setText(QStringLiteral("OK"));
    OKButton->setDefault(true);
    OKButton->SetCancel(true);
    OKButton->SetModalResult(mrOk);
    OKButton->setGeometry(breite - 114, y + 8, 90, 30);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // With the steps above the button sits at y = 276, which makes the window 276 + 30 + 16 = 322
    // high; a further row moves both.
    setFixedSize(breite, OKButton->y() + OKButton->height() + 16);
    SetTranslated();
}

void TInfoForm::LinkKlick()
{
    OpenUrlChecked(QUrl(QString::fromUtf8(ProgramminfoWebseite)));
}

bool TInfoForm::eventFilter(QObject* watched, QEvent* event)
{
    // QLabel has no clicked signal, so the release of the left button counts as the click and is
    // consumed here.
    if (watched == Link && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        LinkKlick();
        return true;
    }
    return TNoxBaseForm::eventFilter(watched, event);
}

void ShowProgramminfo(const QString& version, const QString& buildDate)
{
    // The box lives only for this call, so a hook must not keep the reference.
    TInfoForm form(version, buildDate);
    if (ProgramminfoZeigenHook)
        ProgramminfoZeigenHook(form);
    else
        form.exec();
}
