/*
 * Builds the modal slate settings dialogs at run time from rows bound by pointer to the strings
 * and choice fields of a model. Typing or choosing writes straight into the model; leaving a field
 * or choosing then runs a model callback through handler, which reports an exception as a message
 * and calls Anzeigen to copy the model back into the controls and redraw the picture. Each zeige
 * function adds its rows from top to bottom and calls Ausfuehren last, because that places the
 * buttons below the rows that exist by then. The hooks let other code open the dialogs without
 * knowing the form class.
 */
#include "modules/ui/SchieferFormenU.h"

#include "foundation/Journal.h"
#include "modules/AltdeutschFormModell.h"
#include "modules/SchieferFormen.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <exception>

namespace {

constexpr int kLinks = 12;
constexpr int kFeldLinks = 330;
constexpr int kZeile = 28;
// Wide enough for the longest list of recommended sizes.
constexpr int kFeldBreite = 380;
// The picture starts 20 pixels right of the input column: 330 + 380 + 20 = 730. The window width
// follows from it as 730 + 160 + 12 = 902.
constexpr int kBildLinks = kFeldLinks + kFeldBreite + 20;
constexpr int kBild = 160;

// Calls a function when the control loses the focus.
class TVerlassen : public QObject {
public:
    // The parent owns the filter. Feld passes the line edit itself, so the filter is deleted with
    // the control it watches.
    TVerlassen(QObject* eltern, std::function<void()> verlassen, std::function<void()> betreten)
        : QObject(eltern), m_verlassen(std::move(verlassen)), m_betreten(std::move(betreten))
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && m_verlassen)
            m_verlassen();
        if (e->type() == QEvent::FocusIn && m_betreten)
            m_betreten();
        // False passes the event on, so the control still does its own focus handling.
        return false;
    }

private:
    std::function<void()> m_verlassen, m_betreten;
};

} // namespace

TSchieferForm::TSchieferForm(const QString& caption, QWidget* parent) : TNoxBaseForm(parent)
{
    setWindowTitle(caption);
    auto* hinweis = new QLabel(QStringLiteral("Positionsbestimmung gemäß Fachregeln ZVDH :"), this);
    hinweis->move(kLinks, m_oben);
    hinweis->adjustSize();
    // The first row therefore starts at 12 + 28 = 40, level with the top of the picture.
    m_oben += kZeile;
}

void TSchieferForm::handler(const std::function<void()>& f)
{
    // Focus can also change before the dialog runs or after it has ended; m_zeigt keeps model code
    // out of those phases. An empty function returns before Anzeigen too, so leaving a row without
    // a callback refreshes nothing.
    if (!f || !m_zeigt)
        return;
    // Text typed that is no number: the conversion error shows, the dialog stays.
    try {
        f();
    } catch (const std::exception& e) {
        JournalShowMessage(QString::fromUtf8(e.what()));
    }
    // This runs after an exception as well. The typed text is already in the model, so the field
    // keeps it unless the callback changed it before throwing.
    Anzeigen();
}

// The row keeps the address of text, so the string must outlive the form. A read-only row is also
// disabled; it takes no focus and so triggers neither callback.
QLineEdit* TSchieferForm::Feld(const QString& label, QString& text, bool nurLesen, std::function<void()> verlassen,
                               std::function<void()> betreten)
{
    auto* l = new QLabel(label, this);
    l->move(kLinks, m_oben + 3);
    l->adjustSize();
    auto* edit = new QLineEdit(this);
    edit->setGeometry(kFeldLinks, m_oben, kFeldBreite, 23);
    edit->setReadOnly(nurLesen);
    edit->setEnabled(!nurLesen);
    m_oben += kZeile;
    m_zeilen.push_back({edit, &text, nullptr, nullptr});
    // textEdited fires for typing but not for setText, so Anzeigen can fill the control without
    // writing back into the model.
    connect(edit, &QLineEdit::textEdited, this, [&text](const QString& neu) { text = neu; });
    edit->installEventFilter(new TVerlassen(
        edit, [this, verlassen] { handler(verlassen); },
        [this, betreten] {
            // Entering calls the callback directly instead of through handler, so entering alone
            // refreshes no control.
            if (betreten && m_zeigt)
                betreten();
        }));
    return edit;
}

QComboBox* TSchieferForm::Auswahl(const QString& label, TAuswahlFeld& feld, std::function<void()> gewaehlt)
{
    auto* l = new QLabel(label, this);
    l->move(kLinks, m_oben + 3);
    l->adjustSize();
    auto* combo = new QComboBox(this);
    combo->setGeometry(kFeldLinks, m_oben, 190, 23);
    m_oben += kZeile;
    m_zeilen.push_back({nullptr, nullptr, combo, &feld});
    // activated reports a choice by the user, even of the entry already selected, and stays silent
    // when Anzeigen refills the list.
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this, &feld, gewaehlt](int index) {
        // The index is stored first because the callback works on the model, not on the control.
        feld.Index = index;
        // An empty function would make handler return early. The do-nothing lambda gets past that
        // check, so a choice without a callback still refreshes the rows and the picture.
        handler(gewaehlt ? gewaehlt : [] {});
    });
    return combo;
}

