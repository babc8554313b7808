/*
 * Leads the user through loading a backdrop model: analysis with a progress window, a dialog for
 * the options, then the import. The dialog starts from the suggested options and recalculates the
 * displayed size from the analysed bounds whenever unit or axis changes. The options are written
 * back only after the dialog is accepted. Analysis and import share one progress window, whose
 * callback also keeps the interface responsive and reports a cancel request.
 */
#include "project/ui/VorlageDialogU.h"

#include "foundation/PascalFormat.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

double VorlageEinheitFaktor(int itemIndex)
{
    // The index follows the order of the radio buttons: metres, centimetres, millimetres. Any
    // other index, including the -1 of a group without a choice, also gives 0.001.
    return itemIndex == 0 ? 1.0 : itemIndex == 1 ? 0.01 : 0.001;
}

namespace {

QGroupBox* radioGruppe(QWidget* parent, const QString& titel, const QStringList& eintraege, QButtonGroup*& gruppe)
{
    auto* box = new QGroupBox(titel, parent);
    auto* layout = new QVBoxLayout(box);
    // The button group is handed back through the reference and belongs to the box, so it lives as
    // long as the box does.
    gruppe = new QButtonGroup(box);
    for (int i = 0; i < eintraege.size(); ++i) {
        auto* r = new QRadioButton(eintraege[i], box);
        // The position in the list becomes the button's id, which checkedId later returns.
        // Reordering the entries therefore changes what EinheitIndex and AchsenIndex mean.
        gruppe->addButton(r, i);
        layout->addWidget(r);
    }
    return box;
}

} // namespace

TVorlageDlg::TVorlageDlg(const QString& datei, const TVorlageAnalyse& analyse, const TVorlageOptionen& optionen,
                         QWidget* parent)
    : TNoxBaseForm(parent), m_analyse(analyse)
{
    setObjectName(QStringLiteral("VorlageDlg"));
    setWindowTitle(QStringLiteral("STL/OBJ-Vorlage laden"));
    SetTranslated();
    auto* haupt = new QVBoxLayout(this);
    QString info = QStringLiteral("%1\n%2 Punkte, %3 Dreiecke")
                       .arg(QFileInfo(datei).fileName())
                       .arg(analyse.Punktanzahl)
                       .arg(analyse.Dreiecksanzahl);
    if (!analyse.Kommentar.isEmpty())
        info += QStringLiteral(" - ") + analyse.Kommentar;
    lbInfo = new QLabel(info, this);
    haupt->addWidget(lbInfo);
    rgEinheit = radioGruppe(this, QStringLiteral("Einheit der Datei"),
                            {QStringLiteral("Meter"), QStringLiteral("Zentimeter"), QStringLiteral("Millimeter")},
                            m_einheit);
    haupt->addWidget(rgEinheit);
    rgAchse = radioGruppe(this, QStringLiteral("Welche Achse zeigt nach oben?"),
                          {QStringLiteral("z (STL, CAD, Vermessung)"), QStringLiteral("y (OBJ aus 3D-Programmen)")},
                          m_achse);
    haupt->addWidget(rgAchse);
    lbGroesse = new QLabel(this);
    haupt->addWidget(lbGroesse);
    cbNullpunkt = new QCheckBox(QStringLiteral("Modell in den Nullpunkt verschieben (bei Scans mit Landeskoordinaten)"),
                                this);
    haupt->addWidget(cbNullpunkt);
    haupt->addWidget(
        new QLabel(QStringLiteral("Höchstens so viele Dreiecke behalten (größere Modelle werden ausgedünnt):"), this));
    edMaxDreiecke = new QLineEdit(this);
    haupt->addWidget(edMaxDreiecke);
    haupt->addWidget(
        new QLabel(QStringLiteral("Kanten zeigen ab Knickwinkel (Grad, bei Scans größer wählen, z. B. 45):"), this));
    edWinkel = new QLineEdit(this);
    haupt->addWidget(edWinkel);
    auto* hinweis = new QLabel(
        QStringLiteral("Die Vorlage dient nur zum Nachzeichnen. Es entstehen keine Dachflächen. Punkte aus Scans und "
                       "ausgedünnten Modellen sind nicht maßgenau - sie dienen zur Orientierung und ersetzen kein "
                       "Aufmaß."),
        this);
    hinweis->setWordWrap(true);
    haupt->addWidget(hinweis);
    auto* knoepfe = new QHBoxLayout;
    btnLaden = new TBitBtn(this);
    btnLaden->setText(QStringLiteral("Laden"));
    btnLaden->SetModalResult(mrOk);
    btnLaden->setDefault(true);
    btnAbbrechen = new TBitBtn(this);
    btnAbbrechen->setText(QStringLiteral("Abbrechen"));
    btnAbbrechen->SetModalResult(mrCancel);
    btnAbbrechen->SetCancel(true);
    knoepfe->addStretch();
    knoepfe->addWidget(btnLaden);
    knoepfe->addWidget(btnAbbrechen);
    haupt->addLayout(knoepfe);

    // Thresholds map the factor back to a button: 1 gives metres, 0.01 centimetres and 0.001
    // millimetres. Both setters refresh lbGroesse, so the label and both groups must exist by now.
    // During the first call no axis is chosen yet and the size is worked out with z up; the second
    // call corrects it.
    SetEinheitIndex(optionen.Einheitfaktor >= 1 ? 0 : optionen.Einheitfaktor >= 0.01 ? 1 : 2);
    SetAchsenIndex(optionen.YOben ? 1 : 0);
    cbNullpunkt->setChecked(optionen.InNullpunkt);
    edMaxDreiecke->setText(QString::number(optionen.MaxDreiecke));
    edWinkel->setText(FloatToStr(optionen.Kantenwinkel));
    // idClicked reports clicks by the user, not setChecked, which is why the setters refresh the
    // size themselves.
    connect(m_einheit, &QButtonGroup::idClicked, this, [this] { GroesseAnzeigen(); });
    connect(m_achse, &QButtonGroup::idClicked, this, [this] { GroesseAnzeigen(); });
}

