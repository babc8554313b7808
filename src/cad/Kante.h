#pragma once
// The roof edge `TKante`: the straight piece between two points that bounds
// one roof area or is shared by two, with its edge type (the effective type
// of its start point). The project rebuilds its edges from the corners of its
// areas after every change and files them by type in one `TKantenListe`,
// which holds one `TKantenTypInfo` (the edges and metres of one type) per
// edge type. A type the user picks in the edge's menu goes back into the
// corners of the areas, so that it survives the next rebuild.

#include "cad/cadtypes.h"

#include <array>
#include <bitset>
#include <functional>
#include <vector>

class TKante : public TCADBase {
    QIV_CLASS(TKante, TCADBase)
public:
    static constexpr quint8 ClassVersion = 1;

    TKante();
    // Clones of both points (their own Clone) and the two area references.
    TKante(TPunkt* start, TPunkt* ende, TFlaeche* flaeche1, TFlaeche* flaeche2);
    ~TKante() override;

    // The "Kantentyp" item of the context menu; owned by the menu.
    TMenuItem* KantentypMenuItem = nullptr;
    std::function<void(TPopupMenu*)> AltesPopupEreignis;
    // Drawing colour; clNone = the colour of the edge type.
    TColor Farbe = clNone;
    std::unique_ptr<TPunkt> StartPunkt;
    std::unique_ptr<TPunkt> EndPunkt;
    // The area whose corners produced the edge, and the one that shares it.
    TFlaeche* Flaeche1 = nullptr;
    TFlaeche* Flaeche2 = nullptr;
    // A pen style (TPenStyle) of its own for edges that model parts draw;
    // 0 = as the drawing chooses.
    quint8 Linienstil = 0;

    // The effective edge type of the start point.
    TKantentyp GetKantentyp() const;
    // The automatic type of the start point; no modified mark.
    void SetKantentyp(TKantentyp typ);
    // The end opposite the one at the position; none when neither is there.
    TPunkt* GetAnderenPunkt(const RPunkt& position) const;
    // At an end or strictly between them.
    bool EnthaeltPunkt(const RPunkt& position) const;
    // The line through both ends; answers the length.
    double GetGerade(RRaumgerade& gerade) const;
    double Laenge() const;
    RPunkt GetMitte() const;
    // Degrees in [0, 180) against the horizontal of area 1 (which = 1) or
    // area 2 (any other value) laid flat; 0 when the edge is no edge of it.
    double GetWinkelInFlaeche(int which);
    // The model point of the edge nearest to the screen position.
    void PunktAnBildschirmPos(RPunkt& result, const QRect& rect, int x, int y);
    // The user's choice: into the start point, the corners of both areas,
    // the project's list of user-typed edges and the list of the new type.
    void SetKantentypManuell(TKantentyp typ);
    void KantentypItemClick(TMenuItem* item);

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    TPopupMenu* GetPopupMenu() override;
    double GetNeigung() override;
    void SetAufmassAusgabe(bool value) override;
    void SetWindsog(bool value) override;
    [[nodiscard]] TCADBase* Clone() override;
    void GetHint(QString& text, int level, bool kurz) override;
    void Assign(TCADBase& source) override;
    double GetMenge(bool all) override;
    void Verschieben(double dx, double dy, double dz) override;
    void SelectByKind(TMengenTyp kind) override;
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    TMengenTyp GetMengenTyp() override;
    void GetTypName(QString& text) override;
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void AufmassToXML(pugi::xml_node node) override;

private:
    void kantentypPopup(TPopupMenu* sender);
    void addKantentypItem(TKantentyp typ, bool standard, TKantentyp effektiv);
    // Writes a changed take-off or wind-suction flag back into the corners.
    void flagZurueck(bool value, void (TCADBase::*setter)(bool));
};

// The edge types offered in the menu of an edge of each automatic type.
using TKantentypMenge = std::bitset<KantentypAnzahl>;
const TKantentypMenge& KantentypAlternativen(TKantentyp automatisch);

// The edges of one edge type (its children, owned) and their total length.
class TKantenTypInfo : public TCADBase {
    QIV_CLASS(TKantenTypInfo, TCADBase)
public:
    TKantenTypInfo() = default;
    explicit TKantenTypInfo(TKantentyp typ) : Kantentyp(typ) {}

    TKantentyp Kantentyp = ktStart;

