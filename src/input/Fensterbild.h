#pragma once
// The picture of the roof-window page: for Lukra the maker's picture, for
// ORVIA the chosen type opening and closing in the roof, so the roofer sees
// how the sash moves. Drawn in code; no picture files.

#include <QWidget>

#include <optional>

class QTimer;

// How a sash opens; the maker's picture shows a closed window and the name.
enum class TFensteroeffnung { Herstellerbild, Schwing, KlappSchwing, Ausstieg, Balkon };

// The picture of ORVIA type 0 .. 5; the later types keep the picture shown before.
std::optional<TFensteroeffnung> OrviaTypbild(int typ);

class TFensterbild : public QWidget {
public:
    explicit TFensterbild(QWidget* parent = nullptr);

    void SetOeffnung(TFensteroeffnung art, const QString& hersteller = QString());
    TFensteroeffnung Oeffnung() const { return m_art; }
    // 0 closed .. 1 fully open; the timer moves it while the picture is shown.
    void SetStellung(double s);
    double Stellung() const { return m_stellung; }
    bool Laeuft() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void schritt();
    TFensteroeffnung m_art = TFensteroeffnung::Herstellerbild;
    QString m_hersteller;
    double m_stellung = 0;
    int m_takt = 0;
    QTimer* m_timer;
};
