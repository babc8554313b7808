/*
 * Runs the pages of the roof-window assistant from the room data to the finished article list.
 * Start takes over a room, picks its largest usable roof face and fills the controls. From then on
 * input goes into Auswahl, ZeigeAuswahl writes the resulting choice back to the controls, and
 * NeigungChange recomputes the table of sizes and the light gauges. Chosen rows are handed to the
 * arrangement page, and placed windows go from there to SelListe and into the project. The flag
 * Aktualisierung is shared by nearly all handlers and keeps changes made by code from being taken
 * for user input.
 */
#include "planner/ui/OrviaFrameU.h"

#include "building/Raumliste.h"
#include "cad/Flaeche.h"
#include "planner/Eindeckrahmenunit.h"
#include "planner/PlanerBase.h"
#include "planner/orvia.h"
#include "planner/ui/OrviaAnordnungU.h"
#include "planner/OrviaGroessenbild.h"
#include "planner/OrviaPlanung.h"
#include "planner/OrviaUebergabe.h"
#include "planner/ui/OrviaFensterGroesseComboBox.h"
#include "planner/ui/OrviaStandardkombiU.h"
#include "planner/OrviaArtikelliste.h"
#include "project/Projekt.h"
#include "building/Dachfenster.h"
#include "cad/cadtypes.h"
#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/SysUtils.h"
#include "foundation/ui/HintDlgs.h"
#include "foundation/ui/PaintPanelU.h"
#include "foundation/ui/RechtsklickHilfeU.h"
#include "datapool/vubBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace orviaassistent;

namespace {

// Formats a number with a decimal comma: 3.6 with "%.3f" gives "3,600". All dots are replaced,
// including any in the fixed text of the format, so a unit with a dot in it would be changed too.
QString Komma(double wert, const char* format)
{
    return QString::asprintf(format, wert).replace(u'.', u',');
}

QLineEdit* Feld(QWidget* eltern, const QString& text, bool aktiv = true)
{
    auto* e = new QLineEdit(text, eltern);
    e->setEnabled(aktiv);
    e->setMaximumWidth(110);
    return e;
}

// Fills a box with the items and selects the text; blocked while it writes.
void Fuelle(QComboBox* box, const QStringList& items, const QString& auswahl)
{
    // The blocker keeps refilling from looking like a choice by the user. A text that is not among
    // the items gives index -1, which leaves the box without a selection.
    const QSignalBlocker sperre(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(int(items.indexOf(auswahl)));
    TOrviaFrame::EinzelauswahlSperren(box);
}

// The tag that makes the controls of one table row light up together.
constexpr char Tag[] = "orviaTag";
// An object without the property gives 0. Row tags therefore start at 1, and 0 means that the
// control belongs to no row.
int TagVon(const QObject* o)
{
    return o ? o->property(Tag).toInt() : 0;
}

// The drawing area of a sketch, below its title.
QRect Zeichenflaeche(const QWidget* skizze)
{
    // Painting and hit testing both use this rectangle. If they differed, a click would land
    // beside the face it was meant for.
    return skizze->rect().adjusted(0, 18, 0, 0);
}

// The white ground and the title of a sketch.
void Skizzengrund(QPainter& p, const QRect& rect, const QString& titel)
{
    p.fillRect(rect, Qt::white);
    p.setPen(Qt::black);
    // The smaller sketches of the arrangement page take the title in a smaller font.
    QFont schrift = p.font();
    // Shrinks the title by half a point at a time until it fits the width. The lower limit of 6
    // points ends the loop for a title that never fits.
    while (QFontMetrics(schrift).horizontalAdvance(titel) > rect.width() - 4 && schrift.pointSizeF() > 6)
        schrift.setPointSizeF(schrift.pointSizeF() - 0.5);
    p.setFont(schrift);
    p.drawText(QRect(2, 2, rect.width() - 4, 16), Qt::AlignLeft, titel);
}

// The outline of the area as the current view shows it.
void ZeichneUmriss(QPainter& p, TFlaeche& f, const QRect& rect, const QPen& stift, const QBrush& fuellung)
{
    // The corners are projected with the view set at the moment of the call, so the caller has to
    // set up the view beforehand.
    std::vector<QPoint> schirm;
    f.GetPointArray(rect, schirm);
    if (schirm.size() < 2)
        return;
    p.setPen(stift);
    p.setBrush(fuellung);
    p.drawPolygon(schirm.data(), int(schirm.size()));
}

// Roof faces in a tile tone, walls and floors plain.
QBrush Fuellung(const TFlaeche& f)
{
    return f.Typ == ftDach ? QBrush(QColor(0xF2, 0xD9, 0xC4)) : QBrush(QColor(0xEE, 0xEE, 0xEE));
}

// The sizes a wedge frame does not take.
bool OhneKeilrahmenGroesse(const QString& code)
{
    return QStringList{QStringLiteral("C02"), QStringLiteral("C04"), QStringLiteral("F04"), QStringLiteral("M04")}
        .contains(code, Qt::CaseInsensitive);
}

// The row number of a table control: the last two digits of its name.
int ZeileVon(const QObject* o)
{
    // "G03" gives row 2, and "anz0303" gives 2 as well, since only the last two characters are
    // read. A name that does not end in digits gives -1.
    bool ok = false;
    const int r = o->objectName().right(2).toInt(&ok);
    return ok ? r - 1 : -1;
}

} // namespace

// Builds the pages first and connects them afterwards, because the callbacks below reach into
// controls of several pages. No room is known yet at this point; Start brings it.
TOrviaFrame::TOrviaFrame(QWidget* parent)
    : QWidget(parent)
    , Auswahl(Fensterkatalog)
{
    setObjectName(QStringLiteral("OrviaFrame1"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    BaueProjektdaten();
    BaueFensterdaten();
    BaueFensterauswahl();
    BaueWeitereSeiten();
    // The two callbacks are what BitBtn2Click and PageControl1Changing call. Both methods check
    // them for being empty, so they can be replaced or removed.
    FensterPlatzieren = [this] { PlatziereGewaehlteFenster(); };
    AnordnungVerlassen = [this] { return FragePlatzierung(); };
    Anordnung->PositionenGeloescht = [this] { PositionenGeloescht(); };
    // Another face made current in the room sketch: the arrangement follows.
    DachflaecheGewechselt = [this] { Anordnung->SetzeDachflaeche(Raum, AktuelleDachflaeche, Gebaeude); };
    // What the arrangement page changes shows in the article list at once.
    Anordnung->PaintBox4->Geaendert = [this, seite = Anordnung->PaintBox4->Geaendert] {
        if (seite)
            seite();
        FuelleSelTree();
        // A window placed or moved gives its light where it now lies.
        AktualisiereLichtanzeigen();
    };
    // The paint box gets the address of the flag, not its value, and so sees the frame's updates
    // as they begin and end.
    Anordnung->PaintBox4->Aktualisierung = &Aktualisierung;
    // A deleted window gives no light any more: the table and the gauges follow.
    Anordnung->PaintBox4->Geloescht = [this] { NeigungChange(); };
    // A tab clicked asks as "weiter" does; a refused change goes back.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int neu) {
        if (!SeitenwechselGeprueft && neu != AktiveSeite && !PageControl1Changing()) {
            const QSignalBlocker sperre(PageControl1);
            PageControl1->setCurrentIndex(AktiveSeite);
            return;
        }
        PageControl1Change();
    });
    // A caption clicked gives the focus to its field.
    for (QFormLayout* form : findChildren<QFormLayout*>())
        for (int r = 0; r < form->rowCount(); ++r) {
            auto* label = qobject_cast<QLabel*>(form->itemAt(r, QFormLayout::LabelRole)
                                                    ? form->itemAt(r, QFormLayout::LabelRole)->widget()
                                                    : nullptr);
            QLayoutItem* feld = form->itemAt(r, QFormLayout::FieldRole);
            if (label && feld && feld->widget()) {
                label->setBuddy(feld->widget());
                label->installEventFilter(this);
            }
        }
}

TOrviaFrame::~TOrviaFrame() = default;

// Builds the first tab: covering, use, material and light requirement. The boxes are filled before
// their signals are connected, so adding the items does not yet run the handlers.
void TOrviaFrame::BaueProjektdaten()
{
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("orviaallgemein"));
    auto* form = new QFormLayout;
    eindeckung = new QComboBox(seite);
    eindeckung->addItems(Eindeckungen());
    rinnenmaterial = new QComboBox(seite);
    rinnenmaterial->addItems(Rinnenmaterialien());
    raumnutzung = new QComboBox(seite);
    raumnutzung->addItems(Raumnutzungen());
    hf = new QRadioButton(QStringLiteral("Holzfenster"), seite);
    kf = new QRadioButton(QStringLiteral("Kunststofffenster"), seite);
    auto* material = new QHBoxLayout;
    material->addWidget(hf);
    material->addWidget(kf);
    material->addStretch();
    EdRaumgrundflaeche = Feld(seite, QStringLiteral("0,000"));
    ProzentLF = Feld(seite, QStringLiteral("15"));
    lichtbedarf = Feld(seite, QStringLiteral("3,600"));
    EdWandfenster = Feld(seite, QStringLiteral("0"));
    // Disabled because the value is derived: NeigungChange writes the light requirement less the
    // light area of the wall windows here.
    Edit1 = Feld(seite, QString(), false);
    form->addRow(QStringLiteral("Eindeckung :"), eindeckung);
    form->addRow(QStringLiteral("Rinnenmaterial :"), rinnenmaterial);
    form->addRow(QStringLiteral("Raumnutzung :"), raumnutzung);
    form->addRow(QStringLiteral("Fenstermaterial :"), material);
    form->addRow(QStringLiteral("Raumgrundfläche (m²) :"), EdRaumgrundflaeche);
    form->addRow(QStringLiteral("Lichtbedarf (%) :"), ProzentLF);
    form->addRow(QStringLiteral("empfohlene Lichtfläche (m²) :"), lichtbedarf);
    form->addRow(QStringLiteral("Lichtfläche der Wandfenster (m²) :"), EdWandfenster);
    form->addRow(QStringLiteral("benötigte Lichtfläche gesamt (m²) :"), Edit1);
    Description1 = new QLabel(seite);
    Description1->setWordWrap(true);
    auto* weiter = new QPushButton(QStringLiteral("weiter"), seite);
    auto* v = new QVBoxLayout(seite);
    v->addLayout(form);
    v->addWidget(Description1);
    v->addStretch();
    v->addWidget(weiter, 0, Qt::AlignRight);
    PageControl1->addTab(seite, QStringLiteral("Projektdaten"));

