#pragma once
// The size box of the roof-window assistant: a box whose button opens a
// picture of all window sizes instead of a plain list. Each item may carry
// the catalogue window of its size; sizes that are not items are shaded
// and cannot be chosen.

#include <QComboBox>
#include <QDialog>
#include <QImage>

#include <functional>

class QLabel;
class TOrviaFenster;

class TOrviaFensterGroesseComboBox;

class TVFGDropdownForm : public QDialog {
    Q_OBJECT
public:
    explicit TVFGDropdownForm(TOrviaFensterGroesseComboBox* box, QWidget* parent = nullptr);

    QImage orgbild;  // the picture with the locked cells
    QLabel* bild = nullptr;
    QImage Gezeigt;  // what bild shows
    TOrviaFensterGroesseComboBox* Box = nullptr;
    QRect Markiert;
    int MarkierterIndex = -1;
    quint16 Freigabe = 0xFFFF;

    // The pitch ranges of the box's windows drawn onto a copy of orgbild.
    void ZeichneNeigungen();
    void bildMouseMove(const QPoint& punkt);
    void bildMouseDown(const QPoint& punkt);
    void bildClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TOrviaFensterGroesseComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TOrviaFensterGroesseComboBox(QWidget* parent = nullptr);

    void AddItem(const QString& code, TOrviaFenster* fenster);
    TOrviaFenster* Fenster(int index) const;
    QStringList Items() const;
    // The button: the picture of all sizes; a choice raises Gewaehlt.
    void ButtonClick();
    // Shows the picture window; tests replace it (QDialog result).
    static inline std::function<int(TVFGDropdownForm&)> Zeigen;

signals:
    void Gewaehlt(const QString& code);

protected:
    void showPopup() override { ButtonClick(); }
};
