#pragma once
// UGL, the fixed-column text format of the building-services wholesale
// trade: the price request ("Anfrage", version 04.00) for the article list,
// and the wholesaler's offer ("Preisangebot") read back into the prices.

#include "trade/Angebotshilfen.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// A request's records: KOP, one POA per article, END, each 200 ASCII
// characters and CR LF.
QByteArray UglAnfrage(const TArtikelListe& artikel, const QString& anfragenummer, const QString& kundennummer,
                      const QString& lieferantennummer, const QString& kommission, const QString& anfrager,
                      QStringList& log, const QDate& heute = QDate::currentDate());
// "A" + yyymmdd (the year less 2000) + "." + the first free number of 001
// to 999 in the folder; raises when all 999 are taken.
QString UglDateiname(const QString& ordner, const QDate& heute = QDate::currentDate());
// Writes the request into the folder; answers the file name.
QString SchreibeUglAnfrage(const TArtikelListe& artikel, const QString& ordner, const QString& anfragenummer,
                           const QString& kundennummer, const QString& lieferantennummer, const QString& kommission,
                           const QString& anfrager, QStringList& log, const QDate& heute = QDate::currentDate());

// More than two bytes that begin with "KOP" or "RGD".
bool IstUglDatei(const QString& fileName);

// An offer in memory: every line is checked before a price is taken, so a
// refused file leaves every article as it was. Answers the prices taken;
// the feedback entries go to `rueckmeldungen`.
int SetzeUglAngebot(const TArtikelListe& artikel, const QByteArray& bytes, QStringList& log,
                    TRueckmeldungJson& rueckmeldungen);
// File, prices, feedback store.
int LeseUglAngebot(const TArtikelListe& artikel, const QString& fileName, QStringList& log);

// N(n, d): negative as 0, times 10^d rounded half to even, leading zeros,
// n nines when it does not fit.
QString UglZahl(double wert, int stellen, int dezimalen);
// The text in ASCII: umlauts spelled out, line breaks as blanks, any other
// byte outside 32 to 126 of its UTF-8 form as "?".
QString UglAscii(const QString& text);