    connect(weiter, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // currentIndexChanged also fires when code sets the index. Start therefore blocks this box and
    // its neighbours while it presets them.
    connect(eindeckung, &QComboBox::currentIndexChanged, this, [this](int i) {
        Auswahl.SetzeEindeckung(i);
        NeigungChange();
    });
    connect(rinnenmaterial, &QComboBox::currentIndexChanged, this, [this](int i) {
        Auswahl.SetzeRinnenmaterial(i);
        ZeigeAuswahl();
        NeigungChange();
    });
    connect(raumnutzung, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The use is written to the room as well as to the selection. Its index goes through
        // GueltigeRaumnutzung first, as it does in Start.
        if (Raum)
            Raum->SetRaumnutzung(TRaumnutzung(GueltigeRaumnutzung(i)));
        if (window())
            window()->setWindowTitle(QStringLiteral("ORVIA Dachwohnfenster Assistent - %1").arg(raumnutzung->currentText()));
        Auswahl.SetzeRaumnutzung(i);
        ZeigeAuswahl();
        NeigungChange();
    });
    // Shared by both radio buttons, true standing for wood. The lambda is a local, so the
    // connections below take copies of it. They use clicked, which a setChecked from ZeigeAuswahl
    // does not raise.
    auto material_ = [this](bool holz) {
        if (Aktualisierung)
            return;
        Description1->setText(holz ? QStringLiteral("Für Räume, in denen die Optik und die Gebrauchseigenschaften eines "
                                                    "hochwertigen Naturholzfensters gewünscht werden.")
                                   : QStringLiteral("Bevorzugt für Küche, Bad und WC sowie für alle übrigen Räume, in "
                                                    "denen Feuchtigkeit anfällt oder ein weißes, pflegeleichtes und "
                                                    "wartungsfreies Schwingfenster gewünscht wird."));
        Auswahl.SetzeMaterial(holz);
        ZeigeAuswahl();
        NeigungChange();
    };
    connect(hf, &QRadioButton::clicked, this, [material_] { material_(true); });
    connect(kf, &QRadioButton::clicked, this, [material_] { material_(false); });
    for (QLineEdit* e : {EdRaumgrundflaeche, ProzentLF})
        connect(e, &QLineEdit::editingFinished, this, [this] { EdRaumgrundflaecheExit(); });
    connect(lichtbedarf, &QLineEdit::editingFinished, this, [this] { lichtbedarfExit(); });
    EdWandfenster->setToolTip(QStringLiteral("Die Lichtfläche der Fenster in den Wänden des Raumes wird von der "
                                             "benötigten Lichtfläche abgezogen."));
    Edit1->setToolTip(EdWandfenster->toolTip());
    // The filter is there for FocusIn, upon which eventFilter shows the tool tip as the
    // description below the form.
    for (QLineEdit* e : {EdWandfenster, Edit1})
        e->installEventFilter(this);
    connect(EdWandfenster, &QLineEdit::editingFinished, this, [this] {
        if (EdWandfenster->text().trimmed().isEmpty())
            EdWandfenster->setText(QStringLiteral("0,000"));
        NeigungChange();
    });
}

