/*
 * Runs the modal dialog that calculates the wind clamping of pitched-roof tiles and offers the
 * result as a report. ShowWindsogSteildach checks the project, loads it, builds the form,
 * calculates once with the preset values and then hands control to the user. From then on an edit
 * only discards the displayed result; new numbers come from Berechnen, which reads the fields,
 * runs RechneSteildach and copies the outcome into the tables and the protocol. The report prints
 * that stored calculation, so a flag locks it from the first edit until the next successful run. A
 * second flag mutes the change handlers while code, not the user, fills the widgets.
 */
#include "flatroof/ui/sdwindsogdlgu.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "flatroof/ui/fddialoghilfen.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Sanduhr.h"
#include "foundation/SysUtils.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// Both hooks are tested for a target before they are called, so an empty one leaves the normal
// path in place.
std::function<void(TWindsogSteildachForm&)> SWDialogHook;
std::function<void(TSWProjekt&)> SWLadeProjektHook;

namespace {

// The literals contain umlauts and dashes, so they must be decoded as UTF-8 before the text is
// handed to Translate.
QString tr_(const char* text) { return Translate(QString::fromUtf8(text)); }

const QColor kOrange = QColor(0xC0, 0x80, 0x00); // $0080C0 as BGR
const QColor kRot = QColor(0xFF, 0, 0);
const QColor kGruen = QColor(0, 0x80, 0);

// The order is that of the columns in FRechnung.Zeilen, which Berechnen copies by index. A new
// column needs the literal 7 changed in the table constructor and in the loops as well.
const char* const kKopfErgebnis[] = {"Dachfläche", "Bereich", "Kante", "Fläche m²", "Windsog kN/m²", "Ziegel/m²",
                                     "Verklammerung"};
const char* const kKopfKlammer[] = {"Verklammerung", "Fläche m²", "Ziegel", "Klammern"};
// The order is that of the rows in FRechnung.Verklammerung. It differs from the schema numbers,
// where 0 stands for "ohne"; here that row has index 3 and the total has index 4.
const char* const kKlammerZeilen[] = {"jeder Ziegel (1:1)", "jeder 2. Ziegel (1:2)", "jeder 3. Ziegel (1:3)",
                                      "ohne Klammer", "zusammen"};

QString FlachdachMeldung()
{
    return tr_("Windsog Steildach rechnet Steildachflächen. Für eine Flachdachfläche: die Fläche in der Detailansicht "
               "wählen und in der Leiste „Dachsystem Flachdach“ den Knopf „Windsog Flachdach“ drücken.");
}

// The table takes ownership of the item and deletes the one that was in the cell before, so cells
// can be overwritten freely.
void Zelle(QTableWidget* t, int r, int c, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    t->setItem(r, c, item);
}

// The height field: a whole number of 0 or more, blanks around it allowed.
bool HoeheLesen(const QString& text, qint32& wert)
{
    const QString t = text.trimmed();
    // The digit test comes first because toInt would also accept a sign. " 850 " reads as 850,
    // while "+5", "-3", "12.5" and an empty field fail; the limit of 128 rejects digits of other
    // scripts.
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return false;
    bool ok = false;
    // The text now holds digits alone, so a failure here means overflow: "2147483648" is one too
    // large for qint32.
    const qint32 v = t.toInt(&ok);
    if (!ok || v < 0)
        return false;
    // The target is written on success only; after a failure the caller still has its old value.
    wert = v;
    return true;
}

// "Ziegel.pl2" goes and the previous pool comes back on every way out.
struct TPoolFreigabe {
    ~TPoolFreigabe()
    {
        const TSanduhr sanduhr;
        // The destructor also runs on exits where the pool is not active, so the state is tested
        // before releasing it.
        if (ZiegelPl2IstAktiv())
            ZiegelPl2Freigeben();
    }
};

// The faces get their corner order back on every way out.
struct TEckenfolgeZurueck {
    std::shared_ptr<TSWEckenfolge> Folge;
    ~TEckenfolgeZurueck()
    {
        // An empty pointer means there is no order to restore.
        if (Folge)
            Folge->Wiederherstellen();
    }
};

} // namespace

