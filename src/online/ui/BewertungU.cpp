/*
 * Builds a form that sends a star rating with an optional picture of the drawing area, and a
 * window for voting on submitted projects. Both can be opened from the entries AddBewertungMenue
 * inserts; the widget to photograph is kept in one shared pointer and grabbed when the rating form
 * opens. On sending, the form collects its fields, has them checked, submits them and closes
 * itself on success. The voting window starts empty and needs LoadVotingRunden after construction;
 * its list items refer to m_zeilen by index. Service calls are synchronous, their results being
 * used directly afterwards.
 */
#include "online/ui/BewertungU.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/globals.h"
#include "foundation/platformShell.h"
#include "online/Anhaenge.h"
#include "online/HttpsClient.h"
#include "foundation/Sanduhr.h"

#include <QAction>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The literals are decoded as UTF-8 before the lookup, so umlauts reach Translate intact. The
// German text itself is the lookup key, so rewording a literal also changes its key.
QString T(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

// Smallest width and height in pixels that still counts as a picture: 20 is accepted, 19 is not.
constexpr int kMinBild = 20;
// Counted in QString units (UTF-16), so a character outside the basic plane, such as an emoji,
// uses two.
constexpr int kMaxText = 3000;
constexpr int kInhaltBreite = 660;
// Pictures of the vote are screenshots; anything needing more is no picture.
constexpr int kBildSpeicherMB = 64;
constexpr int kZeilenTeiler = 100000;

// The one menu component of the program: the picture source it photographs.
QPointer<QWidget>& Bildquelle()
{
    // QPointer turns null when the widget is destroyed, so a menu entry triggered later gets no
    // source instead of a dangling pointer.
    static QPointer<QWidget> quelle;
    return quelle;
}

// Limits the height to the free screen area less 8 pixels and centres the window there. With 860
// wanted and 768 free the window becomes 760 high; the width is not limited.
void FensterAnpassen(QDialog* d, int breite, int hoehe)
{
    const QScreen* s = d->screen();
    const QRect frei = s ? s->availableGeometry() : QRect(0, 0, breite, hoehe + 8);
    d->resize(breite, std::min(hoehe, frei.height() - 8));
    // Needs the new size, so it has to follow resize: the offset is half of the window's current
    // rectangle.
    d->move(frei.center() - d->rect().center());
}

QLabel* Ueberschrift(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    // Scales relative to the inherited font, so headings follow the user's font size: 10 points
    // become 13.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

QLabel* Hinweis(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #555555;"));
    return l;
}

// Button ids are the star counts 1 to 5, so checkedId can be used as the rating directly. Nothing
// is preselected, and checkedId is then -1.
QButtonGroup* SternWahl(QWidget* parent, QVBoxLayout* layout, const QString& frage)
{
    layout->addWidget(new QLabel(frage, parent));
    auto* zeile = new QHBoxLayout;
    // The group also keeps the two star questions apart: their radio buttons share one parent and
    // would otherwise exclude each other across both rows.
    auto* gruppe = new QButtonGroup(parent);
    const char* texte[] = {"1 Stern", "2 Sterne", "3 Sterne", "4 Sterne", "5 Sterne"};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(T(texte[i]), parent);
        gruppe->addButton(r, i + 1);
        zeile->addWidget(r);
    }
    zeile->addStretch(1);
    layout->addLayout(zeile);
    return gruppe;
}

QPlainTextEdit* TextBox(QWidget* parent, const QString& platzhalter)
{
    auto* t = new QPlainTextEdit(parent);
    t->setPlaceholderText(platzhalter);
    t->setFixedHeight(80);
    // QPlainTextEdit has no length limit of its own, so surplus text is cut after the change.
    // setPlainText raises textChanged again; that nested call finds exactly kMaxText units and
    // stops. The cursor goes to the end because setPlainText puts it at the start.
    QObject::connect(t, &QPlainTextEdit::textChanged, t, [t] {
        if (t->toPlainText().size() > kMaxText) {
            t->setPlainText(t->toPlainText().left(kMaxText));
            t->moveCursor(QTextCursor::End);
        }
    });
    return t;
}

QByteArray AlsPng(const QImage& bild)
{
    QByteArray png;
    // The buffer writes directly into png, which therefore holds the encoded file once save
    // returns. A null image leaves it empty.
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return png;
}

} // namespace

