/*
 * Carries values between a building's WerteArray and the controls of its input page, in both
 * directions. Both ways go through WertControls, so that they agree on which controls count and in
 * which order. Opening an existing building for editing clicks its type button, fills the page
 * that is then active and registers the building with the window. Flat roofs take a path of their
 * own. The main window connects itself through SetStandardbautenSeiten.
 */
#include "building/ui/StandardbautenWerte.h"

#include "building/Dach.h"
#include "building/StdFlachdach.h"
#include "building/ui/StdFlachdachPanel.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// Direct children only, in the order of children(). The position in this list is the index in
// WerteArray, so inserting or reordering controls on a page shifts the meaning of values stored by
// position.
QList<QWidget*> WertControls(const QWidget* seite)
{
    QList<QWidget*> controls;
    if (!seite)
        return controls;
    for (QObject* kind : seite->children())
        if (auto* w = qobject_cast<QWidget*>(kind); w && IstWertControl(w))
            controls.append(w);
    return controls;
}

namespace {

constexpr int TypnummerAb = 11; // "SpeedButton" is 11 characters

} // namespace

// Line edits with a name that IsTypendachWert recognises get no place in WerteArray; combo boxes
// and check boxes count whatever their name.
bool IstWertControl(const QWidget* control)
{
    if (qobject_cast<const QLineEdit*>(control))
        return !TDach::IsTypendachWert(control->objectName());
    return qobject_cast<const QComboBox*>(control) || qobject_cast<const QCheckBox*>(control);
}

void ReadWerteArray(TDach& dach, const QWidget* button, const QWidget* seite)
{
    // The type number is the rest of the button's name: "SpeedButton12" gives 12. Without a button
    // it is 0.
    dach.Typnummer = button ? StrToIntAny(button->objectName().mid(TypnummerAb)) : 0;
    const QList<QWidget*> controls = WertControls(seite);
    dach.WerteArray.assign(size_t(controls.size()), 0.0);
    for (int i = 0; i < controls.size(); ++i) {
        QWidget* c = controls[i];
        if (auto* edit = qobject_cast<QLineEdit*>(c))
            dach.WerteArray[size_t(i)] = StrToFloatAny(edit->text());
        else if (auto* combo = qobject_cast<QComboBox*>(c))
            dach.WerteArray[size_t(i)] = combo->currentIndex();
        else if (auto* box = qobject_cast<QCheckBox*>(c))
            dach.WerteArray[size_t(i)] = box->isChecked() ? 1 : 0;
    }
}

// Fills the page from WerteArray. With a parameter list the control's name decides, in any case:
// for "a;b;c" the control "C" gets value 2, counted from 0. Without a list the control's own
// position is the index.
void SchreibeWerteArray(TDach& dach, QWidget* seite, QWidget** erster, QWidget** letzter)
{
    const QString kuerzel = dach.GetParameterKuerzel();
    const QStringList namen = kuerzel.toLower().split(QLatin1Char(';'));
    const QList<QWidget*> controls = WertControls(seite);
    QWidget* first = nullptr;
    QWidget* last = nullptr;
    for (int j = 0; j < controls.size(); ++j) {
        QWidget* c = controls[j];
        qsizetype index = kuerzel.isEmpty() ? j : namen.indexOf(c->objectName().toLower());
        // A control whose name is not in the list, or whose index lies beyond the stored values,
        // keeps what it shows.
        if (index >= qsizetype(dach.WerteArray.size()))
            index = -1;
        if (index >= 0) {
            const double wert = dach.WerteArray[size_t(index)];
            if (auto* edit = qobject_cast<QLineEdit*>(c))
                edit->setText(FloatToStr(wert));
            else if (auto* combo = qobject_cast<QComboBox*>(c))
                combo->setCurrentIndex(int(RoundDouble(wert)));
            else if (auto* box = qobject_cast<QCheckBox*>(c))
                box->setChecked(wert == 1);
        }
        // Controls that received no value count here too, so first and last mean the page, not the
        // values written.
        if (!first)
            first = c;
        last = c;
    }
    if (erster)
        *erster = first;
    if (letzter)
        *letzter = last;
}

