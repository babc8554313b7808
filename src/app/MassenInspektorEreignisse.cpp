// The events of the take-off tree: selection into the model and the detail
// view, focus and in-place editing, context menu, keys, drag rule, column
// layout, the panel button and the three flag commands for every selected
// entry.
#include "app/LeistenStufen.h"
#include "app/MassenInspektor.h"

#include "app/massenermittlung.h"
#include "app/Zeichenflaeche.h"
#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Modellhilfen.h"
#include "foundation/Languages.h"
#include "foundation/cadfunctions.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/symbolleisten.h"
#include "project/ManuelleObjekte.h"
#include "project/Projekt.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// Key and mouse events of the tree and its viewport, handed to the window.
class InspektorFilter : public QObject {
public:
    InspektorFilter(TMassen* massen) : QObject(massen), m_massen(massen) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == m_massen->Inspektor) {
                auto* e = static_cast<QKeyEvent*>(event);
                if (e->key() == Qt::Key_Delete && !m_massen->Inspektor->IsEditing()) {
                    m_massen->InspektorKeyDown(46);
                    return true;
                }
            }
            break;
        case QEvent::MouseButtonPress:
            if (watched == m_massen->Inspektor->viewport()) {
                auto* e = static_cast<QMouseEvent*>(event);
                if (e->button() == Qt::RightButton) {
                    m_massen->InspektorMouseDown(mbRight, e->position().toPoint());
                    return true;
                }
            }
            break;
        case QEvent::Resize:
            // The viewport has its new size only after the tree's own resize.
            if (watched == m_massen->Inspektor->viewport())
                m_massen->InspektorSpaltenAnpassen();
            // The window's width changed: the tree's share is weighed anew
            // once the splitter has laid out its new size.
            else if (watched == m_massen->Splitter1)
                m_massen->BaumbreiteAnpassenSpaeter();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TMassen* m_massen;
};

