#pragma once
// The settings dialogs of the Schuppen, Rechteck and Spitzwinkel coverings
// without their window: the fields as the dialog shows them, the handlers
// that fill them from the face's pitch, and Bearbeiten, which fills them
// from the face's settings and stores them back. The initialisation pass
// runs them unshown; gui shows the same model in its form.

#include <QString>
#include <QStringList>
#include <functional>

class TFlaeche;
class TAltdeutschFlaechenInfo;
class TAltdeutschModell;
class TBogenschnittModell;
class TSchuppenModell;
class TRechteckModell;
class TSpitzwinkelModell;

// A drop-down list: the entries and the chosen index (-1 for none).
struct TAuswahlFeld {
    QStringList Eintraege;
    int Index = -1;

    QString Text() const { return Index >= 0 && Index < Eintraege.size() ? Eintraege[Index] : QString(); }
    // Selects the entry with the text; false (selection unchanged) when absent.
    bool Waehle(const QString& text);
};

// Shows a model modally; true when the user confirmed. Unset means the
// model runs unshown.
template <class Modell>
using TZeigeForm = std::function<bool(Modell&)>;

class TSchuppenModell {
public:
    TSchuppenModell();

    TAuswahlFeld Schuppendeckung; // "Varsin", "Talschiefer"
    QString Dachneigung;          // "%.2f"
    QString Hmin;                 // minimum lap of the chosen size
    QString MinGebh;
    QString MaxGebh;
    QString Zulaessig;            // the recommended sizes, each followed by a blank
    TAuswahlFeld Steinschuppen;
    TAuswahlFeld Deckrichtung;    // "Links", "Rechts"

    void DachneigungChange();
    void DachneigungEnter();
    void DachneigungExit();
    void SteinschuppenExit();
    // True when it stored: unshown, or confirmed.
    bool Bearbeiten(TFlaeche& flaeche, const TZeigeForm<TSchuppenModell>& zeigen = {});

    static const QStringList& Groessen();
    static const QStringList& Ueberdeckungen();

private:
    void groessenSetzen(unsigned empfohlen, unsigned waehlbar, int vorwahl);
    QString m_gemerkteNeigung;
};

class TRechteckModell {
public:
    TRechteckModell();

    TAuswahlFeld Steinformat; // "Rechteck", "Coquettes", "Octogones"
    QString Dachneigung;
    QString Zulaessig;
    TAuswahlFeld Gewaehlte;
    QString Erforderlich;     // required head lap in mm
    TAuswahlFeld Fugenbreite; // "3 mm" to "6 mm"
    // The picture the chosen shape shows: 0 Rechteck, 1 Coquettes, 2 Octogones.
    int Bild = 0;

    void SteinformatChange();
    void DachneigungExit();
    bool Bearbeiten(TFlaeche& flaeche, const TZeigeForm<TRechteckModell>& zeigen = {});

    static const QStringList& Groessen();

private:
    void groessenSetzen(unsigned groessen, int vorwahl);
};

class TSpitzwinkelModell {
public:
    QString Dachneigung;
    QString Abschnitt;  // cut length of the chosen format in mm
    QString Zulaessig;
    TAuswahlFeld Gewaehltes;

    void DachneigungExit();
    void GewaehltesformatChange();
    // Always shown: without a window there is nothing to confirm.
    bool Bearbeiten(TFlaeche& flaeche, const TZeigeForm<TSpitzwinkelModell>& zeigen);

    static const QStringList& Formate();
    static QString AbschnittVon(const QString& format);
};

class TBogenschnittModell {
public:
    TBogenschnittModell();

    TAuswahlFeld Bogenschnitt; // "30x30", "25x25"
    QString Dachneigung;
    QString Mingebh;           // the course rise that is stored
    QString Gleichort;         // course rise of equal verges
    QString Zulaessig;
    TAuswahlFeld Gewaehlteh;
    QString Minh, Mins;
    QString Fersenversatz = QStringLiteral("5");
    TAuswahlFeld Deckrichtung; // "Links", "Rechts"
    // The form is on screen; only then does a format change give the hint.
    bool AufDemBildschirm = false;

    void BogenschnittChange();
    void DachneigungEnter();
    void DachneigungChange();
    void GewaehltehChange();
    // True when stored: unshown, or confirmed; only a shown dialog runs the pass.
    bool Bearbeiten(TFlaeche& flaeche, const TZeigeForm<TBogenschnittModell>& zeigen = {});

    static const QStringList& Hoehen();

private:
    void auswerten(bool hinweisImmer);
    QString m_gemerkteNeigung;
};

// The dialogs open now, one per kind; the pass leaves a face alone whose
// dialog is computing it.
extern TSchuppenModell* SchuppenForm;
extern TRechteckModell* Rechteckform;
extern TSpitzwinkelModell* Spitzwinkelform;
extern TBogenschnittModell* BogenschnittForm;

// The windows gui installs for a shown Bearbeiten; unset without gui.
struct TSchieferFormHooks {
    std::function<bool(TAltdeutschModell&)> Altdeutsch;
    std::function<bool(TBogenschnittModell&)> Universal;
    std::function<bool(TSchuppenModell&)> Schuppen;
    std::function<bool(TRechteckModell&)> Rechteck;
    std::function<bool(TSpitzwinkelModell&)> Spitzwinkel;
};
extern TSchieferFormHooks SchieferFormHooks;

// The pitch field's text as the dialogs write it ("%.2f").
QString SchieferNeigungsText(double neigung);
// A share of the area in per cent: at most one decimal ("60", "33,3").
QString SchieferAnteilText(double prozent);
// Computed ratios as the dialogs write them ("%.3f").
QString SchieferDreiStellen(double x);
// The bits a to b, both included.
unsigned SchieferBitsVonBis(int a, int b);
// The pitch limits of a dialog: false, after the message, when the pitch
// is below the minimum or not below 90°.
bool SchieferNeigungErlaubt(double neigung, int minimum);
