/*
 * Builds the size dialog and the page on which a window combination is put together. The page's
 * handlers work through the reference Standardkombination, change the combination or a setting and
 * then ask PaintBox1 to repaint. Mouse movement stores a slot in KombiSpalte and KombiZeile, and
 * the cell menu with its actions works on that stored slot. Painting, hit testing and SlotRechteck
 * set the view through setzeAnsicht under a ViewStateGuard, so all three agree on where a slot
 * lies on the screen.
 */
#include "planner/ui/OrviaStandardkombiU.h"

#include "cad/Flaeche.h"
#include "foundation/Canvas.h"
#include "foundation/globals.h"
#include "foundation/ui/HintDlgs.h"
#include "foundation/ui/PaintPanelU.h"
#include "planner/Eindeckrahmenunit.h"
#include "planner/OrviaStandardkombi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace orviastandardkombi;

std::function<int(TOrviaFensterTypForm&)> TOrviaFensterTypForm::AusfuehrenHook;

TOrviaFensterTypForm::TOrviaFensterTypForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OrviaFensterTypForm"));
    setWindowTitle(QStringLiteral("Fenstergröße festlegen"));
    Groesse = new QComboBox(this);
    Groesse->setObjectName(QStringLiteral("Groesse"));
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Fenstergröße für diese Reihe und diese Spalte"), this));
    v->addWidget(Groesse);
    v->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The hook receives the dialog itself, so it can choose an entry in Groesse before it returns a
// QDialog result code; the caller compares that code with Accepted.
int TOrviaFensterTypForm::Ausfuehren()
{
    return AusfuehrenHook ? AusfuehrenHook(*this) : exec();
}

// Keeps a reference to the caller's unique_ptr, not to the combination: a replaced combination is
// seen by the owner at once, and the pointer must outlive the page. KombiStdSize stays empty here.
// The signals are connected last, so filling the boxes runs no handler.
TStandardkombiSeite::TStandardkombiSeite(std::unique_ptr<TEindeckKombination>& kombination, QWidget* parent)
    : QWidget(parent), Standardkombination(kombination)
{
    ComboBox8 = new QComboBox(this);
    ComboBox8->setObjectName(QStringLiteral("ComboBox8"));
    ComboBox8->addItems(Layouts());
    ComboBox8->setCurrentIndex(0);
    KombiStdSize = new QComboBox(this);
    KombiStdSize->setObjectName(QStringLiteral("KombiStdSize"));
    Blendrahmensenkrecht = new QComboBox(this);
    Blendrahmensenkrecht->setObjectName(QStringLiteral("Blendrahmensenkrecht"));
    Blendrahmensenkrecht->addItems({QStringLiteral("10 cm"), QStringLiteral("12 cm"), QStringLiteral("14 cm"),
                                    QStringLiteral("16 cm")});
    Blendrahmensenkrecht->setCurrentIndex(0);
    CheckBox10 = new QCheckBox(QStringLiteral("Fenster mit Rolladen"), this);
    CheckBox10->setObjectName(QStringLiteral("CheckBox10"));
    PaintBox1 = new TPaintPanel(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setMinimumSize(500, 360);
    // Without tracking Qt reports moves only while a button is held, and the stored slot and the
    // tool tip would not follow the mouse.
    PaintBox1->setMouseTracking(true);
    PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    PaintBox1->OnPaint = [this](TPaintPanel&, QPainter& p) { zeichne(p); };

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kombination :"), ComboBox8);
    form->addRow(QStringLiteral("Standardgröße :"), KombiStdSize);
    form->addRow(QStringLiteral("Blendrahmenabstand nebeneinander :"), Blendrahmensenkrecht);
    form->addRow(QString(), CheckBox10);
    auto* links = new QVBoxLayout;
    links->addLayout(form);
    links->addStretch();
    auto* h = new QHBoxLayout(this);
    h->addLayout(links);
    h->addWidget(PaintBox1, 1);

    connect(ComboBox8, &QComboBox::currentIndexChanged, this, [this] { ComboBox8Change(); });
    connect(KombiStdSize, &QComboBox::currentIndexChanged, this, [this] { KombiStdSizeChange(); });
    // clicked comes only from the user, while the currentIndexChanged of the combo boxes also
    // comes when code sets the index.
    connect(CheckBox10, &QCheckBox::clicked, this, [this] { CheckBox10Click(); });
    connect(Blendrahmensenkrecht, &QComboBox::currentIndexChanged, this, [this] { BlendrahmensenkrechtChange(); });
    connect(PaintBox1, &TPaintPanel::OnMouseMove, this,
            [this](QMouseEvent* e) { PaintBox1MouseMove(e->position().toPoint()); });
    connect(PaintBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The slot is taken from the click position first, as the menu's enabled states and its
        // actions read the stored slot.
        PaintBox1MouseMove(pos);
        // The page is the menu's parent and would keep it until its own end; the unique_ptr
        // deletes it after each use. exec returns only when the menu has closed.
        std::unique_ptr<QMenu> menue(PopupMenu1());
        menue->exec(PaintBox1->mapToGlobal(pos));
    });
}

