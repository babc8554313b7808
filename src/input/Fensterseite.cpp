/*
 * Builds the roof-window page and keeps its fields in step with the window table. A choice runs
 * down a chain: ComboBox1Change fills the types, ftypboxChange the sizes, ComboBox2Change the
 * measures, areas and pitch ranges, and bildWaehlen sets the animated picture. The width and
 * height fields also feed TFensterSkizze, which draws a small roof model with the window from
 * their texts. Gezeigt brings the assistant buttons up to date and reports a table error once the
 * window is visible.
 */
#include "input/Fensterseite.h"
#include "input/Fensterbild.h"

#include "app/MassenLog.h"
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// Empty until assigned; Gezeigt enables the two assistant buttons only while it holds a function.
std::function<TVubLeistung*(const TGUID& gruppe)> FensterArtikelWahlHook;

namespace {

constexpr double Vorschaufaktor = 1.42;

// Adds a level rectangle at height z to the roof, its corners counterclockwise seen from above.
// CalcLage comes last, when the face has its four points and belongs to the roof.
void rechteck(TDach& dach, TFlaechenTyp typ, double x0, double y0, double x1, double y1, double z)
{
    auto* f = new TFlaeche(0.0);
    f->Init(typ, RPunkt{}, 0, 0, 0, 0, QString(), 1, itNone);
    for (const RPunkt& p : {RPunkt{x0, y0, z}, RPunkt{x1, y0, z}, RPunkt{x1, y1, z}, RPunkt{x0, y1, z}})
        f->Add(new TPunkt(p, false));
    dach.Add(f);
    f->CalcLage(false);
}

// The window lying in a roof: roof, frame and pane, turned to 45 degrees.
class TFensterSkizze : public QWidget {
public:
    // Keeps only the pointers to the two fields and reads their texts at each paint, so both
    // fields must live as long as the sketch is painted.
    TFensterSkizze(QLineEdit* breite, QLineEdit* hoehe) : m_b(breite), m_h(hoehe)
    {
        setObjectName(QStringLiteral("PaintFenster"));
        setMinimumSize(271, 177);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // The fields hold centimetres, the model metres: 80 becomes 0.8.
        const double w = StrToFloatAny(m_b->text()) / 100;
        // The negated test below also turns away a NaN, which a plain "<= 0" would let through.
        // With the fields' starting "0" the sketch stays white.
        const double h = StrToFloatAny(m_h->text()) / 100;
        if (!(w > 0) || !(h > 0))
            return;
        TDach dach;
        // The roof reaches half a metre past the window on each side. Frame and pane lie 2 and 3
        // cm above it, so the three faces do not share one plane.
        rechteck(dach, ftDach, -0.5, -0.5, w + 0.5, h + 0.5, 0);
        rechteck(dach, ftFenster, 0, 0, w, h, 0.02);
        rechteck(dach, ftFenster, 0.07, 0.07, w - 0.07, h - 0.07, 0.03);
        dach.DrehenGradUmUrsprung(45, 0, 0);
        try {
            // The view settings below are not the widget's own, so the guards stand before the
            // first assignment and live to the end of the try block.
            const ViewStateGuard ansicht;
            const ScopedChange<quint8> vorschau(VorschauZeichnen, 1);
            // Edges draw only while the owner draws its whole subtree.
            const ScopedChange<bool> alles(AllesZeichnen, true);
            SichtAlpha = -90;
            SichtBeta = -45;
            SichtGamma = 0;
            ZoomFaktor = 1;
            PanOffset = {};
            Zeichenart = 0; // wire frame
            // The fit takes the roof as turned above and follows the view angles; a change to
            // either belongs before this call.
            FitViewScale3D(rect(), &dach, Vorschaufaktor);
            QPainterCanvas canvas(painter);
            dach.Paint(rect(), canvas);
        } catch (const std::exception& e) {
            // The exception must end here: Qt does not support exceptions thrown out of an event
            // handler.
            LogException(QStringLiteral("FensterVorschauZeichnen"), e);
        }
    }

private:
    QLineEdit* m_b;
    QLineEdit* m_h;
};

// A field the program fills and the user cannot type into. The object name is what a lookup by
// field name finds, so it must stay unique among the pages.
QLineEdit* wertfeld(QWidget* seite, const char* name)
{
    auto* e = new QLineEdit(QStringLiteral("0"), seite);
    e->setObjectName(QLatin1String(name));
    e->setEnabled(false);
    e->setFixedWidth(90);
    return e;
}

QLabel* textfeld(QWidget* seite, const char* name)
{
    auto* l = new QLabel(QStringLiteral("..."), seite);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A missing value keeps the text shown before, while a present but empty one clears the label. So
// a size without its own pitch range leaves the type's range standing.
void setzeWennDa(QLabel* l, const std::optional<QString>& t)
{
    if (t)
        l->setText(*t);
}

} // namespace

TFensterseite::TFensterseite(QWidget* seite, const TDachfenstertabelle* tabelle)
    : QObject(seite), m_tabelle(tabelle ? *tabelle : Dachfenstertabelle())
{
    ComboBox1 = new QComboBox(seite);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Added in table order, because hersteller() uses the list index as the table index.
    for (const TFensterhersteller& h : m_tabelle.Hersteller)
        ComboBox1->addItem(h.Name);
    ftypbox = new QComboBox(seite);
    ftypbox->setObjectName(QStringLiteral("ftypbox"));
    ComboBox2 = new QComboBox(seite);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // One width for the three lists, room for the longest type name.
    for (QComboBox* c : {ComboBox1, ftypbox, ComboBox2}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(28);
    }
    fb = wertfeld(seite, "fb");
    fh = wertfeld(seite, "fh");
    fqm = wertfeld(seite, "fqm");
    lichtf = textfeld(seite, "lichtf");
    neigber = textfeld(seite, "neigber");
    neigbar = textfeld(seite, "neigbar");

    auto* aussen = new QVBoxLayout(seite);
    auto* oben = new QHBoxLayout;
    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(8);
    raster->setVerticalSpacing(3);
    const std::pair<const char*, QWidget*> zeilen[] = {
        {"Herstellerauswahl :", ComboBox1},
        {"Fenstertyp :", ftypbox},
        {"Größenbezeichnung :", ComboBox2},
        {"Fensterbreite in cm :", fb},
        {"Fensterhöhe in cm :", fh},
        {"Fensterfläche in m² :", fqm},
        {"Lichtfläche in m² :", lichtf},
        {"Neigungsbereich bei Eindeckrahmen :", neigber},
        {"Neigungsbereich bei Aufkeilrahmen :", neigbar},
    };
    int r = 0;
    for (auto [text, w] : zeilen) {
        raster->addWidget(new QLabel(Translate(QString::fromUtf8(text)), seite), r, 0);
        // The row counter moves on only here, after the caption has taken the same row.
        raster->addWidget(w, r++, 1, Qt::AlignLeft);
    }
    auto* links = new QVBoxLayout;
    links->addLayout(raster);
    auto* gruppe = new QGroupBox(Translate(QStringLiteral("Firmenspezifische Planungsassistenten")), seite);
    auto* knoepfe = new QHBoxLayout(gruppe);
    OrviaAssistentBtn = new QPushButton(QStringLiteral("ORVIA"), gruppe);
    OrviaAssistentBtn->setObjectName(QStringLiteral("OrviaAssistentBtn"));
    OrviaAssistentBtn->setProperty("Tag", 1);
    LukraAssistentBtn = new QPushButton(QStringLiteral("Lukra"), gruppe);
    LukraAssistentBtn->setObjectName(QStringLiteral("LukraAssistentBtn"));
    LukraAssistentBtn->setProperty("Tag", 2);
    for (QPushButton* b : {OrviaAssistentBtn, LukraAssistentBtn}) {
        b->setToolTip(Translate(QStringLiteral("Fenster aus den Artikeldaten des Herstellers einsetzen")));
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch(1);
    links->addSpacing(12);
    links->addWidget(gruppe);
    links->addSpacing(12);
    Fensterbild = new TFensterbild(seite);
    Fensterbild->setObjectName(QStringLiteral("RxGIFAnimator1"));
    Fensterbild->setFixedSize(320, 240);
    links->addWidget(Fensterbild);
    links->addStretch(1);
    oben->addLayout(links);
    PaintFenster = new TFensterSkizze(fb, fh);
    PaintFenster->setParent(seite);
    oben->addSpacing(12);
    oben->addWidget(PaintFenster, 1);
    aussen->addLayout(oben, 1);
    // Needs the buttons and ComboBox1 to exist. If the window is not visible yet, a table error
    // stays unreported until a later call.
    Gezeigt();

    // "activated" fires only for a choice by the user, not for setCurrentIndex, so the handlers
    // call one another and the constructor calls them itself. "textChanged" fires for setText too,
    // which repaints the sketch after each new size.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ftypbox, &QComboBox::activated, this, [this] { ftypboxChange(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    for (QLineEdit* e : {fb, fh})
        connect(e, &QLineEdit::textChanged, PaintFenster, qOverload<>(&QWidget::update));

    // The start: the first maker, its first type and size.
    ComboBox1->setCurrentIndex(0);
    // A maker with a negative TypBeiWechsel selects no type here, so the first one is set and
    // handled explicitly afterwards.
    ComboBox1Change();
    ftypbox->setCurrentIndex(0);
    ftypboxChange();
    ComboBox2->setCurrentIndex(0);
    ComboBox2Change();
}

// Null when nothing is selected or the index lies outside the table; the callers then leave the
// page as it is.
const TFensterhersteller* TFensterseite::hersteller() const
{
    const int i = ComboBox1->currentIndex();
    return i >= 0 && i < int(m_tabelle.Hersteller.size()) ? &m_tabelle.Hersteller[size_t(i)] : nullptr;
}

void TFensterseite::ComboBox1Change()
{
    const TFensterhersteller* h = hersteller();
    if (!h)
        return;
    ftypbox->clear();
    for (const TFenstertyp& t : h->Typen)
        ftypbox->addItem(t.Name);
    // A maker without a start type leaves the sizes as they were until a
    // type is picked.
    ftypbox->setCurrentIndex(h->TypBeiWechsel);
    // Needed for a maker without a start type, where ftypboxChange is not called; otherwise that
    // call chooses the picture again.
    bildWaehlen();
    if (h->TypBeiWechsel >= 0)
        ftypboxChange();
}

void TFensterseite::bildWaehlen()
{
    // A maker without a start type shows its own picture; for the other the
    // type's, where there is one (later types keep the picture shown before).
    const TFensterhersteller* h = hersteller();
    if (!h)
        return;
    // The start type decides, not the maker's name. The last branch covers a type without a
    // picture right after a maker's picture, so the former maker's name does not stay on show.
    if (h->TypBeiWechsel < 0)
        Fensterbild->SetOeffnung(TFensteroeffnung::Herstellerbild, h->Name);
    else if (const auto bild = OrviaTypbild(ftypbox->currentIndex()))
        Fensterbild->SetOeffnung(*bild);
    else if (Fensterbild->Oeffnung() == TFensteroeffnung::Herstellerbild)
        Fensterbild->SetOeffnung(TFensteroeffnung::Schwing);
}

void TFensterseite::typFuellen(const TFensterhersteller& h, int typ)
{
    // No range check here: ftypboxChange has made sure that typ is a valid index.
    const TFenstertyp& t = h.Typen[size_t(typ)];
    ComboBox2->clear();
    ComboBox2->addItems(t.Groessen);
    setzeWennDa(neigber, t.Eindeckrahmen);
    setzeWennDa(neigbar, t.Aufkeilrahmen);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
}

void TFensterseite::ftypboxChange()
{
    const TFensterhersteller* h = hersteller();
    const int typ = ftypbox->currentIndex();
    if (!h || typ < 0 || typ >= int(h->Typen.size()))
        return;
    // First the type's pitch ranges, then the size's, so that a value given for the size wins.
    typFuellen(*h, typ);
    ComboBox2Change();
    bildWaehlen();
}

void TFensterseite::ComboBox2Change()
{
    const TFensterhersteller* h = hersteller();
    if (!h)
        return;
    // An unknown size text leaves width and height unchanged; the areas below are still worked out
    // from what the fields hold.
    if (const TFenstergroesse* g = h->Groesse(ComboBox2->currentText())) {
        fb->setText(QString::number(g->Breite));
        fh->setText(QString::number(g->Hoehe));
        setzeWennDa(lichtf, g->Lichtflaeche);
        std::optional<QString> eindeck = g->Eindeckrahmen;
        // Only this wording is translated; other entries are shown as the table gives them.
        if (eindeck && *eindeck == QLatin1String("nur für Nebenräume"))
            eindeck = Translate(*eindeck);
        setzeWennDa(neigber, eindeck);
        setzeWennDa(neigbar, g->Aufkeilrahmen);
    }
    const double b = StrToFloatAny(fb->text());
    const double hoehe = StrToFloatAny(fh->text());
    fqm->setText(FensterflaecheText(b, hoehe));
    // Comes after the table's light area on purpose: where the maker has a deduction for the type,
    // the computed value replaces it.
    if (const auto abzug = h->AbzugFuer(ftypbox->currentIndex()))
        lichtf->setText(LichtflaecheText(*abzug, b, hoehe));
}

void TFensterseite::Gezeigt()
{
    for (QPushButton* b : {OrviaAssistentBtn, LukraAssistentBtn})
        b->setEnabled(bool(FensterArtikelWahlHook));
    if (!m_tabelle.Fehler.isEmpty() && !m_fehlerGezeigt && ComboBox1->window()->isVisible()) {
        // Set before the dialog opens, so a call arriving while it is open does not show the error
        // twice.
        m_fehlerGezeigt = true;
        JournalMessageDlg(m_tabelle.Fehler, TMsgDlgType::mtError, mbOK);
    }
}

QString TFensterseite::Fenstername() const
{
    // Maker and size only, without the type. A translation has to keep both %s, in this order.
    return Format(Translate(QStringLiteral("Dachfenster %s %s")), {ComboBox1->currentText(), ComboBox2->currentText()});
}