// Builds the tab for group, type, surface, cover and glazing. Each choice goes into Auswahl first;
// ZeigeAuswahl then refills the boxes with what is still possible, and NeigungChange recomputes
// the table.
void TOrviaFrame::BaueFensterdaten()
{
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabSheet2"));
    auto* form = new QFormLayout;
    bedienung = new QComboBox(seite);
    // The order carries meaning: index 0 is operated from below, index 1 from above. The slots,
    // the sketches and bedienungEnter all rely on it.
    bedienung->addItems({QLatin1String(Untenbedienung), QLatin1String(Obenbedienung)});
    ComboBox2 = new QComboBox(seite);
    ComboBox3 = new QComboBox(seite);
    ComboBox4 = new QComboBox(seite);
    CheckBox1 = new QCheckBox(QStringLiteral("Elektrische Ausführung / ORVIA Elektra :"), seite);
    ComboBox5 = new QComboBox(seite);
    form->addRow(QStringLiteral("Fenstergruppe :"), bedienung);
    form->addRow(QStringLiteral("Fenstertyp :"), ComboBox2);
    form->addRow(QStringLiteral("Oberfläche :"), ComboBox3);
    form->addRow(QStringLiteral("Außenabdeckung :"), ComboBox4);
    form->addRow(QString(), CheckBox1);
    form->addRow(QStringLiteral("Verglasung :"), ComboBox5);
    // The box is kept in TechnikBox because it moves: SetzeSkizzen shows it on the article tab and
    // brings it back when this tab opens.
    auto* technik = TechnikBox = new QGroupBox(QStringLiteral("Technische Daten"), seite);
    technik->setObjectName(QStringLiteral("TechnikBox"));
    auto* t = new QFormLayout(technik);
    auto wert = [&](QLabel*& label, const char* text) {
        label = new QLabel(technik);
        t->addRow(QString::fromUtf8(text), label);
    };
    wert(LWaermedurchgangskoeffizient, "Wärmedurchgangskoeffizient");
    wert(LGesamtenergiedurchlaessigkeit, "Gesamt Energiedurchlässigkeit");
    wert(LSchalldaemmwert, "Schalldämmwert");
    wert(LLichtdurchlaessigkeit, "Lichtdurchlässigkeit");
    wert(LWaermedurchgangswert, "Luftdichtheitsklasse");
    wert(LSchallschutzklasse, "Schallschutzklasse");
    wert(LUVLichtDurchlaessigkeit, "UV-Lichtdurchlässigkeit");
    wert(Preis, "unverbindliche Preisempfehlung\nin EURO ohne MwSt.");
    Description3 = new QLabel(seite);
    Description3->setObjectName(QStringLiteral("Description3"));
    Description3->setWordWrap(true);
    for (QWidget* w : {static_cast<QWidget*>(bedienung), static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(ComboBox5)})
        w->installEventFilter(this);
    auto* weiter = new QPushButton(QStringLiteral("weiter"), seite);
    auto* v = new QVBoxLayout(seite);
    // The name by which SetzeSkizzen finds the home of the technical data box. The box goes back
    // to position 2, after the form and the description, so the order of the first entries
    // matters.
    v->setObjectName(QStringLiteral("TechnikHeimat"));
    v->addLayout(form);
    v->addWidget(Description3);
    v->addWidget(technik);
    v->addStretch();
    v->addWidget(weiter, 0, Qt::AlignRight);
    PageControl1->addTab(seite, QStringLiteral("Fensterdaten"));

    connect(weiter, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(bedienung, &QComboBox::currentIndexChanged, this, [this](int i) {
        Auswahl.SetzeBedienung(i == 0);
        ZeigeAuswahl();
        NeigungChange();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool an) {
        Auswahl.SetzeElektrisch(an);
        ZeigeAuswahl();
        NeigungChange();
    });
    // Pairs each box with the setter of TFensterauswahl that takes its text. textActivated comes
    // from user action alone, so refilling the boxes in ZeigeAuswahl does not lead back here.
    const std::array<std::pair<QComboBox*, void (TFensterauswahl::*)(const QString&)>, 4> boxen{
        {{ComboBox2, &TFensterauswahl::SetzeTypname},
         {ComboBox3, &TFensterauswahl::SetzeOberflaeche},
         {ComboBox4, &TFensterauswahl::SetzeAussenabdeckung},
         {ComboBox5, &TFensterauswahl::SetzeVerglasung}}};
    for (const auto& [box, setze] : boxen)
        connect(box, &QComboBox::textActivated, this, [this, setze = setze](const QString& text) {
            (Auswahl.*setze)(text);
            ZeigeAuswahl();
            NeigungChange();
        });
}

// Builds the tab with the sketches, the table of sizes and the gauges. Row r of the table is
// Zeilen[r]; its controls carry the number r + 1 in their names and in their tag.
void TOrviaFrame::BaueFensterauswahl()
{
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabSheet1"));
    auto* form = new QFormLayout;
    Neigung = Feld(seite, QStringLiteral("45,000"), false);
    Kniestockhoehe = Feld(seite, QStringLiteral("0,600"), false);
    Neigungswahl = new QComboBox(seite);
    Neigungswahl->addItems({QStringLiteral("empfohlen"), QStringLiteral("maximal zulässig")});
    Aufkeilrahmen = new QCheckBox(QStringLiteral("Aufkeilrahmen verwenden :"), seite);
    Aufkeilrahmen->setLayoutDirection(Qt::RightToLeft);
    EntireRoom = new QCheckBox(QStringLiteral("Lichtbedarf für gesamten Raum ermitteln"), seite);
    ComboBox6 = new TOrviaFensterGroesseComboBox(seite);
    ComboBox6->setObjectName(QStringLiteral("ComboBox6"));
    BitBtn5 = new QPushButton(QStringLiteral("alle wählbaren Fenstergrößen zeigen"), seite);
    form->addRow(QStringLiteral("Dachneigung (°) :"), Neigung);
    form->addRow(QStringLiteral("min. Kniestockhöhe (m) :"), Kniestockhoehe);
    form->addRow(QStringLiteral("Fenstergrößen :"), Neigungswahl);
    form->addRow(QString(), Aufkeilrahmen);
    form->addRow(QString(), EntireRoom);
    auto* groesse = new QHBoxLayout;
    groesse->addWidget(ComboBox6);
    groesse->addWidget(BitBtn5);
    form->addRow(QStringLiteral("Fenstergröße :"), groesse);

    PaintBox2 = new TPaintPanel(seite);
    PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
    PaintBox3 = new TPaintPanel(seite);
    PaintBox3->setObjectName(QStringLiteral("PaintBox3"));
    for (TPaintPanel* p : {PaintBox2, PaintBox3})
        p->setFixedSize(258, 165);
    // The hint for the face under the mouse needs moves without a pressed button.
    PaintBox2->setMouseTracking(true);
    PaintBox2->OnPaint = [this](TPaintPanel&, QPainter& painter) { PaintBox2Paint(painter); };
    PaintBox3->OnPaint = [this](TPaintPanel&, QPainter& painter) { PaintBox3Paint(painter); };
    connect(PaintBox2, &TPaintPanel::OnMouseDown, this, [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton)
            DachflaecheAnklicken(FlaecheBei(e->position().toPoint()));
    });
    connect(PaintBox2, &TPaintPanel::OnMouseMove, this, [this](QMouseEvent* e) {
        TFlaeche* f = FlaecheBei(e->position().toPoint());
        QString hinweis;
        if (f)
            hinweis = f->Typ == ftWand   ? QStringLiteral("Wand ") + f->Name
                      : f->Typ == ftDach ? QStringLiteral("Dachfläche ") + f->Name
                                         : QStringLiteral("Raumgrundfläche");
        // The tip is shown again only when its text changes; otherwise it would be reopened with
        // each move inside the same face.
        if (hinweis != PaintBox2->toolTip()) {
            PaintBox2->setToolTip(hinweis);
            QToolTip::showText(e->globalPosition().toPoint(), hinweis, PaintBox2);
        }
    });

    // A holder of its own for the two sketches: other pages borrow them, and SetzeSkizzen puts
    // them back in here at positions 0 and 1.
    SkizzenPlatz = new QWidget(seite);
    SkizzenPlatz->setObjectName(QStringLiteral("SkizzenPlatz"));
    auto* skizzen = new QHBoxLayout(SkizzenPlatz);
    skizzen->setContentsMargins(0, 0, 0, 0);
    skizzen->addWidget(PaintBox2, 0, Qt::AlignTop);
    skizzen->addWidget(PaintBox3, 0, Qt::AlignTop);
    auto* oben = new QHBoxLayout;
    oben->addLayout(form, 1);
    oben->addWidget(SkizzenPlatz, 0, Qt::AlignTop);

    auto* tabelle = new QGridLayout;
    tabelle->setHorizontalSpacing(14);
    const QStringList koepfe{QString(), QStringLiteral("Größe"), QStringLiteral("Breite x Länge (cm)"),
                             QStringLiteral("Anzahl"), QStringLiteral("Lichtfläche (m²)"), QStringLiteral("Preis"),
                             QStringLiteral("Menge")};
    for (int c = 0; c < koepfe.size(); ++c)
        tabelle->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(koepfe[c]), seite), 0, c);
    for (int r = 0; r < Tabellenzeilen; ++r) {
        TZeile& z = Zeilen[size_t(r)];
        // The number has two digits because ZeileVon reads the last two characters: row index 0
        // gets "01".
        const QString nr = QString::asprintf("%02d", r + 1);
        z.radio = new QRadioButton(seite);
        // Several sizes may be chosen at once.
        z.radio->setAutoExclusive(false);
        z.radio->setObjectName(QStringLiteral("radio") + nr);
        auto label = [&](QLabel*& l, const QString& name) {
            l = new QLabel(seite);
            l->setObjectName(name + nr);
        };
        label(z.G, QStringLiteral("G"));
        label(z.LG, QStringLiteral("LG"));
        label(z.anz, QStringLiteral("anz") + nr);
        label(z.qm, QStringLiteral("qm"));
        label(z.LP, QStringLiteral("LP"));
        z.LG->setAlignment(Qt::AlignCenter);
        z.FMenge = Feld(seite, QString());
        z.FMenge->setObjectName(QStringLiteral("FMenge") + nr);
        z.FMenge->setMaximumWidth(60);
        const QList<QWidget*> teile{z.radio, z.G, z.LG, z.anz, z.qm, z.LP, z.FMenge};
        for (int c = 0; c < teile.size(); ++c) {
            // One tag for the seven controls of a row lets Label25MouseMove light them up
            // together; the filter brings their mouse events to the frame.
            teile[c]->setProperty(Tag, r + 1);
            teile[c]->installEventFilter(this);
            tabelle->addWidget(teile[c], r + 1, c);
        }
        // textEdited comes only from typing. When NeigungChange writes a proposed quantity, the
        // row is not computed a second time.
        connect(z.FMenge, &QLineEdit::textEdited, this, [this, r] { FMengeChange(r); });
        // The row is captured by value; it holds pointers to the widgets, so the copy still
        // reaches the same field.
        connect(z.FMenge, &QLineEdit::editingFinished, this, [z] {
            if (z.FMenge->text().trimmed().isEmpty())
                z.FMenge->setText(QStringLiteral("0,000"));
        });
        // toggled also fires when code checks or unchecks the row. Methods that rewrite the table
        // block the buttons and refresh the gauges once at the end.
        connect(z.radio, &QRadioButton::toggled, this, [this] { AktualisiereLichtanzeigen(); });
    }
    // Column 7 lies behind the seven used columns 0 to 6 and takes up the spare width, so the
    // table stays together at the left.
    tabelle->setColumnStretch(7, 1);

    ProgressBar1 = Lichtanzeige(seite, QStringLiteral("ProgressBar1"));
    RaumGauge = Lichtanzeige(seite, QStringLiteral("RaumGauge"));
    for (QProgressBar* g : {ProgressBar1, RaumGauge})
        g->setMinimumWidth(180);
    auto* anzeigen = new QGridLayout;
    anzeigen->addWidget(new QLabel(QStringLiteral("erreichte Lichtmenge :"), seite), 0, 0, 2, 1);
    anzeigen->addWidget(new QLabel(QStringLiteral("gesamter Raum"), seite), 0, 1);
    anzeigen->addWidget(ProgressBar1, 0, 2);
    anzeigen->addWidget(new QLabel(QStringLiteral("aktuelle Dachfläche"), seite), 1, 1);
    anzeigen->addWidget(RaumGauge, 1, 2);
    anzeigen->setColumnStretch(3, 1);
    BitBtn2 = new QPushButton(QStringLiteral("gewählte Fenster platzieren"), seite);

    auto* unten = new QHBoxLayout;
    unten->addLayout(anzeigen, 1);
    unten->addWidget(BitBtn2, 0, Qt::AlignBottom);
    auto* v = new QVBoxLayout(seite);
    v->addLayout(oben);
    v->addLayout(tabelle);
    v->addStretch();
    v->addLayout(unten);
    // Moves over the bare page are wanted as well: eventFilter uses them to keep the row of a
    // focused quantity field lit.
    seite->setMouseTracking(true);
    seite->installEventFilter(this);
    PageControl1->addTab(seite, QStringLiteral("Fensterauswahl"));

    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { ComboBox6->ButtonClick(); });
    connect(EntireRoom, &QCheckBox::toggled, this, [this] { NeigungChange(); });
    // Frame and pitch choice are plain fields and are written first. The glazing is then set to
    // its own value again, so that its setter runs with both new values in place.
    auto keilrahmen = [this] {
        if (Aktualisierung)
            return;
        Auswahl.Aufkeilrahmen = Aufkeilrahmen->isChecked();
        Auswahl.Neigungswahl = TNeigungswahl(Neigungswahl->currentIndex());
        Auswahl.SetzeVerglasung(Auswahl.Verglasung);
        NeigungChange();
    };
    // A click raises toggled before clicked, so Auswahl already knows the new state when
    // AufkeilrahmenClick proposes the spacing. A change made by code raises toggled alone and
    // leaves the spacing untouched.
    connect(Aufkeilrahmen, &QCheckBox::toggled, this, keilrahmen);
    connect(Aufkeilrahmen, &QCheckBox::clicked, this, [this] { AufkeilrahmenClick(); });
    connect(Neigungswahl, &QComboBox::currentIndexChanged, this, keilrahmen);
    connect(ComboBox6, &QComboBox::textActivated, this, [this](const QString& text) {
        Auswahl.SetzeGroesse(text);
        ZeigeTechDaten();
    });
    // A size picked in the picture: the table for that size alone.
    connect(ComboBox6, &TOrviaFensterGroesseComboBox::Gewaehlt, this, [this](const QString& text) {
        Auswahl.SetzeGroesse(text);
        ZeigeTechDaten();
        ComboBox6ButtonClick();
    });
}

