#pragma once
// The layer build-up frame: the layer files below the layer folder as a
// picture tree, and the project's two build-ups (demolition and new
// covering) that layers are added to by button or by dropping, moved,
// renamed, removed and given a new standard position; the standard
// build-up is saved to and loaded from ".std" files.

#include <QFrame>
#include <QList>
#include <QMimeData>
#include <functional>
#include <memory>

class QAction;
class QDragMoveEvent;
class QDropEvent;
class QGroupBox;
class QMenu;
class QPushButton;
class QToolButton;
class TBaseVirtualTree;
class TQivPersistent;
class TSchichtItem;
class TVirtualNode;
class TVirtualStringTree;
class TVubBase;
class TVubSchicht;

// What a drag from one of the frame's trees carries: the source tree and the
// data of the dragged node. Only drags of this process carry it.
class TSchichtenMimeData : public QMimeData {
public:
    TSchichtenMimeData(TBaseVirtualTree* quelle, void* daten);
    static QString Format() { return QStringLiteral("application/x-hubrin-schichtknoten"); }
    TBaseVirtualTree* Quelle;
    void* Daten;
};

// Where over a build-up a drop would go: nowhere (below the last row),
// above, onto or below a node.
enum class TDropModus { Nirgends, Oberhalb, Auf, Unterhalb };

class TSchichtenFrame : public QFrame {
    Q_OBJECT
public:
    explicit TSchichtenFrame(QWidget* parent = nullptr);
    ~TSchichtenFrame() override;

    // Fills the frame; the caller keeps the lists and reads the result back
    // from the layers of the two build-up trees, in order (and owns the
    // layers added here once it does).
    void SetSchichtaufbau(TQivPersistent* abrissListe, TQivPersistent* neuListe, TQivPersistent* sammelListe);
    void ClearSchichtenTree();
    // The owner has taken the layers over: empties both build-up trees and
    // forgets the layers made here, freeing none, so that the trees never
    // show a layer the owner may free.
    void SchichtaufbauAbgeben();

    QGroupBox* GroupBox1;
    TVirtualStringTree* AbrissBox;
    QMenu* PopupMenu1;
    QAction* Lschen1;
    QGroupBox* GroupBox2;
    TVirtualStringTree* NeuBox;
    QMenu* PopupMenu2;
    QAction* Lschen2;
    QFrame* Panel3;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QFrame* Panel4;
    QToolButton* Button1;
    QToolButton* Button2;
    QToolButton* BtnUp;
    QToolButton* BtnUp2;
    QToolButton* BtnDn;
    QToolButton* BtnDn2;
    QToolButton* BtnKill;
    QToolButton* BtnKill2;
    QToolButton* BitBtn4;
    TVirtualStringTree* SchichtenTree;

    QString SchichtenRoot;
    TVubSchicht* NeueSchicht = nullptr;
    TVirtualNode* VorwahlKnoten = nullptr;
    TQivPersistent* SammelListe = nullptr;
    TQivPersistent* AbrissListe = nullptr;
    TQivPersistent* NeuListe = nullptr;
    std::function<void(TSchichtenFrame*)> OnEindeckungGeloescht;
    // Runs at the start of every guarded stage of Button1Click with the
    // stage's text; a test makes a stage fail by throwing from it.
    std::function<void(const QString& stufe)> VorStufe;

    // sender: Button1 or AbrissBox for the demolition build-up, Button2 or
    // NeuBox for the new covering.
    void Button1Click(QObject* sender);
    void BtnUpClick(QObject* sender);
    void BtnKillClick();
    void BtnKill2Click();
    void Lschen1Click() { BtnKillClick(); }
    void Lschen2Click() { BtnKill2Click(); }
    void BitBtn4Click();
    void Button3Click();
    // sender: Button4 saves, Button5 deletes.
    void Button4Click(QObject* sender);
    // A drop of source's node onto target before or after ziel (none: at the end).
    void DropOn(TBaseVirtualTree* target, TVirtualNode* ziel, bool oberhalb, TBaseVirtualTree* source,
                TVirtualNode* node);
    // The drag events of the two build-ups (target: AbrissBox or NeuBox).
    // DragOver accepts or refuses; DragDrop carries the drop out.
    bool NeuBoxDragOver(TBaseVirtualTree* target, QDragMoveEvent* event);
    void NeuBoxDragDrop(TBaseVirtualTree* target, QDropEvent* event);
    TDropModus DropModusAt(TBaseVirtualTree* target, const QPoint& viewportPos, TVirtualNode** ziel) const;
    // The drag contents for a node of one of the frame's trees.
    TSchichtenMimeData* MimeFor(TBaseVirtualTree* source, TVirtualNode* node) const;
    void UpdateButtons();
    void SchichtenTreeChange();

    static TVubSchicht* SchichtOf(const TVirtualNode* node);
    TSchichtItem* ItemOf(const TVirtualNode* node) const;
    QList<TVubSchicht*> Schichten(const TBaseVirtualTree* box) const;
    // Every layer this frame made (added or loaded), whether still in a
    // tree or not; the owner frees those it does not take over.
    const QList<TVubSchicht*>& Erstellt() const { return m_erstellt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillSchichtenTree();
    TBaseVirtualTree* treeOfViewport(QObject* viewport) const;
    TVirtualNode* dragNode(const QMimeData* mime, TBaseVirtualTree** source) const;
    void popup(TVirtualStringTree* box, QMenu* menu, const QPoint& pos);
    void addTreeLevel(TVirtualNode* parent, TVubBase& items, TSchichtItem* vorwahl);
    void addSchicht(TVubSchicht* schicht, bool abriss);
    void appendTo(TVirtualStringTree* box, TVubSchicht* schicht);
    bool guarded(const QString& stage, bool mitKlasse, const std::function<void()>& step);
    // The message's stage text is asked only when the step failed.
    bool guarded(const QString& stufe, const std::function<QString()>& text, bool mitKlasse,
                 const std::function<void()>& step);
    void holePositionen(TVubSchicht& schicht, bool mitOrtgang);
    void rebuildKeyList();
    QString programmDatei() const;

    std::unique_ptr<TVubBase> m_items; // the layer-file tree's entries
    QList<TVubSchicht*> m_erstellt;
    QPoint m_dragStart;
    TBaseVirtualTree* m_dragTree = nullptr;
};
