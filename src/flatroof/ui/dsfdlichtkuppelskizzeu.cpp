/*
 * Lets the user enter the measures of a roof dome in edit fields that sit inside a schematic cross
 * section, and hands them back only after an accepted dialog. Bearbeiten copies the caller's
 * record into FWerte and WerteAnzeigen writes it into the fields. An edit goes the other way:
 * WerteLesen fills FWerte, then FarbenSetzen, TexteSetzen and a repaint follow from it.
 * FBeschaeftigt blocks this return path while the program itself fills the fields. The constructor
 * derives one grid of x and y positions from the font, and both the fields and SkizzeZeichnen are
 * placed on it, so a change to the grid moves both.
 */
#include "flatroof/ui/dsfdlichtkuppelskizzeu.h"

#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/BaseFormU.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The steepest hipped dome the sketch draws, in degrees.
constexpr double DachneigungMax = 80;
constexpr TColor Grau = RGBToColor(112, 112, 112), Blau = RGBToColor(0, 48, 128), Dunkelrot = RGBToColor(192, 0, 0),
                 Dunkelgruen = RGBToColor(0, 96, 0);
// The first three are field backgrounds set by FarbenSetzen: text that is no number, a missing
// mandatory measure, and a value taken from the list. The legend of the sketch paints FarbeListe
// and FarbeFehlt from the same constants, so it stays true when a colour changes.
constexpr TColor FarbeKeineZahl = RGBToColor(255, 192, 128), FarbeFehlt = RGBToColor(255, 200, 200),
                 FarbeListe = RGBToColor(216, 244, 216), FarbeDaemmung = RGBToColor(255, 240, 192),
                 FarbeDecke = RGBToColor(216, 216, 216), FarbeWand = RGBToColor(240, 240, 240),
                 FarbeFlansch = RGBToColor(96, 96, 96);

// The literals are UTF-8. The constructor measures many of the same texts that SkizzeZeichnen
// paints later, so a reworded label has to be changed in both places or its column no longer fits.
QString tr_(const char* text) { return Translate(QString::fromUtf8(text)); }

// Changes the Base role on a copy of the field's own palette, so its text and selection colours
// stay as they are.
void feldFarbe(QLineEdit* f, TColor farbe)
{
    QPalette p = f->palette();
    p.setColor(QPalette::Base, ColorToQColor(farbe));
    f->setPalette(p);
}

} // namespace

// The paint box of the sketch: painting only here, through the Canvas.
class TLKSkizzenBox : public QWidget {
public:
    // Keeps a plain reference to the form. The constructor of the form passes itself as the parent
    // too, so the box does not outlive what it refers to.
    TLKSkizzenBox(TdsfdLichtkuppelSkizzeForm& form, QWidget* parent) : QWidget(parent), m_form(form) {}

protected:
    // The edit fields are children of this box, so Qt paints them over the sketch; the drawing may
    // run lines and text backgrounds up to them without covering them.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QPainterCanvas canvas(painter);
        m_form.SkizzeZeichnen(canvas);
    }

private:
    TdsfdLichtkuppelSkizzeForm& m_form;
};

// Turns a multiple of the text height into whole pixels, which lets the layout grow with the font.
// H must be set before the first call. With H = 16, r(0.3) is 4.8 and becomes 5; exact halves go
// to the even number in the default rounding mode, so with H = 13 r(0.5) is 6.
int TdsfdLichtkuppelSkizzeForm::r(double k) const
{
    return int(std::nearbyint(k * H));
}

int TdsfdLichtkuppelSkizzeForm::TW(const QString& s) const
{
    return QFontMetrics(font()).horizontalAdvance(s);
}

TdsfdLichtkuppelSkizzeForm& TdsfdLichtkuppelSkizzeForm::Instanz()
{
    // The QPointer turns null when the form is deleted, so a later call builds a new form instead
    // of returning a dangling reference.
    static QPointer<TdsfdLichtkuppelSkizzeForm> form;
    if (!form) {
        form = new TdsfdLichtkuppelSkizzeForm();
        DeleteAtApplicationEnd(form);
    }
    return *form;
}

