#pragma once
// The roof point `TDachpunkt`: a point of the take-off where roof edges meet
// (a ridge end, a hip foot, a corner of the eaves ...). Its type is derived
// from the automatic edge types of the edge ends that meet there and a few
// tests on the adjacent areas (`KlassifiziereDachpunkt`); the project files
// its roof points by type in one `TDachpunktListe`, one `TDachpunktInfo`
// (the points of one type and their count) per roof-point type.
//
// The classification reads the edge ends at the point's position (their
// automatic types and their edges): the project hands them over as plain
// entries; a point may also hold them as its children, clones of the edge
// ends each holding a reference (not owned) to its edge.

#include "cad/Zellentabelle.h"
#include "cad/cadtypes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TKante;
class TKantenListe;
class TDachpunktListe;
class TDachpunkt;
class TKantenendenZellen;

// Roof points by cells of 1 mm, each with a rank, for the search of the
// point of least or greatest rank at a position: a cell is wider than the
// position tolerance, so only the 27 cells around the position can hold
// such a point.
class TDachpunktZellen {
public:
    void eintragen(TDachpunkt* punkt, quint64 rang);
    // Room for about that many points, so that filling does not grow the table.
    void reservieren(size_t anzahl)
    {
        m_zellen.reservieren(anzahl);
        m_alle.reserve(anzahl);
    }
    TDachpunkt* erster(const RPunkt& position) const
    {
        const Eintrag* e = suche(position, false);
        return e ? e->punkt : nullptr;
    }
    TDachpunkt* letzter(const RPunkt& position) const
    {
        const Eintrag* e = suche(position, true);
        return e ? e->punkt : nullptr;
    }
    // The rank of the point erster answers.
    std::optional<quint64> ersterRang(const RPunkt& position) const
    {
        const Eintrag* e = suche(position, false);
        return e ? std::optional<quint64>(e->rang) : std::nullopt;
    }

    // The cell of a position; none far out or not finite.
    using Zelle = TZellentabelle<int>::Zelle;
    static std::optional<Zelle> zelle(const RPunkt& p);
    // Cells of 1 mm centred on whole millimetres, where most corners lie:
    // the tolerance around such a corner stays in its cell.
    static qint64 zellindex(double v) { return qint64(std::floor(v * 1000 + 0.5)); }
    // Calls action on each cell that a point within the position tolerance
    // of p (that of IsAt, taken twice) can lie in: mostly one, never beyond
    // the neighbours of z, the cell of p.
    template <class Action>
    static void umgebung(const RPunkt& p, const Zelle& z, Action&& action)
    {
        const double k[3] = {p.X, p.Y, p.Z};
        qint64 von[3], bis[3];
        for (int i = 0; i < 3; ++i) {
            von[i] = std::max(z[size_t(i)] - 1, zellindex(k[i] - 2e-4));
            bis[i] = std::min(z[size_t(i)] + 1, zellindex(k[i] + 2e-4));
        }
        for (qint64 x = von[0]; x <= bis[0]; ++x)
            for (qint64 y = von[1]; y <= bis[1]; ++y)
                for (qint64 zz = von[2]; zz <= bis[2]; ++zz)
                    action(Zelle{x, y, zz});
    }

private:
    struct Eintrag {
        quint64 rang;
        TDachpunkt* punkt;
        RPunkt position; // the point's, read without a visit to it
    };
    const Eintrag* suche(const RPunkt& position, bool groesster) const;

    TZellentabelle<Eintrag> m_zellen;
    std::vector<Eintrag> m_alle;
    bool m_ohneZelle = false;
};

class TDachpunkt : public TPunkt {
    QIV_CLASS(TDachpunkt, TPunkt)
public:
    // Not temporary, type ptStart.
    TDachpunkt();
    explicit TDachpunkt(const RPunkt& position, bool temp = false);

    // The "Dachort" item of the context menu; owned by the menu.
    TMenuItem* DachortMenuItem = nullptr;
    std::function<void(TPopupMenu*)> AltesPopupEreignis;
    TDachPunktTyp Dachpunkttyp = ptStart;

    // Adds a clone of an edge end that meets here, holding the edge.
    void AddKantenende(TPunkt& ende, TKante* kante);
    // The edge held by child i, or none.
    TKante* KanteVon(int index) const;
    // Drops the edge references of the children (they are not owned).
    void EntferneKantenverweise();

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    TPopupMenu* GetPopupMenu() override;
    [[nodiscard]] TCADBase* Clone() override;
    void GetHint(QString& text, int level, bool kurz) override;
    void Assign(TCADBase& source) override;
    void SelectByKind(TMengenTyp kind) override;
    // Picking is the point's own (modes 0, 1, 3 and 4).
    void Paint(const QRect& rect, Canvas& canvas) override;
    TMengenTyp GetMengenTyp() override;
    void GetTypName(QString& text) override;
    void AufmassToXML(pugi::xml_node node) override;

private:
    void dachortPopup(TPopupMenu* sender);
};

