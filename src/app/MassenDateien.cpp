// The project file commands of the main window: new, open, save and save
// as. A project is replaced only by one that was read completely, and a
// file is written as a whole or not at all.
#include "app/massenermittlung.h"

#include "app/MassenLog.h"
#include "app/Projektnummern.h"
#include "app/Zeichenflaeche.h"
#include "app/ui/aufmassunit.h"
#include "building/Flachdach.h"
#include "cad/cadtypes.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "foundation/qivStreams.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/symbolleisten.h"
#include "lv/LVBearbeiten.h"
#include "lv/LVGrundlage.h"
#include "online/FehlerberichtU.h"
#include "online/Konverter.h"
#include "project/CadDatei.h"
#include "project/Projekt.h"
#include "project/ProjektWETO.h"
#include "project/ProjektXML.h"
#include "project/ui/STLOptionsForm.h"
#include "roofparts/Notueberlauf.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPolygonF>
#include <QTabWidget>
#include <functional>

std::function<bool(TDateiDialog& dialog)> DateiDialogHook;

namespace {

const QString& OeffnenFilter()
{
    static const QString f = QStringLiteral(
        "CAD Zeichnungen (*.cad)|*.cad|Abbund Dateien (*.abd)|*.abd|XML Dateien Nox Format (*.xml, *.zxml)|*.xml;*.zxml|"
        "Lirbo Aufmassdateien (*.lam)|*.lam|DXF Zeichnungen (*.dxf)|*.dxf");
    return f;
}

const QString& SpeichernFilter()
{
    static const QString f = QStringLiteral(
        "CAD Zeichnung (*.cad)|*.cad|Abbund (*.abd)|*.abd|WETO XML Export (*.cadv)|*.cadv|STL Format (*.stl)|*.stl|"
        "OBJ Format (*.obj)|*.obj");
    return f;
}

// Lower case, without the dot.
QString Endung(const QString& datei)
{
    return QFileInfo(datei).suffix().toLower();
}

bool IstProjektXML(const QString& endung)
{
    return endung == QLatin1String("xml") || endung == QLatin1String("zxml");
}

// "Text (*.a)|*.a" as Qt's name filters "Text (*.a)".
QStringList QtFilter(const QString& filter)
{
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QString text = teile[i];
        if (const qsizetype k = text.lastIndexOf(QLatin1String(" (")); k > 0)
            text.truncate(k);
        out << text + QStringLiteral(" (") + QString(teile[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))
                   + QLatin1Char(')');
    }
    return out;
}

// The first extension of each type of "Text (*.a)|*.a;*.b|...", lower case
// without the dot ("a").
QStringList FilterEndungen(const QString& filter)
{
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 1; i < teile.size(); i += 2) {
        QString muster = teile[i].section(QLatin1Char(';'), 0, 0).trimmed();
        if (muster.startsWith(QLatin1String("*.")))
            muster.remove(0, 2);
        out << (muster.contains(QLatin1Char('*')) ? QString() : muster.toLower());
    }
    return out;
}

// An error a read handed back, raised again under its own class name.
class TLeseFehler : public Exception {
public:
    TLeseFehler(const QString& klasse, const QString& meldung) : Exception(meldung), m_klasse(klasse) {}
    QString ClassName() const override { return m_klasse; }

private:
    QString m_klasse;
};

QString SpeicherFehler(const Exception& e)
{
    return Translate(QStringLiteral("Das Projekt konnte nicht gespeichert werden:")) + QStringLiteral("\r") + e.Message();
}

} // namespace

