/*
 * Turns a project into the house text and reads such a text back. Export writes a fixed head, a
 * legend in "//" lines and then whatever the base class adds, all into a string that is converted
 * to Windows-1252 bytes. Import goes the other way: the bytes are split into lines, the head gives
 * version, decimal separator, name and client, and each later line is fed to HaustextImport. That
 * class carries the open building, the last area and the last window from line to line, so the
 * order of the lines matters and Ende() has to follow the last one.
 */
#include "project/Haustext.h"

#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "cad/Flaeche.h"
#include "cad/Modellhilfen.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SettingsStore.h"
#include "foundation/Win1252.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

#include <QFile>
#include <QTextStream>

namespace {

// Header and area lines end with a carriage return before the line break.
void zeile(QTextStream& datei, const QString& text)
{
    datei << text << '\r' << HaustextZeilenende;
}

const char* const Legende[] = {
    "Diese Datei enthält Informationen über ein Haus",
    "Jede Zeile enthält die Informationen zu einer Fläche (Wand oder Dach",
    "Die Zeile ist in Felder unterteilt, welche durch Semikolon voneinander",
    "getrennt werden.",
    "Feld 1 enthält die Flächennummer und eine Kennung des Flächentyps.",
    "WF = Wandfläche",
    "DF = Dachfläche",
    "WG = Gaubenwand",
    "DG = Gaubendachfläche",
    "WK = Kaminwand",
    "WI = Fensterfläche",
    "OE = Öffnung",
    "FF = Fehlfläche (der vorherigen Fläche)",
    "UB = unbekannt",
    "Feld 2 die Anzahl an Punkten",
    "Feld 3 - n enthält die Punkte des Flächenpolygons, wobei der letzte",
    "Punkt gleich dem ersten ist",
    "Die Koordinaten von X, Y un Z werden in je einem Feld ausgegeben",
    "Die Reihenfolge der Punkte ist immer im Uhrzeigersinn",
};

} // namespace

QString HaustextWebadresse()
{
    TRegistry reg;
    // A missing key, a missing value and an empty value all end at the built-in address.
    if (reg.OpenKeyReadOnly(RegistryKey()))
        if (std::optional<QString> adresse = reg.ReadString(QStringLiteral("HerstellerWebadresse")); adresse && !adresse->isEmpty())
            return *adresse;
    return QString::fromLatin1(HaustextStandardWebadresse);
}

void TProjekt::WriteHaustext(QTextStream& datei)
{
    zeile(datei, QString::fromLatin1(HaustextVersion));
    zeile(datei, Translate(QStringLiteral("Erzeugt mit dem Nox Tegmora (%1)").arg(HaustextWebadresse())));
    // The label up to and including "=" is 17 characters long, so the separator stands at index
    // 17, where the import picks it up.
    zeile(datei, QStringLiteral("Decimalseparator=") + DefaultFormatSettings().DecimalSeparator);
    zeile(datei, Name);
    zeile(datei, Bauherr);
    for (int i = 0; i < 7; ++i)
        zeile(datei, QString());
    // The "//" prefix makes the import pass over the legend, in whatever language it was written.
    for (const char* text : Legende)
        zeile(datei, QStringLiteral("// ") + Translate(QString::fromUtf8(text)));
    for (int i = 0; i < 2; ++i)
        zeile(datei, QString());
    inherited::WriteHaustext(datei);
}

QByteArray HaustextBytes(TProjekt& projekt)
{
    QString text;
    {
        // The stream ends with its block, before the string is converted.
        QTextStream datei(&text);
        projekt.WriteHaustext(datei);
    }
    return ToWin1252(text);
}

void SchreibeHaustext(TProjekt& projekt, const QString& dateiname)
{
    // The bytes are complete before saving starts, so an exception during the export leaves an
    // existing file as it was.
    SaveFileAtomically(dateiname, HaustextBytes(projekt));
}

// --- import ----------------------------------------------------------------------------------

