/*
 * Builds the main window and runs it from start to close. The constructor creates the widgets and
 * then sets up hooks, language and an empty project; the first time the window becomes visible,
 * FormShow starts the remaining steps, from maximising to start file, news and project options.
 * Tool tabs and input pages are tied together by remembered page numbers, and one layout method
 * sizes the tool strip for them. Much state is global: the window pointer, the current project,
 * the view angles and many hooks that capture the window, which the destructor therefore
 * withdraws.
 */
#include "app/massenermittlung.h"
#include "building/Solarmodule.h"
#include "app/MassenSolar.h"
#include "cad/DetailFaceFrame.h"
#include "tools/Solarklicks.h"
#include "cad/grid2du.h"
#include "cad/polylinesu.h"
#include "datapool/NavigationObjectsU.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPool.h"
#include "input/Fensterseite.h"
#include "lv/Entwaesserungsschicht.h"
#include "lv/Katalogliste.h"
#include "lv/Zeitensummen.h"
#include "trade/Verwendung.h"
#include "project/Bemassung.h"
#include "lv/LVErzeugung.h"

#include "app/Ansichtenleiste.h"
#include "app/Kommandozeile.h"
#include "app/LeistenStufen.h"
#include "app/MassenCursors.h"
#include "app/MassenLog.h"
#include "app/MassenProjekt.h"
#include "app/Zeichenflaeche.h"
#include "building/Dach.h"
#include "building/TypendachUebernahme.h"
#include "cad/FlaechenEditorDaten.h"
#include "cad/cadtypes.h"
#include "flatroof/ui/gefaelledaemmungdlgu.h"
#include "flatroof/ui/sdwindsogdlgu.h"
#include "foundation/HintDlgs.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SettingsStore.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/RedrawLock.h"
#include "flatroof/ui/dsfdentwaesserungu.h"
#include "input/Eingabeseitenaufbau.h"
#include "lv/LVProzessor.h"
#include "modules/metalldach_main.h"
#include "modules/Vudureredi_Main.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/symbolleisten.h"
#include "online/FehlerberichtU.h"
#include "online/AkademieSuche.h"
#include "online/Merkliste.h"
#include "online/Nachrichten.h"
#include "online/OnlineFensterSlots.h"
#include "foundation/Journal.h"
#include "foundation/UserIniU.h"
#include "foundation/platformPaths.h"
#include "foundation/platformShell.h"
#include "online/AkademieSuche.h"
#include "online/Partner.h"
#include "online/Rueckmeldung.h"
#include "online/ui/MailabfrageU.h"
#include "online/ui/RueckmeldungU.h"
#include "online/ui/WuenscheU.h"
#include "planner/ui/OrviaWartefensterU.h"
#include "project/ManuelleObjekte.h"
#include "project/Projekt.h"
#include "tools/ui/FensterDialogU.h"
#include "project/ProjektXML.h"
#include "tools/SimplePlanes.h"

#include <QGridLayout>
#include <QApplication>
#include <QScopeGuard>
#include <QScrollArea>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLockFile>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStatusTipEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QPushButton>
#include <QTabWidget>
#include "modules/ui/MetalldachFenster.h"
#include "modules/ui/SchieferFenster.h"
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

// The current main window, set as the first act of the constructor. The destructor clears it and
// the hooks only while it still points to the window being destroyed.
TMassen* Massen = nullptr;
// When set, answers for the number of screens in MonitorAnzahl, which decides whether the window
// placement is restored or saved.
std::function<int()> MonitorAnzahlHook;
// Called in StartTimerTimer before a waiting error report is shown, so it can still contribute to
// that step.
std::function<void()> PruefeVorigenLaufHook;
// Called in FormClose only once closing is settled; a cancelled close leaves it uncalled.
std::function<void()> RemoveLaufmarkerHook;

namespace {

// The least the drawing side keeps when the tree panel is dragged wider, px.
constexpr int ZeichnungMindestbreite = 400;

// Not called directly here but offered through the entry in AppUnits().
void MassenermittlungInitialization()
{
    WriteLog(QStringLiteral("Massenermittlung Initialization"), llInfo);
    RegisterSimplePlanes();
    GefaelledaemmungDialogHook = &ShowGefaelledaemmung;
}

} // namespace

// The order in which LayoutOrder gets the bars. The strings are the object names given in
// BuildSymbolGroups, so renaming a bar there means renaming it here too.
const QStringList& ErsteGruppen()
{
    static const QStringList names = {
        QStringLiteral("gbAllgemein"), QStringLiteral("gbAnsicht"), QStringLiteral("gbMaus"),
        QStringLiteral("gbKonstruktion"), QStringLiteral("gbRaumplanung"), QStringLiteral("gbDachsystemteile"),
        QStringLiteral("gbDachsystemteileFD"),
        QStringLiteral("gbPunktfunktionen"), QStringLiteral("gbHilfslinien"), QStringLiteral("gbBemassung"),
        QStringLiteral("gbRinnen"),
    };
    return names;
}

namespace {

// Tool-tab indices of PageControl2.
enum { tabFunktionen = 0, tabDachtypen = 1, tabGauben = 2, tabFlachdach = 3 };

// Gives "type: message", the form used where an error can only be shown in the window title.
QString ErrorText(const std::exception& e)
{
    return ExceptionClassName(e) + QStringLiteral(": ") + ExceptionMessage(e);
}

} // namespace

const std::vector<UnitEntry>& AppUnits()
{
    static const std::vector<UnitEntry> units = {
        {"massenermittlung", &MassenermittlungInitialization, nullptr},
    };
    return units;
}

// Only the name goes through the translation, the version number does not; for that reason the
// title is set again after a language has been loaded.
QString ProgramTitle()
{
    return Translate(QStringLiteral("Lirbo")) + QStringLiteral(" ") + QStringLiteral("8.0");
}

// RestorePlacement reads below this key what FensterlayoutSpeichern wrote there, so both must use
// the same one.
QString FensterRegistryKey()
{
    return QStringLiteral("\\Software\\Nox\\Lirbo");
}

int MonitorAnzahl()
{
    return MonitorAnzahlHook ? MonitorAnzahlHook() : int(QGuiApplication::screens().size());
}

// The list is a static inside the function, so it exists as soon as someone appends to it,
// whatever the order of static initialisation. MassenEinrichten runs the steps in the order they
// were added, so a step added after that has no effect on the window.
std::vector<std::function<void(TMassen&)>>& MassenEinrichtenSchritte()
{
    static std::vector<std::function<void(TMassen&)>> steps;
    return steps;
}

// --- the form ---------------------------------------------------------------------

namespace {

// "Aktuelle Programmversion installieren": a fixed link of "start.ini"
// wins, else the server's version decides.
void AktuelleProgrammversionInstallieren()
{
    const QString startIni = QFileInfo(ProgramFilePath()).absolutePath() + QStringLiteral("/start.ini");
    if (QFileInfo::exists(startIni)) {
        TUserIniFile ini(startIni);
        // The existence of the key counts, not its content; with the key present the server is not
        // asked at all.
        if (ini.ValueExists(QStringLiteral("global"), QStringLiteral("UpdateLink"))) {
            OpenUrlChecked(QUrl(ini.ReadString(QStringLiteral("global"), QStringLiteral("UpdateLink"), QString())));
            return;
        }
    }
    QString datum, fehler;
    const QString weiter = QStringLiteral("\r\n\r\n");
    // 0 means up to date, 1 a newer version whose date is in datum, and anything else a failure
    // described in fehler, for which the download page is offered instead.
    switch (CheckProgrammversion(datum, fehler)) {
    case 0:
        JournalMessageDlg(Translate(QStringLiteral("Deine Version ist aktuell.")), TMsgDlgType::mtInformation, mbOK);
        return;
    case 1:
        if (JournalMessageDlg(Translate(QStringLiteral("Es liegt eine neuere Version von Lirbo vor (Stand %1).")).arg(datum)
                                  + weiter + Translate(QStringLiteral("Möchtest Du diese jetzt installieren?")),
                              TMsgDlgType::mtConfirmation, mbYesNo)
            == mrYes)
            OpenUrlChecked(QUrl(GetDownloadUrl()), true);
        return;
    default:
        if (JournalMessageDlg(fehler + weiter + Translate(QStringLiteral("Möchtest Du stattdessen die Downloadseite öffnen?")),
                              TMsgDlgType::mtWarning, mbYesNo)
            == mrYes)
            OpenUrlChecked(QUrl(GetDownloadUrl()), true);
    }
}

} // namespace

