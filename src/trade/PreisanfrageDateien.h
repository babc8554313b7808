#pragma once
// The price request as a table the supplier fills in with a spreadsheet
// program: a CSV file and an XLSX workbook, one line per article with an
// empty column for the supplier's price per price unit.

#include "trade/Angebotshilfen.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// What the price-request dialog knows about requester, project and supplier.
struct TPreisanfrageAngaben {
    QString Anfrager;
    QString Projekt;
    QString Projektnummer;
    QString Baustelle;
    QString Lieferant;
    QString Kundennummer;
};

QByteArray PreisanfrageCsv(const TArtikelListe& artikel);
// Replaces an existing file; raises when it cannot be written.
void SchreibePreisanfrageCsv(const TArtikelListe& artikel, const QString& fileName);

// The six parts of the workbook package in their order: entry name and text.
struct TXlsxTeil {
    QString Name;
    QByteArray Text;
};
std::vector<TXlsxTeil> PreisanfrageXlsxTeile(const TArtikelListe& artikel, const TPreisanfrageAngaben& angaben,
                                              const QDate& heute = QDate::currentDate());
// Zips the parts, deflated, into the file (written under a temporary name,
// then renamed over the old one); raises when it cannot be written.
void SchreibePreisanfrageXlsx(const TArtikelListe& artikel, const TPreisanfrageAngaben& angaben,
                              const QString& fileName, const QDate& heute = QDate::currentDate());
