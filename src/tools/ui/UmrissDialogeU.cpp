/*
 * Modeless dialogs that take an outline section by section, each given by direction and length or
 * by an X and Y offset. TUmrissDialog keeps these entries in step: each change handler updates the
 * other widgets while an Aktualisierung holds Zustand.FInAktualisierung, so that their signals do
 * not run back into it. BitBtn1Click turns the entries, or a snapped point, into an end point,
 * passes it to PunktLiefern and keeps it as the start of the next section. The derived
 * constructors create their own fields first and then call Aufbauen, which lays out the window.
 */
#include "tools/ui/UmrissDialogeU.h"

#include "cad/cadtypes.h"
#include "foundation/SysUtils.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/Rechenausdruck.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/WinkelKreis.h"
#include "tools/ui/NeigungsrechnerU.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString LaengeHinweis = QStringLiteral(
    "Länge der Wand|Gib die gewünschte Wandlänge in dem Feld ein oder wähle einen bereits eingegebenen Wert aus der "
    "Liste. Auch sind Berechnungen in diesem Feld möglich");

QString F3(double v) { return Format(QStringLiteral("%.3f"), {v}); }

// One string serves both tips; the texts join a short title and a longer explanation with a bar,
// as LaengeHinweis does.
void Hinweis(QWidget* w, const QString& text)
{
    w->setToolTip(GetShortHint(text));
    w->setStatusTip(GetLongHint(text));
}

QComboBox* Verlaufsfeld(QWidget* parent, const char* name, const QString& text)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    // InVerlauf alone adds entries. With the default policy, Return would make Qt add the text as
    // well.
    c->setInsertPolicy(QComboBox::NoInsert);
    // A figure is taken as typed: the list offers the earlier ones, it never
    // completes "0" to an earlier "0,5".
    c->setCompleter(nullptr);
    c->setEditText(text);
    return c;
}

// Appends the text to the list when no entry equals it exactly.
void InVerlauf(QComboBox* c)
{
    // Texts are compared, not values, so "0,5" and "0,50" become two entries.
    const QString text = c->currentText();
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i) == text)
            return;
    c->addItem(text);
    // Adding the first entry to an empty list makes it the current one; writing the text back
    // keeps the field at what was typed.
    c->setEditText(text);
}

} // namespace

// --- pure helpers ---

double GummibandWinkelRoh(QPointF start, QPointF maus)
{
    // Angle in degrees from start to the mouse, counterclockwise from the right, in the range
    // above -180 up to 180. Screen y grows downwards, hence the minus sign: from (0,0) to (10,-10)
    // the slope is -1 and the result 45. Equal x is handled apart to avoid dividing by zero; two
    // equal points give -90.
    double w;
    if (maus.x() == start.x())
        w = maus.y() < start.y() ? 90 : 270;
    else {
        w = -RadToDeg(std::atan((maus.y() - start.y()) / (maus.x() - start.x())));
        // atan covers only the right half plane; a mouse to the left of the start needs half a
        // turn more.
        if (maus.x() < start.x())
            w += 180;
    }
    if (w < 0)
        w += 360;
    // Brings the upper half of 0 to 360 back below zero: straight down is first 270 and leaves as
    // -90.
    if (w > 180)
        w -= 360;
    return w;
}

// The direction is in degrees, counterclockwise from the X axis, and the height Z is carried over
// unchanged. From (0, 0, 3) a length of 8 at 90 degrees leads to (0, 8, 3), apart from rounding.
RPunkt UmrissEndpunkt(const RPunkt& start, double laenge, double richtung)
{
    const double a = DegToRad(richtung);
    return {start.X + laenge * std::cos(a), start.Y + laenge * std::sin(a), start.Z};
}

// Direction of an offset in degrees, above -90 up to 270. (3, 4) gives about 53.13, (1, -1) gives
// -45 and (-1, -1) gives 225, as atan2 returns -135 and a full turn is added.
double VersatzRichtung(double x, double y)
{
    // Offsets below a tenth of a millimetre, in metres, count as zero, so that rounding remains do
    // not tilt a horizontal or vertical section.
    if (std::fabs(x) < 0.0001)
        x = 0;
    if (std::fabs(y) < 0.0001)
        y = 0;
    // A zero offset has no direction; 0 is returned for it.
    if (x == 0 && y == 0)
        return 0;
    double a = RadToDeg(std::atan2(y, x));
    // Straight down is 270; only the quarter between right and down is negative.
    if (a <= -90)
        a += 360;
    return a;
}

// Returns the character to be inserted, or a null QChar when it is to be refused. A point becomes
// a comma, and a comma is refused if the text already holds one. The operators and brackets are
// let through for calculations such as "2*(3+1)".
QChar UmrissZeichen(QChar c, const QString& text)
{
    if (c == u'.')
        c = u',';
    if (c == u',')
        return text.contains(u',') ? QChar() : c;
    if (c == u'\b' || (c >= u'0' && c <= u'9') || QStringLiteral("()*+-/").contains(c))
        return c;
    return QChar();
}

