// A PDF form of about 40 pages from 1,000 article records: the template
// read, merged, set on pages and written as PDF. The long LVs: the shipped
// "LV_Standard.rtf" over a project's LV of 1,000 to 50,000 positions (100
// to a title, every tenth a text position, three lines of long text each),
// the whole run and each of its phases (merge, setting the pages, writing
// the PDF). The reference of the writing: cairo (libcairo2-dev, here only)
// writing the same recorded pages, the same words in the same embedded
// fonts at the same places and the same lines, as a PDF in memory.
#include "cad/cadtypes.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/PageWrt.h"
#include "foundation/pdf/PdfDocument.h"
#include "lv/LVPdf.h"
#include "lv/LVProjektDaten.h"
#include "project/DatenpoolAnbindung.h"
#include "project/Projekt.h"

#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>

namespace {

// The benchmarks run all or part of one chain: TMischer merges a TLVVorlage with a data source,
// SetzeFormular sets the result on the pages of a TPagePrinter, and WritePdf turns the recorded
// pages into bytes. Artikel computes its records on demand, while LVProjekt fills a project that
// is made current through AktuellesProjekt. Since every step needs the result of the one before, a
// benchmark of a later step runs the earlier ones ahead of its timed loop. CairoPdf stands in for
// WritePdf and reads the finished pages straight from the printer's canvas.
constexpr int kDatensaetze = 1000;

// Holds only the current record number and derives every value from it, so the merge is measured
// without a data pool behind it. GeheZuDatensatz has to come before FeldWert and ZahlWert, as both
// read m_index.
class Artikel : public TLVDaten {
public:
    bool GeheZuDatensatz(const QString& liste, int index, bool& letzter) override
    {
        // Any other list counts as a single record: index 1 is accepted, index 2 is not. m_index
        // and letzter stay untouched, so the current article is not lost.
        if (liste != QLatin1String("ARTIKEL"))
            return index == 1;
        m_index = index;
        // Records count from 1: index 1000 returns true and sets letzter, index 1001 returns
        // false.
        letzter = index == kDatensaetze;
        return index <= kDatensaetze;
    }
    void DatensatzFertig(const QString&) override {}
    // Record 100 gives TZ-40100, quantity 175 and price 1.85. The quantity's format depends on the
    // field name, which carries %.2f in the template below; the price is fixed at two decimals. An
    // unknown name returns false and leaves wert as it was.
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
        // The name is ignored: any numeric query gets quantity times unit price, which serves
        // Artikel.gp in the template's script. Record 100 gives 175 × 1.85 = 323.75; nothing is
        // rounded, so record 1 gives 1.505.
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
    // List name and script go into the band's head as hex, so a semicolon, brace or backslash in
    // them cannot be taken for a separator or for RTF. ARTIKEL becomes 415254494b454c. The caller
    // appends the content and the closing \wpmergeend.
    auto band = [](int art, int unterart, const QByteArray& liste, const QByteArray& nachher) {
        return "{\\*\\wpmergepar " + QByteArray::number(art) + ";0;" + QByteArray::number(unterart) + ";7;1;;" +
               liste.toHex() + ";;" + nachher.toHex() + ";;;}\\wpmergestart\\par\n";
    };
    // Measures are in twips: 11906 - 1134 - 850 leaves a text width of 9922, which is also the
    // right edge of the article table's last cell.
    QByteArray r = "{\\rtf1\\ansi\\paperw11906\\paperh16838\\margl1134\\margr850\\margt850\\margb850\\fs20\n";
    r += band(4, 0, {}, {}) + "\\pard\\qc\\fs16 Seite " + Feld("PAGE") + " von " + Feld("NUMPAGES") + "\\par\\wpmergeend\\par\n";
    r += band(3, 0, {}, {}) + "\\pard\\fs20{\\b Materialliste Neueindeckung Wohnhaus M\\'fcller}\\par\\wpmergeend\\par\n";
    r += band(0, 0, "ARTIKEL", "summe := summe + Artikel.gp") +
         "\\trowd\\clbrdrb\\brdrs\\cellx1500\\clbrdrb\\brdrs\\cellx7000\\clbrdrb\\brdrs\\cellx8400\\clbrdrb\\brdrs\\cellx9922\n"
         "\\pard\\intbl " + Feld("#ARTIKELNUMMER") + "\\cell{\\b " + Feld("#ARTIKELNAME") + "}\\par\\pard\\intbl\\fs16 " +
         Feld("#ARTIKELTEXT") + "\\fs20\\cell\\pard\\intbl\\qr " + Feld("#ARTIKELMENGE%.2f") + "\\cell\\pard\\intbl\\qr " +
         Feld("#ARTIKELPREIS") + " \\'80\\cell\\row\\pard\n\\wpmergeend\\par\n";
    // The article band's script builds up summe, so the total has to follow that band. The last
    // brace closes the RTF group opened in the first line.
    r += "\\pard\\qr{\\b Summe {\\field{\\*\\fldinst{@FloatToCurr(summe, 12, 2)}}}}\\par}";
    return r;
}

void BM_FormularMischenSetzenSchreiben(benchmark::State& state)
{
    const QByteArray rtf = Vorlage();
    int seiten = 0;
    qint64 bytes = 0;
    // Template, data, printer and document are new in every pass, so parsing the RTF is part of
    // the time. The counters take their values from the last pass.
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
    // Parsed once ahead of the loop, so that only the merge and the release of its result are
    // timed.
    v.LeseRtf(Vorlage());
    for (auto _ : state) {
        Artikel daten;
        auto ergebnis = TMischer().Mischen(v, daten);
        benchmark::DoNotOptimize(ergebnis.get());
    }
}
BENCHMARK(BM_FormularNurMischen)->Unit(benchmark::kMillisecond);

// A project whose LV holds n positions.
struct LVProjekt {
    explicit LVProjekt(int n)
    {
        projekt.LVTitel = NewVubContainer();
        TVubTitel* titel = nullptr;
        for (int i = 0; i < n; ++i) {
            // True at i = 0 as well, so titel is set before the first position is added to it.
            // 1,000 positions make 10 titles; position 250 falls under the third.
            if (i % 100 == 0) {
                titel = new TVubTitel;
                titel->SetName(QStringLiteral("Dacharbeiten Bauabschnitt %1").arg(i / 100 + 1));
                projekt.LVTitel->Add(titel);
            }
            auto* p = new TVubPosition;
            p->Positionsart = quint8(i % 10 == 0 ? 1 : 0);
            p->Name = i % 10 == 0 ? QStringLiteral("Anschlüsse und Durchdringungen")
                                  : QStringLiteral("Traufblech Titanzink 0,7 mm, Zuschnitt %1 mm").arg(250 + i % 300);
            p->Langtext = {QStringLiteral("Traufblech aus Titanzink, vorbewittert, Materialstärke 0,7 mm, "
                                          "einschließlich Befestigung mit Haften im Abstand von höchstens 50 cm,"),
                           QStringLiteral("Stöße gefalzt und weichgelötet, Ecken und Enden eingeschnitten und "
                                          "abgekantet, Anschluss an die Dachrinne nach Fachregel."),
                           QStringLiteral("Abrechnung nach Länge in Metern, Zulagen für Ecken als eigene Position.")};
            // Quantities run from 3.5 to 99.5 and prices from 18.4 to 30.4. The cycles of 97 and
            // 13 share no factor, so a pair of both repeats only after 1,261 positions.
            p->Menge = 3.5 + i % 97;
            p->VKPreis = 18.4 + i % 13;
            p->Mengeneinheit = QStringLiteral("m");
            titel->Add(p);
        }
    }
    TProjekt projekt;
};

TLVVorlage LVVorlage()
{
    TLVVorlage v;
    v.LadeAusDatei(QStringLiteral(HUBRIN_FORMULARE "/LV_Standard.rtf"));
    return v;
}

// Phase 0 the whole run, 1 the merge, 2 setting the pages, 3 writing the PDF.
void BM_LVDruck(benchmark::State& state)
{
    const int n = int(state.range(0)), phase = int(state.range(1));
    LVProjekt lv(n);
    // TLVProjektDaten is handed no project, so this one has to be current before the merge.
    // Declared after lv, the change is undone before the project is destroyed.
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &lv.projekt);
    TLVVorlage vorlage = LVVorlage();
    std::unique_ptr<TLVErgebnis> ergebnis;
    std::unique_ptr<TPagePrinter> drucker;
    // The three steps share their results by reference: setzen dereferences what mischen stored,
    // and schreiben needs the printer from setzen. Each call replaces the earlier result.
    auto mischen = [&] {
        TLVProjektDaten daten(lvtLV, nullptr);
        ergebnis = TMischer().Mischen(vorlage, daten);
    };
    auto setzen = [&] {
        drucker = NeuerFormularDrucker();
        SetzeFormular(vorlage, *ergebnis, nullptr, *drucker);
    };
    qint64 bytes = 0;
    auto schreiben = [&] {
        TPdfDocument dokument;
        drucker->WritePdf(dokument);
        const QByteArray pdf = dokument.ToBytes();
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    };
    // Untimed preparation: phase 2 needs a merged result, phase 3 the set pages as well.
    if (phase >= 2)
        mischen();
    if (phase == 3)
        setzen();
    for (auto _ : state) {
        // Only the whole run reads the template file again; the other phases use the one loaded
        // above.
        if (phase == 0)
            vorlage = LVVorlage();
        if (phase <= 1)
            mischen();
        if (phase == 0 || phase == 2)
            setzen();
        if (phase == 0 || phase == 3)
            schreiben();
    }
    // Only phase 1 arrives here without a printer. The pages are set and written once, outside the
    // timing, to fill the counters.
    if (!drucker) {
        setzen();
        schreiben();
    }
    state.counters["Seiten"] = drucker->PageCount();
    state.counters["PDF_KiB"] = double(bytes) / 1024;
}
BENCHMARK(BM_LVDruck)
    ->ArgNames({"positionen", "phase"})
    ->ArgsProduct({{1000, 10000, 50000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

// The recorded pages through cairo's PDF surface.
QByteArray CairoPdf(const TPagePrinter& drucker)
{
    QByteArray pdf;
    // cairo takes a plain C function pointer, so the lambda captures nothing and gets the byte
    // array through the void pointer.
    auto schreibe = [](void* ziel, const unsigned char* daten, unsigned int laenge) {
        static_cast<QByteArray*>(ziel)->append(reinterpret_cast<const char*>(daten), qsizetype(laenge));
        return CAIRO_STATUS_SUCCESS;
    };
    // Converts canvas dots to PDF points: at 600 dpi, s is 0.12. The surface is A4 in points, 210
    // / 25.4 × 72 = 595.2756 wide.
    const double s = 72.0 / drucker.Dpi;
    cairo_surface_t* flaeche = cairo_pdf_surface_create_for_stream(schreibe, &pdf, 595.2756, 841.8898);
    cairo_t* cr = cairo_create(flaeche);
    FT_Library ft;
    FT_Init_FreeType(&ft);
    std::map<QString, cairo_font_face_t*> schriften;
    auto schrift = [&](const TFontLocation& ort) {
        const QString schluessel = ort.File + QString::number(ort.FaceIndex);
        auto it = schriften.find(schluessel);
        // Each file and face index is opened once per call and then shared by all pages.
        if (it == schriften.end()) {
            FT_Face face = nullptr;
            FT_New_Face(ft, ort.File.toLocal8Bit().constData(), ort.FaceIndex, &face);
            it = schriften.emplace(schluessel, cairo_ft_font_face_create_for_ft_face(face, 0)).first;
        }
        return it->second;
    };
    auto farbe = [&](TColor c) {
        // Red sits in the lowest byte and cairo expects 0 to 1: 0xFF8000 gives red 0, green 0.50
        // and blue 1.
        cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
    };
    for (const TPWPage& seite : drucker.Canvas->Pages) {
        for (const auto& halter : seite) {
            const TPWOp& op = *halter;
            const auto& p = op.Points;
            // An operation that fits none of the three branches is left out, for instance text
            // without a valid font file.
            if (op.Kind == pwText && !p.empty() && op.FontFile.IsValid()) {
                cairo_set_font_face(cr, schrift(op.FontFile));
                // Sizes are whole points, at least 1: a height of 42 at 300 dpi gives 10.08 and
                // becomes 10.
                cairo_set_font_size(cr, std::max(1.0, std::round(op.FontHeight * s)));
                farbe(op.FontColor);
                // cairo places text by its baseline, so the ascent is added to the recorded y.
                cairo_move_to(cr, p[0].x() * s, (p[0].y() + op.Ascent) * s);
                cairo_show_text(cr, op.Text.toUtf8().constData());
            } else if (op.Kind == pwLine && p.size() >= 2 && op.Outline) {
                farbe(op.PenColor);
                cairo_set_line_width(cr, std::max(op.PenWidth, 1) * s);
                cairo_move_to(cr, p[0].x() * s, p[0].y() * s);
                cairo_line_to(cr, p[1].x() * s, p[1].y() * s);
                cairo_stroke(cr);
            } else if ((op.Kind == pwRectangle || op.Kind == pwFillRect) && p.size() >= 2) {
                farbe(op.Fill ? op.BrushColor : op.PenColor);
                cairo_rectangle(cr, p[0].x() * s, p[0].y() * s, (p[1].x() - p[0].x()) * s, (p[1].y() - p[0].y()) * s);
                if (op.Fill)
                    cairo_fill(cr);
                else
                    cairo_stroke(cr);
            }
        }
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing the surface sends the rest of the PDF through schreibe, so it has to happen before
    // pdf is returned.
    cairo_surface_finish(flaeche);
    cairo_surface_destroy(flaeche);
    for (auto& [_, f] : schriften)
        cairo_font_face_destroy(f);
    // Closes the faces opened from this library too, hence after the release of the cairo fonts
    // built on them.
    FT_Done_FreeType(ft);
    return pdf;
}

void BM_LVDruckCairo(benchmark::State& state)
{
    LVProjekt lv(int(state.range(0)));
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &lv.projekt);
    const TLVVorlage vorlage = LVVorlage();
    TLVProjektDaten daten(lvtLV, nullptr);
    const std::unique_ptr<TLVErgebnis> ergebnis = TMischer().Mischen(vorlage, daten);
    const std::unique_ptr<TPagePrinter> drucker = NeuerFormularDrucker();
    SetzeFormular(vorlage, *ergebnis, nullptr, *drucker);
    qint64 bytes = 0;
    for (auto _ : state) {
        // Merge and page setting are done by now, which makes this the counterpart of phase 3 in
        // BM_LVDruck. Opening the fonts counts in every pass.
        const QByteArray pdf = CairoPdf(*drucker);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["Seiten"] = drucker->PageCount();
    state.counters["PDF_KiB"] = double(bytes) / 1024;
}
BENCHMARK(BM_LVDruckCairo)->ArgName("positionen")->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
