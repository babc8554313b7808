/*
 * Runs the price request dialog: it keeps the articles that need a price, hands them to a supplier
 * by file or by one of three direct systems, and lets the answers write prices into those same
 * items. InstallPreisanfrageDialog sets the hook that opens the form; Vorbereiten fills it, and
 * the button handlers then work on m_artikel and m_lieferant. Whatever the helpers report goes
 * through Melde into the message box. Sperren derives the button states from the chosen supplier
 * and from m_ergebnis, so it has to run after either changes. User prompts go through the
 * replaceable functions of PreisanfrageDialoge.
 */
#include "trade/ui/PreisAnfrageU.h"

#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/platformMail.h"
#include "foundation/platformPaths.h"
#include "foundation/platformShell.h"
#include "lv/Artikelsummen.h"
#include "lv/LVFormulare.h"
#include "lv/LVProjektDaten.h"
#include "project/Kundenanschrift.h"
#include "project/Projekt.h"
#include "trade/Anfragehilfen.h"
#include "trade/GaebAnfrage.h"
#include "trade/HandelEdifactU.h"
#include "trade/IdsSitzung.h"
#include "trade/IdsWarenkorb.h"
#include "trade/OnlineApi.h"
#include "trade/PreisanfrageAustausch.h"
#include "trade/PreisanfrageDateien.h"
#include "trade/UglAustausch.h"
#include "trade/ui/LieferantenU.h"
#include "trade/vubStammTypes.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The literals hold umlauts, as in "Händler", so the bytes are read as UTF-8 before the text is
// looked up; another decoding would give Translate a different key.
QString T(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

// Delphi-style "Text (*.x)|*.x" filters as Qt wants them.
QString QtFilter(const QString& filter)
{
    // The parts alternate between caption and pattern, and only the captions are kept, because Qt
    // reads the patterns from their parentheses. "CSV-Datei (*.csv)|*.csv" becomes "CSV-Datei
    // (*.csv)"; a second pair would follow after ";;". A last part without a partner is dropped,
    // so a filter without any "|" gives an empty string.
    const QStringList teile = filter.split(u'|');
    QStringList f;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2)
        f << teile[i];
    return f.join(QStringLiteral(";;"));
}

// Empty until InstallPreisanfrageDialog sets it. Calling an empty std::function throws, which is
// why ProjektOrdner tests it first.
std::function<QString()> g_projektdatei;

// Where the file dialogs start: the folder of the main window's project
// file, and before the first save the documents folder that the LV's PDF
// and GAEB files go to (never the program's own folder).
QString ProjektOrdner()
{
    const QString datei = g_projektdatei ? g_projektdatei() : QString();
    return datei.isEmpty() ? ProjekteOrdner() : QFileInfo(datei).absolutePath();
}

// Null stands for "no supplier chosen" and gives an empty name, so callers can pass
// m_lieferant.get() without a test of their own.
QString LieferantName(const TVubSLieferant* l)
{
    return l ? l->Name() : QString();
}

// The stand-by object that g_grosshandel points to while no other system is set. With it the
// pointer is never null and PreisanfrageGrosshandel can dereference it unchecked.
WholesalerApi g_keinGrosshandel;
WholesalerApi* g_grosshandel = &g_keinGrosshandel;

} // namespace

