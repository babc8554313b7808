#pragma once
// The main window of the program: menus, tool tabs with the symbol bars,
// the input and 3D pages, the take-off panel and the status bar; its start,
// its close with the save questions, and the window placement in the
// settings store.

#include "app/MausFunktionen.h"
#include "building/ui/StandardbautenWerte.h"
#include "cad/cadtypes.h"
#include "datapool/vubBase.h"
#include "project/GaubenProbe.h"
#include "project/ManuelleMassen.h"
#include "project/ProjektVerschneiden.h"
#include "foundation/UnitStartup.h"

#include <QImage>
#include <QPixmap>
#include <QMainWindow>
#include <QLine>
#include <QPoint>
#include <QPointer>
#include <array>
#include <QRect>
#include <QStringList>
#include <exception>
#include <optional>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QAction;
class QPainter;
class Canvas;
class TXYForm;
class QScrollBar;
class TCADBase;
class TDach;
class TDachsystem;
class TFlaeche;
class TFangKreis;
class TMassLinie;
class TZeichenflaeche;
class QMenuBar;
class QMenu;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTimer;
class TSpeedButton;
class TSymbolLeistenGroupBox;
class TVirtualStringTree;
class TVirtualNode;
class TVubPosition;
class TVubTitel;
class TInspektorListe;
class TInspektorText;
class TEingabeseiten;
class TProjekt;
class QLockFile;
class QTemporaryDir;

// The open and save dialogs of the project commands: what the command sets
// before and reads after; Execute shows a Qt file dialog (tests install
// DateiDialogHook instead).
struct TDateiDialog {
    QString FileName;
    QString InitialDir;
    // "Text (*.a)|*.a|Text (*.b)|*.b"
    QString Filter;
    QString DefaultExt; // without the dot
    // The chosen type, from 1; Execute starts with it and returns the one chosen.
    int FilterIndex = 1;
    bool Speichern = false;
    bool Execute(QWidget* parent);
    // FileName with the extension of the chosen type: one of the other types'
    // extensions is replaced, any other name gets it appended.
    QString DateiMitTypEndung() const;
    // FileName, and the type its extension names when it is one of the types.
    void WaehleDatei(const QString& datei);
};
extern std::function<bool(TDateiDialog& dialog)> DateiDialogHook;

enum TCloseAction { caNone, caHide, caFree, caMinimize };

class TVubLeistung;
// The roof-window page's article choice: the maker group's list, then the
// variants; none when cancelled (MassenFenster.cpp).
TVubLeistung* FensterArtikelWahl(const TGUID& gruppe);

class TForm2;
// Shows the diagnostic form; tests answer it (unset: modal).
extern std::function<int(TForm2&)> Form2ExecHook;

// The azimuth label for a slider position: "Richtung %d Ost" below 0 (the
// sign printed), "Richtung Süd" at 0, "Richtung %d West" above.
QString AzimutRichtungstext(int position);

// Every face that is a direct child of a building, filled red when selected
// and white otherwise, outlined with the canvas's pen; pen and brush stay.
void ZeichneMarkierteFlaechen(TCADBase& projekt, const QRect& rect, class Canvas& canvas);

// A raster step of the blocked-area dialog: a number above 0, else a
// message naming the field and StandardRasterschritt.
constexpr double StandardRasterschritt = 0.1;
double LeseRasterschritt(const QString& text, const QString& feld);
// The symbol bars the layout places first, in this order.
const QStringList& ErsteGruppen();

class TMassen : public QMainWindow, public TStandardbautenSeiten {
    Q_OBJECT
public:
    explicit TMassen(QWidget* parent = nullptr);
    ~TMassen() override;

    // --- the form's components ---
    QMenuBar* MainMenu1;
    QMenu* Datei1;
    QMenu* Bearbeiten1;
    QMenu* Ansicht1;
    QMenu* Gebude1;
    QMenu* Ausgabe1;
    QMenu* Einstellungen1;
    QMenu* Hilfe1;
    QAction* NeuesProjektanlegen1;
    QAction* ffnen1;
    QAction* Speichern1;
    QAction* Projektspeichernunter1;
    QAction* Rckgngig1 = nullptr;
    QAction* Beenden1;
    QAction* Projekt1;
    QAction* Programm1;
    QAction* Aufma1; // "Standard Aufmaß ..."
    QAction* Aufma2; // "Aufmaß ..." (take-off options)

    QSplitter* Splitter1;
    QTabWidget* PageControl3;   // left panel
    QWidget* AufmassPage;
    TVirtualStringTree* Inspektor;
    // The page "Einzelpositionen": titles, take-off kinds and positions.
    QWidget* EinzelpositionenPage = nullptr;
    TVirtualStringTree* LVTree = nullptr;
    // The button column beside LVTree.
    TSpeedButton* NewBtn = nullptr;
    TSpeedButton* MoveUpBtn = nullptr;
    TSpeedButton* MoveDownBtn = nullptr;
    TSpeedButton* KillBtn = nullptr;
    TSpeedButton* NewTitelBtn = nullptr;
    TSpeedButton* NewLeistung = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;  // the LV to the calculation program
    TSpeedButton* SpeedButton73 = nullptr; // rebuild the LV
    TSpeedButton* SpeedButton76 = nullptr; // print the LV
    TSpeedButton* SpeedButton78 = nullptr; // funding database, hidden
    // The trees of the pages "LV Ansicht" and "Artikelsummen" and of the
    // manual quantities; made here, placed by their pages.
    TVirtualStringTree* PosTree = nullptr;
    TSpeedButton* BtnUp = nullptr;
    TSpeedButton* BtnDown = nullptr;
    TSpeedButton* BtnKill = nullptr;
    TVirtualStringTree* ArtikelTree = nullptr;
    TVirtualStringTree* manuelleMassenTree = nullptr;
    QTabWidget* PageControl2;   // the four tool tabs
    QWidget* SymbolleistenTab = nullptr;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    QWidget* TabSheet14;
    QTabWidget* PageControl1;   // input pages and the 3D page; tabs hidden
    QWidget* Testvyk;
    TZeichenflaeche* Image1 = nullptr;
    QScrollBar* HorzScroll;
    QScrollBar* VertScroll;
    QMenu* Anzeigen1;
    QAction* Draufsicht1;
    QAction* vonlinks1;
    QAction* vonrechts1;
    QAction* vonvorn1;
    QAction* vonhinten1;
    QAction* OhneZoom1;
    QAction* MehrZoom1;
    QAction* WenigerZoom1;
    QAction* Kantenfarben1;
    QAction* Flchennummern1;
    QAction* Wnde1;
    QAction* Dachflchen1;
    QAction* Koordinatenkreuz;
    // The input pages around Testvyk, their field entry and calculators.
    TEingabeseiten* Eingabeseiten = nullptr;
    QStatusBar* StatusBar1;
    class QLabel* StatusPanel0; // the current hint
    class QLabel* StatusPanel1; // the intersection mode
    QTimer* StartTimer;

    TSymbolLeistenGroupBox* gbAllgemein;
    TSymbolLeistenGroupBox* gbAnsicht;
    TSymbolLeistenGroupBox* gbMaus;
    TSymbolLeistenGroupBox* gbKonstruktion;
    TSymbolLeistenGroupBox* gbDachsystemteile;
    TSymbolLeistenGroupBox* gbDachsystemteileFD;
    TSymbolLeistenGroupBox* gbPunktfunktionen;
    TSymbolLeistenGroupBox* gbHilfslinien;
    TSymbolLeistenGroupBox* gbBemassung;
    TSymbolLeistenGroupBox* gbRinnen;
    TSymbolLeistenGroupBox* gbRaumplanung;
    TSymbolLeistenGroupBox* gbManuelleDachorte;
    TSymbolLeistenGroupBox* gb2D;
    TSymbolLeistenGroupBox* gbHilfslinien2D;
    TSymbolLeistenGroupBox* gb2DPunktfunktionen;
    TSymbolLeistenGroupBox* gbParaLine;
    TSymbolLeistenGroupBox* gbLukrasolar;
    TSpeedButton* ExitButton;
    // The narrowest the take-off tree panel gets, by dragging or a layout.
    static constexpr int BaumPanelMindestbreite = 260;
    TSpeedButton* SpeedButton30 = nullptr; // open
    TSpeedButton* SpeedButton31 = nullptr; // save

    // --- state ---
    QString Dateiname;
    QStringList RecentDocs;
    QString UndoBaseName;
    qint32 UndoIndex = -1;
    // The oldest snapshot still kept: only the last UndoSchritteMax stay.
    qint32 UndoErsterIndex = 0;
    TDateiDialog OpenDialog1;
    TDateiDialog SaveDialog1;
    bool EinrichtenLaeuft = false;

    // The handlers of the form.
    void FormCreate();
    void MassenEinrichten();
    void FormShow();
    void setVisible(bool visible) override;
    void StartTimerTimer();
    // The rest of the start, after a crash report was closed.
    void StartNachFehlerbericht();
    void FormClose(TCloseAction& action);
    void FensterlayoutSpeichern();
    void Beenden1Click();
    // The project options for the current project, and their result applied.
    void Projekt1Click(QObject* sender);

    // --- the covering's data pool (MassenDatenpool.cpp) ---
    // Loads the pool of the project's covering layer, frees the project's
    // temporary data and lays out every face again with the pool's values;
    // the take-off tree is rebuilt when asked. False (nothing changed) when
    // there is no project or no covering layer, and when the pool cannot be
    // read: then with one message and a log line.
    bool EindeckungsDatenpoolLaden(bool baumNeu = true);
    // "Schichtausmittlung": every building solved again at the top of its
    // layer build-up, as one undo step.
    void Schichtausmittlung1Click();
    // The developer's diagnostic form of the saved prices and times.
    void Form2Click();
    QAction* Schichtausmittlung1 = nullptr;
    QMenu* Intern1 = nullptr;
    void Programm1Click();

    // --- project files (MassenDateien.cpp) ---
    void NeuesProjektanlegen1Click(QObject* sender);
    void ffnen1Click(QObject* sender);
    // Speichern1 (or no sender with a current name): under the current
    // name; any other sender: under a new name.
    void Speichern1Click(QObject* sender);
    // Writes the current project as a ".cad" file; false (and a message)
    // when the file could not be written, which leaves the old file, the
    // project's modified state and the current name as they were.
    bool CadDateiSchreiben(const QString& datei);
    // The file read into a new project that replaces the current one only
    // after a good read; false leaves everything as it was.
    bool CadDateiLesen(const QString& datei);
    bool ProjektXMLLesen(const QString& datei);
    // The current project is replaced by neu: the references into the old
    // one are cleared first, then it is freed.
    void ProjektErsetzen(std::unique_ptr<TProjekt> neu);
    // Clears every reference the window holds into the current project
    // (tools, picks, snap circle, marked objects, detail view, view buttons,
    // tree); runs when the project is replaced, before or after it is freed.
    void ProjektWirdErsetzt();

    // --- undo store (MassenUndo.cpp) ---
    void SetUndoBaseName();
    void SaveForUndo(const QString& beschreibung);
    void RestoreUndo();
    // The current project as a project file at `pfad`, leaving the project
    // and the last file's header as they were; false without a project.
    static bool ProjektstandSichern(const QString& pfad);
    qint32 GetUndoIndex() const { return UndoIndex; }
    QString GetUndoName();
    void DeleteUndoFiles();
    // Snapshot file n.
    QString UndoDateiname(qint32 n) const;
    // The private folder of this run; removed at a clean close.
    QString UndoOrdner() const;
    void UndoOrdnerEntfernen();
    void Rckgngig1Click();
    void Bearbeiten1Click();
    // The take-off printout and its options (MassenAufmass.cpp).
    void Aufma1Click();
    void Aufma2Click();
    // 0 take-off by CAD, 1 manual entry: which tabs, bars and menus are shown.
    void SetMassenermittlungsart(int art);
    // The kind applied last; -1 before the first.
    int AngewandteMassenermittlungsart() const { return m_massenermittlungsart; }
    void AppException(QObject* sender, const std::exception& e);

    void SymbolLeistenAnsichtClick(QObject* sender);
    void KontextLeisteGeaendert(QObject* sender);
    void PageControl2Changing(int leaving);
    void PageControl2Change();

    // --- drawing area ---
    void Redraw(QObject* sender, bool neuanpassen);
    void NeuZeichnenClick();
    void OnObjektEntfernt(TCADBase* obj);
    // Paints at once: the cached picture is dropped and the area repainted now.
    void Image1Paint();
    // The model paint into the cached picture; false when nothing was drawn.
    bool ZeichneModell(QPainter& painter, const QRect& rect);
    // The project itself; the one place the project painting plugs in.
    void ZeichneProjekt(QPainter& painter, const QRect& rect);
    void FormResize();
    QRect ZeichenRechteck() const;
    // The picture under the project, in client pixels at zoom 1; null: none.
    QImage FHintergrundBild;
    // Takes the picture (null: none) and redraws without refitting.
    void SetHintergrundBild(const QImage& bild);
    // The lines traced in the 2D ground-plan mode; none outside it.
    std::unique_ptr<TCADBase> FSkizze2D;

