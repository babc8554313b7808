/*
 * Runs the window that searches the academy and collects hits for later. Typing goes through
 * m_timer, the button and Enter go straight to Suchen; both reach SucheStarten, whose answer comes
 * back to ErgebnisUebernehmen and is shown by ListeFuellen. m_generation numbers the searches so
 * that a late answer is dropped. m_angehakt keeps the checked hits across searches and filter
 * changes until Merken has succeeded, and m_aktualisiert keeps Angekreuzt quiet while code changes
 * the rows. InstallAkademieFenster sets the hooks through which the window is opened.
 */
#include "online/ui/AkademieSucheU.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Sanduhr.h"
#include "foundation/platformShell.h"
#include "online/Kontaktdaten.h"
#include "online/Merkliste.h"
#include "online/Nachrichten.h"
#include "online/ui/KontaktdatenU.h"
#include "online/ui/MailabfrageU.h"
#include "online/ui/MerklisteU.h"
#include "online/ui/NachrichtenU.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

// The QPointer turns null when the window deletes itself on closing, and Instanz then builds a new
// one.
QPointer<TAkademieSucheForm> TAkademieSucheForm::s_instanz;

namespace {

QString T(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

const QColor kKorvalenFarbe(0xF0, 0xC2, 0x4B);
const QColor kPelvinFarbe(0xC6, 0x2C, 0x28);

// The selected row bold and underlined.
class TTrefferDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected) {
            option->font.setBold(true);
            option->font.setUnderline(true);
        }
    }
};

QCheckBox* Badge(const QString& text, const QColor& hinten, const QColor& schrift, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setChecked(true);
    box->setAutoFillBackground(true);
    box->setStyleSheet(QStringLiteral("QCheckBox { background: %1; color: %2; padding: 2px 6px; border-radius: 3px; }")
                           .arg(hinten.name(), schrift.name()));
    return box;
}

} // namespace