// Resets the selection pass's guard on every path.
struct Aufbau {
    explicit Aufbau(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Aufbau() { m_flag = false; }
    Aufbau(const Aufbau&) = delete;
    Aufbau& operator=(const Aufbau&) = delete;
    bool& m_flag;
};

bool IstFlachdachDetailansicht()
{
    auto* f = dynamic_cast<TFlaeche*>(GetDetailObjekt());
    return DetailansichtAktiv && f && f->Typ == ftFlachdach;
}

// Every node below the root, depth first.
template <class Action>
void JederKnoten(TVirtualNode* root, Action action)
{
    std::vector<TVirtualNode*> stapel;
    for (int i = root->ChildCount() - 1; i >= 0; --i)
        stapel.push_back(root->Child(i));
    while (!stapel.empty()) {
        TVirtualNode* n = stapel.back();
        stapel.pop_back();
        action(n);
        for (int i = n->ChildCount() - 1; i >= 0; --i)
            stapel.push_back(n->Child(i));
    }
}

// The take-off edge of the project that runs from a face's corner along the
// face's outline.
TKante* KanteAnPunkt(TProjekt& projekt, TPunkt& punkt)
{
    auto* flaeche = dynamic_cast<TFlaeche*>(projekt.FindParent(&punkt));
    if (!flaeche || !projekt.TypKanten)
        return nullptr;
    auto* naechster = dynamic_cast<TPunkt*>(flaeche->GetNext(&punkt));
    if (!naechster)
        return nullptr;
    const RRaumgerade gerade = CalcGerade(punkt.GetPosition(), naechster->GetPosition());
    TKantenTypInfo* info = projekt.TypKanten->Info(punkt.GetKantentyp());
    if (!info)
        return nullptr;
    for (int i = 0; i < info->Count(); ++i) {
        TKante* k = info->Kante(i);
        if (!k || !k->StartPunkt || !k->EndPunkt || (k->Flaeche1 != flaeche && k->Flaeche2 != flaeche))
            continue;
        if (!IsSameGerade(gerade, CalcGerade(k->StartPunkt->GetPosition(), k->EndPunkt->GetPosition())))
            continue;
        if (k->StartPunkt->IsAt(punkt.GetPosition()) || k->EndPunkt->IsAt(punkt.GetPosition()))
            return k;
    }
    return nullptr;
}

// Every corner of every area of every building that starts an area edge on
// the line of a selected take-off edge, from one of that edge's end points,
// is selected: a shared edge then shows as selected in all its areas.
void KantenauswahlErweitern(TProjekt& projekt)
{
    if (!projekt.TypKanten)
        return;
    struct Ecke {
        double x;
        TFlaeche* flaeche;
        TPunkt* punkt;
    };
    // The corners by X, so that an end point looks only at those near it.
    std::vector<Ecke> ecken;
    bool gesammelt = false;
    auto sammeln = [&] {
        gesammelt = true;
        for (int g = 0; g < projekt.Count(); ++g) {
            auto* dach = dynamic_cast<TDach*>(projekt.Child(g));
            for (int i = 0; dach && i < dach->Count(); ++i)
                if (auto* flaeche = dynamic_cast<TFlaeche*>(dach->Child(i)))
                    for (int j = 0; j < flaeche->Count(); ++j)
                        if (TPunkt* p = flaeche->Punkt(j))
                            ecken.push_back({p->GetPosition().X, flaeche, p});
        }
        std::sort(ecken.begin(), ecken.end(), [](const Ecke& a, const Ecke& b) { return a.x < b.x; });
    };
    // Wider than the tolerance of a point's position; SameAs decides.
    constexpr double Fenster = 1e-3;
    auto vonEnde = [&](const TPunkt& ende, const RRaumgerade& gerade) {
        const double x = ende.GetPosition().X;
        auto it = std::lower_bound(ecken.begin(), ecken.end(), x - Fenster,
                                   [](const Ecke& e, double wert) { return e.x < wert; });
        for (; it != ecken.end() && it->x <= x + Fenster; ++it) {
            TPunkt* p = it->punkt;
            if (!p->SameAs(&ende) || p->GetKantentyp() != ende.GetKantentyp())
                continue;
            auto* q = dynamic_cast<TPunkt*>(it->flaeche->GetNext(p));
            if (q && IsSameGerade(CalcGerade(p->GetPosition(), q->GetPosition()), gerade))
                p->SetSelected(true);
        }
    };
    projekt.TypKanten->ForEachKante([&](TKante& e) {
        if (!e.Selected || !e.StartPunkt || !e.EndPunkt)
            return;
        if (!gesammelt)
            sammeln();
        const RRaumgerade gerade = CalcGerade(e.StartPunkt->GetPosition(), e.EndPunkt->GetPosition());
        vonEnde(*e.StartPunkt, gerade);
        vonEnde(*e.EndPunkt, gerade);
    });
}

// Collects selected nodes as row ranges of neighbouring siblings: one range
// per run selects far faster than one per node.
class Zeilenauswahl {
public:
    explicit Zeilenauswahl(TBaseVirtualTree& baum) : m_baum(baum) {}
    void Add(TVirtualNode* n)
    {
        auto [it, neu] = m_offen.try_emplace(n->Parent(), n, n);
        if (neu)
            return;
        auto& [erster, letzter] = it->second;
        if (letzter->Index() + 1 == n->Index()) {
            letzter = n;
        } else {
            Schliessen(erster, letzter);
            erster = letzter = n;
        }
    }
    QItemSelection Ergebnis()
    {
        for (const auto& [eltern, lauf] : m_offen)
            Schliessen(lauf.first, lauf.second);
        m_offen.clear();
        return m_auswahl;
    }

private:
    void Schliessen(TVirtualNode* erster, TVirtualNode* letzter)
    {
        m_auswahl.select(m_baum.Model()->IndexOf(erster), m_baum.Model()->IndexOf(letzter));
    }
    TBaseVirtualTree& m_baum;
    std::unordered_map<TVirtualNode*, std::pair<TVirtualNode*, TVirtualNode*>> m_offen;
    QItemSelection m_auswahl;
};

} // namespace

