#pragma once
// The wish-and-error dialog: one at a time, not modal, on top of the other
// windows, fitted to the screen. It sends the report through the identified
// service call and then uploads the attachments in parts.

#include "foundation/Journal.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QButtonGroup;
class TAufnahmen;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TRueckmeldungForm : public QDialog {
public:
    // The open dialog, or none.
    static TRueckmeldungForm* Instanz();
    ~TRueckmeldungForm() override;
    // Opens the dialog with the kind ("wunsch", "fehler" or empty) chosen; an
    // open one is only restored and raised.
    static void ShowRueckmeldung(const QString& art);
    // Opens it prefilled as an error report; an open one is only raised and
    // nothing is added to it.
    static void ShowFehlerMelden(const QString& betreff, const QString& text, const QStringList& dateien);

    // The question whether other testers may read the report: mrYes (consent),
    // mrNo (without), anything else stops the send. Tests answer it here.
    static std::function<TModalResult(const QString& titel, const QString& text)> ZustimmungsFrage;

    void AnhangHinzufuegen(const QString& datei);
    // The sound and screen recordings of this report.
    TAufnahmen* Aufnahmen() const { return m_aufnahmen; }
    QStringList Anhaenge() const;
    // "Senden".
    void SendeRueckmeldung();
    // Fits the form to a work area of that height: larger on a tall one,
    // the text boxes lower on a low one, and what still does not fit scrolls.
    void Einpassen(int arbeitsflaeche);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Fitted again once shown: the mask style's title bar adds to the height.
    void showEvent(QShowEvent* event) override;

private:
    explicit TRueckmeldungForm(QWidget* parent);
    void Aufbauen();
    void AnBildschirmAnpassen();
    void SetArt(const QString& art);
    void AktualisiereAnhangInfo();
    void DateiAnhaengenClick();
    void EntfernenClick();
    void ZeigeArtHinweis();
    void BringNachVorn();

    QRadioButton* m_wunsch = nullptr;
    QRadioButton* m_fehler = nullptr;
    QButtonGroup* m_art = nullptr;
    QLineEdit* m_titel = nullptr;
    QLabel* m_beschreibungHinweis = nullptr;
    QPlainTextEdit* m_beschreibung = nullptr;
    QPlainTextEdit* m_links = nullptr;
    QLabel* m_anhangInfo = nullptr;
    QListWidget* m_anhaenge = nullptr;
    QCheckBox* m_zustimmung = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_email = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_inhalt = nullptr;
    bool m_eingepasst = false;
    class QScrollArea* m_rollen = nullptr;
    // The height the form would take unscrolled.
    int natuerlicheHoehe() const;
    QPushButton* m_senden = nullptr;
    QPushButton* m_abbrechen = nullptr;
    QPushButton* m_ton = nullptr;
    QPushButton* m_bildschirm = nullptr;
    TAufnahmen* m_aufnahmen = nullptr;
    bool m_sendetGerade = false;

    static QPointer<TRueckmeldungForm> s_instanz;
};

// Installs the dialog for the online services.
void InstallRueckmeldungDialog();
