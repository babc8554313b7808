/*
 * Builds the window that edits the supplier list, in three nested levels: the list, the form of
 * the focused supplier and, inside it, the form of the focused address. Rows find their objects by
 * index alone, so a row and its object have to be added or removed together, with the tree's
 * signals blocked in between. When the current row changes, the old editor is closed, the new one
 * shown and the tab order laid anew. The panels come from the hooks set by
 * InstallLieferantenEditoren. OK saves the whole list and returns the focused supplier; Cancel
 * saves nothing.
 */
#include "trade/ui/LieferantenU.h"
#include "foundation/ui/BaseFormU.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/ui/MaskenStilU.h"
#include "trade/Lieferantenliste.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>

namespace {

// Both trees serve as plain one-column lists with top-level items only, so an item's top-level
// index is its row number.
QTreeWidget* Liste()
{
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    tree->setColumnCount(1);
    return tree;
}

// Tab walks the widgets in this order. Fields made later (an address shown
// anew) would otherwise come after the last field of the window.
void TabFolge(const std::vector<QWidget*>& folge)
{
    // Each call links one neighbour to the next, so n widgets take n - 1 calls; starting at 1 also
    // lets an empty or single-entry list pass without a call.
    for (size_t i = 1; i < folge.size(); ++i)
        QWidget::setTabOrder(folge[i - 1], folge[i]);
}

// A field with a pick button beside it; the button in `knopfAus`.
QWidget* MitWahlknopf(QLineEdit* feld, const std::function<void()>& waehle, QWidget** knopfAus)
{
    auto* box = new QWidget;
    auto* zeile = new QHBoxLayout(box);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* knopf = new QToolButton;
    *knopfAus = knopf;
    knopf->setText(QStringLiteral("..."));
    // The box is the context of the connection and, through its layout, the parent of field and
    // button, so the pick routine is disconnected when the row goes.
    QObject::connect(knopf, &QToolButton::clicked, box, waehle);
    zeile->addWidget(feld, 1);
    zeile->addWidget(knopf);
    return box;
}

// Puts the panel into a scroll box as its only content, looking like the
// rest of the window however late it comes.
void InHost(QObject* host, QWidget* panel)
{
    // A QScrollArea is a QWidget too, so it has to be tested first; as a mere child the panel
    // would not scroll.
    if (auto* box = qobject_cast<QScrollArea*>(host)) {
        box->setWidgetResizable(true);
        // setWidget takes the panel over and deletes content the box still holds, so a former
        // panel with another owner must have left the box by now.
        box->setWidget(panel);
    } else if (auto* widget = qobject_cast<QWidget*>(host)) {
        panel->setParent(widget);
    }
    StyleEmbedded(panel);
    // A widget put into a host that is already visible stays hidden until it is shown explicitly.
    panel->show();
}

// Looked up by field index, so the order has to match that of the fields in TVubAdresse.
constexpr const char* kAdressLabels[TVubAdresse::FeldAnzahl] = {
    "Name 1", "Name 2", "Name 3", "Straße", "PLZ/Ort", "", "PLZ/Postfach", "", "Telefon 1", "Telefon 2",
    "Telefax", "Mobil", "EMail 1", "EMail 2", "Homepage", "Bemerkung"};

} // namespace

// --- TAdressenEditorForm ---

