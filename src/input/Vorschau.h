#pragma once
// The page previews: one view state per preview paint box, the paint that
// keeps the program's drawing state, the turning by mouse, and the view bar.

#include <QString>

class Canvas;
class QRect;
class QPoint;
class QWidget;
class TDach;

class TVorschauWinkel {
public:
    QWidget* Box = nullptr;
    qint32 Alpha = 0;
    qint32 Beta = -90;
    qint32 Gamma = 0;
    bool Verdeckt = false;   // hide hidden lines
    bool Pruefmodus = false; // "Prüfung 3D" pressed
    QString Hinweis;         // the box's hint as designed
    bool HinweisGesichert = false;
};

// The box's state, created on first lookup with the start angles of its name.
TVorschauWinkel& GetVorschauWinkel(QWidget* box);
// Forgets the state of a box that goes.
void VergissVorschauWinkel(QWidget* box);
// The angles of a view button (Tag 0 to 6) into the state; others leave them.
void SetzeVorschauAnsicht(TVorschauWinkel& w, int tag);
// Alpha follows the vertical, Gamma the horizontal drag; Alpha stays in -180 ... 0.
void VorschauDrehen(TVorschauWinkel& w, const QPoint& delta);
// Paints the object fitted into the rectangle in the state's angles; the
// drawing state and the current project are as before afterwards, also
// when the paint throws. A building that is no dormer shows the origin.
void VorschauMalen(TDach& objekt, const TVorschauWinkel& w, const QRect& rechteck, Canvas& canvas, bool verdeckt);
// The view bar of a preview above it, once per box: six views, "Prüfung 3D"
// on the five dormer pages with a live check, and the hidden-lines box.
void CreateVorschauKnoepfe(QWidget* seite, QWidget* box);
// Whether the box's page offers the check view and the live check.
bool HatGaubenpruefung(const QString& boxName);
// The window's own font for a group on an input page, whose font is larger.
void BehalteFensterschrift(QWidget* w);
