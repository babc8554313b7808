// The maker list of roof lights: read as bytes, cut by its own semicolon
// dialect, checked against its header and turned into series. Every text test
// works on the UTF-8 bytes, so "Ø" and "×" are two bytes each.
#include "flatroof/lichtkuppelnu.h"

#include "flatroof/fdprotokollu.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

// Position matters as well as spelling: the import compares the header with this list entry by
// entry, byte for byte, and the sp… indexes below count along it. There are 27 names, so a column
// number still fits as a bit in the 32-bit masks Leer, NaGenau and NaPraefix.
const std::array<const char*, LKPflichtspalten> LKPflichtspaltenNamen = {
    "Satzart", "ID", "Kategorie", "Hersteller_Bezug", "Serie", "Bauform", "Verglasung", "Groessen_cm", "Massbezug",
    "Groesse_max", "Kranz_Material", "Kranz_Hoehen_cm", "Kranz_Daemmung", "Flanschbreite", "Aussenmass_Bezug",
    "Dachneigung", "U_Werte", "Lichttransmission", "Durchsturz", "Lueftung_RWA", "Normen", "Datenblatt_Stand",
    "Quelle", "Quelle_2", "Hinweis", "Pruefstatus", "Pruefhinweis"};

// These columns are found by name, so the file may hold them in any order after the required ones.
// The order here still matters: LKSerieAbleiten takes entries 0 to 5 as millimetre numbers, in the
// order of its pointer table, and the last three are texts.
const std::array<const char*, LKZusatzspaltenAnzahl> LKZusatzspaltenNamen = {
    "Aussparung_Zuschlag_a_mm", "Aussparung_Zuschlag_b_mm", "Aussparung_Zuschlag_c_mm", "Flansch_b_mm",
    "Bohle_c_Breite_mm", "Bohle_c_Hoehe_mm", "Aussparung_Quelle", "Listenmass_Bezug_Zeichnung", "Aussparung_Hinweis"};

