#pragma once
// The polyline `TPolyLine`: an open chain of corners (its children, `TPunkt`
// in model coordinates, in drawing order) that the user draws on a face in
// the detail view, kept in the face's `Polylinien` list and saved with it.
// Drawn as a coloured stroke with a round marker at every corner; picked as
// a whole, by corner or by segment (the closing segment counts for picking).

#include "cad/cadtypes.h"

class TPolyLine : public TCADBase {
    QIV_CLASS(TPolyLine, TCADBase)
public:
    TPolyLine();

    qint32 Linienfarbe = 0;   // stroke colour (black)
    qint32 Punktfarbe = 255;  // marker colour, outline and fill (red)
    qint32 Linienbreite = 0;  // stroke width in pixels; 0 the thinnest line
    qint32 Punktgroesse = 4;  // marker diameter in pixels
    TFlaeche* TraegerFlaeche = nullptr; // the face drawn on; not owned, not streamed

    // Corner i, or none for an entry that is no point.
    TPunkt* Ecke(int index) const;

    // The base part, then Linienfarbe, Linienbreite, Punktfarbe, Punktgroesse.
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // The corners and the four drawing fields.
    void Assign(TCADBase& source) override;
    // Modes 0 and 5: a segment under the position answers the polyline, mode
    // 1 the segment's start corner; a corner itself answers first.
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    // Nothing for fewer than two corners; the canvas's pen and brush come back.
    void Paint(const QRect& rect, Canvas& canvas) override;
    void PaintInRect(const QRect& rect, Canvas& canvas, bool value) override;
};
