#pragma once
// The pitched-roof parts that carry their own geometry: the roof step
// `TSteigTritt`, the walkway `TLaufrost` with its walking surface
// `TLaufrostflaeche`, the snow-guard grille `TSchneefanggitter` and the
// snow-guard log `TSchneefangrundholz`. Each builds its areas in a local
// frame (X along the part, Y across, Z up, the anchor at the origin); the
// snapping and the turn with the area put them onto the roof.
//
// References to particular children (foot plate, tread, plates, walking
// surface) are read by child index whenever they are needed, so they hold
// after loading, copying and clearing alike. Copies come from the base's
// Clone: an empty part of the same class, then Assign.

#include "roofparts/Dachsystem.h"

// The walking surface of steps and walkways: an area that draws a 5 cm grid.
class TLaufrostflaeche : public TFlaeche {
    QIV_CLASS(TLaufrostflaeche, TFlaeche)
public:
    using TFlaeche::TFlaeche;
    [[nodiscard]] TCADBase* Clone() override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
};

class TSteigTritt : public TDachsystem {
    QIV_CLASS(TSteigTritt, TDachsystem)
public:
    TSteigTritt() = default;
    // Foot plate and tread at the origin.
    explicit TSteigTritt(TMitGeometrie);

    // Child 0 and child 1; none when the child is no area.
    TFlaeche* Fuss() const;
    TFlaeche* Tritt() const;

    void GetHint(QString& text, int level, bool kurz) override;
    TMengenTyp GetMengenTyp() override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
    void AnFlaecheAusrichten(const QRect& rect, Canvas* canvas, QPoint position) override;
    void AufRasterAusrichten(qint32 a, qint32 b) override;
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;

private:
    void baueGeometrie();
};

class TLaufrost : public TDachsystem {
    QIV_CLASS(TLaufrost, TDachsystem)
public:
    TLaufrost() = default;
    // Length and step in metres; the step is the greatest spacing of the
    // supports; art the take-off sub-type.
    TLaufrost(const QString& name, double laenge, double schritt, quint8 art);

    QString Name;
    quint8 Art = 0;
    double Laenge = 0;  // m
    double Schritt = 0; // m

    // Child 0, the list of foot plates, and child 1, the walking surface.
    TCADBase* Fuesse() const;
    TFlaeche* Lauf() const;
    // The foot plates in order; the areas only.
    std::vector<TFlaeche*> Fussplatten() const;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void Assign(TCADBase& source) override;
    void GetHint(QString& text, int level, bool kurz) override;
    TMengenTyp GetMengenTyp() override;
    double GetLaenge() const override { return Laenge; }
    void Paint(const QRect& rect, Canvas& canvas) override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
    void AnFlaecheAusrichten(const QRect& rect, Canvas* canvas, QPoint position) override;
    void AufRasterAusrichten(qint32 a, qint32 b) override;
    void AufmassToXML(pugi::xml_node node) override;
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;

private:
    void baueGeometrie();
};

// The most gaps between the supports of one walkway (500 m at the usual
// 0.5 m); a longer walkway or a finer step (a damaged file) gets its
// supports farther apart than the step.
constexpr int LaufrostMaxFelder = 1000;

// The base of both snow guards: length (0 = fit to the laying grid) and row.
// It has no stream level of its own: the descriptors of both snow guards
// name TDachsystem as their parent.
class TSchneesicherung : public TDachsystem {
public:
    using inherited = TDachsystem;

    double Laenge = 0; // m
    qint32 Reihe = 0;

    void Assign(TCADBase& source) override;
    TMengenTyp GetMengenTyp() override;
    // As laid: the length of its area's edge from corner 0 to corner 3
    // (an automatic length is worked out on the laying grid), else Laenge.
    double GetLaenge() const override;
    void AnFlaecheAusrichten(const QRect& rect, Canvas* canvas, QPoint position) override;
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;

protected:
    TSchneesicherung() = default;
    virtual quint8 Untertyp() const = 0;
    // The children built anew at the origin from the given length.
    virtual void baueGeometrie(double laenge) = 0;
    // The level 1 hint: number and the length of the edge from corner 0 to
    // corner 3 of the area.
    QString laengenHinweis(TFlaeche* flaeche) const;
    // Where the line crosses the boundaries of the area's laying cells, each
    // place once, sorted by X, Y and Z rounded to four decimals.
    std::vector<RPunkt> zellgrenzen(const RRaumgerade& gerade) const;
    // The second and the second-to-last of at least three crossings; false
    // and a line in the log with fewer.
    bool innereGrenzen(const RRaumgerade& gerade, RPunkt& erster, RPunkt& letzter) const;
};

class TSchneefanggitter : public TSchneesicherung {
    QIV_CLASS(TSchneefanggitter, TSchneesicherung)
public:
    TSchneefanggitter() = default;
    TSchneefanggitter(double laenge, qint32 reihe);

    // Child 0, the upright grille.
    TFlaeche* Gitter() const;

    void GetHint(QString& text, int level, bool kurz) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
    void AufRasterAusrichten(qint32 a, qint32 b) override;

protected:
    quint8 Untertyp() const override { return dsssSchneefanggitter; }
    void baueGeometrie(double laenge) override;

private:
    // The bars every 5 cm between the grille's ends, as model segments.
    std::vector<std::pair<RPunkt, RPunkt>> staebe() const;
};

class TSchneefangrundholz : public TSchneesicherung {
    QIV_CLASS(TSchneefangrundholz, TSchneesicherung)
public:
    TSchneefangrundholz() = default;
    explicit TSchneefangrundholz(double laenge);

    void GetHint(QString& text, int level, bool kurz) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
    void AufRasterAusrichten(qint32 a, qint32 b) override;

protected:
    quint8 Untertyp() const override { return dsssSchneefangRundholz; }
    void baueGeometrie(double laenge) override;
};

void RegisterLaufanlageTypes();
