/*
 * Builds the settings dialog for the take-off report and moves its values between the controls and
 * the global UserSettings. A table pairs every check box with one boolean option, so filling and
 * reading back walk the same rows; the two size limits and the line width are handled by hand next
 * to it. The constructor gives the controls no option values, so Fuellen has to run before the
 * dialog is shown and before Uebernehmen, or blank controls would overwrite the stored options.
 * AufmassOptionenBearbeiten keeps that order and calls Uebernehmen only after mrOk.
 */
#include "app/ui/AufmassOptionenU.h"

#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

// The hook receives a dialog that Fuellen has already filled, and its result is compared with mrOk
// just as that of exec is.
std::function<int(TAufmassOptionen&)> AufmassOptionenExecHook;

namespace {

// Returns the pointer with its concrete type, so that creating, naming and assigning a control fit
// into one expression.
template <class W>
W* benannt(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Creates a named check box and appends it to the layout; the parent owns it. An empty hint leaves
// the box without a tooltip.
QCheckBox* haken(QWidget* parent, QLayout* layout, const char* name, const QString& text, const QString& hinweis = {})
{
    auto* c = benannt(new QCheckBox(text, parent), name);
    if (!hinweis.isEmpty())
        c->setToolTip(hinweis);
    layout->addWidget(c);
    return c;
}

// The option each check box shows, in one table for filling and reading back.
struct Bindung {
    // Both are pointers to members and name no object; Fuellen and Uebernehmen apply them to this
    // dialog and to UserSettings.
    QCheckBox* TAufmassOptionen::*Box;
    bool RAnwender::*Option;
};
// A new check box needs a row here: without one it would neither show its option nor store it, and
// nothing would report the gap. The order of the rows does not matter, as each one stands for
// itself.
constexpr Bindung Bindungen[] = {
    {&TAufmassOptionen::cb4Seiten, &RAnwender::ao4Seiten},
    {&TAufmassOptionen::cbDachflaechen, &RAnwender::aoDachflaechen},
    {&TAufmassOptionen::cbDachkanten, &RAnwender::aoDachkanten},
    {&TAufmassOptionen::cbDachpunkte, &RAnwender::aoDachpunkte},
    {&TAufmassOptionen::cbWandflaechen, &RAnwender::aoWandflaechen},
    {&TAufmassOptionen::cbWandkanten, &RAnwender::aoWandkanten},
    {&TAufmassOptionen::cbWandpunkte, &RAnwender::aoWandPunkte},
    {&TAufmassOptionen::cbDachGaubenflaechen, &RAnwender::aoDachgaubenFlaechen},
    {&TAufmassOptionen::cbWandgaubenflaechen, &RAnwender::aoWandgaubenFlaechen},
    {&TAufmassOptionen::cbKaminwaende, &RAnwender::aoKaminwaende},
    {&TAufmassOptionen::cbFehlflaechenDach, &RAnwender::aoFehlflaechenDach},
    {&TAufmassOptionen::cbFehlflaechenWand, &RAnwender::aoFehlflaechenWand},
    {&TAufmassOptionen::SichtSchalung, &RAnwender::aoSichtSchalung},
    {&TAufmassOptionen::Schalung, &RAnwender::aoSchalung},
    {&TAufmassOptionen::cbDachsystemteile, &RAnwender::aoDachsystemteile},
    {&TAufmassOptionen::cbFlaechenLegende, &RAnwender::aoFlaechenLegende},
    // Bound as well, so that what the user sets here is kept.
    {&TAufmassOptionen::cbAnsichten, &RAnwender::aoAnsichten},
    {&TAufmassOptionen::cbNurWennTextoderLinienDa, &RAnwender::aoAnsichtenNurWennTextoderLinienDa},
};

} // namespace

// Only builds and arranges the controls. The member pointers have no initial values in the class,
// so each control has to be created here before Fuellen follows them through the table.
TAufmassOptionen::TAufmassOptionen(QWidget* parent) : TNoxBaseForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AufmassOptionen"));
    setWindowTitle(QStringLiteral("Einstellungen für die Aufmaßausgabe"));
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    haupt->addLayout(oben);

