#pragma once
// The bookmark list window: the fixed folders of the maker and the user's
// own folders and entries as a tree, details at the right, and the folder
// commands, each sent to the server and followed by a reload.

#include "online/Merkliste.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class TMerklisteForm : public QDialog {
public:
    explicit TMerklisteForm(QWidget* parent = nullptr);

    // Loads and rebuilds the tree; the node of that kind and number is
    // selected when it exists (kind -1: none).
    void FillMerkliste(int art = -1, qint32 nummer = 0);
    void NeuerOrdner();
    void Umbenennen();
    void Loeschen();
    void VerschiebenNach();
    void Oeffnen();
    // Moves node `von` to the folder `nach` stands for (both indices into Baum()).
    void Verschieben(int von, int nach);
    // Runs an action; on success the tree is reloaded selecting that node.
    void RunMerkAktion(const QString& aktion, const TJson& anfrage, int art, qint32 nummer);

    // The selected node's index into Baum(), -1 for none.
    int Auswahl() const;
    void Waehle(int knoten);
    const TMerkBaum& Baum() const { return m_baum; }
    const TMerkDaten& Daten() const { return m_daten; }
    QTreeWidget* Tree() const { return m_tree; }
    QLabel* Status() const { return m_status; }
    QLabel* Titel() const { return m_titel; }
    QLabel* Untertitel() const { return m_untertitel; }
    QPlainTextEdit* Text() const { return m_text; }
    QTreeWidgetItem* Item(int knoten) const;

private:
    void ZeigeDetails();

    TMerkDaten m_daten;
    TMerkBaum m_baum;
    std::vector<QTreeWidgetItem*> m_items;
    bool m_ersteLadung = true;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_titel = nullptr;
    QLabel* m_untertitel = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_status = nullptr;
};

// The move dialog: the targets of VerschiebeZiele; the chosen node index or -1.
int WaehleVerschiebeZiel(QWidget* parent, const std::vector<TVerschiebeZiel>& ziele);
// Test hook: answers the move dialog without showing it.
extern std::function<int(const std::vector<TVerschiebeZiel>&)> VerschiebeZielHook;

// Shows the window modally (the identifier was checked); with a fixed
// folder's key that folder is selected.
void ZeigeMerkliste(const QString& festerOrdner);