void TMassen::SyncInspektorAuswahl()
{
    if (!AktuellesProjekt || !Inspektor || InspektorAufbau)
        return;
    // Marking nodes must not come back through the tree's handlers into the model.
    const Aufbau aufbau(InspektorAufbau);
    Inspektor->collapseAll();
    KantenauswahlErweitern(*AktuellesProjekt);
    Zeilenauswahl auswahl(*Inspektor);
    TVirtualNode* letzter = nullptr;
    std::unordered_set<const TVirtualNode*> aufgeklappt;
    JederKnoten(Inspektor->RootNode(), [&](TVirtualNode* n) {
        TCADBase* obj = KnotenObjekt(n);
        if (!obj || !obj->Selected)
            return;
        auswahl.Add(n);
        for (TVirtualNode* e = n->Parent(); e && e != Inspektor->RootNode() && aufgeklappt.insert(e).second;
             e = e->Parent())
            Inspektor->SetExpanded(e, true);
        letzter = n;
    });
    Inspektor->selectionModel()->select(auswahl.Ergebnis(),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (letzter)
        Inspektor->ScrollIntoView(letzter);
}

void TMassen::InspektorEinrichten()
{
    Inspektor->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Inspektor->setSelectionBehavior(QAbstractItemView::SelectRows);
    Inspektor->setAllColumnsShowFocus(false);
    Inspektor->header()->setFixedHeight(17);
    Inspektor->header()->setSectionsMovable(true);
    Inspektor->header()->setSectionResizeMode(QHeaderView::Interactive);
    Inspektor->header()->setStretchLastSection(false);
    Inspektor->SetEditable(true);
    new TCADStringEditLink(Inspektor);
    Inspektor->OnGetText = [this](TVirtualNode* n, int c) { return InspektorGetText(n, c); };
    Inspektor->OnGetImage = [this](TVirtualNode* n, int c) -> QVariant {
        if (c != 0 || InspektorGetImageIndex(n) != 0)
            return {};
        return Inspektor->style()->standardIcon(QStyle::SP_MessageBoxWarning);
    };
    Inspektor->OnEditing = [this](TVirtualNode* n, int c) { return InspektorEditing(n, c); };
    Inspektor->OnNewText = [this](TVirtualNode* n, int c, const QString& t) { InspektorNewText(n, c, t); };
    Inspektor->OnFreeNode = [this](TVirtualNode* n) { InspektorFreeNode(n); };
    connect(Inspektor->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { InspektorChange(Inspektor->FocusedNode()); });
    connect(Inspektor, &QAbstractItemView::clicked, this, [this] { InspektorClick(); });
    connect(Inspektor, &TBaseVirtualTree::FocusChanged, this,
            [this](TVirtualNode* n, int c) { InspektorFocusChanged(n, c); });
    connect(Inspektor->header(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section == 0)
            InspektorResize();
    });
    auto* filter = new InspektorFilter(this);
    Inspektor->installEventFilter(filter);
    Inspektor->viewport()->installEventFilter(filter);
    Splitter1->installEventFilter(filter);
    // What the right side needs changes with its tool strip and page, and
    // the LV tabs hand the panel back to the tree with their own width.
    for (QTabWidget* reiter : {PageControl1, PageControl2, PageControl3})
        connect(reiter, &QTabWidget::currentChanged, this, [this] { BaumbreiteAnpassenSpaeter(); });

    SetSelectedAufmassAusgabeHook = [this](bool wert) { SetSelectedAufmassAusgabe(wert); };
    SetSelectedWindsogAusgabeHook = [this](bool wert) { SetSelectedWindsogAusgabe(wert); };
    SetSelectedSchneesicherungHook = [this](bool wert) { SetSelectedSchneesicherung(wert); };

    auto knopf = [](QWidget* gruppe, const char* name, const QString& text, const QString& hint, bool schalter) {
        auto* b = new TSpeedButton(gruppe);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->SetHint(hint);
        b->setCheckable(schalter);
        return b;
    };
    SpeedButton1 = knopf(gbAllgemein, "SpeedButton1", QStringLiteral("X"),
                         QStringLiteral("Markiertes Objekt löschen"), false);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });
    SpeedButton29 = knopf(gbAllgemein, "SpeedButton29", QStringLiteral("V"),
                          QStringLiteral("Automatische Verschneidung|Wenn dieser Schalter aktiv ist, werden Häuser "
                                         "automatisch miteinander verschnitten nach dem verschieben oder drehen"),
                          true);
    // A click toggles the button first; the handler sets it from the mode.
    connect(SpeedButton29, &QToolButton::clicked, this, [this] { SpeedButton29Click(SpeedButton29); });
    SpeedButton28 = knopf(gbAnsicht, "SpeedButton28", QStringLiteral("I"),
                          QStringLiteral("Dachinspektor ein/aus"), true);
    SpeedButton28->setChecked(true);
    connect(SpeedButton28, &QToolButton::clicked, this, [this] { SpeedButton28Click(SpeedButton28); });

    Ausschneiden1 = Bearbeiten1->addAction(QStringLiteral("Ausschneiden"));
    Ausschneiden1->setObjectName(QStringLiteral("Ausschneiden1"));
    Ausschneiden1->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    Kopieren1 = Bearbeiten1->addAction(QStringLiteral("&Kopieren"));
    Kopieren1->setObjectName(QStringLiteral("Kopieren1"));
    Kopieren1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    connect(Kopieren1, &QAction::triggered, this, [this] { Kopieren1Click(); });
    Einfgen1 = Bearbeiten1->addAction(QStringLiteral("&Einfügen"));
    Einfgen1->setObjectName(QStringLiteral("Einfgen1"));
    Einfgen1->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    connect(Einfgen1, &QAction::triggered, this, [this] { Einfgen1Click(); });
}

