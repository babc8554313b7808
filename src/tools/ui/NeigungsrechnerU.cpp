/*
 * Lets the user edit the measures of a roof profile in one dialog and reports the entering and
 * leaving of a field to a calculation object. eventFilter turns focus changes into Betreten and
 * Verlassen on m_rechnung, which works on the fields through two wrapper objects; Abgleichen then
 * copies its state into the combo box, row label, colours and radio buttons. The calculation
 * answers through callbacks that draw the highlight, call Abgleichen or show a hint. A numeric tag
 * on the widgets ties a label to its field for highlighting. Execute prepares the calculation
 * before the dialog runs, and NeigungsrechnerAnmelden installs the launcher that feeds it and
 * collects the texts.
 */
#include "tools/ui/NeigungsrechnerU.h"

#include "foundation/Languages.h"
#include "foundation/ui/HintDlgs.h"
#include "input/Eingabeseitenaufbau.h"
#include "input/Neigungsrechnerstart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

std::function<int(TNeigungsrechner&)> NeigungsrechnerExecHook;

namespace {

// Key of the dynamic property that holds a widget's tag. benannt writes it, tagVon and hervorheben
// read it.
const char* const TagEigenschaft = "neigungsrechnerTag";

// Returns the same pointer with its own type, so that a widget can be created, named and tagged in
// one expression.
template <class W>
W* benannt(W* w, const char* name, int tag)
{
    w->setObjectName(QLatin1String(name));
    w->setProperty(TagEigenschaft, tag);
    return w;
}

// A null object and an untagged one both give 0, the value with which hervorheben marks nothing.
int tagVon(const QObject* o)
{
    const QVariant v = o ? o->property(TagEigenschaft) : QVariant();
    return v.isValid() ? v.toInt() : 0;
}

} // namespace

bool FensterwechselFokus(QEvent* event)
{
    // The cast is unchecked: the event must be a FocusIn or FocusOut, as in the two cases of
    // eventFilter. A popup, such as a context menu, counts as a window change too.
    const auto grund = static_cast<QFocusEvent*>(event)->reason();
    return grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason;
}

namespace {

// The fields the user types into (tab stops in this order).
bool istEingabefeld(int tag) { return (tag >= 1 && tag <= 6) || (tag >= 9 && tag <= 11); }

} // namespace

const std::array<std::array<QPoint, 3>, 12>& Fixbildlinien()
{
    // ZeigeFixbild draws each row as a polyline of three points. A row that needs one stroke
    // repeats its end point: row 3 goes from (51, 160) to (177, 76) and stays there, while row 1
    // goes on from (214, 76) down to (214, 226). Row 0 lies entirely in the corner and marks no
    // measure.
    static const std::array<std::array<QPoint, 3>, 12> zeilen = {{
        {QPoint(0, 0), QPoint(0, 0), QPoint(0, 0)},
        {QPoint(51, 191), QPoint(214, 76), QPoint(214, 226)},
        {QPoint(20, 191), QPoint(177, 76), QPoint(177, 76)},
        {QPoint(51, 160), QPoint(177, 76), QPoint(177, 76)},
        {QPoint(51, 191), QPoint(177, 100), QPoint(177, 100)},
        {QPoint(33, 160), QPoint(177, 76), QPoint(177, 76)},
        {QPoint(51, 191), QPoint(200, 100), QPoint(200, 100)},
        {QPoint(177, 76), QPoint(197, 56), QPoint(197, 226)},
        {QPoint(20, 191), QPoint(177, 46), QPoint(177, 76)},
        {QPoint(20, 191), QPoint(177, 96), QPoint(177, 96)},
        {QPoint(51, 191), QPoint(20, 218), QPoint(20, 218)},
        {QPoint(51, 161), QPoint(147, 76), QPoint(147, 226)},
    }};
    return zeilen;
}