// BuildForm has to come before FormCreate, which already uses the inspector tree and the tab
// controls. The global pointer is set even earlier, so that code called while building can reach
// the window. The event filter comes last, when the widgets it compares against exist.
TMassen::TMassen(QWidget* parent) : QMainWindow(parent)
{
    Massen = this;
    BuildForm();
    InstallLVErzeugung();
    InstalliereOrviaWartefenster();
    SetStandardbautenSeiten(this);
    TypendachEingabeEinrichten();
    FormCreate();
    // Key preview: the window sees every key before the focused control.
    qApp->installEventFilter(this);
}

TMassen::~TMassen()
{
    // Taken out first: the filter sees the events of the whole application and must not run on a
    // window whose parts are being taken down.
    qApp->removeEventFilter(this);
    // The article rows, time rows and manual quantities go with the members,
    // before the widgets: the trees must not show them (nor a cell editor
    // ask for them) while the window closes.
    if (ArtikelTree)
        ArtikelTree->Clear();
    if (TimeTree)
        TimeTree->Clear();
    if (manuelleMassenTree)
        manuelleMassenTree->Clear();
    // If another window has taken over the global pointer, the hooks belong to that one and must
    // stay; the same test guards the longer list further down.
    if (Massen == this) {
        LVErzeugungHooks = {};
        DatenpoolFreigabeHook = nullptr;
        SaveVerwendungCache();
        SichereVerwendungQueue();
    }
    // The slots have an owner of their own, entered in StartTimerTimer, so they are tested
    // separately from the global pointer.
    if (OnlineFensterSlots().Fenster == this) {
        OnlineFensterSlots() = {};
        OnProjektstandSpeichern = nullptr;
        OnProjektstandSichern = nullptr;
    }
    delete FDetailInfoFenster;
    FDetailInfoFenster = nullptr;
    // The buttons must not outlive the window's hold on the views.
    if (Ansichten)
        EntferneAlleAnsichtButtons();
    if (Eingabeseiten)
        Eingabeseiten->Abschalten();
    // The tree is emptied before the list behind it is deleted, so that no node is left while the
    // list goes away.
    InspektorLeeren();
    delete InspektorListe;
    InspektorListe = nullptr;
    UndoOrdnerEntfernen();
    // These hooks hold lambdas or functions that work on this window. Any new hook that captures
    // the window needs its reset here, or a later call would run into a destroyed object.
    if (Massen == this) {
        Massen = nullptr;
        SetSelectedAufmassAusgabeHook = nullptr;
        SetSelectedWindsogAusgabeHook = nullptr;
        SetSelectedSchneesicherungHook = nullptr;
        SaveForUndoHook = nullptr;
        ApplicationExceptionHook = nullptr;
        ObjektEntferntHook = nullptr;
        NeuZeichnenHook = nullptr;
        LVProjektErsetztHook = nullptr;
        EindeckungsmodulAfterRunHook = nullptr;
        MetalldachFensterHook = nullptr;
        WindsogSteildachDialogHook = nullptr;
        SchieferFensterHook = nullptr;
        SetupInspektorHook = nullptr;
        InspektorLeerenHook = nullptr;
        FensterArtikelWahlHook = nullptr;
        SetStandardbautenSeiten(nullptr);
    }
    if (TypendachEingabe == m_typendach.get())
        TypendachEingabe = nullptr;
}

// Creates the widgets in an order that later steps rely on: the menus first, then the tree side,
// then the tool tabs and input pages, then the status bar. Nothing here is translated yet;
// showEvent does that once for the whole window.
void TMassen::BuildForm()
{
    setObjectName(QStringLiteral("Massen"));
    setWindowIcon(QIcon(QStringLiteral(":/glyphs/LIRBO.xpm")));
    // The form's first bounds, before any stored placement.
    setGeometry(432, 117, 1161, 738);

    BuildMenus();

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    setCentralWidget(Splitter1);

    PageControl3 = new QTabWidget(Splitter1);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    AufmassPage = new QWidget;
    AufmassPage->setObjectName(QStringLiteral("AufmassPage"));
    PageControl3->addTab(AufmassPage, QStringLiteral("Aufmaßansicht"));
    auto* aufmassLayout = new QVBoxLayout(AufmassPage);
    aufmassLayout->setContentsMargins(2, 2, 2, 2);
    Inspektor = new TVirtualStringTree(AufmassPage);
    Inspektor->setObjectName(QStringLiteral("Inspektor"));
    aufmassLayout->addWidget(Inspektor);
    BuildLVSeite();

    auto* rechts = new QWidget(Splitter1);
    rechts->setObjectName(QStringLiteral("Panel1"));
    auto* rechtsLayout = new QVBoxLayout(rechts);
    rechtsLayout->setContentsMargins(0, 0, 0, 0);
    rechtsLayout->setSpacing(0);

    BuildToolTabs();
    rechtsLayout->addWidget(PageControl2);

    PageControl1 = new QTabWidget(rechts);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages are switched by the program through the tool tabs, so the user gets no tabs for
    // them.
    PageControl1->tabBar()->hide();
    PageControl1->setDocumentMode(true);
    NurGezeigteSeiteMalen(PageControl1);
    Testvyk = new QWidget;
    Testvyk->setObjectName(QStringLiteral("Testvyk"));
    // The drawing page is handed to TEingabeseiten as the fixed point among the input pages.
    // RememberInputPage looks its index up each time instead of relying on a number.
    PageControl1->addTab(Testvyk, QStringLiteral("3D - Ansicht"));
    BuildDrawingArea(Testvyk);
    Eingabeseiten = new TEingabeseiten(PageControl1, Testvyk);
    // Both assistant buttons share one handler, which tells them apart by the number in their
    // "Tag" property, read at the time of the click.
    if (TFensterseite* f = Eingabeseiten->Fensterseite())
        for (QPushButton* b : {f->OrviaAssistentBtn, f->LukraAssistentBtn})
            connect(b, &QPushButton::clicked, this, [this, b] { FensterAssistentClick(b->property("Tag").toInt()); });
    DachtypenEinrichten();
    FlachdachReiterEinrichten();
    GaubenEinrichten();
    ManuelleMassenEinrichten();
    GaubenPlatzierungEinrichten();
    BuildDreiDKnoepfe();
    PageControl1->setCurrentWidget(Testvyk);
    // An input page taller or wider than the room a small screen leaves
    // scrolls; it never pushes the window and its status bar off the screen.
    auto* seitenRahmen = new QScrollArea(rechts);
    seitenRahmen->setObjectName(QStringLiteral("PageControl1Rahmen"));
    seitenRahmen->setFrameShape(QFrame::NoFrame);
    seitenRahmen->setWidgetResizable(true);
    seitenRahmen->setWidget(PageControl1);
    rechtsLayout->addWidget(seitenRahmen, 1);

    // The tool tabs and input pages ask for more than 1000 pixels; were that
    // their minimum, the splitter could never give the tree more room. They
    // are cut at the right instead while the tree is wide.
    rechts->setMinimumWidth(ZeichnungMindestbreite);
    // Dragging the handle can then narrow a side only to its minimum width, not make it vanish.
    Splitter1->setChildrenCollapsible(false);
    // The order fixes the indices: 0 is the tree, 1 the drawing side. The stretch factors below
    // and FormShow count on that; with factors 0 and 1, extra width goes to the drawing.
    Splitter1->addWidget(PageControl3);
    Splitter1->addWidget(rechts);
    // The tree keeps room for "Dachflächen" with its quantity.
    PageControl3->setMinimumWidth(BaumPanelMindestbreite);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // The tree at its least width leaves the tool tabs room to show whole once
    // the window is maximised on a screen 1400 pixels wide.
    Splitter1->setSizes({BaumPanelMindestbreite, 1161 - BaumPanelMindestbreite});
    connect(Splitter1, &QSplitter::splitterMoved, this, &TMassen::Splitter1Moved);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    BuildStatusPanels();
    // The article information's catalogue starts at the layer folder; its
    // loading shows progress in the status bar.
    if (Programmodus == pmArtikelinfo)
        KatalogWurzelSetzen();

    // Disabled in the form and never started: the first show calls its handler.
    StartTimer = new QTimer(this);
    StartTimer->setObjectName(QStringLiteral("StartTimer"));
    StartTimer->setInterval(100);
    StartTimer->setSingleShot(true);
}

