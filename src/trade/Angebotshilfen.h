#pragma once
// What the offer readers share: the article list of a request, the bounds on
// outside files, numbers, matching an offered line to an article, taking its
// price over, the report lines and the feedback entry.

#include "trade/HaendlerRueckmeldungen.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TArtikelItem;
using TArtikelListe = std::vector<TArtikelItem*>;

// Bounds on an offer read from outside: the file size is a setting
// ("MaxAngebotBytes" under the price-request key), the rest are fixed.
qint64 MaxAngebotBytes(); // 32 MiB unless set
constexpr int kMaxAngebotTiefe = 64;          // XML nesting
constexpr int kMaxAngebotElemente = 2000000;  // XML elements of one file
constexpr int kMaxAngebotPositionen = 100000; // offered lines
constexpr int kMaxAngebotSegmente = 2000000;  // EDIFACT segments
constexpr int kMaxSegmentElemente = 1000;     // data elements, and components of each

// The whole file, or an exception when it is larger than the bound.
QByteArray LeseAngebotsdatei(const QString& fileName);

// The lines of a text offer without their line ends (LF or CR LF); raises
// when there are more than `maxZeilen`.
std::vector<QByteArray> AngebotsZeilen(const QByteArray& bytes, int maxZeilen = 2 * kMaxAngebotPositionen);
// Text of an offer: UTF-8 when it is valid UTF-8, else Windows-1252.
QString AngebotsText(const QByteArray& bytes);

// A decimal number with the given mark, digits only (no exponent, no
// thousands separators); nothing when the text is no such number.
std::optional<double> Dezimalzahl(const QString& text, QChar dezimalzeichen = QLatin1Char('.'));

// Trimmed article numbers equal, the letters A to Z compared without case.
bool GleicheArtikelnummer(const QString& a, const QString& b);
// The first article of the list with that number, or none.
TArtikelItem* FindeArtikel(const TArtikelListe& artikel, const QString& artikelnummer);

// One offered line: "  nicht zugeordnet: %s %s" without an article, "  ohne
// Preis: %s %s" without a price (or a negative one), else the price is taken
// (after the line `hinweis`, filled with the article's number and name, when
// given). True when a price was taken.
bool NimmAngebotszeile(TArtikelItem* treffer, std::optional<double> preis, double preisbasis,
                       const QString& artikelnummer, const QString& text, QStringList& log,
                       const QString& hinweis = QString());

// The members every reader writes, with the reader's own members (`quelle`,
// an object) after "datum".
TRueckmeldungJson RueckmeldungsEintrag(const QString& lieferant, const QString& artikelnummer,
                                       const QString& bezeichnung, const QString& angebotsnummer,
                                       const QString& anfragenummer, const TRueckmeldungJson& quelle,
                                       const TArtikelItem* artikel, std::optional<double> mengeAngeboten,
                                       const QString& einheit, double preisbasis, std::optional<double> preis,
                                       const QDateTime& jetzt = QDateTime::currentDateTime());

// Saves the entries when there are any and adds "Ruecklauf gemerkt: ..." to the log.
void MerkeRuecklauf(const TRueckmeldungJson& eintraege, QStringList& log);
