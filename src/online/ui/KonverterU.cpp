/*
 * Drives the conversion of one file through a modal dialog: the file's extension decides whether
 * the form offers target formats for a project or a single run that turns a drawing into a
 * project. KonverterAusfuehren checks the converter, obtains the path, shows the form, and acts on
 * its two results once the form is gone. The global KonverterOnline must be set before that,
 * because the installation check and the form's texts read it; ShowKonverterDialog does so.
 * Conversions run in the calling thread, so the form pumps events by hand to keep its status line
 * current.
 */
#include "online/ui/KonverterU.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/Sanduhr.h"
#include "foundation/platformShell.h"
#include "online/OnlineFensterSlots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Decodes the literal as UTF-8 before the lookup, so umlauts in the German source texts reach
// Translate intact.
QString T(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

// The target of a format: the input file with that extension, in its folder.
QString Zieldatei(const QString& eingabe, const QString& format)
{
    // completeBaseName cuts off the last suffix alone: "Haus.v2.zxml" with format "dxf" becomes
    // "Haus.v2.dxf" in the same folder.
    const QFileInfo info(eingabe);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + format;
}

// Lets a new status text be painted before a conversion blocks the thread. User input is held
// back, so a click cannot start a second run or close the form in between.
void Nachrichten()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

bool HatLVDaten(const QString& datei)
{
    QFile f(datei);
    // A file that cannot be opened counts as having no marker, so a GAEB request for it leads to
    // the LV question.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // In blocks, each overlapping the last by the marker's length less one.
    const QByteArray marke = "<LVDaten";
    QByteArray rest;
    while (!f.atEnd()) {
        const QByteArray block = rest + f.read(1 << 20);
        if (block.contains(marke))
            return true;
        // The marker has 8 bytes, so the last 7 are carried over. A block ending in "<LVD"
        // followed by one starting with "aten" is thus still found, while memory stays near one
        // block of 1 MiB.
        rest = block.right(marke.size() - 1);
    }
    return false;
}

// Builds the widgets for both kinds of input; AktualisiereKonverterKnoepfe then hides the part
// that does not fit the file's extension.
TKonverterForm::TKonverterForm(const QString& eingabe, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("KonverterForm"));
    setWindowTitle(KonverterOnline ? T("Converter (online)") : T("Converter (lokal, ohne Internet)"));
    auto* haupt = new QVBoxLayout(this);

    auto* modus = new QLabel(KonverterOnline ? T("Konvertiert über den Online-Converter von Pelvin.")
                                             : T("Ohne Internetverbindung wandelt Lirbo die Dateien hier am "
                                                 "Rechner - mit demselben Programm wie der Online-Converter."));
    modus->setObjectName(QStringLiteral("lbModus"));
    modus->setWordWrap(true);
    haupt->addWidget(modus);
    const QFileInfo info(eingabe);
    auto* projekt = new QLabel(T("Projekt:") + QLatin1Char(' ') + info.completeBaseName() + QLatin1Char('\n')
                               + QDir::toNativeSeparators(info.absolutePath()));
    projekt->setObjectName(QStringLiteral("lbProjekt"));
    haupt->addWidget(projekt);
    // This hidden field holds the input path for the form's whole life. The other methods read the
    // path and the format from here, not from a member of their own.
    m_eingabe = new QLineEdit(eingabe);
    m_eingabe->setObjectName(QStringLiteral("edEingabe"));
    m_eingabe->setVisible(false);
    haupt->addWidget(m_eingabe);

    m_zielformate = new QGroupBox(T("Zielformate"));
    m_zielformate->setObjectName(QStringLiteral("gbZielformate"));
    auto* spalte = new QVBoxLayout(m_zielformate);
    m_dxf = new QCheckBox(T("DXF (CAD)"));
    m_dxf->setObjectName(QStringLiteral("cbDxf"));
    m_ifc = new QCheckBox(T("IFC4 (BIM)"));
    m_ifc->setObjectName(QStringLiteral("cbIfc"));
    m_gaeb = new QCheckBox(T("GAEB"));
    m_gaeb->setObjectName(QStringLiteral("cbGaeb"));
    m_gaebFormat = new QComboBox;
    m_gaebFormat->setObjectName(QStringLiteral("cbGaebFormat"));
    m_gaebFormat->setToolTip(T("GAEB-Format"));
    // The item data, not the translated text, goes to the converter as the format and to Zieldatei
    // as the extension.
    m_gaebFormat->addItem(T("X83 - Angebotsaufforderung"), QStringLiteral("x83"));
    m_gaebFormat->addItem(T("X84 - Angebotsabgabe"), QStringLiteral("x84"));
    m_gaebFormat->addItem(T("X93 - Preisanfrage an den Handel"), QStringLiteral("x93"));
    m_gaebFormat->setCurrentIndex(0);
    for (QWidget* w : std::initializer_list<QWidget*>{m_dxf, m_ifc, m_gaeb, m_gaebFormat})
        spalte->addWidget(w);
    haupt->addWidget(m_zielformate);

    m_hinweis = new QLabel(T("Die DXF-Datei wird in ZXML gewandelt und danach direkt in Lirbo geöffnet."));
    m_hinweis->setObjectName(QStringLiteral("lbHinweis"));
    m_hinweis->setWordWrap(true);
    m_hinweis->setMinimumHeight(2 * fontMetrics().lineSpacing());
    haupt->addWidget(m_hinweis);
    haupt->addStretch();
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lbStatus"));
    haupt->addWidget(m_status);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    m_konvertieren = new QPushButton(T("Konvertieren"));
    m_konvertieren->setObjectName(QStringLiteral("btKonvertieren"));
    m_konvertieren->setDefault(true);
    auto* schliessen = new QPushButton(T("Schließen"));
    schliessen->setObjectName(QStringLiteral("btSchliessen"));
    // Without this, Enter would press this button while it has the focus; now Enter stays with the
    // default button, Konvertieren.
    schliessen->setAutoDefault(false);
    knoepfe->addWidget(m_konvertieren);
    knoepfe->addWidget(schliessen);
    haupt->addLayout(knoepfe);

    for (QCheckBox* c : {m_dxf, m_ifc, m_gaeb})
        connect(c, &QCheckBox::toggled, this, [this] { AktualisiereKonverterKnoepfe(); });
    connect(m_konvertieren, &QPushButton::clicked, this, [this] { KonvertierenKlick(); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);

    // Needed once by hand, since toggled has not fired yet and the form would otherwise show both
    // the format box and the drawing hint.
    AktualisiereKonverterKnoepfe();
    setFixedSize(560, 382);
    if (parent)
        move(parent->geometry().center() - QPoint(width() / 2, height() / 2));
}

// The last suffix in lower case: "Plan.DXF" gives "dxf". A name without a suffix gives an empty
// string, which matches neither format and leaves the convert button disabled.
QString TKonverterForm::GetImportFormat() const
{
    return QFileInfo(m_eingabe->text()).suffix().toLower();
}

// Derives the form's state afresh from the extension and the boxes, so it also serves to release
// the button after a run. A drawing can be converted at once, a project needs at least one ticked
// format, and any other extension disables the button.
void TKonverterForm::AktualisiereKonverterKnoepfe()
{
    const QString format = GetImportFormat();
    const bool zxml = format == QLatin1String("zxml");
    const bool dxf = format == QLatin1String("dxf");
    m_zielformate->setVisible(zxml);
    m_hinweis->setVisible(dxf);
    m_gaebFormat->setEnabled(m_gaeb->isChecked());
    m_konvertieren->setEnabled(dxf || (zxml && (m_dxf->isChecked() || m_ifc->isChecked() || m_gaeb->isChecked())));
}

void TKonverterForm::Status(const QString& text)
{
    m_status->setText(text);
}

// Checks the file again on each click, because it can vanish while the dialog is open.
void TKonverterForm::KonvertierenKlick()
{
    if (!QFileInfo(m_eingabe->text()).isFile()) {
        JournalMessageDlg(T("Die Eingabedatei wurde nicht gefunden."), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    const QString format = GetImportFormat();
    if (format == QLatin1String("zxml"))
        KonvertiereProjekt();
    else if (format == QLatin1String("dxf"))
        KonvertiereDxf();
}

// Settles all questions first, then converts the chosen formats one after another. A failed format
// is noted in the report and does not stop the rest.
void TKonverterForm::KonvertiereProjekt()
{
    const QString eingabe = m_eingabe->text();
    // Yes closes the form with the LV request set and converts nothing. No drops GAEB and goes on
    // with the other formats; any other answer returns to the form unchanged.
    if (m_gaeb->isChecked() && !HatLVDaten(eingabe)) {
        const TModalResult antwort =
            JournalMessageDlg(T("Die Datei enthält keine LV-Daten - GAEB braucht ein Leistungsverzeichnis.")
                                  + QStringLiteral("\r\r") + T("Jetzt die Dachschichtauswahl und LV-Erstellung starten?"),
                              TMsgDlgType::mtConfirmation, mbYesNoCancel);
        if (antwort == mrYes) {
            m_lvAnfordern = true;
            accept();
            return;
        }
        if (antwort != mrNo)
            return;
        // Unticking fires toggled, which refreshes the buttons. If GAEB was the sole choice,
        // nothing is left to convert and the form stays open.
        m_gaeb->setChecked(false);
        if (!m_dxf->isChecked() && !m_ifc->isChecked())
            return;
    }
    QStringList formate;
    if (m_dxf->isChecked())
        formate << QStringLiteral("dxf");
    if (m_ifc->isChecked())
        formate << QStringLiteral("ifc");
    if (m_gaeb->isChecked())
        formate << m_gaebFormat->currentData().toString();
    QStringList ziele;
    // Both lists share one index: for /p/Haus.zxml with DXF and X84 ticked, formate is {dxf, x84}
    // and ziele is {/p/Haus.dxf, /p/Haus.x84}.
    for (const QString& f : formate)
        ziele << Zieldatei(eingabe, f);
    if (!FrageUeberschreiben(ziele))
        return;

    // Stays off until AktualisiereKonverterKnoepfe after the loop sets it again from the boxes.
    m_konvertieren->setEnabled(false);
    int gelungen = 0;
    QString bericht;
    {
        // Bound to this block so that it is destroyed before the message boxes below appear.
        TSanduhr warten;
        for (int i = 0; i < formate.size(); ++i) {
            const QString gross = formate[i].toUpper();
            Status(T("Konvertiere") + QLatin1Char(' ') + gross + QStringLiteral(" ..."));
            Nachrichten();
            QString fehler;
            if (Konvertiere(QStringLiteral("zxml"), formate[i], eingabe, ziele[i], fehler)) {
                ++gelungen;
                bericht += QStringLiteral("\r+ ") + QFileInfo(ziele[i]).fileName();
            } else {
                // Each report line starts with its own line break, so the report can be appended
                // straight to a heading. If DXF succeeds and IFC fails, gelungen is 1 of 2 and the
                // report has one "+" and one "-" line.
                bericht += QStringLiteral("\r- ") + gross + QStringLiteral(": ") + fehler;
            }
        }
    }
    AktualisiereKonverterKnoepfe();
    Status(Format(T("%d von %d konvertiert."), {gelungen, int(formate.size())}));
    // With no file written there is no point in offering the folder; a partial success still
    // offers it.
    if (gelungen == 0) {
        JournalMessageDlg(T("Konvertierung nicht möglich:") + bericht, TMsgDlgType::mtWarning, mbOK);
        return;
    }
    const QString text = Format(T("%d von %d konvertiert:"), {gelungen, int(formate.size())}) + bericht
                         + QStringLiteral("\r\r") + T("Ordner öffnen?");
    if (JournalMessageDlg(text, TMsgDlgType::mtInformation, mbYesNo) == mrYes)
        OpenOrdnerChecked(QFileInfo(eingabe).absolutePath());
}

// Success closes the form and leaves the new path for Ergebnisdatei; failure keeps the form open
// for another try.
void TKonverterForm::KonvertiereDxf()
{
    Status(T("Konvertiere DXF ..."));
    m_konvertieren->setEnabled(false);
    Nachrichten();
    QString zxml, fehler;
    if (!KonvertiereDxfNachZxml(m_eingabe->text(), zxml, fehler)) {
        Status(QString());
        // A failure with an empty text resets the form without a message.
        if (!fehler.isEmpty())
            JournalMessageDlg(T("Konvertierung nicht möglich:") + QStringLiteral("\r\r") + fehler,
                              TMsgDlgType::mtWarning, mbOK);
        AktualisiereKonverterKnoepfe();
        return;
    }
    m_ergebnis = zxml;
    accept();
}

void KonverterAusfuehren(const TKonverterDienste& dienste)
{
    // The local program matters just when the online converter is not in use, so its absence is
    // reported in that case alone.
    if (!KonverterOnline && !QFileInfo(GetLokalerConverterPfad()).isFile()) {
        JournalMessageDlg(T("Der lokale Converter ist nicht installiert.") + QStringLiteral("\r\r")
                              + QDir::toNativeSeparators(GetLokalerConverterPfad()),
                          TMsgDlgType::mtWarning, mbOK);
        return;
    }
    QString pfad;
    bool abgebrochen = false;
    // The callback supplies the path and may cancel, which ends the run silently. Without a
    // callback the path stays empty and the notice below is shown.
    if (dienste.ProjektFuerKonverter) {
        dienste.ProjektFuerKonverter(pfad, abgebrochen);
        if (abgebrochen)
            return;
    }
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) {
        JournalMessageDlg(T("Der Converter gibt das geöffnete Projekt als DXF, IFC oder GAEB aus.")
                              + QLatin1Char('\r') + T("Bitte zuerst ein Projekt öffnen bzw. anlegen und speichern.")
                              + QStringLiteral("\r\r") + T("DXF-Dateien öffnest Du über Datei > Projekt öffnen."),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    QString ergebnis;
    bool lv = false;
    {
        // The results are copied out before the block ends, so the callbacks below run with the
        // form already destroyed. If Fenster is no widget, the cast gives null and the form has no
        // parent to centre on.
        TKonverterForm form(pfad, qobject_cast<QWidget*>(OnlineFensterSlots().Fenster));
        form.exec();
        ergebnis = form.Ergebnisdatei();
        lv = form.LVAnfordern();
    }
    // At most one of the two follows: a drawing run sets the result path, a project run the LV
    // request.
    if (!ergebnis.isEmpty() && dienste.KonvertiertesOeffnen)
        dienste.KonvertiertesOeffnen(ergebnis);
    if (lv && dienste.SchichtaufbauWaehlen)
        dienste.SchichtaufbauWaehlen();
}

void ShowKonverterDialog(const TKonverterDienste& dienste)
{
    {
        TSanduhr warten;
        // The result holds for the whole run that follows; the reachability test is not repeated
        // per conversion.
        KonverterOnline = IsOnlineConverterErreichbar();
    }
    KonverterAusfuehren(dienste);
}

// Must run before the hook is used; until then ShowKonverterHook does not lead to this dialog.
void InstallKonverterDialog()
{
    ShowKonverterHook = &ShowKonverterDialog;
}