// Copies the project, builds the widgets from top to bottom and connects the signals last, so that
// presetting the fields does not count as an edit. The variant lists are created before the tile
// data is read, because ZiegelAktualisieren fills the boxes by index.
TWindsogSteildachForm::TWindsogSteildachForm(const TSWProjekt& projekt, QWidget* parent)
    : TNoxBaseForm(parent), FProjekt(projekt)
{
    // Stays set until the signals are connected. ZiegelAktualisieren is called in between and puts
    // back the value it found, so the flag is still true after that call.
    FUnterdrueckt = true;
    // 1060 x 920 where the screen has room, else as much as it has.
    GroesseAufBildschirm(*this, {1060, 920});
    QVBoxLayout* layout = FDDialogRahmen(*this, QStringLiteral("WindsogSteildachForm"), tr_("Windsog Steildach"), size());
    setMinimumSize(960, 720);
    const QFontMetrics fm(font());
    // A row is at least 28 pixels high; a font height of 20 gives 34. The same value later sets
    // the height of the lower strip.
    const int zeile = std::max(28, fm.height() + 14);

    // Inputs: labels and fields, the three options, "Berechnen".
    auto* oben = new QWidget(this);
    auto* raster = new QGridLayout(oben);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setHorizontalSpacing(12);
    const char* const beschriftungen[] = {"Windzone", "Lage", "Höhe über NN in m"};
    const char* const hinweise[] = {
        "Windzone nach DIN EN 1991-1-4/NA, Anhang NA.A. Vorbelegt aus den Windsog-Optionen des Projekts, sonst 2.",
        "Geographische Lage. Vorbelegt aus den Windsog-Optionen des Projekts, sonst Binnenland.",
        "Höhe des Standorts über Normalnull in m (ganze Zahl), vorbelegt aus den Windsog-Optionen des Projekts. Über "
        "800 m mit Höhenfaktor, über 1100 m keine Rechnung."};
    int breiteste = 0;
    for (const char* b : beschriftungen)
        breiteste = std::max(breiteste, fm.horizontalAdvance(tr_(b)));
    Windzone = new QComboBox(oben);
    Windzone->setObjectName(QStringLiteral("Windzone"));
    for (const char* z : {"1", "2", "3", "4"})
        Windzone->addItem(QString::fromLatin1(z));
    Windzone->setFixedWidth(70);
    Lage = new QComboBox(oben);
    Lage->setObjectName(QStringLiteral("Lage"));
    int lageBreite = 0;
    for (const char* l : {"Binnenland", "Küste und Inseln der Ostsee"}) {
        Lage->addItem(tr_(l));
        lageBreite = std::max(lageBreite, fm.horizontalAdvance(tr_(l)));
    }
    Lage->setFixedWidth(lageBreite + 40);
    HoeheNN = new QLineEdit(oben);
    HoeheNN->setObjectName(QStringLiteral("HoeheNN"));
    HoeheNN->setFixedWidth(90);
    // The fields stand in the same order as the labels and the tooltips above, since the loop uses
    // one index for all three arrays.
    QWidget* felder[] = {Windzone, Lage, HoeheNN};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(tr_(beschriftungen[i]), oben);
        l->setBuddy(felder[i]);
        l->setToolTip(tr_(hinweise[i]));
        felder[i]->setToolTip(tr_(hinweise[i]));
        raster->addWidget(l, i, 0);
        raster->addWidget(felder[i], i, 1, Qt::AlignLeft);
        raster->setRowMinimumHeight(i, zeile);
    }
    raster->setColumnMinimumWidth(0, breiteste + 36);
    Durchstroemung = new QCheckBox(tr_("durchströmungshemmende Schicht vorhanden"), oben);
    KleinstesRechteck = new QCheckBox(tr_("kleinstes umschließendes Rechteck verwenden"), oben);
    Aufrunden = new QCheckBox(tr_("Rechteck auf ganze Meter aufrunden"), oben);
    raster->addWidget(Durchstroemung, 0, 2);
    raster->addWidget(KleinstesRechteck, 1, 2);
    raster->addWidget(Aufrunden, 2, 2);
    BerechnenKnopf = FDKnopf(oben, tr_("Berechnen"));
    BerechnenKnopf->setDefault(true);
    raster->addWidget(BerechnenKnopf, 0, 3, Qt::AlignLeft | Qt::AlignTop);
    raster->setColumnStretch(4, 1);
    layout->addWidget(oben);

    const TSWEingaben vorgabe = GetEingabenAusProjekt(FProjekt.Optionen);
    // The box index is the zone minus 1. Clamping keeps an odd stored value selectable: 0 becomes
    // zone 1 with index 0, and 9 becomes zone 4 with index 3.
    Windzone->setCurrentIndex(std::clamp(vorgabe.Windzone, 1, 4) - 1);
    // Here index and value are the same. The box has two entries, so a stored 2 falls back to 1.
    Lage->setCurrentIndex(std::clamp(vorgabe.Lage, 0, 1));
    HoeheNN->setText(QString::number(vorgabe.HoeheNN));
    Durchstroemung->setChecked(vorgabe.Durchstroemungshemmend);
    KleinstesRechteck->setChecked(vorgabe.KleinstesRechteck);
    Aufrunden->setChecked(vorgabe.Aufrunden);

    // The tile: its variant lists and the clamp group, in two columns.
    if (FProjekt.Pl2.Geladen) {
        if (FProjekt.Optionen.IstGesetzt())
            SetzeAuswahl(FAuswahl, FProjekt.Optionen.Int64(TWindsogoptionen::wsoEindeckungAbsIdx));
        else
            LeereAuswahl(FAuswahl);
    }
    auto* ziegel = new QWidget(this);
    auto* zraster = new QGridLayout(ziegel);
    zraster->setContentsMargins(0, 4, 0, 4);
    const size_t n = FAuswahl.Listen.size();
    int zelle = fm.horizontalAdvance(tr_("Klammergruppe")) + 16;
    for (const TSWListe& l : FAuswahl.Listen)
        zelle = std::max(zelle, fm.horizontalAdvance(l.Name) + 16);
    // There are n variant cells and one for the clamp group, so n + 1 cells go into two columns,
    // rounded up. With n = 4 that makes 3 rows: cells 0 to 2 on the left, 3 and 4 on the right.
    // With n = 0 one row remains.
    const int zeilen = int(n + 2) / 2;
    // Fills down the first column, then down the second. Each visible column takes two grid
    // columns, the label in 2c and its box in 2c + 1.
    auto setzeZelle = [&](size_t k, QLabel* label, QComboBox* box) {
        const int r = int(k) % zeilen, c = int(k) / zeilen;
        zraster->addWidget(label, r, 2 * c);
        zraster->addWidget(box, r, 2 * c + 1, Qt::AlignLeft);
        zraster->setColumnMinimumWidth(2 * c, zelle);
        zraster->setRowMinimumHeight(r, zeile);
    };
    for (size_t k = 0; k < n; ++k) {
        auto* box = new QComboBox(ziegel);
        box->setFixedWidth(300);
        // Varianten[k] belongs to FAuswahl.Listen[k]; handlers and refills rely on this shared
        // index.
        Varianten.push_back(box);
        setzeZelle(k, new QLabel(FAuswahl.Listen[k].Name, ziegel), box);
    }
    Klammergruppe = new QComboBox(ziegel);
    Klammergruppe->setObjectName(QStringLiteral("Klammergruppe"));
    // Entry 0 is group 1. ZiegelAktualisieren therefore passes the current index plus 1.
    for (const char* g : {"1 – 0,125 kN", "2 – 0,175 kN", "3 – 0,250 kN"})
        Klammergruppe->addItem(QString::fromUtf8(g));
    Klammergruppe->setFixedWidth(160);
    Klammergruppe->setToolTip(tr_("Setzt die Haltekraft der Standardklammer je Klammergruppe."));
    KlammergruppeLabel = new QLabel(tr_("Klammergruppe"), ziegel);
    KlammergruppeLabel->setToolTip(Klammergruppe->toolTip());
    setzeZelle(n, KlammergruppeLabel, Klammergruppe);
    zraster->setColumnStretch(4, 1);
    layout->addWidget(ziegel);
    if (FProjekt.Optionen.IstGesetzt()) {
        const quint8 g = FProjekt.Optionen.Byte(TWindsogoptionen::wsoKlammerGruppe);
        // The stored byte is already the index 0 to 2. With a larger value the box keeps its first
        // entry.
        if (g <= 2)
            Klammergruppe->setCurrentIndex(g);
    }
    // Room for two label and box pairs: a label width of 120 gives 2 * (120 + 300 + 24) + 48 = 936
    // pixels. The dialog is only ever widened here, and no further than the screen width minus 40.
    const int breite = 2 * (zelle + 300 + 24) + 48;
    const int schirm = screen() ? screen()->availableGeometry().width() - 40 : breite;
    if (std::min(breite, schirm) > width())
        resize(std::min(breite, schirm), height());

    // Text lines.
    ZiegelLabel = new QLabel(this);
    ZiegelLabel->setWordWrap(true);
    StatusLabel = new QLabel(this);
    QFont fett = StatusLabel->font();
    fett.setBold(true);
    StatusLabel->setFont(fett);
    StatusLabel->setWordWrap(true);
    EingabenLabel = new QLabel(this);
    EingabenLabel->setWordWrap(true);
    EingabenLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel* l : {ZiegelLabel, StatusLabel, EingabenLabel})
        layout->addWidget(l);

    // Lower area: the result table above the splitter, the strip below it.
    auto* unten = new QWidget(this);
    auto* untenLayout = new QHBoxLayout(unten);
    untenLayout->setContentsMargins(0, 0, 0, 0);
    FSplitter = new QSplitter(Qt::Vertical, unten);
    FSplitter->setHandleWidth(6);
    FSplitter->setChildrenCollapsible(false);
    Ergebnistabelle = new QTableWidget(1, 7, FSplitter);
    Ergebnistabelle->setObjectName(QStringLiteral("Ergebnistabelle"));
    QStringList kopf;
    for (const char* k : kKopfErgebnis)
        kopf << tr_(k);
    Ergebnistabelle->setHorizontalHeaderLabels(kopf);
    Ergebnistabelle->verticalHeader()->hide();
    Ergebnistabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ergebnistabelle->setMinimumHeight(40);
    const QFontMetrics kfm(Ergebnistabelle->horizontalHeader()->font());
    for (int c = 0; c < 7; ++c) {
        const int w = kfm.horizontalAdvance(kopf[c]);
        // A header of 80 pixels gives a column of 110, one of 50 gives the minimum of 90. Columns
        // 0 and 2 are widened further to fit a long sample text.
        int b = w >= 60 ? w + 30 : 90;
        if (c == 0)
            b = std::max(b, fm.horizontalAdvance(QStringLiteral("Krüppelwalmdach Dachfläche hinten")) + 16);
        if (c == 2)
            b = std::max(b, fm.horizontalAdvance(QStringLiteral("Traufe (Werte des Innenbereichs)")) + 16);
        FSpaltenbreiten.push_back(b);
        Ergebnistabelle->setColumnWidth(c, b);
        FTabellenbreite += b;
    }
    // Anordnen compares this sum with the dialog width to decide where the protocol goes.
    FTabellenbreite += 54;
    Ergebnistabelle->setMinimumWidth(std::min(FTabellenbreite, 600));
    FStreifen = new QWidget(FSplitter);
    FStreifen->setMinimumHeight(40);
    auto* streifen = new QVBoxLayout(FStreifen);
    streifen->setContentsMargins(0, 0, 0, 0);
    auto* mitte = new QHBoxLayout;
    Verklammerungstabelle = new QTableWidget(5, 4, FStreifen);
    Verklammerungstabelle->setObjectName(QStringLiteral("Verklammerungstabelle"));
    QStringList kkopf;
    for (const char* k : kKopfKlammer)
        kkopf << tr_(k);
    Verklammerungstabelle->setHorizontalHeaderLabels(kkopf);
    Verklammerungstabelle->verticalHeader()->hide();
    Verklammerungstabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Verklammerungstabelle->setColumnWidth(0, fm.horizontalAdvance(tr_("jeder 3. Ziegel (1:3)")) + 30);
    int kb = Verklammerungstabelle->columnWidth(0) + 6;
    for (int c = 1; c < 4; ++c)
        kb += Verklammerungstabelle->columnWidth(c);
    Verklammerungstabelle->setFixedWidth(kb);
    mitte->addWidget(Verklammerungstabelle);
    ProtokollView = new QPlainTextEdit(FStreifen);
    ProtokollView->setObjectName(QStringLiteral("Protokoll"));
    ProtokollView->setReadOnly(true);
    ProtokollView->setFont(FDFesteSchrift());
    ProtokollView->setLineWrapMode(QPlainTextEdit::NoWrap);
    mitte->addWidget(ProtokollView, 1);
    // This row must stay the first item of the strip's layout: Anordnen fetches it with itemAt(0)
    // and casts it to QHBoxLayout without a check.
    streifen->addLayout(mitte, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    BerichtKnopf = FDKnopf(FStreifen, tr_("PDF-Bericht …"),
                           tr_("Bericht mit Eingaben, Ziegel und Klammer, Verklammerung, Flächentabelle, Hinweisen und "
                               "Rechenweg in der Druckvorschau; dort als PDF speichern oder drucken."));
    BerichtKnopf->setEnabled(false);
    SchliessenKnopf = FDSchliessenKnopf(FStreifen, tr_("Schließen"));
    knoepfe->addWidget(BerichtKnopf);
    knoepfe->addWidget(SchliessenKnopf);
    streifen->addLayout(knoepfe);
    // Seven rows in total; with a row height of 28 the strip is 196 pixels high.
    FStreifenhoehe = 5 * zeile + 2 * zeile;
    // The table comes first and the strip second. setSizes in Anordnen passes its two heights in
    // this order.
    FSplitter->addWidget(Ergebnistabelle);
    FSplitter->addWidget(FStreifen);
    untenLayout->addWidget(FSplitter, 1);
    FRechts = new QWidget(unten);
    auto* rechts = new QVBoxLayout(FRechts);
    rechts->setContentsMargins(0, 0, 0, 0);
    // Stays hidden until Anordnen moves the protocol into it.
    FRechts->hide();
    untenLayout->addWidget(FRechts);
    layout->addWidget(unten, 1);
    // A few rows at least; more scroll, so that the dialog fits a laptop screen.
    Ergebnistabelle->setMinimumHeight(std::max(40, 4 * Ergebnistabelle->verticalHeader()->defaultSectionSize()));
    ErgebnisseLeeren();

    ZiegelAktualisieren();
    auto geaendert = [this] { EingabeGeaendert(); };
    connect(Windzone, &QComboBox::currentIndexChanged, this, geaendert);
    connect(Lage, &QComboBox::currentIndexChanged, this, geaendert);
    connect(HoeheNN, &QLineEdit::textChanged, this, geaendert);
    for (QCheckBox* c : {Durchstroemung, KleinstesRechteck, Aufrunden})
        connect(c, &QCheckBox::toggled, this, geaendert);
    // k is captured by value, because the loop variable is gone by the time the handler runs.
    for (size_t k = 0; k < Varianten.size(); ++k)
        connect(Varianten[k], &QComboBox::currentIndexChanged, this, [this, k] { VarianteGewaehlt(k); });
    connect(Klammergruppe, &QComboBox::currentIndexChanged, this, [this] {
        // The test is needed here because ZiegelAktualisieren, unlike EingabeGeaendert, does not
        // look at the flag itself.
        if (FUnterdrueckt)
            return;
        ZiegelAktualisieren();
        EingabeGeaendert();
    });
    connect(BerechnenKnopf, &QPushButton::clicked, this, [this] { Berechnen(); });
    connect(BerichtKnopf, &QPushButton::clicked, this, [this] { BerichtClick(); });
    FUnterdrueckt = false;
    Anordnen();
}