namespace {

constexpr int ErsteDatenzeile11 = 12; // 1-based line numbers
// Version "1.0" lacks the separator line, so everything after it stands one line higher.
constexpr int ErsteDatenzeile10 = 11;

// The lines of the file; carriage returns before a line feed belong to the line end.
QStringList zeilenVon(const QByteArray& bytes)
{
    // A line break at the end of the file yields one more, empty line, which Zeile() skips.
    QStringList zeilen = FromWin1252(bytes).split(QLatin1Char('\n'));
    for (QString& z : zeilen)
        while (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
    return zeilen;
}

// The area type and subtype that a two-letter code stands for.
struct Kennung {
    TFlaechenTyp typ;
    TInternalType unterTyp;
};

Kennung kennungVon(const QString& code)
{
    // Codes are compared exactly, so the caller passes them in upper case. "UF", an outline, is
    // read although the legend does not list it; "UB" has no entry and gets the fallback below,
    // like any unknown code. The type given for "FF" is provisional: Zeile() replaces it with that
    // of the area being cut.
    static const struct {
        const char* code;
        Kennung kennung;
    } tabelle[] = {
        {"DF", {ftDach, itNone}},    {"WF", {ftWand, itNone}},      {"DG", {ftDach, itGaube}},
        {"WG", {ftWand, itGaube}},   {"WK", {ftWand, itKamin}},     {"FF", {ftUnbekannt, itFehl}},
        {"WI", {ftFenster, itNone}}, {"OE", {ftOeffnung, itNone}},  {"UF", {ftUmriss, itNone}},
    };
    for (const auto& e : tabelle)
        if (code == QLatin1String(e.code))
            return e.kennung;
    return {ftUnbekannt, itNone};
}

// Builds roofs, cut-outs and windows from the lines in file order. Areas gather in m_gebaeude
// until a window or opening line, or Ende(), hands that building to the project. Outside these
// calls, and until Ende(), m_gebaeude is never null.
class HaustextImport {
public:
    HaustextImport(TProjekt& projekt, QChar trenner) : m_projekt(projekt), m_trenner(trenner) { neuesGebaeude(); }

    // Reads one line: creates the area, gives it to its owner, then reads the corners and computes
    // the position. Because the owner comes first, a line that proves unusable has to be taken out
    // again.
    void Zeile(const QString& roh)
    {
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QStringLiteral("//")))
            return;
        const QStringList felder = zeile.split(QLatin1Char(';'));
        // The code is the first two characters of the line, so "wf12;4;..." counts as "WF".
        const QString code = zeile.left(2).toUpper();
        const Kennung k = kennungVon(code);

        auto flaeche = std::make_unique<TFlaeche>(0.0);
        flaeche->Typ = k.typ;
        flaeche->UnterTyp = k.unterTyp;
        // Ownership is released below, so this plain pointer is what the rest of the method works
        // with.
        TFlaeche* f = flaeche.get();
        // The two old pointers are kept so that a rejected line can restore them.
        TFlaeche* const vorherige = m_vorherige;
        TDachFenster* const letztesFenster = m_letztesFenster;
        if (code == QLatin1String("FF")) {
            if (!m_vorherige)
                throw Exception(Translate(QStringLiteral("Eine Fehlfläche kann nicht als erste Fläche eingelesen werden!")));
            // m_vorherige stays as it is, so several "FF" lines in a row all cut the same area.
            f->Typ = m_vorherige->Typ;
            m_vorherige->Fehlflaechen->Add(flaeche.release());
        } else if (code == QLatin1String("WI") || code == QLatin1String("OE")) {
            std::unique_ptr<TDachFenster> fenster;
            if (code == QLatin1String("WI")) {
                fenster = std::make_unique<TDachFenster>();
                fenster->Name = Translate(QStringLiteral("Dachfenster"));
            } else {
                fenster = std::make_unique<TDachOeffnung>();
                fenster->Name = Translate(QStringLiteral("Öffnung"));
            }
            // The building read so far goes into the project ahead of the window; areas after the
            // window start a new one.
            gebaeudeAbgeben();
            fenster->Add(flaeche.release());
            m_letztesFenster = fenster.get();
            m_projekt.Add(fenster.release());
            m_letztesFenster->SaveOriginalFlaechen();
            neuesGebaeude();
        } else {
            // Areas with an unknown code land here too, as ftUnbekannt.
            m_gebaeude->Add(flaeche.release());
            m_vorherige = f;
        }
        lesePunkte(*f, felder);
        // Fewer than three corners make no area, and the intersection of
        // the project could not cut one: the line is left out.
        if (f->Count() < 3) {
            WriteLog(Format(QStringLiteral("Haustext: Fläche \"%s\" mit %d Ecken übergangen"),
                            {felder.value(0).left(40), f->Count()}),
                     llWarnung);
            // Undoes the insertion according to the owner. Restoring the old pointers matters:
            // otherwise the next "FF" line or the next SaveOriginalFlaechen() would reach a
            // deleted object.
            if (code == QLatin1String("FF")) {
                delete vorherige->Fehlflaechen->Extract(f);
            } else if (code == QLatin1String("WI") || code == QLatin1String("OE")) {
                delete m_projekt.Extract(m_letztesFenster);
                m_letztesFenster = letztesFenster;
            } else {
                delete m_gebaeude->Extract(f);
                m_vorherige = vorherige;
            }
            return;
        }
        lage(*f);
        // When the window was created its area had no corners yet, so the originals are saved
        // again now that they are there.
        if (m_letztesFenster)
            m_letztesFenster->SaveOriginalFlaechen();
        // Comes last because umrissAlsWaende() deletes the area; f must not be used after it.
        if (code == QLatin1String("UF"))
            umrissAlsWaende(f);
    }

