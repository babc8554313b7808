/*
 * Finds form templates in up to two folders, builds a default price-request template as RTF text,
 * and turns template plus project data into a PDF. Name lookup and listing go through one folder
 * filter, and the writable folder is searched first, so its templates win over shipped ones. Both
 * public entry points for LV and price-request output check the project, build a data source and
 * hand it to one common routine. That routine loads the template, publishes the letterhead through
 * a file-wide pointer, mixes and writes. The pointer and a running flag are the shared state, so
 * outputs can't overlap or nest.
 */
#include "lv/LVFormulare.h"

#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "foundation/UserIniU.h"
#include "foundation/Win1252.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "lv/BriefkopfU.h"
#include "project/Projekt.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Borrowed, not owned: the letterhead belongs to the running output in ErzeugeFormularPdf, which
// resets this to null before freeing it.
const TBriefkopf* g_aktiverBriefkopf = nullptr;
bool g_ausgabeLaeuft = false;

QString Ausgeliefert()
{
    // cleanPath drops a trailing slash, so it is put back; callers append file names directly.
    return QDir::cleanPath(BaseFolder + QStringLiteral("Tegmora/CAD/Formulare")) + u'/';
}

// The template files of a kind in one folder, sorted by name; with a name,
// only those whose name without the last extension is prefix + name.
QStringList Vorlagen(const QString& ordner, const QString& praefix, const QString* name)
{
    QStringList gefunden;
    QDir dir(ordner);
    // The sort order matters: FormularDatei takes the first hit.
    QStringList eintraege = dir.entryList(QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name);
    for (const QString& e : eintraege) {
        if (!e.startsWith(praefix, Qt::CaseInsensitive))
            continue;
        const qsizetype punkt = e.lastIndexOf(u'.');
        if (punkt < 0)
            continue;
        // Two different filters. With a name, the whole stem must match and the extension is free:
        // "LV_" and "Standard" accept "lv_standard.RTF", whose last dot is at 11, leaving an
        // 11-character stem. Without a name, the extension must be .rtf and the stem is free after
        // the prefix.
        if (name ? e.left(punkt).compare(praefix + *name, Qt::CaseInsensitive) != 0
                 : e.mid(punkt).compare(QLatin1String(".rtf"), Qt::CaseInsensitive) != 0)
            continue;
        gefunden.append(dir.filePath(e));
    }
    return gefunden;
}

// "Band" marker of the word processor: twelve items, the caption and list in hex.
QByteArray Band(int art, int unterart, int punkt4, const QString& titel, const QByteArray& liste = {})
{
    // Caption and list travel as hex of their bytes, so no semicolon or brace in them can break
    // the item list: "Material" becomes 4D6174657269616C. Only the opening is written here; the
    // closing wpmergeend is up to the caller.
    return "{\\*\\wpmergepar " + QByteArray::number(art) + ";0;" + QByteArray::number(unterart) + ";7;" +
           QByteArray::number(punkt4) + ';' + ToWin1252(titel).toHex().toUpper() + ';' + liste.toHex().toUpper() +
           ";;;;;}\\wpmergestart\\par\n";
}

QByteArray Feld(const char* name)
{
    // The name stands twice: in the field instruction, and as the visible result between the
    // Windows-1252 guillemets AB and BB.
    return QByteArray("{\\field{\\*\\fldinst{ MERGEFIELD ") + name + " }}{\\fldrslt{\\'ab" + name + "\\'bb}}}";
}

QByteArray Kopfzeile()
{
    // The numbers are right cell edges in twips, not widths. The last one, 10206, is the page
    // width 11906 less the two margins of 850 set in PreisanfrageStandardVorlage.
    QByteArray z = "\\trowd\\trgaph57\\trleft0";
    for (int rechts : {500, 1550, 2100, 3900, 7900, 10206}) {
        z += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10";
        // Each cell draws its own left border, which closes the cell before it; only the last
        // needs a right one.
        if (rechts == 10206)
            z += "\\clbrdrr\\brdrs\\brdrw10";
        z += "\\cellx" + QByteArray::number(rechts);
    }
    z += "\n";
    const struct {
        const char* Ausr;
        const char* Text;
    } zellen[] = {{"qr", "Pos"}, {"qr", "Menge"}, {"ql", "Eh."}, {"qc", "Art.Nr."}, {"qc", "Bezeichnung"},
                  {"qr", "Ihr Preis je PE"}};
    for (const auto& c : zellen)
        z += QByteArray("\\pard\\intbl\\") + c.Ausr + "\\b\\fs22 " + c.Text + "\\b0\\fs24\\cell";
    z += "\\row\\pard\n";
    return z;
}

QString Fehlertext(const std::exception& e)
{
    // The separator keeps the text non-empty even for an exception without a message, which
    // matters because an empty string means success to the callers.
    return ExceptionClassName(e) + QStringLiteral(": ") + ExceptionMessage(e);
}

} // namespace

