/*
 * Finds Ziegel.pl2, loads it in place of the current data pool and copies the external pressure
 * coefficients into plain rows that can be searched without touching the pool again. LadeZiegelPl2
 * remembers which pool was loaded and ZiegelPl2Freigeben brings it back, so the two belong in
 * pairs around any use of the tile data. LeseCpeTabelle fills the table by choosing variants on
 * the coefficient article step by step, and GetAussendruckbeiwert then works on those rows alone.
 * The small text functions turn names and field values into numbers and pitch ranges.
 */
#include "flatroof/sdwindsogziegel.h"

#include "flatroof/sdwindsogziegelintern.h"

#include "datapool/vubLeistung.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubVariants.h"
#include "flatroof/sdwindsoggrundlagen.h"
#include "foundation/GuidCompat.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

const QString Pl2Name = QStringLiteral("Ziegel.pl2");

// The identifiers of the coefficient article and its lists.
const TGUID GuidCpeArtikel = TextToGUID(QStringLiteral("{6F1C6BA8-D72D-4022-BE45-CCF6C99356F2}"));
const TGUID GuidDachformen = TextToGUID(QStringLiteral("{852352FC-F556-46D7-93AB-F23593E7EB74}"));
const TGUID GuidMitPultfirst = TextToGUID(QStringLiteral("{DE71459C-2A52-4327-8014-D05EEA7C4D03}"));
const TGUID GuidBereiche = TextToGUID(QStringLiteral("{48BB501A-4E0D-4407-BB5D-1A3E7517C3C1}"));
// The position gives the range number: entry 0 is stored as Bereich 1 and entry 3 as Bereich 4, so
// the order must not change.
const TGUID GuidBereich[4] = {TextToGUID(QStringLiteral("{2E9BDA83-B3AC-4B97-B920-1389F46DC66D}")),
                              TextToGUID(QStringLiteral("{593021D8-5F68-4205-ABD5-BE4F6CBC151D}")),
                              TextToGUID(QStringLiteral("{376C2085-16CA-4113-9CAD-8318DEFB1E27}")),
                              TextToGUID(QStringLiteral("{11F6AE6C-5613-4C93-B681-0D68BE560E19}"))};
const TGUID GuidZuordnungen = TextToGUID(QStringLiteral("{C7FF0458-8331-4AF1-8E01-027F8298DBD5}"));
const TGUID GuidNeigungen = TextToGUID(QStringLiteral("{9F03512D-B0E3-434C-BC34-20D50DB7B797}"));
const TGUID GuidRichtungen = TextToGUID(QStringLiteral("{E5F6E0FF-7720-4C65-A60B-2E6FB5AE3AFE}"));
const TGUID GuidCpeWerte = TextToGUID(QStringLiteral("{752462D0-C457-4C05-9455-C95DC9FB4816}"));

// Global state of the file: set by the first load attempt after the file
// was found, cleared by the release.
bool ZiegelPl2Aktiv = false;
// Empty when no pool was loaded before; the release then frees the pool instead of reloading one.
QString VorherigePl2;

// The whole trimmed text has to be a number: " 30" gives 30, "30 Grad" gives false. After a
// failure n is 0.
bool GanzeZahl(const QString& text, qint32& n)
{
    bool ok = false;
    n = text.trimmed().toInt(&ok);
    return ok;
}

// Skips entries that are not a TVubVariant, so callers get non-null pointers in list order. The
// list itself must not be null.
std::vector<TVubVariant*> Varianten(const TVubVariantList* liste)
{
    std::vector<TVubVariant*> v;
    for (int i = 0; i < liste->Count(); ++i)
        if (auto* variante = dynamic_cast<TVubVariant*>(liste->Items(i)))
            v.push_back(variante);
    return v;
}

} // namespace

void InitCpeTabelle(TWSCpeTabelle& t)
{
    t.Quelle = QStringLiteral("PLATZHALTER W1: Ziegel.pl2 liegt nicht vor, keine Außendruckbeiwerte hinterlegt");
    t.Eindeutig = false;
    t.Zeilen.clear();
}

