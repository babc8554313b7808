// The texts the pitched-roof wind suction reads out of "Ziegel.pl2": numbers,
// pitch ranges and stored option texts give a finite value or nothing,
// never a crash. Lines: a range text, then numbers and ranges in turn.
#include "FuzzSupport.h"

#include "flatroof/sdwindsogziegel.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList zeilen = text.split(u'\n');
    TWSCpeTabelle t;
    InitCpeTabelle(t);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const double x = ZahlAusText(zeilen[i]);
        if (!std::isfinite(x))
            __builtin_trap();
        t.Zeilen.push_back({i % 2 == 0, qint32(i % 4) + 1, qint32(std::fmod(x, 1000.0)), zeilen[i], x});
        InNeigungsbereich(zeilen[i], x);
        NachUTF8(zeilen[i]);
    }
    bool gefunden = false;
    const qint32 i = FindeNeigungsbereich(zeilen, zeilen.isEmpty() ? 0 : ZahlAusText(zeilen.last()), gefunden);
    if (i < -1 || i >= zeilen.size() || (gefunden && i < 0))
        __builtin_trap();
    double cpe = 0;
    for (bool lagerkehle : {false, true})
        if (GetAussendruckbeiwert(t, true, lagerkehle, 1, 30.4, cpe) && !std::isfinite(cpe))
            __builtin_trap();
    return 0;
}