void TStandardkombiSeite::Neu()
{
    PaintBox1->update();
}

void TStandardkombiSeite::ComboBox8Change()
{
    if (Aktualisierung)
        return;
    Aktualisierung = true;
    // The new layout gets the distances now shown in the controls. When nothing is built the
    // present combination stays.
    if (auto neu = BaueLayout(ComboBox8->currentIndex(), Blendrahmensenkrecht->currentIndex(), CheckBox10->isChecked()))
        Standardkombination = std::move(neu);
    Aktualisierung = false;
    PaintBox1->update();
}

void TStandardkombiSeite::KombiStdSizeChange()
{
    // An emptied box reports index -1, which as quint8 would become size 255.
    if (KombiStdSize->currentIndex() < 0)
        return;
    // The size lives outside the page, so it is stored even while there is no combination; an
    // existing one is arranged again.
    StandardKombiGroesse = quint8(KombiStdSize->currentIndex());
    if (Standardkombination)
        Standardkombination->Anordnen();
    PaintBox1->update();
}

void TStandardkombiSeite::CheckBox10Click()
{
    if (!Standardkombination)
        return;
    Standardkombination->SetzeHoehenabstand(Hoehenabstand(CheckBox10->isChecked()));
    PaintBox1->update();
}

void TStandardkombiSeite::BlendrahmensenkrechtChange()
{
    if (!Standardkombination || Blendrahmensenkrecht->currentIndex() < 0)
        return;
    Standardkombination->SetzeSeitenabstand(Seitenabstand(Blendrahmensenkrecht->currentIndex()));
    PaintBox1->update();
}

// Needs a combination, which it uses without a test, and leaves the global view changed. Callers
// therefore check the pointer and hold a ViewStateGuard first.
void TStandardkombiSeite::setzeAnsicht()
{
    TEindeckKombination& k = *Standardkombination;
    // The cells and one slot around them; the empty combination shows its first slots.
    int s0 = 20, s1 = 1, z0 = 20, z1 = 1;
    // The limits start reversed, low at 20 and high at 1, so that the first cell found sets both
    // ends.
    for (int i = 0; i < k.Count(); ++i)
        if (const TEindeckrahmen* r = k.Rahmen(i)) {
            s0 = std::min(s0, r->Spalte), s1 = std::max(s1, r->Spalte);
            z0 = std::min(z0, r->Zeile), z1 = std::max(z1, r->Zeile);
        }
    if (k.Count() == 0)
        s0 = 1, s1 = 3, z0 = 1, z1 = 3;
    // Widens by one slot but stays within 1 and Raster: cells in columns 2 to 3 show columns 1 to
    // 4, while a cell in column 1 keeps 1 as the low end.
    s0 = std::max(1, s0 - 1), z0 = std::max(1, z0 - 1);
    s1 = std::min(int(TEindeckKombination::Raster), s1 + 1), z1 = std::min(int(TEindeckKombination::Raster), z1 + 1);
    const TKasten* a = k.Kasten(s0, z0);
    const TKasten* b = k.Kasten(s1, z1);
    const RPunkt u = a->Ursprung->GetPosition(), o = b->Ursprung->GetPosition();
    // The far corner adds the last slot's own width and length to its origin; otherwise that slot
    // would fall outside the picture.
    const std::vector<RPunkt> ecken{
        {u.X, u.Y, 0}, {u.X, o.Y + b->Laenge, 0}, {o.X + b->Breite, o.Y + b->Laenge, 0}, {o.X + b->Breite, u.Y, 0}};
    auto box = CreateFromArray(ecken, ftUnbekannt, itNone, 0);
    FitViewScaleXY(PaintBox1->rect().adjusted(4, 4, -4, -4), box.get(), 1.0);
}

