#pragma once
// Rating the program with an optional picture of the current project, and
// the weekly vote for the best customer project.

#include "online/Bewertung.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// The visible area of the drawing area as a 24-bit picture; none when the
// control is missing, hidden or smaller than 20 x 20 pixels.
QImage ErfasseProjektbild(QWidget* quelle);
// A downloaded picture, decoded within the reader's allocation limit.
QImage LadeProjektbild(const QString& datei);

// Inserts "Lirbo bewerten / Projekt zeigen ..." and "Projekt der Woche -
// abstimmen ..." at the position, once per menu; the picture source is
// stored on every call.
void AddBewertungMenue(QMenu* menue, int position, QWidget* bildquelle);
void OpenBewertung(QWidget* bildquelle);
void ShowVoting(QWidget* parent);

class TBewertungForm : public QDialog {
public:
    TBewertungForm(const QImage& bild, QWidget* parent = nullptr);
    TBewertungEingaben Eingaben() const;
    // "Abschicken".
    void SendBewertung();

    QCheckBox* BildSenden() const { return m_bildSenden; }
    QLabel* Bild() const { return m_bild; }
    QLabel* BildHinweis() const { return m_bildHinweis; }
    QButtonGroup* Sterne() const { return m_sterne; }
    QButtonGroup* Unterstuetzung() const { return m_unterstuetzung; }
    QCheckBox* Voting() const { return m_voting; }
    QLineEdit* EMail() const { return m_email; }

private:
    QImage m_bildOriginal;
    QButtonGroup* m_sterne = nullptr;
    QButtonGroup* m_unterstuetzung = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPlainTextEdit* m_unterstuetzungText = nullptr;
    QCheckBox* m_veroeffentlichen = nullptr;
    QCheckBox* m_bildSenden = nullptr;
    QLabel* m_bild = nullptr;
    QLabel* m_bildHinweis = nullptr;
    QLineEdit* m_titel = nullptr;
    QPlainTextEdit* m_besonderes = nullptr;
    QCheckBox* m_voting = nullptr;
    QCheckBox* m_interview = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_firma = nullptr;
    QLineEdit* m_ort = nullptr;
    QLineEdit* m_email = nullptr;
    QPushButton* m_abschicken = nullptr;
};

class TVotingForm : public QDialog {
public:
    explicit TVotingForm(QWidget* parent = nullptr);
    void LoadVotingRunden();
    QTreeWidget* Liste() const { return m_liste; }
    QLabel* Kopf() const { return m_kopf; }
    // The file the selected candidate's picture was stored in.
    QString BildDatei() const { return m_bildDatei; }

private:
    void ZeileGewaehlt();
    void Abstimmen();

    QLabel* m_kopf = nullptr;
    QTreeWidget* m_liste = nullptr;
    QLabel* m_bild = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_stimmen = nullptr;
    std::vector<TVotingZeile> m_zeilen;
    QString m_bildDatei;
};