void TSchieferForm::Bild(std::function<QPixmap()> zeichnen)
{
    m_zeichnen = std::move(zeichnen);
    m_bild = new QLabel(this);
    m_bild->setGeometry(kBildLinks, 40, kBild, kBild);
    m_bild->setFrameShape(QFrame::Box);
}

void TSchieferForm::Anzeigen()
{
    for (const TZeile& z : m_zeilen) {
        // Unchanged text is left alone so that the cursor and selection survive a refresh. After a
        // change, position 0 shows a long text from its beginning.
        if (z.Edit && z.Edit->text() != *z.Text) {
            z.Edit->setText(*z.Text);
            z.Edit->setCursorPosition(0);
        }
        if (z.Combo) {
            // The list is rebuilt on each refresh because a callback may have changed the entries.
            // The blocker holds back the index signals that clearing and refilling would send. An
            // Index of -1 leaves nothing selected.
            const QSignalBlocker blocker(z.Combo);
            z.Combo->clear();
            z.Combo->addItems(z.Feld->Eintraege);
            z.Combo->setCurrentIndex(z.Feld->Index);
        }
    }
    if (m_bild && m_zeichnen)
        m_bild->setPixmap(m_zeichnen());
}

// Meant for one call per form, after the last row, since each call adds buttons. The model already
// holds what was entered whichever way the dialog ends; the result is all that tells OK from the
// rest.
bool TSchieferForm::Ausfuehren(bool mitAbbrechen)
{
    m_oben += 8;
    auto* ok = new TBitBtn(bkOK, this);
    ok->setGeometry(kFeldLinks, m_oben, 90, 27);
    if (mitAbbrechen) {
        auto* abbrechen = new TBitBtn(bkCancel, this);
        abbrechen->setGeometry(kFeldLinks + 100, m_oben, 90, 27);
    }
    // The taller of the two columns sets the height. Four rows put the buttons at 40 + 4 * 28 + 8
    // = 160 and need 160 + 27 + 12 = 199, so the picture's 40 + 160 + 12 = 212 wins; 17 rows need
    // 563.
    setFixedSize(kBildLinks + kBild + kLinks, std::max(m_oben + 27 + kLinks, 40 + kBild + kLinks));
    InitBitBtns(this);
    Anzeigen();
    m_zeigt = true;
    const bool ok1 = exec() == QDialog::Accepted;
    m_zeigt = false;
    return ok1;
}

// The shapes share a frame from 30 to 130 across and 20 to 140 down, and one drawPath fills and
// outlines the result. An unlisted art gives the diamond, an unlisted variante the plain shape of
// its kind.
QPixmap SchieferBild(int art, int variante)
{
    QPixmap bild(kBild, kBild);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 48), 2));
    p.setBrush(QColor(92, 98, 112));
    QPainterPath stein;
    const double l = 30, r = 130, o = 20, u = 140;
    switch (art) {
    case 0: { // Altdeutsch: the back rises to the head; the cut rounds the foot
        // The larger this value, the higher the foot curve leaves the right edge: at y = 140 - 50
        // = 90 for variant 1, at 120 for variant 2 and at 105 otherwise.
        const double bogen = variante == 1 ? 50 : variante == 2 ? 20 : 35;
        stein.moveTo(l, u);
        stein.lineTo(l, o + 30);
        stein.quadTo(l + 20, o, r, o);
        stein.lineTo(r, u - bogen);
        stein.quadTo(r - 10, u, l, u);
        break;
    }
    case 1: // Universal: square with the arc-cut foot
        stein.moveTo(l, o);
        stein.lineTo(r, o);
        stein.lineTo(r, u - 40);
        stein.quadTo(r, u, l + 40, u);
        stein.lineTo(l, u);
        stein.closeSubpath();
        break;
    case 2: // Schuppen: round foot
        stein.moveTo(l, o);
        stein.lineTo(r, o);
        stein.lineTo(r, u - 50);
        // The control points at y = 150 pull the curve down without being reached. Its lowest
        // point is 0.25 * 90 + 0.75 * 150 = 135, still inside the frame.
        stein.cubicTo(r, u + 10, l, u + 10, l, u - 50);
        stein.closeSubpath();
        break;
    case 3:
        if (variante == 1) { // Coquettes: rounded foot corners
            stein.addRoundedRect(QRectF(l + 10, o, r - l - 20, u - o), 30, 30);
        } else if (variante == 2) { // Octogones: cut corners
            // Each corner loses 22 pixels in both directions, so the top edge runs from x = 62 to
            // x = 98.
            const double k = 22;
            stein.moveTo(l + 10 + k, o);
            stein.lineTo(r - 10 - k, o);
            stein.lineTo(r - 10, o + k);
            stein.lineTo(r - 10, u - k);
            stein.lineTo(r - 10 - k, u);
            stein.lineTo(l + 10 + k, u);
            stein.lineTo(l + 10, u - k);
            stein.lineTo(l + 10, o + k);
            stein.closeSubpath();
        } else {
            stein.addRect(QRectF(l + 10, o, r - l - 20, u - o));
        }
        break;
    default: // Spitzwinkel: diamond
        stein.moveTo((l + r) / 2, o);
        stein.lineTo(r, (o + u) / 2);
        stein.lineTo((l + r) / 2, u);
        stein.lineTo(l, (o + u) / 2);
        stein.closeSubpath();
        break;
    }
    p.drawPath(stein);
    return bild;
}

