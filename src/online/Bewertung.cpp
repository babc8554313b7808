/*
 * Checks a rating, builds its request and reads the answer, and does the same for the weekly
 * project vote. For a rating the inputs pass through PruefeBewertung, whose result
 * BewertungMangelText words for the user, and then through SendeBewertung. For the vote
 * LadeVotingRunden delivers flat rows, and the ids of one row are what SendeProjektStimme sends
 * back. All functions work on their arguments only and report a failed call by false and the error
 * text.
 */
#include "online/Bewertung.h"

#include "foundation/Languages.h"
#include "online/Partner.h"

namespace {

// A rating may carry a picture, which Base64 makes a third larger, so it gets more time than the
// small voting calls.
constexpr int kBewertungTimeoutMs = 60000;
constexpr int kVotingTimeoutMs = 15000;

// Also trims, so the texts that pass through here reach the request without outer white space.
std::string Utf8(const QString& text)
{
    return text.trimmed().toStdString();
}

// Addresses from the server are used only as https.
QString NurHttps(const QString& adresse)
{
    return adresse.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ? adresse : QString();
}

} // namespace

// Only the first shortcoming is returned. SendeBewertung does not repeat this check, so it has to
// be made before sending.
TBewertungMangel PruefeBewertung(const TBewertungEingaben& e)
{
    const bool sterne = e.Sterne >= 1 && e.Sterne <= 5;
    // The tick alone is not enough, there must be picture data as well.
    const bool bild = e.BildSenden && !e.BildPng.isEmpty();
    if (!sterne && !bild)
        return TBewertungMangel::NichtsGewaehlt;
    // With 4 stars, voting ticked and no picture, the first test passes because of the stars, and
    // this one stops the rating.
    if (e.Voting && !bild)
        return TBewertungMangel::VotingOhneBild;
    // Only the "@" is looked for; this is no full check of the address.
    if (e.Voting && !e.EMail.contains(QLatin1Char('@')))
        return TBewertungMangel::VotingOhneEMail;
    return TBewertungMangel::Keiner;
}

QString BewertungMangelText(TBewertungMangel m)
{
    // There is no default branch, so the compiler can warn when a new value has no text. Keiner
    // leaves the switch and gives an empty text.
    switch (m) {
    case TBewertungMangel::Keiner: break;
    case TBewertungMangel::NichtsGewaehlt:
        return Translate(QStringLiteral("Bitte vergib Sterne oder setz den Haken beim Projektbild."));
    case TBewertungMangel::VotingOhneBild:
        return Translate(QStringLiteral(
            "Für das Voting brauchen wir das Bild Deines Projekts - bitte den Haken beim Bild setzen."));
    case TBewertungMangel::VotingOhneEMail:
        return Translate(QStringLiteral(
            "Für das Voting brauchen wir Deine E-Mail-Adresse - nur damit wir Dich als Gewinner erreichen."));
    }
    return {};
}

TJson BaueBewertungsAnfrage(const TBewertungEingaben& e, const QString& partnerId)
{
    TJson a = TJson::object();
    // The conditions for stars and picture match those in PruefeBewertung and must change together
    // with them. Without valid stars the rating text and the consent to publish are left out too.
    if (e.Sterne >= 1 && e.Sterne <= 5) {
        a["sterne"] = e.Sterne;
        a["text"] = Utf8(e.Text);
        // 0 means that nothing was chosen, so the member is omitted instead of being sent as a
        // rating of 0.
        if (e.Unterstuetzung >= 1 && e.Unterstuetzung <= 5)
            a["unterstuetzung"] = e.Unterstuetzung;
        a["unterstuetzung_text"] = Utf8(e.UnterstuetzungText);
        a["veroeffentlichen"] = e.Veroeffentlichen;
    }
    // Title, description, voting and interview describe the picture and go along only with it.
    if (e.BildSenden && !e.BildPng.isEmpty()) {
        a["bild_base64"] = e.BildPng.toBase64().toStdString();
        a["projekt_titel"] = Utf8(e.ProjektTitel);
        a["projekt_text"] = Utf8(e.ProjektText);
        a["voting"] = e.Voting;
        a["interview"] = e.Interview;
    }
    // The contact fields are sent in every case, empty ones as empty texts.
    a["name"] = Utf8(e.Name);
    a["firma"] = Utf8(e.Firma);
    a["ort"] = Utf8(e.Ort);
    a["email"] = Utf8(e.EMail);
    a["p"] = partnerId.toStdString();
    a["quelle"] = "programm";
    return a;
}