TAdressenEditorForm::TAdressenEditorForm(const TVubAdresse& adresse, QWidget* parent) : QWidget(parent)
{
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Bemerkung is the bound here and in Werte: it has a multi-line editor of its own and no entry
    // in Zeilen.
    for (int i = 0; i < TVubAdresse::Bemerkung; ++i) {
        Zeilen[size_t(i)] = new QLineEdit(adresse.Felder[size_t(i)]);
        Zeilen[size_t(i)]->setObjectName(QStringLiteral("Ed%1").arg(i));
    }
    // Puts two fields into one form row, the left one held to 70 pixels and the right one taking
    // the rest.
    auto paar = [](QLineEdit* links, QLineEdit* rechts) {
        auto* box = new QWidget;
        auto* zeile = new QHBoxLayout(box);
        zeile->setContentsMargins(0, 0, 0, 0);
        links->setMaximumWidth(70);
        zeile->addWidget(links);
        zeile->addWidget(rechts, 1);
        return box;
    };
    // One pass builds both the rows and m_felder, which lists the fields in the order Tab visits
    // them. Ort and PostfachPLZ are passed over at their own index, since they belong to the pair
    // rows made at PLZ and Postfach.
    for (int i = 0; i < TVubAdresse::Bemerkung; ++i) {
        const QString label = Translate(QString::fromUtf8(kAdressLabels[i]));
        if (i == TVubAdresse::PLZ) {
            form->addRow(label, paar(Zeilen[TVubAdresse::PLZ], Zeilen[TVubAdresse::Ort]));
            m_felder.insert(m_felder.end(), {Zeilen[TVubAdresse::PLZ], Zeilen[TVubAdresse::Ort]});
        } else if (i == TVubAdresse::Postfach) {
            form->addRow(Translate(QStringLiteral("PLZ/Postfach")),
                         paar(Zeilen[TVubAdresse::PostfachPLZ], Zeilen[TVubAdresse::Postfach]));
            m_felder.insert(m_felder.end(), {Zeilen[TVubAdresse::PostfachPLZ], Zeilen[TVubAdresse::Postfach]});
        } else if (i != TVubAdresse::Ort && i != TVubAdresse::PostfachPLZ) {
            form->addRow(label, Zeilen[size_t(i)]);
            m_felder.push_back(Zeilen[size_t(i)]);
        }
    }
    EdBemerkung = new QPlainTextEdit(adresse.Felder[TVubAdresse::Bemerkung]);
    EdBemerkung->setMinimumHeight(80);
    form->addRow(Translate(QStringLiteral("Bemerkung")), EdBemerkung);
    m_felder.push_back(EdBemerkung);
    // Signal to signal: each change of the first name goes straight on, and the supplier form
    // renames its list row with it.
    connect(Zeilen[TVubAdresse::Name1], &QLineEdit::textChanged, this, &TAdressenEditorForm::Name1Geaendert);
}

// The mirror image of the constructor: the line edits are read back by index, then the remark,
// which may contain line breaks.
TVubAdresse::TFelder TAdressenEditorForm::Werte() const
{
    TVubAdresse::TFelder werte;
    for (int i = 0; i < TVubAdresse::Bemerkung; ++i)
        werte[size_t(i)] = Zeilen[size_t(i)]->text();
    werte[TVubAdresse::Bemerkung] = EdBemerkung->toPlainText();
    return werte;
}

// --- TLieferantenEditorForm ---

