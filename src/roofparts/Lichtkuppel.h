#pragma once
// The roof light `TLichtkuppel` of a flat roof: a dome light or a flat-roof
// window, round or rectangular, with its catalogue, curb and mounting data.
// It builds a body of curb walls and a dome (a spherical cap when round, a
// hipped or pyramid roof when rectangular) over its footprint.

#include "roofparts/Flachdachsystem.h"

struct TLKEinbauEingabe;
struct TLKAussparungEinbau;

class TLichtkuppel : public TFlachdachsystem {
    QIV_CLASS(TLichtkuppel, TFlachdachsystem)
public:
    static constexpr quint8 ClassVersion = 3;

    TLichtkuppel() = default;
    explicit TLichtkuppel(double groesseMm);

    quint8 Kind = 0; // 0 not given, 1 dome light, 2 flat-roof window
    quint8 Form = 0; // 0 rectangular, 1 round
    double Width = 0;
    double Length = 0; // 0 = Width
    double Diameter = 0;
    quint8 Reference = 0;
    double CurbHeight = 0;
    QString CatalogId;
    quint8 Mounting = 0;
    double WallThickness = 0;
    QString WallThicknessSource;
    double PlankWidth = 0;
    double PlankHeight = 0;
    double Flange = 0;
    double Allowance = 0;
    quint8 DaylightCurb = 0;
    quint8 FallThroughSafe = 0;
    quint8 SmokeVent = 0;
    double Angle = 0;
    double WallHeight = 0.1;
    double DomePitch = 20;
    quint8 SizeBasis = 0; // 0 outer size, 1 from the maker list
    quint8 AllowanceSource = 0;
    quint8 FlangeSource = 0;
    quint8 PlankWidthSource = 0;
    quint8 PlankHeightSource = 0;
    QString OpeningSource;
    QString ListReference;
    bool ListCheck = false;

    void NeuAufbauen();
    void WinkelAktualisieren();
    // The lights of older files carry only their footprint: their bodies are
    // built; answers how many then have one.
    static int AlteAufwerten(TCADBase& teile);
    void EinbauEingabe(TLKEinbauEingabe& eingabe) const;
    void BerechneAussparung(TLKAussparungEinbau& ergebnis) const;
    // Only for a size from the maker list; the opening's outer size.
    bool GetAussenmass(double& breite, double& laenge) const;
    void GetAussparungsHinweis(QString& text) const;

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

private:
    void grenzenPruefen();
};
