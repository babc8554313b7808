#pragma once
// A new message in the user's own mail program with a file attached,
// through "xdg-email" with an argument list (never a shell). The program
// shows its compose window; whether the message is sent is the user's
// business there.

#include <QString>
#include <QStringList>

// The error text, empty when the mail program took the message. An address
// that is not plain (blanks, "?", "&", a leading "-") is left out and a line
// saying so is added to `meldungen`.
QString SendeMailMitAnhang(const QString& fileName, const QString& subject, const QString& body,
                           const QString& address, QStringList* meldungen = nullptr);

// The address as handed over: trimmed, or empty when it is not plain.
QString EinfacheMailAdresse(const QString& address);