    // --- background picture and picture export (src/app/MassenHintergrund.cpp) ---
    // Loads a picture from the clipboard or a file; a second click removes it.
    void Hintergrundgrafik1Click();
    // Lightens the background picture towards white.
    void SpeedButton113Click();
    // The drawing to the clipboard and, as a 600 x 450 bitmap, to a file.
    void SpeedButton111Click();
    // The picture fitted and centred into the client rectangle, white margins.
    static QImage HintergrundEinpassen(const QImage& bild, QSize client);
    static QImage HintergrundAufhellen(const QImage& bild);
    TSpeedButton* SpeedButton108 = nullptr; // "Hintergrundgrafik laden"
    TSpeedButton* SpeedButton111 = nullptr; // picture export
    TSpeedButton* SpeedButton113 = nullptr; // "Hintergrundbild aufhellen"
    QAction* Hintergrundgrafik1 = nullptr;

    // --- the 2D ground-plan mode (src/tools/Skizze2D.cpp) ---
    void Build2DWerkzeuge();
    // Switches the mode by the button's state.
    void SpeedButton109Click();
    void SpeedButton110Click();
    void SpeedButton112Click();
    void SpeedButton114Click();
    void Skizze2DLinieDown(int button, int shift, int x, int y);
    void Skizze2DLinieMove(int shift, int x, int y);
    void Skizze2DLiniePunkt(QObject* sender);
    void Skizze2DLinieEnde(TMouseFunction* sender);
    void Skizze2DLinieTaste(QObject* sender, int& key, int shift);
    void Skizze2DMessen(int button, int shift, int x, int y);
    void Skizze2DMessenMove(int shift, int x, int y);
    void Skizze2DLoeschenDown(int button, int shift, int x, int y);
    void Skizze2DLoeschenMove(int shift, int x, int y);
    void ReferenzkanteDown(int button, int shift, int x, int y);
    // The 2D tools leave the stack without their end procedures.
    void Skizze2DWerkzeugeBeenden();
    // The sketch's hit at the mouse, converted into sketch pixels first.
    TCADBase* Skizze2DTreffer(quint8 modus, int x, int y);
    void Skizze2DKnoepfe();
    // The controls the mode hides, in the order their visibility is saved.
    std::array<QWidget*, 15> Verborgen2D() const;
    // The traced outline at scale s (metres per sketch pixel), Y flipped
    // with the client height: the start of the first line and the end of
    // every line but the last.
    static std::unique_ptr<TFlaeche> Skizze2DFlaeche(TCADBase& skizze, double s, int clientHoehe);
    TSpeedButton* SpeedButton109 = nullptr; // the mode's switch
    TSpeedButton* SpeedButton110 = nullptr; // "2D Linien einzeichnen"
    TSpeedButton* SpeedButton112 = nullptr; // "2D Linien/Flächen löschen"
    TSpeedButton* SpeedButton114 = nullptr; // reference length, never shown
    std::unique_ptr<TPunkt> FStartpunkt2D;
    double FReferenzlaenge = 0;
    std::vector<std::pair<QPointer<QWidget>, bool>> FSichtbarkeit2D;
    QPointer<QWidget> FLupeNachbar; // the button after the magnifier in its bar, while 2D mode has it
    QPoint FLetzteMessenMaus;
    // The tools' objects, drawn over the cached picture: the dimension under
    // construction (the window's own until it is stored) while it is the
    // dimension tools' current object, and the part a placing tool holds.
    TMassLinie* FNeueMassKette = nullptr;
    TCADBase* FAktivesMassobjekt = nullptr;
    TDachsystem* DSTeil = nullptr;
    // --- roof-system part commands (MassenDachsystemteile.cpp) ---
    // The category buttons of both roof-system bars; their index in
    // DachsystemKnoepfe is the category of the part dialog.
    TSpeedButton *SpeedButton85 = nullptr, *SpeedButton86 = nullptr, *SpeedButton88 = nullptr,
                 *SpeedButton89 = nullptr, *SpeedButton119 = nullptr, *SpeedButton120 = nullptr,
                 *SpeedButton121 = nullptr, *SpeedButton122 = nullptr;
    std::array<TSpeedButton*, 8> DachsystemKnoepfe() const;
    // "Dachsystemteile exakt platzieren" of the flat-roof and the pitched-roof bar.
    TSpeedButton* SpeedButton123 = nullptr;
    TSpeedButton* SpeedButton124 = nullptr;
    TSpeedButton* sbAutoSchneesicherung = nullptr;
    void BuildDachsystemKnoepfe();
    void BuildDachsystemPlatzierenKnoepfe();
    void SpeedButton85Click(QObject* sender);
    void sbAutoSchneesicherungClick();
    // The exact-placement button of the bar that fits the detail face.
    QAbstractButton* DSPlatzierenKnopf() const;
    // Starts the exact-placement tool of roof-system parts with the button
    // that asked for it; the part buttons call it after a dialog made a part.
    void sbDSMarkierenClick(QAbstractButton* sender);
    // --- placing roof-system parts (MassenDSPlatzieren.cpp) ---
    // The exact-placement tool started with a new part, which the tool owns
    // until a click puts it into its face's building.
    void DSNeuesTeilPlatzieren(QAbstractButton* knopf, TDachsystem* teil);
    void MouseProcDachsystemPlatzierenDown(int button, int shift, int x, int y);
    void MouseProcDachsystemPlatzierenMove(int shift, int x, int y);
    void MouseProcDachsystemUp(int button, int shift, int x, int y);
    void DachsystemPlatzierenEnde(TMouseFunction* sender);
    // Puts the part onto the corner of its face whose edge holds the construction point.
    void MouseProcDachsystemPunkt(QObject* sender);
    // The Alt drag of a placed part in the detail view, in any tool.
    void DachsystemMouseDown(int button, int shift, int x, int y);
    void MouseProcDachsystemMove(int shift, int x, int y);
    void DachsystemMouseUp(int button, int shift, int x, int y);
    // The frozen drawing, the moving part, the two lines and the distances.
    void DachsystemUeberlagerung(QPainter& painter, Canvas& canvas);
    // The click that commits the part, after the offset dialog.
    void DachsystemteilSetzen();
    // The end of a drag: the part onto its laying grid, the frozen drawing gone.
    void DachsystemAblegen(int x, int y);
    void DSHintergrundNeu();
    // The state both ways of placing share (DSTeil is the part itself).
    struct TDSPlatzierung {
        // The drawing without the moving part, taken when the move begins.
        std::unique_ptr<QImage> Hintergrund;
        // The scale and pan it was drawn at; after a zoom it no longer fits.
        double HintergrundSkala = 0;
        QPoint HintergrundPan;
        // A copy of the clicked corner or help point in the face's flat frame.
        std::unique_ptr<TPunkt> Bezugspunkt;
        bool Neu = false;    // DSTeil is new and in no building yet
        bool Weiter = false; // a part was placed in this run of the tool
        bool Zeichnet = false;
        // The last click, then the snapped part's last screen position.
        QPoint LetzteMaus;
        // The mouse while the part follows it, for the two lines; none before a move.
        std::optional<QPoint> Maus;
        bool AltZiehen = false;    // an Alt drag runs
        bool UndoGenommen = false; // the Alt drag has taken its undo step
    } DS;
    // The offset dialog; exec() unless replaced (tests): QDialog::Accepted for OK.
    std::function<int(TXYForm& dialog)> XYFormAusfuehren;
    // The move-point tool's move: while installed, the band from
    // Werkzeug.VorgaengerPunkt over Werkzeug.BewegterPunkt to
    // Werkzeug.NachfolgerPunkt is drawn.
    void MouseProcPunktVerschiebenMove(int shift, int x, int y);
    // The start switches of the command line ("--2dplan").
    void StartSchalter(const QStringList& argumente);

    void Image1MouseDown(int button, int shift, int x, int y);
    void Image1MouseMove(int shift, int x, int y);
    void Image1MouseUp(int button, int shift, int x, int y);
    void FormMouseWheelUp(QPoint maus);
    void FormMouseWheelDown(QPoint maus);
    void ShowFangKreis(TCADBase* objekt, const QRect& rect);
    void CreateFadenkreuzCursor();
    void MarkFlachdachLinienKanten();
    // The two panels of the status bar from the hint and the intersection mode.
    void StatusBar1DrawPanel();
    // The automatic intersection button and the status bar as the current project has it.
    void SchneideModusZeigen();
    // Releasing Shift, Ctrl or Alt while the button is held ends the gesture it started.
    void ModifierKeyUp(int key);

    // View commands.
    void Draufsicht1Click();
    void vonlinks1Click();
    void vonrechts1Click();
    void vonvorne2Click();
    void vonvorne1Click();
    void Kantenfarben1Click();
    void Flchennummern1Click();
    void Wnde1Click();
    void Dachflchen1Click();
    void KoordinatenkreuzClick();
    void Anzeigen1Click();
    void DarstellungMerken();
    void DarstellungLaden();
    void OhneZoom1Click();
    void MehrZoom1Click();
    void WenigerZoom1Click();
    void AnsichtZuruecksetzen();
    // The active view page, if any, takes the pan offset (and the zoom).
    void AktiveAnsichtUebernimmt(bool zoomAuch);
    void HorzScrollScroll(int position);
    void VertScrollScroll(int position);

    // The procedures of the view gestures and tools.
    void MouseProcAnsichtDrehenDown(int button, int shift, int x, int y);
    void MouseProcAnsichtDrehenMove(int shift, int x, int y);
    void MouseProcAnsichtDrehenUp(int button, int shift, int x, int y);
    void MouseProcZoomRechteckDown(int button, int shift, int x, int y);
    void MouseProcZoomRechteckMove(int shift, int x, int y);
    void MouseProcZoomRechteckUp(int button, int shift, int x, int y);
    void MouseProcAnsichtSchiebenDown(int button, int shift, int x, int y);
    void MouseProcAnsichtSchiebenMove(int shift, int x, int y);
    void MouseProcAnsichtSchiebenUp(int button, int shift, int x, int y);

    // The procedures of the tool on top of the mouse-function stack.
    using TMausProc = TMausDownProc;
    TMausDownProc FMouseDownProc;
    TMausMoveProc FMouseMoveProc;
    TMausUpProc FMouseUpProc;
    TPunktProc FPunktProc;
    // The building-move gesture (Alt + left); unset: ignored.
    TMausDownProc MouseProcSchiebenDown;
    TMausMoveProc MouseProcSchiebenMove;
    TMausUpProc MouseProcSchiebenUp;

    // --- mouse-function stack ---
    TMouseFunctionList FMouseFunctions;
    qint32 FMouseCursor = 1;
    QPointer<QAbstractButton> FMouseButton;
    RPunkt FKonstruktionspunkt;
    TCADBase* FLetztesPickObjekt = nullptr;
    bool FInMouseMove = false;
    // Hover picking frozen by the space bar; a tool start clears it.
    bool PickSperre = false;
    bool LeertasteGedrueckt = false;
    // Set by "D": the next press in the drawing starts a drag.
    bool ZiehenStarten = false;
    // A right click hit a drainage part in the detail view.
    bool FEntwaesserungsteilKlick = false;
    // The dialog of the gully or overflow under the position in the detail face.
    void EditEntwaesserungsteilAt(int x, int y);
    // A status text an end procedure leaves to show after the pop.
    QString FNachMeldung;
    // What GetMarkierteObjekte collected; not owned.
    std::vector<TCADBase*> MarkierteObjekte;
    // The references tools pick in the model; each tool names its own here,
    // so that one reset clears them all when the model goes. Only references
    // into the model: objects a tool owns itself do not belong here.
    struct TWerkzeugFelder {
        TCADBase* ErsterPunkt = nullptr;
        TCADBase* ZweiterPunkt = nullptr;
        TCADBase* GewaehlteKante = nullptr;
        // The face a tool works on (the inner angle's, the move-point tool's).
        TCADBase* Arbeitsflaeche = nullptr;
        TCADBase* BewegterPunkt = nullptr; // the corner being moved
        TCADBase* Messpunkt = nullptr; // the ruler's measuring point
        // The moved corner's neighbours in face order.
        TCADBase* VorgaengerPunkt = nullptr;
        TCADBase* NachfolgerPunkt = nullptr;
        // The point functions' picks: two edges, a line and its target face,
        // three faces.
        TCADBase* Kante1 = nullptr;
        TCADBase* Kante2 = nullptr;
        TCADBase* Strecke = nullptr;
        TCADBase* Zielflaeche = nullptr;
        TCADBase* Flaeche1 = nullptr;
        TCADBase* Flaeche2 = nullptr;
        TCADBase* Flaeche3 = nullptr;
        // The edge a dimension line measures, the free chain's reference edge.
        TCADBase* NeueHilfslinie = nullptr;
        // The hand-drawn face and the building that receives it.
        TCADBase* NeuesGebaeude = nullptr;
        TCADBase* NeueFlaeche = nullptr;
        // The hinge tool's first point of the hinge line.
        TCADBase* Scharnierpunkt = nullptr;
        // The first wall of a free ground plan or flat roof being entered.
        TCADBase* ErsteWand = nullptr;
        // The help line being extended.
        TCADBase* Hilfslinie = nullptr;
        // Every field above.
        std::array<TCADBase**, 21> Alle()
        {
            return {&ErsterPunkt,     &ZweiterPunkt,    &GewaehlteKante, &Arbeitsflaeche, &BewegterPunkt, &Messpunkt,
                    &VorgaengerPunkt, &NachfolgerPunkt, &Kante1,         &Kante2,         &Strecke,       &Zielflaeche,
                    &Flaeche1,        &Flaeche2,        &Flaeche3,       &NeueHilfslinie, &NeuesGebaeude, &NeueFlaeche,
                    &Scharnierpunkt,  &ErsteWand,       &Hilfslinie};
        }
    } Werkzeug;