TAkademieSucheForm::TAkademieSucheForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AkademieSucheForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowTitle(T("Wissenssuche - Korvalen Akademie"));
    resize(820, 520);
    setMinimumSize(800, 460);

    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QLabel(T("Stichworte eingeben - Treffer erscheinen beim Tippen. Mehrere Begriffe mit Komma "
                              "trennen: jeder weitere grenzt die Liste weiter ein."),
                            this);
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    kopf->setWordWrap(true);
    haupt->addWidget(kopf);
    auto* beispiel = new QLabel(T("Beispiel:  Gaube, Traufe     Haken setzen bei dem, was Du wiederfinden willst - "
                                  "das kommt in Deine Historie."),
                                this);
    beispiel->setWordWrap(true);
    beispiel->setStyleSheet(QStringLiteral("color: gray;"));
    haupt->addWidget(beispiel);

    auto* suchzeile = new QHBoxLayout;
    m_suchfeld = new QLineEdit(this);
    m_suchfeld->setObjectName(QStringLiteral("Suchfeld"));
    QFont gross = m_suchfeld->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.4);
    m_suchfeld->setFont(gross);
    m_suchfeld->installEventFilter(this);
    suchzeile->addWidget(m_suchfeld, 1);
    auto* suchen = new QPushButton(T("Suchen"), this);
    // Push buttons in a dialog are auto-default and could take the Enter key; eventFilter handles
    // it for the search field.
    suchen->setAutoDefault(false);
    suchzeile->addWidget(suchen);
    haupt->addLayout(suchzeile);

    auto* filterzeile = new QHBoxLayout;
    auto* filterText = new QLabel(T("Filter:"), this);
    filterText->setFont(fett);
    filterzeile->addWidget(filterText);
    // The positions are fixed: ListeFuellen copies 0 to 4 in this order into TTrefferFilter.
    m_filter[0] = Badge(QStringLiteral("Korvalen"), kKorvalenFarbe, Qt::black, this);
    m_filter[1] = Badge(QStringLiteral("Pelvin"), kPelvinFarbe, Qt::white, this);
    m_filter[2] = new QCheckBox(T("Kurs"), this);
    m_filter[3] = new QCheckBox(T("Modul"), this);
    m_filter[4] = new QCheckBox(T("Lektion"), this);
    for (QCheckBox* box : m_filter) {
        // Checked before the connect, because ListeFuellen would otherwise run while m_liste is
        // not yet created.
        box->setChecked(true);
        filterzeile->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &TAkademieSucheForm::ListeFuellen);
    }
    filterzeile->addStretch(1);
    haupt->addLayout(filterzeile);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setStyleSheet(QStringLiteral("color: gray;"));
    haupt->addWidget(m_status);

    m_liste = new QTreeWidget(this);
    m_liste->setObjectName(QStringLiteral("Trefferliste"));
    m_liste->setRootIsDecorated(false);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a delegate, so the list is given as its parent.
    m_liste->setItemDelegate(new TTrefferDelegate(m_liste));
    m_liste->setHeaderLabels({T("Ebene"), T("Fund"), T("Titel"), T("Kurs / Modul")});
    const int breiten[] = {90, 80, 330, 260};
    for (int i = 0; i < 4; ++i)
        m_liste->setColumnWidth(i, breiten[i]);
    QFont courier(QStringLiteral("Courier New"));
    courier.setBold(true);
    m_liste->setFont(courier);
    haupt->addWidget(m_liste, 1);

    auto* unten = new QHBoxLayout;
    m_merken = new QPushButton(T("Angehaktes merken"), this);
    auto* oeffnen = new QPushButton(T("Im Browser öffnen"), this);
    auto* meine = new QPushButton(T("Meine Treffer"), this);
    auto* schliessen = new QPushButton(T("Schließen"), this);
    for (QPushButton* b : {m_merken, oeffnen, meine, schliessen})
        b->setAutoDefault(false);
    unten->addWidget(m_merken);
    unten->addWidget(oeffnen);
    unten->addWidget(meine);
    unten->addStretch(1);
    unten->addWidget(schliessen);
    haupt->addLayout(unten);

    m_timer = new QTimer(this);
    // TextGeaendert restarts the timer when the text changes, so the search waits for a pause of
    // 300 ms: changes at 0, 100 and 200 ms lead to one search at about 500 ms.
    m_timer->setSingleShot(true);
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_timer->stop();
        SucheStarten(m_suchfeld->text().trimmed(), false);
    });
    connect(m_suchfeld, &QLineEdit::textChanged, this, &TAkademieSucheForm::TextGeaendert);
    connect(suchen, &QPushButton::clicked, this, &TAkademieSucheForm::Suchen);
    connect(m_liste, &QTreeWidget::itemChanged, this, &TAkademieSucheForm::Angekreuzt);
    connect(m_liste, &QTreeWidget::itemDoubleClicked, this, [this] { Oeffnen(); });
    connect(m_merken, &QPushButton::clicked, this, &TAkademieSucheForm::Merken);
    connect(oeffnen, &QPushButton::clicked, this, &TAkademieSucheForm::Oeffnen);
    connect(meine, &QPushButton::clicked, this, [] { ShowMerkliste(); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::close);
    m_suchfeld->setFocus();
}

TAkademieSucheForm::~TAkademieSucheForm() = default;

TAkademieSucheForm* TAkademieSucheForm::Instanz()
{
    if (!s_instanz)
        s_instanz = new TAkademieSucheForm;
    return s_instanz;
}

bool TAkademieSucheForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_suchfeld && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Enter is the key on the number pad. Returning true consumes the event, so the dialog
        // does not act on Enter as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Suchen();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAkademieSucheForm::ZuKurz()
{
    // Outdates a search still running, whose answer would otherwise fill the list for a text that
    // is now too short. With m_hatErgebnis false, ListeFuellen just empties the list.
    ++m_generation;
    m_hatErgebnis = false;
    ListeFuellen();
    m_status->setText(T("Bitte mindestens zwei Zeichen eingeben."));
}

void TAkademieSucheForm::TextGeaendert()
{
    m_timer->stop();
    // The trimmed length counts: "a " is too short, "ab" starts the timer.
    if (m_suchfeld->text().trimmed().size() > 1)
        m_timer->start();
    else
        ZuKurz();
}

void TAkademieSucheForm::Suchen()
{
    // Without the stop, a pending typed search would follow and displace this one.
    m_timer->stop();
    const QString text = m_suchfeld->text().trimmed();
    if (text.size() > 1) {
        SucheStarten(text, true);
    } else {
        m_liste->clear();
        m_status->setText(T("Bitte mindestens zwei Zeichen eingeben."));
    }
}

