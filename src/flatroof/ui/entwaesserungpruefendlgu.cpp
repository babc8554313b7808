/*
 * Runs the drainage check as a modal dialog. ShowEntwaesserungPruefen opens the form only for a
 * valid drainage input and lets Pruefe show a first result before the user can act. The
 * constructor fills the fields from the project, then lets LadeStandard fill the empty ones from
 * the user's ini file. A click on "Prüfen" passes through UebernehmeWerte, which stores the fields
 * in the project, and only then reaches Pruefe, which is handed the area but not the fields.
 * Input, result and protocol of the last check stay in the form as one set for the report;
 * BerichtVorhanden tells whether that set still matches the fields.
 */
#include "flatroof/ui/entwaesserungpruefendlgu.h"

#include "flatroof/berichtpdfu.h"
#include "flatroof/ui/fddialoghilfen.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/SysUtils.h"
#include "foundation/UserIniU.h"
#include "foundation/Sanduhr.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

std::function<void(TEntwaesserungPruefenForm&)> EPDialogHook;

const QString TEntwaesserungPruefenForm::StandardSektion = QStringLiteral("EntwaesserungPruefenStandard");
const QColor TEntwaesserungPruefenForm::Vorbelegt = QColor(255, 255, 192);

namespace {

// The literals of this file are UTF-8 with umlauts, "·" and dashes, so they go through fromUtf8
// before the lookup; fromLatin1 would garble them.
QString tr_(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

// The five project values, in the dialog's order.
struct TWert {
    const char* Beschriftung;
    const char* Hinweis;
    // Pointer to member: the loops read and write the project through p->*Feld, so a row of the
    // table is the whole link between a field and its project value.
    double TProjekt::*Feld;
    // Multiplied for display, divided on the way back: with 1000 a project value of 0.05 shows as
    // 50, and a typed 50 is stored as 0.05.
    double Faktor; // dialog unit per project unit
    // Rounds the display of the project's value only; what the user types is stored with all its
    // decimals.
    int Stellen;
    // Serves as the object name of the edit field as well as the key in the ini section.
    const char* IniKey;
};

const char* const HinweisRegen =
    "Pflichtangabe des Projekts (DIN 1986-100, Tabelle 9). Leer = nicht angegeben - es gibt keine Vorgabe.";

// The row number is also the index into Edits, FProjektText and FProjektWert, and the rows appear
// in the grid in this order.
const TWert Werte[TEntwaesserungPruefenForm::AnzahlWerte] = {
    {"Regenspende r(5,5) in l/(s·ha) *", HinweisRegen, &TProjekt::Regenspende5_5, 1, 1, "Regenspende5_5"},
    {"Regenspende r(5,100) in l/(s·ha) *", HinweisRegen, &TProjekt::Regenspende5_100, 1, 1, "Regenspende5_100"},
    {"Abflussbeiwert C *",
     "Pflichtangabe des Projekts (DIN 1986-100, Tabelle 10). Leer = nicht angegeben - es gibt keine Vorgabe.",
     &TProjekt::Abflussbeiwert, 1, 2, "Abflussbeiwert"},
    {"Sicherheitsfaktor", "Projektangabe. Geht in den Rechenkern Teil B nicht ein. Leer = nicht angegeben.",
     &TProjekt::Sicherheitsfaktor, 1, 2, "Sicherheitsfaktor"},
    {"zulässige Überflutungshöhe laut Statik in mm *",
     "Pflichtangabe des Tragwerksplaners. Leer = nicht angegeben: die Überflutungshöhe wird dann nicht gegen die "
     "Statik geprüft (Warnung).",
     &TProjekt::Ueberflutungshoehe, 1000, 1, "Ueberflutungshoehe"},
};
// Row of the flooding height. It has to stay the last one, because UebernehmeWerte compares all
// rows below it exactly and this one with a tolerance.
constexpr int Flutung = 4;

// The flooding height may differ by this much and still counts as unchanged.
constexpr double FlutungGleich = 1e-9;

} // namespace

// Builds the widgets, fills the fields and connects the signals, in that order. No check runs
// here; the caller starts the first one with Pruefe.
TEntwaesserungPruefenForm::TEntwaesserungPruefenForm(TFlaeche* flaeche, QWidget* parent)
    : TNoxBaseForm(parent), Flaeche(flaeche)
{
    SetTranslated(); // every text below is translated as it is set
    QVBoxLayout* layout =
        FDDialogRahmen(*this, QStringLiteral("EntwaesserungPruefenForm"), tr_("Entwässerung prüfen"), QSize(900, 680));
    const QFontMetrics fm(font());

    // The values, "Prüfen" and the result to their right.
    auto* oben = new QWidget(this);
    oben->setObjectName(QStringLiteral("PanelOben"));
    QStringList beschriftungen;
    for (const TWert& w : Werte)
        beschriftungen << tr_(w.Beschriftung);
    QGridLayout* raster = FDEingabeRaster(oben, beschriftungen);
    const int zeile = fm.height() + 10;
    for (int i = 0; i < AnzahlWerte; ++i) {
        auto* l = new QLabel(tr_(Werte[i].Beschriftung), oben);
        l->setToolTip(tr_(Werte[i].Hinweis));
        Edits[i] = new QLineEdit(oben);
        Edits[i]->setObjectName(QString::fromLatin1(Werte[i].IniKey));
        Edits[i]->setToolTip(tr_(Werte[i].Hinweis));
        Edits[i]->setFixedWidth(90);
        l->setBuddy(Edits[i]);
        raster->addWidget(l, i, 0);
        raster->addWidget(Edits[i], i, 1);
        raster->setRowMinimumHeight(i, zeile);
    }
    // Taken before LadeStandard colours any field, so that EingabeChange has the plain background
    // to go back to.
    FNormal = Edits[0]->palette().color(QPalette::Base);
    PruefenButton = new QPushButton(tr_("Prüfen"), oben);
    PruefenButton->setFixedWidth(PruefenButton->fontMetrics().horizontalAdvance(PruefenButton->text()) + 40);
    // Enter in a field starts the check. The other buttons come from helpers that switch
    // autoDefault off, so they don't take Enter over when they get the focus.
    PruefenButton->setDefault(true);
    raster->addWidget(PruefenButton, 0, 2, Qt::AlignTop);
    ErgebnisLabel = new QLabel(oben);
    QFont fett = ErgebnisLabel->font();
    fett.setBold(true);
    ErgebnisLabel->setFont(fett);
    ErgebnisLabel->setWordWrap(true);
    ErgebnisLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for four bold lines from the start, so that a result that wraps doesn't push the input
    // rows apart.
    ErgebnisLabel->setMinimumHeight(4 * QFontMetrics(fett).lineSpacing());
    raster->addWidget(ErgebnisLabel, 0, 3, 4, 1);
    raster->setColumnStretch(3, 1);
    auto* fussnote = new QLabel(
        tr_("* Pflichtangabe, leer = nicht angegeben (keine Vorgabe). Die Werte gelten für das ganze Projekt."), oben);
    raster->addWidget(fussnote, AnzahlWerte, 0, 1, 4);
    HinweisLabel = new QLabel(oben);
    HinweisLabel->setFont(fett);
    HinweisLabel->setWordWrap(true);
    FDTextFarbe(HinweisLabel, QColor(192, 96, 0));
    raster->addWidget(HinweisLabel, AnzahlWerte + 1, 0, 1, 4);
    layout->addWidget(oben);

    // The check text.
    BerichtMemo = new QPlainTextEdit(this);
    BerichtMemo->setObjectName(QStringLiteral("Bericht"));
    BerichtMemo->setReadOnly(true);
    BerichtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BerichtMemo->setFont(FDFesteSchrift());
    layout->addWidget(BerichtMemo, 1);

    // The buttons: the default at the left, the report's at the right.
    auto* unten = new QHBoxLayout;
    StandardButton = FDKnopf(this, tr_("Als Standard speichern"),
                           tr_("Speichert Regenspenden, Abflussbeiwert, Sicherheitsfaktor und Überflutungshöhe als "
                               "Deine Vorbelegung. In einem Projekt ohne diese Angaben werden die leeren Felder damit "
                               "vorbelegt. Regenspenden und Überflutungshöhe hängen vom Ort und von der Statik ab - "
                               "bitte je Projekt prüfen."));
    KopierLabel = new QLabel(this);
    PdfButton = FDKnopf(this, tr_("PDF-Bericht …"),
                      tr_("Prüfbericht mit Projektangaben, Gullys, Notüberläufen, Teil B, Meldungen und Rechenweg in "
                          "der Druckvorschau; dort als PDF speichern oder drucken."));
    // Stays off until Pruefe has produced something to print.
    PdfButton->setEnabled(false);
    KopierenButton = FDKnopf(this, tr_("Bericht kopieren"),
                           tr_("Kopiert den ganzen Prüfbericht als Text in die Zwischenablage (einfügen mit Strg+V)."));
    SchliessenButton = FDSchliessenKnopf(this, tr_("Schließen"));
    unten->addWidget(StandardButton);
    unten->addWidget(KopierLabel, 1);
    unten->addWidget(PdfButton);
    unten->addWidget(KopierenButton);
    unten->addWidget(SchliessenButton);
    layout->addLayout(unten);

    // The project comes first and the personal default second, since LadeStandard skips fields
    // that already hold text. Without a project the fields start empty, and FProjektText and
    // FProjektWert stay empty and 0.
    if (const TProjekt* p = AktuellesProjekt)
        for (int i = 0; i < AnzahlWerte; ++i) {
            FProjektWert[i] = p->*Werte[i].Feld;
            FProjektText[i] = ZahlText(FProjektWert[i] * Werte[i].Faktor, Werte[i].Stellen);
            Edits[i]->setText(FProjektText[i]);
        }
    LadeStandard();

    // Connected only after the fields are filled: setText emits textChanged, and EingabeChange
    // would take the yellow off the prefilled fields again.
    for (QLineEdit* e : Edits)
        connect(e, &QLineEdit::textChanged, this, [this, e] { EingabeChange(e); });
    connect(PruefenButton, &QPushButton::clicked, this, &TEntwaesserungPruefenForm::PruefenClick);
    connect(StandardButton, &QPushButton::clicked, this, &TEntwaesserungPruefenForm::SpeichereStandardClick);
    connect(KopierenButton, &QPushButton::clicked, this, &TEntwaesserungPruefenForm::KopierenClick);
    connect(PdfButton, &QPushButton::clicked, this, &TEntwaesserungPruefenForm::PdfBerichtClick);
}

TEntwaesserungPruefenForm::~TEntwaesserungPruefenForm() = default;

bool TEntwaesserungPruefenForm::LeseZahl(const QLineEdit* feld, double& wert)
{
    return FDFeldZahl(feld, wert);
}

// In these fields 0 means "not given", so it shows as an empty field; LeseZahl turns the empty
// field back into 0.
QString TEntwaesserungPruefenForm::ZahlText(double wert, int stellen)
{
    return wert > 0 ? FDFloatToStr(wert, stellen) : QString();
}

// Fills only empty fields. If the project has r(5,5) but no C and the ini file holds both, C alone
// is filled and turns yellow. FProjektText stays empty for such a field, so UebernehmeWerte takes
// the default as if it had been typed.
void TEntwaesserungPruefenForm::LadeStandard()
{
    const TUserIniFile ini;
    int vorbelegt = 0;
    for (int i = 0; i < AnzahlWerte; ++i) {
        if (!Edits[i]->text().trimmed().isEmpty())
            continue;
        const QString wert = ini.ReadString(StandardSektion, QString::fromLatin1(Werte[i].IniKey), QString()).trimmed();
        if (wert.isEmpty())
            continue;
        // The stored text goes in unparsed; whether it is a number is decided by LeseZahl when the
        // user checks or saves.
        Edits[i]->setText(wert);
        QPalette p = Edits[i]->palette();
        p.setColor(QPalette::Base, Vorbelegt);
        Edits[i]->setPalette(p);
        ++vorbelegt;
    }
    if (vorbelegt > 0)
        HinweisLabel->setText(tr_("Gelb hinterlegte Felder sind vorbelegte Werte aus Deinem Standard - bitte für dieses "
                                  "Projekt prüfen."));
}

// Any change of the text makes the value the user's own, so the yellow goes. The last result and
// its text stay visible, but the report is blocked: it would print the stored input, which no
// longer matches the fields.
void TEntwaesserungPruefenForm::EingabeChange(QLineEdit* feld)
{
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, FNormal);
    feld->setPalette(p);
    BerichtVorhanden = false;
    PdfButton->setEnabled(false);
}