// Entries appear in the order they are added, so the sequence of calls here is the menus' layout.
// The object names are set apart from the captions, which may be translated.
void TMassen::BuildMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [this](const char* name, const QString& caption) {
        QMenu* m = MainMenu1->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    Datei1 = menu("Datei1", QStringLiteral("&Datei"));
    Bearbeiten1 = menu("Bearbeiten1", QStringLiteral("&Bearbeiten"));
    Ansicht1 = menu("Ansicht1", QStringLiteral("&Ansicht"));
    Gebude1 = menu("Gebude1", QStringLiteral("&Gebäude"));
    Ausgabe1 = menu("Ausgabe1", QStringLiteral("A&usgabe / Export"));
    Einstellungen1 = menu("Einstellungen1", QStringLiteral("&Einstellungen"));
    Hilfe1 = menu("Hilfe1", QStringLiteral("&Hilfe"));
    BuildViewMenu();
    BuildDateiMenue();
    BuildBearbeitenMenue();
    BuildDatenpoolMenue();

    // Added after the other build steps of the menus, so that leaving the program stands below the
    // file entries made before it.
    Beenden1 = Datei1->addAction(QStringLiteral("&Beenden"));
    Beenden1->setObjectName(QStringLiteral("Beenden1"));
    Beenden1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    Beenden1->setStatusTip(QStringLiteral("Beendet das Programm und kehrt zum Startmenü zurück"));
    Beenden1->setIcon(QIcon(QStringLiteral(":/glyphs/BEENDEN.xpm")));
    connect(Beenden1, &QAction::triggered, this, &TMassen::Beenden1Click);

    Projekt1 = Einstellungen1->addAction(QStringLiteral("Projekt ..."));
    Projekt1->setObjectName(QStringLiteral("Projekt1"));
    Projekt1->setStatusTip(QStringLiteral("Name, Nummer, Dachschichtaufbau und Anschriften des Projekts"));
    connect(Projekt1, &QAction::triggered, this, [this] { Projekt1Click(Projekt1); });
    Hilfe2 = Hilfe1->addAction(QStringLiteral("Hilfe - Wissensakademie ..."));
    Hilfe2->setObjectName(QStringLiteral("Hilfe2"));
    connect(Hilfe2, &QAction::triggered, this, &TMassen::Hilfe2Click);
    // Lets code elsewhere open the same search that the help entry belongs to, without knowing the
    // dialog.
    WissenssucheHook = &ShowAkademieSuche;
    MeineMerkliste1 = Hilfe1->addAction(Translate(QStringLiteral("Meine Merkliste ...")));
    MeineMerkliste1->setObjectName(QStringLiteral("MeineMerkliste1"));
    connect(MeineMerkliste1, &QAction::triggered, this, [this] {
        ShowMerkliste();
        // Opening marks the entries read; the caption follows the server.
        StartPostZahl(this, [this](qint32 ungelesen) { MerklisteZahl(ungelesen); });
    });
    Hinweiseimmeranzeigen1 = Hilfe1->addAction(QStringLiteral("Hinweise immer anzeigen"));
    Hinweiseimmeranzeigen1->setObjectName(QStringLiteral("Hinweiseimmeranzeigen1"));
    KeineHinweiseanzeigen1 = Hilfe1->addAction(QStringLiteral("Keine Hinweise anzeigen"));
    KeineHinweiseanzeigen1->setObjectName(QStringLiteral("KeineHinweiseanzeigen1"));
    for (QAction* a : {Hinweiseimmeranzeigen1, KeineHinweiseanzeigen1})
        a->setCheckable(true);
    connect(Hinweiseimmeranzeigen1, &QAction::triggered, this, &TMassen::Hinweiseimmeranzeigen1Click);
    connect(KeineHinweiseanzeigen1, &QAction::triggered, this, [this] {
        if (HintMessages)
            HintMessages->ToggleKeineAnzeigen();
        // The same handler runs when the help menu opens; calling it here brings the entries up to
        // date right after the toggle.
        Hilfe1Click();
    });
    connect(Hilfe1, &QMenu::aboutToShow, this, &TMassen::Hilfe1Click);
    OnlineSupport2 = Hilfe1->addAction(QStringLiteral("Fernwartung und Präsentation starten"));
    OnlineSupport2->setObjectName(QStringLiteral("OnlineSupport2"));
    connect(OnlineSupport2, &QAction::triggered, this, &TMassen::OnlineSupport2Click);
    MitteilunganNoxwerkGmbHCoKG1 = Hilfe1->addAction(Translate(QStringLiteral("Wunsch oder Fehler melden ...")));
    MitteilunganNoxwerkGmbHCoKG1->setObjectName(QStringLiteral("MitteilunganNoxwerkGmbHCoKG1"));
    connect(MitteilunganNoxwerkGmbHCoKG1, &QAction::triggered, this, [] { ShowRueckmeldung(QString()); });
    QAction* wuensche = Hilfe1->addAction(Translate(QStringLiteral("Wünsche ansehen und abstimmen ...")));
    wuensche->setObjectName(QStringLiteral("WuenscheAnsehen1"));
    connect(wuensche, &QAction::triggered, this, [this] { ShowWuensche(this); });
    QAction* version = Hilfe1->addAction(Translate(QStringLiteral("Aktuelle Programmversion installieren")));
    version->setObjectName(QStringLiteral("AktuelleProgrammversioninstallieren1"));
    connect(version, &QAction::triggered, this, &AktuelleProgrammversionInstallieren);
    AddMailabfrageMenue(Hilfe1, -1);

    Programm1 = Einstellungen1->addAction(QStringLiteral("Programm ..."));
    Programm1->setObjectName(QStringLiteral("Programm1"));
    Programm1->setStatusTip(QStringLiteral("Einstellungen des Programms"));
    connect(Programm1, &QAction::triggered, this, &TMassen::Programm1Click);
    Aufma2 = Einstellungen1->addAction(QStringLiteral("Aufmaß ..."));
    Aufma2->setObjectName(QStringLiteral("Aufma2"));
    connect(Aufma2, &QAction::triggered, this, &TMassen::Aufma2Click);
    Hintergrundgrafik1 = Einstellungen1->addAction(QStringLiteral("Hintergrundgrafik"));
    Hintergrundgrafik1->setObjectName(QStringLiteral("Hintergrundgrafik1"));
    Hintergrundgrafik1->setCheckable(true);
    connect(Hintergrundgrafik1, &QAction::triggered, this, [this] { Hintergrundgrafik1Click(); });
    Dachschichten1 = Einstellungen1->addMenu(QStringLiteral("Dachschichten"));
    Dachschichten1->setObjectName(QStringLiteral("Dachschichten1"));
    Dachschichten1->menuAction()->setStatusTip(
        QStringLiteral("Einstellungen für spezielle Dachschichten|Herstellerspezifische Informationen bearbeiten"));
    // Starts hidden. The handler connected below runs each time the settings menu is about to
    // open, and also after a covering module has changed the project.
    Dachschichten1->menuAction()->setVisible(false);
    connect(Einstellungen1, &QMenu::aboutToShow, this, &TMassen::Einstellungen1Click);

    Aufma1 = Ausgabe1->addAction(QStringLiteral("Standard Aufmaß ..."));
    Aufma1->setObjectName(QStringLiteral("Aufma1"));
    Aufma1->setShortcut(QKeySequence(Qt::Key_F4));
    connect(Aufma1, &QAction::triggered, this, &TMassen::Aufma1Click);
    BuildAusgabeMenue();
    BuildKonverterUndHilfeMenue();
}

