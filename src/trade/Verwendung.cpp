/*
 * Records which prices and times were used, queues the records in a file until the server has
 * accepted them, and keeps the latest values in a cache file. New records collect in memory;
 * SichereVerwendungQueue() and SendVerwendungQueue() move them to the queue file, from which
 * SendVerwendungBatches() posts them, usually on a worker thread. LoadVerwendungCache() creates
 * the value lists that SyncVerwendung(), MergeVerwendungEintraege() and SaveVerwendungCache()
 * depend on, so it comes first. Shared state lives in Verwendung(), and QueueSperre guards the
 * queue file and the SendetGerade flag.
 */
#include "trade/Verwendung.h"

#include "datapool/RabattgruppentypesU.h"
#include "datapool/vubKalkTypes.h"
#include "foundation/GuidCompat.h"
#include "foundation/platformPaths.h"
#include "online/HttpsClient.h"
#include "online/ServiceDienste.h"
#include "trade/Verwendungshistorie.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// Largest number of records in one request; longer queues go out in several rounds.
constexpr int kBatchGroesse = 500;
// Limit for one request of the sender thread; VerwendungFinalization() waits twice as long for the
// thread to end.
constexpr int kFadenTimeoutMs = 8000;
constexpr int kVerlaufLimit = 2000;
// Bounds of the files and answers read here.
constexpr qint64 kMaxQueueBytes = 64 * 1024 * 1024;
constexpr qint64 kMaxCacheBytes = 64 * 1024 * 1024;
constexpr char kProgramm[] = "desktop_lirbo";

// Holds the sender thread, running or ended, and null when there is none. It answers a reference
// so that callers can replace the pointer; WarteAufVerwendungSender() is the place that deletes
// the thread.
QThread*& SenderFaden()
{
    static QThread* faden = nullptr;
    return faden;
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// Any other JSON type gives an empty text instead of the exception get() would raise.
QString AusJson(const TVerwendungJson& wert)
{
    return wert.is_string() ? QString::fromStdString(wert.get<std::string>()) : QString();
}

// An event text: as given, or null when blank.
TVerwendungJson TextOderNull(const QString& text)
{
    return text.trimmed().isEmpty() ? TVerwendungJson(nullptr) : TVerwendungJson(Utf8(text));
}

// Takes project key and number from the state at the moment of the call, so SetVerwendungProjekt()
// has to run before records of that project are added. The time is local and carries no zone.
TVerwendungJson Ereignis(const QString& artikelnummer, const QString& name, const QString& einheit,
                         const QString& haendler)
{
    const TVerwendungZustand& z = Verwendung();
    TVerwendungJson e = TVerwendungJson::object();
    e["zeitpunkt"] = Utf8(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    e["artikelnummer"] = TextOderNull(artikelnummer);
    e["bezeichnung"] = TextOderNull(name);
    e["einheit"] = TextOderNull(einheit);
    e["projekt"] = TextOderNull(z.ProjektSchluessel);
    e["projektnummer"] = TextOderNull(z.ProjektNummer);
    e["haendler"] = TextOderNull(haendler);
    return e;
}

// The lock file beside the queue keeps a second running program out.
class QueueSperre {
public:
    // Takes the mutex first and the lock file second, following the member order. Threads of this
    // program thus line up at the mutex, and only one of them at a time deals with the file. The
    // mutex is not recursive: code that holds a QueueSperre must not call a function that creates
    // another, such as SichereVerwendungQueue() or LokaleVerwendungEintraege().
    QueueSperre() : m_lock(&VerwendungSperre()), m_datei(VerwendungQueueDatei() + QStringLiteral(".lock"))
    {
        // The lock file can only be created in an existing folder.
        EnsureFolder(VerwendungOrdner());
        // After 30 seconds a lock counts as left behind, so a crashed program does not block the
        // queue for good.
        m_datei.setStaleLockTime(30000);
        m_gesperrt = m_datei.lock();
    }
    ~QueueSperre()
    {
        // Runs before the members are destroyed, so the file is released while the mutex is still
        // held.
        if (m_gesperrt)
            m_datei.unlock();
    }
    QueueSperre(const QueueSperre&) = delete;
    QueueSperre& operator=(const QueueSperre&) = delete;

private:
    QMutexLocker<QMutex> m_lock;
    QLockFile m_datei;
    bool m_gesperrt = false;
};

void AlsDefektAblegen(const QString& datei)
{
    const QString defekt = datei + QStringLiteral(".defekt");
    // QFile::rename() does not overwrite, so an earlier damaged copy has to go first; only the
    // latest one is kept.
    QFile::remove(defekt);
    QFile::rename(datei, defekt);
}

bool LeseDatei(const QString& datei, qint64 grenze, QByteArray& bytes)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly) || f.size() > grenze)
        return false;
    // Asks for one byte more than allowed, so a file that grew after the size check is noticed and
    // refused.
    bytes = f.read(grenze + 1);
    return bytes.size() <= grenze && f.error() == QFile::NoError;
}

