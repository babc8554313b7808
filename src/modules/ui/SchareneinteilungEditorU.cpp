/*
 * Edits one TScharenFeld in a modal form and keeps field, controls and derived texts in step.
 * EditScharenFeld binds the field to the form, fills the controls, runs the dialog and unbinds the
 * field again. Input travels from a control's event through ChangedValue,
 * SystemOderRichtungGewechselt or BandbreiteExit into the field; changes reported by the field
 * come back through OnAenderung, FeldGeaendert and ZeigeScharenDef. The flag m_aktualisierung
 * separates the two directions: while it is set, events caused by filling the controls are
 * ignored. Without a bound Feld the handlers leave everything as it is.
 */
#include "modules/ui/SchareneinteilungEditorU.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "modules/ScharenSystemU.h"
#include "modules/Scharendef.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

QString ScharenZahlAnzeige(double wert, int stellen)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(wert, 'f', stellen);
}

// "0,63" gives 0.63, while "0.63", "abc" and blank text give def. The range is not checked here,
// so zero and negative numbers pass through to the caller.
double ScharenZahlEingabe(const QString& text, double def)
{
    // The display format has the decimal comma; a point is no number here.
    const QString t = text.trimmed();
    // The point must be caught before the conversion: it is the German group separator, so "1.234"
    // could otherwise be read as 1234.
    if (t.isEmpty() || t.contains(QLatin1Char('.')))
        return def;
    bool ok = false;
    const double v = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
    return ok && std::isfinite(v) ? v : def;
}

namespace {

// Leaving a field is its change event.
class TVerlassen : public QObject {
public:
    // The watched widget becomes the parent, so the filter is deleted along with it and needs no
    // other owner.
    TVerlassen(QObject* parent, std::function<void()> f) : QObject(parent), m_f(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Losing the focus is enough: f runs even when the text was not edited, so a handler must
        // cope with an unchanged value.
        if (e->type() == QEvent::FocusOut)
            m_f();
        // False lets the event go on to the widget, which still has to do its own focus handling.
        return false;
    }

private:
    std::function<void()> m_f;
};

void beimVerlassen(QWidget* w, std::function<void()> f)
{
    w->installEventFilter(new TVerlassen(w, std::move(f)));
}

} // namespace