    gbDach = benannt(new QGroupBox(QStringLiteral(" Dach "), this), "gbDach");
    auto* dach = new QVBoxLayout(gbDach);
    cbDachflaechen = haken(gbDach, dach, "cbDachflaechen", QStringLiteral("Dachflächen"),
                           QStringLiteral("Dachflächen im Aufmaß ausgeben"));
    cbDachkanten = haken(gbDach, dach, "cbDachkanten", QStringLiteral("Dachkanten"),
                         QStringLiteral("Dachkanten im Aufmaß ausgeben"));
    cbDachpunkte = haken(gbDach, dach, "cbDachpunkte", QStringLiteral("Dachpunkte"),
                         QStringLiteral("Dachpunkte im Aufmaß ausgeben"));
    cbFehlflaechenDach = haken(gbDach, dach, "cbFehlflaechenDach", QStringLiteral("Fehlflächen"),
                               QStringLiteral("Auch kleine Fehlflächen (kleiner 2,5 m²) im Aufmaß ausgeben"));
    cbDachGaubenflaechen = haken(gbDach, dach, "cbDachGaubenflaechen", QStringLiteral("Gaubenflächen"),
                                 QStringLiteral("Gaubendachflächen im Aufmaß ausgeben"));
    SichtSchalung = haken(gbDach, dach, "SichtSchalung", QStringLiteral("Sicht Schalung"));
    Schalung = haken(gbDach, dach, "Schalung", QStringLiteral("Schalung"));
    cbDachsystemteile = haken(gbDach, dach, "cbDachsystemteile", QStringLiteral("Dachsystemteile"));
    cbFlaechenLegende = haken(gbDach, dach, "cbFlaechenLegende", QStringLiteral("Flächenübersicht"),
                              QStringLiteral("Übersicht zu jeder Dachfläche im Aufmaß ausgeben"));
    dach->addStretch(1);
    oben->addWidget(gbDach);

    gbWand = benannt(new QGroupBox(QStringLiteral(" Wand "), this), "gbWand");
    auto* wand = new QVBoxLayout(gbWand);
    cbWandflaechen = haken(gbWand, wand, "cbWandflaechen", QStringLiteral("Wandflächen"));
    cbWandkanten = haken(gbWand, wand, "cbWandkanten", QStringLiteral("Wandkanten"));
    cbWandpunkte = haken(gbWand, wand, "cbWandpunkte", QStringLiteral("Wandpunkte"));
    // The box is greyed out but still bound: Fuellen shows the stored option, the user cannot
    // change it, and Uebernehmen writes the same value back.
    cbWandpunkte->setEnabled(false);
    cbFehlflaechenWand = haken(gbWand, wand, "cbFehlflaechenWand", QStringLiteral("Fehlflächen"));
    cbWandgaubenflaechen = haken(gbWand, wand, "cbWandgaubenflaechen", QStringLiteral("Gaubenwände"));
    cbKaminwaende = haken(gbWand, wand, "cbKaminwaende", QStringLiteral("Kaminwände"));
    wand->addStretch(1);
    oben->addWidget(gbWand);

    gbAllgemein = benannt(new QGroupBox(QStringLiteral("Allgemeine Aufmaßeinstellungen"), this), "gbAllgemein");
    auto* allgemein = new QGridLayout(gbAllgemein);
    cb4Seiten = benannt(new QCheckBox(QStringLiteral("4 Seiten Ansicht"), gbAllgemein), "cb4Seiten");
    cb4Seiten->setToolTip(QStringLiteral("Vier Seitenansicht beim Aufmaß ausdrucken"));
    allgemein->addWidget(cb4Seiten, 0, 0, 1, 2);
    lbKleinflaechenDach = benannt(new QLabel(QStringLiteral("Maximale Größe von &Kleinflächen Dach in qm"), gbAllgemein),
                                  "lbKleinflaechenDach");
    KleinflaechenDach = benannt(new QLineEdit(gbAllgemein), "KleinflaechenDach");
    // The buddy lets the label's mnemonic move the focus to the edit field.
    lbKleinflaechenDach->setBuddy(KleinflaechenDach);
    allgemein->addWidget(lbKleinflaechenDach, 1, 0);
    allgemein->addWidget(KleinflaechenDach, 1, 1);
    lbKleinflaechenWand = benannt(new QLabel(QStringLiteral("Maximale Größe von &Kleinflächen Wand in qm"), gbAllgemein),
                                  "lbKleinflaechenWand");
    KleinflaechenWand = benannt(new QLineEdit(gbAllgemein), "KleinflaechenWand");
    lbKleinflaechenWand->setBuddy(KleinflaechenWand);
    allgemein->addWidget(lbKleinflaechenWand, 2, 0);
    allgemein->addWidget(KleinflaechenWand, 2, 1);
    cbAnsichten = benannt(new QCheckBox(QStringLiteral("Ansichten und Schnitte ausgeben"), gbAllgemein), "cbAnsichten");
    cbAnsichten->setToolTip(QStringLiteral("Draufsichten, 4 Seitenansichten und Schnittzeichnungen im Aufmaß ausgeben"));
    allgemein->addWidget(cbAnsichten, 3, 0, 1, 2);
    cbNurWennTextoderLinienDa = benannt(new QCheckBox(QStringLiteral("Nur, wenn Maßlinien oder Texte da sind"), gbAllgemein),
                                        "cbNurWennTextoderLinienDa");
    cbNurWennTextoderLinienDa->setToolTip(
        QStringLiteral("Ansichten und Schnitte nur dann im Aufmaß ausgeben, \nwenn diese Maßlinien oder Texte enthalten"));
    allgemein->addWidget(cbNurWennTextoderLinienDa, 4, 0, 1, 2);
    haupt->addWidget(gbAllgemein);

