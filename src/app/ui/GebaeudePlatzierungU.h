#pragma once
// "Gebäude Platzierung": where a building inserted into a project that
// already holds buildings goes, as the offset of its reference point from
// the project origin and a turn about the vertical; for a roof window,
// an opening or a chimney the caption names that.

#include "foundation/ui/BaseFormU.h"

#include <functional>

class QLineEdit;
class TCADBase;

class TGebaeudePlatzierung : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TGebaeudePlatzierung(QWidget* parent = nullptr);
    ~TGebaeudePlatzierung() override;

    // Fills the fields for the new building: X proposes one metre to the
    // right of everything the project holds (none: "0,000"); a roof window,
    // an opening or a chimney is proposed with its middle over the middle of
    // the largest roof face.
    void Vorschlagen(TCADBase& gebaeude, TCADBase* projekt);
    // The fields as numbers.
    double WertX() const;
    double WertY() const;
    double WertGamma() const;
    // Shows the dialog; true on OK.
    bool Execute(TCADBase& gebaeude, TCADBase* projekt);
    // The first entry into X explains the fields, for what is placed.
    void XEnter();
    int XEintritte() const { return m_xEintritte; }

    QLineEdit* X;
    QLineEdit* Y;
    QLineEdit* Gamma;
    TBitBtn* BitBtn1; // OK
    TBitBtn* BitBtn2; // Cancel
    TBitBtn* BitBtn3; // Help

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_xEintritte = 0;
    // What Execute places, while it runs.
    const TCADBase* m_objekt = nullptr;
};

// Runs the dialog in place of exec (tests); unset, exec serves.
extern std::function<int(TGebaeudePlatzierung&)> GebaeudePlatzierungExecHook;
// The hint of the first entry into X; unset: the hint dialog.
extern std::function<void(const QString& schluessel, const QString& text)> GebaeudePlatzierungHinweisHook;
