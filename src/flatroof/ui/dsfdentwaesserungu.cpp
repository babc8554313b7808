/*
 * Runs one shared dialog for roof drainage parts: it creates gullies, emergency overflows, valley
 * lines and movement joints, edits existing gullies and overflows, and offers the deletion of
 * lines. CreatePart and the two edit methods first let BuildExtraControls complete the window,
 * fill the controls, run it modally and then read the controls back. UpdateEnabled derives which
 * controls are usable from the chosen kind, the overflow shape and the two editing flags, so it
 * has to run after those change. Because the window is reused, each edit removes its locks again
 * before returning. EntwaesserungsteilBefehl passes new parts on to the matching drawing tool or
 * returns the gully.
 */
#include "flatroof/ui/dsfdentwaesserungu.h"

#include "app/FlachdachLinien.h"
#include "flatroof/ui/fddialoghilfen.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/UserIniU.h"
#include "foundation/cadfunctions.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Flachdachsystem.h"
#include "roofparts/Notueberlauf.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPointer>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

// Section shared by LoadGullyStandard and SaveGullyStandardClick; both must use the same keys in
// it.
const QString kStandard = QStringLiteral("GullyStandard");

QString T(const char* text) { return Translate(QString::fromUtf8(text)); }

// "0.###", empty when not above 0.
QString MassText(double wert) { return wert > 0 ? FormatFloat(QStringLiteral("0.###"), wert) : QString(); }

// Trimmed text, used for storing and for detecting changes, so that added blanks do not count as
// an edit.
QString Feld(const QLineEdit* e) { return e->text().trimmed(); }

// Returns the widget it was given, so a control can be created, placed and assigned in one
// expression. A positive width is taken as fixed with the preferred height; otherwise the widget
// shrinks or grows to its content.
template <class W>
W* Platziere(W* w, int x, int y, int breite = -1)
{
    w->move(x, y);
    if (breite > 0)
        w->resize(breite, w->sizeHint().height());
    else
        w->adjustSize();
    return w;
}

} // namespace