    gbMarkierung = benannt(new QGroupBox(this), "gbMarkierung");
    auto* markierung = new QHBoxLayout(gbMarkierung);
    lbMarkLineWidth = benannt(new QLabel(QStringLiteral("Strichstärke für markierte Kanten"), gbMarkierung),
                              "lbMarkLineWidth");
    MarkLineWidth = benannt(new QSpinBox(gbMarkierung), "MarkLineWidth");
    // The spin box clamps what Fuellen sets. A stored width of 0 would show as 1, and OK would
    // then store 1.
    MarkLineWidth->setRange(1, 10);
    lbMarkLineWidth->setBuddy(MarkLineWidth);
    markierung->addWidget(lbMarkLineWidth);
    markierung->addWidget(MarkLineWidth);
    markierung->addStretch(1);
    haupt->addWidget(gbMarkierung);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    BitBtn1 = benannt(new TBitBtn(bkOK, this), "BitBtn1");
    BitBtn2 = benannt(new TBitBtn(bkCancel, this), "BitBtn2");
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    haupt->addLayout(knoepfe);
    InitBitBtns(this);
    // Ties the window to the size its layout asks for, so the user cannot resize it and it still
    // fits longer texts or larger fonts.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TAufmassOptionen::~TAufmassOptionen() = default;

// Reads UserSettings only, so calling it again discards the edits in the controls and shows the
// stored options.
void TAufmassOptionen::Fuellen()
{
    const RAnwender& a = UserSettings;
    for (const Bindung& b : Bindungen)
        (this->*b.Box)->setChecked(a.*b.Option);
    // The text carries three decimals and is what Uebernehmen reads back. An option of 1.23456 is
    // shown rounded to 1.235, and OK stores the rounded number even if the field was not touched.
    KleinflaechenDach->setText(Format(QStringLiteral("%.3f"), {a.aoKleinflaechenDach}));
    KleinflaechenWand->setText(Format(QStringLiteral("%.3f"), {a.aoKleinflaechenWand}));
    MarkLineWidth->setValue(a.aoMarkLineWidth);
}

// Counterpart of Fuellen: it changes UserSettings in memory first and saves at the end.
void TAufmassOptionen::Uebernehmen()
{
    RAnwender& a = UserSettings;
    for (const Bindung& b : Bindungen)
        a.*b.Option = (this->*b.Box)->isChecked();
    a.aoKleinflaechenDach = StrToFloatAny(KleinflaechenDach->text());
    a.aoKleinflaechenWand = StrToFloatAny(KleinflaechenWand->text());
    a.aoMarkLineWidth = MarkLineWidth->value();
    // Has to come last, since it gets no arguments and the new values must already be in
    // UserSettings. If it throws, they stay there for the running program.
    WriteUserData();
}

// The dialog lives on the stack for one call, so each opening starts again from the current
// options.
void AufmassOptionenBearbeiten(QWidget* parent)
{
    TAufmassOptionen dialog(parent);
    dialog.Fuellen();
    const int ergebnis = AufmassOptionenExecHook ? AufmassOptionenExecHook(dialog) : dialog.exec();
    // Edits live only in the controls until Uebernehmen, so leaving here for every result other
    // than mrOk is all that cancelling needs.
    if (ergebnis != mrOk)
        return;
    try {
        // The dialog has already ended at this point: an Exception while storing is shown as a
        // message and does not bring the dialog back. Other exception types pass on to the caller.
        dialog.Uebernehmen();
    } catch (const Exception& e) {
        JournalMessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
    }
}
