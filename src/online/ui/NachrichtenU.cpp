/*
 * Builds the news dialog from a list of messages and reports whether the user marked them as read.
 * ZeigeNachrichtenDialog centres the form on the active window and runs it modally; the form's two
 * buttons end it with accept or reject. The constructor places each widget by hand with a running
 * y, and links become TLinkLabel.
 */
#include "online/ui/NachrichtenU.h"

#include "foundation/Languages.h"
#include "foundation/platformShell.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class handles the event first; then only a left button release counts as a click.
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (OnClick)
        OnClick();
    // OnClick has already run here, also for an empty address. StrictMode turns a malformed
    // address into an invalid QUrl instead of repairing it.
    if (!Adresse.isEmpty())
        OpenUrlChecked(QUrl(Adresse, QUrl::StrictMode));
}

TNachrichtenForm::TNachrichtenForm(const TNachrichten& nachrichten, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NachrichtenForm"));
    setWindowTitle(Translate(QStringLiteral("Neuigkeiten zu Lirbo")));
    constexpr int kBreite = 640;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setGeometry(16, 16, 32, 32);
    // The text column is 640 - 80 = 560 wide; starting at x = 64 it ends at 624, which leaves 16
    // at the right.
    const int spalte = kBreite - 80;
    int y = 16;
    // Measures the text with the font and width it is shown in, then moves y past it, so the calls
    // must follow the order on screen.
    auto label = [&](QLabel* l, const QString& text, const QFont& font) {
        l->setFont(font);
        l->setText(text);
        l->setWordWrap(true);
        const int h = GetTextHoehe(font, text, spalte);
        l->setGeometry(64, y, spalte, h);
        y += h + 4;
    };
    for (const TNachricht& n : nachrichten) {
        y += 14;
        QFont normal = font();
        if (!n.titel.isEmpty()) {
            QFont fett = normal;
            fett.setBold(true);
            label(new QLabel(this), n.titel, fett);
        }
        if (!n.text.isEmpty())
            label(new QLabel(this), n.text, normal);
        if (!n.link.isEmpty()) {
            auto* link = new TLinkLabel(this);
            link->Adresse = n.link;
            QFont unter = normal;
            unter.setUnderline(true);
            label(link, n.link_text.isEmpty() ? n.link : n.link_text, unter);
        }
    }
    y += 20;
    auto* gelesen = new QPushButton(Translate(QStringLiteral("Gelesen")), this);
    gelesen->setObjectName(QStringLiteral("Gelesen"));
    gelesen->setDefault(true);
    gelesen->setGeometry(64, y, 120, 30);
    auto* spaeter = new QPushButton(Translate(QStringLiteral("Später erinnern")), this);
    spaeter->setObjectName(QStringLiteral("SpaeterErinnern"));
    spaeter->setGeometry(192, y, 150, 30);
    connect(gelesen, &QPushButton::clicked, this, &QDialog::accept);
    connect(spaeter, &QPushButton::clicked, this, &QDialog::reject);
    // y is below the last label plus the gap; the buttons and margin take the
    // rest. Only the width is fixed: the window style may add a title bar.
    setFixedWidth(kBreite);
    // The buttons start at y and are 30 high, so y + 46 leaves 16 below them: y = 200 gives a
    // height of 246.
    resize(kBreite, y - 20 + 66);
}

bool ZeigeNachrichtenDialog(const TNachrichten& nachrichten)
{
    QWidget* haupt = QApplication::activeWindow();
    TNachrichtenForm form(nachrichten, haupt);
    if (haupt)
        form.move(haupt->geometry().center() - form.rect().center());
    // Rejecting the dialog gives false, just like "Später erinnern".
    return form.exec() == QDialog::Accepted;
}
