/*
 * Holds the steps by which a supplier's offer gets into an article list: read the file within a
 * size bound, turn bytes into lines, text and numbers, match an offered line to an article by
 * number and take its price over. NimmAngebotszeile logs the outcome of one line and changes the
 * article, while RueckmeldungsEintrag turns the same line into a JSON entry. MerkeRuecklauf stores
 * the collected entries at the end. A broken bound raises an exception; a line that can't be used
 * only leaves a log line.
 */
#include "trade/Angebotshilfen.h"

#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SettingsStore.h"
#include "foundation/SysUtils.h"
#include "foundation/Win1252.h"
#include "foundation/globals.h"
#include "trade/Anfragehilfen.h"
#include "trade/Verwendung.h"

#include <QFile>
#include <QStringDecoder>
#include <QRegularExpression>

#include <cmath>

namespace {
constexpr qint64 kStandardMaxAngebotBytes = qint64(32) * 1024 * 1024;

// The offered price for `preisbasis` units into the article's own price basis.
void UebernimmAngebotspreis(TArtikelItem& artikel, double preis, double preisbasis)
{
    // preis is brought to one unit first and then to the article's basis: 250 per 100 with an
    // article basis of 10 gives 25. An article without a positive basis gets the price of one
    // unit. preisbasis has to be above zero on entry.
    artikel.Preis = artikel.Preisbasis > 0 ? preis / preisbasis * artikel.Preisbasis : preis / preisbasis;
}

} // namespace

qint64 MaxAngebotBytes()
{
    TRegistry reg;
    // A missing, zero or negative setting falls through to the default, so the bound can be moved
    // but not switched off.
    if (reg.OpenKeyReadOnly(RegistryKey() + QStringLiteral("\\Preisanfrage")))
        if (const auto max = reg.ReadInteger(QStringLiteral("MaxAngebotBytes")); max && *max > 0)
            return *max;
    return kStandardMaxAngebotBytes;
}

QByteArray LeseAngebotsdatei(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(Format(TranslateFormat(QStringLiteral("Die Datei \"%s\" kann nicht gelesen werden: %s")),
                                 {fileName, f.errorString()}));
    const qint64 max = MaxAngebotBytes();
    // One byte past the bound is enough to tell a file that is too large from one that just fits,
    // without loading the rest.
    const QByteArray bytes = f.read(max + 1);
    if (bytes.size() > max)
        throw Exception(Format(TranslateFormat(QStringLiteral("Das Angebot \"%s\" ist größer als %d Bytes und wird nicht gelesen.")),
                               {fileName, max}));
    return bytes;
}

// Empty lines are kept, so an index into the result matches the line's place in the file. A line
// end at the very end of the file adds no further empty line.
std::vector<QByteArray> AngebotsZeilen(const QByteArray& bytes, int maxZeilen)
{
    std::vector<QByteArray> zeilen;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype ende = bytes.indexOf('\n', start);
        if (ende < 0)
            ende = bytes.size();
        if (int(zeilen.size()) >= maxZeilen)
            throw Exception(Format(TranslateFormat(QStringLiteral("Das Angebot hat mehr als %d Zeilen und wird nicht gelesen.")),
                                   {maxZeilen}));
        qsizetype laenge = ende - start;
        if (laenge > 0 && bytes[ende - 1] == '\r')
            --laenge;
        zeilen.push_back(bytes.mid(start, laenge));
        start = ende + 1;
    }
    return zeilen;
}

QString AngebotsText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work only when the result becomes a QString, so this has to stay a
    // QString and come before hasError().
    const QString text = utf8(bytes);
    return utf8.hasError() ? FromWin1252(bytes) : text;
}

