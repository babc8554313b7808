/*
 * Runs the sign-up for news about new versions, from the offer at start or the help-menu item to
 * the stored answer. Both ways lead through ShowMailabfrage, which shows the modal form and reads
 * its result: mrOk after a successful sign-up, mrNo for a refusal, anything else for no decision.
 * The form stays open until a sign-up succeeds or the user leaves it. One shared helper object
 * holds the menu item and the switch for the start offer, and its caption is refreshed whenever
 * the stored state may have changed.
 */
#include "online/ui/MailabfrageU.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/platformShell.h"
#include "online/HttpsClient.h"
#include "online/Kontaktdaten.h"
#include "online/Nachrichten.h"
#include "online/ui/NachrichtenU.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

std::function<int(TMailabfrageForm&)> MailabfrageExecHook;

namespace {

QString T(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

// The quoted word is the caption of the sign-up button, which is how consent is given; change the
// two together.
QString EinwilligungsText()
{
    return T("Mit „Eintragen“ bist Du einverstanden, dass Pelvin Dir Infos zu neuen Versionen von Lirbo per E-Mail "
             "schickt. Dafür speichern wir Deine Mailadresse, Deinen Namen, den Zeitpunkt der Anmeldung und eine "
             "Kennung dieser Installation und legen Dir einen kostenlosen Zugang zur Lirbo-Akademie an, die ein "
             "externer E-Learning-Anbieter für uns betreibt. Abmelden kannst Du Dich jederzeit über den Link in "
             "jeder Mail oder im Menü Hilfe. Mehr in unserer Datenschutzerklärung:");
}

// The privacy page only as https; anything else shows no link.
QString DatenschutzAdresse()
{
    // StrictMode leaves a malformed address as an invalid QUrl instead of repairing it. An empty
    // result makes the form leave out the link label.
    const QString seite = OnlineSettings().DatenschutzSeite.trimmed();
    return IsWebAddress(QUrl(seite, QUrl::StrictMode), true) ? seite : QString();
}

} // namespace

TMailabfrageForm::TMailabfrageForm(const QString& quelle, QWidget* parent) : QDialog(parent), m_quelle(quelle)
{
    setObjectName(QStringLiteral("MailabfrageForm"));
    setWindowTitle(T("Lirbo – Infos zu neuen Versionen"));
    // The line height, measured at a width of 10000 so that nothing wraps, is the unit for
    // margins, gaps and widths, so the form scales with its font. A measured height of 18 gives u
    // = 16, a margin of 19 and a text width of 576.
    const int u = GetTextHoehe(font(), QStringLiteral("Ägy"), 10000) - 2;
    const int rand = qRound(1.2 * u);
    const int textbreite = 36 * u;

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(rand, rand, rand, rand);
    // Ties the window to the layout's size hint, so the user cannot resize it and the labels need
    // sizes that fit from the start.
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    // Adds one wrapped paragraph; a size of 0 points keeps the dialog's own. The height is
    // measured with the very font the label gets, otherwise the wrapped text could be cut off.
    auto text = [&](const QString& inhalt, double punkte, bool fett) {
        auto* l = new QLabel(inhalt, this);
        QFont f = font();
        if (punkte > 0)
            f.setPointSizeF(punkte);
        f.setBold(fett);
        l->setFont(f);
        l->setWordWrap(true);
        l->setFixedSize(textbreite, GetTextHoehe(f, inhalt, textbreite));
        haupt->addWidget(l);
        return l;
    };
    text(T("Bleib auf dem Laufenden"), 13, true);
    text(T("Trag Deine Mailadresse ein, dann sagen wir Dir Bescheid, wenn es eine neue Version von Lirbo gibt – mit "
           "dem, was neu ist, und dem Link zum Download.")
             + QLatin1Char(' ') + T("Dazu bekommst Du einen kostenlosen Zugang zur Lirbo-Akademie mit den Lernvideos."),
         0, false);
    haupt->addSpacing(u);

    auto* raster = new QGridLayout;
    raster->setVerticalSpacing(u);
    const QStringList kontakt = LoadKontaktdaten();
    const QStringList namen{T("Deine Mailadresse"), T("Vorname"), T("Nachname")};
    int labelbreite = 0;
    for (const QString& n : namen)
        labelbreite = qMax(labelbreite, fontMetrics().horizontalAdvance(n));
    QLineEdit* felder[3];
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(namen[i], this);
        l->setFixedWidth(labelbreite + u);
        // value() yields an empty string beyond the end, so a missing or short contact list leaves
        // the remaining fields blank. The order is mail address, first name, last name.
        felder[i] = new QLineEdit(kontakt.value(i), this);
        raster->addWidget(l, i, 0);
        raster->addWidget(felder[i], i, 1);
    }
    m_email = felder[0];
    m_vorname = felder[1];
    m_nachname = felder[2];
    haupt->addLayout(raster);
    haupt->addSpacing(u);

