// A PDF form of about 40 pages from 1,000 article records: the template
// read, merged, set on pages and written as PDF.
#include "foundation/PageWrt.h"
#include "foundation/pdf/PdfDocument.h"
#include "lv/LVPdf.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kDatensaetze = 1000;

class Artikel : public TLVDaten {
public:
    bool GeheZuDatensatz(const QString& liste, int index, bool& letzter) override
    {
        if (liste != QLatin1String("ARTIKEL"))
            return index == 1;
        m_index = index;
        letzter = index == kDatensaetze;
        return index <= kDatensaetze;
    }
    void DatensatzFertig(const QString&) override {}
    bool FeldWert(const QString& name, QString& wert) override
    {
        if (FeldnamePasst(name, QStringLiteral("#ARTIKELNAME")))
            wert = QStringLiteral("Tondachziegel Größe %1, naturrot engobiert").arg(m_index);
        else if (FeldnamePasst(name, QStringLiteral("#ARTIKELNUMMER")))
            wert = QStringLiteral("TZ-%1").arg(40000 + m_index);
        else if (FeldnamePasst(name, QStringLiteral("#ARTIKELTEXT")))
            wert = QStringLiteral("Verfalzter Tondachziegel für Dachneigungen ab 22°, frostbeständig nach DIN EN 539-2.");
        else if (FeldnamePasst(name, QStringLiteral("#ARTIKELMENGE")))
            wert = FormatiereZahl(m_index * 1.75, FeldFormat(name, QStringLiteral("#ARTIKELMENGE"), QStringLiteral("%.3f")));
        else if (FeldnamePasst(name, QStringLiteral("#ARTIKELPREIS")))
            wert = FormatiereZahl(0.85 + m_index * 0.01, QStringLiteral("%.2f"));
        else
            return false;
        return true;
    }
    bool ZahlWert(const QString&, double& wert) override
    {
        wert = m_index * 1.75 * (0.85 + m_index * 0.01);
        return true;
    }

private:
    int m_index = 0;
};

QByteArray Feld(const char* name)
{
    return QByteArray("{\\field{\\*\\fldinst{ MERGEFIELD ") + name + " }}{\\fldrslt{x}}}";
}

QByteArray Vorlage()
{
    auto band = [](int art, int unterart, const QByteArray& liste, const QByteArray& nachher) {
        return "{\\*\\wpmergepar " + QByteArray::number(art) + ";0;" + QByteArray::number(unterart) + ";7;1;;" +
               liste.toHex() + ";;" + nachher.toHex() + ";;;}\\wpmergestart\\par\n";
    };
    QByteArray r = "{\\rtf1\\ansi\\paperw11906\\paperh16838\\margl1134\\margr850\\margt850\\margb850\\fs20\n";
    r += band(4, 0, {}, {}) + "\\pard\\qc\\fs16 Seite " + Feld("PAGE") + " von " + Feld("NUMPAGES") + "\\par\\wpmergeend\\par\n";
    r += band(3, 0, {}, {}) + "\\pard\\fs20{\\b Materialliste Neueindeckung Wohnhaus M\\'fcller}\\par\\wpmergeend\\par\n";
    r += band(0, 0, "ARTIKEL", "summe := summe + Artikel.gp") +
         "\\trowd\\clbrdrb\\brdrs\\cellx1500\\clbrdrb\\brdrs\\cellx7000\\clbrdrb\\brdrs\\cellx8400\\clbrdrb\\brdrs\\cellx9922\n"
         "\\pard\\intbl " + Feld("#ARTIKELNUMMER") + "\\cell{\\b " + Feld("#ARTIKELNAME") + "}\\par\\pard\\intbl\\fs16 " +
         Feld("#ARTIKELTEXT") + "\\fs20\\cell\\pard\\intbl\\qr " + Feld("#ARTIKELMENGE%.2f") + "\\cell\\pard\\intbl\\qr " +
         Feld("#ARTIKELPREIS") + " \\'80\\cell\\row\\pard\n\\wpmergeend\\par\n";
    r += "\\pard\\qr{\\b Summe {\\field{\\*\\fldinst{@FloatToCurr(summe, 12, 2)}}}}\\par}";
    return r;
}

void BM_FormularMischenSetzenSchreiben(benchmark::State& state)
{
    const QByteArray rtf = Vorlage();
    int seiten = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        TLVVorlage v;
        v.LeseRtf(rtf);
        Artikel daten;
        auto ergebnis = TMischer().Mischen(v, daten);
        auto drucker = NeuerFormularDrucker();
        SetzeFormular(v, *ergebnis, nullptr, *drucker);
        TPdfDocument dokument;
        drucker->WritePdf(dokument);
        const QByteArray pdf = dokument.ToBytes();
        seiten = drucker->PageCount();
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["Seiten"] = seiten;
    state.counters["PDF_KiB"] = double(bytes) / 1024;
}
BENCHMARK(BM_FormularMischenSetzenSchreiben)->Unit(benchmark::kMillisecond);

void BM_FormularNurMischen(benchmark::State& state)
{
    TLVVorlage v;
    v.LeseRtf(Vorlage());
    for (auto _ : state) {
        Artikel daten;
        auto ergebnis = TMischer().Mischen(v, daten);
        benchmark::DoNotOptimize(ergebnis.get());
    }
}
BENCHMARK(BM_FormularNurMischen)->Unit(benchmark::kMillisecond);

} // namespace
