/*
 * Builds the dialogs from a common base and turns the user's choice into a new part. Each
 * constructor adds its kind buttons through Art, then its own fields, and finishes with
 * Abschliessen. CreatePart runs the dialog modally and, after OK, calls the subclass's Erzeugen,
 * which finds the checked button by its index in Arten. That index is the link between the two
 * halves: the order of the names in a constructor has to match the order of the checks in its
 * Erzeugen.
 */
#include "roofparts/ui/dsdachsystemteileu.h"

#include "foundation/Languages.h"
#include "foundation/cadfunctions.h"
#include "roofparts/Laufanlage.h"
#include "roofparts/Sonderziegel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLineEdit* Zahlfeld(const QString& name, const QString& text, QWidget* parent)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setFixedWidth(70);
    return e;
}

} // namespace

TDachsystemteilForm::TDachsystemteilForm(const QString& name, const QString& titel, QWidget* parent)
    : TNoxBaseForm(parent)
{
    setObjectName(name);
    setWindowTitle(titel);
    Spalte = new QVBoxLayout(this);
    // Art finds this group again with findChild, so it has to exist before the first kind button
    // is added. It also makes the buttons exclude each other.
    new QButtonGroup(this);
}

QRadioButton* TDachsystemteilForm::Art(const QString& text)
{
    auto* r = new QRadioButton(text, this);
    // The number is taken before the button is appended, so Arten[0] is called RadioButton1.
    r->setObjectName(QStringLiteral("RadioButton%1").arg(Arten.size() + 1));
    findChild<QButtonGroup*>()->addButton(r);
    Spalte->addWidget(r);
    Arten << r;
    // The first kind starts out chosen, so OK gives a part even if the user touches nothing.
    if (Arten.size() == 1)
        r->setChecked(true);
    return r;
}