// --- the common dialog ---

class TUmrissDialog::Aktualisierung {
public:
    // Marks the state as being updated for as long as the object lives, also across early returns.
    // The destructor puts back the earlier value rather than false, so a nested guard does not
    // lift the outer one.
    explicit Aktualisierung(TUmrissZustand& z) : m_z(z), m_alt(z.FInAktualisierung) { z.FInAktualisierung = true; }
    ~Aktualisierung() { m_z.FInAktualisierung = m_alt; }

private:
    TUmrissZustand& m_z;
    bool m_alt;
};

// Only mitVersatz creates vsX and vsY, and the other methods test vsX to tell the two kinds of
// dialog apart. The widgets are created and connected here but not laid out; that is left to
// Aufbauen.
TUmrissDialog::TUmrissDialog(QWidget* parent, const char* name, const QString& titel, bool mitVersatz)
    : TNoxBaseForm(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(titel);
    setModal(false);
    setProperty("HelpContext", 107);
    WinkelKreis1 = new TWinkelKreis(this);
    WinkelKreis1->setObjectName(QStringLiteral("WinkelKreis1"));
    WinkelKreis1->setFixedSize(64, 64);
    Wandrichtung = new QLineEdit(QStringLiteral("0"), this);
    Wandrichtung->setObjectName(QStringLiteral("Wandrichtung"));
    if (mitVersatz) {
        vsX = new QLineEdit(QStringLiteral("8"), this);
        vsX->setObjectName(QStringLiteral("vsX"));
        vsY = new QLineEdit(QStringLiteral("0"), this);
        vsY->setObjectName(QStringLiteral("vsY"));
    }
    Wandlaenge = Verlaufsfeld(this, "Wandlaenge", QStringLiteral("8"));
    Hinweis(Wandlaenge, LaengeHinweis);
    BitBtn1 = new TBitBtn(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return in a number
    // field would then press one.
    BitBtn1->setAutoDefault(false);
    BackBtn = new TBitBtn(this);
    BackBtn->setObjectName(QStringLiteral("BackBtn"));
    BackBtn->setText(QStringLiteral("Letzte löschen"));
    BackBtn->setAutoDefault(false);
    BitBtn2 = new TBitBtn(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);

    // Connected after the starting texts are set, so these do not count as entries by the user.
    connect(WinkelKreis1, &TWinkelKreis::OnChanged, this, &TUmrissDialog::WinkelKreis1Changed);
    connect(Wandrichtung, &QLineEdit::textChanged, this, [this] { WandrichtungChange(); });
    connect(Wandlaenge, &QComboBox::editTextChanged, this, [this] { WandlaengeChange(); });
    if (vsX) {
        connect(vsX, &QLineEdit::textChanged, this, [this] { vsChange(vsX); });
        connect(vsY, &QLineEdit::textChanged, this, [this] { vsChange(vsY); });
    }
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BackBtn, &QPushButton::clicked, this, &TUmrissDialog::BackBtnClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TUmrissDialog::BitBtn2Click);
    // vsX and vsY may be null here; Zahlenfeld passes over them.
    for (QLineEdit* f : {Wandrichtung, vsX, vsY, Wandlaenge->lineEdit()})
        Zahlenfeld(f);
    // The buttons are watched too, so that Taste sees its keys while one of them has the focus.
    // The character check in eventFilter concerns line edits only.
    for (QWidget* w : {static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2)})
        w->installEventFilter(this);
}

void TUmrissDialog::Zahlenfeld(QLineEdit* feld)
{
    if (feld)
        feld->installEventFilter(this);
}

// To be called once, at the end of a derived constructor: it installs the window's layout, and a
// widget takes only one. eigene holds the additional rows of the derived dialog and passes to the
// main layout; null means there are none.
void TUmrissDialog::Aufbauen(const QString& richtungText, const QString& laengeText, const QString& knopf1,
                             const QString& knopf2, QGridLayout* eigene)
{
    BitBtn1->setText(knopf1);
    BitBtn2->setText(knopf2);
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(WinkelKreis1);
    auto* gitter = new QGridLayout;
    int zeile = 0;
    // Both cells use the same row, as zeile is raised only with the second. With offsets, the
    // direction lands in row 0, X and Y in rows 1 and 2 and the length in row 3; without them the
    // length moves up to row 1.
    auto reihe = [&](const QString& text, QWidget* feld) {
        auto* l = new QLabel(text, this);
        l->setBuddy(feld);
        gitter->addWidget(l, zeile, 0);
        gitter->addWidget(feld, zeile++, 1);
    };
    reihe(richtungText, Wandrichtung);
    if (vsX) {
        reihe(QStringLiteral("Versatz waagerecht (X)"), vsX);
        reihe(QStringLiteral("Versatz senkrecht (Y)"), vsY);
    }
    reihe(laengeText, Wandlaenge);
    oben->addLayout(gitter, 1);
    haupt->addLayout(oben);
    if (eigene)
        haupt->addLayout(eigene);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BackBtn);
    knoepfe->addWidget(BitBtn2);
    haupt->addLayout(knoepfe);
    SetTranslated();
}

