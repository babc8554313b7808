#pragma once
// The dormer kinds whose faces get their corners directly instead of being
// cut out of planes: trapezoid, barrel, eyebrow and bat-wing. Each builds
// in build coordinates (x along the front, y into the roof, z up) and keeps
// what the placement needs: reference points, dormer point and connection
// edges.

#include "building/Gaube.h"

#include <array>

// The trapezoid dormer: a middle face between two side faces that reach
// out at the eaves and narrow to the roof break at the back.
class TTrapezgaube : public TGaube {
    QIV_CLASS(TTrapezgaube, TGaube)
public:
    static constexpr quint8 ClassVersion = 1;

    TTrapezgaube() { benenne(); }

    // The width of the roof break of the last build; the fitting narrows to it.
    double BreiteDachbruch = 0;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void WriteWetoXML(QTextStream& datei) override;
    [[nodiscard]] TCADBase* Clone() override;
    TFlaeche* GetGrundriss() override { return nullptr; }
    bool ContainsPunkt(const RPunkt& p) override;
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau) override;
    // Runs the middle face's side edges onto the roof and narrows the break.
    void FitToDachflaeche(TFlaeche* flaeche1, TFlaeche* flaeche2) override;

    // The faces the WETO element describes; none when the area is gone.
    TFlaeche* Mittelflaeche() const;
    TFlaeche* Seitenflaeche(bool links) const;

protected:
    std::vector<std::pair<int, int>> traufschnittEcken() const override;
};

// The barrel dormer: an arc of twelve faces over four walls.
class TTonnenGaube : public TGaube {
    QIV_CLASS(TTonnenGaube, TGaube)
public:
    TTonnenGaube() { benenne(); }

    QString GetParameterKuerzel() override;
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau) override;

    // The front arc of width b and rise s: radius, opening angle (degrees)
    // and the seven points (x, z) from the left foot to the top, feet at z 0.
    struct Bogen {
        double R = 0;
        double Theta0 = 0;
        std::array<RPunkt, 7> P{};
    };
    static Bogen BerechneBogen(double b, double s);

protected:
    int traufschnittMindestflaechen() const override { return 15; }
    bool traufschnittMoeglich() const override;
    std::vector<std::pair<int, int>> traufschnittEcken() const override;
};

// The eyebrow dormer: two cosine flanks and a flat middle face.
class TSchweifgaube : public TGaube {
    QIV_CLASS(TSchweifgaube, TGaube)
public:
    TSchweifgaube() { benenne(); }

    TFlaeche* GetGrundriss() override { return nullptr; }
    bool ContainsPunkt(const RPunkt&) override { return false; }
    // Never cut into the eaves: the build always clears the flag.
    void SchneideTraufeFrei() override {}
    QString GetParameterKuerzel() override;
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau) override;

    // The steepest flank that is allowed (degrees).
    static constexpr double MaxFlankenwinkel = 75;
    // Flank width e, the least flank width for the height, and the flank's
    // steepest angle (degrees), for total width B, middle width Bs, height H.
    struct Flanke {
        double e = 0;
        double eMin = 0;
        double Winkel = 0;
    };
    static Flanke BerechneFlanke(double B, double Bs, double H);

protected:
    bool eigeneFuesse() const override { return true; }
};

// The bat-wing dormer: a convex top arc between two concave foot arcs.
class TFledermausGaube : public TGaube {
    QIV_CLASS(TFledermausGaube, TGaube)
public:
    TFledermausGaube() { benenne(); }

    TFlaeche* GetGrundriss() override { return nullptr; }
    bool ContainsPunkt(const RPunkt&) override { return false; }
    // Never cut into the eaves: the build always clears the flag.
    void SchneideTraufeFrei() override {}
    QString GetParameterKuerzel() override;
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau) override;

    // The front curve of width b and apex height h (b > 2h > 0), in the
    // front plane as (x, 0, z): top radius, the arcs' angles (degrees), the
    // joints of the arcs, and the right half's points from the apex to the foot.
    struct Kurve {
        double R = 0;
        double Alpha1 = 0;
        double Alpha2 = 0;
        RPunkt X1, X2;
        std::array<RPunkt, 13> Q{};
    };
    static Kurve BerechneKurve(double b, double h);

protected:
    bool eigeneFuesse() const override { return true; }
};

void RegisterGaubenArtenDirekt();

// The barrel, eyebrow and bat-wing dormer: roofs of flat strips along a
// curve, whose seams are no edges of the roof.
bool IstGeschwungeneGaube(const TCADBase& gebaeude);