    // Hands over the last building. Afterwards m_gebaeude is null, so no further line may be read
    // with this object.
    void Ende()
    {
        if (m_gebaeude->Count() > 0 && m_umrissGelesen)
            m_gebaeude->CalcWaende(false);
        gebaeudeAbgeben();
    }

private:
    void neuesGebaeude()
    {
        m_gebaeude = std::make_unique<TDach>();
        m_gebaeude->Name = Translate(QStringLiteral("Importiertes Dach"));
    }

    // A building with areas goes into the project, one without is dropped.
    void gebaeudeAbgeben()
    {
        if (m_gebaeude->Count() > 0) {
            m_gebaeude->SaveOriginalFlaechen();
            m_projekt.Add(m_gebaeude.release());
        }
        // The building is null after either branch; a caller that reads on has to call
        // neuesGebaeude() next.
        m_gebaeude.reset();
    }

    // The position data. The winding rule of a horizontal area settles a
    // convex outline; one it would turn back at once (a spike, corners all
    // but on a line) keeps the order of the file, so that a house text the
    // program wrote reads back to the same corners in the same order.
    static void lage(TFlaeche& f)
    {
        // The points are compared by address, not by coordinates: a changed first point shows that
        // CalcLage() reordered the corners. The outline needs at least one point.
        const TPunkt* erste = f.Punkt(0);
        f.CalcLage(false);
        if (f.Punkt(0) != erste)
            f.CalcLage(false);
    }

    double zahl(const QString& feld) const
    {
        QString text = feld;
        // With ',' in the file and '.' in the program, "12,5" becomes "12.5" before conversion.
        text.replace(m_trenner, DefaultFormatSettings().DecimalSeparator);
        return StrToFloatAny(text);
    }

    // The count includes the closing point, which is not read. Outside
    // input: no more points than the line has fields for.
    void lesePunkte(TFlaeche& f, const QStringList& felder) const
    {
        // A missing count field gives -1 and thus no points. The subtraction is done in 64 bits so
        // that it cannot overflow.
        const qint64 anzahl = felder.size() > 1 ? qint64(SafeStrToInt(felder[1])) - 1 : -1;
        // The fields after the first two, divided by three and rounded up. A triangle with its
        // closing point and a final ';' has 15 fields: the count 4 gives 3 corners and the room is
        // 5, so 3 are read; a count of 1000 would stop at 5.
        const qint64 platz = (qint64(felder.size()) - 2 + 2) / 3;
        const qint64 n = std::min(anzahl, platz);
        for (qint64 i = 0; i < n; ++i) {
            // Point 0 starts at field 2, point 1 at field 5. A point that is not complete still
            // becomes a corner, at the origin.
            const qsizetype x = 2 + 3 * i;
            // A point needs its three fields each ended by ';'.
            const bool ganz = x + 2 < felder.size() - 1;
            if (ganz)
                f.Add(new TPunkt(zahl(felder[x]), zahl(felder[x + 1]), zahl(felder[x + 2]), false));
            else
                f.Add(new TPunkt(0.0, 0.0, 0.0, false));
        }
    }