void TAkademieSucheForm::SucheStarten(const QString& text, bool explizit)
{
    const quint32 generation = ++m_generation;
    m_status->setText(T("Suche läuft ..."));
    // The search may outlive the window, so the callback goes through a QPointer and does nothing
    // once the window is gone.
    const QPointer<TAkademieSucheForm> fenster(this);
    TSuchFaden::Start(generation, text, explizit, this, [fenster](const TSuchErgebnis& e) {
        if (fenster)
            fenster->ErgebnisUebernehmen(e);
    });
}

void TAkademieSucheForm::ErgebnisUebernehmen(const TSuchErgebnis& e)
{
    // If "Gau" started as number 4 and "Gaube" as 5, the answer to 4 is dropped whether it comes
    // before or after the other.
    if (e.generation != m_generation)
        return;
    m_treffer = e.treffer;
    m_text = e.text;
    m_gesucht = e.gesucht;
    m_fehler = e.fehler;
    m_hatErgebnis = true;
    ListeFuellen();
}

void TAkademieSucheForm::ListeFuellen()
{
    m_aktualisiert = true;
    m_liste->clear();
    m_aktualisiert = false;
    if (!m_hatErgebnis)
        return;
    if (!m_fehler.isEmpty()) {
        m_status->setText(T("Die Akademie ist gerade nicht erreichbar. Bitte Internetverbindung prüfen."));
        return;
    }
    const TTrefferFilter filter{m_filter[0]->isChecked(), m_filter[1]->isChecked(), m_filter[2]->isChecked(),
                                m_filter[3]->isChecked(), m_filter[4]->isChecked()};
    int ausgeblendet = 0;
    const std::vector<TTrefferZeile> zeilen = TrefferZeilen(m_treffer, filter, ausgeblendet);
    // An item belongs to the list from its construction, so the setters below can emit
    // itemChanged. Without the flag Angekreuzt would find the row still unchecked and remove its
    // hit from m_angehakt.
    m_aktualisiert = true;
    for (const TTrefferZeile& z : zeilen) {
        const TTreffer& t = m_treffer[size_t(z.index)];
        auto* item = new QTreeWidgetItem(m_liste, {z.ebene, z.fund, z.titel, z.pfad});
        // The index into m_treffer, not the row number: if the filter hides hit 0, the first row
        // can carry 1. Angekreuzt and Oeffnen find the hit through it.
        item->setData(0, Qt::UserRole, z.index);
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        // Hits are matched by target because an index holds just for one search; so the check mark
        // returns when the same hit shows up again.
        const bool angehakt = std::any_of(m_angehakt.begin(), m_angehakt.end(),
                                          [&t](const TTreffer& a) { return a.ziel == t.ziel; });
        item->setCheckState(0, angehakt ? Qt::Checked : Qt::Unchecked);
        // 0 leaves the row uncoloured, 1 takes the Korvalen colours, any other value the Pelvin
        // ones.
        const int akademie = TrefferAkademie(t);
        if (akademie != 0)
            for (int c = 0; c < 4; ++c) {
                item->setBackground(c, akademie == 1 ? kKorvalenFarbe : kPelvinFarbe);
                item->setForeground(c, akademie == 1 ? QColor(Qt::black) : QColor(Qt::white));
            }
    }
    m_aktualisiert = false;
    m_status->setText(TrefferStatusText(int(zeilen.size()), ausgeblendet, m_text, m_gesucht));
    MerkenCaption();
}

void TAkademieSucheForm::Angekreuzt(QTreeWidgetItem* item)
{
    if (m_aktualisiert || !item)
        return;
    const int index = item->data(0, Qt::UserRole).toInt();
    if (index < 0 || size_t(index) >= m_treffer.size())
        return;
    const TTreffer& t = m_treffer[size_t(index)];
    const auto gleich = [&t](const TTreffer& a) { return a.ziel == t.ziel; };
    if (item->checkState(0) == Qt::Checked) {
        // itemChanged can fire again for a row already checked; the test keeps the hit from being
        // stored twice. A copy is stored since the next search replaces m_treffer.
        if (std::none_of(m_angehakt.begin(), m_angehakt.end(), gleich))
            m_angehakt.push_back(t);
        // The checked row becomes the current one, so Oeffnen acts on it.
        m_liste->setCurrentItem(item);
    } else {
        m_angehakt.erase(std::remove_if(m_angehakt.begin(), m_angehakt.end(), gleich), m_angehakt.end());
    }
    MerkenCaption();
}

