// The writer of pool files: the loaded pool's own entries in the layout the
// loader reads, so that a written file loads back to the same pool.
#include "datapool/vubLoader.h"

#include "datapool/vubContainer.h"
#include "datapool/vubGroup.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "foundation/Logfile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <vector>

namespace {

// Entries taken out of their lists for the time of a write; the destructor
// puts them back where they stood.
class Aside {
public:
    Aside() = default;
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;
    ~Aside()
    {
        for (auto it = m_taken.rbegin(); it != m_taken.rend(); ++it)
            it->parent->Insert(it->index, it->child);
    }
    void take(TQivPersistent* parent, int index)
    {
        TQivPersistent* child = parent->Extract(index);
        m_taken.push_back({parent, index, child});
    }
    // Every entry lent by a shared file, at every level.
    void takeShared(TQivPersistent* node, int depth = 0)
    {
        for (int i = node && depth < 256 ? node->Count() - 1 : -1; i >= 0; --i) {
            TQivPersistent* child = node->Items(i);
            auto* vub = dynamic_cast<TVubBase*>(child);
            if (vub && vub->GetFlag(vbfShared))
                take(node, i);
            else if (child)
                takeShared(child, depth + 1);
        }
    }

private:
    struct Taken {
        TQivPersistent* parent;
        int index;
        TQivPersistent* child;
    };
    std::vector<Taken> m_taken;
};

// Files before 2.08 hold no pictures of their own, and the loader makes a
// Leistung's picture reference none when it does not find the picture. So
// that the file reads back to what was written, such a file names only the
// pictures a shared file lends; the others are written as none for the time
// of the write.
class PictureRefsAside {
public:
    PictureRefsAside() = default;
    PictureRefsAside(const PictureRefsAside&) = delete;
    PictureRefsAside& operator=(const PictureRefsAside&) = delete;
    ~PictureRefsAside()
    {
        for (const Cleared& c : m_cleared)
            *c.guid = c.before;
    }
    void clear(TVubBase* node, int depth = 0)
    {
        for (int i = 0; node && depth < 256 && i < node->Count(); ++i)
            if (TVubBase* child = node->Child(i)) {
                if (auto* leistung = dynamic_cast<TVubLeistung*>(child)) {
                    clearUnlent(leistung->PictureGUID);
                    clearUnlent(leistung->Picture2GUID);
                }
                clear(child, depth + 1);
            }
    }

private:
    struct Cleared {
        TGUID* guid;
        TGUID before;
    };
    void clearUnlent(TGUID& guid)
    {
        if (guid.isNull())
            return;
        const TVubPicture* picture = FindPictureByGUID(guid);
        if (picture && picture->GetFlag(vbfShared))
            return;
        m_cleared.push_back({&guid, guid});
        guid = TGUID();
    }
    std::vector<Cleared> m_cleared;
};

struct Writer {
    TQivWriteReader& w;
    const QString& v;

