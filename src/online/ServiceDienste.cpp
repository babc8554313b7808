/*
 * Sends JSON requests with the installation's record to the service host and turns the answer into
 * a success flag and a text for the user. ServicePost is the common path: read the record, add it,
 * send through SendeAnDienst, judge with AuswerteServiceAntwort. The update subscription calls
 * build on it, while RequestAkademieZugang walks similar steps itself. Exceptions from the
 * transport and the parser end in SendeAnDienst and ParseServiceJson. The record is read afresh
 * per call, so a newly saved one works at once.
 */
#include "online/ServiceDienste.h"

#include "foundation/Logfile.h"
#include "foundation/Languages.h"
#include "foundation/platformPaths.h"
#include "online/HttpsClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

// The answers of the service are flat objects with lists of objects at most.
constexpr int kMaxJsonTiefe = 32;
// A record is a few kilobytes; anything larger is not one.
constexpr qint64 kMaxRegistrierungBytes = 64 * 1024;

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// The callers pass a text that ends in "(HTTP "; number and closing bracket are added here, so
// status 502 ends in "(HTTP 502).". A translation must keep the open bracket at its end.
QString HttpStatusText(const char* vorne, int status)
{
    return Translate(QString::fromUtf8(vorne)) + QString::number(status) + QStringLiteral(").");
}

// One POST of a finished request to the service host; false with the
// unreachable text when no answer came (an empty host sends nothing).
bool SendeAnDienst(const QString& pfad, const TJson& anfrage, int timeoutMs, QByteArray& antwort, int& status)
{
    status = 0;
    const QString host = OnlineSettings().ServiceHost.trimmed();
    if (host.isEmpty())
        return false;
    try {
        // The replace handler puts U+FFFD in place of invalid UTF-8; the default one would throw
        // and the request would not go out.
        const std::string body = anfrage.dump(-1, ' ', false, TJson::error_handler_t::replace);
        antwort = HttpsRequest(host, QStringLiteral("POST"), pfad, QByteArray::fromStdString(body), status, timeoutMs);
        return true;
    } catch (const std::exception& e) {
        // The request and its record stay out of the log; the reason is enough.
        WriteLog(QStringLiteral("Dienst %1: %2").arg(pfad, QString::fromUtf8(e.what())), llWarnung);
    } catch (...) {
    }
    return false;
}

} // namespace

QString ServerNichtErreichbarText()
{
    return Translate(QStringLiteral("Der Server ist nicht erreichbar - bitte die Internetverbindung prüfen."));
}

QString NichtRegistriertText()
{
    // The program writes no record itself; the maker sends it with the licence.
    return Translate(QStringLiteral("Diese Installation ist nicht registriert. Ohne Registrierung kann nichts an "
                                    "den Hersteller gesendet werden.\n\nZum Registrieren die Registrierungsdatei, "
                                    "die der Hersteller mit der Lizenz schickt, unter \u201E%1\u201C speichern; "
                                    "danach kann sofort gesendet werden."))
        .arg(QDir::toNativeSeparators(RegistrierungsDateiPfad()));
}

QString RegistrierungsDateiStandard()
{
    return UserConfigFolder() + QStringLiteral("/Registrierung.txt");
}

QString RegistrierungsDateiPfad()
{
    // A setting made of blanks counts as unset.
    const QString gesetzt = OnlineSettings().RegistrierungsDatei.trimmed();
    return gesetzt.isEmpty() ? RegistrierungsDateiStandard() : gesetzt;
}

QString LeseRegistrierung()
{
    const QString pfad = RegistrierungsDateiPfad();
    const QFileInfo info(pfad);
    if (!info.isFile() || info.size() > kMaxRegistrierungBytes)
        return {};
    QFile f(pfad);
    constexpr QFileDevice::Permissions fremde = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Any right for group or others triggers the change, so mode 0644 is set to 0600 before the
    // content is read.
    if (f.permissions() & fremde) {
        WriteLog(QStringLiteral("Registrierung \"%1\" war für andere lesbar; nur noch für den Eigentümer.").arg(pfad),
                 llWarnung);
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The read stays bounded even if the file has grown since the size test above.
    return QString::fromUtf8(f.read(kMaxRegistrierungBytes + 1)).trimmed();
}

bool ParseServiceJson(const QByteArray& bytes, TJson& result)
{
    // Returning false from the callback merely drops the value that lies too deep while parsing
    // goes on. Without this flag, an answer with its deep part missing would pass as valid.
    bool zuTief = false;
    const TJson::parser_callback_t begrenzt = [&zuTief](int depth, TJson::parse_event_t, TJson&) {
        if (depth > kMaxJsonTiefe) {
            zuTief = true;
            return false;
        }
        return true;
    };
    try {
        // With the last argument false, a syntax error gives a discarded value instead of an
        // exception; the check below catches it.
        result = TJson::parse(bytes.constData(), bytes.constData() + bytes.size(), begrenzt, false);
    } catch (...) {
        result = TJson();
        return false;
    }
    if (zuTief || result.is_discarded()) {
        result = TJson();
        return false;
    }
    return true;
}

bool JsonBool(const TJson& object, const char* name, bool fallback)
{
    if (!object.is_object())
        return fallback;
    const auto it = object.find(name);
    // Strict about the kind: 1 or "true" gives the fallback.
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

QString JsonText(const TJson& object, const char* name, const QString& fallback)
{
    if (!object.is_object())
        return fallback;
    const auto it = object.find(name);
    // The kind is tested first because get would throw on a number or null.
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : fallback;
}

std::optional<qint64> JsonGanzzahl(const TJson& object, const char* name)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(name);
    if (it == object.end())
        return std::nullopt;
    // The parser stores numbers without a minus sign as unsigned, and is_number_integer holds for
    // those as well, so this test must come first. 9223372036854775808 is one above the qint64
    // range and gives no value; a float such as 5.0 falls through to the end.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(v);
    }
    if (it->is_number_integer())
        return qint64(it->get<std::int64_t>());
    return std::nullopt;
}