// Adds the arrangement, article, combination and accessory tabs in the order of their tab
// constants. SelListe, which ObersteArtikel reads, is created here too, before Start can fill the
// article tree.
void TOrviaFrame::BaueWeitereSeiten()
{
    Anordnung = new TAnordnungsseite;
    Anordnung->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(Anordnung, QStringLiteral("Fensteranordnung"));
    connect(Anordnung->BitBtn6, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    BaueArtikelliste();
    Standardseite = new TStandardkombiSeite(Standardkombination);
    Standardseite->setObjectName(QStringLiteral("Standardkombis"));
    KombiStdSize = Standardseite->KombiStdSize;
    PageControl1->addTab(Standardseite, QStringLiteral("Standardkombinationen und freie Auswahl"));
    BaueZubehoer();
    SelListe = std::make_unique<TVubBase>();
}

// Begins a planning for a room. The steps depend on each other: an earlier planning is loaded
// before the face is chosen, the face gives the pitch, and the pitch feeds the selection. Room and
// building may be null; without a face the pitch is taken as 45 degrees.
void TOrviaFrame::Start(TRaum* raum, TCADBase* gebaeude, int eindeckungIndex)
{
    // Two flags with different tasks: Initialisierung keeps the page hints from popping up,
    // Aktualisierung keeps the handlers from recomputing while half of the values are set.
    Initialisierung = true;
    Aktualisierung = true;
    Groessenbild = orviaassistent::Groessenbild();
    LadeFensterdatenEinmal();
    Raum = raum;
    Gebaeude = gebaeude;
    // The old pointer is dropped first, so SetzeDachflaeche does not call into a face of the
    // previous room. The call with null is still needed, as it frees the flat copies of that face.
    AktuelleDachflaeche = nullptr;
    SetzeDachflaeche(nullptr);
    bool geplant = false;
    if (Raum) {
        Raum->SetRaumnutzung(TRaumnutzung(GueltigeRaumnutzung(Raum->Raumnutzung)));
        Raum->SetSelected(false);
        // Cut-outs of an earlier transfer are removed and the earlier windows fetched before
        // FensterFlach lays the windows flat. From here on they stay in the flat system of the
        // building face; PaintBox2Paint turns them back for the length of a drawing.
        orviauebergabe::EntferneAusschnitte(*Raum, Gebaeude);
        geplant = HoleFruerePlanung(*Raum, *SelListe);
        FensterFlach(true);
    }
    if (Gebaeude)
        Gebaeude->SetSelected(false);
    FuelleSelTree();
    // Covering and gutter material cannot be changed once the room brings an earlier planning with
    // it.
    eindeckung->setEnabled(!geplant);
    rinnenmaterial->setEnabled(!geplant);
    if (Raum) {
        // The largest roof face of the room; ties keep the earlier one.
        TFlaeche* groesste = nullptr;
        // Starting at -1 lets a face of quantity 0 be chosen as well. Of faces with 12, 20 and 20
        // the second is taken, because the comparison is strict.
        double menge = -1;
        FuerDachflaechen(*Raum, [&](TFlaeche& f) {
            if (DachflaecheWaehlbar(f) && f.GetMenge(true) > menge) {
                menge = f.GetMenge(true);
                groesste = &f;
            }
        });
        SetzeDachflaeche(groesste);
        const double grund = Raum->Grundflaeche->GetGrundflaeche();
        EdRaumgrundflaeche->setText(Komma(grund, "%.1f"));
        lichtbedarf->setText(Komma(Lichtbedarf(Zahl(ProzentLF->text()), grund), "%.1f"));
    }
    // The standard sizes of the combination page, "S08" preselected.
    KombiStdSize->clear();
    for (int s = 0; s <= 14; ++s)
        KombiStdSize->addItem(QLatin1String(Fenstergroessen[size_t(s)].Code));
    KombiStdSize->setCurrentIndex(10);
    StandardKombiGroesse = quint8(KombiStdSize->currentIndex());
    // The combination of that page: 10 cm side by side, 10 cm stacked without a roller shutter.
    Standardkombination = std::make_unique<TEindeckKombination>(0.10, 0.10);
    Standardseite->Neu();
    {
        // With the signals blocked, the values go straight into the fields of Auswahl.
        // SetzeBedienung comes last, since it works on the covering, material and pitch set before
        // it.
        const QSignalBlocker a(eindeckung), b(raumnutzung), c(bedienung), d(rinnenmaterial);
        eindeckung->setCurrentIndex(eindeckungIndex);
        raumnutzung->setCurrentIndex(Raum ? GueltigeRaumnutzung(Raum->Raumnutzung) : 6);
        Auswahl.Eindeckung = eindeckungIndex;
        Auswahl.Holz = !KunststoffFuerRaumnutzung(raumnutzung->currentIndex());
        const double p = AktuelleDachflaeche ? AktuelleDachflaeche->GetNeigung() : 45.0;
        Auswahl.Neigung = p;
        Neigung->setText(Komma(p, "%.3f"));
        // The cascade starts from top-operated windows.
        Auswahl.SetzeBedienung(false);
    }
    if (window())
        window()->setWindowTitle(QStringLiteral("ORVIA Dachwohnfenster Assistent - %1").arg(raumnutzung->currentText()));
    Anordnung->SetzeDachflaeche(Raum, AktuelleDachflaeche, Gebaeude);
    // Must be cleared before NeigungChange, which does nothing while the flag is set.
    Aktualisierung = false;
    PageControl1->setCurrentIndex(0);
    ZeigeAuswahl();
    NeigungChange();
    // The frame's long hints stay open until the mouse leaves.
    for (QWidget* w : findChildren<QWidget*>())
        w->setToolTipDuration(999999999);
    Initialisierung = false;
}

// Hands the checked rows of the table to the arrangement page. Positions still waiting from an
// earlier round are emptied first, and the options that govern combining are copied into the model
// before the first window arrives.
void TOrviaFrame::PlatziereGewaehlteFenster()
{
    TAnordnung& m = Anordnung->Modell;
    m.LeerePositionen();
    m.KombiMoeglich = Auswahl.Kombination.KombiMoeglich;
    m.ZwillingMoeglich = Auswahl.Kombination.ZwillingMoeglich;
    m.Aufkeilrahmen = Aufkeilrahmen->isChecked();
    Anordnung->AktualisiereElementknoepfe();
    const QString groesse = Auswahl.Groesse;
    for (TZeile& z : Zeilen) {
        bool zahl = false;
        // A row counts only with a whole number above 0: "2" is placed, while "0,000" or "2,5"
        // does not convert and is skipped.
        const int n = z.FMenge->text().trimmed().toInt(&zahl);
        if (!z.radio->isChecked() || !zahl || n <= 0)
            continue;
        // Platzieren needs the window of this row, and SetzeGroesse is what makes it the current
        // one. The size chosen by the user was saved above and is set again after the loop.
        Auswahl.SetzeGroesse(z.G->text());
        Anordnung->Platzieren(Auswahl.AktuellesFenster, n);
        // A placed row is unchecked, since AktualisiereLichtanzeigen adds checked rows to the
        // placed light and would count these windows twice.
        z.radio->setChecked(false);
    }
    Auswahl.SetzeGroesse(groesse);
    NeigungChange();
}

void TOrviaFrame::LoeseKombinationen()
{
    Anordnung->Modell.LoeseKombinationen();
}

// The first window of an item decides for the whole item. Without a room or without windows the
// item counts as not placed.
bool TOrviaFrame::IstPlatziert(TSelItem& s)
{
    if (!Raum || s.Dachfensterliste->Count() == 0)
        return false;
    bool ja = false;
    FuerDachflaechen(*Raum, [&](TFlaeche& f) {
        ja = ja || f.GetFensterKombinationen()->IndexOf(s.Dachfensterliste->Child(0)) >= 0;
    });
    return ja;
}

// Transfers the planning into the project: placed items move to SelListe, then Uebergeben receives
// the room, the lists and two callbacks for each face's combinations and coordinates. Without a
// room nothing happens.
void TOrviaFrame::BitBtn4Click()
{
    if (!Raum)
        return;
    TAnordnung& m = Anordnung->Modell;
    // The items of placed windows join the article list; those of windows
    // still waiting stay with the arrangement page.
    for (auto it = m.Artikel.begin(); it != m.Artikel.end();)
        if (IstPlatziert(**it)) {
            // release hands the item over to SelListe, so the erase that follows removes an empty
            // pointer and destroys nothing. erase returns the next position, hence the increment
            // only in the other branch.
            SelListe->Add(it->release());
            it = m.Artikel.erase(it);
        } else
            ++it;
    orviauebergabe::TUebergabe u;
    u.Raum = Raum;
    u.Gebaeude = Gebaeude;
    u.Gebaeudeliste = AktuellesProjekt;
    u.Artikelliste = SelListe.get();
    u.Eindeckung = eindeckung->currentIndex();
    u.Aussenabdeckung = ComboBox4->currentText();
    // Each face's combinations are kept until the end: the next face's would free them.
    std::vector<std::unique_ptr<TCADBase>> kombinationen;
    // The model builds the combinations of one face at a time. The result is moved out into the
    // local vector, whose pointers stay valid until the method ends, and the model gets a new
    // empty list so that it never holds null.
    u.Kombinationen = [&](TFlaeche& f) {
        m.SetzeObjekte(f.GetFensterKombinationen());
        kombinationen.push_back(std::move(m.Eindeckkombinationen));
        m.Eindeckkombinationen = std::make_unique<TCADBase>();
        return kombinationen.back().get();
    };
    // Turns the windows of a face from the flat system back into the coordinates of the model; a
    // face without a building face is left alone.
    u.Zurueck = [this](TFlaeche& f) {
        if (TFlaeche* b = Gebaeude ? Gebaeudeflaeche(*Gebaeude, f) : nullptr)
            FensterZurueck(f, *b);
    };
    // The arrangement page shows the current face again, however it ends.
    struct Wache {
        TOrviaFrame& frame;
        ~Wache() { frame.Anordnung->SetzeDachflaeche(frame.Raum, frame.AktuelleDachflaeche, frame.Gebaeude); }
    } wache{*this};
    // When the transfer fails, the items have already changed lists. The tree is therefore
    // refilled before the exception goes on to the caller.
    try {
        orviauebergabe::Uebergeben(u);
    } catch (...) {
        FuelleSelTree();
        throw;
    }
    m.LeerePositionen();
    Anordnung->FuellePostree();
    FuelleSelTree();
}

bool TOrviaFrame::DachflaecheWaehlbar(TFlaeche& flaeche)
{
    // The placement works in the flat system of the building face; a face
    // that no building face holds cannot be planned.
    return flaeche.Typ == ftDach && (!Gebaeude || Gebaeudeflaeche(*Gebaeude, flaeche));
}

// Moves the windows of all roof faces between the flat system and the model: true lays them flat,
// false puts them back. The calls must alternate, because each one converts from the other state.
// Faces that no building face holds are skipped.
void TOrviaFrame::FensterFlach(bool flach)
{
    if (!Raum || !Gebaeude)
        return;
    FuerDachflaechen(*Raum, [&](TFlaeche& f) {
        if (TFlaeche* b = Gebaeudeflaeche(*Gebaeude, f))
            flach ? FensterFlachlegen(f, *b) : FensterZurueck(f, *b);
    });
}

// Makes a face the current one, or none with null. The selection marks move along, flat working
// copies are made, and the fields for pitch and knee wall are filled. The table and the
// arrangement page are not touched; that is left to the caller.
void TOrviaFrame::SetzeDachflaeche(TFlaeche* f)
{
    // Null is let through while a flat copy still exists, because Start clears the current face
    // first and relies on the copies being freed here.
    if (f == AktuelleDachflaeche && (f || !FlacheDachflaeche))
        return;
    FlacheDachflaeche.reset();
    FlacheGebaeudeflaeche.reset();
    if (AktuelleDachflaeche)
        AktuelleDachflaeche->SetSelected(false);
    AktuelleDachflaeche = f;
    GebaeudeDachflaeche = nullptr;
    if (Raum)
        Raum->SetSelected(false);
    if (!f)
        return;
    f->SetSelected(true);
    GebaeudeDachflaeche = Gebaeude ? Gebaeudeflaeche(*Gebaeude, *f) : nullptr;
    if (GebaeudeDachflaeche) {
        auto kopie = [](TFlaeche& q) {
            std::unique_ptr<TFlaeche> k(static_cast<TFlaeche*>(q.Clone()));
            return k;
        };
        // Copies are turned so that the faces of room and building keep their place. The building
        // face is laid flat itself, while the copy of the room face is converted by way of the
        // unturned building face; both end up in the same flat system.
        FlacheDachflaeche = kopie(*f);
        FlacheGebaeudeflaeche = kopie(*GebaeudeDachflaeche);
        FlacheGebaeudeflaeche->FlachlegenKopie(Flachlegeversatz);
        ModellZuFlach(*FlacheDachflaeche, *GebaeudeDachflaeche, Flachlegeversatz);
    }
    Neigung->setText(Komma(f->GetNeigung(), "%.3f"));
    Kniestockwand = Raum ? orviaassistent::Kniestockwand(*Raum, *f) : nullptr;
    if (Kniestockwand)
        Kniestockhoehe->setText(Komma(orviaassistent::Kniestockhoehe(*Kniestockwand, Raum->Fussbodenhoehe), "%.3f"));
    PaintBox2->update();
    PaintBox3->update();
}

// Returns true only when another face has really become current. A wall, the floor, the face
// already chosen or a roof too steep for the chosen operation gives false.
bool TOrviaFrame::DachflaecheAnklicken(TFlaeche* f)
{
    if (!Raum || !f || f->Typ != ftDach || !DachflaecheWaehlbar(*f))
        return false;
    // The namespace has to be written out, since the member of the same name hides this function.
    // The member asks for a matching building face, this one for the pitch.
    if (!orviaassistent::DachflaecheWaehlbar(f->GetNeigung(), bedienung->currentIndex() == 0)) {
        JournalMessageDlg(QString::fromUtf8(ZuSteilMeldung), TMsgDlgType::mtError, mbOK);
        return false;
    }
    if (f == AktuelleDachflaeche)
        return false;
    // The face must be current before the table is recomputed for it, and the arrangement page is
    // told last.
    SetzeDachflaeche(f);
    NeigungChange();
    if (DachflaecheGewechselt)
        DachflaecheGewechselt();
    return true;
}

// Finds the face under a point by projecting the faces again as PaintBox2Paint does. Rectangle,
// scaling call and factor 1.42 have to match that method, or the hit would miss the drawing.
TFlaeche* TOrviaFrame::FlaecheBei(const QPoint& punkt)
{
    if (!Raum || DrawFaktor <= 0)
        return nullptr;
    const ViewStateGuard sicht;
    const QRect rect = Zeichenflaeche(PaintBox2);
    FitViewScale3D(rect, Raum, 1.42);
    std::vector<TFlaeche*> kandidaten;
    for (int i = 0; i < Raum->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(Raum->Items(i)))
            kandidaten.push_back(f);
    // Roof faces first: in the plan they lie over the walls.
    std::stable_partition(kandidaten.begin(), kandidaten.end(), [](TFlaeche* f) { return f->Typ == ftDach; });
    for (TFlaeche* f : kandidaten) {
        std::vector<QPoint> schirm;
        f->GetPointArray(rect, schirm);
        // Fewer than three corners enclose no area and cannot be hit.
        if (schirm.size() >= 3 && QPolygon(QList<QPoint>(schirm.begin(), schirm.end())).containsPoint(punkt, Qt::OddEvenFill))
            return f;
    }
    return nullptr;
}

void TOrviaFrame::PaintBox2Paint(QPainter& painter)
{
    const QRect rect = Zeichenflaeche(PaintBox2);
    QPainter& p = painter;
    Skizzengrund(p, PaintBox2->rect(), QStringLiteral("Dachflächen über dem gewählten Raum"));
    {
        if (Raum) {
            const ViewStateGuard sicht;
            FitViewScale3D(rect, Raum, 1.42);
            // The faces are drawn in model coordinates, but the windows are kept flat, so they are
            // turned back for the drawing. The second call below restores the flat state; leaving
            // in between would leave the windows in the wrong system for the arrangement page.
            FensterFlach(false);
            for (TFlaeche* f : FlaechenIn(*Raum))
                ZeichneUmriss(p, *f, rect, QPen(QColor(0x40, 0x40, 0x40), 1), Fuellung(*f));
            // The current face in red, as the hint of the page says.
            if (AktuelleDachflaeche)
                ZeichneUmriss(p, *AktuelleDachflaeche, rect, QPen(Qt::red, 2), QColor(255, 0, 0, 60));
            FuerDachflaechen(*Raum, [&](TFlaeche& f) {
                // The windows come last, so that they lie on top of the red tint of the current
                // face.
                FuerFenster(f, [&](TDachFenster& d) {
                    // The windows of the items marked in the article list stand out.
                    for (TFlaeche* umriss : FlaechenIn(d))
                        ZeichneUmriss(p, *umriss, rect, QPen(d.Selected ? Qt::red : QColor(0x20, 0x40, 0x90), 1),
                                      d.Selected ? QColor(0xFF, 0x80, 0x80) : QColor(0x9F, 0xC6, 0xE8));
                });
            });
            FensterFlach(true);
        }
    }
}

// Draws the side view of the current face: roof line, knee wall, floor, the windows as bodies and
// two reference heights. Without a room or a face only the title remains.
void TOrviaFrame::PaintBox3Paint(QPainter& painter)
{
    const QRect rect = Zeichenflaeche(PaintBox3);
    QPainter& p = painter;
    Skizzengrund(p, PaintBox3->rect(), QStringLiteral("Profil aktuelle Dachfläche/Raum"));
    if (Raum && AktuelleDachflaeche) {
        const ViewStateGuard sicht;
        TCADBase sammlung;
        // The collection borrows its members. If it owned them, its destructor would delete the
        // room's wall, roof face and floor after each drawing.
        sammlung.SetOwnsObjects(false);
        if (Kniestockwand)
            sammlung.Add(Kniestockwand);
        sammlung.Add(AktuelleDachflaeche);
        // Seen along the eaves, so that the slope shows as a line.
        SichtAlpha = -90;
        SichtBeta = 0;
        SichtGamma = -int(std::lround(AktuelleDachflaeche->Gamma));
        FitViewScale3D(rect, &sammlung, 1.42);
        // Fine fit on the screen extent of the corners.
        int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
        for (TFlaeche* f : FlaechenIn(sammlung)) {
            std::vector<QPoint> schirm;
            f->GetPointArray(rect, schirm);
            for (const QPoint& q : schirm) {
                minX = std::min(minX, q.x()), maxX = std::max(maxX, q.x());
                minY = std::min(minY, q.y()), maxY = std::max(maxY, q.y());
            }
        }
        // Scales the larger screen extent to the shorter side of the sketch less a margin. With a
        // drawing area of 258 by 147 and an extent of 200 the factor is 147 / 200 / 1.1, about
        // 0.67, which brings the extent to some 134 pixels. An extent of 0 sets the scale to 0.
        const int e = std::max(maxX - minX, maxY - minY);
        DrawFaktor *= e > 0 ? std::min(rect.width(), rect.height()) / double(e) / 1.1 : 0;
        // The floor joins only after the fit, so its width does not shrink the roof line; it may
        // run beyond the sketch.
        sammlung.Add(Raum->Grundflaeche.get());
        for (TFlaeche* f : FlaechenIn(sammlung))
            ZeichneUmriss(p, *f, rect, QPen(f == AktuelleDachflaeche ? Qt::red : Qt::black, 2), Qt::NoBrush);
        // The windows of the face, seen from the side as thin bodies on the roof.
        if (GebaeudeDachflaeche)
            FuerFenster(*AktuelleDachflaeche, [&](TDachFenster& d) {
                const std::vector<TFlaeche*> flaechen = FlaechenIn(d);
                if (flaechen.empty() || flaechen.front()->Count() < 2)
                    return;
                TFlaeche& umriss = *flaechen.front();
                // Lower and upper edge are sought along Y of the flat system. Any corner's X will
                // do, since the view looks along that direction.
                double unten = 1e13, oben = -1e13, x = 0;
                for (int i = 0; i < umriss.Count(); ++i) {
                    const RPunkt q = umriss.Punkt(i)->GetPosition();
                    unten = std::min(unten, q.Y), oben = std::max(oben, q.Y), x = q.X;
                }
                // A wedge frame lifts the upper end by window length times the tangent of its
                // angle; without one the body lies parallel to the roof.
                const double keil = d.GetAufkeilrahmen() ? (oben - unten) * std::tan(Aufkeilwinkel * M_PI / 180) : 0;
                // A side profile 0.20 thick, from 0.06 to 0.26 above the roof surface, with the
                // upper end raised by the wedge.
                const std::vector<RPunkt> koerper{
                    {x, unten, 0.06}, {x, oben, 0.06 + keil}, {x, oben, 0.26 + keil}, {x, unten, 0.26}};
                auto profil = CreateFromArray(koerper, ftFenster, itNone, 0);
                // The body was built in flat coordinates, like the window itself, and has to be
                // turned into the model before the view can show it.
                FlachZuModell(*profil, *GebaeudeDachflaeche, Flachlegeversatz);
                ZeichneUmriss(p, *profil, rect, QPen(QColor(0x20, 0x40, 0x90), 1), QColor(0x9F, 0xC6, 0xE8));
            });
        // The reference heights: the handle height and 2 m.
        const RPunkt boden = Raum->Grundflaeche->Punkt(0) ? Raum->Grundflaeche->Punkt(0)->GetPosition() : RPunkt{};
        const double griff = Griffhoehe(bedienung->currentIndex() == 1);
        const int texthoehe = p.fontMetrics().height();
        for (double h : {griff, 2.0}) {
            // The height is measured from the floor's first corner and only its screen row is
            // used, so the line can run across the full width.
            TPunkt punkt(boden.X, boden.Y, boden.Z + h, true);
            const int y = punkt.ToScreen(rect).y();
            p.setPen(QPen(Qt::red, 1));
            p.drawLine(0, y, PaintBox3->width(), y);
            p.drawText(10, y - texthoehe / 4, Komma(h, "%.1f") + QStringLiteral(" m"));
        }
    }
}

// Goes one page on. From the window choice a real click first takes the detour through
// BitBtn2Click, which places the windows and calls back here with false; that second call then
// moves to the arrangement. Without the parameter the two methods would call each other endlessly.
void TOrviaFrame::BitBtn1Click(bool mitSender)
{
    if (!PageControl1Changing())
        return;
    int neu = PageControl1->currentIndex();
    switch (neu) {
    case Projektdaten:
        neu = Fensterdaten;
        break;
    case Fensterdaten:
        neu = Fensterauswahl;
        break;
    case Fensterauswahl:
        if (mitSender) {
            BitBtn2Click();
            return;
        }
        neu = Fensteranordnung;
        break;
    case Fensteranordnung:
        neu = Artikelliste;
        break;
    case Artikelliste:
        neu = Zubehoer;
        break;
    default:
        return;
    }
    // The target tab may still be hidden, as the accessory tab is at first.
    PageControl1->setTabVisible(neu, true);
    // PageControl1Changing has already been asked above. The flag tells the handler of
    // currentChanged not to ask again.
    SeitenwechselGeprueft = true;
    PageControl1->setCurrentIndex(neu);
    SeitenwechselGeprueft = false;
}

void TOrviaFrame::BitBtn2Click()
{
    if (FensterPlatzieren)
        FensterPlatzieren();
    BitBtn1Click(false);
    AktualisiereLichtanzeigen();
}

// Decides whether the current page may be left; only the arrangement page has a question to ask.
// AktiveSeite is used because the tab widget may already stand on the new page.
bool TOrviaFrame::PageControl1Changing()
{
    if (AktiveSeite == Fensteranordnung && AnordnungVerlassen)
        return AnordnungVerlassen();
    return true;
}

// Brings everything into line with the page just opened: selected windows, the accessory tab,
// sketches, help context and gauges. It also records the page in AktiveSeite, which the next
// change is checked against.
void TOrviaFrame::PageControl1Change()
{
    const int seite = PageControl1->currentIndex();
    AktiveSeite = seite;
    // The marks on windows belong to the article list and would otherwise stay red in the sketch
    // on other pages.
    if (seite != Artikelliste && Raum)
        FuerDachflaechen(*Raum, [](TFlaeche& f) { FuerFenster(f, [](TDachFenster& d) { d.SetSelected(false); }); });
    // The accessory page only with a window and articles to fit it to.
    BitBtn7->setEnabled(SelTree->topLevelItemCount() > 0 && (ZubehoerFenster || Auswahl.AktuellesFenster));
    // The accessory tab is not hidden while it is the open one.
    if (seite != Zubehoer)
        PageControl1->setTabVisible(Zubehoer, BitBtn7->isEnabled());
    SetzeSkizzen(seite);
    if (window() != this)
        SetHelpContext(window(), HelpContextOf(PageControl1->currentWidget()));
    if (seite == Fensterdaten)
        ZeigeTechDaten();
    // The rest selects an article and shows hint messages, which must not happen while Start is
    // still setting up.
    if (Initialisierung)
        return;
    if (Raum && seite != Fensterdaten)
        Raum->SetSelected(false);
    if (seite == Fensterauswahl) {
        ShowHintMessage(
            QStringLiteral("Fensterauswahl für die Erreichung der erforderlichen Lichtfläche :"),
            QStringLiteral(
                "Die Auswahl der Fenster bezieht sich immer auf die rot markierte Dachfläche. Es wird automatisch\rdie "
                "größte gefundene Fläche über dem aktuellen Raum markiert. Möchtest Du die Fenster in einer\randeren "
                "Dachfläche einfügen, so klicke bitte diese mit der linken Maustaste an.\r\rIm unteren Bildschirmteil "
                "wird Dir eine Tabelle mit den derzeit wählbaren Fenstern angezeigt.\rDamit Du Dich besser orientieren "
                "kannst, werden alle Elemente einer Spalte und der dazugehörigen\rZeile in BLAU dargestellt, wenn Du "
                "mit der Maus darüberfährst\rJedes blaue Element ist per Mausklick anwählbar und ändert den Status der "
                "Checkbox in der linken Spalte."));
        AktualisiereLichtanzeigen();
    } else if (seite == Fensteranordnung)
        AktualisiereLichtanzeigen();
    else if (seite == Artikelliste) {
        // The list opens with an article current, the first after a refill:
        // the price line and the accessories act on it.
        if (!SelTree->currentItem() && SelTree->topLevelItemCount() > 0)
            SelTree->setCurrentItem(SelTree->topLevelItem(0)); // runs SelTreeChange
        else
            SelTreeChange();
        ShowHintMessage(
            QStringLiteral("Zubehör auswählen und Artikel ins Projekt übernehmen :"),
            QStringLiteral(
                "An dieser Stelle kannst Du zu den bereits platzierten Fenstern passendes Zubehör auswählen.\rUm "
                "Zubehör auswählen zu können, musst Du zuvor den oder die Artikel links im Tree markieren.\r\rWICHTIG "
                "!!!\rMit dem Häkchen in der Checkbox \"Zubehör für Artikel mit gleicher Artikelnummer\" entscheidest "
                "Du\rob das Zubehör für beispielsweise nur ein Fenster oder für alle Fenster der gleichen "
                "Ausführung\rgewählt wird."));
    }
}

// The light area still missing, from which the table computes its quantities. The wall windows are
// taken off first. For the whole room the articles of SelListe are deducted; for a single face the
// need is cut to its share, and the windows placed on that face are deducted. The result can be 0
// or below.
double TOrviaFrame::BenoetigtesLicht() const
{
    double bedarf = Zahl(lichtbedarf->text()) - Zahl(EdWandfenster->text());
    if (!Raum)
        return bedarf;
    if (EntireRoom->isChecked())
        return bedarf - GewaehltesLicht(*SelListe);
    if (AktuelleDachflaeche)
        bedarf = Flaechenanteil(bedarf, AktuelleDachflaeche->GetGrundflaeche(), Raum->Grundflaeche->GetGrundflaeche());
    return bedarf - PlatziertesLicht(*Raum, AktuelleDachflaeche);
}

// Refreshes four gauges. The two of this page count placed windows and the checked rows of the
// table, the two of the arrangement page only what is placed.
void TOrviaFrame::AktualisiereLichtanzeigen()
{
    if (!Raum)
        return;
    const double bedarf = Zahl(lichtbedarf->text()) - Zahl(EdWandfenster->text());
    const double grund = Raum->Grundflaeche->GetGrundflaeche();
    // The face gets the part of the need that its plan area has in the floor: a need of 3.6 with a
    // face of 12 over a floor of 24 gives 1.8. Without a face or a floor area the full need is
    // used, which also avoids a division by 0.
    const double bedarfFlaeche =
        AktuelleDachflaeche && grund > 0 ? bedarf * AktuelleDachflaeche->GetGrundflaeche() / grund : bedarf;
    double raum = PlatziertesLicht(*Raum);
    double flaeche = AktuelleDachflaeche ? PlatziertesLicht(*Raum, AktuelleDachflaeche) : 0;
    // A quantity that is no whole number above 0 ("0,000" after an emptied field) is not chosen.
    for (const TZeile& z : Zeilen)
        if (z.radio->isChecked() && !z.radio->isHidden() && MengeAusText(z.FMenge->text()) > 0) {
            raum += Zahl(z.qm->text());
            flaeche += Zahl(z.qm->text());
        }
    const auto prozent = orviaartikelliste::Lichtprozent;
    // Gauge1 and Gauge2: the placed windows alone.
    const double platziertRaum = PlatziertesLicht(*Raum);
    const double platziertFlaeche = AktuelleDachflaeche ? PlatziertesLicht(*Raum, AktuelleDachflaeche) : 0;
    // The bars stop at full; the text says how far beyond.
    for (auto [balken, wert] : {std::pair{ProgressBar1, prozent(raum, bedarf)}, {RaumGauge, prozent(flaeche, bedarfFlaeche)},
                                {Anordnung->Gauge1, prozent(platziertRaum, bedarf)},
                                {Anordnung->Gauge2, prozent(platziertFlaeche, bedarfFlaeche)}}) {
        // At 130 percent the bar stands at 100 while its text reads "130 %".
        balken->setValue(std::clamp(wert, 0, 100));
        balken->setFormat(QString::number(wert) + QStringLiteral(" %"));
    }
}

// A new floor area or share rewrites the light requirement. lichtbedarfExit works in the other
// direction; setText raises no editingFinished, so the two do not set each other off.
void TOrviaFrame::EdRaumgrundflaecheExit()
{
    for (QLineEdit* e : {EdRaumgrundflaeche, ProzentLF})
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0,000"));
    lichtbedarf->setText(Komma(Lichtbedarf(Zahl(ProzentLF->text()), Zahl(EdRaumgrundflaeche->text())), "%.1f"));
    NeigungChange();
}

void TOrviaFrame::lichtbedarfExit()
{
    if (lichtbedarf->text().trimmed().isEmpty())
        lichtbedarf->setText(QStringLiteral("0,000"));
    // The share follows the light area typed; without a floor area it stays.
    const double grund = Zahl(EdRaumgrundflaeche->text());
    // A light area of 3.6 on a floor of 24 gives 3.6 * 100 / 24, shown as "15,0".
    if (grund > 0)
        ProzentLF->setText(Komma(Zahl(lichtbedarf->text()) * 100 / grund, "%.1f"));
    NeigungChange();
}

// Writes the state of Auswahl into the controls and reads nothing back except the wedge frame box.
// It sets Aktualisierung to false at the end whatever it was before, so a caller that still needs
// the flag has to set it again.
void TOrviaFrame::ZeigeAuswahl()
{
    Aktualisierung = true;
    const QSignalBlocker a(bedienung), b(CheckBox1), c(hf), d(kf);
    bedienung->setCurrentIndex(Auswahl.Unten ? 0 : 1);
    // Above the limit the box is locked and shows the operation that Auswahl holds.
    bedienung->setEnabled(!(Auswahl.Neigung > MaxNeigungUntenbedienung));
    CheckBox1->setChecked(Auswahl.Elektrisch);
    CheckBox1->setEnabled(Auswahl.ElektrischAktiv());
    (Auswahl.Holz ? hf : kf)->setChecked(true);
    Fuelle(ComboBox2, Auswahl.Typnamen, Auswahl.Typname);
    Fuelle(ComboBox3, Auswahl.Oberflaechen, Auswahl.Oberflaeche);
    Fuelle(ComboBox4, Auswahl.Aussenabdeckungen, Auswahl.Aussenabdeckung);
    Fuelle(ComboBox5, Auswahl.Verglasungen, Auswahl.Verglasung);
    {
        const QSignalBlocker e(ComboBox6);
        ComboBox6->clear();
        // With a wedge frame the sizes that do not take one are left out. If the current size is
        // among them, findText gives -1 and the box shows no choice.
        for (const auto& [code, fenster] : Auswahl.Groessen)
            if (!Aufkeilrahmen->isChecked() || !OhneKeilrahmenGroesse(code))
                ComboBox6->AddItem(code, fenster);
        ComboBox6->setCurrentIndex(ComboBox6->findText(Auswahl.Groesse));
        EinzelauswahlSperren(ComboBox6);
    }
    ZeigeTechDaten();
    Aktualisierung = false;
}

// Fills the labels of the technical data box, which the window data page and the article list
// share. The indices are fixed positions in Werte. LWaermedurchgangswert stands under the caption
// "Luftdichtheitsklasse", so the caption and not the name tells what is shown.
void TOrviaFrame::TechDatenZeigen(TOrviaFenster& fenster)
{
    const auto& w = fenster.GetTechDaten().Werte;
    LWaermedurchgangskoeffizient->setText(Komma(w[0], "%.1f W/(m²K)"));
    LGesamtenergiedurchlaessigkeit->setText(Komma(w[1], "%.2f"));
    LSchalldaemmwert->setText(Komma(w[2], "%.0f dB"));
    LLichtdurchlaessigkeit->setText(Komma(w[3], "%.2f %%"));
    LWaermedurchgangswert->setText(Komma(w[4], "%.0f"));
    LSchallschutzklasse->setText(Komma(w[6], "%.0f"));
    LUVLichtDurchlaessigkeit->setText(Komma(w[14], "%.2f"));
}

void TOrviaFrame::ZeigeTechDaten()
{
    // Without a current window the values shown last remain. A window without a price record shows
    // "0,00 €".
    TOrviaFenster* f = Auswahl.AktuellesFenster;
    if (!f)
        return;
    TechDatenZeigen(*f);
    const TKalk* k = f->ErsteKalk();
    Preis->setText(Komma(k ? k->Preis : 0.0, "%.2f €"));
}

// Empties and hides the rows. Signals are blocked per row, since each unchecked button would
// otherwise refresh the gauges from a half cleared table.
void TOrviaFrame::LeereTabelle()
{
    for (TZeile& z : Zeilen) {
        const QSignalBlocker a(z.FMenge), b(z.radio);
        for (QLabel* l : {z.G, z.LG, z.anz, z.qm, z.LP})
            l->clear();
        z.radio->setChecked(false);
        z.radio->setVisible(false);
        z.FMenge->setVisible(false);
    }
}

// The central recomputation after almost any input: need, pitch, wedge frame, table, controls and
// gauges, in this order. It returns at once while Aktualisierung is set, which breaks the circle
// of controls that change each other.
void TOrviaFrame::NeigungChange()
{
    if (Aktualisierung)
        return;
    Aktualisierung = true;
    const double bedarf = Zahl(lichtbedarf->text()) - Zahl(EdWandfenster->text());
    Edit1->setText(Komma(bedarf, "%.1f"));
    Auswahl.WendeNeigungAn(Zahl(Neigung->text()));
    {
        // WendeNeigungAn may have changed whether a wedge frame is possible and used. The box
        // takes this over silently, as its handler would start the computation again.
        const QSignalBlocker a(Aufkeilrahmen), b(bedienung);
        Aufkeilrahmen->setEnabled(Auswahl.AufkeilrahmenAktiv);
        Aufkeilrahmen->setChecked(Auswahl.Aufkeilrahmen);
    }
    // The rows are computed before the old table is cleared; rows beyond Tabellenzeilen are not
    // shown.
    const auto zeilen = Auswahl.Lichttabelle(BenoetigtesLicht());
    LeereTabelle();
    for (int r = 0; r < int(zeilen.size()) && r < Tabellenzeilen; ++r) {
        TZeile& z = Zeilen[size_t(r)];
        const QSignalBlocker sperre(z.FMenge), b(z.radio);
        const TTabellenzeile& t = zeilen[size_t(r)];
        z.radio->setVisible(true);
        z.FMenge->setVisible(true);
        // The row of the largest size is proposed.
        z.radio->setChecked(r == 0);
        z.G->setText(t.Groesse);
        z.LG->setText(t.Masse);
        z.anz->setText(QString::number(t.Anzahl));
        z.FMenge->setText(QString::number(t.Menge));
        z.qm->setText(Komma(t.Licht, "%.1f"));
        z.LP->setText(Komma(t.Preis, "%.2f €"));
    }
    // Cleared here because ZeigeAuswahl manages the flag itself and would leave it false anyway.
    Aktualisierung = false;
    ZeigeAuswahl();
    AktualisiereLichtanzeigen();
}

// Replaces the table by a single row for the size picked in the picture. If the box has no current
// size, the table stays empty.
void TOrviaFrame::ComboBox6ButtonClick()
{
    LeereTabelle();
    const int i = ComboBox6->currentIndex();
    if (i < 0)
        return;
    double bedarf = Zahl(lichtbedarf->text()) - Zahl(EdWandfenster->text());
    if (Raum && EntireRoom->isChecked())
        bedarf -= PlatziertesLicht(*Raum);
    else if (Raum && AktuelleDachflaeche)
        bedarf = std::min(bedarf, Flaechenanteil(bedarf, AktuelleDachflaeche->GetGrundflaeche(),
                                                 Raum->Grundflaeche->GetGrundflaeche())
                                      - GewaehltesLicht(*SelListe));
    const QString code = ComboBox6->itemText(i);
    const TFenstergroesse& g = Fenstergroessen[GroessennummerVonCode(code)];
    const int n = Fensteranzahl(bedarf, g.Lichtflaeche);
    TOrviaFenster* f = ComboBox6->Fenster(i);
    const TKalk* k = f ? f->ErsteKalk() : nullptr;
    TZeile& z = Zeilen[0];
    const QSignalBlocker a(z.FMenge), b(z.radio);
    z.G->setText(code);
    // Width and length are turned from metres into whole centimetres: 0.78 and 1.18 become
    // "78x118".
    z.LG->setText(QString::asprintf("%.0fx%.0f", g.Breite * 100, g.Laenge * 100));
    z.anz->setText(QString::number(n));
    z.qm->setText(Komma(n * g.Lichtflaeche, "%.1f"));
    // Wall windows or earlier articles can push the need to 0 or below; the quantity proposed is
    // then 0.
    z.FMenge->setText(QString::number(std::max(0, n)));
    z.LP->setText(Komma(n * (k ? k->Preis : 0.0), "%.2f €"));
    z.radio->setVisible(true);
    z.FMenge->setVisible(true);
    z.radio->setChecked(true);
    AktualisiereLichtanzeigen();
}

// Follows typing in a quantity field: light area and price of the row are recomputed and the row
// is chosen.
void TOrviaFrame::FMengeChange(int zeile)
{
    if (Aktualisierung)
        return;
    TZeile& z = Zeilen[size_t(zeile)];
    const int n = MengeAusText(z.FMenge->text());
    const quint8 s = GroessennummerVonCode(z.G->text());
    z.qm->setText(Komma(n * Fenstergroessen[s].Lichtflaeche, "%.1f"));
    // The price for this size comes first; where it is 0, the price of the current window stands
    // in.
    double preis = Auswahl.Groessenpreise[s];
    if (preis == 0 && Auswahl.AktuellesFenster && Auswahl.AktuellesFenster->ErsteKalk())
        preis = Auswahl.AktuellesFenster->ErsteKalk()->Preis;
    z.LP->setText(Komma(n * preis, "%.2f €"));
    // Checking refreshes the gauges only if the row was not yet checked. The explicit call below
    // covers a new quantity in a row that already was.
    z.radio->setChecked(true);
    AktualisiereLichtanzeigen();
}

void TOrviaFrame::fontzuruecksetzen()
{
    for (QWidget* w : findChildren<QWidget*>())
        if (TagVon(w) > 0) {
            QFont f = w->font();
            f.setBold(false);
            w->setFont(f);
            w->setStyleSheet(QString());
        }
}

// Takes back the old highlight first, so at most one row is lit. An empty label belongs to an
// unused row and lights nothing; a null control merely resets.
void TOrviaFrame::Label25MouseMove(QWidget* control)
{
    fontzuruecksetzen();
    auto* label = qobject_cast<QLabel*>(control);
    if (!control || (label && label->text().isEmpty()))
        return;
    const int tag = TagVon(control);
    if (tag <= 0)
        return;
    const bool blau = PageControl1->currentIndex() == Fensterauswahl;
    for (QWidget* w : findChildren<QWidget*>())
        if (TagVon(w) == tag) {
            QFont f = w->font();
            f.setBold(true);
            w->setFont(f);
            if (blau)
                w->setStyleSheet(QStringLiteral("color: #0000FF;"));
        }
}

// A click on any text of a row switches its button. The toggled signal of the button then
// refreshes the gauges.
void TOrviaFrame::G01Click(QWidget* control)
{
    auto* label = qobject_cast<QLabel*>(control);
    if (label && label->text().isEmpty())
        return;
    const int r = ZeileVon(control);
    if (r < 0 || r >= Tabellenzeilen)
        return;
    QRadioButton* radio = Zeilen[size_t(r)].radio;
    radio->setChecked(!radio->isChecked());
}

// Watches captions, fields and table rows without consuming anything: each event still goes on to
// its widget.
bool TOrviaFrame::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy() && event->type() == QEvent::MouseButtonPress)
        Label39Click(label);
    if (event->type() == QEvent::FocusIn) {
        if (w == bedienung)
            bedienungEnter();
        else if (w == ComboBox2)
            ComboBox2Enter();
        else if (w == ComboBox5)
            ComboBox5Enter();
        else if (w == EdWandfenster || w == Edit1)
            EdWandfensterEnter();
    }
    if (w && TagVon(w) > 0) {
        if (event->type() == QEvent::Enter)
            Label25MouseMove(w);
        else if (event->type() == QEvent::Leave)
            fontzuruecksetzen();
        else if (event->type() == QEvent::MouseButtonPress && !qobject_cast<QRadioButton*>(w))
            G01Click(w);
    } else if (w && w->objectName() == QLatin1String("TabSheet1") && event->type() == QEvent::MouseMove) {
        // While a quantity is typed the row under the mouse still lights up.
        if (auto* fokus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            fokus && fokus->objectName().startsWith(QLatin1String("FMenge")))
            Label25MouseMove(fokus);
    }
    return QWidget::eventFilter(watched, event);
}

