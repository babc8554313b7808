/*
 * Turns history records from JSON into display rows, then filters, sorts and formats those rows
 * for a table. LeseVerlaufZeilen builds the row vector once; VerlaufListe leaves it untouched and
 * returns indices into it, so a list is valid only as long as that vector keeps its order and
 * size. Filter, selection lists and text sorting compare through KleinAZ, so a name picked from a
 * list finds its rows in whatever A to Z case they are spelled. The functions keep no state
 * between calls: sort column, direction, filter and current time come from the caller.
 */
#include "trade/VerwendungVerlauf.h"

#include "foundation/PascalFormat.h"

#include <algorithm>
#include <cmath>

namespace {

int TextVergleich(const QString& a, const QString& b)
{
    const int r = KleinAZ(a).compare(KleinAZ(b));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int Vorzeichen(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A missing field and one of another JSON type both give an empty string; the type check keeps
// `get` from throwing.
QString Text(const TVerwendungJson& objekt, const char* name)
{
    const auto it = objekt.find(name);
    return it != objekt.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// `wert` may already be overwritten when this returns false for a non-finite number, so callers
// must reset it themselves.
bool Zahl(const TVerwendungJson& objekt, const char* name, double& wert)
{
    const auto it = objekt.find(name);
    if (it == objekt.end() || !it->is_number())
        return false;
    wert = it->get<double>();
    return std::isfinite(wert);
}

// An invalid time counts as 0, the epoch, so such rows sort before later ones when ascending.
double ZeitWert(const QDateTime& zeit)
{
    return zeit.isValid() ? double(zeit.toMSecsSinceEpoch()) : 0;
}

// Takes the values in the same order as the time rows are displayed: `Wert` first, `Wert2` only
// without it.
double Vergleichswert(const TVerlaufZeile& z)
{
    return z.HatWert ? z.Wert : (z.HatWert2 ? z.Wert2 : 0);
}

int Vergleich(const TVerlaufZeile& a, const TVerlaufZeile& b, int spalte)
{
    int r = 0;
    switch (spalte) {
    case vsDatum: r = Vorzeichen(ZeitWert(a.Zeit), ZeitWert(b.Zeit)); break;
    case vsArt: r = TextVergleich(a.Art, b.Art); break;
    case vsArtikelnummer: r = TextVergleich(a.Artikelnummer, b.Artikelnummer); break;
    case vsBezeichnung: r = TextVergleich(a.Bezeichnung, b.Bezeichnung); break;
    case vsEinheit: r = TextVergleich(a.Einheit, b.Einheit); break;
    case vsWert: r = Vorzeichen(Vergleichswert(a), Vergleichswert(b)); break;
    case vsProjekt: r = TextVergleich(a.Projektname, b.Projektname); break;
    case vsProjektnummer: r = TextVergleich(a.Projektnummer, b.Projektnummer); break;
    case vsHaendler: r = TextVergleich(a.Haendler, b.Haendler); break;
    default: break;
    }
    // Equal cells, and columns without a case above, are ordered by time. The caller turns the
    // whole result round, so when descending the newest of equal rows comes first.
    return r != 0 ? r : Vorzeichen(ZeitWert(a.Zeit), ZeitWert(b.Zeit));
}

QStringList Auswahl(const std::vector<TVerlaufZeile>& zeilen, QString TVerlaufZeile::*feld)
{
    QStringList werte;
    for (const TVerlaufZeile& z : zeilen) {
        const QString& wert = z.*feld;
        if (wert.isEmpty())
            continue;
        // The first spelling met is kept: "Muster" followed by "MUSTER" gives one entry, "Muster".
        if (std::none_of(werte.begin(), werte.end(), [&](const QString& w) { return KleinAZ(w) == KleinAZ(wert); }))
            werte.push_back(wert);
    }
    std::stable_sort(werte.begin(), werte.end(),
                     [](const QString& a, const QString& b) { return TextVergleich(a, b) < 0; });
    // Added after sorting so that it stays at index 0. VerlaufZeigen gives this text no special
    // meaning; to show everything, the filter field must be empty.
    werte.prepend(QStringLiteral("(alle)"));
    return werte;
}

} // namespace

// Reads digits at fixed positions and ignores the separators and anything after the seconds,
// including a zone suffix; the result is local time. Parts that are absent read as 0, so
// "2024-03-05" becomes midnight of that day, while a month of 13 gives an invalid time.
QDateTime VerlaufZeit(const QString& text)
{
    if (text.size() < 10)
        return QDateTime();
    const auto teil = [&](int von, int laenge) { return text.mid(von, laenge).toInt(); };
    const QDate datum(teil(0, 4), teil(5, 2), teil(8, 2));
    const QTime zeit(teil(11, 2), teil(14, 2), teil(17, 2));
    if (!datum.isValid() || !zeit.isValid())
        return QDateTime();
    return QDateTime(datum, zeit);
}

std::vector<TVerlaufZeile> LeseVerlaufZeilen(const TVerwendungJson& eintraege)
{
    std::vector<TVerlaufZeile> zeilen;
    if (!eintraege.is_array())
        return zeilen;
    for (const auto& e : eintraege) {
        if (!e.is_object())
            continue;
        TVerlaufZeile z;
        z.ZeitText = Text(e, "zeitpunkt");
        if (z.ZeitText.isEmpty())
            z.ZeitText = Text(e, "eingang");
        z.Zeit = VerlaufZeit(z.ZeitText);
        z.Art = Text(e, "art");
        z.Schluessel = Text(e, "schluessel");
        z.Artikelnummer = Text(e, "artikelnummer");
        z.Bezeichnung = Text(e, "bezeichnung");
        z.Einheit = Text(e, "einheit");
        z.HatWert = Zahl(e, "wert", z.Wert);
        z.HatWert2 = Zahl(e, "wert2", z.Wert2);
        if (!z.HatWert)
            z.Wert = 0;
        if (!z.HatWert2)
            z.Wert2 = 0;
        z.Projekt = Text(e, "projekt");
        z.Projektnummer = Text(e, "projektnummer");
        z.Haendler = Text(e, "haendler");
        z.Projektname = GetVerwendungProjektName(z.Projekt);
        // The substitute becomes the project name itself, so it can be sorted, searched and
        // selected like a real one: number 4711 without a known name gives "(Nr. 4711)".
        if (z.Projektname.isEmpty())
            z.Projektname = z.Projektnummer.isEmpty() ? QStringLiteral("-")
                                                      : QStringLiteral("(Nr. ") + z.Projektnummer + QLatin1Char(')');
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

bool VerlaufZeigen(const TVerlaufZeile& z, const TVerlaufFilter& f, const QDateTime& jetzt)
{
    // Art and key are matched exactly here, case included, unlike the name filters below.
    if (f.NurDieser && (z.Art != f.Art || z.Schluessel != f.Schluessel))
        return false;
    if ((f.ArtFilter == vaArtikel && z.Art != QLatin1String("artikel"))
        || (f.ArtFilter == vaZeit && z.Art != QLatin1String("zeit")))
        return false;
    if (!f.Projekt.isEmpty() && KleinAZ(z.Projektname) != KleinAZ(f.Projekt))
        return false;
    if (!f.Haendler.isEmpty() && KleinAZ(z.Haendler) != KleinAZ(f.Haendler))
        return false;
    if (f.Zeitraum != vzGesamt) {
        // Calendar months, not fixed days: three months before 31.05.2024 10:00 is 29.02.2024
        // 10:00, since the day is cut to the month's last. A row exactly on the limit is kept.
        const QDateTime grenze = f.Zeitraum == vz30Tage  ? jetzt.addDays(-30)
                                 : f.Zeitraum == vz3Monate ? jetzt.addMonths(-3)
                                                           : jetzt.addMonths(-12);
        // Rows without a readable time appear only when the whole period is chosen.
        if (!z.Zeit.isValid() || z.Zeit < grenze)
            return false;
    }
    const QString suche = KleinAZ(f.Suche.trimmed());
    if (!suche.isEmpty()) {
        // One matching field is enough; unit, kind and amounts are not searched.
        const QString* felder[] = {&z.Bezeichnung, &z.Artikelnummer, &z.Projektname, &z.Projektnummer, &z.Haendler};
        if (std::none_of(std::begin(felder), std::end(felder),
                         [&](const QString* t) { return KleinAZ(*t).contains(suche); }))
            return false;
    }
    return true;
}

std::vector<int> VerlaufListe(const std::vector<TVerlaufZeile>& zeilen, const TVerlaufFilter& filter, int spalte,
                              bool absteigend, const QDateTime& jetzt)
{
    std::vector<int> liste;
    for (int i = 0; i < int(zeilen.size()); ++i)
        if (VerlaufZeigen(zeilen[size_t(i)], filter, jetzt))
            liste.push_back(i);
    std::stable_sort(liste.begin(), liste.end(), [&](int ia, int ib) {
        const TVerlaufZeile& a = zeilen[size_t(ia)];
        const TVerlaufZeile& b = zeilen[size_t(ib)];
        // By "Wert" the article rows stay above the time rows in both
        // directions; only the values turn round.
        if (spalte == vsWert) {
            // "artikel" sorts before "zeit". Descending, articles at 3 and 12.5 and a time of 40
            // give 12.5, 3, 40, so prices and minutes are never ranked against each other.
            const int art = TextVergleich(a.Art, b.Art);
            if (art != 0)
                return art < 0;
        }
        const int r = Vergleich(a, b, spalte);
        // Both directions use a strict comparison, as std::stable_sort requires; negating `r < 0`
        // would call equal rows smaller than each other.
        return absteigend ? r > 0 : r < 0;
    });
    return liste;
}

void VerlaufKopfKlick(int spalte, int& sortSpalte, bool& absteigend)
{
    if (spalte == sortSpalte) {
        absteigend = !absteigend;
        return;
    }
    sortSpalte = spalte;
    // A newly chosen column starts with the newest date or highest value on top, and text columns
    // start at A. Coming from the date column, a click on "Wert" sorts descending and a second
    // click ascending.
    absteigend = spalte == vsDatum || spalte == vsWert;
}

QString VerlaufSpaltenText(const TVerlaufZeile& z, int spalte)
{
    switch (spalte) {
    // An unreadable time shows its original text instead of an empty cell.
    case vsDatum: return z.Zeit.isValid() ? z.Zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : z.ZeitText;
    case vsArt:
        return z.Art == QLatin1String("artikel") ? QStringLiteral("Artikel")
               : z.Art == QLatin1String("zeit")  ? QStringLiteral("Zeit")
                                                 : z.Art;
    case vsArtikelnummer: return z.Artikelnummer;
    case vsBezeichnung: return z.Bezeichnung;
    case vsEinheit: return z.Einheit;
    case vsWert:
        if (z.Art == QLatin1String("artikel"))
            return z.HatWert ? Format(QStringLiteral("%.3f"), {z.Wert}) + QStringLiteral(" €") : QString();
        // Any kind other than "artikel" is shown in minutes; with both values present only the
        // first appears.
        if (z.HatWert)
            return Format(QStringLiteral("%.3f"), {z.Wert}) + QStringLiteral(" min (Baustelle)");
        if (z.HatWert2)
            return Format(QStringLiteral("%.3f"), {z.Wert2}) + QStringLiteral(" min (Werkstatt)");
        return QString();
    case vsProjekt: return z.Projektname;
    case vsProjektnummer: return z.Projektnummer;
    case vsHaendler: return z.Haendler;
    default: return QString();
    }
}

QStringList VerlaufProjektAuswahl(const std::vector<TVerlaufZeile>& zeilen)
{
    return Auswahl(zeilen, &TVerlaufZeile::Projektname);
}

QStringList VerlaufHaendlerAuswahl(const std::vector<TVerlaufZeile>& zeilen)
{
    return Auswahl(zeilen, &TVerlaufZeile::Haendler);
}

QString VerlaufStatusText(int gezeigt, int geladen)
{
    // Tests the loaded count, not the shown one: a filter that hides all of 25 rows still reports
    // "0 von 25".
    if (geladen == 0)
        return QStringLiteral("Noch keine Einträge - die Historie füllt sich mit jedem \"Übernehmen\".");
    return QStringLiteral("%1 von %2 Einträgen   -   Klick auf einen Spaltenkopf sortiert, erneuter Klick dreht die "
                          "Richtung um.")
        .arg(gezeigt)
        .arg(geladen);
}