    // Starts a tool; a second start of the same mouse-down procedure ends it.
    void PushMouseFunction(QAbstractButton* button, TMausDownProc mouseDown, TMausMoveProc mouseMove,
                           TMausUpProc mouseUp, TEndeProc endeProc, TPunktProc punktProc, qint32 cursor,
                           const std::vector<TGeliehen>& variablen, bool behalten, TTastenProc keyDown = {},
                           TTastenProc keyUp = {});
    void PopMouseFunction();
    void SetMouseFunctionPunkt(const RPunkt& p);
    void PunktAnAufrufer(const RPunkt& p);
    // Hands p to the first function below the stack's entry index that takes points.
    void PunktUnterhalb(int index, const RPunkt& p);
    // In the detail view the hit may be a corner of the face's flat copy,
    // which the next paint lays anew: read it at once, never keep it.
    TCADBase* PickObject(quint8 art, int x, int y, bool fixierteErlaubt);
    RPunkt BodenpunktUnterMaus(int x, int y);
    // The point of the plane under the mouse, seen from the drawing's eye.
    RPunkt EbenenpunktUnterMaus(TFlaeche& ebene, int x, int y);
    // A floating window of the active tool: it closes when the tool goes.
    void RegistriereWerkzeugDialog(QWidget* dialog);
    // A borrowed main-window field for PushMouseFunction.
    template <class T>
    TGeliehen Feld(T TMassen::*feld) { return Leihe(this, feld); }
    template <class T>
    TGeliehen Feld(T* TWerkzeugFelder::*feld)
    {
        return [this, feld]() -> std::function<void()> {
            T* wert = Werkzeug.*feld;
            return [this, feld, wert] { Werkzeug.*feld = wert; };
        };
    }
    // Tools that may run in the detail view, by their mouse-down procedure.
    void ErlaubeInDetailansicht(const TProcId& mouseDown);
    bool InDetailansichtErlaubt(const TProcId& mouseDown) const;
    void EndSolarMouseFunctions();
    // The detail-view dispatchers.
    void HandleMouseDown(int button, int shift, int x, int y);
    void HandleMouseMove(int shift, int x, int y);
    void HandleMouseUp(int button, int shift, int x, int y);
    void AutoVerschneidenAus();
    void SetGaubeFlaechenOption(TCADBase* objekt, bool wert);
    TCADBase* GetArbeitsflaeche() { return nullptr; }
    bool Pruefe2DLinie() { return false; }

    // --- the tools' common frame (src/tools/Werkzeugrahmen.cpp) ---
    // Runs one click of a tool. An exception is caught: one FEHLER line with
    // the routine's name, a notice in the status bar with the reason, and
    // the project goes back to the snapshot the click took, if it took one.
    void WerkzeugSchutz(const char* routine, const std::function<void()>& klick);
    // The same for a command that builds or intersects, named by its
    // caption: the reason in a message box, and the project back to the
    // snapshot taken since undoVorher (default: since the call).
    void BefehlSchutz(const QString& befehl, const std::function<void()>& lauf,
                      std::optional<qint32> undoVorher = std::nullopt);
    // Hands a point function's result to the tool below, then ends the
    // function when it feeds another point function (more than two tools).
    void PunktfunktionLiefert(const RPunkt& p);
    // A hover procedure's prompt ("title|text", translated): the title at
    // the mouse, the text in the status bar while the title shows.
    void Aufforderung(const QString& text);
    QString FAufforderungTitel, FAufforderungText;
    // A point function with a point procedure of its own hands p to the
    // first tool below itself that takes points.
    void PunktWeiterreichen(const TPunktProc& eigene, const RPunkt& p);
    // False, after the message, when a and b coincide or lie above each
    // other (only x and y compared when nurGrundriss).
    bool PunkteVerschieden(const RPunkt& a, const RPunkt& b, bool nurGrundriss = false);
    // A button of a symbol bar for a tool.
    // Its glyph: the tool's cursor picture, else its short sign.
    TSpeedButton* WerkzeugKnopf(QWidget* leiste, const char* name, const QString& glyphe, const QString& hint,
                                const QString& kurz);
    // True when the tool of this mouse-down procedure is on top of the stack.
    bool WerkzeugOben(const TMausDownProc& mouseDown) const;
    // Two buttons sharing a mouse-down procedure: the other button's tool
    // ends, so that the push starts this one instead of ending both.
    void AnderenKnopfAbloesen(const TMausDownProc& mouseDown, QAbstractButton* knopf);
    // The marked, unfixed objects into MarkierteObjekte; with none the top
    // tool ends and the message says why. False then.
    bool MarkierteOderBeenden(const QString& meldung);
    // The two ends of an edge or line picked for a tool; false for anything else.
    // In the detail view also a corner of the face (the edge to the next
    // corner) and a polyline drawn on it (its piece at the mouse).
    bool Linienenden(TCADBase* objekt, RPunkt& a, RPunkt& b, bool auchDetailpunkt = false, QPoint maus = {});
    // The polyline of the face the hit is or belongs to; none for other hits.
    TCADBase* PolylinieVon(TFlaeche& flaeche, TCADBase* objekt);
    // The polyline's piece from its corner under the mouse (or nearest to it) to the next.
    bool PolylinienStueck(TCADBase& polylinie, TPunkt* ecke, QPoint maus, RPunkt& a, RPunkt& b);

    // --- help points and point functions (src/tools/Punktfunktionen.cpp) ---
    TSpeedButton* SpeedButton52 = nullptr; // help point
    TSpeedButton* SpeedButton46 = nullptr; // fixed coordinates
    TSpeedButton* SpeedButton47 = nullptr; // middle of two points
    TSpeedButton* SpeedButton48 = nullptr; // line to face
    TSpeedButton* SpeedButton49 = nullptr; // edge intersection
    TSpeedButton* SpeedButton57 = nullptr; // three faces
    TSpeedButton* SpeedButton58 = nullptr; // point on a line
    TSpeedButton* SpeedButton60 = nullptr; // middle of a line
    TSpeedButton* SpeedButton61 = nullptr; // point between two points
    TSpeedButton* SpeedButton64 = nullptr; // projection along the normal
    TSpeedButton* SpeedButton65 = nullptr; // vertical projection
    TSpeedButton* SpeedButton72 = nullptr; // perpendicular on an edge
    TSpeedButton* SpeedButton83 = nullptr; // circle intersection
    TSpeedButton* sb2DPunktMitte = nullptr;
    TSpeedButton* sb2DPunktKantenschnittpunkt = nullptr;
    // 1 along the face normal, 2 vertical.
    qint32 FProjektionsart = 1;
    // The circle tool's two points in the ground plan; the tool's own.
    std::optional<RPunkt> FHilfsPunkt1, FHilfsPunkt2;
    void BuildPunktfunktionen();
    void SpeedButton52Click();
    void SpeedButton47Click();
    void SpeedButton48Click();
    void SpeedButton49Click();
    void SpeedButton57Click();
    void SpeedButton58Click();
    void SpeedButton60Click();
    void SpeedButton61Click();
    void SpeedButton64Click(QObject* sender);
    void SpeedButton72Click();
    void SpeedButton83Click();
    void sb2DPunktMitteClick();
    void sb2DPunktKantenschnittpunktClick();
    void MouseProcHilfspunktDown(int button, int shift, int x, int y);
    void MouseProcHilfspunktMove(int shift, int x, int y);
    void HilfspunktErzeugenPunkt(QObject* sender);
    void MouseProc2DHilfspunktDown(int button, int shift, int x, int y);
    void MouseProc2DHilfspunktMove(int shift, int x, int y);
    void HilfspunktSetzenPunkt(QObject* sender);
    void MouseProcMitte2PunkteDown(int button, int shift, int x, int y);
    void MouseProc2DMitteDown(int button, int shift, int x, int y);
    void Mitte2PunkteMove(int shift, int x, int y);
    void Mitte2PunktePunkt(QObject* sender);
    void MouseProcStreckeFlaecheDown(int button, int shift, int x, int y);
    void StreckeFlaecheMove(int shift, int x, int y);
    void MouseProcKantenschnittpunktDown(int button, int shift, int x, int y);
    void MouseProc2DKantenschnittpunktDown(int button, int shift, int x, int y);
    void KantenschnittpunktMove(int shift, int x, int y);
    void MouseProcSchnittpunkt3FlaechenDown(int button, int shift, int x, int y);
    void Schnittpunkt3FlaechenMove(int shift, int x, int y);
    void MouseProcPunktAufLinieDown(int button, int shift, int x, int y);
    void PunktAufLinieMove(int shift, int x, int y);
    void MouseProcPunktZwischenPunktenDown(int button, int shift, int x, int y);
    void PunktZwischenPunktenMove(int shift, int x, int y);
    void MouseProcLotAufEbeneDown(int button, int shift, int x, int y);
    void LotAufEbeneMove(int shift, int x, int y);
    void MouseProcLinienmitteDown(int button, int shift, int x, int y);
    void LinienmitteMove(int shift, int x, int y);
    void MouseProcLotAufKanteDown(int button, int shift, int x, int y);
    void LotAufKanteMove(int shift, int x, int y);
    void MouseProcZirkelschlagDown(int button, int shift, int x, int y);
    void ZirkelschlagMove(int shift, int x, int y);
    void ZirkelschlagPunkt(QObject* sender);
    // The ends of the first edge and of the free chain's reference edge, taken
    // at the pick: a corner of the detail view's flat copy does not outlive
    // the next paint.
    std::array<RPunkt, 2> FKante1Enden, FBezugskantenEnden;
    // The edge intersection of both picked edges' ends, handed on.
    void KantenschnittLiefern(const RPunkt& a1, const RPunkt& a2, const RPunkt& b1, const RPunkt& b2);
    // The point under the mouse in suche (the project or the detail face),
    // handed to the installed point procedure; a guarded click.
    void PunktUnterMausLiefern(const char* routine, TCADBase* suche, int x, int y);
    // A point function's own point procedure hands p on from itself and ends
    // when it feeds another point function.
    void EigenenPunktLiefern(const TPunktProc& eigene, const RPunkt& p);
    // The coordinate dialogs: fixed coordinates, a point relative to a point.
    TSpeedButton* SpeedButton62 = nullptr;
    TSpeedButton* sb2DPunktAbsolut = nullptr;
    TSpeedButton* sb2DPunktRelativ = nullptr;
    TSpeedButton* SpeedButton141 = nullptr; // the point between two points, from the 2D bar
    void SpeedButton46Click();
    void SpeedButton62Click();
    void sb2DPunktAbsolutClick();
    void sb2DPunktRelativClick();
    void MouseProcPunktRelativDown(int button, int shift, int x, int y);
    void PunktRelativMove(int shift, int x, int y);
    void PunktRelativPunkt(QObject* sender);
    void MouseProc2DPunktAbsolutDown(int button, int shift, int x, int y);
    void MouseProc2DPunktRelativDown(int button, int shift, int x, int y);
    void Punkt2DRelativMove(int shift, int x, int y);
    void Punkt2DRelativPunkt(QObject* sender);

