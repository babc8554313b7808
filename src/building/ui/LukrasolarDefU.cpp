/*
 * Builds the solar module window in code, fills the module list from the table file and then
 * restores the user's stored entries. Choosing a module or turning it sideways writes its size,
 * and where known its gap, into the fields, which stay editable. Laedt is set while code changes
 * the controls, so that their signals do not overwrite entries. The size getters parse the field
 * texts at the moment of the call. Closing the window stores the entries and ends the tool through
 * the callback.
 */
#include "building/ui/LukrasolarDefU.h"

#include "building/Solarfeld.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/UserIniU.h"
#include "foundation/cadfunctions.h"
#include "foundation/platformShell.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString Abschnitt = QStringLiteral("Solarbelegung");

QLineEdit* Feld(QWidget* eltern, const char* name, const char* text)
{
    auto* e = new QLineEdit(QString::fromUtf8(text), eltern);
    e->setObjectName(QLatin1String(name));
    return e;
}

QComboBox* Massfeld(QWidget* eltern, const char* name, const QStringList& eintraege)
{
    auto* c = new QComboBox(eltern);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->addItems(eintraege);
    c->setCurrentIndex(0);
    return c;
}

QRadioButton* Knopf(QWidget* eltern, const char* name, const char* text)
{
    auto* r = new QRadioButton(QString::fromUtf8(text), eltern);
    r->setObjectName(QLatin1String(name));
    return r;
}

} // namespace

// "Standard (1,65)" has its brackets at 9 and 14, so 4 characters from position 10 are read:
// "1,65". When either bracket is missing, the whole text is parsed as the number.
double SolarMassAusText(const QString& text)
{
    const int auf = text.indexOf(u'(');
    const int zu = text.indexOf(u')');
    if (auf >= 0 && zu >= 0)
        return StrToFloatAny(text.mid(auf + 1, zu - auf - 1));
    return StrToFloatAny(text);
}

// Only informs: the caller gets no result and goes on after the message is closed.
void CheckSolarNeigung(double neigungGrad)
{
    if (SolarNeigungZuKlein(neigungGrad))
        JournalMessageDlg(SolarNeigungWarnung(), TMsgDlgType::mtError, mbOK);
}

