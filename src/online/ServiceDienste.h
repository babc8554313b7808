#pragma once
// The identified calls to the maker's service host: a JSON object goes out
// by POST with the installation's identification record as its last member,
// a JSON object comes back whose boolean "ok" decides success and whose
// "meldung" is the text for the user. Every failure ends in false with a
// message; nothing here raises.
//
// The identification record is a file that the registration puts into the
// per-user config folder (its path is a setting). It is read for each call,
// never kept, logged or written anywhere else.

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

using TJson = nlohmann::ordered_json;

// The texts the callers show.
QString ServerNichtErreichbarText();
QString NichtRegistriertText();

// The record file in effect: the setting, else "Registrierung.txt" in the
// per-user config folder.
QString RegistrierungsDateiStandard();
QString RegistrierungsDateiPfad();
// The record, trimmed; empty when there is none (missing, unreadable, empty,
// or larger than a record can be). A file others may read is made owner-only.
QString LeseRegistrierung();

// Outside bytes as JSON: false for invalid text and for nesting deeper than
// the answers of the service ever go.
bool ParseServiceJson(const QByteArray& bytes, TJson& result);
// Members of an answer, read leniently: a missing member or one of another
// kind gives the default.
bool JsonBool(const TJson& object, const char* name, bool fallback = false);
QString JsonText(const TJson& object, const char* name, const QString& fallback = QString());
std::optional<qint64> JsonGanzzahl(const TJson& object, const char* name);

// Judges one answer of the service host: the parsed object (also when "ok"
// is false, so that the caller can read further members) and the message
// for a failure. The result is the answer's "ok".
bool AuswerteServiceAntwort(const QByteArray& bytes, int status, std::optional<TJson>& antwort, QString& fehler);

// The identified call. The request must be an object; "regdata_content" is
// appended as its last member.
bool ServicePost(const QString& pfad, TJson anfrage, std::optional<TJson>& antwort, QString& fehler,
                 int timeoutMs);

// The academy account of the user: `neu` when it was created now.
bool RequestAkademieZugang(const QString& email, const QString& vorname, const QString& nachname, bool& neu,
                           QString& meldung);
// The mail subscription to news about new versions.
bool UpdateInfoAnmelden(const QString& email, const QString& vorname, const QString& nachname,
                        const QString& quelle, bool& bereits, QString& meldung);
bool UpdateInfoAbmelden(const QString& email, QString& meldung);