namespace {

// Column indexes (from 0) of the required columns the derivation reads.
enum : int {
    // These values also serve as bit numbers: the import tests the "n.a." mask with 1u << index,
    // so they must match the positions in LKPflichtspaltenNamen.
    spSatzart = 0, spID = 1, spHersteller = 3, spBauform = 5, spGroessen = 7, spMassbezug = 8, spKranzHoehen = 11,
    spFlansch = 13
};


const QByteArray Durchmesser = QByteArrayLiteral("\xC3\x98"); // Ø
const QByteArray Mal = QByteArrayLiteral("\xC3\x97");         // ×

// Each byte from 128 up counts as a letter, so a word followed directly by an umlaut is not seen
// as ending there. The cast is needed because a plain char may be signed, and such bytes would
// then be negative.
bool istBuchstabe(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 128;
}

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// Lowers ASCII only. The bytes of umlauts and ß pass unchanged, so a search word with "ö" does not
// match a text with "Ö".
QByteArray klein(QByteArray t)
{
    for (char& c : t)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return t;
}

// Pascal's Trim: every byte up to the blank goes.
QByteArray trim(const QByteArray& t)
{
    // The unsigned comparison keeps UTF-8 bytes at the edges. With a signed char they would be
    // negative, count as below the blank and be cut off.
    qsizetype a = 0, b = t.size();
    while (a < b && static_cast<unsigned char>(t[a]) <= ' ')
        ++a;
    while (b > a && static_cast<unsigned char>(t[b - 1]) <= ' ')
        --b;
    return t.mid(a, b - a);
}

// Skips blanks only, no tabs, and may leave pos at t.size(). Callers have to test that before they
// read t[pos].
void leerzeichen(const QByteArray& t, int& pos)
{
    while (pos < t.size() && t[pos] == ' ')
        ++pos;
}

QString text(const QByteArray& b) { return QString::fromUtf8(b); }

QByteArray ohneEndung(QByteArray t, const char* endung)
{
    if (t.endsWith(endung))
        t.chop(qsizetype(std::strlen(endung)));
    return t;
}

// One size: "Ø 90", "90", "100 x 150", "120 × 120", "100/150".
bool groesseLesen(const QByteArray& t, TLKGroesse& g)
{
    // g is written only on success. The numbers stay in the unit of the list; nothing is converted
    // to metres here.
    int pos = 0;
    leerzeichen(t, pos);
    bool mitDurchmesser = false;
    if (t.mid(pos, 2) == Durchmesser) {
        mitDurchmesser = true;
        pos += 2;
        leerzeichen(t, pos);
    }
    double a = 0;
    if (!LKZahlLesen(t, pos, a))
        return false;
    leerzeichen(t, pos);
    // A lone number means a round light, with or without the sign: "Ø 90" and "90" both give
    // Durchmesser 90.
    if (pos == t.size()) {
        g = TLKGroesse{};
        g.Rund = true;
        g.Durchmesser = a;
        return true;
    }
    // A diameter sign followed by a second measure, as in "Ø 90 x 100", contradicts itself and is
    // refused.
    if (mitDurchmesser)
        return false;
    if (t[pos] == '/' || t[pos] == 'X' || t[pos] == 'x')
        pos += 1;
    else if (t.mid(pos, 2) == Mal)
        pos += 2;
    else
        return false;
    leerzeichen(t, pos);
    double b = 0;
    if (!LKZahlLesen(t, pos, b))
        return false;
    // Anything left after the second number makes the size invalid, so "100 x 150 x 20" is refused
    // instead of being cut to its first two measures.
    leerzeichen(t, pos);
    if (pos != t.size())
        return false;
    g = TLKGroesse{};
    g.Breite = a;
    g.Laenge = b;
    return true;
}

// Spaces, one number, spaces, end.
bool eineZahl(const QByteArray& t, double& wert)
{
    // The whole text has to be used up. wert may already be set when the result is false, so
    // callers must go by the return value.
    int pos = 0;
    leerzeichen(t, pos);
    if (!LKZahlLesen(t, pos, wert))
        return false;
    leerzeichen(t, pos);
    return pos == t.size();
}

void einordnungsregeln(TLKSerie& s)
{
    // Has to run after the columns have been evaluated, because it overrides what
    // LKMassbezugKategorie found for single IDs. LK003 gets only an explanatory text; its category
    // stays the one read from the column.
    const QString& id = s.Spalten[spID];
    s.MassbezugText.clear();
    s.Einordnungsregel.clear();
    if (id == QLatin1String("LK003")) {
        s.MassbezugText = QStringLiteral("OKD = Maß Oberkante Deckenöffnung = Bestellgröße (CSV LK003 Spalte Massbezug)");
    } else if (id == QLatin1String("LK001")) {
        s.Massbezug = lkmOKD;
        s.MassbezugEindeutig = true;
        s.MassbezugText =
            QStringLiteral("OKD = Maß Oberkante Deckenöffnung = Bestellgröße (wie LK003, gleiche Größentabelle F100 W)");
        s.Einordnungsregel = QStringLiteral("Einordnungsregel des Programms zu LK001");
    } else if (id == QLatin1String("FF024")) {
        s.Massbezug = lkmDachausschnitt;
        s.MassbezugTreffer = 8;
        s.MassbezugEindeutig = true;
        s.MassbezugText = QStringLiteral(
            "Aussparung (Blendrahmenaußenmaß = Aussparung + 199 mm, CSV FF024 Spalte Aussenmass_Bezug)");
        s.Einordnungsregel = QStringLiteral("Einordnungsregel des Programms zu FF024 (Korrektur)");
    }
    // Stands after the ID branches so that it covers their results too: an LK001 row with another
    // maker than HELIOR loses the OKD set just above, and the rule text is replaced.
    // MassbezugTreffer keeps its bits.
    if (s.Massbezug == lkmOKD && s.Spalten[spHersteller] != QLatin1String("HELIOR")) {
        s.Massbezug = lkmUnbekannt;
        s.MassbezugEindeutig = false;
        s.Einordnungsregel = QStringLiteral("Einordnungsregel des Programms: OKD nur bei HELIOR");
    }
}

} // namespace

// Entry 0 of both tables is the fallback that the two name functions use for a number out of
// range.
const char* const LKSatzartNamen[3] = {"unbekannt", "LICHTKUPPEL", "FLACHDACHFENSTER"};
const char* const LKMassbezugNamen[6] = {"unbekannt", "OKD_Bestellmass", "ULW_untere_lichte_Weite_Kranz",
                                         "Dachausschnitt_Aussparung", "Tagesmass", "Nenngroesse_Deckenoeffnung"};

QString LKSatzartName(int satzart)
{
    return QLatin1String(LKSatzartNamen[satzart >= 0 && satzart <= 2 ? satzart : 0]);
}

QString LKMassbezugName(int massbezug)
{
    return QLatin1String(LKMassbezugNamen[massbezug >= 0 && massbezug <= 5 ? massbezug : 0]);
}

// --- text functions ---------------------------------------------------------

bool LKIstNA(const QByteArray& t)
{
    // A prefix test: "n.a. (auf Anfrage)" counts as well as a bare "n.a.", while "N.A." does not.
    return t.startsWith("n.a.");
}

bool LKEnthaeltWort(const QByteArray& t, const QByteArray& wort)
{
    if (wort.isEmpty())
        return false;
    // A rejected hit does not end the search. In "grundriss rund" the hit at 1 fails because of
    // the "g" before it, and the one at 10 is accepted. Digits, hyphens and the text ends are word
    // borders.
    for (qsizetype i = t.indexOf(wort); i >= 0; i = t.indexOf(wort, i + 1)) {
        const qsizetype e = i + wort.size();
        if ((i == 0 || !istBuchstabe(t[i - 1])) && (e >= t.size() || !istBuchstabe(t[e])))
            return true;
    }
    return false;
}