int TVorlageDlg::EinheitIndex() const
{
    return m_einheit->checkedId();
}

int TVorlageDlg::AchsenIndex() const
{
    return m_achse->checkedId();
}

void TVorlageDlg::SetEinheitIndex(int index)
{
    // An index without a button leaves the present choice as it is.
    if (auto* b = m_einheit->button(index))
        b->setChecked(true);
    GroesseAnzeigen();
}

void TVorlageDlg::SetAchsenIndex(int index)
{
    if (auto* b = m_achse->button(index))
        b->setChecked(true);
    GroesseAnzeigen();
}

void TVorlageDlg::GroesseAnzeigen()
{
    const double f = VorlageEinheitFaktor(EinheitIndex());
    const RPunkt& a = m_analyse.Min;
    const RPunkt& b = m_analyse.Max;
    const double breite = (b.X - a.X) * f;
    const bool y = AchsenIndex() == 1;
    // With y up, depth and height swap their axes while the width stays on x. A file measuring
    // 1200 x 800 x 300 in centimetres is 12 m wide; with z up it is 8 m deep and 3 m high, with y
    // up 3 m deep and 8 m high.
    const double tiefe = (y ? b.Z - a.Z : b.Y - a.Y) * f;
    const double hoehe = (y ? b.Y - a.Y : b.Z - a.Z) * f;
    const QString muster = QStringLiteral("0.00");
    lbGroesse->setText(QStringLiteral("Abmessung: %1 m breit, %2 m tief, %3 m hoch")
                           .arg(FormatFloat(muster, breite), FormatFloat(muster, tiefe), FormatFloat(muster, hoehe)));
}

