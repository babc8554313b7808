#pragma once
// The usage history window: what the server holds of this installation's
// usage records, loaded on opening and on "Aktualisieren", filtered and
// sorted here. Non-modal; it frees itself when closed.

#include "trade/VerwendungVerlauf.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TVerlaufForm : public QDialog {
public:
    TVerlaufForm(const QString& art, const QString& schluessel, const QString& titel, QWidget* parent = nullptr);

    void Laden();
    void ListeFuellen();
    void KopfKlick(int spalte);

    QString FilterArt, FilterSchluessel;
    std::vector<TVerlaufZeile> Zeilen;
    std::vector<int> Gezeigt;
    int SortSpalte = vsDatum;
    bool SortAbsteigend = true;
    QString Fehler;
    // Beside the rows when the server could not be asked.
    QString Hinweis;

    QLineEdit* Suche = nullptr;
    QComboBox* ArtListe = nullptr;
    QComboBox* ProjektListe = nullptr;
    QComboBox* HaendlerListe = nullptr;
    QComboBox* ZeitraumListe = nullptr;
    QCheckBox* NurDieser = nullptr;
    QTreeWidget* Liste = nullptr;
    QLabel* Status = nullptr;
    QPushButton* Aktualisieren = nullptr;
    QPushButton* Schliessen = nullptr;

private:
    void AuswahlFuellen(QComboBox* box, const QStringList& werte);
};

// Opens the window (all arguments may be empty) and loads it.
TVerlaufForm* ShowVerwendungVerlauf(const QString& art = QString(), const QString& schluessel = QString(),
                                    const QString& titel = QString());
