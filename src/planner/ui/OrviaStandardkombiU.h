#pragma once
// The page "Standardkombinationen und freie Auswahl" of the roof-window
// assistant: a window combination drawn as its grid of windows with their
// flashing frames, built from a standard layout or cell by cell through the
// cell menu, with the frame distances and the roller-shutter allowance.
// The rules are those of orviastandardkombi; the page never touches the project.

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QMenu;
class TEindeckKombination;
class TPaintPanel;

// "Fenstergröße festlegen": the sizes the slot may take.
class TOrviaFensterTypForm : public QDialog {
    Q_OBJECT
public:
    explicit TOrviaFensterTypForm(QWidget* parent = nullptr);
    QComboBox* Groesse = nullptr;
    // Runs the dialog; tests answer it instead (unset: exec()).
    static std::function<int(TOrviaFensterTypForm&)> AusfuehrenHook;
    int Ausfuehren();
};

class TStandardkombiSeite : public QWidget {
    Q_OBJECT
public:
    // Works on the frame's combination, which it may replace.
    explicit TStandardkombiSeite(std::unique_ptr<TEindeckKombination>& kombination, QWidget* parent = nullptr);

    std::unique_ptr<TEindeckKombination>& Standardkombination;
    QComboBox *ComboBox8 = nullptr, *KombiStdSize = nullptr, *Blendrahmensenkrecht = nullptr;
    QCheckBox* CheckBox10 = nullptr;
    TPaintPanel* PaintBox1 = nullptr;
    int KombiSpalte = 0, KombiZeile = 0; // the slot under the mouse
    bool Aktualisierung = false;

    void ComboBox8Change();
    void KombiStdSizeChange();
    void CheckBox10Click();
    void BlendrahmensenkrechtChange();
    void PaintBox1MouseMove(const QPoint& pos);
    // The cell menu for the slot under the mouse (PopupMenu1), owned by the caller.
    QMenu* PopupMenu1();
    void Fensterhinzufgen1Click();
    void Fensterentfernen1Click();
    void Fenstertypwhlen1Click();
    // Shows the combination anew (a new one from the start routine).
    void Neu();
    // The screen rectangle the slot takes in the paint box (tests, the mouse).
    QRect SlotRechteck(int spalte, int zeile);

private:
    void zeichne(QPainter& p);
    // The view of the paint box: the cells with one slot around them.
    void setzeAnsicht();
};