// Passes the choice to WaehleWert by list name and text, then refills all boxes from FAuswahl, so
// that whatever the choice changed in the other lists is shown too.
void TWindsogSteildachForm::VarianteGewaehlt(size_t liste)
{
    if (FUnterdrueckt || liste >= FAuswahl.Listen.size())
        return;
    WaehleWert(FAuswahl, FAuswahl.Listen[liste].Name, Varianten[liste]->currentText());
    ZiegelAktualisieren();
    EingabeGeaendert();
}

// Brings the boxes, the tile data and the tile line in step with FAuswahl. Clearing and refilling
// a box emits currentIndexChanged; without the flag VarianteGewaehlt would take these steps for
// user choices and start the refill again.
void TWindsogSteildachForm::ZiegelAktualisieren()
{
    // The old state is remembered rather than reset to false, since the constructor calls this
    // method while it is still suppressing signals itself.
    const bool vorher = FUnterdrueckt;
    FUnterdrueckt = true;
    for (size_t k = 0; k < Varianten.size() && k < FAuswahl.Listen.size(); ++k) {
        const TSWListe& l = FAuswahl.Listen[k];
        QComboBox* box = Varianten[k];
        box->clear();
        box->addItems(l.Werte);
        // If the choice is not in the list, indexOf returns -1 and the box shows no selection.
        box->setCurrentIndex(int(l.Werte.indexOf(l.Wahl)));
    }
    GetZiegelDaten(FZiegel, FAuswahl, Klammergruppe->currentIndex() + 1, &FProjekt.Optionen);
    // The clamp group can be chosen only when the selection is complete and the clamp is a
    // Fachregelklammer; otherwise box and label are greyed out.
    const bool gruppe = FAuswahl.Vollstaendig && FAuswahl.Fachregelklammer;
    Klammergruppe->setEnabled(gruppe);
    KlammergruppeLabel->setEnabled(gruppe);
    ZiegelLabel->setText(FProjekt.Pl2.Geladen ? ZiegelBeschreibung(FZiegel)
                                               : tr_("Ziegel") + QStringLiteral(": ") + Translate(FZiegel.Fehler));
    FDTextFarbe(ZiegelLabel, FZiegel.Ok ? palette().color(QPalette::WindowText) : kOrange);
    FUnterdrueckt = vorher;
}

