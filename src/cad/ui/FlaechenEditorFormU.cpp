/*
 * Lets the user edit the properties of one area in a modal dialog and hands the entered values
 * back as a plain struct. The hook set at the end creates the form, gives it the area, fills the
 * controls, runs it and reads the controls back. The group for the edge of a flat roof is created
 * on demand, so the methods that use it first test whether it exists. Closing passes through
 * `done`, which stores the result before asking whether the dialog may close. One drawing routine
 * serves the fixed example pictures as well as the live panel, which takes its angle from the text
 * of the angle field.
 */
#include "cad/ui/FlaechenEditorFormU.h"

#include "building/Flachdach.h"
#include "building/FlachdachKante.h"
#include "cad/Flaeche.h"
#include "cad/Flachdachwand.h"
#include "datapool/ui/SchichtenframeU.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/ui/PaintPanelU.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

// The literals are decoded as UTF-8 before the lookup, so umlauts in the captions reach
// `Translate` as whole characters.
QString tr8(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

// Screen y grows downwards, so the sine is subtracted and positive degrees turn counter-clockwise.
// From (0, 0) with 30 degrees and length 40 the result is about (34.6, -20), up and to the right.
QPointF richtung(const QPointF& von, double grad, double laenge)
{
    const double r = grad * Pi / 180;
    return {von.x() + laenge * std::cos(r), von.y() - laenge * std::sin(r)};
}

// The eaves end of a rafter: the roof surface in the pitch, the cut at the
// angle and the underside parallel to the surface; with the plumb line and
// the arc of the angle unless the cut is plumb.
void zeichneTraufabschnitt(QPainter& p, const QRect& box, const QColor& grund, double neigung, double winkel,
                           bool mitWinkel)
{
    p.fillRect(box, grund);
    p.setRenderHint(QPainter::Antialiasing);
    // The upper corner of the rafter end, from which the surface, the cut and the angle are drawn.
    // In the 80 by 64 pictures it is (20, 32).
    const QPointF m(box.left() + 20, box.top() + box.height() / 2.0);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(m, richtung(m, neigung, 40));
    // An angle of 0 gives the direction -90, straight down, which is the plumb cut. An angle equal
    // to the pitch gives a right angle to the surface: pitch 30 and angle 30 lead to -60, exactly
    // 90 degrees below the surface.
    const QPointF schnitt = richtung(m, winkel - 90, 30);
    p.drawLine(m, schnitt);
    p.drawLine(schnitt, richtung(schnitt, neigung, 40));
    if (!mitWinkel)
        return;
    p.setPen(QPen(QColor(0, 0, 255), 1, Qt::DotLine));
    p.drawLine(m, QPointF(m.x(), m.y() + 20));
    p.setPen(QPen(QColor(0, 0, 255), 1));
    // From the point below the centre to the end of the cut's direction.
    const QRectF kreis(m.x() - 15, m.y() - 15, 30, 30);
    // `drawArc` counts in sixteenths of a degree, counter-clockwise from three o'clock. The start
    // of -1440 is six o'clock; an angle of 30 spans 480 and so ends at -60 degrees, on the line of
    // the cut.
    p.drawArc(kreis, int(std::lround(-90 * 16)), int(std::lround(winkel * 16)));
    p.setPen(QPen(Qt::black, 2));
}

// The pitch is fixed at 30 degrees here, so these pictures are examples that do not depend on the
// edited area. The size matches the 80 by 64 label that shows them.
QPixmap traufabschnittBild(double winkel, bool mitWinkel)
{
    QPixmap bild(80, 64);
    QPainter p(&bild);
    zeichneTraufabschnitt(p, bild.rect(), Qt::white, 30, winkel, mitWinkel);
    return bild;
}

// Without a layout nothing else gives the label its size, hence `adjustSize` after the move.
QLabel* label(const QString& text, QWidget* parent, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QLineEdit* edit(const char* name, QWidget* parent, int x, int y, int w)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x, y, w, 21);
    return e;
}