void TMassen::InspektorChange(TVirtualNode* node)
{
    if (InspektorAufbau || !AktuellesProjekt)
        return;
    bool verlassen = false;
    {
        const Aufbau aufbau(InspektorAufbau);
        if (DetailansichtAktiv && node) {
            TCADBase* obj = KnotenObjekt(node);
            if (!dynamic_cast<TFlaeche*>(obj) && !IstFlachdachDetailansicht()) {
                // Leaving redraws, which frees every node (this one too) and,
                // with the guard on, leaves the tree empty until rebuilt below.
                DetailansichtVerlassen();
                verlassen = true;
            }
        }
        AktuellesProjekt->SetSelected(false);
        if (AktuellesProjekt->ModulObjekte)
            AktuellesProjekt->ModulObjekte->SetSelected(false);
        SelektionUebertragen(Inspektor->RootNode());
        MarkFlachdachLinienKanten();
    }
    if (verlassen)
        SetupInspektor();
    Redraw(this, true);
}

void TMassen::SelektionUebertragen(TVirtualNode* root)
{
    std::unordered_set<const TVirtualNode*> ausgewaehlt;
    for (TVirtualNode* n : Inspektor->SelectedNodes())
        ausgewaehlt.insert(n);
    const TVirtualNode* fokus = Inspektor->FocusedNode();
    JederKnoten(root, [&](TVirtualNode* n) {
        TCADBase* obj = KnotenObjekt(n);
        if (!obj)
            return;
        auto* zeile = dynamic_cast<TFlaecheDetailEditor*>(obj);
        if (n == fokus && obj != GetDetailObjekt()) {
            const bool zeileDesDetails = zeile && zeile->Flaeche == GetDetailObjekt();
            const bool flachBleibt = IstFlachdachDetailansicht() && !dynamic_cast<TFlaeche*>(obj) && !zeile;
            if (!zeileDesDetails && !flachBleibt) {
                TCADBase* neu = dynamic_cast<TFlaeche*>(obj) ? obj : zeile ? static_cast<TCADBase*>(zeile->Flaeche)
                                                                           : nullptr;
                const bool detailansicht = DetailansichtAktiv;
                if (detailansicht)
                    AfterDetailansichtAus();
                SetDetailObjekt(neu);
                if (detailansicht)
                    AfterDetailansichtEin();
            }
        }
        if (ausgewaehlt.count(n)) {
            obj->SetSelected(true);
            auto* punkt = dynamic_cast<TPunkt*>(obj);
            if (punkt && !dynamic_cast<TFlaecheDetailEditor*>(obj))
                if (TKante* k = KanteAnPunkt(*AktuellesProjekt, *punkt))
                    k->SetSelected(true);
        } else if (auto* kante = dynamic_cast<TKante*>(obj)) {
            for (TPunkt* p : {kante->StartPunkt.get(), kante->EndPunkt.get()})
                if (p)
                    p->SetSelected(kante->Selected);
        }
    });
}

void TMassen::InspektorClick()
{
    if (InspektorAufbau)
        return;
    InspektorChange(Inspektor->RootNode());
}