// A box with exactly one item offers no choice and is disabled; an empty one stays enabled.
void TOrviaFrame::EinzelauswahlSperren(QComboBox* box)
{
    if (box)
        box->setEnabled(box->count() != 1);
}

// There is one set of sketches and one technical data box for several pages. Opening a page moves
// them there; pages not named here leave them where they are.
void TOrviaFrame::SetzeSkizzen(int seite)
{
    // The sketches move onto the page that shows them, in the sizes that page gives them.
    const auto setze = [](TPaintPanel* p, QWidget* ziel, QSize groesse, int stelle) {
        if (!ziel || !ziel->layout())
            return;
        // The cast is unchecked, so each target must have a box layout, as SkizzenPlatz and Panel1
        // do.
        auto* l = static_cast<QBoxLayout*>(ziel->layout());
        // A sketch already in place is only resized and repainted. Otherwise inserting it gives it
        // its new parent, and the position is limited to the number of items there.
        if (p->parentWidget() != ziel || l->indexOf(p) < 0)
            l->insertWidget(std::min(stelle, l->count()), p, 0, Qt::AlignTop);
        p->setFixedSize(groesse);
        p->show();
        p->update();
    };
    if (seite == Fensterauswahl) {
        setze(PaintBox2, SkizzenPlatz, {258, 165}, 0);
        setze(PaintBox3, SkizzenPlatz, {258, 165}, 1);
    } else if (seite == Fensteranordnung) {
        setze(PaintBox2, Anordnung->Skizzen, {200, 153}, 0);
        setze(PaintBox3, Anordnung->Skizzen, {200, 153}, 1);
    } else if (seite == Artikelliste) {
        setze(PaintBox2, Panel1, {417, 193}, 0);
        if (TechnikBox && TechnikBox->parentWidget() != PageControl1->widget(Artikelliste))
            if (auto* platz = PageControl1->widget(Artikelliste)->findChild<QVBoxLayout*>(QStringLiteral("TechnikPlatz")))
                platz->insertWidget(0, TechnikBox);
    }
    // Index 2 is the place the box had at first, behind the form and the description. The parent
    // check avoids inserting it a second time.
    if (seite == Fensterdaten && TechnikBox && TechnikBox->parentWidget() != PageControl1->widget(Fensterdaten))
        if (auto* heimat = PageControl1->widget(Fensterdaten)->findChild<QVBoxLayout*>(QStringLiteral("TechnikHeimat")))
            heimat->insertWidget(2, TechnikBox);
}