TLieferantenEditorForm::TLieferantenEditorForm(QWidget* parent) : QWidget(parent)
{
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QFormLayout;
    EdLieferantennummer = new QLineEdit;
    EdKundennummer = new QLineEdit;
    kopf->addRow(Translate(QStringLiteral("Lieferantennummer")), EdLieferantennummer);
    kopf->addRow(Translate(QStringLiteral("Kundennummer")), EdKundennummer);
    haupt->addLayout(kopf);

    auto* adressen = new QGroupBox(Translate(QStringLiteral("Adressen")));
    auto* adressZeile = new QHBoxLayout(adressen);
    auto* links = new QVBoxLayout;
    Tree = Liste();
    Tree->setMaximumWidth(220);
    AdresseNeu = new QPushButton(Translate(QStringLiteral("Neue Anschrift")));
    AdresseLoeschen = new QPushButton(Translate(QStringLiteral("Anschrift löschen")));
    links->addWidget(Tree, 1);
    links->addWidget(AdresseNeu);
    links->addWidget(AdresseLoeschen);
    // Push buttons inside a dialog are auto-default unless told otherwise, and Enter in a field
    // could then press one of these.
    AdresseNeu->setAutoDefault(false);
    AdresseLoeschen->setAutoDefault(false);
    AdressBox = new QScrollArea;
    AdressBox->setWidgetResizable(true);
    // Its fields take the focus, the box itself is no stop of Tab.
    AdressBox->setFocusPolicy(Qt::NoFocus);
    // The fields scroll in their box, so the system's settings below keep
    // their room in a window of a 768 pixel screen.
    AdressBox->setMinimumHeight(180);
    adressZeile->addLayout(links);
    adressZeile->addWidget(AdressBox, 1);
    haupt->addWidget(adressen, 1);

    auto* system = new QFormLayout;
    cbPreisanfrageSystem = new QComboBox;
    system->addRow(Translate(QStringLiteral("Preisanfrage System")), cbPreisanfrageSystem);
    haupt->addLayout(system);

    gbObis = new QGroupBox;
    m_obisRaster = new QGridLayout(gbObis);
    LbServer = new QLabel;
    EdServer = new QLineEdit;
    EdProxy = new QLineEdit;
    EdMandant = new QLineEdit;
    EdBetrieb = new QLineEdit;
    EdBenutzer = new QLineEdit;
    EdPasswort = new QLineEdit;
    EdPasswort->setEchoMode(QLineEdit::Password);
    ArtFileName = new QLineEdit;
    // The button's pointer goes to m_artKnopf so that Felder can place it right behind its field
    // in the tab order.
    QWidget* artDatei = MitWahlknopf(ArtFileName, [this] {
        const QString name = QFileDialog::getOpenFileName(this, Translate(QStringLiteral("Art.Nr.Datei")),
                                                          ArtFileName->text());
        // A cancelled file dialog returns an empty name, which must not wipe the entry.
        if (!name.isEmpty())
            ArtFileName->setText(name);
    }, &m_artKnopf);
    // The position in this vector is also the grid row, and UpdateLayout addresses entries by
    // number, such as 4 for the user. A row inserted in between means changing those numbers too.
    m_obisZeilen = {{LbServer, EdServer},
                    {new QLabel(Translate(QStringLiteral("Proxy"))), EdProxy},
                    {new QLabel(Translate(QStringLiteral("Mandant"))), EdMandant},
                    {new QLabel(Translate(QStringLiteral("Betrieb"))), EdBetrieb},
                    {new QLabel(Translate(QStringLiteral("Benutzer"))), EdBenutzer},
                    {new QLabel(Translate(QStringLiteral("Kennwort"))), EdPasswort},
                    {new QLabel(Translate(QStringLiteral("Art.Nr.Datei"))), artDatei}};
    for (size_t i = 0; i < m_obisZeilen.size(); ++i) {
        m_obisRaster->addWidget(m_obisZeilen[i].first, int(i), 0);
        m_obisRaster->addWidget(m_obisZeilen[i].second, int(i), 1);
    }
    // Both groups start hidden; zeigeGruppen shows the fitting one once a supplier is loaded.
    gbObis->hide();
    haupt->addWidget(gbObis);

    gbSylvestrix = new QGroupBox(Translate(QStringLiteral(" Einstellungen für Online Preisanfrage")));
    auto* sylvestrix = new QFormLayout(gbSylvestrix);
    edExchangeFilePath = new QLineEdit;
    sylvestrix->addRow(Translate(QStringLiteral("Austauschverzeichnis")),
                       MitWahlknopf(edExchangeFilePath, [this] {
                           const QString ordner = QFileDialog::getExistingDirectory(
                               this, Translate(QStringLiteral("Austauschverzeichnis")), edExchangeFilePath->text());
                           if (!ordner.isEmpty())
                               edExchangeFilePath->setText(ordner);
                       }, &m_austauschKnopf));
    edTimeOut = new QSpinBox;
    // The default range of a spin box is 0 to 99: a stored 120 would be shown, and returned by
    // Werte, as 99.
    edTimeOut->setRange(INT_MIN, INT_MAX);
    edTimeOut->setMaximumWidth(160);
    sylvestrix->addRow(Translate(QStringLiteral("Maximales Timeout in Sekunden")), edTimeOut);
    gbSylvestrix->hide();
    haupt->addWidget(gbSylvestrix);
    haupt->addStretch();

    connect(Tree, &QTreeWidget::currentItemChanged, this, &TLieferantenEditorForm::fokusWechsel);
    connect(AdresseNeu, &QPushButton::clicked, this, &TLieferantenEditorForm::AdresseNeuClick);
    connect(AdresseLoeschen, &QPushButton::clicked, this, &TLieferantenEditorForm::AdresseLoeschenClick);
    connect(cbPreisanfrageSystem, &QComboBox::currentIndexChanged, this,
            &TLieferantenEditorForm::cbPreisanfrageSystemChange);
    // The combo box is still empty and its index -1, so this sets the ordinary labels and rows as
    // the starting state. It needs m_obisZeilen filled.
    UpdateLayout();
}

TLieferantenEditorForm::~TLieferantenEditorForm()
{
    // What was typed into the focused address goes into it.
    if (TVubAdresse* adresse = adresseVon(Tree->currentItem()))
        adresse->CloseEditor();
}

// Row 0 stands for the supplier's main address, row n for child n - 1 of Anschriften, so row 3
// leads to child 2. Without an item or a supplier, or for a child of another type, the result is
// nullptr.
TVubAdresse* TLieferantenEditorForm::adresseVon(QTreeWidgetItem* item) const
{
    if (!item || !m_lieferant)
        return nullptr;
    const int zeile = Tree->indexOfTopLevelItem(item);
    if (zeile == 0)
        return m_lieferant->Anschrift.get();
    return zeile > 0 ? dynamic_cast<TVubAdresse*>(m_lieferant->Anschriften->Child(zeile - 1)) : nullptr;
}

