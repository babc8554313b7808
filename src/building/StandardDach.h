#pragma once
// The parametric standard buildings: `TStandardDach`, a building whose walls
// and roof faces its kind generates from a short list of values, and the six
// single-body kinds (shed, gable, hipped, half-hipped, pyramid, tower).
//
// A build (`KalkDach`) empties the building, keeps the values it was given in
// WerteArray, checks their count and ranges (answering in a
// TStandardDachKalkRec), places each face as a plane through its eaves line
// and solves the planes into polygons.

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Modellhilfen.h"

class QTextStream;

// The result of a build; the caller passes it zero-initialised.
struct TStandardDachKalkRec {
    quint8 Status = 0; // 0 no error, 1 wrong number of values, 2 value out of range or build failed
    QString Meldung;
    // The first offending value: one of the references handed to the build
    // (so the caller finds its input); none when the message is about no one value.
    double* Wert = nullptr;
};

enum TWertBedingung : quint8 {
    wbGroesserNull = 0,
    wbKleinerNull = 1,
    wbGroesserGleichNull = 2,
    wbKleinerGleichNull = 3,
    wbGleichNull = 4,
    wbWinkelUnter90 = 5,
    wbWinkelBis90 = 6,
};

// Whether the value meets the condition. A value that is not a finite number
// meets none: a NaN length would build corners without position.
bool ErfuelltBedingung(double wert, TWertBedingung bedingung);
// The condition's message, translated.
QString BedingungsMeldung(TWertBedingung bedingung);
// Checks the values in order; the first failing one is reported with
// Status 2, its reference and the condition's message.
void PruefeWerte(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, TWertBedingung bedingung);

// The child "Standardwerte" of a building element: one "Standardwert" per
// help line with the value of the same index ("0" for a missing one).
void SchreibeStandardwerte(pugi::xml_node element, const QString& klasse, const QString& hilfe,
                           const std::vector<double>& werte);

// One crease of a WETO section: overhang, pitch, height.
struct TCygniconXMLCrease {
    double Overhang = 0;
    double Pitch = 0;
    double Height = 0;
};
using TCygniconXMLCreases = std::vector<TCygniconXMLCrease>;
void WriteWetoSection(QTextStream& datei, double x, double y, const TCygniconXMLCreases& creases);

// A new face of a standard building (a plane through its eaves line), not
// yet added; mit90GradRegel marks a vertical roof face as auxiliary when the
// program option says so. An empty name stays empty, others are translated.
std::unique_ptr<TFlaeche> NeueStandardFlaeche(TFlaechenTyp typ, const RPunkt& position, double alpha, double beta,
                                              double gamma, double ueberstand, const char* name,
                                              bool mit90GradRegel = false);

class TStandardDach : public TDach {
    QIV_CLASS(TStandardDach, TDach)
public:
    // Every kind keeps its class.
    [[nodiscard]] TCADBase* Clone() override { return TCADBase::Clone(); }
    // The building element, then "Standardwerte" with one "Standardwert" per
    // help line ("0" for a missing value).
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    // Reads the stored faces and values; the building is not rebuilt.
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;

    // The base step every kind calls first: empties the building and its
    // original areas and copies the referenced values into WerteArray.
    virtual void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte);
    // Solving again by building anew from WerteArray, in the place and
    // direction the building has now (RefPoint and Grundwinkel follow every
    // move and turn), with the wall windows carried over and the areas
    // kept as the originals. A failed build leaves the building as it was
    // and raises the build's message. Without values the areas are solved
    // as any building's.
    void AusWertenNeuBerechnen();
    // During a build at the top of the layers (SchichtenAufbauen): moves a
    // roof plane by its layers; vertical planes, which bound the roof, and
    // every face outside such a build stay.
    void Heben(TFlaeche& flaeche) const;
    bool Angehoben() const { return m_hebung != nullptr; }
    // The values a build anew takes, from WerteArray.
    virtual std::vector<double> Bauwerte() const { return WerteArray; }
    // The numbered parameter help, one line per value; the kinds' class
    // functions are their static ParameterHilfe.
    virtual QString GetParameterHilfe() const = 0;

    // A section of the wall with the crease of the lower face and, when
    // given, of the upper one; nothing when a face or corner is missing.
    void WriteWetoSeite(QTextStream& datei, TFlaeche* wand, TFlaeche* unten, TFlaeche* oben);

    // The count check: false (Status 1 with the formatted message) when the
    // count is not the expected one. With erwartetZuerst the message takes
    // the expected number first.
    static bool PruefeAnzahl(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, size_t erwartet,
                             const char* meldung, bool erwartetZuerst);
    // One PruefeWerte call; true when the values pass.
    static bool PruefeGruppe(TStandardDachKalkRec& ergebnis, std::initializer_list<double*> werte,
                             TWertBedingung bedingung);