    // --- outline tools and help lines (src/tools/Umrisswerkzeuge.cpp, Hilfslinienwerkzeuge.cpp) ---
    TSpeedButton* SpeedButton59 = nullptr; // free ground plan
    TSpeedButton* SpeedButton118 = nullptr; // free ground plan as flat roof
    TSpeedButton* SpeedButton67 = nullptr; // help-line base tool
    TSpeedButton* SpeedButton68 = nullptr; // parallel help line
    TSpeedButton* SpeedButton70 = nullptr; // free help line
    TSpeedButton* SpeedButton75 = nullptr; // on the intersection of two faces
    TSpeedButton* SpeedButton94 = nullptr; // extend or shorten
    TSpeedButton* SpeedButton99 = nullptr; // parallel in a given plane
    // One dialog per tool run; it closes with its tool.
    QPointer<class TFreierGrundrissForm> FreierGrundrissForm;
    QPointer<class TFlachDachForm> FlachDachForm;
    QPointer<class TFreieHilfslinieForm> FreieHilfslinieForm;
    // The point the last outline click hit, for the dialog's create operation.
    TPunkt* FFangPunkt = nullptr;
    // The rubber band's length (m) and direction (whole degrees) of the outline tools.
    double FGummibandLaenge = 0;
    double FGummibandWinkel = 0;
    // The rubber band on the screen while an outline tool has a start point.
    std::optional<QLine> FUmrissBand;
    // The start of the next free help line.
    std::optional<RPunkt> FLinienStart;
    // The free help lines of this run, for "Letzte löschen"; in the project's list.
    std::vector<class THilfslinie*> FFreieLinien;
    // The help line the parallel tools build; theirs until handed over.
    std::unique_ptr<class THilfslinie> FNeueLinie;
    // The extend tool moves the help line's first end (else its second).
    bool FVerschiebeAnfang = false;
    // When set, a finished parallel help line goes here instead of the project.
    std::function<void(class THilfslinie*)> HilfslinienEmpfaenger;
    void BuildUmrisswerkzeuge();
    void SpeedButton59Click(QObject* sender);
    // Starts the free flat roof; again, reverses a counter-clockwise outline
    // on request, solves it and ends.
    void SpeedButton118Click(QObject* sender);
    // The flat roof under construction rebuilt from its last wall to its first.
    void DreheFlachdachUmriss();
    void SpeedButton67Click();
    void SpeedButton68Click();
    void SpeedButton70Click();
    void SpeedButton75Click();
    void SpeedButton94Click();
    void SpeedButton99Click();
    void MouseProcFreierGrundrissDown(int button, int shift, int x, int y);
    void MouseProcFreierGrundrissMove(int shift, int x, int y);
    void MouseProcFreierGrundrissPunkt(QObject* sender);
    void MouseProcFlachdachGrundrissDown(int button, int shift, int x, int y);
    void MouseProcFlachdachGrundrissMove(int shift, int x, int y);
    void MouseProcFlachdachGrundrissPunkt(QObject* sender);
    void MouseProcFreieHilfslinieDown(int button, int shift, int x, int y);
    void MouseProcFreieHilfslinieMove(int shift, int x, int y);
    void FreieHilfslinieSetzenPunkt(QObject* sender);
    void MouseProcHilfslinieDown(int button, int shift, int x, int y);
    void MouseProcHilfslinieMove(int shift, int x, int y);
    void MouseProcParalleleHilfslinieDown(int button, int shift, int x, int y);
    void MouseProcParalleleHilfslinieMove(int shift, int x, int y);
    void MouseProcParalleleHilfslinieInEbeneDown(int button, int shift, int x, int y);
    void MouseProcParalleleHilfslinieInEbeneMove(int shift, int x, int y);
    void MouseProcSchnittgeradeDown(int button, int shift, int x, int y);
    void MouseProcSchnittgeradeMove(int shift, int x, int y);
    void MouseProcHilfslinieVerlaengernDown(int button, int shift, int x, int y);
    void MouseProcHilfslinieVerlaengernMove(int shift, int x, int y);
    // The counter-clockwise ground plan rebuilt wall by wall from its end.
    void GrundrissUmdrehen();
    // The outline tools' shared click and hover on their dialog; with a
    // detail face they pick in its flat frame and the dialog's points are flat.
    void UmrissKlick(class TUmrissDialog& dialog, int x, int y, bool hilfslinie, TFlaeche* detail = nullptr);
    void UmrissBewegung(class TUmrissDialog& dialog, int x, int y, const QString& mitStart, const QString& ohneStart,
                        TFlaeche* detail = nullptr);

    // --- polylines and parallel lines on the detail face (src/tools/Polylinienwerkzeuge.cpp) ---
    TSpeedButton* btn2DPolyLine = nullptr;
    TSpeedButton* btn2DParaLine = nullptr;
    TSpeedButton* btnParaSingle = nullptr;
    TSpeedButton* btnParaMulti = nullptr;
    QLineEdit* edParaDistance = nullptr;
    // The polyline of this run, owned by its face once it has one.
    class TPolyLine* FPolylinie = nullptr;
    // One dialog per run; it closes with its tool.
    QPointer<class TPolyLineForm> PolyLineForm;
    // The chosen line of the parallel tool (points of the flat frame) and the parallel built from it.
    TPunkt* FLinienPunkt1 = nullptr;
    TPunkt* FLinienPunkt2 = nullptr;
    std::unique_ptr<class TPolyLine> FParallelLinie;
    bool FParallelGeschlossen = false; // the run is a face's outline
    void BuildPolylinienwerkzeuge();
    void btn2DPolyLineClick();
    void MouseProcPolylinieDown(int button, int shift, int x, int y);
    void MouseProcPolylinieMove(int shift, int x, int y);
    void MouseProcPolyliniePunkt(QObject* sender);
    // "Letzte löschen": the last corner goes; the one before is the new start.
    void PolylinieZurueck();
    void btn2DParaLineClick();

    // --- the solar layout tools (src/tools/Solarwerkzeuge.cpp) ---
    QPointer<class TSperrflaechenForm> SperrflaechenForm;
    std::unique_ptr<class TSperrflaeche> FNeueSperrflaeche; // the blocked area being built
    std::vector<int> PunktreihenAuswahl; // selected modules of the move tool (indexes)
    quint8 VerschiebeModus = 0;          // 0 idle, 1 selecting by a rectangle, 2 moving
    QPoint FModulDruck;                  // where the move tool's button went down
    QPoint FModulLetztePos;              // the mouse position the last move step came from
    double SchraegRandabstand = 0.3;     // metres from oblique edges while moving
    std::unique_ptr<class DetailFaceFrame> FModulRahmen; // the face's frame while moving
    std::optional<QRect> FModulAuswahlRechteck;          // the selection rectangle on the screen
    double LeseRandabstandSchraeg();
    void SchliesseSolarDialoge();
    void MouseProcModulSchiebenMove(int shift, int x, int y);
    void ModulSchiebenSchritt(TFlaeche& flaeche, int x, int y);
    void SelectPunktreihenInRechteck(TFlaeche& flaeche, int x1, int y1, int x2, int y2);
    void MouseProcModulSchiebenUp(int button, int shift, int x, int y);
    void ZeichneModulauswahl(QPainter& painter);
    void MouseProcModulSchiebenEnd(TMouseFunction* sender);
    void MouseProcSperrflaecheEnd(TMouseFunction* sender);
    void MouseProcModulePlatzierenEnd(TMouseFunction* sender);
    void MouseProcModulLoeschenEnd(TMouseFunction* sender);
    void MouseProcModultypEnd(TMouseFunction* sender);
    // The end procedures leave the detail view, unless the view is leaving already.
    void SolarWerkzeugEnde();

    // --- the solar buttons and their tools (src/tools/Solarknoepfe.cpp) ---
    TSpeedButton* btnSperrflaeche = nullptr;
    TSpeedButton* btnModulaufziehen = nullptr;
    TSpeedButton* btnModulauto = nullptr;
    TSpeedButton* btnModuleinzel = nullptr;
    TSpeedButton* btnKillModules = nullptr;
    TSpeedButton* btnModulMove = nullptr;
    TSpeedButton* btnChangeModulType = nullptr;
    QPointer<class TLukraSolarDefForm> LukraSolarDefForm;
    // The click procedures with their points, snapped point and module outline.
    std::unique_ptr<class TSolarWerkzeuge> FSolar;
    // What the hover procedures draw over the face (flat frame, screen for the rectangle).
    struct TSolarVorschau {
        std::optional<QRect> Rahmen;           // the focus rectangle of a drag
        std::shared_ptr<class TFlaeche> Modul; // the module under the cursor
        bool Abstaende = false;                // distance lines from the raster origin
        RPunkt Punkt, Ursprung;
    };
    TSolarVorschau FSolarVorschau;
    bool FSolarEndet = false; // the detail view is leaving and ends the solar tools
    QString FRasterGemeldet; // a bad raster text is reported once, not at every move
    enum class TSolarDialog { Keiner, Module, Sperrflaeche };
    void BuildSolarKnoepfe();
    bool IstSolarWerkzeug(const TMouseFunction& f);
    // The click procedures bound to the detail face and the open dialogs.
    TSolarWerkzeuge& SolarWerkzeuge();
    void SolarWerkzeugStarten(TSpeedButton* knopf, const TMausDownProc& down, const TMausMoveProc& move,
                              const TMausUpProc& up, const TEndeProc& ende, TSolarDialog dialog);
    void btnSperrflaecheClick();
    void btnModulaufziehenClick();
    void btnModulautoClick();
    void btnModuleinzelClick();
    void btnKillModulesClick();
    void btnModulMoveClick();
    void btnChangeModulTypeClick();
    // True when the detail view shows a face; else a click on a face in the
    // drawing shows it there (and checks its pitch for placing) and false.
    bool SolarFlaecheDa(int x, int y, bool neigungPruefen);
    void MouseProcModultypDown(int button, int shift, int x, int y);
    void MouseProcModuleVerschiebenDown(int button, int shift, int x, int y);
    void MouseProcModulLoeschenDown(int button, int shift, int x, int y);
    void MouseProcModulPlatzierenDown(int button, int shift, int x, int y);
    void MouseProcModuleAufziehenDown(int button, int shift, int x, int y);
    void MouseProcSperrflaecheDown(int button, int shift, int x, int y);
    void MouseProcModultypMove(int shift, int x, int y);
    void MouseProcModulLoeschenMove(int shift, int x, int y);
    void MouseProcModulAufziehenMove(int shift, int x, int y);
    void MouseProcModulAutoMove(int shift, int x, int y);
    void MouseProcSperrflaecheMove(int shift, int x, int y);
    void MouseProcModulEinzelMove(int shift, int x, int y);
    void SolarAbstaende(const RPunkt& s, const RPunkt& ursprung);
    RPunkt SolarRasterpunkt(TFlaeche& flaeche, int x, int y, double dx, double dy);
    double SperrRaster(const QString& text, const QString& feld);
    void ZeichneSolarVorschau(QPainter& painter);
    // The marking of faces after an import: the overlay of every building's
    // faces is shown while the marking tool runs.
    bool FMarkierteFlaechenZeigen = false;
    void DrawMarkierteFlaechen();
    void DXF_DWG_NachbearbeitungClick();
    void MouseProcFlaecheMarkierenDown(int button, int shift, int x, int y);
    void MouseProcFlaecheMarkierenMove(int shift, int x, int y);
    void MouseProcParallelLinieDown(int button, int shift, int x, int y);
    void MouseProcParallelLinieMove(int shift, int x, int y);
    // The second click's direction check of both ground plans: true to go on
    // (clockwise, or reversed on Yes); No keeps tool, dialog and button.
    bool UmrissRichtungKlaeren(TCADBase* gebaeude, int schritt, class TUmrissDialog* dialog, QObject* sender,
                               const std::function<void()>& umdrehen);
    // Starts or ends a ground plan's tool; started, it takes the undo step
    // and puts the new building into the project. True when started.
    bool GrundrissWerkzeugSchalten(TSpeedButton* knopf, const TMausDownProc& down, TMausMoveProc move,
                                   TPunktProc punkt, const QString& undo, std::unique_ptr<class TDach> neu,
                                   const QString& name);
    // Wires a ground plan's dialog to its tool and shows it.
    void GrundrissDialogStarten(class TUmrissDialog& dialog, const TMausDownProc& down,
                                void (TMassen::*zurueck)(TCADBase&, TCADBase*&, RPunkt&),
                                std::function<void()> beenden);
    // Shows the dialog at the take-off tree (or the drawing), focused on its length.
    void UmrissDialogZeigen(class TUmrissDialog& dialog);
    // Closing the tool's dialog ends the tool while it is on top.
    void WerkzeugEndetMitDialog(class QDialog& dialog, const TMausDownProc& down);

    // --- measuring tools (src/tools/Messwerkzeuge.cpp) ---
    TSpeedButton* SpeedButton45 = nullptr;  // ruler
    TSpeedButton* SpeedButton136 = nullptr; // inner angle
    void BuildMesswerkzeuge();
    void SpeedButton45Click();
    void SpeedButton136Click();
    void MouseProcLinealDown(int button, int shift, int x, int y);
    void MouseProcLinealMove(int shift, int x, int y);
    void MouseProcInnenwinkelDown(int button, int shift, int x, int y);
    void MouseProcInnenwinkelMove(int shift, int x, int y);

    // --- room planning (src/app/MassenRaumplanung.cpp) ---
    TSpeedButton* SpeedButton71 = nullptr; // attic rooms and the roof-window planner
    void BuildRaumplanung();
    void SpeedButton71Click();
    void MouseProcRaumplanungDown(int button, int shift, int x, int y);
    void MouseProcRaeumeEnd(TMouseFunction* sender);
    // The click's work on the picked room: the planner chosen and started,
    // then the roof windows checked and the tool ended.
    void RaumplanungFuerRaum(class TRaum& raum);
    // The drawing mode and room display of the tool back to normal.
    void RaumplanungBeenden();
    bool FOrviaOffen = false;               // a planner runs: clicks do nothing
    bool FRaumplanungVerschneiden = false;  // automatic intersection was on at the start