bool AuswerteServiceAntwort(const QByteArray& bytes, int status, std::optional<TJson>& antwort, QString& fehler)
{
    antwort.reset();
    fehler.clear();
    TJson wert;
    if (!ParseServiceJson(bytes, wert)) {
        fehler = HttpStatusText("Unerwartete Antwort des Servers (HTTP ", status);
        return false;
    }
    if (!wert.is_object()) {
        fehler = Translate(QStringLiteral("Unerwartete Antwort des Servers."));
        return false;
    }
    // Success rests on "ok" alone; the HTTP status just appears in message texts. A 500 with "ok":
    // true counts as success.
    const bool ok = JsonBool(wert, "ok");
    if (!ok) {
        fehler = JsonText(wert, "meldung");
        if (fehler.isEmpty())
            fehler = HttpStatusText("Der Server hat die Anfrage abgelehnt (HTTP ", status);
    }
    // Moved last, as the message is read from wert before. Refused answers are handed over too;
    // UploadAnhang takes the "empfangen" count from them.
    antwort = std::move(wert);
    return ok;
}

bool ServicePost(const QString& pfad, TJson anfrage, std::optional<TJson>& antwort, QString& fehler,
                 int timeoutMs)
{
    antwort.reset();
    fehler.clear();
    // Without a record nothing is sent, and the caller gets the hint on how to register.
    const QString registrierung = LeseRegistrierung();
    if (registrierung.isEmpty()) {
        fehler = NichtRegistriertText();
        return false;
    }
    if (!anfrage.is_object())
        anfrage = TJson::object();
    // The record is always the last member, even if the caller named one.
    anfrage.erase("regdata_content");
    // The erase matters because assigning to a name already present in an ordered object would
    // keep its old place.
    anfrage["regdata_content"] = Utf8(registrierung);
    QByteArray bytes;
    int status = 0;
    if (!SendeAnDienst(pfad, anfrage, timeoutMs, bytes, status)) {
        fehler = ServerNichtErreichbarText();
        return false;
    }
    return AuswerteServiceAntwort(bytes, status, antwort, fehler);
}

bool RequestAkademieZugang(const QString& email, const QString& vorname, const QString& nachname, bool& neu,
                           QString& meldung)
{
    neu = false;
    meldung.clear();
    const QString registrierung = LeseRegistrierung();
    if (registrierung.isEmpty()) {
        meldung = NichtRegistriertText();
        return false;
    }
    TJson anfrage = TJson::object();
    anfrage["regdata_content"] = Utf8(registrierung);
    anfrage["email"] = Utf8(email);
    anfrage["vorname"] = Utf8(vorname);
    anfrage["nachname"] = Utf8(nachname);
    QByteArray bytes;
    int status = 0;
    if (!SendeAnDienst(QStringLiteral("/api/ls-zugang"), anfrage, 25000, bytes, status)) {
        meldung = ServerNichtErreichbarText();
        return false;
    }
    TJson wert;
    if (!ParseServiceJson(bytes, wert)) {
        meldung = HttpStatusText("Unerwartete Antwort des Servers (HTTP ", status);
        return false;
    }
    // An answer that is valid JSON but no object needs no test of its own: the readers return
    // their defaults, so it ends as a refusal with the fixed text.
    const bool ok = JsonBool(wert, "ok");
    neu = JsonBool(wert, "neu");
    meldung = JsonText(wert, "meldung");
    if (!ok && meldung.isEmpty())
        meldung = Translate(QStringLiteral("Der Zugang konnte nicht eingerichtet werden."));
    return ok;
}

bool UpdateInfoAnmelden(const QString& email, const QString& vorname, const QString& nachname,
                        const QString& quelle, bool& bereits, QString& meldung)
{
    bereits = false;
    TJson anfrage = TJson::object();
    anfrage["email"] = Utf8(email);
    anfrage["vorname"] = Utf8(vorname);
    anfrage["nachname"] = Utf8(nachname);
    anfrage["quelle"] = Utf8(quelle);
    std::optional<TJson> antwort;
    const bool ok = ServicePost(QStringLiteral("/api/update-info"), std::move(anfrage), antwort, meldung, 25000);
    // ServicePost has already put a failure text into meldung, so the server's text is taken over
    // on success alone. The bereits flag is read after a refusal as well.
    if (antwort) {
        bereits = JsonBool(*antwort, "bereits");
        if (ok)
            meldung = JsonText(*antwort, "meldung");
    }
    return ok;
}

bool UpdateInfoAbmelden(const QString& email, QString& meldung)
{
    TJson anfrage = TJson::object();
    anfrage["email"] = Utf8(email);
    std::optional<TJson> antwort;
    const bool ok = ServicePost(QStringLiteral("/api/update-info/abmelden"), std::move(anfrage), antwort, meldung,
                                15000);
    // A refusal keeps the text from ServicePost.
    if (ok && antwort)
        meldung = JsonText(*antwort, "meldung");
    return ok;
}
