/*
 * Shows the values of one position as editable text and writes them back after OK. The form keeps
 * a reference to the position but changes it only in Uebernehmen, which checks both numbers before
 * its first write. PositionBearbeiten drives this: it runs the same form again until the input is
 * taken or the user cancels. The printed form of quantity and price also serves to tell whether
 * the user touched them.
 */
#include "lv/ui/PositionBearbeitenU.h"

#include "datapool/vubBetraege.h"
#include "datapool/vubPosition.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "lv/LVBearbeiten.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

std::function<int(TPositionBearbeitenForm&)> PositionBearbeitenExecHook;

namespace {

// Figures as the LV prints them, with the thousands point.
QString mengeText(double menge)
{
    // Three decimals here and two for the price. Uebernehmen compares the fields with these same
    // texts, so filling and comparing must go on using the same function.
    return Format(QStringLiteral("%.3n"), {menge});
}

QString preisText(double preis)
{
    return Format(QStringLiteral("%.2n"), {preis});
}

} // namespace

// The position is held by reference and must outlive the form.
TPositionBearbeitenForm::TPositionBearbeitenForm(TVubPosition& position, QWidget* parent)
    : TNoxBaseForm(parent), m_position(position)
{
    setObjectName(QStringLiteral("PositionBearbeitenForm"));
    setWindowTitle(QStringLiteral("Position bearbeiten"));
    auto* spalte = new QVBoxLayout(this);
    auto* felder = new QFormLayout;
    // The pointer is taken by reference, so the call sets the form's member itself.
    const auto feld = [&](QLineEdit*& edit, const char* name, const QString& text) {
        edit = new QLineEdit(text, this);
        edit->setObjectName(QLatin1String(name));
    };
    feld(edKurztext, "edKurztext", position.Name);
    // Joined with the same character at which Uebernehmen splits, so that an untouched text comes
    // back as the same lines.
    mLangtext = new QPlainTextEdit(position.Langtext.join(QLatin1Char('\n')), this);
    mLangtext->setObjectName(QStringLiteral("mLangtext"));
    mLangtext->setMinimumSize(460, 140);
    feld(edMenge, "edMenge", mengeText(position.Menge));
    feld(edEinheit, "edEinheit", position.Mengeneinheit);
    feld(edEinheitspreis, "edEinheitspreis", preisText(position.VKPreis));
    lbGesamtpreis = new QLabel(this);
    lbGesamtpreis->setObjectName(QStringLiteral("lbGesamtpreis"));
    felder->addRow(QStringLiteral("Kurztext"), edKurztext);
    felder->addRow(QStringLiteral("Langtext"), mLangtext);
    felder->addRow(QStringLiteral("Menge"), edMenge);
    felder->addRow(QStringLiteral("Einheit"), edEinheit);
    felder->addRow(QStringLiteral("Einheitspreis (EP)"), edEinheitspreis);
    felder->addRow(QStringLiteral("Gesamtpreis (GP)"), lbGesamtpreis);
    // A text position is its text: nothing to count or price.
    if (IstTextposition(position))
        for (QWidget* zahl : {static_cast<QWidget*>(edMenge), static_cast<QWidget*>(edEinheit),
                              static_cast<QWidget*>(edEinheitspreis), static_cast<QWidget*>(lbGesamtpreis)})
            felder->setRowVisible(zahl, false);
    spalte->addLayout(felder);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BitBtn1 = new TBitBtn(bkOK, this);
    BitBtn2 = new TBitBtn(bkCancel, this);
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    spalte->addLayout(knoepfe);
    InitBitBtns(this);
    for (QLineEdit* e : {edMenge, edEinheitspreis})
        connect(e, &QLineEdit::textChanged, this, [this] { GesamtpreisZeigen(); });
    // The fields were filled before the signals were connected, so the first total has to be asked
    // for.
    GesamtpreisZeigen();
}

void TPositionBearbeitenForm::GesamtpreisZeigen()
{
    const std::optional<double> menge = LVZahl(edMenge->text());
    const std::optional<double> preis = LVZahl(edEinheitspreis->text());
    // Both factors are rounded to the decimals the fields print before they are multiplied: 2.3456
    // at 100.00 gives 2.346 * 100 = 234.60, not 234.56. While either field holds no number the
    // total is blank.
    lbGesamtpreis->setText(menge && preis ? preisText(RoundDecimals(*menge, 3) * RoundDecimals(*preis, 2)) : QString());
}

bool TPositionBearbeitenForm::Uebernehmen()
{
    const bool text = IstTextposition(m_position);
    const std::optional<double> menge = LVZahl(edMenge->text());
    const std::optional<double> preis = LVZahl(edEinheitspreis->text());
    // The quantity is checked first, and the first bad field gets the message and the focus. A
    // text position passes whatever its hidden number fields hold.
    for (const auto& [wert, edit] : {std::pair{menge, edMenge}, std::pair{preis, edEinheitspreis}})
        if (!wert && !text) {
            JournalMessageDlg(Format(TranslateFormat(QStringLiteral("\"%s\" ist keine Zahl.")), {edit->text()}),
                              TMsgDlgType::mtError, mbOK);
            edit->setFocus();
            return false;
        }
    PositionsnameSetzen(m_position, edKurztext->text());
    QStringList zeilen = mLangtext->toPlainText().split(QLatin1Char('\n'));
    // Blank lines at the end are dropped. An emptied field splits into one empty string, which
    // goes too, so it equals a position without long text and is not marked as changed by hand.
    while (!zeilen.isEmpty() && zeilen.last().trimmed().isEmpty())
        zeilen.removeLast();
    if (zeilen != m_position.Langtext) {
        m_position.SetLangtext(zeilen);
        HandwertVermerken(m_position, hwText);
    }
    if (text)
        return true;
    PositionseinheitSetzen(m_position, edEinheit->text().trimmed());
    // Only what was typed anew becomes the position's own.
    if (edMenge->text() != mengeText(m_position.Menge))
        PositionsmengeSetzen(m_position, *menge);
    // Quantity and price are compared as printed text because the fields show rounded figures. A
    // stored 3.33333 appears as 3,333; left alone it keeps all its decimals, where a comparison of
    // the numbers would take it for a new entry.
    if (edEinheitspreis->text() != preisText(m_position.VKPreis))
        PositionspreisSetzen(m_position, *preis);
    return true;
}

bool PositionBearbeiten(TVubPosition& position, QWidget* parent)
{
    // Made once outside the loop, so that the typed text is still there when the dialog opens
    // again after a refused number.
    TPositionBearbeitenForm form(position, parent);
    for (;;) {
        const int ergebnis = PositionBearbeitenExecHook ? PositionBearbeitenExecHook(form) : form.exec();
        // Both values count as OK, since a hook may answer with either.
        if (ergebnis != QDialog::Accepted && ergebnis != mrOk)
            return false;
        if (form.Uebernehmen())
            return true;
        // A hook could give the same refused input forever, so with one the first refusal ends the
        // call.
        if (PositionBearbeitenExecHook)
            return false;
    }
}
