#pragma once
// The board plan of the tapered insulation in the drawing area: every board
// of every flat roof whose drainage check passed, filled by its thickness and
// labelled, with cut-outs, flat zones, lines and gullies, and the thickness
// under the mouse. Nothing is computed here but through the cache: one
// result per area under a fingerprint of everything it depends on, so a
// repaint recalculates only after a change.

#include "flatroof/fdgefaelledaemmungu.h"
#include "foundation/Canvas.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class TFlaeche;

struct TPlanEintrag {
    // The area's never-reused serial: a new area at a freed address is not
    // taken for the old one.
    quint64 Flaeche = 0;
    QString Schluessel;
    bool Gueltig = false;
    TE4Ergebnis Ergebnis;
};

struct TPlanTreffer {
    qint32 Eintrag = -1;
    qint32 Platte = -1;
    QPoint EckeA, EckeB, EckeC;
};

using TBildPunkte = std::vector<QPoint>;

void FdplattenplanInitialization();
void FdplattenplanFinalization();

// Fill colour of a thickness on the nine-stop scale between the bounds.
TColor DickenFarbe(double dicke, double dmin, double dmax);
// Sutherland–Hodgman against x ≥ x1, x ≤ x2, y ≥ y1, y ≤ y2.
TPRPolygon ClipPolygonRechteck(const TPRPolygon& polygon, double x1, double y1, double x2, double y2);
// The smallest and largest greatest thickness of the boards: 1e30 and −1e30
// without boards.
void PlattenDickenGrenzen(const TE4Ergebnis& ergebnis, double& dmin, double& dmax);
// A board's label: white above 60 % of the range (at equal bounds, the
// middle), else black.
TColor PlattenSchriftFarbe(double dicke, double dmin, double dmax);
// The label of a board over its points, h the text height: the name over
// the thickness when both fit, else the name alone when it fits; with
// `dickeOhneName` a board without a name shows its thickness alone.
void BeschrifteFlaeche(Canvas& c, const std::vector<QPoint>& punkte, const QString& name, const QString& dicke, int h,
                       bool dickeOhneName);
// The smallest and largest x and y of screen or page points (at least one).
void BildGrenzen(const std::vector<QPoint>& punkte, int& xmin, int& xmax, int& ymin, int& ymax);
// The same for plan points; all 0 without points.
void PlanGrenzen(const TPRPolygon& punkte, double& xmin, double& xmax, double& ymin, double& ymax);
// Outline colour of a board type and pen colour of a line kind.
TColor PlattentypFarbe(TGDPlattentyp typ);
TColor LinienFarbe(TGALinienArt art);

// The flat-roof areas of the current project's flat roofs, in order.
std::vector<TFlaeche*> GetFlachdachFlaechen();
QString GetPlanSchluessel(TFlaeche* flaeche, const TE4Eingabe& eingabe);
void MerkePlanErgebnis(TFlaeche* flaeche, const TE4Eingabe& eingabe, const TE4Ergebnis& ergebnis);
bool GetPlanErgebnis(TFlaeche* flaeche, TE4Ergebnis& ergebnis);
int FindePlanEintrag(TFlaeche* flaeche);
bool PunktAufDaemmflaeche(const TE4Ergebnis& ergebnis, double x, double y);
QString GefaelleMMText(double dicke);

// The three drawing hooks.
void ZeichneAlleGefaelleplaene(const QRect& rect, Canvas& canvas);
void ZeichneGefaelleObjekt(TFlaeche* flaeche, const QRect& rect, Canvas& canvas);
void GetGefaelleInfo(QString& text, int x, int y);

// For tests: the cache, the hit list, the number of calculations the cache
// ran, and a fault injected into the drawing.
const std::vector<TPlanEintrag>& GetPlanCache();
const std::vector<TPlanTreffer>& GetPlanTreffer();
int PlanBerechnungen();
void ResetPlanCache();
extern std::function<void()> PlanZeichnenFehlerHook;
