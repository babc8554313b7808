/*
 * Turns a semicolon-separated list of photovoltaic modules into sorted entries that a dialog can
 * show. GetModulTabellePfad() picks the path, PVModultabelleLaden() checks the file and passes its
 * bytes on, and PVModultabelleLesen() does the parsing without touching the disk. PVZeileTeilen()
 * splits both the header and the rows. Columns are found by their header name, so their order in
 * the file is free and extra columns do no harm. No state is kept between calls: each load reads
 * the file again.
 */
#include "building/PVModultabelle.h"

#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/UserIniU.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

QString TPVModulEintrag::Anzeigetext() const
{
    return Format(QStringLiteral("%s %s (%.0f x %.0f mm)"), {Hersteller_Bezug, Serie, Hoehe_mm, Breite_mm});
}

QString TPVModulEintrag::Hinweis() const
{
    if (Pruefhinweis.isEmpty())
        return Typ_Gilt_fuer;
    return Typ_Gilt_fuer + QStringLiteral("\r\n") + Pruefhinweis;
}

QString GetModulTabellePfad()
{
    const QString name = QStringLiteral("pv_module.csv");
    const QString benutzer = QFileInfo(GetUserIniPath()).absolutePath() + QStringLiteral("/Solar/") + name;
    if (QFileInfo::exists(benutzer))
        return benutzer;
    const QString datenbaum = QDir(BaseFolder).filePath(QStringLiteral("Tegmora/Solar/") + name);
    if (QFileInfo::exists(datenbaum))
        return datenbaum;
    // This path does not exist at this point. PVModultabelleLaden() then logs it and returns an
    // empty table, so the log names the place where a user's own file belongs.
    return benutzer;
}

QStringList PVZeileTeilen(const QString& zeile)
{
    QStringList felder;
    QString feld;
    bool inAnfuehrung = false;
    for (int i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile.at(i);
        if (c == u'"') {
            // The doubled quote has to be tested before the toggle, or it would close and reopen
            // the quoting and vanish. The line "a;b";"5"" x" gives the two fields a;b and 5" x.
            if (inAnfuehrung && i + 1 < zeile.size() && zeile.at(i + 1) == u'"') {
                feld += u'"';
                ++i;
            } else {
                inAnfuehrung = !inAnfuehrung;
            }
        } else if (c == u';' && !inAnfuehrung) {
            felder << feld;
            feld.clear();
        } else {
            feld += c;
        }
    }
    felder << feld;
    return felder;
}

namespace {

double Zahl(const QString& text)
{
    return StrToFloatAny(text.trimmed());
}

} // namespace

std::vector<TPVModulEintrag> PVModultabelleLesen(const QByteArray& text, int* uebersprungen)
{
    std::vector<TPVModulEintrag> tabelle;
    int fehlend = 0;
    QString inhalt = QString::fromUtf8(text);
    if (inhalt.startsWith(QChar(0xFEFF)))
        inhalt.remove(0, 1);
    // Lines are cut before quotes are looked at, so a quoted field cannot run over a line end.
    QStringList zeilen = inhalt.split(u'\n');
    if (zeilen.isEmpty() || (zeilen.size() == 1 && zeilen.front().isEmpty())) {
        if (uebersprungen)
            *uebersprungen = 0;
        return tabelle;
    }
    // A trailing line end ends the last row; it opens no empty one.
    if (zeilen.size() > 1 && zeilen.back().isEmpty())
        zeilen.removeLast();
    // The 1 added is the header, which does not count as a row.
    if (zeilen.size() > PVModultabelleZeilenMax + 1) {
        WriteLog(Format(QStringLiteral("pv_module.csv: nur die ersten %d Zeilen gelesen"), {PVModultabelleZeilenMax}),
                 llWarnung);
        zeilen = zeilen.mid(0, PVModultabelleZeilenMax + 1);
    }
    auto ohneCR = [](QString z) {
        if (z.endsWith(u'\r'))
            z.chop(1);
        return z;
    };
    const QStringList kopf = PVZeileTeilen(ohneCR(zeilen.front()));
    // A column the header lacks gets -1, which feld() below turns into an empty text. Without
    // "Satzart" no row passes the kind test, and the table stays empty with nothing counted as
    // skipped.
    auto spalte = [&kopf](const char* name) {
        for (int i = 0; i < kopf.size(); ++i)
            if (kopf.at(i).trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int sSatzart = spalte("Satzart"), sID = spalte("ID"), sHersteller = spalte("Hersteller_Bezug"),
              sSerie = spalte("Serie"), sTyp = spalte("Typ_Gilt_fuer"), sQuelle = spalte("Quelle"),
              sPruef = spalte("Pruefhinweis"), sHoehe = spalte("Hoehe_mm"), sBreite = spalte("Breite_mm"),
              sFuge = spalte("Fuge_min_mm");
    for (int z = 1; z < zeilen.size(); ++z) {
        const QStringList felder = PVZeileTeilen(ohneCR(zeilen.at(z)));
        auto feld = [&felder](int i) { return i >= 0 && i < felder.size() ? felder.at(i) : QString(); };
        // Unlike the header names, this value is compared exactly: "modul" or "MODUL " with a
        // blank is another kind of row and is passed over silently.
        if (feld(sSatzart) != QLatin1String("MODUL"))
            continue;
        TPVModulEintrag e;
        e.ID = feld(sID);
        e.Hersteller_Bezug = feld(sHersteller);
        e.Serie = feld(sSerie);
        e.Typ_Gilt_fuer = feld(sTyp);
        e.Quelle = feld(sQuelle);
        e.Pruefhinweis = feld(sPruef);
        e.Hoehe_mm = Zahl(feld(sHoehe));
        e.Breite_mm = Zahl(feld(sBreite));
        e.Fuge_min_mm = Zahl(feld(sFuge));
        // NaN and infinities are no sizes either.
        if (!(e.Hoehe_mm > 0 && e.Breite_mm > 0 && e.Hoehe_mm < 1e6 && e.Breite_mm < 1e6)) {
            ++fehlend;
            WriteLog(Format(QStringLiteral("pv_module.csv, Zeile %d: Modul ohne gültige Abmessungen übersprungen"),
                            {z + 1}),
                     llWarnung);
            continue;
        }
        // Written as a negation because every comparison with NaN is false. A bad gap does not
        // cost the row, it only sets the gap to 0.
        if (!(e.Fuge_min_mm > 0 && e.Fuge_min_mm < 1e6))
            e.Fuge_min_mm = 0;
        tabelle.push_back(std::move(e));
    }
    // German order whatever the machine's locale, capitals and small letters alike.
    QCollator sortierung{QLocale(QLocale::German, QLocale::Germany)};
    sortierung.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(tabelle.begin(), tabelle.end(), [&](const TPVModulEintrag& a, const TPVModulEintrag& b) {
        return sortierung.compare(a.Hersteller_Bezug + u' ' + a.Serie, b.Hersteller_Bezug + u' ' + b.Serie) < 0;
    });
    if (uebersprungen)
        *uebersprungen = fehlend;
    return tabelle;
}

std::vector<TPVModulEintrag> PVModultabelleLaden(const QString& pfad)
{
    QFile datei(pfad);
    const QFileInfo info(pfad);
    if (!info.isFile() || info.size() > PVModultabelleGroesseMax || !datei.open(QIODevice::ReadOnly)) {
        WriteLog(QStringLiteral("pv_module.csv nicht lesbar: ") + pfad, llWarnung);
        return {};
    }
    // The limit on read() holds even if the file has grown since its size was checked.
    return PVModultabelleLesen(datei.read(PVModultabelleGroesseMax));
}