// Builds the division controls and the buttons; the controls for system, direction and band width
// follow in ergaenzeSteuerelemente. The texts set here are placeholders until fuelle writes the
// values of a field.
TSchareneinteilungEditorForm::TSchareneinteilungEditorForm(QWidget* parent) : TNoxBaseForm(parent)
{
    setWindowTitle(Translate(QStringLiteral("Schareneinteilung Einstellungen")));
    auto* layout = new QVBoxLayout(this);
    auto* teilung = new QGroupBox(Translate(QStringLiteral(" Teilung ")), this);
    auto* tl = new QHBoxLayout(teilung);
    tl->addWidget(new QLabel(Translate(QStringLiteral("Teilung startet am")), teilung));
    rbLeftAlign = new QRadioButton(Translate(QStringLiteral("Anfangspunkt")), teilung);
    rbCenterAlign = new QRadioButton(Translate(QStringLiteral("Mitte")), teilung);
    rbRightAlign = new QRadioButton(Translate(QStringLiteral("Endpunkt")), teilung);
    for (QRadioButton* rb : {rbLeftAlign, rbCenterAlign, rbRightAlign}) {
        tl->addWidget(rb);
        // clicked comes from the user and not from setChecked, so filling the form does not pass
        // through here and reset the distances.
        connect(rb, &QRadioButton::clicked, this, [this, rb] { ChangedValue(rb); });
    }
    layout->addWidget(teilung);

    auto* werte = new QGroupBox(this);
    auto* fl = new QFormLayout(werte);
    edAbstandA = new QLineEdit(QStringLiteral("0"), werte);
    edAbstandE = new QLineEdit(QStringLiteral("0"), werte);
    cbScharenbreite = new QComboBox(werte);
    cbScharenbreite->setEditable(true);
    cbScharenbreite->addItems({QStringLiteral("0,30"), QStringLiteral("0,40"), QStringLiteral("0,50"),
                               QStringLiteral("0,53"), QStringLiteral("0,60"), QStringLiteral("0,63"),
                               QStringLiteral("0,67")});
    cbScharenbreite->setEditText(QStringLiteral("0,63"));
    edScharenCount = new QLineEdit(QStringLiteral("0"), werte);
    cbFixWidth = new QCheckBox(Translate(QStringLiteral("Fixwert")), werte);
    cbFixWidth->setToolTip(Translate(QStringLiteral(
        "Wenn die Scharenbreite fix ist, ergeben sich abhängig von der gewählten \r\nAusrichtung der Abstand A und E "
        "sowie die Anzahl Felder automatisch.\r\n\r\nWenn die Scharenbreite hingegen nicht fix ist, so gib den "
        "maximalen \r\nScharenabstand an und das Programm berechnet den exakten Wert \r\nautomatisch")));
    fl->addRow(Translate(QStringLiteral("Abstand  zum Bereichsanfang (A) in m")), edAbstandA);
    fl->addRow(Translate(QStringLiteral("Abstand zum Bereichsende (E) in m")), edAbstandE);
    auto* sbZeile = new QHBoxLayout;
    sbZeile->addWidget(cbScharenbreite, 1);
    sbZeile->addWidget(cbFixWidth);
    fl->addRow(Translate(QStringLiteral("Scharenbreite (SB) in m")), sbZeile);
    fl->addRow(Translate(QStringLiteral("Anzahl Scharenfelder")), edScharenCount);
    beimVerlassen(edAbstandA, [this] { ChangedValue(edAbstandA); });
    beimVerlassen(edAbstandE, [this] { ChangedValue(edAbstandE); });
    beimVerlassen(cbScharenbreite, [this] { ChangedValue(cbScharenbreite); });
    beimVerlassen(edScharenCount, [this] { ChangedValue(edScharenCount); });
    // toggled, unlike clicked, also fires when fuelle calls setChecked; m_aktualisierung keeps
    // that call from writing back into the field.
    connect(cbFixWidth, &QCheckBox::toggled, this, [this] { ChangedValue(cbFixWidth); });
    layout->addWidget(werte);
    Label7 = new QLabel(this);
    Label7->setWordWrap(true);
    layout->addWidget(Label7);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    BitBtn1 = new TBitBtn(bkOK, this);
    BitBtn2 = new TBitBtn(bkCancel, this);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    layout->addLayout(knoepfe);
}

// Feld is still set only if the form goes away while bound to a field. The callback holds a
// reference to this form and has to be removed then.
TSchareneinteilungEditorForm::~TSchareneinteilungEditorForm()
{
    if (Feld)
        Feld->OnAenderung = nullptr;
}