// Writes through "<datei>.tmp", flushed to the disk, then renamed over the
// old file in one step (no moment without a file); `vorher` runs just
// before the rename.
bool SchreibeSicher(const QString& datei, const QByteArray& bytes, const std::function<void()>& vorher = {})
{
    const QString tmp = datei + QStringLiteral(".tmp");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = f.write(bytes) == bytes.size() && f.flush();
    // flush() only hands the data to the system, fsync() brings it to the disk. Without it a power
    // failure after the rename could leave the new name on incomplete content.
    ok = ok && ::fsync(f.handle()) == 0;
    f.close();
    // Runs only once the new content is completely written, so a failed write leaves the old file
    // and its backup alone.
    if (ok && vorher)
        vorher();
    if (!ok || std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(datei).constData()) != 0) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}

// Under the queue lock only.
TVerwendungJson LeseQueue()
{
    const QString datei = VerwendungQueueDatei();
    TVerwendungJson queue = TVerwendungJson::array();
    if (!QFileInfo::exists(datei))
        return queue;
    QByteArray bytes;
    // A file that is unreadable, too large or not a JSON array is put aside and the queue starts
    // empty; otherwise the same damaged file would stop every later hand-over.
    if (!LeseDatei(datei, kMaxQueueBytes, bytes) || !ParseVerwendungQueue(bytes, queue)) {
        AlsDefektAblegen(datei);
        return TVerwendungJson::array();
    }
    return queue;
}

bool SchreibeQueue(const TVerwendungJson& queue)
{
    const QString datei = VerwendungQueueDatei();
    // An empty queue is represented by no file at all, and a file that is already gone counts as
    // success.
    if (queue.empty())
        return !QFileInfo::exists(datei) || QFile::remove(datei);
    return SchreibeSicher(datei, QByteArray::fromStdString(queue.dump()));
}

// Moves the new records to the end of the queue file; under the queue lock.
void NeueEintraegeAnhaengen()
{
    TVerwendungJson& neu = Verwendung().NeueEintraege;
    if (neu.empty())
        return;
    TVerwendungJson queue = LeseQueue();
    for (const auto& eintrag : neu)
        queue.push_back(eintrag);
    // Kept in memory when the file could not be written: the next hand-over tries again.
    if (SchreibeQueue(queue))
        neu = TVerwendungJson::array();
}

// An empty host setting switches off everything that goes to the server.
bool SendenErlaubt()
{
    return !OnlineSettings().ApiHost.trimmed().isEmpty();
}

// Looked up once and then kept. SendVerwendungBatches() only reads the value, so it has to be
// fetched before the sender starts.
void KennungHolen()
{
    if (Verwendung().Kennung.isEmpty())
        Verwendung().Kennung = GetInstallationsKennung();
}

// Missing, not numeric and not finite all give no value, which callers can tell apart from a real
// 0.
std::optional<double> Zahl(const TVerwendungJson& objekt, const char* name)
{
    const auto it = objekt.find(name);
    if (it == objekt.end() || !it->is_number())
        return std::nullopt;
    const double wert = it->get<double>();
    return std::isfinite(wert) ? std::optional<double>(wert) : std::nullopt;
}

