#pragma once
// The EDIFACT channel of the price request: the REQOTE file from the
// request's article list, and the QUOTES offer taken back into its prices.

#include "trade/Angebotshilfen.h"
#include "trade/EdifactKernU.h"

#include <QString>
#include <QStringList>

void WriteEdifactReqote(const TArtikelListe& artikel, const TEdiPartner& kaeufer, const TEdiPartner& lieferant,
                        const QString& anfragenummer, const QString& fileName, QStringList& log);

bool IsEdifactFile(const QString& fileName);
// Sets the prices of the matched articles, adds the report lines and answers
// the number of prices set; the feedback entries go to `rueckmeldungen`.
int SetzeEdifactAngebot(const TArtikelListe& artikel, const TEdiAngebot& angebot, const QString& lieferant,
                        QStringList& log, TRueckmeldungJson& rueckmeldungen);
// File, parse, prices, feedback store.
int ApplyEdifactQuotes(const TArtikelListe& artikel, const QString& fileName, const QString& lieferant,
                       QStringList& log);