QString FormularOrdner()
{
    const QString daten = Ausgeliefert();
    const QFileInfo info(daten);
    // A folder that doesn't exist also fails this test. The path below is returned without being
    // created.
    if (info.isDir() && info.isWritable())
        return daten;
    return QDir::cleanPath(UserDataFolder() + QStringLiteral("/Tegmora/CAD/Formulare")) + u'/';
}

QStringList FormularOrdnerListe()
{
    QStringList ordner{FormularOrdner()};
    // Without this check a writable shipped folder would be searched twice.
    if (QDir(Ausgeliefert()) != QDir(ordner.first()))
        ordner.append(Ausgeliefert());
    return ordner;
}

QString FormularPraefix(TLVFormTyp formTyp)
{
    switch (formTyp) {
    case lvtLV:
        return QStringLiteral("LV_");
    case lvtZeit:
        return QStringLiteral("Zeiten_");
    case lvtArtikel:
        return QStringLiteral("Artikel_");
    case lvtPreisanfrage:
        return QStringLiteral("Preisanfrage_");
    }
    // A new form kind needs its case above: with an empty prefix, the listing would take in the
    // .rtf files of every kind.
    return {};
}

QStringList FormularListe(TLVFormTyp formTyp)
{
    const QString praefix = FormularPraefix(formTyp);
    QStringList namen;
    QSet<QString> gesehen;
    for (const QString& ordner : FormularOrdnerListe())
        for (const QString& datei : Vorlagen(ordner, praefix, nullptr)) {
            // Only the last suffix goes, matching the last-dot cut in Vorlagen: "LV_Haus.neu.rtf"
            // is listed as "Haus.neu" and found again under that name.
            const QString name = QFileInfo(datei).completeBaseName().mid(praefix.size());
            // A file named by the prefix alone has nothing to show. Names differing only in case
            // count as one, and the first spelling met stays.
            if (name.isEmpty() || gesehen.contains(name.toLower()))
                continue;
            gesehen.insert(name.toLower());
            namen.append(name);
        }
    return namen;
}

QString FormularDatei(TLVFormTyp formTyp, const QString& name)
{
    const QString praefix = FormularPraefix(formTyp);
    for (const QString& ordner : FormularOrdnerListe()) {
        const QStringList gefunden = Vorlagen(ordner, praefix, &name);
        if (!gefunden.isEmpty())
            return gefunden.first();
    }
    return FormularOrdner() + praefix + name + QStringLiteral(".rtf");
}

QByteArray PreisanfrageStandardVorlage()
{
    QByteArray t = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
                   "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;"
                   "\\red0\\green255\\blue0;\\red255\\green0\\blue255;\\red255\\green0\\blue0;"
                   "\\red255\\green255\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue128;"
                   "\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
                   "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;"
                   "\\red192\\green192\\blue192;}\n"
                   "\\paperw11906\\paperh16838\\margl850\\margr850\\margt850\\margb850\\headery720\\footery720"
                   "\\deftab254\\plain\\f0\\fs24\n";
    t += Band(3, 3, 1, QStringLiteral("Überschrift erste Seite"));
    t += "\\wpmergeend\\par\n";
    t += Band(2, 0, 1, QStringLiteral("Text Kopf erste Seite"));
    t += "\\pard\\qc\\b\\fs22 Preisanfrage\\b0\\fs24\\par\n\\pard\\par\n";
    const struct {
        const char* Label;
        const char* Feld;
    } zeilen[] = {{"Projekt", "#Projektname"},   {"Pr.Nr.", "#Projektnummer"},  {"Baustelle", "#Baustelle"},
                  {"Lieferant", "#Lieferant"},   {"Kunden-Nr.", "#Kundennummer"}, {"Datum", "#Datum"}};
    for (const auto& z : zeilen)
        t += QByteArray("\\pard\\tx400\\tx1900\\b\\fs22\\tab ") + z.Label + "\\tab : " + Feld(z.Feld) +
             "\\b0\\fs24\\par\n";
    // Body text is appended as raw bytes without passing ToWin1252, so umlauts have to be written
    // as RTF escapes here, unlike in the band captions.
    t += "\\pard\\par\n\\pard\\fs20 Wir bitten um Ihr Angebot f\\'fcr die folgenden Artikel. Bitte tragen Sie Ihren "
         "Preis je Preiseinheit ein.\\fs24\\par\n\\pard\\par\n";
    t += Kopfzeile();
    t += "\\pard\\qr\\par\n\\wpmergeend\\par\n";
    t += Band(3, 0, 1, QStringLiteral("Überschrift auf jeder Seite"));
    t += Kopfzeile();
    t += "\\pard\\par\n\\wpmergeend\\par\n";
    t += Band(0, 0, 0, QString(), "ARTIKEL");
    t += Band(2, 0, 1, QStringLiteral("Material"));
    // Same edges as in Kopfzeile; change both together or the article rows no longer line up with
    // their headings.
    t += "\\trowd\\trgaph57\\trleft0\\cellx500\\cellx1550\\cellx2100\\cellx3900\\cellx7900\\cellx10206\n";
    t += "\\pard\\intbl\\qr " + Feld("#ArtikelPos") + "\\cell\\pard\\intbl\\qr " + Feld("#Artikelmenge") +
         "\\cell\\pard\\intbl\\ql " + Feld("#Artikeleinheit") + "\\cell\\pard\\intbl\\ql " + Feld("#Artikelnummer") +
         "\\cell\\pard\\intbl\\ql " + Feld("#Artikelname") + "\\cell\\pard\\intbl\\qr\\fs20 __________ / " +
         Feld("#ArtikelPreiseinheit") + " " + Feld("#Artikeleinheit") + "\\fs24\\cell\\row\\pard\n";
    t += "\\wpmergeend\\par\n";
    t += Band(4, 0, 1, QString());
    t += "\\pard\\qr\\fs22 Seite " + Feld("PAGE") + " von " + Feld("NUMPAGES") + "\\fs24\\par\n";
    t += "\\wpmergeend\\par\n}";
    return t;
}

