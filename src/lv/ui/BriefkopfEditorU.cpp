/*
 * Runs the letterhead dialog on a private TBriefkopf that is loaded from the user's ini file when
 * the form is made. FillControls brings that copy and the global UserSettings into the controls,
 * and CollectControls takes the controls back into the copy alone. The preview prints the
 * collected copy without saving it, while SpeichernClick is the one step that also changes
 * UserSettings. SaveToIni carries the copy to disk, so leaving by "Abbrechen" simply drops it. A
 * handler that fails shows a warning and leaves the dialog open with what was typed.
 */
#include "lv/ui/BriefkopfEditorU.h"

#include "foundation/Journal.h"
#include "foundation/SysUtils.h"
#include "foundation/UserIniU.h"
#include "foundation/globals.h"
#include "foundation/platformShell.h"
#include "lv/LVFormulare.h"
#include "lv/LVPdf.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

// A variable, so that LogoWaehlenClick can be run without a file dialog on the screen. It may also
// be emptied: the click handler tests it before the call and then does nothing.
std::function<QString(QWidget*, const QString&, const QString&)> LogoDateiDialogHook =
    [](QWidget* parent, const QString& titel, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, titel, QString(), filter);
    };

namespace {

// Lower limit for the rows of LinkGitter. FillControls goes above it when more links are stored,
// and the four suggested captions need it to be at least 4.
constexpr int kLinkZeilenMindestens = 6;

// The preview lives in a folder of its own until the program ends, so the
// PDF viewer can still read it after the dialog closed.
QTemporaryDir& VorschauOrdner()
{
    // The folder is made at the first call and shared by all later ones; Qt replaces the X's by
    // characters that make the name unique. As a static it is destroyed, and by QTemporaryDir's
    // default deleted with its contents, at the normal end of the program.
    static QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/briefkopf-XXXXXX"));
    return ordner;
}

// The form uses no layouts, so a label must be given its size here; adjustSize fits it to the
// text. The label belongs to eltern, and the pointer is returned for callers that restyle or wrap
// it.
QLabel* Beschriftung(QWidget* eltern, const QString& text, int links, int oben)
{
    auto* l = new QLabel(text, eltern);
    l->move(links, oben);
    l->adjustSize();
    return l;
}

// The right-hand fields would reach 44 pixels past their group (470 + 70 +
// 380 in a group 876 wide): a field ends 12 pixels inside the group's edge.
QLineEdit* Beschriftet(QWidget* eltern, const QString& text, int links, int oben, int labelBreite, int feldBreite,
                       const char* name)
{
    // The label starts 4 pixels lower than its field, so that its text stands roughly level with
    // the typed text.
    Beschriftung(eltern, text, links, oben + 4);
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QLatin1String(name));
    // The parent's width is read now, so its geometry must be set before this call. In the sender
    // group, "Telefon" gets 876 - 12 - 470 - 70 = 324 pixels instead of 380, while "Firma" keeps
    // its 330 because 772 would be free.
    e->setGeometry(links + labelBreite, oben, std::min(feldBreite, eltern->width() - 12 - links - labelBreite), 24);
    return e;
}

void Warnung(const QString& text, const std::exception& e)
{
    JournalMessageDlg(text + QStringLiteral("\r\n") + ExceptionMessage(e), TMsgDlgType::mtWarning, mbOK);
}

} // namespace

