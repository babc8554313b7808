/*
 * Runs the wind suction calculation for a flat roof as a modal dialog. ExecuteWindsogFlachdach
 * builds the model from the area, and the form keeps it unchanged while the inputs vary.
 * Vorbelegen takes the inputs from the project, and nothing is written back. WFDBerechnenClick
 * turns model and inputs into FRechnung, from which status, table, protocol and report are fed; a
 * model with a rectangle note ends in NichtGerechnet instead. FBerichtMoeglich is set only by a
 * completed calculation and dropped on each change of an input.
 */
#include "flatroof/ui/fdwindsogdlgu.h"
#include "foundation/ui/BaseFormU.h"

#include "flatroof/fdwindsogberichtu.h"
#include "flatroof/ui/fddialoghilfen.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

// Called with the form after the first calculation and before it runs modally; unset, it is
// skipped.
std::function<void(TWindsogFlachdachForm&)> WFDDialogHook;

namespace {

QString tr_(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

// Stands in the table where a number was not calculated, to keep it apart from a real 0.
const QString kStrich = QStringLiteral("–");
// Row names of the empty table only; a calculated table takes its names from BereichName.
const char* const kZonen[] = {"F", "G", "H", "I"};

// Has to match the number of captions in kopf, which the constructor indexes up to this count.
constexpr int kSpalten = 5;

QString Z(double x, int n)
{
    return FDFloatToStr(x, n);
}

} // namespace

// Builds the widgets around a fixed model, then prefills and connects. It doesn't calculate; the
// caller starts that with WFDBerechnenClick.
TWindsogFlachdachForm::TWindsogFlachdachForm(const TWFDModell& modell, QWidget* parent)
    : QDialog(parent), FModell(modell)
{
    setObjectName(QStringLiteral("WindsogFlachdachForm"));
    setWindowTitle(tr_("Windsog Flachdach"));
    GroesseAufBildschirm(*this, {940, 760});
    setMinimumSize(900, 600);
    const QFontMetrics fm(font());

    auto* layout = new QVBoxLayout(this);

    // Inputs, with "Berechnen" and the status to their right.
    auto* oben = new QWidget(this);
    auto* raster = new QGridLayout(oben);
    raster->setContentsMargins(0, 0, 0, 0);
    // Same order as felder below: the loop pairs caption and field by index.
    const char* const beschriftungen[] = {"Windzone", "Lage", "Höhe über NN in m",
                                          "Bemessungslast R_d je Befestiger in kN"};
    int breiteste = 0;
    for (const char* b : beschriftungen)
        breiteste = std::max(breiteste, fm.horizontalAdvance(tr_(b)));
    const int zeile = std::max(28, fm.height() + 14);
    FWindzone = new QComboBox(oben);
    // The position carries the meaning: WFDBerechnenClick passes the index plus 1 as the wind
    // zone, so index 1 is zone 2.
    for (const char* z : {"1", "2", "3", "4"})
        FWindzone->addItem(QString::fromLatin1(z));
    FWindzone->setToolTip(tr_("Windzone nach DIN EN 1991-1-4/NA, Anhang NA.A. Vorbelegt aus den Windsogoptionen des "
                              "Projekts, sonst 2."));
    FLage = new QComboBox(oben);
    // Here the index itself goes into the calculation as 0, 1 or 2, so the entries can't be
    // reordered freely.
    for (const char* l : {"Binnenland", "Küste und Ostseeinseln", "Nordseeinseln"})
        FLage->addItem(tr_(l));
    FLage->setToolTip(tr_("Geographische Lage. Vorbelegt aus den Windsogoptionen des Projekts, sonst Binnenland."));
    FHoeheNN = new QLineEdit(oben);
    FHoeheNN->setToolTip(tr_("Höhe des Standorts über Normalnull in m, vorbelegt aus den Windsogoptionen des Projekts. "
                             "Über 800 m ist ein Einzelnachweis erforderlich."));
    FRd = new QLineEdit(oben);
    FRd->setToolTip(tr_("Bemessungswert des Auszugswiderstands je Befestiger. Vorbelegt aus dem Projekt (Befestiger "
                        "F_d), hier änderbar. Leer = keine Befestigerzahl."));
    QWidget* felder[] = {FWindzone, FLage, FHoeheNN, FRd};
    const int feldBreite = fm.horizontalAdvance(tr_("Küste und Ostseeinseln")) + 60;
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(tr_(beschriftungen[i]), oben);
        l->setBuddy(felder[i]);
        raster->addWidget(l, i, 0);
        felder[i]->setFixedWidth(feldBreite);
        raster->addWidget(felder[i], i, 1);
        raster->setRowMinimumHeight(i, zeile);
    }
    raster->setColumnMinimumWidth(0, breiteste + 36);
    FBerechnen = new QPushButton(tr_("Berechnen"), oben);
    FBerechnen->setDefault(true);
    FBerechnen->setAutoDefault(true);
    raster->addWidget(FBerechnen, 0, 2, Qt::AlignLeft);
    FStatus = new QLabel(oben);
    QFont fett = FStatus->font();
    fett.setBold(true);
    FStatus->setFont(fett);
    FStatus->setWordWrap(true);
    // Spans the three rows below the button, so that a long status can wrap beside the inputs.
    raster->addWidget(FStatus, 1, 2, 3, 1, Qt::AlignTop);
    raster->setColumnStretch(2, 1);
    raster->setHorizontalSpacing(12);
    layout->addWidget(oben);

