/*
 * Lets the user describe a new roof penetration in a modal dialog and turns the entries, typed in
 * mm, into a TDurchdringung whose members are in metres. The constructor lays out the basic
 * controls, and CreatePart drives the rest: it adds the remaining rows on first use, preloads the
 * stored defaults, runs the dialog and reads the controls. ValidateInput guards both the OK button
 * and the saving of defaults, so CreatePart can rely on checked text. The loading, checking and
 * reading methods use controls that exist only after BuildExtraControls has run.
 */
#include "flatroof/ui/dsfddachdurchdringungu.h"

#include "flatroof/ui/fddialoghilfen.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/UserIniU.h"
#include "foundation/cadfunctions.h"
#include "roofparts/Durchdringung.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>

namespace {

// Loading and saving share this section name, so changing it would orphan the defaults users have
// already stored.
const QString kStandard = QStringLiteral("DachdurchdringungStandard");

// The literals contain umlauts, so they are decoded as UTF-8 before the translation lookup.
QString T(const char* text) { return Translate(QString::fromUtf8(text)); }

} // namespace

TdsfdDachdurchdringungForm::TdsfdDachdurchdringungForm(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("dsfdDachdurchdringung"));
    setWindowTitle(QStringLiteral("Dachsystemteile Flachdach - Dachdurchdringungen"));
    // The group makes the kinds mutually exclusive; BuildExtraControls later reaches it through
    // RadioButton1->group() to add the third kind.
    auto* gruppe = new QButtonGroup(this);
    RadioButton1 = new QRadioButton(QStringLiteral("Dunstrohr"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->move(16, 16);
    RadioButton1->adjustSize();
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Lüfter"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->move(16, 44);
    RadioButton2->adjustSize();
    gruppe->addButton(RadioButton1);
    gruppe->addButton(RadioButton2);
    Label1 = new QLabel(QStringLiteral("Durchmesser"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(32, 84);
    Label1->adjustSize();
    edDurchmesser = new QLineEdit(QStringLiteral("100"), this);
    edDurchmesser->setObjectName(QStringLiteral("edDurchmesser"));
    edDurchmesser->setGeometry(200, 80, 70, edDurchmesser->sizeHint().height());
    Label1->setBuddy(edDurchmesser);
    BitBtn1 = new TBitBtn(bkOK, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new TBitBtn(bkCancel, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1->setGeometry(180, 140, 81, 27);
    BitBtn2->setGeometry(272, 140, 81, 27);
    setFixedSize(367, 180);
    InitBitBtns(this);
}

TdsfdDachdurchdringungForm& TdsfdDachdurchdringungForm::Instanz() { return EinmaligesFenster<TdsfdDachdurchdringungForm>(); }

void TdsfdDachdurchdringungForm::BuildExtraControls()
{
    // cbForm doubles as the marker for a finished build. A second pass on the reused window would
    // create all rows again and push the buttons further down.
    if (cbForm)
        return;
    Label1->setText(QStringLiteral("Durchmesser bzw. Breite in mm"));
    Label1->adjustSize();
    const QFontMetrics fm(font());
    // Row pitch in pixels, following the font but at least 26: a text height of 16 gives 30, one
    // of 10 gives 26.
    const int h = std::max(26, fm.boundingRect(QStringLiteral("Wg")).height() + 14);
    const QString texte[] = {QStringLiteral("Durchmesser bzw. Breite in mm"), QStringLiteral("Form"),
                             QStringLiteral("Länge in mm (nur rechteckig)"), QStringLiteral("Flansch/Manschette außen in mm"),
                             QStringLiteral("Anschluss"), QStringLiteral("Drehung im Grundriss in Grad"),
                             QStringLiteral("Status")};
    int breitester = 0;
    for (const QString& t : texte)
        breitester = std::max(breitester, fm.horizontalAdvance(t));
    // Common left edge of the input column. Labels start at 32, so the widest one keeps a gap of
    // 24 pixels: a width of 180 gives max(200, 236) = 236.
    const int x = std::max(edDurchmesser->x(), breitester + 56);
    edDurchmesser->move(x, edDurchmesser->y());
    rbSonstige = new QRadioButton(QStringLiteral("sonstige Durchdringung"), this);
    rbSonstige->move(x, RadioButton1->y());
    rbSonstige->adjustSize();
    RadioButton1->group()->addButton(rbSonstige);

    // Collects the added widgets, so that the end of the method can widen the window around them
    // and show them.
    QList<QWidget*> neu{rbSonstige};
    // Places one row, with the label 4 pixels lower than the field to align the text. With h = 30,
    // row 2 has its field at y 184 and its label at y 188. An empty text creates no label.
    auto zeile = [&](int r, const QString& text, const QString& hinweis, QWidget* feld) {
        if (!text.isEmpty()) {
            auto* l = new QLabel(text, this);
            l->move(32, 128 + r * h);
            l->adjustSize();
            l->setToolTip(hinweis);
            l->setBuddy(feld);
            neu << l;
        }
        // A new child widget sits at x 0 and goes to the common column; a field moved beforehand
        // keeps its own x, which allows two fields in one row.
        feld->move(feld->x() > 0 ? feld->x() : x, 124 + r * h);
        feld->setToolTip(hinweis);
        neu << feld;
    };
    // Sizes the box to its widest entry plus 48 pixels for frame and arrow, but not below 60.
    auto liste = [&](const QStringList& eintraege) {
        auto* c = new QComboBox(this);
        c->addItems(eintraege);
        c->setCurrentIndex(0);
        int w = 0;
        for (const QString& e : eintraege)
            w = std::max(w, fm.horizontalAdvance(e));
        c->resize(std::max(60, w + 48), c->sizeHint().height());
        return c;
    };
    auto feld = [&](int breite, const QString& text = QString()) {
        auto* e = new QLineEdit(text, this);
        e->resize(breite, e->sizeHint().height());
        return e;
    };
    // The index is compared with dfRechteckig later, so the order of the entries has to follow the
    // enum values.
    cbForm = liste({T("rund"), T("rechteckig")});
    zeile(0, texte[1], QString(), cbForm);
    edLaenge = feld(70);
    zeile(1, texte[2], QStringLiteral("Nur rechteckig: Länge in mm"), edLaenge);
    const QString flansch = QStringLiteral("Außenmaß des Flansches bzw. der Manschette: rund Durchmesser, rechteckig "
                                           "Breite und Länge. Leer = nicht angegeben (Regel 2 und 8 messen ab der "
                                           "Außenkante).");
    edFlanschBreite = feld(70);
    zeile(2, texte[3], flansch, edFlanschBreite);
    edFlanschLaenge = feld(70);
    // The preset x leaves 8 pixels beside the 70 wide first field; the y of 0 is replaced by
    // zeile.
    edFlanschLaenge->move(x + 78, 0);
    zeile(2, QString(), flansch, edFlanschLaenge);
    // Here too the position in the list has to match dcFluessigkunststoff, which CreatePart
    // compares with the index.
    cbAnschluss = liste({T("mit Bahn"), T("mit Flüssigkunststoff")});
    zeile(3, texte[4],
          QStringLiteral("Anschluss an die Abdichtung (Flachdachrichtlinie 4.5.1 (3): Abstand mit Flüssigkunststoff 10 "
                         "cm, sonst 30 cm)"),
          cbAnschluss);
    edWinkel = feld(70, QStringLiteral("0"));
    zeile(4, texte[5], QStringLiteral("Nur rechteckig"), edWinkel);
    QStringList status;
    // CreatePart casts the list index straight back to a status, so the entries must stay in enum
    // order without gaps.
    for (quint8 s = fsGeplant; s <= fsZuKlaeren; ++s)
        status << FlachdachsystemStatusText(s);
    cbStatus = liste(status);
    zeile(5, texte[6], QString(), cbStatus);
    btnStandard = new TBitBtn(this);
    btnStandard->setText(QStringLiteral("Als Standard speichern"));
    btnStandard->resize(fm.horizontalAdvance(btnStandard->text()) + 24, btnStandard->sizeHint().height());
    zeile(6, QString(),
          QStringLiteral("Art, Maße, Form, Flansch, Anschluss, Drehung und Status werden als Deine Vorbelegung "
                         "gespeichert und bei der nächsten Durchdringung vorbelegt."),
          btnStandard);
    connect(btnStandard, &QPushButton::clicked, this, [this] { SavePenetrationStandardClick(); });

    // Rows 0 to 6 need seven pitches. With h = 30 the buttons move down by 210 and the height
    // grows from 180 to 390.
    const int zuwachs = 7 * h;
    int rechts = width();
    for (QWidget* w : neu) {
        rechts = std::max(rechts, w->geometry().right() + 16);
        // Qt keeps children hidden that are added to an already visible parent, so they are shown
        // explicitly.
        w->show();
    }
    for (TBitBtn* b : {BitBtn1, BitBtn2})
        b->move(b->x(), b->y() + zuwachs);
    rechts = std::max({rechts, BitBtn2->geometry().right() + 16});
    setFixedSize(rechts, height() + zuwachs);
}

// Gives the dk value of the checked button, or -1 if none is checked. The null test covers calls
// before BuildExtraControls has created rbSonstige.
int TdsfdDachdurchdringungForm::Art() const
{
    if (RadioButton1->isChecked())
        return dkDunstrohr;
    if (RadioButton2->isChecked())
        return dkLuefter;
    if (rbSonstige && rbSonstige->isChecked())
        return dkSonstige;
    return -1;
}

// Reports the first problem found and returns false. ParseNumberField yields 1 for a number, 0 for
// an empty field and a negative value for unusable text, so mandatory fields test for != 1 and
// optional ones for < 0.
bool TdsfdDachdurchdringungForm::ValidateInput()
{
    const auto info = [](const char* text) {
        JournalMessageDlg(T(text), TMsgDlgType::mtInformation, mbOK);
        return false;
    };
    double w = 0;
    if (ParseNumberField(edDurchmesser->text(), false, w) != 1 || w <= 0)
        return info("Bitte den Durchmesser bzw. die Breite in mm eingeben.");
    // The length is mandatory for the rectangular shape alone; for a round one its text is neither
    // checked here nor read by CreatePart.
    if (cbForm->currentIndex() == dfRechteckig && (ParseNumberField(edLaenge->text(), false, w) != 1 || w <= 0))
        return info("Für eine rechteckige Durchdringung bitte auch die Länge in mm eingeben.");
    if (ParseNumberField(edFlanschBreite->text(), false, w) < 0 || ParseNumberField(edFlanschLaenge->text(), false, w) < 0 ||
        ParseNumberField(edWinkel->text(), true, w) < 0)
        return info("Bitte beim Flansch und bei der Drehung eine Zahl eingeben oder das Feld leer lassen.");
    return true;
}

void TdsfdDachdurchdringungForm::accept()
{
    // Without the call to the base class the dialog stays open, and the user can correct the
    // entry.
    if (ValidateInput())
        TNoxBaseForm::accept();
}

// Needs the controls from BuildExtraControls. If the section does not exist, the controls keep the
// entries of the previous use. An exception is logged and the dialog still opens.
void TdsfdDachdurchdringungForm::LoadPenetrationStandard()
{
    try {
        const TUserIniFile ini;
        if (!ini.SectionExists(kStandard))
            return;
        switch (ini.ReadInteger(kStandard, QStringLiteral("Art"), -1)) {
        case dkDunstrohr: RadioButton1->setChecked(true); break;
        case dkLuefter: RadioButton2->setChecked(true); break;
        case dkSonstige: rbSonstige->setChecked(true); break;
        default: break;
        }
        // The current text serves as fallback, so a key missing in the section leaves its field
        // unchanged.
        const std::pair<const char*, QLineEdit*> texte[] = {{"Durchmesser", edDurchmesser}, {"Laenge", edLaenge},
                                                            {"FlanschBreite", edFlanschBreite},
                                                            {"FlanschLaenge", edFlanschLaenge}, {"Winkel", edWinkel}};
        for (const auto& [schluessel, feld] : texte)
            feld->setText(ini.ReadString(kStandard, QString::fromLatin1(schluessel), feld->text()));
        const std::pair<const char*, QComboBox*> listen[] = {{"Form", cbForm}, {"Anschluss", cbAnschluss},
                                                             {"Status", cbStatus}};
        for (const auto& [schluessel, liste] : listen) {
            const int i = ini.ReadInteger(kStandard, QString::fromLatin1(schluessel), -1);
            // Rejects a missing key, read as -1, and an index beyond the list: a stored Form of 5
            // leaves the two-entry box as it is.
            if (i >= 0 && i < liste->count())
                liste->setCurrentIndex(i);
        }
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("LoadPenetrationStandard: ") + QString::fromUtf8(e.what()), llFehler);
    }
}

void TdsfdDachdurchdringungForm::SavePenetrationStandardClick()
{
    // Checked like an OK, so that the next dialog is not preloaded with entries it would refuse.
    if (!ValidateInput())
        return;
    try {
        TUserIniFile ini;
        ini.WriteInteger(kStandard, QStringLiteral("Art"), Art());
        // Measures are stored as typed text, not as numbers, and so come back exactly as entered.
        ini.WriteString(kStandard, QStringLiteral("Durchmesser"), edDurchmesser->text().trimmed());
        ini.WriteInteger(kStandard, QStringLiteral("Form"), cbForm->currentIndex());
        ini.WriteString(kStandard, QStringLiteral("Laenge"), edLaenge->text().trimmed());
        ini.WriteString(kStandard, QStringLiteral("FlanschBreite"), edFlanschBreite->text().trimmed());
        ini.WriteString(kStandard, QStringLiteral("FlanschLaenge"), edFlanschLaenge->text().trimmed());
        ini.WriteInteger(kStandard, QStringLiteral("Anschluss"), cbAnschluss->currentIndex());
        ini.WriteString(kStandard, QStringLiteral("Winkel"), edWinkel->text().trimmed());
        ini.WriteInteger(kStandard, QStringLiteral("Status"), cbStatus->currentIndex());
        // Kept inside the try so that a failed write leads to the warning and skips the success
        // message below.
        ini.UpdateFile();
    } catch (const std::exception& e) {
        JournalMessageDlg(T("Die Vorbelegung konnte nicht gespeichert werden:") + QLatin1Char(' ') +
                              QString::fromUtf8(e.what()),
                          TMsgDlgType::mtWarning, mbOK);
        return;
    }
    JournalMessageDlg(T("Die Werte sind als Standard gespeichert und werden bei der nächsten Durchdringung vorbelegt."),
                      TMsgDlgType::mtInformation, mbOK);
}

// Returns a new part owned by the caller, or null on cancel. The extra controls must be built
// before the defaults are loaded, because loading writes into them.
std::unique_ptr<TDurchdringung> TdsfdDachdurchdringungForm::CreatePart()
{
    BuildExtraControls();
    LoadPenetrationStandard();
    InitBitBtns(this);
    if (exec() != QDialog::Accepted)
        return nullptr;
    const int art = Art();
    if (art < 0)
        return nullptr;
    // The constructor receives the diameter in mm as typed, while the lengths assigned below are
    // converted to metres.
    auto d = std::make_unique<TDurchdringung>(StrToFloatAny(edDurchmesser->text()));
    d->Kind = static_cast<quint8>(art);
    const bool rechteckig = cbForm->currentIndex() == dfRechteckig;
    d->Form = rechteckig ? dfRechteckig : dfRund;
    double w = 0;
    // 250 mm becomes 0.25. A round penetration keeps the Length its constructor gave it.
    if (rechteckig && ParseNumberField(edLaenge->text(), false, w) == 1)
        d->Length = w / 1000;
    // An empty flange field yields 0 and leaves the constructor's value, so "not given" stays
    // distinguishable from an entered measure.
    if (ParseNumberField(edFlanschBreite->text(), false, w) == 1)
        d->FlangeSize = w / 1000;
    if (rechteckig && ParseNumberField(edFlanschLaenge->text(), false, w) == 1)
        d->FlangeLength = w / 1000;
    // Any index other than the liquid plastic entry, including -1 for no selection, counts as a
    // membrane connection.
    d->Connection = cbAnschluss->currentIndex() == dcFluessigkunststoff ? dcFluessigkunststoff : dcBahn;
    if (ParseNumberField(edWinkel->text(), true, w) == 1)
        d->Angle = w;
    if (cbStatus->currentIndex() >= 0)
        d->Status = static_cast<TFlachdachsystemStatus>(cbStatus->currentIndex());
    // Comes last, when the members above have their final values.
    d->NeuAufbauen();
    return d;
}