// The profile: ground at y 226, the wall line at x 51, the eaves edge at
// (20, 218) on the rafter line, the ridge at (177, 76), the opposite face
// to the right. The measures stand where the highlight rows run.
QImage NeigungsrechnerBasisBild()
{
    // Uses the same pixel coordinates as Fixbildlinien, and Image1 has the same fixed size. Moving
    // a line of the sketch means moving the highlight rows with it.
    QImage bild(250, 250, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    const QPen dach(Qt::black, 2), mass(QColor(90, 90, 90), 1, Qt::DashLine), bau(QColor(140, 90, 40), 2);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(5, 226, 245, 226); // ground
    p.setPen(bau);
    p.drawLine(51, 226, 51, 191);   // wall
    p.drawLine(236, 226, 236, 130); // opposite wall
    p.setPen(dach);
    p.drawLine(20, 218, 177, 76);  // rafter with overhang
    p.drawLine(177, 76, 246, 124); // opposite face
    p.setPen(mass);
    p.drawLine(177, 76, 177, 226);  // ridge line
    p.drawLine(20, 218, 20, 238);   // eaves edge
    p.drawLine(51, 200, 51, 238);
    p.drawLine(20, 236, 177, 236);  // overhang and base along the ground
    p.drawLine(8, 218, 8, 226);     // eaves height
    p.drawLine(197, 76, 197, 226);  // ridge height
    p.setPen(Qt::black);
    // The text boxes span their measure along the ground: 20 + 31 = 51 is the wall line, and 51 +
    // 126 = 177 is the ridge.
    p.drawText(QRect(20, 237, 31, 12), Qt::AlignCenter, QStringLiteral("Ü"));
    p.drawText(QRect(51, 237, 126, 12), Qt::AlignCenter, QStringLiteral("Grundmaß"));
    p.drawText(QRect(0, 196, 20, 12), Qt::AlignCenter, QStringLiteral("T"));
    p.drawText(QRect(199, 150, 30, 12), Qt::AlignLeft, QStringLiteral("F"));
    p.drawText(QRect(70, 120, 70, 12), Qt::AlignLeft, QStringLiteral("Sparren"));
    p.drawText(QRect(64, 196, 30, 12), Qt::AlignLeft, QStringLiteral("α"));
    return bild;
}

TNeigungsrechner::TNeigungsrechner(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("Neigungsrechner"));
    setWindowTitle(QStringLiteral("Neigungsrechner"));
    setModal(true);
    setMouseTracking(true);
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* raster = new QGridLayout;
    raster->setColumnMinimumWidth(1, 110);
    const QString hintG = QStringLiteral(
        "Das Grundmaß ändert sich nur in diesem Dialog; die Dachausmittlung berechnet es danach neu.");
    int zeile = 0;
    // Creates label and field of one definition as a pair with the same tag, puts them side by
    // side in the grid and installs this form as their event filter. Without the filter a field
    // would take part neither in the calculation nor in the highlighting.
    auto feldZeile = [&](QGridLayout* g, const TNeigungsrechnerFeld& def, int r, int spalte) {
        auto* label = benannt(new QLabel(QString::fromUtf8(def.Label), this), "", def.Tag);
        // Replaces the empty name given just before. The prefix keeps the label's name apart from
        // that of its field.
        label->setObjectName(QStringLiteral("Label_%1").arg(QLatin1String(def.Name)));
        auto* edit = benannt(new QLineEdit(QString::fromUtf8(def.Start), this), def.Name, def.Tag);
        edit->setMinimumWidth(90);
        label->setBuddy(edit);
        // With tracking on, moves arrive without a pressed button, which the highlighting under
        // the pointer needs.
        label->setMouseTracking(true);
        edit->setMouseTracking(true);
        label->installEventFilter(this);
        edit->installEventFilter(this);
        if (def.Tag == 1) {
            label->setToolTip(hintG);
            edit->setToolTip(hintG);
        }
        g->addWidget(label, r, spalte);
        g->addWidget(edit, r, spalte + 1);
        // Fields outside the typed tags show results: they are disabled and take no focus.
        if (!istEingabefeld(def.Tag)) {
            edit->setEnabled(false);
            edit->setFocusPolicy(Qt::NoFocus);
        }
        return std::pair{label, edit};
    };
    // The layout relies on the order of the definitions: entries 0 to 5 form the upper block, 6 to
    // 12 the batten block, so there must be at least 13.
    const auto& defs = NeigungsrechnerFelder();
    for (int i = 0; i < 6; ++i)
        feldZeile(raster, defs[size_t(i)], zeile++, 0);
    links->addLayout(raster);
    Fixlabel = benannt(new QLabel(QStringLiteral("Fixwertkombinationen :"), this), "Fixlabel", 21);
    Fixbox = benannt(new QComboBox(this), "Fixbox", 21);
    // Reachable by click but not by Tab, which is meant for the typed fields.
    Fixbox->setFocusPolicy(Qt::ClickFocus);
    Fixbox->setMinimumWidth(280);
    links->addWidget(Fixlabel);
    links->addWidget(Fixbox);
    // Both stay hidden until Abgleichen finds FixSichtbar set.
    Fixlabel->hide();
    Fixbox->hide();
    links->addStretch(1);
    oben->addLayout(links, 1);
    Image1 = benannt(new QLabel(this), "Image1", 0);
    Image1->setFixedSize(250, 250);
    Image1->setFrameShape(QFrame::Box);
    oben->addWidget(Image1, 0, Qt::AlignTop);
    haupt->addLayout(oben);

    auto* latten = benannt(new QGroupBox(QStringLiteral(" Lattung "), this), "gbLattung", 0);
    auto* lr = new QGridLayout(latten);
    int r = 0;
    for (int i = 6; i < 13; ++i) {
        // Two pairs share a grid row: i = 6 goes to column 0 and i = 7 to column 2 of row 0, then
        // i = 8 starts row 1.
        auto [label, edit] = feldZeile(lr, defs[size_t(i)], r, (i - 6) % 2 * 2);
        // The label of entry 8 is kept because Abgleichen replaces its text with ReihenText.
        if (i == 8) {
            Label6 = label;
            Label6->setObjectName(QStringLiteral("Label6"));
        }
        // feldZeile creates both on the form, but here they belong inside the group box. Feld
        // still finds them, since findChild searches nested children too.
        label->setParent(latten);
        edit->setParent(latten);
        if ((i - 6) % 2 == 1)
            ++r;
    }
    // The seventh pair, i = 12, stands alone in row 3, so the loop has not moved past that row.
    // The headings follow in row 4 and the results in rows 5 to 7.
    ++r;
    const struct {
        const char* text;
        const char* a;
        const char* b;
        int tag;
    } ergebnisse[] = {{"Ziegelreihen :", "zrmin", "zrmax", 50},
                      {"Sparrenlänge minimal", "spvk", "spvl", 51},
                      {"Sparrenlänge normal", "spvkn", "spvln", 52}};
    lr->addWidget(new QLabel(QStringLiteral("min / verkürzt"), latten), r, 1);
    lr->addWidget(new QLabel(QStringLiteral("max / verlängert"), latten), r, 2);
    ++r;
    for (const auto& e : ergebnisse) {
        lr->addWidget(benannt(new QLabel(QString::fromUtf8(e.text), latten), "", e.tag), r, 0);
        for (int s = 0; s < 2; ++s) {
            // Both fields of a result row carry the tag of their label but different names, by
            // which Feld can tell them apart.
            auto* edit = benannt(new QLineEdit(latten), s ? e.b : e.a, e.tag);
            edit->setEnabled(false);
            edit->setFocusPolicy(Qt::NoFocus);
            lr->addWidget(edit, r, s + 1);
        }
        ++r;
    }
    const char* checks[] = {"mvk", "nvk", "mvl", "nvl"};
    for (int i = 0; i < 4; ++i) {
        auto* c = benannt(new QCheckBox(latten), checks[i], 0);
        c->setChecked(i == 3);
        c->setFocusPolicy(Qt::NoFocus);
        // r is 8 here, so the four boxes fill columns 3 and 4 of rows 6 and 7, beside the last two
        // result rows.
        lr->addWidget(c, r - 2 + i / 2, 3 + i % 2);
    }
    haupt->addWidget(latten);

    auto* anpassen = benannt(new QGroupBox(QStringLiteral(" Anpassung der Lattung "), this), "gbAnpassung", 0);
    auto* ar = new QGridLayout(anpassen);
    const char* radios[][2] = {{"traufeanpassen", "Traufüberstand anpassen"},
                               {"firstanschluss", "Firstanschluß-Schiebeziegel"},
                               {"querhalbe", "Querhalbe verwenden"},
                               {"traufblech", "Traufblech verwenden"},
                               {"neigunganpassen", "Neigung anpassen"},
                               {"schneiden", "Eindeckung schneiden"},
                               {"ohneanpassung", "keine Anpassung"}};
    for (int i = 0; i < 7; ++i) {
        // The buttons share one parent, so checking one unchecks the others. They start disabled;
        // Abgleichen enables them as a group from RadiosAktiv.
        auto* rb = benannt(new QRadioButton(QString::fromUtf8(radios[i][1]), anpassen), radios[i][0], 14 + i);
        rb->setEnabled(false);
        rb->setChecked(i == 0);
        rb->setFocusPolicy(Qt::NoFocus);
        ar->addWidget(rb, i / 3, i % 3);
        Anpassungen.push_back(rb);
    }
    haupt->addWidget(anpassen);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* ok = benannt(new TBitBtn(bkOK, this), "BitBtn1", 30);
    auto* abbruch = benannt(new TBitBtn(bkCancel, this), "BitBtn2", 30);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbruch);
    haupt->addLayout(knoepfe);
    InitBitBtns(this);

    // Tab order: the typed fields only.
    QWidget* vorher = nullptr;
    for (const char* n : {"grundm", "traufueberstand", "traufhoehe", "firsthoehe", "sparrenlaenge", "neigung", "deckl",
                          "laf", "trauflatte"}) {
        // The names must match those of the definitions, and the fields must already exist,
        // because Feld searches the finished child widgets.
        QWidget* w = Feld(n);
        if (vorher)
            setTabOrder(vorher, w);
        vorher = w;
    }
    setTabOrder(vorher, ok);
    setTabOrder(ok, abbruch);

    // Each object is built on the one before it, so this order is fixed. The members are declared
    // in the same order, so on destruction the calculation goes first and the field wrappers last.
    m_felder = std::make_unique<TWidgetFelder>(this);
    m_anzeige = std::make_unique<TGerundeteFelder>(*m_felder);
    m_rechnung = std::make_unique<TNeigungsrechnerRechnung>(*m_anzeige);
    // The callbacks are set before the first calculation can run. Two of them capture this form,
    // which owns the calculation and so outlives it.
    m_rechnung->Hinweis = [](const QString& titel, const QString& text) { ShowHintMessage(titel, text); };
    m_rechnung->FixbildGezeigt = [this](int z) { ZeigeFixbild(z); };
    m_rechnung->LattungGeaendert = [this] { Abgleichen(); };
    connect(Fixbox, qOverload<int>(&QComboBox::currentIndexChanged), this, &TNeigungsrechner::FixboxChange);
    m_basisBild = NeigungsrechnerBasisBild();
    ZeigeFixbild(0);
}