// Runs on every use of the form but builds the controls once, with SystemCombo as the mark that
// they exist. A second pass would add another box and connect further handlers.
void TSchareneinteilungEditorForm::ergaenzeSteuerelemente()
{
    if (SystemCombo)
        return;
    auto* box = new QWidget(this);
    auto* gl = new QVBoxLayout(box);
    gl->setContentsMargins(0, 0, 0, 0);
    auto* z1 = new QHBoxLayout;
    z1->addWidget(new QLabel(Translate(QStringLiteral("Falzsystem")), box));
    SystemCombo = new QComboBox(box);
    SystemCombo->addItems(GetScharenSystemNamen());
    SystemCombo->setMinimumWidth(150);
    RichtungCombo = new QComboBox(box);
    RichtungCombo->addItems({Translate(QStringLiteral("links nach rechts")), Translate(QStringLiteral("rechts nach links"))});
    z1->addWidget(SystemCombo);
    z1->addWidget(RichtungCombo, 1);
    gl->addLayout(z1);
    auto* z2 = new QHBoxLayout;
    z2->addWidget(new QLabel(Translate(QStringLiteral("Bandbreite (mm)")), box));
    BandbreiteEdit = new QLineEdit(box);
    BandbreiteEdit->setFixedWidth(70);
    z2->addWidget(BandbreiteEdit);
    z2->addWidget(new QLabel(Translate(QStringLiteral("= Scharenbreite (Achsmaß) + Zugaben")), box), 1);
    gl->addLayout(z2);
    ZuschnittMemo = new QPlainTextEdit(box);
    ZuschnittMemo->setReadOnly(true);
    ZuschnittMemo->setFixedHeight(140);
    ZuschnittMemo->setBackgroundRole(QPalette::Button);
    gl->addWidget(ZuschnittMemo);
    VorgabenButton = new QPushButton(Translate(QStringLiteral("Vorgaben ...")), box);
    VorgabenButton->setFixedSize(160, 28);
    gl->addWidget(VorgabenButton);
    // The cast relies on the constructor having installed a QVBoxLayout. Inserting behind Label7
    // puts the box above the button row instead of at the very end.
    auto* haupt = static_cast<QVBoxLayout*>(layout());
    haupt->insertWidget(haupt->indexOf(Label7) + 1, box);
    // Connected after the lists are filled, since the first addItems already changes the current
    // index of an empty combo box.
    connect(SystemCombo, &QComboBox::currentIndexChanged, this, [this] { SystemOderRichtungGewechselt(); });
    connect(RichtungCombo, &QComboBox::currentIndexChanged, this, [this] { SystemOderRichtungGewechselt(); });
    beimVerlassen(BandbreiteEdit, [this] { BandbreiteExit(); });
    connect(VorgabenButton, &QPushButton::clicked, this, [this] { VorgabenClick(); });
}

// Requires a bound Feld, which is read without a test. Callers set m_aktualisierung first, because
// changing cbFixWidth emits its signal.
void TSchareneinteilungEditorForm::fuelle()
{
    const RScharenDef& d = Feld->Def;
    // Exclusive radio buttons cannot all be unchecked; an alignment out of
    // range shows none.
    for (QRadioButton* rb : {rbLeftAlign, rbCenterAlign, rbRightAlign})
        rb->setAutoExclusive(false);
    rbLeftAlign->setChecked(d.Ausrichtung == 0);
    rbCenterAlign->setChecked(d.Ausrichtung == 1);
    rbRightAlign->setChecked(d.Ausrichtung == 2);
    for (QRadioButton* rb : {rbLeftAlign, rbCenterAlign, rbRightAlign})
        rb->setAutoExclusive(true);
    edAbstandA->setText(ScharenZahlAnzeige(d.AbstandA));
    edAbstandE->setText(ScharenZahlAnzeige(d.AbstandE));
    // The shortest exact form, not three decimals: EditScharenFeld reads this text back on OK, and
    // a calculated width such as 0.6333333 would otherwise come back as 0.633.
    cbScharenbreite->setEditText(
        QLocale(QLocale::German, QLocale::Germany).toString(d.Scharenbreite, 'g', QLocale::FloatingPointShortest));
    cbFixWidth->setChecked(d.Fixwert);
    edScharenCount->setText(QString::number(d.Anzahl));
    edScharenCount->setReadOnly(true);
    edScharenCount->setBackgroundRole(QPalette::Button);
}

