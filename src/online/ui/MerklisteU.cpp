/*
 * Shows a bookmark list as a tree and lets the user create, rename, delete, move and open its
 * nodes. FillMerkliste loads m_daten, flattens it into m_baum and builds m_items in the same
 * order; each tree item carries its index into both. Edits never change the tree directly: they go
 * through RunMerkAktion as a request, and on success the whole list is loaded and built again. A
 * node index therefore holds only until the next FillMerkliste, which looks nodes up again by kind
 * and number.
 */
#include "online/ui/MerklisteU.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Sanduhr.h"
#include "online/ui/AkademieSucheU.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

std::function<int(const std::vector<TVerschiebeZiel>&)> VerschiebeZielHook;

namespace {

QString T(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

// The item data under this role is the node's index in m_baum and m_items.
constexpr int kKnotenRolle = Qt::UserRole + 1;

// The tree that asks the form before it takes a drop; the move itself is a
// server action, the tree is rebuilt from the answer.
class TMerkTree : public QTreeWidget {
public:
    TMerkTree(TMerklisteForm* form, QWidget* parent) : QTreeWidget(parent), m_form(form) {}

protected:
    // Returns -1 when there is no item, for instance when the pointer is over empty space below
    // the last row.
    int KnotenVon(QTreeWidgetItem* item) const { return item ? item->data(0, kKnotenRolle).toInt() : -1; }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        // The base class runs first for its scrolling and drop marker; the check below then
        // overrides its verdict on whether the drop is accepted.
        QTreeWidget::dragMoveEvent(event);
        const int nach = KnotenVon(itemAt(event->position().toPoint()));
        if (DropErlaubt(m_form->Baum(), KnotenVon(currentItem()), nach))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    // Leaves out the base class, which would move the items itself and put the tree out of step
    // with m_baum. The request runs from a zero timer with the form as context, so it lapses if
    // the form is destroyed first.
    void dropEvent(QDropEvent* event) override
    {
        const int von = KnotenVon(currentItem());
        const int nach = KnotenVon(itemAt(event->position().toPoint()));
        // With a move action the view would remove the dragged row after the drop; IgnoreAction
        // keeps it until the rebuild.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        // The move reloads the tree: not while the drag still holds its items.
        if (DropErlaubt(m_form->Baum(), von, nach))
            QTimer::singleShot(0, m_form, [form = m_form, von, nach] { form->Verschieben(von, nach); });
    }

private:
    TMerklisteForm* m_form;
};

QString Bereinigt(const QString& text)
{
    return text.trimmed();
}

} // namespace

// Builds the window without loading anything; FillMerkliste has to be called before it is shown
// with content.
TMerklisteForm::TMerklisteForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MerklisteForm"));
    setWindowTitle(T("Meine Merkliste"));
    resize(900, 560);
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QLabel(T("Videos und Treffer, sortiert in Ordnern - eigene Ordner kannst Du selbst anlegen."), this);
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    haupt->addWidget(kopf);

