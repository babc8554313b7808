// The switch between the pages of the left panel: choosing an LV page
// builds the LV when it is missing or outdated and fills every LV page;
// leaving a page stores its edits or asks about them.
#include "app/massenermittlung.h"
#include "app/BaumMaus.h"
#include "app/Projektnummern.h"
#include "app/Zeichenflaeche.h"
#include "cad/Flaeche.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/globals.h"
#include "foundation/ui/HintDlgs.h"
#include "foundation/ui/VirtualTrees.h"
#include "lv/Artikelsummen.h"
#include "lv/Entwaesserungsschicht.h"
#include "lv/LVGrundlage.h"
#include "project/Projekt.h"
#include "datapool/vubPosition.h"

#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

const char* const kLVHinweis =
    "Durch die Anwahl der Reiter \"LV-Ansicht, Zeiten oder Artikelsummen\" wird eine LV-Erstellung bewirkt.\r"
    "Die LV Erstellung schließt die Projektbearbeitung ab und sollte daher erst dann angewählt werden,\r"
    "wenn keine Änderungen am Projekt mehr vorgesehen sind.\r"
    "Nachträgliche Änderungen bewirken eine Neuberechnung sämtlicher Projektdaten und auch eine neue\r"
    "Erstellung des LVs. Deine Bearbeitungen im LV (eingetippte Mengen, Preise und Texte, von Hand\r"
    "angelegte Positionen und Titel) bleiben dabei erhalten, ebenso die übernommenen Zeiten und Artikelpreise.\r"
    "Nur Eingaben an Positionen, deren Bauteil es nicht mehr gibt, entfallen: Diese nennt Dir das Programm,\r"
    "bevor es das LV neu erstellt.";

// Which remembered width a page takes: 0 for the take-off and the single
// positions, 1 for the times, 2 for the articles and the LV creation.
int breitenIndex(int seite)
{
    return seite == 0 || seite == 4 ? 0 : seite == 1 ? 1 : 2;
}

// The drainage layer the program adds of its own is no build-up the roofer
// chose: with it alone the roof itself would go unpriced.
bool hatSchichten(const TProjekt& p)
{
    if (p.AbrissSchichten && p.AbrissSchichten->Count() > 0)
        return true;
    if (!p.NeueindeckungSchichten)
        return false;
    for (int i = 0; i < p.NeueindeckungSchichten->Count(); ++i) {
        const auto* s = dynamic_cast<const TVubSchicht*>(p.NeueindeckungSchichten->Items(i));
        if (!s || !IstEntwaesserungsSchicht(*s))
            return true;
    }
    return false;
}

// A press on a tab of the panel is the user's choice of that page: the
// window decides whether the page may change.
class TabWahl : public QObject {
public:
    TabWahl(QTabBar* leiste, TMassen& fenster) : QObject(leiste), m_leiste(leiste), m_fenster(fenster)
    {
        leiste->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        auto* e = static_cast<QMouseEvent*>(event);
        const int index = m_leiste->tabAt(e->position().toPoint());
        if (e->button() != Qt::LeftButton || index < 0 || index == m_leiste->currentIndex())
            return false;
        m_fenster.LVSeiteWaehlen(index);
        return true;
    }

private:
    QTabBar* m_leiste;
    TMassen& m_fenster;
};

// The tab bar keeps the creation page hidden as its last tab, and the
// toolkit decides whether its right scroll arrow may be pressed by the end
// of that hidden tab: the arrow stayed grey while tabs were cut off. Before
// the bar is painted the arrow is set by the last tab that shows.
class RechterPfeil : public QObject {
public:
    explicit RechterPfeil(QTabBar* leiste) : QObject(leiste), m_leiste(leiste) { leiste->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            richten();
        return false;
    }
    void richten()
    {
        QToolButton* links = m_leiste->findChild<QToolButton*>(QStringLiteral("ScrollLeftButton"));
        QToolButton* rechts = m_leiste->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
        if (!links || !rechts || !rechts->isVisible())
            return;
        int letzter = m_leiste->count() - 1;
        while (letzter >= 0 && !m_leiste->isTabVisible(letzter))
            --letzter;
        if (letzter >= 0)
            rechts->setEnabled(m_leiste->tabRect(letzter).right() >= std::min(links->x(), rechts->x()));
    }

private:
    QTabBar* m_leiste;
};

// The right end of a tree's last column, from the tree's left edge.
int spaltenEnde(TVirtualStringTree* baum)
{
    QHeaderView* kopf = baum->header();
    const int letzte = kopf->count() - 1;
    return letzte < 0 ? 0 : kopf->sectionPosition(letzte) + kopf->sectionSize(letzte);
}

} // namespace