// The pages must be added in the order of the tab constants at the top, because tab numbers are
// compared with them throughout. Inserting a tab in between means changing the constants as well.
void TMassen::BuildToolTabs()
{
    PageControl2 = new QTabWidget;
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(name));
        PageControl2->addTab(w, caption);
        return w;
    };
    SymbolleistenTab = page("SymbolleistenTab", QStringLiteral("Funktionen"));
    TabSheet3 = page("TabSheet3", QStringLiteral("Dachtypen"));
    TabSheet4 = page("TabSheet4", QStringLiteral("Gauben / Kamine / Dachfenster"));
    TabSheet14 = page("TabSheet14", QStringLiteral("Flachdach"));
    BuildSymbolGroups();

    // Connected only after the pages exist: adding the first tab already changes the current
    // index, and the handler needs PageControl1, which BuildForm creates later. Qt reports the
    // change afterwards, so the tab being left is taken from m_lastToolTab.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int index) {
        PageControl2Changing(m_lastToolTab);
        m_lastToolTab = index;
        PageControl2Change();
    });
    // A change of width here makes eventFilter arrange the bars anew.
    SymbolleistenTab->installEventFilter(this);
}

// All bars must be created before the build calls below, which put their buttons into them. They
// are direct children of the tab page, because ShowAllGroups and the layout log look only at
// direct children; a bar nested deeper would be missed.
void TMassen::BuildSymbolGroups()
{
    auto group = [this](const char* name, const QString& caption) {
        auto* g = new TSymbolLeistenGroupBox(caption, SymbolleistenTab);
        g->setObjectName(QLatin1String(name));
        g->resize(60, 45); // the unscaled height of every bar
        return g;
    };
    gbAllgemein = group("gbAllgemein", QStringLiteral(" Allgemein "));
    gbAnsicht = group("gbAnsicht", QStringLiteral(" Ansicht "));
    gbMaus = group("gbMaus", QStringLiteral(" Mausfunktionen "));
    gbKonstruktion = group("gbKonstruktion", QStringLiteral(" Konstruktion "));
    gbRinnen = group("gbRinnen", QStringLiteral(" Rinne "));
    gbRaumplanung = group("gbRaumplanung", QStringLiteral(" Raumplanung "));
    gbDachsystemteile = group("gbDachsystemteile", QStringLiteral(" Dachsystem Steildach"));
    gbDachsystemteileFD = group("gbDachsystemteileFD", QStringLiteral(" Dachsystem Flachdach "));
    gbManuelleDachorte = group("gbManuelleDachorte", QStringLiteral(" Manuell "));
    gbPunktfunktionen = group("gbPunktfunktionen", QStringLiteral(" Punktfunktionen "));
    gbHilfslinien = group("gbHilfslinien", QStringLiteral(" Hilfslinien "));
    gbBemassung = group("gbBemassung", QStringLiteral(" Bemaßung und Texte "));
    gb2D = group("gb2D", QStringLiteral(" 2D Funktionen "));
    gbLukrasolar = group("gbLukrasolar", QStringLiteral(" Sperrflächen und Module platzieren "));
    gbHilfslinien2D = group("gbHilfslinien2D", QStringLiteral("Hilfslinien 2D"));
    gb2DPunktfunktionen = group("gb2DPunktfunktionen", QStringLiteral("2D Punktfunktionen"));
    gbParaLine = group("gbParaLine", QStringLiteral("Eigenschaften parallele Kanten"));

    ExitButton = new TSpeedButton(gbAllgemein);
    ExitButton->setObjectName(QStringLiteral("ExitButton"));
    ExitButton->SetGlyph(QImage(QStringLiteral(":/glyphs/BEENDEN.xpm")));
    ExitButton->SetHint(QStringLiteral("Programm beenden|Beendet das Programm und kehrt zum Startmenü zurück"));
    connect(ExitButton, &QToolButton::clicked, this, &TMassen::Beenden1Click);

    BuildMausButtons();
    BuildLupeButton();
    BuildDateiKnoepfe();
    BuildSchiebenWerkzeug();
    BuildRinnenButtons();
    RinnenDimDiensteAnbinden();
    BuildMesswerkzeuge();
    BuildRaumplanung();
    BuildFlaechenwerkzeuge();
    BuildEckenwerkzeuge();
    BuildGebaeudewerkzeuge();
    BuildPunktfunktionen();
    BuildUmrisswerkzeuge();
    Build2DWerkzeuge();
    BuildPolylinienwerkzeuge();
    BuildSolarKnoepfe();
    BuildBemassungswerkzeuge();
    BuildDachsystemKnoepfe();
    BuildFlachdachKnoepfe();
    // Checkable, since its state switches the detail view. PageControl2Change unchecks it and then
    // calls the same handler when another tool tab is chosen while the detail view is on.
    SpeedButton87 = new TSpeedButton(gbKonstruktion);
    SpeedButton87->setObjectName(QStringLiteral("SpeedButton87"));
    SpeedButton87->setCheckable(true);
    SpeedButton87->setText(QStringLiteral("Detail"));
    SpeedButton87->SetHint(
        QStringLiteral("Dachsystemteile Steildach/Flachdach einfügen. \r\nDafür darf nur eine einzige Dachfläche markiert sein!"));
    connect(SpeedButton87, &QToolButton::clicked, this, &TMassen::SpeedButton87Click);
    CreateFlachdachKnoepfe();
    BuildDachsystemPlatzierenKnoepfe();
}

// --- start ------------------------------------------------------------------------

void TMassen::FormCreate()
{
    try {
        Massen = this;
        // Marks the setup as running. It is cleared on the normal way and in the outer catch
        // block, so an error cannot leave it set.
        EinrichtenLaeuft = true;
        setWindowTitle(ProgramTitle());
        LoadCustomCursors();
        CreateFadenkreuzCursor();
        Inspektor->SetColumns({QString(), QString()});
        Inspektor->header()->resizeSection(0, 200);
        Inspektor->header()->resizeSection(1, 100);
        InspektorEinrichten();
        ApplicationExceptionHook = [this](QObject* sender, const std::exception& e) { AppException(sender, e); };
        InstalliereEntwaesserungsteilDienste();
        // Looks up the current project at each call, because the project object is replaced
        // several times; a captured pointer would dangle. The leading :: picks the function that
        // takes a project.
        EnsureEntwaesserungsSchicht = [] {
            if (AktuellesProjekt)
                ::EnsureEntwaesserungsSchicht(*AktuellesProjekt);
        };
        try {
            MassenEinrichten();
        } catch (const std::exception& e) {
            LogException(QStringLiteral("FormCreate"), e);
            const QString text = Format(
                TranslateFormat(QStringLiteral("Bei der Initialisierung des Programmes ist ein Fehler aufgetreten\n"
                                               "Typ: %s\nMeldung %s\nApplikation : %s\nVersion : %s")),
                {ExceptionClassName(e), ExceptionMessage(e), QCoreApplication::applicationFilePath(),
                 QStringLiteral("8.0 (") + ProgramVersionText + QStringLiteral(")")});
            JournalMessageDlg(text, TMsgDlgType::mtError, mbOK);
        }
        // With a single screen the stored placement is skipped, and StartTimerTimer maximises the
        // window anyway.
        if (MonitorAnzahl() > 1)
            RestorePlacement();
        EinrichtenLaeuft = false;
    } catch (const std::exception& e) {
        LogException(QStringLiteral("FormCreate"), e);
        setWindowTitle(QStringLiteral("FormCreate: ") + ErrorText(e));
        EinrichtenLaeuft = false;
    }
}

