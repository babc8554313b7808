#pragma once
// Attachments of released wishes and errors and pictures of the project
// vote: fetched from the full addresses the service host hands out, stored
// under names of our own making, opened only when they are documents.

#include <QString>

// The piece size of a range download.
inline constexpr qint64 kAnhangStueck = 4 * 1024 * 1024;

// Fetches the file in ranges into `datei`: true when it was written
// completely. The address must be https; more bytes than `erwarteteGroesse`
// (when >= 0) or the size setting are refused at that bound, with a message
// naming which. The target appears only when complete; on failure nothing of
// it remains and `fehler` says why.
bool DownloadAnhang(const QString& adresse, const QString& datei, QString& fehler, qint64 erwarteteGroesse = -1);

// The user's own folder for downloads (beside the log): a shared temporary
// folder would let others put files where ours are expected.
QString EigenerTempOrdner();

// "<id>_" and the base name of the server's file name without folders,
// ".." or control characters ("anhang" when nothing is left).
QString AnhangDateiname(qint64 id, const QString& dateiname);

// Only the document types of the checked opener; programs and scripts never.
bool IstOeffnbarerAnhang(const QString& datei);