    text(EinwilligungsText(), 8, false);
    const QString adresse = DatenschutzAdresse();
    if (!adresse.isEmpty()) {
        auto* link = new TLinkLabel(this);
        link->Adresse = adresse;
        QFont f = font();
        f.setPointSizeF(8);
        f.setUnderline(true);
        link->setFont(f);
        link->setText(adresse);
        link->setFixedSize(textbreite, GetTextHoehe(f, adresse, textbreite));
        haupt->addWidget(link);
        m_link = link;
    }
    text(T("Du findest diese Abfrage später jederzeit im Menü Hilfe."), 8, false);
    haupt->addSpacing(u);

    auto* leiste = new QHBoxLayout;
    leiste->addStretch(1);
    m_eintragen = new QPushButton(T("Eintragen"), this);
    m_eintragen->setDefault(true);
    auto* nein = new QPushButton(T("Nein danke"), this);
    nein->setAutoDefault(false);
    const int knopf = qMax(fontMetrics().horizontalAdvance(m_eintragen->text()),
                           fontMetrics().horizontalAdvance(nein->text()))
        + 3 * u;
    for (QPushButton* b : {m_eintragen, nein}) {
        b->setFixedWidth(knopf);
        leiste->addWidget(b);
    }
    haupt->addLayout(leiste);

    // Called once directly because textChanged reports later changes only; a prefilled address
    // enables the button at once. Blanks alone count as empty.
    const auto pruefen = [this] { m_eintragen->setEnabled(!m_email->text().trimmed().isEmpty()); };
    pruefen();
    connect(m_email, &QLineEdit::textChanged, this, pruefen);
    connect(m_eintragen, &QPushButton::clicked, this, &TMailabfrageForm::Eintragen);
    // Ends with mrNo, the one result that ShowMailabfrage records as a refusal.
    connect(nein, &QPushButton::clicked, this, [this] { done(mrNo); });
    m_email->setFocus();
}