QList<QByteArray> LKTeilen(const QByteArray& t, const QByteArray& trenner)
{
    // Empty parts are kept: "90;" gives "90" and "", and an empty t gives one empty part. The list
    // readers rely on this to refuse a list with a gap, since an empty part is no number.
    QList<QByteArray> teile;
    if (trenner.isEmpty())
        return {t};
    qsizetype a = 0;
    for (qsizetype i = t.indexOf(trenner); i >= 0; i = t.indexOf(trenner, a)) {
        teile.append(t.mid(a, i - a));
        a = i + trenner.size();
    }
    teile.append(t.mid(a));
    return teile;
}

bool LKZahlLesen(const QByteArray& t, int& pos, double& wert)
{
    // Works on a copy of the position, so pos and wert stay untouched on failure. There is no sign
    // handling: a result is never negative.
    int p = pos;
    std::string zahl;
    while (p < t.size() && istZiffer(t[p]))
        zahl += t[p++];
    if (zahl.empty())
        return false;
    // The comma belongs to the number only if a digit follows. In "30, 40" reading stops after 30
    // with pos on the comma, so a comma can also separate list entries.
    if (p + 1 < t.size() && t[p] == ',' && istZiffer(t[p + 1])) {
        zahl += '.';
        ++p;
        while (p < t.size() && istZiffer(t[p]))
            zahl += t[p++];
    }
    const double v = std::strtod(zahl.c_str(), nullptr);
    // A run of digits beyond the double range is no measure.
    if (!std::isfinite(v))
        return false;
    wert = v;
    pos = p;
    return true;
}

bool LKMmZahlLesen(const QByteArray& roh, double& meter)
{
    // Unlike LKZahlLesen this takes the whole text and accepts a dot as well as a comma: "199 mm"
    // and "199" both give 0.199. A sign, a second number or a trailing "12," is refused, and meter
    // is then 0.
    meter = 0;
    QByteArray t = trim(roh);
    if (t.endsWith("mm"))
        t = trim(t.chopped(2));
    int pos = 0;
    std::string zahl;
    while (pos < t.size() && istZiffer(t[pos]))
        zahl += t[pos++];
    if (zahl.empty())
        return false;
    if (pos < t.size()) {
        if (t[pos] != ',' && t[pos] != '.')
            return false;
        zahl += '.';
        ++pos;
        const int start = pos;
        while (pos < t.size() && istZiffer(t[pos]))
            zahl += t[pos++];
        if (pos == start || pos != t.size())
            return false;
    }
    const double v = std::strtod(zahl.c_str(), nullptr);
    if (!std::isfinite(v))
        return false;
    meter = v / 1000;
    return true;
}

bool LKMmZahlLesen(const QString& t, double& meter)
{
    return LKMmZahlLesen(t.toUtf8(), meter);
}

bool LKPruefVermerkeAufloesen(const QByteArray& eingabe, QByteArray& t)
{
    // The literals are split because a hex escape takes every hex digit that follows; without the
    // break the "f" of "fen" would be read as part of \xBC.
    static const QByteArray klein = QByteArrayLiteral("pr\xC3\xBC" "fen");
    static const QByteArray gross = QByteArrayLiteral("Pr\xC3\xBC" "fen");
    static const QByteArray weg = QByteArrayLiteral(",: ");
    // Example: "[Maß, prüfen: Zeichnung]" becomes "(Maß, Zeichnung)", and "[prüfen]" vanishes
    // altogether. The return value says whether such a remark was found; without one, t is an
    // exact copy of the input.
    t = eingabe;
    bool gefunden = false;
    qsizetype pos = 0;
    while (true) {
        const qsizetype auf = t.indexOf('[', pos);
        if (auf < 0)
            break;
        const qsizetype zu = t.indexOf(']', auf + 1);
        if (zu < 0)
            break;
        const QByteArray innen = t.mid(auf + 1, zu - auf - 1);
        qsizetype k = innen.indexOf(klein);
        if (k < 0)
            k = innen.indexOf(gross);
        // A bracket without the word is ordinary text and stays as it is; the search goes on
        // behind it.
        if (k < 0) {
            pos = zu + 1;
            continue;
        }
        gefunden = true;
        QByteArray vor = innen.left(k);
        while (!vor.isEmpty() && weg.contains(vor.back()))
            vor.chop(1);
        // One length serves both spellings, since "prüfen" and "Prüfen" have the same number of
        // bytes.
        QByteArray nach = innen.mid(k + klein.size());
        qsizetype n = 0;
        while (n < nach.size() && weg.contains(nach[n]))
            ++n;
        nach = nach.mid(n);
        // The comma is put in only if text is left on both sides of the word; otherwise the side
        // that is left stands alone, possibly empty.
        QByteArray ersatz = !vor.isEmpty() && !nach.isEmpty() ? vor + ", " + nach : vor.isEmpty() ? nach : vor;
        ersatz = trim(ersatz);
        if (!ersatz.isEmpty())
            ersatz = '(' + ersatz + ')';
        t.replace(auf, zu - auf + 1, ersatz);
        // Continues behind the replacement. zu no longer fits here, because the replacement may be
        // shorter than the bracket.
        pos = auf + ersatz.size();
    }
    // Closes the gaps that removed brackets leave, such as a double blank or a blank before a full
    // stop. Texts without a remark keep their own spacing.
    if (gefunden) {
        t.replace("  ", " ");
        t.replace(" .", ".");
        t.replace(" ,", ",");
        t.replace(" ;", ";");
        t = trim(t);
    }
    return gefunden;
}