protected:
    // The build anew from WerteArray with every plane the kind raises moved
    // by the hebung; false without values.
    bool mitSchichtenAufbauen(const THebung& hebung);
    static bool pruefeAnzahl(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, size_t erwartet,
                             const char* meldung, bool erwartetZuerst)
    {
        return PruefeAnzahl(ergebnis, werte, erwartet, meldung, erwartetZuerst);
    }
    static bool pruefe(TStandardDachKalkRec& ergebnis, std::initializer_list<double*> werte,
                       TWertBedingung bedingung)
    {
        return PruefeGruppe(ergebnis, werte, bedingung);
    }
    // A new face (a plane through its eaves line) added to the building;
    // mit90GradRegel marks a vertical roof face as auxiliary when the
    // program option says so. An empty name stays empty.
    TFlaeche* neueFlaeche(TFlaechenTyp typ, const RPunkt& position, double alpha, double gamma, double ueberstand,
                          const char* name, bool mit90GradRegel = false);
    // The bounding planes by address and GUID, taken before the solving.
    using THilfsebenen = std::vector<std::pair<const TFlaeche*, TGUID>>;
    static THilfsebenen merkeHilfsebenen(std::initializer_list<TFlaeche*> ebenen);
    // Removes and frees the bounding planes that are still in the building
    // (the solving may have freed a vertical one already).
    void entferneHilfsebenen(const THilfsebenen& ebenen);

private:
    const THebung* m_hebung = nullptr;
};

// The shed roof: 8 values.
class TPultDach : public TStandardDach {
    QIV_CLASS(TPultDach, TStandardDach)
public:
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte) override;
};

// The gable roof: 10 values.
class TSattelDach : public TStandardDach {
    QIV_CLASS(TSattelDach, TStandardDach)
public:
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte) override;
};

// The hipped roof: 11 values. An error during its build is caught, answered
// with Status 2 and written to "crash.log" in the per-user log folder.
class TWalmDach : public TStandardDach {
    QIV_CLASS(TWalmDach, TStandardDach)
public:
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte) override;

private:
    void baue(TStandardDachKalkRec& ergebnis, const TWerteArray& werte);
};

// The half-hipped roof: 14 values; the higher eaves of the hip faces leave
// a gable wall below them.
class TKrueppelWalmDach : public TStandardDach {
    QIV_CLASS(TKrueppelWalmDach, TStandardDach)
public:
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte) override;
};

// The pyramid roof over a square plan: 4 values.
class TZeltDach : public TStandardDach {
    QIV_CLASS(TZeltDach, TStandardDach)
public:
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte) override;
};

// The regular n-sided tower: 5 values. It gives its faces their corners
// itself; more than 24 corners are set to 24 (in the value cell, not in
// WerteArray); fewer than three are refused.
class TTurmDach : public TStandardDach {
    QIV_CLASS(TTurmDach, TStandardDach)
public:
    static constexpr int MaxEcken = 24;
    static QString ParameterHilfe();
    QString GetParameterHilfe() const override { return ParameterHilfe(); }
    void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte) override;

private:
    // The two eaves corners of every face from the crossings of the eaves lines.
    void BildeEcken();
};

void RegisterStandardDachTypes();