    // --- dimensions and texts (src/tools/Bemassungswerkzeuge.cpp) ---
    TSpeedButton* spNeueMasslinie = nullptr;
    TSpeedButton* spNeueMassKetteWaagerecht = nullptr;
    TSpeedButton* spNeueMassketteSenkrecht = nullptr;
    TSpeedButton* spNeueMassketteFrei = nullptr;
    TSpeedButton* sbNeuenText = nullptr;
    TSpeedButton* SpeedButton98 = nullptr;
    TSpeedButton* sbBemassungLoeschen = nullptr;
    TSpeedButton* SpeedButton100 = nullptr; // spline
    // The dimension line being placed and the chain's collected points: the
    // window's own until filed.
    std::unique_ptr<TMassLinie> FNeueMasslinie;
    std::unique_ptr<TCADBase> FMassKettePunkte;
    // The chain CreateMK built, owned until filed; FNeueMassKette shows it.
    std::unique_ptr<TMassLinie> FKetteImBau;
    // The spline the spline tool extends; it lies in the project's help lines.
    class TSpline* FSpline = nullptr;
    void BuildBemassungswerkzeuge();
    void spNeueMasslinieClick();
    void spNeueMassKetteWaagerechtClick(QObject* sender);
    void spNeueMassketteFreiClick();
    void SpeedButton98Click();
    void sbBemassungLoeschenClick();
    void sbNeuenTextClick();
    void SpeedButton100Click();
    void MouseProcMasslinieDown(int button, int shift, int x, int y);
    void MouseProcNeueMasslinieMove(int shift, int x, int y);
    void MouseProcMassketteStuetzpunktDown(int button, int shift, int x, int y);
    void MouseProcMassKettePunktMove(int shift, int x, int y);
    void MouseProcMassketteAblegenDown(int button, int shift, int x, int y);
    void MouseProcNeueMassKetteWaagerechtMove(int shift, int x, int y);
    void MouseProcMassketteFreiAblegenDown(int button, int shift, int x, int y);
    void MouseProcMassKetteFreiMove(int shift, int x, int y);
    void MassketteEnde(TMouseFunction* sender);
    void MasslinieEnde(TMouseFunction* sender);
    void MouseProcBemassungSchiebenDown(int button, int shift, int x, int y);
    void MouseProcMassobjektMove(int shift, int x, int y);
    void MouseProcBemassungSchiebenUp(int button, int shift, int x, int y);
    void MouseProcBemassungLoeschenDown(int button, int shift, int x, int y);
    void MouseProcBemassungLoeschenMove(int shift, int x, int y);
    void MouseProcSplineDown(int button, int shift, int x, int y);
    void MouseProcSplineMove(int shift, int x, int y);
    // The chain from the collected points: 0 horizontal, 1 vertical on the
    // screen, 2 along the reference edge; none below two distinct feet.
    TMassLinie* CreateMK(int typ);
    void MassobjektPlatzieren(int x, int y);
    TCADBase* BemassungUnterMaus(int x, int y);
    // Files a dimension object in the detail face's building's current sheet
    // or the active view page; false (the object stays the caller's) without one.
    bool BemassungAblegen(TCADBase* objekt);
    // The model point under the mouse on the view plane (the detail face in
    // the detail view).
    RPunkt PunktAufAnsichtsebene(int x, int y);
    // A model point projected onto the view plane.
    RPunkt AufAnsichtsebene(const RPunkt& p);
    // The gutter-edge tool's move: highlights a gutter edge under the mouse.
    void MouseProcRinnenkanteMove(int shift, int x, int y);
    // "Letzte löschen" of the free ground-plan, flat-roof and polyline
    // dialogs, on the outline their tool builds.
    void WMGrundrissZurueck(TCADBase& segmente, TCADBase*& erstesSegment, RPunkt& letzterPunkt);
    void WMFlachdachZurueck(TCADBase& segmente, TCADBase*& erstesSegment, RPunkt& letzterPunkt);
    void WMPolylinieZurueck(TCADBase& punkte, RPunkt& letzterPunkt);
    // A view page became active or inactive.
    void WMAnsichtAktiv();
    void WMAnsichtInaktiv();
    // Tool buttons of gbMaus: rotate, zoom rectangle, pan.
    TSpeedButton* SpeedButton21 = nullptr;
    TSpeedButton* SpeedButton25 = nullptr;
    TSpeedButton* SpeedButton27 = nullptr;
    void SpeedButton21Click();
    void SpeedButton25Click();
    void SpeedButton27Click();

    // Drops the references to obj and to everything inside it; none: all.
    void VerweiseLoesen(TCADBase* obj);

