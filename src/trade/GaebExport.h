#pragma once
// The LV of a project for tender software: GAEB 90 (".d83", fixed records of
// 80 bytes) and GAEB DA XML 3.0 (".X83", UTF-8). Both are built whole in
// memory and then written atomically, so a refused or failed export leaves
// no file behind. Both carry what the offer prints: the introduction of the
// info text (its closing greeting stays with the letter), a text position
// as a remark without number, quantity or price, and the positions numbered
// without the texts between them.

#include <QByteArray>
#include <QDateTime>
#include <QString>

class TProjekt;

// The records of the project, each 80 bytes followed by CR LF. Raises (and
// nothing is written) without a project, without a title list, or when a
// number does not fit its digit field.
QByteArray BuildGaeb90(const TProjekt* projekt, const QDate& heute);
void ExportGaeb90(const QString& fileName);

// The GAEB 90 digits of an amount: rounded half away from zero to
// `dezimalen` decimals, the integer part with `stellen` digits, then the
// decimals. False when the amount is negative, not finite or has more
// integer digits.
bool Gaeb90Ziffern(double betrag, int stellen, int dezimalen, QString& ziffern);
// The text in the characters a record carries, ASCII, by one rule: umlauts
// and every other character it cannot carry spelled out ("Ae", "ss",
// "45 Grad", "m2", "EUR"), a letter's accent dropped, "?" for what has no
// spelling, a control character a blank; one character is one byte.
QString Gaeb90Text(const QString& text);

QByteArray BuildGaebXml30(const TProjekt& projekt, const QDateTime& jetzt);
void ExportGaebXml30(const QString& fileName);

// The namespace URIs of the two GAEB DA XML versions the program writes.
extern const char* const kGaebNamespace30;
extern const char* const kGaebNamespace93;
