#pragma once
// The emergency overflow `TNotueberlauf`: an opening through a parapet. At a
// parapet it is a duct body from 5 cm outside the parapet's outer face to
// 2 cm inside its inner face; elsewhere a flat circle.

#include "roofparts/Flachdachsystem.h"

class TFlachdachwand;

enum TNotueberlaufForm : quint8 { nfRund, nfQuadratisch, nfRechteckig };

class TNotueberlauf : public TFlachdachsystem {
    QIV_CLASS(TNotueberlauf, TFlachdachsystem)
public:
    static constexpr quint8 ClassVersion = 5;

    TNotueberlauf() = default;
    explicit TNotueberlauf(double groesseMm);

    quint8 Form = nfRund;
    double Width = 0;         // m, rectangular only
    double OpeningHeight = 0; // m, rectangular only
    double Height = 0;        // bottom edge above the roof surface, m
    bool AtParapet = false;
    double Angle = 0;         // degrees in plan, from the outer face towards the roof
    double ParapetWidth = 0;
    double CornerDistance = 0;
    bool CornerDistanceGiven = false;
    double FlowRate = 0;        // l/s
    double BackwaterHeight = 0; // m

    [[nodiscard]] double GetOeffnungshoehe() const { return Form == nfRechteckig ? OpeningHeight : Size; }
    // At a parapet: the middle of the inner end on the roof surface.
    RPunkt GetPosition() const override;
    bool IsFreiVerschiebbar() override { return !AtParapet; }

    // Into the parapet wall of the list nearest to the point of a flat-roof
    // edge with the edge's vector; false and nothing changed when none fits.
    bool PlatziereAnAttika(TCADBase* liste, const RPunkt& punkt, const RPunkt& richtung);
    // Follows a changed parapet width; false when there is nothing to do.
    bool AnAttikaNachfuehren(TCADBase* liste);
    // Every overflow of the flat roof re-aligned; the number that moved.
    static int AlleNachfuehren(TDach& flachdach);
    // The wall of any kind the overflow's outer end lies on, or none.
    TFlachdachwand* FindAttika(TCADBase* liste);
    // The dialog's dimensions; true when the body was rebuilt.
    bool SetMasse(double breite, double oeffnungshoehe, double hoehe);
    // The angle taken from the body, so that it follows turns and mirrors.
    void WinkelAusKoerper();
    // The duct's lengthwise edges inside the parapet are drawn dashed.
    void MarkiereVerdeckteKanten();

    void BuildGeometrie() override;
    void ReadProduktXML(pugi::xml_node node) override;
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void Assign(TCADBase& source) override;
    [[nodiscard]] TCADBase* Clone() override;
    void GetHint(QString& text, int level, bool kurz) override;
    TMengenTyp GetMengenTyp() override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;

private:
    // The bottom middle of the opening on the outer face; false without a body.
    bool unterkanteAussen(RPunkt& p0);
    void rechteckPruefen();
};
