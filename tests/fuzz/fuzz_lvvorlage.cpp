// RTF form templates: read into the node tree, merged with a source that
// gives two records for every list, and, while the result stays small, set
// on pages through the page writer.
#include "FuzzSupport.h"

#include "foundation/PageWrt.h"
#include "lv/LVPdf.h"

#include <cstdlib>

namespace {

class ZweiDatensaetze : public TLVDaten {
public:
    bool GeheZuDatensatz(const QString&, int index, bool& letzter) override
    {
        letzter = index == 2;
        return index <= 2;
    }
    void DatensatzFertig(const QString&) override {}
    bool FeldWert(const QString& name, QString& wert) override
    {
        if (!name.startsWith(QLatin1Char('#')))
            return false;
        wert = QStringLiteral("Wert für %1\r\nzweite Zeile").arg(name);
        return true;
    }
    bool ZahlWert(const QString& name, double& wert) override
    {
        wert = name.size() * 1.5;
        return true;
    }
};

// Paragraphs and characters: the layout is fuzzed on small results only.
qint64 Umfang(TLVKnotenListe& liste)
{
    qint64 n = 0;
    for (auto& k : liste)
        FuerJedenAbsatz(*k, [&](TLVAbsatz& a) {
            n += 50;
            for (const TLVLauf& l : a.Laeufe)
                n += l.Text.size();
        });
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    TLVVorlage vorlage;
    try {
        vorlage.LeseRtf(bytes);
    } catch (const ELVVorlage&) {
        if (!vorlage.Wurzel->Kinder.empty())
            std::abort(); // a failed read leaves the template as it was
        return 0;
    }
    ZweiDatensaetze daten;
    std::unique_ptr<TLVErgebnis> ergebnis;
    try {
        ergebnis = TMischer().Mischen(vorlage, daten);
    } catch (const ELVFormular&) {
        return 0;
    }
    if (!ergebnis->KopfErsteSeite.empty())
        std::abort();
    // Header and footer are set on every page: kept smaller still.
    if (Umfang(ergebnis->Rumpf) + 20 * (Umfang(ergebnis->Kopf) + Umfang(ergebnis->Fuss)) > 150000)
        return 0;
    auto drucker = NeuerFormularDrucker();
    try {
        SetzeFormular(vorlage, *ergebnis, nullptr, *drucker);
    } catch (const ELVFormular&) {
        return 0;
    }
    if (drucker->PageCount() < 1)
        std::abort();
    return 0;
}
