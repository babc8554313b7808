#pragma once
// The usage history: every take-over of article prices and service times on
// the LV pages is recorded, queued in a file of the per-user data folder and
// sent in the background to the maker's API host under the installation's
// identifier; the remembered prices and times are kept in a local cache that
// is merged with what the server remembers.
//
// Nothing leaves the machine unless the user set an API host; without one
// (or without an identifier, or offline) the records stay queued.
//
// The queue file is shared between the user-interface thread, one sender
// thread and any second running program: every read-modify-write of it runs
// under `VerwendungSperre` and a lock file beside it, and a new queue
// replaces the old one only by a rename, so a crash at any point leaves a
// readable queue. A crash after the server stored a batch and before it was
// taken out of the queue sends that batch again.

#include <QMutex>
#include <QString>
#include <QUuid>
#include <nlohmann/json.hpp>

using TVerwendungJson = nlohmann::ordered_json;

// The unit's state, one per process.
struct TVerwendungZustand {
    TVerwendungJson NeueEintraege = TVerwendungJson::array();
    TVerwendungJson Projekte = TVerwendungJson::object();
    QString ProjektSchluessel;
    QString ProjektNummer;
    // The current project's file (absolute), empty for a new project.
    QString ProjektDatei;
    QString Kennung;
    bool SendetGerade = false; // under VerwendungSperre
};
TVerwendungZustand& Verwendung();
QMutex& VerwendungSperre();
// Waits for a running sender, then empties the state (tests; program end).
void ResetVerwendung();
// Waits at most `ms` for a running sender; true when none runs.
bool WarteAufVerwendungSender(int ms);

// Lower case for A to Z only, as names and texts of the history compare.
QString KleinAZ(const QString& text);

// The files, in the per-user data folder.
QString VerwendungOrdner();
QString VerwendungQueueDatei();  // "verwendung_warteschlange.json"
QString VerwendungCacheDatei();  // "verwendung_cache.json"

// First 16 lower-case hex digits of SHA-1(name, 0x01, "nr:" number or date).
QString VerwendungProjektKey(const QString& name, const QString& nummer, const QString& datum);

void SetVerwendungProjekt(const QString& name, const QString& datum, const QString& nummer);
void AddArtikelVerwendung(quint32 schluessel, double preis, const QString& artikelnummer, const QString& name,
                          const QString& einheit);
void AddZeitVerwendung(const QUuid& leistung, bool baustelle, double minuten, const QString& name,
                       const QString& einheit);
QString GetVerwendungProjektName(const QString& schluessel);
// The number of a recorded project of this name under another number, or
// "(ohne Nummer)"; a record of the file `datei` is the project itself.
QString FindVerwendungProjektNummer(const QString& name, const QString& nummer, const QString& datei = QString());

// Moves the new records into the queue file and starts the sender.
void SendVerwendungQueue();
// Moves the new records into the queue file without sending (program end).
void SichereVerwendungQueue();
// Sends the queue in batches of up to 500; true when it is empty at the end.
bool SendVerwendungBatches(int timeoutMs, bool alsFaden);
// The history rows of this installation, or false with the text for the user.
bool FetchVerwendungVerlauf(TVerwendungJson& eintraege, QString& fehler);
// The records of this machine not sent yet (the queue file and those still
// in memory) as history rows: the server knows none of them.
TVerwendungJson LokaleVerwendungEintraege();

// Readers of outside bytes. A queue is an array of record objects (other
// elements are dropped); false for anything else.
bool ParseVerwendungQueue(const QByteArray& bytes, TVerwendungJson& queue);
// Merges remembered entries (cache, ".bak", server answer) into the lists.
void MergeVerwendungEintraege(const TVerwendungJson& eintraege);
// Reads one cache text: false unless an object with an "eintraege" array.
bool LeseVerwendungCacheText(const QByteArray& bytes);

void LoadVerwendungCache();
void SyncVerwendung();
void SaveVerwendungCache();

// Installs the history into the project side's services.
void VerwendungInitialization();
// Queues the records still in memory and lets a running sender end.
void VerwendungFinalization();
