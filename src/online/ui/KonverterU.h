#pragma once
// The converter dialog: turns the open project's XML into DXF, IFC4 and GAEB
// files beside it, or a DXF drawing into project XML, online or locally.

#include "online/Konverter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TKonverterForm : public QDialog {
public:
    TKonverterForm(const QString& eingabe, QWidget* parent);

    // The project XML of a converted drawing; empty when none.
    QString Ergebnisdatei() const { return m_ergebnis; }
    // The user asked for the roof-layer choice and the LV first.
    bool LVAnfordern() const { return m_lvAnfordern; }

    QString GetImportFormat() const;
    void AktualisiereKonverterKnoepfe();
    void KonvertierenKlick();

private:
    void KonvertiereProjekt();
    void KonvertiereDxf();
    void Status(const QString& text);

    QString m_ergebnis;
    bool m_lvAnfordern = false;
    QLineEdit* m_eingabe = nullptr;
    QGroupBox* m_zielformate = nullptr;
    QCheckBox* m_dxf = nullptr;
    QCheckBox* m_ifc = nullptr;
    QCheckBox* m_gaeb = nullptr;
    QComboBox* m_gaebFormat = nullptr;
    QLabel* m_hinweis = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_konvertieren = nullptr;
};

// True when the project XML file's text holds "<LVDaten".
bool HatLVDaten(const QString& datei);
// The converter road: preparation, dialog, then opening and LV as asked.
void KonverterAusfuehren(const TKonverterDienste& dienste);
// Tests reachability first, then the road above.
void ShowKonverterDialog(const TKonverterDienste& dienste);
// Installs the dialog for the main window's menu.
void InstallKonverterDialog();
