/*
 * Loads and saves the supplier list in the user's data folder. When the user has none, the
 * template is copied there first; without a template the list starts empty. LeseLieferantenliste
 * parses the bytes strictly, and LadeLieferantenliste catches what it raises, moves the damaged
 * file aside and goes on with an empty list. If the file cannot be moved, loading raises instead,
 * so that a later save does not overwrite it.
 */
#include "trade/Lieferantenliste.h"

#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "roofparts/TransferStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kDateiname = QStringLiteral("Lieferer.stm");
// No supplier list comes near this; a larger file is no list of ours.
constexpr qint64 kMaxListeBytes = qint64(64) * 1024 * 1024;
} // namespace

QString LieferantenlistePfad()
{
    return QDir(UserDataFolder()).filePath(kDateiname);
}

QString LieferantenlisteVorlage()
{
    // Joined without a separator, so BaseFolder must already end with one.
    return BaseFolder + QStringLiteral("Tegmora/") + kDateiname;
}

std::unique_ptr<TVubStammBase> LeseLieferantenliste(const QByteArray& bytes)
{
    std::unique_ptr<TVubStammBase> liste;
    try {
        // The size is narrowed to qint32; the 64 MiB limit in LadeLieferantenliste stays far below
        // that range.
        TQivWriteReader reader(new TTransferStream(bytes.constData(), qint32(bytes.size())), true);
        reader.RaiseErrors = true;
        liste = ReadOwnedObject<TVubStammBase>(reader);
    } catch (const EReadError&) {
        // Passed on unchanged; other standard exceptions are turned into EReadError below, so
        // callers have one type to handle.
        throw;
    } catch (const std::exception& e) {
        throw EReadError(QString::fromUtf8(e.what()));
    }
    // The list itself must be a bare container, its entries suppliers.
    if (!liste || dynamic_cast<TVubAdresse*>(liste.get()) || dynamic_cast<TVubSLieferant*>(liste.get()))
        throw EReadError(Translate(QStringLiteral("Die Datei enthält keine Lieferantenliste.")));
    NurEintraegeVon<TVubSLieferant>(*liste);
    return liste;
}

std::unique_ptr<TVubStammBase> LadeLieferantenliste(QString* meldung)
{
    const QString pfad = LieferantenlistePfad();
    if (!QFileInfo::exists(pfad) && QFileInfo::exists(LieferantenlisteVorlage())) {
        EnsureFolder(QFileInfo(pfad).absolutePath());
        QFile::copy(LieferantenlisteVorlage(), pfad);
        // QFile::copy carries over the template's permissions. If that is read-only, the user's
        // copy would be too, so the owner's write right is set here.
        QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
    }
    QFile datei(pfad);
    if (!datei.exists())
        return std::make_unique<TVubStammBase>();
    QString grund;
    if (datei.open(QIODevice::ReadOnly)) {
        // Reads one byte more than allowed: a file of exactly 64 MiB passes, a larger one shows up
        // as too big without being read whole.
        const QByteArray bytes = datei.read(kMaxListeBytes + 1);
        // Closed before the rename below, because Windows does not rename a file that is open
        // here.
        datei.close();
        try {
            if (bytes.size() > kMaxListeBytes)
                throw EReadError(QStringLiteral("zu groß"));
            return LeseLieferantenliste(bytes);
        } catch (const std::exception& e) {
            // The reason is kept for the log; the message to the user names only the files.
            grund = ExceptionMessage(e);
        }
    } else {
        grund = datei.errorString();
    }
    // Kept aside: the next OK writes a new list, and the old data must not
    // be lost by it.
    const QString defekt = pfad + QStringLiteral(".defekt");
    // QFile::rename does not replace an existing file, so an older ".defekt" must go first; only
    // the latest damaged list is kept.
    QFile::remove(defekt);
    const bool beiseite = QFile::rename(pfad, defekt);
    WriteLog(QStringLiteral("Lieferantenliste %1 nicht lesbar (%2)").arg(pfad, grund));
    if (meldung)
        *meldung = beiseite
                       ? Format(Translate(QStringLiteral("Die Lieferantenliste \"%s\" ist beschädigt und wurde als \"%s\" "
                                                         "beiseitegelegt. Die Liste beginnt leer.")),
                                {pfad, defekt})
                       : Format(Translate(QStringLiteral("Die Lieferantenliste \"%s\" kann nicht gelesen werden.")),
                                {pfad});
    // Returning an empty list here would let the next save write over data that is still in place.
    // The message in `meldung` has already been set by then.
    if (!beiseite)
        throw EFOpenError(Format(Translate(QStringLiteral("Die Lieferantenliste \"%s\" kann nicht gelesen werden.")),
                                 {pfad}));
    return std::make_unique<TVubStammBase>();
}

void SpeichereLieferantenliste(TVubStammBase& liste)
{
    // The list is turned into bytes completely before the file is touched, so a failure there
    // leaves the stored list as it was.
    const QByteArray bytes = ObjektStreamBytes(liste);
    const QString pfad = LieferantenlistePfad();
    EnsureFolder(QFileInfo(pfad).absolutePath());
    SaveFileAtomically(pfad, bytes);
}
