#pragma once
// The variant dialog: one row per variant list of a Leistung with the
// allowed variants (pictures and names), the Leistung's picture, long text,
// maker links, linked documents and accessories, and a field for a variant
// code with completion. It shows itself only when something is left to
// choose and remembers the choices per variant list afterwards.

#include "datapool/vubAustausch.h"
#include "foundation/ui/BaseFormU.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QTabWidget;
class QToolButton;
class TCADBase;
class TLeistungGetVariantsForm;
class TVubBase;
class TVubLeistung;
class TVubVariant;
class TVubVariantList;

// The picture of a variant in the lists: its own, else for an execution the
// main picture of its linked Leistung; a null image for none.
QImage VariantBild(const TVubVariant* variant);

// The variants of one row: items with pictures, of variable height.
class TVariantenCombo : public QComboBox {
    Q_OBJECT
public:
    TVariantenCombo(TLeistungGetVariantsForm* form, QWidget* parent);
    TVubVariant* Variant(int index) const;
    // 0 for a single item, else the first item whose variant has the flag; -1 for none.
    int IndexWithFlag(int flag) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TLeistungGetVariantsForm* m_form;
};

class TVariantenDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TVariantenDelegate(TLeistungGetVariantsForm* form, TVariantenCombo* combo);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TLeistungGetVariantsForm* m_form;
    TVariantenCombo* m_combo;
};

class TLeistungGetVariantsForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TLeistungGetVariantsForm(QWidget* parent = nullptr);
    ~TLeistungGetVariantsForm() override;

    // True: go on with the chosen variants (in the Leistung's choice).
    // Remembered choices may be none. Raises what the pre-script or the
    // choice raise (after logging it).
    bool Execute(TVubLeistung* leistung, TVariantChoices* werte, bool immerZeigen, TCADBase* takeOff,
                 bool mitInfoFeldern);

    struct TZeile {
        QComboBox* VCombo = nullptr;
        TVariantenCombo* WCombo = nullptr;
    };

    QFrame* Panel1;
    QLabel* Label3;
    QLabel* Label4;
    QPlainTextEdit* LangtextInfo;
    QLabel* Preview;
    QToolButton* Image1;
    QToolButton* Image2;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;
    QLineEdit* HANEdit;
    QScrollArea* ScrollBox1;
    QWidget* ScrollInhalt;
    QLabel* Label1;
    QLabel* Label2;
    QFrame* KurztextPanel;
    QLabel* Label5;
    QLineEdit* edKurztext;
    QFrame* InfoPanel = nullptr;
    QTabWidget* InfoSeiten = nullptr;

    TVubLeistung* Leistung = nullptr;
    TVariantChoices* Werte = nullptr;
    // The remembered choices whose first name is not blank.
    TVariantChoices MitWerten;
    QList<TZeile> Zeilen;
    bool AuswahlNoetig = false;
    bool Angezeigt = false;
    bool Beschaeftigt = false;
    qint32 Schritt = 0;
    std::unique_ptr<TVubBase> InfoGruppen;

    void VComboChange(int row);
    void WComboChange(int row);
    // Whether a row is visible.
    bool UpdateLayout();
    void FocusNext(int from);
    void Image1Click();
    void Image2Click();
    void Label3MouseDown();
    // The height of an item of the combo and its drawing.
    int WComboMeasureItem(const TVariantenCombo& combo, int index, const QFontMetrics& metrics) const;
    void WComboDrawItem(QPainter& painter, const TVariantenCombo& combo, int index, const QRect& rect, bool selected,
                        bool offeneListe) const;

    static int DefaultIndex(const TVariantenCombo& combo);
    static int MarkedIndex(const TVariantenCombo& combo);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    void buildRows();
    void fillWCombo(int row, TVubVariantList* list, bool addToWorkingLists);
    void selectDefault(int row);
    void placeRows();
    void setClientHeight();
    void rebuildInfoPanel();
    void showPictures();
    // Keys of the code field and the row combos, clicks on Label3.
    bool filterEvent(QObject* watched, QEvent* event);
    bool edKurztextKeyPress(QKeyEvent* event);
    void SyncCombosToChoice();
    int rowOf(const QObject* combo) const;
    TVubVariantList* listOf(int row) const;
    bool hasRememberedValue(const TVubVariantList* list) const;
    int nextFocusRow(int from) const;
    void queueFocusNext(int from);
    void movePointerToOk();
    void storeChoices();
    // Logs the exception after where, shows its message once per dialog
    // (later: from the event loop, for faults while painting).
    void fault(const QString& where, const std::exception& e, bool later = false) const;
    QString stage(const char* text) const;
    int rowsBottom() const;
    QString link(bool pdf) const;

    QObject* m_filter;
    bool m_mitInfoFeldern = false;
    int m_lastFocused = -1;
    int m_focusRound = 0;
    mutable bool m_faultShown = false;
};

// The current variant dialog while one runs; none otherwise.
extern TLeistungGetVariantsForm* AktuellerVariantenDialog;

// Installs the variant dialog as the model's hook, and removes it.
void LeistungGetVariantsInitialization();
void LeistungGetVariantsFinalization();