    // --- keys and small services ---
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift, bool autoRepeat = false);
    void FormKeyUp(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    // Plain F1: the context help; true when it took the key.
    bool F1Global(int& key, Qt::KeyboardModifiers shift);
    // The search term of the context help; empty: none.
    QString HilfeSuchbegriff() const;
    void Hilfe2Click();
    void OnlineSupport2Click();
    // The application's hint in panel 0 of the status bar.
    void AppHint(const QString& hint);
    void ShowProgress(int prozent);
    class QProgressBar* FortschrittsBalken = nullptr;
    void GetMarkierteObjekte(bool mitFixierten);
    void UpdateDetailansichtButton();
    // Takes the view parameters over; unchanged values do nothing.
    void SetViewParameters(const RPunkt& min, const RPunkt& max, qint32 alpha, qint32 beta, qint32 gamma,
                           double drawFaktor, double zoomFaktor, QPoint offset);
    QPoint VorigerPanOffset;
    void AfterDetailansichtEin() {}
    void AfterDetailansichtAus() {}
    QAction* OnlineSupport2 = nullptr;
    QAction* MitteilunganNoxwerkGmbHCoKG1 = nullptr;
    QAction* Hinweiseimmeranzeigen1 = nullptr;
    QAction* KeineHinweiseanzeigen1 = nullptr;
    // The help menu opens: the two hint switches show their state.
    void Hilfe1Click();
    void Hinweiseimmeranzeigen1Click();
    QAction* Hilfe2 = nullptr;
    // The search of the knowledge base (the academy's search window); unset: skipped.
    std::function<void(const QString& begriff)> WissenssucheHook;
    // The academy's bookmark list; its caption carries the unread count.
    QAction* MeineMerkliste1 = nullptr;
    void MerklisteZahl(qint32 ungelesen);

    // --- detail view ---
    TSpeedButton* SpeedButton87 = nullptr;
    // The feature buttons of " Dachsystem Flachdach " (MassenFlachdachKnoepfe.cpp).
    TSpeedButton* sbWindsogFlachdach = nullptr;
    TSpeedButton* sbGefaelledaemmung = nullptr;
    QAction* Plattenplan1 = nullptr; // "Plattenplan Gefälledämmung" in "Anzeigen"
    void BuildFlachdachKnoepfe();
    void WindsogFlachdachClick();
    // The tapered insulation only after a passed drainage check; the
    // precondition changes the hint, never the enabled state.
    void AktualisiereFlachdachKnoepfe();
    void GefaelledaemmungClick();
    void PlattenplanClick();
    void SpeedButton87Click();
    // The flat-roof commands of the detail view's flat-roof bar.
    TSpeedButton* sbEntwaesserungPruefen = nullptr;
    void CreateFlachdachKnoepfe();
    void EntwaesserungPruefenClick();
    // The low-point marks of the flat-roof area the detail view shows.
    void DetailTiefpunkteAktualisieren();
    class QWidget* FDetailInfoFenster = nullptr;
    // The angles in force when the detail view was switched on.
    qint32 FDetailWinkel[3] = {0, -90, 0};
    // The views bar and the angles back as outside the detail view.
    void DetailansichtZuruecksetzen();
    // The dimension sheets of the detail face's building on their page.
    void DetailSeitenAufbauen();

    // --- views bar ---
    QTabWidget* Ansichten = nullptr;
    QWidget* AnsichtenSeite(int index) const;
    // The panel that carries the view buttons of a page.
    QWidget* AnsichtenPanel(int index) const;
    // From a "Neu" button (its "Tag" property is the page), or a button for
    // an existing view (listed inactive) or dimension sheet (activated).
    class TProjektAnsichtButton* AnsichtNeu(QObject* sender);
    class TProjektAnsichtButton* AnsichtNeu(class TProjektAnsicht* ansicht);
    class TProjektAnsichtButton* AnsichtNeu(class TBemassungsseite* seite);
    void EntferneAlleAnsichtButtons();
    class TProjektAnsichtButton* GetActiveView();
    void AnsichtenChange();
    void Ansichtlschen1Click();
    void Ansichtumbenennen1Click();
    void LeaveAktiveAnsicht();
    // The buttons for the current project's views, anew.
    void RebuildAnsichtenBar();
    // The section tool: two points on the section line, a third for side and depth.
    void Neueschnittansicht(QObject* sender);
    void MouseProcSchnittansichtDown(int button, int shift, int x, int y);
    void SchnittansichtMove(int shift, int x, int y);
    void SchnittansichtPunkt(QObject* sender);
    void SchnittansichtEnde(TMouseFunction* sender);
    // Owned by the section tool while it runs.
    TPunkt* FSchnittStart = nullptr;
    TPunkt* FSchnittEnde = nullptr;
    class THilfslinie* FSchnittVorschau = nullptr;
    int FSchnittArt = 0;
    // The screen position of the first section click.
    QPoint FSchnittErsterKlick;

    bool FZeichnenAktiv = false;
    bool FMausGedrueckt = false;
    // A project file is being read: the drawing stays empty.
    bool ProjektWirdGeladen = false;
    QPoint FMausDownPos, FLetzteMausPos;
    QRect FGummiband;    // rubber band, shown while at least 5 pixels wide
    QRect ZoomRechteck;  // what the zoom-rectangle tool zooms to
    bool FZoomRechteckSichtbar = false;
    quint8 Darstellung = 0;
    TFangKreis* FangKreis = nullptr;
    // The screen magnifier: a lens at FLupePunkt drawn over the cached picture.
    TSpeedButton* btnBildschirmlupe = nullptr;
    QPoint FLupePunkt;
    bool FLupeSichtbar = false;
    void btnBildschirmlupeClick();
    void LupeDown(int button, int shift, int x, int y);
    void DrawLupe(int shift, int x, int y);
    void LupeUp(int, int, int, int) {}
    // Side of the lens in pixels: twice the screen's pixels per inch.
    int LupeGroesse() const;
    void LupeVerbergen();
    // Back to the drawing page from an input page.
    void SpeedButton2Click();
    // "In die 3D Ansicht wechseln" on the tabs of roof types, dormers and flat roofs.
    TSpeedButton* SpeedButton23 = nullptr;
    TSpeedButton* SpeedButton44 = nullptr;
    TSpeedButton* SpeedButton126 = nullptr;
    // Moving buildings with the mouse (SpeedButton24, Alt + left drag).
    TSpeedButton* SpeedButton24 = nullptr;
    std::vector<TCADBase*> FGebaeudeListe; // not owned
    // The dormers on the dragged buildings and the free roof windows in their
    // faces, dragged along; not owned.
    std::vector<TMitnahme> FMitnahmen;
    // The dormers dragged alone that stood on a roof at the press, as they
    // stood; the release refuses a place they cannot stand at.
    std::vector<std::pair<TGaube*, TGaubeVorher>> FGaubenVorher;
    TPunkt* FVerschiebePunkt = nullptr;
    std::unique_ptr<TPunkt> FGriffpunkt; // a copy of the grabbed point
    TPunkt* FMitlaufpunkt = nullptr;     // a grabbed help point, moved along
    bool FSchiebenAktiv = false;
    // The buildings paint themselves while they are dragged.
    bool FSchiebenZeichnen = false;
    QPoint FSchiebenLetzte;
    void SpeedButton24Click();
    bool SchiebenWerkzeugAktiv() const;
    void SchiebenDown(int button, int shift, int x, int y);
    void SchiebenMove(int shift, int x, int y);
    void SchiebenUp(int button, int shift, int x, int y);
    // The release's placing and cut, under the guard of SchiebenUp.
    void schiebenAbschliessen(int x, int y);
    // The undo index before the press's snapshot, while a drag runs.
    std::optional<qint32> FSchiebenUndoVorher;
    TPunkt* SchiebenFangpunkt(int x, int y);

    // --- hand-drawn faces (src/tools/Flaechenwerkzeuge.cpp) ---
    TSpeedButton* SpeedButton50 = nullptr; // roof face
    TSpeedButton* SpeedButton51 = nullptr; // wall face
    // The first two points of a new face, shown as markers; the tool's own.
    std::unique_ptr<TNeuPunkt> FFlaechenPunkt1, FFlaechenPunkt2;
    void BuildFlaechenwerkzeuge();
    void SpeedButton50Click(QObject* sender);
    void MouseProcDachflaecheDown(int button, int shift, int x, int y);
    void MouseProcWandflaecheDown(int button, int shift, int x, int y);
    void MouseProcFlaecheMove(int shift, int x, int y);
    void MouseProcWandMove(int shift, int x, int y);
    void MouseProcDachflaechePunkt(QObject* sender);
    void MouseProcWandPunkt(QObject* sender);
    // One step of a face: a marker, the face from three points, or a further
    // corner in its plane. A clicked point brings the building that holds it.
    void FlaechenSchritt(const RPunkt& p, bool wand, TDach* gebaeudeDesPunkts, bool geklickt);
    void FlaechenPunkteFreigeben();

    // --- corners of faces (src/tools/Eckenwerkzeuge.cpp) ---
    TSpeedButton* SpeedButton53 = nullptr; // move a corner
    TSpeedButton* SpeedButton56 = nullptr; // insert a corner into an edge
    TSpeedButton* SetzeAnXAchseDebugButton = nullptr; // developer: lay a face flat
    // The new corner of the insert tool until it goes into the face; the tool's own.
    std::unique_ptr<TPunkt> FNeueEcke;
    // The move procedures repaint the whole drawing this many times more.
    int FNeuzeichnenZaehler = 0;
    // Outlines flashing over the drawing (the lay-flat tool), one after the
    // other, each for its rounds; a timer steps them.
    std::vector<std::vector<RPunkt>> FBlinkUmrisse;
    int FBlinkSchritt = 0;
    // Five rounds of two colours each.
    static constexpr int BlinkSchritteJeUmriss = 10;
    class QTimer* FBlinkTimer = nullptr;
    void BuildEckenwerkzeuge();
    void SpeedButton53Click();
    void MouseProcPunktVerschiebenDown(int button, int shift, int x, int y);
    void MouseProcPunktVerschiebenUp(int button, int shift, int x, int y);
    void PunktVerschiebenPunkt(QObject* sender);
    void SpeedButton56Click();
    void MouseProcPunktInFlaecheDown(int button, int shift, int x, int y);
    void MouseProcPunktInKanteMove(int shift, int x, int y);
    void MouseProcPunktInFlaecheUp(int button, int shift, int x, int y);
    void PunktEinfuegenPunkt(QObject* sender);
    // The new corner at p (placed into the face's plane) goes between its edge's corners.
    void EckeEinfuegen(const RPunkt* p);
    void SetzeAnXAchseDebugButtonClick();
    void MouseProcSetzeAnXAchseDown(int button, int shift, int x, int y);
    void MouseProcSetzeAnXAchseMove(int shift, int x, int y);
    // The face the tool works on; without one the face under the mouse
    // becomes it (a fixed one only with auchFixierte) and none is returned:
    // the click has chosen it.
    TFlaeche* Arbeitsflaeche(int x, int y, bool auchFixierte);
    // The moving corner onto the point under the mouse, else onto the face's plane.
    void EckeFolgtMaus(TPunkt& ecke, TFlaeche& flaeche, int x, int y);
    // The first edge of the face under the mouse.
    class TKante* KanteUnterMaus(TFlaeche& flaeche, int x, int y);
    // The point under the mouse other than the moving corner.
    TPunkt* PunktUnterMausAusser(TPunkt* ausser, int x, int y);
    // Counts down the move procedures' full repaints.
    void NeuzeichnenZaehlen();
    void BlinkSchritt();

    // --- turning and moving buildings (src/tools/Gebaeudewerkzeuge.cpp) ---
    TSpeedButton* SpeedButton63 = nullptr; // rotate buildings
    TSpeedButton* SpeedButton54 = nullptr; // hinge rotation
    QAction* Drehen1 = nullptr;
    QAction* Verschieben1 = nullptr;
    TVector3f FScharnierachse{};
    void BuildGebaeudewerkzeuge();
    // The marked, unfixed top-level objects of the project into FGebaeudeListe.
    void GebaeudelisteFuellen();
    void SpeedButton63Click();
    void MouseProcHausDrehenDown(int button, int shift, int x, int y);
    void MouseProcHausDrehenMove(int shift, int x, int y);
    void MouseProcHausDrehenPunkt(QObject* sender);
    // Turns FGebaeudeListe about the vertical through the pivot, asking the angle.
    void GebaeudeDrehen(const RPunkt& drehpunkt);
    void Verschieben1Click();
    // Marked buildings from a start point to a target point, horizontally.
    TSpeedButton* SpeedButton107 = nullptr;
    // Its start and target: apart from the point functions' own points, which may deliver them.
    std::optional<RPunkt> FStartPunkt, FZielPunkt;
    void SpeedButton107Click();
    void MouseProcVerschiebenStartZielDown(int button, int shift, int x, int y);
    void MouseProcStartZielMove(int shift, int x, int y);
    void ZweiPunkteSammeln(QObject* sender);
    // The move once both points are known; dormers need the roof face.
    void StartZielVerschieben(TFlaeche* dachflaeche);
    void SpeedButton54Click();
    void MouseProcScharnierDrehenDown(int button, int shift, int x, int y);
    void MouseProcScharnierDrehenMove(int shift, int x, int y);
    TSpeedButton* SpeedButton55 = nullptr; // scale
    void SpeedButton55Click();
    void MouseProcSkalierenDown(int button, int shift, int x, int y);
    void MouseProcSkalierenMove(int shift, int x, int y);
    // Turning one face about its eaves line onto a point.
    TSpeedButton* SpeedButton101 = nullptr;
    void SpeedButton101Click();
    void MouseProcFlaecheInPunktDrehenDown(int button, int shift, int x, int y);
    void MouseProcFlaecheInPunktMove(int shift, int x, int y);

    // --- eaves offset (src/tools/Traufwerkzeug.cpp) ---
    TSpeedButton* SpeedButton115 = nullptr;
    // The dialog stays while the tool runs: its clicks read it.
    class TTraufversatzForm* TraufversatzForm = nullptr;
    // The offset's outline in its own plane: x along the eaves, y = 0 the
    // eaves line, the offset at y < 0; corners 1 and 2 the base.
    std::vector<RPunkt> FTraufversatzVorlage;
    // The offset at the edge under the mouse, drawn over the picture.
    std::unique_ptr<TCADBase> FTraufversatzVorschau;
    void SpeedButton115Click();
    // Single planes: the dialog, then its created faces as a new building.
    TSpeedButton* EinzelflaechenBtn = nullptr;
    void EinzelflaechenBtnClick();
    void MouseProcTraufversatzMove(int shift, int x, int y);
    void MouseProcTraufversatzDown(int button, int shift, int x, int y);
    // The offset face at an eaves edge, the caller's; none without a face.
    std::unique_ptr<TFlaeche> TraufversatzAnKante(class TKante* kante);
    void TraufversatzBeenden();
    // The splitter beside the take-off tree moved.
    void Splitter1Moved();
    // The tree panel's width last set for a page group (pages 0 and 4, page 1, the others).
    int BaumBreite(int gruppe) const { return m_baumBreite[gruppe]; }
    // A view page of one fixed direction (top, sides, section) is active.
    bool FesteAnsichtAktiv() const;
    // The detail view of a flat-roof face clicked before.
    void FlachdachDetailansicht(TFlaeche* flaeche);

    // The height the symbol-bar layout gave the tool tabs last.
    int LeistenHoehe() const { return m_leistenHoehe; }
    // The input page last shown on an input tab (1 Dachtypen, 2 Gauben, 3 Flachdach).
    int GemerkteSeite(int tab) const { return m_gemerkteSeite[tab]; }

    // --- take-off tree (MassenInspektor*.cpp) ---
    // A rebuild or a selection pass runs: both return at once meanwhile.
    bool InspektorAufbau = false;
    // The root group of the last rebuild; owns its groups and detail rows.
    TInspektorListe* InspektorListe = nullptr;
    TVirtualNode* AnsichtKnoten = nullptr;
    // Only compared with the newly focused node: it may have been freed.
    const TVirtualNode* LetzterFokusKnoten = nullptr;
    bool AufmassGeaendert = false;
    TSpeedButton* SpeedButton1 = nullptr;  // delete
    TSpeedButton* SpeedButton28 = nullptr; // take-off panel shown
    TSpeedButton* SpeedButton29 = nullptr; // automatic intersection
    // Gutter button (MassenRinnen.cpp).
    TSpeedButton* RinnenButton = nullptr;
    void BuildRinnenButtons();
    void RinnenButtonClick(QObject* sender);
    // "Neuen Ablauf einfügen", "Neuen Hochpunkt einfügen" and "l/s" (made
    // by the first switch-on of the gutter button) in " Rinne ".
    TSpeedButton* NeuAblaufBtn = nullptr;
    TSpeedButton* NeuHochpunktBtn = nullptr;
    TSpeedButton* RinnenDimBtn = nullptr;
    void NeuAblaufBtnClick(QObject* sender);
    void MouseProcRinnenablaufDown(int button, int shift, int x, int y);
    void MouseProcRinnenhochpunktDown(int button, int shift, int x, int y);
    void RinnenpunktKlick(bool ablauf, int button, int x, int y);
    void ErzeugeRinnenDimKnopf();
    void RinnenDimClick();
    // Set while the gutter input runs for the dimensioning.
    bool RinnenDimEingabe = false;
    // Releases the button when the project has no gutter runs to keep.
    void SyncRinnenButton();
    // The drawing rebuild builds the gutter runs again.
    bool RinnenNeuBauen() const;
    // After a cut of changed buildings: in gutter mode the runs the cut
    // dropped are built again, so the drawing and the LV keep their gutters.
    void RinnenNachSchnitt();
    QAction* Ausschneiden1 = nullptr;
    QAction* Kopieren1 = nullptr;
    QAction* Einfgen1 = nullptr;

    void InspektorEinrichten();
    void SetupInspektor();
    void SetupInspektorAnsicht();
    // Marks the nodes of the objects selected in the drawing (shared edges
    // widened to all their areas) and scrolls to the last one.
    void SyncInspektorAuswahl();
    // Empties the tree; every command calls it before it frees model objects.
    void InspektorLeeren();
    QString InspektorGetText(TVirtualNode* node, int column);
    int InspektorGetImageIndex(TVirtualNode* node);
    void InspektorChange(TVirtualNode* node);
    void InspektorClick();
    void InspektorFocusChanged(TVirtualNode* node, int column);
    bool InspektorEditing(TVirtualNode* node, int column);
    void InspektorNewText(TVirtualNode* node, int column, const QString& text);
    void InspektorMouseDown(int button, QPoint position);
    void InspektorKeyDown(int key);
    void InspektorFreeNode(TVirtualNode* node);
    bool InspektorDragAllowed(TVirtualNode* node);
    void InspektorResize();
    // The widths the tree's name and quantity columns need for every node,
    // expanded or not; kept until the tree is rebuilt.
    std::pair<int, int> InspektorSpaltenbedarf();
    // The quantities at their width, the names over the rest of the tree.
    void InspektorSpaltenAnpassen();
    // The width the tool strip and the input page shown need beside the tree.
    int RechteSeiteBedarf() const;
    // How wide the take-off tree grows for its names (of `summe`, the room
    // of tree and drawing side together).
    int BaumHoechstensFuerNamen(int summe) const;
    // The take-off tree's panel as wide as its names and quantities need,
    // as far as the right side keeps the room it needs.
    void BaumbreiteAnpassen();
    // After the events now due; inhaltNeu: the tree's contents changed.
    void BaumbreiteAnpassenSpaeter(bool inhaltNeu = false);
    void SpeedButton28Click(QObject* sender);
    void SetSelectedAufmassAusgabe(bool wert);
    void SetSelectedWindsogAusgabe(bool wert);
    void SetSelectedSchneesicherung(bool wert);
    // Delete, copy and paste (MassenLoeschen.cpp).
    void SpeedButton1Click(QObject* sender);
    // The deletion itself, under the guard of SpeedButton1Click.
    void loeschen();
    void Kopieren1Click();
    void Einfgen1Click();
    // The copy file "tmp.$$$" in the per-user data folder.
    static QString ZwischenablageDatei();
    // Intersection mode (MassenVerschneidungsmodus.cpp).
    void SpeedButton29Click(QObject* sender);
    // The switch itself, under the guard of SpeedButton29Click.
    void schneidemodusUmschalten();
    void PruefeGebaeudenamen();
    void AutoVerschneidenEin();
    // Leaves the detail view of one face.
    void DetailansichtVerlassen();
    // --- LV check (MassenLV.cpp) ---
    // Is the LV still that of the layers and the drawing; made anew when not.
    void CheckLVAktuell();
    // The gutter input at the eaves, and the drainage layer offered to a
    // project (see Entwaesserungsschicht.h for when); unset until the
    // program has them.
    std::function<void()> StartRinnenEingabe;
    std::function<void()> EnsureEntwaesserungsSchicht;
    // The LV generation; unset while the program has none.
    std::function<void()> LVErzeugung;
    // Rebuilds the LV of the current project, the window's parts through the
    // generation's hooks.
    void CreateLV();
    // --- small routines (MassenKlein.cpp) ---
    // Ends the tool on top of the tool stack; whatever it raises is dropped,
    // so a dialog that calls it goes on closing.
    void EndMouseFunction();
    // A text setting of the user's "user.ini"; def when it has none.
    QString GetIniValue(const QString& section, const QString& key, const QString& def);
    // The wildcard button of the catalogue list does nothing.
    void btnWildCardClick() {}
    // --- LV tree (MassenLVBaum.cpp) ---
    void BuildLVSeite();
    // The generation's hooks on this window and LVErzeugung set to CreateLV.
    void InstallLVErzeugung();
    // Empties LVTree and frees the containers made for it.
    void ClearLVAnsicht();
    // The generation's start: every tree that shows LV objects or pool
    // objects emptied, the page "LV Ansicht" stored back first.
    void LVBaeumeLeeren();
    // The pool goes: the page "LV Ansicht" lets go of its Leistungen.
    void DatenpoolBaeumeLeeren();
    // LVTree from the position groups.
    void FillLVTree();
    // The position below the title node, through the containers of its
    // main kind and sub-kind (made when missing); text positions directly.
    void AddPositionInLVContainer(TVubPosition* position, TVirtualNode* titelKnoten);
    // The focused position of LVTree made anew from its Leistung; the node
    // then refers to the new one.
    void CreatePositionAmObjekt();
    // The containers the nodes of LVTree refer to; owned.
    std::vector<std::unique_ptr<TVubBase>> LVContainer;
    // The text of a node of LVTree.
    QString LVTreeText(TVirtualNode* node) const;
    // A node was selected: its object selected in the drawing.
    void LVTreeChange(TVirtualNode* node);
    // Hints and expansion for the focused node.
    void LVTreeFocusChanged(TVirtualNode* node);
    // The hint of the cell under the point of the tree's viewport: its whole
    // text when wider than the tree; unchanged right of the last column.
    void LVTreeMouseMove(const QPoint& pos);
    // A confirmed edit renames the title, the position or the positions of
    // a sub-kind container.
    void LVTreeNewText(TVirtualNode* node, const QString& text);
    void UpdateLVTreeButtons();
    // The dialog "Position bearbeiten" for the focused position of LVTree or
    // PosTree; the tree shows what was taken.
    void PositionBearbeitenClick(TVirtualStringTree* baum);
    void NewBtnClick(QObject* sender);
    void MoveBtnClick(QObject* sender);
    void KillBtnClick();
    // Rebuilds the LV, asking whether the variant choices stay.
    void SpeedButton73Click();
    void SpeedButton78Click();
    // --- position tree, article tree, manual quantities (MassenLVBaum.cpp) ---
    void FillPosTree();
    void StoreLVTree();
    void UpdatePosTreeButtons();
    void FillArtikelTree();
    void InitManuelleMassenTree();
    // --- the dormer placement box and its actions (MassenGaubenPlatzierung.cpp) ---
    void GaubenPlatzierungEinrichten();
    // Puts the two shared groups onto a dormer page (13 to 21).
    void GaubenPlatzierungZeigen(int seite);
    void VorschauPBPaint();
    void VorschauPBMouseDown(Qt::MouseButton taste, QPoint punkt);
    // The click itself, under the guard of VorschauPBMouseDown.
    void vorschauKlick(Qt::MouseButton taste, QPoint punkt);
    // Drops the project copy the placement box shows and repaints the box.
    void VorschauVerwerfen();
    QWidget* GaubenPlatzierung = nullptr; // owns both groups until a dormer page shows them
    QWidget* Vorschaubox = nullptr;
    QWidget* VorschauPB = nullptr;
    QWidget* gbGaubenAction = nullptr;
    class QRadioButton* rbPlaceAndNew = nullptr;
    class QRadioButton* rbPlace = nullptr;
    class QRadioButton* rbEdit = nullptr;
    class QRadioButton* rbDelete = nullptr;
    std::unique_ptr<TProjekt> FVorschauProjekt;
    class TFlaeche* FAngeklickteFlaeche = nullptr;
    // Where a "place only" click put the dormer; the insertion uses it while
    // FVorschauProjekt shows that placement.
    RPunkt FGaubenPosition{};
    double FGaubenDrehung = 0;
    // --- the manual-quantities page, the " Manuell " group, wind suction (MassenManuell.cpp) ---
    void ManuelleMassenEinrichten();
    void manuelleMassenTreeFocusChanged(TVirtualNode* node, int column);
    void DachortPBPaint();
    void Button3Click();
    // The page's items into the project's manual quantities (insertion of page 25).
    void ManuelleMassenUebernehmen();
    void manuelleFlaecheNeu();
    void SpeedButton80Click();
    void SpeedButton82Click();
    void btnWindSogMouseDown(Qt::MouseButton taste);
    void WindsogoptionenimProjektzurcksetzen1Click();
    void GespeicherteWindsogflcheladen1Click();
    // The items the manual-quantities tree shows (groups own their members).
    std::vector<std::unique_ptr<TManuelleMasse>> ManuelleMassenItems;
    QWidget* DachortPB = nullptr;
    TSpeedButton* SpeedButton79 = nullptr;
    TSpeedButton* SpeedButton80 = nullptr;
    TSpeedButton* SpeedButton82 = nullptr;
    TSpeedButton* btnWindSog = nullptr;
    QMenu* Profiler1 = nullptr;
    // Developer test: an empty building "Flachdach", intersection merged.
    QAction* Flachdach1 = nullptr;
    void Flachdach1Click();
    QAction* WindsogoptionenimProjektzurcksetzen1 = nullptr;
    QAction* GespeicherteWindsogflcheladen1 = nullptr;
    // The template of a manual roof area.
    struct TManuelleFlaecheVorlage {
        QString Name;
        int Gaube = 0;
        double Neigung = 45, Sparrenlaenge = 8, Flaeche = 0;
    } ManuelleFlaecheVorlage;
    // The roof location whose picture DachortPB shows, and the picture.
    QString DachortBildName;
    QImage DachortBild;
    // The article items ArtikelTree shows, from one filling to the next.
    struct TArtikelItemFreigabe {
        void operator()(TVubBase* item) const;
    };
    std::vector<std::unique_ptr<TVubBase, TArtikelItemFreigabe>> ArtikelItems;
    // --- the page "Artikelsummen" (MassenArtikelsummen.cpp) ---
    QWidget* Artikelansicht = nullptr;
    class TBitBtn* BitBtn6 = nullptr; // "Änderungen übernehmen"
    class TBitBtn* BitBtn7 = nullptr; // "Änderungen verwerfen"
    class TBitBtn* BitBtn8 = nullptr; // "Preisanfrage ..."
    // The lamps of the price sources: 0/1 data pool off/on, 2/3 saved price
    // off/on, 4/5 manual off/on, 6 not available.
    std::vector<QPixmap> LEDList;
    bool ArtikelGeaendert = false;
    void BuildArtikelSeite();
    // Widens the LV panel to `noetig` pixels when it is narrower.
    void LVPanelVerbreitern(int noetig);
    void ArtikelTreeHeaderClick(int spalte);
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();
    // The rows' items in row order.
    std::vector<class TArtikelItem*> ArtikelZeilen() const;
    // The group title each LV title shown in PosTree was made from.
    std::map<TVubTitel*, TVubTitel*> PosTreeGruppen;
    // --- LV page switching (MassenLVSeiten.cpp) ---
    // The pages of PageControl3 by index.
    enum : int { lvsAufmass = 0, lvsZeiten, lvsArtikel, lvsTitel, lvsEinzelpositionen, lvsErstellung };
    QWidget* Zeitenansicht = nullptr;
    QWidget* TitelTab = nullptr;
    QWidget* asgLVErstellung = nullptr;
    // The take-off tree was rebuilt since the LV was last built.
    bool LVVeraltetFenster = true;
    // The next LV check makes the LV anew without asking (the rebuild button).
    bool LVNeuErzwingen = false;
    // A command that redraws before its change and again after it asks
    // about the LV only after it: one question, about what it leaves.
    bool LVPruefungAufgeschoben = false;
    // "Nein" to the offer of gutters for a drainage layer holds for the
    // project opened or made: the later checks do not offer them again.
    bool RinnenAngebotAbgelehnt = false;
    // What a click on a page's tab runs: the leave check, the change, the
    // change handler; false when the page stays.
    bool LVSeiteWaehlen(int index);
    void PageControl3Change();
    // After the project was replaced (opened, undone) the LV page shown
    // shows its LV again; without one the take-off page comes.
    void LVSeiteNachProjektwechsel();
    bool PageControl3Changing();
    bool ZeitenAenderungenAbfragen();
    bool ArtikelAenderungenAbfragen();
    // The page order, the remembered widths and the article-info layout.
    void LVSeitenEinrichten();
    // While "LV Ansicht" is shown its tree holds the LV: stored back into
    // the project before anything reads the LV; true when it was.
    bool LVAnsichtSichern();
    // The page "LV Ansicht" shows the LV and, when a pool load emptied it,
    // its source's Leistungen again; entering it chooses "Allgemein".
    void LVAnsichtFuellen(bool betreten);
    // While "LV Ansicht" is shown, its emptied list of Leistungen filled again.
    void LVAnsichtQuelleZeigen();
    // --- the page "Zeiten" (MassenZeiten.cpp) ---
    TVirtualStringTree* TimeTree = nullptr;
    class QRadioButton* RadioButton1 = nullptr; // "Baustellenzeiten"
    class QRadioButton* RadioButton2 = nullptr; // "Werkstattzeiten"
    class TBitBtn* BitBtn4 = nullptr;           // "Zeiten übernehmen"
    class TBitBtn* BitBtn5 = nullptr;           // "Änderungen verwerfen"
    QWidget* Panel3 = nullptr;
    std::unique_ptr<class TZeitenListe> Zeitenliste;
    bool ZeitenGeaendert = false;
    void BuildZeitenSeite();
    void FillTimeTree(bool baustelle);
    void BitBtn4Click();
    void BitBtn5Click();
    void RadioButton1Click(QObject* sender);
    void Panel3Resize();
    // --- the page "LV Ansicht" (MassenLVAnsicht.cpp) ---
    class QRadioButton* AbrissItem = nullptr;
    class QRadioButton* NeuItem = nullptr;
    class QRadioButton* AllgItem = nullptr;
    class QComboBox* Schichtwahl = nullptr;
    TVirtualStringTree* Tree = nullptr;
    class QLabel* PreViewPic = nullptr;
    TSpeedButton* BtnMakePos = nullptr;
    TSpeedButton* SpeedButton90 = nullptr;
    TSpeedButton* SpeedButton91 = nullptr;
    void BuildTitelSeite();
    void NeuItemClick(QObject* sender);
    void SchichtwahlChange();
    void TreeFocusChanged(TVirtualNode* node);
    void BtnMakePosClick();
    void BtnUpClick();
    void BtnDownClick();
    void BtnKillClick();
    // A confirmed cell edit of PosTree: a title's name, a position's name,
    // quantity, unit or unit price.
    void PosTreeNewText(TVirtualNode* node, int spalte, const QString& text);
    // --- the page "LV Erstellung" (MassenLVErstellung.cpp) ---
    QTabWidget* PageControl4 = nullptr;
    TVirtualStringTree* ListTree = nullptr;
    QWidget* Filterpanel = nullptr;
    TSpeedButton* btnWildCard = nullptr;
    TVirtualStringTree* asgTree = nullptr;
    TVirtualStringTree* asgPosTree = nullptr;
    TSpeedButton* SpeedButton102 = nullptr;
    TSpeedButton* SpeedButton103 = nullptr;
    TSpeedButton* SpeedButton104 = nullptr;
    TSpeedButton* SpeedButton105 = nullptr;
    TSpeedButton* SpeedButton106 = nullptr;
    TSpeedButton* BitBtn16 = nullptr;
    TSpeedButton* Weltkuller = nullptr;
    TSpeedButton* PdfKnopf = nullptr;
    QSplitter* Splitter5 = nullptr;
    void BuildErstellungSeite();
    // The catalogue's root node for the layer folder (article-info mode).
    void KatalogWurzelSetzen();
    // Expanding a node of asgTree: one branch open, children loaded, sorted.
    void asgTreeExpanding(TVirtualNode* node);
    void asgTreeMouseMove(const QPoint& pos);
    void asgPosTreeFocusChanged(TVirtualNode* node);
    void SpeedButton102Click();
    void SpeedButton103Click();
    void SpeedButton104Click();
    void SpeedButton105Click(QObject* sender);
    void BitBtn16Click();
    void PageControl4Change();
    void WeltkullerClick();
    void PdfKnopfClick();
    void Splitter5Moved();
    // Stores asgPosTree into the position groups (leaving the page).
    void StoreErstellungTree();
    // The page shows the project's titles and positions as they stand.
    void FillErstellungTree();
    // Titles made on the page and not yet stored into the project; owned.
    std::unique_ptr<class TVubContainer> ErstellungNeu;
    // The objects asgTree shows; freed with their nodes.
    std::map<TVirtualNode*, std::unique_ptr<class TBaseNavigationObject>> KatalogObjekte;
    // The borderless window of the catalogue's pictures.
    class QLabel* KatalogBild = nullptr;
    TVirtualNode* FKatalogHinweisKnoten = nullptr;
    // --- input pages into the project (MassenEinfuegen.cpp) ---
    // The building whose page "Eigenschaften Standardbauten" opened: the
    // insert command replaces it; null otherwise.
    class TDach* BearbeitetesGebaeude = nullptr;
    TSpeedButton* SpeedButton22 = nullptr;  // "Haus in das Projekt übernehmen"
    TSpeedButton* SpeedButton125 = nullptr; // the same on the symbol bar
    // The roof-type buttons of "Dachtypen"; their "Tag" property is the page.
    void DachtypenEinrichten();
    // Opens the input page of the button's "Tag".
    void SpeedButton18Click(QObject* sender);
    // Inserts the active page's object; SpeedButton22 and SpeedButton125
    // ask for the place when the project holds buildings already.
    void SpeedButton22Click(QObject* sender);
    // The insertion itself, under the guard of SpeedButton22Click.
    void einfuegen(QObject* sender);
    // The roof window or opening of page 23 or 24 for the insertion; none
    // (after a message) without an extent.
    std::unique_ptr<TDach> FensterFuerEinfuegen(int seite);
    // A window from a maker's article data: Tag 1 ORVIA, 2 Lukra (MassenFenster.cpp).
    void FensterHerstellerClick(int tag);
    // The buttons under "Firmenspezifische Planungsassistenten": ORVIA's
    // opens its planning assistant through the room tool when the
    // assistant's catalogue ships; otherwise the maker's article choice.
    void FensterAssistentClick(int tag);
    // The model after an object went into the project: intersected in the
    // automatic mode (a roof window or opening cut into its face, as the
    // opened file has it), refreshed in the manual mode.
    void NachEinfuegen(TDach* neu);
    // The dormer and chimney buttons of "Gauben / Kamine / Dachfenster" and its insert button.
    TSpeedButton* SpeedButton43 = nullptr; // "Gaube in das Projekt übernehmen"
    void GaubenEinrichten();
    // The flat-roof tab: template buttons SpeedButton127..135 for pages 26..34,
    // the templates' panels on their pages and the free flat roof's button.
    TSpeedButton* sbFDFreierGrundriss = nullptr;
    void FlachdachReiterEinrichten();
    void sbFDFreierGrundrissClick();
    // A solved copy of the page's template; none when refused.
    std::unique_ptr<class TDach> FlachdachFuerEinfuegen(int seite);
    void SpeedButton43Click();
    // The azimuth group of "Dachtypen"; while it is shown, the first
    // building turns with the drawing's compass direction. None until built.
    QWidget* AzimutBox = nullptr;
    // The rulers of the detail view and its grid object, made the first time it is switched on.
    QWidget* HorzRulerPanel = nullptr;
    QWidget* VertRulerPanel = nullptr;
    std::unique_ptr<class T2DGrid> Detailgitter;
    void LinealeZeigen(bool an);
    class TWinkelKreis* Azimutwinkel = nullptr;
    class QSlider* AzTracker = nullptr;
    QLineEdit* edAbsolutwinkel = nullptr;
    class QLabel* AZLabel = nullptr;
    QWidget* BuildAzimutBox(QWidget* parent);
    void AzimutwinkelChanged();
    void edAbsolutwinkelChange();
    void AzTrackerChange();
    void AktualisiereAzimutAnzeige();
    // Shown on "Dachtypen" while the project holds no building; then gamma follows the slider.
    void AzimutBoxAbgleichen();
    bool m_azimutAktualisierung = false; // one of the three handlers updates the others
    // "Eigenschaften Standardbauten": the roof-type palette and input pages.
    QList<QWidget*> Palettenseiten() override;
    void ZeigePalettenseite(QWidget* seite) override;
    QWidget* AktiveEingabeseite() override;
    void SetzeBearbeitetesGebaeude(class TDach* dach) override;
    bool RufeExitHandler(QWidget* control) override;
    QAbstractButton* Typknopf(int typnummer, QWidget** palettenseite) override;
    // The area command's transfer onto the input pages (MassenTypendach.cpp).
    void TypendachEingabeEinrichten();
    // After a failed transfer: the page's preview is dropped, the drawing shown.
    void TypendachEingabeZuruecksetzen();
    // Rebuilds "&Einstellungen" for the project's layers.
    void Einstellungen1Click();
    QMenu* Dachschichten1 = nullptr;
    // --- current file, recent files and the file menu's extras ---
    QAction* VorlageLaden1 = nullptr;
    QAction* VorlageAusblenden1 = nullptr;
    QAction* VorlageEntfernen1 = nullptr;
    TSpeedButton* btnCygnicon = nullptr;
    // The current file; a new non-empty name goes into the recent files.
    void SetProjektDatei(const QString& name);
    void AddRecentDoc(const QString& name);
    // Opens the file of a recent-file item (its entry, not its caption).
    void RecentDocClick(QAction* sender);
    void UpdateCaption();
    // Each time "&Datei" opens: the recent files after "&Beenden".
    void Datei1Click();
    void VorlageLadenClick();
    void VorlageAusblendenClick();
    void VorlageEntfernenClick();
    void btnCygniconClick();
    // The set-up's part: template items, the Cygnicon button, recent files.
    void DateiExtrasEinrichten();
    // The command-line file at start; true when the start handler stops here.
    bool StartdateiOeffnen(const QStringList& argumente);
    // --- output menu: overview and drawing prints (MassenAusgabeBefehle.cpp) ---
    QAction* Aufmabersicht1 = nullptr;              // "Aufmaßübersicht ..."
    QAction* Zeichnung1 = nullptr;                  // "Zeichnung ..."
    QAction* ZeichnungsausdruckMastab111 = nullptr; // "Zeichnungsausdruck Maßstab 1:X"
    void BuildAusgabeMenue();
    void Aufmabersicht1Click();
    void Zeichnung1Click();
    // The active view on a landscape page into the print preview.
    void Ansichtdrucken1Click();
    void ZeichnungsausdruckMastab111Click();
    // --- converter hand-over, bookmarks, LED images (MassenKonverter.cpp) ---
    QAction* OnlineConverter1 = nullptr;
    void BuildKonverterUndHilfeMenue();
    void OnlineConverterClick();
    // The project file for the converter: empty when there is none to hand
    // over; abgebrochen when the user cancelled the save question.
    void ProjektFuerKonverter(QString& pfad, bool& abgebrochen);
    void KonvertiertesOeffnen(const QString& datei);
    void SchichtaufbauWaehlen();
    void GrayLedImages();
    // --- help menu: about box (MassenKonverter.cpp) ---
    QAction* Programminfo1 = nullptr;
    void ProgramminfoEinrichten();
    void Programminfo1Click();
    // --- covering feature buttons (MassenModulKnoepfe.cpp) ---
    void UpdateCoveringFeatureButtons();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<class TTypendachEingabe> m_typendach;
    void InstalliereTop();
    // Drops the tool fields that no longer point into the model.
    void WerkzeugFelderPruefen();
    void BuildMausButtons();
    void BuildLupeButton();
    void BuildDateiKnoepfe();
    void BuildSchiebenWerkzeug();
    void BuildAnsichtenBar(QWidget* seite);
    // What a view button of this window asks of it.
    struct TAnsichtenWirt ansichtenWirt();
    class TProjektAnsichtButton* NeuerAnsichtButton(class TProjektAnsicht* ansicht, class TBemassungsseite* seite,
                                                    bool aktivieren);
    std::vector<TProcId> m_detailErlaubt;
    bool m_inEndSolar = false;
    const QEvent* m_letzteTaste = nullptr;
    quint64 m_letzteTastenZeit = 0;
    int m_letzteTastenArt = 0;
    QPointer<QWidget> m_letztesTastenZiel;
    void BuildForm();
    void BuildMenus();
    void BuildDateiMenue();
    void BuildDatenpoolMenue();
    void BuildBearbeitenMenue();
    // The modified-project question of new and open; false ends the command.
    bool AenderungenGesichert();
    std::unique_ptr<QTemporaryDir> m_undoOrdner;
    std::unique_ptr<QLockFile> m_undoSperre;
    void BuildToolTabs();
    void BuildSymbolGroups();
    void RestorePlacement();
    // The set-up's warm-up insertion into a project that is thrown away.
    void Aufwaermen();
    void RememberInputPage();
    void ShowAllGroups(bool visible);

    bool m_shown = false;
    bool m_gestartet = false; // the first show's start has run
    int m_massenermittlungsart = -1;
    bool m_kontextGuard = false;
    bool m_inLayout = false;
    int m_leistenHoehe = 0;
    int m_lastToolTab = 0;
    int m_baumBreite[3] = {0, 0, 0};
    std::pair<int, int> m_spaltenbedarf{-1, -1};
    bool m_baumbreiteGeplant = false;
    bool m_baumbreiteGezogen = false;
    bool m_baumInhaltNeu = false;
    int m_gemerkteSeite[4] = {0, 0, 0, 0};
    qint32 m_funktionenWinkel[3] = {0, -90, 0};
    void BuildDrawingArea(QWidget* seite);
    void BuildDreiDKnoepfe();
    void HintergrundZeichnen(QPainter& painter, const QRect& rect);
    void WerkzeugUeberlagerung(QPainter& painter);
    void BuildViewMenu();
    void BuildStatusPanels();
    void SetzeRichtung(int alpha, int beta, int gamma);
    void SchalteAnzeige(bool& flag);
    void Gummibandauswahl();
    // The band's selection on a fixed-direction view page.
    void GummibandInAnsicht(const QRect& band, const QRect& rect);
    // The tree shows the drawing's selection, when the panel is shown.
    void AuswahlInBaum();
    void PunktBearbeiten(class TPunkt* punkt, QPoint global);
    void Ueberlagerung(QPainter& painter);
    bool MausradMoeglich(const QString& richtung);
    void MausradZoom(double neu, QPoint maus, const QString& richtung);
    QSize m_geloggteGroesse{-1, -1};
    quint8 m_gemerkteDarstellung = 0;
    enum class Geste { Keine, Schieben, Gebaeude, Drehen, Zoomrechteck };
    Geste m_geste = Geste::Keine;
    int m_gestenShift = 0;
    bool m_mausMoveAktiv = false;
    quint8 m_letzterSchneideModus = 0;
    // The view branch's two group objects.
    std::vector<std::unique_ptr<TInspektorText>> m_ansichtGruppen;
    void SelektionUebertragen(TVirtualNode* node);
};

