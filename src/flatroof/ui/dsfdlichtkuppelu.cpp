/*
 * Collects the values of one roof light in a fixed-layout dialog and turns them into a
 * TLichtkuppel. List measures, allowances, shape and Einbauart live in FWerte, which the selection
 * lists and the sketch dialog both change; curb height, rotation, status and the yes/no lists stay
 * in their controls until the part is built. CreatePart is the way in: it loads the maker list on
 * first use, refreshes the lists, runs the dialog and copies the result. FSkizzeBestaetigt ties
 * the steps together: a new series, size, shape or Einbauart clears it, an OK in the sketch sets
 * it, and accept() asks for the sketch again while it is false.
 */
#include "flatroof/ui/dsfdlichtkuppelu.h"

#include "flatroof/ui/dsfdlichtkuppelskizzeu.h"
#include "flatroof/ui/fddialoghilfen.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "roofparts/Flachdachsystem.h"
#include "roofparts/Lichtkuppel.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Decodes the literal as UTF-8 before the lookup, because the texts used as translation keys
// contain umlauts and signs such as "…".
QString T(const char* text) { return Translate(QString::fromUtf8(text)); }

// The maker list's columns this dialog names a series by.
constexpr int spID = 1, spHerstellerBezug = 3, spSerie = 4;

} // namespace

TdsfdLichtkuppelForm& TdsfdLichtkuppelForm::Instanz() { return EinmaligesFenster<TdsfdLichtkuppelForm>(); }

