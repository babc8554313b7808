/*
 * Collects the inputs for sizing the gutters of pitched roofs, writes them to the project and
 * shows the evaluated result as a table, a text and a report. The small dialogs are built row by
 * row on TRDFeldForm: add the rows, call Abschliessen, then Zeigen, and read the controls only
 * after acceptance. The main dialog keeps one evaluation, and its table rows point into that
 * evaluation by index. Its three editing commands share one path: ask whether the eaves may be
 * edited, apply the change, evaluate again, rebuild the table and select the same eaves. The
 * calculation itself is left to the RD and ES functions called from here.
 */
#include "flatroof/ui/rinnendimdlgu.h"

#include "flatroof/berichtpdfu.h"
#include "flatroof/ui/fddialoghilfen.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/Sanduhr.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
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

#include <array>
#include <cmath>

std::function<int(TRDFeldForm&)> RDFeldFormHook;
std::function<int(TRDDialog&)> RDDialogHook;

namespace {

// Serves both as the content of the size lists and as the test for a known size, so a size added
// here becomes selectable and accepted at once.
constexpr std::array<qint32, 4> Nennmasse = {250, 280, 333, 400};

// The literals hold umlauts and other characters beyond ASCII, hence the explicit UTF-8 decoding
// before the lookup. Texts with placeholders go through TranslateFormat instead.
QString tr_(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

void info(const QString& text)
{
    JournalMessageDlg(text, TMsgDlgType::mtInformation, mbOK);
}

// An empty list has an empty current text, which does not parse, so the caller gets its fallback.
// The outlet dialog relies on this: a diameter list without entries is read as 0.
qint32 comboZahl(const QComboBox* c, qint32 sonst)
{
    bool ok = false;
    const qint32 v = c->currentText().trimmed().toInt(&ok);
    return ok ? v : sonst;
}

QString projektname()
{
    return AktuellesProjekt ? AktuellesProjekt->Name : QString();
}

} // namespace

bool LeseZahl(const QLineEdit* edit, double& wert)
{
    wert = 0;
    QString t = edit->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0)
        return false;
    wert = v;
    return true;
}

// Counterpart of LeseZahl: 0 is shown as an empty field, and an empty field is read back as 0, so
// a value that was not given survives opening and accepting a dialog.
QString ZahlText(double wert, int stellen)
{
    return wert > 0 ? FDFloatToStr(wert, stellen) : QString();
}

// The combo is not editable, so setCurrentText only selects an entry whose text matches exactly.
// The fallback size must therefore be one of the listed sizes, otherwise the first entry would
// stay selected.
void FuelleNennmassListe(QComboBox* combo, qint32 nennmass)
{
    combo->clear();
    for (qint32 n : Nennmasse)
        combo->addItem(QString::number(n));
    const bool bekannt = std::find(Nennmasse.begin(), Nennmasse.end(), nennmass) != Nennmasse.end();
    combo->setCurrentText(QString::number(bekannt ? nennmass : RinnenDimStandardNennmass));
}

// --- field dialog ---

TRDFeldForm::TRDFeldForm(const QString& titel, const QStringList& beschriftungen, QWidget* parent) : QDialog(parent)
{
    // The label column is measured here, before any row exists, because each row places its
    // control at LabelBreite. Callers must pass the labels they will use later; a longer one added
    // afterwards would run under its control. With a widest label of 200 pixels the controls start
    // at 232.
    setWindowTitle(titel);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The row pitch follows the font but does not fall below 28: a font height of 16 gives 30, one
    // of 10 gives 28 instead of 24.
    ZeilenHoehe = std::max(fontMetrics().height() + 14, 28);
    int breit = 0;
    for (const QString& b : beschriftungen)
        breit = std::max(breit, textBreite(b));
    LabelBreite = breit + 32;
}

int TRDFeldForm::textBreite(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text);
}

// Places the control in the next free row and then advances Zeilen, so the order of the Add calls
// is the order on screen. With a pitch of 30 the third row (r = 2) has its control at y = 72 and
// its label at 76; the 4 pixels bring the label text roughly level with the text in the control.
void TRDFeldForm::zeile(QWidget* w, const QString& beschriftung, int breite)
{
    const int r = Zeilen;
    if (!beschriftung.isEmpty()) {
        auto* l = new QLabel(beschriftung, this);
        l->move(12, r * ZeilenHoehe + 16);
        l->adjustSize();
    }
    w->setGeometry(LabelBreite, r * ZeilenHoehe + 12, breite, w->sizeHint().height());
    ++Zeilen;
}

QComboBox* TRDFeldForm::AddCombo(const QString& beschriftung, int breite)
{
    auto* c = new QComboBox(this);
    zeile(c, beschriftung, breite);
    return c;
}

QLineEdit* TRDFeldForm::AddEdit(const QString& beschriftung, int breite)
{
    auto* e = new QLineEdit(this);
    zeile(e, beschriftung, breite);
    return e;
}

// The box carries its own text, so it sits in the control column with no label to the left. The
// extra 32 pixels leave room for the check mark beside the measured text.
QCheckBox* TRDFeldForm::AddCheckBox(const QString& text)
{
    auto* c = new QCheckBox(text, this);
    c->setGeometry(LabelBreite, Zeilen * ZeilenHoehe + 14, textBreite(text) + 32, c->sizeHint().height());
    ++Zeilen;
    return c;
}