// Fills the form from one supplier and then selects its main address, which opens the address
// editor. With nullptr it just empties the address list and forgets the supplier.
void TLieferantenEditorForm::LadeLieferant(TVubSLieferant* lieferant)
{
    {
        // Clearing can report a change of the current item, and fokusWechsel would then look up a
        // row that is on its way out.
        const QSignalBlocker stumm(Tree);
        Tree->clear();
    }
    m_lieferant = lieferant;
    if (!lieferant)
        return;
    {
        // Refilling the box would otherwise run cbPreisanfrageSystemChange, which also scrolls the
        // window; zeigeGruppen is called below instead, after the values are set.
        const QSignalBlocker stumm(cbPreisanfrageSystem);
        cbPreisanfrageSystem->clear();
        for (const QString& name : PreisanfrageSystemNamen)
            if (name != QLatin1String("Reserviert"))
                cbPreisanfrageSystem->addItem(Translate(name));
        // The row in the box serves as the system's code. A code at or beyond the number of
        // entries selects nothing: with four entries, 3 is the last one found and 5 gives -1.
        cbPreisanfrageSystem->setCurrentIndex(lieferant->PreisanfrageSystem < cbPreisanfrageSystem->count()
                                                  ? lieferant->PreisanfrageSystem
                                                  : -1);
    }
    EdLieferantennummer->setText(lieferant->Lieferantennummer);
    EdKundennummer->setText(lieferant->Kundennummer);
    EdServer->setText(lieferant->Server);
    EdProxy->setText(lieferant->Proxy);
    EdMandant->setText(lieferant->Mandant);
    EdBetrieb->setText(lieferant->Betrieb);
    EdBenutzer->setText(lieferant->Benutzer);
    EdPasswort->setText(lieferant->Kennwort);
    ArtFileName->setText(lieferant->ArtNrDatei);
    edExchangeFilePath->setText(lieferant->Austauschverzeichnis);
    edTimeOut->setValue(lieferant->Timeout);
    zeigeGruppen();
    {
        const QSignalBlocker stumm(Tree);
        // The main address goes in first and the others follow in their order, because adresseVon
        // relies on the row numbers.
        Tree->addTopLevelItem(new QTreeWidgetItem({lieferant->Anschrift->Get(TVubAdresse::Name1)}));
        for (int i = 0; i < lieferant->Anschriften->Count(); ++i)
            if (auto* a = dynamic_cast<TVubAdresse*>(lieferant->Anschriften->Child(i)))
                Tree->addTopLevelItem(new QTreeWidgetItem({a->Get(TVubAdresse::Name1)}));
    }
    // This has to stay outside the blocker: its signal runs fokusWechsel, which shows the first
    // address.
    Tree->setCurrentItem(Tree->topLevelItem(0));
}

// Obis and IDS-Connect share one group, Sylvestrix has its own, and with another code both are
// hidden.
void TLieferantenEditorForm::zeigeGruppen()
{
    const int code = cbPreisanfrageSystem->currentIndex();
    gbObis->setVisible(code == psObis || code == psIdsConnect);
    gbSylvestrix->setVisible(code == psSylvestrix);
    UpdateLayout();
}

// Switches the shared group between its two forms: IDS-Connect shows just the shop's address and
// the user, the other form all seven rows. It sets each state in full instead of toggling, so it
// may run repeatedly.
void TLieferantenEditorForm::UpdateLayout()
{
    const bool ids = cbPreisanfrageSystem->currentIndex() == psIdsConnect;
    // Proxy, Mandant, Betrieb, Kennwort and Art.Nr.Datei: rows 1, 2, 3, 5, 6.
    for (const size_t zeile : {size_t(1), size_t(2), size_t(3), size_t(5), size_t(6)}) {
        m_obisZeilen[zeile].first->setVisible(!ids);
        m_obisZeilen[zeile].second->setVisible(!ids);
    }
    LbServer->setText(Translate(ids ? QStringLiteral("Shop-URL") : QStringLiteral("Server")));
    gbObis->setTitle(Translate(ids ? QStringLiteral(" Zugang zum Händler-Shop (IDS-Connect) ")
                                   : QStringLiteral(" zusätzliche Daten für Online Bestellsystem ")));
    // For IDS-Connect the user moves from row 4 up to row 1, right below the address, where the
    // proxy is hidden then; otherwise it returns to row 4.
    const auto& benutzer = m_obisZeilen[4];
    m_obisRaster->removeWidget(benutzer.first);
    m_obisRaster->removeWidget(benutzer.second);
    const int zeile = ids ? 1 : 4;
    m_obisRaster->addWidget(benutzer.first, zeile, 0);
    m_obisRaster->addWidget(benutzer.second, zeile, 1);
}

