// The module window's dimensions and texts: a dimension line for one edge,
// horizontal, vertical and free chains over picked points, a new text and
// moving them. In plan they belong to the active view, in the detail view
// to the current dimension sheet of the face's building.
#include "modules/ui/ProjektViewerU.h"

#include "app/Ansichtenleiste.h"
#include "app/Zeichenflaeche.h"
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "project/Bemassung.h"
#include "project/Bemassungsseiten.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"

#include <QHBoxLayout>
#include <QImage>
#include <QAbstractButton>
#include <QPainter>
#include <QToolButton>

namespace {

// A release handler that does nothing, yet is set: DetailMouseUp pops the top tool on a right
// release when it finds no release handler. The press has already ended one tool there, so an
// empty handler would also end the tool below, such as a chain waiting to be placed.
void keinUp(int, int, int, int) {}

// Walks from the detail object to its parent roof and on to that roof's current sheet. Null comes
// back when a link is absent: no detail object, no project, a parent that is not a TDach, or no
// sheets.
TBemassungsseite* aktuelleSeite()
{
    TCADBase* detail = GetDetailObjekt();
    if (!detail || !AktuellesProjekt)
        return nullptr;
    auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->FindParent(detail));
    TBemassungsseiten* seiten = dach ? dach->GetBemassungsseiten() : nullptr;
    return seiten ? seiten->GetAktuelleSeite() : nullptr;
}

// The canvas texts are measured on: the drawing's font metrics.
Canvas& messCanvas()
{
    // The painter needs the image and the canvas needs the painter, so the order of these statics
    // matters. One pixel is enough because the canvas is used for measuring.
    static QImage bild(1, 1, QImage::Format_RGB32);
    static QPainter painter(&bild);
    static QPainterCanvas canvas(painter);
    return canvas;
}

// The two ends an edge, help line or corner gives a dimension line.
bool kantenEnden(TCADBase* t, RPunkt& a, RPunkt& b)
{
    if (auto* k = dynamic_cast<TKante*>(t); k && k->StartPunkt && k->EndPunkt) {
        a = k->StartPunkt->GetPosition();
        b = k->EndPunkt->GetPosition();
        return true;
    }
    if (auto* l = dynamic_cast<THilfslinie*>(t); l && l->Anfang && l->Ende) {
        a = l->Anfang->GetPosition();
        b = l->Ende->GetPosition();
        return true;
    }
    // A corner stands for the edge that leads from it to the next point of the detail face. With
    // no face as detail object a point yields nothing.
    if (auto* p = dynamic_cast<TPunkt*>(t))
        if (auto* f = dynamic_cast<TFlaeche*>(GetDetailObjekt()))
            if (auto* n = dynamic_cast<TPunkt*>(f->GetNext(p))) {
                a = p->GetPosition();
                b = n->GetPosition();
                return true;
            }
    // a and b are written only on the paths that return true, so a failed call leaves the caller's
    // values alone.
    return false;
}

} // namespace

