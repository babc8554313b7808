/*
 * Fetches the contributions open for voting from the service host, turns the JSON into TBeitrag
 * rows and builds the display texts from them. Loading goes through ServicePost into
 * LeseBeitraege; the text functions then work on a finished row alone and need no connection.
 * Votes and comments go back through calls of the same pattern, which report failure by their
 * return value and the error text. Nothing is remembered between calls.
 */
#include "online/Beitraege.h"

#include "foundation/Languages.h"
#include "online/Rueckmeldung.h"

namespace {

// The pointer refers into the given object and is valid only as long as that lives unchanged. Null
// stands for a missing member as well as for a value that is no object, so callers need one test.
const TJson* Member(const TJson& object, const char* name)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// One row per status word of the service, with the short label and the longer explanation, both
// still untranslated.
struct StatusZeile {
    const char* status;
    const char* text;
    const char* erklaerung;
};

// The last row stands for every other word.
constexpr StatusZeile kStatus[] = {
    {"geplant", "geplant", "Der Beitrag ist eingeplant und wird in einer der nächsten Versionen gebaut."},
    {"nutzbar", "V1.0 nutzbar",
     "Version 1.0 ist eingebaut und kann schon genutzt werden. Sie wird noch erweitert und abgenommen."},
    {"umgesetzt", "umgesetzt", "Der Beitrag ist vollständig eingebaut."},
    {"abgelehnt", "abgelehnt", "Der Beitrag wird nicht umgesetzt."},
    {"doppelt", "doppelt", "Der Beitrag ist schon unter einem anderen Titel eingetragen."},
    {"", "offen",
     "Der Beitrag ist eingegangen und noch nicht eingeplant. Mit Deiner Stimme bestimmst Du die Reihenfolge mit."},
};

const StatusZeile& StatusZu(const QString& status)
{
    // The comparison is exact, including case. The last row has an empty word and is skipped here,
    // because it serves as the fallback below; new rows therefore belong before it. "nutzbar"
    // gives the label "V1.0 nutzbar", an unlisted word gives "offen".
    for (const StatusZeile& z : kStatus)
        if (*z.status && status == QLatin1String(z.status))
            return z;
    return kStatus[std::size(kStatus) - 1];
}

const QString kZweiUmbrueche = QStringLiteral("\n\n");

} // namespace

std::vector<TBeitrag> LeseBeitraege(const TJson& antwort)
{
    std::vector<TBeitrag> result;
    const TJson* liste = Member(antwort, "beitraege");
    // A missing list and one of the wrong type look the same to the caller: no rows.
    if (!liste || !liste->is_array())
        return result;
    for (const TJson& o : *liste) {
        if (!o.is_object())
            continue;
        TBeitrag b;
        b.Id = JsonGanzzahl(o, "id").value_or(0);
        b.Stimmen = JsonGanzzahl(o, "stimmen").value_or(0);
        b.Titel = JsonText(o, "titel");
        b.Status = JsonText(o, "status");
        // The number comes from a field of its own and is not derived from the comments read
        // below, so the two need not agree.
        b.KommentareAnzahl = JsonGanzzahl(o, "kommentare_anzahl").value_or(0);
        b.EigeneStimme = JsonBool(o, "eigene_stimme");
        b.Zustimmung = JsonBool(o, "zustimmung");
        b.Text = JsonText(o, "text");
        b.Links = JsonText(o, "links");
        b.Antwort = JsonText(o, "antwort");
        // Missing attachments leave the vector empty without dropping the row. A missing size
        // becomes -1, which stays distinct from a real file of 0 bytes.
        if (const TJson* anhaenge = Member(o, "anhaenge"); anhaenge && anhaenge->is_array())
            for (const TJson& a : *anhaenge)
                if (a.is_object())
                    b.Anhaenge.push_back({JsonGanzzahl(a, "id").value_or(0), JsonText(a, "dateiname"),
                                          JsonGanzzahl(a, "groesse").value_or(-1), JsonText(a, "url")});
        if (const TJson* kommentare = Member(o, "kommentare"); kommentare && kommentare->is_array())
            for (const TJson& k : *kommentare)
                if (k.is_object())
                    b.Kommentare.push_back({JsonText(k, "erstellt_at"), JsonBool(k, "eigener"), JsonText(k, "text")});
        result.push_back(std::move(b));
    }
    return result;
}

QString GetStatusText(const QString& status)
{
    // Translated at each call, so the table itself can stay constant.
    return Translate(QString::fromUtf8(StatusZu(status).text));
}

QString GetStatusErklaerung(const QString& status)
{
    return Translate(QString::fromUtf8(StatusZu(status).erklaerung));
}

