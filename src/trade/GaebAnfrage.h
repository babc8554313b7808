#pragma once
// The GAEB DA XML 3.3 price inquiry (X93) to one supplier, and the offer
// (X94) that answers it.

#include "trade/Angebotshilfen.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The customer block of the inquiry.
struct TGaebKunde {
    QString Name1;
    QString Street;
    QString PCode;
    QString City;
    QString Phone;
    QString Email;
    QString IDNo;
};

QByteArray BuildGaebX93(const TArtikelListe& artikel, const QString& projektName, const QString& projektNummer,
                        const QString& anfragenummer, const TGaebKunde& kunde, const QDateTime& jetzt);
void WriteGaebX93(const TArtikelListe& artikel, const QString& projektName, const QString& projektNummer,
                  const QString& anfragenummer, const TGaebKunde& kunde, const QString& fileName);

// One offered item of an X94 file.
struct TGaebAngebotPos {
    QString ArtNo;
    QString Id;
    QString Bezeichnung; // the outline text
    QString QU;
    std::optional<double> Qty;
    std::optional<double> Preis;
    double PriceBasis = 1;
};

struct TGaebAngebot {
    QString Version;
    QString OfferNo;
    QString InquiryNo;
    QString Lieferant;
    QString Waehrung;
    std::vector<TGaebAngebotPos> Positionen;
};

// Reads an X94 offer from outside bytes. Raises with a German message for
// damaged XML, a DTD, more than the bounds allow, a file that is no GAEB DA
// XML, and any exchange phase but 94.
TGaebAngebot ParseGaebX94(const QByteArray& bytes);
// Sets the prices of the matched articles, adds the report lines and answers
// the number of prices set; the feedback entries go to `rueckmeldungen`.
int SetzeGaebAngebot(const TArtikelListe& artikel, const TGaebAngebot& angebot, QStringList& log,
                     TRueckmeldungJson& rueckmeldungen);
// File, parse, prices, feedback store.
int ApplyGaebX94(const TArtikelListe& artikel, const QString& fileName, QStringList& log);