// Defaulted here because the header only forward-declares TWidgetFelder, and unique_ptr needs the
// complete type to delete it.
TNeigungsrechner::~TNeigungsrechner() = default;

// Returns null for an unknown name. The search is limited to line edits, so labels and buttons are
// not found.
QLineEdit* TNeigungsrechner::Feld(const char* name) const { return findChild<QLineEdit*>(QLatin1String(name)); }

bool TNeigungsrechner::Execute(double Neigung, double Grundmass, double GegenNeigung, double Gesamtbreite,
                               double GegenTraufhoehe, double Ueberstand, bool LattOptionen, double Decklaenge,
                               double LAF, double Trauflatte)
{
    m_rechnung->Vorbereiten(Neigung, Grundmass, GegenNeigung, Gesamtbreite, GegenTraufhoehe, Ueberstand,
                            LattOptionen, Decklaenge, LAF, Trauflatte);
    // Brings the controls up to date before the dialog runs, so that a hook which never shows the
    // form sees the prepared state as well.
    Abgleichen();
    const int ergebnis = NeigungsrechnerExecHook ? NeigungsrechnerExecHook(*this) : exec();
    return ergebnis == QDialog::Accepted;
}

void TNeigungsrechner::showEvent(QShowEvent* event)
{
    TNoxBaseForm::showEvent(event);
    // Runs whenever the form is shown, and therefore after Vorbereiten when started through
    // Execute. A hook that does not show the form skips this step.
    m_rechnung->FormShow();
    if (QLineEdit* g = Feld("grundm"))
        g->setFocus(Qt::OtherFocusReason);
}