TdsfdEntwaesserungForm::TdsfdEntwaesserungForm(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("dsfdEntwaesserung"));
    setWindowTitle(QStringLiteral("Dachsystemteile Flachdach Dachentwässerung"));
    auto* gruppe = new QButtonGroup(this);
    RadioButton1 = Platziere(new QRadioButton(QStringLiteral("Gully"), this), 16, 16);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    Label1 = Platziere(new QLabel(QStringLiteral("Durchmesser in mm"), this), 40, 44);
    // The sizes offered; any other may be typed.
    const auto groessen = [this](const char* name, int y) {
        // The box is editable, so its value is read through currentText(); the index says nothing
        // about a size typed by hand.
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->addItems({QStringLiteral("70"), QStringLiteral("100"), QStringLiteral("125"), QStringLiteral("150")});
        c->setEditText(QStringLiteral("100"));
        return Platziere(c, 260, y, 80);
    };
    cbGroesseGully = groessen("cbGroesseGully", 40);
    RadioButton2 = Platziere(new QRadioButton(QStringLiteral("Notüberlauf"), this), 16, 72);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Label3 = Platziere(new QLabel(QStringLiteral("Durchmesser / Kante in mm"), this), 40, 100);
    cbGroesseNotueberlauf = groessen("cbGroesseNotueberlauf", 96);
    Label4 = Platziere(new QLabel(QStringLiteral("Form des Durchgangs"), this), 40, 124);
    cbFormNotueberlauf = new QComboBox(this);
    cbFormNotueberlauf->setObjectName(QStringLiteral("cbFormNotueberlauf"));
    cbFormNotueberlauf->addItems({QStringLiteral("rund"), QStringLiteral("quadratisch")});
    Platziere(cbFormNotueberlauf, 260, 120, 120);
    Label5 = Platziere(new QLabel(QStringLiteral("Unterkante über Fläche in cm"), this), 40, 148);
    edHoeheNotueberlauf = new QLineEdit(QStringLiteral("5"), this);
    edHoeheNotueberlauf->setObjectName(QStringLiteral("edHoeheNotueberlauf"));
    Platziere(edHoeheNotueberlauf, 260, 144, 65);
    // Pairs labels with their inputs, so that UpdateEnabled can grey them together. ZeileLabel
    // appends the pairs of the extra rows.
    FVerknuepft = {{Label1, cbGroesseGully}, {Label3, cbGroesseNotueberlauf}, {Label4, cbFormNotueberlauf},
                   {Label5, edHoeheNotueberlauf}};
    BitBtn1 = new TBitBtn(bkOK, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new TBitBtn(bkCancel, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1->setGeometry(250, 200, 81, 27);
    BitBtn2->setGeometry(340, 200, 81, 27);
    gruppe->addButton(RadioButton1);
    gruppe->addButton(RadioButton2);
    setFixedSize(435, 235);
    // These signals can fire before the extra controls exist; UpdateEnabled then returns at once.
    connect(RadioButton1, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    connect(RadioButton2, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    connect(cbFormNotueberlauf, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabled(); });
    InitBitBtns(this);
}

TdsfdEntwaesserungForm& TdsfdEntwaesserungForm::Instanz() { return EinmaligesFenster<TdsfdEntwaesserungForm>(); }

// Adds a label in the extra area and registers it in FZusatz, which later determines the window
// width and what gets shown. With a field it also becomes the field's buddy and follows its
// enabled state; with null it is plain text.
QLabel* TdsfdEntwaesserungForm::ZeileLabel(int zeile, const QString& text, const QString& hinweis, QWidget* feld,
                                           int links)
{
    const int h = std::max(26, QFontMetrics(font()).height() + 12);
    auto* l = Platziere(new QLabel(text, this), links, 176 + zeile * h);
    l->setToolTip(hinweis);
    FZusatz << l;
    if (feld) {
        l->setBuddy(feld);
        FVerknuepft << qMakePair(l, feld);
    }
    return l;
}

void TdsfdEntwaesserungForm::BuildExtraControls()
{
    // A filled FZusatz marks the extension as done. Running it twice would duplicate the rows and
    // the third shape entry and move the buttons again.
    if (!FZusatz.isEmpty())
        return;
    // Remembered before anything is added, as the lower limit for the final width.
    FBreiteVorher = width();
    const QFontMetrics fm(font());
    const int h = std::max(26, fm.boundingRect(QStringLiteral("Wg")).height() + 12);
    const QString texte[] = {
        QStringLiteral("Flanschmaß Gully außen in mm"), QStringLiteral("Leistung Gully in l/s *"),
        QStringLiteral("Anstauhöhe zur Leistung in mm *"), QStringLiteral("Gully mit Kiesfang"), QString(),
        QStringLiteral("Nennweite DN"), QStringLiteral("Notüberlauf rechteckig: Breite / Öffnungshöhe in mm"),
        QStringLiteral("Notüberlauf rund/quadratisch: Leistung l/s (Herstellerangabe) / bei Stauhöhe mm"),
        QStringLiteral("Status")};
    int breitester = 0;
    for (const QString& t : texte)
        breitester = std::max(breitester, fm.horizontalAdvance(t));
    // Left edge of the input column: a widest text of 300 pixels gives 412, while short texts
    // leave it at 344.
    const int x = std::max(344, breitester + 112);
    // Creates a registered input in the given row. dx shifts a second input to the right: 60 wide
    // fields with dx 68 stand 8 pixels apart.
    auto neuesFeld = [&](int zeile, int breite, int dx = 0) {
        auto* e = new QLineEdit(this);
        e->setGeometry(x + dx, 172 + zeile * h, breite, e->sizeHint().height());
        FZusatz << e;
        return e;
    };
    const QString pflicht = QStringLiteral("Pflichtfeld für „Entwässerung prüfen“ (Regeln 3, 5 und 6). Vorbelegt aus dem "
                                           "Gully-Standard; leer = nicht angegeben.");
    edFlansch = neuesFeld(0, 65);
    ZeileLabel(0, texte[0],
               QStringLiteral("Außenmaß des Flansches (Durchmesser bzw. Kantenlänge). Leer lassen, wenn nicht bekannt - "
                              "dann rechnet die Prüfung mit einem angenommenen Flansch."),
               edFlansch);
    edLeistung = neuesFeld(1, 65);
    ZeileLabel(1, texte[1], pflicht, edLeistung);
    edAnstau = neuesFeld(2, 65);
    ZeileLabel(2, texte[2], pflicht, edAnstau);
    cbKiesfang = Platziere(new QCheckBox(texte[3], this), 80, 172 + 3 * h);
    FZusatz << cbKiesfang;
    btnStandard = new TBitBtn(this);
    btnStandard->setText(QStringLiteral("Als Standard speichern"));
    btnStandard->setToolTip(QStringLiteral("Durchmesser, Flansch, Leistung, Anstauhöhe, Kiesfang, „Leistung gilt mit "
                                           "Kiesfang“, Nennweite und Status werden beim nächsten Gully so vorbelegt."));
    btnStandard->adjustSize();
    btnStandard->move(x, 172 + 3 * h - 2);
    FZusatz << btnStandard;
    cbLeistungMitKiesfang = Platziere(new QCheckBox(QStringLiteral("Leistung gilt mit Kiesfang (Herstellerangabe)"), this),
                                      100, 172 + 4 * h);
    // Starts checked, so an entered flow rate counts as the manufacturer's value with gravel guard
    // unless the user or the stored standard says otherwise.
    cbLeistungMitKiesfang->setChecked(true);
    cbLeistungMitKiesfang->setToolTip(QStringLiteral(
        "Gesetzt: Die eingetragene Leistung ist die Herstellerangabe des Gullys MIT Kiesfang - die "
        "Entwässerungsprüfung rechnet mit diesem Wert, ohne Abminderung. Nicht gesetzt (Kiesfang ohne "
        "Herstellerangabe): Das Programm setzt vorsichtshalber die halbe Leistung an (Annahme des Programms). "
        "Herstellerangaben nach DIN EN 1253 werden in der Regel mit Kiesfang ermittelt und haben Vorrang. Dann den "
        "Haken setzen."));
    FZusatz << cbLeistungMitKiesfang;
    edDN = neuesFeld(5, 65);
    ZeileLabel(5, texte[5], QStringLiteral("Nennweite des Gullys (DN), leer = nicht angegeben"), edDN);
    edNUBreite = neuesFeld(6, 60);
    // Shares row 6 with the width; the label for both is linked to the width field, and
    // UpdateEnabled switches the two together.
    edNUOeffnung = neuesFeld(6, 60, 68);
    ZeileLabel(6, texte[6],
               QStringLiteral("Nur für die Form „rechteckig“: Breite und Höhe der Öffnung. Die Höhe der Unterkante "
                              "steht oben."),
               edNUBreite);
    edNULeistung = neuesFeld(7, 60);
    edNUStau = neuesFeld(7, 60, 68);
    ZeileLabel(7, texte[7],
               QStringLiteral("Nur für die Formen „rund“ und „quadratisch“: Leistung nach Herstellerangabe und die "
                              "Stauhöhe, bei der sie gilt. Ohne Angabe meldet „Entwässerung prüfen“ beim runden "
                              "Notüberlauf einen Fehler - es gibt keinen Werkswert."),
               edNULeistung);
    cbStatus = new QComboBox(this);
    // StatusIndex() is cast to a status, so the list has to keep the enum order without gaps.
    for (quint8 s = fsGeplant; s <= fsZuKlaeren; ++s)
        cbStatus->addItem(FlachdachsystemStatusText(s));
    cbStatus->setCurrentIndex(0);
    cbStatus->setGeometry(x, 172 + 8 * h, fm.horizontalAdvance(FlachdachsystemStatusText(fsZuKlaeren)) + 48,
                          cbStatus->sizeHint().height());
    FZusatz << cbStatus;
    ZeileLabel(8, texte[8], QStringLiteral("Bestand oder geplant (gilt für Gully, Notüberlauf, Kehle und Bewegungsfuge)"),
               cbStatus);
    // Explains the asterisk in rows 1 and 2. It belongs to no input and is therefore not greyed
    // with one.
    ZeileLabel(9, QStringLiteral("* Pflichtfeld für die Entwässerungsprüfung, leer = nicht angegeben"), QString(), nullptr);
    // Creates one of the line choices and joins it to the existing group, so that exactly one
    // choice in the whole dialog is active.
    auto radio = [&](int zeile, const QString& text) {
        auto* r = Platziere(new QRadioButton(text, this), 80, 176 + zeile * h);
        FZusatz << r;
        RadioButton1->group()->addButton(r);
        connect(r, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
        return r;
    };
    rbKehle = radio(10, QStringLiteral("Kehle (Tieflinie) setzen - zwei Punkte auf der Flachdachfläche"));
    rbFuge = radio(11, QStringLiteral("Bewegungsfuge setzen - zwei Punkte auf der Flachdachfläche"));
    rbLoeschen = radio(12, QStringLiteral("Kehle oder Bewegungsfuge löschen (anklicken)"));
    // Becomes index 2, the value by which UpdateEnabled, ValidateInput and CreatePart recognise
    // the rectangular shape. "rund" and "quadratisch" hold 0 and 1.
    cbFormNotueberlauf->addItem(T("rechteckig"));
    // Must follow the creation of rbLoeschen: the index change triggers UpdateEnabled, which reads
    // rbLoeschen as soon as cbStatus exists.
    cbFormNotueberlauf->setCurrentIndex(2);
    // clicked reports user actions and not setChecked(), so code that sets the box itself has to
    // call UpdateEnabled afterwards.
    connect(cbKiesfang, &QCheckBox::clicked, this, [this] { UpdateEnabled(); });
    connect(btnStandard, &QPushButton::clicked, this, [this] { SaveGullyStandardClick(); });

    // Rows 0 to 12 plus a margin of 10. With h = 26 this is 348, which moves the buttons from y
    // 200 to 548 and raises the height from 235 to 583.
    FZusatzHoehe = 13 * h + 10;
    int rechts = FBreiteVorher;
    for (QWidget* w : FZusatz)
        rechts = std::max(rechts, w->geometry().right() + 16);
    for (TBitBtn* b : {BitBtn1, BitBtn2})
        b->move(b->x(), b->y() + FZusatzHoehe);
    setFixedSize(rechts, height() + FZusatzHoehe);
    // Needed if the window is already visible, since Qt does not show children added later on its
    // own.
    for (QWidget* w : FZusatz)
        w->show();
    UpdateEnabled();
}

// Computes the whole enabled state afresh from the current choices and flags, without depending on
// the previous state. It can therefore be called after any change, and repeated calls do no harm.
void TdsfdEntwaesserungForm::UpdateEnabled()
{
    // cbStatus stands for the extra controls: while it is null, most of the pointers used below
    // have not been created.
    if (!cbStatus)
        return;
    const bool g = RadioButton1->isChecked();
    const bool n = RadioButton2->isChecked();
    // A rectangular overflow has width and opening height instead of a single size and
    // manufacturer's flow values, so r switches between these two sets of fields.
    const bool r = n && cbFormNotueberlauf->currentIndex() == 2;
    // The size of an existing gully is locked during editing, which matches StoreGully, where Size
    // is not written.
    cbGroesseGully->setEnabled(g && !FGullyBearbeiten);
    cbGroesseNotueberlauf->setEnabled(n && !r && !FNotueberlaufBearbeiten);
    cbFormNotueberlauf->setEnabled(n && !FNotueberlaufBearbeiten);
    edHoeheNotueberlauf->setEnabled(n);
    // The casts give the list one element type; the compiler cannot deduce a common one from
    // different widget classes.
    for (QWidget* w : {static_cast<QWidget*>(edFlansch), static_cast<QWidget*>(edLeistung),
                       static_cast<QWidget*>(edAnstau), static_cast<QWidget*>(cbKiesfang),
                       static_cast<QWidget*>(btnStandard), static_cast<QWidget*>(edDN)})
        w->setEnabled(g);
    // The question whether the flow rate includes the gravel guard arises only if there is one.
    cbLeistungMitKiesfang->setEnabled(g && cbKiesfang->isChecked());
    edNUBreite->setEnabled(r);
    edNUOeffnung->setEnabled(r);
    edNULeistung->setEnabled(n && !r);
    edNUStau->setEnabled(n && !r);
    // Deleting a line creates no part that could carry a status.
    cbStatus->setEnabled(!rbLoeschen->isChecked());
    // Has to come after the inputs have been switched, because it copies their state to the
    // labels.
    for (const auto& [label, feld] : FVerknuepft)
        label->setEnabled(feld->isEnabled());
    // The labels of the size and shape show the choice, not the editing lock.
    Label1->setEnabled(g);
    Label3->setEnabled(n && !r);
    Label4->setEnabled(n);
}

// Returns 1 for a number, 0 for an empty field and a negative value for unusable text. Callers
// depend on this difference, since empty means "not given" in most fields.
int TdsfdEntwaesserungForm::ParseMeasure(const QString& text, double& wert)
{
    return ParseNumberField(text, false, wert);
}

// Checks the fields of the selected kind only; valley, joint and deletion have no measures and
// pass straight through.
bool TdsfdEntwaesserungForm::ValidateInput()
{
    double w1 = 0, w2 = 0;
    const auto info = [](const QString& text) {
        JournalMessageDlg(text, TMsgDlgType::mtInformation, mbOK);
        return false;
    };
    if (RadioButton1->isChecked()) {
        if (ParseMeasure(edFlansch->text(), w1) < 0 || ParseMeasure(edDN->text(), w2) < 0)
            return info(T("Bitte beim Flanschmaß und bei der Nennweite eine Zahl eingeben oder das Feld leer lassen."));
        // The codes are kept because empty and unusable text are treated differently here:
        // unusable text is refused, an empty field leads to a question.
        const int l = ParseMeasure(edLeistung->text(), w1);
        const int a = ParseMeasure(edAnstau->text(), w2);
        if (l < 0 || a < 0)
            return info(T("Bitte bei Leistung und Anstauhöhe eine Zahl eingeben oder das Feld leer lassen."));
        // With Leistung filled and Anstauhöhe empty, l is 1 and a is 0, so the user is asked. Yes
        // accepts the gully without the value, No returns to the dialog.
        if (l == 0 || a == 0) {
            const QString frage =
                T("Leistung und Anstauhöhe des Gullys sind Pflichtfelder für „Entwässerung prüfen“ (Regeln 3, 5 und 6). "
                  "Ohne sie bleibt der Gully „nicht angegeben“ - es wird kein Wert angenommen.") +
                QStringLiteral("\r\n\r\n") + T("Gully trotzdem ohne diese Angaben setzen?");
            return JournalMessageDlg(frage, TMsgDlgType::mtWarning, mbYesNo) == mrYes;
        }
        return true;
    }
    if (RadioButton2->isChecked()) {
        // The rectangular shape cannot be built without both measures, so they must be numbers
        // above 0. For the other shapes flow rate and water height may stay empty.
        if (cbFormNotueberlauf->currentIndex() == 2) {
            if (ParseMeasure(edNUBreite->text(), w1) != 1 || w1 <= 0 || ParseMeasure(edNUOeffnung->text(), w2) != 1 ||
                w2 <= 0)
                return info(T("Für den rechteckigen Notüberlauf bitte Breite und Öffnungshöhe in mm eingeben."));
        } else if (ParseMeasure(edNULeistung->text(), w1) < 0 || ParseMeasure(edNUStau->text(), w2) < 0) {
            return info(
                T("Bitte bei Leistung und Stauhöhe des Notüberlaufs eine Zahl eingeben oder das Feld leer lassen."));
        }
    }
    return true;
}

void TdsfdEntwaesserungForm::accept()
{
    // A refused entry skips the base class call and thereby keeps the dialog open.
    if (ValidateInput())
        TNoxBaseForm::accept();
}

// Fills the gully controls and the status from the user's standard. Overflow fields are not
// touched, so their last entries survive from one call to the next. Requires BuildExtraControls.
void TdsfdEntwaesserungForm::LoadGullyStandard()
{
    const QString pfad = GetUserIniPath();
    // Without a user ini the controls keep their present content.
    if (pfad.isEmpty())
        return;
    const TUserIniFile ini(pfad);
    // A key that is missing in the section yields the built-in value given here, not the text
    // currently in the field.
    cbGroesseGully->setEditText(ini.ReadString(kStandard, QStringLiteral("Durchmesser"), QStringLiteral("110")));
    edFlansch->setText(ini.ReadString(kStandard, QStringLiteral("Flansch"), QStringLiteral("320")));
    edLeistung->setText(ini.ReadString(kStandard, QStringLiteral("Leistung"), QStringLiteral("4,5")));
    edAnstau->setText(ini.ReadString(kStandard, QStringLiteral("Anstauhoehe"), QStringLiteral("35")));
    edDN->setText(ini.ReadString(kStandard, QStringLiteral("DN"), QStringLiteral("100")));
    cbKiesfang->setChecked(ini.ReadBool(kStandard, QStringLiteral("Kiesfang"), true));
    cbLeistungMitKiesfang->setChecked(ini.ReadBool(kStandard, QStringLiteral("LeistungMitKiesfang"), true));
    const int status = ini.ReadInteger(kStandard, QStringLiteral("Status"), 0);
    // An index outside the list leaves the present selection alone.
    if (status >= 0 && status < cbStatus->count())
        cbStatus->setCurrentIndex(status);
}

void TdsfdEntwaesserungForm::SaveGullyStandardClick()
{
    double w = 0;
    // Empty fields are allowed and stored as such, so a standard may deliberately leave a value
    // open.
    for (const QLineEdit* e : {edFlansch, edLeistung, edAnstau, edDN})
        if (ParseMeasure(e->text(), w) < 0) {
            JournalMessageDlg(T("Bitte nur Zahlen eingeben oder das Feld leer lassen."), TMsgDlgType::mtInformation, mbOK);
            return;
        }
    {
        // The surrounding block ends the life of the ini object before the modal message appears.
        TUserIniFile ini;
        ini.WriteString(kStandard, QStringLiteral("Durchmesser"), cbGroesseGully->currentText().trimmed());
        ini.WriteString(kStandard, QStringLiteral("Flansch"), Feld(edFlansch));
        ini.WriteString(kStandard, QStringLiteral("Leistung"), Feld(edLeistung));
        ini.WriteString(kStandard, QStringLiteral("Anstauhoehe"), Feld(edAnstau));
        ini.WriteString(kStandard, QStringLiteral("DN"), Feld(edDN));
        ini.WriteBool(kStandard, QStringLiteral("Kiesfang"), cbKiesfang->isChecked());
        ini.WriteBool(kStandard, QStringLiteral("LeistungMitKiesfang"), cbLeistungMitKiesfang->isChecked());
        ini.WriteInteger(kStandard, QStringLiteral("Status"), StatusIndex());
        ini.UpdateFile();
    }
    JournalMessageDlg(T("Die Gully-Werte sind als Standard gespeichert und werden beim nächsten Gully vorbelegt."),
                      TMsgDlgType::mtInformation, mbOK);
}

// Maps "no selection", index -1, to 0, so that the result can be used as a status without a
// further check.
int TdsfdEntwaesserungForm::StatusIndex() const { return std::max(0, cbStatus->currentIndex()); }

// Fills a newly constructed gully. Fields without a number are skipped and leave the constructor's
// value in place, in contrast to StoreGully, which assigns regardless of the parse result.
void TdsfdEntwaesserungForm::GullyFelderKopieren(TGully& gully) const
{
    double w = 0;
    // Lengths are typed in mm and kept in metres: 320 becomes 0.32. The flow rate stays in l/s.
    if (ParseMeasure(edFlansch->text(), w) == 1)
        gully.FlangeSize = w / 1000;
    if (ParseMeasure(edLeistung->text(), w) == 1)
        gully.FlowRate = w;
    if (ParseMeasure(edAnstau->text(), w) == 1)
        gully.BackwaterHeight = w / 1000;
    if (ParseMeasure(edDN->text(), w) == 1)
        gully.DN = static_cast<qint32>(std::min(std::round(w), 1e9));
    gully.GravelGuard = cbKiesfang->isChecked();
    gully.PerformanceInclGravelGuard = cbLeistungMitKiesfang->isChecked();
    gully.Status = static_cast<TFlachdachsystemStatus>(StatusIndex());
}

// Returns the new part, owned by the caller. Null has two meanings: cancelled, or deletion chosen;
// FLinieLoeschen tells them apart.
std::unique_ptr<TDachsystem> TdsfdEntwaesserungForm::CreatePart()
{
    // Reset first because the window is reused; otherwise a cancelled dialog would still report an
    // earlier choice of deletion.
    FLinieLoeschen = false;
    BuildExtraControls();
    LoadGullyStandard();
    InitBitBtns(this);
    FGullyBearbeiten = false;
    // LoadGullyStandard sets the gravel guard box by code, which does not emit clicked, so the
    // dependent box is updated here.
    UpdateEnabled();
    if (exec() != QDialog::Accepted)
        return nullptr;
    const auto status = static_cast<TFlachdachsystemStatus>(StatusIndex());
    // Held as the common base class, so that the status can be set in one place for all four
    // kinds.
    std::unique_ptr<TFlachdachsystem> teil;
    if (RadioButton1->isChecked()) {
        auto g = std::make_unique<TGully>(StrToFloatAny(cbGroesseGully->currentText()));
        GullyFelderKopieren(*g);
        teil = std::move(g);
    } else if (RadioButton2->isChecked()) {
        auto u = std::make_unique<TNotueberlauf>(StrToFloatAny(cbGroesseNotueberlauf->currentText()));
        const int form = cbFormNotueberlauf->currentIndex();
        // Covers index 0 and 1; the rectangular case overrides it below.
        u->Form = form == 1 ? nfQuadratisch : nfRund;
        double w = 0;
        // ValidateInput has already ensured two numbers above 0, so the parse results need no
        // check. Entries of 300 and 100 give Width 0.3, OpeningHeight 0.1 and Size 0.3.
        if (form == 2) {
            u->Form = nfRechteckig;
            ParseMeasure(edNUBreite->text(), w);
            u->Width = w / 1000;
            ParseMeasure(edNUOeffnung->text(), w);
            u->OpeningHeight = w / 1000;
            u->Size = u->Width;
        } else {
            if (ParseMeasure(edNULeistung->text(), w) == 1)
                u->FlowRate = w;
            if (ParseMeasure(edNUStau->text(), w) == 1)
                u->BackwaterHeight = w / 1000;
        }
        // Typed in cm: 5 becomes 0.05 m. A negative height is raised to 0.
        u->Height = std::max(0.0, StrToFloatAny(edHoeheNotueberlauf->text()) / 100);
        teil = std::move(u);
    } else if (rbKehle->isChecked()) {
        // The two line kinds take nothing but the status from this dialog.
        teil = std::make_unique<TFlachdachTieflinie>(0);
    } else if (rbFuge->isChecked()) {
        teil = std::make_unique<TFlachdachBewegungsfuge>(0);
    } else {
        // The buttons are exclusive, so what remains here is rbLoeschen.
        FLinieLoeschen = true;
        return nullptr;
    }
    teil->Status = status;
    return teil;
}

// Builds a gully from the stored standard without showing the dialog. The values pass through the
// controls of the shared window, so its gully entries are overwritten.
std::unique_ptr<TGully> TdsfdEntwaesserungForm::CreateGullyFromStandard()
{
    BuildExtraControls();
    LoadGullyStandard();
    double groesse = StrToFloatAny(cbGroesseGully->currentText());
    // Written as a negation so that NaN is caught along with 0 and negative sizes; the fallback is
    // 100 mm.
    if (!(groesse > 0))
        groesse = 100;
    auto g = std::make_unique<TGully>(groesse);
    GullyFelderKopieren(*g);
    return g;
}

// Keeps the user from switching to a line choice while an existing part is edited. The three
// buttons must have been built before.
void TdsfdEntwaesserungForm::LinienWahlSperren(bool gesperrt)
{
    for (QRadioButton* r : {rbKehle, rbFuge, rbLoeschen})
        r->setEnabled(!gesperrt);
}

// Counterpart of StoreGully: metres are shown as mm, 0.32 as 320, and values not above 0 as empty
// fields.
void TdsfdEntwaesserungForm::ShowGully(const TGully& gully)
{
    // Shown in whole mm. The rounding does not reach the gully, because its size is not written
    // back.
    cbGroesseGully->setEditText(FormatFloat(QStringLiteral("0"), gully.Size * 1000));
    edFlansch->setText(MassText(gully.FlangeSize * 1000));
    edLeistung->setText(MassText(gully.FlowRate));
    edAnstau->setText(MassText(gully.BackwaterHeight * 1000));
    edDN->setText(gully.DN >= 1 ? QString::number(gully.DN) : QString());
    cbKiesfang->setChecked(gully.GravelGuard);
    cbLeistungMitKiesfang->setChecked(gully.PerformanceInclGravelGuard);
    // A status beyond the list is shown as no selection, and StoreGully then keeps the gully's own
    // value.
    cbStatus->setCurrentIndex(gully.Status < cbStatus->count() ? gully.Status : -1);
}

// w is shared by all four fields without a reset, so each assignment depends on ParseMeasure
// having set it, also for an empty text.
void TdsfdEntwaesserungForm::StoreGully(TGully& gully) const
{
    double w = 0;
    ParseMeasure(edFlansch->text(), w);
    gully.FlangeSize = w / 1000;
    ParseMeasure(edLeistung->text(), w);
    gully.FlowRate = w;
    ParseMeasure(edAnstau->text(), w);
    gully.BackwaterHeight = w / 1000;
    ParseMeasure(edDN->text(), w);
    gully.DN = static_cast<qint32>(std::min(std::round(w), 1e9));
    gully.GravelGuard = cbKiesfang->isChecked();
    gully.PerformanceInclGravelGuard = cbLeistungMitKiesfang->isChecked();
    if (cbStatus->currentIndex() >= 0)
        gully.Status = static_cast<TFlachdachsystemStatus>(cbStatus->currentIndex());
}

// Edits the given gully in place and returns true if it was accepted with OK. On cancel or null it
// stays untouched.
bool TdsfdEntwaesserungForm::EditGully(TGully* gully)
{
    if (!gully)
        return false;
    FLinieLoeschen = false;
    BuildExtraControls();
    // Must follow BuildExtraControls, which creates most of the controls filled here.
    ShowGully(*gully);
    RadioButton1->setChecked(true);
    // An existing part cannot change its kind, so the other choices are locked for the duration of
    // the dialog.
    RadioButton2->setEnabled(false);
    LinienWahlSperren(true);
    FGullyBearbeiten = true;
    UpdateEnabled();
    const bool ok = exec() == QDialog::Accepted;
    if (ok)
        StoreGully(*gully);
    // Released after OK and cancel alike; the locks would otherwise carry over to the next use of
    // the window.
    FGullyBearbeiten = false;
    RadioButton2->setEnabled(true);
    LinienWahlSperren(false);
    UpdateEnabled();
    return ok;
}

// Edits the given overflow in place. The dialog's own entries are saved first and restored at the
// end, since, unlike the gully fields, they are not reloaded from a standard. Values whose text
// the user did not change are kept at full precision.
bool TdsfdEntwaesserungForm::EditNotueberlauf(TNotueberlauf* u)
{
    if (!u)
        return false;
    FLinieLoeschen = false;
    BuildExtraControls();
    // What the user last entered for a new overflow comes back afterwards.
    const int formVorher = cbFormNotueberlauf->currentIndex();
    const QString groesseVorher = cbGroesseNotueberlauf->currentText();
    const QString hoeheVorher = edHoeheNotueberlauf->text();
    const QString zeile6[2] = {edNUBreite->text(), edNUOeffnung->text()};
    const QString zeile7[2] = {edNULeistung->text(), edNUStau->text()};
    // Remembers the active kind, because selecting the overflow below unchecks it.
    QAbstractButton* radioVorher = RadioButton1->group()->checkedButton();

    const bool rechteckig = u->Form == nfRechteckig;
    // Uses the form value directly as list index, so both orders must agree; an unlisted form
    // shows no selection.
    cbFormNotueberlauf->setCurrentIndex(u->Form < cbFormNotueberlauf->count() ? u->Form : -1);
    if (!rechteckig)
        cbGroesseNotueberlauf->setEditText(FormatFloat(QStringLiteral("0"), u->Size * 1000));
    edHoeheNotueberlauf->setText(FormatFloat(QStringLiteral("0.###"), u->Height * 100));
    // The fields of the other shape are emptied, so that leftovers from a new overflow do not
    // appear to belong to this one.
    if (rechteckig) {
        edNUBreite->setText(MassText(u->Width * 1000));
        edNUOeffnung->setText(MassText(u->OpeningHeight * 1000));
        edNULeistung->clear();
        edNUStau->clear();
    } else {
        edNUBreite->clear();
        edNUOeffnung->clear();
        edNULeistung->setText(MassText(u->FlowRate));
        edNUStau->setText(MassText(u->BackwaterHeight * 1000));
    }
    cbStatus->setCurrentIndex(u->Status < cbStatus->count() ? u->Status : -1);
    // Taken after filling and before the dialog runs, as the reference for detecting edits. A
    // width of 0.1234567 m is displayed as 123.457 mm; if the text is still the same afterwards,
    // the exact width is retained.
    const QString hoeheGefuellt = Feld(edHoeheNotueberlauf);
    const QString gefuellt[4] = {Feld(edNUBreite), Feld(edNUOeffnung), Feld(edNULeistung), Feld(edNUStau)};

    RadioButton2->setChecked(true);
    RadioButton1->setEnabled(false);
    LinienWahlSperren(true);
    FNotueberlaufBearbeiten = true;
    UpdateEnabled();
    const bool ok = exec() == QDialog::Accepted;
    if (ok) {
        // Starts from the present measures, so that SetMasse receives the old value for whatever
        // was not edited.
        double hoehe = u->Height, breite = u->Width, oeffnung = u->OpeningHeight, w = 0;
        if (Feld(edHoeheNotueberlauf) != hoeheGefuellt)
            hoehe = std::max(0.0, StrToFloatAny(edHoeheNotueberlauf->text()) / 100);
        if (rechteckig) {
            // Replaced only by an edited number above 0, converted from mm to metres.
            if (Feld(edNUBreite) != gefuellt[0] && ParseMeasure(edNUBreite->text(), w) == 1 && w > 0)
                breite = w / 1000;
            if (Feld(edNUOeffnung) != gefuellt[1] && ParseMeasure(edNUOeffnung->text(), w) == 1 && w > 0)
                oeffnung = w / 1000;
        } else {
            if (Feld(edNULeistung) != gefuellt[2]) {
                ParseMeasure(edNULeistung->text(), w);
                u->FlowRate = w;
            }
            if (Feld(edNUStau) != gefuellt[3]) {
                ParseMeasure(edNUStau->text(), w);
                u->BackwaterHeight = w / 1000;
            }
        }
        // With no selection, as for a status beyond the list, the overflow keeps its own.
        if (cbStatus->currentIndex() >= 0)
            u->Status = static_cast<TFlachdachsystemStatus>(cbStatus->currentIndex());
        // Passes the three measures together, edited or not, after the remaining members have been
        // set.
        u->SetMasse(breite, oeffnung, hoehe);
    }
    // From here on everything is undone regardless of the result, since the next caller gets the
    // same window.
    FNotueberlaufBearbeiten = false;
    RadioButton1->setEnabled(true);
    LinienWahlSperren(false);
    // The range check turns a former "no selection" into the first shape.
    cbFormNotueberlauf->setCurrentIndex(formVorher >= 0 && formVorher < cbFormNotueberlauf->count() ? formVorher : 0);
    cbGroesseNotueberlauf->setEditText(groesseVorher);
    edHoeheNotueberlauf->setText(hoeheVorher);
    edNUBreite->setText(zeile6[0]);
    edNUOeffnung->setText(zeile6[1]);
    edNULeistung->setText(zeile7[0]);
    edNUStau->setText(zeile7[1]);
    // Checking the former button also unchecks the overflow choice through the exclusive group.
    if (radioVorher)
        radioVorher->setChecked(true);
    UpdateEnabled();
    return ok;
}

// Registers the dialog's functions in the shared service table, so that callers can use them
// without knowing the form. The window is requested inside the lambdas, when a service is called,
// and not during registration.
void InstalliereEntwaesserungsteilDienste()
{
    TEntwaesserungsteilDienste& d = EntwaesserungsteilDienste();
    d.ErzeugeGullyStandard = [] { return TdsfdEntwaesserungForm::Instanz().CreateGullyFromStandard(); };
    d.BearbeiteGully = [](TGully& g) { return TdsfdEntwaesserungForm::Instanz().EditGully(&g); };
    d.BearbeiteNotueberlauf = [](TNotueberlauf& u) { return TdsfdEntwaesserungForm::Instanz().EditNotueberlauf(&u); };
}

// Runs the dialog and routes the result. Only a gully is returned to the caller; null means
// cancelled or already handed to another tool.
std::unique_ptr<TGully> EntwaesserungsteilBefehl(TMassen& fenster, QAbstractButton* button)
{
    TdsfdEntwaesserungForm& form = TdsfdEntwaesserungForm::Instanz();
    std::unique_ptr<TDachsystem> teil = form.CreatePart();
    if (!teil) {
        // Deletion starts the line tool without a part; a plain cancel starts nothing.
        if (form.LinieLoeschen())
            StarteFlachdachLinienWerkzeug(fenster, nullptr, button);
        return nullptr;
    }
    // The type is tested before release(), so ownership moves only once the target is certain and
    // static_cast is sufficient.
    if (dynamic_cast<TFlachdachLinie*>(teil.get())) {
        StarteFlachdachLinienWerkzeug(fenster, std::unique_ptr<TFlachdachLinie>(static_cast<TFlachdachLinie*>(teil.release())),
                                      button);
        return nullptr;
    }
    if (dynamic_cast<TNotueberlauf*>(teil.get())) {
        StarteNotueberlaufWerkzeug(fenster, std::unique_ptr<TNotueberlauf>(static_cast<TNotueberlauf*>(teil.release())),
                                   button);
        return nullptr;
    }
    // After lines and overflows have been handled, a gully is the one kind CreatePart can still
    // have returned.
    return std::unique_ptr<TGully>(dynamic_cast<TGully*>(teil.release()));
}
