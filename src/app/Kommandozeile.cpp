/*
 * Turns the program's argument list into decisions: which project file to open at start, which
 * options are set, and whether to export and quit. For an export, ExportModusVorbereiten runs
 * before the application object exists, and KommandozeilenExport later does the work. It reads the
 * project through the replaceable ExportProjektLeser, puts it into the global AktuellesProjekt,
 * refreshes it and writes the target. A reader reports failure as text and the other steps by
 * exception; both end in SchreibeFehlerdatei and exit code 2.
 */
#include "app/Kommandozeile.h"

#include "cad/cadtypes.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "project/CadDatei.h"
#include "project/Projekt.h"
#include "project/ProjektSTL.h"
#include "project/ProjektXML.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

const QString OptionObj = QStringLiteral("--objexport");
const QString OptionStl = QStringLiteral("--stlexport");

QString FehlerZeile(const std::exception& e)
{
    return ExceptionClassName(e) + QStringLiteral(": ") + ExceptionMessage(e);
}

bool IstProjektXML(const QString& datei)
{
    const QString suffix = QFileInfo(datei).suffix().toLower();
    return suffix == QLatin1String("xml") || suffix == QLatin1String("zxml");
}

// As the open command reads, but a file read only in part is an error here:
// its export would lack what was lost, and nobody sees a warning.
std::unique_ptr<TProjekt> LeseFuerExport(const QString& datei, QString& fehler)
{
    // Only .xml and .zxml are read here; the other project endings go on to LeseCadDateiVon below.
    if (IstProjektXML(datei)) {
        try {
            QFile f(datei);
            if (!f.open(QIODevice::ReadOnly))
                throw EFOpenError(Format(Translate(QStringLiteral("Die Datei \"%s\" kann nicht geöffnet werden: %s")),
                                         {datei, f.errorString()}));
            // The holder lives until the block is left, so its hold on the global ends on the
            // return as well as when reading throws.
            const ScopedChange<TProjekt*> halten(AktuellesProjekt);
            return LeseProjektXML(f.readAll(), 0, 0);
        } catch (const std::exception& e) {
            fehler = FehlerZeile(e);
            return nullptr;
        }
    }
    TCadLesung lesung = LeseCadDateiVon(datei);
    if (!lesung.Ok()) {
        fehler = lesung.KlasseUndFehler();
        return nullptr;
    }
    // Ok() alone is not enough: a reading can succeed and still carry partial errors. No exception
    // exists here to take a class name from, so the "EReadError: " prefix is written out to keep
    // the form FehlerZeile gives.
    if (!lesung.Teilfehler.isEmpty()) {
        fehler = QStringLiteral("EReadError: ") + Translate(QStringLiteral("Das Projekt wurde nur teilweise gelesen:"))
                 + QStringLiteral(" ") + lesung.Teilfehler;
        return nullptr;
    }
    // The project is a member of a local, which a plain return would try to copy, so the move has
    // to be explicit.
    return std::move(lesung.Projekt);
}

// One line, whatever line breaks the message holds.
void SchreibeFehlerdatei(const QString& ziel, QString zeile)
{
    // The pair goes first, so that "a\r\nb" becomes "a b" with one space; replacing the single
    // characters first would leave two.
    zeile.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    zeile.replace(QLatin1Char('\r'), QLatin1Char(' '));
    zeile.replace(QLatin1Char('\n'), QLatin1Char(' '));
    WriteLog(QStringLiteral("Export: ") + zeile, llFehler);
    try {
        SaveFileAtomically(ExportFehlerdatei(ziel), zeile.toUtf8() + '\n');
    } catch (const std::exception& e) {
        // The exit code still tells the caller.
        WriteLog(ExceptionMessage(e), llFehler);
    }
}


} // namespace

TProjektLeser ExportProjektLeser = &LeseFuerExport;

std::function<QStringList()> StartargumenteHook;