void TNeigungsrechner::FixboxChange(int index)
{
    // Blocked signals already silence the connection; this test covers a direct call made while
    // Abgleichen refills the box.
    if (Fixbox->signalsBlocked())
        return;
    m_rechnung->FixboxChange(index);
}

void TNeigungsrechner::ZeigeFixbild(int zeile)
{
    // Works on a copy, so that an earlier highlight does not remain. m_basisBild itself is not
    // changed.
    QImage bild = m_basisBild;
    {
        // The inner block ends the painter before the image is turned into a pixmap.
        QPainter p(&bild);
        p.setPen(QPen(QColor(0, 0, 255), 4));
        // Out-of-range rows are pulled to the nearest end: -1 draws row 0 and 15 draws row 11.
        const auto& z = Fixbildlinien().at(size_t(std::clamp(zeile, 0, 11)));
        p.drawPolyline(z.data(), 3);
    }
    Image1->setPixmap(QPixmap::fromImage(bild));
}

void TNeigungsrechner::Abgleichen()
{
    const TNeigungsrechnerRechnung& r = *m_rechnung;
    Fixlabel->setVisible(r.FixSichtbar);
    Fixbox->setVisible(r.FixSichtbar);
    // Clearing, filling and selecting would otherwise report index changes to FixboxChange and
    // start the calculation again from its own update.
    Fixbox->blockSignals(true);
    QStringList jetzt;
    for (int i = 0; i < Fixbox->count(); ++i)
        jetzt << Fixbox->itemText(i);
    // The list is rebuilt only when its texts differ. The position is set afterwards in either
    // case, since it refers to the new list.
    if (jetzt != r.FixTexte) {
        Fixbox->clear();
        Fixbox->addItems(r.FixTexte);
    }
    Fixbox->setCurrentIndex(r.FixPosition);
    Fixbox->blockSignals(false);
    // An empty text keeps the label as it stands.
    if (!r.ReihenText.isEmpty())
        Label6->setText(r.ReihenText);
    if (QLineEdit* d = Feld("deckl")) {
        QPalette pal = d->palette();
        // Without the warning the form's own base colour is restored, as the field's palette may
        // still hold the red.
        pal.setColor(QPalette::Base, r.DecklRot ? QColor(Qt::red) : palette().color(QPalette::Base));
        d->setPalette(pal);
    }
    for (QRadioButton* rb : Anpassungen)
        rb->setEnabled(r.RadiosAktiv);
}