bool LKGroessenLesen(const QByteArray& roh, TLKGroessen& groessen)
{
    // All or nothing: one unreadable part empties the whole list, so a caller never sees half of
    // it. "100 x 150; 120 x 120 cm." gives two sizes, in centimetres as written.
    groessen.clear();
    if (roh.isEmpty() || LKIstNA(roh))
        return false;
    QByteArray t = roh;
    // Only the full stop goes here, so that the next step finds the plain " cm". The unit is
    // optional for sizes.
    if (t.endsWith(" cm."))
        t.chop(1);
    t = ohneEndung(t, " cm");
    for (const QByteArray& teil : LKTeilen(t, ";")) {
        TLKGroesse g;
        if (!groesseLesen(teil, g)) {
            groessen.clear();
            return false;
        }
        groessen.push_back(g);
    }
    return !groessen.empty();
}

bool LKFlanschbreiteLesen(const QByteArray& t, double& meter)
{
    meter = 0;
    // "n.a." is refused anywhere in the text, not just at its start, so a number beside it is not
    // taken for the width.
    if (t.contains("n.a."))
        return false;
    int zahlen = 0;
    int ende = 0;
    double wert = 0;
    for (int pos = 0; pos < t.size();) {
        if (!istZiffer(t[pos])) {
            ++pos;
            continue;
        }
        double w = 0;
        // A second number makes the text ambiguous, so "8 - 10 cm" is refused. LKZahlLesen moves
        // pos past the digits, which keeps the loop going forward and lets "12,5" count as one
        // number.
        if (!LKZahlLesen(t, pos, w) || ++zahlen > 1)
            return false;
        wert = w;
        ende = pos;
    }
    if (zahlen != 1)
        return false;
    // ende stands just behind the only number, and the unit must follow there. "ca. 8 cm
    // umlaufend" gives 0.08; "8 cmx" fails because a letter follows the unit.
    leerzeichen(t, ende);
    const QByteArray einheit = t.mid(ende, 2);
    if ((einheit != "cm" && einheit != "mm") || (ende + 2 < t.size() && istBuchstabe(t[ende + 2])))
        return false;
    meter = einheit == "cm" ? wert / 100 : wert / 1000;
    return true;
}

bool LKKranzhoehenLesen(const QByteArray& roh, std::vector<double>& meter)
{
    meter.clear();
    if (roh.isEmpty() || LKIstNA(roh))
        return false;
    QByteArray t = roh;
    if (t.endsWith(" cm."))
        t.chop(1);
    // Here the unit is required, in contrast to LKGroessenLesen, because the values are converted
    // to metres below.
    if (!t.endsWith(" cm"))
        return false;
    t.chop(3);
    // The comma separator includes its blank, so the decimal comma in "12,5" is not split. "15, 30
    // und 50 cm" gives 0.15, 0.30 and 0.50.
    for (const QByteArray& a : LKTeilen(t, ";"))
        for (const QByteArray& b : LKTeilen(a, ", "))
            for (const QByteArray& c : LKTeilen(b, " und ")) {
                double w = 0;
                if (!eineZahl(c, w)) {
                    meter.clear();
                    return false;
                }
                meter.push_back(w / 100);
            }
    return !meter.empty();
}

TLKMassbezug LKMassbezugKategorie(const QByteArray& roh, quint8& treffer, bool& eindeutig)
{
    // Bit n of treffer stands for entry n of LKMassbezugNamen. It reports all the terms found,
    // even when the category stays unknown.
    treffer = 0;
    eindeutig = false;
    if (roh.isEmpty() || LKIstNA(roh))
        return lkmUnbekannt;
    const QByteArray t = klein(roh);
    // The short abbreviations must stand as words of their own, so that they are not found inside
    // other words. The long terms below may be part of a compound.
    if (LKEnthaeltWort(t, "okd"))
        treffer |= 2;
    if (LKEnthaeltWort(t, "ulw") || t.contains("untere lichte weite"))
        treffer |= 4;
    if (t.contains("dachausschnitt") || t.contains("aussparung"))
        treffer |= 8;
    if (t.contains("tagesma\xC3\x9f"))
        treffer |= 16;
    if (t.contains("fenster-nenngr\xC3\xB6\xC3\x9f" "e") || t.contains("erforderliche decken\xC3\xB6" "ffnung"))
        treffer |= 32;
    // Only a single bit gives a category. A text with both "OKD" and "Aussparung" yields 2 | 8 =
    // 10 and ends in the default, with eindeutig still false.
    switch (treffer) {
    case 2: eindeutig = true; return lkmOKD;
    case 4: eindeutig = true; return lkmULW;
    case 8: eindeutig = true; return lkmDachausschnitt;
    case 16: eindeutig = true; return lkmTagesmass;
    case 32: eindeutig = true; return lkmNenngroesse;
    default: return lkmUnbekannt;
    }
}