void TMassen::InspektorFocusChanged(TVirtualNode* node, int column)
{
    if (!node || InspektorAufbau)
        return;
    TCADBase* obj = KnotenObjekt(node);
    const bool handgezeichnet = dynamic_cast<TManuellesDach*>(obj) != nullptr;
    if (node != LetzterFokusKnoten && dynamic_cast<TDach*>(obj) && !handgezeichnet) {
        // The first focus of a building does not open its editor.
        LetzterFokusKnoten = node;
    } else {
        LetzterFokusKnoten = node;
        if (Inspektor->IsEditing())
            Inspektor->closePersistentEditor(Inspektor->currentIndex());
        if (obj == AktuellesProjekt)
            return;
        // Detail rows are read-only: nothing to edit there.
        if (!dynamic_cast<TFlaecheDetailEditor*>(obj) && !handgezeichnet && InspektorEditing(node, column))
            Inspektor->EditNodeColumn(node, column);
    }
    if (!IstEinzelflaecheMarkiert(AktuellesProjekt) && DetailansichtAktiv && !IstFlachdachDetailansicht()) {
        SetDetailObjekt(nullptr);
        DetailansichtVerlassen();
    }
}

bool TMassen::InspektorEditing(TVirtualNode* node, int column)
{
    // Only the cell that shows the name: column 1 of the project, column 0 of a building.
    TCADBase* obj = KnotenObjekt(node);
    if (!obj)
        return false;
    if (obj == AktuellesProjekt)
        return column == 1;
    return column == 0 && dynamic_cast<TDach*>(obj);
}

void TMassen::InspektorNewText(TVirtualNode* node, int, const QString& text)
{
    TCADBase* obj = KnotenObjekt(node);
    if (!obj)
        return;
    if (obj == AktuellesProjekt) {
        if (AktuellesProjekt->Name != text) {
            AktuellesProjekt->Name = text;
            AktuellesProjekt->SetModified(true);
        }
    } else if (auto* dach = dynamic_cast<TDach*>(obj)) {
        if (dach->Name != text) {
            dach->Name = text;
            dach->SetModified(true);
        }
    } else if (auto* zeile = dynamic_cast<TFlaecheDetailEditor*>(obj)) {
        zeile->SetWert(StrToFloatAny(text));
    }
}

void TMassen::InspektorMouseDown(int button, QPoint position)
{
    if (button != mbRight || !AktuellesProjekt)
        return;
    TCADBase* obj = KnotenObjekt(Inspektor->NodeAt(position));
    if (!obj)
        return;
    TCADBase* menueVon = obj;
    if (auto* gruppe = dynamic_cast<TInspektorListe*>(obj)) {
        if (gruppe->Name == Translate(QStringLiteral("Dachkanten")) && AktuellesProjekt->TypKanten)
            menueVon = AktuellesProjekt->TypKanten.get();
        else if (gruppe->Name == Translate(QStringLiteral("Dachpunkte")) && AktuellesProjekt->TypPunkte)
            menueVon = AktuellesProjekt->TypPunkte.get();
    }
    if (TPopupMenu* menu = menueVon->GetPopupMenu())
        ZeigeKontextmenue(menu, Inspektor->viewport()->mapToGlobal(position));
}

void TMassen::InspektorKeyDown(int key)
{
    if (key == 46 && !Inspektor->IsEditing())
        SpeedButton1Click(SpeedButton1);
}

void TMassen::InspektorFreeNode(TVirtualNode* node)
{
    if (node == AnsichtKnoten)
        AnsichtKnoten = nullptr;
}

bool TMassen::InspektorDragAllowed(TVirtualNode* node)
{
    TCADBase* obj = KnotenObjekt(node);
    if (!obj)
        return false;
    if (dynamic_cast<TKantenTypInfo*>(obj) || dynamic_cast<TDachpunktInfo*>(obj) ||
        dynamic_cast<TProjekt*>(obj) || dynamic_cast<TInspektorListe*>(obj))
        return true;
    TCADBase* eltern = KnotenObjekt(node->Parent());
    if (dynamic_cast<TKante*>(obj))
        return dynamic_cast<TKantenTypInfo*>(eltern) != nullptr;
    if (dynamic_cast<TFlaeche*>(obj))
        return dynamic_cast<TInspektorListe*>(eltern) != nullptr;
    if (dynamic_cast<TPunkt*>(obj))
        return dynamic_cast<TDachpunktInfo*>(eltern) != nullptr;
    return false;
}

