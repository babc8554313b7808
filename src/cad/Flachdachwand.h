#pragma once
// The wall of a flat roof `TFlachdachwand`: a wall area along one edge of a
// flat-roof area, a parapet, verge, eaves or rising wall. It carries the
// dimensions of all four kinds; the kind selects which are used. The
// temporary faces of a solved parapet are walls of this class as well.

#include "cad/Flaeche.h"
#include "foundation/SysUtils.h"

HUBRIN_DECLARE_EXCEPTION(EInvalidRinnenTyp, Exception);
HUBRIN_DECLARE_EXCEPTION(EInvalidRinnenGroesse, Exception);

// The values the template panel and the area editor change together.
struct TFlachdachwandEigenschaften {
    quint8 Wandtyp = fdwtAttika;
    double Attikahoehe = 0.5;
    double Attikabreite = 0.36;
    double BreitederOrtgangBlende = 0.2;
    qint32 RinnenTyp = 0;
    qint32 RinnenGroesse = 0;
    double Anschlusshoehe = 0.5;
    double Wandhoehe = 0.5;
};

// Kinds, gutter shape and size equal, the lengths within 1e-9.
bool GleicheWandEigenschaften(const TFlachdachwandEigenschaften& a, const TFlachdachwandEigenschaften& b);

// The parts of a gutter size index 0..5 (4, 5, 6, 7, 8, 10); 0 for any other.
int GetRinnenTeilung(int index);
// "%d - teilig" with those parts.
QString GetRinnenGroesseText(int index);

class TFlachdachwand : public TFlaeche {
    QIV_CLASS(TFlachdachwand, TFlaeche)
public:
    static constexpr quint8 ClassVersion = 3;

    // The overhang is always 0; the argument serves the area creators.
    explicit TFlachdachwand(double ueberstand = 0);

    TFlachdachWandTyp Wandtyp = fdwtAttika;
    quint8 Randausbildung = 0; // 0 "Dachrandabschluss", 1 "WieWandanschluss"
    double AttikahoeheBelag = 0; // 0 = not given
    double Attikahoehe = 0.5;
    double Attikabreite = 0.36;
    double SchenkelInnen = 0;
    double SchenkelAussen = 0;
    double Profilneigung = 0;
    double UeberstandSchenkelInnen = 0;
    double UeberstandSchenkelAussen = 0;
    double BreitederOrtgangBlende = 0.2;
    qint32 RinnenTyp = 0;     // 0 half-round, 1 box
    qint32 RinnenGroesse = 0; // index into the gutter size table
    double Anschlusshoehe = 0.5;
    double Wandhoehe = 0.5;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;

    void SetWandtyp(TFlachdachWandTyp value);
    void SetRandausbildung(quint8 value);
    void SetAttikahoeheBelag(double value);
    void SetAttikahoehe(double value);
    void SetAttikabreite(double value);
    void SetSchenkelInnen(double value);
    void SetSchenkelAussen(double value);
    void SetProfilneigung(double value);
    void SetUeberstandSchenkelInnen(double value);
    void SetUeberstandSchenkelAussen(double value);
    void SetBreiteDerOrtgangBlende(double value);
    // Raise for values outside 0..1 and 0..5, before anything is stored.
    void SetRinnenTyp(qint32 value);
    void SetRinnenGroesse(qint32 value);
    void SetAnschlusshoehe(double value);
    void SetWandhoehe(double value);

    [[nodiscard]] TFlachdachwandEigenschaften GetEigenschaften() const;
    // Gutter values out of range are skipped without a word.
    void SetEigenschaften(const TFlachdachwandEigenschaften& e);

private:
    void setzeWert(double& feld, double value);
};