// Starts at the left margin rather than in the control column, as a line of text may span both.
// The width is fixed from the text given now; a caller that changes the text later has to resize
// the label itself, as ZielGeaendert does.
QLabel* TRDFeldForm::AddText(const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setGeometry(12, Zeilen * ZeilenHoehe + 16, textBreite(text) + 8, ZeilenHoehe - 6);
    ++Zeilen;
    return l;
}

// Must follow the last added row: the button position and the dialog height come from Zeilen, and
// the width from the controls present at this moment.
void TRDFeldForm::Abschliessen()
{
    int breite = LabelBreite + 320;
    // Only direct children are measured, because x() is relative to the parent and the inner
    // widgets of a combo box would give meaningless positions. The buttons do not exist yet and so
    // do not take part.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        breite = std::max(breite, w->x() + w->width() + 12);
    const int h = ZeilenHoehe;
    const int c = textBreite(tr_("Abbrechen"));
    AbbrechenKnopf = new QPushButton(tr_("Abbrechen"), this);
    // Both buttons get the width of the longer text and are laid out from the right edge. With
    // breite = 500 and c = 60, Abbrechen runs from 388 to 488 and OK from 276 to 376, which leaves
    // 12 pixels at the edge and between them.
    AbbrechenKnopf->setGeometry(breite - c - 52, Zeilen * h + 24, c + 40, h - 4);
    OkKnopf = new QPushButton(QStringLiteral("OK"), this);
    OkKnopf->setGeometry(breite - 2 * c - 104, Zeilen * h + 24, c + 40, h - 4);
    OkKnopf->setDefault(true);
    connect(OkKnopf, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbrechenKnopf, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(breite, h * Zeilen + h + 36);
}

// Can run several times on one form: the callers with input checks show it again after refused
// input, with the entries still in place. A hook that keeps accepting invalid input would
// therefore keep such a loop going.
int TRDFeldForm::Zeigen()
{
    if (RDFeldFormHook)
        return RDFeldFormHook(*this);
    return exec();
}

// --- entry points ---

bool HatSteildachRinnen()
{
    TProjekt* p = AktuellesProjekt;
    if (!p || !p->Rinnen)
        return false;
    // A child of another class comes out of the dynamic_cast as a null pointer and is handed on as
    // such, so the decision rests entirely with IstSteildachRinne.
    for (int i = 0; i < p->Rinnen->Count(); ++i)
        if (IstSteildachRinne(dynamic_cast<TRinne*>(p->Rinnen->Child(i))))
            return true;
    return false;
}

// Returns true only after the defaults have been handed to RDVorgabeUebernehmen. Cancelling
// returns false and leaves the project as it was.
bool RDVorgabeDialog()
{
    TProjekt* p = AktuellesProjekt;
    if (!p)
        return false;
    info(tr_("Die Rinnendimensionierung ist der letzte Schritt in Deiner Dachkonstruktion, da jede Änderung "
             "anschließend eine Neuberechnung erfordert!"));
    const QString r55 = tr_("Regenspende r(5,5) in l/(s·ha) *");
    TRDFeldForm f(tr_("Rinnendimensionierung – Vorgabe"), {tr_("Rinnengröße (Nennmaß)"), tr_("Rinnentyp"), r55});
    QComboBox* nm = f.AddCombo(tr_("Rinnengröße (Nennmaß)"), 90);
    FuelleNennmassListe(nm, p->Nennmass);
    QComboBox* typ = f.AddCombo(tr_("Rinnentyp"), 160);
    // With a single entry there is nothing to choose, so the selection is not read back below.
    typ->addItem(tr_("halbrund"));
    typ->setCurrentIndex(0);
    typ->setToolTip(tr_("Gerechnet werden halbrunde vorgehängte Rinnen (DIN 1986-100, Tabelle B.1). Für "
                        "kastenförmige Rinnen fehlen Tiefen- und Formfaktor - sie sind hier nicht wählbar."));
    QLineEdit* regen = f.AddEdit(r55, 90);
    regen->setText(ZahlText(p->Regenspende5_5, 1));
    regen->setToolTip(tr_("Örtlicher Wert (KOSTRA-DWD), Pflichtangabe des Projekts. Derselbe Wert gilt für die "
                          "Flachdach-Entwässerung. Kein Sicherheitsfaktor (M106 Abschnitt 3)."));
    QCheckBox* alle =
        f.AddCheckBox(tr_("alle Steildach-Rinnen damit vorbelegen (überschreibt einzeln geänderte Nennmaße)"));
    // Overwriting sizes that were changed one by one is proposed only while the project's Aktiv
    // flag is off; afterwards the user has to tick the box deliberately.
    alle->setChecked(!p->Aktiv);
    f.AddText(tr_("Danach sind alle Rinnen rot, bis Abläufe gesetzt sind und Rinne, Ablauf und Fallleitung reichen."));
    f.Abschliessen();
    for (;;) {
        if (f.Zeigen() != QDialog::Accepted)
            return false;
        double r = 0;
        // LeseZahl accepts an empty field as 0, so the second condition is what makes the rainfall
        // intensity mandatory.
        if (LeseZahl(regen, r) && r > 0) {
            RDVorgabeUebernehmen(comboZahl(nm, RinnenDimStandardNennmass), 0, r, alle->isChecked());
            return true;
        }
        info(tr_("Bitte die Regenspende r(5,5) als Zahl größer 0 eingeben - ohne sie gibt es keinen "
                 "Regenwasserabfluss."));
    }
}

// Gate for the gutter commands outside the main dialog. Without a project, or for a gutter that is
// no pitched-roof gutter, there is nothing to protect and the answer is true. Otherwise a fresh
// evaluation decides, and a refusal is explained to the user here, so the caller only has to stop.
bool RDPruefeBearbeitbar(TRinne* rinne)
{
    if (!AktuellesProjekt || !IstSteildachRinne(rinne))
        return true;
    TRDAuswertung a;
    RDAuswerten(a, nullptr);
    qint32 hoeher = -1;
    QString meldung;
    if (RDDarfBearbeiten(a, FindeTraufeNachRinne(a, rinne), hoeher, meldung))
        return true;
    // The index stays at -1 when no higher eaves is to blame, hence the range check. The gutter is
    // selected after the call on the project, so that call cannot take the new selection away
    // again.
    if (hoeher >= 0 && hoeher < qint32(a.Traufen.size()) && a.Traufen[size_t(hoeher)].Rinne) {
        AktuellesProjekt->SetSelected(false);
        a.Traufen[size_t(hoeher)].Rinne->SetSelected(true);
    }
    info(meldung);
    return false;
}

// Rebuilds the diameters from the chosen design and nominal size and keeps the current diameter if
// the new list still has it. If 100 was selected and is offered again it stays selected; otherwise
// the first entry is taken. A combination without table values leaves the list empty and the index
// at -1.
void TRDAblaufForm::FuelleDiListe()
{
    bool ok = false;
    // Has to be read before clear(), which would discard the selection that is to be restored.
    const qint32 d = DiCombo->currentText().trimmed().toInt(&ok);
    const TESAblaufart art = AusfuehrungCombo->currentIndex() == 1 ? eaOhneEinlauftrichter : eaRinneneinhangstutzen;
    std::array<qint32, 16> werte{};
    const qint32 n = NormAblaufDurchmesser(art, comboZahl(NennmassCombo, 0), werte);
    DiCombo->clear();
    for (qint32 i = 0; i < n; ++i)
        DiCombo->addItem(QString::number(werte[size_t(i)]));
    const int gefunden = DiCombo->findText(QString::number(ok ? d : 0));
    DiCombo->setCurrentIndex(gefunden >= 0 ? gefunden : (n > 0 ? 0 : -1));
}

void TRDAblaufForm::ZielGeaendert()
{
    // Entry 0 is the Grundleitung, so the entries of TiefereTraufen are shifted by one: combo
    // index 2 means TiefereTraufen[1], while index 0 gives -1 and takes the else branch.
    const int z = ZielCombo->currentIndex() - 1;
    if (z >= 0 && z < qint32(TiefereTraufen.size())) {
        const qint32 t = TiefereTraufen[size_t(z)];
        ZielInfo->setText(Format(TranslateFormat(QStringLiteral("Auftreffstelle (senkrecht projiziert): Station %s m auf %s")),
                                 {FDFloatToStr(GetAuftreffStation(Auswertung, t, X, Y), 2),
                                  Auswertung.Traufen[size_t(t)].Name}));
    } else {
        ZielInfo->setText(tr_("Ziel Grundleitung: keine Weitergabe."));
    }
    // The label is placed by hand and does not grow with its text. The dialog is fixed in size, so
    // it is widened when the text would be cut off; it is not narrowed again for a shorter text,
    // and the buttons keep their position.
    ZielInfo->resize(textBreite(ZielInfo->text()) + 8, ZielInfo->height());
    const int rechts = ZielInfo->x() + ZielInfo->width() + 12;
    if (rechts > width())
        setFixedSize(rechts, height());
}

// Edits a copy of the outlet data and writes it to the point only after all checks have passed, so
// cancelling leaves the point untouched. The form holds its own evaluation, which supplies the
// eaves name, the nominal size and the lower eaves offered as targets.
bool RDAblaufDialog(TRinnenPunkt* punkt, TRinne* rinne, bool neu)
{
    if (!punkt || !AktuellesProjekt)
        return false;
    const QString lNm = tr_("Nennmaß der Ablaufkombination"), lAus = tr_("Ausführung"),
                  lDi = tr_("Innendurchmesser d_i in mm"), lHw = tr_("Herstellerwert in l/s (leer = Tabellenwert)"),
                  lQu = tr_("Quelle des Herstellerwerts"), lFd = tr_("Fallleitung d_i in mm (leer = d_i des Ablaufs)"),
                  lFl = tr_("Fallleitung Länge in m (falls bekannt)"), lZiel = tr_("Ziel");
    TRDAblaufForm f(QString(), {lNm, lAus, lDi, tr_("Laubfangkorb"), lHw, lQu, lFd, lFl, lZiel});
    RDAuswerten(f.Auswertung, nullptr);
    f.TraufenIndex = FindeTraufeNachRinne(f.Auswertung, rinne);
    f.X = punkt->X;
    f.Y = punkt->Y;
    const qint32 nm = GetTraufenNennmass(f.Auswertung, f.TraufenIndex);
    TRinnenAblaufDaten d;
    // A point that has no outlet yet is treated like a new one and starts from the defaults for
    // the nominal size of its eaves.
    if (neu || !punkt->Ablauf.HatAblauf)
        SetzeAblaufVorgabe(d, nm);
    else
        d = punkt->Ablauf;
    QString titel = neu ? tr_("Neuer Ablauf") : tr_("Ablauf bearbeiten");
    if (f.TraufenIndex >= 0)
        titel += QStringLiteral(" – ") + f.Auswertung.Traufen[size_t(f.TraufenIndex)].Name;
    f.setWindowTitle(titel);

    f.NennmassCombo = f.AddCombo(lNm, 90);
    FuelleNennmassListe(f.NennmassCombo, d.Nennmass);
    f.AusfuehrungCombo = f.AddCombo(lAus, 300);
    f.AusfuehrungCombo->addItems({tr_("mit Rinneneinhangstutzen (Tabelle 13)"), tr_("ohne Einlauftrichter (Tabelle 14)")});
    f.AusfuehrungCombo->setCurrentIndex(d.Ausfuehrung == 1 ? 1 : 0);
    f.DiCombo = f.AddCombo(lDi, 90);
    // The stored diameter is entered as the only item so that FuelleDiListe finds it as the
    // current selection and carries it over into the real list. Without this step an existing
    // outlet would open with the first table diameter.
    f.DiCombo->addItem(QString::number(d.Di));
    f.DiCombo->setCurrentIndex(0);
    f.FuelleDiListe();
    f.LaubfangkorbCheck = f.AddCheckBox(tr_("mit Laubfangkorb (Abflussvermögen halbiert, DIN 1986-100, 14.5.1.2)"));
    f.LaubfangkorbCheck->setChecked(d.Laubfangkorb);
    f.HerstellerwertEdit = f.AddEdit(lHw, 90);
    f.HerstellerwertEdit->setText(ZahlText(d.Herstellerwert, 2));
    f.QuelleEdit = f.AddEdit(lQu, 300);
    f.QuelleEdit->setText(d.HerstellerQuelle);
    f.FallleitungDiEdit = f.AddEdit(lFd, 90);
    f.FallleitungDiEdit->setText(d.FallleitungDi > 0 ? QString::number(d.FallleitungDi) : QString());
    f.FallleitungLaengeEdit = f.AddEdit(lFl, 90);
    f.FallleitungLaengeEdit->setText(ZahlText(d.FallleitungLaenge, 2));
    f.ZielCombo = f.AddCombo(lZiel, 300);
    f.ZielCombo->addItem(tr_("Grundleitung"));
    // The target is stored by key and not by index. If the stored key is no longer among the lower
    // eaves, the selection stays at 0, the Grundleitung, and accepting the dialog then clears the
    // stored target.
    f.TiefereTraufen = GetTiefereTraufen(f.Auswertung, f.TraufenIndex);
    int gewaehlt = 0;
    for (size_t i = 0; i < f.TiefereTraufen.size(); ++i) {
        const TRDTraufe& t = f.Auswertung.Traufen[size_t(f.TiefereTraufen[i])];
        f.ZielCombo->addItem(Format(TranslateFormat(QStringLiteral("auf tiefere Dachfläche: %s (Traufhöhe %s m)")),
                                    {t.Name, FDFloatToStr(t.Traufhoehe, 2)}));
        if (!d.ZielSchluessel.isEmpty() && t.Schluessel == d.ZielSchluessel)
            gewaehlt = int(i) + 1;
    }
    f.ZielCombo->setCurrentIndex(gewaehlt);
    // A long eaves name would be cut off in the closed list.
    f.ZielCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The size policy alone has no effect here because no layout manages the row, so the combo is
    // resized by hand. This must happen before Abschliessen, which takes the dialog width from it.
    f.ZielCombo->resize(std::max(f.ZielCombo->width(), f.ZielCombo->sizeHint().width()), f.ZielCombo->height());
    f.ZielInfo = f.AddText(QString());
    f.Abschliessen();
    // Runs after Abschliessen because it compares the text with the final dialog width and may
    // enlarge it.
    f.ZielGeaendert();
    // Connected only once all controls exist. Adding the first item to a combo already changes its
    // index, so an earlier connection would call FuelleDiListe without DiCombo or ZielGeaendert
    // without ZielInfo and dereference a null pointer.
    QObject::connect(f.NennmassCombo, &QComboBox::currentIndexChanged, &f, [&f] { f.FuelleDiListe(); });
    QObject::connect(f.AusfuehrungCombo, &QComboBox::currentIndexChanged, &f, [&f] { f.FuelleDiListe(); });
    QObject::connect(f.ZielCombo, &QComboBox::currentIndexChanged, &f, [&f] { f.ZielGeaendert(); });

    for (;;) {
        if (f.Zeigen() != QDialog::Accepted)
            return false;
        d.HatAblauf = true;
        d.Nennmass = comboZahl(f.NennmassCombo, nm);
        d.Ausfuehrung = f.AusfuehrungCombo->currentIndex() == 1 ? 1 : 0;
        d.Di = comboZahl(f.DiCombo, 0);
        d.Laubfangkorb = f.LaubfangkorbCheck->isChecked();
        double hw = 0, fd = 0, fl = 0;
        // The single & evaluates all three calls even if one of them fails, unlike &&.
        const bool zahlen = LeseZahl(f.HerstellerwertEdit, hw) & LeseZahl(f.FallleitungDiEdit, fd) &
                            LeseZahl(f.FallleitungLaengeEdit, fl);
        d.Herstellerwert = hw;
        // The cap at 1e9 keeps the conversion within the range of qint32, whatever number was
        // typed. The value is rounded to whole millimetres: 99.6 becomes 100, and 0.4 becomes 0,
        // which counts as not given.
        d.FallleitungDi = qint32(std::nearbyint(std::min(fd, 1e9)));
        d.FallleitungLaenge = fl;
        d.HerstellerQuelle = f.QuelleEdit->text().trimmed();
        if (!zahlen) {
            info(tr_("Bitte Zahlen ab 0 eingeben oder das Feld leer lassen."));
            continue;
        }
        if (d.Herstellerwert > 0 && d.HerstellerQuelle.isEmpty()) {
            info(tr_("Zum Herstellerwert gehört eine Quellenangabe (M106 Abschnitt 2)."));
            continue;
        }
        // A diameter of 0 means the table has no entry for this combination. That is acceptable
        // only with a manufacturer's value, whose source the check above has already demanded.
        if (d.Di <= 0 && d.Herstellerwert <= 0) {
            info(tr_("Für dieses Nennmaß und diese Ausführung gibt es keinen Tabellenwert - bitte einen "
                     "Herstellerwert mit Quelle eingeben."));
            continue;
        }
        break;
    }
    const int z = f.ZielCombo->currentIndex() - 1;
    d.ZielSchluessel = z >= 0 && z < qint32(f.TiefereTraufen.size())
                           ? f.Auswertung.Traufen[size_t(f.TiefereTraufen[size_t(z)])].Schluessel
                           : QString();
    // First write to the point. Accepting counts as a change even if no field was altered. The
    // cache is dropped after the write, so that results for the old outlet data are not used
    // further.
    punkt->Ablauf = d;
    AktuellesProjekt->SetModified(true);
    RDCacheVerwerfen();
    return true;
}

// Evaluates the project first, as the index of the eaves is valid only within that evaluation. A
// gutter that is not found there is left alone.
void RDRinneNeuPruefen(TRinne* rinne)
{
    if (!AktuellesProjekt || !IstSteildachRinne(rinne))
        return;
    TRDAuswertung a;
    RDAuswerten(a, nullptr);
    if (const qint32 i = FindeTraufeNachRinne(a, rinne); i >= 0)
        RDTraufeNeuPruefen(a, i, nullptr);
}

// The size is both input and output and stays unchanged on cancel. A size outside the list is
// shown as the standard size, so accepting without touching the list replaces it: 300 comes back
// as 333.
bool RDNennmassDialog(const QString& titel, qint32& nennmass)
{
    const QString l = tr_("Rinnengröße (Nennmaß, halbrund)");
    TRDFeldForm f(titel, {l});
    QComboBox* c = f.AddCombo(l, 90);
    FuelleNennmassListe(c, nennmass);
    f.Abschliessen();
    if (f.Zeigen() != QDialog::Accepted)
        return false;
    nennmass = comboZahl(c, nennmass);
    return true;
}

// --- main dialog ---

TRDDialog::TRDDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr_("Rinnendimensionierung"));
    setModal(true);
    resize(1100, 720);
    // Centres the dialog on the primary screen; the size has to be set before, since the offset is
    // half of it.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    const int h = fontMetrics().height();
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);

    auto* oben = new QWidget(this);
    oben->setFixedHeight(2 * h + 12);
    VorgabeLabel = new QLabel(oben);
    VorgabeLabel->move(12, 12);
    SummeLabel = new QLabel(oben);
    SummeLabel->move(12, h + 12);
    QFont fett = SummeLabel->font();
    fett.setBold(true);
    SummeLabel->setFont(fett);
    haupt->addWidget(oben);

    auto* teiler = new QSplitter(Qt::Vertical, this);
    // Twelve columns, with the green or red result in the last one. Fuellen addresses them by
    // number, so inserting or moving a column means adjusting the indices there, above all 11.
    Grid = new QTableWidget(1, 12, teiler);
    Grid->setHorizontalHeaderLabels({tr_("Traufe"), tr_("Höhe m"), tr_("NM"), tr_("Abschnitt"), tr_("L m"),
                                     tr_("A m²"), tr_("Q l/s"), tr_("Q_Rinne l/s"), tr_("Ablauf"), tr_("Q_Ablauf l/s"),
                                     tr_("Fallleitung"), tr_("Farbe")});
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Memo = new QPlainTextEdit(teiler);
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo->setFont(QFont(QStringLiteral("Consolas")));
    teiler->addWidget(Grid);
    teiler->addWidget(Memo);
    teiler->setSizes({330, 720 - 330});
    teiler->setStretchFactor(1, 1);
    haupt->addWidget(teiler, 1);

    auto* unten = new QWidget(this);
    unten->setFixedHeight(h + 12 + 12);
    auto* knoepfe = new QHBoxLayout(unten);
    knoepfe->setContentsMargins(6, 6, 6, 6);
    knoepfe->setSpacing(12);
    knoepfe->addStretch(1);
    auto knopf = [&](const char* text, const char* hinweis) {
        auto* b = new QPushButton(tr_(text), unten);
        b->setFixedWidth(fontMetrics().horizontalAdvance(b->text()) + 40);
        if (hinweis)
            b->setToolTip(tr_(hinweis));
        // Push buttons in a QDialog are auto-default, so Enter could otherwise trigger one of
        // these commands by accident.
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
        return b;
    };
    NennmassKnopf = knopf("Nennmaß ändern …", "Rinnennennmaß der gewählten Traufe ändern.");
    AblaufKnopf = knopf("Ablauf bearbeiten …", "Angaben des Ablaufs der gewählten Zeile ändern.");
    NeuPruefenKnopf = knopf("Neu prüfen", "Die gewählte Traufe neu prüfen (nach einer Änderung an einer höheren "
                                          "Traufe oder an der Dachgeometrie \"neu zu berechnen\").");
    BerichtKnopf = knopf("PDF-Bericht …", "Bericht mit Traufen, Abschnitten, Abläufen, LV-Mengen, Meldungen und "
                                         "Rechenweg in der Druckvorschau; dort als PDF speichern oder drucken.");
    SchliessenKnopf = knopf("Schließen", nullptr);
    haupt->addWidget(unten);

    connect(SchliessenKnopf, &QPushButton::clicked, this, &QDialog::reject);
    connect(BerichtKnopf, &QPushButton::clicked, this, [this] { PdfBericht(); });
    connect(NeuPruefenKnopf, &QPushButton::clicked, this, [this] { NeuPruefen(); });
    connect(AblaufKnopf, &QPushButton::clicked, this, [this] { AblaufBearbeiten(); });
    connect(NennmassKnopf, &QPushButton::clicked, this, [this] { NennmassAendern(); });
}