// The set is built on the first call and handed out by reference, so an entry replaced by a caller
// stays replaced for every later request. The functions below must keep the order of the fields in
// TPreisanfrageDialoge, since they are assigned by position.
TPreisanfrageDialoge& PreisanfrageDialoge()
{
    // The last argument, the extension, is ignored here: DateiClick already puts it on the
    // proposed name. Note that Qt wants the start path before the filter, the reverse of this
    // signature.
    static TPreisanfrageDialoge d{
        [](QWidget* p, const QString& titel, const QString& filter, const QString& vorschlag, const QString&) {
            return QFileDialog::getSaveFileName(p, titel, vorschlag, QtFilter(filter));
        },
        [](QWidget* p, const QString& titel, const QString& start) {
            return QFileDialog::getExistingDirectory(p, titel, start);
        },
        [](QWidget* p, const QString& titel, const QString& filter, const QString& start) {
            return QFileDialog::getOpenFileName(p, titel, start, QtFilter(filter));
        },
        [](QWidget* p, const QString& caption, const QString& prompt, const QStringList& items) -> std::optional<QString> {
            // The ok flag separates cancelling from a real choice: cancelled gives no value, while
            // the returned text alone could not tell the two apart.
            bool ok = false;
            const QString s = QInputDialog::getItem(p, caption, prompt, items, 0, false, &ok);
            return ok ? std::optional(s) : std::nullopt;
        },
        [](QWidget* p, const QString& caption, const QString& prompt) -> std::optional<QString> {
            // An empty password confirmed with OK comes back as a value, and only cancelling gives
            // none. IdsAustausch relies on this and stops only in the second case.
            bool ok = false;
            const QString s = QInputDialog::getText(p, caption, prompt, QLineEdit::Password, QString(), &ok);
            return ok ? std::optional(s) : std::nullopt;
        },
        [](QWidget* p, QMessageBox::Icon icon, const QString& text) {
            QMessageBox box(icon, QStringLiteral("Lirbo"), text, QMessageBox::Ok, p);
            box.exec();
        },
        [](QWidget* p) {
            TLieferantenform form(p);
            return form.Execute();
        },
    };
    return d;
}

WholesalerApi& PreisanfrageGrosshandel()
{
    return *g_grosshandel;
}

// The pointer is kept but not owned, so the object must live as long as requests may use it. Null
// switches back to the default object.
void SetPreisanfrageGrosshandel(WholesalerApi* api)
{
    g_grosshandel = api ? api : &g_keinGrosshandel;
}