TLukraSolarDefForm::TLukraSolarDefForm(QWidget* parent, const QString& tabellenPfad)
    : TNoxBaseForm(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("LukraSolarDefForm"));
    setWindowTitle(QStringLiteral("Solar / Photovoltaik Module"));
    setModal(false);
    auto* haupt = new QVBoxLayout(this);

    GroupBox1 = new QGroupBox(QStringLiteral(" Abstände "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* abstaende = new QFormLayout(GroupBox1);
    edRandabstandH = Feld(GroupBox1, "edRandabstandH", "0,34");
    edModulabstandHorizontal = Feld(GroupBox1, "edModulabstandHorizontal", "0,06");
    edModulabstandVertikal = Feld(GroupBox1, "edModulabstandVertikal", "0,04");
    edRandabstandV = Feld(GroupBox1, "edRandabstandV", "0,30");
    edRandabstandS = Feld(GroupBox1, "edRandabstandS", "0,30");
    abstaende->addRow(QStringLiteral("Randabstand horizontal in m"), edRandabstandH);
    abstaende->addRow(QStringLiteral("Modulabstand nebeneinander"), edModulabstandHorizontal);
    abstaende->addRow(QStringLiteral("Modulabstand übereinander"), edModulabstandVertikal);
    abstaende->addRow(QStringLiteral("Randabstand vertikal in m"), edRandabstandV);
    abstaende->addRow(QStringLiteral("Randabstand schräg in m"), edRandabstandS);
    haupt->addWidget(GroupBox1);

    GroupBox2 = new QGroupBox(QStringLiteral(" Modulabmessungen "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* masse = new QVBoxLayout(GroupBox2);
    cbModul = new QComboBox(GroupBox2);
    cbModul->setObjectName(QStringLiteral("cbModul"));
    cbModul->setEditable(false);
    masse->addWidget(cbModul);
    auto* zeile = new QHBoxLayout;
    btnDatenblatt = new QPushButton(Translate(QStringLiteral("Datenblatt")), GroupBox2);
    btnDatenblatt->setObjectName(QStringLiteral("btnDatenblatt"));
    btnDatenblatt->setEnabled(false);
    cbQuer = new QCheckBox(Translate(QStringLiteral("quer verlegen")), GroupBox2);
    cbQuer->setObjectName(QStringLiteral("cbQuer"));
    zeile->addWidget(btnDatenblatt);
    zeile->addWidget(cbQuer);
    zeile->addStretch();
    masse->addLayout(zeile);
    auto* groessen = new QFormLayout;
    edModulbreite = Massfeld(GroupBox2, "edModulbreite", {QStringLiteral("0,99"), QStringLiteral("1,65")});
    edModulhoehe = Massfeld(GroupBox2, "edModulhoehe", {QStringLiteral("1,65"), QStringLiteral("0,99")});
    groessen->addRow(QStringLiteral("Modulbreite in m"), edModulbreite);
    groessen->addRow(QStringLiteral("Modulhöhe in m"), edModulhoehe);
    masse->addLayout(groessen);
    haupt->addWidget(GroupBox2);

    GroupBox3 = new QGroupBox(QStringLiteral(" Modultyp "), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* typen = new QVBoxLayout(GroupBox3);
    rbSolar = Knopf(GroupBox3, "rbSolar", "Solarmodul");
    rbPhotoVoltaik = Knopf(GroupBox3, "rbPhotoVoltaik", "Photovoltaikmodul");
    rbFenster = Knopf(GroupBox3, "rbFenster", "Fenster");
    rbBlind = Knopf(GroupBox3, "rbBlind", "Blindmodul");
    rbPhotoVoltaik->setChecked(true);
    for (QRadioButton* r : {rbSolar, rbPhotoVoltaik, rbFenster, rbBlind}) {
        typen->addWidget(r);
        // The clicked signal comes from the user's click, not from setChecked, so restoring the
        // kind from the ini file does not run TypeClick.
        connect(r, &QRadioButton::clicked, this, [this, r] { TypeClick(r); });
    }
    haupt->addWidget(GroupBox3);

    // currentIndexChanged is also emitted when code fills the list or selects an entry; without
    // the Laedt check that would replace the size fields.
    connect(cbModul, &QComboBox::currentIndexChanged, this, [this] {
        if (!Laedt)
            ModulUebernehmen();
    });
    connect(cbQuer, &QCheckBox::clicked, this, [this] {
        if (!Laedt)
            ModulUebernehmen();
    });
    connect(btnDatenblatt, &QPushButton::clicked, this, &TLukraSolarDefForm::DatenblattClick);

    // The table has to come first: LoadFromIni looks up the stored module among the entries of
    // cbModul. Both run after the connections are made and therefore rely on Laedt.
    BuildModulTabelle(tabellenPfad);
    LoadFromIni();
}

TLukraSolarDefForm::~TLukraSolarDefForm() = default;

// Fills Modultabelle and cbModul in the same order, so an index in the list is also the index in
// the table. ModulUebernehmen and DatenblattClick depend on this; sorting or filtering only one of
// the two would pick the wrong module.
void TLukraSolarDefForm::BuildModulTabelle(const QString& pfad)
{
    Laedt = true;
    Modultabelle.clear();
    cbModul->clear();
    if (!QFileInfo::exists(pfad)) {
        // Without the file the list stays empty and the tool tip names the path looked for; sizes
        // and gaps can still be typed by hand.
        cbModul->setToolTip(Translate(QStringLiteral("Modultabelle nicht gefunden: ")) + pfad);
        Laedt = false;
        return;
    }
    Modultabelle = PVModultabelleLaden(pfad);
    for (const TPVModulEintrag& e : Modultabelle)
        cbModul->addItem(e.Anzeigetext());
    // Adding the first entry to an empty combo box selects it, so the selection is taken back
    // here: no module counts as chosen until the user or LoadFromIni picks one.
    cbModul->setCurrentIndex(-1);
    Laedt = false;
}

// Without a stored section the values set by the constructor stay. For a single missing key the
// text now in the field serves as the default, so that field keeps its value too.
void TLukraSolarDefForm::LoadFromIni()
{
    TUserIniFile ini;
    if (!ini.SectionExists(Abschnitt))
        return;
    auto lies = [&](const char* schluessel, QLineEdit* e) {
        e->setText(ini.ReadString(Abschnitt, QLatin1String(schluessel), e->text()));
    };
    auto liesMass = [&](const char* schluessel, QComboBox* c) {
        c->setEditText(ini.ReadString(Abschnitt, QLatin1String(schluessel), c->currentText()));
    };
    lies("RandabstandH", edRandabstandH);
    lies("RandabstandV", edRandabstandV);
    lies("RandabstandS", edRandabstandS);
    lies("ModulabstandH", edModulabstandHorizontal);
    lies("ModulabstandV", edModulabstandVertikal);
    liesMass("Modulbreite", edModulbreite);
    liesMass("Modulhoehe", edModulhoehe);
    // Selecting the stored module below would otherwise run ModulUebernehmen and replace the size
    // and gaps just read, which the user may have changed by hand, with those of the table.
    Laedt = true;
    const int typ = ini.ReadInteger(Abschnitt, QStringLiteral("Modultyp"), 1);
    QRadioButton* knoepfe[] = {rbSolar, rbPhotoVoltaik, rbFenster, rbBlind};
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for a moment to clear all four.
    for (QRadioButton* r : knoepfe)
        r->setAutoExclusive(false), r->setChecked(false), r->setAutoExclusive(true);
    // The array order is the numbering of Modultyp(). A stored number outside 0 to 3, such as 7,
    // leaves every button unchecked, and Modultyp() then returns -1.
    if (typ >= 0 && typ < 4)
        knoepfe[typ]->setChecked(true);
    cbQuer->setChecked(ini.ReadBool(Abschnitt, QStringLiteral("Quer"), false));
    const QString modul = ini.ReadString(Abschnitt, QStringLiteral("Modul"), QString());
    // findText gives -1 for a module that is no longer in the table; the list then shows no
    // selection, while the stored size and gaps remain in the fields.
    cbModul->setCurrentIndex(modul.isEmpty() ? -1 : cbModul->findText(modul, Qt::MatchExactly));
    btnDatenblatt->setEnabled(cbModul->currentIndex() >= 0);
    Laedt = false;
}

// Writes the field texts as typed, without parsing them, so an entry such as "Standard (1,65)"
// comes back unchanged. The keys must match those in LoadFromIni.
void TLukraSolarDefForm::SaveToIni()
{
    TUserIniFile ini;
    ini.WriteString(Abschnitt, QStringLiteral("RandabstandH"), edRandabstandH->text());
    ini.WriteString(Abschnitt, QStringLiteral("RandabstandV"), edRandabstandV->text());
    ini.WriteString(Abschnitt, QStringLiteral("RandabstandS"), edRandabstandS->text());
    ini.WriteString(Abschnitt, QStringLiteral("ModulabstandH"), edModulabstandHorizontal->text());
    ini.WriteString(Abschnitt, QStringLiteral("ModulabstandV"), edModulabstandVertikal->text());
    ini.WriteString(Abschnitt, QStringLiteral("Modulbreite"), edModulbreite->currentText());
    ini.WriteString(Abschnitt, QStringLiteral("Modulhoehe"), edModulhoehe->currentText());
    const int typ = Modultyp();
    // No checked button (-1) is stored as 1, so the next window opens with photovoltaic checked.
    ini.WriteInteger(Abschnitt, QStringLiteral("Modultyp"), typ < 0 ? 1 : typ);
    ini.WriteBool(Abschnitt, QStringLiteral("Quer"), cbQuer->isChecked());
    // The module is stored by its display text, not by its index, so it is found again after rows
    // of the table have moved. No selection is stored as an empty text, which LoadFromIni takes as
    // none.
    ini.WriteString(Abschnitt, QStringLiteral("Modul"), cbModul->currentIndex() >= 0 ? cbModul->currentText() : QString());
    ini.UpdateFile();
}

// Copies the selected table row into the fields, with millimetres turned into metres. A row of
// 1000 by 2000 mm gives width 1 and height 2; with cbQuer checked the two are swapped to width 2
// and height 1. Without a selection nothing changes.
void TLukraSolarDefForm::ModulUebernehmen()
{
    const int i = cbModul->currentIndex();
    if (i < 0 || i >= int(Modultabelle.size()))
        return;
    const TPVModulEintrag& e = Modultabelle[size_t(i)];
    const QString breite = FormatFloat(QStringLiteral("0.000"), e.Breite_mm / 1000);
    const QString hoehe = FormatFloat(QStringLiteral("0.000"), e.Hoehe_mm / 1000);
    edModulbreite->setEditText(cbQuer->isChecked() ? hoehe : breite);
    edModulhoehe->setEditText(cbQuer->isChecked() ? breite : hoehe);
    // A row without a minimum gap leaves both gap fields as they are; otherwise the same gap goes
    // into the horizontal and the vertical one.
    if (e.Fuge_min_mm > 0) {
        const QString fuge = FormatFloat(QStringLiteral("0.000"), e.Fuge_min_mm / 1000);
        edModulabstandHorizontal->setText(fuge);
        edModulabstandVertikal->setText(fuge);
    }
    Laedt = true;
    rbPhotoVoltaik->setChecked(true); // a table module is a photovoltaic module
    Laedt = false;
    cbModul->setToolTip(e.Hinweis());
    btnDatenblatt->setEnabled(!e.Quelle.isEmpty());
}

// A click on solar restores that kind's default gaps and drops the table module, but leaves the
// size fields alone. A click on photovoltaic applies the selected module again, which overwrites
// sizes and gaps typed since. Window and blind module change no field.
void TLukraSolarDefForm::TypeClick(QRadioButton* sender)
{
    if (Laedt)
        return;
    if (sender == rbSolar && rbSolar->isChecked()) {
        edModulabstandHorizontal->setText(QStringLiteral("0,06"));
        edModulabstandVertikal->setText(QStringLiteral("0,04"));
        Laedt = true;
        cbModul->setCurrentIndex(-1);
        Laedt = false;
        btnDatenblatt->setEnabled(false);
    } else if (sender == rbPhotoVoltaik && rbPhotoVoltaik->isChecked() && cbModul->currentIndex() >= 0) {
        ModulUebernehmen();
    }
}

void TLukraSolarDefForm::DatenblattClick()
{
    const int i = cbModul->currentIndex();
    if (i < 0 || i >= int(Modultabelle.size()))
        return;
    const QString quelle = Modultabelle[size_t(i)].Quelle.trimmed();
    if (quelle.isEmpty())
        return;
    // Only a web address or a local PDF; anything else in the list is refused.
    if (quelle.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        quelle.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        OpenUrlChecked(QUrl(quelle));
        return;
    }
    // A relative path is resolved against the current directory of the process. The suffix is
    // compared without regard to case, so "PDF" is accepted as well.
    const QFileInfo info(quelle);
    if (info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        OpenLocalDocumentChecked(info.absoluteFilePath(), info.absolutePath(), {QStringLiteral("pdf")});
}

double TLukraSolarDefForm::GetModulbreite() const
{
    return SolarMassAusText(edModulbreite->currentText());
}

double TLukraSolarDefForm::GetModulhoehe() const
{
    return SolarMassAusText(edModulhoehe->currentText());
}

// The numbers are stored in the ini file and index the button array in LoadFromIni, so changing
// them would alter the meaning of values already saved.
int TLukraSolarDefForm::Modultyp() const
{
    if (rbSolar->isChecked())
        return 0;
    if (rbPhotoVoltaik->isChecked())
        return 1;
    if (rbFenster->isChecked())
        return 2;
    if (rbBlind->isChecked())
        return 3;
    return -1;
}

void TLukraSolarDefForm::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through close() and so through closeEvent; the entries are saved and the tool is
    // ended just as when the window is closed by its title bar.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    TNoxBaseForm::keyPressEvent(event);
}

// Saves on every close, but calls WerkzeugBeenden at most once in the life of the window, as
// Geschlossen is never reset.
void TLukraSolarDefForm::closeEvent(QCloseEvent* event)
{
    SaveToIni();
    if (!Geschlossen) {
        // Set before the callback, so that a callback which closes the window again does not call
        // itself a second time.
        Geschlossen = true;
        if (WerkzeugBeenden)
            WerkzeugBeenden();
    }
    TNoxBaseForm::closeEvent(event);
}
