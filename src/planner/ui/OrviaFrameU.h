#pragma once
// The roof-window assistant's frame: the project data, window data and
// window choice pages over the rules of TFensterauswahl. The frame only
// shows the model's state; while it writes the boxes (`Aktualisierung`)
// their signals are blocked, so programmatic changes do not cascade.

#include "planner/OrviaAssistent.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QTabWidget;
class TAnordnungsseite;
class TCADBase;
class TFlaeche;
class TRaum;

class TOrviaFrame : public QWidget {
    Q_OBJECT
public:
    explicit TOrviaFrame(QWidget* parent = nullptr);
    ~TOrviaFrame() override;

    // Loads the catalogue when this run has not (its failure propagates),
    // stores an unknown room use as living room, takes the largest roof
    // face of the room and fills every page.
    void Start(TRaum* raum, TCADBase* gebaeude, int eindeckungIndex);
    // "weiter": the next page.
    void BitBtn1Click();

    TRaum* Raum = nullptr;
    TCADBase* Gebaeude = nullptr;
    TFlaeche* AktuelleDachflaeche = nullptr;
    orviaassistent::TFensterauswahl Auswahl;
    bool Aktualisierung = false;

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
    QComboBox *Neigungswahl = nullptr, *ComboBox6 = nullptr;
    QCheckBox *Aufkeilrahmen = nullptr, *EntireRoom = nullptr;
    struct TZeile {
        QRadioButton* radio = nullptr;
        QLabel *G = nullptr, *LG = nullptr, *anz = nullptr, *qm = nullptr, *LP = nullptr;
        QLineEdit* FMenge = nullptr;
    };
    std::array<TZeile, orviaassistent::Tabellenzeilen> Zeilen;

    // page "Fensteranordnung" and "gewählte Fenster platzieren" of the choice page
    TAnordnungsseite* Anordnung = nullptr;
    QPushButton* BitBtn2 = nullptr;
    // The chosen rows become windows and proposals; then the arrangement page.
    void BitBtn2Click();
    // The window closes: the flashing combinations forget the frame.
    void LoeseKombinationen();

    // Lichtbedarf less wall windows, limited to the current face's share
    // unless the whole room is asked for.
    double BenoetigtesLicht() const;
    void NeigungChange();
    void EdRaumgrundflaecheExit();
    // Writes the model's state into the boxes.
    void ZeigeAuswahl();

private:
    void BaueProjektdaten();
    void BaueFensterdaten();
    void BaueFensterauswahl();
    void BaueFensteranordnung();
    void ZeigeTechDaten();
    void FMengeChange(int zeile);
};
