#pragma once
// Small helpers shared by the price requests, the offer readers, the
// exchange exports and the LV pages. No state.

#include <QDateTime>
#include <QString>

class TVubProjektKalkulation;

// "PA" and the local time as yymmddhhnn; two requests in one minute share it.
QString NewAnfragenummer(const QDateTime& jetzt = QDateTime::currentDateTime());
// "&" first, then "<", ">" and the double quote; the apostrophe stays.
// Control characters below 0x20 other than TAB, LF and CR are dropped:
// XML 1.0 cannot hold them, and a reader refuses the whole file.
QString XmlEscape(const QString& text);
// Line breaks and tabs become one blank each, the ends lose blanks and
// control characters; maxLen > 0 keeps that many characters.
QString CleanGaebText(const QString& text, int maxLen = 0);
// The next whole number, unless the value is at most 1e-6 above one.
double RoundUpTolerant(double value);
// To three decimals (ties to even), then up to hundredths with 1e-6 slack.
double RoundUpHundredths(double value);
// The quantity of the material list, in the article's unit: the next whole
// number (RoundUpTolerant), as the list shows it. Every price request asks
// for it, whatever its format.
double Materialmenge(const TVubProjektKalkulation& artikel);
// Whether a price request asks for the article: only with a quantity to
// buy (a material quantity above 0); a supplier cannot price nothing.
bool IstAnzufragen(const TVubProjektKalkulation& artikel);