// The form can serve several fields one after the other, as the binding made at the start is
// undone at the end, whatever the answer.
bool EditScharenFeld(TSchareneinteilungEditorForm& form, TScharenFeld& feld)
{
    // Set before the callback is installed, so neither a report from Pruefen nor the index changes
    // below start a refresh of the half-filled form.
    form.m_aktualisierung = true;
    form.Feld = &feld;
    feld.OnAenderung = [&form](TScharenFeld*) { form.FeldGeaendert(); };
    // Checked before fuelle, so the controls show the values as the check leaves them.
    feld.Pruefen();
    form.fuelle();
    form.ergaenzeSteuerelemente();
    // The first system is only the fallback for the display. If no entry matches, Def.Falzsystem
    // keeps its name, since the handler is quiet at this point.
    form.SystemCombo->setCurrentIndex(form.SystemCombo->count() > 0 ? 0 : -1);
    for (int i = 0; i < form.SystemCombo->count(); ++i)
        if (GleicherSystemname(form.SystemCombo->itemText(i), feld.Def.Falzsystem))
            form.SystemCombo->setCurrentIndex(i);
    form.RichtungCombo->setCurrentIndex(feld.Def.LinksNachRechts ? 0 : 1);
    form.Label7->setText(feld.Def.TeilungsInfo);
    form.ZeigeBandbreite();
    form.ZeigeZuschnitt();
    // Must be cleared before the dialog runs, or all input would be ignored.
    form.m_aktualisierung = false;
    const bool ok = ScharenEditorAusfuehren(form);
    if (ok) {
        // The controls are read once more because a field that still has the focus may not have
        // sent its leaving event. Text that is no number keeps the value already in Def.
        RScharenDef& d = feld.Def;
        d.Ausrichtung = form.rbLeftAlign->isChecked() ? 0 : form.rbCenterAlign->isChecked() ? 1 : 2;
        d.AbstandA = ScharenZahlEingabe(form.edAbstandA->text(), d.AbstandA);
        d.AbstandE = ScharenZahlEingabe(form.edAbstandE->text(), d.AbstandE);
        d.Scharenbreite = ScharenZahlEingabe(form.cbScharenbreite->currentText(), d.Scharenbreite);
        d.Fixwert = form.cbFixWidth->isChecked();
        // These values went straight into Def, past the setters, so the display and the host
        // window are refreshed by hand.
        form.FeldGeaendert();
    }
    // The field outlives this use of the form: it must not call it later.
    feld.OnAenderung = nullptr;
    // From here on the handlers return early, and the destructor no longer touches a field that
    // may be gone by then.
    form.Feld = nullptr;
    return ok;
}

// The sender decides which setter gets the value; unreadable text passes the field's present value
// again. edScharenCount has no branch, as it is a read-only result, so leaving it merely refreshes
// the display.
void TSchareneinteilungEditorForm::ChangedValue(QObject* sender)
{
    if (m_aktualisierung || !Feld)
        return;
    if (sender == rbLeftAlign || sender == rbCenterAlign || sender == rbRightAlign) {
        // A new alignment starts with both distances at zero; the old ones were measured for
        // another starting point.
        Feld->SetAbstandA(0);
        Feld->SetAbstandE(0);
        Feld->SetAusrichtung(sender == rbLeftAlign ? 0 : sender == rbCenterAlign ? 1 : 2);
    } else if (sender == edAbstandA)
        Feld->SetAbstandA(ScharenZahlEingabe(edAbstandA->text(), Feld->Def.AbstandA));
    else if (sender == edAbstandE)
        Feld->SetAbstandE(ScharenZahlEingabe(edAbstandE->text(), Feld->Def.AbstandE));
    else if (sender == cbFixWidth)
        Feld->SetFixwert(cbFixWidth->isChecked());
    else if (sender == cbScharenbreite)
        Feld->SetScharenbreite(ScharenZahlEingabe(cbScharenbreite->currentText(), Feld->Def.Scharenbreite));
    // Tested again after the setters, because Label7 below reads through the pointer.
    if (!Feld)
        return;
    Label7->setText(Feld->Def.TeilungsInfo);
    ZeigeBandbreite();
    ZeigeZuschnitt();
    if (HostRefresh)
        HostRefresh();
}

void TSchareneinteilungEditorForm::FeldGeaendert()
{
    ZeigeScharenDef(*this);
}

