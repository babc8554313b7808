#pragma once
// Valley (low) lines and movement joints drawn into a flat-roof area in its
// detail view, gullies at a valley line, and emergency overflows set through
// the parapet. The area is drawn flattened; clicks are taken back into plan
// coordinates through an affine map fitted to three of its corners.

#include "foundation/cadfunctions.h"

#include <QColor>
#include <QLine>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QPainter;
class TDach;
class TFlachDach;
class TFlachdachLinie;
class TFlaeche;
class TGully;
class TMassen;
class TMouseFunction;
class TNotueberlauf;

// What the drainage-parts dialog gives these tools; its own dialog sets them.
// Without one a standard gully is 100 mm and editing changes nothing.
struct TEntwaesserungsteilDienste {
    std::function<std::unique_ptr<TGully>()> ErzeugeGullyStandard;
    std::function<bool(TGully&)> BearbeiteGully;
    std::function<bool(TNotueberlauf&)> BearbeiteNotueberlauf;
};
TEntwaesserungsteilDienste& EntwaesserungsteilDienste();

// The snap radius in pixels: twice the snap range, at least 12.
int FlachdachFangradius();

class TFlachdachLinienHelfer {
public:
    TMassen* Fenster = nullptr;
    std::unique_ptr<TFlachdachLinie> Linie; // being placed; none in delete mode
    TFlaeche* Flaeche = nullptr;
    bool StartGesetzt = false;
    RPunkt Start;
    // The rubber band from the start to the snapped mouse, drawn as an overlay.
    std::optional<QLine> Band;
    QColor BandFarbe;
    bool BandGestrichelt = false;

    TFlachDach* GetFlachdach() const;
    bool BerechneAbbildung();
    RPunkt BildschirmZuGrundriss(double x, double y) const;
    QPoint GrundrissZuBildschirm(double X, double Y) const;
    bool FangePunkt(int x, int y, RPunkt& p);

    void MausKlick(int button, int shift, int x, int y);
    void MausBewegt(int shift, int x, int y);
    void Zuruecksetzen(TMouseFunction* sender);
    void LoeschenMausKlick(int button, int shift, int x, int y);
    void LoeschenMausBewegt(int shift, int x, int y);

    void Zeichnen(QPainter& painter) const;

private:
    double m_sg[9] = {}; // X, Y, Z = a·x + b·y + c of the screen position
    double m_gs[6] = {}; // x = a·X + b·Y + c, y = d·X + e·Y + f
};

TFlachdachLinienHelfer& GetFlachdachLinienHelfer();

// Places the line (or, with none, deletes one) on the detail view's flat-roof area.
void StarteFlachdachLinienWerkzeug(TMassen& fenster, std::unique_ptr<TFlachdachLinie> linie, QAbstractButton* button);

// 0 start, 1 end, 2 both ends, 3 middle, -1 none.
int FrageGullyAnKehle(double laenge);
// The answer the gully dialog remembers (0 .. 4).
int& GullyAntwort();
// A replaceable run of the gully dialog, for tests: the answer as FrageGullyAnKehle gives it.
std::function<int(double laenge)>& GullyDialogHook();

bool HatGullyAmPunkt(TDach* gebaeude, const RPunkt& punkt);
void SetzeGullyAnPunkt(TDach* gebaeude, TFlaeche* flaeche, const RPunkt& punkt);

class TNotueberlaufWerkzeug {
public:
    TMassen* Fenster = nullptr;
    std::unique_ptr<TNotueberlauf> Offen; // not yet placed
    TFlaeche* Flaeche = nullptr;
    QPointer<QAbstractButton> Button;
    bool Gesetzt = false; // an overflow was placed in this run

    void MausKlick(int button, int shift, int x, int y);
    void MausBewegt(int shift, int x, int y);
    void Ende(TMouseFunction* sender);
};

TNotueberlaufWerkzeug& GetNotueberlaufWerkzeug();
void StarteNotueberlaufWerkzeug(TMassen& fenster, std::unique_ptr<TNotueberlauf> ueberlauf, QAbstractButton* button);
QString NotueberlaufHinweis();
