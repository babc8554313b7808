/*
 * Builds the input form for tapered insulation, runs the calculation on its values and hands the
 * result on as a short summary, a text report and a print preview. One table of rows drives the
 * form: its index is at once the field number, the grid row and the index into the edits, so
 * display, reading and colouring all rely on its order. Values travel from the stored input into
 * the controls, are read back into a fresh input record, and are stored and calculated only if all
 * numbers are valid. Each run keeps its input and result in the form, and the print preview is
 * made from that pair, not from what the fields hold at that moment.
 */
#include "flatroof/ui/gefaelledaemmungdlgu.h"

#include "flatroof/fdgefaelleberichtu.h"
#include "flatroof/berichtpdfu.h"
#include "flatroof/fdplattenplanu.h"
#include "flatroof/ui/fddialoghilfen.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/SafeSave.h"
#include "foundation/Sanduhr.h"
#include "foundation/SysUtils.h"
#include "foundation/UserIniU.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

// Both hooks start out empty, and an empty std::function throws when called, so each caller tests
// its hook first.
std::function<void(TGefaelledaemmungForm&)> GefaelleDialogHook;
std::function<QString(QWidget*, const QString&, const QString&, const QString&)> GefaelleTextDateiHook;

const QColor TGefaelledaemmungForm::Vorbelegt = QColor(255, 255, 192);