// Writes to the user's ini file and leaves the project alone. All fields are read before the first
// is written, so one bad entry keeps the old defaults complete.
void TEntwaesserungPruefenForm::SpeichereStandardClick()
{
    for (const QLineEdit* e : Edits) {
        double w = 0;
        if (!LeseZahl(e, w)) {
            JournalMessageDlg(tr_("Bitte nur Zahlen eingeben oder das Feld leer lassen."), TMsgDlgType::mtInformation,
                              mbOK);
            return;
        }
    }
    // UpdateFile is inside the try as well, so an exception while the file is written also ends in
    // the warning and not in the success message.
    try {
        TUserIniFile ini;
        // Stored as typed, in the dialog's units. An empty field is stored as empty text, which
        // LadeStandard treats as no default, so saving with a cleared field removes its default.
        for (int i = 0; i < AnzahlWerte; ++i)
            ini.WriteString(StandardSektion, QString::fromLatin1(Werte[i].IniKey), Edits[i]->text().trimmed());
        ini.UpdateFile();
    } catch (const std::exception& e) {
        JournalMessageDlg(tr_("Die Vorbelegung konnte nicht gespeichert werden:") + QLatin1Char(' ') + FDFehlertext(e),
                          TMsgDlgType::mtWarning, mbOK);
        return;
    }
    JournalMessageDlg(tr_("Die Werte sind als Deine Vorbelegung gespeichert. In einem Projekt ohne diese Angaben "
                          "werden die leeren Felder damit vorbelegt."),
                      TMsgDlgType::mtInformation, mbOK);
}

