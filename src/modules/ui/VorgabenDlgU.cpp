/*
 * Lets the user edit the defaults for seam layouts and the values of several seam systems in one
 * fixed-size dialog. The constructor loads the global settings and copies them; the edits show one
 * system at a time, and m_system remembers which one they belong to. Switching the system first
 * reads the edits back into the old copy and then shows the new one. OK does the same for the
 * shown system and then writes both copies out, while Abbrechen drops them.
 */
#include "modules/ui/VorgabenDlgU.h"

#include "foundation/PascalFormat.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kLinks = 12;
constexpr int kFeldLinks = 250;

QLabel* beschriftung(QWidget* eltern, const QString& text, int oben, bool fett = false)
{
    auto* label = new QLabel(text, eltern);
    label->move(kLinks, oben + 3);
    // The bold font must be set before adjustSize, or the label would be sized for the narrower
    // text.
    if (fett) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    label->adjustSize();
    return label;
}

QComboBox* auswahl(QWidget* eltern, const QStringList& eintraege, int oben)
{
    auto* combo = new QComboBox(eltern);
    combo->addItems(eintraege);
    combo->setGeometry(kFeldLinks, oben, 190, 23);
    return combo;
}

QLineEdit* eingabe(QWidget* eltern, int oben)
{
    auto* edit = new QLineEdit(eltern);
    edit->setGeometry(kFeldLinks, oben, 90, 23);
    return edit;
}

// uebernimmSystem compares the value read back from this text with the stored one, so digits lost
// here would count as an edit.
QString anzeige(double wert)
{
    return FloatToStr(wert);
}

// Fixes the order that ties a field to its edit and label: index 3 is Falzhoehe, SystemEdits[3]
// and the fourth text in systemTexte. The callback gets a reference, so the same walk serves for
// showing and for storing. A new value needs an entry in each list and a larger SystemEdits array.
template <class F>
void systemwerte(RScharenSystem& s, F f)
{
    double* werte[] = {&s.Bandbreite, &s.ZugabeUeber, &s.ZugabeUnter, &s.Falzhoehe, &s.MinDN,
                       &s.DichtbandBisDN, &s.MaxLaenge, &s.MinKonisch, &s.MaxKonisch, &s.MaxPultdach};
    for (size_t i = 0; i < std::size(werte); ++i)
        f(i, *werte[i]);
}

// Works like systemwerte, with vorgabeTexte and VorgabeEdits as its partners.
template <class F>
void vorgabewerte(RScharenVorgaben& v, F f)
{
    double* werte[] = {&v.ZugabeTraufe, &v.ZugabeFirst, &v.ZugabeOrtgang, &v.Anschlusshoehe, &v.Wasserfalz};
    for (size_t i = 0; i < std::size(werte); ++i)
        f(i, *werte[i]);
}

} // namespace

