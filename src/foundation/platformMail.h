#pragma once
// A new message in the user's own mail program with a file attached,
// through "xdg-email" with an argument list (never a shell). The program
// shows its compose window; whether the message is sent is the user's
// business there.

#include <QString>
#include <QStringList>

// The error text, empty when the mail program took the message. An address
// that is not plain (see EinfacheMailAdresse), or a file whose name holds a
// "'", is refused with the error text before any program starts; the
// only attachment is the file given here.
QString SendeMailMitAnhang(const QString& fileName, const QString& subject, const QString& body,
                           const QString& address);

// The address as handed over: trimmed, or empty when it is not plain: one
// "@", before it letters, digits and ".!#$*+-/=^_{|}~", after it a domain
// of letters, digits, "-" and "."; never a quote, comma, "?", "%", "&",
// blank or control character, nor a leading "-".
QString EinfacheMailAdresse(const QString& address);
