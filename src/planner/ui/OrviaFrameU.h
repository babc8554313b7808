#pragma once
// The roof-window assistant's frame: the project data, window data and
// window choice pages over the rules of TFensterauswahl, the sketches of the
// room and of the current roof face, and the article list the earlier
// planning comes back into. The frame only shows the model's state; while
// it writes the boxes (`Aktualisierung`) their signals are blocked, so
// programmatic changes do not cascade.

#include "foundation/cadfunctions.h"
#include "planner/OrviaAssistent.h"
#include "planner/OrviaZubehoer.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class QCheckBox;
class QGroupBox;
class QTreeWidgetItem;
class QPlainTextEdit;
class QStandardItemModel;
class QTreeView;
class TOrviaPosition;
class TQivPersistent;
class TStandardkombiSeite;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TAnordnungsseite;
class TCADBase;
class TEindeckKombination;
class TFlaeche;
class TOrviaFensterGroesseComboBox;
class TPaintPanel;
class TRaum;
class TSelItem;
class TVubBase;

class TOrviaFrame : public QWidget {
    Q_OBJECT
public:
    explicit TOrviaFrame(QWidget* parent = nullptr);
    ~TOrviaFrame() override;

    // The page indices.
    enum Seite { Projektdaten, Fensterdaten, Fensterauswahl, Fensteranordnung, Artikelliste, Standardkombis, Zubehoer };

    // Loads the catalogue when this run has not (its failure propagates),
    // stores an unknown room use as living room, brings the room's earlier
    // planning back, takes the largest roof face of the room and fills
    // every page.
    void Start(TRaum* raum, TCADBase* gebaeude, int eindeckungIndex);
    // "weiter": the next page. On the window choice page a press of the
    // button places the chosen windows first (BitBtn2Click), which comes
    // back here without sender.
    void BitBtn1Click(bool mitSender = true);
    // "gewählte Fenster platzieren": FensterPlatzieren, then the next page.
    void BitBtn2Click();
    // Turns the chosen rows into windows to place; the placement page sets
    // it. Unset, the chosen rows are not turned into anything.
    std::function<void()> FensterPlatzieren;
    // Whether the arrangement page may be left (it asks about unplaced
    // windows); unset, it may.
    std::function<bool()> AnordnungVerlassen;
    // Runs after a click in the room sketch made another face current (the
    // placement rebuilds its flashing combinations and redraws).
    std::function<void()> DachflaecheGewechselt;
    // Whether the current page may be left for another.
    bool PageControl1Changing();
    void PageControl1Change();

    TRaum* Raum = nullptr;
    TCADBase* Gebaeude = nullptr;
    TFlaeche* AktuelleDachflaeche = nullptr;
    TFlaeche* GebaeudeDachflaeche = nullptr;
    TFlaeche* Kniestockwand = nullptr;
    std::unique_ptr<TFlaeche> FlacheDachflaeche, FlacheGebaeudeflaeche;
    RPunkt Flachlegeversatz{};
    orviaassistent::TFensterauswahl Auswahl;
    bool Aktualisierung = false;
    bool Initialisierung = false;
    // The page shown last, and whether the change under way was asked already.
    int AktiveSeite = Projektdaten;
    bool SeitenwechselGeprueft = false;
    // The chosen window and accessory items (TSelItem, TSel2Item), owned;
    // SelTree shows them.
    std::unique_ptr<TVubBase> SelListe;
    // The picture of all sizes, for the position tree.
    QImage Groessenbild;

    // Makes the roof face of the room current (none: no face).
    void SetzeDachflaeche(TFlaeche* flaeche);
    // A click on a face of the room sketch: a wall or a face the building
    // does not hold does nothing, a face too steep for windows operated
    // from below shows why; true when the current face changed.
    bool DachflaecheAnklicken(TFlaeche* flaeche);
    // The roof faces of the room that the sketch can offer.
    bool DachflaecheWaehlbar(TFlaeche& flaeche);

    QTabWidget* PageControl1 = nullptr;
    // page "Projektdaten"
    QComboBox *eindeckung = nullptr, *rinnenmaterial = nullptr, *raumnutzung = nullptr;
    QRadioButton *hf = nullptr, *kf = nullptr;
    QLineEdit *EdRaumgrundflaeche = nullptr, *ProzentLF = nullptr, *lichtbedarf = nullptr, *EdWandfenster = nullptr,
              *Edit1 = nullptr;
    QLabel* Description1 = nullptr;
    // page "Fensterdaten"
    QComboBox *bedienung = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr,
              *ComboBox5 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel *LWaermedurchgangskoeffizient = nullptr, *LGesamtenergiedurchlaessigkeit = nullptr,
           *LSchalldaemmwert = nullptr, *LLichtdurchlaessigkeit = nullptr, *LWaermedurchgangswert = nullptr,
           *LSchallschutzklasse = nullptr, *LUVLichtDurchlaessigkeit = nullptr, *Preis = nullptr;
    // page "Fensterauswahl"
    QLineEdit *Neigung = nullptr, *Kniestockhoehe = nullptr;
    QComboBox* Neigungswahl = nullptr;
    TOrviaFensterGroesseComboBox* ComboBox6 = nullptr;
    QCheckBox *Aufkeilrahmen = nullptr, *EntireRoom = nullptr;
    TPaintPanel *PaintBox2 = nullptr, *PaintBox3 = nullptr;
    QWidget* SkizzenPlatz = nullptr; // where the sketches sit on the window choice page
    QPushButton *BitBtn2 = nullptr, *BitBtn5 = nullptr;
    QProgressBar *ProgressBar1 = nullptr, *RaumGauge = nullptr;
    struct TZeile {
        QRadioButton* radio = nullptr;
        QLabel *G = nullptr, *LG = nullptr, *anz = nullptr, *qm = nullptr, *LP = nullptr;
        QLineEdit* FMenge = nullptr;
    };
    std::array<TZeile, orviaassistent::Tabellenzeilen> Zeilen;
    QLabel* Description3 = nullptr;
    QGroupBox* TechnikBox = nullptr; // the technical data; shown on the article list too
    // page "Artikelliste" (OrviaArtikellisteU.cpp)
    QTreeWidget* SelTree = nullptr;
    QCheckBox *CheckBox6 = nullptr, *OnlySameKombi = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton *BitBtn7 = nullptr, *BitBtn4 = nullptr;
    // The article the accessories are for: the window of the item chosen in
    // the list, or the accessory chosen; the cascade's window stays its own.
    TOrviaPosition* ZubehoerFenster = nullptr;
    // page "Zubehör"
    QTreeView* zub = nullptr;
    QStandardItemModel* ZubModell = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QLabel* Label38 = nullptr;
    QPushButton *ZubOk = nullptr, *BitBtn8 = nullptr;
    orviazubehoer::TZubehoersuche Zubehoersuche;
    orviazubehoer::TZubehoerknoten Zubehoerbaum;
    // page "Standardkombinationen und freie Auswahl"
    TStandardkombiSeite* Standardseite = nullptr;
    QComboBox* KombiStdSize = nullptr;
    std::unique_ptr<TEindeckKombination> Standardkombination;