    bool atLeast(const char* x) const { return ComparePl2Version(v, QString::fromLatin1(x)) >= 0; }
    bool above(const char* x) const { return ComparePl2Version(v, QString::fromLatin1(x)) > 0; }
    // The list without its shared entries; an empty list for none.
    void own(TVubBase* list)
    {
        if (!list) {
            TVubBase empty;
            w.WriteObject(&empty);
            return;
        }
        Aside aside;
        aside.takeShared(list);
        w.WriteObject(list);
    }
    void object(TQivPersistent* o)
    {
        if (o) {
            w.WriteObject(o);
        } else {
            TVubBase empty;
            w.WriteObject(&empty);
        }
    }
    void table(const QByteArray& t, int count)
    {
        QByteArray bytes = t.left(count);
        bytes.append(QByteArray(count - bytes.size(), 0));
        w.WriteBuffer(bytes.constData(), count);
    }
};

void writeContainers(Writer& out)
{
    TVubBase* haupt = Datenpool.Hauptcontainer.get();
    if (!haupt) {
        out.object(nullptr);
        return;
    }
    Aside aside;
    // Older files hold fewer main kinds and roof-area classes; the loader adds them.
    const int kinds = !out.atLeast("2.09") ? 14 : !out.atLeast("2.10") ? 15 : !out.atLeast("2.16") ? 16 : haupt->Count();
    for (int k = haupt->Count() - 1; k >= kinds; --k)
        aside.take(haupt, k);
    if (!out.atLeast("2.14"))
        if (TVubBase* dach = haupt->Child(htDachflaechen); dach && dach->Count() >= 25)
            for (int u = 24; u >= 5; --u)
                aside.take(dach, u);
    // Files of 2.12 and later end the list with the Leistung pool.
    struct PoolAtEnd {
        TVubBase* haupt;
        bool on;
        ~PoolAtEnd()
        {
            if (on)
                haupt->Extract(haupt->Count() - 1);
        }
    } pool{haupt, out.atLeast("2.12") && Datenpool.LeistungsPool};
    if (pool.on)
        haupt->Add(Datenpool.LeistungsPool.get());
    Aside shared;
    shared.takeShared(haupt);
    out.w.WriteObject(haupt);
}

void writeCoveringValues(Writer& out, const QString& fileName)
{
    const auto& werte = Datenpool.Eindeckungswerte;
    if (fileName.toUpper().contains(QStringLiteral("EINDECKUNG"))) {
        // A negative value 10 would load as 10.0.
        for (int i = 0; i < 27; ++i)
            out.w.WriteDouble(i == 9 && werte[i] < 0 ? 10.0 : werte[i]);
        return;
    }
    // The loader keeps values 10, 16, 17 and 18 of other files; the rest is written as -1.
    for (int i = 0; i < 27; ++i)
        out.w.WriteDouble(i == 9 ? werte[14] : i >= 15 && i <= 17 ? werte[i] : -1.0);
}

void writeOrderTables(Writer& out)
{
    out.table(Datenpool.Kantentypen, 95);
    out.table(Datenpool.Punkttypen, out.atLeast("2.26") ? 115 : 55);
    out.table(Datenpool.Haupttypen, !out.atLeast("2.09") ? 14 : !out.atLeast("2.10") ? 15 : !out.atLeast("2.16") ? 16 : 41);
    out.table(Datenpool.Dachflaechenklassen,
              !out.atLeast("2.14") ? 5 : !out.atLeast("2.25") ? 13 : !out.atLeast("2.27") ? 14 : 25);
    out.table(Datenpool.Wandflaechenklassen, 6);
    out.table(Datenpool.Wandpunkte, 2);
    if (out.above("2.15"))
        for (const QByteArray& familie : Datenpool.Dachsystemfamilien)
            out.table(familie, int(familie.size()));
}

void writeFile(Writer& out, const QString& fileName)
{
    TQivWriteReader& w = out.w;
    const QString name = QFileInfo(fileName).fileName().toLower();
    const bool shared = name == QStringLiteral("allgemein.pl2") || name == QStringLiteral("dachsystemteile.pl2");
    PictureRefsAside pictures;
    if (!out.atLeast("2.08"))
        for (TVubBase* tree : {Datenpool.GlobaleVariantenlisten.get(), Datenpool.Artikelliste.get(),
                               Datenpool.Hauptcontainer.get(), Datenpool.Titel.get(), Datenpool.Austauschlisten.get(),
                               Datenpool.Reserve204.get(), Datenpool.ScriptUnits.get()})
            pictures.clear(tree);
    w.WriteString(QStringLiteral("V_") + out.v);
    if (out.v != QStringLiteral("2.00") && out.atLeast("2.01"))
        w.WriteString(Datenpool.DatenpoolTitel);
    if (out.atLeast("2.08"))
        out.own(Datenpool.Bilddefinitionen.get());
    out.own(Datenpool.GlobaleVariantenlisten.get());
    out.own(Datenpool.Artikelliste.get());
    writeContainers(out);
    if (Datenpool.Titel && !Datenpool.Titel->GetFlag(vbfShared)) {
        out.object(Datenpool.Titel.get());
    } else {
        TVubGroup titel;
        titel.Name = QStringLiteral("Titel");
        titel.GUID = TGUID(); // the loader drops it: the same bytes on every write
        out.object(&titel);
    }
    if (out.above("2.14"))
        out.own(Datenpool.Texte.get());
    if (out.atLeast("2.02"))
        out.object(Datenpool.Austauschlisten.get());
    if (out.atLeast("2.03"))
        w.WriteString(Datenpool.DatenpoolName);
    if (out.atLeast("2.04"))
        out.object(Datenpool.Reserve204.get());
    if (out.atLeast("2.05"))
        writeCoveringValues(out, fileName);
    if (out.atLeast("2.06"))
        writeOrderTables(out);
    if (out.atLeast("2.07"))
        out.object(Datenpool.ScriptUnits.get());
    if (out.atLeast("2.11"))
        out.object(Datenpool.Neigungsbereiche.get());
    if (out.atLeast("2.13"))
        w.WriteString(QString()); // the notes of loaded files are not kept per file
    if (out.above("2.16") && !shared)
        out.object(nullptr); // external references are placed on load
    if (out.atLeast("2.18"))
        WriteGUID(w, Datenpool.DatenpoolGUID);
    if (out.atLeast("2.19"))
        out.own(Datenpool.Dokumente.get());
    if (out.above("2.19"))
        out.own(Datenpool.FeldDefinitionen.get());
    if (out.atLeast("2.21"))
        w.WriteInteger(0);
    if (out.atLeast("2.23"))
        out.object(Datenpool.Reserve223.get());
    if (out.atLeast("2.24")) {
        w.WriteString(Datenpool.Hersteller);
        w.WriteString(Datenpool.DateiTitel);
    }
    if (out.atLeast("2.28"))
        out.object(Datenpool.Trenntexte.get());
}

} // namespace

bool SavePl2(const QString& fileName, const QString& version)
{
    const bool known = version.size() == 4 && ComparePl2Version(version, QStringLiteral("2.00")) >= 0 &&
                       ComparePl2Version(version, QStringLiteral("2.28")) <= 0;
    if (!known) {
        WriteLog(QStringLiteral("SavePl2: unbekannte Version \"") + version + u'"', llFehler);
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        WriteLog(QStringLiteral("SavePl2: ") + fileName + QStringLiteral(" kann nicht geschrieben werden"), llFehler);
        return false;
    }
    // Pictures held in memory go beside the file.
    const QString exportFolder = Datenpool.BildExportOrdner;
    Datenpool.BildExportOrdner = QFileInfo(fileName).absolutePath();
    Datenpool.SchreibtPoolDatei = true;
    bool ok = false;
    try {
        {
            TQivWriteReader writer(&file, false);
            Writer out{writer, version};
            writeFile(out, fileName);
        }
        ok = file.commit();
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("SavePl2: ") + fileName + QStringLiteral(": ") + QString::fromUtf8(e.what()), llFehler);
    }
    Datenpool.BildExportOrdner = exportFolder;
    Datenpool.SchreibtPoolDatei = false;
    return ok;
}