// The main address in row 0 cannot be deleted, so the button is enabled from row 1 on.
void TLieferantenEditorForm::UpdateLoeschenButton()
{
    AdresseLoeschen->setEnabled(Tree->currentItem() && Tree->indexOfTopLevelItem(Tree->currentItem()) > 0);
}

void TLieferantenEditorForm::cbPreisanfrageSystemChange()
{
    zeigeGruppen();
    // On a screen smaller still the window scrolls to the settings just
    // chosen, once the layout has placed them.
    QWidget* gruppe = gbObis->isVisibleTo(this) ? gbObis : gbSylvestrix->isVisibleTo(this) ? gbSylvestrix : nullptr;
    if (!gruppe)
        return;
    // The form is the timer's context, so the call is dropped if the form is gone by then; the
    // captured group is its child and lives as long.
    QTimer::singleShot(0, this, [this, gruppe] {
        // The search goes upwards from the form's parent and stops at the nearest scroll area.
        // AdressBox lies inside the form and is not met.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* box = qobject_cast<QScrollArea*>(w)) {
                box->ensureWidgetVisible(gruppe, 0, 0);
                return;
            }
    });
}

void TLieferantenEditorForm::fokusWechsel(QTreeWidgetItem* neu, QTreeWidgetItem* alt)
{
    // The old address has to give up its editor before the new one is shown in the same box. Its
    // row then takes the name from the address itself.
    if (alt && alt != neu)
        if (TVubAdresse* adresse = adresseVon(alt)) {
            adresse->CloseEditor();
            alt->setText(0, adresse->Get(TVubAdresse::Name1));
        }
    // Placed before the early return, so that the button is also switched off when no row is
    // current.
    UpdateLoeschenButton();
    TVubAdresse* adresse = adresseVon(neu);
    if (!adresse)
        return;
    adresse->ShowEditor(AdressBox);
    // The lists name the address as it is typed, not only once it is taken.
    if (auto* editor = adresse->Editor ? dynamic_cast<TAdressenEditorForm*>(adresse->Editor->Panel.get()) : nullptr)
        connect(editor, &TAdressenEditorForm::Name1Geaendert, this, [this](const QString& name) {
            // The row is looked up when the signal comes; a captured item could have been deleted
            // by then.
            QTreeWidgetItem* item = Tree->currentItem();
            if (!item)
                return;
            // A name in row 0 is also passed on to the supplier list; another address changes just
            // its own row here.
            item->setText(0, name);
            if (Tree->indexOfTopLevelItem(item) == 0)
                emit NameGeaendert(name);
        });
    // The fields of the newly shown address are not in the tab chain yet. The window hears
    // FelderGewechselt and lays the chain again with its own list and buttons around these fields.
    TabFolge(Felder());
    emit FelderGewechselt();
}

// Lists the tab stops with the fields of the open address between the address buttons and the
// system box; without an open address they are left out.
std::vector<QWidget*> TLieferantenEditorForm::Felder() const
{
    std::vector<QWidget*> felder{EdLieferantennummer, EdKundennummer, Tree, AdresseNeu, AdresseLoeschen};
    TVubAdresse* adresse = adresseVon(Tree->currentItem());
    if (auto* editor = adresse && adresse->Editor ? dynamic_cast<TAdressenEditorForm*>(adresse->Editor->Panel.get())
                                                  : nullptr)
        felder.insert(felder.end(), editor->Felder().begin(), editor->Felder().end());
    // The shop access shows the user right below its address; the rows
    // between are hidden then, and Tab passes over hidden fields.
    felder.insert(felder.end(), {cbPreisanfrageSystem, EdServer, EdProxy, EdMandant, EdBetrieb, EdBenutzer, EdPasswort,
                                 ArtFileName, m_artKnopf, edExchangeFilePath, m_austauschKnopf, edTimeOut});
    return felder;
}

void TLieferantenEditorForm::AdresseNeuClick()
{
    if (!m_lieferant)
        return;
    auto* adresse = new TVubAdresse;
    // The address must be in Anschriften before its row becomes current, as fokusWechsel finds it
    // there by row number.
    m_lieferant->Anschriften->Add(adresse);
    auto* item = new QTreeWidgetItem({QString()});
    {
        const QSignalBlocker stumm(Tree);
        Tree->addTopLevelItem(item);
    }
    Tree->setCurrentItem(item);
}

