/*
 * Hands out request and project numbers from two separate counters and asks the user before a
 * project gets one. The questions show a preview read without the lock; the number itself is drawn
 * only after a yes, so it can be higher than the one shown. Declines are kept in the variables
 * below for as long as the program runs, and the two Ensure functions consult them before asking.
 * SetzeLetzteNummer takes no lock itself, so whoever computes a new value from the old one must
 * hold TZaehlerSperre around both steps.
 */
#include "app/Projektnummern.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SettingsStore.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "project/Projekt.h"
#include "trade/Verwendungshistorie.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace {

QString RegistryWertName(bool anfrage)
{
    return anfrage ? QStringLiteral("poLetzteProjektnummerAnfrage") : QStringLiteral("poLetzteProjektnummer");
}

// Long enough for a user to answer another program's question; a lock left
// by a crashed program counts as stale after 30 s.
constexpr int SperrWartezeitMs = 10000;

// Holds the lock of one counter for the lifetime of the object; QLockFile releases it in its
// destructor, also when an exception leaves the scope. Requests and projects have separate lock
// files, so they do not block each other.
class TZaehlerSperre {
public:
    explicit TZaehlerSperre(bool anfrage) : m_lock(ZaehlerDatei(anfrage) + QStringLiteral(".lock"))
    {
        // QLockFile creates its file only in tryLock, and that fails in a folder that does not
        // exist.
        EnsureFolder(QFileInfo(ZaehlerDatei(anfrage)).absolutePath());
        if (!m_lock.tryLock(SperrWartezeitMs))
            throw Exception(Format(Translate(QStringLiteral("Der Nummernzähler \"%s\" ist gesperrt. "
                                                            "Bitte versuchen Sie es gleich noch einmal.")),
                                   {ZaehlerDatei(anfrage)}));
    }

private:
    QLockFile m_lock;
};

// The key of a declined request number: serial number 12 and name "Dach" give "12|Dach". A renamed
// project has another key, so the object alone no longer blocks the question.
QString Absage(const TProjekt* projekt)
{
    return Format(QStringLiteral("%u|%s"), {qulonglong(projekt->Seriennummer), projekt->Name});
}

// Holds one key only: a decline for another project replaces it, while the file lists below keep
// growing.
QString AnfrageAbsage;
// The project object that declined to become a project, whatever it is
// named since (saving names a new project after its file); 0 for none.
quint64 ProjektAbsage = 0;
// The files whose project declined a request number or a project number:
// opened again, undone or renewed by the LV it is another object, but still
// the project that said no.
QStringList AnfrageAbsageDateien, ProjektAbsageDateien;

// Makes relative and absolute spellings of a path compare equal. An empty name stays empty, which
// the callers take as "no file".
QString Dateischluessel(const QString& datei)
{
    return datei.isEmpty() ? QString() : QFileInfo(datei).absoluteFilePath();
}

} // namespace

QString ZaehlerDatei(bool anfrage)
{
    return UserDataFolder() + (anfrage ? QStringLiteral("/anfragenummer.zaehler")
                                       : QStringLiteral("/projektnummer.zaehler"));
}

// Once the counter file exists, the settings value is no longer consulted. Only the first line
// counts, and text that is not a number reads as 0.
int LetzteNummer(bool anfrage)
{
    QFile datei(ZaehlerDatei(anfrage));
    if (datei.exists()) {
        if (!datei.open(QIODevice::ReadOnly))
            return 0;
        const QString zeile = QString::fromUtf8(datei.readLine()).trimmed();
        return StrToIntDef(zeile, 0);
    }
    // Carries an old counter over: with 41 in the settings and no file, ZieheNummer returns 42 and
    // writes it to the file, which counts from then on.
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(RegistryKey()))
        return 0;
    return reg.ReadInteger(RegistryWertName(anfrage)).value_or(0);
}

