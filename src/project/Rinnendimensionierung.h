#pragma once
// The gutter dimensioning values of one eaves run, as the project keeps and
// streams them; the dimensioning itself reads and fills them.

#include <QString>
#include <QtGlobal>
#include <vector>

struct TRinnenDimTraufe {
    QString Schluessel;
    qint32 Nennmass = 0;
    qint32 halbrund = 0;
    double Laenge = 0;
    qint32 Ecken = 0;
    double Grundflaeche = 0;
    double Dachflaeche = 0;
    bool NeuZuBerechnen = false;

    bool operator==(const TRinnenDimTraufe&) const = default;
};

using TRinnenDimTraufen = std::vector<TRinnenDimTraufe>;

// The nominal gutter size when none is given; a stored value below 1 is none.
constexpr qint32 RinnenDimStandardNennmass = 333;
inline qint32 RinnenDimNennmassOderStandard(qint32 wert)
{
    return wert < 1 ? RinnenDimStandardNennmass : wert;
}
// The zeroed entry a new project starts with stands for no eaves.
inline bool IstRinnenDimPlatzhalter(const TRinnenDimTraufe& t)
{
    return t == TRinnenDimTraufe{};
}
