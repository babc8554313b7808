/*
 * Lists the released wishes or errors of the chosen tab and sends votes and comments for them. A
 * tab change, the refresh button, an accepted vote and an accepted comment all lead back to
 * LadeBeitraege, which empties the dialog, asks the server and refills the list. Each row carries
 * an index into m_beitraege, so rows and vector belong together and are replaced together.
 * Selecting a row runs ZeigeBeitrag, which fills the lower half and sets the id that commenting
 * and reloading work with. While the code itself changes the list, m_fuellen is set so that the
 * tree's signals are not taken for clicks of the user.
 */
#include "online/ui/WuenscheU.h"
#include "foundation/ui/BaseFormU.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/platformShell.h"
#include "online/Anhaenge.h"
#include "online/Rueckmeldung.h"
#include "foundation/Sanduhr.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString T(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

// Kept on the kStimmen column of each row: the position of its entry in m_beitraege.
constexpr int kIndexRolle = Qt::UserRole + 1;
constexpr int kMaxKommentar = 1000;
// The values are the column numbers of the tree, so their order must match the header labels set
// in the constructor.
enum Spalte { kStimmen, kTitel, kStand, kKommentare };

} // namespace

TWuenscheForm::TWuenscheForm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(T("Wünsche und Fehler ansehen und abstimmen"));
    setMinimumSize(680, 610);
    GroesseAufBildschirm(*this, {860, 770});

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->addTab(T("Wünsche"));
    m_tabs->addTab(T("Fehler - Priorität der Behebung"));
    layout->addWidget(m_tabs);
    m_erklaerung = new QLabel(this);
    m_erklaerung->setWordWrap(true);
    QFont fett = m_erklaerung->font();
    fett.setBold(true);
    m_erklaerung->setFont(fett);
    layout->addWidget(m_erklaerung);
    m_info = new QLabel(this);
    m_info->setStyleSheet(QStringLiteral("color: #555555;"));
    m_info->setWordWrap(true);
    layout->addWidget(m_info);

    m_liste = new QTreeWidget(this);
    m_liste->setRootIsDecorated(false);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setHeaderLabels({T("Stimmen"), T("Titel"), T("Stand"), T("Kommentare")});
    m_liste->headerItem()->setTextAlignment(kStimmen, Qt::AlignRight | Qt::AlignVCenter);
    m_liste->headerItem()->setTextAlignment(kKommentare, Qt::AlignRight | Qt::AlignVCenter);
    m_liste->setColumnWidth(kStimmen, 80);
    m_liste->setColumnWidth(kTitel, 500);
    m_liste->setColumnWidth(kStand, 120);
    m_liste->setColumnWidth(kKommentare, 100);
    // Without tracking, mouse moves would arrive only while a button is held, and the status tool
    // tip would not follow the pointer.
    m_liste->setMouseTracking(true);
    // The filter sits on the viewport because that is the widget which receives the mouse events,
    // not the tree around it.
    m_liste->viewport()->installEventFilter(this);

    auto* unten = new QWidget(this);
    auto* untenLayout = new QVBoxLayout(unten);
    untenLayout->setContentsMargins(0, 0, 0, 0);
    m_details = new QPlainTextEdit(unten);
    m_details->setReadOnly(true);
    m_details->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    untenLayout->addWidget(m_details, 3);
    m_anhaengeLabel = new QLabel(T("Anhänge"), unten);
    untenLayout->addWidget(m_anhaengeLabel);
    auto* anhangZeile = new QHBoxLayout;
    m_anhaenge = new QListWidget(unten);
    m_anhaenge->setMaximumHeight(70);
    anhangZeile->addWidget(m_anhaenge, 1);
    m_anhangOeffnen = new QPushButton(T("Anhang öffnen"), unten);
    anhangZeile->addWidget(m_anhangOeffnen, 0, Qt::AlignTop);
    untenLayout->addLayout(anhangZeile);
    m_kommentareLabel = new QLabel(T("Kommentare"), unten);
    untenLayout->addWidget(m_kommentareLabel);
    m_kommentare = new QPlainTextEdit(unten);
    m_kommentare->setReadOnly(true);
    m_kommentare->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    untenLayout->addWidget(m_kommentare, 2);
    auto* kommentarZeile = new QHBoxLayout;
    m_neuerKommentar = new QLineEdit(unten);
    m_neuerKommentar->setMaxLength(kMaxKommentar);
    m_neuerKommentar->setPlaceholderText(T("Dein Kommentar zum gewählten Beitrag"));
    kommentarZeile->addWidget(m_neuerKommentar, 1);
    m_kommentarSenden = new QPushButton(T("Kommentar senden"), unten);
    kommentarZeile->addWidget(m_kommentarSenden);
    untenLayout->addLayout(kommentarZeile);

    auto* teiler = new QSplitter(Qt::Vertical, this);
    teiler->addWidget(m_liste);
    teiler->addWidget(unten);
    teiler->setStretchFactor(0, 1);
    teiler->setStretchFactor(1, 1);
    layout->addWidget(teiler, 1);

    auto* knoepfe = new QHBoxLayout;
    m_neuerBeitrag = new QPushButton(T("Neuen Beitrag melden ..."), this);
    m_aktualisieren = new QPushButton(T("Aktualisieren"), this);
    auto* schliessen = new QPushButton(T("Schließen"), this);
    knoepfe->addWidget(m_neuerBeitrag);
    knoepfe->addWidget(m_aktualisieren);
    knoepfe->addStretch(1);
    knoepfe->addWidget(schliessen);
    layout->addLayout(knoepfe);
    // In a dialog the Enter key presses an auto-default button. With this off, Enter in the
    // comment line does not open an attachment or close the window.
    for (QPushButton* b : {m_anhangOeffnen, m_kommentarSenden, m_neuerBeitrag, m_aktualisieren, schliessen})
        b->setAutoDefault(false);

    // Connected after the tabs were added: the first addTab already changes the current tab and
    // would start a server call inside the constructor. The first load is left to the caller.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { LadeBeitraege(0); });
    // The id goes in by value, which matters because LadeBeitraege sets m_auswahlId to 0 before it
    // looks for the entry again.
    connect(m_aktualisieren, &QPushButton::clicked, this, [this] { LadeBeitraege(m_auswahlId); });
    connect(m_neuerBeitrag, &QPushButton::clicked, this, [this] { ShowRueckmeldung(Art()); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    // The item is null when the list loses its current row, for example on clearing.
    connect(m_liste, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { if (!m_fuellen && item) ZeigeBeitrag(item); });
    // The signal comes for a change in any column and for text as well as ticks, so the column is
    // checked here and m_fuellen in StimmeAb.
    connect(m_liste, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int spalte) {
        if (spalte == kStimmen)
            StimmeAb(item);
    });
    connect(m_kommentarSenden, &QPushButton::clicked, this, &TWuenscheForm::SendeKommentar);
    connect(m_anhangOeffnen, &QPushButton::clicked, this, &TWuenscheForm::OeffneAnhang);
    connect(m_anhaenge, &QListWidget::itemDoubleClicked, this, &TWuenscheForm::OeffneAnhang);
}

