#pragma once
// Penetrations of the flat-roof membrane (`TDurchdringung`), the vent pipe
// and ventilator parts of older projects that become penetrations on
// reading (`TDunstrohr`, `TLuefter`), and the lines drawn on a flat roof
// (`TFlachdachTieflinie`, `TFlachdachBewegungsfuge`).

#include "roofparts/Flachdachsystem.h"

enum TDurchdringungForm : quint8 { dfRund, dfRechteckig };
enum TDurchdringungConnection : quint8 { dcBahn, dcFluessigkunststoff };
enum TDurchdringungKind : quint8 { dkDunstrohr, dkLuefter, dkSonstige };

class TDurchdringung : public TFlachdachsystem {
    QIV_CLASS(TDurchdringung, TFlachdachsystem)
public:
    static constexpr quint8 ClassVersion = 1;

    TDurchdringung() = default;
    explicit TDurchdringung(double groesseMm);

    quint8 Form = dfRund;
    double Width = 0;
    double Length = 0;      // 0 = Width
    double FlangeSize = 0;  // 0 = not given
    double FlangeLength = 0; // 0 = FlangeSize
    quint8 Connection = dcBahn;
    quint8 Kind = dkSonstige;
    double Angle = 0; // degrees counterclockwise, rectangular only

    // The part rebuilt at its place from its fields.
    void NeuAufbauen();
    // The angle taken from the outline, so that it follows a turned part.
    void WinkelAktualisieren();
    // A round penetration in place of an old vent pipe or ventilator; none
    // for any other part.
    static std::unique_ptr<TDurchdringung> AusAltemTeil(TCADBase* teil);

    bool IsFreiVerschiebbar() override { return false; }
    void BuildGeometrie() override;
    void ReadProduktXML(pugi::xml_node node) override;
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void Assign(TCADBase& source) override;
    [[nodiscard]] TCADBase* Clone() override;
    void GetHint(QString& text, int level, bool kurz) override;
    TMengenTyp GetMengenTyp() override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void AufmassToXML(pugi::xml_node node) override;
};

// The vent pipe and the ventilator of older projects: a circle of radius
// Size; they differ only in name, colour and take-off kind.
template <class T>
class TAltesDurchdringungsteil : public TFlachdachsystem {
public:
    TAltesDurchdringungsteil() = default;
    explicit TAltesDurchdringungsteil(double groesseMm);
    void BuildGeometrie() override;
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
    void GetHint(QString& text, int level, bool kurz) override;
    TMengenTyp GetMengenTyp() override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
};

class TDunstrohr : public TAltesDurchdringungsteil<TDunstrohr> {
    QIV_CLASS(TDunstrohr, TFlachdachsystem)
public:
    using TAltesDurchdringungsteil::TAltesDurchdringungsteil;
    static QString Kurzname();
    static TMengenTyp Mengentyp();
    static constexpr TColor Farbe = 0xFF0000;
};

class TLuefter : public TAltesDurchdringungsteil<TLuefter> {
    QIV_CLASS(TLuefter, TFlachdachsystem)
public:
    using TAltesDurchdringungsteil::TAltesDurchdringungsteil;
    static QString Kurzname();
    static TMengenTyp Mengentyp();
    static constexpr TColor Farbe = 0x00FF00;
};

// A line on the flat-roof area: a strip of width Size from the position
// along (DX, DY, DZ).
class TFlachdachLinie : public TFlachdachsystem {
    QIV_CLASS(TFlachdachLinie, TFlachdachsystem)
public:
    static constexpr quint8 ClassVersion = 1;

    TFlachdachLinie() = default;
    explicit TFlachdachLinie(double groesseMm);

    double DX = 0, DY = 0, DZ = 0;

    virtual TColor GetFarbe() { return 0xFF0000; }
    virtual quint8 GetLinienArt() { return 0; }

    void SetStartEnde(const RPunkt& start, const RPunkt& ende);
    // The vector taken from the strip, so that it follows a moved line.
    void RichtungAktualisieren();
    [[nodiscard]] RPunkt GetStartpunkt() const { return TPunkt::GetPosition(); }
    RPunkt GetEndpunkt();
    double GetLaenge();

    void BuildGeometrie() override;
    void ReadProduktXML(pugi::xml_node node) override;
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void Assign(TCADBase& source) override;
    TMengenTyp GetMengenTyp() override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    // Lines have no take-off entry.
    void AufmassToXML(pugi::xml_node) override {}
};

class TFlachdachTieflinie : public TFlachdachLinie {
    QIV_CLASS(TFlachdachTieflinie, TFlachdachLinie)
public:
    TFlachdachTieflinie() = default;
    explicit TFlachdachTieflinie(double groesseMm) : TFlachdachLinie(groesseMm) {}
    [[nodiscard]] TCADBase* Clone() override { return klonVon(*this); }
    void GetHint(QString& text, int level, bool kurz) override;
};

class TFlachdachBewegungsfuge : public TFlachdachLinie {
    QIV_CLASS(TFlachdachBewegungsfuge, TFlachdachLinie)
public:
    TFlachdachBewegungsfuge() = default;
    explicit TFlachdachBewegungsfuge(double groesseMm) : TFlachdachLinie(groesseMm) {}
    TColor GetFarbe() override { return 0x800080; }
    quint8 GetLinienArt() override { return 1; }
    [[nodiscard]] TCADBase* Clone() override { return klonVon(*this); }
    void GetHint(QString& text, int level, bool kurz) override;
};
