#pragma once
// The value list of a parametric building on the main window's input
// pages: read from the value controls of a page into `WerteArray`, and put
// back onto the page of the building's roof type when the user asks to
// change the building. The controls are found by object name, in child order.

#include <QList>
#include <QString>

class QAbstractButton;
class QWidget;
class TDach;

// What the value list needs of the main window: its roof-type palette and
// its input pages.
class TStandardbautenSeiten {
public:
    virtual ~TStandardbautenSeiten() = default;
    // The pages of the roof-type palette, each holding speed buttons named
    // "SpeedButton" followed by a type number.
    virtual QList<QWidget*> Palettenseiten() = 0;
    // Makes a palette page the active one.
    virtual void ZeigePalettenseite(QWidget* seite) = 0;
    // The active input page.
    virtual QWidget* AktiveEingabeseite() = 0;
    // The building that the input page edits from now on.
    virtual void SetzeBearbeitetesGebaeude(TDach* dach) = 0;
    // The exit handler of a value control (it recomputes the preview);
    // false when the control has none.
    virtual bool RufeExitHandler(QWidget* control) = 0;
    // The roof-type button of a type number and the palette page it is on;
    // none when there is no such button. By default the button named
    // "SpeedButton" followed by the number on one of the palette pages.
    virtual QAbstractButton* Typknopf(int typnummer, QWidget** palettenseite);
};

// A value control: an edit box that shows no result, a combo box or a check box.
bool IstWertControl(const QWidget* control);
// The value controls that are direct children of the page, in child order:
// their index is the index in WerteArray.
QList<QWidget*> WertControls(const QWidget* seite);
// Counts the page's value controls into anzahl; the index of the first one
// named name (any case), -1 for none or an empty name.
int ZaehleTypendachFelder(const QWidget* seite, const QString& name, int& anzahl);
// The first edit box of the page named schluessel (any case) gets the value;
// raises Exception when the page has none.
void SetzeTypendachFeld(QWidget* seite, const QString& schluessel, double wert);
// Typnummer from the button's name, WerteArray from the page's value controls.
void ReadWerteArray(TDach& dach, const QWidget* button, const QWidget* seite);
// Puts the values onto the page's value controls (by the short names when
// the building has them); the first and last control handled, or none.
void SchreibeWerteArray(TDach& dach, QWidget* seite, QWidget** erster = nullptr, QWidget** letzter = nullptr);
// The whole command: selects the building's roof type in the palette, fills
// the active input page, hands the building to the page and focuses the
// first value.
void EigenschaftenStandardbauten(TDach& dach, TStandardbautenSeiten& fenster);
// Installs the command as the building's hook; none removes it. The main
// window keeps the object alive while it is installed.
void SetStandardbautenSeiten(TStandardbautenSeiten* fenster);