// Sets labels and line edits with the given tag in bold and all other tagged ones back to normal.
// Tag 0 clears the highlight, also for widgets tagged 0 themselves.
void TNeigungsrechner::hervorheben(int tag)
{
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!w->property(TagEigenschaft).isValid() || (!qobject_cast<QLabel*>(w) && !qobject_cast<QLineEdit*>(w)))
            continue;
        QFont f = w->font();
        const bool fett = tag != 0 && tagVon(w) == tag;
        // Sets the font only on a change, since this runs on every mouse move and a new font makes
        // the widget lay itself out again.
        if (f.bold() != fett) {
            f.setBold(fett);
            w->setFont(f);
        }
    }
}

void TNeigungsrechner::mouseMoveEvent(QMouseEvent* event)
{
    // A move that reaches the form itself is not over a label or field, so the highlight goes.
    hervorheben(0);
    TNoxBaseForm::mouseMoveEvent(event);
}

// Sees the events of the pairs made by feldZeile before the widgets do. When the focus moves from
// one field to another, Qt sends FocusOut first, so Verlassen has finished with the old field
// before Betreten gets the new one.
bool TNeigungsrechner::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const QString name = watched->objectName();
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter: hervorheben(tagVon(watched)); break;
    case QEvent::MouseButtonPress:
        // A click on a label acts like a click on its field; the label of a disabled result field
        // does nothing.
        if (auto* l = qobject_cast<QLabel*>(watched); l && l->buddy() && l->buddy()->isEnabled())
            l->buddy()->setFocus(Qt::MouseFocusReason);
        break;
    case QEvent::FocusIn:
        if (edit && !m_verlassenLaeuft && !FensterwechselFokus(event)) {
            m_rechnung->Betreten(name);
            Abgleichen();
        }
        break;
    case QEvent::FocusOut:
        if (edit && !m_verlassenLaeuft && edit->isEnabled() && !FensterwechselFokus(event)) {
            // Verlassen can show a hint window and so move the focus while it is still working.
            // The flag keeps such nested focus events from starting Betreten or a second
            // Verlassen.
            m_verlassenLaeuft = true;
            m_rechnung->Verlassen(name);
            m_verlassenLaeuft = false;
            Abgleichen();
        }
        break;
    case QEvent::KeyPress:
        if (edit) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
                // Follows the tab order set in the constructor. Returning true consumes the key,
                // so Return moves to the next field and does not go on to the dialog.
                focusNextChild();
                return true;
            }
            if (key == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
        break;
    default: break;
    }
    return TNoxBaseForm::eventFilter(watched, event);
}