TBewertungsAntwort LeseBewertungsAntwort(const TJson& antwort)
{
    return {JsonText(antwort, "meldung", Translate(QStringLiteral("Danke!"))),
            NurHttps(JsonText(antwort, "portal_url").trimmed())};
}

std::vector<TVotingZeile> LeseVotingRunden(const TJson& antwort)
{
    std::vector<TVotingZeile> zeilen;
    if (!antwort.is_object())
        return zeilen;
    const auto runden = antwort.find("runden");
    if (runden == antwort.end() || !runden->is_array())
        return zeilen;
    for (const TJson& r : *runden) {
        if (!r.is_object())
            continue;
        // The end date is cut by position from "yyyy-mm-dd": the day from 8, the month from 5. The
        // year is left out of the label.
        const QString ende = JsonText(r, "ende");
        const QString art = JsonText(r, "art") == QLatin1String("stichwahl") ? Translate(QStringLiteral("Stichwahl"))
                                                                             : Translate(QStringLiteral("Woche"));
        const QString runde = art + Translate(QStringLiteral(" bis ")) + ende.mid(8, 2) + QLatin1Char('.')
            + ende.mid(5, 2) + QLatin1Char('.');
        // -1 stands for "not voted yet"; the test for >= 0 below keeps it from matching a
        // candidate. With an own vote of 7 only the row of candidate 7 gets the check mark.
        const qint64 eigene = JsonGanzzahl(r, "eigene_stimme").value_or(-1);
        const auto kandidaten = r.find("kandidaten");
        if (kandidaten == r.end() || !kandidaten->is_array())
            continue;
        // The nesting is flattened to one row per candidate. Each row repeats the id of its round,
        // because a vote needs both ids. A round without a candidate list gives no row.
        for (const TJson& k : *kandidaten) {
            if (!k.is_object())
                continue;
            TVotingZeile z;
            z.RundeId = JsonGanzzahl(r, "runde_id").value_or(0);
            z.KandidatId = JsonGanzzahl(k, "id").value_or(0);
            z.Runde = runde + (eigene >= 0 && eigene == z.KandidatId ? QStringLiteral(" ✓") : QString());
            z.Titel = JsonText(k, "titel", Translate(QStringLiteral("Projekt")));
            z.Von = JsonText(k, "von");
            z.Text = JsonText(k, "text");
            z.BildUrl = NurHttps(JsonText(k, "bild_url").trimmed());
            zeilen.push_back(std::move(z));
        }
    }
    return zeilen;
}

bool SendeBewertung(const TBewertungEingaben& e, TBewertungsAntwort& ergebnis, QString& fehler)
{
    std::optional<TJson> antwort;
    if (!ServicePost(QStringLiteral("/api/bewertung"), BaueBewertungsAnfrage(e, GetPartnerId()), antwort, fehler,
                     kBewertungTimeoutMs))
        return false;
    // Written only after success; on failure the caller's earlier result stays untouched. Like the
    // other calls here, this relies on ServicePost having filled the answer when it returns true.
    ergebnis = LeseBewertungsAntwort(*antwort);
    return true;
}

bool LadeVotingRunden(std::vector<TVotingZeile>& zeilen, QString& fehler)
{
    // Cleared up front, so that after a failure no outdated rounds can be voted on.
    zeilen.clear();
    std::optional<TJson> antwort;
    if (!ServicePost(QStringLiteral("/api/projekte"), TJson::object(), antwort, fehler, kVotingTimeoutMs))
        return false;
    zeilen = LeseVotingRunden(*antwort);
    return true;
}

bool SendeProjektStimme(qint64 rundeId, qint64 projektId, QString& meldung, QString& fehler)
{
    TJson anfrage = TJson::object();
    // The two ids are the RundeId and KandidatId of a row from LeseVotingRunden.
    anfrage["runde_id"] = rundeId;
    anfrage["projekt_id"] = projektId;
    std::optional<TJson> antwort;
    if (!ServicePost(QStringLiteral("/api/projekte/stimme"), anfrage, antwort, fehler, kVotingTimeoutMs))
        return false;
    meldung = JsonText(*antwort, "meldung", Translate(QStringLiteral("Danke, Deine Stimme ist gezählt.")));
    return true;
}

QString ProjektbildEndung(const QByteArray& anfang)
{
    // FF D8 is the start marker of each JPEG file. Anything else, even empty data, counts as PNG
    // without further checks.
    return anfang.startsWith("\xFF\xD8") ? QStringLiteral(".jpg") : QStringLiteral(".png");
}