void SetzeLetzteNummer(bool anfrage, int wert)
{
    const QString datei = ZaehlerDatei(anfrage);
    EnsureFolder(QFileInfo(datei).absolutePath());
    try {
        SaveFileAtomically(datei, QByteArray::number(wert) + "\n");
    } catch (const Exception&) {
        // The old file is still in place: its numbers must not come again.
        if (QFile::exists(datei))
            throw;
        // Reached only when no counter file exists, the very case in which LetzteNummer reads the
        // settings, so the value is found again. If this fails too, the error of the file save
        // goes on to the caller.
        TRegistry reg;
        if (!reg.OpenKey(RegistryKey(), true) || !reg.WriteInteger(RegistryWertName(anfrage), wert))
            throw;
    }
}

int ZieheNummer(bool anfrage)
{
    // Must be held across reading and storing: two programs that both read 41 would otherwise both
    // hand out 42.
    TZaehlerSperre sperre(anfrage);
    const int wert = LetzteNummer(anfrage) + 1;
    SetzeLetzteNummer(anfrage, wert);
    return wert;
}

void HebeNummerAn(bool anfrage, int wert)
{
    TZaehlerSperre sperre(anfrage);
    // Compared again under the lock, because NummerVermerken looked without it and the counter may
    // have moved on since. The counter is never lowered here.
    if (LetzteNummer(anfrage) < wert)
        SetzeLetzteNummer(anfrage, wert);
}

QString Anfragenummer(int wert)
{
    // The padding sets a minimum width and cuts nothing off: 7 gives "A-0007", 12345 gives
    // "A-12345".
    return QStringLiteral("A-") + QString::number(wert).rightJustified(4, QLatin1Char('0'));
}

QString Projektnummer(int wert)
{
    return QStringLiteral("P-") + QString::number(wert).rightJustified(5, QLatin1Char('0'));
}

QString NaechsteAnfragenummer()
{
    return Anfragenummer(LetzteNummer(true) + 1);
}

QString NaechsteProjektnummer()
{
    return Projektnummer(LetzteNummer(false) + 1);
}

bool IstAnfragenummer(const QString& text)
{
    return text.trimmed().startsWith(QStringLiteral("A-"), Qt::CaseInsensitive);
}

// Any text that is neither blank nor starts with "A-" counts as a project number, so "2024/7" does
// as well as "P-00012". Blank text is of neither kind.
bool IstProjektnummer(const QString& text)
{
    return !text.trimmed().isEmpty() && !IstAnfragenummer(text);
}

// "A-0012" gives 12 when asked as a request and -1 when asked as a project. A project number may
// lack its prefix: "P-00007" gives 7 and "123" gives 123, but "2024/7" gives -1.
int NummerWert(const QString& text, bool anfrage)
{
    QString t = text.trimmed();
    if (IstAnfragenummer(t) != anfrage)
        return -1;
    // A request is known to start with "A-" after the test above; a project number loses two
    // characters only if "P-" is really there.
    if (anfrage || t.startsWith(QStringLiteral("P-"), Qt::CaseInsensitive))
        t = t.mid(2);
    int wert = 0;
    return TryStrToInt(t, wert) ? wert : -1;
}