    auto* mitte = new QHBoxLayout;
    // The tree also gets the form as a typed pointer, because it reads the current node list from
    // it during a drag.
    m_tree = new TMerkTree(this, this);
    m_tree->setObjectName(QStringLiteral("MerkTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setDragEnabled(true);
    m_tree->setAcceptDrops(true);
    m_tree->setDragDropMode(QAbstractItemView::InternalMove);
    mitte->addWidget(m_tree, 1);

    auto* detail = new QWidget(this);
    // A plain child widget does not paint its background by itself, so the white palette colour
    // would not show without this.
    detail->setAutoFillBackground(true);
    QPalette weiss = detail->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    detail->setPalette(weiss);
    auto* rechts = new QVBoxLayout(detail);
    m_titel = new QLabel(detail);
    m_titel->setFont(fett);
    m_titel->setWordWrap(true);
    m_untertitel = new QLabel(detail);
    m_untertitel->setWordWrap(true);
    m_untertitel->setStyleSheet(QStringLiteral("color: gray;"));
    m_text = new QPlainTextEdit(detail);
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    rechts->addWidget(m_titel);
    rechts->addWidget(m_untertitel);
    rechts->addWidget(m_text, 1);
    mitte->addWidget(detail, 1);
    haupt->addLayout(mitte, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setStyleSheet(QStringLiteral("color: red;"));
    m_status->setWordWrap(true);
    haupt->addWidget(m_status);

    auto* unten = new QHBoxLayout;
    auto* neu = new QPushButton(T("Neuer Ordner"), this);
    auto* umbenennen = new QPushButton(T("Umbenennen"), this);
    auto* loeschen = new QPushButton(T("Löschen"), this);
    auto* verschieben = new QPushButton(T("Verschieben nach ..."), this);
    verschieben->setMinimumWidth(140);
    auto* oeffnen = new QPushButton(T("Öffnen"), this);
    auto* schliessen = new QPushButton(T("Schließen"), this);
    for (QPushButton* b : {neu, umbenennen, loeschen, verschieben, oeffnen, schliessen}) {
        // No button reacts to Enter on its own, so a key press in the tree cannot start a deletion
        // or a move.
        b->setAutoDefault(false);
        if (b != schliessen)
            unten->addWidget(b);
    }
    unten->addStretch(1);
    unten->addWidget(schliessen);
    haupt->addLayout(unten);

    connect(neu, &QPushButton::clicked, this, &TMerklisteForm::NeuerOrdner);
    connect(umbenennen, &QPushButton::clicked, this, &TMerklisteForm::Umbenennen);
    connect(loeschen, &QPushButton::clicked, this, &TMerklisteForm::Loeschen);
    connect(verschieben, &QPushButton::clicked, this, &TMerklisteForm::VerschiebenNach);
    connect(oeffnen, &QPushButton::clicked, this, &TMerklisteForm::Oeffnen);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &TMerklisteForm::ZeigeDetails);
    // The lambda drops the item and column of the signal; Oeffnen works on the selection, which
    // the double-click has already set.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { Oeffnen(); });
}

// Takes any number and returns null outside the list, so a failed lookup can be passed in
// directly. With 3 nodes, 0 to 2 are valid and -1 or 3 give null.
QTreeWidgetItem* TMerklisteForm::Item(int knoten) const
{
    return knoten >= 0 && size_t(knoten) < m_items.size() ? m_items[size_t(knoten)] : nullptr;
}

int TMerklisteForm::Auswahl() const
{
    QTreeWidgetItem* item = m_tree->currentItem();
    // The current item can remain current after it was deselected, for example by a Ctrl click, so
    // both are required.
    if (!item || !item->isSelected())
        return -1;
    return item->data(0, kKnotenRolle).toInt();
}

void TMerklisteForm::Waehle(int knoten)
{
    if (QTreeWidgetItem* item = Item(knoten)) {
        m_tree->setCurrentItem(item);
        item->setSelected(true);
    }
}

// Order matters here: load, note the open folders from the old lists, clear, rebuild, expand,
// select. With the default of no kind to select, the tree ends up without a selection.
void TMerklisteForm::FillMerkliste(int art, qint32 nummer)
{
    bool geladen = false;
    {
        TSanduhr warten;
        // A failed load puts a message in the status line, and the tree is still rebuilt from what
        // m_daten then holds.
        geladen = LoadMerkDaten(m_ersteLadung, m_daten);
    }
    m_ersteLadung = false;
    m_status->setText(geladen ? QString() : T("Die Merkliste konnte nicht geladen werden (Internet?)."));

    // Collected while m_items and m_baum still match. Kind and number serve as the key because
    // indices shift: folder 7 at index 4 can sit at index 5 after another folder was added before
    // it.
    QSet<QPair<int, qint32>> offen;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->isExpanded())
            offen.insert({m_baum[i].art, m_baum[i].nummer});
    {
        // Signals stay blocked so that ZeigeDetails cannot run while m_items still points at
        // deleted items.
        const QSignalBlocker still(m_tree);
        m_tree->clear();
    }
    m_items.clear();
    m_baum = MerkBaum(m_daten);
    for (size_t i = 0; i < m_baum.size(); ++i) {
        const TMerkKnoten& k = m_baum[i];
        // Relies on parents coming before their children in m_baum: a node with eltern 2 needs
        // m_items[2] to exist already. A negative eltern makes a top-level item.
        QTreeWidgetItem* item = k.eltern >= 0 ? new QTreeWidgetItem(m_items[size_t(k.eltern)], {k.text})
                                              : new QTreeWidgetItem(m_tree, {k.text});
        item->setData(0, kKnotenRolle, int(i));
        // These flags are the coarse filter, own folders and entries as sources and own nodes as
        // targets; DropErlaubt decides on the actual pair during the drag.
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (k.art == mkOrdner || k.art == mkEintrag)
            flags |= Qt::ItemIsDragEnabled;
        if (IstEigenerKnoten(k))
            flags |= Qt::ItemIsDropEnabled;
        item->setFlags(flags);
        m_items.push_back(item);
    }
    // The fixed root and the unsorted folder are opened on each rebuild, other nodes just when
    // they were open before.
    for (size_t i = 0; i < m_baum.size(); ++i)
        if (m_baum[i].art == mkFestWurzel || m_baum[i].art == mkUnsortiert
            || offen.contains({m_baum[i].art, m_baum[i].nummer}))
            m_items[i]->setExpanded(true);
    if (art >= 0)
        if (QTreeWidgetItem* item = Item(FindeMerkKnoten(m_baum, art, nummer))) {
            m_tree->scrollToItem(item);
            item->setExpanded(true);
            Waehle(FindeMerkKnoten(m_baum, art, nummer));
        }
    // Called directly since clearing was silent; without a new selection the details of a vanished
    // node would remain on show.
    ZeigeDetails();
}

// The meaning of nummer depends on the kind: for an entry it is the position in m_daten.eintraege,
// for a fixed entry FesterEintrag resolves it. All other kinds are treated as folders.
void TMerklisteForm::ZeigeDetails()
{
    const int knoten = Auswahl();
    if (knoten < 0) {
        m_titel->clear();
        m_untertitel->clear();
        m_text->setPlainText(T("Wähle links einen Ordner oder Eintrag."));
        return;
    }
    const TMerkKnoten& k = m_baum[size_t(knoten)];
    if (k.art == mkFestEintrag) {
        if (const TFestEintrag* e = FesterEintrag(m_daten, k.nummer)) {
            m_titel->setText(e->titel);
            m_untertitel->setText(e->art == QLatin1String("video") ? T("Video in der Lirbo-Akademie") : T("Infoseite"));
            m_text->setPlainText(T("Doppelklick oder „Öffnen“ zeigt es im Browser."));
        }
        return;
    }
    if (k.art == mkEintrag) {
        const TPostEintrag& e = m_daten.eintraege[size_t(k.nummer)];
        m_titel->setText(e.titel);
        m_untertitel->setText(e.begriff.isEmpty() ? e.pfad : e.pfad + QStringLiteral("     gesucht: ") + e.begriff);
        m_text->setPlainText(e.antwort_md.isEmpty() ? T("- noch keine Antwort -") : e.antwort_md);
        return;
    }
    m_titel->setText(k.text);
    // Counts direct children, subfolders included: 2 subfolders and 3 entries show as 5.
    m_untertitel->setText(QString::number(Item(knoten)->childCount()) + T(" Einträge"));
    m_text->setPlainText(T("Doppelklick auf einen Eintrag öffnet ihn im Browser."));
}

// Sends one change and then reloads. A message from MerkordnerAktion means failure: it goes to the
// status line, and tree and selection stay as they are. On success art and nummer name the node to
// select after the reload.
void TMerklisteForm::RunMerkAktion(const QString& aktion, const TJson& anfrage, int art, qint32 nummer)
{
    QString meldung;
    qint32 id = 0;
    {
        TSanduhr warten;
        MerkordnerAktion(aktion, anfrage, meldung, id);
    }
    if (!meldung.isEmpty()) {
        m_status->setText(meldung);
        return;
    }
    if (aktion == QLatin1String("anlegen")) {
        // Without a new id nothing new is selected, but the tree is reloaded.
        if (id > 0)
            nummer = id;
        else
            art = -1;
    }
    FillMerkliste(art, nummer);
}

void TMerklisteForm::NeuerOrdner()
{
    QString name;
    // Cancelling, or a name of blanks alone, ends here without a request.
    if (!JournalInputQuery(T("Neuer Ordner"), T("OrdnerName des Ordners:"), name) || Bereinigt(name).isEmpty())
        return;
    const int knoten = Auswahl();
    // Null requests a folder without a parent. A selected own folder becomes the parent, and a
    // selected entry passes on the own folder it lies in: with an entry inside folder 12 selected,
    // eltern_id is 12. Other selections leave it null.
    TJson eltern = nullptr;
    if (knoten >= 0) {
        const TMerkKnoten& k = m_baum[size_t(knoten)];
        if (k.art == mkOrdner)
            eltern = k.nummer;
        else if (k.art == mkEintrag && k.eltern >= 0 && m_baum[size_t(k.eltern)].art == mkOrdner)
            eltern = m_baum[size_t(k.eltern)].nummer;
    }
    TJson anfrage = TJson::object();
    anfrage["name"] = Bereinigt(name).toStdString();
    anfrage["eltern_id"] = eltern;
    // The 0 is replaced in RunMerkAktion by the id of the new folder.
    RunMerkAktion(QStringLiteral("anlegen"), anfrage, mkOrdner, 0);
}

void TMerklisteForm::Umbenennen()
{
    const int knoten = Auswahl();
    if (knoten < 0 || m_baum[size_t(knoten)].art != mkOrdner) {
        m_status->setText(T("Umbenennen geht nur bei eigenen Ordnern."));
        return;
    }
    // A copy, because the action ends in a rebuild of m_baum, which would leave a reference
    // dangling.
    const TMerkKnoten k = m_baum[size_t(knoten)];
    QString name = k.text;
    if (!JournalInputQuery(T("Ordner umbenennen"), T("Neuer OrdnerName:"), name) || Bereinigt(name).isEmpty())
        return;
    TJson anfrage = TJson::object();
    anfrage["id"] = k.nummer;
    anfrage["name"] = Bereinigt(name).toStdString();
    RunMerkAktion(QStringLiteral("umbenennen"), anfrage, mkOrdner, k.nummer);
}

// Folders and entries use different requests and keys. After either one the unsorted folder is
// selected, as the deleted node can no longer be.
void TMerklisteForm::Loeschen()
{
    const int knoten = Auswahl();
    const int art = knoten >= 0 ? m_baum[size_t(knoten)].art : -1;
    TJson anfrage = TJson::object();
    if (art == mkOrdner) {
        if (JournalMessageDlg(T("Ordner löschen? Die Einträge darin kommen nach „Unsortiert“."),
                              TMsgDlgType::mtConfirmation, mbYesNo)
            != mrYes)
            return;
        anfrage["id"] = m_baum[size_t(knoten)].nummer;
        RunMerkAktion(QStringLiteral("loeschen"), anfrage, mkUnsortiert, 0);
    } else if (art == mkEintrag) {
        if (JournalMessageDlg(T("Eintrag aus der Merkliste entfernen?"), TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            return;
        // An entry's nummer is a position, not its id: with nummer 3 the id sent is that of
        // eintraege[3].
        anfrage["treffer_id"] = m_daten.eintraege[size_t(m_baum[size_t(knoten)].nummer)].id;
        RunMerkAktion(QStringLiteral("treffer_entfernen"), anfrage, mkUnsortiert, 0);
    } else {
        m_status->setText(T("Der Ordner „Lirbo Akademie & Infos“ und seine Inhalte sind fest."));
    }
}

// Shared by drag and drop and the button. VerschiebeAnfrage either fills in the action and its
// request or says in meldung why the move is not possible, in which case nothing is sent.
void TMerklisteForm::Verschieben(int von, int nach)
{
    QString aktion, meldung;
    TJson anfrage;
    if (!VerschiebeAnfrage(m_baum, m_daten, von, nach, aktion, anfrage, meldung)) {
        m_status->setText(meldung);
        return;
    }
    const TMerkKnoten k = m_baum[size_t(von)];
    RunMerkAktion(aktion, anfrage, k.art, k.nummer);
}

void TMerklisteForm::VerschiebenNach()
{
    const int knoten = Auswahl();
    if (knoten < 0 || (m_baum[size_t(knoten)].art != mkOrdner && m_baum[size_t(knoten)].art != mkEintrag)) {
        m_status->setText(T("Wähle zuerst einen eigenen Eintrag oder Ordner."));
        return;
    }
    const int ziel = WaehleVerschiebeZiel(this, VerschiebeZiele(m_baum, knoten));
    // A negative result means the choice was cancelled.
    if (ziel >= 0)
        Verschieben(knoten, ziel);
}

// Entries alone yield a target; for folders it stays empty and the call has no effect, so a
// double-click on one opens no page.
void TMerklisteForm::Oeffnen()
{
    const int knoten = Auswahl();
    if (knoten < 0)
        return;
    const TMerkKnoten& k = m_baum[size_t(knoten)];
    QString ziel;
    if (k.art == mkFestEintrag) {
        if (const TFestEintrag* e = FesterEintrag(m_daten, k.nummer))
            ziel = e->ziel;
    } else if (k.art == mkEintrag) {
        ziel = m_daten.eintraege[size_t(k.nummer)].ziel;
    }
    if (!ziel.isEmpty())
        OeffneAkademieZiel(ziel);
}

// Returns the node index of the chosen target, not its row, or -1 when none was chosen. A set hook
// answers in place of the dialog.
int WaehleVerschiebeZiel(QWidget* parent, const std::vector<TVerschiebeZiel>& ziele)
{
    if (VerschiebeZielHook)
        return VerschiebeZielHook(ziele);
    QDialog d(parent);
    d.setWindowTitle(T("Verschieben nach ..."));
    d.resize(320, 360);
    auto* layout = new QVBoxLayout(&d);
    auto* liste = new QListWidget(&d);
    for (const TVerschiebeZiel& z : ziele)
        liste->addItem(z.text);
    // With no targets there is no current row, so confirming the empty list also ends in -1.
    if (!ziele.empty())
        liste->setCurrentRow(0);
    layout->addWidget(liste, 1);
    auto* knoepfe = new QDialogButtonBox(&d);
    QPushButton* ok = knoepfe->addButton(T("Verschieben"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    knoepfe->addButton(T("Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(knoepfe);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(liste, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    if (d.exec() != QDialog::Accepted || liste->currentRow() < 0)
        return -1;
    // The rows were added in the order of ziele, so row 2 stands for ziele[2].
    return ziele[size_t(liste->currentRow())].knoten;
}

// Loads first without a selection, since the place of the wanted folder is known only from the
// loaded data.
void ZeigeMerkliste(const QString& festerOrdner)
{
    TMerklisteForm form(QApplication::activeWindow());
    form.FillMerkliste();
    if (!festerOrdner.isEmpty())
        for (size_t i = 0; i < form.Daten().fest.size(); ++i)
            if (form.Daten().fest[i].schluessel == festerOrdner) {
                // The position in fest serves as the folder's number: a key found at fest[2]
                // selects mkFestOrdner with 2. This call loads the list a second time; an unknown
                // key leaves the first load without a selection.
                form.FillMerkliste(mkFestOrdner, qint32(i));
                break;
            }
    if (QScreen* s = form.screen())
        form.move(s->availableGeometry().center() - form.rect().center());
    form.exec();
}