// Works in two passes: first it picks the one or two tabulated pitches next to the given one, then
// it takes the smallest cpe over all rows of those pitches, whatever their wind direction. Suction
// is negative, so the smallest value is the strongest suction.
bool GetAussendruckbeiwert(const TWSCpeTabelle& t, bool mitPultfirst, bool lagerkehle, qint32 bereich,
                           double dachneigung, double& cpe)
{
    cpe = 0;
    // Rounded to whole degrees so that a pitch can hit a row exactly. In the default rounding mode
    // halves go to the even number: 22.5 becomes 22, 23.5 becomes 24.
    const double x = std::nearbyint(dachneigung);
    // The sign of Neigung separates the two kinds of rows, so a row with pitch 0 matches neither.
    auto kandidat = [&](const TWSCpeZeile& z) {
        return z.MitPultfirst == mitPultfirst && z.Bereich == bereich && (lagerkehle ? z.Neigung < 0 : z.Neigung > 0);
    };
    // Distinct pitches in the order of their first row. The neighbour tests below compare adjacent
    // entries, so the rows must come with rising absolute pitch.
    std::vector<qint32> neigungen;
    for (const TWSCpeZeile& z : t.Zeilen)
        if (kandidat(z) && std::find(neigungen.begin(), neigungen.end(), z.Neigung) == neigungen.end())
            neigungen.push_back(z.Neigung);
    const size_t n = neigungen.size();
    std::vector<qint32> gewaehlt;
    for (size_t i = 0; i < n; ++i) {
        const double a = std::abs(neigungen[i]);
        // With pitches 5, 15 and 30: x = 10 takes 5 and 15, x = 15 takes 15 alone, x = 3 takes 5
        // and x = 40 takes 30. There is no interpolation between two neighbours.
        const bool nimm = (i == 0 && a > x) || a == x ||
                          (i + 1 < n && a < x && x < std::abs(neigungen[i + 1])) ||
                          (i > 0 && std::abs(neigungen[i - 1]) < x && x < a) || (i + 1 == n && a < x);
        if (nimm)
            gewaehlt.push_back(neigungen[i]);
    }
    bool gefunden = false;
    for (const TWSCpeZeile& z : t.Zeilen) {
        if (!kandidat(z) || std::find(gewaehlt.begin(), gewaehlt.end(), z.Neigung) == gewaehlt.end())
            continue;
        // The first match is taken whatever its sign; otherwise the initial 0 would win over a
        // table holding only positive values.
        if (!gefunden || z.cpe < cpe)
            cpe = z.cpe;
        gefunden = true;
    }
    return gefunden;
}

double ZahlAusText(const QString& text)
{
    bool ok = false;
    const double x = QString(text.trimmed()).replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(x) ? x : 0;
}

// The first character decides the form, and a text that fits none of them holds no pitch. The
// numbers may have blanks around them, as in "22 - 30", but a blank before "<" or ">" makes the
// text unreadable.
bool InNeigungsbereich(const QString& text, double dachneigung)
{
    if (text.isEmpty())
        return false;
    qint32 a = 0, b = 0;
    if (text.startsWith(u'<'))
        return GanzeZahl(text.mid(1), a) && VergleicheNeigung(dachneigung, a) < 0;
    if (text.startsWith(u'>'))
        return GanzeZahl(text.mid(1), a) && VergleicheNeigung(dachneigung, a) > 0;
    // A hyphen in first place is no range, so "-5" is rejected here and never reaches the "and
    // above" form below.
    if (const qsizetype strich = text.indexOf(u'-'); strich >= 0)
        return strich > 0 && GanzeZahl(text.left(strich), a) && GanzeZahl(text.mid(strich + 1), b) &&
               NeigungImBereich(dachneigung, a, b);
    return GanzeZahl(text, a) && VergleicheNeigung(dachneigung, a) >= 0;
}

