#pragma once
// The position tree of the arrangement page: one row per proposal or window
// still to place, drawn by a delegate as the size's picture with one or two
// text lines below (the focused row on the locked colour, its picture
// darkened); the rows are as high as their picture and text.

#include <QAbstractListModel>
#include <QImage>
#include <QStyledItemDelegate>

class TAnordnung;
class QTreeView;

class TPostreeModell : public QAbstractListModel {
    Q_OBJECT
public:
    TPostreeModell(TAnordnung& modell, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The rows anew from the model's positions.
    void Neu();

    TAnordnung& Modell;
    // The picture of all sizes the rows are cut from.
    QImage Groessenbild;
};

class TPostreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TPostreeDelegate(TPostreeModell& modell, QTreeView* baum);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TPostreeModell& m_modell;
    QTreeView* m_baum;
};