std::optional<double> Dezimalzahl(const QString& text, QChar dezimalzeichen)
{
    QString s = PascalTrim(text);
    // Digits with at most one decimal mark and a sign in front.
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    int ziffern = 0;
    int marken = 0;
    // With "," as the mark, "-3,5" becomes -3.5, while "1.234,56" is refused at its point and
    // "1,2,3" at its second comma.
    for (qsizetype k = i; k < s.size(); ++k) {
        if (s[k] >= QLatin1Char('0') && s[k] <= QLatin1Char('9'))
            ++ziffern;
        else if (s[k] == dezimalzeichen && marken == 0)
            ++marken, s[k] = QLatin1Char('.');
        else
            return std::nullopt;
    }
    if (ziffern == 0)
        return std::nullopt;
    bool ok = false;
    const double wert = s.toDouble(&ok);
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

bool GleicheArtikelnummer(const QString& a, const QString& b)
{
    return KleinAZ(a.trimmed()) == KleinAZ(b.trimmed());
}

// Null entries are passed over, and of several articles with the same number the earliest wins. An
// empty number would match an article without one, so SetzeGaebAngebot searches only with a
// number.
TArtikelItem* FindeArtikel(const TArtikelListe& artikel, const QString& artikelnummer)
{
    for (TArtikelItem* a : artikel)
        if (a && GleicheArtikelnummer(a->Artikelnummer, artikelnummer))
            return a;
    return nullptr;
}

bool NimmAngebotszeile(TArtikelItem* treffer, std::optional<double> preis, double preisbasis,
                       const QString& artikelnummer, const QString& text, QStringList& log, const QString& hinweis)
{
    if (!treffer) {
        log << Format(TranslateFormat(QStringLiteral("  nicht zugeordnet: %s %s")), {artikelnummer, text});
        return false;
    }
    // Zero is a valid price and is taken; a missing or negative one leaves the article's old price
    // in place.
    if (!preis || *preis < 0) {
        log << Format(TranslateFormat(QStringLiteral("  ohne Preis: %s %s")), {treffer->Artikelnummer, treffer->Name});
        return false;
    }
    if (!hinweis.isEmpty())
        log << Format(TranslateFormat(hinweis), {treffer->Artikelnummer, treffer->Name});
    UebernimmAngebotspreis(*treffer, *preis, preisbasis);
    return true;
}

TRueckmeldungJson RueckmeldungsEintrag(const QString& lieferant, const QString& artikelnummer,
                                       const QString& bezeichnung, const QString& angebotsnummer,
                                       const QString& anfragenummer, const TRueckmeldungJson& quelle,
                                       const TArtikelItem* artikel, std::optional<double> mengeAngeboten,
                                       const QString& einheit, double preisbasis, std::optional<double> preis,
                                       const QDateTime& jetzt)
{
    TRueckmeldungJson e = TRueckmeldungJson::object();
    e["lieferant"] = lieferant.toStdString();
    e["artikelnummer"] = artikelnummer.toStdString();
    e["bezeichnung"] = bezeichnung.toStdString();
    e["angebotsnummer"] = angebotsnummer.toStdString();
    e["anfragenummer"] = anfragenummer.toStdString();
    e["datum"] = jetzt.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    // quelle overwrites members of the same name set above, and the assignments below overwrite
    // quelle in turn.
    for (const auto& [name, wert] : quelle.items())
        e[name] = wert;
    // Unknown values are written as null rather than left out, so the entry keeps the same members
    // without an article, quantity or price.
    e["menge_angefragt"] = artikel ? TRueckmeldungJson(Materialmenge(*artikel)) : TRueckmeldungJson(nullptr);
    e["menge_angeboten"] = mengeAngeboten ? TRueckmeldungJson(*mengeAngeboten) : TRueckmeldungJson(nullptr);
    e["einheit"] = einheit.toStdString();
    e["preisbasis"] = preisbasis;
    e["preis"] = preis ? TRueckmeldungJson(*preis) : TRueckmeldungJson(nullptr);
    return e;
}

void MerkeRuecklauf(const TRueckmeldungJson& eintraege, QStringList& log)
{
    if (eintraege.empty())
        return;
    // Saving comes first: if it throws, the log doesn't claim that the feedback was kept.
    SaveHaendlerRueckmeldungen(eintraege);
    log << RuecklaufGemerktText(int(eintraege.size()));
}