    TKante* Kante(int index) const;
    TPopupMenu* GetPopupMenu() override;
    [[nodiscard]] TCADBase* Clone() override;
    void GetHint(QString& text, int level, bool kurz) override;
    void Assign(TCADBase& source) override;
    // Nothing without edges; else "Kanten" with every edge's element.
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
};

// The project's edges by type: one info per edge type; no children of its own.
class TKantenListe : public TCADBase {
    QIV_CLASS(TKantenListe, TCADBase)
public:
    TKantenListe();
    ~TKantenListe() override;

    std::array<std::unique_ptr<TKantenTypInfo>, KantentypAnzahl> Infos;

    TKantenTypInfo* Info(TKantentyp typ) const { return Infos[typ].get(); }
    // Calls action on every edge, type by type in list order.
    void ForEachKante(const std::function<void(TKante&)>& action) const;
    // The same without a call through std::function per edge.
    template <class Action>
    void FuerJedeKante(Action&& action) const
    {
        for (const auto& info : Infos)
            for (int i = 0; i < info->Count(); ++i)
                if (TKante* k = info->Kante(i))
                    action(*k);
    }
    // The first edge (types in order) with the position at an end or strictly between.
    TKante* FindKanteAn(const RPunkt& position) const;
    // Merges duplicate and overlapping edges type by type; the merged edge
    // records the second area.
    void VereinigeKanten();

    TPopupMenu* GetPopupMenu() override;
    void SetSelected(bool value) override;
    [[nodiscard]] TCADBase* Clone() override;
    void GetHint(QString& text, int level, bool kurz) override;
    void Assign(TCADBase& source) override;
    void Verschieben(double dx, double dy, double dz) override;
    TCADBase* FindParent(const TCADBase* obj) override;
    void ResetModified() override;
    void Refresh() override;
    void CollectByTypGUID(const QUuid& guid, TCADObjektListe& list) override;
};

// Nothing when the points are at one position; else a new edge of the area
// into the info of its type, out of the take-off when p1 is.
void AddKanteZuListe(TKantenListe& liste, TFlaeche* flaeche, TPunkt* p1, TPunkt* p2);

// FindKanteAn through a plan grid over the list's edges, for a list that
// grows only through AddKante while the search is used (BoxVorauswahl off:
// the list's own walk).
class TKantenSuche {
public:
    explicit TKantenSuche(TKantenListe& liste);
    ~TKantenSuche();
    TKante* FindKanteAn(const RPunkt& position) const;
    // AddKanteZuListe into the list, and the new edge into the search.
    void AddKante(TFlaeche* flaeche, TPunkt* p1, TPunkt* p2);

private:
    bool mitRaster() const;
    struct Daten;
    std::unique_ptr<Daten> m_daten;
};

// The edges of many areas, merged as VereinigeKanten merges them before they
// become objects: an edge that another takes in is never made, and the
// merge reads plain positions instead of the edges' point objects.
class TKantenEntwuerfe {
public:
    // An edge from two corners, or one of a list's edges, while it is merged.
    struct Entwurf {
        RPunkt s, e; // its ends, grown by the merge
        TPunkt* p1 = nullptr;
        TPunkt* p2 = nullptr;
        TFlaeche* f1 = nullptr;
        TFlaeche* f2 = nullptr;
        bool gewachsen = false; // took another in
        bool weg = false;       // taken in by another
        bool leer = false;      // an entry without both ends: kept as it is
    };

    TKantenEntwuerfe();
    ~TKantenEntwuerfe();
    // What AddKanteZuListe would file, as a draft of its type.
    void Add(TFlaeche* flaeche, TPunkt* p1, TPunkt* p2);
    // Merges the drafts type by type, as VereinigeKanten merges the edges.
    void Vereinigen();
    // The drafts not taken in, as edges into the infos of their types, type
    // by type in their order; without those weglassen answers true for.
    // The drafts are gone afterwards.
    void InListe(TKantenListe& liste, const std::function<bool(TKantentyp, const Entwurf&)>& weglassen = {});

private:
    std::vector<std::vector<Entwurf>> m_typen;
};
// One "Kante" element per edge of the info, with both ends and both areas.
void SaveListToXML(TKantenTypInfo& info, pugi::xml_node node);

// Edges cannot be deleted from the take-off: disables the base menu's delete item.
void DeaktiviereLoeschen(TPopupMenu* menu);
// The rebuild request of the model: the current project modified, the
// redraw queued (the caller's menu and object may go with the rebuild).
void FordereNeuaufbauAn();