void TProjektViewer::baueBemassung(QHBoxLayout* panel)
{
    gbBemassung = new QWidget(SymbolPanel);
    gbBemassung->setObjectName(QStringLiteral("gbBemassung"));
    gbBemassung->setToolTip(Translate(QStringLiteral(" Bemaßung und Texte ")));
    auto* zeile = new QHBoxLayout(gbBemassung);
    zeile->setContentsMargins(6, 0, 0, 0);
    zeile->setSpacing(0);
    // A negative tag makes a plain push button. For the chains the tag 36 to 38 is both the tool's
    // cursor number and, less 36, the chain type 0, 1 or 2 that CreateMK expects.
    const auto neu = [&](const char* name, const QString& text, const char* hint, int tag) {
        auto* b = new QToolButton(gbBemassung);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(Translate(QString::fromUtf8(hint)));
        b->setAutoRaise(true);
        b->setMinimumSize(32, 32);
        b->setCheckable(tag >= 0);
        b->setProperty("Tag", tag);
        zeile->addWidget(b);
        return b;
    };
    spNeueMasslinie = neu("spNeueMasslinie", QStringLiteral("|↔|"), "Neue Maßlinie erzeugen", 0);
    spNeueMassKetteWaagerecht = neu("spNeueMassKetteWaagerecht", QStringLiteral("↔"), "Neue waagerechte Maßkette", 36);
    spNeueMassketteSenkrecht = neu("spNeueMassketteSenkrecht", QStringLiteral("↕"), "Neue senkrechte Maßkette", 37);
    spNeueMassketteFrei = neu("spNeueMassketteFrei", QStringLiteral("⤢"), "Neue Freie Maßkette", 38);
    sbNeuenText = neu("sbNeuenText", QStringLiteral("T"), "Neuen Text erstellen", -1);
    SpeedButton98 = neu("SpeedButton98", QStringLiteral("✥"), "Maßlinie, Maßkette oder Text verschieben", 0);
    connect(spNeueMasslinie, &QToolButton::clicked, this, [this] { spNeueMasslinieClick(); });
    for (QToolButton* b : {spNeueMassKetteWaagerecht, spNeueMassketteSenkrecht})
        connect(b, &QToolButton::clicked, this, [this, b] { spNeueMassKetteWaagerechtClick(b); });
    connect(spNeueMassketteFrei, &QToolButton::clicked, this, [this] { spNeueMassketteFreiClick(); });
    connect(sbNeuenText, &QToolButton::clicked, this, [this] { sbNeuenTextClick(); });
    connect(SpeedButton98, &QToolButton::clicked, this, [this] { SpeedButton98Click(); });
    gbBemassung->setEnabled(false);
    panel->addWidget(gbBemassung);
}

void TProjektViewer::AnsichtAktiviert()
{
    gbBemassung->setEnabled(true);
    if (!AktuellesProjekt)
        return;
    AktuellesProjekt->FreeDrawObjects();
    // Chains need the axes of a fixed view; a free view has none.
    if (TProjektAnsicht* a = AktuellesProjekt->GetAktiveAnsicht())
        for (QToolButton* b : {spNeueMassKetteWaagerecht, spNeueMassketteSenkrecht, spNeueMassketteFrei})
            b->setEnabled(a->Typ != paStandard);
}

void TProjektViewer::AnsichtDeaktiviert()
{
    gbBemassung->setEnabled(false);
    // A checked button means a tool of this group is installed, since installiere checks the
    // button of the tool it sets. The loop ends after one pop because popping changes the states
    // it reads.
    for (QToolButton* b : gbBemassung->findChildren<QToolButton*>())
        if (b->isChecked()) {
            PopMouseFunction();
            break;
        }
}

// --- where the objects go ----------------------------------------------------------------

void TProjektViewer::vorbereiten()
{
    // Brings a section view up to date before a tool works in it. Other views and the detail view
    // are left as they are.
    if (!AktuellesProjekt || detailAn())
        return;
    if (TProjektAnsicht* a = AktuellesProjekt->GetAktiveAnsicht(); a && a->Typ == paSchnitt) {
        a->Refresh();
        Redraw(true);
    }
}

// Turns a mouse position into a point in the drawing: in the detail view through the face,
// otherwise through a temporary plane that BaueAnsichtsebene sets up.
RPunkt TProjektViewer::punktAufAnsicht(int x, int y)
{
    RPunkt p{0, 0, 0};
    if (auto* f = dynamic_cast<TFlaeche*>(GetDetailObjekt()); f && detailAn()) {
        Augpunkt.Z = 3.8;
        f->BildschirmZuFlaeche(p, Zeichenrechteck(), x, y);
        return p;
    }
    TFlaeche ebene;
    BaueAnsichtsebene(ebene);
    ebene.BildschirmZuWelt(p, Zeichenrechteck(), x, y);
    return p;
}

RPunkt TProjektViewer::aufAnsicht(const RPunkt& p)
{
    RPunkt ziel = p;
    if (auto* f = dynamic_cast<TFlaeche*>(GetDetailObjekt()); f && detailAn()) {
        f->ProjiziereAufEbene(ziel, p);
        return ziel;
    }
    TFlaeche ebene;
    BaueAnsichtsebene(ebene);
    ebene.ProjiziereAufEbene(ziel, p);
    return ziel;
}

