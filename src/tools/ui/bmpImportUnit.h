#pragma once
// "Pixeldaten importieren": a developer's look at a scanned plan. Every
// pixel that differs from the background colour becomes a point; the scan
// runs column block by column block on the event loop.

#include "tools/BitmapScan.h"

#include <QDialog>
#include <QImage>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TCADBase;

class TBMPImportForm : public QDialog {
    Q_OBJECT
public:
    explicit TBMPImportForm(QWidget* parent = nullptr);
    ~TBMPImportForm() override;

    // Keeps the picture when the file reads; a missing or damaged one leaves none.
    void LoadBitmap(const QString& datei);
    void SetBild(const QImage& bild);
    void Button1Click();
    // Starts the scan; refused while one runs, with a message for a bad
    // tolerance or a picture too large.
    void BitBtn1Click();
    bool ScanLaeuft() const;
    TCADBase& Punkte() const { return *m_punkte[0]; }
    QRgb Hintergrundfarbe() const { return m_hintergrund; }

    QLabel* Image1;
    QWidget* PaintBox1;
    QLineEdit* Edit1; // "Abstand Rot +/-"
    QLineEdit* Edit2; // "Abstand Grün +/-"
    QLineEdit* Edit3; // "Abstand Blau +/-"
    QPushButton* Button1;
    QPushButton* BitBtn1;
    QLabel* ScannedPoints;
    QLabel* PanelCount;
    QLabel* LineCount;
    QLabel* PointCount;
    QProgressBar* ProgressBar1;
    QLabel* Doing;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScanSchritt();
    void ScanEnde(bool vollstaendig);
    void PaintBox1Paint();
    void Leeren();

    std::unique_ptr<TCADBase> m_punkte[3];
    QRgb m_hintergrund = qRgb(255, 255, 255);
    bool m_pickModus = false;
    QString m_datei;
    QImage m_bild;
    // The running scan: its picture, limits and next column.
    QImage m_scanBild;
    TScanToleranz m_toleranz;
    int m_naechsteSpalte = 0;
    int m_hoehe = 0;
    QTimer* m_timer;
};