// The texts follow the order of the box: 0 for operation from below, 1 for operation from above.
// Without a selection the index is -1 and the old text stays.
void TOrviaFrame::bedienungEnter()
{
    static const char* const texte[2] = {
        "Klapp-Schwing-Fenster sollten in der Planung berücksichtigt werden, wenn ein freier, ungestörter und "
        "besonders großzügiger Ausblick am offenen Fenster durch großen Öffnungswinkel gewünscht wird.",
        "Schwingfenster sollten in der Planung berücksichtigt werden, wenn der Raum vor dem Fenster für z.B. Möbel "
        "oder Arbeitsplatten genutzt werden soll, da die oben liegende Bedienung auch dann bequem zu erreichen ist."};
    const int i = bedienung->currentIndex();
    if (i < 0 || i > 1)
        return;
    const QString text = QString::fromUtf8(texte[i]);
    bedienung->setToolTip(text);
    Description3->setText(text);
}

void TOrviaFrame::ComboBox2Enter()
{
    Description3->clear();
    Description3->setText(ComboBox2->toolTip());
}

void TOrviaFrame::ComboBox5Enter()
{
    Description3->clear();
}

void TOrviaFrame::EdWandfensterEnter()
{
    Description1->setText(EdWandfenster->toolTip());
}

// Only switching the frame on proposes a new spacing; switching it off leaves the spacing as it
// is.
void TOrviaFrame::AufkeilrahmenClick()
{
    if (!Aufkeilrahmen->isChecked())
        return;
    Anordnung->HorzAb->setCurrentIndex(4); // "16 cm"; its change handler proposes anew
    ZeigeAuswahl();
}

void TOrviaFrame::PositionenGeloescht()
{
    FuelleSelTree();
    NeigungChange();
}

// Answers whether the arrangement page may be left. With no window waiting it agrees at once.
// Otherwise "yes" removes the waiting windows and lets the change happen, while any other answer
// keeps the user on the page.
bool TOrviaFrame::FragePlatzierung()
{
    if (Anordnung->Postree->topLevelItemCount() == 0)
        return true;
    if (JournalMessageDlg(QStringLiteral("Du hast noch nicht alle gewählten Fenster platziert!\rSollen die nicht "
                                         "platzierten Fenster entfernt werden?"),
                          TMsgDlgType::mtConfirmation, mbYesNo)
        != mrYes)
        return false;
    Anordnung->Allelschen1Click();
    return true;
}

void TOrviaFrame::Label39Click(QLabel* label)
{
    QWidget* feld = label ? label->buddy() : nullptr;
    // A disabled field such as Edit1 cannot take the focus, so a click on its caption does
    // nothing.
    if (feld && feld->isEnabled() && feld->isVisible() && feld->focusPolicy() != Qt::NoFocus)
        feld->setFocus(Qt::MouseFocusReason);
}
