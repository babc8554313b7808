/*
 * Keeps one view state per preview box and paints a building or dormer from it. The view buttons
 * and the mouse change angles in the state; painting copies them into the program-wide view
 * globals for the length of one paint, and guards put the old values back. Normally the object
 * paints itself; when hidden lines are to be left out, a copy is drawn through a temporary project
 * instead. The states sit in one static list, are created on first lookup and are dropped when a
 * box with a view bar is destroyed.
 */
#include "input/Vorschau.h"

#include "building/Dach.h"
#include "building/Gaube.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/cadtypes.h"
#include "foundation/Canvas.h"
#include "foundation/Languages.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr double Vorschaufaktor = 1.42;

struct TAnsicht {
    const char* Name;
    qint32 Alpha, Beta, Gamma;
};
// A row's position is the button tag that SetzeVorschauAnsicht looks up, so the order must stay.
// Rows 5 and 6 share their angles; tag 6 differs by switching Pruefmodus on.
const TAnsicht Ansichten[7] = {{"Draufsicht", 0, -90, 0},   {"von vorn", -90, -90, 0},
                               {"von links", -90, -90, 90}, {"von rechts", -90, -90, -90},
                               {"von hinten", -90, -90, 180}, {"3D", -50, -90, 30},
                               {"Prüfung 3D", -50, -90, 30}};
const char* const PruefHinweis =
    "Prüfung: links die Ansicht von links, rechts die Gaube mit der zugeordneten Hauptdachfläche in 3D (mit der Maus "
    "drehen) - jeweils mit den Schnittpunkten der Gaubenkanten";

// Held by pointer so that the references GetVorschauWinkel hands out survive growth of the list.
std::vector<std::unique_ptr<TVorschauWinkel>>& zustaende()
{
    static std::vector<std::unique_ptr<TVorschauWinkel>> liste;
    return liste;
}

bool mitDreiD(const QString& name)
{
    for (const char* n : {"Paintspg", "Painttg", "Paintswg", "Paintfg", "Paintkamin"})
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Hidden lines: the object's copy alone in a project of its own.
void verdecktZeichnen(TDach& objekt, const QRect& rechteck, Canvas& canvas)
{
    // Locals go in reverse order: the temporary project is destroyed first, and only then does
    // this guard put the previous project pointer back.
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt);
    auto projekt = std::make_unique<TProjekt>();
    AktuellesProjekt = projekt.get();
    projekt->Add(objekt.Clone());
    projekt->Refresh();
    const ScopedChange<quint8> modus(Zeichenmodus, 0);
    const ScopedChange<quint8> vorschau(VorschauZeichnen, 0);
    // The edges the view computes do the lines; the faces draw no outline of their own.
    const ScopedChange<bool> alles(AllesZeichnen, false);
    projekt->PaintView(rechteck, canvas, true, false, nullptr);
}