TPreisanfrageForm::TPreisanfrageForm(QWidget* parent) : TNoxBaseForm(parent)
{
    setWindowTitle(T("Preisanfrage"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(T("Meldungen"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setMinimumSize(660, 220);
    layout->addWidget(Label1);
    layout->addWidget(Memo1);

    // Each row ties a button member to its caption and to the code DateiClick branches on. A new
    // format needs a row here and a branch there.
    gbDatei = new QGroupBox(T("Preisanfrage als Datei an den Händler"), this);
    auto* raster = new QGridLayout(gbDatei);
    const struct {
        QPushButton** knopf;
        const char* text;
        const char* art;
    } dateien[] = {{&btnExcel, "Excel ...", "xlsx"},     {&btnCsv, "CSV ...", "csv"}, {&btnPdf, "PDF ...", "pdf"},
                   {&btnGaeb, "GAEB X93 ...", "x93"},  {&btnUgl, "UGL ...", "ugl"}, {&btnEdifact, "EDIFACT ...", "edi"}};
    int i = 0;
    for (const auto& d : dateien) {
        *d.knopf = new QPushButton(T(d.text), gbDatei);
        // Captured by value in the click handler, since the loop variable is gone by the time a
        // button is pressed.
        const QString art = QLatin1String(d.art);
        connect(*d.knopf, &QPushButton::clicked, this, [this, art] { DateiClick(art); });
        // Three buttons to a row: UGL is the fifth, i = 4, and lands in row 1, column 1. The six
        // buttons fill rows 0 and 1, so the mail box and the offer button below take rows 2 and 3;
        // a seventh button would collide with the mail box.
        raster->addWidget(*d.knopf, i / 3, i % 3);
        ++i;
    }
    cbMail = new QCheckBox(T("danach per E-Mail"), gbDatei);
    cbMail->setChecked(true);
    raster->addWidget(cbMail, 2, 0, 1, 3);
    btnX94 = new QPushButton(T("Angebot einlesen (X94 / UGL / EDIFACT) ..."), gbDatei);
    connect(btnX94, &QPushButton::clicked, this, &TPreisanfrageForm::X94Click);
    raster->addWidget(btnX94, 3, 0, 1, 3);
    layout->addWidget(gbDatei);

    auto* knoepfe = new QHBoxLayout;
    Button1 = new QPushButton(T("Lieferant wählen ..."), this);
    BitBtn1 = new QPushButton(T("Preisanfrage"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(T("Schließen"), this);
    BitBtn3 = new QPushButton(T("Abbrechen"), this);
    knoepfe->addWidget(Button1);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn3);
    layout->addLayout(knoepfe);
    connect(Button1, &QPushButton::clicked, this, &TPreisanfrageForm::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TPreisanfrageForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn3, &QPushButton::clicked, this, &TPreisanfrageForm::reject);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Defaulted here and not in the header, because the header only forward-declares TVubSLieferant
// and the unique_ptr member needs the complete type to delete it.
TPreisanfrageForm::~TPreisanfrageForm() = default;

// Resets the form for a new request. The list keeps plain pointers to the caller's items, so these
// must outlive the dialog, and prices written later reach the caller directly.
void TPreisanfrageForm::Vorbereiten(const TArtikelListe& artikel)
{
    m_artikel.clear();
    // Null entries are dropped here together with the articles that need no request; the rest of
    // the form dereferences the items without testing them.
    std::copy_if(artikel.begin(), artikel.end(), std::back_inserter(m_artikel),
                 [](const TArtikelItem* a) { return a && IstAnzufragen(*a); });
    m_ergebnis = false;
    Memo1->clear();
    Melde({Format(TranslateFormat(QStringLiteral("%d Artikel für Preisanfrage")), {int(m_artikel.size())}),
           T("Bitte Lieferant wählen, bei dem die Preise angefragt werden sollen"),
           T("Oder die Artikelliste als Excel, CSV, PDF, GAEB X93, UGL oder EDIFACT an den Händler schicken (Lieferant "
             "freiwillig);"),
           T("sein Angebot als GAEB X94, UGL oder EDIFACT einlesen.")});
    // Comes last because it refreshes the buttons, and m_ergebnis must be false by then. Otherwise
    // the close button would stay enabled from an earlier request.
    SetLieferant(nullptr);
}

void TPreisanfrageForm::Execute(const TArtikelListe& artikel)
{
    Vorbereiten(artikel);
    exec();
}

// Takes ownership and releases the previous supplier; null means none is chosen. The buttons are
// refreshed at once, since the direct request and closing both depend on the supplier.
void TPreisanfrageForm::SetLieferant(std::unique_ptr<TVubSLieferant> lieferant)
{
    m_lieferant = std::move(lieferant);
    Sperren(false);
}

bool TPreisanfrageForm::SchliessenErlaubt() const
{
    // With a supplier chosen, or once a request file was written or an offer read.
    return m_lieferant || m_ergebnis;
}

QStringList TPreisanfrageForm::Meldungen() const
{
    // Splitting an empty text gives one empty string, not an empty list, so that single entry is
    // removed below and an empty box reports no messages.
    QStringList z = Memo1->toPlainText().split(u'\n');
    if (z.size() == 1 && z[0].isEmpty())
        z.clear();
    return z;
}

void TPreisanfrageForm::Melde(const QStringList& zeilen)
{
    for (const QString& z : zeilen)
        Memo1->appendPlainText(z);
}

// The count is what the channel reports as set, measured against all requested articles: 3 prices
// for 12 articles read "3 von 12".
void TPreisanfrageForm::UebernommenMelden(int anzahl)
{
    Melde(Format(TranslateFormat(QStringLiteral("%d von %d Preisen übernommen. Mit \"Änderungen übernehmen\" gehen sie in "
                                                "die Positionen.")),
                 {anzahl, int(m_artikel.size())}));
}

void TPreisanfrageForm::Button1Click()
{
    // Cancelling returns null and leaves the former supplier in place.
    if (auto l = PreisanfrageDialoge().LieferantWaehlen(this)) {
        // The dialog shows the chosen supplier nowhere else.
        Melde(Format(TranslateFormat(QStringLiteral("Lieferant: %s")), {LieferantName(l.get())}));
        // Moved only after the message above, because l is empty afterwards and could no longer
        // give its name.
        SetLieferant(std::move(l));
    }
}

// Writes the request in the format named by art, then mails or shows it. All questions come before
// the writing starts, so cancelling one of them leaves no file and uses up no request number. A
// supplier is optional; without one, its name, numbers and mail address stay empty.
void TPreisanfrageForm::DateiClick(const QString& art)
{
    TPreisanfrageDialoge& dlg = PreisanfrageDialoge();
    if (m_artikel.empty()) {
        dlg.Hinweis(this, QMessageBox::Information, T("Die Artikelliste ist leer."));
        return;
    }
    const RAnwender& u = UserSettings;
    TPreisanfrageAngaben a;
    // The company name goes first, then first name and surname. The outer trim removes the joining
    // space when one of them is missing, and with both missing the result is empty.
    a.Anfrager = u.Firma.trimmed();
    if (a.Anfrager.isEmpty())
        a.Anfrager = (u.Vorname.trimmed() + u' ' + u.Name.trimmed()).trimmed();
    if (AktuellesProjekt) {
        a.Projekt = AktuellesProjekt->Name;
        a.Projektnummer = AktuellesProjekt->Projektnummer;
        a.Baustelle = BaustellenZeile(*AktuellesProjekt);
    }
    a.Lieferant = LieferantName(m_lieferant.get());
    a.Kundennummer = m_lieferant ? m_lieferant->Kundennummer : QString();
    const QString lieferantennummer = m_lieferant ? m_lieferant->Lieferantennummer : QString();
    const QString mail = m_lieferant ? m_lieferant->Anschrift->Get(TVubAdresse::EMail1) : QString();

    QString vorlage;
    if (art == QLatin1String("pdf")) {
        // Must run before the list is read, so that a layout it creates is already among the
        // choices. Several layouts are offered for selection, a single one is taken without
        // asking, and with none vorlage stays empty.
        PreisanfrageStandardAnlegen();
        const QStringList vorlagen = FormularListe(lvtPreisanfrage);
        if (vorlagen.size() > 1) {
            const auto wahl = dlg.Auswahl(this, T("Preisanfrage als PDF"), T("Layout"), vorlagen);
            if (!wahl)
                return;
            vorlage = *wahl;
        } else if (!vorlagen.isEmpty()) {
            vorlage = vorlagen.first();
        }
    }
    QString datei;
    QString ordner;
    // UGL asks for a folder, not a file name, because SchreibeUglAnfrage forms the name itself and
    // returns the finished path, which the steps after the writing use as datei.
    if (art == QLatin1String("ugl")) {
        ordner = dlg.Ordner(this, T("Ordner für die UGL-Preisanfrage"), ProjektOrdner());
        if (ordner.isEmpty())
            return;
    } else {
        // PDF is the fallback both here and in the writing branches below, so an unknown code
        // would be handled as a PDF. A new format has to be added in both places.
        const QString filter = art == QLatin1String("xlsx")  ? T("Excel-Arbeitsmappe") + QStringLiteral(" (*.xlsx)|*.xlsx")
                               : art == QLatin1String("csv") ? T("CSV-Datei") + QStringLiteral(" (*.csv)|*.csv")
                               : art == QLatin1String("x93") ? T("GAEB-Preisanfrage") + QStringLiteral(" (*.x93)|*.x93")
                               : art == QLatin1String("edi") ? T("EDIFACT-Preisanfrage") + QStringLiteral(" (*.edi)|*.edi")
                                                             : T("PDF-Dokumente") + QStringLiteral(" (*.pdf)|*.pdf");
        QString vorschlag = (T("Preisanfrage") + u' ' + a.Projekt + u' ' + a.Lieferant).trimmed();
        // A slash in a project name would otherwise act as a folder separator in the proposed
        // path: "Haus 3/4" for a CSV without supplier becomes "Preisanfrage Haus 3-4" before
        // NurDateiname and the extension are applied.
        vorschlag.replace(u'/', u'-').replace(u'\\', u'-');
        vorschlag = NurDateiname(vorschlag) + u'.' + art;
        datei = dlg.Speichern(this, T("Preisanfrage speichern"), filter, ProjektOrdner() + u'/' + vorschlag, art);
        if (datei.isEmpty())
            return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor in its destructor, which covers the normal end, the early return after a
    // PDF error and an exception from one of the writers.
    struct TCursor {
        ~TCursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    QStringList log;
    if (art == QLatin1String("xlsx")) {
        SchreibePreisanfrageXlsx(m_artikel, a, datei);
    } else if (art == QLatin1String("csv")) {
        SchreibePreisanfrageCsv(m_artikel, datei);
    } else if (art == QLatin1String("ugl")) {
        const QString nummer = NewAnfragenummer();
        datei = SchreibeUglAnfrage(m_artikel, ordner, nummer, a.Kundennummer, lieferantennummer,
                                   (a.Projekt + u' ' + a.Projektnummer).trimmed(), a.Anfrager, log);
        log << Format(TranslateFormat(QStringLiteral("UGL-Anfrage %s, Anfragenummer %s")), {QFileInfo(datei).fileName(), nummer});
    } else if (art == QLatin1String("x93")) {
        TGaebKunde k{a.Anfrager, u.Strasse, u.PLZ, u.Ort, u.Telefon, u.AnwenderEMail.isEmpty() ? u.EMail : u.AnwenderEMail,
                     a.Kundennummer};
        const QString nummer = NewAnfragenummer();
        WriteGaebX93(m_artikel, a.Projekt, a.Projektnummer, nummer, k, datei);
        log << Format(TranslateFormat(QStringLiteral("Anfragenummer %s - das Angebot des Händlers (X94) nennt sie wieder.")),
                      {nummer});
    } else if (art == QLatin1String("edi")) {
        TEdiPartner kaeufer{a.Kundennummer, a.Anfrager, u.Strasse, u.PLZ, u.Ort, (u.Vorname + u' ' + u.Name).trimmed(),
                            u.Telefon, u.AnwenderEMail.isEmpty() ? u.EMail : u.AnwenderEMail};
        TEdiPartner lieferant{lieferantennummer, a.Lieferant, {}, {}, {}, {}, {}, {}};
        // Without a supplier the address fields stay empty, and Anschrift must not be touched.
        if (m_lieferant) {
            lieferant.Strasse = m_lieferant->Anschrift->Get(TVubAdresse::Strasse);
            lieferant.PLZ = m_lieferant->Anschrift->Get(TVubAdresse::PLZ);
            lieferant.Ort = m_lieferant->Anschrift->Get(TVubAdresse::Ort);
        }
        const QString nummer = NewAnfragenummer();
        WriteEdifactReqote(m_artikel, kaeufer, lieferant, nummer, datei, log);
        log << Format(TranslateFormat(QStringLiteral("EDIFACT-Anfrage (REQOTE), Anfragenummer %s")), {nummer});
    } else {
        // The PDF is made from clones, so the form's own items are not handed to the list.
        TVubBase liste;
        for (TArtikelItem* artikel : m_artikel)
            liste.Add(artikel->Clone());
        const QString fehler =
            ErzeugePreisanfragePdf(&liste, TPreisanfrageKopf{a.Lieferant, a.Kundennummer}, FormularDatei(lvtPreisanfrage, vorlage), datei);
        // A text means failure. The return skips m_ergebnis, so a failed PDF does not by itself
        // enable closing.
        if (!fehler.isEmpty()) {
            Melde(log << T("Fehler") + QStringLiteral(": ") + fehler);
            dlg.Hinweis(this, QMessageBox::Critical, T("Die Preisanfrage konnte nicht erstellt werden") + QStringLiteral(": ") + fehler);
            return;
        }
    }
    log << Format(TranslateFormat(QStringLiteral("Preisanfrage gespeichert: %s")), {datei});
    Melde(log);
    log.clear();
    // Set before Sperren, which reads it: from here on the dialog can be closed even without a
    // supplier.
    m_ergebnis = true;
    Sperren(false);

    const QString dateiOrdner = QFileInfo(datei).absolutePath();
    if (cbMail->isChecked()) {
        const QString koerper =
            T("Sehr geehrte Damen und Herren,") + QStringLiteral("\r\n\r\n") +
            Format(TranslateFormat(QStringLiteral("anbei unsere Preisanfrage zum Projekt %s mit %d Artikeln. Wir bitten um Ihr Angebot.")),
                   {(a.Projekt + u' ' + a.Projektnummer).trimmed(), int(m_artikel.size())}) +
            QStringLiteral("\r\n\r\n") + T("Mit freundlichen Grüßen") + QStringLiteral("\r\n") + a.Anfrager;
        // An empty result means the mail program took the request. A text is the reason it did
        // not, and the file, already saved at this point, is then shown in its folder.
        const QString fehler = SendeMailMitAnhang(datei, (T("Preisanfrage") + u' ' + a.Projekt).trimmed(), koerper, mail);
        Melde(log);
        if (fehler.isEmpty()) {
            Melde(T("E-Mail-Programm geöffnet."));
        } else {
            // Where the request lies, so that it can go by hand.
            const QString ort = Format(TranslateFormat(QStringLiteral("Die Anfragedatei liegt hier: %s")), {datei});
            Melde({fehler, ort});
            const bool gezeigt = OpenOrdnerChecked(dateiOrdner);
            dlg.Hinweis(this, QMessageBox::Warning,
                        fehler + QStringLiteral("\r\n") + ort +
                            (gezeigt ? QStringLiteral("\r\n") + T("Die Datei wird stattdessen im Ordner angezeigt.") : QString()));
        }
    } else if (art == QLatin1String("xlsx") || art == QLatin1String("pdf")) {
        OpenDokument(datei);
    } else {
        OpenOrdnerChecked(dateiOrdner);
    }
}

// Reads an offer file and writes its prices into the items. An Exception is reported here and
// leaves m_ergebnis alone; a file that was read counts as a result even when it set no price.
void TPreisanfrageForm::X94Click()
{
    if (m_artikel.empty())
        return;
    TPreisanfrageDialoge& dlg = PreisanfrageDialoge();
    const QString datei = dlg.Oeffnen(this, T("Preisangebot einlesen (GAEB X94, UGL oder EDIFACT)"),
                                      T("Preisangebote") + QStringLiteral(" (*.x94, B*.*, *.edi)|*.x94;*.X94;B*.*;*.edi;*.EDI|") +
                                          T("Alle Dateien") + QStringLiteral(" (*.*)|*.*"),
                                      ProjektOrdner());
    if (datei.isEmpty())
        return;
    QStringList log;
    int anzahl = 0;
    // The two formats with a recognition test are tried first, and whatever neither test accepts
    // is read as GAEB X94. A file of some other kind therefore ends up in the GAEB reader.
    try {
        // By content, not by name.
        if (IsEdifactFile(datei))
            anzahl = ApplyEdifactQuotes(m_artikel, datei, LieferantName(m_lieferant.get()), log);
        else if (IstUglDatei(datei))
            anzahl = LeseUglAngebot(m_artikel, datei, log);
        else
            anzahl = ApplyGaebX94(m_artikel, datei, log);
    } catch (const Exception& e) {
        Melde(log << T("Fehler") + QStringLiteral(": ") + e.Message());
        dlg.Hinweis(this, QMessageBox::Critical, T("Das Preisangebot konnte nicht gelesen werden") + QStringLiteral(": ") + e.Message());
        return;
    }
    Melde(log);
    UebernommenMelden(anzahl);
    m_ergebnis = true;
    Sperren(false);
}

// Sends the request over the system stored with the supplier: 1 is the online library, 2 the file
// exchange, 3 the IDS shop. Each works on the same article items.
void TPreisanfrageForm::BitBtn1Click()
{
    if (!m_lieferant)
        return;
    switch (m_lieferant->PreisanfrageSystem) {
    case 1:
        Grosshandel();
        break;
    case 2: {
        QStringList log;
        const int gesetzt =
            TauschePreisanfrage(m_artikel, *m_lieferant, AktuellesProjekt ? AktuellesProjekt->Name : QString(),
                                AktuellesProjekt ? AktuellesProjekt->Projektnummer : QString(), log,
                                [this, &log](bool gesperrt) {
                                    // The lines so far show during the wait, not only after it.
                                    Melde(log);
                                    // Cleared after showing, because the same list is shown again
                                    // once the exchange returns and the lines would appear twice.
                                    log.clear();
                                    Sperren(gesperrt);
                                });
        Melde(log);
        // A negative result means there is no count to report; zero is a valid outcome and is
        // reported as such.
        if (gesetzt >= 0)
            UebernommenMelden(gesetzt);
        break;
    }
    case 3:
        IdsAustausch();
        break;
    default:
        PreisanfrageDialoge().Hinweis(this, QMessageBox::Critical, T("Dieser Art der Preisanfrage ist zur Zeit nicht implementiert"));
    }
}

// Logs in, sends the request and logs off. A nonzero code from the login or the request ends the
// run after its message has been shown.
void TPreisanfrageForm::Grosshandel()
{
    TOnlineApi api(PreisanfrageGrosshandel());
    const auto meldung = [&] {
        if (!api.Meldung().isEmpty())
            Melde(api.Meldung());
    };
    Melde(T("Beim Großhändlersystem anmelden ..."));
    const int anmeldung = api.AnmeldenOnlineApi(*m_lieferant);
    meldung();
    if (anmeldung != 0) {
        // Without the wholesaler's library the login step would end without a word.
        if (!api.Gestartet() && api.Meldung().isEmpty())
            Melde(T("Das Bestellsystem des Großhändlers ist auf diesem Rechner nicht verfügbar."));
        return;
    }
    Melde(T("Preisanfrage senden ..."));
    const int anfrage = api.SendeBruttopreisAnfrage(m_artikel);
    meldung();
    if (anfrage != 0)
        return;
    Melde(T("Vom System des Großhändlers abmelden..."));
    // Clears the messages already shown for the request, so the last call of meldung shows only
    // what the logoff adds.
    api.LoescheMeldung();
    api.AbmeldenOnlineApi();
    Melde(T("Abgemeldet"));
    meldung();
}

// Locks or unlocks the form while an exchange runs. Unlocking computes the states afresh instead
// of restoring old ones: with an X93 file written but no supplier chosen, BitBtn1 stays off and
// BitBtn2 goes on. BitBtn3 is deliberately not in the list, since it is the way to end a shop
// exchange.
void TPreisanfrageForm::Sperren(bool gesperrt)
{
    for (QPushButton* b : {Button1, btnExcel, btnCsv, btnPdf, btnGaeb, btnUgl, btnEdifact, btnX94})
        b->setEnabled(!gesperrt);
    BitBtn1->setEnabled(!gesperrt && m_lieferant);
    BitBtn2->setEnabled(!gesperrt && SchliessenErlaubt());
    cbMail->setEnabled(!gesperrt);
}

// Sends the articles as a basket to the supplier's web shop and waits for the basket to come back.
// The order is address check, password, request number, basket, session, browser, wait; each
// refusal returns before a number is drawn.
void TPreisanfrageForm::IdsAustausch()
{
    TPreisanfrageDialoge& dlg = PreisanfrageDialoge();
    // The supplier's Server field serves as the shop address here. The password is left empty and
    // filled from the prompt below.
    TIdsZugang zugang{m_lieferant->Server.trimmed(), m_lieferant->Kundennummer, m_lieferant->Benutzer, QString()};
    if (zugang.ShopUrl.isEmpty()) {
        dlg.Hinweis(this, QMessageBox::Warning, T("Für diesen Lieferanten ist keine Shop-URL hinterlegt (Lieferant bearbeiten)."));
        return;
    }
    // Refused before the password is asked; a wrong address is the user's to mend, no program fault.
    if (const QString fehler = IdsShopUrlFehler(zugang.ShopUrl); !fehler.isEmpty()) {
        Melde(fehler);
        dlg.Hinweis(this, QMessageBox::Warning, fehler);
        return;
    }
    const QString name = LieferantName(m_lieferant.get());
    auto passwort = dlg.Passwort(this, QStringLiteral("IDS-Connect"),
                                 Format(TranslateFormat(QStringLiteral("Passwort für den Shop von %s")), {name}));
    if (!passwort)
        return;
    zugang.Passwort = *passwort;
    passwort->fill(u' ');
    passwort.reset();
    const QString nummer = NewAnfragenummer();
    const QString kommission =
        AktuellesProjekt ? (AktuellesProjekt->Name + u' ' + AktuellesProjekt->Projektnummer).trimmed() : QString();
    QStringList log;
    const QString korb = CreateIdsWarenkorb(m_artikel, nummer, kommission, log);
    Melde(log);
    log.clear();
    std::unique_ptr<TIdsSitzung> sitzung;
    try {
        sitzung = std::make_unique<TIdsSitzung>(zugang, korb);
    } catch (...) {
        zugang.Passwort.fill(u' ');
        throw;
    }
    zugang.Passwort.fill(u' ');
    zugang.Passwort.clear();
    // Without a browser the user can still open the one-time page by hand:
    // said so, with the address to copy, instead of a browser that never came.
    const QString warten = T("Warenkorb im Shop prüfen und an Lirbo zurückgeben. Warten auf Rückgabe (höchstens 30 Minuten).");
    if (OpenUrlChecked(QUrl(sitzung->StartUrl())))
        Melde({Format(TranslateFormat(QStringLiteral("Anfragenummer %s - Händler-Shop wird im Browser geöffnet ...")), {nummer}),
               warten});
    else
        Melde({Format(TranslateFormat(QStringLiteral("Anfragenummer %s")), {nummer}) + QStringLiteral(" - ") + warten,
               Format(TranslateFormat(QStringLiteral("Der Browser konnte nicht geöffnet werden. Bitte diese Adresse im Browser öffnen: %s")),
                      {sitzung->StartUrl()})});

    QString antwort;
    {
        // A local event loop lets the function wait here while the window keeps painting and the
        // cancel button keeps working.
        QEventLoop schleife;
        QTimer takt;
        const QDeadlineTimer frist(IdsWartezeit);
        // Polled every 100 ms until the basket has arrived or the deadline has passed. With the
        // default of 30 * 60 * 1000 = 1,800,000 ms that is half an hour; a timeout leaves antwort
        // empty, which is how it is recognised below.
        connect(&takt, &QTimer::timeout, &schleife, [&] {
            if (sitzung->HoleWarenkorb(antwort) || frist.hasExpired())
                schleife.quit();
        });
        takt.start(100);
        // Reset before the loop starts, or a cancel from an earlier exchange would make this one
        // look cancelled too.
        m_abbruch = false;
        m_warten = &schleife;
        Sperren(true);
        schleife.exec();
        // The loop lives on the stack of this block. Were the pointer kept, a later reject would
        // call quit on a destroyed object instead of closing the dialog.
        m_warten = nullptr;
        Sperren(false);
    }
    // Ends the receiver before the outcome is examined, so it is gone on every path below.
    sitzung.reset();
    // Tested before the answer, so a cancel wins even if a basket has come in meanwhile, and no
    // prices are taken over.
    if (m_abbruch) {
        Melde(T("Abbruch durch Anwender - Empfänger beendet."));
        return;
    }
    if (antwort.isEmpty()) {
        Melde(T("Keine Rückgabe innerhalb von 30 Minuten - Empfänger beendet."));
        return;
    }
    int anzahl = 0;
    try {
        anzahl = ApplyIdsRueckgabe(m_artikel, antwort.toUtf8(), name, log);
    } catch (const Exception&) {
        // Shows the lines gathered up to the failure before the exception travels on; they would
        // be lost with the local list.
        Melde(log);
        throw;
    }
    Melde(log);
    UebernommenMelden(anzahl);
}

void TPreisanfrageForm::reject()
{
    // During a shop exchange the cancel button only ends the waiting.
    if (m_warten) {
        // The flag tells IdsAustausch that the user ended the wait, since quit looks the same for
        // a basket, a timeout and a cancel. The dialog stays open, and the next press closes it.
        m_abbruch = true;
        m_warten->quit();
        return;
    }
    TNoxBaseForm::reject();
}

void InstallPreisanfrageDialog(std::function<QString()> projektdatei)
{
    g_projektdatei = std::move(projektdatei);
    PreisanfrageHook = [](const std::vector<TArtikelItem*>& artikel) {
        // A fresh form for each request, so no supplier or message carries over. Execute is modal,
        // which keeps the caller waiting and its article items alive while the form points to
        // them. Without an active window the parent is null and the form stands alone.
        TPreisanfrageForm form(QApplication::activeWindow());
        form.Execute(artikel);
    };
}