// Has to be the last step of a subclass constructor: the button row is appended below whatever
// Spalte holds at that moment, and rows added later would end up under OK and Cancel.
void TDachsystemteilForm::Abschliessen()
{
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BitBtn1 = new TBitBtn(bkOK, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new TBitBtn(bkCancel, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    Spalte->addSpacing(8);
    Spalte->addLayout(knoepfe);
    InitBitBtns(this);
    Spalte->setSizeConstraint(QLayout::SetFixedSize);
}

// Cancel gives null and leaves the fields as the user set them. The part is built after the dialog
// has closed, from the state its widgets still hold.
std::unique_ptr<TDachsystem> TDachsystemteilForm::CreatePart()
{
    if (exec() != QDialog::Accepted)
        return nullptr;
    return Erzeugen();
}

// --- walkway -------------------------------------------------------------------------------------

TdsDachbegehungForm::TdsDachbegehungForm(QWidget* parent)
    : TDachsystemteilForm(QStringLiteral("dsDachbegehung"), QStringLiteral("Dachsystemteile Dachbegehung"), parent)
{
    Spalte->addWidget(new QLabel(QStringLiteral("Art der Dachbegehung"), this));
    for (const char* t : {"Steigtritt", "Kurzrost", "Langrost", "Endlos Laufrost"})
        Art(QString::fromUtf8(t));
    auto* felder = new QFormLayout;
    lrlen = Zahlfeld(QStringLiteral("lrlen"), QStringLiteral("3"), this);
    stab = Zahlfeld(QStringLiteral("stab"), QStringLiteral("0,8"), this);
    felder->addRow(QStringLiteral("Länge in m"), lrlen);
    felder->addRow(QStringLiteral("Maximaler Stützenabstand in m"), stab);
    Spalte->addLayout(felder);
    Abschliessen();
}

TdsDachbegehungForm& TdsDachbegehungForm::Instanz() { return EinmaligesFenster<TdsDachbegehungForm>(); }

std::unique_ptr<TDachsystem> TdsDachbegehungForm::Erzeugen()
{
    if (Arten[0]->isChecked())
        return std::make_unique<TSteigTritt>(MitGeometrie);
    // The ready-made gratings have fixed figures; the two input fields are not read for them.
    if (Arten[1]->isChecked())
        return std::make_unique<TLaufrost>(Translate(QStringLiteral("Kurzrost")), 0.46, 0.8, 2);
    if (Arten[2]->isChecked())
        return std::make_unique<TLaufrost>(Translate(QStringLiteral("Langrost")), 0.8, 0.8, 3);
    // Also the fallback, as the fourth button is not asked: whatever is not one of the first three
    // kinds is built as the endless grating from the two fields.
    return std::make_unique<TLaufrost>(Translate(QStringLiteral("Endloslaufrost")), StrToFloatAny(lrlen->text()),
                                       StrToFloatAny(stab->text()), 4);
}

// --- snow guard ----------------------------------------------------------------------------------

TdsSchneesicherungform::TdsSchneesicherungform(QWidget* parent)
    : TDachsystemteilForm(QStringLiteral("dsSchneesicherung"), QStringLiteral("Dachsystemteile Schneesicherung"), parent)
{
    for (const char* t : {"Schneestopstein", "Schneefangnase", "Schneefanggitter", "Schneefangrundholz"})
        connect(Art(QString::fromUtf8(t)), &QRadioButton::clicked, this, [this] { RadioKlick(); });
    // Replaces the first kind, which Art has checked. setChecked does not emit clicked, so
    // RadioKlick does not run here, where cbLaengeAuto is still null.
    Arten[2]->setChecked(true);
    auto* zeile = new QHBoxLayout;
    cbLaengeAuto = new QCheckBox(QStringLiteral("Länge in m automatisch"), this);
    cbLaengeAuto->setObjectName(QStringLiteral("cbLaengeAuto"));
    cbLaengeAuto->setChecked(true);
    connect(cbLaengeAuto, &QCheckBox::clicked, this, [this] { cbLaengeAutoClick(); });
    edSchneefanglaenge = Zahlfeld(QStringLiteral("edSchneefanglaenge"), QStringLiteral("3"), this);
    // Matches the checked box by hand, since setting the box from code does not run
    // cbLaengeAutoClick.
    edSchneefanglaenge->setEnabled(false);
    zeile->addWidget(cbLaengeAuto);
    zeile->addWidget(edSchneefanglaenge);
    Spalte->addLayout(zeile);
    Abschliessen();
}

TdsSchneesicherungform& TdsSchneesicherungform::Instanz() { return EinmaligesFenster<TdsSchneesicherungform>(); }

// The length applies to the last two kinds alone; Erzeugen passes none to the other two.
void TdsSchneesicherungform::RadioKlick() { cbLaengeAuto->setEnabled(Arten[2]->isChecked() || Arten[3]->isChecked()); }

void TdsSchneesicherungform::cbLaengeAutoClick()
{
    // The field can be edited only when the box is both unchecked and enabled.
    edSchneefanglaenge->setEnabled(!cbLaengeAuto->isChecked() && cbLaengeAuto->isEnabled());
}

std::unique_ptr<TDachsystem> TdsSchneesicherungform::Erzeugen()
{
    // 0 is the automatic length, which the part works out itself.
    const double laenge = cbLaengeAuto->isChecked() ? 0 : StrToFloatAny(edSchneefanglaenge->text());
    if (Arten[0]->isChecked())
        return std::make_unique<TSchneestopStein>(MitGeometrie);
    if (Arten[1]->isChecked())
        return std::make_unique<TSchneefangNase>(MitGeometrie);
    if (Arten[2]->isChecked())
        return std::make_unique<TSchneefanggitter>(laenge, 0);
    if (Arten[3]->isChecked())
        return std::make_unique<TSchneefangrundholz>(laenge);
    // Reached only if no kind button is checked; CreatePart then hands null on, just as after
    // Cancel.
    return nullptr;
}

// --- special tiles -------------------------------------------------------------------------------

TdsFormsteineForm::TdsFormsteineForm(QWidget* parent)
    : TDachsystemteilForm(QStringLiteral("dsFormsteine"), QStringLiteral("Form- und Dekorziegel"), parent)
{
    for (const char* t : {"Lüfter", "Antennendurchgang", "Dekorstein / Ziegel", "Solardurchgang", "Dunstrohr Durchgang"})
        Art(QString::fromUtf8(t));
    Abschliessen();
}

TdsFormsteineForm& TdsFormsteineForm::Instanz() { return EinmaligesFenster<TdsFormsteineForm>(); }

std::unique_ptr<TDachsystem> TdsFormsteineForm::Erzeugen()
{
    // The indices follow the list of names in the constructor: 0 is Lüfter, 4 is Dunstrohr
    // Durchgang. A name inserted in the middle shifts all checks behind it.
    if (Arten[0]->isChecked())
        return std::make_unique<TLuefterZiegel>(MitGeometrie);
    if (Arten[1]->isChecked())
        return std::make_unique<TAntennendurchgangsZiegel>(MitGeometrie);
    if (Arten[2]->isChecked())
        return std::make_unique<TDekorZiegel>(MitGeometrie);
    if (Arten[3]->isChecked())
        return std::make_unique<TSolardurchgangsZiegel>(MitGeometrie);
    if (Arten[4]->isChecked())
        return std::make_unique<TDunstrohrdurchgangsZiegel>(MitGeometrie);
    return nullptr;
}

// --- other parts ---------------------------------------------------------------------------------

TdsSonstigeForm::TdsSonstigeForm(QWidget* parent)
    : TDachsystemteilForm(QStringLiteral("dsSonstige"), QStringLiteral("sonstige Dachsystemteile"), parent)
{
    // The only kind, and so checked from the start by Art.
    Art(QStringLiteral("Leiterhaken"));
    Abschliessen();
}

TdsSonstigeForm& TdsSonstigeForm::Instanz() { return EinmaligesFenster<TdsSonstigeForm>(); }

std::unique_ptr<TDachsystem> TdsSonstigeForm::Erzeugen()
{
    if (Arten[0]->isChecked())
        return std::make_unique<TLeiterhaken>(MitGeometrie);
    return nullptr;
}