void TEntwaesserungPruefenForm::PruefenClick()
{
    if (UebernehmeWerte())
        Pruefe();
}

// Brings the fields into the project; false only when a field is not a number, and then the
// project is untouched because all five are read before the first is written. Without a project it
// returns true, and the check runs all the same.
bool TEntwaesserungPruefenForm::UebernehmeWerte()
{
    double w[AnzahlWerte] = {};
    for (int i = 0; i < AnzahlWerte; ++i) {
        if (!LeseZahl(Edits[i], w[i])) {
            JournalMessageDlg(tr_("Bitte in den Projektdaten Zahlen ab 0 eingeben oder das Feld leer lassen."),
                              TMsgDlgType::mtInformation, mbOK);
            return false;
        }
        // A field left as the project filled it keeps the project's value,
        // not its rounding on screen.
        w[i] = Edits[i]->text().trimmed() == FProjektText[i] && AktuellesProjekt ? FProjektWert[i]
                                                                                 : w[i] / Werte[i].Faktor;
    }
    TProjekt* p = AktuellesProjekt;
    if (!p)
        return true;
    // The millimetre field goes through a division by 1000, which need not hit the stored double
    // exactly. The tolerance, a millionth of a millimetre, keeps such a remainder from counting as
    // a change.
    bool gleich = std::fabs(w[Flutung] - p->*Werte[Flutung].Feld) <= FlutungGleich;
    for (int i = 0; i < Flutung; ++i)
        gleich = gleich && w[i] == p->*Werte[i].Feld;
    // Nothing changed: return before SetModified, so that merely checking doesn't mark the project
    // as modified.
    if (gleich)
        return true;
    for (int i = 0; i < AnzahlWerte; ++i)
        p->*Werte[i].Feld = w[i];
    p->SetModified(true);
    return true;
}

