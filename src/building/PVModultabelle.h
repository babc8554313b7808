#pragma once
// "pv_module.csv": the table of real photovoltaic modules the solar dialog
// offers. Semicolon-separated text with a header line; the file comes from
// outside (a maker's or a dealer's list), so the reader caps the file size
// and the row count and logs the rows it skips.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct TPVModulEintrag {
    QString ID;
    QString Hersteller_Bezug;
    QString Serie;
    QString Typ_Gilt_fuer;
    QString Quelle;
    QString Pruefhinweis;
    double Hoehe_mm = 0;
    double Breite_mm = 0;
    double Fuge_min_mm = 0;

    // "maker series (height x width mm)", the text of the table entry.
    QString Anzeigetext() const;
    // The entry's hint: what it is for, then the check note on a line of its own.
    QString Hinweis() const;
};

// A module list is a few hundred rows; anything larger is no module list.
constexpr qint64 PVModultabelleGroesseMax = 4 * 1024 * 1024;
constexpr int PVModultabelleZeilenMax = 20000;

// The file: beside the per-user "user.ini" in "Solar", else in the data
// tree's "Tegmora/Solar/"; the per-user path when neither exists.
QString GetModulTabellePfad();

// One line split at semicolons: a double quote toggles quoting, inside
// quotes a semicolon is text and two double quotes give one. The field after
// the last semicolon always counts, so an empty line gives one empty field.
QStringList PVZeileTeilen(const QString& zeile);

// The entries of the file's text, sorted by maker and series (equal keys
// keep the file's order). Rows not of the kind "MODUL" or without a size
// above 0 are skipped, the others counted into `uebersprungen` and logged
// with their line number.
std::vector<TPVModulEintrag> PVModultabelleLesen(const QByteArray& text, int* uebersprungen = nullptr);

// Reads the file; empty when it is missing, unreadable or too large (logged).
std::vector<TPVModulEintrag> PVModultabelleLaden(const QString& pfad);
