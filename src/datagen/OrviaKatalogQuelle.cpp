/*
 * Turns the parsed JSON into four object trees and writes them out as bytes. BaueOrviaKatalog
 * checks the root, then baueEintrag and baueInto call each other down the tree: the first makes
 * one object, the second adds it to its parent, once per combination if "je" is present. Two
 * positions travel along: pfad, the place in the source, for messages, and ort, the place in the
 * built tree, from which idAus derives identifiers. A failed check throws Fehler, which ends the
 * whole build. OrviaKatalogBytes belongs after a build that returned no message.
 */
#include "datagen/OrviaKatalogQuelle.h"

#include "planner/Eindeckrahmenunit.h"
#include "planner/Positionen.h"

#include <QBuffer>
#include <QUuid>
#include <cmath>
#include <limits>
#include <set>

using json = nlohmann::ordered_json;

namespace {

// Carries the finished message from any depth of the recursion up to BaueOrviaKatalog. It does not
// derive from std::exception, so it needs its own catch there.
struct Fehler {
    QString text;
};

QString str(const std::string& s)
{
    return QString::fromStdString(s);
}

// Callers depend on this never returning: the code after a failed check uses the value as if the
// check had passed.
[[noreturn]] void fehler(const QString& pfad, const QString& text)
{
    throw Fehler{pfad + QStringLiteral(": ") + text};
}

// Run this before reading an object. The readers below treat a missing key as normal, so a
// misspelt optional key would otherwise just yield its default.
void pruefeSchluessel(const json& objekt, const QString& pfad, const std::set<std::string>& erlaubt)
{
    if (!objekt.is_object())
        fehler(pfad, QStringLiteral("kein Objekt"));
    for (const auto& [schluessel, wert] : objekt.items())
        if (!erlaubt.count(schluessel))
            fehler(pfad + u'/' + str(schluessel), QStringLiteral("unbekannter Schlüssel"));
}

// A missing key gives an empty string, so afterwards it looks the same as a key with an empty
// text. A JSON null counts as present and fails as not being text.
QString text(const json& objekt, const char* schluessel, const QString& pfad)
{
    if (!objekt.contains(schluessel))
        return QString();
    const json& wert = objekt.at(schluessel);
    if (!wert.is_string())
        fehler(pfad + u'/' + QLatin1String(schluessel), QStringLiteral("kein Text"));
    return str(wert.get<std::string>());
}

// Takes whole and fractional numbers alike. Callers that need an integer cast the result, which
// cuts off the decimals: a "preisbasis" of 2.7 would become 2.
double zahl(const json& objekt, const char* schluessel, double vorgabe, const QString& pfad)
{
    if (!objekt.contains(schluessel))
        return vorgabe;
    const json& wert = objekt.at(schluessel);
    if (!wert.is_number())
        fehler(pfad + u'/' + QLatin1String(schluessel), QStringLiteral("keine Zahl"));
    return wert.get<double>();
}

// A missing key and an empty array both give an empty list; one entry that is not a string fails
// the whole list.
QStringList zeilen(const json& objekt, const char* schluessel, const QString& pfad)
{
    QStringList ergebnis;
    if (!objekt.contains(schluessel))
        return ergebnis;
    const json& liste = objekt.at(schluessel);
    if (!liste.is_array())
        fehler(pfad + u'/' + QLatin1String(schluessel), QStringLiteral("keine Liste"));
    for (const json& zeile : liste) {
        if (!zeile.is_string())
            fehler(pfad + u'/' + QLatin1String(schluessel), QStringLiteral("kein Text in der Liste"));
        ergebnis.append(str(zeile.get<std::string>()));
    }
    return ergebnis;
}

// Every "{name}" of the values replaced in every text of the entry.
json ersetze(const json& wert, const std::vector<std::pair<std::string, std::string>>& werte)
{
    if (wert.is_string()) {
        std::string s = wert.get<std::string>();
        // The placeholders are applied one after the other to the same string, so a value that
        // contains the marker of a later placeholder has that marker replaced too.
        for (const auto& [name, ersatz] : werte) {
            const std::string marke = '{' + name + '}';
            // The search goes on behind the inserted text. A value that contains its own marker,
            // such as "{h}" for h, would otherwise be found again and again and the loop would not
            // end.
            for (size_t at = s.find(marke); at != std::string::npos; at = s.find(marke, at + ersatz.size()))
                s.replace(at, marke.size(), ersatz);
        }
        return s;
    }
    if (wert.is_array() || wert.is_object()) {
        json kopie = wert;
        // Only the values are replaced; the keys of an object stay as they are. Since this
        // descends into "kinder", the outer placeholders also reach the children and the value
        // lists of a "je" nested there.
        for (auto& [schluessel, kind] : kopie.items())
            kind = ersetze(kind, werte);
        return kopie;
    }
    // Numbers, booleans and null hold no markers and pass through unchanged.
    return wert;
}

// The identifier of an entry from its place in the tree, in the form of a new one.
QString idAus(const QString& ort)
{
    // This namespace goes into every identifier made here; changing it changes all of them.
    static const QUuid raum(QStringLiteral("{6f3c2a10-5b7e-4c1d-9a8e-2d4b6c8e0f12}"));
    QString t = QUuid::createUuidV5(raum, ort).toString(QUuid::WithoutBraces).toUpper();
    // Dropping the last hyphen turns the groups 8-4-4-4-12 into 8-4-4-16.
    t.remove(t.lastIndexOf(u'-'), 1);
    return t;
}

// The keys of all classes together; baueEintrag then refuses those that do not fit the entry's
// class. "kommentar" is accepted here but never read, so it can hold notes for the reader of the
// source.
const std::set<std::string> kEintragSchluessel = {
    "klasse", "art", "name", "grafik", "zusatztext", "wert", "artikelnummer", "langtext", "zuordnung",
    "zuordnungsmerker", "kalkulation", "baustellenzeit", "werkstattzeit", "kalkulationswerte", "produktgruppe",
    "typcode", "groesse", "textverweise", "technik", "merkmale", "familie", "typname", "elektrisch", "oberflaeche",
    "aussenabdeckung", "verglasung", "kinder", "je", "kommentar"};
const std::set<std::string> kKalkSchluessel = {"artikelnummer", "name",       "preisbasis", "einheit", "preis",
                                               "preisJeQm",     "menge",      "verschnitt", "text",    "merker"};

// Appends one TKalk per line of the list. flaeche is the area belonging to the entry's size, or 0
// if there is none, and is needed only by lines with "preisJeQm".
void fuelleKalk(TBase& eintrag, const json& liste, const QString& pfad, double flaeche)
{
    if (!liste.is_array())
        fehler(pfad, QStringLiteral("keine Liste"));
    int i = 0;
    for (const json& z : liste) {
        const QString p = pfad + u'/' + QString::number(i++);
        pruefeSchluessel(z, p, kKalkSchluessel);
        auto zeile = std::make_unique<TKalk>();
        zeile->Artikelnummer = text(z, "artikelnummer", p);
        zeile->Name = text(z, "name", p);
        zeile->Preisbasis = qint32(zahl(z, "preisbasis", 1, p));
        zeile->Mengeneinheit = text(z, "einheit", p);
        double preis = zahl(z, "preis", 0, p);
        if (z.contains("preisJeQm")) {
            // Without an area the surcharge would silently become 0, so the line is refused
            // instead.
            if (flaeche <= 0)
                fehler(p + QStringLiteral("/preisJeQm"), QStringLiteral("ohne Fenstergröße"));
            preis += zahl(z, "preisJeQm", 0, p) * flaeche;
        }
        // Rounded to two decimals after the sum, not per part: a "preis" of 10 and a "preisJeQm"
        // of 12.34 at an area of 0.7 give 18.638, stored as 18.64.
        zeile->Preis = std::round(preis * 100.0) / 100.0;
        zeile->Menge = zahl(z, "menge", 1, p);
        zeile->Verschnitt = qint32(zahl(z, "verschnitt", 0, p));
        zeile->Text = text(z, "text", p);
        // value() throws the JSON library's own exception if "merker" is present but not a
        // boolean; that message reaches the caller without our path.
        zeile->Merker = z.value("merker", false);
        // The line is released to the list only when it is complete; if a check above throws, the
        // unique_ptr still frees it.
        eintrag.Kalkulation->Add(zeile.release());
    }
}

std::unique_ptr<TBase> baueEintrag(const json& e, const QString& pfad, const QString& ort);

// The entry, or its row of entries when it names placeholders, into the parent.
void baueInto(TBase& eltern, const json& e, const QString& pfad, const QString& ort)
{
    pruefeSchluessel(e, pfad, kEintragSchluessel);
    if (!e.contains("je")) {
        // The running number is the count of entries already in the parent, so siblings of the
        // same name get different identifiers. It also means that inserting an entry in the source
        // changes the identifiers of the siblings after it and of everything below them.
        eltern.Add(baueEintrag(e, pfad, ort + u'/' + QString::number(eltern.Count())).release());
        return;
    }
    const json& je = e.at("je");
    // The loop further down reads one value of each placeholder before it tests for the end, so an
    // empty "je" and, below, an empty value list must be refused here.
    if (!je.is_object() || je.empty())
        fehler(pfad + QStringLiteral("/je"), QStringLiteral("keine Platzhalter"));
    std::vector<std::pair<std::string, std::vector<std::string>>> platzhalter;
    // The ordered JSON type keeps the keys in source order, and that order decides the sequence of
    // the entries made.
    for (const auto& [name, werte] : je.items()) {
        if (!werte.is_array() || werte.empty())
            fehler(pfad + QStringLiteral("/je/") + str(name), QStringLiteral("keine Werte"));
        std::vector<std::string> liste;
        for (const json& w : werte) {
            if (!w.is_string())
                fehler(pfad + QStringLiteral("/je/") + str(name), QStringLiteral("kein Text"));
            liste.push_back(w.get<std::string>());
        }
        platzhalter.emplace_back(name, liste);
    }
    json vorlage = e;
    vorlage.erase("je");
    // One index per placeholder, counted like an odometer with the last one running fastest. For
    // "groesse" with M04, M06 and "h" with 1, 2 the entries are M04/1, M04/2, M06/1, M06/2.
    std::vector<size_t> stelle(platzhalter.size(), 0);
    for (;;) {
        std::vector<std::pair<std::string, std::string>> werte;
        for (size_t i = 0; i < platzhalter.size(); ++i)
            werte.emplace_back(platzhalter[i].first, platzhalter[i].second[stelle[i]]);
        json einer = ersetze(vorlage, werte);
        // A placeholder named "groesse" also fills the key of that name unless the entry sets it
        // itself. As baueEintrag allows the key only for articles and windows, a group cannot use
        // a placeholder of this name.
        for (const auto& [name, wert] : werte)
            if (name == "groesse" && !einer.contains("groesse"))
                einer["groesse"] = wert;
        eltern.Add(baueEintrag(einer, pfad, ort + u'/' + QString::number(eltern.Count())).release());
        size_t i = platzhalter.size();
        // An index that reaches its end goes back to 0 and carries into the one before it: (0,1)
        // becomes (1,0). When the first one overflows too, i is 0 and all combinations are done.
        while (i > 0 && ++stelle[i - 1] == platzhalter[i - 1].second.size())
            stelle[--i] = 0;
        if (i == 0)
            break;
    }
}

// Builds one entry with everything below it. It expects that the keys have been checked and "je"
// resolved, which baueInto does for children and BaueOrviaKatalog for the root.
std::unique_ptr<TBase> baueEintrag(const json& e, const QString& pfad, const QString& ort)
{
    const QString klasse = e.contains("klasse") ? text(e, "klasse", pfad) : QStringLiteral("Gruppe");
    std::unique_ptr<TBase> eintrag;
    // Typed views of the object that eintrag owns, null if the class does not fit. For a window
    // both are set, so it passes through the article part below as well as its own.
    TOrviaPosition* artikel = nullptr;
    TOrviaFenster* fenster = nullptr;
    if (klasse == QLatin1String("Gruppe")) {
        eintrag = std::make_unique<TBase>(quint8(1));
    } else if (klasse == QLatin1String("Artikel")) {
        eintrag = std::make_unique<TOrviaPosition>(quint8(2));
        artikel = static_cast<TOrviaPosition*>(eintrag.get());
    } else if (klasse == QLatin1String("Fenster")) {
        eintrag = std::make_unique<TOrviaFenster>(quint8(2));
        artikel = fenster = static_cast<TOrviaFenster*>(eintrag.get());
    } else {
        fehler(pfad + QStringLiteral("/klasse"), QStringLiteral("unbekannte Klasse ") + klasse);
    }
    // These keys are known to pruefeSchluessel, so without this test they would be ignored on a
    // group.
    if (!artikel)
        for (const char* nurArtikel : {"produktgruppe", "typcode", "groesse", "textverweise", "technik", "merkmale"})
            if (e.contains(nurArtikel))
                fehler(pfad + u'/' + QLatin1String(nurArtikel), QStringLiteral("nur bei Artikeln"));
    if (!fenster)
        for (const char* nurFenster : {"familie", "typname", "elektrisch", "oberflaeche", "aussenabdeckung", "verglasung"})
            if (e.contains(nurFenster))
                fehler(pfad + u'/' + QLatin1String(nurFenster), QStringLiteral("nur bei Fenstern"));

    // Without "art" the value left by the constructor stays.
    eintrag->Art = quint8(zahl(e, "art", eintrag->Art, pfad));
    eintrag->Name = text(e, "name", pfad);
    // Needs the name set one line before, so renaming an entry changes its identifier; the
    // children take the name into their ort too.
    eintrag->ID = idAus(ort + u'#' + eintrag->Name);
    eintrag->Grafik = text(e, "grafik", pfad);
    eintrag->Zusatztext = text(e, "zusatztext", pfad);
    eintrag->Wert = zahl(e, "wert", 0, pfad);
    eintrag->Artikelnummer = text(e, "artikelnummer", pfad);
    eintrag->Langtext = zeilen(e, "langtext", pfad);
    if (e.contains("zuordnung")) {
        const json& z = e.at("zuordnung");
        // The size is tested before the elements, because indexing a constant JSON array beyond
        // its end is undefined.
        if (!z.is_array() || z.size() != 2 || !z[0].is_number_integer() || !z[1].is_number_integer())
            fehler(pfad + QStringLiteral("/zuordnung"), QStringLiteral("nicht [Art, Wert]"));
        eintrag->Zuordnung[0] = quint8(z[0].get<int>());
        eintrag->Zuordnung[4] = quint8(z[1].get<int>());
    }
    eintrag->Zuordnungsmerker = quint8(zahl(e, "zuordnungsmerker", 0, pfad));
    eintrag->Baustellenzeit = zahl(e, "baustellenzeit", 0, pfad);
    eintrag->Werkstattzeit = zahl(e, "werkstattzeit", 0, pfad);
    if (e.contains("kalkulationswerte")) {
        const json& w = e.at("kalkulationswerte");
        if (!w.is_array() || w.size() != 10)
            fehler(pfad + QStringLiteral("/kalkulationswerte"), QStringLiteral("nicht zehn Zahlen"));
        for (size_t i = 0; i < 10; ++i) {
            if (!w[i].is_number())
                fehler(pfad + QStringLiteral("/kalkulationswerte"), QStringLiteral("keine Zahl"));
            eintrag->Kalkulationswerte[i] = w[i].get<double>();
        }
    }

    const QString groesseCode = text(e, "groesse", pfad);
    const quint8 nummer = GroessennummerVonCode(groesseCode);
    // A number outside the table means that the code names no known size. The area is then 0,
    // which fuelleKalk accepts as long as no line asks for "preisJeQm".
    const double flaeche = nummer < FenstergroessenAnzahl
                               ? Fenstergroessen[nummer].Breite * Fenstergroessen[nummer].Laenge
                               : 0.0;
    if (e.contains("kalkulation"))
        fuelleKalk(*eintrag, e.at("kalkulation"), pfad + QStringLiteral("/kalkulation"), flaeche);

    if (artikel) {
        artikel->Produktgruppe = text(e, "produktgruppe", pfad);
        artikel->Typcode = text(e, "typcode", pfad);
        artikel->Groesse = groesseCode;
        if (e.contains("textverweise")) {
            const json& v = e.at("textverweise");
            if (!v.is_array())
                fehler(pfad + QStringLiteral("/textverweise"), QStringLiteral("keine Liste"));
            for (const json& n : v) {
                if (!n.is_number_integer())
                    fehler(pfad + QStringLiteral("/textverweise"), QStringLiteral("keine Nummer"));
                auto verweis = std::make_unique<TOrviaText>();
                verweis->Nummer = n.get<qint32>();
                artikel->Textverweise->Add(verweis.release());
            }
        }
        if (e.contains("technik")) {
            const json& t = e.at("technik");
            // The list must be complete; there is no default for single values.
            if (!t.is_array() || t.size() != size_t(TOrviaTechData::Anzahl))
                fehler(pfad + QStringLiteral("/technik"), QStringLiteral("nicht 17 Zahlen"));
            TOrviaTechData& daten = artikel->GetTechDaten();
            for (size_t i = 0; i < daten.Werte.size(); ++i) {
                if (!t[i].is_number())
                    fehler(pfad + QStringLiteral("/technik"), QStringLiteral("keine Zahl"));
                daten.Werte[i] = t[i].get<double>();
            }
            // Comes after the loop on purpose: for a known size the table's light area replaces
            // whatever the source gives at index 11. The source's own number there counts only for
            // an entry without a known size.
            if (nummer < FenstergroessenAnzahl)
                daten.Werte[11] = Fenstergroessen[nummer].Lichtflaeche;
            // As a loaded record: the file keeps no modified bit.
            daten.SetModified(false);
        }
        if (e.contains("merkmale")) {
            const json& m = e.at("merkmale");
            if (!m.is_object())
                fehler(pfad + QStringLiteral("/merkmale"), QStringLiteral("kein Objekt"));
            for (const auto& [nr, wert] : m.items()) {
                bool ok = false;
                // The keys count from 1 and the array from 0, so "3" fills Merkmale[2].
                const int n = str(nr).toInt(&ok);
                if (!ok || n < 1 || n > TOrviaPosition::MerkmalAnzahl || !wert.is_string())
                    fehler(pfad + QStringLiteral("/merkmale/") + str(nr), QStringLiteral("nicht Nummer 1 bis 20 mit Text"));
                artikel->Merkmale[size_t(n - 1)] = str(wert.get<std::string>());
            }
        }
    }
    if (fenster) {
        fenster->Familie = text(e, "familie", pfad);
        fenster->Typname = text(e, "typname", pfad);
        fenster->Elektrisch = e.value("elektrisch", false);
        fenster->Oberflaeche = text(e, "oberflaeche", pfad);
        fenster->Aussenabdeckung = text(e, "aussenabdeckung", pfad);
        fenster->Verglasung = text(e, "verglasung", pfad);
    }
    if (e.contains("kinder")) {
        const json& kinder = e.at("kinder");
        if (!kinder.is_array())
            fehler(pfad + QStringLiteral("/kinder"), QStringLiteral("keine Liste"));
        int i = 0;
        // i counts the children in the source and serves messages only. The number in the
        // identifier comes from the parent's Count(), and the two drift apart once a "je" has made
        // several entries.
        for (const json& kind : kinder)
            baueInto(*eintrag, kind, pfad + QStringLiteral("/kinder/") + QString::number(i++), ort + u'/' + eintrag->Name);
    }
    // Done last, so that a mark set while the fields and children were filled in does not remain.
    eintrag->Geaendert = false;
    return eintrag;
}

// Builds the text table under a root with a fixed identifier. The numbers must rise strictly, so
// duplicates are refused as well: 3, 7, 7 fails at "/langtexte/2/nummer".
std::unique_ptr<TBase> baueLangtexte(const json& liste, const QString& pfad)
{
    auto tabelle = std::make_unique<TBase>(quint8(1));
    tabelle->ID = idAus(QStringLiteral("langtexte"));
    if (!liste.is_array())
        fehler(pfad, QStringLiteral("keine Liste"));
    // Starts at the smallest value so that the first entry may have number 0, which is also what a
    // missing "nummer" gives.
    qint32 vorige = std::numeric_limits<qint32>::min();
    int i = 0;
    for (const json& t : liste) {
        const QString p = pfad + u'/' + QString::number(i++);
        pruefeSchluessel(t, p, {"nummer", "zeilen"});
        auto eintrag = std::make_unique<TOrviaTextlist>();
        eintrag->Nummer = qint32(zahl(t, "nummer", 0, p));
        if (eintrag->Nummer <= vorige)
            fehler(p + QStringLiteral("/nummer"), QStringLiteral("nicht aufsteigend"));
        vorige = eintrag->Nummer;
        eintrag->Zeilen = zeilen(t, "zeilen", p);
        tabelle->Add(eintrag.release());
    }
    return tabelle;
}

// Builds the rules in source order under a root with a fixed identifier. Every field is optional
// and stays empty if missing; "kommentar" is not among the keys allowed here.
std::unique_ptr<TBase> baueZuordnungen(const json& liste, const QString& pfad)
{
    auto regeln = std::make_unique<TBase>(quint8(1));
    regeln->ID = idAus(QStringLiteral("zuordnungsregeln"));
    if (!liste.is_array())
        fehler(pfad, QStringLiteral("keine Liste"));
    int i = 0;
    for (const json& r : liste) {
        const QString p = pfad + u'/' + QString::number(i++);
        pruefeSchluessel(r, p,
                         {"fensterProduktgruppe", "fensterTypcode", "fensterGroesse", "text4", "artikelProduktgruppe",
                          "artikelTypcode", "artikelGroesse", "fensterArtikelnummer"});
        auto regel = std::make_unique<TOrviaMatch>();
        regel->FensterProduktgruppe = text(r, "fensterProduktgruppe", p);
        regel->FensterTypcode = text(r, "fensterTypcode", p);
        regel->FensterGroesse = text(r, "fensterGroesse", p);
        regel->Text4 = text(r, "text4", p);
        regel->ArtikelProduktgruppe = text(r, "artikelProduktgruppe", p);
        regel->ArtikelTypcode = text(r, "artikelTypcode", p);
        regel->ArtikelGroesse = text(r, "artikelGroesse", p);
        regel->FensterArtikelnummer = text(r, "fensterArtikelnummer", p);
        regeln->Add(regel.release());
    }
    return regeln;
}

std::unique_ptr<TBase> baueAusschluesse(const json& liste, const QString& pfad)
{
    auto regeln = std::make_unique<TBase>(quint8(1));
    regeln->ID = idAus(QStringLiteral("ausschlussregeln"));
    if (!liste.is_array())
        fehler(pfad, QStringLiteral("keine Liste"));
    int i = 0;
    for (const json& r : liste) {
        const QString p = pfad + u'/' + QString::number(i++);
        pruefeSchluessel(r, p, {"produktgruppe", "text2", "merkmalnummer", "merkmalwert", "text5", "text6", "byte7", "text8"});
        auto regel = std::make_unique<TOrviaGenMatch>();
        regel->Produktgruppe = text(r, "produktgruppe", p);
        regel->Text2 = text(r, "text2", p);
        // A missing number means 1 here, not 0 as with most other numbers.
        regel->Merkmalnummer = quint8(zahl(r, "merkmalnummer", 1, p));
        regel->Merkmalwert = text(r, "merkmalwert", p);
        regel->Text5 = text(r, "text5", p);
        regel->Text6 = text(r, "text6", p);
        regel->Byte7 = quint8(zahl(r, "byte7", 0, p));
        regel->Text8 = text(r, "text8", p);
        regeln->Add(regel.release());
    }
    return regeln;
}

} // namespace