// Changes nummer only after a yes; on a no, or when a number is already there, it stays as it was.
bool AnfragenummerVergeben(QString& nummer)
{
    if (!nummer.trimmed().isEmpty())
        return false;
    const QString n = NaechsteAnfragenummer();
    const QString frage = Format(
        Translate(QStringLiteral("Dieser Vorgang hat noch keine Nummer.\r\nSoll er die Anfragenummer %s "
                                 "bekommen?\r\n\r\nWird die Anfrage später zum Projekt, bekommt sie eine "
                                 "Projektnummer.")),
        {n});
    if (JournalMessageDlg(frage, TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return false;
    // Drawn under the lock: another program may have taken n meanwhile.
    nummer = Anfragenummer(ZieheNummer(true));
    return true;
}

// Accepts an empty number as well as a request number, with a different question for each. A
// vorspann that is not empty is put before the question, separated by a blank line.
bool ZumProjektMachen(QString& nummer, const QString& vorspann)
{
    if (IstProjektnummer(nummer))
        return false;
    const QString n = NaechsteProjektnummer();
    QString frage;
    if (!vorspann.isEmpty())
        frage = vorspann + QStringLiteral("\r\n\r\n");
    if (IstAnfragenummer(nummer))
        frage += Format(Translate(QStringLiteral("Soll die Anfrage %s zum Projekt werden?\r\nSie bekommt dann "
                                                 "die Projektnummer %s.")),
                        {nummer.trimmed(), n});
    else
        frage += Format(Translate(QStringLiteral("Soll dieser Vorgang ein Projekt werden?\r\nEr bekommt dann "
                                                 "die Projektnummer %s.")),
                        {n});
    if (JournalMessageDlg(frage, TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return false;
    // Replaces a request number for good; the request counter does not go back, so that number is
    // not drawn again.
    nummer = Projektnummer(ZieheNummer(false));
    return true;
}

void NummerVermerken(const QString& nummer)
{
    if (nummer.trimmed().isEmpty())
        return;
    const bool anfrage = IstAnfragenummer(nummer);
    const int wert = NummerWert(nummer, anfrage);
    // Typing "P-00120" while the counter stands at 100 raises it to 120, and the next project gets
    // "P-00121". The value -1 of an unreadable number is dropped here, and the lock is taken only
    // when there is something to raise.
    if (wert > 0 && LetzteNummer(anfrage) < wert)
        HebeNummerAn(anfrage, wert);
}

void EnsureAnfragenummer(const QString& datei)
{
    TProjekt* projekt = AktuellesProjekt;
    const QString schluessel = Dateischluessel(datei);
    if (!projekt || !projekt->Projektnummer.trimmed().isEmpty() || AnfrageAbsage == Absage(projekt)
        || (!schluessel.isEmpty() && AnfrageAbsageDateien.contains(schluessel)))
        return;
    QString nummer = projekt->Projektnummer;
    if (AnfragenummerVergeben(nummer)) {
        projekt->Projektnummer = nummer;
        SetVerwendungProjekt(projekt->Name, nummer);
    } else {
        AnfrageAbsage = Absage(projekt);
        if (!schluessel.isEmpty())
            AnfrageAbsageDateien << schluessel;
    }
}

void EnsureProjektnummer(const QString& datei)
{
    TProjekt* projekt = AktuellesProjekt;
    const QString schluessel = Dateischluessel(datei);
    // A request number does not end the function here, since a request is just what may become a
    // project. The decline is compared by serial number alone, so a rename does not bring the
    // question back.
    if (!projekt || IstProjektnummer(projekt->Projektnummer) || ProjektAbsage == projekt->Seriennummer
        || (!schluessel.isEmpty() && ProjektAbsageDateien.contains(schluessel)))
        return;
    QString nummer = projekt->Projektnummer;
    if (ZumProjektMachen(nummer,
                         Translate(QStringLiteral("Für diesen Vorgang wird ein Leistungsverzeichnis bzw. Angebot "
                                                  "erstellt.")))) {
        // The request it was is this project, not another of its name.
        VergissVerwendungProjekt(projekt->Name, projekt->Projektnummer);
        // Assigned only now because the call above needs the old number to find the entry of the
        // former request.
        projekt->Projektnummer = nummer;
        projekt->Modified = true;
        SetVerwendungProjekt(projekt->Name, nummer);
    } else {
        ProjektAbsage = projekt->Seriennummer;
        if (!schluessel.isEmpty())
            ProjektAbsageDateien << schluessel;
    }
}

// Needed when the question was declined before the project had a file: EnsureProjektnummer could
// then note only the object. A request number's decline is not carried over here.
void NummernAbsageZurDatei(const QString& datei)
{
    const QString schluessel = Dateischluessel(datei);
    if (AktuellesProjekt && ProjektAbsage == AktuellesProjekt->Seriennummer && !schluessel.isEmpty()
        && !ProjektAbsageDateien.contains(schluessel))
        ProjektAbsageDateien << schluessel;
}

void ResetNummernAbsagen()
{
    AnfrageAbsage.clear();
    AnfrageAbsageDateien.clear();
    ProjektAbsage = 0;
    ProjektAbsageDateien.clear();
}
