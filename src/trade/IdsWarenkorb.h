#pragma once
// The IDS-Connect basket (version 2.5): the articles of a price request as
// the basket a wholesaler's web shop takes, and the basket it sends back
// with its prices.

#include "trade/Angebotshilfen.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

// The default namespace of the basket.
inline constexpr char kIdsWarenkorbNamespace[] = "http://www.itek.de/Shop-Anbindung/Warenkorb/";

struct TIdsPosition {
    int Pos = 0; // 1-based index in the article list
    QString ArtNo;
    QString Kurztext;
    QString QU;
    double Qty = 0;
};

struct TIdsRueckPosition {
    int Customer = 0; // the Pos the shop refers to; 0 when missing
    QString ArtNo;
    QString Kurztext;
    QString QU;
    QString Fehlertext;
    double Qty = -1;
    double Preis = -1;
    double PriceBasis = 1;
};

struct TIdsRueckgabe {
    QString RueckgabeKZ;
    QString Version;
    QString OfferNo;
    QString InquiryNo;
    std::vector<TIdsRueckPosition> Positionen;
};

// Blanks for line breaks and tabs, no control characters or blanks at the
// ends, at most `limit` characters.
QString CleanIdsText(const QString& text, int limit);

// The basket XML. An article number that is empty or longer than 15
// characters is not sent; then "name (number)" goes to `uebersprungen`.
QString WriteIdsWarenkorb(const std::vector<TIdsPosition>& positionen, const QString& anfragenummer,
                          const QString& kommission, QStringList* uebersprungen,
                          const QDateTime& jetzt = QDateTime::currentDateTime());
// One position per article, the skipped ones reported in `log`.
QString CreateIdsWarenkorb(const TArtikelListe& artikel, const QString& anfragenummer, const QString& kommission,
                           QStringList& log);

// Reads a returned basket from outside bytes; raises with a German message
// before any price is touched.
TIdsRueckgabe ReadIdsRueckgabe(const QByteArray& text);
// Takes the prices into the matched articles, adds the report lines and
// answers the number of prices set; the feedback entries go to `rueckmeldungen`.
int SetzeIdsRueckgabe(const TArtikelListe& artikel, const TIdsRueckgabe& rueckgabe, const QString& lieferant,
                      QStringList& log, TRueckmeldungJson& rueckmeldungen);
// Read, prices, feedback store.
int ApplyIdsRueckgabe(const TArtikelListe& artikel, const QByteArray& text, const QString& lieferant, QStringList& log);
