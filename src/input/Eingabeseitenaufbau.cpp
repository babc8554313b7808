#include "input/Eingabeseitenaufbau.h"
#include "input/GaubenPruefungBild.h"

#include "building/Gaube.h"
#include "building/StandardDach.h"
#include "foundation/PascalFormat.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/Canvas.h"
#include "foundation/Languages.h"
#include "foundation/globals.h"
#include "input/Dachpruefungen.h"
#include "input/Eingabeseiten.h"
#include "input/Fensterseite.h"
#include "input/Neigungsrechnerstart.h"
#include "tools/ui/NeigungsrechnerU.h"
#include "input/Seitenskizzen.h"
#include "input/Vorschau.h"
#include "input/Wandoberkantenfelder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QIcon>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const TagProperty = "Tag";
constexpr double Vorschaufaktor = 1.42;
const char* const BildHinweis = "Bitte achte bei der Werteingabe auf die angezeigten blauen Markierungen!";
const char* const VorschauHinweis =
    "|Drehen: Klicke mit der Maus auf die Zeichnung und bewege die Maus, um diese zu drehen";

// The shed dormer's small pitch calculator is no dormer value.
bool istRechnerFeld(const QString& name)
{
    static const QStringList rechner = {"edWA", "edHG", "edDN"};
    return rechner.contains(name);
}

// What the small pitch calculator's short names stand for, shown on its fields.
QString rechnerHinweis(const QString& name)
{
    static const QHash<QString, const char*> hinweise = {
        {"edWA", "WA = Abstand auf der Hauptdachfläche von der Gaubenfront bis zum Anschluss des Gaubendachs"},
        {"edHG", "HG = Höhe der Gaubentraufe über der Hauptdachfläche"},
        {"edDN", "DN = Neigung der Hauptdachfläche; daraus folgen die Gaubenneigung GN und die Sparrenlänge SG"},
    };
    const char* h = hinweise.value(name);
    return h ? Translate(QString::fromUtf8(h)) : QString();
}

int tagVon(const QObject* o)
{
    return o->property(TagProperty).toInt();
}

// The width a control of a row needs once its row turns bold, with room
// for the rounding of the bold glyphs: a column that keeps it moves
// nothing on the page when the row turns bold.
int fettBreite(const QWidget& w, const QString& text)
{
    QFont f = w.font();
    f.setBold(true);
    return w.sizeHint().width() + QFontMetrics(f).horizontalAdvance(text) - w.fontMetrics().horizontalAdvance(text) + 4;
}

