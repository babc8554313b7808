#pragma once
// The standard flat roofs: nine plan shapes built from lists of walls of
// given length and turn. A wall's length change moves its neighbours so the
// shape keeps its right angles.

#include "building/Flachdach.h"
#include "cad/Flachdachwand.h"

#include <vector>

class TStdFlachdach;

struct TStdFlachdachWandDef {
    double Laenge;  // outer length, m
    double Winkel;  // turn against the previous wall, degrees, clockwise positive
    TFlachdachWandTyp Wandtyp;
};

class TStdFlachdachWand : public TFlachdachwand {
    QIV_CLASS(TStdFlachdachWand, TFlachdachwand)
public:
    explicit TStdFlachdachWand(double ueberstand = 0) : TFlachdachwand(ueberstand) {}
    TStdFlachdachWand(TStdFlachdach* vorlage, double laenge, double winkel);

    double Laenge = 0;
    double Winkel = 0;
    TStdFlachdach* Vorlage = nullptr; // not owned, not streamed
    bool LaengeWirdGesetzt = false;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // The wall's element with its length and turn.
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;

    // Through the template's outline rule; kept only when the template accepts it.
    void SetLaenge(double value);
    // Stores the length without touching the outline.
    void SetzeLaengeAnzeige(double value);
};

class TStdFlachdach : public TFlachDach {
    QIV_CLASS(TStdFlachdach, TFlachDach)
public:
    QString Vorlagenname;
    bool Beschaeftigt = false; // not streamed

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // The flat roof's element names the shape ("Vorlage", the class) and
    // its template name; read back, the walls are the shape's walls again.
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void Assign(TCADBase& source) override;

    // Empties the template and builds it from the wall definitions.
    void CreateVorlage(const QString& vorlagenname, const QString& name, double deckhoehe,
                       const std::vector<TStdFlachdachWandDef>& waende);
    // The outline after wall k's length goes from alt to neu; false when refused.
    virtual bool BuildUmriss(TStdFlachdachWand& wand, double alt, double neu);
    // The inner roof area in m², inside the parapets.
    double BerechneInnenflaeche();
    TStdFlachdachWand* Wand(int index);
    int WandAnzahl();

protected:
    // Whether wall k's length change moves its joint with the next wall
    // (else the one with the previous wall).
    virtual bool StossZumNaechsten(int) const { return true; }
    // Moves corners of wand and wand2 (0 and 1 or 2 and 3) and the whole
    // third wall by v, when both walls keep their direction.
    bool verschiebeStoss(TStdFlachdachWand& wand, bool wandVorne, TStdFlachdachWand& dritte,
                         TStdFlachdachWand& wand2, const RPunkt& v);
    bool verschiebe(int k, double delta, bool zumNaechsten);
};

#define HUBRIN_STD_FLACHDACH(Klasse)                                                    \
    class Klasse : public TStdFlachdach {                                               \
        QIV_CLASS(Klasse, TStdFlachdach)                                                \
    public:                                                                             \
        Klasse();                                                                       \
        [[nodiscard]] TCADBase* Clone() override;                                       \
        void CreateDefault();                                                           \
        bool BuildUmriss(TStdFlachdachWand& wand, double alt, double neu) override;     \
    }

// The joint between walls 3 and 0 of the rectangle never moves.
class TRechtEckFlachdach : public TStdFlachdach {
    QIV_CLASS(TRechtEckFlachdach, TStdFlachdach)
public:
    TRechtEckFlachdach();
    [[nodiscard]] TCADBase* Clone() override;
    void CreateDefault();
    bool BuildUmriss(TStdFlachdachWand& wand, double alt, double neu) override;

protected:
    bool StossZumNaechsten(int k) const override;
};
HUBRIN_STD_FLACHDACH(THFlachdach);
HUBRIN_STD_FLACHDACH(TPFlachdach);
HUBRIN_STD_FLACHDACH(TFFlachdach);
HUBRIN_STD_FLACHDACH(TEFlachdach);
HUBRIN_STD_FLACHDACH(TZFlachdach);
HUBRIN_STD_FLACHDACH(TTFlachdach);
HUBRIN_STD_FLACHDACH(TUFlachdach);
HUBRIN_STD_FLACHDACH(TLFlachdach);
