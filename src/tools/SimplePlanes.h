#pragma once
// Single planes ("Einzelflächen"): one roof face given by a handful of
// measures of a named triangle or quadrilateral kind, the missing ones solved
// from a chosen combination of known values, and the face built from them in
// a plane tilted by the pitch. The solvers work on the editor's field texts
// (through TEingabeFelder, by value name); the editor itself is in
// tools/ui/EinzelflaechenU.

#include "cad/cadtypes.h"
#include "foundation/SysUtils.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TEingabeFelder;
class TFlaeche;
class QWidget;

class ESimplePlane : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ESimplePlane"); }
    bool InheritsFrom(const QString& name) const override
    {
        return name == QLatin1String("ESimplePlane") || Exception::InheritsFrom(name);
    }
};

enum TSimplePlaneType : quint8 {
    sptUnknown, sptDreieck1, sptDreieck2, sptDreieck3, sptDreieck4, sptDreieck5, sptRechteck, sptTrapez1,
    sptTrapez2, sptRaute, sptPara, sptFreieFlaeche, sptReserved2, sptReserved3, sptReserved4, sptReserved5,
    sptReserved6,
};
QString SimplePlaneTypName(TSimplePlaneType typ);

enum TSimplePlaneDreieckWert { spdwA, spdwb, spdwc, spdwalpha, spdwbeta, spdwgamma, spdwh, spdwa1, spdwa2, spdwNeigung };
enum TSimplePlaneViereckWert {
    spvwa, spvwb, spvwc, spvwd, spvwalpha, spvwbeta, spvwgamma, spvwdelta, spvwha, spvwhb, spvwf, spvwe, spvwa1,
    spvwa2, spvwNeigung,
};
extern const char* const DreieckWertNamen[10];
extern const char* const ViereckWertNamen[15];

// One known-value combination: sets of value indexes.
struct TWertRec {
    TSimplePlaneType Typ;
    quint16 Fest;      // fixed at 90 degrees
    quint16 Verborgen; // hidden in the editor
    quint16 Bekannt;   // typed by the user
};
extern const std::array<TWertRec, 20> DreieckWertTabelle;
extern const std::array<TWertRec, 21> ViereckWertTabelle;
// The rows of a kind, in table order.
std::vector<const TWertRec*> WertRecsFuer(TSimplePlaneType typ);
// "a, b, Gamma, Dachneigung": the names of Fest and Bekannt in index order.
QString BekannteWerteText(const TWertRec& row);
// The message of a solve whose values give no face.
QString SimplePlaneNichtBerechenbar();

class TSimplePlane : public TCADBase {
    QIV_CLASS(TSimplePlane, TCADBase)
public:
    static constexpr quint8 ClassVersion = 1;
    TSimplePlane();
    ~TSimplePlane() override;

    std::unique_ptr<TFlaeche> Flaeche;
    TSimplePlaneType Typ = sptUnknown;
    double Neigung = 45;
    std::function<void(TSimplePlane&)> OnChange;
    std::function<TCADBase*(TSimplePlane&)> OnFlaecheErzeugt;

    virtual TSimplePlaneType GetTyp() const { return Typ; }
    virtual void SetTyp(TSimplePlaneType typ);
    virtual void DoChange();
    // Builds the face; the result of OnFlaecheErzeugt, else the plane.
    virtual TCADBase* CreateFlaeche();
    // The corners in the plane's own XY plane (before the tilt); none for a
    // kind without a face.
    virtual std::vector<RPunkt> Ecken() const { return {}; }
    // The editor's field texts the solver reads and writes (by value name);
    // none: the solver does nothing.
    TEingabeFelder* Felder = nullptr;
    // The combination chosen in the editor; null when the kind has none.
    const TWertRec* AktuelleWerte = nullptr;
    // The sketch and preview must be redrawn (set by the editor).
    std::function<void()> NeuZeichnen;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
    void Paint(const QRect& rect, Canvas& canvas) override;

protected:
    // A new empty face of type ftDach, overhang 0.
    void neueFlaeche();
    // The face from corners in the XY plane, tilted by the pitch.
    void flaecheAus(const std::vector<RPunkt>& ecken);
};

class TSimplePlaneDreieck : public TSimplePlane {
    QIV_CLASS(TSimplePlaneDreieck, TSimplePlane)
public:
    TSimplePlaneDreieck() = default;
    // Null for a kind that is no triangle.
    static std::unique_ptr<TSimplePlaneDreieck> Create(TSimplePlaneType typ);
    // a, b, c, alpha, beta, gamma, h, a1, a2.
    std::array<double, 9> Werte{};
    void DoChange() override {}
    TCADBase* CreateFlaeche() override;
    std::vector<RPunkt> Ecken() const override;
    // Solves from the known values of the current combination. False, with
    // the message and nothing changed, when the values give no triangle.
    bool Berechne();
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void Assign(TCADBase& source) override;
    // The value's field name in the editor.
    static QString FeldName(int index);
    void Vorgaben(TSimplePlaneType typ);
};

class TSimplePlaneViereck : public TSimplePlane {
    QIV_CLASS(TSimplePlaneViereck, TSimplePlane)
public:
    TSimplePlaneViereck() = default;
    static std::unique_ptr<TSimplePlaneViereck> Create(TSimplePlaneType typ);
    // Storage order: a, b, c, d, alpha, beta, gamma, delta, e, f, ha, hb, a1, a2.
    std::array<double, 14> Werte{};
    // The value of an index (index order differs from storage order).
    double& Wert(int index);
    double Wert(int index) const { return const_cast<TSimplePlaneViereck*>(this)->Wert(index); }
    TCADBase* CreateFlaeche() override;
    std::vector<RPunkt> Ecken() const override;
    bool Berechne();
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void Assign(TCADBase& source) override;
    static QString FeldName(int index);
    void Vorgaben(TSimplePlaneType typ);
};

class TSimplePlaneFrei : public TSimplePlane {
    QIV_CLASS(TSimplePlaneFrei, TSimplePlane)
public:
    TSimplePlaneFrei();
    bool Editieren = false;
    quint8 Flags = 0;
    std::vector<RPunkt> Ecken() const override { return {{0, 0, 0}, {0, 1.414213562373095, 0}, {1, 1.414213562373095, 0}, {1, 0, 0}}; }
    void Assign(TCADBase& source) override;
};

void RegisterSimplePlanes();
