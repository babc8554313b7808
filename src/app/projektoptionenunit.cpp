/*
 * Builds and runs the project options dialog, plus a small dialog asking for which of three scopes
 * a roof build-up is to be saved or deleted. FormCreate copies the current project into the
 * widgets, LeseVorgangsinformation may overwrite the addresses, and closing goes through done and
 * FormClose, which write back. Accepting is needed to store the text fields, while layers and
 * variants go back to the project on every completed close. The rows of the variants list mirror
 * the project's variant entries by position, and its delete buttons change both at once.
 * AktuellesProjekt may be null, so the access to it is guarded.
 */
#include "app/projektoptionenunit.h"

#include "app/Projektnummern.h"
#include "datapool/ui/SchichtenframeU.h"
#include "datapool/vubBase.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/HintDlgs.h"
#include "project/History.h"
#include "project/Kundenanschrift.h"
#include "project/Projekt.h"
#include "project/Vorgangsinformation.h"
#include "trade/Verwendungshistorie.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// One-shot request to open the dialog on the roof layers page; FormCreate reads and clears it, so
// it must be set before the dialog is constructed.
bool SchichtseiteAnfordern = false;
std::function<int(TProjektoptionen&)> ProjektoptionenExecHook;
// When set, it runs in place of exec() in TPl2OrEindeck::Frage. Its return value is ignored there;
// the answer is taken from the dialog's Ergebnis.
std::function<int(TPl2OrEindeck&)> Pl2OrEindeckExecHook;
// When set, it replaces the input box in Button7Click. It gets title, question and values, writes
// the chosen value to the last parameter and returns true for a confirmed choice.
std::function<bool(const QString&, const QString&, const QStringList&, QString&)> WertAuswahlHook;

namespace {

// Item data role in the variants list that holds a row's values as a QStringList. The delegate
// paints from it, and FormClose rebuilds the project's variants from it.
constexpr int WerteRolle = Qt::UserRole;
// Where the values column of the variants list begins (the old left edge of `Werte`).
constexpr int WerteSpalte = 340;

// The position in this array is the field index used for Adressfelder and for the project's
// Adresse and SetAdresse. LeseVorgangsinformation relies on 3 being Name, 7 PLZ and 8 Ort, so
// reordering the labels alone would mix up the fields.
const char* const AdressLabels[AdressFelderAnzahl] = {"Anrede", "Titel", "Vorname", "Name", "Ansprechpartner",
    "Straße", "LKZ", "PLZ", "Ort", "Ortsteil", "Name Zusatz"};
// The position is the group index: 0 customer, 1 building site, 2 architect. Button1Click and
// LeseVorgangsinformation use 0 and 1 directly.
const char* const GruppenTitel[AdressGruppenAnzahl] = {" Kunde ", " Baustellenanschrift ", " Architekt "};

// Two columns: the variant's name and its values joined with ", ".
class TVariantenDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Lets the style draw the row without text, so selection and focus look native, then draws
    // name and values itself, each cut with an ellipsis to its own column.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Without this the style would draw the raw key underneath the two columns.
        opt.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter);
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
        const QRect r = opt.rect;
        const QString name = TProjektoptionen::VariantenName(index.data(Qt::DisplayRole).toString());
        // Starts 2 pixels in and is 334 wide, so the name ends at 336 and leaves 4 pixels before
        // the values column at 340.
        const QRect links(r.left() + 2, r.top(), WerteSpalte - 6, r.height());
        painter->drawText(links, Qt::AlignLeft | Qt::AlignVCenter,
                          opt.fontMetrics.elidedText(name, Qt::ElideRight, links.width()));
        const QString werte = index.data(WerteRolle).toStringList().join(QStringLiteral(", "));
        const QRect rechts(r.left() + WerteSpalte, r.top(), r.width() - WerteSpalte - 2, r.height());
        painter->drawText(rechts, Qt::AlignLeft | Qt::AlignVCenter,
                          opt.fontMetrics.elidedText(werte, Qt::ElideRight, rechts.width()));
        painter->restore();
    }
};

// Accepts both kinds of slash, even mixed in one path. Without a slash both searches give -1, so
// mid(0) returns the whole text.
QString DateiName(const QString& pfad)
{
    const int i = std::max(pfad.lastIndexOf(QLatin1Char('\\')), pfad.lastIndexOf(QLatin1Char('/')));
    return pfad.mid(i + 1);
}

TBitBtn* NeuerKnopf(const char* name, const QString& text, QWidget* parent, TBitBtnKind kind = bkCustom)
{
    auto* b = new TBitBtn(kind, parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    return b;
}

QLabel* NeuesLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Decides whether FormClose stores the text fields; any other result counts as not accepted.
bool Angenommen(int result)
{
    return result == mrOk || result == mrYes;
}

} // namespace

