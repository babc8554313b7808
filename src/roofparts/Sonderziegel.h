#pragma once
// The parts that replace or occupy one tile of the covering: decorative,
// ventilation and passage tiles, snow-stop tiles, snow-guard hooks and
// ladder hooks. Their base `TSimpleDachsystem` keeps a footprint (child 0)
// that takes the exact shape of the laying cell the part sits in; each
// member adds a symbol and some a small body (the children after the
// footprint). None of them stores anything of its own.

#include "roofparts/Dachsystem.h"

#include <array>

class TSimpleDachsystem : public TDachsystem {
    QIV_CLASS(TSimpleDachsystem, TDachsystem)
public:
    TSimpleDachsystem() = default;
    // The footprint at the origin.
    explicit TSimpleDachsystem(TMitGeometrie);

    // Child 0; none when it is no area.
    TFlaeche* Fussflaeche() const { return KindFlaeche(0); }

    void GetHint(QString& text, int level, bool kurz) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
    // Into the middle of the laying cell, the footprint onto the slope and
    // onto the corners of a whole tile; then the body follows.
    void AufRasterAusrichten(qint32 a, qint32 b) override;
    // The footprint at the position; a body is not read.
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;

protected:
    // The untranslated short name.
    virtual QString Kurzname() const;
    // The symbol drawn after the common painting.
    virtual void symbolMalen(const QRect&, Canvas&) {}
    // The body fitted to the snapped footprint.
    virtual void koerperAnpassen() {}
    // The edges of the second paint pass drawn in the canvas's pen.
    void detailsZeichnen(const QRect& rect, Canvas& canvas);
    // The footprint's first four corners; false when it has fewer.
    bool ecken(std::array<RPunkt, 4>& c) const;
    // The body's areas built at the origin, moved to the position and
    // added after the footprint.
    void koerperHinzufuegen(std::vector<std::unique_ptr<TFlaeche>> koerper);
    // The body of the given number of areas, built anew by the function when
    // it is not there, and the footprint's corners; false, and a line in the
    // log, when the footprint has fewer than four.
    bool koerperBereit(int anzahl, std::vector<std::unique_ptr<TFlaeche>> (*bauen)(), std::array<RPunkt, 4>& c);
};

class TDekorZiegel : public TSimpleDachsystem {
    QIV_CLASS(TDekorZiegel, TSimpleDachsystem)
public:
    using TSimpleDachsystem::TSimpleDachsystem;
    TMengenTyp GetMengenTyp() override { return {htdsFormsteine, dsfsDekorziegel}; }
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;

protected:
    QString Kurzname() const override;
    void symbolMalen(const QRect& rect, Canvas& canvas) override;

private:
    // The two lines across the tile.
    std::vector<std::pair<RPunkt, RPunkt>> linien() const;
};

class TLuefterZiegel : public TSimpleDachsystem {
    QIV_CLASS(TLuefterZiegel, TSimpleDachsystem)
public:
    TLuefterZiegel() = default;
    // Footprint and hood.
    explicit TLuefterZiegel(TMitGeometrie);
    TMengenTyp GetMengenTyp() override { return {htdsFormsteine, dsfsLuefter}; }

protected:
    QString Kurzname() const override;
    void symbolMalen(const QRect& rect, Canvas& canvas) override;
    // The hood built anew on the footprint.
    void koerperAnpassen() override;

private:
    void baueHaube();
};

class TAntennendurchgangsZiegel : public TSimpleDachsystem {
    QIV_CLASS(TAntennendurchgangsZiegel, TSimpleDachsystem)
public:
    using TSimpleDachsystem::TSimpleDachsystem;
    TMengenTyp GetMengenTyp() override { return {htdsFormsteine, dsfsAntennendurchgang}; }
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;

protected:
    QString Kurzname() const override;
    void symbolMalen(const QRect& rect, Canvas& canvas) override { detailsZeichnen(rect, canvas); }
};

class TSolardurchgangsZiegel : public TSimpleDachsystem {
    QIV_CLASS(TSolardurchgangsZiegel, TSimpleDachsystem)
public:
    using TSimpleDachsystem::TSimpleDachsystem;
    TMengenTyp GetMengenTyp() override { return {htdsFormsteine, dsfsSolardurchgang}; }
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;

protected:
    QString Kurzname() const override;
    void symbolMalen(const QRect& rect, Canvas& canvas) override { detailsZeichnen(rect, canvas); }
};

class TDunstrohrdurchgangsZiegel : public TSolardurchgangsZiegel {
    QIV_CLASS(TDunstrohrdurchgangsZiegel, TSolardurchgangsZiegel)
public:
    using TSolardurchgangsZiegel::TSolardurchgangsZiegel;
    TMengenTyp GetMengenTyp() override { return {htdsFormsteine, dsfsDunstrohrdurchgang}; }
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;

protected:
    QString Kurzname() const override;
};

class TSchneestopStein : public TSimpleDachsystem {
    QIV_CLASS(TSchneestopStein, TSimpleDachsystem)
public:
    using TSimpleDachsystem::TSimpleDachsystem;
    TMengenTyp GetMengenTyp() override { return {htdsSchneesicherung, dsssSchneestopstein}; }
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;

protected:
    QString Kurzname() const override;
    void symbolMalen(const QRect& rect, Canvas& canvas) override { detailsZeichnen(rect, canvas); }
};

class TSchneefangNase : public TSimpleDachsystem {
    QIV_CLASS(TSchneefangNase, TSimpleDachsystem)
public:
    TSchneefangNase() = default;
    // Footprint and both hook plates.
    explicit TSchneefangNase(TMitGeometrie);
    TMengenTyp GetMengenTyp() override { return {htdsSchneesicherung, dsssSchneefangnase}; }

protected:
    QString Kurzname() const override;
    // The footprint narrowed to a 5 cm band, the plates moved onto it.
    void koerperAnpassen() override;
};

class TLeiterhaken : public TSimpleDachsystem {
    QIV_CLASS(TLeiterhaken, TSimpleDachsystem)
public:
    TLeiterhaken() = default;
    // Footprint and the 12 bent strips.
    explicit TLeiterhaken(TMitGeometrie);
    TMengenTyp GetMengenTyp() override { return {htdsSonstige, dssLeiterhaken}; }
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;

protected:
    QString Kurzname() const override;
    // The footprint drawn in under the hook's last strip.
    void koerperAnpassen() override;
};

void RegisterSonderziegelTypes();