void TMailabfrageForm::keyPressEvent(QKeyEvent* event)
{
    // QDialog itself would answer Esc with reject(), whose result is not recorded as a refusal.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        done(mrNo);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closes the form on success alone. After the other outcomes the typed data stays, and the focus
// goes to the field to correct where one is known.
void TMailabfrageForm::Eintragen()
{
    QString meldung;
    const TAnmeldeErgebnis e =
        MailabfrageEintragen(m_email->text(), m_vorname->text(), m_nachname->text(), m_quelle, meldung);
    switch (e) {
    case TAnmeldeErgebnis::Angemeldet:
        JournalMessageDlg(meldung, TMsgDlgType::mtInformation, mbOK);
        done(mrOk);
        return;
    case TAnmeldeErgebnis::AdresseUngueltig:
        JournalMessageDlg(meldung, TMsgDlgType::mtWarning, mbOK);
        m_email->setFocus();
        return;
    // The first blank name field gets the focus: with "Eva" as first name and no last name, that
    // is the last name.
    case TAnmeldeErgebnis::NameFehlt:
        JournalMessageDlg(meldung, TMsgDlgType::mtWarning, mbOK);
        (m_vorname->text().trimmed().isEmpty() ? m_vorname : m_nachname)->setFocus();
        return;
    case TAnmeldeErgebnis::Fehlgeschlagen:
        JournalMessageDlg(meldung, TMsgDlgType::mtWarning, mbOK);
        return;
    }
}

// Created on first use and shared, so the menu item and the start offer see the same state.
TMailabfrageHelfer& MailabfrageHelfer()
{
    static TMailabfrageHelfer helfer;
    return helfer;
}

void TMailabfrageHelfer::UpdateCaption()
{
    // Item is a QPointer and turns null when the menu deletes its action, so a late call does
    // nothing.
    if (Item)
        Item->setText(MailabfrageMenueText());
}

// The stored state picks the meaning of the click: sign up when not signed up, otherwise sign off
// after a question. A failed sign-off leaves the caption as it was.
void TMailabfrageHelfer::MenueClick()
{
    if (!MailabfrageAngemeldet()) {
        ShowMailabfrage(QStringLiteral("hilfe"));
        return;
    }
    if (JournalMessageDlg(T("Infos zu neuen Versionen abbestellen?"), TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    QString meldung;
    if (MailabfrageAbmelden(meldung)) {
        UpdateCaption();
        JournalMessageDlg(meldung, TMsgDlgType::mtInformation, mbOK);
    } else {
        JournalMessageDlg(meldung, TMsgDlgType::mtWarning, mbOK);
    }
}

void AddMailabfrageMenue(QMenu* menue, int position)
{
    TMailabfrageHelfer& h = MailabfrageHelfer();
    // A second call is ignored while the item exists. Once its menu is destroyed, the item can be
    // added again.
    if (!menue || h.Item)
        return;
    auto* item = new QAction(MailabfrageMenueText(), menue);
    item->setObjectName(QStringLiteral("MailabfrageInfos1"));
    QObject::connect(item, &QAction::triggered, item, [] { MailabfrageHelfer().MenueClick(); });
    const QList<QAction*> items = menue->actions();
    // In a menu of 5 actions, position 2 inserts before the third one, while 5 or -1 appends.
    if (position < 0 || position >= items.size())
        menue->addAction(item);
    else
        menue->insertAction(items[position], item);
    h.Item = item;
    h.UpdateCaption();
}

bool ShowMailabfrage(const QString& quelle)
{
    QWidget* haupt = QApplication::activeWindow();
    TMailabfrageForm form(quelle, haupt);
    // The final size must be known before centring, since both branches below subtract half of it.
    form.adjustSize();
    if (haupt && haupt->isVisible())
        form.move(haupt->geometry().center() - form.rect().center());
    else if (QScreen* s = form.screen())
        form.move(s->availableGeometry().center() - form.rect().center());
    const int result = MailabfrageExecHook ? MailabfrageExecHook(form) : form.exec();
    // Closing by the title bar records nothing here, so the offer at start can still come up
    // later.
    if (result == mrNo)
        SetMailabfrageStandWennLeer(QStringLiteral("abgelehnt"));
    MailabfrageHelfer().UpdateCaption();
    return result == mrOk;
}

// Checks whether an offer is allowed, then queues it with a zero timer, so the modal dialog opens
// from the event loop and does not hold up the caller.
void StartMailabfrage(QWidget* hauptfenster)
{
    try {
        if (!MailabfrageHelfer().StartangebotAn || !MailabfrageStartErlaubt(QCoreApplication::arguments()))
            return;
        // The window may be destroyed before the timer fires; the QPointer is then null where a
        // plain pointer would dangle.
        const QPointer<QWidget> fenster(hauptfenster);
        QTimer::singleShot(0, qApp, [fenster] {
            // Needs its own try, as the outer one has long been left when the timer fires. A
            // failed offer is dropped quietly, and no exception reaches the event loop.
            try {
                // Tested when the timer fires, because by then the program may be closing, the
                // window hidden or an answer already stored.
                if (QCoreApplication::closingDown() || !fenster || !fenster->isVisible()
                    || !MailabfrageStand().isEmpty())
                    return;
                ShowMailabfrage(QStringLiteral("erststart"));
            } catch (...) {
            }
        });
    } catch (...) {
    }
}
