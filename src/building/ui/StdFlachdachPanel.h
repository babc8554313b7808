#pragma once
// The property panel of a standard flat roof: the general group (deck
// height, name, two hints, the inner roof area), a plan preview with a
// length field on every wall and, for the wall being edited, its kind and
// measures. The panel is one widget over the whole parent page; building a
// new panel into the page frees the previous one with all its controls.

#include <QWidget>

#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class TLabeledComboBox;
class TLabeledEdit;
class TPaintPanel;
class TStdFlachdach;
class TStdFlachdachWand;

class TStdFlachdachPanel : public QWidget {
    Q_OBJECT
public:
    // The controls of one wall, in the order of its group.
    struct Wandsteuerung {
        TStdFlachdachWand* Wand = nullptr;
        QLineEdit* LaengenFeld = nullptr;
        QGroupBox* Eigenschaftsgruppe = nullptr;
        TLabeledComboBox* Wandtyp = nullptr;
        TLabeledEdit* Attikahoehe = nullptr;
        TLabeledEdit* Attikabreite = nullptr;
        TLabeledEdit* Ortgangblende = nullptr;
        TLabeledComboBox* Rinnentyp = nullptr;
        TLabeledComboBox* Rinnengroesse = nullptr;
        TLabeledEdit* Anschlusshoehe = nullptr;
        TLabeledEdit* Wandhoehe = nullptr;
        TLabeledComboBox* Randausbildung = nullptr;
        TLabeledEdit* AttikahoeheBelag = nullptr;
        QPushButton* FuerAlle = nullptr;
    };

    ~TStdFlachdachPanel() override;

    TStdFlachdach* Vorlage() const { return m_vorlage; }
    TPaintPanel* Vorschau() const { return m_vorschau; }
    QWidget* Seitenpanel() const { return m_seitenpanel; }
    QLabel* FlaechenAnzeige() const { return m_flaechenAnzeige; }
    QLineEdit* OberkanteFeld() const { return m_oberkante; }
    QLineEdit* NameFeld() const { return m_name; }
    const std::vector<Wandsteuerung>& Waende() const { return m_waende; }

    void ZeigeInnenflaeche();
    // Keeps every length field centred on its wall, inside the preview.
    void PlatziereLaengenfelder();

    // The handlers, callable as the controls call them.
    void OberkanteChange();
    void NameChange();
    void LaengeChange(int wand);
    void LaengeEnter(int wand);
    void WandtypChange(int wand);
    void FuerAlleAnwenden(int wand);

private:
    friend TStdFlachdachPanel* BuildEditPanel(TStdFlachdach&, QWidget*, std::unique_ptr<TStdFlachdach>);
    TStdFlachdachPanel(TStdFlachdach& vorlage, QWidget* parent, std::unique_ptr<TStdFlachdach> besitz);

    void baue();
    void ordneSeitenpanel();
    void erzeugeWandsteuerung(TStdFlachdachWand& wand);
    void vorschauPaint(QPainter& painter);
    void vorschauResize();
    void zeigeLaengen(int ausser);
    bool eventFilter(QObject* watched, QEvent* event) override;

    TStdFlachdach* m_vorlage;
    std::unique_ptr<TStdFlachdach> m_besitz;
    QWidget* m_seitenpanel = nullptr;
    QGroupBox* m_allgemein = nullptr;
    QLineEdit* m_oberkante = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_flaechenAnzeige = nullptr;
    QSplitter* m_splitter = nullptr;
    TPaintPanel* m_vorschau = nullptr;
    std::vector<Wandsteuerung> m_waende;
};

// Builds the panel of the template into the parent page, over the page's
// other controls (they are hidden); a panel built before is freed. With
// besitz the panel owns the template (a copy of a project's building).
// Nothing is built while the template is busy: none then.
TStdFlachdachPanel* BuildEditPanel(TStdFlachdach& vorlage, QWidget* parent,
                                   std::unique_ptr<TStdFlachdach> besitz = nullptr);
// The panel built into the page, or none.
TStdFlachdachPanel* PanelDerSeite(QWidget* seite);