TBriefkopfForm::TBriefkopfForm(QWidget* parent) : QDialog(parent), m_briefkopf(std::make_unique<TBriefkopf>())
{
    // Without an ini file the copy keeps the values a new TBriefkopf starts with.
    if (QFileInfo(GetUserIniPath()).isFile())
        m_briefkopf->LoadFromIni(GetUserIniPath(), FormularOrdner());
    // Only the width can be edited, so the proportion is kept to work out the height again. A
    // stored logo of 60 by 20 mm gives 0.333, and a new width of 90 then gives a height of 30. 0
    // means the proportion is unknown.
    m_verhaeltnis = m_briefkopf->LogoBreiteMm > 0 ? m_briefkopf->LogoHoeheMm / m_briefkopf->LogoBreiteMm : 0;

    setObjectName(QStringLiteral("BriefkopfForm"));
    setWindowTitle(QStringLiteral("Briefkopf und Fußzeile für die PDF-Ausgaben"));
    resize(900, 640);
    setMinimumSize(900, 640);
    // Centred in the part of the screen that taskbars leave free. With 1920 by 1040 available the
    // window goes to 510, 200.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    auto* logo = new QGroupBox(QStringLiteral("Logo"), this);
    logo->setGeometry(12, 8, 876, 150);
    LogoBild = new QLabel(logo);
    LogoBild->setObjectName(QStringLiteral("LogoBild"));
    LogoBild->setGeometry(12, 8 + 14, 300, 100);
    LogoBild->setAlignment(Qt::AlignCenter);
    auto* waehlen = new QPushButton(QStringLiteral("Logo wählen ..."), logo);
    waehlen->setObjectName(QStringLiteral("LogoWaehlen"));
    waehlen->setGeometry(330, 8 + 14, 150, 30);
    connect(waehlen, &QPushButton::clicked, this, &TBriefkopfForm::LogoWaehlenClick);
    auto* entfernen = new QPushButton(QStringLiteral("Logo entfernen"), logo);
    entfernen->setObjectName(QStringLiteral("LogoEntfernen"));
    entfernen->setGeometry(330, 44 + 14, 150, 30);
    connect(entfernen, &QPushButton::clicked, this, &TBriefkopfForm::LogoEntfernenClick);
    auto* pos = new QGroupBox(QStringLiteral("Position"), logo);
    pos->setGeometry(500, 0 + 14, 160, 108);
    Position = new QButtonGroup(this);
    int i = 0;
    for (const char* text : {"links", "Mitte", "rechts"}) {
        auto* r = new QRadioButton(QString::fromUtf8(text), pos);
        r->setGeometry(10, 22 + i * 26, 140, 24);
        // The button ids 0, 1 and 2 are the very numbers kept in LogoPos, so the order of the
        // texts above must not change.
        Position->addButton(r, i++);
    }
    Beschriftung(logo, QStringLiteral("Breite in mm:"), 680, 12 + 14);
    Breite = new QSpinBox(logo);
    Breite->setObjectName(QStringLiteral("Breite"));
    Breite->setGeometry(680, 32 + 14, 90, 26);
    // The spin box forces a stored width into this range: 150 is shown as 120, and the next
    // CollectControls writes 120 back.
    Breite->setRange(20, 120);
    // Two lines where one would run past the group's edge.
    QLabel* hoehe = Beschriftung(logo, QStringLiteral("Die Höhe ergibt sich aus dem Bild."), 680, 64 + 14);
    hoehe->setWordWrap(true);
    // The width must be fixed before adjustSize, which then finds the height the wrapped text
    // needs in these 184 pixels.
    hoehe->setFixedWidth(logo->width() - 12 - 680);
    hoehe->adjustSize();

    auto* abs = new QGroupBox(
        QStringLiteral("Absender (bei Logo rechts: rechts unter dem Logo) - gilt für das ganze Programm"), this);
    abs->setGeometry(12, 166, 876, 150);
    const int o = 14; // below the group's caption
    Firma = Beschriftet(abs, QStringLiteral("Firma"), 12, 6 + o, 80, 330, "Firma");
    Vorname = Beschriftet(abs, QStringLiteral("Vorname"), 12, 36 + o, 80, 130, "Vorname");
    Name = Beschriftet(abs, QStringLiteral("Name"), 232, 36 + o, 50, 160, "Name");
    Strasse = Beschriftet(abs, QStringLiteral("Straße"), 12, 66 + o, 80, 330, "Strasse");
    PLZ = Beschriftet(abs, QStringLiteral("PLZ"), 12, 96 + o, 80, 70, "PLZ");
    Ort = Beschriftet(abs, QStringLiteral("Ort"), 172, 96 + o, 40, 250, "Ort");
    Telefon = Beschriftet(abs, QStringLiteral("Telefon"), 470, 6 + o, 70, 380, "Telefon");
    Telefax = Beschriftet(abs, QStringLiteral("Telefax"), 470, 36 + o, 70, 380, "Telefax");
    Mobil = Beschriftet(abs, QStringLiteral("Mobil"), 470, 66 + o, 70, 380, "Mobil");
    EMail = Beschriftet(abs, QStringLiteral("E-Mail"), 470, 96 + o, 70, 380, "EMail");

    Beschriftung(this, QStringLiteral("Fußzeile (z. B. Bank, USt-IdNr., Geschäftsführung):"), 12, 326);
    Fusszeilen = new QPlainTextEdit(this);
    Fusszeilen->setObjectName(QStringLiteral("Fusszeilen"));
    Fusszeilen->setGeometry(12, 346, 430, 140);
    Beschriftung(this, QStringLiteral("Links in der Fußzeile (anklickbar im PDF):"), 458, 326);
    LinkGitter = new QTableWidget(kLinkZeilenMindestens, 2, this);
    LinkGitter->setObjectName(QStringLiteral("LinkGitter"));
    LinkGitter->setGeometry(458, 346, 430, 160);
    LinkGitter->setHorizontalHeaderLabels({QStringLiteral("Anzeigetext"), QStringLiteral("Adresse (https://...)")});
    LinkGitter->verticalHeader()->hide();
    LinkGitter->setColumnWidth(0, 140);
    LinkGitter->setColumnWidth(1, 285);
    // Six rows fit without scrolling; more stored links scroll.
    LinkGitter->verticalHeader()->setDefaultSectionSize(22);
    LinkGitter->horizontalHeader()->setStretchLastSection(true);
    LinkGitter->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LinkGitter->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves from cell to cell instead of leaving the table.
    LinkGitter->setTabKeyNavigation(true);
    LinkGitter->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Folgeseiten = new QCheckBox(QStringLiteral("Briefkopf auch auf den Folgeseiten (sonst nur Seite 1)"), this);
    Folgeseiten->setObjectName(QStringLiteral("Folgeseiten"));
    Folgeseiten->setGeometry(12, 500, 430, 22);
    Beschriftung(this,
                 QStringLiteral("Gespeichert in der user.ini im Ordner Tegmora, das Logo im Formular-Ordner. Die "
                                "Fußzeile erscheint auf jeder Seite."),
                 12, 560)
        ->setStyleSheet(QStringLiteral("color: #555555"));

    auto knopf = [this](const char* text, const char* name, int links, int breite) {
        auto* k = new QPushButton(QString::fromUtf8(text), this);
        k->setObjectName(QLatin1String(name));
        k->setGeometry(links, 596, breite, 30);
        // In a QDialog a push button is by default a candidate for the Enter key. Switched off
        // here, so that Enter in a field does not press one of these four buttons.
        k->setAutoDefault(false);
        return k;
    };
    Vorschau = knopf("Vorschau (PDF)", "Vorschau", 12, 160);
    Ausschalten = knopf("Briefkopf ausschalten", "Ausschalten", 184, 190);
    Speichern = knopf("Speichern", "Speichern", 616, 130);
    Abbrechen = knopf("Abbrechen", "Abbrechen", 758, 130);
    connect(Vorschau, &QPushButton::clicked, this, &TBriefkopfForm::VorschauClick);
    connect(Ausschalten, &QPushButton::clicked, this, &TBriefkopfForm::AusschaltenClick);
    connect(Speichern, &QPushButton::clicked, this, &TBriefkopfForm::SpeichernClick);
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Must come last, because it writes into every control made above.
    FillControls();
}

