/*
 * Turns the company data and letterhead settings of an ini file into text blocks, logo bytes,
 * footer lines and links, and writes the settings back. The sender and contact blocks are rebuilt
 * from the company section on each load and SaveToIni does not write them, so a change to them
 * lasts only as long as the object. The logo is kept as a file of its own, and the ini holds just
 * its name. File failures surface as exceptions, while LoadActiveBriefkopf gives null when there
 * is nothing to print.
 */
#include "lv/BriefkopfU.h"

#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/UserIniU.h"
#include "foundation/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kSektion = QStringLiteral("Briefkopf");
const QString kAnwender = QStringLiteral("Anwender");
const QString kLogoDatei = QStringLiteral("briefkopf_logo.png");
const QString kZeilenEnde = QStringLiteral("\r\n");

QString MitTrenner(const QString& ordner)
{
    return ordner.endsWith(QLatin1Char('/')) || ordner.endsWith(QLatin1Char('\\')) ? ordner : ordner + QLatin1Char('/');
}

// CR LF has to be replaced before a lone CR, or one Windows line end would count as two breaks:
// "A\r\nB\rC" gives A, B and C. An empty text gives one empty line, not none, so callers test for
// emptiness first.
QStringList Zeilen(const QString& text)
{
    QString t = text;
    t.replace(kZeilenEnde, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

} // namespace

QString BuildSenderBlock(const QString& firma, const QString& vorname, const QString& name, const QString& strasse,
                         const QString& lkz, const QString& plz, const QString& ort)
{
    QString ortZeile = VerbindeBelegte({plz, ort}, QStringLiteral(" "));
    const QString land = PascalTrim(lkz);
    // The country goes in front only when there is a place line to carry it and it is not "D" in
    // either case: "A", "1010" and "Wien" give "A-1010 Wien", while "d" or a country alone adds
    // nothing.
    if (!ortZeile.isEmpty() && !land.isEmpty() && land.compare(QLatin1String("D"), Qt::CaseInsensitive) != 0)
        ortZeile = land + QLatin1Char('-') + ortZeile;
    return VerbindeBelegte({firma, VerbindeBelegte({vorname, name}, QStringLiteral(" ")), strasse, ortZeile}, kZeilenEnde);
}

QString BuildContactBlock(const QString& telefon, const QString& telefax, const QString& mobil, const QString& email)
{
    return VerbindeBelegte({MitEtikett(QStringLiteral("Tel. "), telefon), MitEtikett(QStringLiteral("Fax "), telefax),
                            MitEtikett(QStringLiteral("Mobil "), mobil), email},
                           kZeilenEnde);
}

void TBriefkopf::LoadFromIni(const QString& iniPath, const QString& logoFolder)
{
    TUserIniFile ini(iniPath);
    auto a = [&](const char* key) { return ini.ReadString(kAnwender, QLatin1String(key), QString()); };
    Absender = BuildSenderBlock(a("Firma"), a("Vorname"), a("Name"), a("Strasse"), a("LKZ"), a("PLZ"), a("Ort"));
    Kontakt = BuildContactBlock(a("Telefon"), a("Telefax"), a("Mobil"), a("EMail"));
    Aktiv = ini.ReadBool(kSektion, QStringLiteral("Aktiv"), true);
    LogoPos = ini.ReadInteger(kSektion, QStringLiteral("LogoPos"), 2);
    if (LogoPos < 0 || LogoPos > 2)
        LogoPos = 2;
    LogoBreiteMm = ini.ReadFloat(kSektion, QStringLiteral("LogoBreiteMm"), 60);
    LogoHoeheMm = ini.ReadFloat(kSektion, QStringLiteral("LogoHoeheMm"), 25);
    AufFolgeseiten = ini.ReadBool(kSektion, QStringLiteral("AufFolgeseiten"), false);

    Logo.clear();
    QString logo = PascalTrim(ini.ReadString(kSektion, QStringLiteral("Logo"), QString()));
    if (!logo.isEmpty()) {
        // With one kind of separator a single test tells a bare file name, looked up in
        // logoFolder, from a path, used as it stands. A file that is gone leaves the logo empty;
        // one that exists but cannot be opened makes the load throw.
        logo.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!logo.contains(QLatin1Char('/')))
            logo = MitTrenner(logoFolder) + logo;
        if (QFileInfo(logo).isFile())
            LoadLogoFile(logo);
    }

    // A count can never exceed the keys the section holds, whatever it says.
    const int schluessel = int(ini.ReadSection(kSektion).size());
    QStringList fuss;
    const int n = std::min(ini.ReadInteger(kSektion, QStringLiteral("FussZeilen"), 0), schluessel);
    for (int i = 1; i <= n; ++i)
        fuss << ini.ReadString(kSektion, QStringLiteral("Fuss%1").arg(i), QString());
    FussZeilen = PascalTrimRight(fuss.join(kZeilenEnde));

    Links.clear();
    const int m = std::min(ini.ReadInteger(kSektion, QStringLiteral("Links"), 0), schluessel);
    for (int i = 1; i <= m; ++i) {
        const QString url = PascalTrim(ini.ReadString(kSektion, QStringLiteral("Link%1URL").arg(i), QString()));
        // Entries without an address are dropped, so Links can end up shorter than the stored
        // count; a missing title key shows the address instead.
        if (url.isEmpty())
            continue;
        Links.push_back({PascalTrim(ini.ReadString(kSektion, QStringLiteral("Link%1Titel").arg(i), url)), url});
    }
}