TVorgabenDlg::TVorgabenDlg(QWidget* parent) : TNoxBaseForm(parent)
{
    // Loading must come before the copies, which would otherwise hold the previous state.
    LadeScharenVorgaben();
    m_vorgaben = ScharenVorgaben;
    m_systeme = ScharenSysteme;

    setWindowTitle(QStringLiteral("Vorgaben Schareneinteilung"));
    setFixedSize(470, 662);

    beschriftung(this, QStringLiteral("Anwender-Vorgaben (gelten für neue Einteilungen)"), 12, true);
    beschriftung(this, QStringLiteral("Falzsystem"), 38);
    QStringList namen;
    for (const RScharenSystem& s : m_systeme)
        namen << s.Name;
    // The names are added in vector order, so a combo index is also an index into m_systeme.
    SystemCombo = auswahl(this, namen, 38);
    beschriftung(this, QStringLiteral("Verlegerichtung"), 68);
    RichtungCombo = auswahl(this, {QStringLiteral("links nach rechts"), QStringLiteral("rechts nach links")}, 68);
    beschriftung(this, QStringLiteral("Teilung startet am"), 98);
    AusrichtungCombo =
        auswahl(this, {QStringLiteral("Anfangspunkt"), QStringLiteral("Mitte"), QStringLiteral("Endpunkt")}, 98);
    const char* vorgabeTexte[] = {"Zugabe Traufe (mm)", "Zugabe First (mm)", "Zugabe Ortgang (mm)",
                                  "Anschlusshöhe aufgeh. Bauteile (mm)", "Wasserfalz zusätzlich (mm)"};
    for (size_t i = 0; i < VorgabeEdits.size(); ++i) {
        const int oben = 128 + 28 * int(i);
        beschriftung(this, QString::fromUtf8(vorgabeTexte[i]), oben);
        VorgabeEdits[i] = eingabe(this, oben);
    }
    beschriftung(this, QStringLiteral("Werte des gewählten Falzsystems"), 276, true);
    StatusLabel = beschriftung(this, QString(), 298);
    StatusLabel->setStyleSheet(QStringLiteral("color: #800000"));
    const char* systemTexte[] = {"Bandbreite (mm)", "Zugabe Überdecker (mm)", "Zugabe Unterdecker (mm)",
                                 "Falzhöhe (mm)", "Mindestneigung (Grad)", "Falzdichtband bis (Grad)",
                                 "max. Scharlänge (m)", "konische Schare min. (mm)", "konische Schare max. (mm)",
                                 "Pultdach max. Breite (mm)"};
    for (size_t i = 0; i < SystemEdits.size(); ++i) {
        // The tenth row starts at 322 + 28 * 9 = 574 and ends at 597, just above the buttons at
        // 612.
        const int oben = 322 + 28 * int(i);
        beschriftung(this, QString::fromUtf8(systemTexte[i]), oben);
        SystemEdits[i] = eingabe(this, oben);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(200, 612, 120, 30);
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setGeometry(330, 612, 120, 30);
    connect(ok, &QPushButton::clicked, this, [this] {
        Uebernehmen();
        accept();
    });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    // If no name matches the saved system, the first one is selected; if several match, the last
    // wins.
    int gewaehlt = 0;
    for (int i = 0; i < int(m_systeme.size()); ++i)
        if (GleicherSystemname(m_systeme[size_t(i)].Name, m_vorgaben.System))
            gewaehlt = i;
    SystemCombo->setCurrentIndex(gewaehlt);
    RichtungCombo->setCurrentIndex(m_vorgaben.Verlegerichtung ? 0 : 1);
    AusrichtungCombo->setCurrentIndex(m_vorgaben.Ausrichtung);
    vorgabewerte(m_vorgaben, [&](size_t i, double& wert) { VorgabeEdits[i]->setText(anzeige(wert)); });
    // Called explicitly because selecting index 0 again sends no signal, and the handler is not
    // connected yet anyway.
    zeigeSystem(gewaehlt);
    connect(SystemCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The order matters: zeigeSystem overwrites the edits and m_system, so entries not taken
        // over before it would be lost.
        uebernimmSystem();
        zeigeSystem(index);
    });
}

void TVorgabenDlg::zeigeSystem(int index)
{
    // An index such as -1 from an empty selection leaves the edits and m_system as they were.
    if (index < 0 || index >= int(m_systeme.size()))
        return;
    m_system = index;
    RScharenSystem& s = m_systeme[size_t(index)];
    systemwerte(s, [&](size_t i, double& wert) { SystemEdits[i]->setText(anzeige(wert)); });
    StatusLabel->setText(QStringLiteral("Status: ") + s.Status);
    StatusLabel->adjustSize();
}

void TVorgabenDlg::uebernimmSystem()
{
    if (m_system < 0 || m_system >= int(m_systeme.size()))
        return;
    RScharenSystem& s = m_systeme[size_t(m_system)];
    bool geaendert = false;
    systemwerte(s, [&](size_t i, double& wert) {
        const double neu = ScharenWertLesen(SystemEdits[i]->text(), wert);
        // The status changes only if some value really differs: 25 retyped as 25 keeps it, 32 in
        // its place marks the system as changed. The label shows the new status when the system is
        // next displayed.
        if (neu != wert) {
            wert = neu;
            geaendert = true;
        }
    });
    if (geaendert)
        s.Status = ScharenStatusGeaendert;
}

void TVorgabenDlg::Uebernehmen()
{
    // The shown system's latest entries exist only in the edits until this call, so it must
    // precede the copy to the global list. Systems edited earlier are already in m_systeme and are
    // saved along with it.
    uebernimmSystem();
    ScharenSysteme = m_systeme;
    SchreibeScharenSysteme();
    // The choice is stored by name, which is how the constructor finds it again.
    m_vorgaben.System = SystemCombo->currentText();
    m_vorgaben.Verlegerichtung = RichtungCombo->currentIndex() == 0;
    m_vorgaben.Ausrichtung = AusrichtungCombo->currentIndex();
    vorgabewerte(m_vorgaben,
                 [&](size_t i, double& wert) { wert = ScharenWertLesen(VorgabeEdits[i]->text(), wert); });
    SpeichereScharenVorgaben(m_vorgaben);
}

void VorgabenDlgInitialization()
{
    // A new dialog is built for each call, so it starts from freshly loaded settings.
    ScharenVorgabenDlgHook = [] {
        TVorgabenDlg dlg;
        return dlg.exec() == QDialog::Accepted;
    };
}

void VorgabenDlgFinalization()
{
    ScharenVorgabenDlgHook = nullptr;
}