namespace {

// Takes the literal as UTF-8, which the umlauts and symbols in the texts below need, and gives
// back its translation. The underscore keeps it apart from the tr that every QObject class
// inherits and that would be found first inside the form's methods.
QString tr_(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

// Decides which control the constructor builds for a row. Only a Zahl row gets an entry in Edits;
// for the other two kinds that entry stays null.
enum TArt { Zahl, Liste, Haken };

// One input row. Wert points to the member of TE4Eingabe that the edit shows and fills; it is null
// for lists and check boxes and must not be applied there. Stellen is handed to ZahlTextKurz when
// the number is displayed.
struct TZeile {
    const char* Beschriftung;
    const char* Hinweis;
    TArt Art;
    int Stellen;
    double TE4Eingabe::*Wert; // numbers only
};

const char* const HinweisLaenge =
    "Angabe des Plattensystems (Plattenmaß in x). Projektangabe, wird mit „Berechnen“ im Projekt gespeichert. "
    "Vorbelegt mit 1000 mm, solange im Projekt kein Plattenmaß steht - bitte das Maß des Herstellers eintragen. "
    "Leer = nicht angegeben.";
const char* const HinweisBreite =
    "Angabe des Plattensystems (Plattenmaß in y). Projektangabe, wird mit „Berechnen“ im Projekt gespeichert. "
    "Vorbelegt mit 1000 mm, solange im Projekt kein Plattenmaß steht - bitte das Maß des Herstellers eintragen. "
    "Leer = nicht angegeben.";

// The fourteen rows in the order of TGefaelleFeld.
const TZeile Zeilen[GefaelleFeldAnzahl] = {
    {"Plattenlänge in mm *", HinweisLaenge, Zahl, 1, &TE4Eingabe::PlattenLaenge},
    {"Plattenbreite in mm *", HinweisBreite, Zahl, 1, &TE4Eingabe::PlattenBreite},
    {"Plattengefälle in % *", "Gefälle der Keilplatten. Projektangabe, wird im Projekt gespeichert. Leer = nicht "
                              "angegeben.",
     Zahl, 3, &TE4Eingabe::Gefaelle},
    {"Gefälle über Länge/Breite",
     "Welche Seite der Platte das Gefälle trägt, gibt der Hersteller vor. Keine Vorgabe. Wird an der "
     "Flachdachfläche gespeichert.",
     Liste, 0, nullptr},
    {"Kantenausbildung",
     "Stumpf gestoßen oder Stufenfalz/Nut-Feder. Geht in die Prüfregel 7 ein. Wird an der Flachdachfläche "
     "gespeichert.",
     Liste, 0, nullptr},
    {"Bemessungswert λ in W/(mK) *",
     "Bemessungswert der Wärmeleitfähigkeit der Gefälledämmung, gilt auch für die Grunddämmung. Pflicht für den "
     "U-Wert, keine Vorgabe. Projektangabe (Plattensystem), wird im Projekt gespeichert.",
     Zahl, 4, &TE4Eingabe::Lambda},
    {"R der übrigen Schichten in m²K/W *",
     "Summe der Wärmedurchlasswiderstände der übrigen Schichten des Aufbaus, ohne die Gefälledämmung (R_si und "
     "R_se setzt das Programm selbst an). 0 = keine. Leer = nicht angegeben: kein U-Wert. Der U-Wert gilt für den "
     "eingegebenen Schichtaufbau und ist kein Nachweis nach dem Gebäudeenergiegesetz (GEG).",
     Zahl, 4, &TE4Eingabe::RUebrige},
    {"Anfangsdicke d_Anfang in mm *", "Dicke der dünnsten Gefälleplatte am Tiefpunkt. Vorgabe 30 mm.", Zahl, 1,
     &TE4Eingabe::DickeAnfang},
    {"Grunddämmung als eigene Lage, Dicke in mm", "Ebene Dämmlage unter der Gefällelage. Leer = keine Grunddämmung.",
     Zahl, 1, &TE4Eingabe::DickeGrund},
    {"Verlegestart am Gully", "Plattenraster beginnt am ersten Gully (Vorgabe an).", Haken, 0, nullptr},
    {"Gully bis 50 mm auf den Plattenknoten setzen (bestätigt)",
     "Gullys, die bis 50 mm neben einem Plattenknoten liegen, werden nur mit dieser Bestätigung auf den Knoten "
     "gesetzt; die Verschiebung steht im Protokoll.",
     Haken, 0, nullptr},
    {"Rohdichte in kg/m³",
     "Rohdichte der Gefälledämmung für das Gewicht (Bestellvolumen × Rohdichte). Vorgabe 30 kg/m³ für EPS. Wird an "
     "der Flachdachfläche gespeichert. Leer = nicht angegeben: kein Gewicht.",
     Zahl, 2, &TE4Eingabe::Rohdichte},
    {"Tiefpunkt-Streifen entlang der Kehle, Breite in m",
     "Flacher Streifen auf der Höhe des Tiefpunkts über die ganze Länge jeder Kehle, die Kehle in der Mitte. Die "
     "Gefälleplatten schließen beidseits an den Streifen an. Vorgabe 0,10 m. Leer oder 0 = kein Streifen. Wird an "
     "der Flachdachfläche gespeichert.",
     Zahl, 3, &TE4Eingabe::StreifenBreite},
    {"Grundplatte am Einzelgully, Kantenlänge in m",
     "Flache Grundplatte auf der Höhe des Tiefpunkts um jeden Gully, der auf keiner Kehle liegt, der Gully in der "
     "Mitte. Die Gefälleplatten schließen ringsum an. Vorgabe 0,50 m. Leer oder 0 = keine Grundplatte. Wird an der "
     "Flachdachfläche gespeichert.",
     Zahl, 3, &TE4Eingabe::Grundplatte},
};

// The order in which the numbers are read; R comes last, with its flag.
constexpr TGefaelleFeld Leseordnung[] = {gdfPlattenLaenge, gdfPlattenBreite, gdfGefaelle,   gdfLambda,     gdfDickeAnfang,
                                         gdfDickeGrund,    gdfRohdichte,     gdfStreifenBreite, gdfGrundplatte};

// Builds the short result for the label beside the inputs. It is called only for a run with Ok
// set. Thicknesses are held in metres and shown in millimetres, so 0.125 becomes 125.
QString Ergebnistext(const TE4Ergebnis& r)
{
    const QString nl = QStringLiteral("\r\n");
    const QString ein = QStringLiteral("  ");
    QString t;
    // Appends one block of area, mean thickness and volume. The block is written twice because the
    // roof area and the board area are separate reference areas, each with its own mean.
    const auto bezug = [&](const char* wort, const TGSVolumenbezug& v) {
        t += tr_(wort) + FDFloatToStr(v.Flaeche, 2) + QStringLiteral(" m²:") + nl;
        t += ein + tr_("mittlere Dicke ") + FDFloatToStr(v.DickeMittel * 1000, 1) + QStringLiteral(" mm") + nl;
        t += ein + tr_("Volumen ") + FDFloatToStr(v.Volumen, 2) + QStringLiteral(" m³") + nl;
    };
    bezug("bezogen auf Dachfläche ", GetVolumenDachflaeche(r.GAErgebnis));
    bezug("bezogen auf Plattenfläche ", GetVolumenPlattenflaeche(r.Schnittliste));
    t += tr_("größte Dicke ") + FDFloatToStr(r.GAErgebnis.DickeMax * 1000, 1) + QStringLiteral(" mm") + nl;
    t += tr_("Bestellvolumen ") + FDFloatToStr(r.Schnittliste.Bestellvolumen, 2) + QStringLiteral(" m³");
    // The weight is added to the order volume line only if the run produced one; the line end
    // follows in either case.
    if (r.Bauphysik.MitGewicht)
        t += QStringLiteral(", ") + FDFloatToStr(r.Bauphysik.Gewicht, 0) + QStringLiteral(" kg");
    t += nl;
    if (r.UWertOk)
        t += tr_("U-Wert keilweise ") + FDFloatToStr(r.UWert.UGes, 4) + QStringLiteral(" W/(m²K)") + nl +
             tr_("(eingegebener Schichtaufbau,") + nl + tr_("kein GEG-Nachweis)");
    else
        t += tr_("U-Wert nicht berechnet (Pflichtangabe fehlt)");
    return t;
}

} // namespace

// Builds the controls from the row table, fills them, tints the prefilled ones and connects the
// signals last. The order matters: the controls must exist before ZeigeE4Eingabe writes to them,
// and filling them before the connections are made triggers no handler. Flaeche is only borrowed
// and has to outlive the form.
TGefaelledaemmungForm::TGefaelledaemmungForm(TFlaeche* flaeche, QWidget* parent)
    : TNoxBaseForm(parent), Flaeche(flaeche)
{
    SetTranslated(); // every text below is translated as it is set
    QVBoxLayout* layout =
        FDDialogRahmen(*this, QStringLiteral("GefaelledaemmungForm"), tr_("Gefälledämmung"), QSize(980, 760));
    const QFontMetrics fm(font());

    auto* oben = new QWidget(this);
    oben->setObjectName(QStringLiteral("PanelOben"));
    QStringList beschriftungen;
    for (const TZeile& z : Zeilen)
        beschriftungen << tr_(z.Beschriftung);
    QGridLayout* raster = FDEingabeRaster(oben, beschriftungen);
    raster->setVerticalSpacing(2);
    // One minimum height for all rows, taken from the font, so that rows with a check box are
    // spaced like those with an edit.
    const int zeile = fm.height() + 8;
    // Here i is the table index, the TGefaelleFeld value and the grid row in one. A row inserted
    // in the table without the matching enum value would shift every field after it.
    for (int i = 0; i < GefaelleFeldAnzahl; ++i) {
        const TZeile& z = Zeilen[i];
        auto* l = new QLabel(tr_(z.Beschriftung), oben);
        l->setToolTip(tr_(z.Hinweis));
        QWidget* feld = nullptr;
        switch (z.Art) {
        case Zahl:
            Edits[i] = new QLineEdit(oben);
            Edits[i]->setFixedWidth(90);
            feld = Edits[i];
            break;
        case Liste: {
            auto* box = new QComboBox(oben);
            box->setEditable(false);
            box->setFixedWidth(200);
            // The position of an entry is the enum value it stands for: LeseE4Eingabe casts the
            // current index straight back. The three texts must therefore stay in enum order.
            for (int k = 0; k < 3; ++k)
                box->addItem(Translate(i == gdfGefaelleUeber ? GAGefaelleUeberText[k] : E4KanteText[k]));
            (i == gdfGefaelleUeber ? GefaelleUeberBox : KanteBox) = box;
            // The conditional above yields the member pointer itself, so the box is stored in one
            // of the two members. Any list row other than gdfGefaelleUeber would land in KanteBox,
            // so a third list needs its own case here.
            feld = box;
            break;
        }
        case Haken: {
            // Chosen as for the lists: every check box row other than gdfVerlegestart is stored in
            // FangBox.
            auto* box = new QCheckBox(oben);
            (i == gdfVerlegestart ? VerlegestartBox : FangBox) = box;
            feld = box;
            break;
        }
        }
        // The names run from Feld0 to Feld13, following the row index, so they change when rows
        // are reordered.
        feld->setObjectName(QStringLiteral("Feld%1").arg(i));
        feld->setToolTip(tr_(z.Hinweis));
        l->setBuddy(feld);
        raster->addWidget(l, i, 0);
        raster->addWidget(feld, i, 1, Qt::AlignLeft);
        raster->setRowMinimumHeight(i, zeile);
    }
    BerechnenButton = FDKnopf(oben, tr_("Berechnen"));
    BerechnenButton->setDefault(true);
    BerechnenButton->setAutoDefault(true);
    raster->addWidget(BerechnenButton, 0, 2, Qt::AlignTop | Qt::AlignLeft);
    ErgebnisLabel = new QLabel(oben);
    QFont fett = ErgebnisLabel->font();
    fett.setBold(true);
    ErgebnisLabel->setFont(fett);
    ErgebnisLabel->setWordWrap(true);
    ErgebnisLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Spans rows 1 to 8 of the third column. Row 0 holds the button and row 9, gdfVerlegestart,
    // the plan check box, so the label just fills the gap between them; a new row above
    // gdfVerlegestart calls for a larger span.
    raster->addWidget(ErgebnisLabel, 1, 2, 8, 1);
    PlanBox = new QCheckBox(tr_("Plattenplan im CAD zeigen"), oben);
    PlanBox->setToolTip(tr_("Zeigt den Plattenplan dieser Rechnung in der Gesamt- und Detailansicht (Farbe und Zahl: "
                            "größte Dicke der Platte). Gleiche Ebene wie Ansicht > Anzeigen > Plattenplan "
                            "Gefälledämmung."));
    // Takes over the current state of the shared switch. The toggled signal is not connected yet,
    // so this does not run PlattenplanClick.
    PlanBox->setChecked(GefaelleAnzeige);
    raster->addWidget(PlanBox, gdfVerlegestart, 2);
    raster->setColumnStretch(2, 1);
    Fussnote = new QLabel(tr_("* Pflichtangabe, leer = nicht angegeben. Plattenmaß, -gefälle und λ gelten für das "
                              "ganze Projekt, die übrigen Angaben für diese Flachdachfläche."),
                          oben);
    Fussnote->setWordWrap(true);
    // The first grid row after the inputs, across all three columns.
    raster->addWidget(Fussnote, GefaelleFeldAnzahl, 0, 1, 3);
    layout->addWidget(oben);

    BerichtMemo = new QPlainTextEdit(this);
    BerichtMemo->setObjectName(QStringLiteral("Bericht"));
    BerichtMemo->setReadOnly(true);
    BerichtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BerichtMemo->setFont(FDFesteSchrift());
    layout->addWidget(BerichtMemo, 1);

    auto* unten = new QHBoxLayout;
    StandardButton = FDKnopf(this, tr_("Als Standard speichern"),
                           tr_("Speichert die Eingaben als Deine Vorbelegung. Ein Projekt ohne Plattenangaben und eine "
                               "neue Flachdachfläche werden damit vorbelegt. Bitte je Projekt prüfen."));
    PdfButton = FDKnopf(this, tr_("PDF-Bericht …"),
                      tr_("Bericht mit Daten, Schnittliste, Zusammenfassung und Bauphysik, Gefälledämmplan und "
                          "Entwässerungsgebieten in der Druckvorschau; dort als PDF speichern oder drucken."));
    KopierenButton = FDKnopf(this, tr_("Kopieren"));
    TextButton = FDKnopf(this, tr_("Speichern als .txt …"));
    SchliessenButton = FDSchliessenKnopf(this, tr_("Schließen"));
    unten->addWidget(StandardButton);
    unten->addStretch(1);
    unten->addWidget(PdfButton);
    unten->addWidget(KopierenButton);
    unten->addWidget(TextButton);
    unten->addWidget(SchliessenButton);
    layout->addLayout(unten);

    // The stored values, then the personal defaults where the project and
    // the flat roof have none of their own.
    TE4Eingabe e;
    LadeE4EingabeMitPlattenvorgabe(e, Flaeche);
    // Personal defaults are a convenience: if reading them throws, the form still opens and no
    // field is marked as prefilled.
    try {
        const TUserIniFile ini;
        FVorbelegt = LadeGefaelleStandard(ini, e, Flaeche);
    } catch (const std::exception&) {
        FVorbelegt = {};
    }
    ZeigeE4Eingabe(e);
    bool irgendeins = false;
    // Tints the fields whose value came from the personal defaults. Check boxes are left out, so
    // defaults that touch only check boxes lead neither to a tint nor to the extra footnote.
    for (int i = 0; i < GefaelleFeldAnzahl; ++i) {
        if (!FVorbelegt[size_t(i)] || Zeilen[i].Art == Haken)
            continue;
        irgendeins = true;
        QWidget* w = Steuerelement(i);
        if (Zeilen[i].Art == Liste) {
            // A closed list draws its face from the style, not the palette.
            w->setStyleSheet(QStringLiteral("QComboBox { background-color: rgb(%1, %2, %3); }")
                                 .arg(Vorbelegt.red())
                                 .arg(Vorbelegt.green())
                                 .arg(Vorbelegt.blue()));
        } else {
            // Changes a copy of the edit's own palette, so only the background role differs and
            // the other colours stay as they were.
            QPalette p = w->palette();
            p.setColor(QPalette::Base, Vorbelegt);
            w->setPalette(p);
        }
    }
    // The explanation of the yellow appears only if at least one field really is yellow.
    if (irgendeins)
        Fussnote->setText(Fussnote->text() + QLatin1Char('\n') +
                          tr_("Gelb hinterlegte Felder sind vorbelegte Werte aus Deinem Standard - bitte für dieses "
                              "Projekt prüfen."));

    connect(BerechnenButton, &QPushButton::clicked, this, &TGefaelledaemmungForm::BerechnenClick);
    connect(PlanBox, &QCheckBox::toggled, this, &TGefaelledaemmungForm::PlattenplanClick);
    connect(StandardButton, &QPushButton::clicked, this, &TGefaelledaemmungForm::SpeichereGefaelleStandardClick);
    connect(KopierenButton, &QPushButton::clicked, this, &TGefaelledaemmungForm::GefaelleKopierenClick);
    connect(TextButton, &QPushButton::clicked, this, &TGefaelledaemmungForm::SpeichernAlsTextClick);
    connect(PdfButton, &QPushButton::clicked, this, &TGefaelledaemmungForm::GefaellePdfClick);
}

// Nothing to release by hand: the widgets are deleted by their Qt parents, and Flaeche does not
// belong to the form.
TGefaelledaemmungForm::~TGefaelledaemmungForm() = default;

// Maps a field number to its control. The four fields without an edit are named one by one; any
// other number indexes Edits unchecked, so feld must lie between 0 and GefaelleFeldAnzahl - 1.
QWidget* TGefaelledaemmungForm::Steuerelement(int feld) const
{
    switch (feld) {
    case gdfGefaelleUeber: return GefaelleUeberBox;
    case gdfKante: return KanteBox;
    case gdfVerlegestart: return VerlegestartBox;
    case gdfFangBestaetigt: return FangBox;
    default: return Edits[feld];
    }
}

// Writes an input record into the controls and is the counterpart of LeseE4Eingabe. It stores
// nothing and starts no calculation.
void TGefaelledaemmungForm::ZeigeE4Eingabe(const TE4Eingabe& e)
{
    // The null test skips lists and check boxes, whose Wert is null as well. R is left to the
    // statement below because its text also depends on RUebrigeAngegeben.
    for (int i = 0; i < GefaelleFeldAnzahl; ++i)
        if (Edits[i] && i != gdfRUebrige)
            Edits[i]->setText(ZahlTextKurz(e.*Zeilen[i].Wert, Zeilen[i].Stellen));
    // A given R of 0 shows "0"; not given stays empty.
    Edits[gdfRUebrige]->setText(!e.RUebrigeAngegeben ? QString()
                               : e.RUebrige > 0     ? ZahlTextKurz(e.RUebrige, Zeilen[gdfRUebrige].Stellen)
                                                    : QStringLiteral("0"));
    // Caps the index at 2, the last entry, so a larger stored value selects that entry instead of
    // clearing the selection.
    GefaelleUeberBox->setCurrentIndex(std::min<int>(e.GefaelleUeber, 2));
    KanteBox->setCurrentIndex(std::min<int>(e.Kante, 2));
    VerlegestartBox->setChecked(e.VerlegestartAmGully);
    FangBox->setChecked(e.FangBestaetigt);
}

// Collects everything in a local record and assigns it to the parameter only at the end, so the
// caller's record is unchanged when false is returned.
bool TGefaelledaemmungForm::LeseE4Eingabe(TE4Eingabe& eingabe)
{
    TE4Eingabe e;
    // Starts from the stored input, so that members of the record without a control in this form
    // keep their stored values when the record is saved again.
    LadeE4Eingabe(e, Flaeche);
    bool gut = true;
    for (TGefaelleFeld f : Leseordnung) {
        double w = 0;
        bool leer = false;
        // The call stands to the left of &&, so every field is still parsed after an earlier one
        // has failed. One message then covers all invalid fields.
        gut = LeseZahlLeer(Edits[f]->text(), w, leer) && gut;
        e.*Zeilen[f].Wert = w;
    }
    // R is read apart from the loop because its empty flag is kept: an empty field means not
    // given, while a typed 0 means there are no further layers. Both carry the number 0, so only
    // RUebrigeAngegeben tells them apart.
    double r = 0;
    bool rLeer = false;
    gut = LeseZahlLeer(Edits[gdfRUebrige]->text(), r, rLeer) && gut;
    if (!gut) {
        JournalMessageDlg(tr_("Bitte Zahlen ab 0 eingeben oder das Feld leer lassen."), TMsgDlgType::mtInformation,
                          mbOK);
        return false;
    }
    e.RUebrige = r;
    e.RUebrigeAngegeben = !rLeer;
    // A combo box without a selection reports index -1; the clamp turns that into 0 before the
    // cast to the enum.
    e.GefaelleUeber = TGAGefaelleUeber(std::clamp(GefaelleUeberBox->currentIndex(), 0, 2));
    e.Kante = TE4Kante(std::clamp(KanteBox->currentIndex(), 0, 2));
    e.VerlegestartAmGully = VerlegestartBox->isChecked();
    e.FangBestaetigt = FangBox->isChecked();
    eingabe = e;
    return true;
}

// The one path in this form that stores the inputs. With an invalid number it stops before
// storing, and the previous result stays on display.
void TGefaelledaemmungForm::BerechnenClick()
{
    TE4Eingabe e;
    if (!LeseE4Eingabe(e))
        return;
    SpeichereE4Eingabe(Flaeche, e);
    BerechneUndZeige(e);
}

// Calculates and refreshes the label and the report without storing the input. That is why
// ShowGefaelledaemmung can use it for the first run without changing the project.
void TGefaelledaemmungForm::BerechneUndZeige(const TE4Eingabe& e)
{
    TFDProtokoll protokoll;
    TE4Ergebnis r;
    {
        // The inner block limits the hourglass to the calculation; its destructor ends it before
        // the display is updated.
        const TSanduhr sanduhr;
        CalcGefaelledaemmung(r, Flaeche, e, &protokoll);
    }
    // Called before Ok is looked at, so the result of a failed run is passed on as well and takes
    // its turn like any other.
    MerkePlanErgebnis(Flaeche, e, r);
    // Input and result are replaced together, because GefaellePdfClick prints them as a pair.
    Eingabe = e;
    Ergebnis = r;
    // Says only that a run took place, not that it succeeded; a user of Ergebnis has to test Ok
    // too.
    Gerechnet = true;
    if (r.Ok) {
        // Errors outrank warnings: one error and three warnings give red, two warnings alone give
        // amber, and neither gives green.
        const QColor farbe = r.AnzahlFehler >= 1     ? QColor(255, 0, 0)
                             : r.AnzahlWarnungen >= 1 ? QColor(192, 128, 0)
                                                      : QColor(0, 128, 0);
        FDTextFarbe(ErgebnisLabel, farbe);
        ErgebnisLabel->setText(Ergebnistext(r));
    } else {
        FDTextFarbe(ErgebnisLabel, QColor(255, 0, 0));
        ErgebnisLabel->setText(tr_("Nicht gerechnet: ") + Translate(r.Meldung));
    }
    // The report is built for a failed run too, together with the log, so the memo belongs to the
    // same run as the label.
    QString text;
    BuildGefaelledaemmungText(text, e, r, &protokoll);
    BerichtMemo->setPlainText(text);
    // Puts the cursor at the start so that the report is shown from its first line.
    BerichtMemo->moveCursor(QTextCursor::Start);
}

// Writes the shared switch that the constructor reads, so the choice outlives this dialog and is
// found again when it is next opened.
void TGefaelledaemmungForm::PlattenplanClick()
{
    GefaelleAnzeige = PlanBox->isChecked();
}

// Saves what the fields hold now, whether or not it has been calculated. Project and flat roof are
// not written here.
void TGefaelledaemmungForm::SpeichereGefaelleStandardClick()
{
    TE4Eingabe e;
    if (!LeseE4Eingabe(e))
        return;
    try {
        TUserIniFile ini;
        SchreibeGefaelleStandard(ini, e);
        // Inside the try block, so a failure to write the file is reported as well; the success
        // message is reached only after this call has returned.
        ini.UpdateFile();
    } catch (const std::exception& ex) {
        JournalMessageDlg(tr_("Die Vorbelegung konnte nicht gespeichert werden:") + QLatin1Char(' ') + FDFehlertext(ex),
                          TMsgDlgType::mtWarning, mbOK);
        return;
    }
    JournalMessageDlg(tr_("Die Eingaben sind als Deine Vorbelegung gespeichert. Ein Projekt ohne Plattenangaben und "
                          "eine neue Flachdachfläche werden damit vorbelegt."),
                      TMsgDlgType::mtInformation, mbOK);
}

// Copies the whole report, whatever part of it is selected.
void TGefaelledaemmungForm::GefaelleKopierenClick()
{
    QApplication::clipboard()->setText(BerichtMemo->toPlainText());
}

// First reduces all line ends to a single LF and only then expands them. For example,
// "a\r\nb\rc\n" becomes "a\nb\nc\n" and then "a\r\nb\r\nc\r\n". Expanding at once would turn an
// existing CR LF into CR CR LF.
QByteArray GefaelleTextBytes(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return QByteArrayLiteral("\xEF\xBB\xBF") + t.toUtf8();
}

// Saves the report as it stands in the memo, that is, the text of the last run and not the values
// typed since.
void TGefaelledaemmungForm::SpeichernAlsTextClick()
{
    const QString titel = tr_("Gefälledämmung als Text speichern");
    const QString filter = tr_("Textdatei") + QStringLiteral(" (*.txt)");
    // Without an open project the name is passed as an empty string, so the export does not depend
    // on one.
    const QString vorschlag = GetBerichtDateiname(AktuellesProjekt ? AktuellesProjekt->Name : QString(),
                                                  QStringLiteral("Gefälledämmung"), QStringLiteral(".txt"));
    QString datei;
    if (GefaelleTextDateiHook) {
        datei = GefaelleTextDateiHook(this, titel, filter, vorschlag);
    } else {
        QFileDialog dlg(this, titel, vorschlag, filter);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // Added by the dialog when the typed name has no extension: "Plan" becomes "Plan.txt".
        dlg.setDefaultSuffix(QStringLiteral("txt"));
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            datei = dlg.selectedFiles().constFirst();
    }
    // Reached with an empty name after a cancel, from the hook or from the dialog alike; it ends
    // the command without a message.
    if (datei.isEmpty())
        return;
    try {
        // The memo returns its text with bare LF line ends, so the conversion to CR LF has to take
        // place here.
        SaveFileAtomically(datei, GefaelleTextBytes(BerichtMemo->toPlainText()));
    } catch (const std::exception& ex) {
        JournalMessageDlg(tr_("Speichern nicht möglich: ") + FDFehlertext(ex), TMsgDlgType::mtError, mbOK);
    }
}

// Prints the input and result kept by the last run. Both tests are needed: Gerechnet is also set
// by a failed run, which has no plan to print.
void TGefaelledaemmungForm::GefaellePdfClick()
{
    if (!Gerechnet || !Ergebnis.Ok) {
        JournalMessageDlg(tr_("Kein Bericht: die Gefälledämmung ist nicht gerechnet. Bitte zuerst „Berechnen“."),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    const QString name = AktuellesProjekt ? AktuellesProjekt->Name : QString();
    // The one owner of the page writer; the preview only borrows it.
    TPagePrinter drucker;
    {
        // The block ends the hourglass once the pages are drawn, before the preview opens and
        // waits for the user.
        const TSanduhr sanduhr;
        DruckeGefaelledaemmplan(drucker, Eingabe, Ergebnis, name);
    }
    FDZeigeVorschau(drucker, tr_("Gefälledämmung"), GetBerichtPdfName(name, QStringLiteral("Gefälledämmung")));
}

// Checks the area first, so the form is never built for one that is not valid. The first run uses
// the stored values and saves nothing, so the dialog opens with a result already shown.
void ShowGefaelledaemmung(TFlaeche* flaeche)
{
    TE3Eingabe eingabe;
    GetE3Eingabe(eingabe, flaeche, false);
    if (!eingabe.Gueltig) {
        JournalMessageDlg(tr_("Gefälledämmung: bitte zuerst die Flachdachfläche wählen (Detailansicht) und dann den "
                              "Knopf drücken.") +
                              QLatin1Char('\n') + QLatin1Char('(') + Translate(eingabe.Fehlertext) + QLatin1Char(')'),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    TGefaelledaemmungForm form(flaeche, QApplication::activeWindow());
    TE4Eingabe e;
    LadeE4EingabeMitPlattenvorgabe(e, flaeche);
    form.BerechneUndZeige(e);
    if (GefaelleDialogHook)
        GefaelleDialogHook(form);
    // Runs modally, so the form on the stack and the borrowed flaeche are in use until the user
    // closes the dialog.
    form.exec();
}