// Lays its buttons out in rows as wide as the bar: a narrow page column
// breaks the view buttons onto a second row instead of cutting their captions.
class TKnopfReihen : public QLayout {
public:
    explicit TKnopfReihen(int abstand)
        : m_abstand(abstand)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    // The layout owns its items and deletes them here; the buttons they wrap belong to the parent
    // widget and stay.
    ~TKnopfReihen() override
    {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }
    void addItem(QLayoutItem* item) override { m_items.push_back(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int i) const override { return i >= 0 && i < count() ? m_items[size_t(i)] : nullptr; }
    QLayoutItem* takeAt(int i) override
    {
        if (i < 0 || i >= count())
            return nullptr;
        QLayoutItem* item = m_items[size_t(i)];
        m_items.erase(m_items.begin() + i);
        return item;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // A measuring run for a given width: legen returns the height and moves no button.
    int heightForWidth(int breite) const override { return legen(QRect(0, 0, breite, 0), false); }
    void setGeometry(const QRect& r) override
    {
        QLayout::setGeometry(r);
        legen(r, true);
    }
    // One row of every button.
    QSize sizeHint() const override
    {
        int breite = 0, hoehe = 0;
        for (QLayoutItem* item : m_items) {
            breite += item->sizeHint().width() + (breite > 0 ? m_abstand : 0);
            hoehe = std::max(hoehe, item->sizeHint().height());
        }
        return {breite, hoehe};
    }
    // The widest button alone in its row.
    QSize minimumSize() const override
    {
        QSize groesse;
        for (QLayoutItem* item : m_items)
            groesse = groesse.expandedTo(item->sizeHint());
        return groesse;
    }

private:
    // The height the rows take in the width of r; places the buttons when asked.
    int legen(const QRect& r, bool setzen) const
    {
        // Example: in a width of 200 with a gap of 2, three buttons of 80 x 26 start at x 0, 82
        // and 164. The third would end at 244, so it moves to x 0, y 28, and the height returned
        // is 54.
        int x = r.x(), y = r.y(), zeile = 0;
        for (QLayoutItem* item : m_items) {
            const QSize g = item->sizeHint();
            // QRect::right() is one less than x plus width, hence the + 1. The first test keeps a
            // button wider than the whole row where it is, since breaking before it would only add
            // an empty row.
            if (x > r.x() && x + g.width() > r.right() + 1) {
                x = r.x();
                y += zeile + m_abstand;
                zeile = 0;
            }
            if (setzen)
                item->setGeometry(QRect(QPoint(x, y), g));
            x += g.width() + m_abstand;
            zeile = std::max(zeile, g.height());
        }
        return y + zeile - r.y();
    }

    std::vector<QLayoutItem*> m_items;
    int m_abstand;
};

} // namespace

bool HatGaubenpruefung(const QString& boxName)
{
    for (const char* n : {"Paintsg", "Paintsag", "Paintwg", "Paintkwg", "Painttog"})
        if (boxName.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The reference stays valid until VergissVorschauWinkel is called for the box. Boxes in neither
// name list, and a null box, keep the defaults 0, -90, 0, which is the "Draufsicht" row. Boxes
// with the check view start in it, with Pruefmodus already on.
TVorschauWinkel& GetVorschauWinkel(QWidget* box)
{
    auto& liste = zustaende();
    for (auto& w : liste)
        if (w->Box == box)
            return *w;
    auto w = std::make_unique<TVorschauWinkel>();
    w->Box = box;
    const QString name = box ? box->objectName() : QString();
    if (HatGaubenpruefung(name) || mitDreiD(name)) {
        w->Alpha = -50;
        w->Beta = -90;
        w->Gamma = 30;
        w->Pruefmodus = HatGaubenpruefung(name);
    }
    liste.push_back(std::move(w));
    return *liste.back();
}

// Destroys the state, so no reference to it may be used afterwards. The box is merely compared by
// address, which allows the call while it is being destroyed.
void VergissVorschauWinkel(QWidget* box)
{
    auto& liste = zustaende();
    std::erase_if(liste, [box](const auto& w) { return w->Box == box; });
}

void SetzeVorschauAnsicht(TVorschauWinkel& w, int tag)
{
    // Set before the range check: a tag outside 0 to 6 still ends the check view although the
    // angles stay.
    w.Pruefmodus = tag == 6;
    if (tag < 0 || tag > 6)
        return;
    w.Alpha = Ansichten[tag].Alpha;
    w.Beta = Ansichten[tag].Beta;
    w.Gamma = Ansichten[tag].Gamma;
}

void VorschauDrehen(TVorschauWinkel& w, const QPoint& delta)
{
    // A drag of 70 down from Alpha -50 would give 20 and is held at 0. Gamma has no limit and
    // simply adds up over full turns.
    w.Alpha = std::clamp(w.Alpha + delta.y(), -180, 0);
    w.Gamma += delta.x();
}

void VorschauMalen(TDach& objekt, const TVorschauWinkel& w, const QRect& rechteck, Canvas& canvas, bool verdeckt)
{
    // Everything changed below is global. Zeichenmodus is assigned without a ScopedChange of its
    // own, so its return to the old value rests on this guard.
    const ViewStateGuard ansicht;
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt);
    const ScopedChange<quint8> vorschau(VorschauZeichnen, 1);
    const ScopedChange<bool> alles(AllesZeichnen, true);
    ZoomFaktor = 1;
    PanOffset = {};
    SichtAlpha = w.Alpha;
    SichtBeta = w.Beta;
    SichtGamma = w.Gamma;
    // The fit gets no angles as arguments, so zoom, pan and angles are put into the globals before
    // it.
    FitViewScale3D(rechteck, &objekt, Vorschaufaktor);
    // Mode 2 set by the caller is kept and takes the plain paint even when hidden lines should go,
    // which spares cloning the object and building a project for that paint.
    const bool bewegt = Zeichenmodus == 2;
    if (!bewegt)
        Zeichenmodus = 0;
    if (verdeckt && !bewegt)
        verdecktZeichnen(objekt, rechteck, canvas);
    else
        objekt.Paint(rechteck, canvas);
    // Comes after the object in both paths. The changes made inside verdecktZeichnen are undone by
    // then, so the origin is painted with VorschauZeichnen at 1 again.
    if (!dynamic_cast<TGaube*>(&objekt)) {
        THilfsPunkt ursprung(0, 0, 0);
        ursprung.Paint(rechteck, canvas);
    }
}

// The box needs a parent widget and its column layout in the property "Spalte" beforehand; without
// them the bar is built but put into no layout.
void CreateVorschauKnoepfe(QWidget* seite, QWidget* box)
{
    // A property that was never set reads as false, so the first call passes and later ones return
    // here.
    if (!seite || !box || box->property("VorschauLeiste").toBool())
        return;
    box->setProperty("VorschauLeiste", true);
    // Stays valid through the function, as the state lives on the heap and not in the list's own
    // storage.
    TVorschauWinkel& w = GetVorschauWinkel(box);
    // One leading '|' is cut off before the hint is shown and saved, so both hold the same text.
    QString hinweis = box->toolTip();
    if (hinweis.startsWith(QLatin1Char('|')))
        hinweis.remove(0, 1);
    box->setToolTip(hinweis);
    w.Hinweis = hinweis;
    w.HinweisGesichert = true;

    auto* leiste = new QWidget(seite);
    leiste->setObjectName(box->objectName() + QStringLiteral("Leiste"));
    // The page's larger font would cut the captions.
    BehalteFensterschrift(leiste);
    auto* spalte = new QVBoxLayout(leiste);
    spalte->setContentsMargins(0, 2, 0, 0);
    spalte->setSpacing(2);
    auto* knoepfe = new TKnopfReihen(2);
    spalte->addLayout(knoepfe);
    const int anzahl = HatGaubenpruefung(box->objectName()) ? 7 : 6;
    for (int tag = 0; tag < anzahl; ++tag) {
        auto* b = new QToolButton(leiste);
        const QString name = Translate(QString::fromUtf8(Ansichten[tag].Name));
        b->setText(name);
        b->setAutoRaise(true);
        b->setFixedHeight(26);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        // Measured after the bold font is set; with the regular font the width could be too small
        // for the caption.
        b->setMinimumWidth(std::max(56, b->sizeHint().width()));
        b->setProperty("Tag", tag);
        if (tag == 6) {
            b->setObjectName(QStringLiteral("btnGaubePruef3D"));
            b->setToolTip(Translate(QString::fromUtf8(PruefHinweis)));
        } else {
            b->setToolTip(Translate(QStringLiteral("Ansicht der Vorschau: ")) + name
                          + Translate(QStringLiteral(" - mit der Maus weiter drehen")));
        }
        // The box is the connection's context, so the handler ends with it. The state is looked up
        // at each click instead of keeping a reference.
        QObject::connect(b, &QToolButton::clicked, box, [box, tag] {
            SetzeVorschauAnsicht(GetVorschauWinkel(box), tag);
            box->update();
        });
        knoepfe->addWidget(b);
    }
    auto* verdeckt = new QCheckBox(Translate(QStringLiteral("verdeckte Linien ausblenden")), leiste);
    verdeckt->setObjectName(box->objectName() + QStringLiteral("Verdeckt"));
    // Set before the connection below, so restoring the saved choice triggers neither the handler
    // nor a repaint.
    verdeckt->setChecked(w.Verdeckt);
    QObject::connect(verdeckt, &QCheckBox::toggled, box, [box](bool an) {
        GetVorschauWinkel(box).Verdeckt = an;
        box->update();
    });
    spalte->addWidget(verdeckt);
    // Above the box, in the box's own column.
    if (auto* l = qobject_cast<QVBoxLayout*>(box->parentWidget() ? box->property("Spalte").value<QObject*>() : nullptr))
        l->insertWidget(0, leiste);
    // Without this a later box created at the same address would take over the old angles. When
    // the signal comes the widget part is already gone, so the pointer serves as a key and nothing
    // more.
    QObject::connect(box, &QObject::destroyed, [box] { VergissVorschauWinkel(box); });
}

void BehalteFensterschrift(QWidget* w)
{
    // Asks the application and not the widget, whose own font already contains what the page
    // passes down.
    QFont f = QApplication::font(w);
    // Every attribute marked as set: none is taken from the page.
    f.setFamily(f.family());
    f.setPointSizeF(f.pointSizeF());
    f.setWeight(f.weight());
    f.setItalic(f.italic());
    // Children of the widget inherit this font in turn, which is how the buttons of the view bar
    // get it.
    w->setFont(f);
}