// Reads the field as one number. Where expressions are allowed, LaengeAuswerten has to replace the
// text by its value first, as BitBtn1Click does.
double TUmrissDialog::Laenge() const { return StrToFloatAny(Wandlaenge->currentText()); }

// The angle circle holds the valid direction. Wandrichtung is another way to enter it, and its
// text may be rounded or half typed.
double TUmrissDialog::Richtung() const { return WinkelKreis1->Winkel(); }

// The length is kept as text, so that Setzen can bring it back exactly as typed.
TUmrissDialog::TGemerkt TUmrissDialog::Merken() const { return {Wandlaenge->currentText(), WinkelKreis1->Winkel()}; }

void TUmrissDialog::Setzen(const QString& laenge, double richtung)
{
    // Under the guard the change handlers return at once: the offset fields, Wandrichtung and the
    // two flags for entered values stay as they are.
    const Aktualisierung a(Zustand);
    Wandlaenge->setEditText(laenge);
    WinkelKreis1->SetWinkel(richtung);
}

void TUmrissDialog::LaengeFokussieren()
{
    // Selecting the whole text lets the next figure typed replace the old one.
    if (isVisible() && isEnabled()) {
        Wandlaenge->setFocus();
        Wandlaenge->lineEdit()->selectAll();
    }
}

// Called by BitBtn1Click before the length is read. An override may rewrite the length field, or
// return false with the reason in fehler; here the text is accepted as it stands.
bool TUmrissDialog::LaengeAuswerten(QString&) { return true; }

// Creates one section. It returns false after an error, with the message already shown and the
// start point and flags as they were before the click.
bool TUmrissDialog::BitBtn1Click()
{
    const TUmrissZustand vorher = Zustand;
    bool ok = true;
    QString fehler;
    try {
        // Without a start point the first section begins at the origin.
        if (!Zustand.HatStart())
            Zustand.FLetzterPunkt = {0, 0, 0};
        {
            const Aktualisierung a(Zustand);
            // Comes before the evaluation, so the list keeps the expression "2*4" and not its
            // result 8.
            InVerlauf(Wandlaenge);
        }
        // Thrown so that a failed evaluation takes the same way back as an error raised further
        // down.
        if (!LaengeAuswerten(fehler))
            throw Exception(fehler);
        RPunkt ende;
        TPunkt* fang = FangPunkt ? *FangPunkt : nullptr;
        // A snapped point takes precedence over the typed length and direction.
        if (fang)
            ende = fang->GetPosition();
        else
            ende = UmrissEndpunkt(Zustand.FLetzterPunkt, Laenge(), Richtung());
        // The snap serves one section only; the next click uses the fields again unless a new
        // point has been set.
        if (FangPunkt)
            *FangPunkt = nullptr;
        // FLetzterPunkt still holds the start of the section while the callback runs. If the
        // callback throws, the new end is not stored.
        if (PunktLiefern)
            PunktLiefern(ende);
        Zustand.FLetzterPunkt = ende;
        // For the next section neither value counts as entered yet, although both remain in the
        // fields.
        Zustand.FLaengeGesetzt = false;
        Zustand.FRichtungGesetzt = false;
    } catch (const std::exception& e) {
        ok = false;
        fehler = QString::fromUtf8(e.what());
        // An Exception carries its text as a QString in Message, which is preferred to the bytes
        // from what().
        if (auto* ex = dynamic_cast<const Exception*>(&e))
            fehler = ex->Message();
    }
    if (!ok) {
        // Three members are put back rather than the whole Zustand, so a change made to another
        // one in the meantime, such as FOffenHalten, survives.
        Zustand.FLetzterPunkt = vorher.FLetzterPunkt;
        Zustand.FLaengeGesetzt = vorher.FLaengeGesetzt;
        Zustand.FRichtungGesetzt = vorher.FRichtungGesetzt;
        JournalMessageDlg(Format(Translate(QStringLiteral("Fehler beim auswerten des Ausdrucks\nMeldung: %s")), {fehler}),
                          TMsgDlgType::mtError, mbOK);
    }
    // Runs after success and failure alike, so that the next length can be typed or the faulty one
    // corrected at once.
    LaengeFokussieren();
    return ok;
}

void TUmrissDialog::BackBtnClick()
{
    if (Zurueck)
        Zurueck();
}