// Lays out everything by hand on a grid: row n starts near n * h, inputs begin at x, and the total
// width is W. A new row means shifting the row numbers of all controls below it, and of the
// buttons as well.
TdsfdLichtkuppelForm::TdsfdLichtkuppelForm(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("dsfdLichtkuppel"));
    setWindowTitle(T("Dachsystemteile Flachdach - Lichtkuppel / Flachdachfenster"));
    SetTranslated();
    Herstellerliste = LKHerstellerlisteDatei();
    LKSkizzenWerteVorgabe(FWerte);

    const QFontMetrics fm(font());
    // Row height follows the font but never drops below 26 pixels: a font height of 20 gives 34,
    // one of 10 gives 26.
    const int h = std::max(26, fm.height() + 14);
    const QStringList beschriftungen = {T("Herstellerliste"),
                                        T("Größe aus der Liste"),
                                        T("Form"),
                                        T("Maßbezug"),
                                        T("Kranzhöhe in cm"),
                                        T("Einbauart"),
                                        T("Maße der Lichtkuppel"),
                                        T("Kranz beim Tagesmaß (Lucentra)"),
                                        T("Durchsturzsicher / RWA"),
                                        T("Drehung im Grundriss in Grad"),
                                        T("Status")};
    int breiteste = 0;
    for (const QString& b : beschriftungen)
        breiteste = std::max(breiteste, fm.horizontalAdvance(b));
    // Labels start at 12, so the widest one ends 20 pixels before the input column.
    const int x = breiteste + 32;
    const int W = x + fm.horizontalAdvance(QString(72, QLatin1Char('n'))) + 16;

    auto label = [&](int index, int zeile, QWidget* eingabe, const QString& hinweis) {
        auto* l = new QLabel(beschriftungen[index], this);
        l->move(12, 12 + zeile * h);
        l->adjustSize();
        l->setToolTip(hinweis);
        l->setBuddy(eingabe);
        if (eingabe && !hinweis.isEmpty())
            eingabe->setToolTip(hinweis);
        return l;
    };
    // `mass` is a sample text that sets the width of a list whose entries arrive only later, such
    // as sizes and curb heights. Without it the widest entry counts, and a list with neither falls
    // back to 80 pixels.
    auto liste = [&](const char* name, const QStringList& eintraege, const QString& mass = QString()) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->addItems(eintraege);
        int w = 0;
        for (const QString& e : mass.isEmpty() ? eintraege : QStringList{mass})
            w = std::max(w, fm.horizontalAdvance(e));
        c->resize(std::max(80, w + 48), c->sizeHint().height());
        if (c->count() > 0)
            c->setCurrentIndex(0);
        return c;
    };
    auto info = [&](int zeile, int hoehe, const QColor& farbe) {
        auto* l = new QLabel(this);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(x, 4 + zeile * h, W - x - 16, hoehe);
        FDTextFarbe(l, farbe);
        return l;
    };
    // A negative `links` means the normal input column; a second control in the same row passes
    // its own left edge.
    auto zeile = [&](QWidget* w, int r, int links = -1) { w->move(links < 0 ? x : links, 8 + r * h); };

    cbSerie = liste("cbSerie", {});
    cbSerie->resize(W - x - 16, cbSerie->height());
    zeile(cbSerie, 0);
    label(0, 0, cbSerie, T("Herstellerliste Lichtkuppeln und Flachdachfenster. Werte daraus sind Vorschläge und "
                           "können geändert werden."));
    cbGroesse = liste("cbGroesse", {}, QStringLiteral("000 x 000"));
    zeile(cbGroesse, 1);
    label(1, 1, cbGroesse, T("Größen der Serie, nur wenn die Liste sie eindeutig nennt"));
    // The order matters: index 1 is read as round wherever the shape is taken from this list.
    cbForm = liste("cbForm", {T("rechteckig"), T("rund")});
    zeile(cbForm, 2);
    label(2, 2, cbForm, QString());
    // The row index is the value itself. SeriesChanged selects a row by the series' Massbezug
    // number and CreatePart stores the index in Reference, so the entries must keep the numbering
    // of LKMassbezugName.
    QStringList bezuege;
    for (int i = 0; i < 6; ++i)
        bezuege << LKMassbezugName(i);
    cbMassbezug = liste("cbMassbezug", bezuege);
    zeile(cbMassbezug, 3);
    label(3, 3, cbMassbezug,
          T("Worauf sich die Größen der Herstellerliste beziehen (Listenmaß). Das Außenmaß in der Dämmebene entsteht aus "
            "dem Listenmaß und dem Zuschlag je Seite - siehe Skizze."));
    // Two rows high, which is why the next control sits in row 6 and not in row 5.
    lbMassbezugListe = info(4, 2 * h - 6, Qt::gray);
    lbMassbezugListe->setObjectName(QStringLiteral("lbMassbezugListe"));
    edKranzhoehe = new QLineEdit(this);
    edKranzhoehe->setObjectName(QStringLiteral("edKranzhoehe"));
    edKranzhoehe->resize(80, edKranzhoehe->sizeHint().height());
    zeile(edKranzhoehe, 6);
    label(4, 6, edKranzhoehe, T("Höhe des Aufsetzkranzes"));
    cbKranzhoehe = liste("cbKranzhoehe", {}, QStringLiteral("000 cm"));
    zeile(cbKranzhoehe, 6, x + 90);
    cbKranzhoehe->setToolTip(T("Kranzhöhen der Serie aus der Herstellerliste"));
    // The row index is used as Einbauart from 0 to 2 and also selects the matching entry of
    // FWerte.Zuschlag.
    QStringList arten;
    for (int i = 0; i < 3; ++i)
        arten << Translate(LKEinbauartName(i));
    cbEinbauart = liste("cbEinbauart", arten);
    zeile(cbEinbauart, 7);
    label(5, 7, cbEinbauart, T("Hersteller- bzw. Verbandsangabe (FVLR), keine Normstelle. Der Zuschlag je Seite "
                               "richtet sich nach der Einbauart."));
    btnSkizze = new QPushButton(T("Maße in der Skizze …"), this);
    btnSkizze->setObjectName(QStringLiteral("btnSkizze"));
    // Push buttons in a dialog are auto-default unless told otherwise; without this, Return in an
    // input field could open the sketch.
    btnSkizze->setAutoDefault(false);
    btnSkizze->setGeometry(x, 6 + 8 * h, fm.horizontalAdvance(btnSkizze->text()) + 40, h - 2);
    label(6, 8, btnSkizze,
          T("Öffnet den schematischen Schnitt mit den Maßen. Die Maße werden in der Skizze eingetragen: bei einem "
            "Modell der Herstellerliste stehen die Listenwerte schon darin."));
    lbZusammenfassung = info(9, 3 * h - 6, palette().color(QPalette::WindowText));
    lbZusammenfassung->setObjectName(QStringLiteral("lbZusammenfassung"));
    lbWarnung = info(12, h - 6, Qt::red);
    lbWarnung->setObjectName(QStringLiteral("lbWarnung"));
    QStringList kraenze;
    for (int i = 0; i < 4; ++i)
        kraenze << Translate(LKKranzausfuehrungName(i));
    cbTagesmassKranz = liste("cbTagesmassKranz", kraenze);
    zeile(cbTagesmassKranz, 13);
    label(7, 13, cbTagesmassKranz, T("Nur Maßbezug Tagesmaß: gerader oder schräger Aufsetzkranz. Nur Auskunft, geht "
                                     "nicht in die Aussparung ein."));
    // CreatePart stores the index unchanged: 0 unknown, 1 no, 2 yes. Reordering the texts would
    // change the meaning of the stored values.
    const QStringList jaNein = {T("unbekannt"), T("nein"), T("ja")};
    cbDurchsturz = liste("cbDurchsturz", jaNein);
    zeile(cbDurchsturz, 14);
    cbRWA = liste("cbRWA", jaNein);
    zeile(cbRWA, 14, x + cbDurchsturz->width() + 10);
    label(8, 14, cbDurchsturz, QString());
    edDrehung = new QLineEdit(QStringLiteral("0"), this);
    edDrehung->setObjectName(QStringLiteral("edDrehung"));
    edDrehung->resize(80, edDrehung->sizeHint().height());
    zeile(edDrehung, 15);
    label(9, 15, edDrehung, QString());
    // The index is later cast straight to TFlachdachsystemStatus, so the entries must follow the
    // order of that enum.
    QStringList status;
    for (int i = 0; i < 4; ++i)
        status << FlachdachsystemStatusText(quint8(i));
    cbStatus = liste("cbStatus", status, status.last());
    zeile(cbStatus, 16);
    label(10, 16, cbStatus, QString());
    lbHinweis = new QLabel(Format(TranslateFormat(QStringLiteral(
                                      "Die Dämmplatten werden nach dem Außenmaß in der Dämmebene ausgespart (Listenmaß + "
                                      "2 × Zuschlag je Seite). Die Lichtkuppel wird als Walmdach gezeichnet (rund: als "
                                      "%s), ihre Flächen gehen nicht ins Aufmaß.")),
                                  {Translate(LKStandardKuppelform())}),
                           this);
    lbHinweis->setWordWrap(true);
    lbHinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbHinweis->setGeometry(12, 4 + 17 * h, W - 28, 2 * h - 6);
    FDTextFarbe(lbHinweis, Qt::gray);

    BitBtn1 = new TBitBtn(bkOK, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new TBitBtn(bkCancel, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setText(T("Abbrechen"));
    InitBitBtns(this);
    const int kw = std::max(130, fm.horizontalAdvance(BitBtn2->text()) + 60);
    const int oben = 10 + 19 * h;
    BitBtn1->setGeometry(W / 2 - 10 - kw, oben, kw, h);
    BitBtn2->setGeometry(W / 2 + 10, oben, kw, h);
    setFixedSize(W, oben + h + 14);

    // The lists use `activated`, which Qt emits only for a choice by the user. The setCurrentIndex
    // calls elsewhere in this class therefore neither overwrite FWerte nor clear the sketch
    // confirmation; with currentIndexChanged they would.
    connect(cbSerie, &QComboBox::activated, this, [this] { SeriesChanged(true); });
    connect(cbGroesse, &QComboBox::activated, this, [this](int i) { SizeChanged(i); });
    connect(cbForm, &QComboBox::activated, this, [this](int i) {
        FWerte.Rund = i == 1;
        FSkizzeBestaetigt = false;
        UpdateSummary();
    });
    connect(cbEinbauart, &QComboBox::activated, this, [this](int i) {
        FWerte.Einbauart = quint8(std::clamp(i, 0, 2));
        FSkizzeBestaetigt = false;
        UpdateSummary();
    });
    // The list only fills the edit field, and the field alone is read when the part is built, so a
    // picked height can still be overtyped.
    connect(cbKranzhoehe, &QComboBox::activated, this, [this](int i) {
        const TLKSerie* s = Serie();
        if (s && i >= 0 && size_t(i) < s->Kranzhoehen.size())
            edKranzhoehe->setText(LKCmText(s->Kranzhoehen[size_t(i)]));
    });
    connect(btnSkizze, &QPushButton::clicked, this, [this] { OpenSketch(); });
    UpdateSummary();
}

// Row 0 is the entry without a maker list, so row 3 stands for FSerien[2]. Row 0, no selection and
// a still empty list all give nullptr. The pointer leads into FSerien and must not be kept across
// LoadMakerList, which refills that vector.
const TLKSerie* TdsfdLichtkuppelForm::Serie() const
{
    const int i = cbSerie->currentIndex();
    return i >= 1 && size_t(i) <= FSerien.size() ? &FSerien[size_t(i - 1)] : nullptr;
}

// Fills FSerien and cbSerie in the same order, with one extra row in front; Serie() relies on
// exactly this offset.
void TdsfdLichtkuppelForm::LoadMakerList()
{
    // Set before reading, so a list that could not be read is not tried again each time the dialog
    // opens.
    FListeGeladen = true;
    FSerien.clear();
    cbSerie->clear();
    cbSerie->addItem(T("(ohne Herstellerliste - Werte von Hand)"));
    if (!Herstellerliste.isEmpty()) {
        TLKImportbericht bericht;
        LKImportiereHerstellerliste(FSerien, Herstellerliste, bericht);
        // No message: every value can be entered by hand.
        if (!bericht.Gelesen) {
            // Drops whatever was read before the failure, leaving only the row for entry by hand.
            FSerien.clear();
            WriteLog(QStringLiteral("Lichtkuppeln: Herstellerliste nicht gelesen: ") + Herstellerliste +
                         QStringLiteral(" ") + bericht.Meldungen.join(QStringLiteral("; ")),
                     llWarnung);
        }
    }
    for (const TLKSerie& s : FSerien)
        cbSerie->addItem(s.Spalten[spID] + QStringLiteral(" - ") + s.Spalten[spSerie] + QStringLiteral(" (") +
                         s.Spalten[spHerstellerBezug] + QStringLiteral(")"));
    cbSerie->setCurrentIndex(0);
}

// With `durchBenutzer` true the series replaces the values in FWerte and the sketch must be
// confirmed anew. With false only the dependent lists and texts are rebuilt, so the measures from
// the previous use of the dialog survive.
void TdsfdLichtkuppelForm::SeriesChanged(bool durchBenutzer)
{
    cbGroesse->clear();
    cbKranzhoehe->clear();
    lbMassbezugListe->clear();
    const TLKSerie* s = Serie();
    if (durchBenutzer) {
        if (s)
            LKSkizzenWerteAusSerie(*s, FWerte);
        else
            LKSkizzenWerteLeeren(FWerte);
        FSkizzeBestaetigt = false;
    }
    if (s) {
        // A series without a shape leaves the current choice alone. When the user did not trigger
        // the call only the list moves here, and CreatePart copies its state into FWerte.Rund
        // afterwards.
        if (s->Bauform != lkbKeine) {
            cbForm->setCurrentIndex(s->Bauform == lkbRund ? 1 : 0);
            if (durchBenutzer)
                FWerte.Rund = s->Bauform == lkbRund;
        }
        cbMassbezug->setCurrentIndex(int(s->Massbezug));
        QString text = T("Maßbezug laut Liste: ") + LKMassbezugName(s->Massbezug);
        if (!s->MassbezugText.trimmed().isEmpty())
            text += QStringLiteral(" (") + s->MassbezugText.trimmed() + QStringLiteral(")");
        if (!s->Einordnungsregel.trimmed().isEmpty())
            text += QStringLiteral(" [") + s->Einordnungsregel.trimmed() + QStringLiteral("]");
        lbMassbezugListe->setText(text);
        // Entries are added in the order of s->Groessen without skipping any, since SizeChanged
        // uses the row as an index into that vector.
        if (s->GroessenGueltig)
            for (const TLKGroesse& g : s->Groessen)
                cbGroesse->addItem(g.Rund ? QStringLiteral("Ø ") + LKZahlText(g.Durchmesser)
                                          : LKZahlText(g.Breite) + QStringLiteral(" x ") + LKZahlText(g.Laenge));
        if (s->KranzhoehenGueltig)
            for (double k : s->Kranzhoehen)
                cbKranzhoehe->addItem(LKCmText(k) + QStringLiteral(" cm"));
    }
    // Adding the first item to an empty combo box selects it. Resetting to -1 keeps an unchosen
    // size from looking chosen, and from appearing in the title OpenSketch builds.
    cbGroesse->setCurrentIndex(-1);
    cbKranzhoehe->setCurrentIndex(-1);
    if (durchBenutzer)
        UpdateSummary();
}

// Converts the list's centimetres to the metres of FWerte: 120 x 150 becomes ListenB 1.2 and
// ListenL 1.5. A round size of 100 becomes ListenB 1.0 with ListenL 0, so no length of an earlier
// rectangular size remains.
void TdsfdLichtkuppelForm::SizeChanged(int index)
{
    const TLKSerie* s = Serie();
    if (!s || index < 0 || size_t(index) >= s->Groessen.size())
        return;
    const TLKGroesse& g = s->Groessen[size_t(index)];
    cbForm->setCurrentIndex(g.Rund ? 1 : 0);
    FWerte.Rund = g.Rund;
    FWerte.ListenB = (g.Rund ? g.Durchmesser : g.Breite) / 100;
    FWerte.ListenL = g.Rund ? 0 : g.Laenge / 100;
    FSkizzeBestaetigt = false;
    UpdateSummary();
}

// Lets the user edit FWerte in the sketch, or hands it to SkizzeHook if one is set. False means
// cancelled; the confirmation flag and the summary then stay as they were.
bool TdsfdLichtkuppelForm::OpenSketch()
{
    // Shape and Einbauart are taken from the lists first, so the sketch starts with what the
    // dialog shows.
    FWerte.Rund = cbForm->currentIndex() == 1;
    FWerte.Einbauart = quint8(std::clamp(cbEinbauart->currentIndex(), 0, 2));
    QString titel;
    // The title stays empty for entry by hand; otherwise it names the series and, if one is
    // selected, the size.
    if (Serie()) {
        titel = cbSerie->currentText();
        if (cbGroesse->currentIndex() >= 0)
            titel += QStringLiteral(", ") + cbGroesse->currentText() + QStringLiteral(" cm");
    }
    const bool ok = SkizzeHook ? SkizzeHook(FWerte, titel) : TdsfdLichtkuppelSkizzeForm::Instanz().Bearbeiten(FWerte, titel);
    if (ok) {
        // The Einbauart can be changed inside the sketch, so the list has to follow; otherwise the
        // next read of the list would bring back the old one.
        cbEinbauart->setCurrentIndex(std::clamp(int(FWerte.Einbauart), 0, 2));
        FSkizzeBestaetigt = true;
        UpdateSummary();
    }
    return ok;
}

// Builds the summary and the warning from FWerte alone and changes no values, so callers must
// update FWerte before calling it. By the formula in the hint text, a list size of 120 × 150 cm
// with 50 mm allowance per side reads as an opening of 130 × 160 cm.
void TdsfdLichtkuppelForm::UpdateSummary()
{
    const TLKSkizzenWerte& w = FWerte;
    const QString cm = QStringLiteral(" cm");
    QString s = T("Listenmaß der Größe") + QStringLiteral(": ");
    if (!(w.ListenB > 0))
        s += T("noch nicht eingetragen");
    else if (w.Rund)
        s += QStringLiteral("Ø ") + LKCmText(w.ListenB) + cm;
    else if (w.ListenL > 0)
        s += LKCmText(w.ListenB) + QStringLiteral(" × ") + LKCmText(w.ListenL) + cm;
    else
        s += T("Breite") + QStringLiteral(" ") + LKCmText(w.ListenB) + cm + QStringLiteral(", ") +
             T("Länge noch nicht eingetragen");
    // Each Einbauart has its own allowance, and only the selected one is shown. Herkunft 0 marks a
    // value that was not given, which keeps a missing allowance apart from an entered 0 mm.
    const int art = std::clamp(int(w.Einbauart), 0, 2);
    const TLKWert& z = w.Zuschlag[size_t(art)];
    s += QStringLiteral("; ") + T("Zuschlag je Seite") + QStringLiteral(" (") + T("Einbauart") + QStringLiteral(" ") +
         LKEinbauartBuchstabe(art) + QStringLiteral("): ");
    if (z.Herkunft != 0)
        s += LKMmText(z.Wert) + QStringLiteral(" mm (") + Translate(LKHerkunftName(z.Herkunft)) + QStringLiteral(")");
    else
        s += T("fehlt");
    double b = 0, l = 0;
    if (LKAussenmass(w, b, l))
        s += QStringLiteral("; ") + T("Außenmaß = Aussparung") + QStringLiteral(": ") + LKCmText(b) +
             QStringLiteral(" × ") + LKCmText(l) + cm;
    s += QStringLiteral("; ") + T("Wandhöhe über der Plattenlage") + QStringLiteral(" ") + LKMmText(w.Wandhoehe) +
         QStringLiteral(" mm, ");
    if (w.Rund)
        s += Translate(LKStandardKuppelform()) + QStringLiteral(".");
    else
        s += T("Dachneigung") + QStringLiteral(" ") + LKZahlText(w.Dachneigung) + QStringLiteral("°.");
    lbZusammenfassung->setText(s);

    // A missing allowance takes precedence. The request to check the value appears only if FWerte
    // asks for it and the allowance of the selected Einbauart has Herkunft 1.
    if (LKZuschlagFehlt(w))
        lbWarnung->setText(T("Zuschlag je Seite fehlt - bitte in der Skizze eintragen (Pflichtmaß)."));
    else if (w.Pruefen && z.Herkunft == 1)
        lbWarnung->setText(T("Wert bitte an der Herstellerzeichnung prüfen."));
    else
        lbWarnung->clear();
}

// Closes the dialog only with readable numbers, a confirmed sketch and complete measures, tested
// in that order. An empty curb height or rotation passes, as only a negative parse result is
// refused.
void TdsfdLichtkuppelForm::accept()
{
    double zahl = 0;
    if (ParseNumberField(edKranzhoehe->text(), false, zahl) < 0 || ParseNumberField(edDrehung->text(), true, zahl) < 0) {
        JournalMessageDlg(T("Bitte bei der Kranzhöhe und der Drehung Zahlen eingeben oder das Feld leer lassen."),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // Must precede the completeness test, because a round light needs no length and a rectangular
    // one does.
    FWerte.Rund = cbForm->currentIndex() == 1;
    auto vollstaendig = [this] {
        return FWerte.ListenB > 0 && (FWerte.Rund || FWerte.ListenL > 0) && !LKZuschlagFehlt(FWerte);
    };
    // Confirmed and complete values skip the sketch. After picking a size, for example, the flag
    // is false and OK opens the sketch first; cancelling there returns to this dialog, while
    // confirming leads on to the second completeness test.
    if ((!FSkizzeBestaetigt || !vollstaendig()) && !OpenSketch())
        return;
    // The warning line says what is still missing.
    if (vollstaendig())
        TNoxBaseForm::accept();
}

// Runs the dialog modally and hands ownership of the new part to the caller, or returns nullptr on
// cancel. FWerte is not reset here, so the next call starts with the last values, but the sketch
// has to be confirmed again for every part.
std::unique_ptr<TLichtkuppel> TdsfdLichtkuppelForm::CreatePart()
{
    if (!FListeGeladen)
        LoadMakerList();
    SeriesChanged(false);
    FSkizzeBestaetigt = false;
    // Needed after SeriesChanged(false), which may have moved the shape list without touching
    // FWerte.
    FWerte.Rund = cbForm->currentIndex() == 1;
    FWerte.Einbauart = quint8(std::clamp(cbEinbauart->currentIndex(), 0, 2));
    UpdateSummary();
    if (exec() != QDialog::Accepted)
        return nullptr;

    const TLKSkizzenWerte& w = FWerte;
    // ListenB is in metres and the constructor receives it times 1000, so 1.2 is passed as 1200.
    auto k = std::make_unique<TLichtkuppel>(w.ListenB * 1000);
    if (w.Rund) {
        k->Form = 1;
        k->Diameter = w.ListenB;
    } else {
        k->Form = 0;
        k->Width = w.ListenB;
        k->Length = w.ListenL;
    }
    if (const TLKSerie* s = Serie()) {
        k->CatalogId = s->Spalten[spID];
        k->Kind = quint8(s->Satzart);
        k->Product = s->Spalten[spSerie];
    }
    // Without a selection the index is -1, which the cast to quint8 would turn into 255; the lower
    // bound makes it 0.
    k->Reference = quint8(std::max(0, cbMassbezug->currentIndex()));
    double zahl = 0;
    // Only a result of 1 is taken over, so an empty field leaves the part's initial value.
    // Centimetres become metres: 15 is stored as 0.15.
    if (ParseNumberField(edKranzhoehe->text(), false, zahl) == 1)
        k->CurbHeight = zahl / 100;
    const int art = std::clamp(int(w.Einbauart), 0, 2);
    k->Mounting = quint8(art);
    k->SizeBasis = 1;
    // The source is copied in every case, the number only if there is one. With Herkunft 0 the
    // part keeps its initial value, and the source still tells that nothing was entered.
    auto wert = [](const TLKWert& v, quint8& quelle, double& ziel) {
        quelle = v.Herkunft;
        if (v.Herkunft != 0)
            ziel = v.Wert;
    };
    wert(w.Zuschlag[size_t(art)], k->AllowanceSource, k->Allowance);
    // Flange and plank measures go into the part only for the Einbauart they belong to, even if
    // FWerte still holds values for another one.
    if (art == 1)
        wert(w.Flansch, k->FlangeSource, k->Flange);
    if (art == 2) {
        wert(w.Bohlenbreite, k->PlankWidthSource, k->PlankWidth);
        wert(w.Bohlenhoehe, k->PlankHeightSource, k->PlankHeight);
    }
    k->ListReference = w.MassbezugText;
    // Source and check flag are passed on only for values that came from the list; for entry by
    // hand both keep their initial state.
    if (w.Listenwerte) {
        k->OpeningSource = w.Quelle;
        k->ListCheck = w.Pruefen;
    }
    k->WallHeight = w.Wandhoehe;
    k->DomePitch = w.Dachneigung;
    k->DaylightCurb = quint8(std::max(0, cbTagesmassKranz->currentIndex()));
    k->FallThroughSafe = quint8(std::max(0, cbDurchsturz->currentIndex()));
    k->SmokeVent = quint8(std::max(0, cbRWA->currentIndex()));
    if (ParseNumberField(edDrehung->text(), true, zahl) == 1)
        k->Angle = zahl;
    if (cbStatus->currentIndex() >= 0)
        k->Status = static_cast<TFlachdachsystemStatus>(cbStatus->currentIndex());
    // Has to stay last: the constructor saw only the first measure, and all other fields were
    // assigned directly after it.
    k->NeuAufbauen();
    return k;
}
