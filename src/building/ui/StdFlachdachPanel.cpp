/*
 * Ties text fields, combo boxes and a plan preview directly to the walls of a flat-roof template,
 * so edits reach the template while they are typed. BuildEditPanel creates the panel and has baue
 * set up the controls; erzeugeWandsteuerung then adds one entry per wall to m_waende, and an index
 * into that vector leads from a control's handler to its wall. Focus on a length field selects the
 * wall and shows its property group. Drawing and field placement use global view variables, so
 * both run under a VorschauZustand and fit the view first.
 */
#include "building/ui/StdFlachdachPanel.h"

#include "building/StdFlachdach.h"
#include "building/ui/LabeledControls.h"
#include "cad/Flachdachwand.h"
#include "cad/cadtypes.h"
#include "foundation/Canvas.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/ui/PaintPanelU.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>

#include <algorithm>

namespace {

constexpr int Seitenbreite = 250;
constexpr int Feldbreite = 50;
constexpr int Feldhoehe = 20;
// The "Für alle Wände" button starts at 150 in the group, so the total of 180 leaves it 30 pixels.
// A further row of controls needs a larger value here.
constexpr int Gruppenhoehe = 130 + 25 + 25;
// baue, vorschauPaint and PlatziereLaengenfelder must fit the view with the same factor; otherwise
// the length fields would sit beside the walls that are painted.
constexpr double Vorschaufaktor = 1.42;

// The captions contain umlauts as UTF-8 bytes, so they are decoded before the translation looks
// them up.
QString tr8(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

// The preview draws the plan at zoom 1 without panning; the main drawing's
// view state comes back afterwards, whatever happens in between.
class VorschauZustand {
public:
    // The members are initialised before this body runs, so they have taken the old values when
    // the globals are overwritten here. Moving an assignment into an initialiser ahead of the
    // guards would lose the main drawing's state.
    VorschauZustand()
    {
        ZoomFaktor = 1;
        PanOffset = {};
        VorschauZeichnen = 1;
        SichtAlpha = 0;
        SichtBeta = -90;
        SichtGamma = 0;
    }

private:
    ViewStateGuard m_ansicht;
    ScopedChange<quint8> m_vorschau{VorschauZeichnen};
    // Every wall draws its outline, selected or not.
    ScopedChange<bool> m_alles{AllesZeichnen, true};
};

QString laengenText(double wert)
{
    return FloatToStr(wert);
}

// A wall field's text as a number: empty, invalid or negative gives 0.
double nichtNegativ(const QString& text)
{
    return std::max(0.0, StrToFloatAny(text));
}

// Sets a text without running the textChanged handler; a caller that wants the wall changed too
// must call its setter. An equal text is left alone, which also keeps the cursor where the user
// has it.
void setzeText(QLineEdit* edit, const QString& text)
{
    if (edit->text() == text)
        return;
    const QSignalBlocker block(edit);
    edit->setText(text);
}

// Selects without running the change handler. An index outside the list clears the selection: with
// four entries 3 is kept, while 4 and -1 both give -1.
void waehle(QComboBox* box, int index)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// The middle of the wall's first and fourth corner on the screen.
QPoint wandmitte(TStdFlachdachWand& wand, const QRect& rect)
{
    // A wall without four corners has no middle yet, so its field goes to the centre of the
    // preview. Otherwise corners at (100, 40) and (200, 40) give (150, 40). The corners are
    // converted with the current view, so callers fit it beforehand.
    if (wand.Count() < 4)
        return rect.center();
    const QPoint a = wand.Punkt(0)->ToScreen(rect);
    const QPoint b = wand.Punkt(3)->ToScreen(rect);
    return (a + b) / 2;
}

} // namespace

// Only stores the template; the controls come from baue, which BuildEditPanel calls. A template
// held in m_besitz is freed after the destructor body but before QWidget frees the child controls,
// so for a moment the controls outlive their walls.
TStdFlachdachPanel::TStdFlachdachPanel(TStdFlachdach& vorlage, QWidget* parent, std::unique_ptr<TStdFlachdach> besitz)
    : QWidget(parent), m_vorlage(&vorlage), m_besitz(std::move(besitz))
{
    setObjectName(QStringLiteral("StdFlachdachPanel"));
    setAutoFillBackground(true);
}

TStdFlachdachPanel::~TStdFlachdachPanel()
{
    // The template may already be gone: its walls are not touched here.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
}

// Searches direct children only, so a panel nested deeper in the page is not taken for the page's
// own.
TStdFlachdachPanel* PanelDerSeite(QWidget* seite)
{
    return seite ? seite->findChild<TStdFlachdachPanel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TStdFlachdachPanel* BuildEditPanel(TStdFlachdach& vorlage, QWidget* parent, std::unique_ptr<TStdFlachdach> besitz)
{
    // On this early return nothing on the page has changed. A template handed over in besitz is
    // still freed with the parameter, so the caller must not use it afterwards.
    if (vorlage.Beschaeftigt || !parent)
        return nullptr;
    // The previous panel goes before the new one exists, so PanelDerSeite cannot find two. The
    // hiding loop also runs first, or it would hide the new panel as well; the cast skips children
    // that are not widgets, such as layouts.
    delete PanelDerSeite(parent);
    for (QObject* kind : parent->children())
        if (auto* w = qobject_cast<QWidget*>(kind))
            w->hide();
    auto* panel = new TStdFlachdachPanel(vorlage, parent, std::move(besitz));
    {
        // Marks the template busy while the controls are built, so a nested BuildEditPanel call
        // for it returns none. The mark is taken back at the end of the block, also when baue
        // throws.
        ScopedChange<bool> beschaeftigt(vorlage.Beschaeftigt, true);
        panel->baue();
    }
    panel->setGeometry(parent->rect());
    parent->installEventFilter(panel);
    panel->show();
    return panel;
}

// Runs once per panel. Children of the template that are not walls are freed from the last to the
// first, so a removal does not shift the indices still to be visited. The paint and resize
// handlers are attached at the end, when every wall has its entry in m_waende.
void TStdFlachdachPanel::baue()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(m_splitter);

    m_seitenpanel = new QWidget;
    m_seitenpanel->setObjectName(QStringLiteral("Seitenpanel"));
    m_seitenpanel->installEventFilter(this);
    m_splitter->addWidget(m_seitenpanel);

    m_allgemein = new QGroupBox(tr8(" Allgemein "), m_seitenpanel);
    m_allgemein->setObjectName(QStringLiteral("gbAllgemein"));
    m_allgemein->setGeometry(5, 5, Seitenbreite - 10, 100);
    // ordneSeitenpanel finds the labels of this group by creation order: the first two are the
    // captions of the edits, and the rest are stacked below them. A new label must therefore be
    // created after these two.
    auto* lOberkante = new QLabel(tr8("Oberkante Tragdecke in m"), m_allgemein);
    lOberkante->move(10, 17);
    lOberkante->adjustSize();
    auto* lName = new QLabel(tr8("Gebäudename"), m_allgemein);
    lName->move(10, 40);
    lName->adjustSize();
    m_oberkante = new QLineEdit(laengenText(m_vorlage->OberkanteTragdecke), m_allgemein);
    m_oberkante->setObjectName(QStringLiteral("edOberkante"));
    m_name = new QLineEdit(m_vorlage->Name, m_allgemein);
    m_name->setObjectName(QStringLiteral("edGebaeudename"));
    lOberkante->setBuddy(m_oberkante);
    lName->setBuddy(m_name);
    // Connected after the fields got their initial texts, so filling them does not write back to
    // the template.
    connect(m_oberkante, &QLineEdit::textChanged, this, [this] { OberkanteChange(); });
    connect(m_name, &QLineEdit::textChanged, this, [this] { NameChange(); });
    auto hinweis = [this](const char* text) {
        auto* l = new QLabel(tr8(text), m_allgemein);
        l->setWordWrap(true);
        return l;
    };
    hinweis("Flachdachflächen sind immer Innenflächen der Tragdecke, d.h. ohne die Grundflächen der Attiken!");
    hinweis("Die Wandlängen sind Außenmaße. Bei einer Attika liegt die Dachfläche um die Attikabreite weiter innen. "
            "Ohne Attika (Ortgang, Traufe, aufgehende Wand) ist die Wandlinie der Rand der Dachfläche.");
    m_flaechenAnzeige = new QLabel(tr8("Dachfläche (innen):") + QStringLiteral(" 0,00 m²"), m_allgemein);
    m_flaechenAnzeige->setObjectName(QStringLiteral("FlaechenAnzeige"));
    m_flaechenAnzeige->setWordWrap(true);

    m_vorschau = new TPaintPanel;
    m_vorschau->setObjectName(QStringLiteral("Vorschau"));
    m_vorschau->SetColor(Qt::white);
    m_splitter->addWidget(m_vorschau);
    m_splitter->setStretchFactor(1, 1);

    // Solved areas would hide the walls in the plan; solving builds them again.
    for (int i = m_vorlage->Count() - 1; i >= 0; --i)
        if (!dynamic_cast<TStdFlachdachWand*>(m_vorlage->Child(i)))
            m_vorlage->DeleteAndFree(i);
    {
        VorschauZustand zustand;
        // erzeugeWandsteuerung places each length field with this view, so the fit has to happen
        // inside the guarded block and before the loop.
        FitViewScale3D(m_vorschau->rect(), m_vorlage, Vorschaufaktor);
        for (int i = 0; i < m_vorlage->WandAnzahl(); ++i)
            erzeugeWandsteuerung(*m_vorlage->Wand(i));
    }
    // Wide enough that no caption or list text is cut; never below 250.
    int breite = Seitenbreite;
    // The groups of all walls hold the same controls, so the first one is enough to measure. The
    // 30 is what ordneSeitenpanel takes off again: a control needing 260 gives a width of 290, the
    // group gets 280 and the control 260. A need of 200 gives 230, and the width stays at 250.
    if (!m_waende.empty())
        for (TLabeledControl* c : m_waende.front().Eigenschaftsgruppe->findChildren<TLabeledControl*>())
            breite = std::max(breite, c->MindestBreite() + 30);
    m_seitenpanel->setMinimumWidth(breite);
    // The preview gets at least 1, because a splitter treats a size of 0 as collapsed.
    m_splitter->setSizes({breite, std::max(1, width() - breite)});
    ordneSeitenpanel();
    ZeigeInnenflaeche();
    m_vorschau->OnPaint = [this](TPaintPanel&, QPainter& painter) { vorschauPaint(painter); };
    connect(m_vorschau, &TPaintPanel::OnResize, this, [this] { vorschauResize(); });
}

void TStdFlachdachPanel::erzeugeWandsteuerung(TStdFlachdachWand& wand)
{
    // The entry is appended at the end, so the current size is its future index: the third wall
    // gets 2 and the field name "Laenge2". The handlers capture this index instead of a reference,
    // since the vector may move its entries when it grows.
    const int index = int(m_waende.size());
    Wandsteuerung s;
    s.Wand = &wand;
    s.LaengenFeld = new QLineEdit(laengenText(wand.Laenge), m_vorschau);
    s.LaengenFeld->setObjectName(QStringLiteral("Laenge%1").arg(index));
    s.LaengenFeld->resize(Feldbreite, Feldhoehe);
    s.LaengenFeld->setAutoFillBackground(true);
    s.LaengenFeld->installEventFilter(this);
    connect(s.LaengenFeld, &QLineEdit::textChanged, this, [this, index] { LaengeChange(index); });

    s.Eigenschaftsgruppe = new QGroupBox(tr8(" Wandeigenschaften "), m_seitenpanel);
    s.Eigenschaftsgruppe->setObjectName(QStringLiteral("gbWand%1").arg(index));
    s.Eigenschaftsgruppe->hide();
    QWidget* g = s.Eigenschaftsgruppe;
    auto liste = [&](const char* caption, const QStringList& items, int oben) {
        auto* c = new TLabeledComboBox(g);
        c->SetCaption(tr8(caption));
        c->Combo()->addItems(items);
        c->move(10, oben);
        return c;
    };
    auto feld = [&](const char* caption, double wert, int oben) {
        auto* e = new TLabeledEdit(g);
        e->SetCaption(tr8(caption));
        e->Edit()->setText(laengenText(wert));
        e->move(10, oben);
        return e;
    };
    // The rows at 50 and 75 are used several times, as each kind of wall has its own controls
    // there and WandtypChange shows one set at a time. The list positions are cast to
    // TFlachdachWandTyp, so their order must match that enumeration.
    s.Wandtyp = liste("Wandtyp", {tr8("Attika"), tr8("Ortgang"), tr8("Traufe"), tr8("Aufgehende Wand")}, 17);
    s.Attikahoehe = feld("Höhe der Attika", wand.Attikahoehe, 50);
    s.Attikabreite = feld("Breite der Attika", wand.Attikabreite, 75);
    s.Ortgangblende = feld("Breite der Ortgangblende", wand.BreitederOrtgangBlende, 50);
    s.Rinnentyp = liste("Rinnentyp", {tr8("Halbrund"), tr8("Kastenförmig")}, 50);
    QStringList groessen;
    for (int i = 0; i <= 5; ++i)
        groessen << GetRinnenGroesseText(i);
    s.Rinnengroesse = liste("Rinnengröße", groessen, 75);
    s.Anschlusshoehe = feld("Anschlußhöhe", wand.Anschlusshoehe, 50);
    s.Wandhoehe = feld("Wandhöhe über OK Tragdecke", wand.Wandhoehe, 75);
    s.Randausbildung = liste("Ausbildung des Rands", {tr8("Dachrandabschluss"), tr8("wie Wandanschluss (4.3)")}, 100);
    s.AttikahoeheBelag = feld("Attikahöhe über Belag (leer = nicht angegeben)", wand.AttikahoeheBelag, 125);
    // Zero stands for "not given" and is shown as an empty field; nichtNegativ turns an empty
    // field back into 0.
    if (wand.AttikahoeheBelag == 0)
        s.AttikahoeheBelag->Edit()->clear();
    s.FuerAlle = new QPushButton(tr8("Für alle Wände anwenden"), g);
    s.FuerAlle->setObjectName(QStringLiteral("btFuerAlle%1").arg(index));
    s.FuerAlle->move(10, 150);

    waehle(s.Wandtyp->Combo(), wand.Wandtyp);
    waehle(s.Rinnentyp->Combo(), wand.RinnenTyp);
    waehle(s.Rinnengroesse->Combo(), wand.RinnenGroesse);
    waehle(s.Randausbildung->Combo(), wand.Randausbildung == 1 ? 1 : 0);
    for (QWidget* w : {static_cast<QWidget*>(s.Attikahoehe), static_cast<QWidget*>(s.Attikabreite),
                       static_cast<QWidget*>(s.Ortgangblende), static_cast<QWidget*>(s.Rinnentyp),
                       static_cast<QWidget*>(s.Rinnengroesse), static_cast<QWidget*>(s.Anschlusshoehe),
                       static_cast<QWidget*>(s.Wandhoehe)})
        w->hide();

    // The handlers keep the wall's pointer by value, because s is a local copy that ends with this
    // method.
    TStdFlachdachWand* w = &wand;
    connect(s.Wandtyp->Combo(), &QComboBox::currentIndexChanged, this, [this, index] { WandtypChange(index); });
    connect(s.Attikahoehe->Edit(), &QLineEdit::textChanged, this,
            [w](const QString& t) { w->SetAttikahoehe(StrToFloatAny(t)); });
    // The parapet width moves the edge of the roof area inwards, so the displayed area is
    // refreshed, unlike for the parapet height.
    connect(s.Attikabreite->Edit(), &QLineEdit::textChanged, this, [this, w](const QString& t) {
        w->SetAttikabreite(StrToFloatAny(t));
        ZeigeInnenflaeche();
    });
    connect(s.Ortgangblende->Edit(), &QLineEdit::textChanged, this,
            [w](const QString& t) { w->SetBreiteDerOrtgangBlende(StrToFloatAny(t)); });
    connect(s.Rinnentyp->Combo(), &QComboBox::currentIndexChanged, this, [w](int i) {
        // An empty selection reports -1, which is not passed on; the wall keeps its gutter type.
        if (i >= 0)
            w->SetRinnenTyp(i);
    });
    connect(s.Rinnengroesse->Combo(), &QComboBox::currentIndexChanged, this, [w](int i) {
        if (i >= 0)
            w->SetRinnenGroesse(i);
    });
    connect(s.Anschlusshoehe->Edit(), &QLineEdit::textChanged, this,
            [w](const QString& t) { w->SetAnschlusshoehe(StrToFloatAny(t)); });
    connect(s.Wandhoehe->Edit(), &QLineEdit::textChanged, this,
            [w](const QString& t) { w->SetWandhoehe(StrToFloatAny(t)); });
    connect(s.Randausbildung->Combo(), &QComboBox::currentIndexChanged, this,
            [w](int i) { w->SetRandausbildung(i == 1 ? 1 : 0); });
    connect(s.AttikahoeheBelag->Edit(), &QLineEdit::textChanged, this,
            [w](const QString& t) { w->SetAttikahoeheBelag(nichtNegativ(t)); });
    connect(s.FuerAlle, &QPushButton::clicked, this, [this, index] { FuerAlleAnwenden(index); });

    QLineEdit* laengenFeld = s.LaengenFeld;
    // The field may go before the wall: a page rebuilt or the panel freed.
    const QPalette normal = laengenFeld->palette();
    wand.OnSelect = [laengenFeld = QPointer<QLineEdit>(laengenFeld), normal](TCADBase* sender) {
        if (!laengenFeld)
            return;
        // Starts from the original palette each time, so deselecting a wall restores its field
        // without a branch of its own.
        QPalette p = normal;
        if (sender->Selected) {
            p.setColor(QPalette::Base, QColor(255, 0, 0));
            p.setColor(QPalette::Text, Qt::white);
        }
        laengenFeld->setPalette(p);
    };
    m_waende.push_back(s);
    const QPoint m = wandmitte(wand, m_vorschau->rect());
    laengenFeld->move(m.x() - Feldbreite / 2, m.y() - Feldhoehe / 2);
}

// Runs from baue and on every resize of the side panel. Until the splitter has laid it out, the
// panel's own width can be too small, so the minimum width counts then.
void TStdFlachdachPanel::ordneSeitenpanel()
{
    const int breite = std::max(m_seitenpanel->minimumWidth(), m_seitenpanel->width()) - 10;
    m_allgemein->resize(breite, m_allgemein->height());
    const QList<QLabel*> labels = m_allgemein->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // The two labels of the edits, then the hints and the area.
    const int feldLinks = std::max(labels[0]->width(), labels[1]->width()) + 15;
    // A caption begins at 10, so with a widest caption of 140 the field begins at 155, 5 pixels
    // behind it. With breite 240 it becomes 240 - 5 - 155 = 80 wide; the lower limit of 20 keeps
    // the width from turning negative.
    m_oberkante->setGeometry(feldLinks, 15, std::max(20, breite - 5 - feldLinks), 21);
    m_name->setGeometry(feldLinks, 38, std::max(20, breite - 5 - feldLinks), 21);
    // QRect::bottom is the last row inside, hence the + 1: the name field ends at 58 and the first
    // hint starts at 67.
    int oben = m_name->geometry().bottom() + 1 + 8;
    for (int i = 2; i < labels.size(); ++i) {
        QLabel* l = labels[i];
        const int w = breite - 20;
        l->setGeometry(10, oben, w, l->heightForWidth(w));
        oben += l->height() + 6;
    }
    // The loop added a gap of 6 after the last label as well; it is replaced by a margin of 8.
    m_allgemein->resize(breite, oben - 6 + 8);
    for (Wandsteuerung& s : m_waende) {
        s.Eigenschaftsgruppe->setGeometry(5, m_allgemein->geometry().bottom() + 1 + 5, breite, Gruppenhoehe);
        for (TLabeledControl* c : s.Eigenschaftsgruppe->findChildren<TLabeledControl*>(QString(), Qt::FindDirectChildrenOnly))
            c->resize(breite - 20, c->height());
        s.FuerAlle->resize(breite - 20, s.FuerAlle->sizeHint().height());
    }
}

void TStdFlachdachPanel::ZeigeInnenflaeche()
{
    // Without the label, which baue creates, there is nothing to show. An area of 12.5 appears as
    // "12,50 m²".
    if (!m_flaechenAnzeige)
        return;
    m_flaechenAnzeige->setText(tr8("Dachfläche (innen):") + QLatin1Char(' ')
                               + FormatFloat(QStringLiteral("0.00"), m_vorlage->BerechneInnenflaeche(),
                                             TFormatSettings::German())
                               + QStringLiteral(" m²"));
}

void TStdFlachdachPanel::OberkanteChange()
{
    const double wert = StrToFloatAny(m_oberkante->text());
    // A text that reads as 0 leaves the stored height as it is, while a negative height is passed
    // on.
    if (wert != 0)
        m_vorlage->SetOberkanteTragdecke(wert);
}

void TStdFlachdachPanel::NameChange()
{
    m_vorlage->Name = m_name->text();
}

void TStdFlachdachPanel::LaengeChange(int wand)
{
    Wandsteuerung& s = m_waende[size_t(wand)];
    // While the wall is still setting its length, a text change must not start a second SetLaenge.
    // The steps below need the new geometry, so they follow the setter.
    if (s.Wand->LaengeWirdGesetzt)
        return;
    s.Wand->SetLaenge(StrToFloatAny(s.LaengenFeld->text()));
    ZeigeInnenflaeche();
    // The neighbours that moved show their new lengths; the typed text stays.
    zeigeLaengen(wand);
    PlatziereLaengenfelder();
    m_vorschau->update();
}

void TStdFlachdachPanel::zeigeLaengen(int ausser)
{
    // Compares numbers and not texts, so a field that already reads as its wall's length keeps its
    // spelling. setzeText blocks the signal; otherwise each corrected neighbour would run
    // LaengeChange and set lengths in turn.
    for (size_t i = 0; i < m_waende.size(); ++i)
        if (int(i) != ausser && StrToFloatAny(m_waende[i].LaengenFeld->text()) != m_waende[i].Wand->Laenge)
            setzeText(m_waende[i].LaengenFeld, laengenText(m_waende[i].Wand->Laenge));
}

void TStdFlachdachPanel::LaengeEnter(int wand)
{
    // Clears the old selection before selecting this wall; the other way round the new selection
    // would be lost. The selection also colours the length field through OnSelect.
    m_vorlage->SetSelected(false);
    m_waende[size_t(wand)].Wand->SetSelected(true);
    for (size_t i = 0; i < m_waende.size(); ++i)
        m_waende[i].Eigenschaftsgruppe->setVisible(int(i) == wand);
    WandtypChange(wand);
    m_vorschau->update();
}

void TStdFlachdachPanel::WandtypChange(int wand)
{
    Wandsteuerung& s = m_waende[size_t(wand)];
    for (QWidget* w : {static_cast<QWidget*>(s.Attikahoehe), static_cast<QWidget*>(s.Attikabreite),
                       static_cast<QWidget*>(s.Ortgangblende), static_cast<QWidget*>(s.Rinnentyp),
                       static_cast<QWidget*>(s.Rinnengroesse), static_cast<QWidget*>(s.Anschlusshoehe),
                       static_cast<QWidget*>(s.Wandhoehe)})
        w->hide();
    const int typ = s.Wandtyp->Combo()->currentIndex();
    // Without a selection (-1) the wall keeps its kind, and none of the controls hidden above
    // comes back. Showing a control in a hidden group only marks it, so this also works for walls
    // that are not being edited.
    if (typ >= fdwtAttika && typ <= fdwtAufGWand)
        s.Wand->SetWandtyp(TFlachdachWandTyp(typ));
    s.Randausbildung->setVisible(typ != fdwtAufGWand);
    s.AttikahoeheBelag->setVisible(typ == fdwtAttika);
    switch (typ) {
    case fdwtAttika:
        s.Attikahoehe->show();
        s.Attikabreite->show();
        break;
    case fdwtOrtgang:
        s.Ortgangblende->show();
        break;
    case fdwtTraufe:
        s.Rinnentyp->show();
        s.Rinnengroesse->show();
        break;
    case fdwtAufGWand:
        s.Anschlusshoehe->show();
        s.Wandhoehe->show();
        break;
    default:
        break;
    }
    ZeigeInnenflaeche();
}

// Copies everything but the length. The controls are filled with their signals blocked, so each
// value is also set on the wall itself.
void TStdFlachdachPanel::FuerAlleAnwenden(int wand)
{
    const Wandsteuerung& q = m_waende[size_t(wand)];
    for (size_t i = 0; i < m_waende.size(); ++i) {
        if (int(i) == wand)
            continue;
        Wandsteuerung& z = m_waende[i];
        waehle(z.Wandtyp->Combo(), q.Wandtyp->Combo()->currentIndex());
        setzeText(z.Attikahoehe->Edit(), q.Attikahoehe->Edit()->text());
        setzeText(z.Attikabreite->Edit(), q.Attikabreite->Edit()->text());
        setzeText(z.Ortgangblende->Edit(), q.Ortgangblende->Edit()->text());
        waehle(z.Rinnentyp->Combo(), q.Rinnentyp->Combo()->currentIndex());
        waehle(z.Rinnengroesse->Combo(), q.Rinnengroesse->Combo()->currentIndex());
        setzeText(z.Anschlusshoehe->Edit(), q.Anschlusshoehe->Edit()->text());
        setzeText(z.Wandhoehe->Edit(), q.Wandhoehe->Edit()->text());
        waehle(z.Randausbildung->Combo(), q.Randausbildung->Combo()->currentIndex());
        z.Wand->SetRandausbildung(q.Randausbildung->Combo()->currentIndex() == 1 ? 1 : 0);
        setzeText(z.AttikahoeheBelag->Edit(), q.AttikahoeheBelag->Edit()->text());
        z.Wand->SetAttikahoeheBelag(nichtNegativ(q.AttikahoeheBelag->Edit()->text()));

        // Reads the kind from the combo box filled above and stores it in the wall, so it must
        // come after waehle.
        WandtypChange(int(i));
        z.Wand->SetAttikahoehe(q.Wand->Attikahoehe);
        z.Wand->SetAttikabreite(q.Wand->Attikabreite);
        z.Wand->SetBreiteDerOrtgangBlende(q.Wand->BreitederOrtgangBlende);
        // A gutter value that the editor would refuse stays as it is.
        if (q.Wand->RinnenTyp >= 0 && q.Wand->RinnenTyp <= 1)
            z.Wand->SetRinnenTyp(q.Wand->RinnenTyp);
        if (q.Wand->RinnenGroesse >= 0 && q.Wand->RinnenGroesse <= 5)
            z.Wand->SetRinnenGroesse(q.Wand->RinnenGroesse);
        z.Wand->SetAnschlusshoehe(q.Wand->Anschlusshoehe);
        z.Wand->SetWandhoehe(q.Wand->Wandhoehe);
    }
    m_vorschau->update();
    // WandtypChange showed the area inside the loop, but before the parapet width of that wall was
    // copied; only now does it include all walls.
    ZeigeInnenflaeche();
}

void TStdFlachdachPanel::vorschauPaint(QPainter& painter)
{
    // Declared first and so destroyed last: the main drawing's view returns only after the
    // painting is done.
    VorschauZustand zustand;
    const QRect rect = m_vorschau->rect();
    FitViewScale3D(rect, m_vorlage, Vorschaufaktor);
    QPainterCanvas canvas(painter);
    m_vorlage->Paint(rect, canvas);
}

void TStdFlachdachPanel::PlatziereLaengenfelder()
{
    VorschauZustand zustand;
    const QRect rect = m_vorschau->rect();
    FitViewScale3D(rect, m_vorlage, Vorschaufaktor);
    for (Wandsteuerung& s : m_waende) {
        const QPoint m = wandmitte(*s.Wand, rect);
        // Clamps the field into the preview. With a width of 400 and a wall middle at 395, 370 is
        // cut to 350; a middle at 10 gives -15 and becomes 0. In a preview narrower than the field
        // the outer limit makes it 0.
        const int x = std::max(0, std::min(m.x() - Feldbreite / 2, rect.width() - Feldbreite));
        const int y = std::max(0, std::min(m.y() - Feldhoehe / 2, rect.height() - Feldhoehe));
        s.LaengenFeld->move(x, y);
    }
}

void TStdFlachdachPanel::vorschauResize()
{
    PlatziereLaengenfelder();
    m_vorschau->update();
}

// Watches the page, the side panel and the length fields. The result of the base class is
// returned, so the watched widget still handles its event after the panel has reacted.
bool TStdFlachdachPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    else if (watched == m_seitenpanel && event->type() == QEvent::Resize)
        ordneSeitenpanel();
    else if (event->type() == QEvent::FocusIn)
        for (size_t i = 0; i < m_waende.size(); ++i)
            if (watched == m_waende[i].LaengenFeld)
                LaengeEnter(int(i));
    return QWidget::eventFilter(watched, event);
}