void TWindsogSteildachForm::StatusSetzen(const QString& text, const QColor& farbe)
{
    StatusLabel->setText(text);
    FDTextFarbe(StatusLabel, farbe);
}

// Invalidates the displayed result. FRechnung itself keeps the old calculation, so clearing
// FBerichtMoeglich is what keeps BerichtClick from printing numbers that no longer match the
// fields.
void TWindsogSteildachForm::EingabeGeaendert()
{
    if (FUnterdrueckt)
        return;
    FBerichtMoeglich = false;
    BerichtKnopf->setEnabled(false);
    // Berechnen disables its button when the project itself has an error. That message must stay
    // visible, so nothing is cleared here in that case.
    if (!BerechnenKnopf->isEnabled())
        return;
    ErgebnisseLeeren();
    StatusSetzen(tr_("Eingabe geändert – bitte Berechnen"), palette().color(QPalette::Disabled, QPalette::WindowText));
    ProtokollView->clear();
}

// Clearing the contents also deletes the row labels of the clamp table, so column 0 is written
// again. The headers stay, and the result table keeps one blank row.
void TWindsogSteildachForm::ErgebnisseLeeren()
{
    Ergebnistabelle->clearContents();
    Ergebnistabelle->setRowCount(1);
    Verklammerungstabelle->clearContents();
    for (int r = 0; r < 5; ++r)
        Zelle(Verklammerungstabelle, r, 0, tr_(kKlammerZeilen[r]));
}

