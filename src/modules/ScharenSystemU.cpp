/*
 * Holds the seam systems and the user's defaults in globals and moves them between memory and two
 * ini files. The getters, the save function and the dialog call go through LadeScharenVorgaben
 * first, which fills the table and then the defaults, whose system name starts out as that of the
 * table's first entry. A lookup falls back from the wanted name to the defaults' name, then to the
 * first entry, then to the built-ins. Reading and writing share the key lists in werte and
 * millimeterwerte, so both directions use the same keys.
 */
#include "modules/ScharenSystemU.h"

#include "foundation/IniFiles.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/UserIniU.h"

#include <QDir>
#include <QFileInfo>

std::vector<RScharenSystem> ScharenSysteme;
RScharenVorgaben ScharenVorgaben;
bool ScharenVorgabenGeladen = false;
std::function<bool()> ScharenVorgabenDlgHook;

namespace {

const QString kAllgemein = QStringLiteral("Allgemein");
const QString kVorgabenSektion = QStringLiteral("Schareneinteilung");
// The note names no work item of an earlier program: these are our own figures.
const QString kHinweis = QStringLiteral("Werte vorläufig, Herstellerangaben, vom Anwender änderbar");

// The origin of a system's values as a file stores it: the two spellings
// without umlauts that earlier files hold read as today's.
QString statusAusDatei(const QString& text)
{
    if (text == QLatin1String("vorlaeufig (Herstellerangabe)"))
        return ScharenStatusHersteller;
    if (text == QLatin1String("vom Anwender geaendert"))
        return ScharenStatusGeaendert;
    return text;
}

// The arguments stand in the field order of RScharenSystem, since the braces below fill the struct
// by position; a field moved there must be moved here too.
RScharenSystem system(const char* name, double band, double ueber, double unter, double falz, double minDN,
                      double dichtband, double maxLaenge, double minKon, double maxKon, double maxPult)
{
    return {QString::fromLatin1(name), band, ueber, unter, falz, minDN, dichtband, maxLaenge, minKon, maxKon,
            maxPult, ScharenStatusHersteller};
}

// A system beyond the built-ins takes these for what the file lacks.
RScharenSystem allgemeinesSystem(int nummer)
{
    // The empty name is replaced at once. The number counts from 1 like the sections, so table
    // index 3 becomes "System 4" and is read from section "System4".
    RScharenSystem s = system("", 600, 35, 35, 25, 3, 0, 10, 100, 730, 430);
    s.Name = QStringLiteral("System %1").arg(nummer);
    return s;
}

QString sektion(int nummer)
{
    return QStringLiteral("System%1").arg(nummer);
}

// The ten values of a system with their keys, in field order.
template <class System, class F>
void werte(System& s, F f)
{
    // System is deduced as const when the table is written and as non-const when it is read, so
    // one list hands out readable or assignable values. The keys are the file format: after
    // renaming one, the values stored under the old key are no longer found and the defaults
    // apply.
    f("Bandbreite", s.Bandbreite);
    f("ZugabeUeber", s.ZugabeUeber);
    f("ZugabeUnter", s.ZugabeUnter);
    f("Falzhoehe", s.Falzhoehe);
    f("MinDN", s.MinDN);
    f("DichtbandBisDN", s.DichtbandBisDN);
    f("MaxLaenge", s.MaxLaenge);
    f("MinKonisch", s.MinKonisch);
    f("MaxKonisch", s.MaxKonisch);
    f("MaxPultdach", s.MaxPultdach);
}

template <class Vorgaben, class F>
void millimeterwerte(Vorgaben& v, F f)
{
    f("ZugabeTraufe", v.ZugabeTraufe);
    f("ZugabeFirst", v.ZugabeFirst);
    f("ZugabeOrtgang", v.ZugabeOrtgang);
    f("Anschlusshoehe", v.Anschlusshoehe);
    f("Wasserfalz", v.Wasserfalz);
    f("ZumassOeffnung", v.ZumassOeffnung);
}

double lese(const TIniFile& ini, const QString& sektion, const char* schluessel, double def)
{
    // A missing key arrives as empty text, which ScharenWertLesen turns into def just as it does
    // unreadable text.
    return ScharenWertLesen(ini.ReadString(sektion, QLatin1String(schluessel), QString()), def);
}

void leseVorgaben()
{
    // Three layers, each over the one before: the struct's own defaults, the first system's name,
    // then whatever the file holds. The table must therefore be loaded already.
    ScharenVorgaben = RScharenVorgaben();
    if (!ScharenSysteme.empty())
        ScharenVorgaben.System = ScharenSysteme.front().Name;
    try {
        TUserIniFile ini(GetUserIniPath());
        ScharenVorgabenAus(ini, ScharenVorgaben);
    } catch (const std::exception&) {
        // What was read up to the error stays.
    }
}

QString pfad()
{
    return QDir(ScharenSystemePfad()).filePath(QStringLiteral("scharensysteme.ini"));
}

} // namespace