    // The article list: its top entries in their order, the entry of a
    // row, the row of an entry, the marked entries.
    std::vector<TQivPersistent*> ObersteArtikel();
    static TQivPersistent* EintragVon(const QTreeWidgetItem* knoten);
    QTreeWidgetItem* KnotenVon(TQivPersistent* eintrag) const;
    std::set<TQivPersistent*> Markierte() const;
    void Markiere(const std::vector<TQivPersistent*>& eintraege);
    // The selection rules of the article list (the focused row).
    void SelTreeChange();
    void CheckBox6Click();
    void OnlySameKombiClick();
    void BitBtn8Click();
    // The accessory tree for the article (none: ZubehoerFenster).
    void FuelleZubehoerbaum(TOrviaPosition* fenster = nullptr);
    void zubChange();
    // "Übernehmen": the accessory focused in zub onto the marked entries.
    void ZubOkClick();
    // "Löschen" of the article list: the marked entries.
    void Lschen1Click();
    // The operation box and the two boxes that clear the description.
    void bedienungEnter();
    void ComboBox2Enter();
    void ComboBox5Enter();
    void EdWandfensterEnter();
    // A caption clicked: its field takes the focus when it can.
    void Label39Click(QLabel* label);
    // The wedge-frame box: 16 cm side by side, the window choice again, the small sizes gone.
    void AufkeilrahmenClick();
    // A choice box with exactly one entry has nothing to choose.
    static void EinzelauswahlSperren(QComboBox* box);
    // "Löschen"/"Alle löschen" of the position tree ran.
    void PositionenGeloescht();
    // The question on leaving the arrangement page with unplaced windows.
    bool FragePlatzierung();

    // page "Fensteranordnung" and "gewählte Fenster platzieren" of the choice page
    TAnordnungsseite* Anordnung = nullptr;
    // The chosen rows become windows and proposals on the arrangement page
    // (what FensterPlatzieren runs).
    void PlatziereGewaehlteFenster();
    // The window closes: the flashing combinations forget the frame.
    void LoeseKombinationen();
    // "Artikel ins Projekt übernehmen": the planning of every roof face of
    // the room into the project and the article list into the room. A
    // failure raises with the message and leaves everything as it was.
    void BitBtn4Click();
    // Whether the item's window lies on a roof face of the room.
    bool IstPlatziert(TSelItem& item);

    // Lichtbedarf less wall windows, limited to the current face's share
    // unless the whole room is asked for, less the windows already planned.
    double BenoetigtesLicht() const;
    void NeigungChange();
    // The table for the one size in the size box.
    void ComboBox6ButtonClick();
    void EdRaumgrundflaecheExit();
    // The light area typed sets the share in per cent.
    void lichtbedarfExit();
    // Writes the model's state into the boxes.
    void ZeigeAuswahl();
    // The gauges of the window choice: placed and chosen light of the room
    // and of the current face against the demand.
    void AktualisiereLichtanzeigen();
    // The row of the control lights up (bold, blue on the window choice page).
    void Label25MouseMove(QWidget* control);
    void fontzuruecksetzen();
    // A click on a row's label or quantity toggles the row.
    void G01Click(QWidget* control);
    // Shows SelListe in SelTree.
    void FuelleSelTree();

    void PaintBox2Paint(QPainter& painter);
    void PaintBox3Paint(QPainter& painter);
    // The first face of the room under the point of the room sketch.
    TFlaeche* FlaecheBei(const QPoint& punkt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BaueProjektdaten();
    void BaueFensterdaten();
    void BaueFensterauswahl();
    void BaueWeitereSeiten();
    void BaueArtikelliste();
    void BaueZubehoer();
    // The sketches onto the page that shows them.
    void SetzeSkizzen(int seite);
    void ZeigeTechDaten();
    // The technical data of a window into their labels, each with its unit,
    // as the window data page and the article list both show them.
    void TechDatenZeigen(TOrviaFenster& fenster);
    void FMengeChange(int zeile);
    void LeereTabelle();
    // The windows of the room's faces between the model and the flat system.
    void FensterFlach(bool flach);
};