// Works from the widgets and FZiegel to FRechnung and back to the widgets. The report is locked
// first, so each early return leaves it locked; only a complete run opens it again.
void TWindsogSteildachForm::Berechnen()
{
    FBerichtMoeglich = false;
    BerichtKnopf->setEnabled(false);
    const QString nichtGerechnet = tr_("Nicht gerechnet");
    if (!FProjekt.Fehler.isEmpty()) {
        // No input in the dialog changes FProjekt, so another attempt would fail in the same way
        // and the button is switched off for good. The input line then shows the project presets,
        // not the fields.
        BerechnenKnopf->setEnabled(false);
        const QString f = Translate(FProjekt.Fehler);
        StatusSetzen(nichtGerechnet + QStringLiteral(" – ") + f, kRot);
        EingabenLabel->setText(EingabenBeschreibung(FProjekt, FZiegel, GetEingabenAusProjekt(FProjekt.Optionen)));
        ProtokollView->setPlainText(QStringLiteral("WINDSOG STEILDACH\n\n") + nichtGerechnet + QStringLiteral(": ") + f +
                                    QLatin1Char('.'));
        return;
    }
    qint32 hoehe = 0;
    // Returns before anything is cleared or calculated, so the user can correct the height and
    // press the button again.
    if (!HoeheLesen(HoeheNN->text(), hoehe)) {
        JournalMessageDlg(tr_("Bitte bei Höhe über NN eine ganze Zahl ab 0 eingeben."), TMsgDlgType::mtInformation,
                          mbOK);
        return;
    }
    TSWEingaben e;
    e.Windzone = Windzone->currentIndex() + 1;
    e.Lage = Lage->currentIndex();
    e.HoeheNN = hoehe;
    e.Durchstroemungshemmend = Durchstroemung->isChecked();
    e.KleinstesRechteck = KleinstesRechteck->isChecked();
    e.Aufrunden = Aufrunden->isChecked();
    ErgebnisseLeeren();
    EingabenLabel->setText(EingabenBeschreibung(FProjekt, FZiegel, e));
    // A tile problem can be solved by another variant, so the button stays enabled, unlike after a
    // project error.
    if (!FZiegel.Ok) {
        const QString f = Translate(FZiegel.Fehler);
        StatusSetzen(nichtGerechnet + QStringLiteral(" – ") + f, kOrange);
        ProtokollView->setPlainText(QStringLiteral("WINDSOG STEILDACH\n\n") + nichtGerechnet + QStringLiteral(": ") + f +
                                    QLatin1Char('.'));
        return;
    }
    {
        // The inner block ends the hourglass as soon as the calculation is done, before the
        // widgets are filled.
        const TSanduhr sanduhr;
        RechneSteildach(FRechnung, FProjekt, FZiegel, e);
    }
    EingabenLabel->setText(EingabenBeschreibung(FProjekt, FZiegel, e));
    // Zustand 0 is shown in green, 1 in orange and other values in red.
    StatusSetzen(FRechnung.Status, FRechnung.Zustand == 0 ? kGruen : FRechnung.Zustand == 1 ? kOrange : kRot);
    // One blank row follows the last line, so 12 lines make 13 rows, and a result without lines
    // still shows one.
    Ergebnistabelle->setRowCount(int(FRechnung.Zeilen.size()) + 1);
    for (size_t r = 0; r < FRechnung.Zeilen.size(); ++r)
        for (int c = 0; c < 7; ++c)
            Zelle(Ergebnistabelle, int(r), c, FRechnung.Zeilen[r].value(c));
    if (FRechnung.Zusammenfassung)
        for (int r = 0; r < 5 && size_t(r) < FRechnung.Verklammerung.size(); ++r)
            for (int c = 1; c < 4; ++c)
                Zelle(Verklammerungstabelle, r, c, FRechnung.Verklammerung[size_t(r)].value(c));
    ProtokollView->setPlainText(FRechnung.Protokoll);
    // Both conditions are needed: a run that calculated but has no summary leaves nothing for the
    // clamping part of the report.
    FBerichtMoeglich = FRechnung.Gerechnet && FRechnung.Zusammenfassung;
    BerichtKnopf->setEnabled(FBerichtMoeglich);
}