// --- reading ----------------------------------------------------------------

bool LKDateiLesen(const QString& dateiname, QByteArray& inhalt)
{
    inhalt.clear();
    const QFileInfo info(dateiname);
    // The size is tested before opening, so an oversized file is not loaded at all. isFile also
    // turns folders away.
    if (dateiname.isEmpty() || !info.isFile() || info.size() > LKDateiGroesseMax)
        return false;
    QFile datei(dateiname);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    // Read at most one byte beyond the limit: a file that grew meanwhile stays refused.
    inhalt = datei.read(LKDateiGroesseMax + 1);
    // An empty result alone would not tell an empty file from a failed read, hence the test of
    // error().
    if (datei.error() != QFileDevice::NoError || inhalt.size() > LKDateiGroesseMax) {
        inhalt.clear();
        return false;
    }
    return true;
}

TCsvSaetze LKCsvZerlegen(const QByteArray& t)
{
    TCsvSaetze saetze;
    const qsizetype n = t.size();
    // Skips the UTF-8 byte order mark. Left in place, it would stick to the first header name,
    // which would then differ from "Satzart".
    qsizetype i = t.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qint32 zeile = 1;
    // A line end at i: CR LF counts once.
    auto zeilenende = [&](qsizetype& k) {
        if (t[k] == '\r' && k + 1 < n && t[k + 1] == '\n')
            ++k;
        ++k;
        ++zeile;
    };
    while (i < n) {
        // Blank lines yield no record but are counted, so Zeile stays the line number seen in an
        // editor.
        if (t[i] == '\r' || t[i] == '\n') {
            zeilenende(i);
            continue;
        }
        TCsvSatz satz;
        satz.Zeile = zeile;
        QByteArray feld;
        while (true) {
            // A quote has a special meaning only at the start of a field. There "" stands for one
            // quote, and semicolons and line breaks belong to the text. Without a closing quote
            // the field runs to the end of the data.
            if (i < n && t[i] == '"') {
                ++i;
                while (i < n) {
                    const char c = t[i];
                    if (c == '"') {
                        if (i + 1 < n && t[i + 1] == '"') {
                            feld += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // The break is kept in the field byte for byte, but the line counter moves on,
                    // so later records still report their true starting line.
                    if (c == '\r' || c == '\n') {
                        const qsizetype von = i;
                        zeilenende(i);
                        feld += t.mid(von, i - von);
                        continue;
                    }
                    feld += c;
                    ++i;
                }
            }
            // Also picks up text after a closing quote: "a"b gives the field ab.
            while (i < n && t[i] != ';' && t[i] != '\r' && t[i] != '\n')
                feld += t[i++];
            satz.Felder.append(feld);
            feld.clear();
            // After a semicolon another field always follows, even at the end of the line: "a;"
            // gives two fields, the second one empty.
            if (i < n && t[i] == ';') {
                ++i;
                continue;
            }
            break;
        }
        saetze.push_back(std::move(satz));
        if (i < n)
            zeilenende(i);
    }
    return saetze;
}

void LKSerieAbleiten(TLKSerie& s)
{
    // Needs Spalten and Zusatzspalten to be filled; everything derived is set anew from them, so
    // it can run again on the same record.
    auto spalte = [&](int i) { return s.Spalten[size_t(i)].toUtf8(); };
    // 1. optional numeric columns
    double* const zahlen[] = {&s.ZuschlagA, &s.ZuschlagB, &s.ZuschlagC, &s.FlanschB, &s.BohleCBreite, &s.BohleCHoehe};
    // Bit i and zahlen[i] both belong to Zusatzspalten[i]. -1 means "no value", which no number
    // read can produce, so 0 remains a real entry. An empty cell is not an error; only unreadable
    // text sets its bit.
    s.ZusatzUngueltig = 0;
    for (int i = 0; i < 6; ++i) {
        *zahlen[i] = -1;
        const QByteArray t = trim(s.Zusatzspalten[size_t(i)].toUtf8());
        if (t.isEmpty())
            continue;
        double m = 0;
        if (LKMmZahlLesen(t, m))
            *zahlen[i] = m;
        else
            s.ZusatzUngueltig |= quint16(1u << i);
    }
    // 2. remarks asking for a check
    QByteArray aufgeloest;
    s.Pruefen = LKPruefVermerkeAufloesen(s.Zusatzspalten[lkzAussparungHinweis].toUtf8(), aufgeloest);
    s.HinweisText = text(aufgeloest);
    // The call stands left of || so that it runs even if the first remark already set Pruefen;
    // otherwise aufgeloest would still hold the other column's text. HinweisText has to be taken
    // over before this for the same reason.
    s.Pruefen = LKPruefVermerkeAufloesen(s.Zusatzspalten[lkzListenmassBezug].toUtf8(), aufgeloest) || s.Pruefen;
    s.ListenmassBezugText = text(aufgeloest);
    // 3. kind
    const QString& satzart = s.Spalten[spSatzart];
    s.Satzart = satzart == QLatin1String("LICHTKUPPEL") ? lksLichtkuppel
                : satzart == QLatin1String("FLACHDACHFENSTER") ? lksFlachdachfenster : lksKeine;
    s.SatzartGueltig = s.Satzart != lksKeine;
    // 4. size reference
    s.Massbezug = LKMassbezugKategorie(spalte(spMassbezug), s.MassbezugTreffer, s.MassbezugEindeutig);
    // 5. sizes
    s.GroessenGueltig = LKGroessenLesen(spalte(spGroessen), s.Groessen);
    // 6. shape
    s.Bauform = lkbKeine;
    s.BauformEindeutig = false;
    const QByteArray bauform = spalte(spBauform);
    if (!bauform.isEmpty() && !LKIstNA(bauform)) {
        const QByteArray t = klein(bauform);
        const bool r = LKEnthaeltWort(t, "rechteckig"), u = LKEnthaeltWort(t, "rund"), p = LKEnthaeltWort(t, "pyramide");
        // Exactly one shape word must occur. "rechteckig oder rund" counts two and leaves the
        // shape undecided.
        if (int(r) + int(u) + int(p) == 1) {
            s.Bauform = r ? lkbRechteckig : u ? lkbRund : lkbPyramide;
            s.BauformEindeutig = true;
        }
    }
    // 7. flange, 8. curb heights
    s.FlanschbreiteGueltig = LKFlanschbreiteLesen(spalte(spFlansch), s.Flanschbreite);
    s.KranzhoehenGueltig = LKKranzhoehenLesen(spalte(spKranzHoehen), s.Kranzhoehen);
    // 9. the program's own rules
    einordnungsregeln(s);
}

QString LKHerstellerlisteDatei()
{
    // Goes down one folder at a time and gives up with an empty string as soon as one is not
    // found, so the caller has to expect an empty path.
    QString pfad = BaseFolder;
    for (const char* ordner : {"Tegmora", "Flachdach"}) {
        pfad = EintragOhneFall(pfad, QLatin1String(ordner), QDir::Dirs);
        if (pfad.isEmpty())
            return QString();
    }
    return EintragOhneFall(pfad, QStringLiteral("lichtkuppeln_flachdachfenster.csv"), QDir::Files);
}

void LKImportiereHerstellerliste(TLKSerienListe& serien, const QString& dateiname, TLKImportbericht& b,
                                 TFDProtokoll* p)
{
    // Report and list are emptied first, so after a failed read the caller holds no rows from an
    // earlier import.
    b = TLKImportbericht{};
    b.Datei = dateiname;
    serien.clear();
    const QString name = QFileInfo(dateiname).fileName();
    const QString norm = QStringLiteral("Import ") + name;
    auto warnung = [&](const QString& t) {
        b.Meldungen.append(t);
        FDAddMeldung(p, fmWarnung, t, norm);
    };
    QByteArray inhalt;
    if (!LKDateiLesen(dateiname, inhalt))
        return warnung(QStringLiteral("Datei nicht lesbar: ") + dateiname);
    b.Gelesen = true;
    const TCsvSaetze saetze = LKCsvZerlegen(inhalt);
    inhalt.clear();
    if (saetze.empty())
        return warnung(QStringLiteral("Datei ohne Inhalt: ") + dateiname);

    // Header
    const QList<QByteArray>& kopf = saetze.front().Felder;
    b.Spaltenzahl = qint32(kopf.size());
    // At least the number of required columns, even if the header is shorter. Rows must match it
    // exactly, which keeps every index used below, both required columns and zusatzPos, inside
    // Felder.
    const qsizetype erwartet = std::max<qsizetype>(LKPflichtspalten, kopf.size());
    std::array<qsizetype, LKZusatzspaltenAnzahl> zusatzPos{};
    zusatzPos.fill(-1);
    for (qsizetype i = LKPflichtspalten; i < kopf.size(); ++i) {
        const QByteArray t = trim(kopf[i]);
        bool erkannt = false;
        // The first column with a given name wins. A repeated one finds its place taken and is
        // reported as unknown.
        for (int z = 0; z < LKZusatzspaltenAnzahl && !erkannt; ++z)
            if (zusatzPos[size_t(z)] < 0 && t == LKZusatzspaltenNamen[size_t(z)]) {
                zusatzPos[size_t(z)] = i;
                b.Zusatzspalten |= quint16(1u << z);
                erkannt = true;
            }
        if (!erkannt) {
            if (!b.UnbekannteSpalten.isEmpty())
                b.UnbekannteSpalten += QStringLiteral("; ");
            b.UnbekannteSpalten += QLatin1Char('"') + text(t) + QLatin1Char('"');
        }
    }
    if (!b.UnbekannteSpalten.isEmpty())
        FDAddMeldung(p, fmHinweis,
                     QStringLiteral("Import ") + name + QStringLiteral(": unbekannte Spalten werden übergangen: ")
                         + b.UnbekannteSpalten,
                     QString());
    b.KopfOK = b.Spaltenzahl >= LKPflichtspalten;
    if (!b.KopfOK) {
        b.Kopfabweichung =
            QStringLiteral("Kopfzeile hat %1 Spalten statt %2").arg(b.Spaltenzahl).arg(LKPflichtspalten);
    } else {
        for (int i = 0; i < LKPflichtspalten; ++i)
            if (kopf[i] != LKPflichtspaltenNamen[size_t(i)]) {
                b.KopfOK = false;
                b.Kopfabweichung += QStringLiteral("Spalte %1: \"%2\" statt \"%3\"; ")
                                        .arg(i + 1)
                                        .arg(text(kopf[i]), QLatin1String(LKPflichtspaltenNamen[size_t(i)]));
            }
    }
    // A wrong header only causes a warning. The rows are still read, and required columns are then
    // taken by position, whatever the header calls them.
    if (!b.KopfOK)
        warnung(QStringLiteral("Kopfzeile weicht ab: ") + b.Kopfabweichung);

    // Rows
    for (size_t r = 1; r < saetze.size(); ++r) {
        const TCsvSatz& satz = saetze[r];
        ++b.ZeilenGelesen;
        if (satz.Felder.size() != erwartet) {
            ++b.Fehlerhaft;
            QString t = QStringLiteral("Zeile %1: %2 Spalten statt %3 - übersprungen")
                            .arg(satz.Zeile)
                            .arg(satz.Felder.size())
                            .arg(erwartet);
            if (satz.Felder.size() > 1)
                t += QStringLiteral(" (ID \"") + text(satz.Felder[1]) + QStringLiteral("\")");
            warnung(t);
            continue;
        }
        TLKSerie s;
        s.Zeile = satz.Zeile;
        quint32 na = 0;
        for (int i = 0; i < LKPflichtspalten; ++i) {
            const QByteArray& f = satz.Felder[i];
            s.Spalten[size_t(i)] = text(f);
            const quint32 bit = 1u << i;
            // The three marks exclude each other: empty, exactly "n.a.", or "n.a." with more text
            // behind it. The exact test must come before the prefix test, which would match both.
            if (f.isEmpty()) {
                s.Leer |= bit;
                ++b.LeerJeSpalte[size_t(i)];
            } else if (f == "n.a.") {
                s.NaGenau |= bit;
                ++b.NaGenauJeSpalte[size_t(i)];
            } else if (LKIstNA(f)) {
                s.NaPraefix |= bit;
                ++b.NaPraefixJeSpalte[size_t(i)];
            }
        }
        na = s.NaGenau | s.NaPraefix;
        // Tells an empty cell from a column the file does not have at all, as both leave the text
        // empty.
        s.ZusatzVorhanden = b.Zusatzspalten;
        for (int z = 0; z < LKZusatzspaltenAnzahl; ++z)
            if (zusatzPos[size_t(z)] >= 0)
                s.Zusatzspalten[size_t(z)] = text(satz.Felder[zusatzPos[size_t(z)]]);
        LKSerieAbleiten(s);
        for (int z = 0; z < 6; ++z)
            if (s.ZusatzUngueltig & (1u << z)) {
                ++b.KeineZahl;
                warnung(QStringLiteral("Zeile %1 (ID \"%2\"): Spalte %3 \"%4\" ist keine Zahl - wie leer behandelt")
                            .arg(s.Zeile)
                            .arg(s.Spalten[spID], QLatin1String(LKZusatzspaltenNamen[size_t(z)]),
                                 s.Zusatzspalten[size_t(z)]));
            }
        // The comparison adds 1 or 0. It is >= 0 because a surcharge of 0 is a given value and
        // only -1 means none.
        b.MitZuschlagA += s.ZuschlagA >= 0;
        b.MitZuschlagB += s.ZuschlagB >= 0;
        b.MitZuschlagC += s.ZuschlagC >= 0;
        b.MitPruefen += s.Pruefen;
        b.MitEinordnungsregel += !s.Einordnungsregel.isEmpty();
        ++b.ProSatzart[s.Satzart];
        const std::pair<bool, int> abgeleitet[6] = {
            {s.SatzartGueltig, spSatzart},  {s.MassbezugEindeutig, spMassbezug},
            {s.GroessenGueltig, spGroessen}, {s.BauformEindeutig, spBauform},
            {s.FlanschbreiteGueltig, spFlansch}, {s.KranzhoehenGueltig, spKranzHoehen}};
        // Counts each failed derivation, and separately those whose source cell said "n.a.". The
        // difference shows the cells that were empty or could not be interpreted.
        for (int i = 0; i < 6; ++i)
            if (!abgeleitet[i].first) {
                ++b.AbleitungFehlt[size_t(i)];
                if (na & (1u << abgeleitet[i].second))
                    ++b.AbleitungFehltNa[size_t(i)];
            }
        // s is moved away here, so all counting from it has to be done before this line.
        serien.push_back(std::move(s));
        ++b.Uebernommen;
    }
    FDAddMeldung(p, fmHinweis,
                 QStringLiteral("Import %1: %2 Zeilen gelesen, %3 übernommen, %4 fehlerhaft")
                     .arg(name)
                     .arg(b.ZeilenGelesen)
                     .arg(b.Uebernommen)
                     .arg(b.Fehlerhaft),
                 QString());
}

// --- the values of the sketch -----------------------------------------------

namespace {

// Turns the -1 of a missing number into an empty value; Herkunft 1 marks a value taken from the
// list.
TLKWert listenwert(double m)
{
    return m >= 0 ? TLKWert{m, 1} : TLKWert{};
}

} // namespace

void LKSkizzenWerteLeeren(TLKSkizzenWerte& w)
{
    // Clears only what comes from a series. Einbauart, Rund, ListenB and ListenL stay;
    // LKSkizzenWerteVorgabe resets those as well.
    w.Listenwerte = false;
    w.Zuschlag.fill(TLKWert{});
    w.ZuschlagListe.fill(TLKWert{});
    w.Flansch = w.FlanschListe = w.Bohlenbreite = w.BohlenbreiteListe = w.Bohlenhoehe = w.BohlenhoeheListe = TLKWert{};
    w.MassbezugText.clear();
    w.Quelle.clear();
    w.Hinweis.clear();
    w.Pruefen = false;
}

void LKSkizzenWerteVorgabe(TLKSkizzenWerte& w)
{
    w = TLKSkizzenWerte{};
    LKSkizzenWerteLeeren(w);
}

void LKSkizzenWerteAusSerie(const TLKSerie& s, TLKSkizzenWerte& w)
{
    w.Listenwerte = true;
    // Each number is stored twice: as the current value and as the list value that LKWertLesen can
    // later compare an entry with.
    const double zuschlaege[] = {s.ZuschlagA, s.ZuschlagB, s.ZuschlagC};
    for (size_t i = 0; i < 3; ++i)
        w.Zuschlag[i] = w.ZuschlagListe[i] = listenwert(zuschlaege[i]);
    w.Flansch = w.FlanschListe = listenwert(s.FlanschB);
    w.Bohlenbreite = w.BohlenbreiteListe = listenwert(s.BohleCBreite);
    w.Bohlenhoehe = w.BohlenhoeheListe = listenwert(s.BohleCHoehe);
    w.MassbezugText = s.ListenmassBezugText.trimmed();
    // The required column steps in if the drawing column is empty. The "n.a." test comes last so
    // that it covers either source.
    if (w.MassbezugText.isEmpty())
        w.MassbezugText = s.Spalten[spMassbezug].trimmed();
    if (w.MassbezugText.startsWith(QLatin1String("n.a.")))
        w.MassbezugText.clear();
    w.Quelle = s.Zusatzspalten[lkzAussparungQuelle].trimmed();
    w.Hinweis = s.HinweisText;
    w.Pruefen = s.Pruefen;
}

bool LKWertLesen(const QString& t, const TLKWert& liste, TLKWert& wert)
{
    // wert is reset before liste is read, so the two must not be the same object. Empty text is
    // valid and means "no value"; unreadable text returns false.
    wert = TLKWert{};
    if (t.trimmed().isEmpty())
        return true;
    double m = 0;
    if (!LKMmZahlLesen(t, m))
        return false;
    wert.Wert = m;
    // An entry equal to the list value keeps origin 1, any other gets 2. With 0.199 in the list,
    // "199" gives 1 and "200" gives 2. The tolerance of 0.0005 mm absorbs rounding from the
    // conversion to metres.
    wert.Herkunft = liste.Herkunft == 1 && std::abs(liste.Wert - m) < 5e-7 ? 1 : 2;
    return true;
}

bool LKZuschlagFehlt(const TLKSkizzenWerte& w)
{
    // Tests the origin and not the number, so a surcharge of 0 is not missing. An Einbauart above
    // 2 uses the last entry, here and in LKAussenmass.
    return w.Zuschlag[std::min<size_t>(w.Einbauart, 2)].Herkunft == 0;
}

bool LKAussenmass(const TLKSkizzenWerte& w, double& b, double& l)
{
    b = l = 0;
    // A round light has only one measure, so ListenB serves for both directions.
    const double laenge = w.Rund ? w.ListenB : w.ListenL;
    const double z = w.Zuschlag[std::min<size_t>(w.Einbauart, 2)].Wert;
    if (LKZuschlagFehlt(w) || w.ListenB <= 0 || laenge <= 0 || z < 0)
        return false;
    // The surcharge applies on both sides: 1.00 by 1.50 with 0.10 gives 1.20 by 1.70. The list
    // measures must therefore be in metres like the surcharge. If anything is missing, b and l
    // stay 0.
    b = w.ListenB + 2 * z;
    l = laenge + 2 * z;
    return true;
}