void TUmrissDialog::BitBtn2Click()
{
    // Without offset fields the button simply closes the window. Otherwise it withdraws
    // FOffenHalten and leaves the rest to Beenden; the window is not closed here.
    if (!vsX) {
        close();
        return;
    }
    Zustand.FOffenHalten = false;
    if (Beenden)
        Beenden();
}

// Length 8 at 30 degrees gives the offsets 6.928 and 4.000. The caller must hold an
// Aktualisierung: otherwise the first setText would start vsChange, which would recompute the
// length from the new X and the old Y.
void TUmrissDialog::VersatzAusRichtung()
{
    if (!vsX)
        return;
    const double l = Laenge(), a = DegToRad(Richtung());
    vsX->setText(F3(l * std::cos(a)));
    vsY->setText(F3(l * std::sin(a)));
}

void TUmrissDialog::WinkelKreis1Changed()
{
    if (Zustand.FInAktualisierung)
        return;
    // Without the guard the text set next would come back through WandrichtungChange and put its
    // rounded value into the circle, 33.3 instead of 33.333. The offsets are computed from the
    // exact angle.
    const Aktualisierung a(Zustand);
    Wandrichtung->setText(Format(QStringLiteral("%.1f"), {Richtung()}));
    VersatzAusRichtung();
    Zustand.FRichtungGesetzt = true;
}

void TUmrissDialog::WandrichtungChange()
{
    if (Zustand.FInAktualisierung)
        return;
    // Keeps WinkelKreis1Changed from reformatting the text under the user's cursor when the circle
    // is turned below.
    const Aktualisierung a(Zustand);
    const QString text = Wandrichtung->text();
    if (!vsX) {
        // Help lines: an expression; one being typed is ignored.
        double wert = 0;
        QString fehler;
        // Blanks are removed from a copy, so the field itself stays as typed.
        QString ohneBlanks = text;
        ohneBlanks.remove(u' ');
        // While "2*" stands in the field the evaluation fails, and the last valid direction
        // remains until the expression is complete.
        if (!RechenausdruckAuswerten(ohneBlanks, wert, fehler))
            return;
        WinkelKreis1->SetWinkel(wert);
        Zustand.FRichtungGesetzt = true;
        return;
    }
    // An emptied field is taken as the start of a new entry; circle and offsets keep their values
    // meanwhile.
    if (text.isEmpty())
        return;
    WinkelKreis1->SetWinkel(StrToFloatAny(text));
    VersatzAusRichtung();
    Zustand.FRichtungGesetzt = true;
}

void TUmrissDialog::WandlaengeChange()
{
    if (Zustand.FInAktualisierung)
        return;
    const Aktualisierung a(Zustand);
    // The text may be an unfinished expression here, so it is only noted that a length was
    // entered; the evaluation waits for BitBtn1Click.
    if (!vsX) {
        Zustand.FLaengeGesetzt = true;
        return;
    }
    if (Wandlaenge->currentText().isEmpty())
        return;
    Zustand.FLaengeGesetzt = true;
    VersatzAusRichtung();
}

// The way back from offsets to length and direction: X = 3 and Y = 4 give 5.000 and 53.130.
void TUmrissDialog::vsChange(QLineEdit* sender)
{
    if (Zustand.FInAktualisierung || !sender)
        return;
    const QString text = sender->text();
    // An empty field or a lone minus sign is the beginning of a number, not yet a value.
    if (text.isEmpty() || text == QStringLiteral("-"))
        return;
    const Aktualisierung a(Zustand);
    const double x = StrToFloatAny(vsX->text()), y = StrToFloatAny(vsY->text());
    Wandlaenge->setEditText(F3(std::hypot(x, y)));
    Wandrichtung->setText(F3(VersatzRichtung(x, y)));
    // Read back from the text just written, so that circle and field agree to the third decimal.
    WinkelKreis1->SetWinkel(StrToFloatAny(Wandrichtung->text()));
    Zustand.FLaengeGesetzt = true;
    Zustand.FRichtungGesetzt = true;
}

// The keys shared by all these dialogs, reached from both keyPressEvent and eventFilter. True
// means that the key is used up and must not be passed on.
bool TUmrissDialog::Taste(int key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (!(mods & Qt::ControlModifier))
        return false;
    // No Aktualisierung is held for the arrow keys, so a change reported by the circle runs
    // WinkelKreis1Changed in full, with direction text, offsets and flag.
    switch (key) {
    case Qt::Key_Backspace:
        BackBtnClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Wandlaenge->setFocus();
        return true;
    case Qt::Key_Left:
        WinkelKreis1->SetWinkel(180);
        return true;
    case Qt::Key_Up:
        WinkelKreis1->SetWinkel(90);
        return true;
    case Qt::Key_Right:
        WinkelKreis1->SetWinkel(0);
        return true;
    case Qt::Key_Down:
        WinkelKreis1->SetWinkel(-90);
        return true;
    default:
        return false;
    }
}

