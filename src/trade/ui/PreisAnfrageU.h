#pragma once
// The price request: the articles of the LV as a request file for a
// supplier (optionally mailed), the supplier's offer read back, or the
// supplier's own system (online library, file exchange, IDS-Connect shop).
// Every channel writes its prices straight into the article items.

#include "foundation/ui/BaseFormU.h"
#include "trade/Angebotshilfen.h"

#include <QMessageBox>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QEventLoop;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TVubSLieferant;
class WholesalerApi;

// The dialogs the price request asks; tests replace them.
struct TPreisanfrageDialoge {
    // Save dialog: title, filter, proposed file name, extension; empty when cancelled.
    std::function<QString(QWidget*, const QString&, const QString&, const QString&, const QString&)> Speichern;
    std::function<QString(QWidget*, const QString&, const QString&)> Ordner;          // title, start folder
    std::function<QString(QWidget*, const QString&, const QString&, const QString&)> Oeffnen; // title, filter, start
    std::function<std::optional<QString>(QWidget*, const QString&, const QString&, const QStringList&)> Auswahl;
    std::function<std::optional<QString>(QWidget*, const QString&, const QString&)> Passwort; // caption, prompt
    std::function<void(QWidget*, QMessageBox::Icon, const QString&)> Hinweis;
    std::function<std::unique_ptr<TVubSLieferant>(QWidget*)> LieferantWaehlen;
};
TPreisanfrageDialoge& PreisanfrageDialoge();

// The wholesaler system the dialog uses; the one that is not available unless replaced.
WholesalerApi& PreisanfrageGrosshandel();
void SetPreisanfrageGrosshandel(WholesalerApi* api);

// How long a shop exchange waits for the basket, in ms (30 minutes; tests
// shorten it).
inline int IdsWartezeit = 30 * 60 * 1000;

class TPreisanfrageForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TPreisanfrageForm(QWidget* parent = nullptr);
    ~TPreisanfrageForm() override;

    void Execute(const TArtikelListe& artikel);
    // The steps of Execute without the modal run.
    void Vorbereiten(const TArtikelListe& artikel);
    void SetLieferant(std::unique_ptr<TVubSLieferant> lieferant);
    const TVubSLieferant* Lieferant() const { return m_lieferant.get(); }
    QStringList Meldungen() const;

    void Button1Click();
    void DateiClick(const QString& art);
    void X94Click();
    void BitBtn1Click();
    void reject() override;

    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QGroupBox* gbDatei = nullptr;
    QPushButton* btnExcel = nullptr;
    QPushButton* btnCsv = nullptr;
    QPushButton* btnPdf = nullptr;
    QPushButton* btnGaeb = nullptr;
    QPushButton* btnUgl = nullptr;
    QPushButton* btnEdifact = nullptr;
    QCheckBox* cbMail = nullptr;
    QPushButton* btnX94 = nullptr;

private:
    void Melde(const QStringList& zeilen);
    void Melde(const QString& zeile) { Melde(QStringList{zeile}); }
    void UebernommenMelden(int anzahl);
    void Grosshandel();
    void IdsAustausch();
    void Sperren(bool gesperrt);
    bool SchliessenErlaubt() const;

    TArtikelListe m_artikel;
    std::unique_ptr<TVubSLieferant> m_lieferant;
    QEventLoop* m_warten = nullptr;
    bool m_abbruch = false;
    // A request file was written or an offer read: the dialog has done its work.
    bool m_ergebnis = false;
};

// Installs the dialog behind the article page's "Preisanfrage ..." button;
// `projektdatei` names the main window's project file, where the file
// dialogs start.
void InstallPreisanfrageDialog(std::function<QString()> projektdatei);