TRDDialog::~TRDDialog() = default;

// Creates a new protocol for each run so that it describes only the current evaluation. Has to run
// before Fuellen or PdfBericht are of use, as both work on the results left here.
void TRDDialog::Aktualisieren()
{
    Protokoll = std::make_unique<TFDProtokoll>();
    RDAuswerten(Auswertung, Protokoll.get());
    Fuellen();
}

// Rebuilds the whole view from Auswertung without calculating again. ZeilenZuordnung is set up
// first and the table is filled from it, so table row r always belongs to entry r.
void TRDDialog::Fuellen()
{
    const QString strich = QStringLiteral("–");
    TProjekt* p = AktuellesProjekt;
    if (p)
        VorgabeLabel->setText(Format(
            TranslateFormat(QStringLiteral("Regenspende r(5,5) = %s l/(s·ha); Vorgabe Rinnenknopf NM %d halbrund; C = "
                                           "1,0 (Steildach); Q = r · C · A / 10 000; Q_Rinne = 0,9 · 2,78·10^-5 · "
                                           "A_W^1,25 · F_L (DIN 1986-100)")),
            {ZahlText(p->Regenspende5_5, 1), p->Nennmass}));
    VorgabeLabel->adjustSize();
    const TESAnlageErgebnis& e = Auswertung.Ergebnis;
    ZeilenZuordnung.clear();
    // Rows follow the order of the result, one per section, and an eaves without sections gets a
    // single row with section -1. With the order 1, 0, two sections on eaves 1 and none on eaves
    // 0, the rows are {1,0}, {1,1}, {0,-1}. Indices outside either array are skipped.
    for (const qint32 i : e.Reihenfolge) {
        if (i < 0 || i >= qint32(e.Traufen.size()) || i >= qint32(Auswertung.Traufen.size()))
            continue;
        const qint32 n = qint32(e.Traufen[size_t(i)].Abschnitte.size());
        if (n == 0)
            ZeilenZuordnung.push_back({i, -1});
        for (qint32 s = 0; s < n; ++s)
            ZeilenZuordnung.push_back({i, s});
    }
    Grid->clearContents();
    // At least one row remains even without a gutter. Each cell receives an item, because the code
    // below uses Grid->item() without checking for null.
    Grid->setRowCount(std::max(1, int(ZeilenZuordnung.size())));
    for (int r = 0; r < Grid->rowCount(); ++r)
        for (int c = 0; c < Grid->columnCount(); ++c)
            Grid->setItem(r, c, new QTableWidgetItem());
    auto setze = [this](int r, int c, const QString& t) { Grid->item(r, c)->setText(t); };
    int gruen = 0;
    qint32 letzte = -1;
    for (int r = 0; r < int(ZeilenZuordnung.size()); ++r) {
        const auto [i, s] = ZeilenZuordnung[size_t(r)];
        const TESTraufenErgebnis& er = e.Traufen[size_t(i)];
        const TESTraufe& t = Auswertung.Anlage.Traufen[size_t(i)];
        const TRDTraufe& d = Auswertung.Traufen[size_t(i)];
        // The rows of an eaves are adjacent, so comparing with the previous row counts it once: a
        // green eaves with three sections adds 1, not 3.
        if (i != letzte && er.Gruen)
            ++gruen;
        letzte = i;
        setze(r, 0, d.Name);
        setze(r, 1, FDFloatToStr(d.Traufhoehe, 2));
        setze(r, 2, QString::number(t.Nennmass));
        if (s < 0) {
            setze(r, 11, er.Gruen ? QStringLiteral("grün") : QStringLiteral("rot (") + er.Grund + QStringLiteral(")"));
            continue;
        }
        const TESTraufenAbschnitt& a = er.Abschnitte[size_t(s)];
        setze(r, 3, FDFloatToStr(a.Von, 2) + QStringLiteral(" – ") + FDFloatToStr(a.Bis, 2) + QStringLiteral(" m"));
        setze(r, 4, FDFloatToStr(a.Laenge, 2));
        setze(r, 5, FDFloatToStr(a.Flaeche, 2));
        setze(r, 6, FDFloatToStr(a.QGesamt, 2));
        setze(r, 7, a.Leistung.FLVorhanden ? FDFloatToStr(a.Leistung.QRinne, 2) : strich);
        // The outlet index may be negative, which shows as no outlet. The lists of defaults and of
        // results are checked separately, so a shorter one leaves its part of the row empty.
        const qint32 k = a.Ablauf;
        if (k >= 0 && k < qint32(t.Ablaeufe.size())) {
            const TESTraufenAblauf& ab = t.Ablaeufe[size_t(k)];
            QString text = ab.Name + QStringLiteral(": NM ") + QString::number(ab.Nennmass) + QStringLiteral(" d_i ") +
                           QString::number(ab.Di);
            if (k < qint32(d.AblaufVorgabe.size()) && d.AblaufVorgabe[size_t(k)])
                text += QStringLiteral(" (") + tr_("Vorgabe") + QStringLiteral(")");
            if (ab.Ziel >= 0)
                text += QStringLiteral(" → ") + GetZielText(Auswertung, i, k);
            setze(r, 8, text);
            if (k < qint32(er.AblaufErgebnisse.size())) {
                const TESTraufenAblaufErgebnis& ae = er.AblaufErgebnisse[size_t(k)];
                setze(r, 9, FDFloatToStr(ae.QAblauf, 2));
                setze(r, 10, QStringLiteral("d_i ") + QString::number(ae.Di) + QStringLiteral(": ") +
                                 FDFloatToStr(ae.QFall, 2));
            }
        } else {
            setze(r, 8, tr_("kein Ablauf"));
        }
        setze(r, 11, a.Gruen ? QStringLiteral("grün") : QStringLiteral("rot (") + a.Grund + QStringLiteral(")"));
    }
    for (int r = 0; r < Grid->rowCount(); ++r) {
        QTableWidgetItem* it = Grid->item(r, 11);
        const QString t = it->text();
        if (t.isEmpty())
            continue;
        // The colour is derived from the cell text: a start of "gr" is green, anything else red.
        // That is why the two words are written untranslated above; changing them means changing
        // this test. The empty placeholder row was skipped before.
        it->setBackground(t.startsWith(QStringLiteral("gr")) ? QColor(192, 255, 192) : QColor(255, 192, 192));
        it->setForeground(Qt::black);
    }

    const qint32 anzahl = qint32(Auswertung.Traufen.size());
    if (anzahl == 0)
        SummeLabel->setText(tr_("Keine Steildach-Rinne - bitte zuerst den Rinnenknopf drücken."));
    else if (!e.Berechnet)
        SummeLabel->setText(tr_("Nicht berechenbar: die Regenspende r(5,5) fehlt (Rinnenknopf)."));
    else
        SummeLabel->setText(Format(TranslateFormat(QStringLiteral("%d von %d Rinnen grün.")), {gruen, anzahl}));
    QPalette pal = SummeLabel->palette();
    // The test for more than 0 is needed because without gutters 0 == 0 would show the summary in
    // green.
    pal.setColor(QPalette::WindowText, anzahl > 0 && gruen == anzahl ? QColor(0, 128, 0) : QColor(255, 0, 0));
    SummeLabel->setPalette(pal);
    SummeLabel->adjustSize();

    Grid->resizeColumnsToContents();
    int farbe = 0;
    for (int r = 0; r < Grid->rowCount(); ++r)
        farbe = std::max(farbe, Grid->fontMetrics().horizontalAdvance(Grid->item(r, 11)->text()));
    // The result column holds the reason for a red row, so it is given at least its longest text
    // plus 24 pixels.
    Grid->setColumnWidth(11, std::max(Grid->columnWidth(11), farbe + 24));
    int summe = 0;
    for (int c = 0; c < Grid->columnCount(); ++c)
        summe += Grid->columnWidth(c);
    if (summe + 28 > width()) {
        // Widens the window to fit the table, but not beyond the screen width less 40, and never
        // makes it narrower. Columns of 1180 in a window of 1100 ask for 1208, which fits a screen
        // 1280 wide, where the limit is 1240.
        int grenze = width() + (summe + 28 - width());
        if (QScreen* s = QGuiApplication::primaryScreen())
            grenze = std::min(grenze, s->availableGeometry().width() - 40);
        resize(std::max(width(), grenze), height());
    }

    QStringList text{tr_("Mengen für das LV:")};
    for (const QString& m : RDLVMengen(Auswertung))
        text << QStringLiteral("  ") + m;
    text << QString() << tr_("Ergebnis:");
    QString kurz, weg;
    ESErgebnisAlsText(kurz, Auswertung.Anlage, Auswertung.Ergebnis);
    if (Protokoll)
        Protokoll->AsText(weg);
    const QString crlf = QStringLiteral("\r\n");
    Memo->setPlainText(text.join(crlf) + crlf + kurz + tr_("Protokoll des Rechenkerns:") + crlf + weg);
    // Keeps the quantities at the top in view instead of a position further down the protocol.
    Memo->moveCursor(QTextCursor::Start);
}

