#pragma once
// "Einzelflächen Eingabe": one sample plane of every single-plane kind, the
// focused plane edited in an embedded value editor with a labelled sketch and
// a preview of its face, and the copies the user creates.

#include "foundation/ui/BaseFormU.h"
#include "tools/SimplePlanes.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QIcon;
class QSplitter;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TWidgetFelder;

// The value editor of a triangle or quadrilateral: the known-value list and
// one label and field per value, each pair tagged with the value index.
class TSPWertEditorForm : public QWidget {
    Q_OBJECT
public:
    TSPWertEditorForm(TSimplePlane& plane, QWidget* parent);
    ~TSPWertEditorForm() override;
    QComboBox* cbKnownValues;
    TSimplePlane& Plane;
    // The value index of the field that has the focus; -1 when none.
    int Markiert = -1;
    void BekannteWerteChange();
    std::function<void()> NeuZeichnen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<TWidgetFelder> m_felder;
    std::vector<const TWertRec*> m_zeilen;
};

// The list picture of a plane kind.
QIcon PlaneSymbol(TSimplePlaneType typ);

// The sketch of a plane kind into the rectangle; `markiert` a value index or -1.
void DrawSkizze(const TSimplePlane& plane, QPainter& p, const QRect& rect, int markiert);

class TEinzelflaechenform : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TEinzelflaechenform(QWidget* parent = nullptr);
    ~TEinzelflaechenform() override;

    QTreeWidget* PossiblePlanes;
    QTreeWidget* PlanesTree;
    QWidget* pbsymb;
    QWidget* pbPreview;
    QWidget* Panel7;
    TBitBtn* BitBtn1; // "Fläche erzeugen"
    TBitBtn* BitBtn2;

    // The plane of a node.
    TSimplePlane* PlaneVon(QTreeWidgetItem* item) const;
    void PossiblePlanesFocusChanged(QTreeWidgetItem* item);
    void PossiblePlanesChange();
    void BitBtn1Click();
    // The created planes, in order.
    std::vector<TSimplePlane*> ErzeugtePlanes() const;
    TSimplePlane* Bearbeitet() const { return m_bearbeitet; }
    TSPWertEditorForm* Editor() const { return m_editor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zeichneVorschau(QWidget& box);
    void beenden();
    std::vector<std::unique_ptr<TSimplePlane>> m_muster, m_erzeugt;
    TSimplePlane* m_bearbeitet = nullptr;
    TSPWertEditorForm* m_editor = nullptr;
    // The free plane's editor over the whole right-hand side, and its picture.
    QWidget* m_frei = nullptr;
    QWidget* m_freiBild = nullptr;
    QSplitter* m_rechts = nullptr;
};

// Runs the dialog in place of exec (tests); unset, exec serves.
extern std::function<int(TEinzelflaechenform&)> EinzelflaechenExecHook;