// On true the object belongs to the view or sheet and the caller must release its unique_ptr; on
// false nothing was stored and the caller still owns it.
bool TProjektViewer::ablegen(TCADBase* objekt)
{
    if (!LegeBemassungAb(objekt, detailAn()))
        return false;
    Redraw(false);
    return true;
}

// --- dimension line ----------------------------------------------------------------------

void TProjektViewer::spNeueMasslinieClick()
{
    if (AktuellesProjekt && !detailAn()) {
        if (TProjektAnsicht* a = AktuellesProjekt->GetAktiveAnsicht(); a && a->Typ == paSchnitt) {
            a->Refresh();
        } else {
            AktuellesProjekt->FreeDrawObjects();
        }
        Redraw(true);
    }
    // The guards are called while the tool is pushed, and the functions they return run when it is
    // popped. Popping therefore also discards a line that was not finished.
    PushMouseFunction(spNeueMasslinie, Methode(this, &TProjektViewer::MasslinieMouseDown),
                      Methode(this, &TProjektViewer::MasslinieMouseMove), keinUp, {}, 35,
                      {Leihe(this, &TProjektViewer::m_kante), [this]() -> std::function<void()> {
                           return [this] { m_masslinie.reset(); };
                       }});
    m_kante = nullptr;
    m_masslinie.reset();
}

// Works in two phases told apart by m_kante: until an edge is chosen the object under the mouse is
// highlighted, afterwards the unfinished line follows the mouse.
void TProjektViewer::MasslinieMouseMove(int, int x, int y)
{
    if (!m_kante) {
        PickObject(5, x, y, true);
        Image1->setToolTip(Translate(QStringLiteral("Bitte zu bemaßende Kante wählen ...")));
        return;
    }
    Image1->setToolTip(Translate(QStringLiteral("Bitte Richtung und Abstand wählen ...")));
    // Moves of up to 5 pixels in both directions are skipped. From (100, 100), (105, 103) does
    // nothing and (106, 100) moves the line. m_letzteMaus stays put on a skip, so slow movement
    // adds up.
    if (!m_masslinie || (std::abs(x - m_letzteMaus.x()) <= 5 && std::abs(y - m_letzteMaus.y()) <= 5))
        return;
    m_letzteMaus = QPoint(x, y);
    TMassLinie& linie = *m_masslinie;
    if (!LegeMasslinie(linie, aufAnsicht(linie.Punkt1->GetPosition()), aufAnsicht(linie.Punkt2->GetPosition()),
                       punktAufAnsicht(x, y)))
        return;
    // In plan the distance of the measured points is compared with the length of the line as
    // placed: 5 m against a line of 5 m sets the flag, 5 m against a foreshortened 4 m clears it.
    if (!detailAn())
        linie.InProjektion =
            IsEqual(linie.Punkt1->Distance(linie.Punkt2.get()), linie.Anfang->Distance(linie.Ende.get()));
    Image1->update();
}

void TProjektViewer::MasslinieMouseDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    if (!m_kante) {
        TCADBase* t = nullptr;
        if (detailAn())
            t = GetDetailObjekt()->FindAt(5, Zeichenrechteck(), x, y, nullptr);
        if (!t)
            t = AktuellesProjekt->FindAt(5, Zeichenrechteck(), x, y, nullptr);
        RPunkt a, b;
        if (!t || !kantenEnden(t, a, b))
            return;
        m_kante = t;
        TPunkt p1(a, true), p2(b, true);
        m_masslinie = std::make_unique<TMassLinie>(&p1, &p2);
        m_letzteMaus = QPoint(x, y);
        return;
    }
    if (!m_masslinie)
        return;
    EntscheideMasslinie(*m_masslinie);
    // Taken out of the member first: ablegen redraws at once, and the overlay would otherwise
    // paint the stored line a second time.
    std::unique_ptr<TMassLinie> neu = std::move(m_masslinie);
    m_kante = nullptr;
    // Without a view or sheet to hold it the line is dropped.
    if (ablegen(neu.get()))
        neu.release();
    Image1->update();
}