// Looks for the name that ReadWerteArray takes apart again, page by page and at any depth; the
// first hit wins. The palettenseite output is written only on a hit.
QAbstractButton* TStandardbautenSeiten::Typknopf(int typnummer, QWidget** palettenseite)
{
    const QString name = QStringLiteral("SpeedButton") + QString::number(typnummer);
    for (QWidget* seite : Palettenseiten())
        if (auto* button = seite ? seite->findChild<QAbstractButton*>(name) : nullptr) {
            if (palettenseite)
                *palettenseite = seite;
            return button;
        }
    return nullptr;
}

void EigenschaftenStandardbauten(TDach& dach, TStandardbautenSeiten& fenster)
{
    auto* standardFlachdach = dynamic_cast<TStdFlachdach*>(&dach);
    // A flat roof that is not the standard kind cannot be edited through the page; the user gets a
    // message and neither page nor building is touched.
    if (dynamic_cast<TFlachDach*>(&dach) && !standardFlachdach) {
        JournalMessageDlg(
            Translate(QString::fromUtf8("Für Änderungen und Anpassungen bitte die Originaldatei im Format *.cad öffnen.")),
            TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // With no button of this type nothing is clicked; the active page is filled.
    QWidget* palettenseite = nullptr;
    if (QAbstractButton* button = fenster.Typknopf(dach.Typnummer, &palettenseite)) {
        button->click();
        if (palettenseite)
            fenster.ZeigePalettenseite(palettenseite);
    }
    // Asked for only after the click, so that a page the click brings up is the one filled.
    QWidget* seite = fenster.AktiveEingabeseite();
    if (standardFlachdach) {
        // The panel edits a copy; the page's building is the project's own.
        if (seite) {
            std::unique_ptr<TStdFlachdach> kopie(static_cast<TStdFlachdach*>(standardFlachdach->Clone()));
            // The reference is taken before the pointer is moved away; the copy itself stays where
            // it is, now owned by the callee.
            TStdFlachdach& vorlage = *kopie;
            BuildEditPanel(vorlage, seite, std::move(kopie));
        }
        fenster.SetzeBearbeitetesGebaeude(&dach);
        return;
    }
    QWidget* erster = nullptr;
    QWidget* letzter = nullptr;
    SchreibeWerteArray(dach, seite, &erster, &letzter);
    fenster.SetzeBearbeitetesGebaeude(&dach);
    // A check box as the last control runs no exit handler.
    if (letzter && (qobject_cast<QLineEdit*>(letzter) || qobject_cast<QComboBox*>(letzter)))
        fenster.RufeExitHandler(letzter);
    if (erster)
        erster->setFocus();
}

// The hook keeps the bare pointer to the window, so the window must call this with null before it
// is destroyed.
void SetStandardbautenSeiten(TStandardbautenSeiten* fenster)
{
    if (!fenster) {
        EigenschaftenStandardbautenHook = nullptr;
        return;
    }
    EigenschaftenStandardbautenHook = [fenster](TDach* dach) {
        if (dach)
            EigenschaftenStandardbauten(*dach, *fenster);
    };
}

// The count is set even when the name is empty or not found. The index fits WerteArray as
// ReadWerteArray fills it.
int ZaehleTypendachFelder(const QWidget* seite, const QString& name, int& anzahl)
{
    const QList<QWidget*> controls = WertControls(seite);
    anzahl = int(controls.size());
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < controls.size(); ++i)
        if (controls[i]->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Searches all direct line edits, including those that WertControls leaves out. A null page ends
// in the same exception as a missing field.
void SetzeTypendachFeld(QWidget* seite, const QString& schluessel, double wert)
{
    if (seite)
        for (QObject* kind : seite->children())
            if (auto* edit = qobject_cast<QLineEdit*>(kind);
                edit && edit->objectName().compare(schluessel, Qt::CaseInsensitive) == 0) {
                edit->setText(FloatToStr(wert));
                return;
            }
    throw Exception(
        Format(Translate(QString::fromUtf8("Das Feld \"%s\" fehlt in der Typendach-Eingabe.")), {schluessel}));
}
