#pragma once
// The knowledge search window: hits appear while typing, filter boxes for
// the two academies and the three levels, ticked hits go to the history.

#include "online/AkademieSuche.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class TAkademieSucheForm : public QDialog {
public:
    explicit TAkademieSucheForm(QWidget* parent = nullptr);
    ~TAkademieSucheForm() override;

    // The one window, created when none is shown.
    static TAkademieSucheForm* Instanz();
    static TAkademieSucheForm* Vorhanden() { return s_instanz.data(); }

    void SucheStarten(const QString& text, bool explizit);
    // The result of a search thread; older generations are dropped.
    void ErgebnisUebernehmen(const TSuchErgebnis& e);
    void ListeFuellen();
    void Merken();
    void Oeffnen();

    quint32 Generation() const { return m_generation; }
    QLineEdit* Suchfeld() const { return m_suchfeld; }
    QTreeWidget* Liste() const { return m_liste; }
    QLabel* Status() const { return m_status; }
    QPushButton* MerkenButton() const { return m_merken; }
    QCheckBox* Filter(int i) const { return m_filter[i]; }
    QTimer* Timer() const { return m_timer; }
    const TTrefferListe& Angehakt() const { return m_angehakt; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextGeaendert();
    void Suchen();
    void ZuKurz();
    void Angekreuzt(QTreeWidgetItem* item);
    void MerkenCaption();
    void Schliessen();

    static QPointer<TAkademieSucheForm> s_instanz;
    quint32 m_generation = 0;
    TTrefferListe m_treffer;
    QString m_text, m_gesucht, m_fehler;
    bool m_hatErgebnis = false;
    TTrefferListe m_angehakt;
    bool m_aktualisiert = false;
    QTimer* m_timer = nullptr;
    QLineEdit* m_suchfeld = nullptr;
    QTreeWidget* m_liste = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_merken = nullptr;
    QCheckBox* m_filter[5] = {};
};

// Opens a hit or entry: academy videos through the access set-up, other
// addresses as http or https only.
void OeffneAkademieZiel(const QString& ziel);

// Installs the search window, the bookmark list, the contact input box and
// the news dialog for the online services.
void InstallAkademieFenster();