// Gives an empty rectangle when there is no combination or no such slot. normalized orders the
// corners whichever way the screen axes run against the plan.
QRect TStandardkombiSeite::SlotRechteck(int spalte, int zeile)
{
    if (!Standardkombination)
        return {};
    const TKasten* kasten = Standardkombination->Kasten(spalte, zeile);
    if (!kasten)
        return {};
    const ViewStateGuard sicht;
    setzeAnsicht();
    const RPunkt u = kasten->Ursprung->GetPosition();
    TPunkt a(u, true);
    TPunkt b(RPunkt{u.X + kasten->Breite, u.Y + kasten->Laenge, u.Z}, true);
    return QRect(a.ToScreen(PaintBox1->rect()), b.ToScreen(PaintBox1->rect())).normalized();
}

void TStandardkombiSeite::zeichne(QPainter& painter)
{
    // The picture is built in an image and copied in one go. A new QImage has undefined content,
    // hence the white fill, and the inner painter ends with its block before the image is drawn.
    QImage bild(PaintBox1->size(), QImage::Format_RGB32);
    bild.fill(Qt::white);
    if (Standardkombination) {
        QPainter p(&bild);
        const ViewStateGuard sicht;
        setzeAnsicht();
        // The free slots as thin outlines, so that the grid shows where a window can go.
        p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1, Qt::DotLine));
        for (int z = 1; z <= TEindeckKombination::Raster; ++z)
            for (int s = 1; s <= TEindeckKombination::Raster; ++s)
                if (const TKasten* kasten = Standardkombination->Kasten(s, z); kasten && !kasten->Rahmen) {
                    const RPunkt u = kasten->Ursprung->GetPosition();
                    TPunkt a(u, true);
                    TPunkt b(RPunkt{u.X + kasten->Breite, u.Y + kasten->Laenge, u.Z}, true);
                    const QRect r = QRect(a.ToScreen(PaintBox1->rect()), b.ToScreen(PaintBox1->rect())).normalized();
                    if (r.intersects(PaintBox1->rect()))
                        p.drawRect(r);
                }
        QPainterCanvas canvas(p);
        // AllesZeichnen holds only for this one Paint and gets its former value back at the end of
        // the block.
        const ScopedChange<bool> alles(AllesZeichnen, true);
        Standardkombination->Paint(PaintBox1->rect(), canvas);
    }
    painter.drawImage(0, 0, bild);
}

// A position that hits neither a slot nor a window leaves the stored slot as it was, so the menu
// still refers to the last one hit.
void TStandardkombiSeite::PaintBox1MouseMove(const QPoint& pos)
{
    if (!Standardkombination)
        return;
    TCADBase* treffer = nullptr;
    {
        // The block ends the guard right after the hit test, so the rest runs with the former
        // view.
        const ViewStateGuard sicht;
        setzeAnsicht();
        treffer = Standardkombination->FindAt(0, PaintBox1->rect(), pos.x(), pos.y(), nullptr);
    }
    if (auto* kasten = dynamic_cast<TKasten*>(treffer)) {
        // A free slot is identified by comparing its pointer with the whole grid; a window frame
        // carries its own column and row.
        for (int z = 1; z <= TEindeckKombination::Raster; ++z)
            for (int s = 1; s <= TEindeckKombination::Raster; ++s)
                if (Standardkombination->Kasten(s, z) == kasten)
                    KombiSpalte = s, KombiZeile = z;
    } else if (auto* zelle = dynamic_cast<TEindeckrahmen*>(treffer)) {
        KombiSpalte = zelle->Spalte;
        KombiZeile = zelle->Zeile;
    }
    // Until the first hit the hint is asked for column 0 and row 0.
    const QString hinweis = Zellhinweis(*Standardkombination, KombiSpalte, KombiZeile);
    if (hinweis != PaintBox1->toolTip())
        PaintBox1->setToolTip(hinweis);
}

