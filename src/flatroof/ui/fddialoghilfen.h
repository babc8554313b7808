#pragma once
// What the flat-roof calculation dialogs share: the number fields, the
// fixed-pitch protocol memo, the coloured status line and the print preview
// of their reports.

#include <QSize>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class QColor;
class QGridLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TBitBtn;
class TNoxBaseForm;
class QFont;
class QLabel;
class QLineEdit;
class TPagePrinter;

// The frame of a calculation dialog: name, translated title, resizable at
// its size, centred on its screen; the form's column layout.
QVBoxLayout* FDDialogRahmen(TNoxBaseForm& form, const QString& name, const QString& titel, QSize groesse);
// The grid of the input rows on the top panel: no margins, 12 pixels
// between the columns, the first as wide as the widest caption.
QGridLayout* FDEingabeRaster(QWidget* oben, const QStringList& beschriftungen);
// A button as wide as its text and 40 pixels more, never the default.
QPushButton* FDKnopf(QWidget* eltern, const QString& text, const QString& hinweis = QString());
// "Schließen": the cancel button that closes the dialog.
TBitBtn* FDSchliessenKnopf(QWidget* eltern, const QString& text);
// The message of one of the system's exceptions, else what() as UTF-8.
QString FDFehlertext(const std::exception& e);

// The field's text read by FDZahlLesen.
bool FDFeldZahl(const QLineEdit* feld, double& wert);
// A number field of the part dialogs, after trimming and "," read as ".":
// 0 empty (wert 0), 1 a number (a negative one only when allowed), -1
// anything else (wert 0).
int ParseNumberField(const QString& text, bool allowNegative, double& wert);
// The memo's fixed-pitch font: Consolas where it exists, else the system's
// fixed font.
QFont FDFesteSchrift();
void FDTextFarbe(QLabel* label, const QColor& farbe);

// Shows the report's pages under the title with the proposed PDF name; the
// page writer stays the caller's. Unset, the print preview does; tests catch
// the pages here.
extern std::function<void(TPagePrinter& drucker, const QString& titel, const QString& pdfDatei)> FDVorschauHook;
void FDZeigeVorschau(TPagePrinter& drucker, const QString& titel, const QString& pdfDatei);
// A report button: the pages printed under the hourglass for the current
// project's name (empty without project), then the preview under the title
// with the PDF name of the project and the report's word. The command owns
// the page writer.
void FDBerichtVorschau(const std::function<void(TPagePrinter& drucker, const QString& projektname)>& drucken,
                       const QString& titel, const QString& pdfWort);