void ZeigeScharenDef(TSchareneinteilungEditorForm& form)
{
    if (form.m_aktualisierung || !form.Feld)
        return;
    form.m_aktualisierung = true;
    // Without the flag around this call, the toggled signal of cbFixWidth would reach ChangedValue
    // and set the field while its other values are still being shown.
    form.fuelle();
    form.m_aktualisierung = false;
    form.ZeigeBandbreite();
    form.ZeigeZuschnitt();
    if (form.HostRefresh)
        form.HostRefresh();
}

bool ScharenEditorAusfuehren(TSchareneinteilungEditorForm& form)
{
    // Done ahead of the branch, so the buttons are prepared for Zeigen as well as for exec.
    InitBitBtns(&form);
    if (form.Zeigen)
        return form.Zeigen(form);
    return form.exec() == mrOk;
}

// Turns the width in metres into whole millimetres and adds both allowances of the system: 0.63 m
// with allowances of 20 and 30 shows 630 + 20 + 30 = 680. Does nothing until
// ergaenzeSteuerelemente has created the edit. BandbreiteExit calculates the way back.
void TSchareneinteilungEditorForm::ZeigeBandbreite()
{
    if (!BandbreiteEdit || !Feld)
        return;
    RScharenSystem system;
    GetScharenSystem(system, Feld->Def.Falzsystem);
    BandbreiteEdit->setText(
        QString::number(std::llround(Feld->Def.Scharenbreite * 1000 + system.ZugabeUeber + system.ZugabeUnter)));
}

void TSchareneinteilungEditorForm::ZeigeZuschnitt()
{
    if (!ZuschnittMemo || !Feld)
        return;
    QString text;
    Feld->GetZuschnittText(text);
    ZuschnittMemo->setPlainText(text);
}

void TSchareneinteilungEditorForm::SystemOderRichtungGewechselt()
{
    if (m_aktualisierung || !Feld)
        return;
    // Index -1 means no selection; the field then keeps its system instead of receiving an empty
    // name.
    if (SystemCombo->currentIndex() >= 0)
        Feld->Def.Falzsystem = SystemCombo->currentText();
    Feld->Def.LinksNachRechts = RichtungCombo->currentIndex() != 1;
    // Def was written directly, so the field has to be checked before the texts are derived from
    // it. The band width is shown anew too, as the allowances depend on the system.
    Feld->Pruefen();
    ZeigeBandbreite();
    ZeigeZuschnitt();
}

void TSchareneinteilungEditorForm::BandbreiteExit()
{
    if (m_aktualisierung || !Feld)
        return;
    RScharenSystem system;
    GetScharenSystem(system, Feld->Def.Falzsystem);
    bool ok = false;
    double v = BandbreiteEdit->text().trimmed().toDouble(&ok);
    // Text that is no number counts as 0, which with allowances of 20 and 30 gives -0.05 m. That
    // fails the limit below, and the edit goes back to the field's own band width.
    if (!ok || !std::isfinite(v))
        v = 0;
    const double sb = (v - system.ZugabeUeber - system.ZugabeUnter) / 1000;
    // The least width accepted is 0.01 m. An entry of 680 with allowances of 20 and 30 gives 630 /
    // 1000 = 0.63 m and is taken over.
    if (sb >= 0.01) {
        Feld->SetScharenbreite(sb);
        cbScharenbreite->setEditText(ScharenZahlAnzeige(Feld->Def.Scharenbreite));
        Label7->setText(Feld->Def.TeilungsInfo);
        // Shown again from the field, so the edit holds what SetScharenbreite left there and not
        // the typed text.
        ZeigeBandbreite();
        ZeigeZuschnitt();
        if (HostRefresh)
            HostRefresh();
    } else
        ZeigeBandbreite();
}

void TSchareneinteilungEditorForm::VorgabenClick()
{
    // The dialog stands first in the condition and therefore opens without a bound field too; just
    // the refresh depends on Feld.
    if (ZeigeScharenVorgabenDlg() && Feld) {
        Feld->Pruefen();
        ZeigeBandbreite();
        ZeigeZuschnitt();
    }
}