// A null image is the signal for "no picture" and the rating form adapts its texts and checkbox to
// it.
QImage ErfasseProjektbild(QWidget* quelle)
{
    if (!quelle || !quelle->isVisible())
        return {};
    // The contents rectangle leaves out the widget's frame, so no border ends up in the picture.
    const QRect innen = quelle->contentsRect();
    if (innen.width() < kMinBild || innen.height() < kMinBild)
        return {};
    return quelle->grab(innen).toImage().convertToFormat(QImage::Format_RGB888);
}

QImage LadeProjektbild(const QString& datei)
{
    QImageReader leser(datei);
    // Must be set before read, which does the decoding. An image of 4000 x 4000 pixels at 4 bytes
    // needs about 61 MB and passes; 5000 x 5000 needs about 95 MB, and read returns a null image.
    leser.setAllocationLimit(kBildSpeicherMB);
    return leser.read();
}

// Keeps the picture at full size for sending; the label further down gets a reduced copy at most.
TBewertungForm::TBewertungForm(const QImage& bild, QWidget* parent)
    : QDialog(parent)
    , m_bildOriginal(bild)
{
    // The form deletes itself when closed or rejected, so it has to be created with new, as
    // OpenBewertung does, and must not live on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T("Lirbo bewerten / Projekt zeigen"));
    auto* haupt = new QVBoxLayout(this);
    auto* bereich = new QScrollArea(this);
    bereich->setWidgetResizable(true);
    auto* inhalt = new QWidget(bereich);
    // The extra 24 pixels leave room for the layout margins beside the picture label of fixed
    // width.
    inhalt->setMaximumWidth(kInhaltBreite + 24);
    auto* l = new QVBoxLayout(inhalt);

    l->addWidget(Ueberschrift(T("Wie war Dein BETA-Test?"), inhalt));
    l->addWidget(Hinweis(T("Du hast Lirbo in der BETA-Test-Aktion ausprobiert - danke! Sag uns ehrlich, was gut war und "
                           "was besser werden muss. Und wenn Du magst, zeig uns Dein Projekt."),
                         inhalt));
    l->addWidget(Ueberschrift(T("Teil 1 - Deine Bewertung"), inhalt));
    m_sterne = SternWahl(inhalt, l, T("Wie gefällt Dir Lirbo?"));
    m_text = TextBox(inhalt, T("Wofür nutzt Du Lirbo, was spart Dir Zeit, was fehlt Dir noch?"));
    l->addWidget(m_text);
    m_unterstuetzung = SternWahl(inhalt, l, T("Wie gut wurdest Du in der BETA-Testphase unterstützt?"));
    m_unterstuetzungText = TextBox(inhalt, T("Was war hilfreich, was hat gefehlt? (Webinar, Kurzvideos, "
                                             "Rechtsklick-Hilfe, Akademie, Antworten auf Fehlerberichte ...)"));
    l->addWidget(m_unterstuetzungText);
    m_veroeffentlichen =
        new QCheckBox(T("Pelvin darf meine Bewertung mit Name, Firma und Ort zeigen (erst nach Prüfung)."), inhalt);
    l->addWidget(m_veroeffentlichen);
    l->addWidget(Hinweis(T("Für die Bewertung gibt es nichts zu gewinnen und nichts zu verlieren - wir möchten Deine "
                           "ehrliche Meinung, gerade auch Kritik."),
                         inhalt));

    l->addWidget(Ueberschrift(T("Teil 2 - Zeig Dein Projekt (freiwillig)"), inhalt));
    m_bildSenden = new QCheckBox(T("Dieses Bild meines aktuellen Projekts mitsenden"), inhalt);
    // Ticked in advance when there is a picture. The user can still tick it without one;
    // SendBewertung takes that back.
    m_bildSenden->setChecked(!bild.isNull());
    l->addWidget(m_bildSenden);
    m_bild = new QLabel(inhalt);
    m_bild->setFixedSize(kInhaltBreite, 260);
    m_bild->setAlignment(Qt::AlignCenter);
    if (!bild.isNull()) {
        // Shrinks but never enlarges. A 1600 x 900 picture is limited by the height of 260 and
        // becomes about 462 x 260; one of 300 x 200 is shown as it is.
        const bool groesser = bild.width() > m_bild->width() || bild.height() > m_bild->height();
        const QImage klein = groesser ? bild.scaled(m_bild->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation) : bild;
        m_bild->setPixmap(QPixmap::fromImage(klein));
    }
    l->addWidget(m_bild);
    m_bildHinweis = Hinweis(
        bild.isNull() ? T("Es ist gerade kein Projekt zu sehen. Öffne Dein Projekt und ruf diese Seite erneut auf.")
                      : T("Das Bild zeigt Deine aktuelle Ansicht. Für ein schöneres Bild schließ dieses Fenster, dreh "
                          "Dein Projekt in 3D (Strg + linke Maustaste ziehen) und öffne es dann wieder."),
        inhalt);
    l->addWidget(m_bildHinweis);
    l->addWidget(new QLabel(T("Titel (freiwillig), z. B. \"Walmdach mit zwei Schleppgauben\""), inhalt));
    m_titel = new QLineEdit(inhalt);
    m_titel->setMaxLength(120);
    l->addWidget(m_titel);
    m_besonderes = TextBox(inhalt, T("Was war das Besondere? (freiwillig)"));
    l->addWidget(m_besonderes);
    m_voting = new QCheckBox(T("Ja, ich nehme mit diesem Projekt am wöchentlichen Voting für das beste Kundenprojekt "
                               "teil."),
                             inhalt);
    m_interview = new QCheckBox(T("Falls ich gewinne, bin ich gern zu einem 2-minütigen Online-Interview bereit."), inhalt);
    l->addWidget(m_voting);
    l->addWidget(m_interview);
    l->addWidget(Hinweis(T("So läuft es: Wir sammeln die Projekte einer Woche, ohne sie vorab zu zeigen. Am Montag "
                           "erscheinen alle zusammen in der Voting-Galerie, abgestimmt wird bis Sonntag 24 Uhr."),
                         inhalt));
    l->addWidget(Hinweis(T("Der Gewinner bekommt Lirbo geschenkt plus ein Jahr Projektunterstützung bei kniffligen "
                           "Bauvorhaben und wird am Montag in unseren sozialen Medien vorgestellt."),
                         inhalt));
    auto* link = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:#c00000\">") + T("Teilnahmebedingungen ansehen")
                                + QStringLiteral("</a>"),
                            inhalt);
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &QLabel::linkActivated, this, [] {
        // Read at the click, not when the form is built, so a host changed meanwhile is used. With
        // an empty host the link does nothing.
        const QString host = OnlineSettings().DownloadHost.trimmed();
        if (!host.isEmpty())
            OpenUrlChecked(QUrl(QStringLiteral("https://") + host + QStringLiteral("/bewerten/teilnahme.html")), true);
    });
    l->addWidget(link);
    l->addWidget(Ueberschrift(T("Von wem? (freiwillig)"), inhalt));
    auto* form = new QFormLayout;
    // trimmed removes the joining space when the first or last name is empty.
    m_name = new QLineEdit((UserSettings.Vorname + QLatin1Char(' ') + UserSettings.Name).trimmed(), inhalt);
    m_firma = new QLineEdit(inhalt);
    m_ort = new QLineEdit(inhalt);
    // AnwenderEMail takes precedence; EMail fills in when it is empty.
    m_email = new QLineEdit(UserSettings.AnwenderEMail.isEmpty() ? UserSettings.EMail : UserSettings.AnwenderEMail,
                            inhalt);
    m_email->setMaxLength(200);
    form->addRow(T("Dein Name"), m_name);
    form->addRow(T("Firma"), m_firma);
    form->addRow(T("Ort"), m_ort);
    auto* emailLabel = new QLabel(T("E-Mail (fürs Voting nötig, wird nicht gezeigt)"), inhalt);
    emailLabel->setWordWrap(true);
    form->addRow(emailLabel, m_email);
    l->addLayout(form);
    l->addStretch(1);
    bereich->setWidget(inhalt);
    haupt->addWidget(bereich, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_abschicken = new QPushButton(T("Abschicken"), this);
    m_abschicken->setDefault(true);
    auto* abbrechen = new QPushButton(T("Abbrechen"), this);
    knoepfe->addWidget(m_abschicken);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);
    connect(m_abschicken, &QPushButton::clicked, this, &TBewertungForm::SendBewertung);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    FensterAnpassen(this, 720, 860);
    // Puts the keyboard at the first question. Focus alone does not tick the button, so the rating
    // stays unset.
    if (QAbstractButton* erste = m_sterne->button(1))
        erste->setFocus();
}