TBriefkopfForm::~TBriefkopfForm() = default;

void TBriefkopfForm::ShowLogo()
{
    // Cleared first, so that an empty or unreadable logo leaves the label blank instead of showing
    // the previous picture. Only the shown copy is scaled: 600 by 400 pixels become 150 by 100 in
    // the 300 by 100 label, and the stored bytes stay as they are.
    LogoBild->clear();
    QImage bild;
    if (!m_briefkopf->Logo.isEmpty() && bild.loadFromData(m_briefkopf->Logo))
        LogoBild->setPixmap(QPixmap::fromImage(bild).scaled(LogoBild->size(), Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation));
}

void TBriefkopfForm::FillControls()
{
    const TBriefkopf& b = *m_briefkopf;
    ShowLogo();
    // A stored position outside 0 to 2 selects the nearest button.
    if (QAbstractButton* r = Position->button(std::clamp(int(b.LogoPos), 0, 2)))
        r->setChecked(true);
    // The box holds whole millimetres, so a stored 42.4 is shown as 42 and also collected as 42.
    Breite->setValue(int(std::nearbyint(b.LogoBreiteMm)));
    // The sender fields come from the program's user data, not from the letterhead's text blocks,
    // which CollectControls builds anew from the fields.
    const RAnwender& a = UserSettings;
    Firma->setText(a.Firma);
    Vorname->setText(a.Vorname);
    Name->setText(a.Name);
    Strasse->setText(a.Strasse);
    PLZ->setText(a.PLZ);
    Ort->setText(a.Ort);
    Telefon->setText(a.Telefon);
    Telefax->setText(a.Telefax);
    Mobil->setText(a.Mobil);
    EMail->setText(a.EMail);
    Fusszeilen->setPlainText(b.FussZeilen);
    Folgeseiten->setChecked(b.AufFolgeseiten);
    // A row for every stored link, so that saving keeps them all.
    LinkGitter->clearContents();
    LinkGitter->setRowCount(std::max(kLinkZeilenMindestens, int(b.Links.size())));
    auto setze = [this](int zeile, int spalte, const QString& text) {
        // The table owns the item and deletes the one it replaces, so a cell may be set twice, as
        // happens below.
        LinkGitter->setItem(zeile, spalte, new QTableWidgetItem(text));
    };
    for (int z = 0; z < LinkGitter->rowCount(); ++z)
        for (int s = 0; s < 2; ++s)
            setze(z, s, QString());
    if (!b.Links.empty()) {
        for (int z = 0; z < int(b.Links.size()); ++z) {
            setze(z, 0, b.Links[size_t(z)].Titel);
            setze(z, 1, b.Links[size_t(z)].URL);
        }
    } else {
        // The suggestions fill the caption column only. CollectControls skips rows without an
        // address, so a suggestion left as it is does not become a link.
        int z = 0;
        for (const char* vorschlag : {"Website", "Facebook", "Instagram", "WhatsApp"})
            setze(z++, 0, QString::fromUtf8(vorschlag));
    }
}

