#pragma once
// The insulation launcher's one dialog: the logos of four insulation makers;
// a click starts the main program with that maker's data pool and waits for
// it, hidden, then ends with its exit code. A maker whose pool is not
// installed is crossed out and cannot be chosen.
//
// Only Qt: the launcher shares no code with the main program.

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QString>
#include <functional>

struct THersteller {
    QString Schluessel; // folder beside the launcher and name of its pool
    QString Name;       // what the logo says
    QSize Groesse;
    QPoint Ort;
    QRgb Farbe;
};
// The four makers, in the order of Image1 to Image4.
const QList<THersteller>& Hersteller();

// The picture with a red circle (a quarter of the smaller side as radius,
// pen 6) and a bar at 45° through it.
QImage Durchstreichen(const QImage& logo);
// A maker's logo as the build ships it.
QImage HerstellerLogo(const THersteller& h);

class TBild : public QLabel {
public:
    TBild(const QString& name, QWidget* parent);
    std::function<void()> Klick;
    std::function<void()> Bewegt;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

class TForm1 : public QDialog {
public:
    // ordner: the launcher's own folder (with or without a trailing "/").
    explicit TForm1(const QString& ordner, QWidget* parent = nullptr);

    // The error box of a failed start; tests read it here.
    static std::function<void(QWidget* parent, const QString& text)> FehlerAnzeigen;
    // Ends the launcher with the child's exit code (QCoreApplication::exit
    // unless replaced).
    static std::function<void(int code)> Beenden;

    // The main program and its one argument for the maker.
    QString Hauptprogramm() const;
    QString Poolpfad(const QString& schluessel) const;
    // Starts the main program, waits for its end and ends the launcher;
    // a failed start shows why and leaves the choice open.
    void StartMainProgram(const QString& schluessel);
    void MarkMissingMakers();
    TBild* Bild(int i) const { return m_bilder.value(i); }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void MarkMissingMaker(TBild* bild);

    QString m_ordner;
    QList<TBild*> m_bilder;
};
