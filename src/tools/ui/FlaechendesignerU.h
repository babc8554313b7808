#pragma once
// "Flächendesigner": the outline of one area corrected corner by corner with
// site measures (the two edge lengths at a corner, the check measure across
// it and its inner angle), drawn flat with the starting outline in grey.

#include <QDialog>
#include <QRect>
#include <QRectF>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QScrollBar;
class TFlaeche;
class TPunkt;

class TFlaechenDesignerForm : public QDialog {
    Q_OBJECT
public:
    explicit TFlaechenDesignerForm(QWidget* parent = nullptr);
    ~TFlaechenDesignerForm() override;

    // Modal; true on OK, the result then holds the confirmed outline. The
    // drawing's view state is the designer's while it runs and comes back
    // on every way out.
    bool Execute(TFlaeche& flaeche);
    TFlaeche* Ergebnis() const { return m_ergebnis.get(); }

    void edL1Exit();
    void edL2Exit();
    void edKMExit();
    void edIWExit();
    // "Fläche übernehmen": the grey outline becomes the current one.
    void Button1Click();
    void WaehleEcke(TPunkt* p);
    void Einpassen();
    void FormMouseWheelDown(QPoint maus);
    void FormMouseWheelUp(QPoint maus);

    // Where the label of the segment a b lies in the paint box: beside the
    // segment on the side of the work copy, so an edge along the box's
    // border keeps it inside.
    QRectF MassTextRahmen(const TPunkt& a, const TPunkt& b, const QString& text) const;

    TFlaeche* Arbeitskopie() const { return m_arbeit.get(); }
    TFlaeche* Referenzkopie() const { return m_referenz.get(); }
    TPunkt* Ecke() const { return m_p; }

    QLineEdit* edL1;
    QLineEdit* edL2;
    QLineEdit* edKM;
    QLineEdit* edIW;
    QWidget* pb;
    QScrollBar* HorzScroll;
    QScrollBar* VertScroll;
    QPushButton* BitBtn1; // OK
    QPushButton* Button1; // "Fläche übernehmen"
    QPushButton* BitBtn2; // Cancel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a field shows of a length or angle: to the thousandth, as typed on site.
    static QString Anzeige(double wert);
    // The field still reads what it was given: nothing to move.
    static bool Unveraendert(const QLineEdit* feld, double jetzt);
    // The label's font, its turn and its place beside the segment (baseline left end).
    struct MassTextLage {
        QPointF mitte;
        double winkel = 0;
        QPointF start;
    };
    MassTextLage Lage(const TPunkt& a, const TPunkt& b, const QString& text) const;
    // The field's number, else a message and the current values again.
    bool Lesen(QLineEdit* feld, double& wert);
    // False, after the message, when the two corners coincide.
    bool Verschieden(const TPunkt* a, const TPunkt* b);
    // The moved corner to the field's distance from von, on the line through both.
    void Strecke(QLineEdit* feld, TPunkt* von, TPunkt* bewegt);
    void Zoomen(QPoint maus, double neu);
    void pbPaint();
    void ZeichneMassText(class QPainter& painter, const TPunkt& a, const TPunkt& b, const QString& text);
    void ZoomAufRechteck(QPoint ende);
    QRect Zeichenrechteck() const;

    std::unique_ptr<TFlaeche> m_referenz, m_arbeit, m_ergebnis;
    TPunkt* m_p = nullptr;
    TPunkt* m_v = nullptr;
    TPunkt* m_n = nullptr;
    QRect m_zoomRechteck;
    QPoint m_mausDown, m_panStart;
};

// Runs the designer in place of exec (tests); unset, exec serves.
extern std::function<int(TFlaechenDesignerForm&)> FlaechenDesignerExecHook;
