// A pool file loaded as the main file of a layer tree whose general file
// is fixed; loaded twice (the second time by force) and freed, so every
// object of a damaged file must be released exactly once. An input that
// begins with "R" is the roof-system file beside a fixed empty main file.
#include "FuzzSupport.h"

#include "datapool/vubLoader.h"
#include "datapool/vubTypes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray generalFile()
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        TQivWriteReader w(&buffer, false);
        w.WriteString(QStringLiteral("V_2.28"));
        w.WriteString(QStringLiteral("Allgemein"));
        TVubBase bilder;
        w.WriteObject(&bilder);
        TVubGroup listen;
        auto* farben = new TVubVariantList;
        farben->Name = QStringLiteral("Farben");
        auto* rot = new TVubVariant;
        rot->Name = QStringLiteral("Rot");
        farben->Add(rot);
        listen.Add(farben);
        w.WriteObject(&listen);
        TVubGroup artikel;
        auto* latte = new TVubLeistung;
        latte->Name = QStringLiteral("Latte");
        artikel.Add(latte);
        w.WriteObject(&artikel);
        TVubBase container;
        for (int k = 0; k <= 40; ++k) {
            auto* main = new TVubHauptContainer;
            main->MengenTyp = {TMengenHauptTyp(k), 0};
            if (k == htDachflaechen)
                for (int u = 0; u < 25; ++u) {
                    auto* sub = new TVubContainer;
                    sub->MengenTyp = {TMengenHauptTyp(k), quint8(u)};
                    if (u == 0)
                        sub->Add(new TVubLeistung);
                    main->Add(sub);
                }
            container.Add(main);
        }
        // The general file's Leistung pool is lent to the loaded one.
        auto* pool = new TVubLeistungsPool;
        pool->Add(new TVubLeistung);
        container.Add(pool);
        w.WriteObject(&container);
        TVubGroup titel;
        w.WriteObject(&titel);
        TVubGroup texte;
        w.WriteObject(&texte);
    }
    return buffer.data();
}

struct Tree {
    QTemporaryDir dir;
    QString layer;
    Tree()
    {
        layer = dir.path() + QStringLiteral("/Tegmora/Schichten/Dach");
        QDir().mkpath(layer);
        QFile f(layer + QStringLiteral("/allgemein.pl2"));
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        f.write(generalFile());
        f.close();
        QDir().mkpath(layer + QStringLiteral("/Seite"));
        NewDatenpool();
        if (!SavePl2(layer + QStringLiteral("/Seite/Eindeckung Leer.pl2")))
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    static Tree tree;
    const bool roofSystem = size > 0 && data[0] == 'R';
    const QString written = tree.layer + (roofSystem ? QStringLiteral("/Seite/dachsystemteile.pl2") : QStringLiteral("/Eindeckung Probe.pl2"));
    const QString path = roofSystem ? tree.layer + QStringLiteral("/Seite/Eindeckung Leer.pl2") : written;
    {
        QFile f(written);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data) + (roofSystem ? 1 : 0), qint64(size) - (roofSystem ? 1 : 0));
    }
    const bool ok = LoadPl2(path, QString(), {}, true);
    // A failed load leaves the empty pool, a good one a complete pool.
    if (!Datenpool.Hauptcontainer || !Datenpool.GlobaleVariantenlisten || (ok && Datenpool.GeladeneDatei != path))
        __builtin_trap();
    (void)AlleContainerLeistungen();
    (void)LoadPl2(path, QString(), {}, true);
    FreeDatenpool();
    return 0;
}