void TVorlageDlg::Uebernehmen(TVorlageOptionen& optionen) const
{
    optionen.Einheitfaktor = VorlageEinheitFaktor(EinheitIndex());
    optionen.YOben = AchsenIndex() == 1;
    optionen.InNullpunkt = cbNullpunkt->isChecked();
    int maximum = 0;
    // Text that is no whole number, or a negative one, keeps the limit already in optionen without
    // a message; 0 is accepted.
    if (TryStrToInt(edMaxDreiecke->text().trimmed(), maximum) && maximum >= 0)
        optionen.MaxDreiecke = maximum;
    double winkel = 0;
    // The angle is treated the same way: only 0 to 90 degrees replaces the old value.
    if (TryStrToFloat(edWinkel->text().trimmed(), winkel) && winkel >= 0 && winkel <= 90)
        optionen.Kantenwinkel = winkel;
}

bool TVorlageDlg::Execute(const QString& datei, const TVorlageAnalyse& analyse, TVorlageOptionen& optionen,
                          QWidget* parent)
{
    TVorlageDlg dlg(datei, analyse, optionen, parent);
    // On cancel the caller's options stay untouched.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.Uebernehmen(optionen);
    return true;
}

TVorlageFortschrittFenster::TVorlageFortschrittFenster(QWidget* owner, const QString& caption) : QDialog(owner)
{
    setWindowTitle(caption);
    setFixedSize(380, 110);
    lbText = new QLabel(QStringLiteral("Datei wird gelesen ..."), this);
    lbText->setGeometry(12, 10, 356, 20);
    pbFortschritt = new QProgressBar(this);
    pbFortschritt->setGeometry(12, 36, 356, 20);
    pbFortschritt->setRange(0, 100);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setGeometry(278, 70, 90, 28);
    // The click only sets a flag. The running work learns of it through the return value of its
    // next progress call.
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { Abgebrochen = true; });
}

bool VorlageFortschritt(TVorlageFortschrittFenster& fenster, int prozent)
{
    // A click handled below may not start another pass of event handling.
    static bool aktiv = false;
    // Showing the window on demand also brings it back for the import after VorlageLaden has
    // hidden it.
    if (!fenster.isVisible())
        fenster.show();
    fenster.pbFortschritt->setValue(prozent);
    fenster.lbText->setText(prozent < 50 ? QStringLiteral("Datei wird geprüft ...")
                                         : QStringLiteral("Datei wird gelesen ..."));
    if (!aktiv) {
        aktiv = true;
        // The destructor resets the flag on every way out of the block, even by an exception;
        // otherwise a single failure would stop event handling in all later calls.
        struct Zurueck {
            bool& a;
            ~Zurueck() { a = false; }
        } zurueck{aktiv};
        // The work runs in the same thread, so without this call the window would not repaint and
        // a click on the cancel button would not arrive.
        QApplication::processEvents();
    }
    return fenster.Abgebrochen;
}

std::unique_ptr<TVorlage> VorlageLaden(const QString& datei, QWidget* parent)
{
    TVorlageFortschrittFenster fenster(parent, QStringLiteral("STL/OBJ-Vorlage laden"));
    // The callback holds a reference to the window, which is declared first and so outlives both
    // the analysis and the import.
    const TVorlageFortschrittFunc fortschritt = [&fenster](int p) { return VorlageFortschritt(fenster, p); };
    TVorlageAnalyse analyse;
    AnalyseVorlage(analyse, datei, fortschritt);
    TVorlageOptionen optionen = VorlageStandardOptionen(analyse);
    // The progress window makes way for the options dialog.
    fenster.hide();
    // A null result means that the user left the options dialog without loading; exceptions from
    // the analysis or the import pass through to the caller.
    if (!TVorlageDlg::Execute(datei, analyse, optionen, parent))
        return nullptr;
    return ImportVorlage(datei, analyse, optionen, fortschritt);
}