void TAkademieSucheForm::MerkenCaption()
{
    m_merken->setText(m_angehakt.empty() ? T("Angehaktes merken")
                                         : T("Angehaktes merken (%1)").arg(m_angehakt.size()));
}

void TAkademieSucheForm::Merken()
{
    if (m_angehakt.empty()) {
        m_status->setText(T("Nichts angehakt - setze links einen Haken bei dem, was Du wiederfinden willst."));
        return;
    }
    int n = 0;
    {
        TSanduhr warten;
        // Passes on all checked hits, including those the present list no longer shows, together
        // with the text now in the search field.
        n = PostMerken(m_suchfeld->text().trimmed(), m_angehakt);
    }
    // Both failures return before m_angehakt is cleared, so the check marks stay for another try.
    if (n == -2) {
        m_status->setText(T("Gemerkt werden konnte nichts - diese Installation hat keine Kennung."));
        return;
    }
    if (n == -1) {
        m_status->setText(T("Gemerkt werden konnte gerade nichts - die Akademie ist nicht erreichbar."));
        return;
    }
    m_angehakt.clear();
    // m_angehakt is already empty; the flag spares a run of Angekreuzt for each row that loses its
    // mark.
    m_aktualisiert = true;
    for (int i = 0; i < m_liste->topLevelItemCount(); ++i)
        m_liste->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    m_aktualisiert = false;
    MerkenCaption();
    m_status->setText(T("%1 Treffer in Deine Historie übernommen.").arg(n));
}

void TAkademieSucheForm::Oeffnen()
{
    QTreeWidgetItem* item = m_liste->currentItem();
    // Without a current row a single hit is unambiguous; with several, nothing opens.
    if (!item && m_liste->topLevelItemCount() == 1)
        item = m_liste->topLevelItem(0);
    if (!item)
        return;
    const int index = item->data(0, Qt::UserRole).toInt();
    if (index >= 0 && size_t(index) < m_treffer.size())
        OeffneAkademieZiel(m_treffer[size_t(index)].ziel);
}

// Shared by closeEvent and reject, since Escape ends a dialog through reject. Closing a visible
// QDialog runs reject too, so this may run twice, which changes nothing: it just stops the timer
// and raises the number once more.
void TAkademieSucheForm::Schliessen()
{
    m_timer->stop();
    // Running searches are dropped by their generation.
    ++m_generation;
}

void TAkademieSucheForm::closeEvent(QCloseEvent* event)
{
    Schliessen();
    QDialog::closeEvent(event);
}

void TAkademieSucheForm::reject()
{
    Schliessen();
    QDialog::reject();
}

void OeffneAkademieZiel(const QString& ziel)
{
    const QUrl url(ziel, QUrl::StrictMode);
    // A target that is no web address is dropped without a message.
    if (!IsWebAddress(url))
        return;
    // The whole host must match, upper or lower case aside; a subdomain of it takes the other
    // branch.
    if (url.host().compare(PelvinKursHost(), Qt::CaseInsensitive) == 0)
        OpenAkademieVideo(ziel);
    else
        OpenUrlChecked(url);
}

void InstallAkademieFenster()
{
    ShowAkademieSucheHook = [](const QString& suchtext) {
        TAkademieSucheForm* f = TAkademieSucheForm::Instanz();
        f->show();
        f->raise();
        f->activateWindow();
        const QString text = suchtext.trimmed();
        // A shorter text just brings the window to the front and leaves its contents as they are.
        if (text.size() > 1) {
            {
                // Blocks textChanged, which would start the timer; 300 ms later a second search
                // for the same text would displace the explicit one.
                const QSignalBlocker still(f->Suchfeld());
                f->Suchfeld()->setText(text);
            }
            f->SucheStarten(text, true);
        }
    };
    ShowMerklisteHook = [](const QString& festerOrdner) { ZeigeMerkliste(festerOrdner); };
    MehrfachEingabeHook = &MehrfachEingabe;
    NachrichtenDialogHook = &ZeigeNachrichtenDialog;
    MailabfrageHelfer().StartangebotAn = true;
}