QString TWuenscheForm::Art() const
{
    return m_tabs->currentIndex() == 1 ? QStringLiteral("fehler") : QStringLiteral("wunsch");
}

QString TWuenscheForm::AnhangOrdner()
{
    // Beside the log, in the user's own folder: a shared temporary folder
    // would let others put files where ours are expected.
    return QFileInfo(LogFilePath()).path() + QStringLiteral("/Lirbo Beitraege");
}

// The tab bar and the buttons for refreshing, reporting and closing are left out on purpose, so
// the user can try again after a failed connection.
void TWuenscheForm::SetDetailsAktiv(bool aktiv)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_liste, m_details, m_anhaengeLabel, m_anhaenge,
                                                      m_anhangOeffnen, m_kommentareLabel, m_kommentare,
                                                      m_neuerKommentar, m_kommentarSenden})
        w->setEnabled(aktiv);
}

// Everything shown is emptied before the server is asked, so a failed load leaves an empty list
// and not old entries. The entry to select is found by id, since its row can differ after the
// reload; if it is gone, nothing is selected and m_auswahlId stays 0.
void TWuenscheForm::LadeBeitraege(qint64 auswahlId)
{
    m_fuellen = true;
    m_liste->clear();
    m_fuellen = false;
    m_details->clear();
    m_kommentare->clear();
    m_anhaenge->clear();
    m_beitraege.clear();
    // The index belongs to the old vector and would otherwise point into the new one.
    m_anhangBeitrag = -1;
    m_auswahlId = 0;
    // Undoes the disabling that an earlier load without a connection may have left.
    SetDetailsAktiv(true);
    const bool fehlerTab = Art() == QLatin1String("fehler");
    m_erklaerung->setText(fehlerTab ? T("Haken setzen bei den Fehlern, deren Behebung Dir am wichtigsten ist. Die "
                                        "meisten Stimmen stehen oben.")
                                    : T("Haken setzen bei den Wünschen, die Dir am wichtigsten sind - je Wunsch eine "
                                        "Stimme. Die meisten Stimmen stehen oben."));
    TSanduhr warten;
    std::vector<TBeitrag> beitraege;
    bool antwortKam = false;
    QString fehler;
    if (!LadeBeitraegeVomServer(Art(), beitraege, antwortKam, fehler)) {
        // A missing connection is recognised by the wording of the message together with the
        // missing answer. If that wording changes, the case falls through to the plain message
        // below and the controls stay enabled.
        if (!antwortKam && fehler.contains(QLatin1String("nicht erreichbar"))) {
            SetDetailsAktiv(false);
            m_erklaerung->setText(T("Bitte mit dem Internet verbinden, dann siehst Du die Beiträge und kannst abstimmen."));
            m_info->clear();
        } else {
            m_info->setText(fehler);
        }
        return;
    }
    warten.Ende();
    m_beitraege = std::move(beitraege);
    if (m_beitraege.empty()) {
        m_info->setText(fehlerTab ? T("Noch keine Fehler zur Abstimmung freigegeben.")
                                  : T("Noch keine Wünsche zur Abstimmung freigegeben."));
        return;
    }
    m_info->setText(BeitragAnzahlText(int(m_beitraege.size())));
    // Every setText and setCheckState below signals a change, because the item is already in the
    // tree. Without the flag, filling the votes column would send a vote for each row.
    m_fuellen = true;
    m_liste->setUpdatesEnabled(false);
    QTreeWidgetItem* merken = nullptr;
    for (size_t i = 0; i < m_beitraege.size(); ++i) {
        const TBeitrag& b = m_beitraege[i];
        auto* item = new QTreeWidgetItem(m_liste);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setText(kStimmen, QString::number(b.Stimmen));
        item->setText(kTitel, b.Titel);
        item->setText(kStand, GetStatusText(b.Status));
        item->setText(kKommentare, QString::number(b.KommentareAnzahl));
        item->setTextAlignment(kStimmen, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(kKommentare, Qt::AlignRight | Qt::AlignVCenter);
        item->setCheckState(kStimmen, b.EigeneStimme ? Qt::Checked : Qt::Unchecked);
        // From here on the row is tied to its entry by this index, which holds until the next load
        // replaces the vector.
        item->setData(kStimmen, kIndexRolle, int(i));
        if (auswahlId != 0 && b.Id == auswahlId)
            merken = item;
    }
    m_liste->setUpdatesEnabled(true);
    m_fuellen = false;
    // Done after m_fuellen is off, because selecting the row has to run ZeigeBeitrag, which fills
    // the details and sets m_auswahlId again.
    if (merken) {
        m_liste->setCurrentItem(merken);
        m_liste->scrollToItem(merken);
    }
}

void TWuenscheForm::ZeigeBeitrag(QTreeWidgetItem* item)
{
    const int i = item->data(kStimmen, kIndexRolle).toInt();
    if (i < 0 || size_t(i) >= m_beitraege.size())
        return;
    const TBeitrag& b = m_beitraege[size_t(i)];
    m_auswahlId = b.Id;
    m_details->setPlainText(BeitragDetailText(b));
    m_anhaenge->clear();
    m_anhaenge->addItems(BeitragAnhangZeilen(b));
    // Remembers which entry the attachment rows belong to; OeffneAnhang looks them up through it.
    m_anhangBeitrag = i;
    m_kommentare->setPlainText(BeitragKommentarText(b));
}

// Runs after the tick has already changed, so the new state is what gets sent. With 4 votes and a
// fresh tick, an accepting server may answer 5, which is shown at once; on a refusal the tick is
// taken back and the 4 stays.
void TWuenscheForm::StimmeAb(QTreeWidgetItem* item)
{
    if (m_fuellen || m_beitraege.empty())
        return;
    const int i = item->data(kStimmen, kIndexRolle).toInt();
    if (i < 0 || size_t(i) >= m_beitraege.size())
        return;
    TBeitrag& b = m_beitraege[size_t(i)];
    const bool stimme = item->checkState(kStimmen) == Qt::Checked;
    TSanduhr warten;
    qint64 stimmen = b.Stimmen;
    QString fehler;
    if (SendeStimme(b.Id, stimme, stimmen, fehler)) {
        m_fuellen = true;
        item->setText(kStimmen, QString::number(stimmen));
        m_fuellen = false;
        b.Stimmen = stimmen;
        b.EigeneStimme = stimme;
        // After this event, so that the server's new order shows; the dialog
        // as context drops the call when it is closed first.
        const qint64 id = b.Id;
        // A direct call would delete the item while the tree is still signalling its change. The
        // id is copied because b refers into m_beitraege, which the reload empties.
        QTimer::singleShot(0, this, [this, id] { LadeBeitraege(id); });
        return;
    }
    warten.Ende();
    m_fuellen = true;
    // Setting the tick back is itself a change and would send the opposite vote if the flag were
    // not set.
    item->setCheckState(kStimmen, stimme ? Qt::Unchecked : Qt::Checked);
    m_fuellen = false;
    JournalMessageDlg(fehler, TMsgDlgType::mtWarning, mbOK);
}

void TWuenscheForm::SendeKommentar()
{
    // The comment line is usable without a selection, so a missing entry is caught here; 0 means
    // none.
    if (m_auswahlId == 0) {
        JournalMessageDlg(T("Bitte zuerst einen Beitrag in der Liste wählen."), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // A text of blanks alone counts as empty.
    const QString text = m_neuerKommentar->text().trimmed();
    if (text.isEmpty()) {
        JournalMessageDlg(T("Bitte gib einen Kommentar ein."), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    m_kommentarSenden->setEnabled(false);
    QString fehler;
    bool ok = false;
    {
        TSanduhr warten;
        ok = SendeBeitragKommentar(m_auswahlId, text, fehler);
    }
    // Enabled again on either outcome. On a failure the typed text stays in the line for another
    // try.
    m_kommentarSenden->setEnabled(true);
    if (ok) {
        m_neuerKommentar->clear();
        LadeBeitraege(m_auswahlId);
    } else {
        JournalMessageDlg(fehler, TMsgDlgType::mtWarning, mbOK);
    }
}

// Goes from the chosen row to the attachment, builds a local name, checks the type, downloads if
// needed and opens the file from the attachment folder.
void TWuenscheForm::OeffneAnhang()
{
    const int zeile = m_anhaenge->currentRow();
    if (m_anhangBeitrag < 0 || size_t(m_anhangBeitrag) >= m_beitraege.size() || zeile < 0)
        return;
    // The row number serves as index, so BeitragAnhangZeilen has to give one line per attachment
    // in the same order.
    const std::vector<TBeitragAnhang>& anhaenge = m_beitraege[size_t(m_anhangBeitrag)].Anhaenge;
    if (size_t(zeile) >= anhaenge.size())
        return;
    const TBeitragAnhang& a = anhaenge[size_t(zeile)];
    const QString ordner = AnhangOrdner();
    QDir().mkpath(ordner);
    const QString datei = ordner + QLatin1Char('/')
        + AnhangDateiname(a.Id, a.Dateiname.isEmpty() ? QStringLiteral("anhang") : a.Dateiname);
    // Checked before the download, so a refused type is not fetched at all.
    if (!IstOeffnbarerAnhang(datei)) {
        JournalMessageDlg(T("Dieser Anhang ist kein Dokument und wird aus Sicherheitsgründen nicht geöffnet."),
                          TMsgDlgType::mtWarning, mbOK);
        return;
    }
    // A local file of the announced size counts as already loaded and is opened without another
    // download.
    if (GetDateigroesse(datei) != a.Groesse) {
        TSanduhr warten;
        QString fehler;
        if (!DownloadAnhang(a.Url, datei, fehler, a.Groesse)) {
            warten.Ende();
            JournalMessageDlg(fehler, TMsgDlgType::mtWarning, mbOK);
            return;
        }
    }
    if (!OpenLocalDocumentChecked(datei, ordner, DokumentEndungen()))
        JournalMessageDlg(T("Der Anhang kann nicht geöffnet werden."), TMsgDlgType::mtWarning, mbOK);
}

// Mouse moves are only watched and still reach the tree, while the tree's own tool tip events are
// swallowed so that they do not replace or hide the text shown by ZeigeToolTip.
bool TWuenscheForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_liste->viewport() && event->type() == QEvent::MouseMove)
        ZeigeToolTip(static_cast<QMouseEvent*>(event)->pos());
    if (watched == m_liste->viewport() && event->type() == QEvent::ToolTip)
        return true; // the tool tip is ours
    return QDialog::eventFilter(watched, event);
}

void TWuenscheForm::ZeigeToolTip(const QPoint& pos)
{
    // Adds the horizontal scroll position, since the column widths count from the left end of the
    // content. With widths 80, 500 and 120 the status column covers 580 to 699; scrolled by 50, a
    // pointer at 540 gives 590 and is inside.
    const int x = pos.x() + m_liste->header()->offset();
    const int von = m_liste->columnWidth(kStimmen) + m_liste->columnWidth(kTitel);
    const int bis = von + m_liste->columnWidth(kStand);
    QString text;
    if (x >= von && x < bis)
        if (QTreeWidgetItem* item = m_liste->itemAt(pos)) {
            const int i = item->data(kStimmen, kIndexRolle).toInt();
            if (i >= 0 && size_t(i) < m_beitraege.size())
                text = GetStatusErklaerung(m_beitraege[size_t(i)].Status);
        }
    // Moves within the same status end here, so the tool tip is not shown anew for every pixel.
    if (text == m_toolTip)
        return;
    m_toolTip = text;
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(m_liste->viewport()->mapToGlobal(pos), text, m_liste->viewport());
}

void ShowWuensche(QWidget* parent)
{
    TWuenscheForm form(parent);
    if (const QScreen* s = form.screen())
        form.move(s->availableGeometry().center() - form.rect().center());
    // Loaded before exec, so the dialog opens with its list or with the message of the failed
    // load.
    form.LadeBeitraege(0);
    form.exec();
}
