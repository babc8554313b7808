#pragma once
// The windows of the slate settings dialogs: one form on the base form per
// covering kind, showing its model's fields. Each handler of the model
// runs when its control is left or changed, and the form then shows the
// model again. The pictures are drawn here.

#include "foundation/ui/BaseFormU.h"

#include <QPixmap>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
struct TAuswahlFeld;

class TSchieferForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TSchieferForm(const QString& caption, QWidget* parent = nullptr);

    // One labelled row; the handler runs on leaving or choosing.
    QLineEdit* Feld(const QString& label, QString& text, bool nurLesen, std::function<void()> verlassen = {},
                    std::function<void()> betreten = {});
    QComboBox* Auswahl(const QString& label, TAuswahlFeld& feld, std::function<void()> gewaehlt = {});
    // The picture beside the rows, drawn again after every handler.
    void Bild(std::function<QPixmap()> zeichnen);
    // OK and Cancel below the rows; modal; true for OK.
    bool Ausfuehren(bool mitAbbrechen = true);
    // Shows the model's values in the controls.
    void Anzeigen();

private:
    void handler(const std::function<void()>& f);

    struct TZeile {
        QLineEdit* Edit = nullptr;
        QString* Text = nullptr;
        QComboBox* Combo = nullptr;
        TAuswahlFeld* Feld = nullptr;
    };
    std::vector<TZeile> m_zeilen;
    QLabel* m_bild = nullptr;
    std::function<QPixmap()> m_zeichnen;
    bool m_zeigt = false;
    int m_oben = 12;
};

// The slate stone of a covering kind as a small picture: 0 Altdeutsch
// (variant: 0 normal, 1 sharp, 2 blunt cut), 1 Universal, 2 Schuppen,
// 3 Rechteck (0 Rechteck, 1 Coquettes, 2 Octogones), 4 Spitzwinkel.
QPixmap SchieferBild(int art, int variante);

void SchieferFormenInitialization();
void SchieferFormenFinalization();