// Copies the fields as typed, without checking them; PruefeBewertung judges the result later.
TBewertungEingaben TBewertungForm::Eingaben() const
{
    TBewertungEingaben e;
    // checkedId is -1 while no star is chosen, which becomes 0 here, so 0 means "not rated".
    e.Sterne = std::max(0, m_sterne->checkedId());
    e.Text = m_text->toPlainText();
    e.Unterstuetzung = std::max(0, m_unterstuetzung->checkedId());
    e.UnterstuetzungText = m_unterstuetzungText->toPlainText();
    e.Veroeffentlichen = m_veroeffentlichen->isChecked();
    e.BildSenden = m_bildSenden->isChecked();
    // Encodes the full-size original, not the preview, and skips the PNG work when the box is not
    // ticked.
    if (e.BildSenden && !m_bildOriginal.isNull())
        e.BildPng = AlsPng(m_bildOriginal);
    e.ProjektTitel = m_titel->text();
    e.ProjektText = m_besonderes->toPlainText();
    e.Voting = m_voting->isChecked();
    e.Interview = m_interview->isChecked();
    e.Name = m_name->text();
    e.Firma = m_firma->text();
    e.Ort = m_ort->text();
    e.EMail = m_email->text();
    return e;
}

// Checks first, then sends. Every failure leaves the form open with its entries, so the user can
// correct or retry; success ends in close.
void TBewertungForm::SendBewertung()
{
    TBewertungEingaben e = Eingaben();
    // Done before the check, so that PruefeBewertung and the service see a ticked box only
    // together with a picture.
    if (e.BildSenden && m_bildOriginal.isNull())
        e.BildSenden = false;
    const TBewertungMangel mangel = PruefeBewertung(e);
    if (mangel != TBewertungMangel::Keiner) {
        JournalMessageDlg(BewertungMangelText(mangel), TMsgDlgType::mtInformation, mbOK);
        // For this shortcoming the cursor goes straight to the field that has to be filled in.
        if (mangel == TBewertungMangel::VotingOhneEMail)
            m_email->setFocus();
        return;
    }
    // Stops a second click from sending the rating twice. After success it stays disabled, since
    // the form closes anyway.
    m_abschicken->setEnabled(false);
    TBewertungsAntwort antwort;
    QString fehler;
    bool ok = false;
    {
        // The inner block ends the object's life before any message dialog opens below.
        TSanduhr warten;
        ok = SendeBewertung(e, antwort, fehler);
    }
    if (!ok) {
        m_abschicken->setEnabled(true);
        JournalMessageDlg(fehler, TMsgDlgType::mtWarning, mbOK);
        return;
    }
    // A portal address in the answer turns the thank-you message into a question; without one the
    // message is just shown.
    if (!antwort.PortalUrl.isEmpty()) {
        if (JournalMessageDlg(antwort.Meldung + QStringLiteral("\r\n\r\n")
                                  + T("Magst Du Deine Bewertung auch auf einem Bewertungsportal teilen? Dort hilft sie "
                                      "anderen Dachdeckern. Dein Text liegt dann schon in der Zwischenablage."),
                              TMsgDlgType::mtConfirmation, mbYesNo)
            == mrYes) {
            // The clipboard is replaced only after a yes and only by real text; a rating made of
            // stars alone leaves its contents as they were.
            const QString text = e.Text.trimmed();
            if (!text.isEmpty())
                QGuiApplication::clipboard()->setText(text);
            OpenUrlChecked(QUrl(antwort.PortalUrl), true);
        }
    } else {
        JournalMessageDlg(antwort.Meldung, TMsgDlgType::mtInformation, mbOK);
    }
    // Triggers the deletion requested by WA_DeleteOnClose, so nothing may use the form after this.
    close();
}