    FModellText = new QLabel(WFDModellText(FModell), this);
    FModellText->setWordWrap(true);
    FModellText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(FModellText);

    FTabelle = new QTableWidget(0, kSpalten, this);
    FTabelle->setObjectName(QStringLiteral("Bereichstabelle"));
    QStringList kopf;
    for (const char* k : {"Bereich", "c_pe,1", "Befestiger/m²", "Fläche m²", "Stück"})
        kopf << tr_(k);
    FTabelle->setHorizontalHeaderLabels(kopf);
    FTabelle->verticalHeader()->hide();
    FTabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTabelle->setSelectionMode(QAbstractItemView::NoSelection);
    // Without scroll bars a row beyond the widget's height could not be reached; TabelleAnpassen
    // therefore sets the height to fit all rows.
    FTabelle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTabelle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTabelle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (int c = 1; c < kSpalten; ++c) {
        const int w = fm.horizontalAdvance(kopf[c]);
        // Short captions get a fixed 110 pixels, longer ones their width plus 30: 60 becomes 110,
        // 95 becomes 125.
        FTabelle->setColumnWidth(c, w < 80 ? 110 : w + 30);
    }
    layout->addWidget(FTabelle);

    FProtokoll = new QPlainTextEdit(this);
    FProtokoll->setReadOnly(true);
    FProtokoll->setFont(FDFesteSchrift());
    layout->addWidget(FProtokoll, 1);

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    FBericht = new QPushButton(tr_("PDF-Bericht …"), this);
    FBericht->setToolTip(tr_("Bericht mit Eingaben, Bereichstabelle, Hinweisen und Rechenweg in der Druckvorschau; dort "
                             "als PDF speichern oder drucken."));
    FBericht->setAutoDefault(false);
    FBericht->setEnabled(false);
    FSchliessen = new QPushButton(tr_("Schließen"), this);
    FSchliessen->setAutoDefault(false);
    unten->addWidget(FBericht);
    unten->addWidget(FSchliessen);
    layout->addLayout(unten);

    // Both run before the signals are connected. Otherwise prefilling would call
    // WFDEingabeGeaendert and open the dialog with "Eingabe geändert" in the status.
    TabelleLeeren();
    Vorbelegen();

