#pragma once
// "Sperrfläche definieren": the options window of the tool that draws areas
// kept free of solar modules on a roof face. Closing it ends that tool.

#include "foundation/ui/BaseFormU.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TSperrflaechenForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TSperrflaechenForm(QWidget* parent = nullptr);
    ~TSperrflaechenForm() override;

    void rbMouseClick();
    void cbFreiverschiebenClick();

    QRadioButton* rbMouse;
    QRadioButton* rbFixedSize;
    QGroupBox* gbAbmessungen;
    QLabel* lbWidth;
    QLabel* lbHeight;
    QLineEdit* edWidth;
    QLineEdit* edHeight;
    QLabel* lbXRaster;
    QLabel* lbYRaster;
    QLineEdit* edXRaster;
    QLineEdit* edYRaster;
    QCheckBox* cbFreiverschieben;
    // Ends the tool the window belongs to; called on the first close only.
    std::function<void()> WerkzeugBeenden;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_beendet = false;
};