void TMassen::LVSeitenEinrichten()
{
    // The pages in their fixed order; the index is what the switch asks.
    QWidget* seiten[] = {AufmassPage, Zeitenansicht, Artikelansicht, TitelTab, EinzelpositionenPage, asgLVErstellung};
    QStringList titel;
    for (QWidget* s : seiten)
        titel << PageControl3->tabText(PageControl3->indexOf(s));
    {
        const QSignalBlocker sperre(PageControl3);
        while (PageControl3->count() > 0)
            PageControl3->removeTab(0);
        for (int i = 0; i < 6; ++i)
            PageControl3->addTab(seiten[i], titel[i]);
        PageControl3->setCurrentIndex(lvsAufmass);
    }
    new TabWahl(PageControl3->tabBar(), *this);
    new RechterPfeil(PageControl3->tabBar());
    // Ctrl+Tab and the arrow keys go through the same check.
    PageControl3->tabBar()->setFocusPolicy(Qt::NoFocus);

    PageControl3->setTabVisible(lvsErstellung, false);
    if (Programmodus == pmArtikelinfo) {
        for (int s : {int(lvsAufmass), int(lvsTitel), int(lvsEinzelpositionen)})
            PageControl3->setTabVisible(s, false);
        PageControl3->setTabVisible(lvsErstellung, true);
        if (QWidget* rechts = Splitter1->widget(1))
            rechts->hide();
        const QSignalBlocker sperre(PageControl3);
        PageControl3->setCurrentIndex(lvsErstellung);
    }

    // The remembered widths: the panel's own, and the trees' columns whole,
    // each at least as wide as the visible tabs.
    const QFontMetrics fm(PageControl3->font());
    int reiter = 8;
    for (int i = 0; i < PageControl3->count(); ++i)
        if (PageControl3->isTabVisible(i))
            reiter += fm.horizontalAdvance(PageControl3->tabText(i)) + 16;
    // Our style's tabs are wider than their captions plus 16.
    reiter = std::max(reiter, PageControl3->tabBar()->sizeHint().width() + 8);
    const QList<int> breiten = Splitter1->sizes();
    const int jetzt = breiten.size() == 2 && breiten[0] > 0 ? breiten[0] : int(BaumPanelMindestbreite);
    m_baumBreite[0] = std::max(jetzt, reiter);
    m_baumBreite[1] = std::max(spaltenEnde(TimeTree) + 40 + 8, reiter);
    m_baumBreite[2] = std::max(spaltenEnde(ArtikelTree) + 40 + 8, reiter);
}

bool TMassen::LVSeiteWaehlen(int index)
{
    if (index < 0 || index >= PageControl3->count() || index == PageControl3->currentIndex())
        return false;
    if (!PageControl3Changing())
        return false;
    {
        const QSignalBlocker sperre(PageControl3);
        PageControl3->setCurrentIndex(index);
    }
    PageControl3Change();
    return PageControl3->currentIndex() == index;
}

bool TMassen::PageControl3Changing()
{
    TProjekt* projekt = AktuellesProjekt;
    switch (PageControl3->currentIndex()) {
    case lvsTitel:
        StoreLVTree();
        if (projekt)
            projekt->BuildLVTitel();
        return true;
    case lvsEinzelpositionen:
        LVTree->selectionModel()->clearCurrentIndex();
        return true;
    case lvsErstellung:
        StoreErstellungTree();
        if (projekt)
            projekt->BuildLVTitel();
        LVVeraltetFenster = false;
        LVVeraltet = false;
        return true;
    case lvsZeiten:
        return ZeitenAenderungenAbfragen();
    case lvsArtikel:
        return ArtikelAenderungenAbfragen();
    default:
        return true;
    }
}