// BuildForm must come first, since FormCreate fills the widgets it makes. The signals are already
// connected by then, so filling the fields runs the handlers too.
TProjektoptionen::TProjektoptionen(QWidget* parent)
    : TNoxBaseForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    BuildForm();
    FormCreate();
}

TProjektoptionen::~TProjektoptionen() = default;

// Creates the widgets page by page and connects the signals only at the end. QTabWidget reports a
// changed page when its first tab is added, and PageControl1Change uses widgets that do not exist
// at that point.
void TProjektoptionen::BuildForm()
{
    setObjectName(QStringLiteral("Projektoptionen"));
    setWindowTitle(QStringLiteral("Projektoptionen"));
    setFixedSize(947, 458);

    auto* haupt = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    haupt->addWidget(PageControl1, 1);

    // --- general data ---
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("&Allgemeine Angaben"));
    auto* s1 = new QHBoxLayout(TabSheet1);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(TabSheet1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto* l1 = NeuesLabel(QStringLiteral("Label1"), QStringLiteral("&Projektname"), TabSheet1);
    l1->setBuddy(Edit1);
    form->addRow(l1, Edit1);
    Edit6 = new QLineEdit(TabSheet1);
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Edit6->setPlaceholderText(QStringLiteral("wird beim Speichern vergeben"));
    btnZumProjekt = NeuerKnopf("btnZumProjekt", QStringLiteral("Zum Projekt hochstufen"), TabSheet1);
    btnZumProjekt->setToolTip(QStringLiteral("Aus der Anfrage ein Projekt machen: vergibt nach Rückfrage die "
                                             "nächste Projektnummer"));
    auto* nummerZeile = new QHBoxLayout;
    nummerZeile->addWidget(Edit6, 1);
    nummerZeile->addWidget(btnZumProjekt);
    auto* l6 = NeuesLabel(QStringLiteral("Label6"), QStringLiteral("Projekt&nummer"), TabSheet1);
    l6->setBuddy(Edit6);
    form->addRow(l6, nummerZeile);
    edBetreff = new QLineEdit(TabSheet1);
    edBetreff->setObjectName(QStringLiteral("edBetreff"));
    auto* lb = NeuesLabel(QStringLiteral("Label2"), QStringLiteral("&Betreff"), TabSheet1);
    lb->setBuddy(edBetreff);
    form->addRow(lb, edBetreff);
    MBaustellenanschrift = new QPlainTextEdit(TabSheet1);
    MBaustellenanschrift->setObjectName(QStringLiteral("MBaustellenanschrift"));
    form->addRow(NeuesLabel(QStringLiteral("Label3"), QStringLiteral("Baustellenanschrift"), TabSheet1),
                 MBaustellenanschrift);
    s1->addLayout(form, 3);
    cbHistory = new QGroupBox(QStringLiteral(" Historie "), TabSheet1);
    cbHistory->setObjectName(QStringLiteral("cbHistory"));
    auto* h = new QVBoxLayout(cbHistory);
    HistoryTree = new QTreeWidget(cbHistory);
    HistoryTree->setObjectName(QStringLiteral("HistoryTree"));
    HistoryTree->setColumnCount(2);
    HistoryTree->setHeaderLabels({QStringLiteral("Art"), QStringLiteral("Datum")});
    HistoryTree->setColumnWidth(0, 150);
    HistoryTree->setColumnWidth(1, 150);
    HistoryTree->setRootIsDecorated(false);
    h->addWidget(HistoryTree);
    // Stays hidden until LeseVorgangsinformation has entries to show.
    cbHistory->setVisible(false);
    s1->addWidget(cbHistory, 2);

    // --- roof layers ---
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("&Dachschichtaufbau"));
    auto* s2 = new QVBoxLayout(TabSheet2);
    s2->setContentsMargins(0, 0, 0, 0);
    TSchichtenFrame1 = new TSchichtenFrame(TabSheet2);
    TSchichtenFrame1->setObjectName(QStringLiteral("TSchichtenFrame1"));
    s2->addWidget(TSchichtenFrame1);

    // --- remembered variants ---
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("gewählte Varianten"));
    auto* s3 = new QHBoxLayout(TabSheet3);
    Varianten = new QListWidget(TabSheet3);
    Varianten->setObjectName(QStringLiteral("Varianten"));
    // The view does not take ownership of a delegate, so the list is given as its parent to free
    // it.
    Varianten->setItemDelegate(new TVariantenDelegate(Varianten));
    Varianten->setUniformItemSizes(true);
    s3->addWidget(Varianten, 1);
    Werte = new QListWidget(TabSheet3);
    Werte->setObjectName(QStringLiteral("Werte"));
    // Not shown, because the delegate paints the values in the second column of Varianten.
    Werte->setVisible(false);
    s3->addWidget(Werte);
    auto* knoepfe = new QVBoxLayout;
    Button5 = NeuerKnopf("Button5", QStringLiteral("Variante löschen"), TabSheet3);
    Button6 = NeuerKnopf("Button6", QStringLiteral("Alle Varianten löschen"), TabSheet3);
    Button7 = NeuerKnopf("Button7", QStringLiteral("Wert löschen"), TabSheet3);
    knoepfe->addWidget(Button5);
    knoepfe->addWidget(Button7);
    knoepfe->addWidget(Button6);
    knoepfe->addStretch(1);
    s3->addLayout(knoepfe);

    // --- addresses ---
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Baustelleninformationen"));
    auto* s4 = new QVBoxLayout(TabSheet4);
    auto* gruppenZeile = new QHBoxLayout;
    // Each field is found in two ways: by position in Adressfelder, and by an object name put
    // together from "ed", the group name and the field name.
    for (int g = 0; g < AdressGruppenAnzahl; ++g) {
        const QString gruppe = AdressGruppenName(g);
        auto* box = new QGroupBox(QLatin1String(GruppenTitel[g]), TabSheet4);
        box->setObjectName(gruppe);
        auto* f = new QFormLayout(box);
        f->setVerticalSpacing(2);
        for (int i = 0; i < AdressFelderAnzahl; ++i) {
            auto* edit = new QLineEdit(box);
            edit->setObjectName(QStringLiteral("ed") + gruppe + AdressFeldName(i));
            auto* label = NeuesLabel(QStringLiteral("lb") + gruppe + AdressFeldName(i),
                                     QString::fromUtf8(AdressLabels[i]), box);
            f->addRow(label, edit);
            Adressfelder[size_t(g)][size_t(i)] = edit;
        }
        Gruppen[size_t(g)] = box;
        gruppenZeile->addWidget(box);
    }
    s4->addLayout(gruppenZeile);
    Button1 = NeuerKnopf("Button1", QStringLiteral("Kundenanschrift in Baustellenanschrift übernehmen"), TabSheet4);
    auto* z = new QHBoxLayout;
    z->addWidget(Button1);
    z->addStretch(1);
    s4->addLayout(z);
    s4->addStretch(1);

    // --- bottom panel ---
    auto* panel = new QHBoxLayout;
    panel->addStretch(1);
    BitBtn6 = NeuerKnopf("BitBtn6", QStringLiteral("<< Zurück"), this);
    BitBtn1 = NeuerKnopf("BitBtn1", QStringLiteral("Weiter >>"), this);
    BitBtn5 = NeuerKnopf("BitBtn5", QStringLiteral("S&chließen"), this);
    // FormClose stores the text fields only for mrOk or mrYes, so this button carries mrOk.
    BitBtn5->SetModalResult(mrOk);
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn6->setEnabled(false);
    panel->addWidget(BitBtn6);
    panel->addWidget(BitBtn1);
    panel->addWidget(BitBtn5);
    haupt->addLayout(panel);

    connect(Edit6, &QLineEdit::textChanged, this, &TProjektoptionen::Edit6Change);
    connect(btnZumProjekt, &QPushButton::clicked, this, &TProjektoptionen::btnZumProjektClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TProjektoptionen::BitBtn1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TProjektoptionen::BitBtn6Click);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TProjektoptionen::PageControl1Change);
    connect(Button1, &QPushButton::clicked, this, &TProjektoptionen::Button1Click);
    connect(Button5, &QPushButton::clicked, this, &TProjektoptionen::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TProjektoptionen::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TProjektoptionen::Button7Click);
    // Button5 and Button7 act on the selected row and have to follow each change of selection.
    connect(Varianten, &QListWidget::currentRowChanged, this, &TProjektoptionen::VariantenButtonsAktualisieren);
    // The frame's own click handlers run first; the variants page then
    // shows what they remembered. Drops and removals change the build-ups.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             TSchichtenFrame1->Button1, TSchichtenFrame1->Button2, TSchichtenFrame1->BitBtn4, TSchichtenFrame1->Button3})
        connect(b, &QAbstractButton::clicked, this, &TProjektoptionen::VariantenFuellen);
    for (TBaseVirtualTree* box : {static_cast<TBaseVirtualTree*>(TSchichtenFrame1->AbrissBox),
                                  static_cast<TBaseVirtualTree*>(TSchichtenFrame1->NeuBox)}) {
        connect(box->Model(), &QAbstractItemModel::rowsInserted, this, &TProjektoptionen::VariantenFuellen);
        connect(box->Model(), &QAbstractItemModel::rowsRemoved, this, &TProjektoptionen::VariantenFuellen);
    }
    TSchichtenFrame1->OnEindeckungGeloescht = [this](TSchichtenFrame*) { VariantenFuellen(); };
}