void TBriefkopfForm::CollectControls()
{
    TBriefkopf& b = *m_briefkopf;
    // checkedId is -1 when no button is selected, which counts as position 0.
    b.LogoPos = std::max(0, Position->checkedId());
    b.LogoBreiteMm = Breite->value();
    // With an unknown proportion the height stays as it was loaded.
    if (m_verhaeltnis > 0)
        b.LogoHoeheMm = b.LogoBreiteMm * m_verhaeltnis;
    // The country code has no field here and is taken from UserSettings. The other parts are read
    // from the fields, so a preview already shows a sender that is not saved yet.
    b.Absender = BuildSenderBlock(Firma->text(), Vorname->text(), Name->text(), Strasse->text(), UserSettings.LKZ,
                                  PLZ->text(), Ort->text());
    b.Kontakt = BuildContactBlock(Telefon->text(), Telefax->text(), Mobil->text(), EMail->text());
    b.FussZeilen = Fusszeilen->toPlainText().trimmed();
    b.AufFolgeseiten = Folgeseiten->isChecked();
    // Emptied first, since a preview followed by saving collects twice and would otherwise double
    // every link.
    b.Links.clear();
    auto zelle = [this](int z, int s) {
        const QTableWidgetItem* item = LinkGitter->item(z, s);
        return item ? item->text().trimmed() : QString();
    };
    for (int z = 0; z < LinkGitter->rowCount(); ++z) {
        const QString adresse = zelle(z, 1);
        if (adresse.isEmpty())
            continue;
        QString url = adresse;
        if (!url.contains(QLatin1String("://")) && !url.toLower().startsWith(QLatin1String("mailto:")))
            url = QStringLiteral("https://") + url;
        const QString titel = zelle(z, 0);
        // Without a caption the address is shown as it was typed, not with the scheme added above.
        b.Links.push_back({titel.isEmpty() ? adresse : titel, url});
    }
}

