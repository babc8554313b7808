// The undo store: before a change the whole project goes into a numbered
// snapshot file, "Rückgängig" reads the newest back. The files live in a
// private folder of this run below the per-user cache folder; only the last
// UndoSchritteMax steps are kept, and the folder goes at a clean close.
// Folders of runs that ended without closing are removed at the next start.
#include "app/massenermittlung.h"

#include "app/MassenLog.h"
#include "cad/cadtypes.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "foundation/platformPaths.h"
#include "foundation/qivStreams.h"
#include "online/FehlerberichtU.h"
#include "project/CadDatei.h"
#include "project/Projekt.h"

#include <QAction>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

const QString SperrDatei = QStringLiteral("lauf.lock");
// A folder without lock younger than this may be a run just starting.
constexpr qint64 NeuerOrdnerSekunden = 60;

QString UndoWurzel()
{
    return UserCacheFolder() + QStringLiteral("/Undo");
}

// The folders of runs that no longer run: their lock can be taken.
void AlteLaeufeEntfernen(const QString& wurzel, const QString& eigener)
{
    const QDateTime jetzt = QDateTime::currentDateTimeUtc();
    for (const QFileInfo& info : QDir(wurzel).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString ordner = info.absoluteFilePath();
        if (ordner == eigener)
            continue;
        const QString sperre = ordner + QLatin1Char('/') + SperrDatei;
        if (!QFileInfo::exists(sperre) && info.lastModified().toUTC().secsTo(jetzt) < NeuerOrdnerSekunden)
            continue;
        QLockFile lock(sperre);
        // Stale only when its process is gone, however old the lock is.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        QDir(ordner).removeRecursively();
    }
}

// Writing the stream clears the modified marks; a copy of the project
// saves nothing.
struct GeaendertBleibt {
    explicit GeaendertBleibt(TProjekt& projekt) : p(projekt), war(projekt.IsModified()) {}
    ~GeaendertBleibt()
    {
        if (war)
            p.SetModified(true);
    }
    TProjekt& p;
    bool war;
};

QString LeseBeschreibung(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(Translate(QStringLiteral("Der Zwischenstand kann nicht geöffnet werden: ")) + f.errorString());
    TQivWriteReader reader(&f, false);
    return reader.ReadString();
}

} // namespace

QString TMassen::UndoOrdner() const
{
    return m_undoOrdner ? m_undoOrdner->path() : QString();
}

void TMassen::SetUndoBaseName()
{
    if (!m_undoOrdner) {
        const QString wurzel = UndoWurzel();
        if (EnsureFolder(wurzel)) {
            auto ordner = std::make_unique<QTemporaryDir>(wurzel + QStringLiteral("/lauf-XXXXXX"));
            if (ordner->isValid()) {
                // QTemporaryDir makes it 0700; said again for the record.
                QFile::setPermissions(ordner->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner);
                m_undoSperre = std::make_unique<QLockFile>(ordner->path() + QLatin1Char('/') + SperrDatei);
                m_undoSperre->setStaleLockTime(0);
                m_undoSperre->tryLock(0);
                m_undoOrdner = std::move(ordner);
            }
            AlteLaeufeEntfernen(wurzel, UndoOrdner());
        }
    } else {
        DeleteUndoFiles();
    }
    UndoBaseName = m_undoOrdner ? UndoOrdner() + QStringLiteral("/nox_undo_.tmp") : QString();
    UndoIndex = -1;
    UndoErsterIndex = 0;
}

QString TMassen::UndoDateiname(qint32 n) const
{
    // The base name without its extension, the number, ".tmp".
    return UndoBaseName.left(UndoBaseName.size() - 4) + QString::number(n) + QStringLiteral(".tmp");
}

void TMassen::SaveForUndo(const QString& beschreibung)
{
    if (!AktuellesProjekt)
        return;
    const qint32 n = UndoIndex + 1;
    const GeaendertBleibt geaendert(*AktuellesProjekt);
    try {
        if (UndoBaseName.isEmpty())
            throw EFCreateError(Translate(QStringLiteral("Für die Zwischenstände gibt es keinen Ordner.")));
        QByteArray bytes;
        {
            QBuffer puffer(&bytes);
            puffer.open(QIODevice::WriteOnly);
            TQivWriteReader writer(&puffer, false);
            writer.WriteString(beschreibung);
            writer.WriteObject(AktuellesProjekt);
        }
        SaveFileAtomically(UndoDateiname(n), bytes);
    } catch (const std::exception& e) {
        // The change goes on without a snapshot.
        LogException(QStringLiteral("SaveForUndo"), e);
        return;
    }
    UndoIndex = n;
    while (UndoErsterIndex <= n - UndoSchritteMax) {
        QFile::remove(UndoDateiname(UndoErsterIndex));
        ++UndoErsterIndex;
    }
    // The state after the change is what a crash report should carry.
    ProjektstandVormerken();
    Bearbeiten1Click();
}