// --- chains ------------------------------------------------------------------------------

TGeliehen TProjektViewer::ketteFreigeben()
{
    // The collected points and a chain not yet stored go with the tool.
    return [this]() -> std::function<void()> {
        return [this] {
            m_punktliste.reset();
            // m_massobjekt may point at the chain without owning it, so it is cleared before the
            // chain is destroyed.
            if (m_massobjekt == m_kette.get())
                m_massobjekt = nullptr;
            m_kette.reset();
        };
    };
}

// Stacks two tools under one button: below, the one that places and stores the chain, above it the
// one that collects points. A right click pops the upper one and the lower takes over.
void TProjektViewer::spNeueMassKetteWaagerechtClick(QObject* sender)
{
    auto* knopf = qobject_cast<QToolButton*>(sender);
    if (!knopf)
        return;
    vorbereiten();
    const int cursor = knopf->property("Tag").toInt();
    const int vorher = ToolCount();
    PushMouseFunction(knopf, Methode(this, &TProjektViewer::MassketteSpeichern),
                      Methode(this, &TProjektViewer::MassketteMouseMove), keinUp, {}, qint16(cursor),
                      {ketteFreigeben()});
    if (ToolCount() == vorher)
        return;
    m_kette.reset();
    m_punktliste = std::make_unique<TCADBase>();
    // Pushed without guards, because ending the point collection must keep the points;
    // ketteFreigeben belongs to the tool below and drops them when that one ends.
    PushMouseFunction(knopf, Methode(this, &TProjektViewer::MasspunktMouseDown),
                      Methode(this, &TProjektViewer::MasspunktMouseMove), keinUp, {}, qint16(cursor));
}

// Two stacked tools as for the other chains, but the lower one first asks for a reference edge,
// hence the additional guard for m_kante.
void TProjektViewer::spNeueMassketteFreiClick()
{
    vorbereiten();
    const int vorher = ToolCount();
    PushMouseFunction(spNeueMassketteFrei, Methode(this, &TProjektViewer::FreieMassketteMouseDown),
                      Methode(this, &TProjektViewer::FreieMassketteMouseMove), keinUp, {}, 38,
                      {Leihe(this, &TProjektViewer::m_kante), ketteFreigeben()});
    if (ToolCount() == vorher)
        return;
    m_kette.reset();
    m_kante = nullptr;
    m_punktliste = std::make_unique<TCADBase>();
    PushMouseFunction(spNeueMassketteFrei, Methode(this, &TProjektViewer::MasspunktMouseDown),
                      Methode(this, &TProjektViewer::MasspunktMouseMove), keinUp, {}, 38);
}

void TProjektViewer::MasspunktMouseMove(int, int x, int y)
{
    PickObject(1, x, y, true);
    Image1->setToolTip(!m_punktliste || m_punktliste->Count() == 0
                           ? Translate(QStringLiteral("Bitte ersten Punkt wählen ..."))
                           : Translate(QStringLiteral("Bitte nächsten Punkt wählen (Beenden mit rechter Maustaste) ...")));
}

void TProjektViewer::MasspunktMouseDown(int button, int, int x, int y)
{
    if (!AktuellesProjekt || !m_punktliste || button != mbLeft)
        return;
    if (auto* p = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, Zeichenrechteck(), x, y, nullptr))) {
        m_punktliste->Add(new TPunkt(p->GetPosition(), true));
        Image1->update();
    }
}

// Builds the chain from the collected points; typ is 0 for horizontal, 1 for vertical and 2 for
// free. Fewer than two points, a free chain without an edge or a failed MassketteLinie give null,
// and the points then stay in the list.
TMassKette* TProjektViewer::CreateMK(int typ)
{
    if (!m_punktliste || m_punktliste->Count() < 2)
        return nullptr;
    if (typ == 2 && !m_kante)
        return nullptr;
    const RPunkt bezug[2] = {aufAnsicht(m_kantenEnden[0]), aufAnsicht(m_kantenEnden[1])};
    RPunkt a, b;
    if (!MassketteLinie(typ, bezug, a, b))
        return nullptr;
    m_kette = BaueMasskette(*m_punktliste, a, b);
    // The points are used up: their circles vanish from the overlay, and a further call returns
    // null. Callers therefore test m_kette first.
    m_punktliste.reset();
    return m_kette.get();
}

