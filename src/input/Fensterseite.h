#pragma once
// The roof-window page: maker, type and size from the window tables, the
// window's sizes, light area and pitch ranges, the small 3-D sketch, and the
// two buttons that take a window from a maker's article data.

#include "building/Dachfenstertabelle.h"
#include "foundation/GuidCompat.h"

#include <QObject>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TFensterbild;
class TVubLeistung;

// The article choice of the roof-window assistant: shows the maker's window
// articles of the group and runs the chosen one's variant choice; the
// article once it is confirmed, else none. Until the assistant installs it
// the article buttons stay disabled.
extern std::function<TVubLeistung*(const TGUID& gruppe)> FensterArtikelWahlHook;

class TFensterseite : public QObject {
public:
    // Builds the page's controls into the page; the tables are the program's
    // unless given.
    explicit TFensterseite(QWidget* seite, const TDachfenstertabelle* tabelle = nullptr);

    void ComboBox1Change();
    void ftypboxChange();
    void ComboBox2Change();
    // On every show: the article buttons follow the hook; a damaged table is
    // told once.
    void Gezeigt();

    // "Dachfenster %s %s" of maker and size.
    QString Fenstername() const;

    QComboBox* ComboBox1 = nullptr;
    QComboBox* ftypbox = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* fb = nullptr;
    QLineEdit* fh = nullptr;
    QLineEdit* fqm = nullptr;
    QLabel* lichtf = nullptr;
    QLabel* neigber = nullptr;
    QLabel* neigbar = nullptr;
    QPushButton* OrviaAssistentBtn = nullptr;
    QPushButton* LukraAssistentBtn = nullptr;
    QWidget* PaintFenster = nullptr;
    // The maker's picture, or the chosen type opening in the roof.
    TFensterbild* Fensterbild = nullptr;

private:
    const TFensterhersteller* hersteller() const;
    void typFuellen(const TFensterhersteller& h, int typ);
    void bildWaehlen();
    const TDachfenstertabelle& m_tabelle;
    bool m_fehlerGezeigt = false;
};