bool TDateiDialog::Execute(QWidget* parent)
{
    if (DateiDialogHook)
        return DateiDialogHook(*this);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(Speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening also takes a name that does not exist yet: a new project by that name.
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filter = QtFilter(Filter);
    dialog.setNameFilters(filter);
    const QStringList endungen = FilterEndungen(Filter);
    auto endungDesTyps = [&](int index) { return index >= 1 && index <= endungen.size() ? endungen[index - 1] : DefaultExt; };
    if (FilterIndex >= 1 && FilterIndex <= filter.size())
        dialog.selectNameFilter(filter[FilterIndex - 1]);
    dialog.setDefaultSuffix(endungDesTyps(FilterIndex));
    // A name typed without extension takes the type chosen last.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& gewaehlt) {
        dialog.setDefaultSuffix(endungDesTyps(int(filter.indexOf(gewaehlt)) + 1));
    });
    const QFileInfo name(FileName);
    dialog.setDirectory(FileName.contains(QLatin1Char('/')) ? name.absolutePath() : InitialDir);
    if (!FileName.isEmpty())
        dialog.selectFile(name.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    FilterIndex = int(filter.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

QString TDateiDialog::DateiMitTypEndung() const
{
    const QStringList endungen = FilterEndungen(Filter);
    if (FilterIndex < 1 || FilterIndex > endungen.size() || endungen[FilterIndex - 1].isEmpty())
        return FileName;
    const QString endung = endungen[FilterIndex - 1];
    const QFileInfo info(FileName);
    const QString jetzt = info.suffix().toLower();
    if (jetzt == endung)
        return FileName;
    QString ohne = FileName;
    if (!jetzt.isEmpty() && endungen.contains(jetzt))
        ohne.chop(jetzt.size() + 1);
    return ohne + QLatin1Char('.') + endung;
}

void TDateiDialog::WaehleDatei(const QString& datei)
{
    FileName = datei;
    if (const qsizetype typ = FilterEndungen(Filter).indexOf(QFileInfo(datei).suffix().toLower()); typ >= 0)
        FilterIndex = int(typ) + 1;
}

void TMassen::BuildDateiMenue()
{
    auto eintrag = [this](const char* name, const QString& text, const QKeySequence& taste, const QString& hinweis) {
        QAction* a = Datei1->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(taste);
        a->setStatusTip(hinweis);
        return a;
    };
    NeuesProjektanlegen1 = eintrag("NeuesProjektanlegen1", QStringLiteral("Neues Projekt anlegen..."), Qt::Key_F5,
                                   QStringLiteral("Legt ein neues, leeres Projekt an"));
    connect(NeuesProjektanlegen1, &QAction::triggered, this, [this] { NeuesProjektanlegen1Click(NeuesProjektanlegen1); });
    ffnen1 = eintrag("ffnen1", QStringLiteral("Projekt &Öffnen..."), Qt::Key_F3,
                     QStringLiteral("Öffnet ein gespeichertes Projekt"));
    connect(ffnen1, &QAction::triggered, this, [this] { ffnen1Click(ffnen1); });
    Speichern1 = eintrag("Speichern1", QStringLiteral("Projekt &Speichern"), Qt::Key_F2,
                         QStringLiteral("Speichert das Projekt unter seinem Namen"));
    connect(Speichern1, &QAction::triggered, this, [this] { Speichern1Click(Speichern1); });
    Projektspeichernunter1 = eintrag("Projektspeichernunter1", QStringLiteral("Projekt speichern &unter..."),
                                     QKeySequence(), QStringLiteral("Speichert das Projekt unter einem neuen Namen"));
    connect(Projektspeichernunter1, &QAction::triggered, this, [this] { Speichern1Click(Projektspeichernunter1); });
    Datei1->addSeparator();

    OpenDialog1.Filter = OeffnenFilter();
    OpenDialog1.DefaultExt = QStringLiteral("cad");
    SaveDialog1.Filter = SpeichernFilter();
    SaveDialog1.DefaultExt = QStringLiteral("cad");
    SaveDialog1.Speichern = true;
}

// The open and save buttons of the "Allgemein" bar: a folder and a disk.
void TMassen::BuildDateiKnoepfe()
{
    auto glyph = [](const std::function<void(QPainter&)>& malen) {
        QImage bild(16, 16, QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        malen(p);
        return bild;
    };
    SpeedButton30 = new TSpeedButton(gbAllgemein);
    SpeedButton30->setObjectName(QStringLiteral("SpeedButton30"));
    SpeedButton30->SetGlyph(glyph([](QPainter& p) {
        p.setPen(QPen(QColor(0x80, 0x60, 0x10), 1));
        p.setBrush(QColor(0xF0, 0xC8, 0x50));
        p.drawPolygon(QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {8, 5.5}, {13.5, 5.5}, {13.5, 13.5}, {1.5, 13.5}}));
        p.setBrush(QColor(0xFF, 0xE0, 0x80));
        p.drawPolygon(QPolygonF({{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
    }));
    SpeedButton30->SetHint(QStringLiteral("Projekt öffnen (F3)"));
    connect(SpeedButton30, &QToolButton::clicked, this, [this] { ffnen1Click(SpeedButton30); });
    SpeedButton31 = new TSpeedButton(gbAllgemein);
    SpeedButton31->setObjectName(QStringLiteral("SpeedButton31"));
    SpeedButton31->SetGlyph(glyph([](QPainter& p) {
        p.setPen(QPen(QColor(0x10, 0x20, 0x50), 1));
        p.setBrush(QColor(0x30, 0x50, 0xA0));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
    }));
    SpeedButton31->SetHint(QStringLiteral("Projekt speichern (F2)"));
    connect(SpeedButton31, &QToolButton::clicked, this, [this] { Speichern1Click(SpeedButton31); });
}

void TMassen::ProjektErsetzen(std::unique_ptr<TProjekt> neu)
{
    ProjektWirdErsetzt();
    delete AktuellesProjekt; // clears the global
    AktuellesProjekt = neu.release();
    // The mode is the project's own: the button and the status bar say the
    // new project's at once, not the last one's until the drawing is painted.
    SchneideModusZeigen();
    // The compass direction is the first building's: a project that comes
    // empty shows it again, also where the tab was chosen before the swap,
    // and the strip makes room for it.
    const bool azimut = AzimutBox && !AzimutBox->isHidden();
    AzimutBoxAbgleichen();
    if (AzimutBox && AzimutBox->isHidden() == azimut)
        SymbolLeistenAnsichtClick(nullptr);
    if (!AktuellesProjekt)
        return;
    AlteHandpreiseUebernehmen(*AktuellesProjekt);
    // An opened or restored project's LV is as current as it was kept.
    if (AktuellesProjekt->Positionsgruppen && AktuellesProjekt->Positionsgruppen->Count() > 0)
        LVGrundlageMerken(*AktuellesProjekt);
}

bool TMassen::AenderungenGesichert()
{
    if (!AktuellesProjekt || !AktuellesProjekt->IsModified())
        return true;
    switch (JournalMessageDlg(Translate(QStringLiteral("Änderungen speichern?")), TMsgDlgType::mtConfirmation,
                              mbYesNoCancel)) {
    case mrYes:
        Speichern1Click(Speichern1);
        return AktuellesProjekt && !AktuellesProjekt->IsModified();
    case mrNo:
        // The changes are given up; the project itself goes only when the
        // command replaces it.
        return true;
    default:
        return false;
    }
}

void TMassen::NeuesProjektanlegen1Click(QObject* sender)
{
    if (!AenderungenGesichert())
        return;
    SaveForUndo(Translate(QStringLiteral("Neues Projekt")));
    PageControl2->setCurrentWidget(TabSheet3);
    PageControl3->setCurrentWidget(AufmassPage);
    ProjektErsetzen(std::make_unique<TProjekt>());
    RinnenAngebotAbgelehnt = false;
    SyncRinnenButton();
    if (EnsureEntwaesserungsSchicht)
        EnsureEntwaesserungsSchicht();
    Redraw(this, true);
    // The new project has no file: its options must not take the last
    // project's records for its own.
    SetProjektDatei(QString());
    Projekt1Click(sender);
}

void TMassen::ffnen1Click(QObject* sender)
{
    if (!AenderungenGesichert())
        return;
    SichtBeta = -90;
    OpenDialog1.InitialDir = ProjekteOrdner();
    const bool ohneDialog = !sender && !OpenDialog1.FileName.isEmpty() && QFileInfo(OpenDialog1.FileName).isFile();
    if (!ohneDialog && !OpenDialog1.Execute(this))
        return;
    if (!QFileInfo(OpenDialog1.FileName).isFile()) {
        const QString datei = OpenDialog1.FileName;
        // A name that does not exist yet: a new project to be saved there.
        SetProjektDatei(datei);
        SaveDialog1.FileName = datei;
        if (AktuellesProjekt)
            AktuellesProjekt->Name = QFileInfo(datei).completeBaseName();
        for (int i = 0; i < PageControl1->count(); ++i)
            if (PageControl1->widget(i)->objectName() == QLatin1String("Walmdach"))
                PageControl1->setCurrentIndex(i);
        PageControl2->setCurrentWidget(TabSheet3);
        Projekt1Click(nullptr);
        return;
    }

    // A drawing becomes project XML beside it, which is then opened.
    QString datei = OpenDialog1.FileName;
    if (Endung(datei) == QLatin1String("dxf")) {
        QString zxml, fehler;
        if (!KonvertiereDxfNachZxml(datei, zxml, fehler)) {
            if (!fehler.isEmpty())
                JournalMessageDlg(Translate(QStringLiteral("Die DXF-Datei konnte nicht gewandelt werden:"))
                                      + QStringLiteral("\r\r") + fehler,
                                  TMsgDlgType::mtWarning, mbOK);
            return;
        }
        datei = zxml;
        OpenDialog1.FileName = zxml;
    }

    // A take-off sheet is no project: it opens in its own window.
    if (Endung(datei) == QLatin1String("lam")) {
        TAufmassform blatt(this);
        if (blatt.Laden(datei) || blatt.pp.PageCount > 0)
            blatt.Modal();
        return;
    }
    bool gelesen = false;
    try {
        gelesen = IstProjektXML(Endung(datei)) ? ProjektXMLLesen(datei) : CadDateiLesen(datei);
    } catch (const std::exception& e) {
        LogException(QStringLiteral("ffnen1Click"), e);
        JournalMessageDlg(QStringLiteral("ffnen1Click: ") + ExceptionClassName(e) + QStringLiteral(": ")
                              + ExceptionMessage(e),
                          TMsgDlgType::mtError, mbOK);
        if (!AktuellesProjekt)
            AktuellesProjekt = new TProjekt;
    }
    if (gelesen && AktuellesProjekt) {
        EindeckungsDatenpoolLaden(false);
        SetDetailObjekt(nullptr);
        AktuellesProjekt->ResetModified();
        SetLaufmarkerProjekt(datei);
        RinnenAngebotAbgelehnt = false;
    }
    SyncRinnenButton();
    SymbolLeistenAnsichtClick(sender);
    NeuZeichnenClick();
    PageControl2->setCurrentWidget(SymbolleistenTab);
    PageControl1->setCurrentWidget(Testvyk);
    SymbolLeistenAnsichtClick(sender);
    Bearbeiten1Click();
    if (gelesen)
        LVSeiteNachProjektwechsel();
}

bool TMassen::CadDateiLesen(const QString& datei)
{
    TCadLesung r;
    {
        const ScopedChange<bool> laden(ProjektWirdGeladen, true);
        r = LeseCadDateiVon(datei);
    }
    switch (r.Art) {
    case TCadLesung::Gelesen:
        break;
    case TCadLesung::KeineCadDatei:
        JournalMessageDlg(r.Fehler, TMsgDlgType::mtError, mbOK);
        return false;
    case TCadLesung::NeuereVersion:
    case TCadLesung::CrcFehler:
        JournalMessageDlg(r.Fehler, TMsgDlgType::mtError, mbCancel);
        return false;
    case TCadLesung::NichtLesbar:
    case TCadLesung::Ausnahme:
        throw TLeseFehler(r.Klasse, r.Fehler);
    }
    DeleteUndoFiles();
    if (r.MitHeader)
        CadHeader = r.Header;
    ProjektErsetzen(std::move(r.Projekt));
    AktuellesProjekt->ResetModified();
    if (!r.Teilfehler.isEmpty()) {
        // Saving under the same name would overwrite the file with less.
        SetProjektDatei(QString());
        JournalMessageDlg(Translate(QStringLiteral("Das Projekt wurde nur teilweise gelesen:")) + QStringLiteral("\r")
                              + r.Teilfehler,
                          TMsgDlgType::mtWarning, mbOK);
    } else {
        SetProjektDatei(datei);
    }
    SaveDialog1.FileName = Dateiname;
    return true;
}

bool TMassen::ProjektXMLLesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(Format(Translate(QStringLiteral("Die Datei \"%s\" kann nicht geöffnet werden: %s")),
                                 {datei, f.errorString()}));
    const QByteArray bytes = f.readAll();
    std::unique_ptr<TProjekt> neu;
    {
        const ScopedChange<bool> laden(ProjektWirdGeladen, true);
        const ScopedChange<TProjekt*> halten(AktuellesProjekt);
        neu = LeseProjektXML(bytes, Image1 ? Image1->width() : 0, Image1 ? Image1->height() : 0);
        // The XML holds the flat roofs' outlines; their solution is computed again.
        AktuellesProjekt = neu.get();
        for (int i = 0; i < neu->Count(); ++i)
            if (auto* dach = dynamic_cast<TFlachDach*>(neu->Child(i)); dach && dach->Count() > 0) {
                dach->Ausmitteln();
                // The solved walls may differ from those the overflows were set into.
                TNotueberlauf::AlleNachfuehren(*dach);
            }
    }
    DeleteUndoFiles();
    ProjektErsetzen(std::move(neu));
    AktuellesProjekt->ResetModified();
    SetProjektDatei(datei);
    return true;
}

void TMassen::Speichern1Click(QObject* sender)
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return;
    if (QFileInfo(Dateiname).suffix() == QLatin1String("mlv"))
        SetProjektDatei(QString());
    // Project XML is read, not written, under its own name: saving asks for a ".cad" name.
    const bool neuerName = (sender != Speichern1 && (!sender || sender != SpeedButton31)) || Dateiname.isEmpty() || IstProjektXML(Endung(Dateiname));
    if (neuerName) {
        // The open file in its folder, with its own type (another type chosen
        // replaces its extension); project XML, read and not written, by its
        // name alone; a new project by the project's name.
        SaveDialog1.InitialDir = ProjekteOrdner();
        if (IstProjektXML(Endung(Dateiname)))
            SaveDialog1.FileName = QFileInfo(Dateiname).path() + QLatin1Char('/') + QFileInfo(Dateiname).completeBaseName();
        else if (!Dateiname.isEmpty())
            SaveDialog1.WaehleDatei(Dateiname);
        else
            SaveDialog1.FileName = projekt->Name;
        if (!SaveDialog1.Execute(this))
            return;
        // The chosen type decides the format, by its extension.
        const QString gewaehlt = SaveDialog1.DateiMitTypEndung();
        if (gewaehlt != SaveDialog1.FileName && QFileInfo::exists(gewaehlt)
            && JournalMessageDlg(Format(Translate(QStringLiteral("Die Datei \"%s\" gibt es schon.\rSoll sie ersetzt werden?")),
                                        {QFileInfo(gewaehlt).fileName()}),
                                 TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            return;
        SaveDialog1.FileName = gewaehlt;
    } else {
        SaveDialog1.FileName = Dateiname;
    }
    const QString datei = SaveDialog1.FileName;
    const QString endung = Endung(datei);
    if (endung == QLatin1String("stl") || endung == QLatin1String("obj")) {
        SpeichereProjektAlsModell(*projekt, datei, this);
        return;
    }
    if (endung == QLatin1String("cadv")) {
        ExportiereWetoXML(*projekt, datei);
        return;
    }
    CadDateiSchreiben(datei);
}

bool TMassen::CadDateiSchreiben(const QString& datei)
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return false;
    // The LV shown on "LV Ansicht" is written, then shown again.
    const TLVAnsichtKlammer ansicht(*this);
    const QString alterName = projekt->Name;
    if (projekt->Name == Translate(QStringLiteral("Neues Projekt")))
        projekt->Name = QFileInfo(datei).completeBaseName();
    EnsureAnfragenummer(datei);
    const TCadHeader alterHeader = CadHeader;
    try {
        SaveFileAtomically(datei, BaueCadDatei(*projekt));
    } catch (const Exception& e) {
        CadHeader = alterHeader;
        projekt->Name = alterName;
        // Writing the stream cleared the marks; the changes are still unsaved.
        projekt->SetModified(true);
        WriteLog(QStringLiteral("Speichern: ") + e.ClassName() + QStringLiteral(": ") + e.Message(), llFehler);
        JournalMessageDlg(SpeicherFehler(e), TMsgDlgType::mtError, mbOK);
        return false;
    }
    SetProjektDatei(datei);
    NummernAbsageZurDatei(datei);
    projekt->ResetModified();
    SetLaufmarkerProjekt(datei);

    if (UserSettings.poXMLAutoSave) {
        const QFileInfo info(datei);
        try {
            SpeichereProjektXMLBeschreibung(info.absolutePath());
            SpeichereProjektXML(*projekt, info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                                              + QStringLiteral(".zxml"));
        } catch (const Exception& e) {
            // The project file itself is saved; only its XML copy is missing.
            WriteLog(QStringLiteral("Speichern XML: ") + e.ClassName() + QStringLiteral(": ") + e.Message(), llFehler);
            JournalMessageDlg(e.Message(), TMsgDlgType::mtWarning, mbOK);
        }
    }
    Redraw(this, false);
    return true;
}
