#pragma once
// An input box of several fields (the contact details), one prompt and
// edit per row, OK and Cancel.

#include "foundation/ui/BaseFormU.h"

#include <QStringList>

class QLineEdit;

class TMehrfachEingabeForm : public TNoxBaseForm {
public:
    TMehrfachEingabeForm(const QString& caption, const QStringList& prompts, const QStringList& werte,
                         QWidget* parent = nullptr);
    QStringList Werte() const;
    QLineEdit* Feld(int i) const { return m_felder.value(i); }

private:
    QList<QLineEdit*> m_felder;
};

// The box as the contact prompt shows it; false when cancelled.
bool MehrfachEingabe(const QString& caption, const QStringList& prompts, QStringList& werte);
