#pragma once
// The small tool windows beside the outline tools: a free ground plan, a
// free flat roof and free help lines are typed edge by edge as direction
// and length. The dialog only computes the next corner and hands it to its
// tool as if it had been clicked; the tool builds the edge.

#include "foundation/cadfunctions.h"
#include "foundation/ui/BaseFormU.h"

#include <QPointF>

#include <cmath>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPunkt;
class TWinkelKreis;

// The outline state of one dialog, read and written by its tool.
struct TUmrissZustand {
    // End of the last edge, start of the next; X below -10000: none yet.
    RPunkt FLetzterPunkt{-12000, 0, 0};
    bool FLaengeGesetzt = false;   // the user typed the length since the last edge
    bool FRichtungGesetzt = false; // the user set the direction since the last edge
    bool FInAktualisierung = false; // coupled fields are being updated
    bool FOffenHalten = false;      // the finish command keeps the dialog open
    bool HatStart() const { return FLetzterPunkt.X >= -10000; }
};

// The end of an edge of length laenge from start, the direction in degrees
// counter-clockwise from +X in plan.
RPunkt UmrissEndpunkt(const RPunkt& start, double laenge, double richtung);
// The direction of the offset (x, y) in degrees, in (-90, 270]; components
// within 0.0001 of zero count as zero.
double VersatzRichtung(double x, double y);
// The rubber band's direction from start to the mouse on the screen (y
// down), degrees counter-clockwise from +X in (-180, 180]: up 90, left 180,
// down and on the start -90; GanzeGrad rounds it, ties to even.
double GummibandWinkelRoh(QPointF start, QPointF maus);
inline double GanzeGrad(double w) { return std::nearbyint(w); }
inline double GummibandRichtung(QPointF start, QPointF maus) { return GanzeGrad(GummibandWinkelRoh(start, maus)); }
// The key filter of the numeric fields: the character to insert for c in a
// field holding text, or a null character when the key is refused.
QChar UmrissZeichen(QChar c, const QString& text);

class TUmrissDialog : public TNoxBaseForm {
    Q_OBJECT
public:
    TUmrissZustand Zustand;

    TWinkelKreis* WinkelKreis1;
    QLineEdit* Wandrichtung;
    QLineEdit* vsX = nullptr; // none in the help-line dialog
    QLineEdit* vsY = nullptr;
    QComboBox* Wandlaenge;
    TBitBtn* BitBtn1; // create the next edge
    TBitBtn* BackBtn; // "Letzte löschen"
    TBitBtn* BitBtn2; // finish

    // Set by the tool: the corner goes to it (the main window's construction
    // point), the point the last click hit (read and cleared by the create
    // operation), the step back and the finish command.
    std::function<void(const RPunkt&)> PunktLiefern;
    TPunkt** FangPunkt = nullptr;
    std::function<void()> Zurueck;
    std::function<void()> Beenden;

    // Create the next edge; false when an error was shown.
    bool BitBtn1Click();
    void BackBtnClick();
    void BitBtn2Click();
    void WinkelKreis1Changed();
    void WandrichtungChange();
    void WandlaengeChange();
    void vsChange(QLineEdit* sender);

    // The numbers of the fields (text that is no number reads as 0).
    double Laenge() const;
    double Richtung() const;
    // The length text and the dial set without touching the flags (the
    // tools' clicks); the old values come back through Zurueckstellen.
    struct TGemerkt {
        QString laenge;
        double richtung;
    };
    TGemerkt Merken() const;
    void Setzen(const QString& laenge, double richtung);
    void Zurueckstellen(const TGemerkt& g) { Setzen(g.laenge, g.richtung); }
    void LaengeFokussieren();

protected:
    TUmrissDialog(QWidget* parent, const char* name, const QString& titel, bool mitVersatz);
    // The numeric fields get the key filter; the form sees every key first.
    void Zahlenfeld(QLineEdit* feld);
    // Lays out the common controls with the dialog's own rows between the
    // direction and the buttons.
    void Aufbauen(const QString& richtungText, const QString& laengeText, const QString& knopf1,
                  const QString& knopf2, class QGridLayout* eigene);
    // The length text as the edge's length: the help line evaluates it.
    virtual bool LaengeAuswerten(QString& fehler);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool Taste(int key, Qt::KeyboardModifiers mods);
    void VersatzAusRichtung();
    // The field texts are changed by the dialog itself: the handlers return.
    class Aktualisierung;
};

class TFreierGrundrissForm : public TUmrissDialog {
    Q_OBJECT
public:
    explicit TFreierGrundrissForm(QWidget* parent = nullptr);
    QLineEdit* Edit2;        // eaves height
    QComboBox* Dachneigung;
    QComboBox* UeberStand;
    QPushButton* Button1;    // the pitch calculator
    void Button1Click();
    void DachneigungExit();
    void UeberStandExit();
};

class TFlachDachForm : public TUmrissDialog {
    Q_OBJECT
public:
    explicit TFlachDachForm(QWidget* parent = nullptr);
    QLineEdit* Edit2; // top of the structural deck
    QComboBox* cbKantentyp;
    QGroupBox* gbAttika;
    QGroupBox* gbOrtgang;
    QGroupBox* gbTraufe;
    QGroupBox* gbAufgWand;
    QGroupBox* gbAbdeckung;
    QLineEdit* edAttikaHoehe;
    QLineEdit* edAttikaBreite;
    QLineEdit* edSchenkellaengeinnen;
    QLineEdit* edSchenkellaengeaussen;
    QLineEdit* edProfilneigung;
    QLineEdit* edUeberstandSchenkelInnen;
    QLineEdit* edUeberstandSchenkelAussen;
    QLineEdit* edBreitederOrtgangBlende;
    QComboBox* cbRinnenTyp;
    QComboBox* cbRinnengroesse;
    QLineEdit* edAnschlusshoehe;
    QLineEdit* edWandhoehe;
    QLabel* lbRandausbildung = nullptr;
    QComboBox* cbRandausbildung = nullptr;
    QLabel* lbAttikahoeheBelag = nullptr;
    QLineEdit* edAttikahoeheBelag = nullptr;

    void cbKantentypChange();
    bool GetRandausbildung() const;
    double GetAttikahoeheBelag() const;

private:
    void CreateRandFelder(class QGridLayout* gitter, int zeile);
};

class TFreieHilfslinieForm : public TUmrissDialog {
    Q_OBJECT
public:
    explicit TFreieHilfslinieForm(QWidget* parent = nullptr);

protected:
    bool LaengeAuswerten(QString& fehler) override;
};

// The polyline dialog of the detail view: direction, offsets and length of
// the next segment; its points are flat points of the detail face.
class TPolyLineForm : public TUmrissDialog {
    Q_OBJECT
public:
    explicit TPolyLineForm(QWidget* parent = nullptr);
};
