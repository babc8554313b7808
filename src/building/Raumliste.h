#pragma once
// The attic rooms of a building: `TRaum`, the floor polygon of one room of
// the attic storey with its use, the wall and roof areas that enclose it
// (its children, owned) and a data-pool node for what is planned in it;
// and `TRaumliste`, the building's list of rooms (its children, owned).
// Rooms are derived from the building's horizontal section above the
// attic floor, split along the project's marked lines, numbered per use
// and drawn in the section view.

#include "cad/aufmasskonstanten.h"
#include "cad/cadtypes.h"

#include <functional>
#include <memory>

class TDach;
class TFlaeche;
class TVubBase;

class TRaum : public TCADBase {
    QIV_CLASS(TRaum, TCADBase)
public:
    static constexpr quint8 ClassVersion = 1;

    // The stream's constructor: an empty floor polygon, no edges, new lists.
    TRaum();
    ~TRaum() override;
    // A room of a section polygon (cloned) at the floor level, 2.5 m high,
    // of unknown use, with its edges.
    static std::unique_ptr<TRaum> CreateRaum(const TFlaeche& polygon, double fussbodenhoehe);

    // References other parts attach to the room; not owned, not streamed.
    std::unique_ptr<TCADBase> Verweise;
    // The floor polygon at the attic floor level; never none.
    std::unique_ptr<TFlaeche> Grundflaeche;
    double Raumhoehe = 2.5;
    double Fussbodenhoehe = 0;
    TRaumnutzung Raumnutzung = rnUnbekannt;
    // The sides of the floor polygon as edges (TKante); rebuilt by Refresh.
    std::unique_ptr<TCADBase> Kanten;
    // What is planned in the room; owned with its children and streamed.
    std::unique_ptr<TVubBase> Daten;

    // Marks the room modified only when the use changes.
    void SetRaumnutzung(TRaumnutzung nutzung);
    // Builds the room's walls and roof pieces from the roof areas over it
    // (its own, else its building's); nothing without a current project or
    // when its building is not found there.
    void BaueRaum();
    // The use's name, a blank and the number, as the section view labels it.
    QString GetBeschriftung() const;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void SetSelected(bool value) override;
    // The edges from the floor polygon's sides; the areas numbered, roof
    // areas and the others each from 1.
    void Refresh() override;
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
    // The areas, the floor polygon and the edges, each once.
    void Verschieben(double dx, double dy, double dz) override;
    void Drehen(const RPunkt& zentrum, double ax, double ay, double az) override;
    void DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az) override;
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    // Only in the section view, by RaumAnzeigemodus.
    void Paint(const QRect& rect, Canvas& canvas) override;

private:
    void neueKanten();
};

class TRaumliste : public TCADBase {
    QIV_CLASS(TRaumliste, TCADBase)
public:
    TRaumliste() = default;
    // The inherited refresh, then the rooms numbered 1, 2, 3 ... per use.
    void Refresh() override;
    // Cuts every room's floor polygon along the project's marked lines; the
    // pieces become the rooms at the floor level, numbered and built. The
    // project's marked lines are emptied when a room fell apart.
    void TeileRaeume(double fussbodenhoehe);
};

// The rooms of the building's section at attic floor level + room-cut
// height, into its (empty) room list: holes become cut-outs of the rooms
// around them, the rooms are numbered and built.
void ErstelleRaeume(TDach& dach);

// What the section view draws of the rooms: 0 or 1 walls and roof areas,
// 3 walls, 4 roof areas, other values neither; all but 1 also the floor
// polygon with its label. The room planning sets 3, the planner's picture 1.
extern quint8 RaumAnzeigemodus;
// The rooms are drawn and picked in a section view, and in any view while
// the room planning shows them (stage 3), so that its tool finds a room.
bool RaeumeInSchnittansicht();
bool RaeumeSichtbar();

// Told of a room with planned windows just before it is parted into new
// rooms, which do not take over what was planned; the room planning of the
// main window sets it.
extern std::function<void(const TRaum&)> RaumGeometrieWarnung;
