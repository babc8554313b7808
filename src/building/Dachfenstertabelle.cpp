/*
 * Turns the JSON table of roof-window makers into checked structures and formats the area texts
 * shown for a window size. LeseDachfenstertabelle walks from the root through leseHersteller, and
 * small helpers check each value and throw Defekt at the first one out of shape. That exception is
 * caught in one place, which empties the table and sets the message, so a defect never leaves half
 * a table. Dachfenstertabelle loads the file on the first call and keeps the result, a failure
 * included, until the program ends. The lookups compare names exactly and return pointers into the
 * table's vectors, which hold only while those are unchanged.
 */
#include "building/Dachfenstertabelle.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

// Bounds far beyond any catalogue: a file past them is not ours.
constexpr qint64 MaxDateigroesse = 1 << 20;
constexpr int MaxHersteller = 16;
constexpr int MaxTypen = 64;
constexpr int MaxGroessen = 512;
constexpr int MaxText = 200;
constexpr int MaxMass = 1000;   // cm
constexpr int MaxAbzug = 10000; // mm

// A type of its own, so that the reader catches only defects of the data and lets other exceptions
// pass. Its text names the failing part but does not enter the user's message.
struct Defekt : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void defekt(const char* was)
{
    throw Defekt(was);
}

// A missing key arrives as an undefined value and fails here like a wrong type. The same holds for
// the list, text and number helpers, which makes every value read directly through them mandatory.
QJsonObject objekt(const QJsonValue& v, const char* was)
{
    if (!v.isObject())
        defekt(was);
    return v.toObject();
}

// An empty list passes; callers that need at least one entry check that themselves.
QJsonArray liste(const QJsonValue& v, int max, const char* was)
{
    if (!v.isArray() || v.toArray().size() > max)
        defekt(was);
    return v.toArray();
}

// The length is counted in UTF-16 units. The text is returned untrimmed, so names that differ only
// in outer blanks remain different names.
QString text(const QJsonValue& v, const char* was, bool leerErlaubt = true)
{
    if (!v.isString())
        defekt(was);
    const QString t = v.toString();
    if (t.size() > MaxText || (!leerErlaubt && t.trimmed().isEmpty()))
        defekt(was);
    for (const QChar c : t)
        if (c.category() == QChar::Other_Control)
            defekt(was);
    return t;
}

// An absent key gives no value, while a present but empty text is a value. A key that holds null
// or a number is a defect, not an absence.
std::optional<QString> textWennDa(const QJsonObject& o, const char* schluessel)
{
    if (!o.contains(QLatin1String(schluessel)))
        return std::nullopt;
    return text(o.value(QLatin1String(schluessel)), schluessel);
}

int zahl(const QJsonValue& v, int min, int max, const char* was)
{
    if (!v.isDouble())
        defekt(was);
    const double d = v.toDouble();
    // The range is tested first, so the conversion to int never sees a value it cannot hold, such
    // as 1e12. The second test refuses fractions: 78.5 fails, 78.0 passes.
    if (!(d >= min && d <= max) || d != double(int(d)))
        defekt(was);
    return int(d);
}

// Once the key is present all four deductions are required, each from 0 to 10000.
std::optional<TLichtabzug> abzugWennDa(const QJsonObject& o)
{
    if (!o.contains(QLatin1String("lichtabzug")))
        return std::nullopt;
    const QJsonObject a = objekt(o.value(QLatin1String("lichtabzug")), "lichtabzug");
    TLichtabzug z;
    z.BreiteKunststoff = zahl(a.value(QLatin1String("breiteKunststoff")), 0, MaxAbzug, "lichtabzug");
    z.BreiteHolz = zahl(a.value(QLatin1String("breiteHolz")), 0, MaxAbzug, "lichtabzug");
    z.HoeheKunststoff = zahl(a.value(QLatin1String("hoeheKunststoff")), 0, MaxAbzug, "lichtabzug");
    z.HoeheHolz = zahl(a.value(QLatin1String("hoeheHolz")), 0, MaxAbzug, "lichtabzug");
    return z;
}

TFensterhersteller leseHersteller(const QJsonObject& o)
{
    TFensterhersteller h;
    h.Name = text(o.value(QLatin1String("name")), "name", false);
    h.Lichtabzug = abzugWennDa(o);
    const QJsonArray typen = liste(o.value(QLatin1String("typen")), MaxTypen, "typen");
    for (const QJsonValue& v : typen) {
        const QJsonObject t = objekt(v, "typ");
        TFenstertyp typ;
        typ.Name = text(t.value(QLatin1String("name")), "typ", false);
        for (const QJsonValue& g : liste(t.value(QLatin1String("groessen")), MaxGroessen, "groessen"))
            typ.Groessen << text(g, "groesse", false);
        typ.Eindeckrahmen = textWennDa(t, "eindeckrahmen");
        typ.Aufkeilrahmen = textWennDa(t, "aufkeilrahmen");
        typ.Lichtabzug = abzugWennDa(t);
        // A computed light area needs a deduction for every type.
        if (h.Lichtabzug.has_value() != typ.Lichtabzug.has_value())
            defekt("lichtabzug");
        h.Typen.push_back(std::move(typ));
    }
    if (h.Typen.empty())
        defekt("typen");
    // The upper bound needs the types read before: with three types the values -1 to 2 are
    // allowed.
    h.TypBeiWechsel = zahl(o.value(QLatin1String("typBeiWechsel")), -1, int(h.Typen.size()) - 1, "typBeiWechsel");
    for (const QJsonValue& v : liste(o.value(QLatin1String("groessen")), MaxGroessen, "groessen")) {
        const QJsonObject g = objekt(v, "groesse");
        TFenstergroesse z;
        z.Name = text(g.value(QLatin1String("name")), "groesse", false);
        // The lookup returns the first match, so a second row of the same name could never be
        // reached. The test runs before the row is appended, or it would find itself.
        if (h.Groesse(z.Name))
            defekt("groesse");
        z.Breite = zahl(g.value(QLatin1String("breite")), 1, MaxMass, "breite");
        z.Hoehe = zahl(g.value(QLatin1String("hoehe")), 1, MaxMass, "hoehe");
        z.Lichtflaeche = textWennDa(g, "lichtflaeche");
        z.Eindeckrahmen = textWennDa(g, "eindeckrahmen");
        z.Aufkeilrahmen = textWennDa(g, "aufkeilrahmen");
        h.Groessen.push_back(std::move(z));
    }
    return h;
}

} // namespace

