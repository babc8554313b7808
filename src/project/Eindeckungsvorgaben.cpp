/*
 * Finds the ".std" file for a new project and turns it into two layer containers and a variant
 * table. LeseNeueProjektvorgaben runs the whole path: WaehleStandardDatei picks the file,
 * dateiInhalt fetches its bytes, and the stream overload of LeseEindeckungsvorgaben parses them.
 * Folder lookups and file contents are remembered in two function-local maps that share
 * standMutex; the listing and the reading themselves run outside the lock. A failed read ends in
 * new, empty containers, so callers get no half-filled result.
 */
#include "project/Eindeckungsvorgaben.h"

#include "foundation/platformPaths.h"
#include "project/StreamObjekte.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

std::function<RProjektUmgebung()> ProjektUmgebungHook;

RProjektUmgebung ProjektUmgebung()
{
    if (ProjektUmgebungHook)
        return ProjektUmgebungHook();
    RProjektUmgebung u;
    // Without an application object there are no arguments to ask for, and the list stays empty.
    // mid(1) drops the program's own name.
    if (QCoreApplication::instance())
        u.Argumente = QCoreApplication::arguments().mid(1);
    u.ProgrammDatei = ProgramFilePath();
    u.Heute = QDate::currentDate();
    return u;
}

namespace {

QString normalisiert(const QString& pfad)
{
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

namespace fs = std::filesystem;

// What a path is on disk: absent, or its kind, size and modification time.
// Every new project looks its ".std" file up and reads it; these stamps let
// an unchanged folder or file be taken from memory instead.
struct RDateiStand {
    bool Vorhanden = false;
    bool IstDatei = false;
    std::uintmax_t Groesse = 0;
    fs::file_time_type Geaendert{};
    bool operator==(const RDateiStand&) const = default;
};

// A failed status query gives the same empty stamp as an absent path, so callers treat both alike.
// A folder keeps size 0; a change in it shows in its time.
RDateiStand dateiStand(const QString& pfad)
{
    std::error_code fehler;
    const fs::path p(QFile::encodeName(pfad).toStdString());
    const fs::file_status status = fs::status(p, fehler);
    if (fehler || !fs::exists(status))
        return {};
    RDateiStand stand;
    stand.Vorhanden = true;
    stand.IstDatei = fs::is_regular_file(status);
    stand.Geaendert = fs::last_write_time(p, fehler);
    if (stand.IstDatei)
        stand.Groesse = fs::file_size(p, fehler);
    return stand;
}

// A stamp only a moment old may still be followed by a change within the
// same clock tick of the file system; such a path is looked at again.
bool standVerlaesslich(const RDateiStand& stand)
{
    using namespace std::chrono_literals;
    // An absent path has no time to compare and counts as settled. A path changed 1 s ago gives
    // false, one changed 3 s ago gives true.
    return !stand.Vorhanden || fs::file_time_type::clock::now() - stand.Geaendert > 2s;
}

std::mutex standMutex;

// The file as it exists, its name looked up without regard to case (files
// named on Windows); empty when there is none. The folder listing is
// remembered while the folder's entries stay the same.
QString vorhandeneDatei(const QString& pfad)
{
    const QString sauber = QDir::cleanPath(pfad);
    // An exact hit needs no listing; a miss goes on to the folder search.
    if (dateiStand(sauber).IstDatei)
        return QFileInfo(sauber).filePath();
    const QFileInfo info(sauber);
    const RDateiStand ordnerStand = dateiStand(info.path());
    struct RSuche {
        RDateiStand Ordner;
        QString Gefunden;
    };
    static std::map<QString, RSuche> gesucht;
    {
        const std::lock_guard lock(standMutex);
        const auto it = gesucht.find(sauber);
        // A remembered miss is as good as a hit while the folder's stamp is equal; a remembered
        // hit must still be a file on disk.
        if (it != gesucht.end() && it->second.Ordner == ordnerStand &&
            (it->second.Gefunden.isEmpty() || dateiStand(it->second.Gefunden).IstDatei))
            return it->second.Gefunden;
    }
    QString gefunden;
    if (ordnerStand.Vorhanden) {
        const QDir ordner = info.dir();
        for (const QString& name : ordner.entryList(QDir::Files))
            if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
                // Of several names that differ only in case, the first in the listing's order
                // wins.
                gefunden = ordner.filePath(name);
                break;
            }
    }
    // The lock was free during the listing, so two threads may list the same folder; the later one
    // simply overwrites the entry.
    const std::lock_guard lock(standMutex);
    if (standVerlaesslich(ordnerStand))
        gesucht[sauber] = {ordnerStand, gefunden};
    else
        gesucht.erase(sauber);
    return gefunden;
}

// The bytes of the file, read again only when its stamp changed.
std::optional<QByteArray> dateiInhalt(const QString& datei)
{
    struct RInhalt {
        RDateiStand Stand;
        QByteArray Bytes;
    };
    static std::map<QString, RInhalt> gelesen;
    // Stamped before reading: a change during the read shows next time.
    const RDateiStand stand = dateiStand(datei);
    {
        const std::lock_guard lock(standMutex);
        const auto it = gelesen.find(datei);
        // QByteArray shares its data implicitly, so a hit hands out the remembered bytes without
        // copying them.
        if (stand.IstDatei && it != gelesen.end() && it->second.Stand == stand)
            return it->second.Bytes;
    }
    QFile file(datei);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    const std::lock_guard lock(standMutex);
    if (stand.IstDatei && standVerlaesslich(stand))
        gelesen[datei] = {stand, bytes};
    else
        gelesen.erase(datei);
    return bytes;
}

// Only the last suffix is exchanged: a/Dach.v2.pl2 gives a/Dach.v2.std.
QString mitEndungStd(const QString& datei)
{
    const QFileInfo info(datei);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".std"));
}

} // namespace