void TBriefkopf::SaveToIni(const QString& iniPath, const QString& logoFolder) const
{
    // The logo is settled before the ini is touched, so an exception here leaves the stored
    // section as it was.
    const QString pfad = MitTrenner(logoFolder) + kLogoDatei;
    if (!Logo.isEmpty()) {
        if (!QDir().mkpath(logoFolder))
            throw EFCreateError(QStringLiteral("Der Ordner %1 kann nicht angelegt werden").arg(logoFolder));
        const QString tmp = pfad + QStringLiteral(".tmp");
        QFile f(tmp);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Logo) != Logo.size() || !f.flush())
            throw EFCreateError(QStringLiteral("Datei %1 kann nicht erstellt werden. %2").arg(tmp, f.errorString()));
        f.close();
        // QFile::rename does not replace an existing file, so the old logo has to go first; by
        // then the new one is fully written and closed.
        if (QFile::exists(pfad) && !QFile::remove(pfad))
            throw EFCreateError(QStringLiteral("Datei %1 kann nicht ersetzt werden").arg(pfad));
        if (!QFile::rename(tmp, pfad))
            throw EFCreateError(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(pfad));
    } else if (QFile::exists(pfad) && !QFile::remove(pfad)) {
        throw EFCreateError(QStringLiteral("Datei %1 kann nicht gelöscht werden").arg(pfad));
    }

    TUserIniFile ini(iniPath);
    // Erasing first removes the numbered keys of a longer earlier state; otherwise Fuss4 would
    // linger after a save with three lines.
    ini.EraseSection(kSektion);
    ini.WriteBool(kSektion, QStringLiteral("Aktiv"), Aktiv);
    if (!Logo.isEmpty())
        ini.WriteString(kSektion, QStringLiteral("Logo"), kLogoDatei);
    ini.WriteInteger(kSektion, QStringLiteral("LogoPos"), LogoPos);
    ini.WriteFloat(kSektion, QStringLiteral("LogoBreiteMm"), LogoBreiteMm);
    ini.WriteFloat(kSektion, QStringLiteral("LogoHoeheMm"), LogoHoeheMm);
    ini.WriteBool(kSektion, QStringLiteral("AufFolgeseiten"), AufFolgeseiten);
    const QString fuss = PascalTrimRight(FussZeilen);
    const QStringList zeilen = fuss.isEmpty() ? QStringList() : Zeilen(fuss);
    ini.WriteInteger(kSektion, QStringLiteral("FussZeilen"), int(zeilen.size()));
    for (int i = 0; i < zeilen.size(); ++i)
        ini.WriteString(kSektion, QStringLiteral("Fuss%1").arg(i + 1), zeilen[i]);
    ini.WriteInteger(kSektion, QStringLiteral("Links"), int(Links.size()));
    for (size_t i = 0; i < Links.size(); ++i) {
        ini.WriteString(kSektion, QStringLiteral("Link%1Titel").arg(i + 1), Links[i].Titel);
        ini.WriteString(kSektion, QStringLiteral("Link%1URL").arg(i + 1), Links[i].URL);
    }
    ini.UpdateFile();
}

bool TBriefkopf::IsEmpty() const
{
    return Logo.isEmpty() && PascalTrim(Absender).isEmpty() && PascalTrim(Kontakt).isEmpty() && PascalTrim(FussZeilen).isEmpty() &&
           Links.empty();
}

int TBriefkopf::FooterRowCount() const
{
    const QString fuss = PascalTrim(FussZeilen);
    const int zeilen = fuss.isEmpty() ? 0 : int(Zeilen(fuss).size());
    // The larger count decides, not the sum: three footer lines and five links need five rows.
    return std::max(zeilen, int(Links.size()));
}

void TBriefkopf::LoadLogoFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(fileName, f.errorString()));
    Logo = f.readAll();
}

// False means there is no logo and leaves the target untouched; a failed write throws instead, so
// callers have two outcomes to handle.
bool TBriefkopf::SaveLogoFile(const QString& fileName) const
{
    if (Logo.isEmpty())
        return false;
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Logo) != Logo.size())
        throw EFCreateError(QStringLiteral("Datei %1 kann nicht erstellt werden. %2").arg(fileName, f.errorString()));
    return true;
}

std::unique_ptr<TBriefkopf> LoadActiveBriefkopf(const QString& iniPath, const QString& logoFolder)
{
    if (!QFileInfo(iniPath).isFile())
        return nullptr;
    auto b = std::make_unique<TBriefkopf>();
    b->LoadFromIni(iniPath, logoFolder);
    // Aktiv is true by default, so an ini with company data but no letterhead section still gives
    // a letterhead of the sender and contact blocks. The switch is tested after the full load, so
    // an unreadable logo throws even when it is off.
    if (!b->Aktiv || b->IsEmpty())
        return nullptr;
    return b;
}