// Fills two global function objects. A launch fails over to nothing else, so this has to run
// before the calculator is opened; calling it again just replaces both.
void NeigungsrechnerAnmelden()
{
    NeigungsrechnerHinweis = [] {
        ShowHintMessage(
            Translate(QStringLiteral("Neigungsrechner")),
            Translate(QStringLiteral(
                "Der Neigungsrechner hilft Dir bei der Ermittlung der Neigung einer Dachfläche.\r\r"
                "\x02!!! ACHTUNG !!!\r"
                "Traufhöhe, aktuelle Dachneigung und Traufüberstand werden aus dem Dachtyp übernommen.\r"
                "Geänderte Werte werden in den Dachtyp zurückgeschrieben.\r\r"
                "Mehr dazu findest Du in der Hilfe.")));
    };
    NeigungsrechnerOeffnen = [](const TNeigungsrechnerAufruf& a) -> std::optional<TNeigungsrechnerErgebnis> {
        // A new dialog for each launch, so no values carry over from the previous one.
        TNeigungsrechner dialog;
        dialog.Rechnung().Reduziert = NeigungsrechnerReduziert(a.Seite);
        dialog.Rechnung().RegeldachneigungPruefen = a.RegeldachneigungPruefen;
        // Execute has no parameter for the eaves height, so it must be in its field before
        // Vorbereiten runs.
        dialog.Feld("traufhoehe")->setText(a.Traufhoehe);
        if (!dialog.Execute(a.Neigung, a.Grundmass, a.GegenNeigung, a.Gesamtbreite, a.GegenTraufhoehe, a.Ueberstand,
                            a.LattOptionen, a.Decklaenge, a.LAF, a.Trauflatte))
            return std::nullopt;
        // Returns the texts as they stand in the fields, not numbers; the opposite pitch alone
        // comes as a number from the calculation. The names must exist, because the result of Feld
        // is used without a test.
        auto t = [&](const char* n) { return dialog.Feld(n)->text(); };
        return TNeigungsrechnerErgebnis{t("neigung"), t("traufueberstand"), t("traufhoehe"), t("grundm"),
                                        t("firsthoehe"), t("sparrenlaenge"), t("laf"), t("trauflatte"),
                                        dialog.GegenNeigung()};
    };
}