void TWindsogSteildachForm::BerichtClick()
{
    // The button is disabled in this state, but the method is public and can be called without it.
    if (!FBerichtMoeglich) {
        JournalMessageDlg(tr_("Kein Bericht: bitte zuerst „Berechnen“."), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    const TModalResult antwort =
        JournalMessageDlg(tr_("Den Rechenweg (Protokoll mit Normstellen) als Anhang an den Bericht hängen?") +
                              QStringLiteral("\r\n") + tr_("Ohne Anhang ist der Bericht deutlich kürzer."),
                          TMsgDlgType::mtConfirmation, mbYesNoCancel);
    // Cancelling the question or closing its window ends the command; "no" still prints, just
    // without the appendix.
    if (antwort != mrYes && antwort != mrNo)
        return;
    const bool mitRechenweg = antwort == mrYes;
    // The callback captures by reference, including a local variable, so it must not be called
    // after this method has returned.
    FDBerichtVorschau(
        [&](TPagePrinter& drucker, const QString& name) {
            DruckeBerichtSteildach(drucker, FProjekt, FRechnung, name, mitRechenweg);
        },
        tr_("Windsog Steildach"), QStringLiteral("Windsog_Steildach"));
}

// The splitter and the table viewport get their final sizes when the window is shown, so the
// layout is worked out once more here.
void TWindsogSteildachForm::showEvent(QShowEvent* event)
{
    TNoxBaseForm::showEvent(event);
    Anordnen();
}

void TWindsogSteildachForm::resizeEvent(QResizeEvent* event)
{
    TNoxBaseForm::resizeEvent(event);
    Anordnen();
}

// Chooses between two arrangements by window width and then distributes heights and columns. It is
// repeated at each resize, so it must give the same result when nothing has changed.
void TWindsogSteildachForm::Anordnen()
{
    // Covers calls that arrive before the constructor has created the splitter.
    if (!FSplitter)
        return;
    // Wide enough: the protocol stands at the right edge, the strip keeps its height.
    const bool rechts = width() >= FTabellenbreite + 480;
    auto* mitte = static_cast<QHBoxLayout*>(FStreifen->layout()->itemAt(0)->layout());
    // The current parent tells where the protocol is, so it is moved only when the arrangement
    // changes. Adding it to the other layout also gives it the new parent, which the next call
    // tests.
    if (rechts && ProtokollView->parentWidget() != FRechts) {
        FRechts->layout()->addWidget(ProtokollView);
        FRechts->show();
    } else if (!rechts && ProtokollView->parentWidget() != FStreifen) {
        mitte->addWidget(ProtokollView, 1);
        FRechts->hide();
    }
    if (rechts)
        FRechts->setFixedWidth(std::max(100, width() - FTabellenbreite - 24));
    const int gesamt = FSplitter->height();
    // With the protocol inside, the strip takes 45 percent of the height but not less than its
    // fixed height: of 600 pixels it gets 270. With the protocol on the right, the fixed height is
    // enough.
    const int streifen = rechts ? FStreifenhoehe : std::max(FStreifenhoehe, gesamt * 45 / 100);
    if (gesamt > 0)
        FSplitter->setSizes({std::max(40, gesamt - streifen), streifen});
    // All columns keep their widths; the last takes what is left.
    int andere = 0;
    // Adds up the columns except the last. Writing c + 1 < size avoids an unsigned underflow if
    // the list is empty.
    for (size_t c = 0; c + 1 < FSpaltenbreiten.size(); ++c)
        andere += FSpaltenbreiten[c];
    const int rest = Ergebnistabelle->viewport()->width() - andere;
    // If the other columns take 700 of 860 visible pixels, the last gets 160, unless its own
    // minimum is larger.
    Ergebnistabelle->setColumnWidth(6, std::max(FSpaltenbreiten.back(), rest));
}

// Tests the cheap conditions first and loads the project only when a building exists and the given
// face is not a flat roof. A null face is allowed and means no face was selected.
void ShowWindsogSteildach(TFlaeche* flaeche)
{
    bool gebaeude = false;
    if (AktuellesProjekt)
        for (int i = 0; i < AktuellesProjekt->Count() && !gebaeude; ++i)
            gebaeude = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)) != nullptr;
    if (!gebaeude) {
        JournalMessageDlg(tr_("Sie müssen dem Projekt zunächst ein Gebäude hinzufügen um eine Windsogberechnung "
                              "durchführen zu können!"),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (flaeche && flaeche->Typ == ftFlachdach) {
        JournalMessageDlg(FlachdachMeldung(), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // Declared first and therefore destroyed last: the form, the corner order guard and the
    // project are gone before the pool is released.
    const TPoolFreigabe freigabe;
    TSWProjekt projekt;
    // Takes its share of the pointer before loading, so that a load that throws halfway is undone
    // too. Loading has to fill this same object; one put in its place would not be restored by
    // this guard.
    const TEckenfolgeZurueck zurueck{projekt.Eckenfolge};
    try {
        // Lives inside the try block, so the hourglass is gone before the handler opens its
        // message.
        const TSanduhr sanduhr;
        if (SWLadeProjektHook)
            SWLadeProjektHook(projekt);
        else
            LadeSWProjekt(projekt);
    } catch (const std::exception& e) {
        // The program's own Exception class can name its concrete type; other standard exceptions
        // are shown as "Exception".
        const auto* ex = dynamic_cast<const Exception*>(&e);
        JournalMessageDlg(tr_("Abbruch!") + QStringLiteral("\r\n") +
                              tr_("Bei der Windsogberechnung ist ein Fehler aufgetreten") + QStringLiteral("\r\n") +
                              QStringLiteral("%1 (%2)").arg(FDFehlertext(e),
                                                            ex ? ex->ClassName() : QStringLiteral("Exception")),
                          TMsgDlgType::mtWarning, mbOK);
        return;
    }
    if (projekt.AnzahlSteildachflaechen == 0 && projekt.AnzahlFlachdachflaechen > 0) {
        JournalMessageDlg(FlachdachMeldung(), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    TWindsogSteildachForm form(projekt, QApplication::activeWindow());
    // Calculates before the window opens, so the user sees a result for the preset values or the
    // reason why there is none.
    form.Berechnen();
    if (SWDialogHook)
        SWDialogHook(form);
    form.exec();
}
