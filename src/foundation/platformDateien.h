#pragma once
// Files in a folder that another program shares with us: a folder of the
// user's own, and a file read only when it is the user's plain file there.
// Nothing here follows a link or waits on a pipe or a device.

#include <QByteArray>
#include <QString>

// Creates the folder (and its parents) when it is missing and gives it the
// mode 0700, so that only the user may enter it. Empty on success, else the
// reason in German.
QString LegeEigenenOrdnerAn(const QString& ordner);

// Why others could read or plant files in the folder: it belongs to another
// user, or its group or every user may write into it. Empty when the folder
// is the user's own (or the system's, with no one else writing), and for a
// folder that does not exist.
QString FremderOrdnerGrund(const QString& ordner);

// The reason of a system error number (errno) in German: the system
// itself speaks the language of its locale, often English. An unknown
// number gives "Systemfehler" with the number.
QString SystemfehlerText(int fehler);

struct TEigeneDatei {
    enum TStand { Gelesen, Fehlt, Abgelehnt };
    TStand Stand = Fehlt;
    QByteArray Bytes; // at most the bytes asked for, plus one to show that there were more
    QString Grund;    // with Fehlt the system's reason, with Abgelehnt a sentence; both in German
};

// Reads the file when it is a regular file of the user's in a folder that
// no one else may write, at most maxBytes + 1 bytes. Fehlt when it cannot be
// opened (not there yet, no access); Abgelehnt for a link, a pipe, a device,
// a folder, a file of another user or a folder others may write.
TEigeneDatei LeseEigeneDatei(const QString& datei, qint64 maxBytes);
