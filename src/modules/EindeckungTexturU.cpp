/*
 * Turns project values, the covering layer's file path and picture folders into the look of the
 * roof covering. Text lookups in the project's value table choose the tile model and colour, while
 * the layer path and its processing module decide the covering kind. Pictures, tile sizes and
 * slate descriptions are read on first request into one shared cache, and callers get pointers
 * into it. EindeckungTexturInitialization has to run before the drawing and XML code can reach
 * this unit through its hooks. EindeckungTexturFinalization empties the cache, which ends the life
 * of every pointer handed out.
 */
#include "modules/EindeckungTexturU.h"

#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "foundation/Logfile.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "modules/ScharenSystemU.h"
#include "modules/Scharendef.h"
#include "modules/Schiefertypes.h"
#include "modules/Vudureredi_Main.h"
#include "modules/metalldach_main.h"
#include "modules/dllmgr.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTextStream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cmath>
#include <map>

namespace {

// --- project values ----------------------------------------------------------------------

const TWerteTabelle* werte()
{
    // Null without an open project, so callers test the result before walking the entries.
    return AktuellesProjekt ? &AktuellesProjekt->GewaehlteVarianten : nullptr;
}

QString nachStrich(const QString& name)
{
    // Cuts at the first bar only: "Dach|Farbe" gives "Farbe", "a|b|c" gives "b|c", and a name
    // without a bar comes back whole.
    const qsizetype i = name.indexOf(QLatin1Char('|'));
    return i < 0 ? name : name.mid(i + 1);
}

QString ersterWert(const TWerteTabelle::Eintrag& e)
{
    return e.Werte.isEmpty() ? QString() : e.Werte.first().trimmed();
}

double alsZahl(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

// --- files -------------------------------------------------------------------------------

// The relative path ("/" between the parts) below the base folder, each part
// found without regard to case; empty when a part is missing.
QString ordnerOhneFall(const QString& relativ)
{
    QString ordner = BaseFolder;
    if (ordner.isEmpty())
        return {};
    // Descends one folder per part, looking up the real spelling on disk each time, so the result
    // can be opened on a case-sensitive file system too.
    for (const QString& teil : relativ.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString gefunden = EintragOhneFall(ordner, teil, QDir::Dirs);
        if (gefunden.isEmpty())
            return {};
        ordner = QDir(ordner).filePath(gefunden);
    }
    return ordner;
}

QString dateiOhneFall(const QString& ordner, const QString& name)
{
    // An empty folder is passed through as an empty path, which lets callers hand in the result of
    // KachelOrdner or SchieferTexturOrdner unchecked.
    if (ordner.isEmpty())
        return {};
    const QString gefunden = EintragOhneFall(ordner, name, QDir::Files);
    return gefunden.isEmpty() ? QString() : QDir(ordner).filePath(gefunden);
}

// --- caches ------------------------------------------------------------------------------

struct TZiegelmass {
    // In metres; the table file holds millimetres.
    double Breite = 0, Laenge = 0;
};

// The two flags record that reading was tried, not that it succeeded, so a missing folder is not
// searched again on each request. Tiles and slate textures sit behind unique_ptr, so their
// addresses stay valid while the containers grow.
struct TCaches {
    std::map<QString, std::unique_ptr<TKachel>> Kacheln;
    bool MasseGelesen = false;
    std::map<QString, TZiegelmass> Masse;
    bool SchieferGelesen = false;
    std::vector<std::unique_ptr<TSchieferTextur>> Schiefer;
};

TCaches& caches()
{
    static TCaches c;
    return c;
}

// A text line of at most this length is read; a longer one is cut (the table has three short fields).
constexpr qint64 kMaxZeile = 4096;
// These limits bound the time and memory that an oversized file or folder can cost.
constexpr int kMaxMassZeilen = 100000;
constexpr qint64 kMaxJsonBytes = 1024 * 1024;
constexpr int kMaxSchieferTexturen = 1000;

void leseZiegelmasse(TCaches& c)
{
    // Set before the file is opened, so a missing or unreadable table counts as read and stays
    // empty until EindeckungTexturFinalization.
    c.MasseGelesen = true;
    const QString datei = dateiOhneFall(KachelOrdner(), QStringLiteral("ziegelmasse.csv"));
    QFile f(datei);
    if (datei.isEmpty() || !f.open(QIODevice::ReadOnly))
        return;
    int zeilen = 0;
    bool kopf = true;
    while (!f.atEnd() && zeilen++ < kMaxMassZeilen) {
        const QString zeile = QString::fromUtf8(f.readLine(kMaxZeile)).trimmed();
        // The first line holds the column titles and is dropped whatever it contains.
        if (kopf) {
            kopf = false;
            continue;
        }
        const QStringList teile = zeile.split(QLatin1Char(';'));
        if (teile.size() < 3)
            continue;
        const QString modell = teile[0].trimmed().toLower();
        // A row "modell;300;420" is stored as 0.3 and 0.42 m. The key is trimmed and lower-cased
        // just as GetZiegelmasse does it; changing one side alone would break the lookup. A later
        // row for the same model replaces the earlier one, and an unreadable number becomes 0,
        // which GetZiegelmasse reports as not found.
        c.Masse[modell] = {alsZahl(teile[1]) / 1000.0, alsZahl(teile[2]) / 1000.0};
    }
}

// A missing key and a value of another type both give an empty text; testing the type first keeps
// get from throwing.
QString jsonText(const nlohmann::json& o, const char* key)
{
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

void leseSchiefer(TCaches& c)
{
    c.SchieferGelesen = true;
    const QString ordner = SchieferTexturOrdner();
    if (ordner.isEmpty())
        return;
    // The order is the one the file system delivers, and it decides between textures whose pitch
    // is equally near in GetSchieferTextur.
    const QFileInfoList dateien = QDir(ordner).entryInfoList(QDir::Files, QDir::NoSort);
    for (const QFileInfo& info : dateien) {
        if (!info.fileName().endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
            continue;
        // Counts the textures accepted so far, not the files looked at.
        if (int(c.Schiefer.size()) >= kMaxSchieferTexturen)
            break;
        QFile f(info.filePath());
        if (info.size() > kMaxJsonBytes || !f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.read(kMaxJsonBytes);
        // The last argument turns exceptions off: broken JSON comes back as a discarded value,
        // which is logged and skipped, so one bad file does not stop the others.
        const nlohmann::json o = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (o.is_discarded() || !o.is_object()) {
            WriteLog(QStringLiteral("Schiefertextur übergangen: ") + info.filePath());
            continue;
        }
        auto t = std::make_unique<TSchieferTextur>();
        t->Art = jsonText(o, "art");
        // Without a numeric pitch the texture stays at 0 and competes as one made for a flat roof.
        if (const auto it = o.find("dachneigung"); it != o.end() && it->is_number())
            t->Dachneigung = it->get<double>();
        // Needs at least two numbers, width first: [500, 250] becomes 0.5 and 0.25 m. Otherwise
        // both sizes stay 0.
        if (const auto it = o.find("kachel_mm");
            it != o.end() && it->is_array() && it->size() >= 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            t->Kachelbreite = (*it)[0].get<double>() / 1000.0;
            t->Kachelhoehe = (*it)[1].get<double>() / 1000.0;
        }
        if (const auto it = o.find("dateien"); it != o.end() && it->is_array())
            for (const auto& d : *it) {
                if (!d.is_string())
                    continue;
                // A name with only one of the two words serves that direction alone. A name with
                // neither word, or with both, serves both directions. When several names fit a
                // direction, the last one stays.
                const QString name = QString::fromStdString(d.get<std::string>());
                const bool links = name.contains(QLatin1String("Linksdeckung"));
                const bool rechts = name.contains(QLatin1String("Rechtsdeckung"));
                if (links || !rechts)
                    t->LinksName = name;
                if (rechts || !links)
                    t->RechtsName = name;
            }
        // GetSchieferTextur compares distances between pitches, and a value that is not finite
        // would upset that comparison.
        if (!std::isfinite(t->Dachneigung) || !std::isfinite(t->Kachelbreite) || !std::isfinite(t->Kachelhoehe))
            continue;
        c.Schiefer.push_back(std::move(t));
    }
}

const QImage* schieferBild(TSchieferTextur& t, bool links)
{
    // References, so that the load below writes into the cached texture itself and one code path
    // serves both directions.
    QImage& bild = links ? t.Links : t.Rechts;
    bool& geladen = links ? t.LinksGeladen : t.RechtsGeladen;
    if (!geladen) {
        // Set before loading, so a picture that is missing or broken is tried once and not again
        // at every drawing.
        geladen = true;
        const QString name = links ? t.LinksName : t.RechtsName;
        // The JSON names a texture without its ending; the colour picture is the file with
        // "_farbe.jpg" appended.
        if (!name.isEmpty())
            bild = LadeTexturbild(dateiOhneFall(SchieferTexturOrdner(), name + QStringLiteral("_farbe.jpg")));
    }
    return bild.isNull() ? nullptr : &bild;
}

} // namespace

// --- project values ----------------------------------------------------------------------

QString ProjektText(const QString& name)
{
    const TWerteTabelle* t = werte();
    if (!t)
        return {};
    // The whole table is searched for the exact key before any part after a bar counts, so "Farbe"
    // wins over an earlier "Dach|Farbe". The first match ends the search even if its value is
    // empty.
    for (const auto& e : t->Eintraege)
        if (e.Schluessel == name)
            return ersterWert(e);
    for (const auto& e : t->Eintraege)
        if (nachStrich(e.Schluessel) == name)
            return ersterWert(e);
    return {};
}

double ProjektZahl(const QString& name)
{
    return alsZahl(ProjektText(name));
}

double ProjektMittelwert(const QString& name)
{
    // The space before "min_" and "max_" belongs to the key. Values 30 and 40 give 35; with only
    // the maximum of 40 present the result is 40, and with neither it is 0.
    const double a = ProjektZahl(name + QStringLiteral(" min_"));
    const double b = ProjektZahl(name + QStringLiteral(" max_"));
    if (a > 0 && b > 0)
        return (a + b) / 2;
    return std::max(a, b);
}

double ProjektZahlMitWort(const QString& wort)
{
    const TWerteTabelle* t = werte();
    if (!t)
        return 0;
    for (const auto& e : t->Eintraege) {
        // Only the table's name is normalised, so the word has to be passed in lower case with
        // "ae" already. Lower-casing comes first so that a capital "Ä" is covered as well: "Länge"
        // is found by "laenge".
        QString name = nachStrich(e.Schluessel).toLower();
        name.replace(QStringLiteral("ä"), QStringLiteral("ae"));
        if (!name.contains(wort))
            continue;
        // An entry that matches but holds no positive number does not end the search; a later one
        // may still supply the value.
        if (const double z = alsZahl(ersterWert(e)); z > 0)
            return z;
    }
    return 0;
}

// --- covering kind -----------------------------------------------------------------------

namespace {
// Brings both separators and any case to one form, so the path tests need a single lower-case
// pattern each.
QString normalerPfad(const QString& pfad)
{
    QString p = pfad.toLower();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}
} // namespace

QString EindeckungsArtAusPfad(const QString& pfad)
{
    // The slashes in the patterns demand a complete folder name: "C:\Dach\Schiefer\x.pl2" is
    // slate, while a file merely called "schiefer.pl2" is not.
    const QString p = normalerPfad(pfad);
    if (p.contains(QLatin1String("/ziegel_dachsteine/")))
        return QStringLiteral("ziegel");
    if (p.contains(QLatin1String("/schiefer/")))
        return QStringLiteral("schiefer");
    if (p.contains(QLatin1String("/metalldeckung/")) || p.contains(QLatin1String("/talmo/")))
        return QStringLiteral("metall");
    if (p.contains(QLatin1String("/bitumenschindeln/")))
        return QStringLiteral("bitumen");
    return {};
}

namespace {

// The first slate kind word in the path ("schuppen" gives "schuppe").
QString schieferartIn(const QString& pfad)
{
    // Matches anywhere in the path, folders and file name alike. If two words occur, the order of
    // the table decides: a path with both "universal" and "rechteck" gives "universal".
    const QString p = normalerPfad(pfad);
    static const std::pair<const char*, const char*> arten[] = {
        {"altdeutsch", "altdeutsch"}, {"universal", "universal"}, {"bogenschnitt", "bogenschnitt"},
        {"schuppen", "schuppe"},      {"rechteck", "rechteck"},   {"spitzwinkel", "spitzwinkel"}};
    for (const auto& [teil, art] : arten)
        if (p.contains(QLatin1String(teil)))
            return QLatin1String(art);
    return {};
}

} // namespace

QString SchieferArtAusPfad(const QString& pfad)
{
    // The folder test keeps a word such as "rechteck" in the path of some other covering from
    // being taken for a slate kind.
    if (!normalerPfad(pfad).contains(QLatin1String("/schiefer/")))
        return {};
    return schieferartIn(pfad);
}

namespace {

// The covering module that computes the layer's quantities: "schiefer",
// "metall" or empty.
QString modulArt(const QString& schichtDatei)
{
    // Two lookups: from the layer file to the name of its processor, then from that name to the
    // built-in module. A layer without a built-in module gives an empty kind, and the callers then
    // fall back on the path or the layer tree.
    const TEingebauterProzessor* p = FindEingebauterProzessor(FindProzessorDll(schichtDatei));
    if (!p)
        return {};
    if (p->Name.compare(QLatin1String(SchieferProzessorName), Qt::CaseInsensitive) == 0)
        return QStringLiteral("schiefer");
    if (p->Name.compare(QLatin1String(MetalldachProzessorName), Qt::CaseInsensitive) == 0)
        return QStringLiteral("metall");
    return {};
}

// The last layer of a build-up that covers: a covering module's, or one
// the layer tree files as a covering.
const TVubSchicht* deckendeSchicht(const TQivPersistent* aufbau)
{
    // Runs from the end, so the last covering layer wins. A null build-up starts at -1 and skips
    // the loop, and children that are not layers drop out at the cast.
    for (int i = aufbau ? aufbau->Count() - 1 : -1; i >= 0; --i)
        if (const auto* s = dynamic_cast<const TVubSchicht*>(aufbau->Items(i)))
            if (const QString datei = s->GetSchichtDatei(); IsEindeckungsSchicht(datei) || !modulArt(datei).isEmpty())
                return s;
    return nullptr;
}

} // namespace

TEindeckungsArt EindeckungsArtVonSchicht(const QString& schichtDatei)
{
    TEindeckungsArt a;
    if (schichtDatei.isEmpty())
        return a;
    // The module knows what it computes, wherever its pool lies.
    a.Art = modulArt(schichtDatei);
    if (a.Art.isEmpty())
        a.Art = EindeckungsArtAusPfad(schichtDatei);
    // Calls schieferartIn directly, since SchieferArtAusPfad would insist on a slate folder and
    // lose the kind of a slate module's layer stored elsewhere. The kind stays empty when the path
    // contains none of the known words.
    if (a.Art == QLatin1String("schiefer"))
        a.Schieferart = schieferartIn(schichtDatei);
    return a;
}

QString EindeckungsSchichtPfad(TFlaeche* flaeche)
{
    if (!AktuellesProjekt)
        return {};
    // A null build-up is allowed here: deckendeSchicht answers it with no layer, and the path is
    // then empty.
    const TVubSchicht* schicht =
        deckendeSchicht(flaeche ? flaeche->GetDatenpoolObjektA() : AktuellesProjekt->NeueindeckungSchichten.get());
    return schicht ? schicht->GetSchichtDatei() : QString();
}

// --- tiles and slate textures ------------------------------------------------------------

QString KachelOrdner()
{
    return ordnerOhneFall(QStringLiteral("Tegmora/Schichten/Dach/006_Eindeckung/Ziegel_Dachsteine/Grafiken/Kacheln"));
}

QString SchieferTexturOrdner()
{
    return ordnerOhneFall(QStringLiteral("Tegmora/Schichten/Dach/006_Eindeckung/Schiefer/Texturen"));
}

QRgba64 FarbeAusName(const QString& name, QRgba64 sonst)
{
    // Matches parts of the name, and the groups are tried from top to bottom, so "schwarzgrau"
    // comes out black and "graubraun" grey. Of the reds only "weinrot" has an entry; "naturrot"
    // gets the fallback colour.
    const QString n = name.toLower();
    const auto hat = [&](std::initializer_list<const char*> teile) {
        for (const char* t : teile)
            if (n.contains(QString::fromUtf8(t)))
                return true;
        return false;
    };
    const auto farbe = [](int r, int g, int b) { return QRgba64::fromRgba(quint8(r), quint8(g), quint8(b), 255); };
    if (hat({"schwarz", "anthrazit", "graphit"}))
        return farbe(52, 52, 56);
    if (hat({"grau"}))
        return farbe(110, 112, 116);
    if (hat({"grün", "gruen"}))
        return farbe(70, 96, 72);
    if (hat({"blau"}))
        return farbe(64, 82, 112);
    if (hat({"braun", "kupfer"}))
        return farbe(112, 66, 44);
    if (hat({"weinrot"}))
        return farbe(122, 40, 40);
    return sonst;
}

QImage LadeTexturbild(const QString& datei)
{
    if (datei.isEmpty())
        return {};
    const QFileInfo info(datei);
    // The file size is checked before anything is opened, and the picture size below before
    // decoding, so an oversized file costs neither time nor memory.
    if (!info.isFile() || info.size() > kTexturDateiMaxBytes)
        return {};
    QImageReader reader(datei);
    const QSize groesse = reader.size();
    // Some formats do not tell their size in advance. An invalid size is let through here, and the
    // decoded picture is measured again below.
    if (groesse.isValid()
        && (groesse.width() > kTexturMaxSeite || groesse.height() > kTexturMaxSeite))
        return {};
    QImage bild;
    if (!reader.read(&bild) || bild.isNull() || bild.width() > kTexturMaxSeite || bild.height() > kTexturMaxSeite) {
        WriteLog(QStringLiteral("Texturbild nicht lesbar: ") + datei);
        return {};
    }
    // VerkleinereBild reads scan lines as QRgba64; delivering that format here spares it a
    // conversion.
    return bild.convertToFormat(QImage::Format_RGBA64);
}

QImage VerkleinereBild(const QImage& quelle, int breite, int hoehe)
{
    if (quelle.isNull() || breite < 1 || hoehe < 1)
        return {};
    const QImage q = quelle.format() == QImage::Format_RGBA64 ? quelle : quelle.convertToFormat(QImage::Format_RGBA64);
    QImage ziel(breite, hoehe, QImage::Format_RGBA64);
    const qint64 sw = q.width(), sh = q.height();
    for (int y = 0; y < hoehe; ++y) {
        // Target rows divide the source without gaps or overlap: 5 rows onto 2 give rows 0–1 and
        // 2–4. The product is formed in 64 bits. When enlarging, the range could be empty, so the
        // next line forces at least one source row; 2 rows onto 4 then use each one twice.
        const qint64 y0 = y * sh / hoehe;
        const qint64 y1 = std::max(y0 + 1, (y + 1) * sh / hoehe);
        auto* zeile = reinterpret_cast<QRgba64*>(ziel.scanLine(y));
        for (int x = 0; x < breite; ++x) {
            const qint64 x0 = x * sw / breite;
            const qint64 x1 = std::max(x0 + 1, (x + 1) * sw / breite);
            double r = 0, g = 0, b = 0, a = 0;
            for (qint64 j = y0; j < y1 && j < sh; ++j) {
                const auto* s = reinterpret_cast<const QRgba64*>(q.constScanLine(int(j)));
                for (qint64 i = x0; i < x1 && i < sw; ++i) {
                    const double al = s[i].alpha();
                    // Weighting by alpha keeps the hidden colour of transparent texels out of the
                    // mean. One opaque red and one fully transparent black texel give pure red at
                    // half alpha, not a dark red.
                    r += s[i].red() * al;
                    g += s[i].green() * al;
                    b += s[i].blue() * al;
                    a += al;
                }
            }
            // Alpha is averaged over all texels of the block, whereas colour is divided by the
            // alpha sum. A fully transparent block has a sum of 0 and is set to 0 to avoid that
            // division.
            const double n = double(std::min(y1, sh) - y0) * double(std::min(x1, sw) - x0);
            const auto kanal = [&](double summe) { return a > 0 ? quint16(std::lround(summe / a)) : quint16(0); };
            zeile[x] = QRgba64::fromRgba64(kanal(r), kanal(g), kanal(b), quint16(std::lround(a / n)));
        }
    }
    return ziel;
}

TKachel* GetKachel()
{
    const QString modell = ProjektText(QStringLiteral("Modellzuordnung"));
    const QString farbe = ProjektText(QStringLiteral("Farbe"));
    auto& kacheln = caches().Kacheln;
    // Each pair of model and colour gets its own entry, so a changed choice in the project finds
    // or builds another tile without clearing the cache.
    const QString schluessel = modell + QLatin1Char('|') + farbe;
    if (const auto it = kacheln.find(schluessel); it != kacheln.end())
        return it->second.get();
    auto k = std::make_unique<TKachel>();
    if (!modell.isEmpty()) {
        const QString ordner = KachelOrdner();
        // The picture for model and colour, "Modell - Farbe.png", is preferred; the model's own
        // picture is the fallback when it is missing or unreadable.
        if (!farbe.isEmpty())
            k->Bild = LadeTexturbild(dateiOhneFall(ordner, modell + QStringLiteral(" - ") + farbe + QStringLiteral(".png")));
        if (k->Bild.isNull())
            k->Bild = LadeTexturbild(dateiOhneFall(ordner, modell + QStringLiteral(".png")));
    }
    k->Farbe = FarbeAusName(farbe);
    TKachel* ergebnis = k.get();
    // Stored even without a picture, so a failed search is not repeated. The pointer stays valid
    // until EindeckungTexturFinalization, as the map only moves the unique_ptr.
    kacheln.emplace(schluessel, std::move(k));
    return ergebnis;
}

bool GetZiegelmasse(const QString& modell, double& breite, double& laenge)
{
    // Cleared first, so an unknown model leaves 0 in both. A row with one unusable number returns
    // false but still hands out the other.
    breite = laenge = 0;
    if (modell.trimmed().isEmpty())
        return false;
    TCaches& c = caches();
    if (!c.MasseGelesen)
        leseZiegelmasse(c);
    const auto it = c.Masse.find(modell.trimmed().toLower());
    if (it == c.Masse.end())
        return false;
    breite = it->second.Breite;
    laenge = it->second.Laenge;
    return breite > 0 && laenge > 0;
}

const QImage* GetSchieferTextur(const QString& art, TFlaeche& flaeche, double& kachelbreite, double& kachellaenge)
{
    TCaches& c = caches();
    if (!c.SchieferGelesen)
        leseSchiefer(c);
    TSchieferTextur* beste = nullptr;
    const double neigung = flaeche.GetNeigung();
    // The strict comparison keeps the earlier texture on a tie. For a face of 30° and textures
    // made for 25° and 45° the distances are 5 and 15, so the first is taken.
    for (const auto& t : c.Schiefer)
        if (t->Art == art && (!beste || std::abs(t->Dachneigung - neigung) < std::abs(beste->Dachneigung - neigung)))
            beste = t.get();
    if (!beste)
        return nullptr;
    // The sizes are set before the picture is loaded, so they can be filled even though the result
    // is null. Without a texture of this kind they keep the caller's values.
    kachelbreite = beste->Kachelbreite;
    kachellaenge = beste->Kachelhoehe;
    return schieferBild(*beste, IstLinksdeckung(flaeche));
}

namespace {
// The face's module data object that holds a child of the class; freed on leaving when read just for this.
class ModulObjekt {
public:
    ModulObjekt(TCADBase& objekt, const TQivPersistentClass& klasse)
        : m_objekt(FindModulObjektMitKlasse(objekt, klasse, m_freigeben))
    {
    }
    ~ModulObjekt()
    {
        // Deletes the object only when the search marked it as read for this use; otherwise it
        // belongs to someone else.
        if (m_freigeben)
            delete m_objekt;
    }
    // A copy would delete the same object a second time.
    ModulObjekt(const ModulObjekt&) = delete;
    ModulObjekt& operator=(const ModulObjekt&) = delete;
    TCADBase* get() const { return m_objekt; }

private:
    // Has to stay declared before m_objekt. Members are initialised in this order, so the search
    // can set the flag after its default; the other way round the default would overwrite the
    // answer and the object would never be freed.
    bool m_freigeben = false;
    TCADBase* m_objekt;
};
} // namespace

bool IstLinksdeckung(TFlaeche& flaeche)
{
    const ModulObjekt daten(flaeche, TAltdeutschFlaechenInfo::StaticClass);
    // Right covering is the default when a face has no slate data.
    if (!daten.get() || daten.get()->Count() == 0)
        return false;
    const auto* info = dynamic_cast<const TAltdeutschFlaechenInfo*>(daten.get()->Items(0));
    // Only the first child counts, and every direction other than 1 is read as left.
    return info && info->Deckrichtung != 1;
}

double Falzbreite(TFlaeche& flaeche)
{
    const ModulObjekt daten(flaeche, TScharenFeld::StaticClass);
    // The first seam field with a positive width decides; fields with 0 are passed over.
    for (int i = 0; daten.get() && i < daten.get()->Count(); ++i)
        if (const auto* feld = dynamic_cast<const TScharenFeld*>(daten.get()->Items(i)); feld && feld->Def.Scharenbreite > 0)
            return feld->Def.Scharenbreite;
    RScharenSystem system;
    GetStandardScharenSystem(system);
    // The band loses the material folded into the seam on both sides, and millimetres become
    // metres: 670 − 45 − 35 = 590 gives 0.59.
    return (system.Bandbreite - system.ZugabeUeber - system.ZugabeUnter) / 1000;
}

void SchreibeEindeckungXML(TFlaeche* flaeche, pugi::xml_node knoten)
{
    // Only plain roof faces are written; openings and drainage faces are excluded by their class,
    // whatever their type says.
    if (!flaeche || !knoten || !AktuellesProjekt || dynamic_cast<TFehlFlaeche*>(flaeche)
        || dynamic_cast<TEntwaesserungsflaeche*>(flaeche) || flaeche->Typ != ftDach)
        return;
    const QString pfad = EindeckungsSchichtPfad(flaeche);
    const TEindeckungsArt eindeckung = EindeckungsArtVonSchicht(pfad);
    const QString& art = eindeckung.Art;
    const auto attribut = [](pugi::xml_node e, const char* name, const QString& wert) {
        e.append_attribute(name).set_value(wert.toUtf8().constData());
    };
    if (!art.isEmpty()) {
        pugi::xml_node e = knoten.append_child("Eindeckung");
        attribut(e, "art", art);
        if (art != QLatin1String("schiefer")) {
            // Slate has no tile model. For the other kinds the assigned model comes first and the
            // plain "Modell" entry steps in when it is empty.
            QString modell = ProjektText(QStringLiteral("Modellzuordnung"));
            if (modell.isEmpty())
                modell = ProjektText(QStringLiteral("Modell"));
            if (!modell.isEmpty())
                attribut(e, "modell", modell);
        }
        if (const QString farbe = ProjektText(QStringLiteral("Farbe")); !farbe.isEmpty())
            attribut(e, "farbe", farbe);
        if (art == QLatin1String("schiefer")) {
            if (!eindeckung.Schieferart.isEmpty())
                attribut(e, "deckart", eindeckung.Schieferart);
            attribut(e, "deckrichtung", IstLinksdeckung(*flaeche) ? QStringLiteral("links") : QStringLiteral("rechts"));
        }
        // Only the file name goes out, so the XML does not depend on where the pool lies:
        // "A\B\x.pl2" gives "x.pl2".
        QString datei = pfad;
        datei.replace(QLatin1Char('\\'), QLatin1Char('/'));
        attribut(e, "pl2", datei.section(QLatin1Char('/'), -1));
    }
    // Seam fields are written even when no covering kind was found. The holder has to outlive the
    // loop, because the fields read there belong to its object.
    const ModulObjekt daten(*flaeche, TScharenFeld::StaticClass);
    if (!daten.get())
        return;
    for (int i = 0; i < daten.get()->Count(); ++i) {
        const auto* feld = dynamic_cast<const TScharenFeld*>(daten.get()->Items(i));
        // Written as a negated comparison so that a width that is not a number is skipped too.
        if (!feld || !(feld->Def.Scharenbreite > 0))
            continue;
        pugi::xml_node s = knoten.append_child("Scharen");
        attribut(s, "breite", QString::number(feld->Def.Scharenbreite, 'f', 3));
        // A set number of panels is taken as it is; below 1 the panels actually laid out are
        // counted. If that is 0 as well, the attribute is left out.
        const qint64 anzahl = feld->Def.Anzahl < 1 ? qint64(feld->Scharen().size()) : feld->Def.Anzahl;
        if (anzahl > 0)
            attribut(s, "anzahl", QString::number(anzahl));
        if (!feld->Def.Falzsystem.isEmpty())
            attribut(s, "system", feld->Def.Falzsystem);
        attribut(s, "verlegerichtung",
                 feld->Def.LinksNachRechts ? QStringLiteral("links-rechts") : QStringLiteral("rechts-links"));
    }
}

void EindeckungTexturInitialization()
{
    // The drawing and XML code call this unit only through these two pointers, so neither texture
    // nor covering element appears before they are set.
    EindeckungZeichnenHook = &DrawCoveringTexture;
    EindeckungXMLHook = &SchreibeEindeckungXML;
}

void EindeckungTexturFinalization()
{
    // Tiles and slate pictures handed out earlier are destroyed here, so no caller may keep them
    // beyond this call. The flags are reset together with the contents; otherwise a later request
    // would take the emptied tables for files already read.
    TCaches& c = caches();
    c.Kacheln.clear();
    c.Masse.clear();
    c.MasseGelesen = false;
    c.Schiefer.clear();
    c.SchieferGelesen = false;
}