bool PreisanfrageStandardAnlegen()
{
    // A listed template in either folder is enough to stop here, so a second call writes nothing.
    if (!FormularListe(lvtPreisanfrage).isEmpty())
        return false;
    const QString ordner = FormularOrdner();
    // The per-user folder may not exist yet.
    EnsureFolder(ordner);
    SaveFileAtomically(ordner + FormularPraefix(lvtPreisanfrage) + QStringLiteral("Standard.rtf"),
                       PreisanfrageStandardVorlage());
    return true;
}

std::unique_ptr<TBriefkopf> LadeBriefkopf()
{
    return LoadActiveBriefkopf(GetUserIniPath(), FormularOrdner());
}

const TBriefkopf* AktiverBriefkopf()
{
    // Valid only while an output runs; don't keep the pointer beyond that. Null also during a run
    // without a letterhead.
    return g_aktiverBriefkopf;
}

QString ErzeugeLVPdf(TLVFormTyp formTyp, const QString& vorlagendatei, const QString& zieldatei)
{
    if (!AktuellesProjekt || !AktuellesProjekt->LVTitel)
        return QStringLiteral("Kein Projekt bzw. kein LV vorhanden.");
    return ErzeugeFormularPdf(std::make_unique<TLVProjektDaten>(formTyp, nullptr), vorlagendatei, zieldatei);
}

QString ErzeugePreisanfragePdf(TVubBase* artikelliste, const TPreisanfrageKopf& kopf, const QString& vorlagendatei,
                               const QString& zieldatei)
{
    if (!AktuellesProjekt)
        return QStringLiteral("Kein Projekt vorhanden.");
    auto daten = std::make_unique<TLVProjektDaten>(lvtPreisanfrage, artikelliste);
    // Filled in before the move below, after which this pointer is empty.
    daten->Lieferant = kopf.Lieferant;
    daten->Kundennummer = kopf.Kundennummer;
    return ErzeugeFormularPdf(std::move(daten), vorlagendatei, zieldatei);
}

QString ErzeugeFormularPdf(std::unique_ptr<TLVDaten> daten, const QString& vorlagendatei, const QString& zieldatei)
{
    // The letterhead slot is shared: a second output while one runs would
    // take it away from the first.
    if (g_ausgabeLaeuft)
        return QStringLiteral("Es läuft bereits eine PDF-Ausgabe.");
    // Ties flag and pointer to the scope, so both are reset even when something not derived from
    // std::exception passes the catch below. The destructor body runs before the member is freed,
    // so the pointer is cleared first.
    struct Lauf {
        std::unique_ptr<TBriefkopf> Briefkopf;
        Lauf() { g_ausgabeLaeuft = true; }
        ~Lauf()
        {
            g_aktiverBriefkopf = nullptr;
            g_ausgabeLaeuft = false;
        }
    } lauf;
    std::unique_ptr<TLVErgebnis> ergebnis;
    TLVVorlage vorlage;
    QString fehler;
    try {
        vorlage.LadeAusDatei(vorlagendatei);
        lauf.Briefkopf = LadeBriefkopf();
        // Has to be set before mixing, so that code called from there can get the letterhead
        // through AktiverBriefkopf.
        g_aktiverBriefkopf = lauf.Briefkopf.get();
        ergebnis = TMischer().Mischen(vorlage, *daten);
        SchreibeFormularPdf(vorlage, *ergebnis, zieldatei, lauf.Briefkopf.get());
    } catch (const std::exception& e) {
        fehler = Fehlertext(e);
    }
    // Cleared before the letterhead is freed, so it can't dangle. The result then goes before the
    // data source it was mixed from, all while the running flag is still set: that falls only when
    // the function returns.
    g_aktiverBriefkopf = nullptr;
    lauf.Briefkopf.reset();
    ergebnis.reset();
    daten.reset();
    return fehler;
}