void TMassen::InspektorResize()
{
    if (Inspektor->ColumnCount() < 2)
        return;
    const int rest = Inspektor->viewport()->width() - Inspektor->header()->sectionSize(0);
    if (rest > 0 && Inspektor->header()->sectionSize(1) != rest)
        Inspektor->header()->resizeSection(1, rest);
}

std::pair<int, int> TMassen::InspektorSpaltenbedarf()
{
    if (m_spaltenbedarf.first >= 0)
        return m_spaltenbedarf;
    // Every node, expanded or not: the panel keeps its width while the
    // roofer opens and closes branches.
    const QFontMetrics fm(Inspektor->font());
    QStyle* stil = Inspektor->style();
    const int rand = 2 * (stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Inspektor) + 1) + 4;
    const int bild = stil->pixelMetric(QStyle::PM_SmallIconSize, nullptr, Inspektor) + 4;
    const int einzug = Inspektor->indentation();
    const int wurzel = Inspektor->rootIsDecorated() ? 1 : 0;
    int namen = 0, mengen = 0;
    std::vector<std::pair<TVirtualNode*, int>> stapel{{Inspektor->RootNode(), 0}};
    while (!stapel.empty()) {
        const auto [knoten, ebene] = stapel.back();
        stapel.pop_back();
        for (int i = 0; i < knoten->ChildCount(); ++i) {
            TVirtualNode* k = knoten->Child(i);
            const int name = einzug * (ebene + wurzel) + fm.horizontalAdvance(InspektorGetText(k, 0)) + rand +
                             (InspektorGetImageIndex(k) == 0 ? bild : 0);
            namen = std::max(namen, name);
            mengen = std::max(mengen, fm.horizontalAdvance(InspektorGetText(k, 1)) + rand);
            stapel.emplace_back(k, ebene + 1);
        }
    }
    m_spaltenbedarf = {namen, mengen};
    return m_spaltenbedarf;
}

void TMassen::InspektorSpaltenAnpassen()
{
    if (Inspektor->ColumnCount() < 2)
        return;
    // The quantities keep their width; the names take the rest and, only
    // where the panel is too narrow for both, are cut.
    const int breite = Inspektor->viewport()->width();
    const int mengen = std::min(InspektorSpaltenbedarf().second, breite / 2);
    if (breite - mengen > 0 && Inspektor->header()->sectionSize(0) != breite - mengen)
        Inspektor->header()->resizeSection(0, breite - mengen);
    InspektorResize();
}

int TMassen::RechteSeiteBedarf() const
{
    int bedarf = Splitter1->count() == 2 ? Splitter1->widget(1)->minimumWidth() : 0;
    // A tool strip that lays its groups out in rows has no width of its own.
    if (QWidget* leiste = PageControl2->currentWidget())
        if (const int w = leiste->minimumSizeHint().width(); w > 0)
            bedarf = std::max(bedarf, w + PageControl2->width() - leiste->width());
    // The pages not shown ask for nothing: the page control needs what the
    // page shown needs, and a scroll bar beside a page taller than the room.
    auto* rahmen = qobject_cast<QScrollArea*>(PageControl1->parentWidget() ? PageControl1->parentWidget()->parentWidget()
                                                                            : nullptr);
    if (rahmen) {
        const QSize mindest = PageControl1->minimumSizeHint();
        int w = mindest.width() + 2 * rahmen->frameWidth();
        if (mindest.height() > rahmen->height() - 2 * rahmen->frameWidth())
            w += rahmen->verticalScrollBar()->sizeHint().width();
        bedarf = std::max(bedarf, w);
    }
    return bedarf;
}

int TMassen::BaumHoechstensFuerNamen(int summe) const
{
    // The drawing keeps two thirds of the room beside the tree.
    int breite = summe / 3;
    if (PageControl2->currentWidget() == SymbolleistenTab && Splitter1->count() == 2) {
        // The symbol bars keep the rows they take beside the tree at its
        // least width: the names never push a group into a further row.
        const int rand = Splitter1->widget(1)->width() - SymbolleistenTab->contentsRect().width();
        const int weiteste = summe - int(BaumPanelMindestbreite) - rand;
        if (weiteste > 0)
            breite = std::min(breite, summe - rand -
                                          LeastWidthForHeight(LayoutOrder(SymbolleistenTab, ErsteGruppen()), weiteste));
    }
    return std::max(breite, int(BaumPanelMindestbreite));
}