// Loads the project into the widgets and sets the starting state of the buttons and pages. Without
// a project the fields stay empty, no layers are handed to the frame and m_sammelListe stays null.
void TProjektoptionen::FormCreate()
{
    TProjekt* p = AktuellesProjekt;
    if (p) {
        // For a Vorgangsprojekt with a document the address fields are left empty here;
        // LeseVorgangsinformation is the other place that fills them.
        if (!p->Vorgangsprojekt || p->Vorgangsdokument.isEmpty())
            AdressenAusProjekt();
        Edit1->setText(p->Name);
        edBetreff->setText(p->Betreff);
        Edit6->setText(p->Projektnummer);
        MBaustellenanschrift->setPlainText(p->Baustellenanschrift);
        // Read back from the widget instead of taken from the project, because the editor
        // normalises line breaks. A stored "\r\n" comes back as "\n" and would otherwise look like
        // an edit when FormClose compares.
        m_baustelleGezeigt = MBaustellenanschrift->toPlainText();
        m_sammelListe = std::make_unique<TVubBase>();
        // This list only refers to layers that belong elsewhere, so emptying it in
        // SchichtenZurueck must not free them.
        m_sammelListe->SetOwnsObjects(false);
        TSchichtenFrame1->SetSchichtaufbau(p->AbrissSchichten.get(), p->NeueindeckungSchichten.get(),
                                           m_sammelListe.get());
        if (p->GewaehlteVarianten.Count() > 0)
            VariantenFuellen();
    }
    // Called explicitly because textChanged is not sent when the text stays the same. With an
    // empty project number, or no project, the button would otherwise keep its initial state.
    Edit6Change();
    VariantenButtonsAktualisieren();
    {
        // Keeps PageControl1Change from reacting while the start page is set.
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    // The request is used up even if the layers page is hidden. The page change happens outside
    // the signal blocker, so PageControl1Change enables the back button and sets the caption.
    if (SchichtseiteAnfordern) {
        SchichtseiteAnfordern = false;
        if (PageControl1->isTabVisible(1))
            PageControl1->setCurrentIndex(1);
    }
}

void TProjektoptionen::AdressenAusProjekt()
{
    if (TProjekt* p = AktuellesProjekt)
        for (int g = 0; g < AdressGruppenAnzahl; ++g)
            for (int f = 0; f < AdressFelderAnzahl; ++f)
                Adressfelder[size_t(g)][size_t(f)]->setText(p->Adresse(g, f));
}

void TProjektoptionen::showEvent(QShowEvent* event)
{
    TNoxBaseForm::showEvent(event);
    // Only the first showing moves the focus; hiding and showing the dialog again leaves cursor
    // and selection alone.
    if (m_ersteAnzeige) {
        m_ersteAnzeige = false;
        Edit1->setFocus();
        Edit1->selectAll();
    }
}

// Puts the data of a Vorgang into the address fields and locks them, then applies it to the
// project and refreshes history, subject and, for a project with the default name, name and
// number. The fields are filled even without a project.
void TProjektoptionen::LeseVorgangsinformation(const TVorgangsinformation& info)
{
    TProjekt* p = AktuellesProjekt;
    for (int g = 0; g < AdressGruppenAnzahl; ++g) {
        const TVorgangsAdresse& a = info.Adressen[size_t(g)];
        auto& felder = Adressfelder[size_t(g)];
        // A group that was not found keeps the text it already shows.
        if (a.Gefunden)
            for (int f = 0; f < AdressFelderAnzahl; ++f)
                felder[size_t(f)]->setText(a.Felder[size_t(f)]);
        // Groups are locked whether or not an address was found, and copying the customer is
        // switched off with them.
        Gruppen[size_t(g)]->setEnabled(false);
        Button1->setEnabled(false);
        // Without a site address the customer's is used. This needs group 0 to have been filled in
        // the preceding round of the loop, and calling the slot directly works although the button
        // is disabled.
        if (g == 1 && !a.Gefunden)
            Button1Click();
    }
    if (!p)
        return;
    UebernimmVorgangsinformation(*p, info);
    // Tested after UebernimmVorgangsinformation, so the count includes whatever that call added.
    // Clearing the tree first keeps a repeated call from listing entries twice.
    if (info.HatHistorie && p->Historie->Count() > 0) {
        HistoryTree->clear();
        for (int i = 0; i < p->Historie->Count(); ++i) {
            const auto* eintrag = static_cast<const THistoryItem*>(p->Historie->Items(i));
            // Passing the tree to the constructor appends the item and makes the tree its owner.
            new QTreeWidgetItem(HistoryTree, {eintrag->Belegart, eintrag->Text});
        }
        cbHistory->setVisible(true);
    }
    edBetreff->setText(info.Betreff);
    // A name the user has given is never replaced. The suggestion is customer / site name, or
    // customer / town if both names are equal: "Meier" and "Schulz" give "Meier / Schulz", while
    // "Meier" twice with the town "Ulm" gives "Meier / Ulm".
    if (p->Name == QLatin1String("Neues Projekt")) {
        const QString kunde = Adressfelder[0][3]->text();
        const QString lieferung = Adressfelder[1][3]->text();
        Edit1->setText(kunde + QStringLiteral(" / ")
                       + (kunde != lieferung ? lieferung : Adressfelder[1][8]->text()));
        Edit6->setText(info.Vorgangsnummer);
        // The postcode is cut to at most 10 characters.
        p->Windsogoptionen.Setze(TWindsogoptionen::wsoPLZ, Adressfelder[1][7]->text().left(10));
    }
}

// The upgrade is offered only while the field does not already hold a project number; an edit by
// hand switches the button as well.
void TProjektoptionen::Edit6Change()
{
    btnZumProjekt->setEnabled(!IstProjektnummer(Edit6->text()));
}

// The field changes only if ZumProjektMachen reports success. Setting the text then runs
// Edit6Change, which judges the button anew.
void TProjektoptionen::btnZumProjektClick()
{
    QString nummer = Edit6->text();
    if (ZumProjektMachen(nummer, QString()))
        Edit6->setText(nummer);
}

namespace {
// The first button's caption on every page after the first, however it was reached.
QString FertigText() { return Translate(QStringLiteral("Fertigstellen")); }
} // namespace

// Steps from the first page to the second; on any later page the same button accepts and closes
// the dialog. It never leads on to the third or fourth page, which are reached by their tabs.
void TProjektoptionen::BitBtn1Click()
{
    if (PageControl1->currentIndex() == 0) {
        BitBtn6->setEnabled(true);
        PageControl1->setCurrentIndex(1);
        BitBtn1->setText(FertigText());
    } else {
        done(mrOk);
    }
}

// The caption is set before the page changes on purpose: going from page 2 to 1,
// PageControl1Change runs inside setCurrentIndex and restores the finish caption, while going from
// 1 to 0 keeps "Weiter >>". Setting it afterwards would leave the wrong caption on page 1.
void TProjektoptionen::BitBtn6Click()
{
    BitBtn1->setText(Translate(QStringLiteral("Weiter >>")));
    if (PageControl1->currentIndex() > 0)
        PageControl1->setCurrentIndex(PageControl1->currentIndex() - 1);
    else
        BitBtn6->setEnabled(false);
}

// Keeps both navigation buttons in step with the page however it was reached: by tab, by button or
// from FormCreate.
void TProjektoptionen::PageControl1Change()
{
    const int seite = PageControl1->currentIndex();
    BitBtn6->setEnabled(seite != 0);
    BitBtn1->setText(seite == 0 ? Translate(QStringLiteral("Weiter >>")) : FertigText());
    if (seite == 1 && TSchichtenFrame1->NeuBox->isEnabled())
        TSchichtenFrame1->NeuBox->setFocus();
    if (seite == 2)
        ShowHintMessage(
            Translate(QStringLiteral("Varianten korrigieren")),
            Translate(QStringLiteral(
                "Da sich das Programm beim Erstellen des LV die von Dir gewählten Variantenwerte\rmerkt und beim "
                "erneuten Vorkommen dieser Variante automatisch einsetzt,\r(z.B. Wenn Du \"naturrot\" als Farbe "
                "für den Flächenziegel festgelegt hast, wird auch\rfür die Farbe des Firstziegels \"naturrot\" "
                "angenommen), hättest Du keine Möglichkeit\rmehr diese Einstellung zu ändern oder rückgängig zu "
                "machen.\rIn diesem Dialog kannst Du einmal gewählte Varianten oder Werte\rlöschen. Beim nächsten "
                "Vorkommen dieser Variante wirst Du dann wieder abgefragt,\rwelcher Wert verwendet werden soll.")),
            1050105014);
}

// Copies empty fields too, so site details the customer lacks are blanked. Only the widgets
// change; the project gets them in FormClose.
void TProjektoptionen::Button1Click()
{
    for (int f = 0; f < AdressFelderAnzahl; ++f)
        Adressfelder[1][size_t(f)]->setText(Adressfelder[0][size_t(f)]->text());
}

// Turns a key of the form file|name into a readable label, split at the first bar. "*|Farbe"
// becomes "Farbe (allgemein)", "C:\LV\a.dat|Farbe" becomes "Farbe (a.dat)", and a key without a
// bar appears as both parts: "Farbe (Farbe)".
QString TProjektoptionen::VariantenName(const QString& schluessel)
{
    const int strich = schluessel.indexOf(QLatin1Char('|'));
    const QString name = strich < 0 ? schluessel : schluessel.mid(strich + 1);
    if (schluessel.startsWith(QStringLiteral("*|")))
        return name + Translate(QStringLiteral(" (allgemein)"));
    return name + QStringLiteral(" (") + DateiName(strich < 0 ? schluessel : schluessel.left(strich))
           + QStringLiteral(")");
}

// Rebuilds the list so that row i stands for entry i of the project; the delete handlers depend on
// that order, so the list must not be sorted or filtered. Items keep the raw key as text, since
// FormClose writes it back, and the selection is lost.
void TProjektoptionen::VariantenFuellen()
{
    Varianten->clear();
    if (TProjekt* p = AktuellesProjekt)
        for (const auto& e : p->GewaehlteVarianten.Eintraege) {
            auto* item = new QListWidgetItem(e.Schluessel, Varianten);
            item->setData(WerteRolle, e.Werte);
        }
    // Adding rows need not change the current row, yet Button6 depends on the number of rows.
    VariantenButtonsAktualisieren();
}

void TProjektoptionen::VariantenButtonsAktualisieren()
{
    const bool gewaehlt = Varianten->currentRow() >= 0;
    Button5->setEnabled(gewaehlt);
    Button7->setEnabled(gewaehlt);
    Button6->setEnabled(Varianten->count() > 0);
}

namespace {

void MarkiereLVGeaendert()
{
    if (AktuellesProjekt)
        AktuellesProjekt->LVGeaendert = true;
}

// The project's table follows the list at once.
void EntferneProjektVariante(int index)
{
    // List and project are matched by position only, so an index outside the table is ignored.
    if (TProjekt* p = AktuellesProjekt)
        if (index >= 0 && index < p->GewaehlteVarianten.Count())
            p->GewaehlteVarianten.Eintraege.erase(p->GewaehlteVarianten.Eintraege.begin() + index);
}

} // namespace

void TProjektoptionen::Button5Click()
{
    const int index = Varianten->currentRow();
    if (index < 0)
        return;
    // takeItem hands the item over to the caller, who has to delete it.
    delete Varianten->takeItem(index);
    EntferneProjektVariante(index);
    // Selects the row that moved up, so that repeated clicks delete one after the other. Removing
    // row 3 of 0 to 3 selects row 2; removing the only row gives -1, no selection.
    Varianten->setCurrentRow(std::min(index, Varianten->count() - 1));
    MarkiereLVGeaendert();
    VariantenButtonsAktualisieren();
}

void TProjektoptionen::Button6Click()
{
    Varianten->clear();
    if (AktuellesProjekt)
        AktuellesProjekt->GewaehlteVarianten.Clear();
    MarkiereLVGeaendert();
    VariantenButtonsAktualisieren();
}

void TProjektoptionen::Button7Click()
{
    const int index = Varianten->currentRow();
    if (index < 0)
        return;
    QListWidgetItem* item = Varianten->item(index);
    QStringList werte = item->data(WerteRolle).toStringList();
    // Removing the last value removes the whole variant, so no entry without values is left
    // behind. This path asks no question.
    if (werte.size() <= 1) {
        Button5Click();
        return;
    }
    const QString q = QStringLiteral("\"");
    const QString titel = Translate(QStringLiteral("Wert löschen"));
    const QString frage = Format(TranslateFormat(QStringLiteral("Welchen Wert der Variante ") + q
                                                 + QStringLiteral("%s") + q + QStringLiteral(" löschen?")),
                                 {item->text()});
    QString gewaehlt;
    bool ok = false;
    if (WertAuswahlHook)
        ok = WertAuswahlHook(titel, frage, werte, gewaehlt);
    else
        gewaehlt = QInputDialog::getItem(this, titel, frage, werte, 0, false, &ok);
    // Covers a cancelled choice as well as a hook that returns a value not in the list. If a value
    // occurs twice, only its first occurrence is removed.
    const int w = werte.indexOf(gewaehlt);
    if (!ok || w < 0)
        return;
    werte.removeAt(w);
    item->setData(WerteRolle, werte);
    // Same position in the project's table; the item and the entry must keep identical values
    // because FormClose writes the items back.
    if (TProjekt* p = AktuellesProjekt)
        if (index < p->GewaehlteVarianten.Count())
            p->GewaehlteVarianten.Eintraege[size_t(index)].Werte = werte;
    MarkiereLVGeaendert();
    // The values are painted by the delegate, so the view is repainted to show the shortened list.
    Varianten->viewport()->update();
}

// Each way of closing that ends in done passes FormClose first, which can refuse and keep the
// dialog open. Once it has run, further calls skip it: SchichtenZurueck has cleared the trees by
// then, and a second pass would take the project's layers for removed ones and free them.
void TProjektoptionen::done(int result)
{
    if (m_geschlossen) {
        QDialog::done(result);
        return;
    }
    if (!FormClose(result))
        return;
    QDialog::done(result);
}

// Returns false to keep the dialog open. The question about the name comes before anything is
// written, so refusing leaves the project as it was.
bool TProjektoptionen::FormClose(int result)
{
    TProjekt* p = AktuellesProjekt;
    if (Angenommen(result) && p) {
        const QString andere = FindGleichnamigesProjekt(Edit1->text(), Edit6->text());
        // A match bearing this project's own number is the project itself and raises no question.
        // The stored number is compared, not the edited one, so renumbering does not make the
        // project its own namesake; outer blanks and case are ignored.
        if (!andere.isEmpty() && andere.trimmed().compare(p->Projektnummer.trimmed(), Qt::CaseInsensitive) != 0) {
            const QString q = QStringLiteral("\"");
            const QString frage = Format(
                TranslateFormat(QStringLiteral("Ein Projekt ") + q + QStringLiteral("%s") + q
                                + QStringLiteral(" gibt es bereits (Nr. %s).\r\nTrotzdem diesen Namen verwenden?")),
                {Edit1->text(), andere});
            // On refusal the result is reset and the user is put back at the name on the first
            // page.
            if (JournalMessageDlg(frage, TMsgDlgType::mtConfirmation, mbYesNo) != mrYes) {
                setResult(0);
                PageControl1->setCurrentIndex(0);
                Edit1->setFocus();
                return false;
            }
        }
        // Both addresses have to be taken before the loop overwrites the fields; they serve below
        // to tell whether customer or site was changed.
        const QString kundeVorher = KundenAnschrift(*p);
        const QString baustelleVorher = BaustellenAnschrift(*p);
        for (int g = 0; g < AdressGruppenAnzahl; ++g)
            for (int f = 0; f < AdressFelderAnzahl; ++f)
                p->SetAdresse(g, f, Adressfelder[size_t(g)][size_t(f)]->text());
        // The offer addresses the customer; a client's address of its own
        // (an older file, an import) stays while the customer is not touched.
        const QString kunde = KundenAnschrift(*p);
        // An unchanged customer still becomes Bauherr if that field was empty, but an empty
        // customer never fills an empty Bauherr.
        if (kunde != kundeVorher || (p->Bauherr.isEmpty() && !kunde.isEmpty()))
            KundeAlsBauherr(*p);
        // Kept because the usage history below has to be cleared under the old name and number.
        const QString alterName = p->Name, alteNummer = p->Projektnummer;
        if (p->Name != Edit1->text()) {
            p->Name = Edit1->text();
            p->Modified = true;
        }
        p->SetBetreff(edBetreff->text());
        if (p->Projektnummer != Edit6->text()) {
            p->Projektnummer = Edit6->text();
            p->Modified = true;
        }
        NummerVermerken(p->Projektnummer);
        // Renamed or renumbered, the project leaves no namesake of itself behind.
        if (!alteNummer.trimmed().isEmpty() && (alterName != p->Name || alteNummer != p->Projektnummer)) {
            // The old entry is removed before the new one is recorded. A project whose old number
            // was blank does not get here, so a first number makes no entry at this point.
            VergissVerwendungProjekt(alterName, alteNummer);
            SetVerwendungProjekt(p->Name, p->Projektnummer);
        }
        // The site the roofer entered last: the free text typed anew, else
        // the site fields (also when the customer was copied into them).
        if (MBaustellenanschrift->toPlainText() != m_baustelleGezeigt) {
            // Free text that was edited wins over the site fields; the fields are considered only
            // if the text is still as it was shown.
            p->Baustellenanschrift = MBaustellenanschrift->toPlainText();
            p->Modified = true;
        } else {
            BaustelleAusAnschrift(*p, baustelleVorher);
        }
    }
    // However the dialog closes: the build-ups as the frame's trees hold
    // them and the variants as the list holds them.
    SchichtenZurueck();
    // Runs for a cancelled dialog too. Deletions were already made in the project at the click, so
    // cancelling does not bring variants back.
    if (p) {
        p->GewaehlteVarianten.Clear();
        for (int i = 0; i < Varianten->count(); ++i)
            p->GewaehlteVarianten.Add(Varianten->item(i)->text(), Varianten->item(i)->data(WerteRolle).toStringList());
    }
    // Set only after everything is written back, so a refused close can be tried again.
    m_geschlossen = true;
    return true;
}

// Moves the layers from the frame's trees back into the project's two lists and frees those in
// neither tree. Say the project holds A, B and C, and the frame made D and E. If the trees now
// hold A on one side and B, D on the other, then C and E are freed, A, B and D are added where the
// trees have them, and B may have switched sides.
void TProjektoptionen::SchichtenZurueck()
{
    TProjekt* p = AktuellesProjekt;
    if (p && p->AbrissSchichten && p->NeueindeckungSchichten) {
        // The trees are read before ownership changes, because they are cleared at the end.
        const QList<TVubSchicht*> abriss = TSchichtenFrame1->Schichten(TSchichtenFrame1->AbrissBox);
        const QList<TVubSchicht*> neu = TSchichtenFrame1->Schichten(TSchichtenFrame1->NeuBox);
        const QList<TVubSchicht*> erstellt = TSchichtenFrame1->Erstellt();
        // Another build-up no longer fits the LV.
        const auto bisher = [](const TCADBase* liste) {
            QList<const TQivPersistent*> schichten;
            for (int i = 0; i < liste->Count(); ++i)
                schichten << liste->Items(i);
            return schichten;
        };
        const auto alsListe = [](const QList<TVubSchicht*>& l) {
            return QList<const TQivPersistent*>(l.begin(), l.end());
        };
        // Compares pointers in order, not contents. Adding, removing, moving or reordering layers
        // marks the LV as outdated: A, B against B, A counts as a change, whereas an edit inside a
        // layer goes unnoticed here.
        if (bisher(p->AbrissSchichten.get()) != alsListe(abriss) ||
            bisher(p->NeueindeckungSchichten.get()) != alsListe(neu))
            LVVeraltet = true;
        // From here the project owns them and may free them while the dialog lives.
        TSchichtenFrame1->SchichtaufbauAbgeben();
        // Layers the user removed go; the others change lists without being freed.
        for (TCADBase* liste : {p->AbrissSchichten.get(), p->NeueindeckungSchichten.get()})
            while (liste->Count() > 0) {
                // Extract takes the object out without freeing it, so the lines below can decide
                // its fate. Working from the end empties the list completely.
                TQivPersistent* o = liste->Extract(liste->Count() - 1);
                auto* s = dynamic_cast<TVubSchicht*>(o);
                // Both trees are searched, so a layer dragged from one build-up to the other
                // survives. An object that is not a TVubSchicht cannot be in the trees and is
                // freed.
                if (!s || (!abriss.contains(s) && !neu.contains(s)))
                    delete o;
            }
        // Layers the frame made and the user removed again go too.
        for (TVubSchicht* s : erstellt)
            if (!abriss.contains(s) && !neu.contains(s))
                delete s;
        // The lists are empty now, so adding in tree order gives the project the order the user
        // sees.
        for (TVubSchicht* s : abriss)
            p->AbrissSchichten->Add(s);
        for (TVubSchicht* s : neu)
            p->NeueindeckungSchichten->Add(s);
    }
    // The list may still point to layers freed above. It exists only if there was a project when
    // the form was created.
    if (m_sammelListe)
        m_sammelListe->Clear();
    // Done last, since the trees too may still refer to freed layers.
    TSchichtenFrame1->ClearSchichtenTree();
}

// --- TPl2OrEindeck -----------------------------------------------------------

TPl2OrEindeck::TPl2OrEindeck(const QString& a, const QString& b, const QString& c, bool loeschen, QWidget* parent)
    : TNoxBaseForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Pl2OrEindeck"));
    setWindowTitle(Translate(QStringLiteral("Dachschichtaufbau speichern")));
    setFixedSize(431, 243);
    auto* haupt = new QVBoxLayout(this);
    // Fills the last placeholder of the question, so one sentence serves both saving and deleting;
    // the three scopes come before it and also caption the buttons.
    const QString v = loeschen ? Translate(QStringLiteral("gelöscht")) : Translate(QStringLiteral("gespeichert"));
    Label1 = NeuesLabel(QStringLiteral("Label1"),
                        Format(TranslateFormat(QStringLiteral("Sollen diese Einstellungen/Dachschichtaufbau nur für "
                                                              "%s, für %s oder allgemein für %s %s werden?")),
                               {a, b, c, v}),
                        this);
    Label1->setWordWrap(true);
    haupt->addWidget(Label1, 1);
    Button1 = NeuerKnopf("Button1", a, this);
    Button2 = NeuerKnopf("Button2", b, this);
    Button3 = NeuerKnopf("Button3", c, this);
    int tag = 1;
    for (TBitBtn* b : {Button1, Button2, Button3}) {
        haupt->addWidget(b);
        // The number is captured by value, so the buttons keep 1, 2 and 3. A reference would point
        // to a local variable that is gone by the time of the click.
        connect(b, &QPushButton::clicked, this, [this, tag] {
            // Must be stored before done ends exec(), because Frage reads it right afterwards.
            Ergebnis = tag;
            done(mrOk);
        });
        ++tag;
    }
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    BitBtn1 = new TBitBtn(bkCancel, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new TBitBtn(bkHelp, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    unten->addWidget(BitBtn1);
    unten->addWidget(BitBtn2);
    haupt->addLayout(unten);
    // The label's texts are already in the current language.
    SetTranslated();
    InitBitBtns(this);
}

// Shows the question modally and returns 1, 2 or 3 for a, b or c. If it closes without one of
// these buttons, the result is the value Ergebnis started with.
int TPl2OrEindeck::Frage(const QString& a, const QString& b, const QString& c, bool loeschen)
{
    TPl2OrEindeck dlg(a, b, c, loeschen, QApplication::activeWindow());
    if (Pl2OrEindeckExecHook)
        Pl2OrEindeckExecHook(dlg);
    else
        dlg.exec();
    return dlg.Ergebnis;
}