    connect(FBerechnen, &QPushButton::clicked, this, &TWindsogFlachdachForm::WFDBerechnenClick);
    connect(FBericht, &QPushButton::clicked, this, &TWindsogFlachdachForm::WFDBerichtClick);
    connect(FSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(FWindzone, &QComboBox::currentIndexChanged, this, &TWindsogFlachdachForm::WFDEingabeGeaendert);
    connect(FLage, &QComboBox::currentIndexChanged, this, &TWindsogFlachdachForm::WFDEingabeGeaendert);
    connect(FHoeheNN, &QLineEdit::textChanged, this, &TWindsogFlachdachForm::WFDEingabeGeaendert);
    connect(FRd, &QLineEdit::textChanged, this, &TWindsogFlachdachForm::WFDEingabeGeaendert);
}

// From the project every time; the dialog keeps nothing of its own.
void TWindsogFlachdachForm::Vorbelegen()
{
    const TWindsogProjektwerte p = WindsogProjektwerte(AktuellesProjekt);
    // Zone 3 in the project selects index 2; without options, or with a zone outside 1 to 4, index
    // 1 is chosen, which is zone 2.
    FWindzone->setCurrentIndex(p.OptionenVorhanden && p.Windzone >= 1 && p.Windzone <= 4 ? p.Windzone - 1 : 1);
    FLage->setCurrentIndex(p.OptionenVorhanden && p.Lage == 1 ? 1 : 0);
    FHoeheNN->setText(p.OptionenVorhanden && p.HoeheNN >= 1 ? QString::number(p.HoeheNN) : QStringLiteral("0"));
    // Unlike the height, a missing R_d leaves its field empty. WFDZahlLesen reads that as 0, and
    // the table then shows dashes for the fasteners.
    FRd->setText(p.BefestigerFd > 0 ? Z(p.BefestigerFd, 2) : QString());
}

bool TWindsogFlachdachForm::WFDZahlLesen(const QLineEdit* feld, double& wert)
{
    return FDFeldZahl(feld, wert);
}

void TWindsogFlachdachForm::StatusSetzen(const QString& text, const QColor& farbe)
{
    FStatus->setText(text);
    FDTextFarbe(FStatus, farbe);
}

// Fits the first column to its widest name and the height to the rows. It has to run after every
// change of the rows, because the height is fixed and nothing scrolls.
void TWindsogFlachdachForm::TabelleAnpassen()
{
    const QFontMetrics fm(FTabelle->font());
    int w = fm.horizontalAdvance(tr_("zusammen"));
    for (int r = 0; r < FTabelle->rowCount(); ++r)
        if (const QTableWidgetItem* it = FTabelle->item(r, 0))
            w = std::max(w, fm.horizontalAdvance(it->text()));
    FTabelle->setColumnWidth(0, w + 30);
    // Before the sum below, which needs the final row heights. With a header of 25, a frame of 1
    // and five rows of 24 the table becomes 25 + 2 + 120 = 147 high.
    FTabelle->resizeRowsToContents();
    int h = FTabelle->horizontalHeader()->height() + 2 * FTabelle->frameWidth();
    for (int r = 0; r < FTabelle->rowCount(); ++r)
        h += FTabelle->rowHeight(r);
    FTabelle->setFixedHeight(h);
}

// Shows the bare frame of a result: four zones and the total row, with names only. The other cells
// hold no item.
void TWindsogFlachdachForm::TabelleLeeren()
{
    // Removes the items but keeps the column captions, which clear() would delete too.
    FTabelle->clearContents();
    FTabelle->setRowCount(5);
    for (int r = 0; r < 5; ++r)
        FTabelle->setItem(r, 0, new QTableWidgetItem(r < 4 ? QString::fromLatin1(kZonen[r]) : tr_("zusammen")));
    TabelleAnpassen();
}

// Shows FRechnung.Ergebnis, one row for each area and the total below. A result without areas
// falls back to the empty frame, so no values of an earlier run remain.
void TWindsogFlachdachForm::TabelleFuellen()
{
    const TWFDErgebnis& e = FRechnung.Ergebnis;
    if (!e.Berechnet || e.BereichAnzahl < 1) {
        TabelleLeeren();
        return;
    }
    FTabelle->clearContents();
    FTabelle->setRowCount(e.BereichAnzahl + 1);
    // The table takes ownership of each item. Names stay left-aligned, the number columns go to
    // the right.
    auto zelle = [this](int r, int c, const QString& text) {
        auto* it = new QTableWidgetItem(text);
        if (c > 0)
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FTabelle->setItem(r, c, it);
    };
    for (int i = 0; i < e.BereichAnzahl; ++i) {
        const TWFDBereich& b = e.Bereiche[size_t(i)];
        zelle(i, 0, BereichName(b));
        zelle(i, 1, Z(b.Werte.Cpe, 2));
        // Fasteners per m² depend on R_d, the pieces in the last column on a flag of their own, so
        // one can be a dash while the other is a number.
        zelle(i, 2, e.RdVorhanden ? Z(b.Werte.N, 1) : kStrich);
        zelle(i, 3, Z(b.Werte.Flaeche, 2));
        zelle(i, 4, e.MitStueckzahl ? QString::number(b.Werte.Stueck) : kStrich);
    }
    const int s = e.BereichAnzahl;
    zelle(s, 0, tr_("zusammen"));
    zelle(s, 3, Z(e.FlaecheGesamt, 2));
    zelle(s, 4, e.MitStueckzahl ? QString::number(e.StueckGesamt) : kStrich);
    QFont fett = FTabelle->font();
    fett.setBold(true);
    // The total row has no item in columns 1 and 2, as c_pe and fasteners per m² have no total, so
    // item() returns null there.
    for (int c = 0; c < kSpalten; ++c)
        if (QTableWidgetItem* it = FTabelle->item(s, c))
            it->setFont(fett);
    TabelleAnpassen();
}

// End state for a model that can't be calculated. The button stays disabled for good, since no
// input changes the model, and WFDEingabeGeaendert recognises this state by it.
void TWindsogFlachdachForm::NichtGerechnet()
{
    FBerechnen->setEnabled(false);
    FBerichtMoeglich = false;
    FBericht->setEnabled(false);
    StatusSetzen(tr_("Nicht gerechnet"), QColor(255, 0, 0));
    FProtokoll->setPlainText(QStringLiteral("WINDSOG FLACHDACH\r\n\r\n") + WFDRechteckHinweis(FModell) +
                             QStringLiteral(".\r\n\r\n") + WFDModellText(FModell));
}

// Also run once before the dialog opens. The report is withdrawn first, so each early return
// leaves it blocked.
void TWindsogFlachdachForm::WFDBerechnenClick()
{
    FBerichtMoeglich = false;
    FBericht->setEnabled(false);
    if (!WFDRechteckHinweis(FModell).isEmpty()) {
        NichtGerechnet();
        return;
    }
    double hoehe = 0, rd = 0;
    // An empty field counts as 0 and passes, for the height as well as for R_d; anything that
    // isn't a number from 0 up stops here, before FRechnung is replaced.
    if (!WFDZahlLesen(FHoeheNN, hoehe) || !WFDZahlLesen(FRd, rd)) {
        JournalMessageDlg(tr_("Bitte bei Höhe über NN und R_d Zahlen ab 0 eingeben (R_d darf leer bleiben)."),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    FRechnung = RechneFlachdach(FModell, FWindzone->currentIndex() + 1, FLage->currentIndex(), hoehe, rd);
    const QColor farben[] = {QColor(0, 128, 0), QColor(192, 128, 0)};
    StatusSetzen(FRechnung.Status,
                 FRechnung.Zustand == 0 || FRechnung.Zustand == 1 ? farben[FRechnung.Zustand] : QColor(255, 0, 0));
    TabelleFuellen();
    FProtokoll->setPlainText(FRechnung.Protokoll);
    FProtokoll->moveCursor(QTextCursor::Start);
    FBerichtMoeglich = FRechnung.Gerechnet && FRechnung.Ergebnis.Berechnet;
    FBericht->setEnabled(FBerichtMoeglich);
}

// Clears the table and the protocol, so that old results never stand beside new inputs. FRechnung
// keeps its content, but the cleared flag blocks printing it.
void TWindsogFlachdachForm::WFDEingabeGeaendert()
{
    FBerichtMoeglich = false;
    FBericht->setEnabled(false);
    // After NichtGerechnet the status and the explanation have to stay, as the hint to press
    // "Berechnen" would lead nowhere.
    if (!FBerechnen->isEnabled())
        return;
    TabelleLeeren();
    StatusSetzen(tr_("Eingabe geändert – bitte Berechnen"), palette().color(QPalette::Disabled, QPalette::WindowText));
    FProtokoll->clear();
}

void TWindsogFlachdachForm::WFDBerichtClick()
{
    if (!FBerichtMoeglich) {
        JournalMessageDlg(tr_("Kein Bericht: bitte zuerst „Berechnen“."), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // Prints model and calculation as stored, not the input fields; the two agree because each
    // change of a field withdraws the report.
    FDBerichtVorschau(
        [this](TPagePrinter& drucker, const QString& name) { DruckeWFDBericht(drucker, FModell, FRechnung, name); },
        tr_("Windsog Flachdach"), QStringLiteral("Windsog_Flachdach"));
}

void ExecuteWindsogFlachdach(TFlaeche* flaeche)
{
    const TWFDModell modell = BuildWFDModell(flaeche);
    if (!modell.Gefunden) {
        JournalMessageDlg(tr_("Windsog Flachdach: bitte zuerst die Flachdachfläche wählen (Detailansicht) und dann den "
                              "Knopf drücken.") +
                              QStringLiteral("\r\n(") + Translate(modell.Fehler) + QLatin1Char(')'),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    TWindsogFlachdachForm form(modell, QApplication::activeWindow());
    // The same slot as the button, so the dialog opens with a result for the prefilled values or
    // with the reason why there is none.
    form.WFDBerechnenClick();
    if (WFDDialogHook)
        WFDDialogHook(form);
    form.exec();
}
