/*
 * Collects a wish or fault report with attachments and sends it to the server. The static Show
 * methods keep one form open at a time and are reached through hooks. Aufbauen creates the widgets
 * and wires the recorder, whose files land in the same attachment list as the chosen ones;
 * Einpassen then fits the window to the screen. SendeRueckmeldung checks the input, posts the
 * text, and uploads the attachments under the id from the answer. While it runs, m_sendetGerade
 * blocks both a second send and closing.
 */
#include "online/ui/RueckmeldungU.h"

#include "foundation/Languages.h"
#include "foundation/globals.h"
#include "online/Aufnahmen.h"
#include "online/OnlineFensterSlots.h"
#include "online/Rueckmeldung.h"
#include "foundation/Sanduhr.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

// The form deletes itself on close, so this is a QPointer: it becomes null with the form and never
// dangles.
QPointer<TRueckmeldungForm> TRueckmeldungForm::s_instanz;

namespace {

// Width and least assumed height of the form at 100 %; Einpassen scales the width and decides the
// real height.
constexpr int kBreite = 700;
constexpr int kHoehe = 960;
constexpr int kMaxTitel = 120;
constexpr int kMaxBeschreibung = 4000;
constexpr int kMaxLinks = 2000;
// The boxes that give up height on a small screen, down to these minima.
constexpr int kBeschreibungHoehe = 180, kBeschreibungMin = 60;
constexpr int kAnhaengeHoehe = 80, kAnhaengeMin = 40;
constexpr int kLinksHoehe = 56, kLinksMin = 36;
constexpr int kMaxProzent = 125;
// Bold section headings; their text height in pixels at 100 %.
constexpr int kUeberschriftPixel = 16;

// The German text itself is what Translate receives, so rewording a literal also changes what is
// looked up. The literals are UTF-8 because of the umlauts.
QString T(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

QLabel* Ueberschrift(const QString& text)
{
    auto* l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(kUeberschriftPixel);
    l->setFont(f);
    return l;
}

QLabel* Hinweis(const QString& text)
{
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #555555"));
    return l;
}

// A plain text box that keeps at most `max` characters.
QPlainTextEdit* Textfeld(const char* name, int max, int hoehe)
{
    auto* e = new QPlainTextEdit;
    e->setObjectName(QLatin1String(name));
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setFixedHeight(hoehe);
    // setPlainText fires textChanged again, but the text then fits and the nested call returns at
    // once. The cursor is read before, as setPlainText resets it. With max 4000 and a full box, a
    // character typed at position 10 stays and the last one drops off; a cursor beyond the limit
    // lands at 4000.
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, max] {
        const QString text = e->toPlainText();
        if (text.size() <= max)
            return;
        QTextCursor c = e->textCursor();
        const int pos = qMin(c.position(), max);
        e->setPlainText(text.left(max));
        c = e->textCursor();
        c.setPosition(pos);
        e->setTextCursor(c);
    });
    return e;
}

QPushButton* Knopf(const char* name, const QString& text)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default, so Enter would press whichever has the focus.
    // With that off here, btSenden remains the default button.
    b->setAutoDefault(false);
    return b;
}

TModalResult StandardZustimmungsFrage(const QString& titel, const QString& text)
{
    QMessageBox box(QMessageBox::Question, titel, text, QMessageBox::NoButton, TRueckmeldungForm::Instanz());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QPushButton* ja = box.addButton(T("Ja, andere dürfen mitlesen"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(T("Nein, nur für Euch"), QMessageBox::NoRole);
    box.exec();
    // With custom buttons the result of exec() does not tell which one was pressed, so the clicked
    // button itself is compared.
    if (box.clickedButton() == ja)
        return mrYes;
    if (box.clickedButton() == nein)
        return mrNo;
    return mrCancel;
}

} // namespace

// Replaceable from outside, so the question can be answered without a message box.
// SendeRueckmeldung treats an empty function like mrCancel.
std::function<TModalResult(const QString&, const QString&)> TRueckmeldungForm::ZustimmungsFrage =
    StandardZustimmungsFrage;

TRueckmeldungForm* TRueckmeldungForm::Instanz()
{
    return s_instanz.data();
}

TRueckmeldungForm::TRueckmeldungForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("RueckmeldungForm"));
    // Closing destroys the form. Code that runs the event loop must therefore hold a QPointer and
    // check it before touching members again.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(T("Wunsch oder Fehler melden"));
    QFont f = font();
    f.setPointSize(9);
    setFont(f);
    // The order matters: AnBildschirmAnpassen measures the layouts and boxes that Aufbauen
    // creates.
    Aufbauen();
    AnBildschirmAnpassen();
}