// Order matters here: registered steps, language, remembered prices, hooks, then the new project,
// then the tabs and the warm-up that draw with it. The hooks come before the project because
// replacing it and drawing it can already call them.
void TMassen::MassenEinrichten()
{
    Massen = this;
    for (const auto& step : MassenEinrichtenSchritte())
        step(*this);

    const QString sprache = UserSettings.poLanguage;
    TLangFile* geladen = CurrentLanguage();
    // No loaded language counts as "Default", and case is ignored, so a setting of "default" loads
    // nothing when no language file is active.
    if (sprache.compare(geladen ? geladen->Name : QStringLiteral("Default"), Qt::CaseInsensitive) != 0)
        LoadLanguage(sprache, false);
    // The remembered prices and times, merged with the server's.
    LoadVerwendungCache();
    SyncVerwendung();

    // Repeated because the language may just have changed.
    setWindowTitle(ProgramTitle());
    EinrichtenLaeuft = true;

    DateiExtrasEinrichten();
    GrayLedImages();
    ProgramminfoEinrichten();
    SetUndoBaseName();
    // Hooks that capture this window from here on are reset in the destructor.
    SaveForUndoHook = [this](const QString& beschreibung) { SaveForUndo(beschreibung); };
    MassenProjektDienste().ProjektSpeichern = [this] { Speichern1Click(Speichern1); };

    ObjektEntferntHook = [this](TCADBase* obj) { OnObjektEntfernt(obj); };
    NeuZeichnenHook = [this] { NeuZeichnenClick(); };
    // When the project object has been exchanged, the cut button must show the new project's mode
    // (pressed for mode 0) and the views bar must list the new project's views.
    LVProjektErsetztHook = [this] {
        if (SpeedButton29 && AktuellesProjekt)
            SpeedButton29->setChecked(AktuellesProjekt->SchneideModus == 0);
        RebuildAnsichtenBar();
    };
    SetupInspektorHook = [this] { SetupInspektor(); };
    FensterDialogHook = ExecuteFensterDialog;
    FensterArtikelWahlHook = FensterArtikelWahl;
    // Model commands that replace areas empty the tree before its nodes could point at freed ones.
    InspektorLeerenHook = [this] { InspektorLeeren(); };
    // After a covering module changed the project. The LV page has no
    // rebuild of its own yet: it follows the project when next shown.
    MetalldachFensterHook = ZeigeMetalldachFenster;
    WindsogSteildachDialogHook = ShowWindsogSteildach;
    SchieferFensterHook = ZeigeSchieferFenster;
    EindeckungsmodulAfterRunHook = [this] {
        Einstellungen1Click();
        NeuZeichnenClick();
        RebuildAnsichtenBar();
    };

    ZoomFaktor = 1.0;
    // A project may be left over from before; deleting a null pointer does nothing, so the first
    // run needs no test.
    delete AktuellesProjekt;
    AktuellesProjekt = new TProjekt;
    EindeckungsDatenpoolLaden(false);

    DarstellungLaden();
    {
        // Set by the program, not by the user: no change handler.
        const QSignalBlocker still(PageControl2);
        PageControl2->setCurrentIndex(tabDachtypen);
        // The blocked signal would have kept this number up to date, so it is set by hand;
        // otherwise the next change of tab would report the wrong tab as the one being left.
        m_lastToolTab = tabDachtypen;
    }
    // The input page each tab opens with until the user has chosen another. The numbers are page
    // indices of PageControl1, so they shift if pages are inserted before them.
    m_gemerkteSeite[tabDachtypen] = 2;  // the hip-roof page
    m_gemerkteSeite[tabGauben] = 14;    // the gable-dormer page
    m_gemerkteSeite[tabFlachdach] = 26; // the rectangular flat roof
    // The hip-roof page must be current before the warm-up, which inserts its first house from the
    // page shown.
    if (PageControl1->count() > 2)
        PageControl1->setCurrentIndex(2);
    Aufwaermen();

    gbPunktfunktionen->SetEnabled(false);
    gbHilfslinien->SetEnabled(false);
    gbRinnen->setVisible(IsProjektRinnenAktiv());
    SymbolLeistenAnsichtClick(this);
    RebuildAnsichtenBar();
    UpdateDetailansichtButton();

    if (HatOption(Startargumente(), QStringLiteral("--flachdach"))) {
        // As above, the signal is blocked and the two pages and m_lastToolTab are set together, so
        // the flat-roof start runs no change handler during setup.
        const QSignalBlocker still(PageControl2);
        PageControl2->setCurrentIndex(tabFlachdach);
        m_lastToolTab = tabFlachdach;
        if (PageControl1->count() > 26)
            PageControl1->setCurrentIndex(26);
    }
    if (SpeedButton28)
        SpeedButton28->setChecked(!PageControl3->isHidden());
    if (SpeedButton29)
        SpeedButton29->setChecked(AktuellesProjekt->SchneideModus == 0);
    SetupInspektor();
    EinrichtenLaeuft = false;
}

// Expects a project, and the hip-roof page as the current input page. Afterwards AktuellesProjekt
// points to a new object, so pointers to the old one or its parts must not be kept across this
// call.
void TMassen::Aufwaermen()
{
    // One hip-roof house through the insertion and the drawing, so that the
    // first real one is quick; the window as the sender: no placement, no
    // undo step. Nothing of it may stay: a fresh, unmodified project follows.
    const ScopedChange<bool> unsichtbar(UserSettings.ansoDrawInvisible, false);
    const int werkzeugSeite = PageControl2->currentIndex();
    const QSignalBlocker still(PageControl2);
    // Emptied again before the dormer, so that each insertion works on a project with nothing else
    // in it.
    AktuellesProjekt->Clear();
    AktuellesProjekt->Refresh();
    SpeedButton22Click(this);
    // And one gable dormer alone (two objects would bring the hint on
    // intersecting them).
    AktuellesProjekt->Clear();
    AktuellesProjekt->Refresh();
    // Page 14 is the gable-dormer page, as in the remembered pages; the same click handler now
    // inserts what that page describes.
    PageControl1->setCurrentIndex(14);
    SpeedButton22Click(this);
    AktuellesProjekt->Refresh();
    // Announced both before the old project goes and after the new one is there, so that whatever
    // was gathered in between is dropped too.
    ProjektWirdErsetzt();
    delete AktuellesProjekt;
    AktuellesProjekt = new TProjekt;
    ProjektWirdErsetzt();
    // Puts the tool tab and the input page back to where the caller had them.
    PageControl2->setCurrentIndex(werkzeugSeite);
    if (PageControl1->count() > 2)
        PageControl1->setCurrentIndex(2);
}

// Each value is optional: what is missing keeps the present geometry, and a width or height of 0
// or less is ignored.
void TMassen::RestorePlacement()
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(FensterRegistryKey()))
        return;
    QRect r = geometry();
    if (auto v = reg.ReadInteger(QStringLiteral("Left")))
        r.moveLeft(*v);
    if (auto v = reg.ReadInteger(QStringLiteral("Top")))
        r.moveTop(*v);
    if (auto v = reg.ReadInteger(QStringLiteral("Width")); v && *v > 0)
        r.setWidth(*v);
    if (auto v = reg.ReadInteger(QStringLiteral("Height")); v && *v > 0)
        r.setHeight(*v);
    // A placement on a monitor that is gone would hide the window.
    bool sichtbar = false;
    // Any overlap with the work area of one screen is enough. A stored left edge of 4000 with two
    // screens of 1920 side by side, ending at 3840, overlaps none, and the built-in bounds stay.
    for (QScreen* screen : QGuiApplication::screens())
        sichtbar = sichtbar || screen->availableGeometry().intersects(r);
    if (sichtbar)
        setGeometry(r);
    if (auto v = reg.ReadInteger(QStringLiteral("WindowState"))) {
        // The numbers match those written by FensterlayoutSpeichern: 1 minimised, 2 maximised, 3
        // full screen, else normal. The state is taken even if the rectangle was turned down.
        switch (*v) {
        case 1: setWindowState(Qt::WindowMinimized); break;
        case 2: setWindowState(Qt::WindowMaximized); break;
        case 3: setWindowState(Qt::WindowFullScreen); break;
        default: setWindowState(Qt::WindowNoState); break;
        }
    }
}