// A field label: a click focuses the field of its row.
class TFeldLabel : public QLabel {
public:
    TFeldLabel(const QString& text, int zeile, TEingabeseiten& seiten) : QLabel(text), m_seiten(seiten)
    {
        setProperty(TagProperty, zeile);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { m_seiten.Label92Click(this); }

private:
    TEingabeseiten& m_seiten;
};

// The preview paint box: the page's object fitted on white, in the box's
// own view angles, turned by dragging with the left button.
class TVorschauBox : public QWidget {
public:
    TVorschauBox(std::function<TDach*()> objekt, bool giebelansicht)
        : m_objekt(std::move(objekt)), m_giebel(giebelansicht)
    {
        setMinimumSize(240, 177);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    TDach* Objekt() const { return m_objekt(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        TDach* dach = m_objekt();
        if (!dach || dach->Count() == 0)
            return;
        QPainterCanvas canvas(painter);
        if (m_giebel) {
            const ViewStateGuard ansicht;
            const ScopedChange<quint8> vorschau(VorschauZeichnen, 1);
            const ScopedChange<bool> alles(AllesZeichnen, true);
            ZoomFaktor = 1;
            PanOffset = {};
            // The gable end: the section of the roof across its length.
            SichtAlpha = -90;
            SichtGamma = 90;
            if (Zeichenmodus != 2)
                Zeichenart = 0;
            FitViewScale3D(rect(), dach, Vorschaufaktor);
            dach->Paint(rect(), canvas);
            return;
        }
        TVorschauWinkel& w = GetVorschauWinkel(this);
        auto* gaube = HatGaubenpruefung(objectName()) ? dynamic_cast<TGaube*>(dach) : nullptr;
        // The check mode's two views take the whole box.
        if (!gaube || !w.Pruefmodus || !TGaube::HasKantenPruefung(gaube))
            VorschauMalen(*dach, w, rect(), canvas, w.Verdeckt && !m_gedrueckt);
        if (gaube) {
            const QString hinweis = PaintGaubenPruefung(*gaube, rect(), w, painter);
            if (!hinweis.isEmpty() && toolTip() != hinweis)
                setToolTip(hinweis);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (m_giebel)
            return;
        m_gedrueckt = e->button() == Qt::LeftButton;
        const TVorschauWinkel& w = GetVorschauWinkel(this);
        m_linkeHaelfte = w.Pruefmodus && e->position().x() < width() / 2.0;
        m_letzte = e->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (m_giebel || !m_gedrueckt || !(e->buttons() & Qt::LeftButton) || !m_objekt())
            return;
        TVorschauWinkel& w = GetVorschauWinkel(this);
        // The left half of the check view is a fixed side view.
        if (w.Pruefmodus && m_linkeHaelfte)
            return;
        VorschauDrehen(w, e->position().toPoint() - m_letzte);
        m_letzte = e->position().toPoint();
        repaint();
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        m_gedrueckt = false;
        update(); // hidden lines go again where the state asks for it
    }

private:
    std::function<TDach*()> m_objekt;
    bool m_giebel;
    bool m_gedrueckt = false;
    bool m_linkeHaelfte = false;
    QPoint m_letzte;
};

// The next (or previous) control in tab order that takes the focus.
void naechstes(QWidget* von, bool vor)
{
    QWidget* w = von;
    do {
        w = vor ? w->nextInFocusChain() : w->previousInFocusChain();
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (w != von);
}

} // namespace

namespace {
// Marks the pitch calculators' buttons among equally named ones.
constexpr char NeigungsknopfProperty[] = "Neigungsrechnerknopf";
} // namespace

// --- field texts over the widgets ---------------------------------------------------

QWidget* TWidgetFelder::finde(const QString& feld) const
{
    // A field found before answers while it lives under the root with its name.
    if (QWidget* w = m_gefunden.value(feld); w && w->objectName() == feld && m_wurzel->isAncestorOf(w))
        return w;
    QWidget* w = m_wurzel->findChild<QWidget*>(feld);
    if (w)
        m_gefunden.insert(feld, w);
    return w;
}

QString TWidgetFelder::Text(const QString& feld) const
{
    QWidget* w = finde(feld);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return {};
}

void TWidgetFelder::SetText(const QString& feld, const QString& text)
{
    QWidget* w = finde(feld);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
}

bool TWidgetFelder::Checked(const QString& feld) const
{
    auto* c = qobject_cast<QCheckBox*>(finde(feld));
    return c && c->isChecked();
}

void TWidgetFelder::SetChecked(const QString& feld, bool value)
{
    if (auto* c = qobject_cast<QCheckBox*>(finde(feld)))
        c->setChecked(value);
}

bool TWidgetFelder::Enabled(const QString& feld) const
{
    QWidget* w = finde(feld);
    return w && w->isEnabled();
}

void TWidgetFelder::SetEnabled(const QString& feld, bool enabled)
{
    if (QWidget* w = finde(feld))
        w->setEnabled(enabled);
}

void TWidgetFelder::Fokus(const QString& feld)
{
    // After the leave event that rejected the field has ended.
    if (QWidget* w = finde(feld))
        QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
}

void TWidgetFelder::SetFarbe(const QString& feld, qint64 farbe)
{
    QWidget* w = finde(feld);
    if (!w)
        return;
    QPalette p = w->palette();
    if (farbe == KeineFarbe) {
        p.setColor(QPalette::Base, QApplication::palette(w).color(QPalette::Base));
    } else {
        const auto c = quint32(farbe);
        p.setColor(QPalette::Base, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    }
    w->setPalette(p);
}

namespace {

// A tick or a cross of the button's height.
QIcon pruefbild(TEingabeFelder::TBild bild, int h)
{
    QPixmap pm(h, h);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool ok = bild == TEingabeFelder::BildOk;
    painter.setPen(QPen(ok ? QColor(0, 150, 0) : QColor(210, 0, 0), std::max(2.0, h / 7.0), Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    const double r = h * 0.2;
    if (ok) {
        painter.drawPolyline(QPolygonF{QPointF(r, h * 0.55), QPointF(h * 0.42, h - r), QPointF(h - r, r)});
    } else {
        painter.drawLine(QPointF(r, r), QPointF(h - r, h - r));
        painter.drawLine(QPointF(h - r, r), QPointF(r, h - r));
    }
    return QIcon(pm);
}

} // namespace

void TWidgetFelder::SetBild(const QString& knopf, TBild bild)
{
    // Other pages have buttons of the same name: a pitch calculator's first.
    QAbstractButton* b = nullptr;
    for (QAbstractButton* k : m_wurzel->findChildren<QAbstractButton*>(knopf))
        if (!b || (k->property(NeigungsknopfProperty).toBool() && !b->property(NeigungsknopfProperty).toBool()))
            b = k;
    if (!b)
        return;
    b->setIcon(bild == BildKeines ? QIcon() : pruefbild(bild, std::max(8, b->height() - 6)));
    if (bild != BildKeines)
        b->setIconSize(QSize(b->height() - 6, b->height() - 6));
    // The button shows the picture in place of its sign while it has one.
    if (auto* t = qobject_cast<QToolButton*>(b))
        t->setToolButtonStyle(bild == BildKeines ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    b->update();
}

// --- pictures -------------------------------------------------------------------------

QString SeitenGrafikDatei(const QString& bildname)
{
    const QDir ordner(BaseFolder + QStringLiteral("Tegmora/Grafik"));
    for (const char* endung : {".jpg", ".bmp"}) {
        const QString name = bildname + QLatin1String(endung);
        if (QFileInfo::exists(ordner.filePath(name)))
            return ordner.filePath(name);
        // The names come from a case-blind file system.
        const QStringList treffer = ordner.entryList({name}, QDir::Files);
        if (!treffer.isEmpty())
            return ordner.filePath(treffer.first());
    }
    return {};
}

void TEingabeseiten::LoadSeitenGrafik(QLabel* bild)
{
    if (!bild)
        return;
    const QString datei = SeitenGrafikDatei(bild->objectName());
    const QPixmap p = datei.isEmpty() ? QPixmap() : QPixmap(datei);
    if (p.isNull())
        bild->clear();
    else
        bild->setPixmap(p);
}

// --- the pages --------------------------------------------------------------------------

TEingabeseiten::TEingabeseiten(QTabWidget* pageControl, QWidget* zeichnung) : QObject(pageControl), m_pc(pageControl)
{
    m_felder = std::make_unique<TWidgetFelder>(pageControl);
    m_rechner = std::make_unique<TDachrechner>(*m_felder);
    const int vorhanden = m_pc->indexOf(zeichnung);
    if (vorhanden >= 0)
        m_pc->removeTab(vorhanden);
    for (const TEingabeSeiteDef& s : EingabeSeiten()) {
        QWidget* seite = s.Index == SeiteZeichnung ? zeichnung : baueSeite(s.Index);
        if (s.Index == SeiteFenster)
            m_fenster = new TFensterseite(seite);
        m_pc->insertTab(s.Index, seite, QString::fromUtf8(s.Ueberschrift));
    }
    NeigungsrechnerAnmelden();
    DachpruefungenAnmelden(*m_rechner, *m_felder);
    m_liveTimer.setSingleShot(true);
    m_liveTimer.setInterval(250);
    connect(&m_liveTimer, &QTimer::timeout, this, [this] { GaubenLivePruefung(m_liveSeite); });
    m_rechner->VorschauNeuZeichnen = [this](int seite) {
        const TEingabeSeiteDef& s = EingabeSeite(seite);
        // The page's own widgets first: a search of all pages costs more
        // than the calculation.
        QWidget* eigene = m_pc->widget(seite);
        auto finde = [&](const QString& name) {
            QWidget* w = eigene ? eigene->findChild<QWidget*>(name) : nullptr;
            return w ? w : m_pc->findChild<QWidget*>(name);
        };
        if (QWidget* box = finde(QString::fromLatin1(s.Vorschau)))
            box->update();
        if (seite == 1)
            if (QWidget* giebel = finde(QStringLiteral("SattelLeftImage")))
                giebel->update();
    };
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) {
        // A page taller than the window scrolls to the control entered, also
        // when Enter or an arrow key moved there.
        if (QScrollArea* rahmen = neu && m_pc->isAncestorOf(neu) ? seitenRahmen() : nullptr)
            rahmen->ensureWidgetVisible(neu);
        ActiveControlChange(neu);
    });
    connect(m_pc, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    SeitenhoeheNurAktuell();
}

TEingabeseiten::~TEingabeseiten() = default;

void TEingabeseiten::Abschalten()
{
    m_aus = true;
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(m_pc, nullptr, this, nullptr);
}

void TEingabeseiten::neigungsknopf(QLineEdit* feld, QGridLayout* raster, int zeile, int spalte, int tag)
{
    if (!feld)
        return;
    auto* knopf = new QToolButton(feld->parentWidget());
    knopf->setObjectName(QStringLiteral("Button%1").arg(tag));
    knopf->setProperty(NeigungsknopfProperty, true);
    knopf->setText(QStringLiteral("∡"));
    knopf->setToolTip(Translate(QStringLiteral("Neigungsrechner")));
    knopf->setFocusPolicy(Qt::NoFocus);
    knopf->setAutoRaise(true);
    knopf->setCursor(Qt::ArrowCursor);
    const int h = feld->sizeHint().height() - 4;
    knopf->setFixedSize(h, h);
    feld->setTextMargins(0, 0, h, 0);
    // A pitch with three decimals stays readable beside the button.
    // Fixed, so that the field's bold row does not widen it.
    feld->setFixedWidth(std::max(feld->minimumWidth(),
                                 feld->fontMetrics().horizontalAdvance(QStringLiteral("00,000")) + h + 14));
    raster->addWidget(knopf, zeile, spalte, Qt::AlignRight | Qt::AlignVCenter);
    connect(knopf, &QToolButton::clicked, this, [this, tag] { neigrech(*m_rechner, *m_felder, tag); });
}

QWidget* TEingabeseiten::baueSeite(int index)
{
    const TEingabeSeiteDef& s = EingabeSeite(index);
    auto* seite = new QWidget;
    seite->setObjectName(QString::fromLatin1(s.Blatt));
    seite->setProperty(TagProperty, index);
    // The pages are read from a distance on the building site: half as
    // large again as the window's font, once, before their controls exist.
    if (index != SeiteZeichnung && index <= SeiteOeffnung) {
        QFont schrift = seite->font();
        schrift.setPointSizeF(schrift.pointSizeF() * 3 / 2);
        seite->setFont(schrift);
    }
    if (index == SeiteFenster)
        return seite; // the window page lays itself out
    // The page's controls are direct children of the page: the picture and
    // the fields on the left, the preview right of them over the page's height.
    auto* haupt = new QHBoxLayout(seite);
    auto* aussen = new QVBoxLayout;
    // Close together: the tallest dormer page fits a 768 pixel screen.
    aussen->setSpacing(2);
    haupt->addLayout(aussen);
    if (*s.Bild) {
        auto* bild = new QLabel(seite);
        bild->setObjectName(QString::fromLatin1(s.Bild));
        bild->setFixedSize(481, 177);
        bild->setFrameShape(QFrame::Box);
        bild->setToolTip(Translate(QString::fromUtf8(BildHinweis)));
        aussen->addWidget(bild, 0, Qt::AlignLeft);
    }
    if (*s.Vorschau) {
        auto* box = new TVorschauBox([this, index] { return m_rechner->VorschauObjekt(index); }, false);
        box->setParent(seite);
        box->setObjectName(QString::fromLatin1(s.Vorschau));
        QString hinweis = Translate(QString::fromUtf8(VorschauHinweis));
        if (index == 2)
            hinweis.remove(0, 1);
        box->setToolTip(hinweis);
        box->setProperty("Hint", hinweis);
        // The view bar goes above the box on the page's first show; the
        // dormer placement below it.
        auto* spalte = new QVBoxLayout;
        spalte->setSpacing(0);
        spalte->addWidget(box, 11);
        box->setProperty("Spalte", QVariant::fromValue<QObject*>(spalte));
        haupt->addSpacing(12);
        haupt->addLayout(spalte, 1);
    } else {
        haupt->addStretch(1);
    }
    if (*s.Ueberschrift) {
        auto* kopf = new QLabel(Translate(QString::fromUtf8(s.Ueberschrift)), seite);
        QFont f = kopf->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.15);
        kopf->setFont(f);
        aussen->addWidget(kopf);
    }
    auto* unten = new QHBoxLayout;
    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(8);
    raster->setVerticalSpacing(1);
    unten->addLayout(raster);
    aussen->addLayout(unten);

    // The value controls are made first, in table order: that is the order
    // of the building's value list, which reading and writing it back
    // follow. The layout below places them by rows.
    std::map<const TEingabeFeldDef*, QWidget*> controls;
    for (const TEingabeFeldDef& f : s.Felder) {
        QWidget* w = nullptr;
        const QString name = QString::fromLatin1(f.Name);
        if (f.Checkbox) {
            auto* box = new QCheckBox(Translate(QString::fromUtf8(f.Label)), seite);
            if (*f.Verlassen)
                connect(box, &QCheckBox::clicked, this, [this, name] { m_rechner->Verlassen(name); });
            w = box;
        } else {
            auto* edit = new QLineEdit(QString::fromUtf8(f.Start), seite);
            // The opening's name is a text, the others are numbers.
            edit->setFixedWidth(name == QLatin1String("oena") ? 240 : 90);
            edit->installEventFilter(this);
            if (!TraufeFreischneidenBox(name).isEmpty())
                connect(edit, &QLineEdit::textChanged, this, [this, name] { m_rechner->abmwChange(name); });
            // Typing, not a text the program sets, starts the live check.
            if (HatGaubenpruefung(QString::fromLatin1(s.Vorschau)) && !istRechnerFeld(name))
                connect(edit, &QLineEdit::textEdited, this, [this, index] { LiveAnstossen(index); });
            w = edit;
        }
        w->setObjectName(QString::fromLatin1(f.Name));
        if (f.Zeile > 0)
            w->setProperty(TagProperty, f.Zeile);
        controls[&f] = w;
    }
    // Enter and the arrow keys go on in the order of the layout.
    QWidget* vorige = nullptr;
    auto folgt = [&vorige](QWidget* w) {
        if (vorige)
            QWidget::setTabOrder(vorige, w);
        vorige = w;
    };

    // One grid row per table row, in row order; the sister fields of a row
    // stand side by side right of the label.
    std::map<int, std::vector<const TEingabeFeldDef*>> zeilen;
    std::vector<const TEingabeFeldDef*> ohneZeile;
    for (const TEingabeFeldDef& f : s.Felder)
        (f.Zeile > 0 && !f.Checkbox ? zeilen[f.Zeile] : ohneZeile).push_back(&f);
    int r = 0;
    // The columns of the pages with sister fields side by side.
    const auto spalten = [index]() -> std::pair<const char*, const char*> {
        switch (index) {
        case 6:
        case 7: return {"unten", "oben"};
        case 8:
        case 9: return {"waagerecht", "senkrecht"};
        case 10: return {"Hauptbau", "Anbau"};
        default: return {nullptr, nullptr};
        }
    }();
    if (spalten.first) {
        raster->addWidget(new QLabel(Translate(QString::fromUtf8(spalten.first)), seite), r, 1);
        raster->addWidget(new QLabel(Translate(QString::fromUtf8(spalten.second)), seite), r, 2);
        ++r;
    }
    int labelspalte = 0;
    for (auto& [zeile, felder] : zeilen) {
        int spalte = 1;
        for (const TEingabeFeldDef* f : felder) {
            // A field with a label of its own (not a sister of the other
            // column) gets a line of its own.
            if (f == felder.front() || (!spalten.first && qstrcmp(f->Label, felder.front()->Label) != 0)) {
                if (f != felder.front())
                    ++r;
                auto* label = new TFeldLabel(Translate(QString::fromUtf8(f->Label)), zeile, *this);
                label->setParent(seite);
                raster->addWidget(label, r, 0);
                labelspalte = std::max(labelspalte, fettBreite(*label, label->text()));
                spalte = 1;
            }
            raster->addWidget(controls[f], r, spalte++);
            folgt(controls[f]);
            if (const int tag = NeigungsrechnerKnopfTag(QString::fromLatin1(f->Name)))
                neigungsknopf(qobject_cast<QLineEdit*>(controls[f]), raster, r, spalte - 1, tag);
        }
        ++r;
        // The wall tops follow the last eaves height.
        const std::vector<TWandOKDef> waende = WandOKFelder(index);
        if (!waende.empty()
            && std::any_of(felder.begin(), felder.end(),
                           [&](const TEingabeFeldDef* f) { return qstrcmp(f->Name, waende.back().Traufe) == 0; }))
            r += WandoberkantenAnlegen(index, seite, raster, r, *m_rechner);
    }
    raster->setColumnStretch(4, 1);
    raster->setColumnMinimumWidth(0, labelspalte);
    // Check boxes and the fields without a row (section and small pitch
    // calculation) in a second column.
    if (!ohneZeile.empty()) {
        auto* neben = new QGridLayout;
        neben->setVerticalSpacing(1);
        int n = 0;
        // The shed dormer's small pitch calculator in the window's font, its
        // results beside its fields: with it the page fits a 768 pixel screen.
        QGridLayout* rechner = nullptr;
        int rn = 0;
        // The small pitch calculators beside the fields carry a bold heading.
        auto ueberschrift = [&](const QString& name, QGridLayout* ziel, int& zeile) {
            auto* titel = new QLabel(Translate(QStringLiteral("Neigungsrechner")), seite);
            titel->setObjectName(name);
            if (ziel == rechner)
                BehalteFensterschrift(titel);
            QFont f = titel->font();
            f.setBold(true);
            titel->setFont(f);
            ziel->addWidget(titel, zeile++, 0, 1, 3);
        };
        if (index == 1)
            ueberschrift(QStringLiteral("Label183"), neben, n);
        bool rechnerBenannt = false;
        // On the dormer pages two switches share a row: the page fits a
        // 768 pixel screen with the placement box under its preview.
        const bool schalterPaarweise = index >= 13 && index <= 21;
        int schalterSpalte = 0;
        auto schalterZeileSchliessen = [&] {
            if (schalterSpalte > 0)
                ++n;
            schalterSpalte = 0;
        };
        for (const TEingabeFeldDef* f : ohneZeile) {
            if (!f->Checkbox)
                schalterZeileSchliessen();
            const bool imRechner = istRechnerFeld(QString::fromLatin1(f->Name));
            if (!rechnerBenannt && imRechner) {
                rechner = new QGridLayout;
                rechner->setVerticalSpacing(1);
                ueberschrift(QStringLiteral("lbSgRechner"), rechner, rn);
                rechnerBenannt = true;
            }
            folgt(controls[f]);
            if (f->Checkbox) {
                if (!schalterPaarweise) {
                    neben->addWidget(controls[f], n++, 0, 1, 2);
                } else {
                    auto* schalter = qobject_cast<QCheckBox*>(controls[f]);
                    neben->addWidget(schalter, n, schalterSpalte, Qt::AlignLeft);
                    neben->setColumnMinimumWidth(schalterSpalte,
                                                 std::max(neben->columnMinimumWidth(schalterSpalte),
                                                          fettBreite(*schalter, schalter->text())));
                    if (++schalterSpalte == 2)
                        schalterZeileSchliessen();
                }
                continue;
            }
            QString beschriftung = Translate(QString::fromUtf8(f->Label));
            if (beschriftung.isEmpty())
                beschriftung = QString::fromLatin1(f->Name);
            auto* label = new QLabel(beschriftung, seite);
            label->setBuddy(controls[f]);
            if (const QString hinweis = rechnerHinweis(QString::fromLatin1(f->Name)); !hinweis.isEmpty())
                for (QWidget* w : {static_cast<QWidget*>(label), controls[f]})
                    w->setToolTip(hinweis);
            if (imRechner) {
                BehalteFensterschrift(label);
                BehalteFensterschrift(controls[f]);
                rechner->addWidget(label, rn, 0);
                rechner->addWidget(controls[f], rn++, 1);
                continue;
            }
            neben->addWidget(label, n, 0);
            neben->addWidget(controls[f], n++, 1);
        }
        schalterZeileSchliessen();
        if (rechner) {
            // The shed dormer's pitch from a slope distance on the main roof,
            // in a column beside the calculator's fields.
            auto* ergebnisse = new QVBoxLayout;
            ergebnisse->setSpacing(0);
            for (const char* l : {"lbb", "lbHD", "lbHdiff", "lbGN", "lbSG"}) {
                auto* label = new QLabel(seite);
                label->setObjectName(QLatin1String(l));
                BehalteFensterschrift(label);
                ergebnisse->addWidget(label);
            }
            rechner->addLayout(ergebnisse, 1, 2, rn - 1, 1, Qt::AlignTop);
            rechner->setHorizontalSpacing(8);
            rechner->setColumnMinimumWidth(2, 90);
            neben->addLayout(rechner, n++, 0, 1, 2);
        }
        if (index == 1) {
            auto* giebel = new TVorschauBox([this] { return m_rechner->VorschauDach(1); }, true);
            giebel->setParent(seite);
            giebel->setObjectName(QStringLiteral("SattelLeftImage"));
            giebel->setMinimumSize(200, 140);
            giebel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            neben->addWidget(giebel, n++, 0, 1, 2);
            for (auto [name, text] : {std::pair{"lbSl1", "Sparrenlänge DF 1 in m :"},
                                      std::pair{"lbSL2", "Sparrenlänge DF 2 in m :"}}) {
                neben->addWidget(new QLabel(Translate(QString::fromUtf8(text)), seite), n, 0);
                auto* l = new QLabel(QStringLiteral("6,505"), seite);
                l->setObjectName(QLatin1String(name));
                neben->addWidget(l, n++, 1);
            }
        }
        // The preview needs the width beside the fields: the second column
        // goes under them, the ridge calculator of the gable roof under the
        // preview.
        auto* spalte = *s.Vorschau && index == 1
                           ? qobject_cast<QVBoxLayout*>(
                                 seite->findChild<QWidget*>(QString::fromLatin1(s.Vorschau))->property("Spalte").value<QObject*>())
                           : nullptr;
        if (spalte) {
            spalte->addSpacing(8);
            spalte->addLayout(neben);
        } else {
            unten->addStretch(1);
            unten = new QHBoxLayout;
            unten->setSpacing(24);
            unten->addLayout(neben);
            unten->setAlignment(neben, Qt::AlignTop);
            aussen->addLayout(unten);
        }
    }
    unten->addStretch(1);
    if (index == 6 || index == 7) {
        // The switch between the mansard roof and the Aufschiebling roof.
        auto* knopf = new QPushButton(Translate(TDachrechner::AufschieblingKnopftext(index, 0)), seite);
        knopf->setObjectName(QStringLiteral("AufschieblingKnopf%1").arg(index == 6 ? 1 : 2));
        knopf->setFixedSize(440, 30);
        QFont f = knopf->font();
        f.setBold(true);
        f.setPixelSize(15);
        knopf->setFont(f);
        connect(knopf, &QPushButton::clicked, this,
                [this, knopf, index] { knopf->setText(Translate(m_rechner->AufschieblingUmschalten(index))); });
        aussen->addWidget(knopf);
    }
    aussen->addStretch(1);
    for (const TEingabeFeldDef& f : s.Felder)
        if (!TraufeFreischneidenBox(QString::fromLatin1(f.Name)).isEmpty())
            m_rechner->abmwChange(QString::fromLatin1(f.Name));
    return seite;
}

// --- entry ---------------------------------------------------------------------------

bool TEingabeseiten::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || m_aus)
        return false;
    const QString name = edit->objectName();
    switch (event->type()) {
    case QEvent::FocusIn:
        m_rechner->editenter(name);
        // From here on the flag tells whether the user typed in this visit.
        edit->setModified(false);
        Skizze(name);
        break;
    case QEvent::FocusOut: {
        // A message box or menu taking the focus is no leave.
        const auto grund = static_cast<QFocusEvent*>(event)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason || m_verlassenLaeuft)
            break;
        verlassen(edit);
        // A question on the way (the verge's) took the keyboard, and the
        // window got it back without the Tab: the field Tab goes to is
        // entered as Tab enters it, its text selected to be typed over.
        if (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason)
            if (auto* ziel = qobject_cast<QLineEdit*>(edit->window()->focusWidget()); ziel && ziel != edit)
                ziel->selectAll();
        break;
    }
    case QEvent::KeyPress: {
        if (!HatZeichenfilter(name))
            break;
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
            naechstes(edit, true);
            break; // the key itself goes on

        }
        if (k->key() == Qt::Key_Up) {
            naechstes(edit, false);
            break;
        }
        const QString t = k->text();
        if (t.size() != 1 || k->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || !t[0].isPrint())
            break;
        const QChar c = TDachrechner::lKeyPress(edit->text(), t[0]);
        if (c.isNull())
            return true;
        if (c != t[0]) {
            edit->insert(QString(c));
            return true;
        }
        break;
    }
    default: break;
    }
    return false;
}

void TEingabeseiten::verlassen(QLineEdit* edit)
{
    const ScopedChange<bool> laeuft(m_verlassenLaeuft, true);
    const QString name = edit->objectName();
    // A text the user has not typed into since it was last written is no
    // change, also when a run in between (an insertion, a transfer)
    // forgot the value at entry: else a helper field's leave derives the
    // pitch again from its rounded text (35° came back as 35,002).
    if (!edit->isModified())
        m_rechner->editenter(name);
    m_rechner->Verlassen(name);
}

void TEingabeseiten::FokusfeldVerlassen()
{
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (m_aus || m_verlassenLaeuft || !edit || !edit->isModified() || !m_pc->isAncestorOf(edit))
        return;
    verlassen(edit);
    // Left once: its later leave is no change.
    edit->setModified(false);
    m_rechner->editenter(edit->objectName());
}

void TEingabeseiten::Skizze(const QString& feld)
{
    // The picture afresh with the field's markers.
    int seite = -1;
    if (!FindeEingabeFeld(feld, &seite) || seite < 0 || !*EingabeSeite(seite).Bild)
        return;
    if (auto* bild = m_pc->findChild<QLabel*>(QString::fromLatin1(EingabeSeite(seite).Bild))) {
        bild->show();
        LoadSeitenGrafik(bild);
        ZeichneSkizzenMarken(bild, feld);
    }
}

void TEingabeseiten::Label92Click(QLabel* label)
{
    const int tag = tagVon(label);
    QWidget* parent = label->parentWidget();
    if (!parent || tag == 0)
        return;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w != label && tagVon(w) == tag && w->focusPolicy() != Qt::NoFocus && w->isEnabled()
            && !qobject_cast<QLabel*>(w)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
    }
}

void TEingabeseiten::ActiveControlChange(QWidget* neu)
{
    // Any control of the page control's window counts; a control without a
    // row (the take-off tree, say) clears the bold row.
    if (!neu || neu->window() != m_pc->window())
        return;
    const int zeile = qobject_cast<QLineEdit*>(neu) || qobject_cast<QCheckBox*>(neu) ? tagVon(neu) : 0;
    if (zeile == m_letzteZeile)
        return;
    m_letzteZeile = zeile;
    const QList<QWidget*> alle = m_pc->findChildren<QWidget*>();
    for (auto it = alle.rbegin(); it != alle.rend(); ++it) {
        QWidget* w = *it;
        const bool label = dynamic_cast<TFeldLabel*>(w) != nullptr;
        if (!(label && tagVon(w) != 0) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QCheckBox*>(w))
            continue;
        QFont f = w->font();
        f.setBold((zeile > 0 && tagVon(w) == zeile) || w->property(EigenesFett).toBool());
        w->setFont(f);
    }
}

// --- page switch -----------------------------------------------------------------------

void TEingabeseiten::SeitenhoeheNurAktuell()
{
    // The page control is as tall and as wide as its largest page; pages
    // not shown must not push the main window off a small screen, nor make
    // the drawing scroll.
    for (int i = 0; i < m_pc->count(); ++i) {
        QWidget* w = m_pc->widget(i);
        QSizePolicy p = w->sizePolicy();
        const QSizePolicy::Policy art = i == m_pc->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        p.setVerticalPolicy(art);
        p.setHorizontalPolicy(art);
        w->setSizePolicy(p);
    }
}

QScrollArea* TEingabeseiten::seitenRahmen() const
{
    for (QWidget* w = m_pc->parentWidget(); w; w = w->parentWidget())
        if (auto* rahmen = qobject_cast<QScrollArea*>(w))
            return rahmen;
    return nullptr;
}

void TEingabeseiten::PageControl1Change()
{
    SeitenhoeheNurAktuell();
    // Every page opens at its top, whatever the page before was scrolled to.
    if (QScrollArea* rahmen = seitenRahmen()) {
        rahmen->verticalScrollBar()->setValue(0);
        rahmen->horizontalScrollBar()->setValue(0);
    }
    const int index = m_pc->currentIndex();
    if (index < 0 || index >= EingabeSeitenAnzahl)
        return;
    m_rechner->EingangsWert.clear();
    if (QWidget* fenster = m_pc->window()) {
        const int knopf = EinfuegeknopfFuerSeite(index);
        if (QWidget* b = fenster->findChild<QWidget*>(QStringLiteral("SpeedButton%1").arg(knopf))) {
            // The button says what it takes over on this page, as its hint does.
            const QString text = Translate(EinfuegehinweisFuerSeite(index));
            b->setToolTip(text);
            if (auto* knopfMitText = qobject_cast<QAbstractButton*>(b))
                knopfMitText->setText(text);
        }
    }
    const TEingabeSeiteDef& s = EingabeSeite(index);
    QWidget* seite = m_pc->widget(index);
    if (index == SeiteFenster && m_fenster) {
        m_fenster->ComboBox1Change();
        m_fenster->Gezeigt();
    }
    if (*s.Vorschau)
        CreateVorschauKnoepfe(seite, seite->findChild<QWidget*>(QString::fromLatin1(s.Vorschau)));
    if (SeiteRechnet(index)) {
        LoadSeitenGrafik(seite->findChild<QLabel*>(QString::fromLatin1(s.Bild)));
        m_rechner->SeiteGezeigt(index);
    }
    for (QObject* o : seite->children())
        if (auto* edit = qobject_cast<QLineEdit*>(o)) {
            if (edit->hasFocus()) {
                m_rechner->editenter(edit->objectName());
                Skizze(edit->objectName());
            }
            else if (edit->isEnabled())
                edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            break;
        }
}

// --- live dormer check -------------------------------------------------------------------

bool IstVollstaendigeZahl(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    const QChar letztes = t.back();
    if (letztes == QLatin1Char('+') || letztes == QLatin1Char(',') || letztes == QLatin1Char('-'))
        return false;
    TFormatSettings fs = TFormatSettings::German();
    fs.ThousandSeparator = QChar();
    double v = 0;
    return TryStrToFloat(t, v, fs);
}

void TEingabeseiten::LiveAnstossen(int seite)
{
    m_liveSeite = seite;
    m_liveTimer.start();
}

void TEingabeseiten::GaubenLivePruefung(int seite)
{
    if (seite < 0 || seite >= m_pc->count() || m_aus)
        return;
    const TEingabeSeiteDef& s = EingabeSeite(seite);
    if (!HatGaubenpruefung(QString::fromLatin1(s.Vorschau)))
        return;
    QWidget* blatt = m_pc->widget(seite);
    for (QObject* o : blatt->children())
        if (auto* edit = qobject_cast<QLineEdit*>(o); edit && edit->isEnabled() && !istRechnerFeld(edit->objectName())
                                                      && !IstVollstaendigeZahl(edit->text()))
            return;
    LiveNeuBerechnen(seite);
    if (QWidget* box = blatt->findChild<QWidget*>(QString::fromLatin1(s.Vorschau)))
        box->update();
}

void TEingabeseiten::LiveNeuBerechnen(int seite)
{
    std::unique_ptr<TDach> kopie;
    if (auto* g = dynamic_cast<TGaube*>(m_rechner->VorschauObjekt(seite)))
        kopie.reset(static_cast<TDach*>(g->Clone()));
    GaubeStillFehler = false;
    {
        const ScopedChange<bool> still(GaubeStillRechnen, true);
        try {
            // Not a field: the change test does not stop the run.
            m_rechner->Berechne(seite, QStringLiteral("Timer"));
        } catch (const std::exception&) {
            GaubeStillFehler = true;
        }
    }
    if (GaubeStillFehler && kopie)
        m_rechner->SetzeVorschauGaube(seite, std::move(kopie));
}