void TLieferantenEditorForm::AdresseLoeschenClick()
{
    QTreeWidgetItem* item = Tree->currentItem();
    const int zeile = item ? Tree->indexOfTopLevelItem(item) : -1;
    TVubAdresse* adresse = adresseVon(item);
    // The test for zeile <= 0 covers both the main address and the case without a current row,
    // which gives -1.
    if (zeile <= 0 || !adresse)
        return;
    // Kept as a pointer because row numbers shift on removal. Of rows 0, 1 and 2, deleting 1 moves
    // on to the item of row 2, and deleting 2 falls back to row 1.
    QTreeWidgetItem* naechster = Tree->topLevelItem(zeile + 1) ? Tree->topLevelItem(zeile + 1) : Tree->topLevelItem(zeile - 1);
    {
        // Until address and row are both gone, no signal may reach fokusWechsel, which would look
        // up the address being deleted. The editor is freed first, while its address still exists.
        const QSignalBlocker stumm(Tree);
        adresse->FreeEditor();
        m_lieferant->Anschriften->DeleteAndFree(m_lieferant->Anschriften->IndexOf(adresse));
        delete Tree->takeTopLevelItem(zeile);
        // Taking out the row may already have made a neighbour current, unheard. Without this
        // reset the selection below could be no change, and no editor would open.
        Tree->setCurrentItem(nullptr);
    }
    Tree->setCurrentItem(naechster);
}

TLieferantEditorWerte TLieferantenEditorForm::Werte() const
{
    TLieferantEditorWerte w;
    w.Lieferantennummer = EdLieferantennummer->text();
    w.Kundennummer = EdKundennummer->text();
    // An empty selection has index -1 and is returned as code 0.
    w.PreisanfrageSystem = std::max(0, cbPreisanfrageSystem->currentIndex());
    w.Server = EdServer->text();
    w.Proxy = EdProxy->text();
    w.Mandant = EdMandant->text();
    w.Betrieb = EdBetrieb->text();
    w.Benutzer = EdBenutzer->text();
    w.Kennwort = EdPasswort->text();
    w.ArtNrDatei = ArtFileName->text();
    w.Austauschverzeichnis = edExchangeFilePath->text();
    // A number typed but not yet confirmed counts as well.
    edTimeOut->interpretText();
    w.Timeout = edTimeOut->value();
    return w;
}

// --- TLieferantenform ---

TLieferantenform::TLieferantenform(QWidget* parent) : TNoxBaseForm(parent)
{
    setWindowTitle(Translate(QStringLiteral("Lieferanten")));
    GroesseAufBildschirm(*this, {1100, 800});
    auto* haupt = new QVBoxLayout(this);
    auto* teiler = new QSplitter;
    auto* links = new QWidget;
    auto* linksSpalte = new QVBoxLayout(links);
    linksSpalte->setContentsMargins(0, 0, 0, 0);
    auto* titel = new QLabel(Translate(QStringLiteral(" Lieferanten")));
    titel->setFrameShape(QFrame::Panel);
    Tree = Liste();
    BitBtn1 = new QPushButton(Translate(QStringLiteral("Neu")));
    BitBtn2 = new QPushButton(Translate(QStringLiteral("Löschen")));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BitBtn1);
    knoepfe->addSpacing(10);
    knoepfe->addWidget(BitBtn2);
    linksSpalte->addWidget(titel);
    linksSpalte->addWidget(Tree, 1);
    linksSpalte->addLayout(knoepfe);
    EditorPanel = new QScrollArea;
    EditorPanel->setWidgetResizable(true);
    EditorPanel->setFocusPolicy(Qt::NoFocus);
    teiler->addWidget(links);
    teiler->addWidget(EditorPanel);
    teiler->setStretchFactor(1, 1);
    teiler->setSizes({260, 840});
    haupt->addWidget(teiler, 1);
    auto* unten = new QHBoxLayout;
    BitBtn3 = new QPushButton(Translate(QStringLiteral("OK")));
    BitBtn4 = new QPushButton(Translate(QStringLiteral("Abbrechen")));
    unten->addStretch();
    unten->addWidget(BitBtn3);
    unten->addSpacing(10);
    unten->addWidget(BitBtn4);
    unten->addStretch();
    haupt->addLayout(unten);
    // Enter in a field means OK, never "Neu" or "Löschen".
    for (QPushButton* knopf : {BitBtn1, BitBtn2, BitBtn4})
        knopf->setAutoDefault(false);
    BitBtn3->setDefault(true);
    SetTranslated();

    connect(Tree, &QTreeWidget::currentItemChanged, this, &TLieferantenform::fokusWechsel);
    connect(BitBtn1, &QPushButton::clicked, this, &TLieferantenform::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TLieferantenform::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TLieferantenform::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
}

