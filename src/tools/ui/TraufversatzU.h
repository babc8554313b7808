#pragma once
// "Traufversatz definieren": the shape and sizes of an eaves offset, read by
// the eaves-offset tool while it runs.

#include "foundation/ui/BaseFormU.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

class TTraufversatzForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TTraufversatzForm(QWidget* parent = nullptr);
    ~TTraufversatzForm() override;

    // Modal; true on OK.
    bool Execute();
    // The sketch follows the shape; the bottom width with it.
    void pbPaint();
    void edBreiteUntenExit();
    void cbUsePlaneAngleClick();
    void cbCenterClick();

    QRadioButton* rbDreieck;
    QRadioButton* rbRechteck;
    QRadioButton* rbTrapez;
    QWidget* pb;
    QLineEdit* edBreiteOben;
    QLineEdit* edBreiteUnten;
    QLineEdit* edHoehe;
    QCheckBox* cbUsePlaneAngle;
    QLineEdit* edDachneigung;
    QCheckBox* cbCenter;
    QLineEdit* edLeftPosition;
    QLabel* lbBreiteUnten;
    QLabel* lbGrad;
    QLabel* lbOderNeigung;
    QLabel* lbOderPosition;
    QLabel* lbLinks;
    TBitBtn* BitBtn1; // OK
    TBitBtn* BitBtn2; // Cancel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ZeichneSkizze(QWidget& ziel);
    void UntenNachForm();
    QString m_untenGemerkt = QStringLiteral("1,5");
};

// Runs the dialog in place of exec (tests); unset, exec serves.
extern std::function<int(TTraufversatzForm&)> TraufversatzExecHook;