namespace {

bool zeigeAltdeutsch(TAltdeutschModell& m)
{
    TSchieferForm f(QStringLiteral("Altdeutsch"));
    // The covering type is shown but cannot be changed here; Auswahl returns the combo box so that
    // it can be disabled.
    f.Auswahl(QStringLiteral("Deckungsart"), m.Deckungsart, [&] { m.DeckungsartChange(); })->setEnabled(false);
    f.Feld(QStringLiteral("Dachneigung in °"), m.Dachneigung, true);
    f.Feld(QStringLiteral("Sparrenlänge der einzudeckenden Fläche in m"), m.Sparrenlaenge, true);
    f.Feld(QStringLiteral("Mindest-Gebindesteigung in m"), m.MinGebindest, true);
    f.Feld(QStringLiteral("Mindestdifferenz in der Gebindehöhe in mm"), m.MinGebindeh, true);
    f.Feld(QStringLiteral("Höchst-Gebindesteigung in m"), m.MaxGebindest, true);
    f.Feld(QStringLiteral("empfohlene Sortierung(en) :"), m.ZulSortierungen, true);
    f.Auswahl(QStringLiteral("1. gewählte Sortierung"), m.Sort1,
              [&] { m.SparrenlaengeExit(TAltdeutschModell::sSort1); });
    // Both editable percentages share Proz1Enter; its flag is true for the first and false for the
    // second.
    f.Feld(QStringLiteral("prozentualer Anteil an der Fläche ca."), m.Proz1, false, [&] { m.Proz1Change(); },
           [&] { m.Proz1Enter(true); });
    f.Auswahl(QStringLiteral("2. gewählte Sortierung"), m.Sort2, [&] { m.Sort2Change(); });
    f.Feld(QStringLiteral("prozentualer Anteil an der Fläche ca."), m.Proz2, false, [&] { m.Proz2Change(); },
           [&] { m.Proz1Enter(false); });
    f.Auswahl(QStringLiteral("3. gewählte Sortierung"), m.Sort3, [&] { m.Sort3Change(); });
    f.Feld(QStringLiteral("prozentualer Anteil an der Fläche ca."), m.Proz3, true);
    f.Feld(QStringLiteral("Einheit"), m.Einheit1, true);
    f.Feld(QStringLiteral("Menge"), m.Menge1, true);
    QLineEdit* gebinde = f.Feld(QStringLiteral("Verwendete Gebindesteigung in m"), m.GebindeSt, false, [&] {
        m.GebindeStExit();
    });
    f.Auswahl(QStringLiteral("Deckrichtung"), m.Deckrichtung);
    // The picture callback runs at the end of each refresh, so it also serves to colour the edit
    // field from the model's current flag. The empty style sheet takes the red away again.
    f.Bild([&m, gebinde] {
        gebinde->setStyleSheet(m.GebindeStRot ? QStringLiteral("background: red") : QString());
        return SchieferBild(0, m.Bild);
    });
    return f.Ausfuehren();
}

bool zeigeUniversal(TBogenschnittModell& m)
{
    TSchieferForm f(QStringLiteral("Varsin Bogenschnitt"));
    f.Auswahl(QStringLiteral("Auswahl der Steingröße"), m.Bogenschnitt, [&] { m.BogenschnittChange(); });
    f.Feld(QStringLiteral("Dachneigung in °"), m.Dachneigung, true, [&] { m.DachneigungChange(); },
           [&] { m.DachneigungEnter(); });
    f.Feld(QStringLiteral("Mindest-Gebindesteigung in m"), m.Mingebh, false);
    f.Feld(QStringLiteral("Gleichort-Gebindesteigung in m"), m.Gleichort, true);
    f.Feld(QStringLiteral("empfohlene Höhenüberdeckung(en) :"), m.Zulaessig, true);
    f.Auswahl(QStringLiteral("gewählte Höhenüberdeckung"), m.Gewaehlteh, [&] { m.GewaehltehChange(); });
    f.Feld(QStringLiteral("Mindest-Höhenüberdeckung in mm"), m.Minh, true);
    f.Feld(QStringLiteral("Mindest-Seitenüberdeckung in mm"), m.Mins, true);
    f.Feld(QStringLiteral("geplanter Fersenversatz in mm (5-10mm)"), m.Fersenversatz, false,
           [&] { m.GewaehltehChange(); });
    f.Auswahl(QStringLiteral("Deckrichtung"), m.Deckrichtung);
    f.Bild([] { return SchieferBild(1, 0); });
    // The flag is set just while the dialog runs, the same span in which handler lets the
    // callbacks through.
    m.AufDemBildschirm = true;
    const bool ok = f.Ausfuehren(false);
    m.AufDemBildschirm = false;
    return ok;
}

bool zeigeSchuppen(TSchuppenModell& m)
{
    TSchieferForm f(QStringLiteral("Schuppendeckung"));
    f.Auswahl(QStringLiteral("Stein-Qualität/Gewinnungsort"), m.Schuppendeckung);
    f.Feld(QStringLiteral("Dachneigung in °"), m.Dachneigung, true, [&] { m.DachneigungExit(); },
           [&] { m.DachneigungEnter(); });
    // Without a leave callback the typed text still reaches the model with each keystroke, but
    // leaving the field recalculates nothing.
    f.Feld(QStringLiteral("Mindest-Höhen-/Seitenüberdeckung in mm"), m.Hmin, false);
    f.Feld(QStringLiteral("Mindest-Gebindesteigung in m"), m.MinGebh, true);
    f.Feld(QStringLiteral("Höchst-Gebindesteigung in m"), m.MaxGebh, true);
    f.Feld(QStringLiteral("empfohlene Schuppengrößen:"), m.Zulaessig, true);
    f.Auswahl(QStringLiteral("gewählte Schuppengröße"), m.Steinschuppen, [&] { m.SteinschuppenExit(); });
    f.Auswahl(QStringLiteral("Deckrichtung"), m.Deckrichtung);
    f.Bild([] { return SchieferBild(2, 0); });
    return f.Ausfuehren();
}

bool zeigeRechteck(TRechteckModell& m)
{
    TSchieferForm f(QStringLiteral("Rechteckdeckung"));
    f.Auswahl(QStringLiteral("Auswahl des Steinformates"), m.Steinformat, [&] { m.SteinformatChange(); });
    // The roof pitch can be edited in this dialog, while the other four show it read-only. Leaving
    // the field runs DachneigungExit and then refreshes the rows.
    f.Feld(QStringLiteral("Dachneigung in °"), m.Dachneigung, false, [&] { m.DachneigungExit(); });
    f.Feld(QStringLiteral("empfohlene Steingrößen :"), m.Zulaessig, true);
    f.Auswahl(QStringLiteral("gewählte Steingröße"), m.Gewaehlte);
    f.Feld(QStringLiteral("erforderliche Höhenüberdeckung in mm"), m.Erforderlich, true);
    f.Auswahl(QStringLiteral("Fugenbreite in mm"), m.Fugenbreite);
    // The variant is read from the model at each redraw, so a newly chosen stone format changes
    // the picture at once.
    f.Bild([&m] { return SchieferBild(3, m.Bild); });
    return f.Ausfuehren(false);
}

bool zeigeSpitzwinkel(TSpitzwinkelModell& m)
{
    TSchieferForm f(QStringLiteral("Spitzwinkel"));
    f.Feld(QStringLiteral("Dachneigung in °"), m.Dachneigung, true, [&] { m.DachneigungExit(); });
    f.Feld(QStringLiteral("Abschnittslänge in mm"), m.Abschnitt, true);
    f.Feld(QStringLiteral("empfohlene Steinformate :"), m.Zulaessig, true);
    f.Auswahl(QStringLiteral("gewähltes Steinformat"), m.Gewaehltes, [&] { m.GewaehltesformatChange(); });
    f.Bild([] { return SchieferBild(4, 0); });
    return f.Ausfuehren(false);
}

} // namespace

void SchieferFormenInitialization()
{
    // The entries are assigned by position, so their order must match the members of the hook
    // structure.
    SchieferFormHooks = {&zeigeAltdeutsch, &zeigeUniversal, &zeigeSchuppen, &zeigeRechteck, &zeigeSpitzwinkel};
}

void SchieferFormenFinalization()
{
    SchieferFormHooks = {};
}
