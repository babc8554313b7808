#pragma once
// The UN/EDIFACT syntax the price requests need (syntax version 3, character
// set UNOC): texts, units and GTINs for the REQOTE request, the request
// itself, and the parser of the QUOTES offer that answers it.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

struct TEdiPartner {
    QString Id;
    QString Name;
    QString Strasse;
    QString PLZ;
    QString Ort;
    QString Kontakt;
    QString Telefon;
    QString EMail;
};

struct TEdiPosition {
    int Pos = 0;
    QString ArtNo;
    QString Kurztext;
    QString QU;
    double Qty = 0;
};

// ISO 8859-1 characters only: below 32 a blank, above 255 "_".
QString Utf8ToLatin1(const QString& text);
// The first maxLen characters, then "?" before ' + : and ?.
QString EdifactEscape(const QString& text, int maxLen);
QString EdifactText(const QString& text, int maxLen);
bool IsValidGtin13(const QString& text);
// The UN/ECE Recommendation 20 code of a unit, or empty.
QString EdifactUnitCode(const QString& unit);

// The whole interchange; its characters are all ISO 8859-1.
QString BuildReqote(const std::vector<TEdiPosition>& positionen, const TEdiPartner& kaeufer,
                    const TEdiPartner& lieferant, const QString& anfragenummer, QStringList* uebersprungen,
                    QStringList* ohneEinheit, const QDateTime& jetzt = QDateTime::currentDateTime());

struct TEdiAngebotPos {
    int Pos = -1;
    QString ArtNo;
    QString Gtin;
    QString Kurztext;
    double Qty = -1;
    QString QU;
    double Preis = -1;
    double PriceBasis = 1;
    bool Netto = false;
};

struct TEdiAngebot {
    QString Nachrichtentyp;
    QString OfferNo;
    QString InquiryNo;
    QString Waehrung;
    std::vector<TEdiAngebotPos> Positionen;
};

// Parses outside bytes; raises for anything but a QUOTES message and beyond
// the bounds on segments, elements and lines.
TEdiAngebot ParseQuotes(const QByteArray& text);
// True when the bytes (a file's first 64) begin with "UNA" or "UNB" after a
// byte order mark and blanks.
bool IsEdifactAnfang(const QByteArray& anfang);