// The placeholder row of an empty table has no entry in ZeilenZuordnung, so it yields -1 like a
// missing selection.
qint32 TRDDialog::GewaehlteTraufe() const
{
    const int r = Grid->currentRow();
    return r >= 0 && r < int(ZeilenZuordnung.size()) ? ZeilenZuordnung[size_t(r)].Traufe : -1;
}

// Used after Aktualisieren, which replaces the rows. An eaves that is not in the table leaves the
// selection as it is.
void TRDDialog::WaehleTraufe(qint32 traufe)
{
    for (int r = 0; r < int(ZeilenZuordnung.size()); ++r)
        if (ZeilenZuordnung[size_t(r)].Traufe == traufe) {
            Grid->selectRow(r);
            Grid->setCurrentCell(r, 0);
            return;
        }
}

// Variant of RDPruefeBearbeitbar for the open dialog: it uses the evaluation already at hand and,
// on refusal, moves to the row of the higher eaves that has to be dealt with first, rather than
// selecting in the project.
bool TRDDialog::darfBearbeiten(qint32 traufe)
{
    qint32 hoeher = -1;
    QString meldung;
    if (RDDarfBearbeiten(Auswertung, traufe, hoeher, meldung))
        return true;
    info(meldung);
    if (hoeher >= 0 && hoeher < qint32(Auswertung.Traufen.size()))
        WaehleTraufe(hoeher);
    return false;
}

