/*
 * Asks for several texts in one modal dialog: MehrfachEingabe builds a form with one input line
 * per prompt, runs it and hands the texts back in the order of the prompts.
 */
#include "online/ui/KontaktdatenU.h"

#include "foundation/Languages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TMehrfachEingabeForm::TMehrfachEingabeForm(const QString& caption, const QStringList& prompts,
                                           const QStringList& werte, QWidget* parent)
    : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("MehrfachEingabeForm"));
    setWindowTitle(caption);
    SetTranslated();
    auto* form = new QFormLayout(this);
    for (qsizetype i = 0; i < prompts.size(); ++i) {
        // value returns an empty string past the end, so fewer values than prompts are allowed:
        // three prompts with one value give two empty fields. Surplus values are ignored.
        auto* feld = new QLineEdit(werte.value(i), this);
        feld->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
        form->addRow(prompts[i], feld);
        m_felder << feld;
    }
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(Translate(QStringLiteral("OK")), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(Translate(QStringLiteral("Abbrechen")), QDialogButtonBox::RejectRole);
    form->addRow(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (!m_felder.isEmpty())
        m_felder.first()->setFocus();
}

QStringList TMehrfachEingabeForm::Werte() const
{
    QStringList result;
    for (QLineEdit* f : m_felder)
        result << f->text();
    return result;
}

// Input and output share werte: it supplies the initial texts and is overwritten on OK, then
// holding one entry per prompt. Cancelling returns false and leaves it unchanged.
bool MehrfachEingabe(const QString& caption, const QStringList& prompts, QStringList& werte)
{
    TMehrfachEingabeForm form(caption, prompts, werte, QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    werte = form.Werte();
    return true;
}
