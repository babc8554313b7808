/*
 * Supplies the rows of the position tree straight from the planning's `Positionen` and paints
 * them. Model and delegate both get a row's texts and size through `inhalt`, which builds them
 * anew on each call, so no row content is stored here. The planning and the model are held by
 * reference and must outlive their users. After `Positionen` changes, `Neu` has to run so that the
 * view counts its rows again.
 */
#include "planner/ui/OrviaPostreeU.h"

#include "planner/Fensteranordnung.h"
#include "planner/OrviaArtikelliste.h"
#include "planner/OrviaGroessenbild.h"

#include <QPainter>
#include <QTreeView>

using namespace orviaartikelliste;

namespace {

TPosteninhalt inhalt(const TAnordnung& m, int zeile)
{
    // An index may outlive its entry, and an invalid one has row -1; both give empty content
    // instead of a read outside the vector.
    if (zeile < 0 || zeile >= int(m.Positionen.size()))
        return {};
    const TAnordnung::TPosten& p = m.Positionen[size_t(zeile)];
    return PostenInhalt(p.Vorschlag, p.Fenster);
}

} // namespace

TPostreeModell::TPostreeModell(TAnordnung& modell, QObject* parent) : QAbstractListModel(parent), Modell(modell)
{
}

int TPostreeModell::rowCount(const QModelIndex& parent) const
{
    // Entries have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(Modell.Positionen.size());
}

QVariant TPostreeModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TPosteninhalt i = inhalt(Modell, index.row());
    if (role == Qt::DisplayRole)
        return i.Zeile2.isEmpty() ? i.Zeile1 : i.Zeile1 + u'\n' + i.Zeile2;
    if (role == Qt::ToolTipRole)
        return i.Groesse;
    return {};
}

Qt::ItemFlags TPostreeModell::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}

void TPostreeModell::Neu()
{
    // The reset also drops the view's selection and current row.
    beginResetModel();
    endResetModel();
}

TPostreeDelegate::TPostreeDelegate(TPostreeModell& modell, QTreeView* baum)
    : QStyledItemDelegate(baum), m_modell(modell), m_baum(baum)
{
}

void TPostreeDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TPosteninhalt i = inhalt(m_modell.Modell, index.row());
    const bool fokus = m_baum->currentIndex() == index;
    const QRect r = option.rect;
    p->save();
    if (fokus)
        p->fillRect(r, QColor(orviaassistent::GesperrtFarbe));
    const QImage bild = Groessenausschnitt(m_modell.Groessenbild, i.Groesse, fokus);
    if (!bild.isNull())
        p->drawImage(r.left() + (r.width() - bild.width()) / 2, r.top(), bild);
    const QFontMetrics fm(option.font);
    const int h = fm.height();
    p->setFont(option.font);
    p->setPen(option.palette.color(QPalette::Text));
    const auto zeile = [&](const QString& text, double abstand) {
        // Measured up from the bottom edge: with h = 16, 1.5 starts the text 24 pixels above it
        // and 2.5 starts it 40 above, exactly one line higher.
        const int oben = r.bottom() - int(abstand * h);
        p->drawText(QRect(r.left(), oben, r.width(), h), Qt::AlignHCenter | Qt::AlignTop, text);
    };
    if (i.Zeile2.isEmpty())
        zeile(i.Zeile1, 1.5);
    else {
        zeile(i.Zeile1, 2.5);
        zeile(i.Zeile2, 1.5);
    }
    p->restore();
}

QSize TPostreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TPosteninhalt i = inhalt(m_modell.Modell, index.row());
    const int text = QFontMetrics(option.font).boundingRect(QStringLiteral("Banane")).height();
    const int bild = Groessenrechteck(i.Groesse).height();
    // Proposals have room for three lines of text, windows for two.
    const int hoehe = bild + (i.Zeile2.isEmpty() ? 2 : 3) * text;
    // A viewport narrower than 18 pixels would otherwise give a negative width.
    return {std::max(0, m_baum->viewport()->width() - 18), hoehe};
}