    // Replaces an outline by one upright wall of height 1 per side. The side from (0,0,0) to
    // (4,0,0) becomes (0,0,0), (4,0,0), (4,0,1), (0,0,1). Ende() later runs CalcWaende() because
    // of m_umrissGelesen.
    void umrissAlsWaende(TFlaeche* umriss)
    {
        const int n = umriss->Count();
        for (int i = 0; i < n; ++i) {
            const RPunkt a = umriss->Punkt(i)->GetPosition();
            // The remainder leads from the last corner back to the first and so closes the
            // outline.
            const RPunkt b = umriss->Punkt((i + 1) % n)->GetPosition();
            auto* wand = new TFlaeche(0.0);
            wand->Typ = ftWand;
            wand->Add(new TPunkt(a, false));
            wand->Add(new TPunkt(b, false));
            wand->Add(new TPunkt(b.X, b.Y, b.Z + 1.0, false));
            wand->Add(new TPunkt(a.X, a.Y, a.Z + 1.0, false));
            lage(*wand);
            m_gebaeude->Add(wand);
        }
        delete m_gebaeude->Extract(umriss);
        // The outline is gone: a cut-out after it has no area to belong to.
        m_vorherige = nullptr;
        m_umrissGelesen = true;
    }

    TProjekt& m_projekt;
    QChar m_trenner;
    std::unique_ptr<TDach> m_gebaeude;
    // The area that the next "FF" line cuts, not owned here; null until the first area is read.
    TFlaeche* m_vorherige = nullptr;
    // Owned by the project once added; only kept for SaveOriginalFlaechen().
    TDachFenster* m_letztesFenster = nullptr;
    bool m_umrissGelesen = false;
};

} // namespace

void TProjekt::ImportText(const QString& dateiname)
{
    QFile datei(dateiname);
    if (!datei.open(QIODevice::ReadOnly))
        throw EFOpenError(Format(QStringLiteral("Die Datei %s kann nicht geöffnet werden: %s"),
                                 {dateiname, datei.errorString()}));
    // The file is read whole and closed before the project is touched.
    const QByteArray bytes = datei.readAll();
    datei.close();
    ImportiereHaustext(*this, bytes);
}

void ImportiereHaustext(TProjekt& projekt, const QByteArray& bytes)
{
    const QStringList zeilen = zeilenVon(bytes);
    // Line numbers count from 1; a line beyond the end of a short file reads as empty.
    auto zeileNr = [&](int nr) { return nr <= zeilen.size() ? zeilen[nr - 1] : QString(); };

    const QString version = zeileNr(1);
    // This compares text, not numbers: "1.0" sorts below "1.1" and passes, "1.2" and "1.10" are
    // refused. The project is still unchanged at this point.
    if (version > QString::fromLatin1(HaustextVersion)) {
        JournalMessageDlg(Translate(QStringLiteral("Falsche Dateiversion!")), TMsgDlgType::mtError, mbCancel);
        return;
    }
    // "1.0" has no separator line; every other accepted version is read as "1.1".
    const bool version10 = version == QLatin1String("1.0");
    QChar trenner = DefaultFormatSettings().DecimalSeparator;
    if (!version10) {
        const QString z3 = zeileNr(3);
        // A shorter line names no separator, and the program's own one stays in use.
        if (z3.size() >= 18)
            trenner = z3[17];
        projekt.Name = zeileNr(4);
        projekt.Bauherr = zeileNr(5);
    } else {
        projekt.Name = zeileNr(3);
        projekt.Bauherr = zeileNr(4);
    }
    HaustextImport import(projekt, trenner);
    for (int nr = version10 ? ErsteDatenzeile10 : ErsteDatenzeile11; nr <= zeilen.size(); ++nr)
        import.Zeile(zeilen[nr - 1]);
    import.Ende();
}
