#pragma once
// The roof-window tables of the window page: makers, their window types and
// size designations with outer sizes, light areas and pitch ranges. They are
// read from our own data file, never compiled in; a damaged file gives a
// message and no maker at all.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Deductions in mm from the outer size to the light size, for a plastic and
// a wooden frame.
struct TLichtabzug {
    int BreiteKunststoff = 0;
    int BreiteHolz = 0;
    int HoeheKunststoff = 0;
    int HoeheHolz = 0;
};

// One size row: each text is set on the page only when the row has it.
struct TFenstergroesse {
    QString Name;
    int Breite = 0; // cm
    int Hoehe = 0;  // cm
    std::optional<QString> Lichtflaeche;
    std::optional<QString> Eindeckrahmen;
    std::optional<QString> Aufkeilrahmen;
};

struct TFenstertyp {
    QString Name;
    QStringList Groessen;
    // The pitch ranges the type sets with its size list.
    std::optional<QString> Eindeckrahmen;
    std::optional<QString> Aufkeilrahmen;
    // Set when the light area is computed from the outer size.
    std::optional<TLichtabzug> Lichtabzug;
};

struct TFensterhersteller {
    QString Name;
    // The type chosen after a change of maker; -1 keeps none chosen and the
    // size list as it was.
    int TypBeiWechsel = 0;
    // The deduction while no type is chosen; the light area is computed
    // only when the maker has one.
    std::optional<TLichtabzug> Lichtabzug;
    std::vector<TFenstertyp> Typen;
    std::vector<TFenstergroesse> Groessen;

    const TFenstergroesse* Groesse(const QString& name) const;
    // The deduction of the type; of the maker for a type out of range.
    std::optional<TLichtabzug> AbzugFuer(int typ) const;
};

struct TDachfenstertabelle {
    std::vector<TFensterhersteller> Hersteller;
    // Empty unless the file is missing or damaged.
    QString Fehler;

    const TFensterhersteller* Finde(const QString& name) const;
};

// Reads the file's bytes; anything out of shape gives the message and no maker.
TDachfenstertabelle LeseDachfenstertabelle(const QByteArray& daten, const QString& datei);
// BaseFolder + "Tegmora/CAD/Dachfenstertabelle.json".
QString DachfenstertabelleDatei();
// The program's tables, read once.
const TDachfenstertabelle& Dachfenstertabelle();

// The light area text of a computed maker: "%.2f Kunststoff, %0.2f Holz" of
// (10 W - dW) / 1000 times (10 H - dH) / 1000, W and H in cm.
QString LichtflaecheText(const TLichtabzug& abzug, double breite, double hoehe);
// The window area in m2, "%.2f".
QString FensterflaecheText(double breite, double hoehe);