TRueckmeldungForm::~TRueckmeldungForm()
{
    // A form that was constructed directly and never registered must not clear the entry of the
    // registered one.
    if (s_instanz == this)
        s_instanz = nullptr;
}

void TRueckmeldungForm::Aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    haupt->setSpacing(4);
    // The form scrolls where the screen is too low for it; the status and
    // the buttons below stay in sight.
    m_inhalt = new QWidget;
    m_inhalt->setObjectName(QStringLiteral("Inhalt"));
    auto* inhalt = new QVBoxLayout(m_inhalt);
    inhalt->setContentsMargins(0, 0, 0, 0);
    inhalt->setSpacing(4);
    m_rollen = new QScrollArea;
    m_rollen->setObjectName(QStringLiteral("Rollbereich"));
    m_rollen->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the scroll area, so the wrapped hints break at the visible
    // edge; this matters because the horizontal scroll bar is off.
    m_rollen->setWidgetResizable(true);
    m_rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rollen->setWidget(m_inhalt);
    haupt->addWidget(m_rollen, 1);

    inhalt->addWidget(Ueberschrift(T("Was möchtest Du uns mitteilen?")));
    m_wunsch = new QRadioButton(T("einen Wunsch (neue Funktion, Verbesserung)"));
    m_wunsch->setObjectName(QStringLiteral("rbWunsch"));
    m_fehler = new QRadioButton(T("einen Fehler"));
    m_fehler->setObjectName(QStringLiteral("rbFehler"));
    // Neither button is checked at first. The form can thus open without a kind, and
    // SendeRueckmeldung insists on a choice.
    m_art = new QButtonGroup(this);
    m_art->addButton(m_wunsch);
    m_art->addButton(m_fehler);
    inhalt->addWidget(m_wunsch);
    inhalt->addWidget(m_fehler);

    inhalt->addWidget(Ueberschrift(T("Kurzer Titel")));
    m_titel = new QLineEdit;
    m_titel->setObjectName(QStringLiteral("edTitel"));
    m_titel->setMaxLength(kMaxTitel);
    inhalt->addWidget(m_titel);

    inhalt->addWidget(Ueberschrift(T("Beschreibung")));
    m_beschreibungHinweis =
        Hinweis(T("Bitte beschreib, was Du getan hast, was passiert ist und was Du erwartet hättest."));
    m_beschreibungHinweis->setObjectName(QStringLiteral("lbBeschreibungHinweis"));
    inhalt->addWidget(m_beschreibungHinweis);
    m_beschreibung = Textfeld("mmBeschreibung", kMaxBeschreibung, kBeschreibungHoehe);
    inhalt->addWidget(m_beschreibung);
    // The dictation of the other platform has no counterpart here.
    QPushButton* diktat = Knopf("btDiktat", T("Sprechen statt tippen (Windows-Diktat)"));
    diktat->setToolTip(T("Windows schreibt mit, was Du sagst."));
    diktat->setVisible(false);
    inhalt->addWidget(diktat);

    inhalt->addWidget(Ueberschrift(T("Info-Links")));
    inhalt->addWidget(Hinweis(T("Eine Internetadresse je Zeile, z. B. Hersteller- oder Normseite")));
    m_links = Textfeld("mmLinks", kMaxLinks, kLinksHoehe);
    inhalt->addWidget(m_links);

    inhalt->addWidget(Ueberschrift(T("Anhänge")));
    m_anhangInfo = new QLabel;
    m_anhangInfo->setObjectName(QStringLiteral("lbAnhangInfo"));
    inhalt->addWidget(m_anhangInfo);
    m_anhaenge = new QListWidget;
    m_anhaenge->setObjectName(QStringLiteral("lbAnhaenge"));
    m_anhaenge->setSelectionMode(QAbstractItemView::SingleSelection);
    m_anhaenge->setFixedHeight(kAnhaengeHoehe);
    inhalt->addWidget(m_anhaenge);
    auto* anhangKnoepfe = new QHBoxLayout;
    QPushButton* anhaengen = Knopf("btAnhaengen", T("Datei anhängen ..."));
    QPushButton* bildschirm = Knopf("btBildschirm", T("Bildschirm aufnehmen"));
    QPushButton* ton = Knopf("btTon", T("Ton aufnehmen"));
    m_bildschirm = bildschirm;
    m_ton = ton;
    // Wide enough for its caption while recording, so the row does not jump.
    ton->setText(T("Ton-Aufnahme beenden"));
    ton->setMinimumWidth(ton->sizeHint().width());
    ton->setText(T("Ton aufnehmen"));
    QPushButton* entfernen = Knopf("btEntfernen", T("Entfernen"));
    for (QPushButton* b : {anhaengen, bildschirm, ton, entfernen})
        anhangKnoepfe->addWidget(b);
    anhangKnoepfe->addStretch();
    inhalt->addLayout(anhangKnoepfe);
    QLabel* aufnahmeHinweis = Hinweis(T("Die Bildschirmaufnahme nimmt den Ton mit auf - Du kannst dabei sprechen."));
    aufnahmeHinweis->setObjectName(QStringLiteral("lbAufnahmeHinweis"));
    inhalt->addWidget(aufnahmeHinweis);

    inhalt->addWidget(Ueberschrift(T("Freigabe und Kontakt")));
    m_zustimmung = new QCheckBox(T("Ich bin einverstanden, dass andere BETA-Tester diesen Beitrag ansehen können."));
    m_zustimmung->setObjectName(QStringLiteral("cbZustimmung"));
    inhalt->addWidget(m_zustimmung);
    inhalt->addWidget(Hinweis(T("Beschreibung, Links und Anhänge werden erst nach unserer Freigabe gezeigt. Ohne "
                               "Haken geht der Beitrag nur an uns.")));
    auto* kontakt = new QFormLayout;
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("edName"));
    m_email = new QLineEdit;
    m_email->setObjectName(QStringLiteral("edEMail"));
    kontakt->addRow(T("Dein Name"), m_name);
    kontakt->addRow(T("E-Mail für Rückfragen"), m_email);
    inhalt->addLayout(kontakt);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lbStatus"));
    haupt->addWidget(m_status);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    m_senden = new QPushButton(T("Senden"));
    m_senden->setObjectName(QStringLiteral("btSenden"));
    m_senden->setDefault(true);
    m_abbrechen = Knopf("btAbbrechen", T("Abbrechen"));
    knoepfe->addWidget(m_senden);
    knoepfe->addWidget(m_abbrechen);
    haupt->addLayout(knoepfe);

    // Connecting one button is enough: in the exclusive group, choosing the wish unchecks the
    // fault button, which toggles it as well.
    connect(m_fehler, &QRadioButton::toggled, this, [this] { ZeigeArtHinweis(); });
    connect(anhaengen, &QPushButton::clicked, this, [this] { DateiAnhaengenClick(); });
    connect(entfernen, &QPushButton::clicked, this, [this] { EntfernenClick(); });
    m_aufnahmen = new TAufnahmen(this);
    // The recorder hands over its files by this callback, so recordings pass the same duplicate
    // check as files from the file dialog.
    m_aufnahmen->Anhaengen = [this](const QString& datei) { AnhangHinzufuegen(datei); };
    m_aufnahmen->Status = [this](const QString& text) { m_status->setText(text); };
    m_aufnahmen->TonGeaendert = [this](bool laeuft) {
        m_ton->setText(laeuft ? T("Ton-Aufnahme beenden") : T("Ton aufnehmen"));
    };
    // The form is minimised while the screen recorder runs and returns when it ends. The button
    // stays disabled meanwhile, so no second click can reach the recorder.
    m_aufnahmen->RecorderGeaendert = [this](bool laeuft) {
        m_bildschirm->setEnabled(!laeuft);
        if (laeuft)
            showMinimized();
        else
            BringNachVorn();
    };
    connect(ton, &QPushButton::clicked, this, [this] { m_aufnahmen->TonaufnahmeKnopf(); });
    connect(bildschirm, &QPushButton::clicked, this, [this] { m_aufnahmen->BildschirmaufnahmeKnopf(); });
    connect(m_senden, &QPushButton::clicked, this, [this] { SendeRueckmeldung(); });
    // Goes through close() so that closeEvent can refuse during a send and end a running sound
    // recording.
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::close);

    // An empty first or last name leaves no stray blank, thanks to trimmed(). The user settings
    // come first, with AnwenderEMail before EMail; the stored defaults then fill only the field
    // that is still empty, so a name from the settings can stand beside a stored address.
    QString name = (UserSettings.Vorname + QLatin1Char(' ') + UserSettings.Name).trimmed();
    QString email = UserSettings.AnwenderEMail.trimmed();
    if (email.isEmpty())
        email = UserSettings.EMail.trimmed();
    if (name.isEmpty() || email.isEmpty()) {
        QString vorgabeName, vorgabeEMail;
        LeseRueckmeldungVorgabe(vorgabeName, vorgabeEMail);
        if (name.isEmpty())
            name = vorgabeName;
        if (email.isEmpty())
            email = vorgabeEMail;
    }
    m_name->setText(name);
    m_email->setText(email);
    ZeigeArtHinweis();
    AktualisiereAnhangInfo();
    m_titel->setFocus();
}