void TMassen::PageControl3Change()
{
    const int seite = PageControl3->currentIndex();
    const bool artikelinfo = Programmodus == pmArtikelinfo;
    if (DetailansichtAktiv)
        DetailansichtVerlassen();
    if (!artikelinfo) {
        QList<int> breiten = Splitter1->sizes();
        const int breite = seite == lvsTitel ? Splitter1->width() : m_baumBreite[breitenIndex(seite)];
        if (breiten.size() == 2 && breite > 0 && breiten[0] != breite) {
            const int summe = breiten[0] + breiten[1];
            breiten[0] = std::min(breite, summe);
            breiten[1] = summe - breiten[0];
            Splitter1->setSizes(breiten);
            Redraw(this, false);
        }
        // The single positions open wide enough for their column and buttons.
        if (seite == lvsEinzelpositionen)
            LVPanelVerbreitern(LVTree->header()->sectionSize(0) + PageControl3->width() - LVTree->width() + 4);
    }
    if (seite == lvsAufmass)
        return;
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return;
    const bool gruppen = projekt->Positionsgruppen && projekt->Positionsgruppen->Count() > 0;
    // Built, or offered anew, only when it is missing or what it is made from changed.
    const bool bauen = !gruppen || LVGrundlageGeaendert(*projekt) != TLVAenderung::Keine;
    if (bauen) {
        if (!artikelinfo) {
            if (!ShowHintMessage(Translate(QStringLiteral("LV Erstellung")), Translate(QString::fromUtf8(kLVHinweis)),
                                 0, true)) {
                const QSignalBlocker sperre(PageControl3);
                PageControl3->setCurrentWidget(AufmassPage);
                return;
            }
            EnsureProjektnummer(Dateiname);
            if (!hatSchichten(*AktuellesProjekt)) {
                JournalShowMessage(Translate(QStringLiteral(
                    "Bevor ein LV erstellt werden kann, muß der Dachschichtaufbau Deines Projekts festgelegt "
                    "werden!\rKlicke auf OK, um dies jetzt zu tun!")));
                Projekt1Click(nullptr);
            }
        }
        LVTree->EndEditNode();
        CheckLVAktuell();
        Einstellungen1Click();
        LVVeraltetFenster = false;
        LVVeraltet = false;
        UpdateLVTreeButtons();
    }
    projekt = AktuellesProjekt;
    if (!projekt)
        return;
    projekt->BuildLVTitel();
    RadioButton1->setChecked(true);
    FillTimeTree(true);
    FillArtikelTree();
    // Storing the page writes its tree into the groups: it starts from them.
    if (seite == lvsErstellung)
        FillErstellungTree();
    if (artikelinfo)
        return;
    if (seite == lvsEinzelpositionen)
        FillLVTree();
    if (seite == lvsTitel)
        LVAnsichtFuellen(true);
    if (seite == lvsArtikel) {
        ArtikelTreeHeaderClick(asArtikelnummer);
        // Designations shown whole, the panel as wide as the columns.
        const int breite =
            SpaltenAnpassen(*ArtikelTree, asID) + PageControl3->width() - ArtikelTree->viewport()->width() + 8;
        m_baumBreite[2] = std::max(m_baumBreite[2], breite);
        LVPanelVerbreitern(breite);
    }
}

void TMassen::LVSeiteNachProjektwechsel()
{
    if (!PageControl3 || PageControl3->currentIndex() == lvsAufmass || Programmodus == pmArtikelinfo)
        return;
    const TProjekt* p = AktuellesProjekt;
    if (!p || !p->Positionsgruppen || p->Positionsgruppen->Count() == 0) {
        const QSignalBlocker sperre(PageControl3);
        PageControl3->setCurrentIndex(lvsAufmass);
    }
    PageControl3Change();
}

bool TMassen::ZeitenAenderungenAbfragen()
{
    if (!ZeitenGeaendert)
        return true;
    switch (JournalMessageDlg(Translate(QStringLiteral("Möchtest Du die Änderungen übernehmen?")),
                              TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        BitBtn4Click();
        FillTimeTree(RadioButton1->isChecked());
        return true;
    case mrNo:
        ZeitenGeaendert = false;
        return true;
    default:
        return false;
    }
}

bool TMassen::ArtikelAenderungenAbfragen()
{
    if (!ArtikelGeaendert)
        return true;
    switch (JournalMessageDlg(Translate(QStringLiteral("Möchtest Du die Änderungen übernehmen?")),
                              TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        BitBtn6Click();
        return true;
    case mrNo:
        ArtikelGeaendert = false;
        return true;
    default:
        return false;
    }
}

bool TMassen::LVAnsichtSichern()
{
    if (!TitelTab || PageControl3->currentWidget() != TitelTab || PosTree->RootNode()->ChildCount() == 0)
        return false;
    StoreLVTree();
    if (AktuellesProjekt)
        AktuellesProjekt->BuildLVTitel();
    return true;
}

void TMassen::LVAnsichtFuellen(bool betreten)
{
    FillPosTree();
    PosTree->expandAll();
    ZahlenspaltenAnpassen(*PosTree);
    if (betreten && !AllgItem->isChecked()) {
        AllgItem->setChecked(true);
        NeuItemClick(AllgItem);
    } else {
        LVAnsichtQuelleZeigen();
    }
}

void TMassen::LVAnsichtQuelleZeigen()
{
    // A pool loaded since took the page's Leistungen with it.
    if (TitelTab && PageControl3->currentWidget() == TitelTab && Tree->RootNode()->ChildCount() == 0)
        NeuItemClick(AbrissItem->isChecked() ? AbrissItem : NeuItem->isChecked() ? NeuItem : AllgItem);
}