// Where ranges overlap, the order of the names decides. The fallback index 0 can be used as a
// default, so callers have to look at gefunden to tell it from a real match.
qint32 FindeNeigungsbereich(const QStringList& namen, double dachneigung, bool& gefunden)
{
    for (qsizetype i = 0; i < namen.size(); ++i)
        if (InNeigungsbereich(namen[i], dachneigung)) {
            gefunden = true;
            return qint32(i);
        }
    gefunden = false;
    return namen.isEmpty() ? -1 : 0;
}

double StandardklammerHaltekraft(qint32 klammergruppe)
{
    switch (klammergruppe) {
    case 2: return 0.175;
    case 3: return 0.25;
    default: return 0.125;
    }
}

// Always returns a path, even when the search finds nothing; whether the file exists is for the
// caller to test.
QString ZiegelPl2Datei()
{
    const QString gespeichert = SchichtenVerzeichnis + u'\\' + Pl2Name;
    const QString gefunden = SearchFile(BaseFolder, gespeichert);
    return QDir::cleanPath(gefunden.isEmpty() ? JoinStoredPath(BaseFolder, gespeichert) : gefunden);
}

void LadeZiegelPl2(TSWPl2Daten& daten)
{
    daten = TSWPl2Daten();
    InitCpeTabelle(daten.Cpe);
    daten.Datei = ZiegelPl2Datei();
    // A missing file returns before the pool is touched, so there is nothing to restore in that
    // case.
    if (!QFileInfo(daten.Datei).isFile()) {
        // The folder as the data tree names it: a machine path means nothing
        // to whoever reads the message on another machine.
        daten.Fehler = "die Ziegeldatenbank für den Windsog fehlt: erwartet wird die Datei Ziegel.pl2 im Ordner " +
                       QString(SchichtenVerzeichnis).replace(u'\\', u'/') + "/" +
                       " des Datenordners (dort liegen auch allgemein.pl2 und die Dachschichten)";
        return;
    }
    // Only the first load records the previous pool. A second load while active would otherwise
    // record Ziegel.pl2 itself and the original could not be restored. The flag is set before
    // LoadPl2 so that the release also restores the pool after a failed load.
    if (!ZiegelPl2Aktiv) {
        VorherigePl2 = Datenpool.GeladeneDatei;
        ZiegelPl2Aktiv = true;
    }
    if (!LoadPl2(daten.Datei)) {
        daten.Fehler = "die Ziegeldatenbank " + daten.Datei + " ließ sich nicht laden";
        return;
    }
    // Faults in the table go to CpeFehler and do not keep Geladen from becoming true.
    LeseCpeTabelle(daten.Cpe, daten.AnzahlZeilen, daten.CpeFehler);
    daten.Geladen = true;
}

// Loads are not counted: one release undoes any number of them, and a further call changes nothing
// in the pool. Nothing is reloaded when the previous file is the one already in force.
void ZiegelPl2Freigeben()
{
    if (ZiegelPl2Aktiv) {
        ZiegelPl2Aktiv = false;
        if (Datenpool.GeladeneDatei != VorherigePl2) {
            if (!VorherigePl2.isEmpty())
                LoadPl2(VorherigePl2);
            else {
                FreeDatenpool();
                Datenpool.GeladeneDatei.clear();
            }
        }
    }
    VorherigePl2.clear();
}

bool ZiegelPl2IstAktiv() { return ZiegelPl2Aktiv; }

