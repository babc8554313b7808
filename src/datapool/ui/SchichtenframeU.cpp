#include "datapool/ui/SchichtenframeU.h"

#include "cad/aufmasskonstanten.h"

#include "app/projektoptionenunit.h"
#include "datapool/vubCreatePos.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "datapool/vubTitel.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "foundation/ui/HintDlgs.h"
#include "foundation/ui/momentunit.h"
#include "foundation/ui/VirtualTrees.h"
#include "project/Eindeckungsvorgaben.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QBuffer>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The hint has only its OK: the choice of the verge Leistung follows it,
// when the pool offers more than one.
const char* const OrtgangHinweis = "Für die Ermittlung eines optimalen Verlegerasters muss das Programm\r"
                                   "wissen, welche Deckbreite die Eindeckung von Ortgängen hat.\r"
                                   "Bietet der Datenpool mehrere Ortgangleistungen an, wählst Du nach \"OK\"\r"
                                   "die zu verwendende aus.";

QToolButton* knopf(QWidget* parent, const char* name, const char* text, const char* hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

TVirtualStringTree* aufbauBaum(QWidget* parent, const char* name)
{
    auto* t = new TVirtualStringTree(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->SetColumns({QStringLiteral("Schicht"), QStringLiteral("Bezeichnung"), QStringLiteral("Datei")});
    t->SetEditable(true);
    new TCADStringEditLink(t);
    t->setRootIsDecorated(false);
    return t;
}

// The wait window while the frame scans the layer folder or loads a pool;
// pending messages run once it shows.
class TWarten {
public:
    explicit TWarten(const char* text)
    {
        moment()->Open(Translate(QString::fromUtf8(text)), false);
        QApplication::processEvents();
    }
    ~TWarten() { moment()->hide(); }
    TWarten(const TWarten&) = delete;
    TWarten& operator=(const TWarten&) = delete;
};

// The project's tables, or stand-ins while there is no project.
TWerteTabelle& gewaehlteVarianten()
{
    static TWerteTabelle ohneProjekt;
    return AktuellesProjekt ? AktuellesProjekt->GewaehlteVarianten : ohneProjekt;
}

TVubBase* leistungsauswahl()
{
    return AktuellesProjekt ? AktuellesProjekt->Leistungsauswahl.get() : nullptr;
}

// The layer-file entries: the picture fitted into 120 x 60 at the top left,
// the name below it; the selected entry in the highlight colours, framed.
class TSchichtenDelegate : public QStyledItemDelegate {
public:
    TSchichtenDelegate(TSchichtenFrame* frame, QObject* parent) : QStyledItemDelegate(parent), m_frame(frame) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TSchichtItem* item = itemOf(index);
        if (!item)
            return QStyledItemDelegate::sizeHint(option, index);
        int width = option.fontMetrics.horizontalAdvance(UmlauteZeigen(item->Name)) + 8;
        int height = option.fontMetrics.height() + 2;
        if (!item->Bild.isNull()) {
            const QSize bild = CalcFitImageSize(item->Bild.size(), SchichtBildBreite, SchichtBildHoehe);
            height = bild.height() + 18;
            if (bild.width() > width)
                width = SchichtBildBreite;
        }
        return {width, height};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TSchichtItem* item = itemOf(index);
        if (!item) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        painter->save();
        painter->fillRect(option.rect, selected ? pal.highlight() : pal.base());
        int y = option.rect.top();
        if (!item->Bild.isNull()) {
            const QSize bild = CalcFitImageSize(item->Bild.size(), SchichtBildBreite, SchichtBildHoehe);
            painter->drawImage(QRect(option.rect.topLeft(), bild), item->Bild);
            y += bild.height();
        }
        painter->setPen(selected ? pal.highlightedText().color() : pal.text().color());
        painter->drawText(QRect(option.rect.left() + 2, y, option.rect.width() - 2, option.rect.bottom() - y + 1),
                          Qt::AlignLeft | Qt::AlignVCenter, UmlauteZeigen(item->Name));
        if (selected) {
            painter->setPen(pal.highlightedText().color());
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    const TSchichtItem* itemOf(const QModelIndex& index) const
    {
        auto* model = static_cast<const TVirtualTreeModel*>(index.model());
        return m_frame->ItemOf(model->NodeOf(index));
    }
    TSchichtenFrame* m_frame;
};

} // namespace

TSchichtenFrame::TSchichtenFrame(QWidget* parent) : QFrame(parent), m_items(std::make_unique<TVubBase>())
{
    setObjectName(QStringLiteral("SchichtenFrame"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    SchichtenTree = new TVirtualStringTree(splitter);
    SchichtenTree->setObjectName(QStringLiteral("SchichtenTree"));
    SchichtenTree->setUniformRowHeights(false);
    SchichtenTree->setItemDelegate(new TSchichtenDelegate(this, SchichtenTree));
    // Panel4 holds both build-ups, each with its own column of buttons.
    Panel4 = new QFrame(splitter);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    QWidget* rechts = Panel4;
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    GroupBox1 = new QGroupBox(QStringLiteral("Schichtaufbau für Abrißarbeiten"), rechts);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    AbrissBox = aufbauBaum(GroupBox1, "AbrissBox");
    GroupBox2 = new QGroupBox(QStringLiteral("Schichtaufbau für Neueindeckung"), rechts);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    NeuBox = aufbauBaum(GroupBox2, "NeuBox");
    Button1 = knopf(GroupBox1, "Button1", "+ Abriß", "Schicht dem Schichtaufbau für Abrißarbeiten hinzufügen");
    BtnUp = knopf(GroupBox1, "BtnUp", "▲", "Schicht in der Abarbeitung weiter vor setzen");
    BtnDn = knopf(GroupBox1, "BtnDn", "▼", "Schicht in der Abarbeitung nach hinten setzen");
    BtnKill = knopf(GroupBox1, "BtnKill", "✕", "Schicht aus dem Schichtaufbau für Abrißarbeiten löschen");
    Button2 = knopf(GroupBox2, "Button2", "+ Neu", "Schicht dem Schichtaufbau für Neueindeckung hinzufügen");
    BtnUp2 = knopf(GroupBox2, "BtnUp2", "▲", "Schicht in der Abarbeitung weiter vor setzen");
    BtnDn2 = knopf(GroupBox2, "BtnDn2", "▼", "Schicht in der Abarbeitung nach hinten setzen");
    BtnKill2 = knopf(GroupBox2, "BtnKill2", "✕", "Schicht aus dem Schichtaufbau für Neueindeckung löschen");
    BitBtn4 = knopf(GroupBox2, "BitBtn4", "…", "Eigenschaften der Schicht bearbeiten");
    for (auto [box, tree, knoepfe] :
         {std::tuple{GroupBox1, AbrissBox, QList<QToolButton*>{Button1, BtnUp, BtnDn, BtnKill}},
          std::tuple{GroupBox2, NeuBox, QList<QToolButton*>{Button2, BtnUp2, BtnDn2, BtnKill2, BitBtn4}}}) {
        auto* zeile = new QHBoxLayout(box);
        zeile->setContentsMargins(4, 4, 4, 4);
        zeile->addWidget(tree, 1);
        auto* spalte = new QVBoxLayout;
        spalte->setSpacing(2);
        for (QToolButton* k : knoepfe) {
            k->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            spalte->addWidget(k);
        }
        spalte->addStretch();
        zeile->addLayout(spalte);
    }
    Panel3 = new QFrame(rechts);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* p3 = new QHBoxLayout(Panel3);
    Button3 = new QPushButton(QStringLiteral("Standard laden"), Panel3);
    Button4 = new QPushButton(QStringLiteral("Als Standard speichern"), Panel3);
    Button5 = new QPushButton(QStringLiteral("Standard löschen"), Panel3);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4->setObjectName(QStringLiteral("Button4"));
    Button5->setObjectName(QStringLiteral("Button5"));
    p3->addWidget(Button3);
    p3->addStretch();
    p3->addWidget(Button4);
    p3->addStretch();
    p3->addWidget(Button5);
    rl->addWidget(GroupBox1, 1);
    rl->addWidget(GroupBox2, 1);
    rl->addWidget(Panel3);
    layout->addWidget(splitter);

    // The folders' and files' names with their umlauts ("Waermedaemmung"
    // shows as "Wärmedämmung"); the files keep theirs.
    SchichtenTree->OnGetText = [this](TVirtualNode* node, int) {
        TSchichtItem* item = ItemOf(node);
        return item ? UmlauteZeigen(item->Name) : QString();
    };
    for (TVirtualStringTree* box : {AbrissBox, NeuBox}) {
        box->OnGetText = [](TVirtualNode* node, int column) {
            TVubSchicht* s = SchichtOf(node);
            if (!s)
                return QString();
            if (column == 1)
                return s->Bezeichnung;
            if (column == 2)
                return s->GetSchichtDatei();
            // The path as the layer tree shows its folders; the stored path stays.
            return UmlauteZeigen(s->Name);
        };
        box->OnNewText = [](TVirtualNode* node, int column, const QString& text) {
            if (TVubSchicht* s = SchichtOf(node); s && column == 1)
                s->SetBezeichnung(text);
        };
        connect(box, &TBaseVirtualTree::FocusChanged, this, [this] { UpdateButtons(); });
    }
    connect(SchichtenTree, &TBaseVirtualTree::FocusChanged, this, [this] { SchichtenTreeChange(); });
    PopupMenu1 = new QMenu(AbrissBox);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Lschen1 = PopupMenu1->addAction(QStringLiteral("Löschen"));
    Lschen1->setObjectName(QStringLiteral("Lschen1"));
    PopupMenu2 = new QMenu(NeuBox);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Lschen2 = PopupMenu2->addAction(QStringLiteral("Löschen"));
    Lschen2->setObjectName(QStringLiteral("Lschen2"));
    connect(Lschen1, &QAction::triggered, this, [this] { Lschen1Click(); });
    connect(Lschen2, &QAction::triggered, this, [this] { Lschen2Click(); });
    for (const auto& paar : {std::pair{AbrissBox, PopupMenu1}, std::pair{NeuBox, PopupMenu2}}) {
        auto* const box = paar.first;
        auto* const menu = paar.second;
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, box, menu](const QPoint& pos) { popup(box, menu, pos); });
        box->setAcceptDrops(true);
        box->viewport()->setAcceptDrops(true);
    }
    // Drags start and drops land on the viewports; the views' own item
    // drag and drop stays off.
    SchichtenTree->setDragEnabled(false);
    for (TBaseVirtualTree* t : {static_cast<TBaseVirtualTree*>(SchichtenTree), static_cast<TBaseVirtualTree*>(AbrissBox),
                                static_cast<TBaseVirtualTree*>(NeuBox)})
        t->viewport()->installEventFilter(this);
    connect(Button1, &QToolButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Button2, &QToolButton::clicked, this, [this] { Button1Click(Button2); });
    for (QToolButton* b : {BtnUp, BtnDn, BtnUp2, BtnDn2})
        connect(b, &QToolButton::clicked, this, [this, b] { BtnUpClick(b); });
    connect(BtnKill, &QToolButton::clicked, this, [this] { BtnKillClick(); });
    connect(BtnKill2, &QToolButton::clicked, this, [this] { BtnKill2Click(); });
    connect(BitBtn4, &QToolButton::clicked, this, [this] { BitBtn4Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(Button4); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button4Click(Button5); });
    UpdateButtons();
    SchichtenTreeChange();
}

TSchichtenFrame::~TSchichtenFrame()
{
    ClearSchichtenTree();
}

TVubSchicht* TSchichtenFrame::SchichtOf(const TVirtualNode* node)
{
    return node ? static_cast<TVubSchicht*>(node->Data()) : nullptr;
}

TSchichtItem* TSchichtenFrame::ItemOf(const TVirtualNode* node) const
{
    return node ? static_cast<TSchichtItem*>(node->Data()) : nullptr;
}

QList<TVubSchicht*> TSchichtenFrame::Schichten(const TBaseVirtualTree* box) const
{
    QList<TVubSchicht*> result;
    for (int i = 0; i < box->RootNode()->ChildCount(); ++i)
        result << SchichtOf(box->RootNode()->Child(i));
    return result;
}

QString TSchichtenFrame::programmDatei() const
{
    return ProjektUmgebung().ProgrammDatei;
}

void TSchichtenFrame::ClearSchichtenTree()
{
    SchichtenTree->Clear();
    VorwahlKnoten = nullptr;
    m_items->Clear();
}

void TSchichtenFrame::SchichtaufbauAbgeben()
{
    AbrissBox->Clear();
    NeuBox->Clear();
    NeueSchicht = nullptr;
    m_erstellt.clear();
}

void TSchichtenFrame::addTreeLevel(TVirtualNode* parent, TVubBase& items, TSchichtItem* vorwahl)
{
    for (int i = 0; i < items.Count(); ++i) {
        auto* item = static_cast<TSchichtItem*>(items.Items(i));
        TVirtualNode* node = SchichtenTree->AddChild(parent, item);
        if (item == vorwahl)
            VorwahlKnoten = node;
        addTreeLevel(node, *item, vorwahl);
    }
}

void TSchichtenFrame::fillSchichtenTree()
{
    const TWarten warten("Ermittle verfügbare Dachschichten");
    SchichtenRoot = JoinStoredPath(::Datenpool.Basisverzeichnis, SchichtenVerzeichnis);
    ClearSchichtenTree();
    if (!QFileInfo(SchichtenRoot).isDir())
        return;
    const QStringList args = ProjektUmgebung().Argumente;
    QString argument = args.isEmpty() ? QString() : args.first();
    argument.replace(u'\\', u'/');
    TSchichtItem* vorwahl = nullptr;
    AddSchichtenFolder(*m_items, SchichtenRoot, argument, &vorwahl);
    SchichtenTree->BeginUpdate();
    addTreeLevel(nullptr, *m_items, vorwahl);
    SchichtenTree->EndUpdate();
}

void TSchichtenFrame::appendTo(TVirtualStringTree* box, TVubSchicht* schicht)
{
    box->AddChild(nullptr, schicht);
    for (int c = 0; c < 3; ++c)
        box->resizeColumnToContents(c);
}

void TSchichtenFrame::addSchicht(TVubSchicht* schicht, bool abriss)
{
    QString datei = schicht->SchichtDatei;
    const int at = datei.indexOf(QStringLiteral("Tegmora\\Schichten"));
    const int at2 = datei.indexOf(QStringLiteral("Tegmora/Schichten"));
    if (const int pos = at >= 0 ? at : at2; pos >= 0)
        schicht->SetSchichtDatei(::Datenpool.Basisverzeichnis + datei.mid(pos));
    if (QFileInfo::exists(schicht->GetSchichtDatei())) {
        appendTo(abriss ? AbrissBox : NeuBox, schicht);
        return;
    }
    JournalMessageDlg(Format(Translate(abriss ? QStringLiteral("Die Schichtdatei für die Abriß- Standardschicht %s kann nicht gefunden werden!")
                                              : QStringLiteral("Die Schichtdatei für die Neueindeckung- Standardschicht %s kann nicht gefunden werden!")),
                             {schicht->Name}),
                      TMsgDlgType::mtInformation, mbOK);
}

void TSchichtenFrame::SetSchichtaufbau(TQivPersistent* abrissListe, TQivPersistent* neuListe,
                                       TQivPersistent* sammelListe)
{
    fillSchichtenTree();
    AbrissListe = abrissListe;
    NeuListe = neuListe;
    SammelListe = sammelListe;
    for (auto [liste, abriss] : {std::pair{abrissListe, true}, std::pair{neuListe, false}})
        if (liste)
            for (int i = 0; i < liste->Count(); ++i)
                if (auto* s = dynamic_cast<TVubSchicht*>(liste->Items(i)))
                    addSchicht(s, abriss);
    UpdateButtons();
    for (int i = 0; i < SchichtenTree->RootNode()->ChildCount(); ++i)
        if (TVirtualNode* n = SchichtenTree->RootNode()->Child(i);
            ItemOf(n)->Name.toLower().contains(QLatin1String("eindeckung"))) {
            SchichtenTree->SetFocusedNode(n);
            break;
        }
    const QStringList args = ProjektUmgebung().Argumente;
    if (args.size() != 1 || QFileInfo(args.first()).suffix().toLower() != QLatin1String("pl2"))
        return;
    const QString arg = QString(args.first()).replace(u'\\', u'/');
    if (!QFileInfo::exists(arg))
        JournalMessageDlg(Format(Translate(QStringLiteral("Die von Dir gewählte Eindeckung ist nicht vorhanden!\r%s")),
                                 {args.first()}),
                          TMsgDlgType::mtInformation, mbOK);
    if (!VorwahlKnoten)
        return;
    for (int i = 0; i < NeuBox->RootNode()->ChildCount(); ++i) {
        TVirtualNode* n = NeuBox->RootNode()->Child(i);
        const QString pfad = SchichtOf(n)->GetSchichtDatei().toLower();
        if (!pfad.contains(arg.toLower()))
            continue;
        if (pfad == arg.toLower())
            return;
        TVubSchicht* alt = SchichtOf(n);
        NeuBox->DeleteNode(n);
        if (NeuListe && NeuListe->Extract(alt))
            delete alt;
        break;
    }
    SchichtenTree->SetFocusedNode(VorwahlKnoten);
    Button1Click(Button2);
}

bool TSchichtenFrame::guarded(const QString& stage, bool mitKlasse, const std::function<void()>& step)
{
    return guarded(stage, [&stage] { return stage; }, mitKlasse, step);
}

bool TSchichtenFrame::guarded(const QString& stufe, const std::function<QString()>& text, bool mitKlasse,
                              const std::function<void()>& step)
{
    try {
        if (VorStufe)
            VorStufe(stufe);
        step();
        return true;
    } catch (const Exception& e) {
        JournalMessageDlg(text() + (mitKlasse ? e.ClassName() + QStringLiteral(": ") : QString()) + e.Message(),
                          TMsgDlgType::mtError, mbOK);
    } catch (const std::exception& e) {
        JournalMessageDlg(text() + (mitKlasse ? QStringLiteral("Exception: ") : QString()) + QString::fromUtf8(e.what()),
                          TMsgDlgType::mtError, mbOK);
    }
    return false;
}

void TSchichtenFrame::holePositionen(TVubSchicht& schicht, bool mitOrtgang)
{
    const QString datei = schicht.GetSchichtDatei();
    TVariantChoices wahl = ChoicesOf(gewaehlteVarianten());
    auto hole = [&](TMengenTyp typ) {
        return CreatePosForMengenTyp(datei, typ, &wahl, leistungsauswahl(), {}, false, nullptr, nullptr, false);
    };
    guarded(QStringLiteral("Button1Click/HolePos1: "), false, [&] {
        const QString standardPos = QStringLiteral("Button1Click/HolePos1/StandardPos[");
        guarded(standardPos, [&] { return standardPos + CreatePosStage + QStringLiteral("]: "); }, true,
                [&] { schicht.SetPosition(hole({htDachflaechen, 1})); });
        if (mitOrtgang) {
            guarded(QStringLiteral("Button1Click/HolePos1/OrtgangHint: "), true, [] {
                ShowHintMessage(QStringLiteral("Ortgangüberstand prüfen"), QString::fromUtf8(OrtgangHinweis));
            });
            guarded(QStringLiteral("Button1Click/HolePos1/OrtLinks: "), true,
                    [&] { schicht.SetOrtgangLinks(hole({htDachkanten, ktOrtLinks})); });
            guarded(QStringLiteral("Button1Click/HolePos1/OrtRechts: "), true,
                    [&] { schicht.SetOrtgangRechts(hole({htDachkanten, ktOrtRechts})); });
        }
    });
    StoreChoices(wahl, gewaehlteVarianten());
}

void TSchichtenFrame::Button1Click(QObject* sender)
{
    const bool abriss = sender == Button1 || sender == AbrissBox;
    NeueSchicht = nullptr;
    if (!guarded(QStringLiteral("Button1Click/ClearDataList: "), false, [] { FreeDatenpool(); }))
        return;
    TSchichtItem* item = nullptr;
    if (!guarded(QStringLiteral("Button1Click/GetNode: "), false, [&] { item = ItemOf(SchichtenTree->FocusedNode()); })
        || !item)
        return;
    auto schicht = std::make_unique<TVubSchicht>();
    schicht->Name = item->Name;
    QString path = item->Pfad;
    if (!abriss && IsAbrissSchichtDatei(path)) {
        JournalMessageDlg(Translate(QStringLiteral("Abrissschichten können nicht in den Schichtaufbau für die Neueindeckung übernommen werden.\rBitte verwende dafür den Schichtaufbau für Abrissarbeiten.")),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (abriss && QFileInfo(path).suffix().toLower() == QLatin1String("pl2") && !IsAbrissSchichtDatei(path)) {
        JournalMessageDlg(Translate(QStringLiteral("In den Schichtaufbau für Abrissarbeiten können nur Abrissschichten übernommen werden.\rBitte verwende für diese Schicht den Schichtaufbau für die Neueindeckung.")),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    const bool eindeckung = IsEindeckungsSchicht(path);
    if (eindeckung)
        guarded(QStringLiteral("Button1Click/Eindeckung: "), false, [] {
            gewaehlteVarianten().Clear();
            if (TVubBase* a = leistungsauswahl())
                a->Clear();
        });
    QString relativ = path;
    if (relativ.startsWith(SchichtenRoot + u'/', Qt::CaseInsensitive))
        relativ = relativ.mid(SchichtenRoot.size() + 1);
    QString poolName;
    auto laden = [&](const QString& datei) {
        guarded(QStringLiteral("Button1Click/LoadPl2: "), true, [&] {
            if (::Datenpool.GeladeneDatei != datei) {
                const TWarten warten("Moment bitte, die Datenbank wird geladen");
                LoadPl2(datei);
            }
            poolName = ::Datenpool.DatenpoolName;
        });
    };
    auto ablegen = [&](TVubSchicht* s, bool inAbriss) {
        SchichtenGeaendert = true;
        LVVeraltet = true;
        m_erstellt << s;
        if (sender == AbrissBox || sender == NeuBox) {
            NeueSchicht = s;
            return;
        }
        appendTo(inAbriss ? AbrissBox : NeuBox, s);
        if (inAbriss && SammelListe)
            SammelListe->Add(s);
    };
    TVubSchicht* fertig = nullptr;
    if (QFileInfo(relativ).suffix().toLower() == QLatin1String("pl2")) {
        guarded(QStringLiteral("Button1Click/AddPl2: "), false, [&] {
            const QString datei = SchichtenRoot + u'/' + relativ;
            schicht->SetSchichtDatei(datei);
            laden(datei);
            if (FindProzessorDll(datei).isEmpty() && ::Datenpool.Eindeckungswerte[14] == -1)
                holePositionen(*schicht, eindeckung);
            laden(datei);
            if (!schicht->Position)
                schicht->SetPosition(new TVubPosition);
            schicht->SetSchichtstaerke(SchichtstaerkeAusDatenpool());
            FreeDatenpool();
            schicht->Name = relativ.left(relativ.size() - 4);
            schicht->SetBezeichnung(poolName);
            fertig = schicht.release();
            ablegen(fertig, abriss);
        });
    } else {
        const char* datei = abriss ? "Abriß.pl2" : "standard.pl2";
        guarded(abriss ? QStringLiteral("Button1Click/Abriss: ") : QStringLiteral("Button1Click/Neu: "), false, [&] {
            const QString ordner = SchichtenRoot + u'/' + relativ;
            const QString gefunden = FindFileNoCase(ordner, QString::fromUtf8(datei));
            if (gefunden.isEmpty())
                return;
            schicht->SetSchichtDatei(gefunden);
            laden(gefunden);
            holePositionen(*schicht, !abriss && eindeckung);
            schicht->SetSchichtstaerke(SchichtstaerkeAusDatenpool());
            FreeDatenpool();
            schicht->Name = relativ;
            schicht->SetBezeichnung(abriss ? QStringLiteral("Abriß") : poolName);
            fertig = schicht.release();
            ablegen(fertig, abriss);
        });
    }
    guarded(QStringLiteral("Button1Click/Final: "), false, [&] {
        if (fertig && fertig->Position)
            ApplyPositionChoices(gewaehlteVarianten(), fertig->GetSchichtDatei(), *fertig->Position);
        SchichtenTreeChange();
    });
}

void TSchichtenFrame::DropOn(TBaseVirtualTree* target, TVirtualNode* ziel, bool oberhalb, TBaseVirtualTree* source,
                             TVirtualNode* node)
{
    if (!target || !source || !node)
        return;
    const bool inAbriss = target == AbrissBox;
    const int at = ziel ? ziel->Index() + (oberhalb ? 0 : 1) : target->RootNode()->ChildCount();
    if (source == AbrissBox || source == NeuBox) {
        TVubSchicht* s = SchichtOf(node);
        if (!s || IsAbrissSchichtDatei(s->GetSchichtDatei()) != inAbriss)
            return;
        int position = at;
        if (source == target && node->Index() < at)
            --position;
        source->DeleteNode(node);
        target->InsertChild(nullptr, position, s);
        return;
    }
    if (source != SchichtenTree)
        return;
    SchichtenTree->SetFocusedNode(node);
    Button1Click(target);
    if (NeueSchicht)
        target->InsertChild(nullptr, at, NeueSchicht);
}

TSchichtenMimeData::TSchichtenMimeData(TBaseVirtualTree* quelle, void* daten) : Quelle(quelle), Daten(daten)
{
    setData(Format(), QByteArray());
}

TSchichtenMimeData* TSchichtenFrame::MimeFor(TBaseVirtualTree* source, TVirtualNode* node) const
{
    if (!node || (source != SchichtenTree && source != AbrissBox && source != NeuBox))
        return nullptr;
    return new TSchichtenMimeData(source, node->Data());
}

TVirtualNode* TSchichtenFrame::dragNode(const QMimeData* mime, TBaseVirtualTree** source) const
{
    // Drags of another process or another frame carry other data.
    const auto* m = dynamic_cast<const TSchichtenMimeData*>(mime);
    if (!m || !m->Daten || (m->Quelle != SchichtenTree && m->Quelle != AbrissBox && m->Quelle != NeuBox))
        return nullptr;
    // The node is looked up again: the tree may have changed while dragging.
    std::function<TVirtualNode*(TVirtualNode*)> suche = [&](TVirtualNode* n) -> TVirtualNode* {
        for (int i = 0; i < n->ChildCount(); ++i) {
            TVirtualNode* c = n->Child(i);
            if (c->Data() == m->Daten)
                return c;
            if (TVirtualNode* t = suche(c))
                return t;
        }
        return nullptr;
    };
    TVirtualNode* node = suche(m->Quelle->RootNode());
    if (node && source)
        *source = m->Quelle;
    return node;
}

TDropModus TSchichtenFrame::DropModusAt(TBaseVirtualTree* target, const QPoint& viewportPos, TVirtualNode** ziel) const
{
    TVirtualNode* node = target->NodeAt(viewportPos);
    if (ziel)
        *ziel = node;
    if (!node)
        return TDropModus::Nirgends;
    // Upper third above, lower third below, the middle onto the node.
    const QRect r = target->visualRect(target->Model()->IndexOf(node));
    const int y = viewportPos.y() - r.top();
    if (y * 3 < r.height())
        return TDropModus::Oberhalb;
    if (y * 3 >= r.height() * 2)
        return TDropModus::Unterhalb;
    return TDropModus::Auf;
}

bool TSchichtenFrame::NeuBoxDragOver(TBaseVirtualTree* target, QDragMoveEvent* event)
{
    const bool ok = (target == AbrissBox || target == NeuBox) && dragNode(event->mimeData(), nullptr) &&
                    DropModusAt(target, event->position().toPoint(), nullptr) != TDropModus::Auf;
    if (ok)
        event->acceptProposedAction();
    else
        event->ignore();
    return ok;
}

void TSchichtenFrame::NeuBoxDragDrop(TBaseVirtualTree* target, QDropEvent* event)
{
    TBaseVirtualTree* source = nullptr;
    TVirtualNode* node = dragNode(event->mimeData(), &source);
    TVirtualNode* ziel = nullptr;
    const TDropModus modus = DropModusAt(target, event->position().toPoint(), &ziel);
    if (!node || modus == TDropModus::Auf || (target != AbrissBox && target != NeuBox)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    DropOn(target, ziel, modus == TDropModus::Oberhalb, source, node);
}

TBaseVirtualTree* TSchichtenFrame::treeOfViewport(QObject* viewport) const
{
    for (TBaseVirtualTree* t : {static_cast<TBaseVirtualTree*>(SchichtenTree), static_cast<TBaseVirtualTree*>(AbrissBox),
                                static_cast<TBaseVirtualTree*>(NeuBox)})
        if (t->viewport() == viewport)
            return t;
    return nullptr;
}

bool TSchichtenFrame::eventFilter(QObject* watched, QEvent* event)
{
    TBaseVirtualTree* tree = treeOfViewport(watched);
    if (!tree)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            m_dragStart = e->position().toPoint();
            m_dragTree = tree;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_dragTree = nullptr;
        break;
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_dragTree != tree || !(e->buttons() & Qt::LeftButton) || tree->IsEditing() ||
            (e->position().toPoint() - m_dragStart).manhattanLength() < QApplication::startDragDistance())
            break;
        m_dragTree = nullptr;
        if (TSchichtenMimeData* mime = MimeFor(tree, tree->NodeAt(m_dragStart))) {
            auto* drag = new QDrag(tree);
            drag->setMimeData(mime);
            drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
            return true;
        }
        break;
    }
    case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(event);
        if ((tree == AbrissBox || tree == NeuBox) && dragNode(e->mimeData(), nullptr))
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::DragMove:
        NeuBoxDragOver(tree, static_cast<QDragMoveEvent*>(event));
        return true;
    case QEvent::Drop:
        NeuBoxDragDrop(tree, static_cast<QDropEvent*>(event));
        return true;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void TSchichtenFrame::popup(TVirtualStringTree* box, QMenu* menu, const QPoint& pos)
{
    // The node under the pointer is the one the menu works on.
    if (TVirtualNode* n = box->NodeAt(pos))
        box->SetFocusedNode(n);
    if (!box->FocusedNode())
        return;
    menu->popup(box->viewport()->mapToGlobal(pos));
}

void TSchichtenFrame::BtnUpClick(QObject* sender)
{
    TVirtualStringTree* box = sender == BtnUp || sender == BtnDn ? AbrissBox : NeuBox;
    const bool hoch = sender == BtnUp || sender == BtnUp2;
    TVirtualNode* n = box->FocusedNode();
    if (!n)
        return;
    const int i = n->Index();
    const int j = hoch ? i - 1 : i + 1;
    if (j < 0 || j >= box->RootNode()->ChildCount())
        return;
    TVubSchicht* s = SchichtOf(n);
    box->DeleteNode(n);
    TVirtualNode* neu = box->InsertChild(nullptr, j, s);
    box->SetFocusedNode(neu);
    box->EditNodeColumn(neu, 1);
    UpdateButtons();
    SchichtenGeaendert = true;
    LVVeraltet = true;
}

void TSchichtenFrame::BtnKillClick()
{
    TVirtualNode* n = AbrissBox->FocusedNode();
    if (!n)
        return;
    if (SammelListe)
        SammelListe->Extract(SchichtOf(n));
    AbrissBox->DeleteNode(n);
    SchichtenGeaendert = true;
    LVVeraltet = true;
    UpdateButtons();
}

void TSchichtenFrame::BtnKill2Click()
{
    TVirtualNode* n = NeuBox->FocusedNode();
    if (!n)
        return;
    const bool eindeckung = IsEindeckungsSchicht(SchichtOf(n)->GetSchichtDatei());
    NeuBox->DeleteNode(n);
    SchichtenGeaendert = true;
    LVVeraltet = true;
    UpdateButtons();
    if (eindeckung) {
        rebuildKeyList();
        if (OnEindeckungGeloescht)
            OnEindeckungGeloescht(this);
    }
}

void TSchichtenFrame::rebuildKeyList()
{
    RebuildProjektKeyList(gewaehlteVarianten(), Schichten(NeuBox), Schichten(AbrissBox));
}

void TSchichtenFrame::BitBtn4Click()
{
    TVubSchicht* s = SchichtOf(NeuBox->FocusedNode());
    if (!s || !s->Position)
        return;
    const QString datei = s->GetSchichtDatei();
    TWerteTabelle& tabelle = gewaehlteVarianten();
    for (const QString& line : s->Position->Ausfuehrungen) {
        const QString name = line.section(u'=', 0, 0);
        std::erase_if(tabelle.Eintraege, [&](const auto& e) { return LeistungKeyMatches(e.Schluessel, datei, name); });
    }
    FreeDatenpool();
    TVariantChoices wahl = ChoicesOf(tabelle);
    s->SetPosition(CreatePosForMengenTyp(datei, s->Position->MengenTyp, &wahl, nullptr, s->Position->Name, false,
                                         nullptr, nullptr, false));
    StoreChoices(wahl, tabelle);
    SchichtenGeaendert = true;
    LVVeraltet = true;
}

void TSchichtenFrame::UpdateButtons()
{
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    for (auto [box, up, dn, kill] : {std::tuple{AbrissBox, BtnUp, BtnDn, BtnKill},
                                     std::tuple{NeuBox, BtnUp2, BtnDn2, BtnKill2}}) {
        TVirtualNode* n = box->FocusedNode();
        up->setEnabled(n && n->Index() > 0);
        dn->setEnabled(n && n->NextSibling());
        kill->setEnabled(n);
    }
    BitBtn4->setEnabled(BtnKill2->isEnabled());
}

void TSchichtenFrame::SchichtenTreeChange()
{
    TSchichtItem* item = ItemOf(SchichtenTree->FocusedNode());
    bool abriss = false, neu = false;
    if (item && !item->Pfad.isEmpty()) {
        if (QFileInfo(item->Pfad).isFile()) {
            abriss = IsAbrissSchichtDatei(item->Pfad);
            neu = !abriss;
        } else {
            abriss = !FindFileNoCase(item->Pfad, QStringLiteral("abriß.pl2")).isEmpty();
            neu = !FindFileNoCase(item->Pfad, QStringLiteral("standard.pl2")).isEmpty();
        }
    }
    Button1->setEnabled(abriss);
    Button2->setEnabled(neu);
}

void TSchichtenFrame::Button4Click(QObject* sender)
{
    const bool loeschen = sender == Button5;
    TVubSchicht* eindeckung = nullptr;
    for (TVubSchicht* s : Schichten(NeuBox))
        if (s && IsEindeckungsSchicht(s->GetSchichtDatei())) {
            eindeckung = s;
            break;
        }
    QString datei;
    bool ohneEindeckung = false;
    if (eindeckung) {
        const QFileInfo info(eindeckung->GetSchichtDatei());
        const QString f = info.dir().dirName();
        const QString p = QFileInfo(info.path()).dir().dirName();
        switch (TPl2OrEindeck::Frage(info.completeBaseName(), f, p, loeschen)) {
        case 1:
            datei = info.dir().filePath(info.completeBaseName() + QStringLiteral(".std"));
            ohneEindeckung = true;
            break;
        case 2:
            datei = info.dir().filePath(QStringLiteral("standard.std"));
            break;
        case 3:
            datei = QDir::cleanPath(info.dir().filePath(QStringLiteral("../standard.std")));
            break;
        default:
            return;
        }
    } else {
        // The program's own standard lives in the user's config folder.
        datei = BenutzerStandardDatei(programmDatei());
    }
    if (loeschen) {
        QFile::remove(datei);
        return;
    }
    TCADBase abriss, neu;
    abriss.SetOwnsObjects(false);
    neu.SetOwnsObjects(false);
    for (TVubSchicht* s : Schichten(AbrissBox))
        abriss.Add(s);
    for (TVubSchicht* s : Schichten(NeuBox))
        if (!(ohneEindeckung && s == eindeckung))
            neu.Add(s);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        SchreibeEindeckungsvorgaben(buffer, abriss, neu, gewaehlteVarianten());
    }
    abriss.Clear();
    neu.Clear();
    guarded({}, false, [&] {
        QDir().mkpath(QFileInfo(datei).path());
        SaveFileAtomically(datei, bytes);
    });
}

void TSchichtenFrame::Button3Click()
{
    const RProjektUmgebung u = ProjektUmgebung();
    const QString datei = StandardDateiZumLaden(u.Argumente, u.ProgrammDatei);
    REindeckungsvorgaben vorgaben;
    if (datei.isEmpty() || !QFileInfo::exists(datei)) {
        JournalMessageDlg(Translate(QStringLiteral("Es ist noch kein Standard-Schichtaufbau gespeichert.")) +
                              QStringLiteral("\r\r") +
                              Translate(QStringLiteral("Stell Deinen Dachschichtaufbau zusammen und speichere ihn als Standard - danach kannst Du ihn hier jederzeit laden.")),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // A damaged file changes nothing.
    if (!LeseEindeckungsvorgaben(datei, vorgaben))
        return;
    for (auto [box, liste] : {std::pair{AbrissBox, vorgaben.AbrissSchichten.get()},
                              std::pair{NeuBox, vorgaben.NeueindeckungSchichten.get()}}) {
        box->Clear();
        QList<TQivPersistent*> andere;
        for (int i = 0; i < liste->Count(); ++i)
            if (TQivPersistent* o = liste->Items(i)) {
                if (auto* s = dynamic_cast<TVubSchicht*>(o)) {
                    appendTo(box, s);
                    m_erstellt << s;
                } else {
                    andere << o;
                }
            }
        // The layers stay with the tree.
        liste->SetOwnsObjects(false);
        liste->Clear();
        qDeleteAll(andere);
    }
    gewaehlteVarianten() = vorgaben.GewaehlteVarianten;
    UpdateButtons();
}