QString FormatDatum(const QString& text)
{
    // The pieces are cut by position, so ten characters are needed. Whether they are digits is not
    // checked.
    if (text.size() < 10)
        return text;
    // In "yyyy-mm-dd hh:nn" the day stands at 8, the month at 5 and the year at 0; everything from
    // position 10 on, such as the time, is dropped.
    return text.mid(8, 2) + QLatin1Char('.') + text.mid(5, 2) + QLatin1Char('.') + text.left(4);
}

// The consent decides what is shown: without it text and links are replaced by a notice, even if
// the row holds them. Title and answer appear either way.
QString BeitragDetailText(const TBeitrag& b)
{
    QString t = b.Titel + kZweiUmbrueche;
    if (b.Zustimmung) {
        t += b.Text;
        if (!b.Links.isEmpty())
            t += kZweiUmbrueche + Translate(QStringLiteral("Info-Links:")) + QLatin1Char('\n') + b.Links;
    } else {
        t += Translate(QStringLiteral(
            "(Der Einreichende hat der Ansicht durch andere nicht zugestimmt - nur der Titel ist sichtbar.)"));
    }
    if (!b.Antwort.isEmpty())
        t += kZweiUmbrueche + Translate(QStringLiteral("Unsere Antwort:")) + QLatin1Char(' ') + b.Antwort;
    return t;
}

QStringList BeitragAnhangZeilen(const TBeitrag& b)
{
    // One line per attachment in the order of b.Anhaenge, so a line's index is also the index of
    // its attachment.
    QStringList zeilen;
    for (const TBeitragAnhang& a : b.Anhaenge)
        zeilen << a.Dateiname + QStringLiteral("  (") + FormatGroesse(a.Groesse) + QLatin1Char(')');
    return zeilen;
}

QString BeitragKommentarText(const TBeitrag& b)
{
    if (b.Kommentare.empty())
        return Translate(QStringLiteral("Noch keine Kommentare. Schreib den ersten."));
    QString t;
    for (const TBeitrag::Kommentar& k : b.Kommentare) {
        // The separator goes in front of each comment but the first, so the text ends without
        // blank lines. After the first comment t is never empty, because a line break is always
        // added.
        if (!t.isEmpty())
            t += kZweiUmbrueche;
        t += FormatDatum(k.ErstelltAt);
        if (k.Eigener)
            t += QStringLiteral("  ") + Translate(QStringLiteral("(Dein Kommentar)"));
        t += QLatin1Char('\n') + k.Text;
    }
    return t;
}

QString BeitragAnzahlText(int anzahl)
{
    // Only exactly 1 takes the singular; 0 takes the plural form.
    return anzahl == 1 ? Translate(QStringLiteral("1 Beitrag")) : Translate(QStringLiteral("%1 Beiträge")).arg(anzahl);
}

bool LadeBeitraegeVomServer(const QString& art, std::vector<TBeitrag>& beitraege, bool& antwortKam, QString& fehler)
{
    // Emptied before the call, so a failed load does not leave the earlier rows standing.
    beitraege.clear();
    TJson anfrage = TJson::object();
    anfrage["art"] = art.toStdString();
    std::optional<TJson> antwort;
    const bool ok = ServicePost(QStringLiteral("/api/beitraege"), anfrage, antwort, fehler, kBeitraegeTimeoutMs);
    // Reported apart from the result, since a call can fail although the server did answer; the
    // caller can then tell the two cases apart.
    antwortKam = antwort.has_value();
    if (ok && antwort)
        beitraege = LeseBeitraege(*antwort);
    return ok;
}

// stimmen goes in and out: the caller passes the count it shows and gets the server's new one. If
// the answer has no count, or the call fails, the old value stays.
bool SendeStimme(qint64 id, bool stimme, qint64& stimmen, QString& fehler)
{
    TJson anfrage = TJson::object();
    anfrage["stimme"] = stimme;
    std::optional<TJson> antwort;
    if (!ServicePost(QStringLiteral("/api/beitraege/%1/stimme").arg(id), anfrage, antwort, fehler,
                     kBeitraegeTimeoutMs))
        return false;
    stimmen = JsonGanzzahl(*antwort, "stimmen").value_or(stimmen);
    return true;
}

bool SendeBeitragKommentar(qint64 id, const QString& text, QString& fehler)
{
    TJson anfrage = TJson::object();
    // White space at both ends is removed before sending.
    anfrage["text"] = text.trimmed().toStdString();
    std::optional<TJson> antwort;
    // Success depends on the call alone; the content of the answer is not looked at.
    return ServicePost(QStringLiteral("/api/beitraege/%1/kommentar").arg(id), anfrage, antwort, fehler,
                       kBeitraegeTimeoutMs);
}