TLieferantenform::~TLieferantenform()
{
    // Editors first: they live in this window's widgets.
    for (auto& lieferant : m_lieferanten)
        lieferant->FreeEditor();
}

// Rows and m_lieferanten run in step, so the row number is the index. No item (-1) or a row beyond
// the list gives nullptr.
TVubSLieferant* TLieferantenform::lieferantVon(QTreeWidgetItem* item) const
{
    const int zeile = item ? Tree->indexOfTopLevelItem(item) : -1;
    return zeile >= 0 && zeile < int(m_lieferanten.size()) ? m_lieferanten[size_t(zeile)].get() : nullptr;
}

TVubSLieferant* TLieferantenform::Fokussiert() const
{
    return lieferantVon(Tree->currentItem());
}

// Gives nullptr when no supplier is focused, when the focused one has no editor yet, or when its
// panel is of another type.
TLieferantenEditorForm* TLieferantenform::Editor() const
{
    TVubSLieferant* l = Fokussiert();
    return l && l->Editor ? dynamic_cast<TLieferantenEditorForm*>(l->Editor->Panel.get()) : nullptr;
}

// Rewrites the rows from the suppliers' own names, replacing what NameGeaendert put there during
// typing.
void TLieferantenform::texteAuffrischen()
{
    for (int i = 0; i < Tree->topLevelItemCount() && i < int(m_lieferanten.size()); ++i)
        Tree->topLevelItem(i)->setText(0, m_lieferanten[size_t(i)]->Name());
}

void TLieferantenform::fokusWechsel(QTreeWidgetItem* neu, QTreeWidgetItem* alt)
{
    if (alt && alt != neu)
        if (TVubSLieferant* lieferant = lieferantVon(alt)) {
            // Closing comes before texteAuffrischen, so that the old supplier's row shows the name
            // it has after its editor is closed.
            lieferant->CloseEditor();
        }
    texteAuffrischen();
    TVubSLieferant* lieferant = lieferantVon(neu);
    if (!lieferant)
        return;
    lieferant->ShowEditor(EditorPanel);
    if (TLieferantenEditorForm* editor = Editor()) {
        connect(editor, &TLieferantenEditorForm::NameGeaendert, this, [this](const QString& name) {
            if (QTreeWidgetItem* item = Tree->currentItem())
                item->setText(0, name);
        });
        // UniqueConnection keeps a repeated connect to the same editor from running tabFolge twice
        // per signal.
        connect(editor, &TLieferantenEditorForm::FelderGewechselt, this, &TLieferantenform::tabFolge,
                Qt::UniqueConnection);
    }
    // The editor selects its first address while it is being loaded, before the connect above can
    // hear FelderGewechselt, so the order is laid here once directly.
    tabFolge();
}

// The list, its buttons, the editor's fields as shown, then OK and Cancel.
void TLieferantenform::tabFolge()
{
    std::vector<QWidget*> folge{Tree, BitBtn1, BitBtn2};
    if (TLieferantenEditorForm* editor = Editor()) {
        const std::vector<QWidget*> felder = editor->Felder();
        folge.insert(folge.end(), felder.begin(), felder.end());
    }
    folge.insert(folge.end(), {BitBtn3, BitBtn4});
    TabFolge(folge);
}

void TLieferantenform::Laden()
{
    QString meldung;
    std::unique_ptr<TVubStammBase> liste = LadeLieferantenliste(&meldung);
    // A message does not end the loading: the suppliers in the returned list are still taken over.
    if (!meldung.isEmpty())
        JournalShowMessage(meldung);
    // Blocked up to the end of the function, so selecting row 0 reports nothing and fokusWechsel
    // is called directly, with no old row to close.
    const QSignalBlocker stumm(Tree);
    while (liste->Count() > 0)
        if (auto* lieferant = dynamic_cast<TVubSLieferant*>(liste->Extract(0))) {
            // Extract(0) takes the front entry out of the loaded list, and m_lieferanten owns it
            // from here. Its row follows at once, which keeps both indexes equal.
            m_lieferanten.emplace_back(lieferant);
            Tree->addTopLevelItem(new QTreeWidgetItem({lieferant->Name()}));
        }
    if (Tree->topLevelItemCount() > 0) {
        Tree->setCurrentItem(Tree->topLevelItem(0));
        fokusWechsel(Tree->topLevelItem(0), nullptr);
    }
}