void TMassen::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first showing translates the controls; hiding and showing the window again must not
    // translate texts that are already translated.
    if (m_shown)
        return;
    m_shown = true;
    TNoxBaseForm::TranslateControls(this);
}

void TMassen::setVisible(bool visible)
{
    QMainWindow::setVisible(visible);
    // After the window is on the screen, not inside its show event: the
    // start may open the project options, which must stand in front of it.
    if (visible && m_shown && !m_gestartet) {
        // Set before FormShow, not after: its dialogs run while the call is still open, and a
        // further setVisible(true) in that time must not start the program twice.
        m_gestartet = true;
        FormShow();
    }
}

void TMassen::FormShow()
{
    // Widened to show the LV tabs whole, as far as the screen leaves the
    // input pages and tool tabs their room (on 1400 pixels the tabs scroll
    // instead). Only now do the pages ask for their full width.
    if (const QScreen* bild = screen(); bild && Splitter1->count() == 2) {
        // The width the tree may take: on a screen of 1920, with 1300 preferred by the drawing
        // side and a handle of 5, there is room for 615. The tree gets the smaller of its wish and
        // this room, while the room is never taken as less than BaumPanelMindestbreite.
        const int platz =
            bild->availableGeometry().width() - Splitter1->widget(1)->sizeHint().width() - Splitter1->handleWidth();
        LVPanelVerbreitern(std::min(m_baumBreite[0], std::max(platz, int(BaumPanelMindestbreite))));
    }
    // A failed start step ends up in the log and the title, and the bars below are still set up.
    try {
        StartTimerTimer();
    } catch (const std::exception& e) {
        LogException(QStringLiteral("FormShow/StartTimerTimer"), e);
        setWindowTitle(QStringLiteral("FormShow/StartTimerTimer: ") + ErrorText(e));
    }
    // The start can end without a project, for instance after a failed setup, and the bars below
    // ask about the project.
    if (!AktuellesProjekt)
        return;
    UpdateCoveringFeatureButtons();
    // "--2dplan" has switched the ground-plan mode on: its bar stays, and so
    // does the tool tab that shows it.
    gb2D->setVisible(bool(FSkizze2D));
    gbLukrasolar->setVisible(SolarModusAktiv());
    // " Raumplanung " stays: its room tool is the way to the roof-window assistant.
    for (TSymbolLeistenGroupBox* g : {gbHilfslinien2D, gb2DPunktfunktionen, gbParaLine, gbManuelleDachorte})
        g->setVisible(false);
    for (TSymbolLeistenGroupBox* g :
         {gbRinnen, gbDachsystemteile, gbDachsystemteileFD, gbPunktfunktionen, gbHilfslinien, gbBemassung}) {
        g->SetAutoHide(true);
        // FormShow runs once per window, so each bar is connected once. The bar is captured by
        // value, since the loop variable is gone when the signal comes.
        connect(g, &TSymbolLeistenGroupBox::OnEnabledChanged, this, [this, g] { KontextLeisteGeaendert(g); });
    }
    KontextLeisteGeaendert(this);
    if (Dateiname.isEmpty() && !FSkizze2D) {
        // With neither a file nor the ground plan opened, the roof types come to the front. The
        // signal is blocked and both halves of the change are called by hand, because the tab may
        // be current already and Qt would then report no change.
        const QSignalBlocker still(PageControl2);
        PageControl2Changing(m_lastToolTab);
        PageControl2->setCurrentIndex(tabDachtypen);
        m_lastToolTab = tabDachtypen;
        PageControl2Change();
    }
}

void TMassen::StartTimerTimer()
{
    // FormShow calls this directly, so the timer is merely stopped in case it was ever started.
    StartTimer->stop();
    setWindowTitle(ProgramTitle());
    // The screen's work area also where nothing maximises the window (no
    // window manager), before the start's first dialog and whether or not a
    // file is opened: never taller or wider than the screen.
    if (const QScreen* bild = screen())
        resize(bild->availableGeometry().size());
    move(0, 0);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Gives the online dialogs access to this window without their knowing its class. The function
    // for saving reports false when there is no project.
    TOnlineFensterSlots& online = OnlineFensterSlots();
    online.UpdateCaption = [this] { UpdateCaption(); };
    online.ProjektAlsZxmlSpeichern = [](const QString& datei) {
        if (!AktuellesProjekt)
            return false;
        SpeichereProjektXML(*AktuellesProjekt, datei);
        return true;
    };
    // Records the owner; the destructor clears the slots only if it finds itself here.
    online.Fenster = this;
    OnProjektstandSpeichern = online.ProjektAlsZxmlSpeichern;
    OnProjektstandSichern = &TMassen::ProjektstandSichern;
    if (PruefeVorigenLaufHook)
        PruefeVorigenLaufHook();
    // The report of a run that ended badly comes first: the start's own
    // dialogs (news, project options) wait until it is closed, so that none
    // of them holds its buttons.
    ZeigeWartendenFehlerbericht();
    if (TRueckmeldungForm* bericht = TRueckmeldungForm::Instanz(); bericht && bericht->isVisible()) {
        // The rest of the start hangs on the report being destroyed, not merely hidden. With this
        // window as the context, the connection ends if the window goes first. The return makes
        // sure that the second half runs only by one of the two ways.
        connect(bericht, &QObject::destroyed, this, [this] { StartNachFehlerbericht(); });
        return;
    }
    StartNachFehlerbericht();
}

void TMassen::StartNachFehlerbericht()
{
    // The report may also be destroyed because the program is ending, and then no further dialog
    // may open.
    if (QCoreApplication::closingDown())
        return;
    StartPostZahl(this, [this](qint32 ungelesen) { MerklisteZahl(ungelesen); });
    ShowNachrichten();
    // The sign-up is offered after the start's own dialogs, whichever way the start ends.
    const auto angebot = qScopeGuard([this] { StartMailabfrage(this); });
    // Tested again because the news dialog may have let the user quit the program meanwhile.
    if (!AktuellesProjekt || QCoreApplication::closingDown())
        return;
    const QStringList argumente = Startargumente();
    // A file given at the start replaces the new project, so the switches and the project options
    // are skipped.
    if (StartdateiOeffnen(argumente))
        return;
    StartSchalter(argumente);
    SymbolLeistenAnsichtClick(nullptr);
    // The start's project is a new one: its options show the drainage layer.
    if (EnsureEntwaesserungsSchicht)
        EnsureEntwaesserungsSchicht();
    Projekt1Click(nullptr);
}

// The count arrives from the server some time after the request, hence the test for the menu
// entry. With 3 unread the caption holds "(3 neu)"; with 0 it goes back to the plain text.
void TMassen::MerklisteZahl(qint32 ungelesen)
{
    if (MeineMerkliste1)
        MeineMerkliste1->setText(ungelesen > 0 ? Translate(QStringLiteral("Meine Merkliste (%1 neu) ...")).arg(ungelesen)
                                               : Translate(QStringLiteral("Meine Merkliste ...")));
}

void TMassen::AppException(QObject* sender, const std::exception& e)
{
    AppExceptionLog(SenderClassName(sender), e);
}

// --- close ------------------------------------------------------------------------

void TMassen::Beenden1Click()
{
    close();
}

// Starts from consent: FormClose sets caNone when the window must stay open, and only that makes
// the event be ignored.
void TMassen::closeEvent(QCloseEvent* event)
{
    TCloseAction action = caFree;
    FormClose(action);
    if (action == caNone)
        event->ignore();
    else
        event->accept();
}

