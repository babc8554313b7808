#pragma once
// The partner of the installation (who handed it out decides the program
// version and the download page) and the check for a newer version.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

// The partner id from the identification record's "Partner=" line;
// "pelvin" when there is none or it reads "default".
QString GetPartnerId();
// The display name from the partner table; the id itself when unknown.
QString GetPartnerName();
QString PartnerNameZu(const QString& partnerId);
// The id from the record's text (lines of key=value).
QString PartnerIdAusRegistrierung(const QString& registrierung);

// The server's version text as a date: 1 when it lies after the program's
// time, 0 when the program is current, -1 (with the error text) when the
// text holds no valid date. `versionsDatum` is the date as shown.
int VergleicheVersionsstand(const QString& stand, const QDateTime& programmZeit, QString& versionsDatum,
                            QString& fehler);
// The version answer of the service host: -1 with the error text when it
// is no JSON, else as VergleicheVersionsstand with its "stand" (empty when
// "ok" is not true).
int AuswerteVersionsantwort(const QByteArray& bytes, int status, const QDateTime& programmZeit,
                            QString& versionsDatum, QString& fehler);
// Asks the service host; never raises. The program's time is the
// modification time of the program file.
int CheckServerVersion(QString& versionsDatum, QString& fehler);

// The check of the help menu: the hook when set (tests), else
// CheckServerVersion.
extern std::function<int(QString& versionsDatum, QString& fehler)> VersionspruefungHook;
int CheckProgrammversion(QString& versionsDatum, QString& fehler);

// The download page: the download host's root, for a partner its folder.
// Empty when no download host is set.
QString GetDownloadUrl();