// On success all four pointers are set, since a missing list gives a root without entries; only
// "katalog" is required. On failure the argument is emptied, including anything it held before the
// call.
QString BaueOrviaKatalog(const json& quelle, TOrviaKatalogQuelle& katalog)
{
    try {
        pruefeSchluessel(quelle, QString(), {"katalog", "langtexte", "zuordnungsregeln", "ausschlussregeln", "kommentar"});
        if (!quelle.contains("katalog"))
            fehler(QStringLiteral("/katalog"), QStringLiteral("fehlt"));
        pruefeSchluessel(quelle.at("katalog"), QStringLiteral("/katalog"), kEintragSchluessel);
        // The root fills a single pointer and has no parent, so it cannot stand for a row of
        // entries.
        if (quelle.at("katalog").contains("je"))
            fehler(QStringLiteral("/katalog/je"), QStringLiteral("nicht an der Wurzel"));
        katalog.Katalog = baueEintrag(quelle.at("katalog"), QStringLiteral("/katalog"), QStringLiteral("katalog"));
        katalog.Langtexte = baueLangtexte(quelle.value("langtexte", json::array()), QStringLiteral("/langtexte"));
        katalog.Zuordnungsregeln =
            baueZuordnungen(quelle.value("zuordnungsregeln", json::array()), QStringLiteral("/zuordnungsregeln"));
        katalog.Ausschlussregeln =
            baueAusschluesse(quelle.value("ausschlussregeln", json::array()), QStringLiteral("/ausschlussregeln"));
    } catch (const Fehler& f) {
        katalog = TOrviaKatalogQuelle{};
        return f.text;
    } catch (const std::exception& e) {
        katalog = TOrviaKatalogQuelle{};
        return QString::fromUtf8(e.what());
    }
    return QString();
}

QByteArray OrviaKatalogBytes(TOrviaKatalogQuelle& katalog)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        TQivWriteReader writer(&puffer, false);
        // The order is part of the file format: a reader has to take the objects back in the same
        // sequence.
        for (TBase* objekt : {katalog.Katalog.get(), katalog.Langtexte.get(), katalog.Zuordnungsregeln.get(),
                              katalog.Ausschlussregeln.get()})
            writer.WriteObject(objekt);
    }
    return puffer.data();
}