// The chain is built on the first move after the point collection, when its points are complete.
// If that fails, both pointers are null and MassobjektPositionieren ends the tool.
void TProjektViewer::MassketteMouseMove(int, int x, int y)
{
    const ProjektViewerU::TMouseFunction* oben = GetTopMouseFunction();
    const int typ = oben && oben->Button ? oben->Button->property("Tag").toInt() - 36 : 0;
    if (!m_kette)
        CreateMK(typ);
    m_massobjekt = m_kette.get();
    MassobjektPositionieren(x, y);
}

// Installed as the press handler of the horizontal and vertical placing tool, so the click that
// fixes the position stores the chain. Afterwards neither chain nor points exist, and the next
// mouse move ends the tool through MassobjektPositionieren.
void TProjektViewer::MassketteSpeichern(int, int, int, int)
{
    std::unique_ptr<TMassKette> kette = std::move(m_kette);
    if (m_massobjekt == kette.get())
        m_massobjekt = nullptr;
    if (kette && ablegen(kette.get()))
        kette.release();
}

void TProjektViewer::FreieMassketteMouseMove(int, int x, int y)
{
    if (!m_kante) {
        Image1->setToolTip(Translate(QStringLiteral("Bitte Bezugskante wählen ...")));
        PickObject(5, x, y, true);
        return;
    }
    if (!m_kette)
        CreateMK(2);
    if (!m_kette) {
        PopMouseFunction();
        return;
    }
    m_massobjekt = m_kette.get();
    Image1->setToolTip(Translate(QStringLiteral("Bitte Position wählen ...")));
    MassobjektPositionieren(x, y);
}

// The first click picks the reference edge and returns, as no chain exists yet;
// FreieMassketteMouseMove then builds it. The next click stores it and ends the tool itself.
void TProjektViewer::FreieMassketteMouseDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    if (!m_kante) {
        TCADBase* t = AktuellesProjekt->FindAt(5, Zeichenrechteck(), x, y, nullptr);
        if (t && kantenEnden(t, m_kantenEnden[0], m_kantenEnden[1]))
            m_kante = t;
        m_letzteMaus = QPoint(x, y);
    }
    if (!m_kette)
        return;
    if (detailAn() || AktuellesProjekt->GetAktiveAnsicht())
        MassketteSpeichern(0, 0, x, y);
    m_kette.reset();
    m_kante = nullptr;
    PopMouseFunction();
}

// Serves both a chain being placed and a stored object being dragged. With nothing to move it ends
// the active tool.
void TProjektViewer::MassobjektPositionieren(int x, int y)
{
    if (!m_massobjekt && !m_kette) {
        PopMouseFunction();
        return;
    }
    if (std::abs(x - m_letzteMaus.x()) <= 5 && std::abs(y - m_letzteMaus.y()) <= 5)
        return;
    const RPunkt m = punktAufAnsicht(x, y);
    // A line keeps its direction and shifts only at right angles to itself. With ends (0, 0) and
    // (4, 0) and the mouse at (3, 2) the foot is (3, 0), v is (0, 2), and both ends move by 2.
    if (auto* linie = dynamic_cast<TMassLinie*>(m_massobjekt); linie && linie->Anfang && linie->Ende) {
        const RPunkt a = linie->Anfang->GetPosition(), b = linie->Ende->GetPosition();
        if (!IsSamePunkt(a, b)) {
            const RPunkt f = CalcLotfusspunkt(m, a, b);
            const RPunkt v{m.X - f.X, m.Y - f.Y, m.Z - f.Z};
            linie->Anfang->VerschiebenVektor(v);
            linie->Ende->VerschiebenVektor(v);
        }
    } else if (m_massobjekt) {
        const RPunkt p = punktAufAnsicht(m_letzteMaus.x(), m_letzteMaus.y());
        m_massobjekt->Verschieben(m.X - p.X, m.Y - p.Y, m.Z - p.Z);
    }
    m_letzteMaus = QPoint(x, y);
    // A chain under construction lives in the overlay; a stored object is part of the model, which
    // has to be drawn again.
    if (m_massobjekt && m_massobjekt == m_kette.get())
        Image1->update();
    else
        Redraw(false);
}