// Takes the keys that the focused widget leaves unhandled. Escape is caught by Taste and leads to
// close, not to the reject of QDialog.
void TUmrissDialog::keyPressEvent(QKeyEvent* event)
{
    if (Taste(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    TNoxBaseForm::keyPressEvent(event);
}

// Sees the keys before the watched widget does. In a number field Ctrl+Left therefore sets the
// direction to 180 instead of moving the cursor by a word.
bool TUmrissDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (Taste(k->key(), k->modifiers()))
            return true;
        auto* feld = qobject_cast<QLineEdit*>(watched);
        const QString text = k->text();
        // Only printable characters are checked. Backspace, cursor keys and combinations with
        // Ctrl, such as copying, go on to the field.
        if (feld && !text.isEmpty() && text.at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier)) {
            const QChar c = UmrissZeichen(text.at(0), feld->text());
            if (c.isNull())
                return true;
            // The event still carries the original character, so the replacement is inserted by
            // hand and the event dropped: typing "1.5" yields "1,5". insert also replaces a
            // selection, as typing would.
            if (c != text.at(0)) {
                feld->insert(QString(c));
                return true;
            }
        }
    }
    return TNoxBaseForm::eventFilter(watched, event);
}

// --- free ground plan ---

TFreierGrundrissForm::TFreierGrundrissForm(QWidget* parent)
    : TUmrissDialog(parent, "FreierGrundrissForm", QStringLiteral("Freier Grundriß"), true)
{
    // These widgets have to exist before Aufbauen is called, which takes their finished grid as
    // the block below the common rows.
    Edit2 = new QLineEdit(QStringLiteral("3"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setToolTip(QStringLiteral("Wandhöhe"));
    Dachneigung = Verlaufsfeld(this, "Dachneigung", QStringLiteral("45"));
    UeberStand = Verlaufsfeld(this, "UeberStand", QStringLiteral("0,6"));
    Hinweis(Dachneigung, LaengeHinweis);
    Hinweis(UeberStand, LaengeHinweis);
    Button1 = new QPushButton(QStringLiteral("..."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button1->setFixedWidth(28);
    auto* gitter = new QGridLayout;
    auto* l1 = new QLabel(QStringLiteral("Traufhöhe in m :"), this);
    auto* l2 = new QLabel(QStringLiteral("Dachneigung in ° :"), this);
    auto* l3 = new QLabel(QStringLiteral("Traufüberstand in m :"), this);
    l1->setBuddy(Edit2);
    l2->setBuddy(Dachneigung);
    l3->setBuddy(UeberStand);
    gitter->addWidget(l1, 0, 0);
    gitter->addWidget(Edit2, 0, 1);
    gitter->addWidget(l2, 1, 0);
    gitter->addWidget(Dachneigung, 1, 1);
    gitter->addWidget(Button1, 1, 2);
    gitter->addWidget(l3, 2, 0);
    gitter->addWidget(UeberStand, 2, 1);
    Aufbauen(QStringLiteral("Wandrichtung in ° :"), QStringLiteral("Wandlänge in m :"),
             QStringLiteral("Wand erstellen"), QStringLiteral("Ausmitteln und Beenden"), gitter);
    Hinweis(BitBtn1, QStringLiteral("Wand erstellen|Erstellt die Wand und die zugehörige Dachfläche Deinen Vorgaben "
                                    "entsprechend"));
    Hinweis(BitBtn2, QStringLiteral("Freier Grundriß beenden|Beendet die Funktion \"Freier Grundriß"));
    // The base constructor covers its own fields only; the additional ones are registered here for
    // the character check and the shortcuts.
    for (QLineEdit* f : {Edit2, Dachneigung->lineEdit(), UeberStand->lineEdit()})
        Zahlenfeld(f);
    Dachneigung->lineEdit()->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &TFreierGrundrissForm::Button1Click);
    connect(Dachneigung->lineEdit(), &QLineEdit::editingFinished, this, &TFreierGrundrissForm::DachneigungExit);
    connect(UeberStand->lineEdit(), &QLineEdit::editingFinished, this, &TFreierGrundrissForm::UeberStandExit);
}

void TFreierGrundrissForm::DachneigungExit()
{
    // Runs on Return or when the focus leaves the field, so the list collects finished entries and
    // not each keystroke.
    const Aktualisierung a(Zustand);
    InVerlauf(Dachneigung);
}

void TFreierGrundrissForm::UeberStandExit()
{
    const Aktualisierung a(Zustand);
    InVerlauf(UeberStand);
}

void TFreierGrundrissForm::Button1Click()
{
    // The calculator starts from the present pitch and overhang. Dachneigung changes only if
    // Execute returns true and the field "neigung" is found; the result is not added to the list
    // here.
    TNeigungsrechner rechner(this);
    if (rechner.Execute(StrToFloatAny(Dachneigung->currentText()), 4.0, 0, 0, 0,
                        StrToFloatAny(UeberStand->currentText()), true, 0.342, 0.05, 0.32))
        if (QLineEdit* n = rechner.Feld("neigung"))
            Dachneigung->setEditText(n->text());
}

// --- free flat roof ---

namespace {

QLineEdit* Wertfeld(QWidget* parent, QGridLayout* gitter, int zeile, const char* name, const QString& label,
                    const QString& wert)
{
    auto* e = new QLineEdit(wert, parent);
    e->setObjectName(QLatin1String(name));
    auto* l = new QLabel(label, parent);
    l->setBuddy(e);
    gitter->addWidget(l, zeile, 0);
    gitter->addWidget(e, zeile, 1);
    return e;
}

// The first entry is preselected. Callers rely on the order of the entries, as the choice is read
// back by index.
QComboBox* Liste(QWidget* parent, QGridLayout* gitter, int zeile, const char* name, const QString& label,
                 const QStringList& eintraege)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(eintraege);
    c->setCurrentIndex(0);
    auto* l = new QLabel(label, parent);
    l->setBuddy(c);
    gitter->addWidget(l, zeile, 0);
    gitter->addWidget(c, zeile, 1);
    return c;
}

// Hands back the group and, through gitter, its new layout. Callers reuse one variable for several
// groups, so all rows of a group must be added before the next call.
QGroupBox* Gruppe(QWidget* parent, const char* name, const QString& titel, QGridLayout*& gitter)
{
    auto* g = new QGroupBox(titel, parent);
    g->setObjectName(QLatin1String(name));
    gitter = new QGridLayout(g);
    return g;
}

} // namespace

TFlachDachForm::TFlachDachForm(QWidget* parent)
    : TUmrissDialog(parent, "FlachDachForm", QStringLiteral("Flachdach"), true)
{
    auto* gitter = new QGridLayout;
    Edit2 = Wertfeld(this, gitter, 0, "Edit2", QStringLiteral("Oberkante Tragdecke  in m :"), QStringLiteral("3"));
    Edit2->setToolTip(QStringLiteral("Wandhöhe"));
    // The order of these entries is that of the array gruppen in cbKantentypChange, which also
    // tests the indexes 0 and 3. Changing one means changing the other.
    cbKantentyp = Liste(this, gitter, 1, "cbKantentyp", QStringLiteral("Kantentyp"),
                        {QStringLiteral("Attika"), QStringLiteral("Ortgang"), QStringLiteral("Traufe"),
                         QStringLiteral("aufgehende Wand")});
    Hinweis(cbKantentyp, QStringLiteral("Kantentyp|Wähle den Typ der Kante: Attika, Ortgang, Traufe oder aufgehende "
                                        "Wand. Davon hängt ab, wo ein Notüberlauf sitzen darf und welche Kante in "
                                        "eine Rinne entwässert."));
    QGridLayout* g = nullptr;
    gbAttika = Gruppe(this, "gbAttika", QStringLiteral(" Eigenschaften Attika "), g);
    edAttikaHoehe = Wertfeld(gbAttika, g, 0, "edAttikaHoehe", QStringLiteral("Höhe in m"), QStringLiteral("0,5"));
    edAttikaBreite = Wertfeld(gbAttika, g, 1, "edAttikaBreite", QStringLiteral("Breite in m"), QStringLiteral("0,36"));
    // A layout pointer of its own, because g is still needed to place this inner group in
    // gbAttika.
    QGridLayout* ga = nullptr;
    gbAbdeckung = Gruppe(gbAttika, "gbAbdeckung", QStringLiteral(" Abdeckung "), ga);
    g->addWidget(gbAbdeckung, 2, 0, 1, 2);
    edSchenkellaengeinnen = Wertfeld(gbAbdeckung, ga, 0, "edSchenkellaengeinnen",
                                     QStringLiteral("Schenkellänge innen inkl. Kantungen in mm"), QStringLiteral("0"));
    edSchenkellaengeaussen = Wertfeld(gbAbdeckung, ga, 1, "edSchenkellaengeaussen",
                                      QStringLiteral("Schenkellänge außen inkl. Kantungen in mm"), QStringLiteral("0"));
    edProfilneigung = Wertfeld(gbAbdeckung, ga, 2, "edProfilneigung", QStringLiteral("Profilneigung in °"),
                               QStringLiteral("0"));
    edUeberstandSchenkelInnen = Wertfeld(gbAbdeckung, ga, 3, "edUeberstandSchenkelInnen",
                                         QStringLiteral("Überstand Schenkel innen in mm"), QStringLiteral("0"));
    edUeberstandSchenkelAussen = Wertfeld(gbAbdeckung, ga, 4, "edUeberstandSchenkelAussen",
                                          QStringLiteral("Überstand Schenkel außen in mm"), QStringLiteral("0"));
    // A child hidden explicitly stays hidden when its parent is shown, so these fields do not
    // appear together with gbAttika.
    gbAbdeckung->hide();
    gbOrtgang = Gruppe(this, "gbOrtgang", QStringLiteral(" Eigenschaften Ortgang "), g);
    edBreitederOrtgangBlende = Wertfeld(gbOrtgang, g, 0, "edBreitederOrtgangBlende",
                                        QStringLiteral("Breite der Ortgangblende in mm"), QStringLiteral("0"));
    gbTraufe = Gruppe(this, "gbTraufe", QStringLiteral(" Eigenschaften Traufe "), g);
    cbRinnenTyp = Liste(gbTraufe, g, 0, "cbRinnenTyp", QStringLiteral("Rinnentyp"),
                        {QStringLiteral("Halbrund"), QStringLiteral("Kastenförmig")});
    cbRinnengroesse = Liste(gbTraufe, g, 1, "cbRinnengroesse", QStringLiteral("Rinnengröße"),
                            {QStringLiteral("4 - teilig"), QStringLiteral("5 - teilig"), QStringLiteral("6 - teilig"),
                             QStringLiteral("7 - teilig"), QStringLiteral("8 - teilig"),
                             QStringLiteral("10 - teilig")});
    gbAufgWand = Gruppe(this, "gbAufgWand", QStringLiteral(" Eigenschaften aufgehende Wand "), g);
    edAnschlusshoehe = Wertfeld(gbAufgWand, g, 0, "edAnschlusshoehe", QStringLiteral("Anschlußhöhe Abdichtung in m"),
                                QStringLiteral("0,15"));
    edWandhoehe = Wertfeld(gbAufgWand, g, 1, "edWandhoehe", QStringLiteral("Wandhöhe über OK Tragdecke in m"),
                           QStringLiteral("0,50"));
    edWandhoehe->setToolTip(QStringLiteral("Wandhöhe über Oberkante Tragdecke (z. B. für den Windsog: Tiefe des "
                                           "Randbereichs an der Wand)"));
    // Rows 0 and 1 are taken by Edit2 and cbKantentyp. The four groups get rows 2 to 5, and
    // CreateRandFelder continues with 6 and 7.
    int zeile = 2;
    for (QGroupBox* gruppe : {gbAttika, gbOrtgang, gbTraufe, gbAufgWand}) {
        gitter->addWidget(gruppe, zeile++, 0, 1, 2);
        gruppe->hide();
    }
    CreateRandFelder(gitter, zeile);
    Aufbauen(QStringLiteral("Wandrichtung in ° :"), QStringLiteral("Wandlänge in m :"),
             QStringLiteral("Wand erstellen"), QStringLiteral("Ausmitteln und Beenden"), gitter);
    // The search includes the fields inside the groups, so it must follow their creation and
    // CreateRandFelder. edAttikahoeheBelag is left out of the character check, as
    // GetAttikahoeheBelag accepts both point and comma; the edit field of Wandlaenge was
    // registered by the base class.
    for (QLineEdit* f : findChildren<QLineEdit*>())
        if (f != edAttikahoeheBelag && f->parent() != Wandlaenge)
            Zahlenfeld(f);
    connect(cbKantentyp, &QComboBox::currentIndexChanged, this, &TFlachDachForm::cbKantentypChange);
    cbKantentyp->setCurrentIndex(0);
    // Index 0 is already current, so setting it again sends no signal; the direct call establishes
    // the first view.
    cbKantentypChange();
}

// Uses two rows of the grid, zeile and the one after it.
void TFlachDachForm::CreateRandFelder(QGridLayout* gitter, int zeile)
{
    lbRandausbildung = new QLabel(QStringLiteral("Ausbildung des Rands"), this);
    lbRandausbildung->setObjectName(QStringLiteral("lbRandausbildung"));
    cbRandausbildung = new QComboBox(this);
    cbRandausbildung->setObjectName(QStringLiteral("cbRandausbildung"));
    cbRandausbildung->addItems({QStringLiteral("Dachrandabschluss"), QStringLiteral("wie Wandanschluss (4.3)")});
    cbRandausbildung->setCurrentIndex(0);
    cbRandausbildung->setToolTip(QStringLiteral("Ausbildung des Rands nach Flachdachrichtlinie 4.6 (2): "
                                                "Dachrandabschluss oder wie ein Anschluss an ein aufgehendes Bauteil "
                                                "nach 4.3"));
    lbRandausbildung->setBuddy(cbRandausbildung);
    lbAttikahoeheBelag = new QLabel(QStringLiteral("Attikahöhe über Belag (m)"), this);
    lbAttikahoeheBelag->setObjectName(QStringLiteral("lbAttikahoeheBelag"));
    edAttikahoeheBelag = new QLineEdit(this);
    edAttikahoeheBelag->setObjectName(QStringLiteral("edAttikahoeheBelag"));
    edAttikahoeheBelag->setToolTip(QStringLiteral("Gemessen über Oberkante Belag (z. B. bei der Besichtigung). Leer = "
                                                  "nicht angegeben. Die Attikahöhe oben bleibt das Maß über "
                                                  "Tragdecke."));
    lbAttikahoeheBelag->setBuddy(edAttikahoeheBelag);
    gitter->addWidget(lbRandausbildung, zeile, 0);
    gitter->addWidget(cbRandausbildung, zeile, 1);
    gitter->addWidget(lbAttikahoeheBelag, zeile + 1, 0);
    gitter->addWidget(edAttikahoeheBelag, zeile + 1, 1);
}

// Shows only the group of the chosen edge type. The design of the edge applies to all types but
// the rising wall, index 3, and the height above the covering to the Attika alone, index 0.
void TFlachDachForm::cbKantentypChange()
{
    const int typ = cbKantentyp->currentIndex();
    QGroupBox* gruppen[] = {gbAttika, gbOrtgang, gbTraufe, gbAufgWand};
    for (int i = 0; i < 4; ++i)
        gruppen[i]->setVisible(i == typ);
    const bool rand = typ != 3;
    lbRandausbildung->setVisible(rand);
    cbRandausbildung->setVisible(rand);
    lbAttikahoeheBelag->setVisible(typ == 0);
    edAttikahoeheBelag->setVisible(typ == 0);
    // Fits the window to the group now visible, as the groups differ in height.
    adjustSize();
}

// True for the second entry, the design like a wall connection. The choice is reported even while
// the box is hidden.
bool TFlachDachForm::GetRandausbildung() const
{
    return cbRandausbildung && cbRandausbildung->currentIndex() == 1;
}

// Returns 0 for "not given": when another edge type is chosen, and for text that is empty, not a
// number, not finite, zero or negative.
double TFlachDachForm::GetAttikahoeheBelag() const
{
    if (!edAttikahoeheBelag || cbKantentyp->currentIndex() != 0)
        return 0;
    QString text = edAttikahoeheBelag->text().trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const double wert = text.toDouble(&ok);
    return ok && std::isfinite(wert) && wert > 0 ? wert : 0;
}

// --- free help lines ---

TFreieHilfslinieForm::TFreieHilfslinieForm(QWidget* parent)
    : TUmrissDialog(parent, "FreieHilfslinieForm", QStringLiteral("Freie Hilfslinie"), false)
{
    Zustand.FLetzterPunkt = {-111111, 0, 0};
    // Without offset fields, Wandrichtung accepts expressions and BitBtn2 closes the window.
    Aufbauen(QStringLiteral("Linienrichtung in ° :"), QStringLiteral("Länge der Linie in m :"),
             QStringLiteral("Linie erstellen"), QStringLiteral("Beenden"), nullptr);
}

bool TFreieHilfslinieForm::LaengeAuswerten(QString& fehler)
{
    double wert = 0;
    // On failure the text stays in the field for correction, and BitBtn1Click shows the reason
    // from fehler.
    if (!RechenausdruckAuswerten(Wandlaenge->currentText(), wert, fehler))
        return false;
    // The result replaces the expression, "2*4" becoming 8, since Laenge reads a plain number
    // afterwards. The guard keeps this from counting as a new entry.
    const Aktualisierung a(Zustand);
    Wandlaenge->setEditText(FloatToStr(wert));
    return true;
}

// Adds no fields to the common ones. As the offset fields are present, BitBtn2 ends through
// Beenden and not by closing the window.
TPolyLineForm::TPolyLineForm(QWidget* parent)
    : TUmrissDialog(parent, "PolyLineForm", QStringLiteral("Polylinie erstellen"), true)
{
    Zustand.FLetzterPunkt = {-111111, 0, 0};
    // Changes only the name under which the widget can be looked up; the base class goes on using
    // the same pointer.
    Wandlaenge->setObjectName(QStringLiteral("Laenge"));
    Aufbauen(QStringLiteral("Richtung in ° :"), QStringLiteral("Länge in m :"), QStringLiteral("Linienabschnitt erstellen"),
             QStringLiteral("Fertig"), nullptr);
    Hinweis(BitBtn1, QStringLiteral("Wand erstellen|Erstellt die Wand und die zugehörige Dachfläche Deinen Vorgaben "
                                    "entsprechend"));
    Hinweis(BitBtn2, QStringLiteral("Freier Grundriß beenden|Beendet die Funktion \"Freier Grundriß"));
}