// The height the dialog would need without scrolling: the size hint of the scroll area is swapped
// for that of its whole content. For example, a dialog hint of 700 with 600 for the scroll area
// and 900 for the content gives 1000. The content layout is activated first so that changed box
// heights and hidden labels are counted.
int TRueckmeldungForm::natuerlicheHoehe() const
{
    m_inhalt->layout()->activate();
    return layout()->sizeHint().height() - m_rollen->sizeHint().height() + m_inhalt->sizeHint().height();
}

void TRueckmeldungForm::AnBildschirmAnpassen()
{
    const QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without a screen the assumed work area is 968, which leaves exactly kHoehe after the 8
    // pixels that Einpassen holds back.
    Einpassen(bildschirm ? bildschirm->availableGeometry().height() : kHoehe + 8);
    if (bildschirm) {
        const QRect r = bildschirm->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

// Picks a scale for large screens, then takes height from the boxes on small ones, and lets the
// scroll area absorb the rest. The sizes are scaled from the constants, not from the current fonts
// and heights, so a second run does not enlarge them twice.
void TRueckmeldungForm::Einpassen(int arbeitsflaeche)
{
    const int frei = arbeitsflaeche - 8;
    layout()->activate();
    const int natuerlich = qMax(kHoehe, natuerlicheHoehe());
    struct Kasten {
        QWidget* w;
        int hoehe, min;
    };
    const Kasten kaesten[] = {{m_beschreibung, kBeschreibungHoehe, kBeschreibungMin},
                              {m_anhaenge, kAnhaengeHoehe, kAnhaengeMin},
                              {m_links, kLinksHoehe, kLinksMin}};
    // The height with all three boxes at their minimum, 120 + 40 + 20 = 180 less than the natural
    // one. The scale is based on it, so the text may grow at the expense of the boxes. With 960
    // natural, 780 remain: 800 free pixels give 102 %, 1032 give 132 %, which is capped at 125.
    int kleinste = natuerlich;
    for (const Kasten& k : kaesten)
        kleinste -= k.hoehe - k.min;
    int prozent = qMin(kMaxProzent, frei * 100 / qMax(1, kleinste));
    if (prozent > 100) {
        // A tall screen: everything a little larger, as the user sees it best.
        QFont f = font();
        f.setPointSizeF(9.0 * prozent / 100.0);
        setFont(f);
        // Headings carry their own pixel size and so do not follow the font of the form. Labels
        // sized in points report -1 here and are left alone, since they inherit the new font. At
        // 125 % a heading grows from 16 to 20 pixels.
        for (QLabel* l : findChildren<QLabel*>())
            if (l->font().pixelSize() > 0) {
                QFont lf = l->font();
                lf.setPixelSize(qRound(double(kUeberschriftPixel) * prozent / 100.0));
                l->setFont(lf);
            }
        for (const Kasten& k : kaesten)
            k.w->setFixedHeight(qRound(double(k.hoehe) * prozent / 100.0));
    } else {
        // A low screen never scales the text below 100 %; only the boxes shrink, in the loop
        // further down.
        prozent = 100;
    }
    const int breite = qRound(double(kBreite) * prozent / 100.0);
    // Measured again, because fonts and box heights may just have changed and the real height does
    // not grow exactly with the percentage.
    layout()->activate();
    int hoehe = natuerlicheHoehe();
    // A small screen: the boxes give up height, in this order, so that the
    // attachments and the buttons stay in sight.
    int zuviel = hoehe - frei;
    for (const Kasten& k : kaesten) {
        if (zuviel <= 0)
            break;
        // setFixedHeight sets minimum and maximum alike, so maximumHeight() is the current height.
        // With 150 pixels too many at 100 %, the description gives 120 (180 to 60), the
        // attachments give 30 (80 to 50), and the links keep their 56.
        const int ab = qMin(zuviel, k.w->maximumHeight() - k.min);
        if (ab > 0) {
            k.w->setFixedHeight(k.w->maximumHeight() - ab);
            zuviel -= ab;
            hoehe -= ab;
        }
    }
    // What still does not fit scrolls.
    setFixedSize(breite, qMin(hoehe, frei));
}

// The hint is shown for faults only. Showing it adds to the height that natuerlicheHoehe measures.
void TRueckmeldungForm::ZeigeArtHinweis()
{
    m_beschreibungHinweis->setVisible(m_fehler->isChecked());
}

// A text other than "wunsch" or "fehler" leaves the choice as it is, at first open.
void TRueckmeldungForm::SetArt(const QString& art)
{
    if (art == QLatin1String("wunsch"))
        m_wunsch->setChecked(true);
    else if (art == QLatin1String("fehler"))
        m_fehler->setChecked(true);
    ZeigeArtHinweis();
}

// Empty names and paths already listed are ignored. Paths are compared as plain text, so the same
// file spelled differently is a second entry.
void TRueckmeldungForm::AnhangHinzufuegen(const QString& datei)
{
    if (!datei.isEmpty() && !Anhaenge().contains(datei))
        m_anhaenge->addItem(datei);
    AktualisiereAnhangInfo();
}

// The list widget is the only store of the attachments: each item's text is the path that is later
// uploaded, so it must not be shortened for display.
QStringList TRueckmeldungForm::Anhaenge() const
{
    QStringList liste;
    for (int i = 0; i < m_anhaenge->count(); ++i)
        liste << m_anhaenge->item(i)->text();
    return liste;
}

void TRueckmeldungForm::AktualisiereAnhangInfo()
{
    m_anhangInfo->setText(AnhangInfoText(Anhaenge()));
}

void TRueckmeldungForm::DateiAnhaengenClick()
{
    const QStringList dateien = QFileDialog::getOpenFileNames(
        this, T("Datei anhängen"), QString(),
        T("Alle unterstützten Dateien") + QStringLiteral(" (*.mp4 *.mkv *.avi *.mov *.webm *.wav *.mp3 *.m4a *.ogg "
                                                        "*.png *.jpg *.jpeg *.gif *.bmp *.pdf *.txt *.doc *.docx *.xls "
                                                        "*.xlsx *.zip *.cad *.zxml *.log);;")
            + T("Alle Dateien") + QStringLiteral(" (*)"));
    for (const QString& d : dateien)
        AnhangHinzufuegen(d);
}

void TRueckmeldungForm::EntfernenClick()
{
    // Deleting the item also takes it out of the list widget. With nothing selected, currentItem()
    // is null and the list stays as it is.
    if (QListWidgetItem* item = m_anhaenge->currentItem())
        delete item;
    AktualisiereAnhangInfo();
}

// The checks come first and return with the form untouched by the send. After that the report is
// posted, the attachments follow one by one, and the form closes. Message boxes, and the progress
// callback during uploads, let events through, hence the flag against a second call.
void TRueckmeldungForm::SendeRueckmeldung()
{
    if (m_sendetGerade)
        return;
    if (!m_wunsch->isChecked() && !m_fehler->isChecked()) {
        JournalMessageDlg(T("Bitte wähle, ob es ein Wunsch oder ein Fehler ist."), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (m_titel->text().trimmed().isEmpty() || m_beschreibung->toPlainText().trimmed().isEmpty()) {
        JournalMessageDlg(T("Bitte gib einen Titel und eine Beschreibung ein."), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // A running sound recording ends first, so that it goes with the report.
    m_aufnahmen->BeendeTonaufnahme();
    // This copy is what is measured, announced in the request and uploaded; later changes to the
    // list have no effect on the running send. A total of exactly MaxAnhaengeBytes still passes.
    const QStringList dateien = Anhaenge();
    if (AnhaengeGesamt(dateien) > MaxAnhaengeBytes) {
        JournalMessageDlg(T("Die Anhänge sind zusammen größer als 300 MB. Bitte einen Teil entfernen."),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (!m_zustimmung->isChecked()) {
        const QString frage =
            T("Du hast den Haken bei \"Ich bin einverstanden, dass andere BETA-Tester diesen Beitrag ansehen "
              "können\" nicht gesetzt. Wenn andere Tester Deinen Beitrag sehen, können sie ihn unterstützen, "
              "ergänzen oder ihre eigene Lösung beitragen. Dein Name und Deine E-Mail-Adresse werden dabei nicht "
              "gezeigt.")
            + QStringLiteral("\r\n\r\n") + T("Handle wie ein Korvalen! Einer für alle - alle für Einen!");
        // mrYes sets the box, which is read again below for the request. mrNo sends without
        // consent, and any other answer abandons the send with all entries kept.
        const TModalResult antwort = ZustimmungsFrage ? ZustimmungsFrage(T("Darf die Gemeinschaft mitlesen?"), frage)
                                                      : mrCancel;
        if (antwort == mrYes)
            m_zustimmung->setChecked(true);
        else if (antwort != mrNo)
            return;
    }

    // The form may be destroyed while events are processed during the send. From here on members
    // may be used only after checking this pointer; the locals r and dateien remain valid without
    // the form.
    const QPointer<TRueckmeldungForm> selbst(this);
    m_sendetGerade = true;
    m_senden->setEnabled(false);
    TRueckmeldung r;
    r.Wunsch = m_wunsch->isChecked();
    r.Titel = m_titel->text();
    r.Text = m_beschreibung->toPlainText();
    r.Links = m_links->toPlainText();
    r.Zustimmung = m_zustimmung->isChecked();
    // Announces the uploads, which SchliesseRueckmeldungAb concludes below; both depend on the
    // same list being non-empty.
    r.AnhaengeFolgen = !dateien.isEmpty();
    r.Name = m_name->text();
    r.EMail = m_email->text();
    std::optional<TJson> antwort;
    QString fehler;
    TSanduhr warten;
    const bool ok = ServicePost(QStringLiteral("/api/rueckmeldung"), BaueRueckmeldungsAnfrage(r), antwort, fehler,
                                15000);
    warten.Ende();
    if (!selbst)
        return;
    if (!ok) {
        // The form stays open with everything entered, ready for another try.
        m_sendetGerade = false;
        m_senden->setEnabled(true);
        JournalMessageDlg(fehler, TMsgDlgType::mtWarning, mbOK);
        return;
    }
    QString meldung = antwort ? JsonText(*antwort, "meldung") : QString();
    if (meldung.isEmpty())
        meldung = T("Vielen Dank.");
    const qint64 id = antwort ? JsonGanzzahl(*antwort, "id").value_or(0) : 0;
    // Stored as soon as the report is accepted, regardless of how the uploads turn out.
    SpeichereRueckmeldungVorgabe(r.Name.trimmed(), r.EMail.trimmed());

    QString fehlgeschlagen;
    // Captures the guarded pointer by value instead of this, so a call after the form is gone does
    // no harm and the uploads go on. Processing events repaints the status text, while user input
    // is held back.
    const TUploadFortschritt fortschritt = [selbst](const QString& text) {
        if (selbst)
            selbst->m_status->setText(text);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    for (const QString& datei : dateien) {
        QString grund;
        // A failed upload does not stop the others. Each failure adds a line with file name and
        // reason, such as "bild.png (reason)", for the closing message.
        if (!UploadAnhang(id, datei, fortschritt, grund))
            fehlgeschlagen += QStringLiteral("\r\n") + QFileInfo(datei).fileName() + QStringLiteral(" (") + grund
                            + QStringLiteral(")");
    }
    if (!dateien.isEmpty())
        SchliesseRueckmeldungAb(id);
    if (selbst)
        m_status->clear();
    if (!fehlgeschlagen.isEmpty())
        JournalMessageDlg(meldung + QStringLiteral("\r\n\r\n") + T("Diese Anhänge konnten nicht gesendet werden:")
                              + fehlgeschlagen,
                          TMsgDlgType::mtWarning, mbOK);
    else
        JournalMessageDlg(meldung, TMsgDlgType::mtInformation, mbOK);
    if (selbst) {
        // Must be reset before close(), as closeEvent would otherwise refuse. Until the message
        // above is dismissed, the form still counts as sending.
        m_sendetGerade = false;
        close();
    }
}

void TRueckmeldungForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fits once more on the first show, because SetArt may have revealed the fault hint since the
    // constructor measured. Later show events, such as those after minimising, must not move the
    // window back to the centre.
    if (!m_eingepasst) {
        m_eingepasst = true;
        AnBildschirmAnpassen();
    }
}

void TRueckmeldungForm::closeEvent(QCloseEvent* event)
{
    // Closing in the middle of a send would pull the dialog from under it.
    if (m_sendetGerade) {
        // An ignored close event keeps the window open, so WA_DeleteOnClose does not take effect
        // either.
        event->ignore();
        return;
    }
    // The sound file is kept; the screen recorder goes on without us.
    m_aufnahmen->BeendeTonaufnahme();
    m_aufnahmen->RecorderLoslassen();
    QDialog::closeEvent(event);
}

void TRueckmeldungForm::BringNachVorn()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// When a form is already open it is merely brought to the front: its entries stay and art is not
// applied.
void TRueckmeldungForm::ShowRueckmeldung(const QString& art)
{
    if (TRueckmeldungForm* offen = Instanz()) {
        offen->BringNachVorn();
        return;
    }
    auto* form = new TRueckmeldungForm(qobject_cast<QWidget*>(OnlineFensterSlots().Fenster));
    // Registered before it is shown, so that Instanz() finds it from then on and ShowFehlerMelden
    // can fill it in.
    s_instanz = form;
    form->SetArt(art);
    form->show();
    form->m_titel->setFocus();
}

// Opens a fault report filled in by the program. If a form is already open, subject, text and
// files are not taken over, so nothing the user has typed is overwritten.
void TRueckmeldungForm::ShowFehlerMelden(const QString& betreff, const QString& text, const QStringList& dateien)
{
    if (TRueckmeldungForm* offen = Instanz()) {
        offen->BringNachVorn();
        return;
    }
    ShowRueckmeldung(QStringLiteral("fehler"));
    TRueckmeldungForm* form = Instanz();
    if (!form)
        return;
    // Both texts are cut to the limits of their fields beforehand. Files that do not exist, and
    // directories, are skipped below.
    form->m_titel->setText(betreff.left(kMaxTitel));
    form->m_beschreibung->setPlainText(text.left(kMaxBeschreibung));
    for (const QString& d : dateien)
        if (QFileInfo(d).isFile())
            form->AnhangHinzufuegen(d);
    form->m_beschreibung->setFocus();
    QTextCursor c = form->m_beschreibung->textCursor();
    // Puts the cursor ahead of the prepared text, so the user's own words come first.
    c.movePosition(QTextCursor::Start);
    form->m_beschreibung->setTextCursor(c);
}

void InstallRueckmeldungDialog()
{
    // Callers of these hooks reach the dialog without including it; the hooks must be set before
    // the first such call.
    ShowRueckmeldungHook = &TRueckmeldungForm::ShowRueckmeldung;
    ShowFehlerMeldenHook = &TRueckmeldungForm::ShowFehlerMelden;
}
