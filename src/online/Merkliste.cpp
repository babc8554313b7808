/*
 * Loads the bookmark data of this installation, lays it out as a tree and prepares the requests
 * that change it. LoadMerkDaten posts the identifier and lets LeseMerkDaten fill TMerkDaten;
 * MerkBaum turns that into a flat list of nodes linked by parent index. The tree functions work on
 * that list, and VerschiebeAnfrage translates a move into the JSON that MerkordnerAktion sends.
 * Nodes refer to entries by position in TMerkDaten, so a tree and the data it was built from must
 * be kept and replaced together.
 */
#include "online/Merkliste.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/platformPaths.h"
#include "online/HttpsClient.h"
#include "online/OnlineFaeden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <limits>
#include <unordered_map>

std::function<void(const QString&)> ShowMerklisteHook;

namespace {

// A partner file is a few lines; anything larger is read no further.
constexpr qint64 kMaxPartnerIniBytes = 64 * 1024;

qint32 Zahl32(const TJson& o, const char* name, qint32 fallback)
{
    const std::optional<qint64> n = JsonGanzzahl(o, name);
    // A number outside 32 bits counts as missing. A plain cast would wrap 4294967297 to 1 and
    // point to a foreign id.
    if (!n || *n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max())
        return fallback;
    return qint32(*n);
}

bool NeuWert(const TJson& o)
{
    if (!o.is_object())
        return false;
    const auto it = o.find("neu");
    if (it == o.end())
        return false;
    // The flag is accepted as a boolean, a number or a text. 0, "", "0", "false" in any case, null
    // and a missing value all mean not new.
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return it->get<double>() != 0.0;
    if (it->is_string()) {
        const QString s = QString::fromStdString(it->get<std::string>());
        return !s.isEmpty() && s != QLatin1String("0") && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    return false;
}

const TJson* Liste(const TJson& o, const char* name)
{
    const auto it = o.find(name);
    // The pointer leads into the object passed in and is valid only while that object lives
    // unchanged.
    return it != o.end() && it->is_array() ? &*it : nullptr;
}

QByteArray Koerper(const TJson& j)
{
    // With replace, bytes that are not valid UTF-8 become replacement characters; the default
    // handler of dump would throw.
    return QByteArray::fromStdString(j.dump(-1, ' ', false, TJson::error_handler_t::replace));
}

} // namespace

QString GetAkademieInstanz()
{
    QDir ordner = QFileInfo(ProgramFilePath()).absoluteDir();
    // Looks in the program's folder and at most four folders above it.
    for (int stufe = 0; stufe < 5; ++stufe) {
        QFile f(ordner.filePath(QStringLiteral("partner.ini")));
        if (QFileInfo(f.fileName()).isFile()) {
            if (f.open(QIODevice::ReadOnly))
                for (const QByteArray& zeile : f.read(kMaxPartnerIniBytes).split('\n')) {
                    const int gleich = zeile.indexOf('=');
                    if (gleich < 0)
                        continue;
                    const QString key = QString::fromUtf8(zeile.left(gleich)).trimmed();
                    const QString wert = QString::fromUtf8(zeile.mid(gleich + 1)).trimmed();
                    if (key.compare(QLatin1String("kuerzel"), Qt::CaseInsensitive) == 0
                        && wert.compare(QLatin1String("korvalen"), Qt::CaseInsensitive) == 0)
                        return QStringLiteral("korvalen");
                }
            // The nearest partner.ini decides alone. If it cannot be opened or has no matching
            // line, no folder further up is tried and the default below applies.
            break;
        }
        if (!ordner.cdUp())
            break;
    }
    return QStringLiteral("pelvin");
}

bool LeseMerkDaten(const QByteArray& antwort, TMerkDaten& daten)
{
    // Cleared first, so a failed read leaves no old entries behind. A missing list is no failure:
    // it reads as empty and the result is still true.
    daten = TMerkDaten();
    TJson j;
    if (!ParseServiceJson(antwort, j) || !j.is_object())
        return false;
    daten.ungelesen = Zahl32(j, "ungelesen", 0);
    if (const TJson* l = Liste(j, "eintraege"))
        for (const TJson& o : *l)
            daten.eintraege.push_back({Zahl32(o, "id", 0), Zahl32(o, "ordner_id", -1), JsonText(o, "titel"),
                                       JsonText(o, "pfad"), JsonText(o, "ziel"), JsonText(o, "begriff"),
                                       JsonText(o, "antwort_md"), NeuWert(o)});
    if (const TJson* l = Liste(j, "ordner"))
        for (const TJson& o : *l)
            daten.ordner.push_back({Zahl32(o, "id", 0), Zahl32(o, "eltern_id", -1), JsonText(o, "name")});
    if (const TJson* l = Liste(j, "fest"))
        for (const TJson& o : *l) {
            TFestOrdner f{JsonText(o, "schluessel"), JsonText(o, "name"), {}};
            if (const TJson* e = o.is_object() ? Liste(o, "eintraege") : nullptr)
                for (const TJson& x : *e)
                    f.eintraege.push_back({JsonText(x, "art"), JsonText(x, "titel"), JsonText(x, "ziel")});
            daten.fest.push_back(std::move(f));
        }
    return true;
}

bool LoadMerkDaten(bool alsGelesen, TMerkDaten& daten)
{
    daten = TMerkDaten();
    const QString kennung = GetInstallationsKennung();
    if (kennung.isEmpty())
        return false;
    TJson j = TJson::object();
    j["kennung"] = kennung.toStdString();
    j["als_gelesen"] = alsGelesen;
    j["instanz"] = GetAkademieInstanz().toStdString();
    try {
        int status = 0;
        const QByteArray antwort =
            ApiRequest(QStringLiteral("POST"), QStringLiteral("/akademie/historie"), Koerper(j), status, 8000);
        if (status != 200)
            return false;
        return LeseMerkDaten(antwort, daten);
    } catch (...) {
        // Every exception ends here as false with empty data; StartPostZahl depends on this to
        // turn a failure into -1.
        daten = TMerkDaten();
        return false;
    }
}

void LeseMerkordnerAntwort(const QByteArray& antwort, int status, QString& meldung, qint32& id)
{
    meldung.clear();
    id = 0;
    TJson j;
    const bool objekt = ParseServiceJson(antwort, j) && j.is_object();
    if (status != 200) {
        // The status text is only the fallback. Status 409 with {"fehler":"Name vergeben"} gives
        // "Nicht möglich: Name vergeben", without a usable "fehler" it gives "Nicht möglich (HTTP
        // 409)".
        meldung = Translate(QStringLiteral("Nicht möglich (HTTP ")) + QString::number(status) + QStringLiteral(")");
        const QString fehler = objekt ? JsonText(j, "fehler") : QString();
        if (!fehler.isEmpty())
            meldung = Translate(QStringLiteral("Nicht möglich: ")) + fehler;
        return;
    }
    if (objekt)
        id = Zahl32(j, "id", 0);
}

void MerkordnerAktion(const QString& aktion, TJson anfrage, QString& meldung, qint32& id)
{
    meldung.clear();
    id = 0;
    // A key can be set only on an object or null; on an array or a text the assignments below
    // would throw outside the try block.
    if (!anfrage.is_object())
        anfrage = TJson::object();
    anfrage["kennung"] = GetInstallationsKennung().toStdString();
    anfrage["aktion"] = aktion.toStdString();
    try {
        int status = 0;
        const QByteArray antwort =
            ApiRequest(QStringLiteral("POST"), QStringLiteral("/akademie/merkordner"), Koerper(anfrage), status, 8000);
        // An empty meldung after the call means success; id stays 0 when the answer names none.
        LeseMerkordnerAntwort(antwort, status, meldung, id);
    } catch (const std::exception& e) {
        meldung = Translate(QStringLiteral("Akademie nicht erreichbar: ")) + QString::fromUtf8(e.what());
    }
}

void StartPostZahl(QObject* empfaenger, std::function<void(qint32)> handler)
{
    // The receiver may be destroyed while the request runs; the QPointer then becomes null instead
    // of dangling.
    const QPointer<QObject> ziel(empfaenger);
    // Without a host or an identifier the load fails at once; no thread for that.
    if (OnlineSettings().ApiHost.trimmed().isEmpty() || GetInstallationsKennung().isEmpty()) {
        // The early answer takes the same way as the one from the thread, so handler is not called
        // directly from here. In both cases -1 means that no number is known.
        AnEmpfaenger(ziel, [handler] { handler(-1); });
        return;
    }
    StarteOnlineFaden([ziel, handler = std::move(handler)] {
        // The loaded data stays local to the thread; only the number is handed to the receiver.
        TMerkDaten daten;
        const qint32 anzahl = LoadMerkDaten(false, daten) ? daten.ungelesen : -1;
        AnEmpfaenger(ziel, [handler, anzahl] { handler(anzahl); });
    });
}

QString KeineKennungMerklisteText()
{
    return Translate(QStringLiteral("Diese Installation hat keine Kennung. Die Merkliste wird unter der Kennung "
                                    "der Installation geführt und ist deshalb nicht verfügbar."));
}

void ShowMerkliste(const QString& festerOrdner)
{
    if (GetInstallationsKennung().isEmpty()) {
        JournalMessageDlg(KeineKennungMerklisteText(), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (ShowMerklisteHook)
        ShowMerklisteHook(festerOrdner);
}

// --- the tree ----------------------------------------------------------------------

TMerkBaum MerkBaum(const TMerkDaten& daten)
{
    // Nodes are only ever appended, and a parent before its children. An index therefore stays
    // valid while the list grows, and eltern is always smaller than the node's own index, or -1 at
    // the top level.
    TMerkBaum baum;
    auto neu = [&baum](int art, qint32 nummer, const QString& text, int eltern) {
        baum.push_back({art, nummer, text, eltern});
        return int(baum.size()) - 1;
    };
    const int wurzel = neu(mkFestWurzel, 0, QStringLiteral("Lirbo Akademie & Infos"), -1);
    // Fixed entries are numbered through across all fixed folders: after a folder with 2 entries
    // the next one starts at 2. FesterEintrag counts in the same order to find them again, so both
    // loops must change together.
    qint32 flach = 0;
    for (size_t i = 0; i < daten.fest.size(); ++i) {
        const int ordner = neu(mkFestOrdner, qint32(i), daten.fest[i].name, wurzel);
        for (const TFestEintrag& e : daten.fest[i].eintraege) {
            // The second sign lies beyond 16 bits and does not fit into one QChar, hence fromUcs4.
            const QString zeichen = e.art == QLatin1String("video") ? QString(QChar(0x25B6))
                                                                    : QString::fromUcs4(U"\U0001F310", 1);
            neu(mkFestEintrag, flach++, zeichen + QLatin1Char(' ') + e.titel, ordner);
        }
    }
    const int unsortiert = neu(mkUnsortiert, 0, QStringLiteral("Unsortiert"), -1);
    // Folders are placed in passes, each under a parent placed before; what
    // never finds its parent (orphans, cycles) stays out. A folder is placed
    // in its parent's pass when it stands after the parent in the list, else
    // in the pass after, so the passes follow from the parents without
    // running them: in time linear in the folders. A folder's parent is the
    // first folder of that id.
    const size_t n = std::min(daten.ordner.size(), size_t(kMaxMerkOrdner));
    std::unordered_map<qint32, size_t> erster;
    erster.reserve(n);
    // emplace keeps the first index when an id occurs twice.
    for (size_t i = 0; i < n; ++i)
        erster.emplace(daten.ordner[i].id, i);
    std::vector<std::vector<size_t>> kinder(n);
    std::vector<size_t> oben;
    for (size_t i = 0; i < n; ++i) {
        const TMerkOrdner& o = daten.ordner[i];
        // A negative parent id means top level. A folder that names itself or an unknown id as
        // parent goes into neither list and is never reached.
        if (o.eltern_id < 0) {
            oben.push_back(i);
        } else if (const auto it = erster.find(o.eltern_id); it != erster.end() && it->second != i) {
            kinder[it->second].push_back(i);
        }
    }
    // Pass 0 marks a folder that was not reached. Members of a cycle keep it, since no path from a
    // top-level folder leads to them.
    std::vector<int> durchgang(n, 0), tiefe(n, 0);
    std::vector<size_t> offen = oben;
    for (const size_t i : oben)
        durchgang[i] = 1;
    // A folder stands in at most one child list, so it is visited at most once and the loop ends.
    // The order of the visits does not matter, as pass and depth depend on the parent alone.
    while (!offen.empty()) {
        const size_t e = offen.back();
        offen.pop_back();
        // Depth starts at 0, so with a limit of 3 the levels 0, 1 and 2 would be shown and
        // anything below would stay at pass 0.
        if (tiefe[e] + 1 >= kMaxMerkTiefe)
            continue; // deeper folders are not shown
        for (const size_t k : kinder[e]) {
            // Take the list B (parent A), A (top level), C (parent A). A gets pass 1, B stands
            // before A and gets 2, C stands after it and gets 1. The order of placing is A, C, B.
            durchgang[k] = durchgang[e] + (k < e ? 1 : 0);
            tiefe[k] = tiefe[e] + 1;
            offen.push_back(k);
        }
    }
    std::vector<size_t> reihe;
    for (size_t i = 0; i < n; ++i)
        if (durchgang[i] > 0)
            reihe.push_back(i);
    // The sort must be stable: within one pass the folders keep their list order, which puts a
    // parent ahead of its children of the same pass.
    std::stable_sort(reihe.begin(), reihe.end(), [&](size_t a, size_t b) { return durchgang[a] < durchgang[b]; });
    std::vector<int> platz(n, -1);
    for (const size_t i : reihe) {
        const TMerkOrdner& o = daten.ordner[i];
        // The parent already has its place because of that order, and at() finds it because only
        // folders with a known parent were reached.
        platz[i] = neu(mkOrdner, o.id, o.name, o.eltern_id < 0 ? -1 : platz[erster.at(o.eltern_id)]);
    }
    // An entry goes into the first placed folder of its id in the list.
    std::unordered_map<qint32, int> knoten;
    knoten.reserve(reihe.size());
    // Unplaced folders are passed over: if the first folder with id 5 is an orphan and a second
    // one was placed, entries with id 5 go into the second.
    for (size_t i = 0; i < n; ++i)
        if (platz[i] >= 0)
            knoten.emplace(daten.ordner[i].id, platz[i]);
    const auto knotenVon = [&knoten](qint32 id) {
        const auto it = knoten.find(id);
        return it == knoten.end() ? -1 : it->second;
    };
    for (size_t i = 0; i < daten.eintraege.size(); ++i) {
        const TPostEintrag& e = daten.eintraege[i];
        const int ordner = e.ordner_id < 0 ? -1 : knotenVon(e.ordner_id);
        const QString titel = e.titel.isEmpty() ? QStringLiteral("(ohne Titel)") : e.titel;
        // The number is the position in daten.eintraege, not the id on the server. An entry whose
        // folder is unknown or not shown goes under "Unsortiert", so none is lost.
        neu(mkEintrag, qint32(i), (e.neu ? QStringLiteral("NEU  ") : QString()) + titel,
            ordner >= 0 ? ordner : unsortiert);
    }
    return baum;
}

const TFestEintrag* FesterEintrag(const TMerkDaten& daten, qint32 nummer)
{
    // The result points into daten and ends with it. A number that is negative or too large gives
    // nullptr.
    qint32 flach = 0;
    for (const TFestOrdner& f : daten.fest)
        for (const TFestEintrag& e : f.eintraege)
            if (flach++ == nummer)
                return &e;
    return nullptr;
}

int FindeMerkKnoten(const TMerkBaum& baum, int art, qint32 nummer)
{
    // The kind belongs to the search because numbers repeat between kinds: folders carry their
    // server id, entries their position.
    for (size_t i = 0; i < baum.size(); ++i)
        if (baum[i].art == art && baum[i].nummer == nummer)
            return int(i);
    return -1;
}

bool IstEigenerKnoten(const TMerkKnoten& k)
{
    return k.art == mkUnsortiert || k.art == mkOrdner || k.art == mkEintrag;
}

bool IstNachfahre(const TMerkBaum& baum, int knoten, int vorfahr)
{
    if (knoten < 0 || knoten >= int(baum.size()))
        return false;
    // The walk begins at the parent, so a node is not its own descendant. It ends because every
    // parent in a tree from MerkBaum has a smaller index.
    for (int k = baum[size_t(knoten)].eltern; k >= 0; k = baum[size_t(k)].eltern)
        if (k == vorfahr)
            return true;
    return false;
}

int Tiefe(const TMerkBaum& baum, int knoten)
{
    int tiefe = 0;
    // There is no range check here: knoten must be a valid index. A node at the top level has
    // depth 0.
    for (int k = baum[size_t(knoten)].eltern; k >= 0; k = baum[size_t(k)].eltern)
        ++tiefe;
    return tiefe;
}

std::vector<TVerschiebeZiel> VerschiebeZiele(const TMerkBaum& baum, int knoten)
{
    std::vector<TVerschiebeZiel> ziele;
    for (size_t i = 0; i < baum.size(); ++i) {
        const TMerkKnoten& k = baum[i];
        if (k.art != mkUnsortiert && k.art != mkOrdner)
            continue;
        // A folder may go neither into itself nor into its own subfolders. Its present parent
        // stays in the list of targets.
        if (int(i) == knoten || IstNachfahre(baum, int(i), knoten))
            continue;
        // Four blanks per level show the nesting in a flat list: a folder at depth 2 is indented
        // by 8.
        ziele.push_back({int(i), QString(4 * Tiefe(baum, int(i)), QLatin1Char(' ')) + k.text});
    }
    return ziele;
}

bool DropErlaubt(const TMerkBaum& baum, int von, int nach)
{
    const int n = int(baum.size());
    if (von < 0 || von >= n || nach < 0 || nach >= n || von == nach)
        return false;
    const int art = baum[size_t(von)].art;
    if (art != mkOrdner && art != mkEintrag)
        return false;
    // Covers entries inside the dragged folder as well, since they too are its descendants.
    if (IstNachfahre(baum, nach, von))
        return false;
    // An entry is a permitted target too; VerschiebeAnfrage then takes the folder around it.
    return IstEigenerKnoten(baum[size_t(nach)]);
}

bool VerschiebeAnfrage(const TMerkBaum& baum, const TMerkDaten& daten, int von, int nach, QString& aktion,
                       TJson& anfrage, QString& meldung)
{
    meldung.clear();
    const int n = int(baum.size());
    // An invalid index gives false without a text; the other refusals below set meldung.
    if (von < 0 || von >= n || nach < 0 || nach >= n)
        return false;
    const TMerkKnoten& quelle = baum[size_t(von)];
    const TMerkKnoten* ziel = &baum[size_t(nach)];
    if (!IstEigenerKnoten(*ziel)) {
        meldung = Translate(QStringLiteral("In den festen Ordner kann nichts verschoben werden."));
        return false;
    }
    // An entry stands for the folder that holds it.
    if (ziel->art == mkEintrag)
        ziel = ziel->eltern >= 0 ? &baum[size_t(ziel->eltern)] : nullptr;
    // JSON null stands for no folder and is what "Unsortiert" sends. Folder 7 dropped on an entry
    // in folder 9 gives "id" 7 and "eltern_id" 9.
    TJson zielId = nullptr;
    if (ziel && ziel->art == mkOrdner)
        zielId = ziel->nummer;
    anfrage = TJson::object();
    if (quelle.art == mkOrdner) {
        // The comparison with the source is needed because an entry lying directly in the moved
        // folder has just been replaced by that very folder. The pointer difference gives the
        // node's index in the tree.
        if (ziel && (ziel == &quelle || IstNachfahre(baum, int(ziel - baum.data()), von))) {
            meldung = Translate(QStringLiteral("Ein Ordner lässt sich nicht in sich selbst verschieben."));
            return false;
        }
        aktion = QStringLiteral("ordner_verschieben");
        anfrage["id"] = quelle.nummer;
        anfrage["eltern_id"] = zielId;
        return true;
    }
    // The node holds a position, the server wants the id, so the entry is looked up in daten. The
    // range check keeps a position that daten does not have from being read.
    if (quelle.art == mkEintrag && quelle.nummer >= 0 && size_t(quelle.nummer) < daten.eintraege.size()) {
        aktion = QStringLiteral("treffer_verschieben");
        anfrage["ordner_id"] = zielId;
        anfrage["treffer_id"] = daten.eintraege[size_t(quelle.nummer)].id;
        return true;
    }
    meldung = Translate(QStringLiteral("Nur eigene Einträge und Ordner lassen sich verschieben."));
    return false;
}