TdsfdLichtkuppelSkizzeForm::TdsfdLichtkuppelSkizzeForm(QWidget* parent) : QDialog(parent)
{
    // Has to come before everything else that reads FWerte; the WerteAnzeigen at the end of the
    // constructor already shows these defaults.
    LKSkizzenWerteVorgabe(FWerte);
    setObjectName(QStringLiteral("dsfdLichtkuppelSkizzeForm"));
    setWindowTitle(tr_("Maße der Lichtkuppel"));

    // Measures
    H = std::max(12, QFontMetrics(font()).height());
    // A field takes the width of "0000,0" plus one text height for its frame and margins. H comes
    // first because r() multiplies by it, and the columns below build on EW.
    EW = TW(QStringLiteral("0000,0")) + r(1);
    EH = r(0.5) + H;
    t = std::max(3, H / 5);
    FL = r(1.5);
    WW = r(4.5);
    const int feldMitMm = TW(QStringLiteral(" mm")) + EW + r(0.4);
    W1 = feldMitMm;
    // The left column must hold the widest of a field with its unit, the names above the fields
    // and the source notes below them. Measuring the translated texts keeps this right in other
    // languages.
    for (const char* s : {"Anschlussflansch je Seite", "Zuschlag je Seite", "Bohlenbreite", "Bohlenhöhe",
                          "aus der Herstellerliste", "Pflichtmaß - bitte eintragen"})
        W1 = std::max(W1, TW(tr_(s)));
    W2 = feldMitMm;
    for (const char* s : {"am höchsten Punkt", "Wandhöhe über der Plattenlage", "Dachneigung"})
        W2 = std::max(W2, TW(tr_(s)));
    int beschriftung = 0;
    for (const char* s : {"Holzbohlenrahmen", "wärmegedämmter Anschlussflansch", "Fußflansch unter der Dämmung"})
        beschriftung = std::max(beschriftung, TW(tr_(s)));
    // The layer captions start r(0.8) right of x5, and r(1.6) leaves the same gap behind them. The
    // foot flange caption starts at r(3.6), which is why its allowance below is r(4.6).
    W2 = std::max(W2 + r(2), beschriftung + r(1.6));
    W2 = std::max(W2, TW(tr_("Zuschlag je Seite") + QStringLiteral(" = 0000,0 mm")) + r(1.6));
    W2 = std::max(W2, TW(tr_("Fußflansch unter der Dämmung")) + r(4.6));
    // The opening has to take both list size fields side by side with the characters between and
    // around them, and is never narrower than 15 text heights.
    W3 = std::max(2 * EW + TW(QStringLiteral("B  ×  L  cm")) + r(2.5), TW(tr_("Listenmaß der Größe")) + r(2));
    W3 = std::max(W3, r(15));
    // The x grid from left to right: x0 is the left margin where fields start, x1 the outer end of
    // the layers, x2 the outer edge of the component, x3 and x4 the edges of the opening, x5 the
    // outer edge on the right, and x6 the right end of the layers. x2 to x3 and x4 to x5 each
    // stand for one allowance per side.
    x0 = r(0.8);
    x1 = x0 + W1 + r(0.8);
    x2 = x1 + r(3);
    x3 = x2 + WW;
    // Both halves use the same truncated W3 / 2, so the opening stays symmetric about xc. With W3
    // = 241 each half is 120 and the opening is 240 wide.
    xc = x3 + W3 / 2;
    x4 = xc + W3 / 2;
    x5 = x4 + WW;
    x6 = x5 + W2;
    x7 = x6;
    SkizzeB = x7 + r(0.8);
    // The y grid from top to bottom: y1 is the top of the dome, y2 its foot, y3 the top of the
    // insulation, y4 the top of the deck and y5 its underside. Below the section, y6, y7 and y9
    // are dimension lines, y8 starts the size reference and y10 the legend.
    y0 = r(0.5);
    y1 = y0 + r(0.6);
    y2 = y1 + r(3.8);
    y3 = y2 + r(3);
    y4 = y3 + r(2.6);
    y5 = y4 + r(1.6);
    y6 = y5 + r(0.5) + H + EH / 2;
    // Between the two dimension lines lie the lower half of the upper field, its source note, the
    // name of the lower field and that field's upper half; the two H are for the two texts.
    y7 = y6 + 2 * (EH / 2) + 2 * H + r(0.3);
    y8 = y7 + EH / 2 + H + r(0.2);
    // Three text lines: up to two for the size reference and one for the outer size, which stands
    // just above the line at y9.
    y9 = y8 + 3 * H + r(0.3);
    y10 = y9 + r(0.7);
    SkizzeH = y10 + H + r(0.4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Top panel: the mounting kind and the model
    auto* oben = new QWidget(this);
    const int obenH = r(0.3) + EH + r(0.2) + H + r(0.2);
    oben->setFixedHeight(obenH);
    auto* einbauLabel = new QLabel(tr_("Einbauart"), oben);
    einbauLabel->setGeometry(x0, r(0.3) + (EH - H) / 2, TW(einbauLabel->text()) + 2, H);
    FEinbauart = new QComboBox(oben);
    FEinbauart->setObjectName(QStringLiteral("cbEinbauart"));
    int breitester = 0;
    // The item index is used directly as FWerte.Einbauart, both when showing and when reading, so
    // the order of the items must stay that of the values 0 to 2.
    for (int i = 0; i < 3; ++i) {
        FEinbauart->addItem(Translate(LKEinbauartName(i)));
        breitester = std::max(breitester, TW(FEinbauart->itemText(i)));
    }
    FEinbauart->setToolTip(tr_("Die Skizze und der Zuschlag je Seite richten sich nach der Einbauart."));
    FEinbauart->setGeometry(x0 + TW(einbauLabel->text()) + r(0.8), r(0.3), std::max(80, breitester + r(3)), EH);
    einbauLabel->setBuddy(FEinbauart);
    FModell = new QLabel(oben);
    FModell->setObjectName(QStringLiteral("lbModell"));
    FModell->setGeometry(x0, r(0.3) + EH + r(0.2), SkizzeB - 2 * x0, H);
    layout->addWidget(oben);

    // Sketch panel with its fields
    FSkizze = new TLKSkizzenBox(*this, this);
    FSkizze->setObjectName(QStringLiteral("pbSkizze"));
    FSkizze->setFixedSize(SkizzeB, SkizzeH);
    // Places a field with its middle on mitteY, usually the height of a dimension line.
    // textChanged also fires for setText, so filling a field from code needs FBeschaeftigt set.
    auto feld = [&](const char* name, int left, int mitteY, const char* hinweis) {
        auto* f = new QLineEdit(FSkizze);
        f->setObjectName(QLatin1String(name));
        f->setGeometry(left, mitteY - EH / 2, EW, EH);
        f->setToolTip(tr_(hinweis));
        connect(f, &QLineEdit::textChanged, this, &TdsfdLichtkuppelSkizzeForm::FeldGeaendert);
        return f;
    };
    // Half the gap between the two list size fields, which holds the " × " and the "L " painted
    // there. WerteAnzeigen repeats this sum when it moves FListenB, so both must change together.
    const int malHalb = TW(QStringLiteral(" × ")) / 2 + TW(QStringLiteral("L ")) / 2;
    FListenB = feld("edListenB", xc - malHalb - EW, y7,
                    "Listenmaß der Größe: Breite in cm (rund: Durchmesser), so wie die Größe in der Herstellerliste "
                    "steht.");
    FListenL = feld("edListenL", xc + malHalb, y7,
                    "Listenmaß der Größe: Länge in cm, so wie die Größe in der Herstellerliste steht.");
    FZuschlag = feld("edZuschlag", x0, y7,
                     "Zuschlag je Seite in mm für die gewählte Einbauart: Abstand von der Kante des Listenmaßes bis zur "
                     "Außenkante des Bauteils in der Dämmebene. Gilt für alle vier Seiten. Pflichtmaß - ohne es wird "
                     "keine Aussparung berechnet.");
    FFlansch = feld("edFlansch", x0, y6,
                    "Breite des wärmegedämmten Anschlussflansches je Seite in mm. Nur Auskunft: der Flansch steckt im "
                    "Zuschlag je Seite und wird nicht zusätzlich aufgeschlagen.");
    // Shares its place with FFlansch. WerteAnzeigen shows the flange field for kind 1 and the
    // plank fields for kind 2, so the two are not visible together.
    FBohlenbreite = feld("edBohlenbreite", x0, y6,
                         "Breite der Holzbohle in mm. Nur Auskunft: die Bohle steckt im Zuschlag je Seite und wird "
                         "nicht zusätzlich aufgeschlagen.");
    // Half a text height below the middle of the insulation, so that the field and the name
    // painted above it are centred on the layer as one block.
    FBohlenhoehe = feld("edBohlenhoehe", x0, (y3 + y4) / 2 + H / 2,
                        "Höhe des Holzbohlenrahmens in mm. Sie geht in die Anschlusshöhe des Kranzes ein.");
    FWandhoehe = feld("edWandhoehe", x5 + r(2), (y2 + y3) / 2 + H / 2,
                      "Höhe der Wand der Lichtkuppel über der Plattenlage (Oberkante der Dämmplatten), gemessen am "
                      "höchsten Punkt, in mm. Leer = Vorgabe 100 mm. Nur für die Zeichnung.");
    FDachneigung = feld("edDachneigung", x5 + r(2), y0 + H + r(0.2) + EH / 2,
                        "Dachneigung der Walmdachform in Grad, mit der die Lichtkuppel gezeichnet wird. Leer = Vorgabe "
                        "20 Grad.");
    layout->addWidget(FSkizze);

    // Information panel
    auto* info = new QWidget(this);
    const int rand = r(0.3);
    const int infoH = 4 * H + r(0.5) + H + r(0.3) + 2 * r(0.3);
    info->setFixedHeight(infoH);
    FRot = new QLabel(info);
    FRot->setObjectName(QStringLiteral("lbHinweis"));
    QFont fett = font();
    fett.setBold(true);
    FRot->setFont(fett);
    QPalette rot = FRot->palette();
    rot.setColor(QPalette::WindowText, ColorToQColor(Dunkelrot));
    FRot->setPalette(rot);
    FRot->setGeometry(rand, rand, SkizzeB - 2 * rand, H + r(0.3));
    FInfo = new QPlainTextEdit(info);
    FInfo->setObjectName(QStringLiteral("meInfo"));
    FInfo->setReadOnly(true);
    FInfo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Keeps the tab key on the input fields; the text here is output only.
    FInfo->setFocusPolicy(Qt::NoFocus);
    QPalette knopf = FInfo->palette();
    knopf.setColor(QPalette::Base, knopf.color(QPalette::Button));
    FInfo->setPalette(knopf);
    FInfo->setGeometry(rand, rand + H + r(0.3), SkizzeB - 2 * rand, infoH - 2 * rand - H - r(0.3));
    layout->addWidget(info);

    // Buttons
    auto* unten = new QWidget(this);
    const int b4 = r(0.4);
    const int untenH = b4 + EH + 2 * b4;
    unten->setFixedHeight(untenH);
    const int knopfB = TW(tr_("Abbrechen")) + r(4);
    FAbbrechen = new QPushButton(tr_("Abbrechen"), unten);
    FAbbrechen->setObjectName(QStringLiteral("btAbbrechen"));
    FAbbrechen->setGeometry(SkizzeB - b4 - knopfB, b4, knopfB, untenH - 2 * b4);
    FOk = new QPushButton(tr_("OK"), unten);
    FOk->setObjectName(QStringLiteral("btOK"));
    FOk->setGeometry(SkizzeB - b4 - 2 * knopfB - r(0.6), b4, knopfB, untenH - 2 * b4);
    FOk->setDefault(true);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(unten);

    // The sum of the four panel heights fits exactly because the layout has no margins and no
    // spacing. A further panel has to be added here as well.
    setFixedSize(SkizzeB, obenH + SkizzeH + infoH + untenH);
    // Connected only now, because adding the first item to an empty combo box already changes its
    // index, and the handler reads fields that did not exist at that point.
    connect(FEinbauart, &QComboBox::currentIndexChanged, this, &TdsfdLichtkuppelSkizzeForm::EinbauartGeaendert);
    WerteAnzeigen();
}

// Works on the copy in FWerte and writes to werte only after OK, so a cancelled dialog leaves the
// caller's record untouched. The return value tells which of the two happened.
bool TdsfdLichtkuppelSkizzeForm::Bearbeiten(TLKSkizzenWerte& werte, const QString& modelltext)
{
    FWerte = werte;
    FModelltext = modelltext;
    WerteAnzeigen();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    if (exec() != QDialog::Accepted)
        return false;
    werte = FWerte;
    return true;
}

// Returns 1 for a number, 0 for an empty field and -1 for other text; zahl is 0 unless the result
// is 1. The factor 1000 undoes the conversion from millimetres, so "120" gives 120 whatever the
// unit of the field. Callers convert it themselves: by 100 for cm, by 1000 for mm, not at all for
// degrees.
int TdsfdLichtkuppelSkizzeForm::LeseFeldZahl(const QLineEdit* feld, double& zahl)
{
    zahl = 0;
    const QString text = feld->text();
    if (text.trimmed().isEmpty())
        return 0;
    double meter = 0;
    if (!LKMmZahlLesen(text, meter))
        return -1;
    zahl = meter * 1000;
    return 1;
}

void TdsfdLichtkuppelSkizzeForm::WerteAnzeigen()
{
    // setCurrentIndex and setText emit their change signals at once. Without this flag the first
    // of them would run WerteLesen on fields not yet filled and overwrite FWerte with their old or
    // empty contents.
    FBeschaeftigt = true;
    // A stored kind above 2 is treated as 2. The same limit is applied wherever art serves as an
    // index, which keeps it inside the entries for the kinds.
    const int art = std::min<int>(FWerte.Einbauart, 2);
    FEinbauart->setCurrentIndex(art);
    FListenB->setText(FWerte.ListenB > 0 ? LKCmText(FWerte.ListenB) : QString());
    FListenL->setText(FWerte.ListenL > 0 ? LKCmText(FWerte.ListenL) : QString());
    FListenL->setVisible(!FWerte.Rund);
    // A round dome has one measure, the diameter, so its field is centred on xc; otherwise it goes
    // back to the place left of the length field.
    FListenB->move(FWerte.Rund ? xc - EW / 2 : xc - TW(QStringLiteral(" × ")) / 2 - TW(QStringLiteral("L ")) / 2 - EW,
                   FListenB->y());
    // Herkunft 0 means that there is no value and leaves the field empty. A value of 0 with a
    // source is shown as a number, because an allowance of 0 is a valid entry.
    auto wert = [](const TLKWert& w) { return w.Herkunft != 0 ? LKMmText(w.Wert) : QString(); };
    FZuschlag->setText(wert(FWerte.Zuschlag[size_t(art)]));
    FFlansch->setText(wert(FWerte.Flansch));
    FBohlenbreite->setText(wert(FWerte.Bohlenbreite));
    FBohlenhoehe->setText(wert(FWerte.Bohlenhoehe));
    FFlansch->setVisible(art == 1);
    FBohlenbreite->setVisible(art == 2);
    FBohlenhoehe->setVisible(art == 2);
    FWandhoehe->setText(LKMmText(FWerte.Wandhoehe));
    FDachneigung->setText(LKZahlText(FWerte.Dachneigung));
    FDachneigung->setVisible(!FWerte.Rund);
    FBeschaeftigt = false;
    // Comes after all the texts are set, since the colours are derived from what stands in the
    // fields as well as from FWerte.
    FarbenSetzen();
    TexteSetzen();
    FSkizze->update();
}

// Returns the name of the first field that holds no usable number, or an empty string. It reads on
// after such a field, so the sketch follows the other entries while one is still half typed.
// Fields that do not apply to the shape or the kind are skipped and their values in FWerte kept.
QString TdsfdLichtkuppelSkizzeForm::WerteLesen()
{
    QString fehler;
    auto fehlt = [&](const char* name) {
        if (fehler.isEmpty())
            fehler = tr_(name);
    };
    double z = 0;
    int s = LeseFeldZahl(FListenB, z);
    // Centimetres to metres: "120" becomes 1.2. Empty and unreadable text both give 0, which
    // counts as a missing list size in accept.
    FWerte.ListenB = s == 1 ? z / 100 : 0;
    if (s < 0)
        fehlt("Listenmaß der Größe");
    if (!FWerte.Rund) {
        s = LeseFeldZahl(FListenL, z);
        FWerte.ListenL = s == 1 ? z / 100 : 0;
        if (s < 0)
            fehlt("Listenmaß der Größe");
    }
    const size_t art = std::min<size_t>(FWerte.Einbauart, 2);
    // Each mounting kind has its own allowance and its own list value, so switching the kind and
    // back does not lose an entry.
    if (!LKWertLesen(FZuschlag->text(), FWerte.ZuschlagListe[art], FWerte.Zuschlag[art]))
        fehlt("Zuschlag je Seite");
    if (art == 1 && !LKWertLesen(FFlansch->text(), FWerte.FlanschListe, FWerte.Flansch))
        fehlt("Anschlussflansch je Seite");
    if (art == 2) {
        if (!LKWertLesen(FBohlenbreite->text(), FWerte.BohlenbreiteListe, FWerte.Bohlenbreite))
            fehlt("Bohlenbreite");
        if (!LKWertLesen(FBohlenhoehe->text(), FWerte.BohlenhoeheListe, FWerte.Bohlenhoehe))
            fehlt("Bohlenhöhe");
    }
    // Unreadable text keeps the last height, so the drawing does not jump while typing. An empty
    // field gives the default of 0.1 m, which then appears as a number the next time the fields
    // are filled.
    s = LeseFeldZahl(FWandhoehe, z);
    if (s < 0)
        fehlt("Wandhöhe über der Plattenlage");
    else
        FWerte.Wandhoehe = s == 1 ? z / 1000 : 0.1;
    if (!FWerte.Rund) {
        s = LeseFeldZahl(FDachneigung, z);
        // z is 0 for an empty or unreadable field, so the limit concerns real numbers only: 80 is
        // accepted, 81 is reported and leaves the old pitch in place. Empty means 20 degrees, a
        // typed 0 stays 0.
        if (s < 0 || z > DachneigungMax)
            fehlt("Dachneigung");
        else
            FWerte.Dachneigung = s == 1 ? z : 20.0;
    }
    return fehler;
}

// Needs FWerte to match the fields, because the source of a value comes from there and its
// readability from the text. Callers therefore run it after WerteLesen or after filling the
// fields.
void TdsfdLichtkuppelSkizzeForm::FarbenSetzen()
{
    double z = 0;
    for (QLineEdit* f : {FListenB, FListenL}) {
        const int s = LeseFeldZahl(f, z);
        // For the list size a 0 is as good as missing, unlike for the allowance below.
        feldFarbe(f, s < 0 ? FarbeKeineZahl : s == 1 && z > 0 ? clWindow : FarbeFehlt);
    }
    const size_t art = std::min<size_t>(FWerte.Einbauart, 2);
    const int sz = LeseFeldZahl(FZuschlag, z);
    // The order decides: unreadable text first, then a list value, then an empty field. sz is the
    // reading state and not the number, so a typed 0 gives sz = 1 and is not marked as missing.
    feldFarbe(FZuschlag, sz < 0                                   ? FarbeKeineZahl
                         : FWerte.Zuschlag[art].Herkunft == 1     ? FarbeListe
                         : sz == 0                                ? FarbeFehlt
                                                                  : clWindow);
    const std::pair<QLineEdit*, const TLKWert*> andere[] = {
        {FFlansch, &FWerte.Flansch}, {FBohlenbreite, &FWerte.Bohlenbreite}, {FBohlenhoehe, &FWerte.Bohlenhoehe}};
    for (const auto& [f, w] : andere)
        feldFarbe(f, LeseFeldZahl(f, z) < 0 ? FarbeKeineZahl : w->Herkunft == 1 ? FarbeListe : clWindow);
    feldFarbe(FWandhoehe, LeseFeldZahl(FWandhoehe, z) < 0 ? FarbeKeineZahl : clWindow);
    const int sn = LeseFeldZahl(FDachneigung, z);
    feldFarbe(FDachneigung, sn < 0 || z > DachneigungMax ? FarbeKeineZahl : clWindow);
}

void TdsfdLichtkuppelSkizzeForm::TexteSetzen()
{
    FModell->setText(FModelltext.isEmpty()
                         ? tr_("Kein Modell der Herstellerliste gewählt - die Maße trägt der Anwender in der Skizze ein.")
                         : tr_("Modell der Herstellerliste: ") + FModelltext);
    const size_t art = std::min<size_t>(FWerte.Einbauart, 2);
    // Looks only at the values that the chosen kind uses, so a list value of another kind does not
    // bring up the request to check it.
    const bool listeInGebrauch = FWerte.Zuschlag[art].Herkunft == 1 || (art == 1 && FWerte.Flansch.Herkunft == 1)
                                 || (art == 2 && (FWerte.Bohlenbreite.Herkunft == 1 || FWerte.Bohlenhoehe.Herkunft == 1));
    if (FWerte.Pruefen && listeInGebrauch)
        FRot->setText(tr_("Wert bitte an der Herstellerzeichnung prüfen") + QLatin1Char('.'));
    else if (LKZuschlagFehlt(FWerte))
        FRot->setText(tr_("Maß fehlt - Aussparung nicht berechnet") + QLatin1Char('.'));
    else
        FRot->clear();

    // pflicht matters only when there is no value: it selects between the call to enter the
    // measure and a plain "not given".
    auto wertTeil = [](const TLKWert& w, bool pflicht) {
        return QStringLiteral(": ")
               + (w.Herkunft != 0 ? LKMmText(w.Wert) + QStringLiteral(" mm - ") + Translate(LKHerkunftName(w.Herkunft))
                  : pflicht       ? tr_("fehlt - Pflichtmaß, bitte in der Skizze eintragen")
                                  : tr_("nicht angegeben"));
    };
    QStringList zeilen;
    zeilen << tr_("Zuschlag je Seite") + QStringLiteral(" (") + tr_("Einbauart") + QLatin1Char(' ')
                  + LKEinbauartBuchstabe(int(art)) + QLatin1Char(')') + wertTeil(FWerte.Zuschlag[art], true);
    const QString auskunft = QLatin1Char(' ') + tr_("(Auskunft, kein Aufschlag)");
    if (art == 1)
        zeilen << tr_("Anschlussflansch je Seite") + wertTeil(FWerte.Flansch, false) + auskunft;
    if (art == 2) {
        zeilen << tr_("Bohlenbreite") + wertTeil(FWerte.Bohlenbreite, false) + auskunft;
        zeilen << tr_("Bohlenhöhe") + wertTeil(FWerte.Bohlenhoehe, false);
    }
    double b = 0, l = 0;
    // By the formula in the text, a list size of 100 cm with 150 mm per side gives 130 cm. When
    // there is no result, the missing allowance is named before the missing list size.
    if (LKAussenmass(FWerte, b, l))
        zeilen << tr_("Außenmaß in der Dämmebene = Listenmaß + 2 × Zuschlag = Aussparung in den Dämmplatten: ")
                      + LKCmText(b) + QStringLiteral(" × ") + LKCmText(l) + QStringLiteral(" cm");
    else if (LKZuschlagFehlt(FWerte))
        zeilen << tr_("Maß fehlt - Aussparung nicht berechnet") + QStringLiteral(". ")
                      + tr_("Bitte den Zuschlag je Seite eintragen (Pflichtmaß); ist keiner nötig, bitte 0.");
    else
        zeilen << tr_("Bitte das Listenmaß der Größe eintragen.");
    if (!FWerte.MassbezugText.isEmpty())
        zeilen << tr_("Maßbezug des Listenmaßes: ") + FWerte.MassbezugText;
    if (!FWerte.Quelle.isEmpty())
        zeilen << tr_("Quelle der Listenwerte: ") + FWerte.Quelle;
    if (!FWerte.Hinweis.isEmpty())
        zeilen << tr_("Hinweis der Herstellerliste: ") + FWerte.Hinweis;
    FInfo->setPlainText(zeilen.join(QStringLiteral("\r\n")));
}

// Ignores the result of WerteLesen, since a half-typed number must not raise a message; accept
// does that. It also does not call WerteAnzeigen, which would rewrite the text the user is typing.
void TdsfdLichtkuppelSkizzeForm::FeldGeaendert()
{
    if (FBeschaeftigt)
        return;
    WerteLesen();
    FarbenSetzen();
    TexteSetzen();
    FSkizze->update();
}

void TdsfdLichtkuppelSkizzeForm::EinbauartGeaendert()
{
    if (FBeschaeftigt)
        return;
    // Must run while FWerte still holds the old kind: the allowance in the field belongs to that
    // kind. With the kind changed first, it would be stored under the new one.
    WerteLesen();
    FWerte.Einbauart = quint8(std::clamp(FEinbauart->currentIndex(), 0, 2));
    WerteAnzeigen();
}

// Runs for the OK button too, because QDialog::accept is virtual. Each failed check shows a
// message and returns, so the dialog stays open with the entries kept. Unreadable text is checked
// first, as it would otherwise show up as a missing measure.
void TdsfdLichtkuppelSkizzeForm::accept()
{
    const QString fehler = WerteLesen();
    if (!fehler.isEmpty()) {
        JournalMessageDlg(Format(tr_("Bitte im Feld \"%s\" eine Zahl eingeben oder das Feld leer lassen (Dachneigung 0 "
                                     "bis %s Grad)."),
                                 {fehler, LKZahlText(DachneigungMax)}),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (FWerte.ListenB <= 0 || (!FWerte.Rund && FWerte.ListenL <= 0)) {
        JournalMessageDlg(FWerte.Rund ? tr_("Bitte das Listenmaß der Größe (Durchmesser) in cm eintragen.")
                                      : tr_("Bitte das Listenmaß der Größe (Breite und Länge) in cm eintragen."),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // An allowance of 0 has to be typed in; an empty field is not taken as 0.
    if (LKZuschlagFehlt(FWerte)) {
        JournalMessageDlg(tr_("Bitte den Zuschlag je Seite in mm eintragen (Pflichtmaß). Die Herstellerliste nennt für "
                              "diese Einbauart keinen Wert. Ist kein Zuschlag nötig, bitte 0 eintragen."),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    QDialog::accept();
}

// --- the sketch ----------------------------------------------------------------

void TdsfdLichtkuppelSkizzeForm::SkizzeZeichnen(Canvas& c)
{
    const QFont schrift = font();
    c.Font.Name = schrift.family();
    c.Font.SetHeight(-QFontInfo(schrift).pixelSize());
    const size_t art = std::min<size_t>(FWerte.Einbauart, 2);
    // How far the wall reaches outwards from the edge of the opening. The foot of the dome runs
    // from x3 - o to x4 + o and so rests on the wall for each kind.
    const int o = art == 0 ? WW : FL;

    auto stift = [&](TColor farbe, int breite = 1, TPenStyle stil = psSolid) {
        c.Pen.Color = farbe;
        c.Pen.Width = breite;
        c.Pen.Style = stil;
    };
    auto text = [&](int x, int y, const QString& s, TColor farbe) {
        c.Brush.Style = bsClear;
        c.Font.Color = farbe;
        c.TextOut(x, y, s);
    };
    auto zentriert = [&](int y, const QString& s, TColor farbe) { text(xc - c.TextWidth(s) / 2, y, s, farbe); };
    auto kasten = [&](int x, int y, const QString& s, TColor grund) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = grund;
        c.Font.Color = clBlack;
        c.TextOut(x, y, QLatin1Char(' ') + s + QLatin1Char(' '));
    };
    // The corners may come in either order, because the left side is drawn with x running outwards
    // to the left. A hatch is laid over the filled box in a second pass without an outline, so the
    // black frame stays from the first.
    auto rechteck = [&](int xa, int xb, int ya, int yb, TColor fuellung, TBrushStyle schraffur = bsSolid,
                        TColor schraffurFarbe = clBlack) {
        const int l = std::min(xa, xb), r_ = std::max(xa, xb), o_ = std::min(ya, yb), u = std::max(ya, yb);
        stift(clBlack);
        c.Brush.Style = bsSolid;
        c.Brush.Color = fuellung;
        c.Rectangle(l, o_, r_ + 1, u + 1);
        if (schraffur != bsSolid) {
            c.Pen.Style = psClear;
            c.Brush.Style = schraffur;
            c.Brush.Color = schraffurFarbe;
            c.Rectangle(l, o_, r_ + 1, u + 1);
            c.Pen.Style = psSolid;
        }
    };
    auto strich = [&](int x, int y) {
        stift(Blau, 2);
        c.Line(x - t, y + t, x + t + 1, y - t - 1);
        stift(Blau);
    };
    auto linie = [&](int xa, int ya, int xb, int yb, TColor farbe, TPenStyle stil = psSolid) {
        stift(farbe, 1, stil);
        c.Line(xa, ya, xb, yb);
        stift(clBlack);
    };
    auto massH = [&](int xa, int xb, int y) {
        linie(xa - t, y, xb + t, y, Blau);
        strich(xa, y);
        strich(xb, y);
    };
    auto massV = [&](int x, int ya, int yb) {
        linie(x, ya - t, x, yb + t, Blau);
        strich(x, ya);
        strich(x, yb);
    };
    auto hilfslinie = [&](int xa, int ya, int xb, int yb) { linie(xa, ya, xb, yb, Blau, psDot); };
    auto rechts = [](const QLineEdit* f) { return f->x() + f->width(); };
    // isVisibleTo asks whether the field would show if the sketch did, so the result does not
    // depend on the dialog being open. A hidden field gets no name and no unit.
    auto feldLabel = [&](const QLineEdit* f, const QString& name, const QString& einheit) {
        if (!f->isVisibleTo(FSkizze))
            return;
        text(f->x(), f->y() - H - 1, name, clBlack);
        text(rechts(f) + r(0.25), f->y() + (f->height() - H) / 2, einheit, clBlack);
    };
    auto feldHerkunft = [&](const QLineEdit* f, const TLKWert& w, bool pflicht) {
        if (!f->isVisibleTo(FSkizze))
            return;
        const int y = f->y() + f->height() + 1;
        if (w.Herkunft == 1)
            text(f->x(), y, tr_("aus der Herstellerliste"), Dunkelgruen);
        else if (w.Herkunft == 2)
            text(f->x(), y, tr_("Anwender"), Grau);
        else if (pflicht)
            text(f->x(), y, tr_("Pflichtmaß - bitte eintragen"), Dunkelrot);
        else
            text(f->x(), y, tr_("nicht angegeben"), Grau);
    };
    // A solid blue line from behind a field's unit to xb, ticks at x2 and xb.
    auto feldLinie = [&](const QLineEdit* f, int y, int xb) {
        // Starts behind the unit, but at the latest at x2 - t, so that the line still crosses the
        // tick at x2 when the field reaches far to the right.
        const int xs = std::min(rechts(f) + r(0.25) + c.TextWidth(QStringLiteral("mm")) + r(0.3), x2 - t);
        linie(xs, y, xb, y, Blau);
        strich(x2, y);
        strich(xb, y);
    };

    // 1. background
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWindow;
    c.FillRect(QRect(0, 0, SkizzeB, SkizzeH));
    text(x0, y0, tr_("Schematischer Schnitt, nicht maßstäblich"), Grau);

    // 2. both sides
    for (int seite = 0; seite < 2; ++seite) {
        // Measures outwards from the edge of the opening, so one set of calls draws both sides as
        // mirror images: X(WW) is x2 on the left and x5 on the right.
        const auto X = [&](int a) { return seite == 0 ? x3 - a : x4 + a; };
        const int E = seite == 0 ? x3 - x1 : x6 - x4;
        // The order matters, as later boxes cover earlier ones: the curb, flange and planks are
        // painted over the insulation they sit in.
        rechteck(X(0), X(E), y4, y5, FarbeDecke, bsBDiagonal, Grau);
        rechteck(X(WW), X(E), y3, y4, FarbeDaemmung, bsFDiagonal, RGBToColor(208, 176, 96));
        if (art == 0) {
            rechteck(X(0), X(WW), y2, y4, FarbeWand);
            rechteck(X(WW), X(WW + r(3)), y4 - r(0.35), y4, FarbeFlansch);
        } else if (art == 1) {
            rechteck(X(0), X(FL), y2, y4, FarbeWand);
            rechteck(X(FL), X(WW), y3 - r(0.5), y4, FarbeDaemmung, bsDiagCross, RGBToColor(192, 128, 64));
        } else {
            rechteck(X(0), X(WW), y3, y4, RGBToColor(224, 176, 112));
            linie(X(0), y3, X(WW), y4, clBlack);
            linie(X(0), y4, X(WW), y3, clBlack);
            rechteck(X(0), X(FL), y2, y3, FarbeWand);
            rechteck(X(FL), X(WW - r(0.4)), y3 - r(0.3), y3, FarbeFlansch);
        }
    }

    // 3. dome
    stift(clBlack, 2);
    c.Brush.Style = bsSolid;
    c.Brush.Color = RGBToColor(216, 236, 255);
    if (FWerte.Rund) {
        const double D = o + (x4 - x3) / 2.0;
        const double F = LKKuppelhoehe(D);
        // Flattens the curve when its half width D exceeds the height between y1 and y2. With H =
        // 16, kind 0 and the narrowest opening, D is 72 + 120 = 192 and the height 61, so g is
        // about 0.32.
        const double g = D > 0 ? std::min(1.0, (y2 - y1) / D) : 1.0;
        std::vector<QPoint> punkte;
        // 49 points with the parameter from -1 to 1; i = 24 gives 0, the middle.
        for (int i = 0; i <= 48; ++i) {
            double x = 0, y = 0;
            LKKuppelpunkt(D, F, 2.0 * i / 48 - 1, x, y);
            punkte.emplace_back(xc + int(std::lround(x)), y2 - int(std::lround(y * g)));
        }
        // The ends are set to the exact foot points, so that rounding leaves no step between the
        // dome and the wall.
        punkte.front() = QPoint(x3 - o, y2);
        punkte.back() = QPoint(x4 + o, y2);
        c.Polygon(punkte);
        stift(clBlack);
        zentriert(y2 - H - r(0.3), Format(tr_("Lichtkuppel (%s)"), {Translate(LKStandardKuppelform())}), clBlack);
    } else {
        c.Polygon({QPoint(x3 - o, y2), QPoint(xc, y1), QPoint(x4 + o, y2)});
        stift(clBlack);
        // A title wider than the roof at its height would cross the roof
        // lines: it moves below the foot of the dome, into the opening.
        const QString titel = tr_("Lichtkuppel (Walmdachform)");
        const int yt = y2 - H - r(0.3);
        // The width of the triangle at the upper edge of the title. With H = 16, a foot 384 wide
        // and a height of 61, yt lies 40 below the top, which gives 384 * 40 / 61, about 251
        // pixels.
        const double frei = (x4 - x3 + 2 * o) * double(yt - y1) / std::max(1, y2 - y1);
        zentriert(c.TextWidth(titel) + r(0.6) <= frei ? yt : y2 + r(0.2), titel, clBlack);
    }

    // 4. opening and curb
    zentriert((y4 + y5) / 2 - H / 2, tr_("Deckenöffnung"), Grau);
    const QString kranz = tr_("Aufsetzkranz / Wand");
    // Ends the caption left of the wall, but does not let a long translation start before the left
    // margin.
    const int kx = std::max(x0, x3 - o - r(0.6) - c.TextWidth(kranz));
    text(kx, y2 + r(0.2), kranz, clBlack);
    linie(kx + c.TextWidth(kranz) + 2, y2 + r(0.2) + H / 2, x3 - o, y2 + r(0.2) + H / 2, Grau);

    // 5. labels of the layers
    kasten(x5 + r(0.8), y3 + r(0.25), tr_("Dämmplatten"), FarbeDaemmung);
    kasten(x5 + r(0.8), (y4 + y5) / 2 - H / 2, tr_("Tragdecke"), FarbeDecke);
    const int yL = y3 + r(0.35) + H;
    if (art == 0) {
        kasten(x5 + r(3.6), yL, tr_("Fußflansch unter der Dämmung"), FarbeDaemmung);
        linie(x5 + r(3.6), yL + H / 2, x5 + r(2.6), y4 - r(0.35), clBlack);
    } else {
        kasten(x5 + r(0.8), yL, art == 1 ? tr_("wärmegedämmter Anschlussflansch") : tr_("Holzbohlenrahmen"),
               FarbeDaemmung);
        linie(x5 + r(0.8), yL + H / 2, x5 - r(1), yL + H / 2, clBlack);
    }

    // 6. extension lines
    hilfslinie(x2, y4, x2, y9 + t + 2);
    hilfslinie(x5, y4, x5, y9 + t + 2);
    hilfslinie(x3, y5, x3, y7 + t + 2);
    hilfslinie(x4, y5, x4, y7 + t + 2);

    // 7. allowance
    feldLinie(FZuschlag, y7, x3);
    massH(x3, x4, y7);
    massH(x4, x5, y7);
    const TLKWert& zuschlag = FWerte.Zuschlag[art];
    feldLabel(FZuschlag, tr_("Zuschlag je Seite"), QStringLiteral("mm"));
    feldHerkunft(FZuschlag, zuschlag, true);
    if (zuschlag.Herkunft == 0)
        text(x5 + r(0.8), y7 - H / 2, tr_("Zuschlag je Seite") + QStringLiteral(": ") + tr_("fehlt"), Dunkelrot);
    else
        text(x5 + r(0.8), y7 - H / 2,
             tr_("Zuschlag je Seite") + QStringLiteral(" = ") + LKMmText(zuschlag.Wert) + QStringLiteral(" mm"), Blau);

    // 8. list size
    zentriert(y7 - EH / 2 - H - 2, tr_("Listenmaß der Größe"), clBlack);
    // The texts need a solid background here to interrupt the dimension line at y7. It has to be
    // set again because zentriert leaves the brush clear.
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWindow;
    c.Font.Color = clBlack;
    const int ty = y7 - H / 2;
    if (FWerte.Rund) {
        c.TextOut(FListenB->x() - c.TextWidth(QStringLiteral(" Ø ")), ty, QStringLiteral(" Ø "));
        c.TextOut(rechts(FListenB), ty, QStringLiteral(" cm "));
    } else {
        c.TextOut(FListenB->x() - c.TextWidth(QStringLiteral(" B ")), ty, QStringLiteral(" B "));
        c.TextOut(rechts(FListenB), ty, QStringLiteral(" × "));
        c.TextOut(FListenL->x() - c.TextWidth(QStringLiteral("L ")), ty, QStringLiteral("L "));
        c.TextOut(rechts(FListenL), ty, QStringLiteral(" cm "));
    }

    // 9. size reference, at most two lines
    if (FWerte.MassbezugText.isEmpty()) {
        text(x2, y8, tr_("Maßbezug: nicht angegeben"), Grau);
    } else {
        const int breite = x7 - x2;
        const QStringList woerter =
            (tr_("Maßbezug: ") + FWerte.MassbezugText).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString zeile[2];
        int n = 0;
        for (const QString& wort : woerter) {
            const QString probe = zeile[n].isEmpty() ? wort : zeile[n] + QLatin1Char(' ') + wort;
            // A word wider than the box is still taken when the line is empty; otherwise it would
            // fit nowhere.
            if (c.TextWidth(probe) <= breite || zeile[n].isEmpty()) {
                zeile[n] = probe;
            } else if (n == 0) {
                n = 1;
                zeile[1] = wort;
            } else {
                // The ellipsis stays inside the box: words go until it fits.
                const QString ende = QStringLiteral(" …");
                // Stops at the last remaining word, so the second line does not end up as an
                // ellipsis alone.
                while (c.TextWidth(zeile[1] + ende) > breite && zeile[1].contains(QLatin1Char(' ')))
                    zeile[1].truncate(zeile[1].lastIndexOf(QLatin1Char(' ')));
                zeile[1] += ende;
                break;
            }
        }
        text(x2, y8, zeile[0], Grau);
        if (!zeile[1].isEmpty())
            text(x2, y8 + H, zeile[1], Grau);
    }

    // 10. flange or planks
    if (art == 1) {
        hilfslinie(x3 - FL, y4, x3 - FL, y6 + t + 2);
        // The flange is measured from the outer edge to the wall, which is FL wide, while the
        // planks below span the full distance from x2 to x3.
        feldLinie(FFlansch, y6, x3 - FL);
        feldLabel(FFlansch, tr_("Anschlussflansch je Seite"), QStringLiteral("mm"));
        feldHerkunft(FFlansch, FWerte.Flansch, false);
    } else if (art == 2) {
        feldLinie(FBohlenbreite, y6, x3);
        feldLabel(FBohlenbreite, tr_("Bohlenbreite"), QStringLiteral("mm"));
        feldHerkunft(FBohlenbreite, FWerte.Bohlenbreite, false);
        const int xv = x2 - r(0.9);
        massV(xv, y3, y4);
        hilfslinie(xv, y3, x2, y3);
        const int ym = FBohlenhoehe->y() + FBohlenhoehe->height() / 2;
        linie(rechts(FBohlenhoehe) + r(0.25) + c.TextWidth(QStringLiteral("mm")) + r(0.3), ym, xv, ym, Blau);
        feldLabel(FBohlenhoehe, tr_("Bohlenhöhe"), QStringLiteral("mm"));
        feldHerkunft(FBohlenhoehe, FWerte.Bohlenhoehe, false);
    }

    // 11. outer size
    massH(x2, x5, y9);
    // The same order of cases as in TexteSetzen, so the sketch and the information text name the
    // same reason.
    double b = 0, l = 0;
    if (LKAussenmass(FWerte, b, l)) {
        const QString s = FWerte.Rund ? tr_("Außenmaß = Aussparung") + QStringLiteral(": ") + LKCmText(b)
                                            + QStringLiteral(" × ") + LKCmText(l) + QStringLiteral(" cm ")
                                            + tr_("(Quadrat über den Durchmesser)")
                                      : tr_("Außenmaß = Aussparung") + QStringLiteral(": B ") + LKCmText(b)
                                            + QStringLiteral(" × L ") + LKCmText(l) + QStringLiteral(" cm");
        zentriert(y9 - H - 2, s, Blau);
    } else if (LKZuschlagFehlt(FWerte)) {
        zentriert(y9 - H - 2, tr_("Maß fehlt - Aussparung nicht berechnet"), Dunkelrot);
    } else {
        zentriert(y9 - H - 2, tr_("Außenmaß = Aussparung") + QStringLiteral(": ") + tr_("Listenmaß fehlt"), Dunkelrot);
    }

    // 12. wall height
    const int xw = x5 + r(1);
    hilfslinie(x4 + o, y2, xw + t + 2, y2);
    hilfslinie(x5, y3, xw + t + 2, y3);
    massV(xw, y2, y3);
    text(FWandhoehe->x(), FWandhoehe->y() - 2 * H - 1, tr_("Wandhöhe über der Plattenlage"), clBlack);
    text(FWandhoehe->x(), FWandhoehe->y() - H - 1, tr_("am höchsten Punkt"), clBlack);
    text(rechts(FWandhoehe) + r(0.25), FWandhoehe->y() + (FWandhoehe->height() - H) / 2, QStringLiteral("mm"),
         clBlack);

    // 13. pitch of the hipped dome
    if (!FWerte.Rund) {
        const QPoint P(x4 + o, y2);
        const int R = r(2.4);
        const double d = std::max(1.0, std::hypot(double(xc - P.x()), double(y1 - P.y())));
        stift(Blau);
        c.Brush.Style = bsClear;
        // The start point lies on the roof line at distance R from the foot, found by scaling the
        // line to length R; the end point lies level to the left. d is at least 1 to keep the
        // division defined.
        c.Arc(P.x() - R, P.y() - R, P.x() + R, P.y() + R, P.x() + int(std::lround((xc - P.x()) * R / d)),
              P.y() + int(std::lround((y1 - P.y()) * R / d)), P.x() - R, P.y());
        stift(clBlack);
        text(P.x() - R - 3 - c.TextWidth(QStringLiteral("α")), y2 - r(0.6) - H / 2, QStringLiteral("α"), Blau);
        feldLabel(FDachneigung, tr_("Dachneigung") + QStringLiteral(" α"), QStringLiteral("°"));
    }

    // 14. legend
    int x = x0;
    const std::pair<TColor, const char*> legende[] = {
        {FarbeListe, "aus der Herstellerliste"}, {clWindow, "Eingabe des Anwenders"}, {FarbeFehlt, "Pflichtmaß fehlt"}};
    for (const auto& [farbe, name] : legende) {
        rechteck(x, x + H, y10, y10 + H - 2, farbe);
        const QString s = tr_(name);
        text(x + H + r(0.3), y10, s, clBlack);
        // Each entry starts behind the measured width of the one before, so translated texts do
        // not overlap.
        x += H + r(0.3) + c.TextWidth(s) + r(1.5);
    }
}
