#pragma once
// Templates: a 3-D model from outside (scan, 3-D program, CAD export) loaded
// as a backdrop to trace the roof over. Reads ASCII and binary STL and
// Wavefront OBJ in two passes: a quick analysis for the load dialog, then the
// import that converts units and axes, welds close vertices, thins large
// models and derives the edges to draw.

#include "cad/cadtypes.h"
#include "foundation/SysUtils.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

struct TVorlageNetz;

HUBRIN_DECLARE_EXCEPTION(EVorlageImport, Exception);

enum : qint32 { vaUnbekannt = 0, vaSTLAscii = 1, vaSTLBinaer = 2, vaOBJ = 3 };

struct TVorlageAnalyse {
    qint32 Art = vaUnbekannt;
    qint64 Punktanzahl = 0;
    qint64 Dreiecksanzahl = 0;
    RPunkt Min{0, 0, 0}, Max{0, 0, 0}; // file coordinates
    double Einheitfaktor = 1;          // 1, 0.01 or 0.001 metres per file unit
    bool YOben = false;
    QString Kommentar; // OBJ: the first comment before the first vertex
};

struct TVorlageOptionen {
    double Einheitfaktor = 1;
    bool YOben = false;
    bool InNullpunkt = true;
    qint32 MaxDreiecke = 200000; // 0: no limit
    double Kantenwinkel = 20;    // degrees
};

struct TVorlage {
    QString Name;
    std::vector<RPunkt> Punkte; // metres, Z up
    std::vector<std::array<qint32, 3>> Dreiecke;
    std::vector<std::array<qint32, 2>> Kanten;
    RPunkt Min{0, 0, 0}, Max{0, 0, 0};
    RPunkt Offset{0, 0, 0};
    bool Ausgeduennt = false;
    qint64 DreieckeDatei = 0;
};

// Receives 0 ... 100 and answers true to cancel.
using TVorlageFortschrittFunc = std::function<bool(int prozent)>;

qint32 DetectVorlageFormat(const QString& datei);
void AnalyseVorlage(TVorlageAnalyse& analyse, const QString& datei, const TVorlageFortschrittFunc& fortschritt = {});
TVorlageOptionen VorlageStandardOptionen(const TVorlageAnalyse& analyse);
std::unique_ptr<TVorlage> ImportVorlage(const QString& datei, const TVorlageAnalyse& analyse,
                                        const TVorlageOptionen& optionen,
                                        const TVorlageFortschrittFunc& fortschritt = {});
// The mesh the template display draws.
std::unique_ptr<TVorlageNetz> VorlageAlsNetz(const TVorlage& vorlage);

// Reads lines from a 1 MiB buffer without a file call per line.
class TZeilenLeser {
public:
    explicit TZeilenLeser(const QString& datei);
    // The next line without its LF (and CR); false at the end of the file.
    bool ReadLine(QByteArray& zeile);
    // Reads up to n bytes; fewer only at the end of the file.
    qint64 Read(char* ziel, qint64 n);
    // Percentage read; 100 for an empty file.
    int Progress() const;
    qint64 Size() const { return m_groesse; }

private:
    bool fuellen();
    QFile m_datei;
    QByteArray m_puffer;
    qint64 m_pos = 0, m_fuellung = 0;
    qint64 m_groesse = 0, m_gelesen = 0;
};
