#pragma once
// The supplier list "Lieferanten" over the file "Lieferer.stm": the tree of
// suppliers on the left, the editor of the focused one on the right, which
// in turn shows the editor of its focused address.

#include "foundation/ui/BaseFormU.h"
#include "trade/vubStammTypes.h"

#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

class TAdressenEditorForm : public QWidget, public TAdressEditorPanel {
    Q_OBJECT
public:
    explicit TAdressenEditorForm(const TVubAdresse& adresse, QWidget* parent = nullptr);
    TVubAdresse::TFelder Werte() const override;

    // The sixteen fields in the order of TVubAdresse::Felder; the remark is
    // EdBemerkung, the others line fields.
    std::array<QLineEdit*, TVubAdresse::FeldAnzahl - 1> Zeilen{};
    QPlainTextEdit* EdBemerkung = nullptr;
    // The fields as the form shows them, top to bottom and left to right.
    const std::vector<QWidget*>& Felder() const { return m_felder; }

signals:
    // "Name 1" as it is being typed; the address takes it only on closing.
    void Name1Geaendert(const QString& name);

private:
    std::vector<QWidget*> m_felder;
};

class TLieferantenEditorForm : public QWidget, public TLieferantEditorPanel {
    Q_OBJECT
public:
    explicit TLieferantenEditorForm(QWidget* parent = nullptr);
    ~TLieferantenEditorForm() override;

    void LadeLieferant(TVubSLieferant* lieferant);
    void UpdateLayout();
    void UpdateLoeschenButton();
    TLieferantEditorWerte Werte() const override;

    QLineEdit* EdLieferantennummer = nullptr;
    QLineEdit* EdKundennummer = nullptr;
    QTreeWidget* Tree = nullptr;
    QPushButton* AdresseNeu = nullptr;
    QPushButton* AdresseLoeschen = nullptr;
    QScrollArea* AdressBox = nullptr;
    QComboBox* cbPreisanfrageSystem = nullptr;
    QGroupBox* gbObis = nullptr;
    QLabel* LbServer = nullptr;
    QLineEdit* EdServer = nullptr;
    QLineEdit* EdProxy = nullptr;
    QLineEdit* EdMandant = nullptr;
    QLineEdit* EdBetrieb = nullptr;
    QLineEdit* EdBenutzer = nullptr;
    QLineEdit* EdPasswort = nullptr;
    QLineEdit* ArtFileName = nullptr;
    QGroupBox* gbSylvestrix = nullptr;
    QLineEdit* edExchangeFilePath = nullptr;
    QSpinBox* edTimeOut = nullptr;

    void AdresseNeuClick();
    void AdresseLoeschenClick();
    void cbPreisanfrageSystemChange();
    // The fields in the order they are shown, the open address's included:
    // the order Tab walks.
    std::vector<QWidget*> Felder() const;

signals:
    // The supplier's name (that of its main address) as it is being typed.
    void NameGeaendert(const QString& name);
    // Another address's fields are shown.
    void FelderGewechselt();

private:
    TVubSLieferant* m_lieferant = nullptr;
    // The rows of the online group: label and field, hidden together.
    std::vector<std::pair<QLabel*, QWidget*>> m_obisZeilen;
    class QGridLayout* m_obisRaster = nullptr;
    QWidget* m_artKnopf = nullptr;
    QWidget* m_austauschKnopf = nullptr;

    TVubAdresse* adresseVon(QTreeWidgetItem* item) const;
    void fokusWechsel(QTreeWidgetItem* neu, QTreeWidgetItem* alt);
    void zeigeGruppen();
};

class TLieferantenform : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TLieferantenform(QWidget* parent = nullptr);
    ~TLieferantenform() override;

    // Loads, shows modally, saves on OK; the chosen supplier or none.
    std::unique_ptr<TVubSLieferant> Execute();
    // The steps of Execute, for callers that run the dialog themselves.
    void Laden();
    std::unique_ptr<TVubSLieferant> Beenden(bool ok);

    QTreeWidget* Tree = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Neu"
    QPushButton* BitBtn2 = nullptr; // "Löschen"
    QPushButton* BitBtn3 = nullptr; // OK
    QPushButton* BitBtn4 = nullptr; // Cancel
    QScrollArea* EditorPanel = nullptr;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    // The supplier of the focused node, or none.
    TVubSLieferant* Fokussiert() const;
    // The open supplier editor, or none.
    TLieferantenEditorForm* Editor() const;

private:
    std::vector<std::unique_ptr<TVubSLieferant>> m_lieferanten; // in tree order
    TVubSLieferant* lieferantVon(QTreeWidgetItem* item) const;
    void fokusWechsel(QTreeWidgetItem* neu, QTreeWidgetItem* alt);
    void texteAuffrischen();
    void tabFolge();
};

// Sets the editor hooks of the supplier and address records.
void InstallLieferantenEditoren();