// Cancel leaves before the save, so the edits end with the window. After OK the focused supplier
// leaves m_lieferanten and belongs to the caller; nullptr then means that none was focused.
std::unique_ptr<TVubSLieferant> TLieferantenform::Beenden(bool ok)
{
    if (!ok)
        return nullptr;
    TVubSLieferant* gewaehlt = Fokussiert();
    TVubStammBase liste;
    // The list just borrows the suppliers for saving. m_lieferanten still owns them, and an owning
    // list would delete them as well.
    liste.SetOwnsObjects(false);
    for (auto& lieferant : m_lieferanten)
        liste.Add(lieferant.get());
    SpeichereLieferantenliste(liste);
    liste.Clear();
    for (auto it = m_lieferanten.begin(); it != m_lieferanten.end(); ++it)
        if (it->get() == gewaehlt) {
            std::unique_ptr<TVubSLieferant> ergebnis = std::move(*it);
            const QSignalBlocker stumm(Tree);
            // The row goes with its entry, or the rows behind it would lead to wrong suppliers:
            // with entry 1 of four gone, row 2 would find the former entry 3. The index is
            // computed before erase invalidates the iterator.
            delete Tree->takeTopLevelItem(int(it - m_lieferanten.begin()));
            m_lieferanten.erase(it);
            return ergebnis;
        }
    return nullptr;
}

std::unique_ptr<TVubSLieferant> TLieferantenform::Execute()
{
    Laden();
    setWindowState(windowState() | Qt::WindowMaximized);
    const bool ok = exec() == QDialog::Accepted;
    return Beenden(ok);
}

void TLieferantenform::BitBtn1Click()
{
    auto lieferant = std::make_unique<TVubSLieferant>();
    lieferant->Anschrift->Set(TVubAdresse::Name1, Translate(QStringLiteral("Neuer Lieferant")));
    // The entry comes first, then its row, then the selection, whose signal runs fokusWechsel and
    // needs the new supplier at the index of its row. Both lists grow at the end.
    m_lieferanten.push_back(std::move(lieferant));
    auto* item = new QTreeWidgetItem({m_lieferanten.back()->Name()});
    {
        const QSignalBlocker stumm(Tree);
        Tree->addTopLevelItem(item);
    }
    Tree->setCurrentItem(item);
}

void TLieferantenform::BitBtn2Click()
{
    QTreeWidgetItem* item = Tree->currentItem();
    TVubSLieferant* lieferant = lieferantVon(item);
    if (!lieferant)
        return;
    const int zeile = Tree->indexOfTopLevelItem(item);
    // For a single remaining supplier both lookups, rows 1 and -1, yield nullptr, and nothing is
    // selected afterwards.
    QTreeWidgetItem* naechster = Tree->topLevelItem(zeile + 1) ? Tree->topLevelItem(zeile + 1) : Tree->topLevelItem(zeile - 1);
    {
        const QSignalBlocker stumm(Tree);
        // The editor is freed while its supplier still exists. Entry and row then go under the
        // same blocker, so no handler of the tree meets them out of step.
        lieferant->FreeEditor();
        m_lieferanten.erase(m_lieferanten.begin() + zeile);
        delete Tree->takeTopLevelItem(zeile);
        // As with the addresses, the selection below has to count as a change to open the next
        // editor.
        Tree->setCurrentItem(nullptr);
    }
    Tree->setCurrentItem(naechster);
}

void TLieferantenform::BitBtn3Click()
{
    if (TVubSLieferant* lieferant = Fokussiert()) {
        // Has to come before accept: Execute saves right after the dialog ends, and values still
        // in the open editor would be missing from the saved list.
        lieferant->CloseEditor();
    }
    accept();
}

// Sets the routines that make the panels for a supplier and an address. They capture nothing, so
// they do not depend on any window being open.
void InstallLieferantenEditoren()
{
    LieferantEditorHook = [](TVubSLieferant& lieferant, QObject* host) -> std::unique_ptr<TLieferantEditorPanel> {
        auto form = std::make_unique<TLieferantenEditorForm>();
        InHost(host, form.get());
        // Loading selects the first address, whose editor then goes into the form's own AdressBox,
        // so the supplier form is returned with that editor in place.
        form->LadeLieferant(&lieferant);
        return form;
    };
    AdressEditorHook = [](TVubAdresse& adresse, QObject* host) -> std::unique_ptr<TAdressEditorPanel> {
        auto form = std::make_unique<TAdressenEditorForm>(adresse);
        // The texts came in through the constructor, so no loading step follows. The returned
        // pointer owns the form although the host is its Qt parent, so the form has to be freed
        // before the host is.
        InHost(host, form.get());
        return form;
    };
}