// Computes with local objects and moves them into the members at the end, so an exception during
// the calculation leaves the set of the previous check as it was.
void TEntwaesserungPruefenForm::Pruefe()
{
    auto protokoll = std::make_unique<TFDProtokoll>();
    TE3Eingabe eingabe;
    TE3Ergebnis ergebnis;
    {
        // The block ends the hourglass with the calculation, before the widgets are updated.
        const TSanduhr sanduhr;
        PruefeFlachdachEntwaesserung(ergebnis, Flaeche, protokoll.get(), eingabe);
    }
    const QColor farben[] = {QColor(0, 128, 0), QColor(192, 128, 0), QColor(255, 0, 0)};
    // Status 0 is green, 1 amber, 2 red; min keeps a higher status inside the array, so 3 is red
    // too.
    FDTextFarbe(ErgebnisLabel, farben[std::min<int>(ergebnis.Status, 2)]);
    const QString text = tr_("Ergebnis: ") + Translate(GetE3Statustext(ergebnis)) + QStringLiteral(" - ") +
                         (ergebnis.Freigegeben ? tr_("Gefälledämmung freigegeben") : tr_("gesperrt – nicht freigegeben"));
    ErgebnisLabel->setText(text);
    ErgebnisLabel->setToolTip(text);
    GetE3Protokolltext(Berichtstext, eingabe, ergebnis, protokoll.get());
    BerichtMemo->setPlainText(Berichtstext);
    BerichtMemo->moveCursor(QTextCursor::Start);
    KopierLabel->clear();
    Protokoll = std::move(protokoll);
    Eingabe = std::move(eingabe);
    Ergebnis = std::move(ergebnis);
    // Reads the members, as the locals have been moved from. Valid input alone is not enough:
    // either Teil B was both run and completed, or the gutters were calculated.
    BerichtVorhanden =
        Eingabe.Gueltig && ((Ergebnis.TeilBGerechnet && Ergebnis.TeilB.Berechnet) || Ergebnis.RinnenGerechnet);
    PdfButton->setEnabled(BerichtVorhanden);
}