const TFenstergroesse* TFensterhersteller::Groesse(const QString& name) const
{
    for (const TFenstergroesse& g : Groessen)
        if (g.Name == name)
            return &g;
    return nullptr;
}

// A type without a deduction also falls back to the maker's. In a table read from the file this
// gives none as well, since there the maker and its types either all have one or all lack it.
std::optional<TLichtabzug> TFensterhersteller::AbzugFuer(int typ) const
{
    if (typ >= 0 && typ < int(Typen.size()) && Typen[size_t(typ)].Lichtabzug)
        return Typen[size_t(typ)].Lichtabzug;
    return Lichtabzug;
}

const TFensterhersteller* TDachfenstertabelle::Finde(const QString& name) const
{
    for (const TFensterhersteller& h : Hersteller)
        if (h.Name == name)
            return &h;
    return nullptr;
}

TDachfenstertabelle LeseDachfenstertabelle(const QByteArray& daten, const QString& datei)
{
    TDachfenstertabelle t;
    try {
        if (daten.size() > MaxDateigroesse)
            defekt("size");
        QJsonParseError fehler{};
        const QJsonDocument doc = QJsonDocument::fromJson(daten, &fehler);
        if (fehler.error != QJsonParseError::NoError || !doc.isObject())
            defekt("json");
        const QJsonObject wurzel = doc.object();
        // The number helper already throws for any version but 1, so accepting another version
        // means changing its bounds as well as the comparison.
        if (wurzel.value(QLatin1String("format")).toString() != QLatin1String("Hubrin-Dachfenstertabelle")
            || zahl(wurzel.value(QLatin1String("version")), 1, 1, "version") != 1)
            defekt("format");
        for (const QJsonValue& v : liste(wurzel.value(QLatin1String("hersteller")), MaxHersteller, "hersteller")) {
            TFensterhersteller h = leseHersteller(objekt(v, "hersteller"));
            if (t.Finde(h.Name))
                defekt("hersteller");
            t.Hersteller.push_back(std::move(h));
        }
        if (t.Hersteller.empty())
            defekt("hersteller");
    } catch (const Defekt&) {
        // Makers read before the defect are already in the list and must go.
        t.Hersteller.clear();
        t.Fehler = Format(Translate(QStringLiteral("Die Dachfenstertabelle %s ist beschädigt.")), {datei});
    }
    return t;
}

QString DachfenstertabelleDatei()
{
    return BaseFolder + QStringLiteral("Tegmora/CAD/Dachfenstertabelle.json");
}

const TDachfenstertabelle& Dachfenstertabelle()
{
    // A local static is initialised once, even when several threads make the first call together.
    // Changes to the file show only after a restart.
    static const TDachfenstertabelle tabelle = [] {
        const QString datei = DachfenstertabelleDatei();
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly)) {
            TDachfenstertabelle t;
            t.Fehler = Format(Translate(QStringLiteral("Die Dachfenstertabelle %s fehlt.")), {datei});
            return t;
        }
        // Reading one byte more than the limit is enough for the size check to notice an oversized
        // file without loading all of it.
        return LeseDachfenstertabelle(f.read(MaxDateigroesse + 1), datei);
    }();
    return tabelle;
}

QString LichtflaecheText(const TLichtabzug& abzug, double breite, double hoehe)
{
    // The factor 10 turns cm into mm, the division by 1000 mm into m. For 78 x 118 cm with
    // deductions of 100 and 120 mm this is 0.68 * 1.06 = 0.7208, shown as 0.72.
    const double kunststoff =
        (10 * breite - abzug.BreiteKunststoff) / 1000 * ((10 * hoehe - abzug.HoeheKunststoff) / 1000);
    const double holz = (10 * breite - abzug.BreiteHolz) / 1000 * ((10 * hoehe - abzug.HoeheHolz) / 1000);
    return Format(QStringLiteral("%.2f Kunststoff, %0.2f Holz"), {kunststoff, holz});
}

QString FensterflaecheText(double breite, double hoehe)
{
    // One m2 has 10000 cm2: 78 x 118 cm gives 9204 / 10000, shown as 0.92.
    return Format(QStringLiteral("%.2f"), {breite * hoehe / 10000});
}