// --- texts and moving --------------------------------------------------------------------

void TProjektViewer::sbNeuenTextClick()
{
    vorbereiten();
    sbNeuenText->setDown(false);
    if (!AktuellesProjekt || (!AktuellesProjekt->GetAktiveAnsicht() && !detailAn()))
        return;
    // A new text stays empty as its class makes it, as in the main window.
    auto text = std::make_unique<TCADText>();
    Canvas& messen = messCanvas();
    const QRect r = Zeichenrechteck();
    // Centres the text: with a width of 800 and a text 100 wide, x is 400 - 50 = 350.
    const int x = r.width() / 2 - text->GetTextWidth(messen) / 2;
    const int y = r.height() / 2 - text->GetTextHeight(messen) / 2;
    text->SetPosition(punktAufAnsicht(x, y));
    if (ablegen(text.get()))
        text.release();
    if (!detailAn())
        Redraw(true);
}

// Returns the dimension line or text under the mouse, or null; the object stays owned by its list.
// In plan dimensions are searched before texts and win where both overlap.
TCADBase* TProjektViewer::bemassungUnter(int x, int y)
{
    std::vector<TCADBase*> listen;
    if (detailAn()) {
        if (TBemassungsseite* s = aktuelleSeite())
            listen.push_back(s->Objekte.get());
    } else if (TProjektAnsicht* a = AktuellesProjekt ? AktuellesProjekt->GetAktiveAnsicht() : nullptr) {
        listen = {a->Bemassungen.get(), a->Texte.get()};
    }
    for (TCADBase* liste : listen)
        if (TCADBase* t = liste ? liste->FindAt(0, Zeichenrechteck(), x, y, nullptr) : nullptr)
            if (dynamic_cast<TMassLinie*>(t) || dynamic_cast<TCADText*>(t))
                return t;
    return nullptr;
}

void TProjektViewer::SpeedButton98Click()
{
    PushMouseFunction(SpeedButton98, Methode(this, &TProjektViewer::VerschiebenMouseDown),
                      Methode(this, &TProjektViewer::VerschiebenMouseMove),
                      Methode(this, &TProjektViewer::VerschiebenMouseUp), {}, 38);
}

void TProjektViewer::VerschiebenMouseDown(int, int, int x, int y)
{
    m_massobjekt = bemassungUnter(x, y);
    m_letzteMaus = QPoint(x, y);
}

// Without a drag the cursor shows whether something movable is under the mouse. A drag needs the
// left button held, so a press of another button holds the object without moving it.
void TProjektViewer::VerschiebenMouseMove(int shift, int x, int y)
{
    if (!m_massobjekt) {
        setCursorNr(bemassungUnter(x, y) ? 38 : 1);
        return;
    }
    if (shift & ssLeft)
        MassobjektPositionieren(x, y);
}

void TProjektViewer::VerschiebenMouseUp(int, int, int, int)
{
    m_massobjekt = nullptr;
}

void TProjektViewer::bemassungVorschau(QPainter& painter)
{
    // The line or chain under construction and the collected points.
    QPainterCanvas canvas(painter);
    const QRect r = Zeichenrechteck();
    if (m_masslinie)
        m_masslinie->Paint(r, canvas);
    if (m_kette)
        m_kette->Paint(r, canvas);
    if (m_punktliste) {
        painter.setPen(QPen(Qt::red, 2));
        for (int i = 0; i < m_punktliste->Count(); ++i)
            if (auto* p = dynamic_cast<TPunkt*>(m_punktliste->Child(i))) {
                const QPoint s = p->ToScreen(r);
                painter.drawEllipse(s, 4, 4);
            }
    }
}