// C(t): the children of the point whose automatic edge type is t.
qint32 CountKantenTyp(const TDachpunkt& punkt, TKantentyp typ);
// An edge end that meets at a roof point: the automatic edge type the end
// had when it was met there, and its edge.
struct TKantenende {
    TKantentyp typ;
    TKante* kante;
};
// Derives the type of a new roof point from the edge ends that meet there;
// the list holds the points already classified.
void KlassifiziereDachpunkt(TDachpunkt& punkt, std::span<const TKantenende> enden, TDachpunktListe& liste);
// The same with the point's children as the edge ends; their edge
// references are gone afterwards, whatever happens.
void KlassifiziereDachpunkt(TDachpunkt& punkt, TDachpunktListe& liste);

// The roof points of one type (its children, owned) and their count.
class TDachpunktInfo : public TCADBase {
    QIV_CLASS(TDachpunktInfo, TCADBase)
public:
    TDachpunktInfo() = default;
    explicit TDachpunktInfo(TDachPunktTyp typ) : Dachpunkttyp(typ) {}

    TDachPunktTyp Dachpunkttyp = ptStart;

    TDachpunkt* Punkt(int index) const;
    TPopupMenu* GetPopupMenu() override;
    [[nodiscard]] TCADBase* Clone() override;
    void GetHint(QString& text, int level, bool kurz) override;
    void Assign(TCADBase& source) override;
    // Nothing without points; else "Dachpunkte" with every point's element.
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
};

// The project's roof points by type: one info per roof-point type. Its own
// children are the points being collected, until they are filed.
// The edges of a typed edge list by the cells of their ends, for the edges
// of one type that end at a position, in list order; made for a list that
// does not change while it is used.
class TKantenendenZellen {
public:
    // The cells of a type are filled when it is first asked for: most
    // points ask for no edges, and most types are never asked for.
    explicit TKantenendenZellen(const TKantenListe& kanten);
    ~TKantenendenZellen();
    // Every edge of the type with an end within the position tolerance of
    // p, and possibly a few more, in their order in the type's list; false
    // when the cells cannot answer and the caller walks the whole list.
    bool amPunkt(TKantentyp typ, const RPunkt& p, std::vector<TKante*>& aus) const;

private:
    struct Daten;
    std::unique_ptr<Daten> m_daten;
};

// The areas of a project's buildings with their boxes, for the test whether
// a point lies inside one of them without a test of every area; made at the
// first question, for a project that does not change while it is used.
class TGebaeudeflaechen {
public:
    explicit TGebaeudeflaechen(TCADBase& projekt);
    ~TGebaeudeflaechen();
    // Whether PunktImInneren of some area of a building says yes.
    bool PunktImInneren(const RPunkt& p) const;

private:
    struct Daten;
    std::unique_ptr<Daten> m_daten;
};

class TDachpunktListe : public TCADBase {
    QIV_CLASS(TDachpunktListe, TCADBase)
public:
    TDachpunktListe();
    ~TDachpunktListe() override;

    std::array<std::unique_ptr<TDachpunktInfo>, DachpunktTypAnzahl> Infos;

    TDachpunktInfo* Info(TDachPunktTyp typ) const { return Infos[typ].get(); }
    // The first filed point at the position (types in order), or none.
    TDachpunkt* FindTypObjekt(const RPunkt& position) const;
    // The type of the filed point at the position; of several, the one of
    // the highest type; ptStart when there is none.
    TDachPunktTyp FindDachpunktTypAt(const RPunkt& position) const;
    // While set, the filed points are entered here as they are filed, each
    // ranked by its type and then its place in the info, and
    // FindDachpunktTypAt looks here instead of in every info.
    TDachpunktZellen* Abgelegte = nullptr;
    // While set, the classification takes the edges of a type that end at a
    // point from here instead of walking every edge of that type.
    const TKantenendenZellen* Kantenenden = nullptr;
    // While set, the classification asks it whether a point lies inside a building.
    const TGebaeudeflaechen* Gebaeudeflaechen = nullptr;

    TPopupMenu* GetPopupMenu() override;
    void SetSelected(bool value) override;
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
    void Verschieben(double dx, double dy, double dz) override;
    TCADBase* FindParent(const TCADBase* obj) override;
    void ResetModified() override;
    void CollectByTypGUID(const QUuid& guid, TCADObjektListe& list) override;
};
