/*
 * Builds the window dialog row by row, turns the typed texts back into numbers and stores them as
 * defaults for the next window of that kind. The constructor copies the start values into m_daten
 * and shows them as text; accept runs Pruefen on a copy and puts it into m_daten when no message
 * comes back. ExecuteFensterDialog then fetches that result. Whether the wall is a dormer front is
 * fixed at construction and decides which fields exist and which defaults are saved.
 */
#include "tools/ui/FensterDialogU.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/Masseingabe.h"
#include "foundation/globals.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

std::function<int(TFensterDialog&)> FensterDialogExecHook;

namespace {

// The fields show two decimals and Pruefen reads the text, not the number behind it, so finer
// digits of a start value do not come back.
QString Zahl(double wert) { return FormatFloat(QStringLiteral("0.00"), wert); }

} // namespace

TFensterDialog::TFensterDialog(const QString& wandname, double wandlaenge, const TWandfensterDaten& daten,
                               QWidget* parent)
    : QDialog(parent), m_wandlaenge(wandlaenge), m_daten(daten)
{
    setObjectName(QStringLiteral("FensterDialog"));
    setWindowTitle(Translate(daten.Gaubenfront ? QStringLiteral("Fenster in Gaubenfront einsetzen")
                                               : QStringLiteral("Fenster einsetzen")));
    auto* kopf = new QLabel(Format(Translate(QStringLiteral("Wand: %s, Breite %s m")), {wandname, Zahl(wandlaenge)}),
                            this);
    kopf->setWordWrap(true);
    kopf->setGeometry(16, 12, 330, 36);
    int y = 56;
    // Takes the row at y and moves y down by 32, so the order of the calls is the order on screen.
    auto zeile = [&](const QString& text, double wert) {
        (new QLabel(Translate(text), this))->setGeometry(16, y + 4, 200, 20);
        auto* e = new QLineEdit(Zahl(wert), this);
        e->setGeometry(230, y, 100, 24);
        y += 32;
        return e;
    };
    edBreite = zeile(QStringLiteral("Breite (m)"), daten.Breite);
    edHoehe = zeile(QStringLiteral("Höhe (m)"), daten.Hoehe);
    edBruestung = zeile(QStringLiteral("Brüstungshöhe (m)"), daten.Bruestung);
    // On a dormer front cbGeschoss and edGeschosshoehe stay null, so code using them has to test
    // the pointer or Gaubenfront first.
    if (!daten.Gaubenfront) {
        (new QLabel(Translate(QStringLiteral("Geschoss")), this))->setGeometry(16, y + 4, 200, 20);
        cbGeschoss = new QComboBox(this);
        cbGeschoss->addItems({QStringLiteral("EG"), QStringLiteral("1. OG"), QStringLiteral("2. OG"),
                              QStringLiteral("3. OG")});
        // A storey outside the list falls back to the first entry: 3 selects 3. OG, while 4 or -1
        // selects EG.
        cbGeschoss->setCurrentIndex(daten.Geschoss >= 0 && daten.Geschoss < cbGeschoss->count() ? daten.Geschoss : 0);
        cbGeschoss->setGeometry(230, y, 100, 24);
        y += 32;
        edGeschosshoehe = zeile(QStringLiteral("Geschosshöhe (m)"), daten.Geschosshoehe);
    }
    // Both radio buttons have the dialog as parent, which makes Qt treat them as one exclusive
    // group.
    rbMittig = new QRadioButton(Translate(QStringLiteral("mittig in der Wand")), this);
    rbMittig->setGeometry(16, y, 300, 22);
    y += 28;
    rbAbstand = new QRadioButton(Translate(QStringLiteral("Abstand von links (m)")), this);
    rbAbstand->setGeometry(16, y, 200, 22);
    edAbstand = new QLineEdit(Zahl(daten.AbstandLinks), this);
    edAbstand->setGeometry(230, y, 100, 24);
    (daten.Mittig ? rbMittig : rbAbstand)->setChecked(true);
    y += 30;
    auto hinweis = [&](const QString& text, int weiter) {
        auto* l = new QLabel(Translate(text), this);
        l->setWordWrap(true);
        l->setGeometry(16, y, 330, 36);
        y += weiter;
    };
    hinweis(QStringLiteral("(links = von außen auf die Wand gesehen)"), 28);
    hinweis(daten.Gaubenfront ? QStringLiteral("Brüstung ab Unterkante der Gaubenwand")
                              : QStringLiteral("Brüstung ab Wandunterkante + Geschoss x Geschosshöhe"),
            44);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setGeometry(150, y, 95, 30);
    // accept is virtual, so the click reaches the override with its checks although QDialog is
    // named here.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* abbrechen = new QPushButton(Translate(QStringLiteral("Abbrechen")), this);
    abbrechen->setGeometry(252, y, 95, 30);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // y has grown with the rows: it ends at 282 for a dormer front and 346 for a house wall,
    // giving heights of 324 and 388.
    setFixedSize(360, y + 42);
}