// Walks roof form, range, assignment, pitch and direction, choosing each on the article so that
// IsVariantAllowed narrows the next list, and writes one row per allowed direction that has a
// value. Faults are collected in fehler while the walk goes on, so a partly filled table is
// possible.
void LeseCpeTabelle(TWSCpeTabelle& t, qint32& anzahl, QString& fehler)
{
    InitCpeTabelle(t);
    anzahl = 0;
    fehler.clear();
    TVubLeistung* artikel = FindLeistungByGUID(GuidCpeArtikel);
    TVubVariantList* dachformen = GetVariantlistById(GuidDachformen);
    TVubVariantList* bereiche = GetVariantlistById(GuidBereiche);
    TVubVariantList* zuordnungen = GetVariantlistById(GuidZuordnungen);
    TVubVariantList* neigungen = GetVariantlistById(GuidNeigungen);
    TVubVariantList* richtungen = GetVariantlistById(GuidRichtungen);
    TVubVariantList* werte = GetVariantlistById(GuidCpeWerte);
    if (!artikel || !dachformen || !bereiche || !zuordnungen || !neigungen || !richtungen || !werte) {
        fehler = QStringLiteral("Basisartikel Außendruckbeiwert oder eine seiner Variantenlisten fehlt in Ziegel.pl2");
        return;
    }
    t.Quelle = QStringLiteral("Ziegel.pl2, Basisartikel „") + artikel->Name +
               QStringLiteral("“ {6F1C6BA8-D72D-4022-BE45-CCF6C99356F2}");
    // Judges the list against the choices made so far, so the result changes with every
    // SelectVariant.
    auto ersteErlaubte = [&](const TVubVariantList* liste, int* anzahlErlaubt) -> TVubVariant* {
        TVubVariant* erste = nullptr;
        int n = 0;
        for (TVubVariant* v : Varianten(liste))
            if (artikel->IsVariantAllowed(v)) {
                if (!erste)
                    erste = v;
                ++n;
            }
        if (anzahlErlaubt)
            *anzahlErlaubt = n;
        return erste;
    };
    for (TVubVariant* form : Varianten(dachformen)) {
        const bool pf = form->GUID == GuidMitPultfirst;
        for (qint32 b = 1; b <= 4; ++b) {
            TVubVariant* bereich = bereiche->FindVariantByGUID(GuidBereich[b - 1]);
            if (!bereich)
                continue;
            // Choices from the previous combination would restrict this one, so each starts from
            // an empty article.
            SWArtikelZuruecksetzen(artikel);
            if (!artikel->IsVariantAllowed(form))
                continue;
            artikel->SelectVariant(form);
            if (!artikel->IsVariantAllowed(bereich))
                continue;
            artikel->SelectVariant(bereich);
            int zahl = 0;
            TVubVariant* zuordnung = ersteErlaubte(zuordnungen, &zahl);
            // Several assignments are reported but the first is still used; with none the
            // combination yields no rows.
            if (zahl != 1)
                fehler += Format(QStringLiteral("Dachform „%s“, Bereich %d: %d wählbare Bereichszuordnungen (erwartet "
                                                "1). "),
                                 {form->Name, b, zahl});
            if (!zuordnung)
                continue;
            artikel->SelectVariant(zuordnung);
            for (TVubVariant* neigung : Varianten(neigungen)) {
                if (!artikel->IsVariantAllowed(neigung))
                    continue;
                qint32 n = 0;
                if (!GanzeZahl(neigung->Name, n)) {
                    fehler += QStringLiteral("Dachneigung „") + neigung->Name + QStringLiteral("“ ist keine ganze Zahl. ");
                    continue;
                }
                artikel->SelectVariant(neigung);
                for (TVubVariant* richtung : Varianten(richtungen)) {
                    if (!artikel->IsVariantAllowed(richtung))
                        continue;
                    artikel->SelectVariant(richtung);
                    if (TVubVariant* wert = ersteErlaubte(werte, nullptr)) {
                        t.Zeilen.push_back({pf, b, n, richtung->Name, ZahlAusText(wert->Name)});
                        ++anzahl;
                    } else
                        fehler += Format(QStringLiteral("kein Druckbeiwert für „%s“, Bereich %d, %d°, „%s“. "),
                                         {form->Name, b, n, richtung->Name});
                    // Direction and, further down, pitch are taken back after use so that the next
                    // entry of the same list is tested only against the choices above it.
                    artikel->ChosenVariants.removeAll(richtung);
                }
                artikel->ChosenVariants.removeAll(neigung);
            }
        }
    }
    SWArtikelZuruecksetzen(artikel);
    // One reported fault is enough to deny this, even if all other rows were read.
    t.Eindeutig = anzahl >= 1 && fehler.isEmpty();
}
