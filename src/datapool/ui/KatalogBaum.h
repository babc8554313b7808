#pragma once
// The catalogue tree: the navigation nodes of the data pools, children
// listed when a node is first expanded and sorted by their text. Expanding a
// node collapses every other branch; a collapsed file node drops its
// children, so that expanding it again loads the file and lists it afresh.

#include <QTreeWidget>
#include <memory>

class TBaseNavigationObject;

class TKatalogBaum : public QTreeWidget {
    Q_OBJECT
public:
    explicit TKatalogBaum(QWidget* parent = nullptr);
    ~TKatalogBaum() override;

    // Takes the root node over, shows it and expands it.
    void SetWurzel(std::unique_ptr<TBaseNavigationObject> root);
    // The root for the layer folder below the base folder.
    void SetBasisverzeichnis(const QString& basisverzeichnis);
    TBaseNavigationObject* NodeOf(const QTreeWidgetItem* item) const;
    TBaseNavigationObject* CurrentNode() const;

signals:
    void NodeSelected(TBaseNavigationObject* node);

private:
    void expanded(QTreeWidgetItem* item);
    void collapsed(QTreeWidgetItem* item);
    void collapseOthers(QTreeWidgetItem* keep);
    void collapseBranch(QTreeWidgetItem* item, QTreeWidgetItem* keep);
    void fill(QTreeWidgetItem* item);
};