// daten.Gaubenfront must match the value the dialog was built with, since it decides below whether
// the storey list is read.
QString TFensterDialog::Pruefen(TWandfensterDaten& daten) const
{
    double breite = 0, hoehe = 0, bruestung = 0, geschosshoehe = 0, abstand = 0;
    if (!MassLesen(edBreite->text(), breite) || breite <= 0)
        return Translate(QStringLiteral("Bitte eine Breite größer als 0 eingeben."));
    if (!MassLesen(edHoehe->text(), hoehe) || hoehe <= 0)
        return Translate(QStringLiteral("Bitte eine Höhe größer als 0 eingeben."));
    if (!MassLesen(edBruestung->text(), bruestung) || bruestung < 0)
        return Translate(QStringLiteral("Bitte eine Brüstungshöhe ab 0 eingeben."));
    if (edGeschosshoehe && (!MassLesen(edGeschosshoehe->text(), geschosshoehe) || geschosshoehe <= 0))
        return Translate(QStringLiteral("Bitte eine Geschosshöhe größer als 0 eingeben."));
    const bool mittig = rbMittig->isChecked();
    if (!mittig) {
        if (!MassLesen(edAbstand->text(), abstand) || abstand < 0)
            return Translate(QStringLiteral("Bitte einen Abstand von links ab 0 eingeben."));
        // A window that ends exactly at the wall's edge passes. On a 5 m wall, 4.2 from the left
        // with a width of 1 gives 5.2 and is refused.
        if (abstand + breite > m_wandlaenge)
            return Format(Translate(QStringLiteral("Abstand und Breite (%s m) sind größer als die Wand (%s m).")),
                          {Zahl(abstand + breite), Zahl(m_wandlaenge)});
    } else if (breite > m_wandlaenge) {
        return Format(Translate(QStringLiteral("Das Fenster ist breiter als die Wand (%s m).")), {Zahl(m_wandlaenge)});
    }
    // Nothing is written before this point, so a failed check leaves daten as it was.
    daten.Breite = breite;
    daten.Hoehe = hoehe;
    daten.Bruestung = bruestung;
    daten.Mittig = mittig;
    // When centred, the distance field is neither read nor checked, and 0 is stored in its place.
    daten.AbstandLinks = mittig ? 0 : abstand;
    if (daten.Gaubenfront) {
        daten.Geschosshoehe = 0;
        daten.Geschoss = 0;
    } else {
        daten.Geschosshoehe = geschosshoehe;
        daten.Geschoss = std::max(0, cbGeschoss->currentIndex());
    }
    return {};
}

void TFensterDialog::accept()
{
    // Checking a copy keeps m_daten at its last accepted state while the user corrects the fields.
    TWandfensterDaten daten = m_daten;
    const QString meldung = Pruefen(daten);
    if (!meldung.isEmpty()) {
        JournalMessageDlg(meldung, TMsgDlgType::mtWarning, mbOK);
        return;
    }
    m_daten = daten;
    QDialog::accept();
}

bool ExecuteFensterDialog(const QString& wandname, double wandlaenge, TWandfensterDaten& daten)
{
    TFensterDialog dialog(wandname, wandlaenge, daten, QApplication::activeWindow());
    // A hook that returns Accepted without calling accept yields the start values, because accept
    // is what updates m_daten.
    const int ergebnis = FensterDialogExecHook ? FensterDialogExecHook(dialog) : dialog.exec();
    if (ergebnis != QDialog::Accepted)
        return false;
    daten = dialog.Ergebnis();
    if (daten.Gaubenfront) {
        UserSettings.Gaubenfenster = {daten.Breite, daten.Hoehe, daten.Bruestung};
        SaveGaubenfensterValues();
    } else {
        // The storey, the centring and the distance from the left belong to the single window and
        // are not kept as defaults.
        UserSettings.Wandfenster = {daten.Breite, daten.Hoehe, daten.Bruestung, daten.Geschosshoehe};
        SaveWandfensterValues();
    }
    return true;
}