bool GleicherSystemname(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    // Folds ASCII letters only: "FALZ" equals "falz", but "ä" and "Ä" stay different. Since a
    // character never changes its length here, the size test above can rule out a match early.
    auto gross = [](QChar c) { return c.unicode() < 128 ? c.toUpper() : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (gross(a[i]) != gross(b[i]))
            return false;
    return true;
}

std::vector<RScharenSystem> EingebauteScharenSysteme()
{
    // The order matters: ScharenSystemeAus pairs a file's sections with these entries by position,
    // and the first one serves as the last fallback and as the source of the initial panel width.
    return {
        system("Doppelstehfalz", 600, 35, 35, 25, 3, 7, 10, 100, 730, 430),
        system("Winkelstehfalz", 600, 35, 35, 25, 25, 0, 10, 100, 730, 430),
        system("Klick-Leiste", 600, 42.5, 42.5, 53, 3, 0, 25, 100, 800, 445),
    };
}

QString ScharenSystemePfad()
{
    return QFileInfo(GetUserIniPath()).absolutePath();
}

double ScharenWertLesen(const QString& text, double def)
{
    // So " 42,5 " gives 42.5. The invariant format keeps the result independent of the computer's
    // regional settings.
    QString t = PascalTrim(text);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    double wert = 0;
    if (t.isEmpty() || !TryStrToFloat(t, wert, TFormatSettings::Invariant()))
        return def;
    return wert;
}

QString ScharenWertText(double wert)
{
    return FloatToStr(wert, TFormatSettings::Invariant());
}

std::vector<RScharenSystem> ScharenSystemeAus(const TIniFile& ini)
{
    std::vector<RScharenSystem> systeme = EingebauteScharenSysteme();
    // A missing, zero or negative count leaves the built-in table as the result.
    const int anzahl = ini.ReadInteger(kAllgemein, QStringLiteral("Anzahl"), 0);
    if (anzahl < 1)
        return systeme;
    // A count beyond any real table is damage, not a request for millions
    // of default entries.
    if (anzahl > MaxScharenSysteme)
        throw Exception(QStringLiteral("Zu viele Falzsysteme: %1").arg(anzahl));
    const int n = anzahl;
    // The built-ins only fill the slots for now; the loop overwrites each of the n entries, and a
    // count of 2 cuts the table to two systems.
    systeme.resize(size_t(n));
    const std::vector<RScharenSystem> eingebaut = EingebauteScharenSysteme();
    for (int i = 0; i < n; ++i) {
        // Defaults go by position, not by name: a value missing in section "System1" comes from
        // the first built-in whatever name the section gives, one missing in "System4" from
        // allgemeinesSystem(4).
        const RScharenSystem def = i < int(eingebaut.size()) ? eingebaut[size_t(i)] : allgemeinesSystem(i + 1);
        const QString s = sektion(i + 1);
        RScharenSystem sys = def;
        sys.Name = ini.ReadString(s, QStringLiteral("Name"), def.Name);
        // wert still holds the default when it is passed to lese as def, and is then replaced by
        // the result.
        werte(sys, [&](const char* schluessel, double& wert) { wert = lese(ini, s, schluessel, wert); });
        sys.Status = statusAusDatei(ini.ReadString(s, QStringLiteral("Status"), def.Status));
        systeme[size_t(i)] = sys;
    }
    return systeme;
}

void ScharenVorgabenAus(const TIniFile& ini, RScharenVorgaben& v)
{
    v.System = ini.ReadString(kVorgabenSektion, QStringLiteral("System"), v.System);
    // Only the exact text "RL" gives false; a missing key reads as "LR" and gives true.
    v.Verlegerichtung =
        ini.ReadString(kVorgabenSektion, QStringLiteral("Verlegerichtung"), QStringLiteral("LR")) != QLatin1String("RL");
    v.Ausrichtung = ini.ReadInteger(kVorgabenSektion, QStringLiteral("Ausrichtung"), v.Ausrichtung);
    // An index outside 0 to 2 becomes 1, the struct's own default, so a stored 7 reads as 1.
    if (v.Ausrichtung < 0 || v.Ausrichtung > 2)
        v.Ausrichtung = 1;
    millimeterwerte(v, [&](const char* schluessel, double& wert) { wert = lese(ini, kVorgabenSektion, schluessel, wert); });
    // Of the lengths, this is the one for which a negative value is refused; 80 is again the
    // struct's default.
    if (v.ZumassOeffnung < 0)
        v.ZumassOeffnung = 80;
}

void LeseScharenSysteme()
{
    // The built-ins go in before the file is looked for, because SchreibeScharenSysteme writes
    // whatever the global table holds at that moment.
    ScharenSysteme = EingebauteScharenSysteme();
    try {
        if (!QFileInfo::exists(pfad())) {
            SchreibeScharenSysteme();
            return;
        }
        TUserIniFile ini(pfad());
        ScharenSysteme = ScharenSystemeAus(ini);
    } catch (const std::exception&) {
        // Reached for a damaged file and also when the first writing of the file fails; either way
        // the run goes on with the built-ins.
        ScharenSysteme = EingebauteScharenSysteme();
    }
}

void SchreibeScharenSysteme()
{
    TUserIniFile ini(pfad());
    // The count decides how many sections a later read visits, so it has to agree with the
    // sections numbered from 1 below.
    ini.WriteInteger(kAllgemein, QStringLiteral("Anzahl"), int(ScharenSysteme.size()));
    ini.WriteString(kAllgemein, QStringLiteral("Hinweis"), kHinweis);
    for (size_t i = 0; i < ScharenSysteme.size(); ++i) {
        const RScharenSystem& sys = ScharenSysteme[i];
        const QString s = sektion(int(i) + 1);
        ini.WriteString(s, QStringLiteral("Name"), sys.Name);
        werte(sys, [&](const char* schluessel, double wert) {
            ini.WriteString(s, QLatin1String(schluessel), ScharenWertText(wert));
        });
        ini.WriteString(s, QStringLiteral("Status"), sys.Status);
    }
    ini.UpdateFile();
}

void LadeScharenVorgaben()
{
    if (ScharenVorgabenGeladen)
        return;
    // The flag goes up before the loading, so there is one attempt per run even if a read fails.
    // The systems come first because leseVorgaben takes its default name from them.
    ScharenVorgabenGeladen = true;
    LeseScharenSysteme();
    leseVorgaben();
}

void GetScharenVorgaben(RScharenVorgaben& vorgaben)
{
    LadeScharenVorgaben();
    vorgaben = ScharenVorgaben;
}

void GetStandardScharenSystem(RScharenSystem& system)
{
    LadeScharenVorgaben();
    for (const RScharenSystem& s : ScharenSysteme)
        if (GleicherSystemname(s.Name, ScharenVorgaben.System)) {
            system = s;
            return;
        }
    system = ScharenSysteme.empty() ? EingebauteScharenSysteme().front() : ScharenSysteme.front();
}

void GetScharenSystem(RScharenSystem& system, const QString& name)
{
    LadeScharenVorgaben();
    // An empty name skips the search, so an entry whose own name is empty is not picked by
    // accident.
    if (!name.isEmpty())
        for (const RScharenSystem& s : ScharenSysteme)
            if (GleicherSystemname(s.Name, name)) {
                system = s;
                return;
            }
    GetStandardScharenSystem(system);
}

QStringList GetScharenSystemNamen()
{
    LadeScharenVorgaben();
    QStringList namen;
    for (const RScharenSystem& s : ScharenSysteme)
        namen << s.Name;
    return namen;
}

void SpeichereScharenVorgaben(const RScharenVorgaben& vorgaben)
{
    LadeScharenVorgaben();
    // Memory changes before the file: if the writing throws, the run still works with the new
    // defaults while the caller gets the exception.
    ScharenVorgaben = vorgaben;
    TUserIniFile ini(GetUserIniPath());
    ini.WriteString(kVorgabenSektion, QStringLiteral("System"), vorgaben.System);
    ini.WriteString(kVorgabenSektion, QStringLiteral("Verlegerichtung"),
                    vorgaben.Verlegerichtung ? QStringLiteral("LR") : QStringLiteral("RL"));
    ini.WriteInteger(kVorgabenSektion, QStringLiteral("Ausrichtung"), vorgaben.Ausrichtung);
    millimeterwerte(vorgaben, [&](const char* schluessel, double wert) {
        ini.WriteString(kVorgabenSektion, QLatin1String(schluessel), ScharenWertText(wert));
    });
    ini.UpdateFile();
}

bool ZeigeScharenVorgabenDlg()
{
    LadeScharenVorgaben();
    // Without an installed hook the result is false, the same as for a dialog that was cancelled.
    return ScharenVorgabenDlgHook && ScharenVorgabenDlgHook();
}

void ResetScharenSysteme()
{
    // The dialog hook stays installed; only data is dropped, and the next getter reads both files
    // again.
    ScharenSysteme.clear();
    ScharenVorgaben = RScharenVorgaben();
    ScharenVorgabenGeladen = false;
}
