#pragma once
// The report kit of the calculation reports: a report is first written as a
// list of lines whose two-character marker says what each line is ("#T "
// title, "#U " heading, "#F " bold, "#P " fixed pitch, "#S" page break, "#B "
// column layout, "#K " header row, "#Z " row, "#Y " total row, anything else
// plain text), then typeset onto the page writer in two passes, so that the
// running header can give the page count. Showing, printing or saving the
// pages stays with the caller, and so does the page writer.

#include "flatroof/pruefregelnflachdachu.h"

#include <QString>
#include <QStringList>
#include <vector>

class TPagePrinter;
class Canvas;

void AddBerichtTitel(QStringList& zeilen, const QString& text);
void AddBerichtUeberschrift(QStringList& zeilen, const QString& text);
// Each line of the text; a line beginning with "#" gets a leading blank, so
// that it never reads as a marker.
void AddBerichtText(QStringList& zeilen, const QString& text);
void AddBerichtFett(QStringList& zeilen, const QString& text);
void AddBerichtFest(QStringList& zeilen, const QString& text);
void AddBerichtLeerzeile(QStringList& zeilen);
void AddBerichtSeitenumbruch(QStringList& zeilen);
void AddBerichtSpalten(QStringList& zeilen, const QStringList& breiten);
void AddBerichtKopfzeile(QStringList& zeilen, const QStringList& zellen);
void AddBerichtZeile(QStringList& zeilen, const QStringList& zellen);
void AddBerichtSummenzeile(QStringList& zeilen, const QStringList& zellen);
void AddBerichtWert(QStringList& zeilen, const QString& bezeichnung, const QString& wert);
// The value rows "Projekt" (the trimmed name, or "ohne Projektname") and
// "Datum" (today) that open the reports.
void AddBerichtProjektWerte(QStringList& zeilen, const QString& projektname);
// The section "Hinweis" with the disclaimer that ends every report.
void AddBerichtHinweis(QStringList& zeilen);
extern const QString BerichtHaftungsText;

// TABs between cells; CR and LF inside a cell become blanks.
QString JoinBerichtZellen(const QStringList& zellen);
// The marker letter, or a blank for plain text.
QChar GetBerichtZeilenArt(const QString& zeile);
// Without trailing blanks, TABs and line breaks: a text's last line ends
// the report's part.
QString BerichtOhneEnde(const QString& text);
QString StripBerichtZeilenArt(const QString& zeile);

struct TSatzSpalte {
    int Breite = 0; // device units
    bool Rechtsbuendig = false;
};

// The typesetting state of one pass; positions in device units.
struct TSatz {
    TPagePrinter* Drucker = nullptr; // not owned
    int Links = 0, Rechts = 0, Oben = 0, Unten = 0;
    int Y = 0;
    std::vector<TSatzSpalte> Spalten;
    QString Kopfzeile; // the last "#K" body since the last "#B"

    int MmToDevice(double mm) const;
    void SetFont(const QString& name, int groesse, bool fett);
    int LineHeight() const;
    void NewPage();
    void WriteAbsatz(const QString& text, const QString& praefix);
    void SetSpalten(const QString& layout);
    int SpaltenBreite() const;
    void WriteTabellenZeile(QChar art, const QString& text, bool wiederholung);
};

// Breaks the text into lines no wider than `breite` as the canvas measures
// them in its current font. Continuation lines take the first line's leading
// blanks plus the prefix, or no indent where that leaves no room; every line
// takes at least one character of the text, so the text always ends.
void WrapBerichtText(Canvas& canvas, const QString& text, int breite, const QString& praefix, QStringList& ausgabe);

// Both passes; the page writer stays with the caller, unshown.
void PrintBericht(TPagePrinter& drucker, const QStringList& zeilen, const QString& titel,
                  const QString& projektname);
// One pass; seitenzahl 0 = the page count is not known yet.
void RenderBericht(TPagePrinter& drucker, const QStringList& zeilen, const QString& titel,
                   const QString& projektname, int seitenzahl);

// The text without blanks and control characters at its ends, control
// characters and characters no file name may hold as "_".
QString BereinigterDateiname(const QString& text);
// The project name, cleaned for a file name, "_", the report's word, ".pdf".
QString GetBerichtPdfName(const QString& text, const QString& zusatz);
// The same with another ending (".txt").
QString GetBerichtDateiname(const QString& text, const QString& zusatz, const QString& endung);

QString FmtWertOderNichtAngegeben(double wert, int stellen, const QString& einheit);
QString FmtWertOderStrich(double wert, int stellen);
QString FmtJaNein(bool b);
QString FmtGullyForm(int form);
// Plan area by the shoelace formula; 0 for fewer than 3 points.
double PolygonFlaeche(const TPRPolygon& punkte);