void TRDDialog::NennmassAendern()
{
    const qint32 i = GewaehlteTraufe();
    if (i < 0 || !darfBearbeiten(i))
        return;
    // A copy, so that the size in the evaluation does not change before RDSetzeNennmass applies
    // it.
    qint32 n = Auswertung.Anlage.Traufen[size_t(i)].Nennmass;
    if (!RDNennmassDialog(tr_("Nennmaß ändern") + QStringLiteral(" – ") + Auswertung.Traufen[size_t(i)].Name, n))
        return;
    RDSetzeNennmass(Auswertung, i, n);
    Geaendert = true;
    Aktualisieren();
    WaehleTraufe(i);
}

void TRDDialog::AblaufBearbeiten()
{
    const int r = Grid->currentRow();
    if (r < 0 || r >= int(ZeilenZuordnung.size()))
        return;
    // The pair is copied out of the list, so i is still valid for WaehleTraufe after Aktualisieren
    // has rebuilt ZeilenZuordnung.
    const auto [i, s] = ZeilenZuordnung[size_t(r)];
    if (s < 0)
        return;
    const qint32 k = Auswertung.Ergebnis.Traufen[size_t(i)].Abschnitte[size_t(s)].Ablauf;
    // Refers into Auswertung and must not be used once RDAuswerten has filled it again further
    // down.
    const TRDTraufe& d = Auswertung.Traufen[size_t(i)];
    if (k < 0 || k >= qint32(d.AblaufDatenPunkte.size())) {
        info(tr_("Dieser Abschnitt hat keinen Ablauf. Abläufe setzt Du mit dem Knopf \"Neuen Ablauf einfügen\" in der "
                 "Leiste \"Rinne\" auf der Rinne."));
        return;
    }
    if (!darfBearbeiten(i))
        return;
    TRinnenPunkt* punkt = d.AblaufDatenPunkte[size_t(k)];
    if (!punkt) {
        info(tr_("Zu diesem Ablauf gibt es keinen gesetzten Rinnenpunkt - bitte den Ablauf neu setzen."));
        return;
    }
    if (!RDAblaufDialog(punkt, d.Rinne, false))
        return;
    // The evaluation still reflects the outlet before the edit, so it is renewed first and the
    // eaves is checked against the new data. Aktualisieren then evaluates once more, this time
    // with the protocol for display.
    RDAuswerten(Auswertung, nullptr);
    RDTraufeNeuPruefen(Auswertung, i, nullptr);
    Geaendert = true;
    Aktualisieren();
    WaehleTraufe(i);
}