void TMassen::BaumbreiteAnpassen()
{
    m_baumbreiteGeplant = false;
    // Wider only beside the drawing or for new contents: between the input
    // pages the tool strip stays where the roofer clicked it, unless a page
    // needs the room.
    const bool neuerInhalt = m_baumInhaltNeu;
    const bool breiter = neuerInhalt || PageControl1->currentWidget() == Testvyk;
    m_baumInhaltNeu = false;
    if (!Inspektor || !PageControl3 || PageControl3->isHidden() || PageControl3->currentIndex() != lvsAufmass ||
        Splitter1->count() != 2 || InspektorAufbau || m_baumbreiteGezogen)
        return;
    QList<int> breiten = Splitter1->sizes();
    const int summe = breiten[0] + breiten[1];
    if (summe <= 0)
        return;
    const auto [namen, mengen] = InspektorSpaltenbedarf();
    // The panel around the tree's columns, with room for its scroll bar.
    const int rahmen = PageControl3->width() - Inspektor->width() + 2 * Inspektor->frameWidth() +
                       Inspektor->verticalScrollBar()->sizeHint().width();
    const int hoechstens = std::max(summe - RechteSeiteBedarf(), int(BaumPanelMindestbreite));
    const int ziel = std::clamp(namen + mengen + rahmen, int(BaumPanelMindestbreite),
                                std::min(hoechstens, BaumHoechstensFuerNamen(summe)));
    // Wider for the names and quantities as far as the drawing, the tool
    // strip and the page shown keep their room (longer names are cut);
    // narrower where they need it, and back to the names when new contents
    // need less than the width this set (the gutter runs gone). A width
    // between stays, as the LV tabs set it.
    int neu = breiten[0];
    if (neu < ziel && breiter)
        neu = ziel;
    else if (neu > hoechstens)
        neu = hoechstens;
    else if (neu > ziel && neuerInhalt && neu == m_baumBreite[0])
        neu = ziel;
    if (neu == breiten[0])
        return;
    Splitter1->setSizes({neu, summe - neu});
    m_baumBreite[0] = neu;
}

void TMassen::BaumbreiteAnpassenSpaeter(bool inhaltNeu)
{
    m_baumInhaltNeu = m_baumInhaltNeu || inhaltNeu;
    if (m_baumbreiteGeplant)
        return;
    m_baumbreiteGeplant = true;
    QTimer::singleShot(0, this, [this] { BaumbreiteAnpassen(); });
}

void TMassen::SpeedButton28Click(QObject*)
{
    PageControl3->setVisible(PageControl3->isHidden());
    SpeedButton28->setChecked(!PageControl3->isHidden());
    if (!PageControl3->isHidden()) {
        InspektorAufbau = false;
        SetupInspektor();
    }
    Redraw(this, true);
}

namespace {

template <class Setter>
void FuerAusgewaehlte(TBaseVirtualTree& tree, Setter setter)
{
    std::unordered_set<const TVirtualNode*> ausgewaehlt;
    for (TVirtualNode* n : tree.SelectedNodes())
        ausgewaehlt.insert(n);
    JederKnoten(tree.RootNode(), [&](TVirtualNode* n) {
        if (ausgewaehlt.count(n))
            if (TCADBase* obj = KnotenObjekt(n))
                setter(*obj);
    });
}

} // namespace

void TMassen::SetSelectedAufmassAusgabe(bool wert)
{
    FuerAusgewaehlte(*Inspektor, [wert](TCADBase& obj) { obj.SetAufmassAusgabe(wert); });
}

void TMassen::SetSelectedWindsogAusgabe(bool wert)
{
    FuerAusgewaehlte(*Inspektor, [wert](TCADBase& obj) { obj.SetWindsog(wert); });
}

void TMassen::SetSelectedSchneesicherung(bool wert)
{
    FuerAusgewaehlte(*Inspektor, [wert](TCADBase& obj) { obj.SetSchneesicherung(wert); });
}

void TMassen::DetailansichtVerlassen()
{
    if (!SpeedButton87)
        return;
    SpeedButton87->setChecked(false);
    SpeedButton87Click();
}