QString BenutzerStandardDatei(const QString& programmDatei)
{
    return QDir(UserConfigFolder()).filePath(QFileInfo(programmDatei).completeBaseName() + QStringLiteral(".std"));
}

QString ProgrammStandardDatei(const QString& programmDatei)
{
    if (programmDatei.isEmpty())
        return {};
    if (QString d = vorhandeneDatei(BenutzerStandardDatei(programmDatei)); !d.isEmpty())
        return d;
    return vorhandeneDatei(mitEndungStd(programmDatei));
}

QString WaehleStandardDatei(const QStringList& argumente, const QString& programmDatei)
{
    // Backslashes are turned first, so that QFileInfo also splits a Windows path correctly on
    // other systems.
    const QString arg = argumente.isEmpty() ? QString() : normalisiert(argumente.first());
    if (QFileInfo(arg).suffix().toLower() != QStringLiteral("pl2"))
        return ProgrammStandardDatei(programmDatei);
    if (!arg.toLower().contains(QStringLiteral("eindeckung")))
        return {};
    const QString ordner = QFileInfo(arg).path();
    // For x/Eindeckung/Haus.PL2 the tries are x/Eindeckung/Haus.std, x/Eindeckung/Standard.std and
    // x/Standard.std, in this order.
    for (const QString& kandidat : {mitEndungStd(arg), ordner + QStringLiteral("/Standard.std"),
                                    ordner + QStringLiteral("/../Standard.std")})
        if (QString d = vorhandeneDatei(kandidat); !d.isEmpty())
            return d;
    return ProgrammStandardDatei(programmDatei);
}

bool LeseEindeckungsvorgaben(QIODevice& geraet, REindeckungsvorgaben& vorgaben)
{
    // Read into a local set first, so that vorgaben takes over the result in one move after all
    // three parts have been read.
    REindeckungsvorgaben gelesen;
    try {
        TQivWriteReader reader(&geraet, false);
        // Every error ends the read here; nothing is shown or half kept.
        reader.RaiseErrors = true;
        // The order of the three reads is the file format and must match
        // SchreibeEindeckungsvorgaben.
        gelesen.AbrissSchichten = LeseObjekt<TCADBase>(reader, TCADBase());
        gelesen.NeueindeckungSchichten = LeseObjekt<TCADBase>(reader, TCADBase());
        gelesen.GewaehlteVarianten.Load(reader);
    } catch (const std::exception&) {
        vorgaben.AbrissSchichten = std::make_unique<TCADBase>();
        vorgaben.NeueindeckungSchichten = std::make_unique<TCADBase>();
        vorgaben.GewaehlteVarianten.Clear();
        return false;
    }
    // A null object from the stream is replaced by an empty container, so both pointers are set
    // after a success.
    if (!gelesen.AbrissSchichten)
        gelesen.AbrissSchichten = std::make_unique<TCADBase>();
    if (!gelesen.NeueindeckungSchichten)
        gelesen.NeueindeckungSchichten = std::make_unique<TCADBase>();
    vorgaben = std::move(gelesen);
    return true;
}

bool LeseEindeckungsvorgaben(const QString& datei, REindeckungsvorgaben& vorgaben)
{
    QFile file(datei);
    if (!file.open(QIODevice::ReadOnly)) {
        vorgaben = REindeckungsvorgaben{std::make_unique<TCADBase>(), std::make_unique<TCADBase>(), {}};
        return false;
    }
    return LeseEindeckungsvorgaben(file, vorgaben);
}

bool LeseNeueProjektvorgaben(const RProjektUmgebung& umgebung, REindeckungsvorgaben& vorgaben)
{
    const QString datei = WaehleStandardDatei(umgebung.Argumente, umgebung.ProgrammDatei);
    const std::optional<QByteArray> bytes = datei.isEmpty() ? std::nullopt : dateiInhalt(datei);
    // No file chosen and a file that cannot be opened both arrive here as nullopt.
    if (!bytes) {
        vorgaben = REindeckungsvorgaben{std::make_unique<TCADBase>(), std::make_unique<TCADBase>(), {}};
        return false;
    }
    QBuffer puffer;
    puffer.setData(*bytes);
    puffer.open(QIODevice::ReadOnly);
    return LeseEindeckungsvorgaben(puffer, vorgaben);
}

void SchreibeEindeckungsvorgaben(QIODevice& geraet, TCADBase& abriss, TCADBase& neueindeckung,
                                 const TWerteTabelle& varianten)
{
    TQivWriteReader writer(&geraet, false);
    writer.WriteObject(&abriss);
    writer.WriteObject(&neueindeckung);
    varianten.Save(writer);
}