// Confirms the selected eaves without changing any input. It still counts as a change for the
// caller of the dialog.
void TRDDialog::NeuPruefen()
{
    const qint32 i = GewaehlteTraufe();
    if (i < 0 || !darfBearbeiten(i))
        return;
    RDTraufeBestaetigen(Auswertung, i);
    Geaendert = true;
    Aktualisieren();
    WaehleTraufe(i);
}

void TRDDialog::PdfBericht()
{
    if (Auswertung.Traufen.empty()) {
        info(tr_("Kein Bericht: es gibt keine Steildach-Rinne."));
        return;
    }
    // One owner of the page writer; the preview only borrows it.
    auto drucker = std::make_unique<TPagePrinter>();
    {
        // The inner block ends the life of the hourglass object before the preview opens, so it
        // covers only the creation of the report.
        TSanduhr sanduhr;
        DruckeRinnendimSteildachBericht(*drucker, Auswertung, Protokoll.get(), projektname());
    }
    const QString titel = tr_("Rinnendimensionierung");
    // The file name is built from a fixed word, so it does not vary with the language as the title
    // can.
    const QString pdf = GetBerichtPdfName(projektname(), QStringLiteral("Rinnendimensionierung"));
    FDZeigeVorschau(*drucker, titel, pdf);
}

// The result says whether something was changed. Edits take effect at once, so closing the dialog
// does not undo them and its own return value is of no interest.
bool RDRinnendimensionierung()
{
    if (!AktuellesProjekt)
        return false;
    TRDDialog d(QApplication::activeWindow());
    d.Aktualisieren();
    // Selects the first row so that the commands have an eaves to work on right after opening.
    if (!d.Auswertung.Traufen.empty())
        d.Grid->setCurrentCell(0, 0);
    if (RDDialogHook)
        RDDialogHook(d);
    else
        d.exec();
    return d.Geaendert;
}