// While "LV Ansicht" is shown, the LV is stored back for the scope and the
// page filled again at its end.
class TLVAnsichtKlammer {
public:
    explicit TLVAnsichtKlammer(TMassen& m) : m_m(m), m_gesichert(m.LVAnsichtSichern()) {}
    ~TLVAnsichtKlammer()
    {
        if (m_gesichert)
            m_m.LVAnsichtFuellen(false);
    }
    TLVAnsichtKlammer(const TLVAnsichtKlammer&) = delete;
    TLVAnsichtKlammer& operator=(const TLVAnsichtKlammer&) = delete;

private:
    TMassen& m_m;
    bool m_gesichert;
};

// The drawing as a picture on the clipboard.
void CopyZeichnungToClipboard();
// How the flat-roof parts are placed (shown by the drawing area).
QString GetFlachdachSystemteileHinweis();

// Snapshots kept by the undo store.
constexpr int UndoSchritteMax = 100;

// A tool button's 16 x 16 glyph: the cursor picture scaled, else the short sign drawn.
QImage WerkzeugGlyphe(const QString& cursor, const QString& kurz);

// The one main window; null before its creation and after its end.
extern TMassen* Massen;
// The picture-open dialog of the background and the scan; empty: cancelled.
extern std::function<QString(QWidget* parent)> BildDateiDialogHook;
// The save dialog of a bitmap ("Bitmaps (*.bmp)"); empty: cancelled.
extern std::function<QString(QWidget* parent)> BitmapSpeichernDialogHook;
// The developer flag: shows the menu "&Intern". Nothing in the program sets it.
extern bool Entwicklermodus;
// The pitched-roof wind-suction dialog for the area in the detail view (or
// none); unset, the wind-suction button says that it is not included.
extern std::function<void(TFlaeche* flaeche)> WindsogSteildachDialogHook;
// Shows the explanation on opening the roof-window page; tests record it.
extern std::function<void(const QString& schluessel, const QString& text)> FensterseiteHinweisHook;

