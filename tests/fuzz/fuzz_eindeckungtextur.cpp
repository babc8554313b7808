// The covering look's files: the first byte picks which one the rest is —
// the tile dimension table "ziegelmasse.csv", a slate texture description
// (JSON), a tile picture (PNG) or a slate picture (JPEG) — and the
// catalogue reads it from a data tree of its own.
#include "FuzzSupport.h"

#include "cad/Flaeche.h"
#include "foundation/globals.h"
#include "modules/EindeckungTexturU.h"
#include "project/Projekt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>

namespace {

void schreibe(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
}

void pruefe(const QImage* bild)
{
    // A null pointer means no picture came back, which is a valid outcome for damaged input.
    if (bild && (bild->width() > kTexturMaxSeite || bild->height() > kTexturMaxSeite))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    if (size < 1)
        return 0;
    static QTemporaryDir dir;
    // The paths below are built by plain concatenation, so the folder needs its trailing slash.
    BaseFolder = dir.path() + QLatin1Char('/');
    const QString kacheln = BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/006_Eindeckung/Ziegel_Dachsteine/Grafiken/Kacheln");
    const QString schiefer = BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/006_Eindeckung/Schiefer/Texturen");
    // The temporary folder outlives a single input. Emptying both trees keeps the files of an
    // earlier input from deciding the result of this one.
    QDir(kacheln).removeRecursively();
    QDir(schiefer).removeRecursively();
    QDir().mkpath(kacheln);
    QDir().mkpath(schiefer);
    EindeckungTexturFinalization();
    const QByteArray rest = fuzzsupport::Bytes(data + 1, size - 1);
    TProjekt projekt;
    AktuellesProjekt = &projekt;
    // The chosen variant bears the same name as the table lookup in case 0 and the picture file
    // "Biber.png" in case 2.
    projekt.GewaehlteVarianten.Add(QStringLiteral("Modellzuordnung"), {QStringLiteral("Biber")});
    TFlaeche flaeche;
    // The remainder picks the case: a first byte of 6 gives 2, the tile picture. An input of one
    // byte leaves an empty file.
    switch (data[0] % 4) {
    case 0: {
        schreibe(kacheln + QStringLiteral("/ziegelmasse.csv"), rest);
        double b = 0, l = 0;
        // Only a successful lookup is held to positive dimensions; a miss may leave both at zero.
        if (GetZiegelmasse(QStringLiteral("Biber"), b, l) && !(b > 0 && l > 0))
            std::abort();
        break;
    }
    case 1: {
        schreibe(schiefer + QStringLiteral("/a.json"), rest);
        // The picture file exists but is empty, so the description is the only fuzzed content
        // here.
        schreibe(schiefer + QStringLiteral("/x_farbe.jpg"), QByteArray());
        double b = 0, l = 0;
        for (const char* art : {"schuppe", "altdeutsch", ""})
            pruefe(GetSchieferTextur(QLatin1String(art), flaeche, b, l));
        if (!std::isfinite(b) || !std::isfinite(l))
            std::abort();
        break;
    }
    case 2: {
        schreibe(kacheln + QStringLiteral("/Biber.png"), rest);
        const TKachel* k = GetKachel();
        if (!k->Bild.isNull())
            pruefe(&k->Bild);
        break;
    }
    default: {
        // The description is fixed and valid and names "s", so that the input written to
        // "s_farbe.jpg" is reached as its picture.
        schreibe(schiefer + QStringLiteral("/a.json"),
                 R"({"art":"schuppe","dachneigung":30,"kachel_mm":[400,300],"dateien":["s"]})");
        schreibe(schiefer + QStringLiteral("/s_farbe.jpg"), rest);
        double b = 0, l = 0;
        pruefe(GetSchieferTextur(QStringLiteral("schuppe"), flaeche, b, l));
        break;
    }
    }
    EindeckungTexturFinalization();
    // The project is a local object, so the global pointer must be cleared before it is destroyed.
    AktuellesProjekt = nullptr;
    return 0;
}
