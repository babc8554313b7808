#pragma once
// The project options: name, number and subject of the current project,
// its roof-layer build-ups, the remembered variant values and the customer,
// site and architect addresses. The dialog edits the current project in
// place; texts and addresses are stored only on accept, layer and variant
// edits however the dialog closes.

#include "foundation/ui/BaseFormU.h"

#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class TSchichtenFrame;
class TVubBase;
struct TVorgangsinformation;

// Set by the converter hand-over: the next dialog opens on the layer page.
extern bool SchichtseiteAnfordern;

class TProjektoptionen : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TProjektoptionen(QWidget* parent = nullptr);
    ~TProjektoptionen() override;

    // Fills the dialog from the project's process record.
    void LeseVorgangsinformation(const TVorgangsinformation& info);
    // The address edits from the project's addresses.
    void AdressenAusProjekt();

    // --- the form's components ---
    QTabWidget* PageControl1;
    QWidget* TabSheet1;   // "&Allgemeine Angaben"
    QWidget* TabSheet2;   // "&Dachschichtaufbau"
    QWidget* TabSheet3;   // "gewählte Varianten"
    QWidget* TabSheet4;   // "Baustelleninformationen"
    QLineEdit* Edit1;
    QLineEdit* Edit6;
    TBitBtn* btnZumProjekt;
    QLineEdit* edBetreff;
    QPlainTextEdit* MBaustellenanschrift;
    QGroupBox* cbHistory;
    QTreeWidget* HistoryTree;
    TSchichtenFrame* TSchichtenFrame1;
    QListWidget* Varianten;
    QListWidget* Werte;
    TBitBtn* Button5;
    TBitBtn* Button6;
    TBitBtn* Button7;
    // Per group (Kunde, Lieferung, Architekt) and field in AdressFeldName order.
    std::array<QGroupBox*, 3> Gruppen{};
    std::array<std::array<QLineEdit*, 11>, 3> Adressfelder{};
    TBitBtn* Button1;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn5;
    TBitBtn* BitBtn6;

    // The handlers of the form.
    void Edit6Change();
    void btnZumProjektClick();
    void BitBtn1Click();
    void BitBtn6Click();
    void PageControl1Change();
    void Button1Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void VariantenFuellen();
    void VariantenButtonsAktualisieren();

    // "Name (allgemein)" or "Name (Datei)" for a remembered-variant key.
    static QString VariantenName(const QString& schluessel);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void FormCreate();
    bool FormClose(int result);
    void SchichtenZurueck();

    // The frame's collecting list of added demolition layers (not owning).
    std::unique_ptr<TVubBase> m_sammelListe;
    bool m_geschlossen = false;
    bool m_ersteAnzeige = true;
    QString m_baustelleGezeigt; // the site text as the memo showed it at opening
};

// "Dachschichtaufbau speichern": whether a layer build-up is saved (or
// deleted) for the first, the second or the third scope. 0 when cancelled.
class TPl2OrEindeck : public TNoxBaseForm {
    Q_OBJECT
public:
    TPl2OrEindeck(const QString& a, const QString& b, const QString& c, bool loeschen, QWidget* parent = nullptr);

    static int Frage(const QString& a, const QString& b, const QString& c, bool loeschen);

    QLabel* Label1;
    TBitBtn* Button1;
    TBitBtn* Button2;
    TBitBtn* Button3;
    TBitBtn* BitBtn1; // cancel
    TBitBtn* BitBtn2; // help
    int Ergebnis = 0;
};

// Tests and other windows that want to answer the dialogs themselves.
extern std::function<int(TProjektoptionen&)> ProjektoptionenExecHook;
extern std::function<int(TPl2OrEindeck&)> Pl2OrEindeckExecHook;
// The choice box of "Wert löschen": false when cancelled.
extern std::function<bool(const QString& caption, const QString& prompt, const QStringList& werte,
                          QString& gewaehlt)>
    WertAuswahlHook;