bool TMassen::ProjektstandSichern(const QString& pfad)
{
    TProjekt* p = AktuellesProjekt;
    if (!p)
        return false;
    QByteArray bytes;
    {
        const GeaendertBleibt geaendert(*p);
        const ScopedChange<TCadHeader> kopf(CadHeader);
        bytes = BaueCadDatei(*p);
    }
    SaveFileAtomically(pfad, bytes);
    return true;
}

void TMassen::RestoreUndo()
{
    if (UndoIndex < 0 || UndoIndex < UndoErsterIndex)
        return;
    try {
        QFile f(UndoDateiname(UndoIndex));
        if (!f.open(QIODevice::ReadOnly))
            throw EFOpenError(f.errorString());
        QByteArray bytes = f.readAll();
        f.close();
        std::unique_ptr<TProjekt> neu;
        {
            QBuffer puffer(&bytes);
            puffer.open(QIODevice::ReadOnly);
            TQivWriteReader reader(&puffer, false);
            reader.ReadString();
            LastStreamError.clear();
            const ScopedChange<bool> laden(ProjektWirdGeladen, true);
            const ScopedChange<TProjekt*> halten(AktuellesProjekt);
            std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
            if (auto* projekt = dynamic_cast<TProjekt*>(objekt.get())) {
                objekt.release();
                neu.reset(projekt);
            }
        }
        // A snapshot that lost a part would bring back less than it holds.
        if (!neu || !LastStreamError.isEmpty())
            throw Exception(Translate(QStringLiteral("Der Zwischenstand für \"Rückgängig\" konnte nicht gelesen werden."))
                            + QStringLiteral("\r\n") + LastStreamError);
        ProjektErsetzen(std::move(neu));
        // The state brought back is not the one in the project file.
        AktuellesProjekt->SetModified(true);
        // Its gutters came back with it, or went.
        SyncRinnenButton();
        --UndoIndex;
    } catch (const std::exception& e) {
        LogException(QStringLiteral("Undo"), e);
        NeuZeichnenClick();
        JournalMessageDlg(Translate(QStringLiteral("Rückgängig war nicht möglich, der aktuelle Stand bleibt erhalten.")),
                          TMsgDlgType::mtWarning, mbOK);
        Bearbeiten1Click();
        return;
    }
    NeuZeichnenClick();
    Bearbeiten1Click();
    LVSeiteNachProjektwechsel();
}

QString TMassen::GetUndoName()
{
    const QString leer = Translate(QStringLiteral("leer"));
    if (UndoIndex < 0 || UndoIndex < UndoErsterIndex)
        return leer;
    try {
        return LeseBeschreibung(UndoDateiname(UndoIndex));
    } catch (const std::exception& e) {
        LogException(QStringLiteral("GetUndoName"), e);
        return leer;
    }
}

void TMassen::DeleteUndoFiles()
{
    if (!UndoBaseName.isEmpty()) {
        // Also the files above the index that restores left behind.
        QDir ordner(UndoOrdner());
        for (const QString& name : ordner.entryList({QStringLiteral("nox_undo_*.tmp")}, QDir::Files))
            ordner.remove(name);
    }
    UndoIndex = -1;
    UndoErsterIndex = 0;
    Bearbeiten1Click();
}

void TMassen::UndoOrdnerEntfernen()
{
    if (!m_undoOrdner)
        return;
    m_undoSperre.reset();
    m_undoOrdner->remove();
    m_undoOrdner.reset();
    UndoBaseName.clear();
    UndoIndex = -1;
    UndoErsterIndex = 0;
}

void TMassen::BuildBearbeitenMenue()
{
    Rckgngig1 = Bearbeiten1->addAction(QStringLiteral("&Rückgängig"));
    Rckgngig1->setObjectName(QStringLiteral("Rckgngig1"));
    Rckgngig1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    Rckgngig1->setStatusTip(QStringLiteral("Nimmt den letzten Schritt zurück"));
    Rckgngig1->setEnabled(false);
    connect(Rckgngig1, &QAction::triggered, this, &TMassen::Rckgngig1Click);
    connect(Bearbeiten1, &QMenu::aboutToShow, this, &TMassen::Bearbeiten1Click);
}

void TMassen::Rckgngig1Click()
{
    // A tool half way through would work on the replaced project.
    FMouseDownProc = nullptr;
    FMouseMoveProc = nullptr;
    FMouseUpProc = nullptr;
    RestoreUndo();
}

void TMassen::Bearbeiten1Click()
{
    if (!Rckgngig1)
        return;
    const QString name = GetUndoName();
    Rckgngig1->setText(Translate(QStringLiteral("&Rückgängig (") + name + QStringLiteral(")")));
    Rckgngig1->setEnabled(name != Translate(QStringLiteral("leer")));
}