QMenu* TStandardkombiSeite::PopupMenu1()
{
    auto* menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* hinzu = menue->addAction(QStringLiteral("Fenster hinzufügen"));
    QAction* weg = menue->addAction(QStringLiteral("Fenster/Zusatzelement entfernen"));
    QAction* typ = menue->addAction(QStringLiteral("Fenstertyp wählen"));
    menue->addSeparator();
    // Shown as in the planner's menu; they do nothing yet.
    menue->addAction(QStringLiteral("Zusatzelement oben hinzufügen"));
    menue->addAction(QStringLiteral("Zusatzelement unten hinzufügen"));
    menue->addAction(QStringLiteral("Info für Fenster anzeigen !"));
    // The enabled states are fixed for the slot stored at this moment, so a menu is built anew for
    // each opening.
    const TZellmenue m = Standardkombination ? Zellmenue(*Standardkombination, KombiSpalte, KombiZeile) : TZellmenue{};
    hinzu->setEnabled(m.Hinzufuegen);
    weg->setEnabled(m.Entfernen);
    typ->setEnabled(m.Fenstertyp);
    connect(hinzu, &QAction::triggered, this, [this] { Fensterhinzufgen1Click(); });
    connect(weg, &QAction::triggered, this, [this] { Fensterentfernen1Click(); });
    connect(typ, &QAction::triggered, this, [this] { Fenstertypwhlen1Click(); });
    return menue;
}

void TStandardkombiSeite::Fensterhinzufgen1Click()
{
    if (!Standardkombination || !FensterHinzufuegen(*Standardkombination, KombiSpalte, KombiZeile))
        return;
    {
        // With a window added by hand the box goes back to its first entry. Unblocked, that index
        // change would run ComboBox8Change, and the layout built there would replace the
        // combination just extended.
        const QSignalBlocker sperre(ComboBox8);
        ComboBox8->setCurrentIndex(0);
    }
    PaintBox1->update();
}

void TStandardkombiSeite::Fensterentfernen1Click()
{
    if (Standardkombination && FensterEntfernen(*Standardkombination, KombiSpalte, KombiZeile))
        PaintBox1->update();
}

void TStandardkombiSeite::Fenstertypwhlen1Click()
{
    // Only a slot that holds a window has a type to choose.
    if (!Standardkombination || !Standardkombination->Zelle(KombiSpalte, KombiZeile))
        return;
    ShowHintMessage(QString::fromUtf8(FenstergroesseTitel), QString::fromUtf8(FenstergroesseHinweis));
    TOrviaFensterTypForm dialog(this);
    const TGroessenwahl wahl = Fenstertypgroessen(*Standardkombination, KombiSpalte, KombiZeile);
    for (quint8 g : wahl.Groessen) {
        // The list holds just the permitted sizes, so a row is not a size; the size travels as
        // item data. With sizes 2 and 5 and 5 as the current one, row 1 is selected and
        // currentData gives 5. If the current size is not among them, the first row stays
        // selected.
        dialog.Groesse->addItem(QLatin1String(Fenstergroessen[g].Code), int(g));
        if (g == wahl.Aktuell)
            dialog.Groesse->setCurrentIndex(dialog.Groesse->count() - 1);
    }
    // The index is -1 when no size was on offer; then nothing is changed.
    if (dialog.Ausfuehren() != QDialog::Accepted || dialog.Groesse->currentIndex() < 0)
        return;
    SetzeFenstertyp(*Standardkombination, KombiSpalte, KombiZeile, quint8(dialog.Groesse->currentData().toInt()));
    PaintBox1->update();
}