// Copies the text of the last check, even if a field has been edited since. The note beside the
// button stays until the next Pruefe clears it.
void TEntwaesserungPruefenForm::KopierenClick()
{
    if (Berichtstext.isEmpty())
        return;
    QApplication::clipboard()->setText(Berichtstext);
    KopierLabel->setText(tr_("Der Prüfbericht ist in der Zwischenablage."));
}

// The button is disabled without a report, but the method is public and can be called directly,
// hence its own test.
void TEntwaesserungPruefenForm::PdfBerichtClick()
{
    if (!BerichtVorhanden) {
        JournalMessageDlg(tr_("Kein Bericht: bitte zuerst „Prüfen“."), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // Prints from the stored set and not from the fields. The lambda may hold this, because
    // FDBerichtVorschau runs it before returning.
    FDBerichtVorschau(
        [this](TPagePrinter& drucker, const QString& name) {
            PrintEntwaesserungBericht(drucker, Eingabe, Ergebnis, Protokoll.get(), name);
        },
        tr_("Entwässerung prüfen"), QStringLiteral("Entwässerung"));
}

void ShowEntwaesserungPruefen(TFlaeche* flaeche)
{
    // This input only decides whether the dialog opens and supplies the error text; Pruefe starts
    // with a fresh one.
    TE3Eingabe eingabe;
    GetE3Eingabe(eingabe, flaeche, false);
    if (!eingabe.Gueltig) {
        JournalMessageDlg(tr_("Entwässerung prüfen: bitte zuerst die Flachdachfläche wählen (Detailansicht) und dann "
                              "den Knopf drücken.") +
                              QLatin1Char('\n') + QLatin1Char('(') + Translate(eingabe.Fehlertext) + QLatin1Char(')'),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    TEntwaesserungPruefenForm form(flaeche, QApplication::activeWindow());
    // Called without UebernehmeWerte: yellow defaults are on screen but not yet in the project,
    // and opening the dialog doesn't change the project.
    form.Pruefe();
    if (EPDialogHook)
        EPDialogHook(form);
    form.exec();
}
