/*
 * Carries an article list out as an EDIFACT price request and takes the supplier's offer back into
 * the same list. The two directions meet in the position number: it goes out as list index plus
 * one and is turned back into an index on return, with the article number as cross-check and
 * fallback. ApplyEdifactQuotes runs the return path in order: read and parse, set prices, store
 * the feedback. What was left out or looks odd is reported as lines in the log.
 */
#include "trade/HandelEdifactU.h"

#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "trade/Anfragehilfen.h"

#include <QFile>

void WriteEdifactReqote(const TArtikelListe& artikel, const TEdiPartner& kaeufer, const TEdiPartner& lieferant,
                        const QString& anfragenummer, const QString& fileName, QStringList& log)
{
    std::vector<TEdiPosition> positionen;
    for (size_t i = 0; i < artikel.size(); ++i) {
        const TArtikelItem& a = *artikel[i];
        // Numbered from 1, so the article at index 0 goes out as position 1 and
        // SetzeEdifactAngebot finds it again at index p.Pos - 1.
        positionen.push_back({int(i) + 1, a.Artikelnummer, a.Name, a.Mengeneinheit, Materialmenge(a)});
    }
    QStringList uebersprungen;
    QStringList ohneEinheit;
    const QString text = BuildReqote(positionen, kaeufer, lieferant, anfragenummer, &uebersprungen, &ohneEinheit);
    SaveFileAtomically(fileName, text.toLatin1());
    for (const QString& s : uebersprungen)
        log << Translate(QStringLiteral("  EDIFACT: ohne Artikelnummer (Pflicht) - nicht übertragen: ")) + s;
    for (const QString& e : ohneEinheit)
        log << Translate(QStringLiteral("  EDIFACT: Einheit ohne UN/ECE-Code - Menge ohne Einheit übertragen: ")) + e;
    // The request is already saved here: a blank id only adds a line to the log and does not stop
    // the export.
    if (kaeufer.Id.trimmed().isEmpty())
        log << Translate(QStringLiteral("  EDIFACT: keine Kundennummer beim Lieferanten - Absenderkennung ")) +
                   QStringLiteral("\"UNBEKANNT\"");
    if (lieferant.Id.trimmed().isEmpty())
        log << Translate(QStringLiteral("  EDIFACT: keine Lieferantennummer - Empfängerkennung ")) +
                   QStringLiteral("\"UNBEKANNT\"");
}

bool IsEdifactFile(const QString& fileName)
{
    QFile f(fileName);
    // Reads no more than the first 64 bytes, however large the file. A file that cannot be opened
    // answers false, the same as one of another kind.
    return f.open(QIODevice::ReadOnly) && IsEdifactAnfang(f.read(64));
}

int SetzeEdifactAngebot(const TArtikelListe& artikel, const TEdiAngebot& angebot, const QString& lieferant,
                        QStringList& log, TRueckmeldungJson& rueckmeldungen)
{
    log << Format(TranslateFormat(QStringLiteral("EDIFACT-Angebot %s (Anfrage %s, %d Positionen)")),
                  {angebot.OfferNo, angebot.InquiryNo, int(angebot.Positionen.size())});
    // A foreign currency is reported but not converted. An empty one gives no warning, and "eur"
    // passes like "EUR".
    if (!angebot.Waehrung.isEmpty() && angebot.Waehrung.toUpper() != QStringLiteral("EUR"))
        log << Translate(QStringLiteral("  Achtung: Währung ")) + angebot.Waehrung +
                   Translate(QStringLiteral(" - Preise werden unverändert übernommen"));
    rueckmeldungen = TRueckmeldungJson::array();
    int anzahl = 0;
    for (const TEdiAngebotPos& p : angebot.Positionen) {
        TArtikelItem* treffer = nullptr;
        // With 3 articles the positions 1 to 3 give a direct hit; 0 or 4 leave treffer null and
        // lead to the search by article number.
        if (p.Pos >= 1 && size_t(p.Pos) <= artikel.size()) {
            treffer = artikel[size_t(p.Pos - 1)];
            // The position counts only when the article numbers agree. If they differ, the hit is
            // dropped and the number decides; if the offer names no number, the position alone
            // decides.
            if (treffer && !p.ArtNo.isEmpty() && !GleicheArtikelnummer(treffer->Artikelnummer, p.ArtNo))
                treffer = nullptr;
        }
        if (!treffer && !p.ArtNo.isEmpty())
            treffer = FindeArtikel(artikel, p.ArtNo);
        // Feedback is kept for a line with an article number even when no article matched; treffer
        // is then passed on as null.
        if (!p.ArtNo.isEmpty()) {
            TRueckmeldungJson quelle = {{"edifact", "QUOTES"}};
            if (!p.Gtin.isEmpty())
                quelle["gtin"] = p.Gtin.toStdString();
            // A negative quantity or price stands for "not given" and becomes an empty optional,
            // while 0 stays a real value.
            TRueckmeldungJson e = RueckmeldungsEintrag(
                lieferant, p.ArtNo, p.Kurztext, angebot.OfferNo, angebot.InquiryNo, quelle, treffer,
                p.Qty >= 0 ? std::optional<double>(p.Qty) : std::nullopt, p.QU, p.PriceBasis,
                p.Preis >= 0 ? std::optional<double>(p.Preis) : std::nullopt);
            e["netto"] = p.Netto;
            rueckmeldungen.push_back(std::move(e));
        }
        // Called for unmatched lines too; only a true result counts as a price set. The extra text
        // is passed for a price that is not net.
        if (NimmAngebotszeile(treffer, p.Preis >= 0 ? std::optional<double>(p.Preis) : std::nullopt, p.PriceBasis,
                              p.ArtNo, p.Kurztext, log,
                              p.Netto ? QString() : QStringLiteral("  nur Bruttopreis (AAB): %s %s")))
            ++anzahl;
    }
    return anzahl;
}

int ApplyEdifactQuotes(const TArtikelListe& artikel, const QString& fileName, const QString& lieferant,
                       QStringList& log)
{
    // Reading and parsing come first, so an exception from either leaves the articles untouched.
    const TEdiAngebot angebot = ParseQuotes(LeseAngebotsdatei(fileName));
    TRueckmeldungJson rueckmeldungen;
    const int anzahl = SetzeEdifactAngebot(artikel, angebot, lieferant, log, rueckmeldungen);
    MerkeRuecklauf(rueckmeldungen, log);
    return anzahl;
}