QStringList Startargumente()
{
    if (StartargumenteHook)
        return StartargumenteHook();
    // Without an application object the list is empty, and the functions below, which start at
    // argument 1, then find nothing.
    return QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
}

QString Dateiargument(const QStringList& argumente)
{
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (a.compare(QStringLiteral("--modus"), Qt::CaseInsensitive) == 0) {
            ++i; // its value is never the file
            continue;
        }
        if (!a.startsWith(QStringLiteral("--")))
            return a;
    }
    return {};
}

bool HatOption(const QStringList& argumente, const QString& option)
{
    return argumente.indexOf(option, 1) >= 1;
}

bool HatProjektEndung(const QString& datei)
{
    static const std::array<const char*, 5> endungen = {"cad", "abd", "xml", "lam", "zxml"};
    const QString suffix = QFileInfo(datei).suffix().toLower();
    for (const char* e : endungen)
        if (suffix == QLatin1String(e))
            return true;
    return false;
}

bool IstVorgangsdatei(const QString& datei)
{
    return QFileInfo(datei).fileName() == QStringLiteral("VorgInfo.xml");
}

QString StartProjektdatei(const QStringList& argumente)
{
    const QString datei = Dateiargument(argumente);
    // VorgInfo.xml has a project ending, so it must be refused by name. The disk is asked last,
    // only for a name that has passed the other tests.
    if (datei.isEmpty() || IstVorgangsdatei(datei) || !HatProjektEndung(datei) || !QFileInfo(datei).isFile())
        return {};
    return datei;
}

std::optional<TExportAuftrag> ExportAuftrag(const QStringList& argumente)
{
    // The bound i + 1 guarantees a target behind the option: with three arguments only argument 1
    // can be the option.
    for (qsizetype i = 1; i + 1 < argumente.size(); ++i)
        if (argumente[i] == OptionObj || argumente[i] == OptionStl)
            return TExportAuftrag{argumente[i], argumente[i + 1]};
    return std::nullopt;
}

QString ExportFehlerdatei(const QString& ziel)
{
    return ziel + QStringLiteral(".fehler.txt");
}

int KommandozeilenExport(const QStringList& argumente, const TExportAuftrag& auftrag)
{
    WriteLog(QStringLiteral("Export ") + auftrag.Art + QStringLiteral(" nach ") + auftrag.Ziel, llInfo);
    // Declared outside the try block so that the project outlives the scoped change of the global,
    // which holds its bare address.
    std::unique_ptr<TProjekt> projekt;
    try {
        const QString datei = StartProjektdatei(argumente);
        if (!datei.isEmpty()) {
            QString fehler;
            if (ExportProjektLeser)
                projekt = ExportProjektLeser(datei, fehler);
            else
                fehler = QStringLiteral("EReadError: Projektdateien können nicht gelesen werden.");
            if (!projekt) {
                // Exporting the empty project instead would report a wrong file as success.
                SchreibeFehlerdatei(auftrag.Ziel, fehler);
                return 2;
            }
        } else {
            projekt = std::make_unique<TProjekt>();
        }
        // Model code reaches the project through the global.
        const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, projekt.get());
        // Must come after the global is set, and before the export so that the refreshed model is
        // what gets written.
        projekt->Refresh();
        if (auftrag.Art == OptionObj)
            ExportiereOBJ(*projekt, auftrag.Ziel, 1.0);
        else
            ExportiereSTL(*projekt, auftrag.Ziel, 1.0);
    } catch (const std::exception& e) {
        SchreibeFehlerdatei(auftrag.Ziel, FehlerZeile(e));
        return 2;
    }
    return 0;
}

bool ExportModusVorbereiten(int argc, char** argv)
{
    QStringList argumente;
    // The arguments are decoded by hand because QCoreApplication::arguments() needs the
    // application object, which is created later.
    for (int i = 0; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    if (!ExportAuftrag(argumente))
        return false;
    // Qt picks its platform plugin while the application object is being constructed; setting this
    // afterwards would have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}