// "Lirbo 8.0" in the current language.
QString ProgramTitle();

// Steps other parts of the program add to the set-up (their run-time menu
// items and controls); they run inside the set-up's guard, in order.
std::vector<std::function<void(TMassen&)>>& MassenEinrichtenSchritte();

// The covering feature buttons (MassenModulKnoepfe.cpp); none before the
// first show.
extern class TSpeedButton* PVKnopf;
extern class TSpeedButton* ScharenKnopf;
extern class TSpeedButton* SchieferKnopf;
extern class TSpeedButton* EindeckungKnopf;
// The PV/solar button exists, is shown and pressed.
bool SolarModusAktiv();
// The drawn glyphs of the PV/solar and the covering-display button, 20 x 20.
QImage SonnenGlyph();
QImage EindeckungGlyph();
// Runs the module `modul` on the first new-covering layer it serves; tells
// the user why not otherwise (no roof yet, no such layer, the module's
// window not in this version). True when it ran.
bool RunProzessorFuerDachort(const QString& modul, const QString& anzeige, const QString& fehlt);

// How many monitors the screen has; tests install their own count.
extern std::function<int()> MonitorAnzahlHook;
int MonitorAnzahl();
// The run marker of the crash report (online services), installed by the
// program's start; unset: skipped, so tests leave no marker behind.
extern std::function<void()> PruefeVorigenLaufHook;
extern std::function<void()> RemoveLaufmarkerHook;

// Shows an object's context menu at a screen position and runs the chosen
// entry; tests install their own choice.
extern std::function<QAction*(QMenu& menu, QPoint global)> KontextmenueHook;
void ZeigeKontextmenue(class TPopupMenu* menu, QPoint global);

// In manual intersection mode asks, after the leading text, whether to
// switch automatic intersection on again; false in automatic mode.
// The tapered-insulation dialog for the detail view's flat-roof area or
// none; unset while the program has none.
extern std::function<void(class TFlaeche*)> GefaelledaemmungDialogHook;
// The input pages of the flat-roof templates (26 to 34).
bool IstFlachdachSeite(int seite);
// In manual intersection mode: the meldung, why it matters and whether to
// switch the automatic intersection on; true on Yes. `fenster` explains it
// for a roof window or opening instead of a dormer.
bool AskAutoVerschneidenEin(const QString& meldung, class TProjekt* projekt = nullptr, bool fenster = false);
// The key and default text of the roof-window hint for a planner choice;
// empty for a choice without one.
std::pair<QString, QString> VerschneidungsHinweis(int fensterplaner);
// Shows that hint; unset: the hint dialog.
extern std::function<void(const QString& schluessel, const QString& text)> VerschneidungsHinweisHook;
// The file of a path below the folder, each part found whatever its case.
QString HerstellerdateiPfad(const QString& ordner, const QString& relativ);

// "\Software\Nox\Lirbo"
QString FensterRegistryKey();

// The units of the main program, started after CoreUnits().
const std::vector<UnitEntry>& AppUnits();
