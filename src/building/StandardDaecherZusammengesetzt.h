#pragma once
// The standard buildings built in more than one pass: both mansard kinds (a
// lower hipped body cut at the kink, an upper roof on top), the L-shaped
// building (one pass), the three-gable and T-shaped buildings (two bodies
// solved apart and joined through the project's intersection) and the
// barrel roof (faces given their corners directly). These five have no
// single eaves ring to solve again at the top of their layers: their layer
// solving builds them anew with raised planes.

#include "building/StandardDach.h"

// The mansard roof with its upper faces' eaves on the kink: 10 values.
class TMansarddachTyp1 : public TStandardDach {
    QIV_CLASS(TMansarddachTyp1, TStandardDach)
public:
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte) override;
    // Its own roof element: one section per side with the lower and the upper face.
    void WriteWetoXML(QTextStream& datei) override;
    bool SchichtenAufbauen(const THebung& hebung) override { return mitSchichtenAufbauen(hebung); }
    std::vector<double> Bauwerte() const override;
};

// The mansard roof whose upper faces stand on upright boards on the kink,
// with their own overhangs and eaves height: 13 values.
class TMansarddachTyp2 : public TStandardDach {
    QIV_CLASS(TMansarddachTyp2, TStandardDach)
public:
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte) override;
    void WriteWetoXML(QTextStream& datei) override;
    bool SchichtenAufbauen(const THebung& hebung) override { return mitSchichtenAufbauen(hebung); }
    std::vector<double> Bauwerte() const override;
};

// Two hipped wings at a right angle, solved in one pass: 17 values.
class TWinkelbau : public TStandardDach {
    QIV_CLASS(TWinkelbau, TStandardDach)
public:
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte) override;
};

// The main house with a gable wing of its own eaves height: 18 values.
// Always named "Haupthaus".
class T3GiebelBau : public TStandardDach {
    QIV_CLASS(T3GiebelBau, TStandardDach)
public:
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte) override;
    bool SchichtenAufbauen(const THebung& hebung) override { return mitSchichtenAufbauen(hebung); }
};

// The main house with an annex in front of it: 15 values.
class TTBau : public TStandardDach {
    QIV_CLASS(TTBau, TStandardDach)
public:
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte) override;
    // Its areas are no planes the intersection could solve again: it is built anew.
    void Ausmitteln() override { AusWertenNeuBerechnen(); }
    bool SchichtenAufbauen(const THebung& hebung) override { return mitSchichtenAufbauen(hebung); }
};

// The barrel roof over its length along Y, optionally splayed into a cone
// towards the back: 5 values.
class TTonnendach : public TStandardDach {
    QIV_CLASS(TTonnendach, TStandardDach)
public:
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte) override;
    // Its areas are no planes the intersection could solve again: it is built anew.
    void Ausmitteln() override { AusWertenNeuBerechnen(); }
    bool SchichtenAufbauen(const THebung& hebung) override { return mitSchichtenAufbauen(hebung); }
};

// Joins the partner's faces into the building through the project's
// intersection, in a temporary empty project made current for the time of
// the join; the two are listed in the order given. The partner is freed
// with the temporary project, the building never is, and the previous
// current project is current again however the join ends (an error of the
// intersection is passed on).
void VerschneideGebaeude(TDach& gebaeude, std::unique_ptr<TDach> partner, bool gebaeudeZuerst);

// The mansard pages give the kink as its rise above the eaves (value 6) and
// kind 2's upper eaves as their rise above the kink (value 9); a mansard's
// WerteArray keeps the page's values. Turns them into the heights above
// ground that the build takes.
void MansardHoehenVonSeite(double& traufhoehe, double& knick, double* obereTraufe);

void RegisterZusammengesetzteDaecher();