void TMassen::FormClose(TCloseAction& action)
{
    // An error in one step shows up in the title and does not stop the following steps. The return
    // statements inside the steps leave only their own step.
    auto schritt = [this](const char* ort, const std::function<void()>& body) {
        try {
            body();
        } catch (const std::exception& e) {
            setWindowTitle(QLatin1String(ort) + ErrorText(e));
        }
    };
    // Needed because a return inside the first step cannot end FormClose; without it, cancelling
    // the language question would still bring up the one about the project.
    bool abbruch = false;
    schritt("FormClose (Language): ", [&] {
        TLangFile* lang = CurrentLanguage();
        if (!lang || !lang->IsModified())
            return;
        const QString frage = Format(TranslateFormat(QStringLiteral("Änderungen an der aktuellen Sprachdatei (%s) speichern?")),
                                     {lang->Name});
        switch (JournalMessageDlg(frage, TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
        case mrCancel:
            action = caNone;
            abbruch = true;
            break;
        case mrYes:
            SaveLanguage();
            break;
        default:
            break;
        }
    });
    if (abbruch)
        return;
    schritt("FormClose (Save): ", [&] {
        if (!AktuellesProjekt || !IsProjektGeaendert())
            return;
        // Set to stay open before asking, so that Cancel, an exception while saving, or a save
        // that did not happen all keep the window and its changes.
        action = caNone;
        switch (JournalMessageDlg(Translate(QStringLiteral("Änderungen speichern?")), TMsgDlgType::mtConfirmation,
                                  mbYesNoCancel)) {
        case mrYes:
            ProjektSpeichern();
            // Whether saving worked is read from the project's modified state: if the user backs
            // out of choosing a file name, the project is still modified and the window stays.
            if (!IsProjektGeaendert())
                action = caFree;
            break;
        case mrNo:
            action = caFree;
            break;
        default:
            break;
        }
    });
    schritt("FormClose (Done): ", [&] {
        // The cleaning up must wait for the final decision, because it deletes the project and the
        // undo folder.
        if (action == caNone)
            return;
        if (RemoveLaufmarkerHook)
            RemoveLaufmarkerHook();
        FensterlayoutSpeichern();
        UndoOrdnerEntfernen();
    });
}

// Besides storing the placement this ends the project, so it may run only when the window is
// really closing. The tree is emptied first, as its nodes could point into the project, and an
// error there must not hold up the rest.
void TMassen::FensterlayoutSpeichern()
{
    try {
        InspektorLeeren();
    } catch (...) {
    }
    RecentDocs.clear();
    delete AktuellesProjekt; // clears the global
    AktuellesProjekt = nullptr;

    // Without a screen the geometry means nothing, and the stored placement is better left as it
    // was.
    if (MonitorAnzahl() < 1)
        return;
    try {
        const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
        // For a maximised, minimised or full-screen window the normal bounds are stored, so that
        // leaving that state after the next start gives a sensible size. If Qt has none, the
        // present geometry serves.
        const QRect r = normal || normalGeometry().isEmpty() ? geometry() : normalGeometry();
        qint32 state = 0;
        // Minimised is tested first because it can be combined with maximised; such a window is
        // stored as 1.
        if (windowState() & Qt::WindowMinimized)
            state = 1;
        else if (windowState() & Qt::WindowFullScreen)
            state = 3;
        else if (windowState() & Qt::WindowMaximized)
            state = 2;
        TRegistry reg;
        if (reg.OpenKey(FensterRegistryKey(), true)) {
            reg.WriteInteger(QStringLiteral("Left"), r.left());
            reg.WriteInteger(QStringLiteral("Top"), r.top());
            reg.WriteInteger(QStringLiteral("Width"), r.width());
            reg.WriteInteger(QStringLiteral("Height"), r.height());
            reg.WriteInteger(QStringLiteral("WindowState"), state);
            reg.CloseKey();
        }
    } catch (...) {
        // The placement is a convenience; closing goes on.
    }
}

// --- symbol bars and tool tabs ----------------------------------------------------

bool TMassen::eventFilter(QObject* watched, QEvent* event)
{
    // The two preview boxes are painted from here in place of their own paint handling, hence the
    // return true.
    if (watched == DachortPB && DachortPB && event->type() == QEvent::Paint) {
        DachortPBPaint();
        return true;
    }
    if (watched == VorschauPB && VorschauPB) {
        if (event->type() == QEvent::Paint) {
            VorschauPBPaint();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            VorschauPBMouseDown(e->button(), e->position().toPoint());
            return true;
        }
    }
    if (event->type() == QEvent::StatusTip && watched == this) {
        // The long hint of a control goes to the first panel, as every hint.
        AppHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    // Only keys for widgets inside this window count, so dialogs keep theirs.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        auto* e = static_cast<QKeyEvent*>(event);
        auto* ziel = static_cast<QWidget*>(watched);
        // The filter sees a key more than once (again at its receiver, then at
        // every parent it travels up to): it is handled once, where it began.
        const bool weitergereicht = event == m_letzteTaste && e->timestamp() == m_letzteTastenZeit &&
                                    event->type() == m_letzteTastenArt && m_letztesTastenZiel &&
                                    (ziel == m_letztesTastenZiel || ziel->isAncestorOf(m_letztesTastenZiel));
        if (!weitergereicht) {
            m_letzteTaste = event;
            m_letzteTastenZeit = e->timestamp();
            m_letzteTastenArt = event->type();
            m_letztesTastenZiel = ziel;
            // The handlers may set the key to 0, meaning it is used up; then the focused control
            // does not get it.
            int key = e->key();
            if (event->type() == QEvent::KeyPress) {
                // A held key opens the help only once, and further down its repeats are not passed
                // to FormKeyUp, which so sees only the real release.
                if (!e->isAutoRepeat() && F1Global(key, e->modifiers()))
                    return true;
                FormKeyDown(ziel, key, e->modifiers(), e->isAutoRepeat());
            } else if (!e->isAutoRepeat()) {
                FormKeyUp(ziel, key, e->modifiers());
            }
            if (key == 0)
                return true;
        }
    }
    // The layout itself can resize this page; without the flag it would start again from within
    // itself.
    if (watched == SymbolleistenTab && event->type() == QEvent::Resize && !m_inLayout)
        SymbolLeistenAnsichtClick(SymbolleistenTab);
    if (watched == Image1 && event->type() == QEvent::Resize)
        FormResize();
    // Scrolling views receive mouse events at their viewport, so the filter compares with that and
    // not with the tree.
    if (LVTree && watched == LVTree->viewport() && event->type() == QEvent::MouseMove)
        LVTreeMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (asgTree && watched == asgTree->viewport()) {
        if (event->type() == QEvent::MouseMove)
            asgTreeMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        // A press on a closed node with children opens it.
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            TVirtualNode* node = asgTree->NodeAt(e->position().toPoint());
            // No return here: the tree still gets the press and selects the node as usual.
            if (e->button() == Qt::LeftButton && node && node->ChildCount() > 0 && !asgTree->IsExpanded(node))
                asgTree->SetExpanded(node, true);
        }
    }
    if (ListTree && watched == ListTree->viewport() && event->type() == QEvent::MouseMove) {
        TVirtualNode* node = ListTree->NodeAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        const QString hinweis = node && ListTree->OnGetText
                                    ? KatalogHinweis(ListTree->OnGetText(node, 1), ListTree->OnGetText(node, 3))
                                    : QString();
        // Set only on a change, since mouse moves come in quick succession; away from a node the
        // hint is emptied.
        if (hinweis != ListTree->toolTip())
            ListTree->setToolTip(hinweis);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Direct children only, so nothing nested inside a bar is touched.
void TMassen::ShowAllGroups(bool visible)
{
    for (auto* g : SymbolleistenTab->findChildren<TSymbolLeistenGroupBox*>(Qt::FindDirectChildrenOnly))
        g->setVisible(visible);
}

// The one place that decides which bars show and how high the tool strip is: visibility first,
// then button size, then the placing in rows, and the height from the result. It ends with a
// redraw. The sender may be null and is used for the log and the redraw.
void TMassen::SymbolLeistenAnsichtClick(QObject* sender)
{
    WindowRedrawLock lock(this);
    // Keeps eventFilter from calling back in here when the page is resized by this very layout;
    // the old value returns on leaving.
    const ScopedChange<bool> layouting(m_inLayout, true);
    const int level = SymbolLevel(UserSettings.poSymbolGroesse);
    int height = DefaultToolBarHeight(level);
    // Before the first layout the page has no width yet, and the tab control's own width stands
    // in.
    int breite = SymbolleistenTab->contentsRect().width();
    if (breite < 1)
        breite = PageControl2->width();

    if (PageControl2->currentWidget() != SymbolleistenTab) {
        ShowAllGroups(false);
    } else {
        const bool cad = m_massenermittlungsart != 1;
        gbAllgemein->setVisible(true);
        // " Raumplanung " follows " Konstruktion " in the rows, before the
        // context bars that keep their places while hidden.
        for (TSymbolLeistenGroupBox* g : {gbAnsicht, gbMaus, gbKonstruktion, gbRaumplanung, gbPunktfunktionen,
                                          gbHilfslinien, gbBemassung, gbDachsystemteile, gbDachsystemteileFD})
            g->setVisible(cad);
        gbManuelleDachorte->setVisible(!cad);
        gbRinnen->setVisible(cad && IsProjektRinnenAktiv());
        gbLukrasolar->setVisible(SolarModusAktiv());
        // The 2D ground-plan mode shows its own bar in place of the tools.
        if (FSkizze2D) {
            // Comes after the bars were switched on above, because it takes some of them away
            // again.
            for (QWidget* w : Verborgen2D())
                if (qobject_cast<TSymbolLeistenGroupBox*>(w))
                    w->setVisible(false);
            gb2D->setVisible(true);
        }
    }
    ApplyLevelToGroups(SymbolleistenTab, level);
    const LeistenLayout layout = PlaceGroups(LayoutOrder(SymbolleistenTab, ErsteGruppen()), breite);
    // The rows' height plus 28 becomes the strip's: rows of 90 give 118. With no bar placed, as on
    // the input tabs, the default height of the size level stays.
    if (layout.placed > 0)
        height = layout.height + 28;
    // The azimuth group of "Dachtypen" (dial and bearing) is taller than
    // the default strip: the strip makes room for it while it is shown, as
    // much as the input pages' layouts and the tab bar need. A free row
    // below the input tabs' two button rows takes what it adds, so their
    // buttons keep their height.
    const bool azimut = AzimutBox && !AzimutBox->isHidden();
    for (QWidget* eingabe : {TabSheet3, TabSheet4, TabSheet14})
        if (auto* raster = qobject_cast<QGridLayout*>(eingabe->layout()))
            raster->setRowStretch(2, azimut ? 1 : 0);
    if (azimut)
        height = std::max(height, PageControl2->minimumSizeHint().height());

    const int alt = PageControl2->height();
    // The log entry is written only when the height changes, not at each pass.
    if (height != alt) {
        int kisten = 0;
        for (auto* g : SymbolleistenTab->findChildren<TSymbolLeistenGroupBox*>(Qt::FindDirectChildrenOnly))
            kisten += g->IsVisibleSet() ? 1 : 0;
        const int reiter = PageControl2->currentIndex();
        if (sender)
            WriteLog(Format(QStringLiteral("DIAG Leiste %d -> %d (Breite %d, Kisten %d, Reiter %d, Sender %s)"),
                            {alt, height, breite, kisten, reiter, QString::fromLatin1(sender->metaObject()->className())}),
                     llDebug);
        else
            WriteLog(Format(QStringLiteral("DIAG Leiste %d -> %d (Breite %d, Kisten %d, Reiter %d, Sender nil, Kontext %s)"),
                            {alt, height, breite, kisten, reiter,
                             m_kontextGuard ? QStringLiteral("True") : QStringLiteral("False")}),
                     llDebug);
    }
    PageControl2->setFixedHeight(height);
    m_leistenHoehe = height;
    Redraw(sender, false);
}

// The guard is needed because the layout can switch bars and so raise the same signal again. On
// the other tabs the bars are hidden, and there is nothing to arrange until the tab returns.
void TMassen::KontextLeisteGeaendert(QObject*)
{
    if (m_kontextGuard || PageControl2->currentWidget() != SymbolleistenTab)
        return;
    const ScopedChange<bool> guard(m_kontextGuard, true);
    SymbolLeistenAnsichtClick(nullptr);
}

// Keeps the viewing angles of the functions tab; it must run before PageControl2Change, which
// overwrites them for the input tabs and puts them back on return.
void TMassen::PageControl2Changing(int leaving)
{
    if (leaving == tabFunktionen) {
        m_funktionenWinkel[0] = SichtAlpha;
        m_funktionenWinkel[1] = SichtBeta;
        m_funktionenWinkel[2] = SichtGamma;
    }
}

// Files the current input page under the tab it belongs to: pages before the drawing page and page
// 25 under the roof types, 26 and up under the flat roof, the rest under the dormers. So page 25
// goes to the roof types and page 30 to the flat roof. The drawing page changes nothing.
void TMassen::RememberInputPage()
{
    const int k = PageControl1->currentIndex();
    const int ansicht = PageControl1->indexOf(Testvyk);
    if (k < 0 || k == ansicht)
        return;
    if (k < ansicht || k == 25)
        m_gemerkteSeite[tabDachtypen] = k;
    else if (k >= 26)
        m_gemerkteSeite[tabFlachdach] = k;
    else
        m_gemerkteSeite[tabGauben] = k;
}

void TMassen::PageControl2Change()
{
    if (DetailansichtAktiv) {
        // The whole switch-off, so that the views bar and the bars follow.
        SpeedButton87->setChecked(false);
        SpeedButton87Click();
    }
    // Must run before another page is shown, or the page the user was on would be lost.
    RememberInputPage();
    const int tab = PageControl2->currentIndex();
    auto zeigeSeite = [this](int index) {
        // A remembered number without a page is ignored, and the current page stays.
        if (index >= 0 && index < PageControl1->count())
            PageControl1->setCurrentIndex(index);
    };
    if (tab == tabFunktionen) {
        // Shows everything and then takes the special bars away; the layout call at the end
        // applies the finer rules, such as the ground-plan mode.
        ShowAllGroups(true);
        for (TSymbolLeistenGroupBox* g : {gb2D, gbHilfslinien2D, gb2DPunktfunktionen, gbParaLine, gbManuelleDachorte})
            g->setVisible(false);
        gbLukrasolar->setVisible(SolarModusAktiv());
        gbRinnen->setVisible(IsProjektRinnenAktiv());
        PageControl1->setCurrentWidget(Testvyk);
        // Returns to the view the user had when leaving this tab, while the input tabs each force
        // a fixed view.
        SichtAlpha = m_funktionenWinkel[0];
        SichtBeta = m_funktionenWinkel[1];
        SichtGamma = m_funktionenWinkel[2];
    } else if (tab == tabDachtypen || tab == tabFlachdach) {
        ShowAllGroups(false);
        zeigeSeite(m_gemerkteSeite[tab]);
        SichtAlpha = 0; // top view
        SichtBeta = -90;
        SichtGamma = 0;
        if (tab == tabDachtypen)
            AzimutBoxAbgleichen();
    } else if (tab == tabGauben) {
        ShowAllGroups(false);
        zeigeSeite(m_gemerkteSeite[tabGauben]);
        SichtAlpha = -90;
        SichtBeta = -90;
        SichtGamma = 45;
    }
    // Every tab sets the bar's height: an input tab must not keep the taller
    // one of "Funktionen" and spread its buttons over it.
    SymbolLeistenAnsichtClick(PageControl2);
    Redraw(this, true);
}