QComboBox* liste(const char* name, const QStringList& items, QWidget* parent, int x, int y, int w)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    c->setGeometry(x, y, w, 21);
    return c;
}

} // namespace

// `FormCloseQuery` asks only for a count above zero, so there is no wording for none. One overflow
// has its own sentence because verb and pronoun change along with the noun.
QString NotueberlaufFrage(int anzahl)
{
    if (anzahl == 1)
        return tr8("An dieser Kante sitzt 1 Notüberlauf. Ein Notüberlauf ist nur an einer Attika möglich. "
                   "Er wird entfernt. Fortfahren?");
    return Format(tr8("An dieser Kante sitzen %d Notüberläufe. Ein Notüberlauf ist nur an einer Attika möglich. "
                      "Sie werden entfernt. Fortfahren?"),
                  {anzahl});
}

TFlaechenEditorForm::TFlaechenEditorForm(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("FlaechenEditorForm"));
    setWindowTitle(tr8("Flächeneigenschaften bearbeiten"));
    auto* layout = new QVBoxLayout(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    // The controls on this page sit at fixed coordinates without a layout, so the page cannot work
    // out a size from them. The minimum covers the group boxes, which reach to x 537 and, with the
    // edge group, to y 322.
    TabSheet1->setMinimumSize(553, 335);
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, tr8("Allgemein"));
    // The layer page stays hidden, as it always was.
    PageControl1->addTab(TabSheet2, tr8("Dachschichtaufbau"));
    PageControl1->setTabVisible(1, false);
    // The hidden page takes no room in the dialog.
    TabSheet2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The frame is needed although its page is hidden: `done` clears its tree on closing.
    TSchichtenFrame1 = new TSchichtenFrame(TabSheet2);
    TSchichtenFrame1->setObjectName(QStringLiteral("TSchichtenFrame1"));
    (new QVBoxLayout(TabSheet2))->addWidget(TSchichtenFrame1);
    layout->addWidget(PageControl1);

    QWidget* s = TabSheet1;
    constexpr int feldX = 150;
    label(tr8("Flächentyp"), s, 16, 16);
    // The area types in their order: the item index is the type value.
    FlaechenTyp = liste("FlaechenTyp",
                        {QStringLiteral("Unbekannt"), QStringLiteral("Dachfläche"), QStringLiteral("Wand"),
                         QStringLiteral("Fenster"), QStringLiteral("Öffnung"), QStringLiteral("Jede"),
                         QStringLiteral("Umriss"), QStringLiteral("Flachdach")},
                        s, feldX, 12, 121);
    label(tr8("Untertyp"), s, 16, 44);
    // As with the area type, the item index is the stored value, so the order of the entries must
    // not change.
    Untertyp = liste("Untertyp",
                     {QStringLiteral("Standard"), QStringLiteral("Gaube"), QStringLiteral("Kamin"),
                      QStringLiteral("Fehlfläche")},
                     s, feldX, 40, 121);
    label(tr8("Bezeichnung"), s, 16, 72);
    edName = edit("edName", s, feldX, 68, 121);
    label(tr8("Neigung in °"), s, 16, 100);
    Neigung = edit("Neigung", s, feldX, 96, 89);
    Neigung->setText(QStringLiteral("0"));
    label(tr8("Grundwinkel in °"), s, 16, 128);
    Grundwinkel = edit("Grundwinkel", s, feldX, 124, 89);
    Grundwinkel->setText(QStringLiteral("0"));
    label(tr8("Traufhöhe in m"), s, 16, 156);
    edTraufhoehe = edit("edTraufhoehe", s, feldX, 152, 89);
    label(tr8("Traufüberstand in m"), s, 16, 184);
    edUeberstand = edit("edUeberstand", s, feldX, 180, 89);
    for (QLabel* l : s->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (QWidget* feld = s->childAt(feldX + 2, l->y() + 2))
            l->setBuddy(feld);

    GroupBox1 = new QGroupBox(tr8(" Ausführung des Traufabschnittes "), s);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(300, 8, 237, 194);
    auto radio = [this](const char* name, const char* text, int y) {
        auto* rb = new QRadioButton(tr8(text), GroupBox1);
        rb->setObjectName(QLatin1String(name));
        rb->setGeometry(12, y, 120, 20);
        return rb;
    };
    rbSenkel = radio("rbSenkel", "Senkel", 22);
    rbSenkel->setChecked(true);
    rbRechtwinklig = radio("rbRechtwinklig", "Rechtwinklig", 46);
    rbWinkel = radio("rbWinkel", "Freier Winkel", 70);
    edtaWinkel = edit("edtaWinkel", GroupBox1, 90, 98, 50);
    label(tr8("Winkel in °"), GroupBox1, 12, 102)->setBuddy(edtaWinkel);
    edtaWinkel->setText(QStringLiteral("0"));
    // Matches the plumb cut checked above; `TraufabschnittClick` enables the field for the free
    // angle alone.
    edtaWinkel->setEnabled(false);
    edtaWinkel->installEventFilter(this);
    taPreview = new QLabel(GroupBox1);
    taPreview->setObjectName(QStringLiteral("taPreview"));
    taPreview->setGeometry(145, 18, 80, 64);
    // The three hidden labels only hold the example pictures. `TraufabschnittClick` copies the
    // matching one into `taPreview`.
    PicSenkel = new QLabel(GroupBox1);
    PicSenkel->setObjectName(QStringLiteral("PicSenkel"));
    PicSenkel->setPixmap(traufabschnittBild(0, false));
    PicRechtwinklig = new QLabel(GroupBox1);
    PicRechtwinklig->setObjectName(QStringLiteral("PicRechtwinklig"));
    PicRechtwinklig->setPixmap(traufabschnittBild(30, true));
    PicWinkel = new QLabel(GroupBox1);
    PicWinkel->setObjectName(QStringLiteral("PicWinkel"));
    PicWinkel->setPixmap(traufabschnittBild(15, true));
    for (QLabel* bild : {PicSenkel, PicRechtwinklig, PicWinkel})
        bild->hide();
    taPreview->setPixmap(PicSenkel->pixmap());
    pb = new TPaintPanel(GroupBox1);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setGeometry(12, 126, 213, 60);
    pb->OnPaint = [this](TPaintPanel&, QPainter& painter) { pbPaint(painter); };
    // `clicked` comes from the user and not from `setChecked`, so code that selects a button
    // itself, as `Fuelle` does, has to call `TraufabschnittClick` afterwards.
    for (QRadioButton* rb : {rbSenkel, rbRechtwinklig, rbWinkel})
        connect(rb, &QRadioButton::clicked, this, [this] { TraufabschnittClick(); });

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    // The buttons are placed by hand, so the filter watches the panel for resizing and centres
    // them again.
    Panel1->installEventFilter(this);
    layout->addWidget(Panel1);
    BitBtn3 = new TBitBtn(bkCustom, Panel1);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setText(tr8("Übernahme und neu ausmitteln"));
    // A result of its own keeps this button apart from the plain OK. `FormCloseQuery` asks about
    // overflows for this result only.
    BitBtn3->SetModalResult(mrYes);
    BitBtn1 = new TBitBtn(bkOK, Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(tr8("Übernahme ohne neu ausmitteln"));
    BitBtn2 = new TBitBtn(bkCancel, Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setText(tr8("keine Übernahme"));
    for (TBitBtn* b : {BitBtn3, BitBtn1, BitBtn2}) {
        b->adjustSize();
        b->resize(std::max(b->width(), 75), 25);
    }
    TranslateForm();
    BitBtn3->setDefault(true);
    // Needs the final button widths, so it comes after the loop that sizes them.
    Panel1Resize();
}

// `Flaeche` must be set before this call, because the right-angled cut takes its angle from that
// area's pitch.
void TFlaechenEditorForm::Fuelle(const TFlaechenEditorWerte& w)
{
    edName->setText(w.Name);
    // A value outside the list selects nothing instead of a wrong entry. With eight types, 7 is
    // the last valid index and 8 becomes -1, which `Werte` then also returns.
    FlaechenTyp->setCurrentIndex(w.Typ >= 0 && w.Typ < FlaechenTyp->count() ? w.Typ : -1);
    Untertyp->setCurrentIndex(w.UnterTyp >= 0 && w.UnterTyp < Untertyp->count() ? w.UnterTyp : -1);
    Neigung->setText(FloatToStr(w.Neigung));
    Grundwinkel->setText(FloatToStr(w.Grundwinkel));
    edTraufhoehe->setText(FloatToStr(w.Traufhoehe));
    edUeberstand->setText(FloatToStr(w.Ueberstand));
    // 0 is plumb and 1 right-angled; any other value selects the free angle.
    QRadioButton* art = w.Traufabschnittsart == 0 ? rbSenkel : w.Traufabschnittsart == 1 ? rbRechtwinklig : rbWinkel;
    art->setChecked(true);
    // Sets preview, angle and enabled state for the checked button. For plumb and right-angled
    // cuts it writes the angle itself, so a stored angle is taken over only for the free one
    // below.
    TraufabschnittClick();
    if (w.Traufabschnittsart == 2)
        edtaWinkel->setText(FloatToStr(w.Traufabschnittswinkel));
    if (w.MitKante)
        ZeigeKanteFlachdach(w.Kante);
}

TFlaechenEditorWerte TFlaechenEditorForm::Werte() const
{
    TFlaechenEditorWerte w;
    w.Name = edName->text();
    w.Typ = FlaechenTyp->currentIndex();
    w.UnterTyp = Untertyp->currentIndex();
    w.Neigung = StrToFloatAny(Neigung->text());
    w.Grundwinkel = StrToFloatAny(Grundwinkel->text());
    w.Traufhoehe = StrToFloatAny(edTraufhoehe->text());
    w.Ueberstand = StrToFloatAny(edUeberstand->text());
    // The reverse of the mapping in `Fuelle`. The three buttons share one group box and exclude
    // each other, so neither of the first two being checked means the free angle.
    w.Traufabschnittsart = rbSenkel->isChecked() ? 0 : rbRechtwinklig->isChecked() ? 1 : 2;
    // Read for each kind of cut: a plumb one delivers 0, a right-angled one the pitch as rounded
    // to one decimal by `TraufabschnittClick`.
    w.Traufabschnittswinkel = StrToFloatAny(edtaWinkel->text());
    // The return value tells the caller whether the edge values mean anything; without an edge
    // they are all zero.
    w.MitKante = LiesKanteFlachdach(w.Kante);
    return w;
}

void TFlaechenEditorForm::ZeigeKanteFlachdach(const TFlachdachwandEigenschaften& werte)
{
    // An existing group is left as it is, so neither the widgets nor the signal connection below
    // are created twice.
    if (m_kante.Gruppe)
        return;
    {
        Kante& k = m_kante;
        k.Gruppe = new QGroupBox(tr8(" Kante zur Flachdachfläche "), TabSheet1);
        k.Gruppe->setObjectName(QStringLiteral("gbKanteFlachdach"));
        k.Gruppe->setGeometry(16, 210, 521, 112);
        const char* texte[] = {"Kantentyp", "Höhe der Attika in m", "Breite der Attika in m",
                               "Breite der Ortgangblende", "Rinnentyp", "Rinnengröße",
                               "Anschlusshöhe Abdichtung in m", "Wandhöhe über OK Tragdecke in m"};
        // The captions are measured after translation, so the column of controls starts to the
        // right of the longest one in the current language.
        const QFontMetrics fm(k.Gruppe->font());
        int x = 0;
        for (const char* t : texte)
            x = std::max(x, fm.horizontalAdvance(tr8(t)));
        // 32 is the left margin of 16 plus a gap of 16 before the controls; below 176 the column
        // does not start.
        x = std::max(x + 32, 176);
        // 177 is the widest control, 161, plus a margin of 16. A longest caption of 200 gives x =
        // 232 and needs 409, so the width of 521 stays; beyond x = 344 the group grows.
        if (k.Gruppe->width() < x + 177)
            k.Gruppe->resize(x + 177, k.Gruppe->height());
        QWidget* g = k.Gruppe;
        // Adds one row and files its label and control under the edge kind, so that
        // `KantentypChange` can switch both together. The row of the kind itself is not filed and
        // therefore stays visible.
        auto zeile = [&](int art, const char* text, QWidget* feld) {
            QLabel* l = label(tr8(text), g, 16, feld->y() + 4);
            l->setBuddy(feld);
            k.Zeilen[art] << l << feld;
        };
        k.Typ = liste("cbKantentyp", {tr8("Attika"), tr8("Ortgang"), tr8("Traufe"), tr8("Aufgehende Wand")}, g, x,
                      22, 161);
        label(tr8("Kantentyp"), g, 16, 26)->setBuddy(k.Typ);
        // Rows of different kinds share the same two positions, y 52 and y 78. They do not collide
        // because the rows of one kind at most are visible.
        k.Attikahoehe = edit("edAttikahoehe", g, x, 52, 89);
        zeile(fdwtAttika, "Höhe der Attika in m", k.Attikahoehe);
        k.Attikabreite = edit("edAttikabreite", g, x, 78, 89);
        zeile(fdwtAttika, "Breite der Attika in m", k.Attikabreite);
        k.Ortgangblende = edit("edBreitederOrtgangBlende", g, x, 52, 89);
        zeile(fdwtOrtgang, "Breite der Ortgangblende", k.Ortgangblende);
        k.Rinnentyp = liste("cbRinnentyp", {tr8("Halbrund"), tr8("Kastenförmig")}, g, x, 52, 161);
        zeile(fdwtTraufe, "Rinnentyp", k.Rinnentyp);
        QStringList groessen;
        // The index in this list is the stored gutter size, 0 to 5.
        for (int i = 0; i <= 5; ++i)
            groessen << GetRinnenGroesseText(i);
        k.Rinnengroesse = liste("cbRinnengroesse", groessen, g, x, 78, 161);
        zeile(fdwtTraufe, "Rinnengröße", k.Rinnengroesse);
        k.Anschlusshoehe = edit("edAnschlusshoehe", g, x, 52, 89);
        zeile(fdwtAufGWand, "Anschlusshöhe Abdichtung in m", k.Anschlusshoehe);
        k.Wandhoehe = edit("edWandhoehe", g, x, 78, 89);
        zeile(fdwtAufGWand, "Wandhöhe über OK Tragdecke in m", k.Wandhoehe);
        // A child added to a window that is already visible stays hidden until it is shown
        // explicitly.
        k.Gruppe->show();
    }
    Kante& k = m_kante;
    // A kind beyond the four entries leaves the list without a selection, and `LiesKanteFlachdach`
    // then reports no edge.
    k.Typ->setCurrentIndex(werte.Wandtyp <= fdwtAufGWand ? werte.Wandtyp : -1);
    k.Attikahoehe->setText(FloatToStr(werte.Attikahoehe));
    k.Attikabreite->setText(FloatToStr(werte.Attikabreite));
    k.Ortgangblende->setText(FloatToStr(werte.BreitederOrtgangBlende));
    k.Rinnentyp->setCurrentIndex(werte.RinnenTyp >= 0 && werte.RinnenTyp <= 1 ? werte.RinnenTyp : -1);
    k.Rinnengroesse->setCurrentIndex(werte.RinnenGroesse >= 0 && werte.RinnenGroesse <= 5 ? werte.RinnenGroesse : -1);
    k.Anschlusshoehe->setText(FloatToStr(werte.Anschlusshoehe));
    k.Wandhoehe->setText(FloatToStr(werte.Wandhoehe));
    // Connected only after the values are in place. The direct call that follows is needed in any
    // case: the list starts at index 0, so selecting kind 0 would send no signal and leave the
    // rows of all kinds visible on top of each other.
    connect(k.Typ, &QComboBox::currentIndexChanged, this, [this] { KantentypChange(); });
    KantentypChange();
}

bool TFlaechenEditorForm::LiesKanteFlachdach(TFlachdachwandEigenschaften& werte) const
{
    const Kante& k = m_kante;
    if (!k.Gruppe || k.Typ->currentIndex() < 0) {
        werte = {0, 0, 0, 0, 0, 0, 0, 0};
        return false;
    }
    // The rows hidden for the selected kind are read too, so the measures of the other kinds come
    // back along with those on show.
    werte.Wandtyp = quint8(k.Typ->currentIndex());
    werte.Attikahoehe = StrToFloatAny(k.Attikahoehe->text());
    werte.Attikabreite = StrToFloatAny(k.Attikabreite->text());
    werte.BreitederOrtgangBlende = StrToFloatAny(k.Ortgangblende->text());
    werte.RinnenTyp = k.Rinnentyp->currentIndex();
    werte.RinnenGroesse = k.Rinnengroesse->currentIndex();
    werte.Anschlusshoehe = StrToFloatAny(k.Anschlusshoehe->text());
    werte.Wandhoehe = StrToFloatAny(k.Wandhoehe->text());
    return true;
}

QList<QWidget*> TFlaechenEditorForm::KantenFelder() const
{
    const Kante& k = m_kante;
    if (!k.Gruppe)
        return {};
    return {k.Attikahoehe, k.Attikabreite, k.Ortgangblende, k.Rinnentyp, k.Rinnengroesse, k.Anschlusshoehe,
            k.Wandhoehe};
}

void TFlaechenEditorForm::KantentypChange()
{
    if (!m_kante.Gruppe)
        return;
    const int art = m_kante.Typ->currentIndex();
    // Without a selection the index is -1, which matches no kind, so all rows disappear.
    for (int i = 0; i < 4; ++i)
        for (QWidget* w : m_kante.Zeilen[i])
            w->setVisible(i == art);
}

void TFlaechenEditorForm::TraufabschnittClick()
{
    // Locked first for every case; the last branch alone opens it again.
    edtaWinkel->setEnabled(false);
    if (rbSenkel->isChecked()) {
        taPreview->setPixmap(PicSenkel->pixmap());
        edtaWinkel->setText(QStringLiteral("0"));
    } else if (rbRechtwinklig->isChecked()) {
        taPreview->setPixmap(PicRechtwinklig->pixmap());
        // A cut at right angles to the surface has the pitch as its angle. It is written with one
        // decimal, so a pitch of 32.46 is later read back as 32.5. Without an area the angle is 0.
        edtaWinkel->setText(Format(QStringLiteral("%.1f"), {Flaeche ? Flaeche->Alpha : 0.0}));
    } else {
        taPreview->setPixmap(PicWinkel->pixmap());
        // The text is not touched here, so the free angle starts from the value of the cut
        // selected before.
        edtaWinkel->setEnabled(true);
    }
    // The panel draws from the text of the angle field, so it has to be repainted after each
    // change made here.
    pb->update();
}

// Called by the event filter when the focus leaves the angle field. An entry of -5 brings the
// message and returns the focus with the text unchanged; 0 is accepted.
void TFlaechenEditorForm::edtaWinkelExit()
{
    if (StrToFloatAny(edtaWinkel->text()) < 0) {
        JournalMessageDlg(tr8("Ein Traufabschnittswinkel kleiner 0 Grad ist nicht zulässig!\rBitte korrigiere Deine Eingabe!"),
                          TMsgDlgType::mtError, mbOK);
        edtaWinkel->setFocus();
    }
    pb->update();
}

bool TFlaechenEditorForm::FormCloseQuery()
{
    auto* wand = dynamic_cast<TFlachdachwand*>(Flaeche);
    TFlachdachwandEigenschaften kante;
    // The question arises only if the dialog closes with `mrYes`, the area is a flat-roof wall, a
    // kind is selected, and that kind is new and not a parapet. A null `Flaeche` makes the cast
    // yield null and so passes as well.
    if (result() != mrYes || !wand || !LiesKanteFlachdach(kante) || kante.Wandtyp == fdwtAttika
        || kante.Wandtyp == wand->Wandtyp)
        return true;
    TFlachDach* dach = FlachdachDerWand(*wand);
    if (!dach)
        return true;
    const int n = dach->ZaehleNotueberlaeufe(wand);
    // Without overflows the second condition is not evaluated and no question appears.
    if (n <= 0 || JournalMessageDlg(NotueberlaufFrage(n), TMsgDlgType::mtConfirmation, mbYesNo) == mrYes)
        return true;
    // A refusal keeps the dialog open and puts the kind back to that of the wall; the other
    // entries stay as typed. For a parapet changed to eaves with 3 overflows, answering no selects
    // the parapet again.
    setResult(mrNone);
    m_kante.Typ->setCurrentIndex(wand->Wandtyp);
    KantentypChange();
    return false;
}

void TFlaechenEditorForm::done(int ergebnis)
{
    // `FormCloseQuery` reads `result()`, so the result has to be stored before the question.
    // Returning without the base call is what keeps the dialog open.
    setResult(ergebnis);
    if (!FormCloseQuery())
        return;
    // Only after the close is settled, so a refused close leaves the tree alone.
    TSchichtenFrame1->ClearSchichtenTree();
    TNoxBaseForm::done(ergebnis);
}

void TFlaechenEditorForm::Panel1Resize()
{
    const int summe = BitBtn3->width() + BitBtn1->width() + BitBtn2->width();
    // 31 is the sum of the two gaps, 15 and 16. With a panel of 700 and widths of 200, 200 and 120
    // the buttons start at 74, 289 and 505, leaving 75 on the right.
    int links = (Panel1->width() - summe - 31) / 2;
    const int oben = (Panel1->height() - BitBtn3->height()) / 2;
    BitBtn3->move(links, oben);
    links += BitBtn3->width() + 15;
    BitBtn1->move(links, oben);
    links += BitBtn1->width() + 16;
    BitBtn2->move(links, oben);
}

bool TFlaechenEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtaWinkel && event->type() == QEvent::FocusOut) {
        // Leaving the field within the dialog, not the window losing focus.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        // A popup, such as the field's own context menu, takes the focus only for a moment and
        // must not trigger the check.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            edtaWinkelExit();
    }
    else if (watched == Panel1 && event->type() == QEvent::Resize)
        Panel1Resize();
    // The events are only observed; passing them on keeps the normal handling of field and panel.
    return TNoxBaseForm::eventFilter(watched, event);
}

void TFlaechenEditorForm::pbPaint(QPainter& painter)
{
    const double winkel = StrToFloatAny(edtaWinkel->text());
    // Unlike the example pictures, the panel uses the real pitch of the area and the angle as
    // typed. The angle lines appear for every cut but the plumb one.
    zeichneTraufabschnitt(painter, pb->rect(), palette().color(QPalette::Window), Flaeche ? Flaeche->Alpha : 0,
                          winkel, !rbSenkel->isChecked());
}

void InstallFlaechenEditor()
{
    FlaechenEditorHook = [](TFlaeche& flaeche, TFlaechenEditorWerte& werte) {
        TFlaechenEditorForm form(QApplication::activeWindow());
        // Has to precede `Fuelle`, which reads the pitch through this pointer.
        form.Flaeche = &flaeche;
        form.Fuelle(werte);
        const int ergebnis = form.exec();
        // Read while the form still exists, and after a cancel as well, so the caller must look at
        // the result before using the values.
        werte = form.Werte();
        // Qt reports a rejected dialog as 0, which is translated into `mrCancel`; other results
        // pass through unchanged, `mrYes` among them.
        return ergebnis == QDialog::Rejected ? mrCancel : TModalResult(ergebnis);
    };
}