// Builds the controls only and contacts no service; the rows come from LoadVotingRunden.
TVotingForm::TVotingForm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(T("Projekt der Woche - abstimmen"));
    auto* l = new QVBoxLayout(this);
    m_kopf = new QLabel(T("Hier stehen jeden Montag alle Projekte der Vorwoche zur Wahl, abgestimmt wird bis Sonntag 24 "
                          "Uhr. Der Gewinner bekommt Lirbo geschenkt plus ein Jahr Projektunterstützung. Du hast je "
                          "Runde eine Stimme."),
                        this);
    m_kopf->setWordWrap(true);
    l->addWidget(m_kopf);
    auto* mitte = new QHBoxLayout;
    m_liste = new QTreeWidget(this);
    m_liste->setRootIsDecorated(false);
    m_liste->setFixedWidth(420);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setHeaderLabels({T("Runde"), T("Projekt"), T("Von")});
    m_liste->setColumnWidth(0, 110);
    m_liste->setColumnWidth(1, 190);
    m_liste->setColumnWidth(2, 110);
    mitte->addWidget(m_liste);
    auto* rechts = new QVBoxLayout;
    m_bild = new QLabel(this);
    m_bild->setAlignment(Qt::AlignCenter);
    // The explicit minimum replaces the one QLabel derives from its pixmap, so a large picture
    // does not keep the window from being made smaller.
    m_bild->setMinimumSize(200, 200);
    rechts->addWidget(m_bild, 1);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setFixedHeight(80);
    rechts->addWidget(m_text);
    mitte->addLayout(rechts, 1);
    l->addLayout(mitte, 1);
    auto* knoepfe = new QHBoxLayout;
    m_stimmen = new QPushButton(T("Für dieses Projekt stimmen"), this);
    // Enabled by ZeileGewaehlt once a row is current.
    m_stimmen->setEnabled(false);
    auto* einreichen = new QPushButton(T("Eigenes Projekt einreichen ..."), this);
    auto* browser = new QPushButton(T("Im Browser ansehen"), this);
    knoepfe->addWidget(m_stimmen);
    knoepfe->addWidget(einreichen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(browser);
    // Also where no title bar offers a close box.
    auto* schliessen = new QPushButton(T("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("btSchliessen"));
    knoepfe->addWidget(schliessen);
    l->addLayout(knoepfe);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_liste, &QTreeWidget::itemSelectionChanged, this, &TVotingForm::ZeileGewaehlt);
    connect(m_stimmen, &QPushButton::clicked, this, &TVotingForm::Abstimmen);
    // Asks for the source at the click, so a widget stored or destroyed after the window was built
    // is taken into account.
    connect(einreichen, &QPushButton::clicked, this, [] { OpenBewertung(Bildquelle()); });
    connect(browser, &QPushButton::clicked, this, [] {
        const QString host = OnlineSettings().ServiceHost.trimmed();
        if (!host.isEmpty())
            OpenUrlChecked(QUrl(QStringLiteral("https://") + host + QStringLiteral("/projekte")), true);
    });
    FensterAnpassen(this, 980, 640);
}

// Fetches the candidates anew and rebuilds the list. Called before the window is shown and again
// after each vote that was sent.
void TVotingForm::LoadVotingRunden()
{
    m_liste->clear();
    m_zeilen.clear();
    QString fehler;
    bool ok = false;
    {
        TSanduhr warten;
        ok = LadeVotingRunden(m_zeilen, fehler);
    }
    // The error takes the place of the introduction in the header label, and no rows are added.
    if (!ok) {
        m_kopf->setText(fehler);
        return;
    }
    for (size_t i = 0; i < m_zeilen.size(); ++i) {
        auto* item = new QTreeWidgetItem(m_liste, {m_zeilen[i].Runde, m_zeilen[i].Titel, m_zeilen[i].Von});
        // Each item carries its index into m_zeilen. Whoever reorders or refills the vector must
        // rebuild the list too, or a vote would go to another project.
        item->setData(0, Qt::UserRole, int(i));
    }
    if (m_zeilen.empty())
        m_kopf->setText(T("Gerade stehen keine Projekte zur Wahl. Reich doch Dein eigenes ein!"));
}

// Shows text and picture of the current row. The old picture is cleared first, so an early return
// for a missing or failed picture does not leave another project's picture standing.
void TVotingForm::ZeileGewaehlt()
{
    QTreeWidgetItem* item = m_liste->currentItem();
    // -1 stands for no current row; 0 is a valid index, the first project.
    const int i = item ? item->data(0, Qt::UserRole).toInt() : -1;
    m_stimmen->setEnabled(i >= 0);
    m_bild->clear();
    if (i < 0 || size_t(i) >= m_zeilen.size())
        return;
    const TVotingZeile& z = m_zeilen[size_t(i)];
    m_text->setPlainText(z.Titel + QLatin1Char('\n') + z.Text);
    if (z.BildUrl.isEmpty())
        return;
    TSanduhr warten;
    // The name is built from the candidate's id, so each project has its own file: id 42 is first
    // stored as lirbo_projekt_42.bin.
    const QString basis = EigenerTempOrdner() + QStringLiteral("/lirbo_projekt_") + QString::number(z.KandidatId);
    QString fehler;
    if (!DownloadAnhang(z.BildUrl, basis + QStringLiteral(".bin"), fehler))
        return;
    QFile roh(basis + QStringLiteral(".bin"));
    QByteArray anfang;
    // Two bytes are enough for ProjektbildEndung to choose the ending from the content instead of
    // the address. If the file cannot be opened, it gets an empty array.
    if (roh.open(QIODevice::ReadOnly))
        anfang = roh.read(2);
    // Windows does not rename a file that is still open, so this comes before the rename.
    roh.close();
    m_bildDatei = basis + ProjektbildEndung(anfang);
    // QFile::rename does not overwrite. Without this, choosing the same project a second time
    // would fail on the file left from the first.
    QFile::remove(m_bildDatei);
    if (!QFile::rename(basis + QStringLiteral(".bin"), m_bildDatei))
        return;
    const QImage bild = LadeProjektbild(m_bildDatei);
    // Fits the label's size at this moment, enlarging small pictures too; resizing the window
    // later does not rescale it. A file that cannot be decoded leaves the label empty.
    if (!bild.isNull())
        m_bild->setPixmap(QPixmap::fromImage(
            bild.scaled(m_bild->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Votes for the current row, using the round and candidate ids from m_zeilen. The service's
// message or the error is shown, whichever applies.
void TVotingForm::Abstimmen()
{
    QTreeWidgetItem* item = m_liste->currentItem();
    const int i = item ? item->data(0, Qt::UserRole).toInt() : -1;
    if (i < 0 || size_t(i) >= m_zeilen.size())
        return;
    QString meldung, fehler;
    bool ok = false;
    {
        TSanduhr warten;
        ok = SendeProjektStimme(m_zeilen[size_t(i)].RundeId, m_zeilen[size_t(i)].KandidatId, meldung, fehler);
    }
    JournalMessageDlg(ok ? meldung : fehler, ok ? TMsgDlgType::mtInformation : TMsgDlgType::mtWarning, mbOK);
    // Reloads after a failure as well, so the list matches the service again. This replaces
    // m_zeilen, so i is no longer valid afterwards.
    LoadVotingRunden();
}

void AddBewertungMenue(QMenu* menue, int position, QWidget* bildquelle)
{
    // Stored before the early returns, so a repeated call changes the source even though the
    // entries already exist, or when there is no menu.
    Bildquelle() = bildquelle;
    if (!menue)
        return;
    const QString bewerten = T("Lirbo bewerten / Projekt zeigen ...");
    // An existing entry is recognised by its translated text, which keeps repeated calls from
    // adding the pair twice.
    for (QAction* a : menue->actions())
        if (a->text() == bewerten)
            return;
    const QList<QAction*> vorhanden = menue->actions();
    // A negative or too large position gives null, and insertAction then appends at the end.
    QAction* vor = position >= 0 && position < vorhanden.size() ? vorhanden[position] : nullptr;
    auto* b = new QAction(bewerten, menue);
    b->setObjectName(QStringLiteral("Bewerten1"));
    auto* v = new QAction(T("Projekt der Woche - abstimmen ..."), menue);
    v->setObjectName(QStringLiteral("ProjektVoting1"));
    // Both go before the same action, so they keep this order: position 2 puts them at 2 and 3 and
    // moves the former entry to 4.
    menue->insertAction(vor, b);
    menue->insertAction(vor, v);
    QObject::connect(b, &QAction::triggered, menue, [] { OpenBewertung(Bildquelle()); });
    QObject::connect(v, &QAction::triggered, menue, [menue] { ShowVoting(menue->window()); });
}

// Shows the form without blocking and leaves its deletion to the form. Without a source it opens
// with neither picture nor parent.
void OpenBewertung(QWidget* bildquelle)
{
    auto* form = new TBewertungForm(ErfasseProjektbild(bildquelle), bildquelle ? bildquelle->window() : nullptr);
    form->show();
}

void ShowVoting(QWidget* parent)
{
    TVotingForm form(parent);
    // Loading comes before exec, which blocks until the window is closed, so the window appears
    // with its rows already in place.
    form.LoadVotingRunden();
    form.exec();
}
