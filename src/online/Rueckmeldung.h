#pragma once
// Wishes and error reports to the maker: the report itself through the
// identified service call, then each attachment announced and sent in parts
// of 1 MiB that survive short interruptions. The dialog belongs to the user
// interface, which installs it here.

#include "online/ServiceDienste.h"

#include <QString>
#include <QStringList>
#include <functional>

// The most that the attachments of one report may hold together (300 MiB).
constexpr qint64 MaxAnhaengeBytes = 314572800;
// The size of one part of an attachment.
constexpr qint64 AnhangTeilBytes = 1048576;

// The version the reports name: "8.0 vom <build date and time>".
QString RueckmeldungProgrammversion();

// "%d KB" (KiB rounded up) below 1 MiB, else "%.1f MB".
QString FormatGroesse(qint64 bytes);
// The size of the file; -1 when there is none.
qint64 GetDateigroesse(const QString& datei);
// The sum over the list, a missing file counting -1.
qint64 AnhaengeGesamt(const QStringList& dateien);
// The summary line below "Anhänge".
QString AnhangInfoText(const QStringList& dateien);

struct TRueckmeldung {
    bool Wunsch = false; // else an error report
    QString Titel;
    QString Text;
    QString Links; // one address per line
    bool Zustimmung = false;
    bool AnhaengeFolgen = false;
    QString Name;
    QString EMail;
};
// The request object, members in the order the service expects.
TJson BaueRueckmeldungsAnfrage(const TRueckmeldung& r);

// Shows progress of an upload ("Sende <Datei>: <n> %"); may handle events.
using TUploadFortschritt = std::function<void(const QString& text)>;
// Announces and sends one file; true when the whole file reached the server.
bool UploadAnhang(qint64 berichtId, const QString& datei, const TUploadFortschritt& fortschritt, QString& fehler);
// The close call after all attachments of a report; its result is not checked.
void SchliesseRueckmeldungAb(qint64 berichtId);

// The contact defaults of section "Rueckmeldung" of the user ini file.
void LeseRueckmeldungVorgabe(QString& name, QString& email);
// Empty values are not written.
void SpeichereRueckmeldungVorgabe(const QString& name, const QString& email);

// The dialog (installed by the user interface; unset: nothing shows).
// kind: "wunsch", "fehler" or empty.
extern std::function<void(const QString& art)> ShowRueckmeldungHook;
extern std::function<void(const QString& betreff, const QString& text, const QStringList& dateien)>
    ShowFehlerMeldenHook;
void ShowRueckmeldung(const QString& art);
void ShowFehlerMelden(const QString& betreff, const QString& text, const QStringList& dateien);