void TBriefkopfForm::LogoWaehlenClick()
{
    if (!LogoDateiDialogHook)
        return;
    const QString datei = LogoDateiDialogHook(this, QStringLiteral("Logo wählen"),
                                              QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp)"));
    if (datei.isEmpty())
        return;
    // Read through QImageReader because it can tell the reason of a failure, which the message
    // below shows.
    QImageReader leser(datei);
    QImage bild = leser.read();
    QByteArray png;
    QBuffer puffer(&png);
    // The picture is encoded as PNG whatever format was picked. The tests stop at the first
    // failure, so a null image is not encoded, and the logo in use is replaced only after all of
    // them have passed.
    if (bild.isNull() || !puffer.open(QIODevice::WriteOnly) || !bild.save(&puffer, "PNG")) {
        JournalMessageDlg(QStringLiteral("Das Bild konnte nicht gelesen werden:\r\n") +
                              (bild.isNull() ? leser.errorString() : QStringLiteral("PNG")),
                          TMsgDlgType::mtWarning, mbOK);
        return;
    }
    m_briefkopf->Logo = png;
    // The new picture brings its own proportion: 400 by 100 pixels give 0.25, so a width of 60 mm
    // is collected with a height of 15. The cast keeps the integer division from giving 0.
    if (bild.width() > 0)
        m_verhaeltnis = double(bild.height()) / bild.width();
    ShowLogo();
}

void TBriefkopfForm::LogoEntfernenClick()
{
    // Only the bytes go; the proportion stays, so the height still follows the width when
    // collecting.
    m_briefkopf->Logo.clear();
    LogoBild->clear();
}

QString TBriefkopfForm::VorschauDatei() const
{
    // The path depends on the folder alone and is given whether or not a preview has been written.
    // It is empty when the folder could not be made. The name is fixed, so each preview takes the
    // place of the last.
    return VorschauOrdner().isValid() ? VorschauOrdner().filePath(QStringLiteral("Briefkopf_Vorschau.pdf")) : QString();
}

void TBriefkopfForm::VorschauClick()
{
    CollectControls();
    const QString pfad = VorschauDatei();
    try {
        // Thrown inside the try block, so that a missing folder ends in the same warning as a
        // failed PDF.
        if (pfad.isEmpty())
            throw EFCreateError(QStringLiteral("Kein temporärer Ordner für die Vorschau"));
        BriefkopfVorschauPdf(*m_briefkopf, pfad);
    } catch (const std::exception& e) {
        Warnung(QStringLiteral("Die Vorschau konnte nicht erzeugt werden:"), e);
        return;
    }
    OpenDokument(pfad);
}

void TBriefkopfForm::SpeichernClick()
{
    // Comes first, so that the copy saved below holds what the controls show now.
    CollectControls();
    try {
        RAnwender& a = UserSettings;
        a.Firma = Firma->text().trimmed();
        a.Vorname = Vorname->text().trimmed();
        a.Name = Name->text().trimmed();
        a.Strasse = Strasse->text().trimmed();
        a.PLZ = PLZ->text().trimmed();
        a.Ort = Ort->text().trimmed();
        a.Telefon = Telefon->text().trimmed();
        a.Telefax = Telefax->text().trimmed();
        a.Mobil = Mobil->text().trimmed();
        a.EMail = EMail->text().trimmed();
        WriteUserData();
        // Saving also switches the letterhead on, the counterpart of AusschaltenClick.
        m_briefkopf->Aktiv = true;
        m_briefkopf->SaveToIni(GetUserIniPath(), FormularOrdner());
    } catch (const std::exception& e) {
        Warnung(QStringLiteral("Der Briefkopf konnte nicht gespeichert werden:"), e);
        return;
    }
    accept();
}

void TBriefkopfForm::AusschaltenClick()
{
    // Any answer but Yes, closing the question included, changes nothing.
    if (JournalMessageDlg(QStringLiteral("Briefkopf ausschalten? Die PDF-Ausgaben verwenden dann wieder die "
                                         "bisherigen Logo-Einstellungen. Absenderdaten, Logo und Fußzeile bleiben "
                                         "gespeichert."),
                          TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    try {
        // The controls are not collected here: the copy is written as it was loaded or last
        // collected, with only this switch changed.
        m_briefkopf->Aktiv = false;
        m_briefkopf->SaveToIni(GetUserIniPath(), FormularOrdner());
    } catch (const std::exception& e) {
        Warnung(QStringLiteral("Die Einstellung konnte nicht gespeichert werden:"), e);
        return;
    }
    accept();
}

void ShowBriefkopfEditor()
{
    TBriefkopfForm form;
    // The result is not needed, because the handlers have saved before they accept.
    form.exec();
}
