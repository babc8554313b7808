#pragma once
// An edit or drop-down list with its label in front, 21 pixels high. The
// caption places the edit or list 5 pixels right of the label; it fills the
// rest of the width. Destroying the control frees both children.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

class TLabeledControl : public QWidget {
    Q_OBJECT
public:
    void SetCaption(const QString& caption);
    QString Caption() const;
    QLabel* Label() const { return m_label; }
    // The width that shows the whole caption and the field's own text.
    int MindestBreite() const;

protected:
    TLabeledControl(QWidget* parent, QWidget* feld);
    void resizeEvent(QResizeEvent* event) override;

private:
    void platziere();

    QLabel* m_label;
    QWidget* m_feld;
};

class TLabeledEdit : public TLabeledControl {
    Q_OBJECT
public:
    explicit TLabeledEdit(QWidget* parent = nullptr);
    QLineEdit* Edit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};

// A drop-down list without free text.
class TLabeledComboBox : public TLabeledControl {
    Q_OBJECT
public:
    explicit TLabeledComboBox(QWidget* parent = nullptr);
    QComboBox* Combo() const { return m_combo; }

private:
    QComboBox* m_combo;
};