// Zero and below are stored as null, which Zahl() reads back as no value.
TVerwendungJson PositivOderNull(double wert)
{
    return wert > 0 ? TVerwendungJson(wert) : TVerwendungJson(nullptr);
}

QString CacheDateiAlt()
{
    return VerwendungOrdner() + QStringLiteral("/savekalk.dat");
}

// Merges into the value lists as it reads. After false the lists may already hold some entries,
// and the caller has to renew them.
bool LeseCacheDatei(const QString& datei)
{
    QByteArray bytes;
    return QFileInfo::exists(datei) && LeseDatei(datei, kMaxCacheBytes, bytes) && LeseVerwendungCacheText(bytes);
}

} // namespace

// Changes only the letters A to Z and leaves umlauts as they are: "MÜLLER" becomes "mÜller". Both
// sides of a comparison must go through it.
QString KleinAZ(const QString& text)
{
    QString s = text;
    for (QChar& c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return s;
}

TVerwendungZustand& Verwendung()
{
    static TVerwendungZustand zustand;
    return zustand;
}

QMutex& VerwendungSperre()
{
    static QMutex sperre;
    return sperre;
}

// Answers true when no thread is left; -1 waits without limit. The thread object is deleted only
// after a successful wait, because destroying a running QThread aborts the program.
bool WarteAufVerwendungSender(int ms)
{
    QThread* faden = SenderFaden();
    if (!faden)
        return true;
    if (!faden->wait(QDeadlineTimer(ms)))
        return false;
    delete faden;
    SenderFaden() = nullptr;
    return true;
}

void ResetVerwendung()
{
    // The sender works on the same state, so it has to end before the state is replaced. Records
    // not yet moved to the queue file are dropped with it.
    WarteAufVerwendungSender(-1);
    Verwendung() = TVerwendungZustand{};
}

QString VerwendungOrdner()
{
    return UserDataFolder();
}

QString VerwendungQueueDatei()
{
    return VerwendungOrdner() + QStringLiteral("/verwendung_warteschlange.json");
}

QString VerwendungCacheDatei()
{
    return VerwendungOrdner() + QStringLiteral("/verwendung_cache.json");
}

QString VerwendungProjektKey(const QString& name, const QString& nummer, const QString& datum)
{
    // A number takes the place of the date, so the key survives a changed date. The prefix keeps a
    // number from matching a date with the same characters.
    const QString teil = nummer.trimmed().isEmpty() ? datum : QStringLiteral("nr:") + nummer.trimmed();
    if (name.trimmed().isEmpty() && teil.trimmed().isEmpty())
        return QString();
    QByteArray daten = name.toUtf8();
    // The separator keeps the two parts apart: "AB" with "C" and "A" with "BC" would otherwise
    // give the same hash.
    daten.append('\x01');
    daten.append(teil.toUtf8());
    return QString::fromLatin1(QCryptographicHash::hash(daten, QCryptographicHash::Sha1).toHex().left(16));
}

void SetVerwendungProjekt(const QString& name, const QString& datum, const QString& nummer)
{
    TVerwendungZustand& z = Verwendung();
    z.ProjektSchluessel = VerwendungProjektKey(name, nummer, datum);
    z.ProjektNummer = nummer.trimmed();
    // Without a name, number and date there is no key; later events then carry null as their
    // project and nothing is registered.
    if (z.ProjektSchluessel.isEmpty())
        return;
    if (!z.Projekte.is_object())
        z.Projekte = TVerwendungJson::object();
    TVerwendungJson eintrag = TVerwendungJson::object();
    eintrag["name"] = Utf8(name);
    eintrag["nummer"] = Utf8(z.ProjektNummer);
    // Replaces the whole record, including a "datei" member it may have had; the hook set in
    // VerwendungInitialization() writes that one again.
    z.Projekte[Utf8(z.ProjektSchluessel)] = std::move(eintrag);
}

// Collects in memory only; the record reaches the disk with the next SichereVerwendungQueue() or
// SendVerwendungQueue(). The key is stored as decimal text.
void AddArtikelVerwendung(quint32 schluessel, double preis, const QString& artikelnummer, const QString& name,
                          const QString& einheit)
{
    TVerwendungJson r = TVerwendungJson::object();
    r["art"] = "artikel";
    r["schluessel"] = std::to_string(schluessel);
    r["wert"] = preis;
    r["wert2"] = nullptr;
    r["ereignis"] = Ereignis(artikelnummer, name, einheit, AktuellerLieferantName());
    Verwendung().NeueEintraege.push_back(std::move(r));
}

void AddZeitVerwendung(const QUuid& leistung, bool baustelle, double minuten, const QString& name,
                       const QString& einheit)
{
    TVerwendungJson r = TVerwendungJson::object();
    r["art"] = "zeit";
    r["schluessel"] = Utf8(GUIDToText(leistung));
    // Site time goes to "wert", workshop time to "wert2", and the other one is null. On merging,
    // null leaves the stored time of the other kind unchanged.
    r["wert"] = baustelle ? TVerwendungJson(minuten) : TVerwendungJson(nullptr);
    r["wert2"] = baustelle ? TVerwendungJson(nullptr) : TVerwendungJson(minuten);
    r["ereignis"] = Ereignis(QString(), name, einheit, QString());
    Verwendung().NeueEintraege.push_back(std::move(r));
}

QString GetVerwendungProjektName(const QString& schluessel)
{
    const TVerwendungJson& p = Verwendung().Projekte;
    if (!p.is_object())
        return QString();
    const auto it = p.find(Utf8(schluessel));
    return it != p.end() && it->is_object() && it->contains("name") ? AusJson((*it)["name"]) : QString();
}

// Looks for another project of the same name with a different number and answers that number, or
// an empty text when there is none. Names are compared trimmed and without regard to the case of A
// to Z.
QString FindVerwendungProjektNummer(const QString& name, const QString& nummer, const QString& datei)
{
    const TVerwendungJson& p = Verwendung().Projekte;
    if (!p.is_object())
        return QString();
    const QString gesucht = KleinAZ(name.trimmed());
    for (const auto& [schluessel, eintrag] : p.items()) {
        if (!eintrag.is_object())
            continue;
        const QString andererName = eintrag.contains("name") ? AusJson(eintrag["name"]) : QString();
        const QString andere = (eintrag.contains("nummer") ? AusJson(eintrag["nummer"]) : QString()).trimmed();
        // Records tied to the same file belong to the project being asked about and are no
        // conflict.
        if (!datei.isEmpty() && eintrag.contains("datei") && AusJson(eintrag["datei"]) == datei)
            continue;
        if (KleinAZ(andererName.trimmed()) == gesucht && andere != nummer.trimmed())
            return andere.isEmpty() ? QStringLiteral("(ohne Nummer)") : andere;
    }
    return QString();
}

bool ParseVerwendungQueue(const QByteArray& bytes, TVerwendungJson& queue)
{
    TJson gelesen;
    if (!ParseServiceJson(bytes, gelesen) || !gelesen.is_array())
        return false;
    queue = TVerwendungJson::array();
    // Elements that are no objects are dropped one by one; only input that is no array at all
    // fails, and then `queue` stays untouched.
    for (auto& eintrag : gelesen)
        if (eintrag.is_object())
            queue.push_back(std::move(eintrag));
    return true;
}

void SichereVerwendungQueue()
{
    // Tested before the lock, so a call without new records does not touch the disk.
    if (Verwendung().NeueEintraege.empty())
        return;
    QueueSperre sperre;
    NeueEintraegeAnhaengen();
}

void SendVerwendungQueue()
{
    // Without new records no sending starts, even if the file still holds older ones; those go out
    // with the next record or with SyncVerwendung().
    if (Verwendung().NeueEintraege.empty())
        return;
    KennungHolen();
    bool starten = false;
    {
        QueueSperre sperre;
        NeueEintraegeAnhaengen();
        // Decided under the lock, because the sender clears the flag under the same lock after
        // finding the queue empty. Either it is still active and finds the records just appended
        // in its next round, or the flag is already down and a new thread is started. No record is
        // left lying between the two.
        if (!Verwendung().Kennung.isEmpty() && SendenErlaubt() && !Verwendung().SendetGerade) {
            Verwendung().SendetGerade = true;
            starten = true;
        }
    }
    if (!starten)
        return;
    WarteAufVerwendungSender(-1); // the previous one has cleared SendetGerade and is ending
    QThread* faden = QThread::create([] { SendVerwendungBatches(kFadenTimeoutMs, true); });
    faden->setStackSize(4 * 1024 * 1024);
    SenderFaden() = faden;
    faden->start();
}

// Sends the queue from the front in rounds until it is empty: 1200 records go out as 500, 500 and
// 200, and the fourth round finds nothing and answers true. False means that records remain. This
// relies on others only appending at the end, as the records sent are removed by their count. With
// alsFaden each way out must clear SendetGerade, or no sender would start again.
bool SendVerwendungBatches(int timeoutMs, bool alsFaden)
{
    const QString kennung = Verwendung().Kennung;
    for (;;) {
        TVerwendungJson koerper;
        std::size_t anzahl = 0;
        {
            // The lock covers only copying the batch. It ends before the request, so other threads
            // can go on appending while the server is slow.
            QueueSperre sperre;
            const TVerwendungJson queue = LeseQueue();
            anzahl = std::min<std::size_t>(queue.size(), kBatchGroesse);
            if (anzahl == 0 || kennung.isEmpty() || !SendenErlaubt()) {
                if (alsFaden)
                    Verwendung().SendetGerade = false;
                return anzahl == 0;
            }
            koerper = TVerwendungJson::object();
            koerper["kennung"] = Utf8(kennung);
            koerper["programm"] = kProgramm;
            koerper["eintraege"] = TVerwendungJson::array();
            for (std::size_t i = 0; i < anzahl; ++i)
                koerper["eintraege"].push_back(queue[i]);
        }
        int status = 0;
        try {
            ApiRequest(QStringLiteral("POST"), QStringLiteral("/verwendung/merken"),
                       QByteArray::fromStdString(koerper.dump()), status, timeoutMs);
        } catch (...) {
            // Any exception counts as a failed request; one that left the thread function would
            // end the program.
            status = 0;
        }
        QueueSperre sperre;
        // Records leave the file only after status 200; with any other outcome they stay for a
        // later attempt.
        if (status != 200) {
            if (alsFaden)
                Verwendung().SendetGerade = false;
            return false;
        }
        // Read again, as records may have been added during the request. The minimum covers a file
        // that has become shorter in the meantime, for instance after being put aside as damaged.
        TVerwendungJson queue = LeseQueue();
        queue.erase(queue.begin(), queue.begin() + std::min<std::ptrdiff_t>(queue.size(), anzahl));
        SchreibeQueue(queue);
    }
}

// Runs in the calling thread and can block it for up to the timeout. Each false comes with a
// message in `fehler`, and `eintraege` is written only on success.
bool FetchVerwendungVerlauf(TVerwendungJson& eintraege, QString& fehler)
{
    KennungHolen();
    const QString kennung = Verwendung().Kennung;
    if (kennung.isEmpty()) {
        fehler = QStringLiteral("Diese Installation hat keine Kennung; die Historie kann nicht abgerufen werden.");
        return false;
    }
    if (!SendenErlaubt()) {
        fehler = QStringLiteral("Der Server ist gerade nicht erreichbar. Bitte Internetverbindung prüfen.");
        return false;
    }
    TVerwendungJson koerper = TVerwendungJson::object();
    koerper["kennung"] = Utf8(kennung);
    koerper["limit"] = kVerlaufLimit;
    int status = 0;
    QByteArray antwort;
    try {
        antwort = ApiRequest(QStringLiteral("POST"), QStringLiteral("/verwendung/verlauf"),
                             QByteArray::fromStdString(koerper.dump()), status, kFadenTimeoutMs);
    } catch (...) {
        fehler = QStringLiteral("Der Server ist gerade nicht erreichbar. Bitte Internetverbindung prüfen.");
        return false;
    }
    if (status != 200) {
        fehler = QStringLiteral("Der Server hat mit Fehler %1 geantwortet.").arg(status);
        return false;
    }
    TJson gelesen;
    if (!ParseServiceJson(antwort, gelesen)) {
        fehler = QStringLiteral("Die Antwort des Servers war nicht lesbar.");
        return false;
    }
    if (!gelesen.is_object() || !gelesen.contains("eintraege") || !gelesen["eintraege"].is_array()) {
        fehler = QStringLiteral("Die Antwort des Servers enthielt keine Einträge.");
        return false;
    }
    eintraege = std::move(gelesen["eintraege"]);
    return true;
}

// Lists what the server has not confirmed yet: the queue file first, then the records still in
// memory. Nothing is removed from either.
TVerwendungJson LokaleVerwendungEintraege()
{
    TVerwendungJson aufzeichnungen;
    {
        QueueSperre sperre;
        aufzeichnungen = LeseQueue();
    }
    for (const auto& e : Verwendung().NeueEintraege)
        aufzeichnungen.push_back(e);
    // A record's event members go up to the row, as the server lists them.
    TVerwendungJson zeilen = TVerwendungJson::array();
    for (const auto& a : aufzeichnungen) {
        if (!a.is_object())
            continue;
        // A record with "art" and an "ereignis" holding "projekt" becomes one flat row with both
        // members. An event member of the same name would replace the outer one.
        TVerwendungJson zeile = TVerwendungJson::object();
        for (const char* name : {"art", "schluessel", "wert", "wert2"})
            if (a.contains(name))
                zeile[name] = a[name];
        if (a.contains("ereignis") && a["ereignis"].is_object())
            for (const auto& [name, wert] : a["ereignis"].items())
                zeile[name] = wert;
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}

// Puts entries from the cache or the server into the value lists; for the same key the later entry
// wins. Without the lists nothing happens, and an unusable entry is skipped without affecting the
// others.
void MergeVerwendungEintraege(const TVerwendungJson& eintraege)
{
    if (!eintraege.is_array() || !GespeichertePreise || !GespeicherteZeiten)
        return;
    for (const auto& e : eintraege) {
        if (!e.is_object() || !e.contains("art") || !e["art"].is_string())
            continue;
        const std::string art = e["art"].get<std::string>();
        const TVerwendungJson schluessel = e.contains("schluessel") ? e["schluessel"] : TVerwendungJson();
        const std::optional<double> wert = Zahl(e, "wert");
        const std::optional<double> wert2 = Zahl(e, "wert2");
        if (art == "artikel") {
            // Keys arrive as numbers or as decimal text. -1 marks an unusable one, including an
            // unsigned number too large for qint64, which the cast would otherwise distort.
            qint64 key = -1;
            if (schluessel.is_number_integer())
                key = schluessel.is_number_unsigned() && schluessel.get<quint64>() > quint64(INT64_MAX)
                          ? -1
                          : schluessel.get<qint64>();
            else if (schluessel.is_string()) {
                bool ok = false;
                const qint64 v = QString::fromStdString(schluessel.get<std::string>()).toLongLong(&ok);
                key = ok ? v : -1;
            }
            // 4294967295 is the largest quint32, so the casts below lose nothing.
            if (key < 0 || key > 4294967295LL || !wert)
                continue;
            if (TVubArtikelSave* alt = GespeichertePreise->Find(quint32(key)))
                alt->SetPreis(*wert);
            else
                GespeichertePreise->AddOrUpdate(new TVubArtikelSave(quint32(key), *wert));
        } else if (art == "zeit") {
            const TGUID guid = schluessel.is_string() ? TextToGUID(QString::fromStdString(schluessel.get<std::string>()))
                                                      : TGUID();
            // A key that is no text ends up here as well, by way of the default GUID.
            if (IsNullGUID(guid))
                continue;
            // For a known entry only the times present are changed; a new one starts with 0 for a
            // missing time.
            if (TVubLstKalkSave* alt = GespeicherteZeiten->Find(guid)) {
                if (wert)
                    alt->SetBaustellenzeit(*wert);
                if (wert2)
                    alt->SetWerkstattzeit(*wert2);
            } else {
                GespeicherteZeiten->AddOrUpdate(
                    new TVubLstKalkSave(QString(), guid, QString(), wert.value_or(0), wert2.value_or(0)));
            }
        }
    }
}

bool LeseVerwendungCacheText(const QByteArray& bytes)
{
    TJson gelesen;
    // The structure is checked before anything is merged, so false from here leaves lists and
    // projects as they were.
    if (!ParseServiceJson(bytes, gelesen) || !gelesen.is_object() || !gelesen.contains("eintraege")
        || !gelesen["eintraege"].is_array())
        return false;
    MergeVerwendungEintraege(gelesen["eintraege"]);
    // The project table replaces the one in memory; a cache without it keeps the present one.
    if (gelesen.contains("projekte") && gelesen["projekte"].is_object())
        Verwendung().Projekte = gelesen["projekte"];
    return true;
}

// Tries the cache, its ".bak", the older savekalk.dat and its ".bak" in this order and stops at
// the first that can be read. The lists exist afterwards in any case, possibly empty, as the other
// functions require.
void LoadVerwendungCache()
{
    GespeichertePreise = std::make_unique<TVubSaveArtikelList>();
    GespeicherteZeiten = std::make_unique<TVubSaveLstKalkList>();
    const QString datei = VerwendungCacheDatei();
    const QString bak = datei + QStringLiteral(".bak");
    if (LeseCacheDatei(datei))
        return;
    // A half-merged damaged file leaves nothing behind.
    GespeichertePreise = std::make_unique<TVubSaveArtikelList>();
    GespeicherteZeiten = std::make_unique<TVubSaveLstKalkList>();
    const bool bakGelesen = LeseCacheDatei(bak);
    // The damaged cache goes aside either way: left in place, the next save
    // would make it the ".bak" and drop the good one.
    if (QFileInfo::exists(datei))
        AlsDefektAblegen(datei);
    if (bakGelesen)
        return;
    // The ".bak" may have failed as well, so the older format also starts with fresh lists.
    GespeichertePreise = std::make_unique<TVubSaveArtikelList>();
    GespeicherteZeiten = std::make_unique<TVubSaveLstKalkList>();
    if (!LeseGespeicherteKalkulation(CacheDateiAlt()))
        LeseGespeicherteKalkulation(CacheDateiAlt() + QStringLiteral(".bak"));
}

void SyncVerwendung()
{
    if (!GespeichertePreise || !GespeicherteZeiten)
        return;
    KennungHolen();
    if (Verwendung().Kennung.isEmpty() || !SendenErlaubt())
        return;
    // Sending comes before fetching: an answer given without the pending records could bring older
    // values, and the merge would put them over the newer local ones. If the queue cannot be
    // emptied, nothing is fetched.
    if (!SendVerwendungBatches(5000, false))
        return;
    TVerwendungJson koerper = TVerwendungJson::object();
    koerper["kennung"] = Utf8(Verwendung().Kennung);
    int status = 0;
    QByteArray antwort;
    try {
        antwort = ApiRequest(QStringLiteral("POST"), QStringLiteral("/verwendung/abruf"),
                             QByteArray::fromStdString(koerper.dump()), status, 5000);
    } catch (...) {
        return;
    }
    TJson gelesen;
    // An unusable answer is passed over silently and the values loaded from the cache stay in use.
    if (status == 200 && ParseServiceJson(antwort, gelesen) && gelesen.is_object() && gelesen.contains("eintraege")
        && gelesen["eintraege"].is_array())
        MergeVerwendungEintraege(gelesen["eintraege"]);
}

void SaveVerwendungCache()
{
    if (!GespeichertePreise || !GespeicherteZeiten)
        return;
    TVerwendungJson eintraege = TVerwendungJson::array();
    for (int i = 0; i < GespeichertePreise->Count(); ++i) {
        const TVubArtikelSave* p = GespeichertePreise->Items(i);
        // Stores only prices above 0; written as a negation, the test also drops NaN, which JSON
        // cannot represent.
        if (!p || !(p->Preis > 0))
            continue;
        TVerwendungJson e = TVerwendungJson::object();
        e["art"] = "artikel";
        e["schluessel"] = std::to_string(p->Schluessel);
        e["wert"] = p->Preis;
        e["wert2"] = nullptr;
        eintraege.push_back(std::move(e));
    }
    for (int i = 0; i < GespeicherteZeiten->Count(); ++i) {
        TVubLstKalkSave* t = GespeicherteZeiten->Items(i);
        // One time above 0 is enough to keep the entry; the other is then written as null.
        if (!t || !(t->Baustellenzeit > 0 || t->Werkstattzeit > 0))
            continue;
        TVerwendungJson e = TVerwendungJson::object();
        e["art"] = "zeit";
        e["schluessel"] = Utf8(GUIDToText(t->GetGUID()));
        e["wert"] = PositivOderNull(t->Baustellenzeit);
        e["wert2"] = PositivOderNull(t->Werkstattzeit);
        eintraege.push_back(std::move(e));
    }
    TVerwendungJson cache = TVerwendungJson::object();
    cache["format"] = "verwendung_cache 1";
    cache["eintraege"] = std::move(eintraege);
    // Always an object, even before a project was set, since the reader accepts only an object
    // here.
    cache["projekte"] = Verwendung().Projekte.is_object() ? Verwendung().Projekte : TVerwendungJson::object();

    const QString datei = VerwendungCacheDatei();
    const QString bak = datei + QStringLiteral(".bak");
    EnsureFolder(VerwendungOrdner());
    SchreibeSicher(datei, QByteArray::fromStdString(cache.dump(2)), [&] {
        // Without a cache (it went to ".defekt") the ".bak" stays the fallback.
        if (QFileInfo::exists(datei)) {
            // The old backup has to be removed first because QFile::rename() does not overwrite.
            // At this point the new cache is already complete in its temporary file.
            QFile::remove(bak);
            QFile::rename(datei, bak);
        }
    });
}

// Fills the function slots of VerwendungsDienste(), so the project functions work only after this
// call. The lambdas capture nothing and read the current state when they are called.
void VerwendungInitialization()
{
    TVerwendungsDienste& d = VerwendungsDienste();
    d.FindGleichnamigesProjekt = [](const QString& name, const QString& nummer) {
        return FindVerwendungProjektNummer(name, nummer, Verwendung().ProjektDatei);
    };
    // Called when the project gets its number: the date is no part of the key then.
    // One file holds one project: its records under earlier names or numbers go.
    d.SetVerwendungProjekt = [](const QString& name, const QString& nummer) {
        SetVerwendungProjekt(name, QString(), nummer);
        TVerwendungZustand& z = Verwendung();
        // Without a project file there is nothing to tie records to, and the record just set stays
        // as it is.
        if (z.ProjektDatei.isEmpty() || z.ProjektSchluessel.isEmpty() || !z.Projekte.is_object())
            return;
        const std::string datei = Utf8(z.ProjektDatei);
        // erase() answers the next element, so the iterator advances by itself only when nothing
        // was removed. The current key is spared.
        for (auto it = z.Projekte.begin(); it != z.Projekte.end();)
            if (it.key() != Utf8(z.ProjektSchluessel) && it->is_object() && it->contains("datei")
                && (*it)["datei"] == datei)
                it = z.Projekte.erase(it);
            else
                ++it;
        z.Projekte[Utf8(z.ProjektSchluessel)]["datei"] = datei;
    };
    d.SetVerwendungProjektDatei = [](const QString& datei) {
        // An absolute, tidied path makes the same file compare equal however it was opened; an
        // empty name clears the link.
        Verwendung().ProjektDatei = datei.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(datei).absoluteFilePath());
    };
    d.VergissVerwendungProjekt = [](const QString& name, const QString& nummer) {
        // Only a number names the record; one without is keyed by its date.
        TVerwendungJson& p = Verwendung().Projekte;
        if (!nummer.trimmed().isEmpty() && p.is_object())
            p.erase(Utf8(VerwendungProjektKey(name, nummer, QString())));
    };
}

void VerwendungFinalization()
{
    // Saved before the wait, so the new records are on the disk even if the sender does not
    // finish.
    SichereVerwendungQueue();
    // Waits up to 16 seconds. If the thread is still running then, the state is left in place,
    // because the thread goes on using it.
    if (WarteAufVerwendungSender(2 * kFadenTimeoutMs))
        Verwendung() = TVerwendungZustand{};
}
