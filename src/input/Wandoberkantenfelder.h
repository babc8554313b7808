#pragma once
// The wall-top fields of the roof-shape pages: beside each eaves height a
// field with the height where the outer wall meets the roof plane; typing a
// wall top sets the eaves height back and recalculates the page.

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;
class TDachrechner;

// The property of a field or label that is bold for a reason of its own
// (differing wall tops), whatever row has the focus.
inline constexpr const char* EigenesFett = "EigenesFett";

class TWandOK : public QObject {
public:
    struct Seite {
        QLineEdit* Ueberstand;
        QLineEdit* Neigung;
        QString Name;
    };
    TWandOK(QLineEdit* traufe, QLineEdit* ueberstand, QLineEdit* neigung, QLineEdit* feld, QLabel* label,
            TDachrechner& rechner);

    // The sides of a page with several overhangs and pitches; the first is current.
    void SetzeSeiten(std::vector<Seite> seiten, const QString& labelformat);
    void Aktualisieren();
    void Seitenpruefung();

    QLineEdit* Feld() const { return m_feld; }
    QLabel* Label() const { return m_label; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void quelleGeaendert(QObject* sender);
    void verlassen();
    QLineEdit* m_traufe;
    QLineEdit* m_ueberstand;
    QLineEdit* m_neigung;
    QLineEdit* m_feld;
    QLabel* m_label;
    TDachrechner& m_rechner;
    QString m_eingang;
    bool m_busy = false;
    std::vector<Seite> m_seiten;
    QString m_labelformat;
    int m_aktuell = 0;
};

// The records of the page (eaves, overhang and pitch field names and the
// first record's label); none for pages without wall tops.
struct TWandOKDef {
    const char* Traufe;
    const char* Ueberstand;
    const char* Neigung;
};
std::vector<TWandOKDef> WandOKFelder(int seite);

// Adds the page's wall-top fields into the field grid (once, when the page
// is built) from the row on: one row per row of eaves fields, each field
// under its eaves field. The number of rows taken.
int WandoberkantenAnlegen(int seite, QWidget* blatt, QGridLayout* raster, int ersteZeile, TDachrechner& rechner);
