/*
 * Turns the texts of the roof, dormer and chimney pages into preview objects and keeps dependent
 * fields in step. Leaving a field goes through Verlassen and rufe to a handler, which may check or
 * derive sister fields, and on to the page's calculator; that gathers its cells in the builder's
 * order and passes them to a common build routine. EingangsWert holds the text from entering the
 * field, so an unchanged field is skipped; clearing it forces a run. During checks the preview
 * sits in a temporary current project, while NutzerProjekt still finds the user's.
 */
#include "input/Dachrechner.h"

#include "building/GaubenDirekt.h"
#include "building/Gauben.h"
#include "building/Kamin.h"
#include "building/StandardDach.h"
#include "building/StandardDaecherZusammengesetzt.h"
#include "cad/Flaeche.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "input/Eingabeseiten.h"
#include "project/Projekt.h"

#include <cmath>
#include <span>
#include <limits>

namespace {

// Degrees times this give radians; radians divided by it give degrees. The pages hold degrees, the
// trigonometric functions take radians.
constexpr double Grad = 0.017453292519943295;

const char* const MeldungTraufhoehe =
    "Die Traufhöhe der Dachfläche 2 muß größer oder gleich der Traufhöhe der Dachfläche 1 sein !";
const char* const MeldungBreiteW = "Die Breite des waagerechten Gebäudeteiles kann nicht größer sein\rals die Länge "
                                   "des senkrechten Gebäudeteiles !!!\rBitte korrigiere Deine Eingabe";
const char* const MeldungBreiteS = "Die Breite des senkrechten Gebäudeteiles kann nicht größer sein\rals die Länge "
                                   "des waagerechten Gebäudeteiles !!!\rBitte korrigiere Deine Eingabe";
const char* const MeldungLaenge = "Die Länge dieser Dachseite muss größer sein als 0\rBitte korrigiere Deine Eingabe";
const char* const MeldungNeigung = "Die Neigung dieser Dachseite muss größer sein als 0°\rund kann nicht größer sein "
                                   "als 90°\rBitte korrigiere Deine Eingabe";
const char* const MeldungUeberstand =
    "Der Dachüberstand dieser Dachseite darf nich kleiner sein als 0\rBitte korrigiere Deine Eingabe";
const char* const MeldungStichGaube =
    "Die Stichhöhe kann nicht größer sein als die halbe Gaubenbreite !\rBitte korrigiere Deine Eingabe";
const char* const MeldungStichTonne =
    "Die Stichhöhe kann nicht größer sein als die halbe Gebäudebreite !\rBitte korrigiere Deine Eingabe";
const char* const MeldungTBauNeigung = "Die Dachneigung muß kleiner 90° sein, bitte korrigiere Deine Eingabe!";
const char* const MeldungTBauFehler =
    "Beim berechnen des Gebäudes trat ein Fehler auf!\rTyp: %s\rMeldung: %s\rBitte korrigiere Deine Eingabe!";
const char* const MeldungSparrenlaengen =
    "Die Sparrenlängen passen nicht zur Gebäudebreite und den Traufüberständen.";
// A value that is not a finite number never reaches the builder.
const char* const MeldungUngueltig =
    "Aus diesen Eingabewerten lässt sich kein Gebäude berechnen.\rBitte korrigiere Deine Eingabe";

// "\r" in the messages is a line break.
QString zeilen(const QString& text)
{
    QString t = text;
    return t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A build that raises deep in the solving is a refused build: false, and
// the record holds the message, as the T building's page words it.
template <class Bau>
bool gebautOhneAusnahme(TStandardDachKalkRec& rec, Bau&& bau)
{
    // Both catch branches end here. The record then looks like an ordinary refusal: the status is
    // not 0, and the null Wert matches no cell, so no field gets the focus.
    auto fehler = [&](const QString& klasse, const QString& text) {
        rec.Status = 2;
        rec.Wert = nullptr;
        rec.Meldung = zeilen(Format(Translate(QString::fromUtf8(MeldungTBauFehler)), {klasse, text}));
        WriteLog(QStringLiteral("KalkDach: ") + klasse + QStringLiteral(": ") + text, llFehler);
        return false;
    };
    try {
        bau();
        return true;
    } catch (const Exception& e) {
        return fehler(e.ClassName(), e.Message());
    } catch (const std::exception& e) {
        return fehler(QStringLiteral("Exception"), QString::fromLocal8Bit(e.what()));
    }
}

// False for check boxes and unknown names as well. Calculators are also called with a button's
// name or an empty sender, and this test keeps those from being formatted or compared as numbers.
bool istTextfeld(const QString& feld)
{
    const TEingabeFeldDef* f = FindeEingabeFeld(feld);
    return f && !f->Checkbox;
}

// Below, with the verge rules.
bool istOrtgangUeberstand(const QString& feld);

// The handlers of these fields compare the text before any formatting, so editenter must store it
// unformatted for them.
bool istSchnittfeld(const QString& feld)
{
    static const QStringList s = {"edwh1", "edfh", "edwh2", "edgb", "edgb1", "edgb2"};
    return s.contains(feld);
}

// The class and type number of each house page.
std::unique_ptr<TStandardDach> neuesGebaeude(int seite)
{
    std::unique_ptr<TStandardDach> d;
    switch (seite) {
    case 0: d = std::make_unique<TPultDach>(); break;
    case 1: d = std::make_unique<TSattelDach>(); break;
    case 2: d = std::make_unique<TWalmDach>(); break;
    case 3: d = std::make_unique<TKrueppelWalmDach>(); break;
    case 4: d = std::make_unique<TZeltDach>(); break;
    case 5: d = std::make_unique<TTurmDach>(); break;
    case 6: d = std::make_unique<TMansarddachTyp1>(); break;
    case 7: d = std::make_unique<TMansarddachTyp2>(); break;
    case 8: d = std::make_unique<TWinkelbau>(); break;
    case 9: d = std::make_unique<T3GiebelBau>(); break;
    case 10: d = std::make_unique<TTBau>(); break;
    // Stands for page 11. The roof calculators pass 0 to 11 only, so no other page ends up here.
    default: d = std::make_unique<TTonnendach>(); break;
    }
    d->Typnummer = TypnummerFuerSeite(seite);
    return d;
}

// The preview building in a temporary current project for the time of the
// pitch checks; the building is taken out again and the previous project is
// current again on every path out.
TProjekt* vorVorschauProjekt = nullptr;

// Puts an existing building into an empty project for one scope without taking ownership of it.
// Scopes may nest: the outermost one remembers the user's project and forgets it again, inner ones
// leave that note alone.
class TemporaeresProjekt {
public:
    explicit TemporaeresProjekt(TDach& dach) : m_dach(dach)
    {
        // The user's project, for the checks that read its layers.
        if (!vorVorschauProjekt)
            vorVorschauProjekt = AktuellesProjekt;
        AktuellesProjekt = m_projekt.get();
        m_projekt->Add(&m_dach);
        m_projekt->Refresh();
    }
    ~TemporaeresProjekt()
    {
        // The building must be taken out before m_projekt is destroyed, since it belongs to the
        // preview and outlives this project.
        m_projekt->Extract(&m_dach);
        if (m_aussen)
            vorVorschauProjekt = nullptr;
    }
    TemporaeresProjekt(const TemporaeresProjekt&) = delete;
    TemporaeresProjekt& operator=(const TemporaeresProjekt&) = delete;

private:
    // Declared first: restored after the temporary project is gone.
    ScopedChange<TProjekt*> m_aktuell{AktuellesProjekt};
    std::unique_ptr<TProjekt> m_projekt = std::make_unique<TProjekt>();
    TDach& m_dach;
    // Evaluated before the constructor body sets vorVorschauProjekt, so it tells whether this is
    // the outermost scope. Set inside the body after that, it would come out false for the
    // outermost one too.
    bool m_aussen = vorVorschauProjekt == nullptr;
};

// Faces of a barrel roof or a curved dormer take no covering of their own.
void optionNullAus(TDach& dach)
{
    for (TFlaeche* f : FlaechenIn(dach))
        f->SetOption0(false);
}

// Counts faces only, from 0, skipping other children. Too high a position, or the -1 used for
// checks that search by name, gives null.
TFlaeche* flaecheAnPosition(TDach& dach, int position)
{
    int n = 0;
    for (int i = 0; i < dach.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach.Child(i)))
            if (n++ == position)
                return f;
    return nullptr;
}

double minX(TFlaeche& f)
{
    // A face without points keeps the largest double and therefore never counts as further left
    // than a face with points.
    double m = std::numeric_limits<double>::max();
    for (int i = 0; i < f.Count(); ++i)
        if (TPunkt* p = f.GetPunkt(i))
            m = std::min(m, p->X);
    return m;
}

} // namespace

QString FeldZahl(double wert)
{
    // The three decimals are also what makes two texts comparable: editenter and editexit both go
    // through here, so "0,5" and "0,500" count as unchanged.
    return Format(QStringLiteral("%.3f"), {wert});
}

// One run's cells, in the order of the parameter array, with the field
// each was read from, and the pitch checks after a good build.
struct TDachrechner::Lauf {
    struct Zelle {
        QString Feld;
        // The builder gets the address of this number, and baue compares addresses to find the
        // field to focus. Zellen must therefore not grow once the addresses have been collected.
        double Wert;
    };
    struct Pruefung {
        const char* Flaeche; // translated before the lookup; null: by position
        int Position;
        const char* Feld;
        const char* Knopf;
        // When set, it takes precedence over Flaeche and Position and picks the face itself.
        std::function<TFlaeche*(TDach&)> Suche = {};
    };
    // What happens after a refused build: stop, go on only if the builder named one of the cells
    // as the cause, or go on in any case. Going on means that checks and redraw still run.
    enum TNachFehler { Stopp, WeiterBeiZelle, Weiter };

    std::vector<Zelle> Zellen;
    // Cells the builder gets derived from other fields: the building keeps
    // the page's own value there, so that the page shows it again when the
    // building is edited.
    std::vector<std::pair<size_t, double>> Seitenwerte;
    std::vector<Pruefung> Pruefungen;
    int AusmittelbarSetzen = -1; // -1 unchanged, 0 false, 1 true
    // With this set, Ausmittelbar is left alone before the build and assigned only once it has
    // succeeded.
    bool AusmittelbarNurBeiErfolg = false;
    TNachFehler NachFehler = Stopp;
    // The building passes through a temporary project first and is out of it again when the checks
    // run, instead of being checked inside it.
    bool ProjektVorPruefungen = false;
    bool OhneProjekt = false;

    void Feld(const TDachrechner& r, const char* name) { Zellen.push_back({QString::fromLatin1(name), r.wert(name)}); }
    void Felder(const TDachrechner& r, std::initializer_list<const char*> namen)
    {
        for (const char* n : namen)
            Feld(r, n);
    }
};

// The flag is held as a pointer, so a calculator reads the global setting as it is at the time of
// the run, and the pointer can be aimed at another flag.
TDachrechner::TDachrechner(TEingabeFelder& felder) : EingabeDachneigungenFlag(&EingabeDachneigungen), F(felder) {}

TDachrechner::~TDachrechner() = default;

double TDachrechner::wert(const QString& feld) const
{
    // Reads the page anew on each call. A value derived and written by setzeZahl is therefore seen
    // by the next wert, rounded to three decimals.
    return StrToFloatAny(F.Text(feld));
}

void TDachrechner::setzeZahl(const QString& feld, double v)
{
    // An infinite or undefined result leaves the field as it is. The formulas below rely on this:
    // a division by 0 or a tangent of 0 in the divisor does not reach the page.
    if (std::isfinite(v))
        F.SetText(feld, FeldZahl(v));
}

void TDachrechner::meldung(const char* text) const
{
    JournalShowMessage(zeilen(Translate(QString::fromUtf8(text))));
}

// --- field entry ------------------------------------------------------------------

void TDachrechner::editenter(const QString& feld)
{
    // Must run when a field is entered, before its text can change; unveraendert compares with
    // what is stored here.
    if (!istTextfeld(feld))
        return;
    // The section calculation compares the raw text.
    EingangsWert = istSchnittfeld(feld) ? F.Text(feld) : FeldZahl(wert(feld));
}

void TDachrechner::editexit(const QString& feld)
{
    if (!istTextfeld(feld))
        return;
    // An empty field becomes zero with three decimals, other text its number in the same form.
    // Calculators do this before asking unveraendert, which compares plain texts.
    const QString text = F.Text(feld);
    F.SetText(feld, text.isEmpty() ? FeldZahl(0) : FeldZahl(StrToFloatAny(text)));
}

// Gives the character to insert, or a null character to swallow the key. Point and comma both
// become the system's separator, and a second separator is refused: with a comma as separator, "."
// typed after "1" gives "," but after "1,5" gives nothing. There is no minus sign among the
// accepted keys.
QChar TDachrechner::lKeyPress(const QString& text, QChar taste)
{
    const QChar trenner = DefaultFormatSettings().DecimalSeparator;
    if (taste == QLatin1Char(',') || taste == QLatin1Char('.'))
        taste = trenner;
    if (taste == trenner && text.contains(trenner))
        return {};
    if (taste == QLatin1Char('\b') || taste == QLatin1Char(',') || (taste >= QLatin1Char('0') && taste <= QLatin1Char('9'))
        || taste == trenner)
        return taste;
    return {};
}

// A sender that is no text field, such as a button or an empty name, counts as changed, so those
// calls always calculate.
bool TDachrechner::unveraendert(const QString& sender)
{
    return istTextfeld(sender) && F.Text(sender) == EingangsWert;
}

// Carries the first value typed over to sister fields that still read 0, and never overwrites one
// that holds another number. A sister deliberately set to 0 is filled again the next time.
void TDachrechner::kopiereInLeere(const QString& erstes, std::initializer_list<const char*> schwestern)
{
    const QString text = F.Text(erstes);
    for (const char* s : schwestern)
        if (wert(s) == 0)
            F.SetText(s, text);
}

// Entry point for leaving a field. Unknown fields and fields without a handler name do nothing.
// Whether an overhang was typed has to be found out before the handler runs, because the handler
// may rewrite the text.
void TDachrechner::Verlassen(const QString& feld)
{
    int seite = -1;
    const TEingabeFeldDef* def = FindeEingabeFeld(feld, &seite);
    if (!def || !*def->Verlassen)
        return;
    const QString handler = QString::fromLatin1(def->Verlassen);
    // A verge overhang typed in a field whose own leave fits nothing is kept
    // from the fitting that the page's length runs (the verge rules keep
    // what is typed into their own fields themselves).
    const bool getippt = istTextfeld(feld) && FeldZahl(wert(feld)) != EingangsWert && istOrtgangUeberstand(feld)
                         && !istOrtgangHandler(handler);
    rufe(handler, feld, seite);
    // Stored only after the handler has run: by then editexit has brought the text to three
    // decimals, and ueberstandFest later compares the exact text.
    if (getippt)
        merkeUeberstand(feld);
}

// Finds the handler by name in a fixed order: direct methods first, then verge rules, then the
// generic names, then those with small checks of their own. A name that fits nowhere simply runs
// the page's calculator. A new handler that begins with "berech", "w1" or "w2" would be caught by
// those prefixes unless it is added to the table.
void TDachrechner::rufe(const QString& h, const QString& feld, int seite)
{
    using Handler = void (TDachrechner::*)(const QString&);
    // The leave of th shares the method of the rafter length, so a new eaves height also
    // recalculates ridge height and pitch from the rafter length that is kept.
    static const QHash<QString, Handler> handler = {
        {"eckenExit", &TDachrechner::eckenExit},
        {"tosExit", &TDachrechner::tosExit},
        {"togshExit", &TDachrechner::togshExit},
        {"splaengeExit", &TDachrechner::splaengeExit},
        {"thExit", &TDachrechner::splaengeExit},
        {"firsthExit", &TDachrechner::firsthExit},
        {"edgbExit", &TDachrechner::edgbExit},
        {"edgb1Exit", &TDachrechner::edgb1Exit},
        {"edgb2Exit", &TDachrechner::edgb2Exit},
        {"edwh1Exit", &TDachrechner::edwh1Exit},
        {"editexitSchleppgaubeNeigungsrechner", &TDachrechner::editexitSchleppgaubeNeigungsrechner},
        {"sgFreiBeweglichClick", &TDachrechner::sgFreiBeweglichClick},
    };
    if (const auto it = handler.constFind(h); it != handler.constEnd()) {
        (this->*it.value())(feld);
        return;
    }
    if (istOrtgangHandler(h)) {
        Ortgaenge(h, feld);
        return;
    }
    // "Traufe freischneiden" recalculates its page with the box as sender.
    if (h.startsWith(QLatin1String("berech")) || h.endsWith(QLatin1String("TraufeFreischneidenClick"))) {
        Berechne(seite, feld);
        return;
    }
    if (h == "tue1sattExit") {
        kopiereInLeere(feld, {"tue2satt"});
        berechsattel(feld);
    } else if (h == "th1sattExit") {
        kopiereInLeere(feld, {"th2satt"});
        berechsattel(feld);
    } else if (h == "neig1sattExit") {
        kopiereInLeere(feld, {"neig2satt"});
        berechsattel(feld);
    } else if (h == "tue1walmExit") {
        kopiereInLeere(feld, {"tue2walm", "tue3walm", "tue4walm"});
        berechwalm(feld);
    } else if (h == "neig1walmExit") {
        kopiereInLeere(feld, {"neig2walm", "neig3walm", "neig4walm"});
        berechwalm(feld);
    } else if (h == "tue1kwalmExit") {
        kopiereInLeere(feld, {"tue2kwalm", "tue3kwalm", "tue4kwalm"});
        berechkwalm(feld);
    } else if (h == "th1kwalmExit") {
        if (wert("th2kwalm") == 0) {
            F.SetText("th3kwalm", F.Text("th1kwalm"));
        } else if (wert("th2kwalm") < wert("th1kwalm")) {
            // A refused eaves height puts the focus back and returns before the calculator, so the
            // last preview stays on the page.
            meldung(MeldungTraufhoehe);
            F.Fokus(feld);
            return;
        }
        berechkwalm(feld);
    } else if (h == "th2kwalmExit") {
        if (wert("th2kwalm") < wert("th1kwalm")) {
            meldung(MeldungTraufhoehe);
            F.Fokus(feld);
            return;
        }
        berechkwalm(feld);
    } else if (h == "neigturmExit") {
        berechturm(feld);
    } else if (h.startsWith(QLatin1String("w1")) || h.startsWith(QLatin1String("w2"))) {
        // The converted text is a temporary that lives until the end of this call.
        // winkelbauPruefung may read the pointer during the call but must not keep it.
        winkelbauPruefung(feld, h.startsWith(QLatin1String("w1")) ? 1 : 2, h.toLatin1().constData());
    } else {
        // Handlers without derived values of their own run the page's calculator.
        Berechne(seite, feld);
    }
}

// Serves both corner-building pages, whose fields differ only in the prefix w1 or w2. A failed
// check shows its message and asks for the focus, but does not end the method: the page is
// calculated afterwards in either case.
void TDachrechner::winkelbauPruefung(const QString& sender, int typ, const char* handler)
{
    const QString p = typ == 1 ? QStringLiteral("w1") : QStringLiteral("w2");
    auto n = [&](const char* rest) { return p + QLatin1String(rest); };
    auto pruefe = [&](bool fehler, const char* text) {
        if (fehler) {
            meldung(text);
            F.Fokus(sender);
        }
    };
    auto kopiere = [&](std::initializer_list<const char*> rest) {
        const QString text = F.Text(sender);
        // As in kopiereInLeere, only fields that read 0 are filled.
        for (const char* r : rest)
            if (wert(n(r)) == 0)
                F.SetText(n(r), text);
    };
    // Cuts off the prefix, so "w1neigExit" and "w2neigExit" both become "neigExit" and share one
    // branch.
    const QString h = QString::fromLatin1(handler).mid(2);
    const double v = wert(sender);
    if (h == "bwExit" && sender == n("bw"))
        pruefe(v >= wert(n("lss")), MeldungBreiteW);
    else if (h == "bsExit" && sender == n("bs"))
        pruefe(v >= wert(n("lsw")), MeldungBreiteS);
    else if (h == "laengeExit" && (sender == n("lsw") || sender == n("lss")))
        pruefe(v <= 0, MeldungLaenge);
    else if (h == "neigExit") {
        pruefe(v <= 0 || v > 90, MeldungNeigung);
        // Only the first pitch field is passed on to the others; the first overhang field below
        // works the same way.
        if (sender == n("nlw"))
            kopiere({"nls", "nsw", "nss", "nww", "nws"});
    } else if (h == "uebExit") {
        pruefe(v < 0, MeldungUeberstand);
        if (sender == n("uelw"))
            kopiere({"uels", "uesw", "uess", "ueww", "uews"});
    }
    if (typ == 1)
        berechwink(sender);
    else
        berechwink2Giebel(sender);
}

// Run when a page appears. Clearing EingangsWert makes the first calculation go through although
// nobody typed anything, and SchnittSpiegeln lets the next wall height be copied to the other side
// once more.
void TDachrechner::SeiteGezeigt(int seite)
{
    EingangsWert.clear();
    SchnittSpiegeln = true;
    if (!SeiteRechnet(seite))
        return;
    const TEingabeSeiteDef& s = EingabeSeite(seite);
    rufe(QString::fromLatin1(s.ErsterLauf), QString::fromLatin1(s.ErstesFeld), seite);
}

// --- the common run ---------------------------------------------------------------

void TDachrechner::baue(int seite, Lauf& lauf)
{
    // Common build of the house pages. First the cells are tested, and a value that is not finite
    // ends the run with the previous preview still in place. Then a new building replaces the old
    // one, is calculated, gets the page's own values back, and is checked and drawn.
    TVorschauObjekt& v = m_vorschau.at(size_t(seite));
    for (const Lauf::Zelle& z : lauf.Zellen)
        if (!std::isfinite(z.Wert)) {
            meldung(MeldungUngueltig);
            F.Fokus(z.Feld);
            return;
        }
    v.Dach = neuesGebaeude(seite);
    // Stays false until the build has succeeded. After a refusal Dach holds the new, unfinished
    // building, so users of the preview have to look at this flag and not only at the pointer.
    v.Gebaut = false;
    TStandardDach& dach = *v.Dach;
    if (lauf.AusmittelbarSetzen >= 0 && !lauf.AusmittelbarNurBeiErfolg)
        dach.Ausmittelbar = lauf.AusmittelbarSetzen == 1;

    TWerteArray werte;
    // Goes through the cells by reference: a copy would give the builder the address of a loop
    // variable, and the comparison with rec.Wert further down would never match.
    for (Lauf::Zelle& z : lauf.Zellen)
        werte.push_back(&z.Wert);
    TStandardDachKalkRec rec;
    if (!gebautOhneAusnahme(rec, [&] { dach.KalkDach(rec, werte); })) {
        JournalMessageDlg(rec.Meldung, TMsgDlgType::mtError, mbOK);
        return;
    }
    // Done after KalkDach, so that it overwrites the converted heights the build was given. The
    // size test skips entries that the building does not have.
    for (auto [index, wert] : lauf.Seitenwerte)
        if (index < dach.WerteArray.size())
            dach.WerteArray[index] = wert;
    if (rec.Status != 0) {
        JournalMessageDlg(rec.Meldung, TMsgDlgType::mtError, mbOK);
        bool inZelle = false;
        for (const Lauf::Zelle& z : lauf.Zellen)
            if (rec.Wert == &z.Wert) {
                F.Fokus(z.Feld);
                inZelle = true;
            }
        // Stopp is the preset. The first mansard page goes on only if a cell was named, the second
        // one in any case; their checks and redraw then run with Gebaut still false.
        if (lauf.NachFehler == Lauf::Stopp || (lauf.NachFehler == Lauf::WeiterBeiZelle && !inZelle))
            return;
    } else {
        v.Gebaut = true;
        if (lauf.AusmittelbarSetzen >= 0)
            dach.Ausmittelbar = lauf.AusmittelbarSetzen == 1;
    }

    if (!lauf.OhneProjekt) {
        auto pruefen = [&] {
            if (!RegeldachneigungPruefen)
                return;
            for (const Lauf::Pruefung& p : lauf.Pruefungen) {
                // A face that is not found is passed on as null. The hook is still called and has
                // to cope with that.
                TFlaeche* f = p.Suche ? p.Suche(dach)
                              : p.Flaeche ? dach.FindFlaeche(Translate(QString::fromUtf8(p.Flaeche)), false)
                                          : flaecheAnPosition(dach, p.Position);
                RegeldachneigungPruefen(QString::fromLatin1(p.Feld), f, QString::fromLatin1(p.Knopf));
            }
        };
        // The inner braces end the temporary project at once: the building is added, refreshed and
        // taken out again, and the previous project is current when the checks start.
        if (lauf.ProjektVorPruefungen) {
            { const TemporaeresProjekt temp(dach); }
            pruefen();
        } else {
            const TemporaeresProjekt temp(dach);
            pruefen();
        }
    }
    if (VorschauNeuZeichnen)
        VorschauNeuZeichnen(seite);
}

// Maps a page number to its calculator. True means that the page has one, not that the build
// succeeded; there is no page 12 in this list.
bool TDachrechner::Berechne(int seite, const QString& sender)
{
    switch (seite) {
    case 0: berechpult(sender); return true;
    case 1: berechsattel(sender); return true;
    case 2: berechwalm(sender); return true;
    case 3: berechkwalm(sender); return true;
    case 4: berechzelt(sender); return true;
    case 5: berechturm(sender); return true;
    case 6: berechmanstyp1(sender); return true;
    case 7: berechmanstyp2(sender); return true;
    case 8: berechwink(sender); return true;
    case 9: berechwink2Giebel(sender); return true;
    case 10: berechtbau(sender); return true;
    case 11: berechtod(sender); return true;
    case 13: berechsg(sender); return true;
    case 14: berechsag(sender); return true;
    case 15: berechwg(sender); return true;
    case 16: berechkwg(sender); return true;
    case 17: berechspg(sender); return true;
    case 18: berechtg(sender); return true;
    case 19: berechtog(sender); return true;
    case 20: berechswg(sender); return true;
    case 21: berechfg(sender); return true;
    case 22: berechkamin(sender); return true;
    default: return false;
    }
}

// Calculates a house page afresh and gives the building only if that run completed. The clearing
// of EingangsWert matters: otherwise a text equal to the stored one would end the run early.
TStandardDach* TDachrechner::FuerEinfuegenBerechnen(int seite)
{
    if (seite < 0 || seite > 11)
        return nullptr;
    VorschauVerwerfen(seite);
    EingangsWert.clear();
    // The pages whose length field carries a check run it as the leave of that field.
    static const char* const pruefFeld[12] = {"l", "lsatt", nullptr, "lkwalm", nullptr, nullptr,
                                              "lu", nullptr, nullptr, nullptr, nullptr, nullptr};
    if (pruefFeld[seite])
        Verlassen(QString::fromLatin1(pruefFeld[seite]));
    else if (seite == 5)
        eckenExit(QString());
    else
        Berechne(seite, QString());
    const TVorschauObjekt& v = m_vorschau.at(size_t(seite));
    // The building stays owned by m_vorschau, and the next run of the page replaces it, so a
    // caller that wants to keep it has to copy it first.
    return v.Gebaut ? v.Dach.get() : nullptr;
}

// --- the calculators ---------------------------------------------------------------

void TDachrechner::berechpult(const QString& sender)
{
    // Ridge height and rafter length follow from the pitch. With b 8, both overhangs 0.5, th 3 and
    // 30° the run is 9, so firsth becomes 0.5774 * 9 + 3 = 8.196 and splaenge 9 / 0.8660 = 10.392.
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"l", "b", "ueol", "ueor", "uep", "tue", "th", "neig"});
    const double tiefe = wert("uep") + wert("tue") + wert("b");
    const double a = wert("neig") * Grad;
    setzeZahl("firsth", std::tan(a) * tiefe + wert("th"));
    setzeZahl("splaenge", tiefe / std::cos(a));
    // Here Ausmittelbar becomes false, but only after a successful build.
    lauf.AusmittelbarSetzen = 0;
    lauf.AusmittelbarNurBeiErfolg = true;
    lauf.Pruefungen = {{"Pultdach Dachfläche", -1, "neig", "BitBtn3"}};
    baue(0, lauf);
}

void TDachrechner::berechsattel(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"lsatt", "bsatt", "ueolsatt", "ueorsatt", "tue1satt", "tue2satt", "th1satt", "th2satt",
                        "neig1satt", "neig2satt"});
    // In this mode the two pitch fields hold rafter lengths, and the law of cosines turns them
    // into angles. Lengths 5 and 5 over a span of 8 give k = -0.28, a ridge angle of 106.26° and
    // 36.87° on each side. Only the cells change; the page keeps the lengths.
    if (!*EingabeDachneigungenFlag) {
        const double s1 = wert("neig1satt"), s2 = wert("neig2satt");
        const double c = wert("tue1satt") + wert("tue2satt") + wert("bsatt");
        const double k = (s1 * s1 + s2 * s2 - c * c) / (2 * s1 * s2);
        // Two rafters that cannot meet over the span close no triangle.
        if (!(s1 > 0 && s2 > 0 && c > 0 && k > -1 && k < 1)) {
            meldung(MeldungSparrenlaengen);
            return;
        }
        const double gamma = std::acos(k) / Grad;
        const double p1 = std::asin(std::sin(gamma * Grad) * s2 / c) / Grad;
        // Cells 8 and 9 are the two pitches in the list above. Inserting a field before them means
        // changing these indices too.
        lauf.Zellen[8].Wert = p1;
        lauf.Zellen[9].Wert = 180 - gamma - p1;
    }
    lauf.AusmittelbarSetzen = 0;
    lauf.Pruefungen = {{"Satteldach Dachfläche hinten", -1, "neig1satt", "Button1"},
                       {"Satteldach Dachfläche vorne", -1, "neig2satt", "Button2"}};
    baue(1, lauf);
    TStandardDach* dach = VorschauDach(1);
    // From here on the section fields are filled from the finished building. GiebelschnittRechnen
    // switches this off, because there the section fields are the source and would be overwritten
    // while in use.
    if (!SattelfelderNachfuehren || !dach || !m_vorschau[1].Gebaut)
        return;
    auto flaeche = [&](const char* name) { return dach->FindFlaeche(Translate(QString::fromUtf8(name)), false); };
    auto wandhoehe = [&](const char* wand, const char* feld) {
        TFlaeche* f = flaeche(wand);
        if (f && f->GetPunkt(0) && f->GetPunkt(1))
            setzeZahl(feld, f->GetPunkt(1)->Distance(f->GetPunkt(0)));
    };
    wandhoehe("Satteldach Wand hinten", "edwh1");
    wandhoehe("Satteldach Wand vorne", "edwh2");
    if (TFlaeche* vorne = flaeche("Satteldach Dachfläche vorne"); vorne && vorne->GetPunkt(1)) {
        setzeZahl("edfh", vorne->GetPunkt(1)->Z);
        setzeZahl("edgb2", vorne->GetPunkt(1)->Y);
    }
    // The order counts: edgb is set first, then edgb1 is what is left of it after edgb2, so both
    // parts add up to the width of the page.
    F.SetText("edgb", F.Text("bsatt"));
    setzeZahl("edgb1", wert("edgb") - wert("edgb2"));
    if (TFlaeche* f = flaeche("Satteldach Dachfläche hinten"))
        setzeZahl("lbSl1", f->GetSparrenlaenge());
    if (TFlaeche* f = flaeche("Satteldach Dachfläche vorne"))
        setzeZahl("lbSL2", f->GetSparrenlaenge());
}

void TDachrechner::berechwalm(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"lwalm", "bwalm", "tue1walm", "tue2walm", "tue3walm", "tue4walm", "thwalm", "neig1walm",
                        "neig2walm", "neig3walm", "neig4walm"});
    lauf.Pruefungen = {{"Walmdach Dachfläche hinten", -1, "neig1walm", "Button4"},
                       {"Walmdach Dachfläche rechts", -1, "neig2walm", "Button5"},
                       {"Walmdach Dachfläche vorne", -1, "neig3walm", "Button6"},
                       {"Walmdach Dachfläche links", -1, "neig4walm", "Button7"}};
    baue(2, lauf);
}

void TDachrechner::berechkwalm(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"lkwalm", "bkwalm", "tue1kwalm", "tue2kwalm", "tue3kwalm", "tue4kwalm", "th1kwalm",
                        "th2kwalm", "th3kwalm", "th4kwalm", "neig1kwalm", "neig2kwalm", "neig3kwalm", "neig4kwalm"});
    lauf.Pruefungen = {{"Krüppelwalmdach Dachfläche hinten", -1, "neig1kwalm", "Button8"},
                       {"Krüppelwalmdach Walmfläche rechts", -1, "neig2kwalm", "Button9"},
                       {"Krüppelwalmdach Dachfläche vorne", -1, "neig3kwalm", "Button10"},
                       {"Krüppelwalmdach Walmfläche links", -1, "neig4kwalm", "Button11"}};
    baue(3, lauf);
}

void TDachrechner::berechzelt(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"lzelt", "tue1zelt", "Thzelt", "neig1zelt"});
    // The face has no name to look up here, so the first face of the building is checked.
    lauf.Pruefungen = {{nullptr, 0, "neig1zelt", "Button12"}};
    baue(4, lauf);
}

void TDachrechner::berechturm(const QString& sender)
{
    // There is no editexit in this method, so the text is compared as it stands. eckenExit relies
    // on that when it calls with "kante" as sender.
    if (unveraendert(sender))
        return;
    const double n = std::nearbyint(wert("ecken"));
    if (n >= 1) {
        // Half the angle of one side, seen from the centre. For 6 corners it is 30°: an edge of 2
        // gives an inner radius of 1 / tan 30° = 1.732 and an outer one of 1 / sin 30° = 2. The
        // sender decides which of the three sizes leads and which two follow; fewer than 1 corner
        // derives nothing.
        const double a = 360.0 / n * 0.5 * Grad;
        const double kante = wert("kante"), ar = wert("aradius"), ir = wert("iradius");
        if ((sender == "kante" || sender == "neigturm" || sender == "tueturm" || sender == "thturm") && kante > 0) {
            setzeZahl("iradius", kante * 0.5 / std::tan(a));
            setzeZahl("aradius", kante * 0.5 / std::sin(a));
        } else if (sender == "aradius" && ar > 0) {
            setzeZahl("kante", 2 * std::sin(a) * ar);
            setzeZahl("iradius", std::cos(a) * ar);
        } else if (sender == "iradius" && ir > 0) {
            setzeZahl("kante", std::tan(a) * 2 * ir);
            setzeZahl("aradius", ir / std::cos(a));
        }
    }
    Lauf lauf;
    // The rounded count is used in place of the field's text. iradius is read after the block
    // above may have rewritten it.
    lauf.Zellen.push_back({QStringLiteral("ecken"), n});
    lauf.Felder(*this, {"tueturm", "thturm", "neigturm", "iradius"});
    lauf.Pruefungen = {{nullptr, 0, "neigturm", "Button13"}};
    baue(5, lauf);
}

// The field names of one mansard page in the places of the type I names.
struct TMansardFelder {
    const char *neiglu, *neigsu, *traufhoehek, *splum1, *lo, *bo, *lu, *bu, *uel, *ues;
};

namespace {
const TMansardFelder Mansard1{"neiglu", "neigsu", "traufhoehek", "splum1", "lo", "bo", "lu", "bu", "uel", "ues"};
const TMansardFelder Mansard2{"mneiglu", "mneigsu", "mtraufhoehek", "splu", "mol", "mob", "mlu", "mbu", "muel", "mues"};
} // namespace

namespace {
// The page holds the rise from the eaves to the kink (its rafter-length
// and kink-width helpers use it so); the builder takes the kink's height.
void kinkHoehe(TDachrechner::Lauf& lauf, bool mitObererTraufe)
{
    // The page's value has to be saved before the conversion at the end changes the same cell. The
    // indices 4, 5 and 8 are places in the cell lists of the two mansard calculators, so those
    // lists must not be reordered alone.
    lauf.Seitenwerte.emplace_back(5, lauf.Zellen[5].Wert);
    // Likewise kind 2's upper eaves: the page gives its height above the kink.
    if (mitObererTraufe)
        lauf.Seitenwerte.emplace_back(8, lauf.Zellen[8].Wert);
    MansardHoehenVonSeite(lauf.Zellen[4].Wert, lauf.Zellen[5].Wert, mitObererTraufe ? &lauf.Zellen[8].Wert : nullptr);
}
} // namespace

// The lower pitch of the short side never stays below that of the long
// side; then the kink helpers follow the sender. Gives the run's sender.
QString TDachrechner::mansardSchritte(const QString& sender, const TMansardFelder& m,
                                      void (TDachrechner::*rechner)(const QString&))
{
    // The pitch just typed wins. Typing 65 for the long side while the short one has 50 raises the
    // short side to 65; typing 50 for the short side while the long one has 65 lowers the long
    // side to 50. The nested call cannot go on without end, because both pitches are equal by then
    // and the test for less fails.
    QString s = sender;
    if (s == m.neiglu && wert(m.neigsu) < wert(m.neiglu)) {
        F.SetText(m.neigsu, F.Text(m.neiglu));
        (this->*rechner)(m.neigsu);
        s = m.neigsu;
    }
    if (s == m.neigsu && wert(m.neigsu) < wert(m.neiglu)) {
        F.SetText(m.neiglu, F.Text(m.neigsu));
        (this->*rechner)(m.neiglu);
        s = m.neiglu;
    }
    // With 65° and a kink rise of 2.8 the lower rafter is 2.8 / sin 65° = 3.089. If the sender is
    // an upper width, its pitch is calculated from the width instead, and the upper widths are
    // then derived again below.
    const double a = wert(m.neiglu) * Grad;
    const double k = wert(m.traufhoehek);
    if (s == m.traufhoehek)
        setzeZahl(m.splum1, k / std::sin(a));
    else if (s == m.splum1)
        setzeZahl(m.traufhoehek, wert(m.splum1) * std::sin(a));
    else if (s == m.lo)
        setzeZahl(m.neigsu, std::atan(k / ((2 * wert(m.ues) + wert(m.lu) - wert(m.lo)) / 2)) / Grad);
    else if (s == m.bo)
        setzeZahl(m.neiglu, std::atan(k / ((2 * wert(m.uel) + wert(m.bu) - wert(m.bo)) / 2)) / Grad);
    // A vertical side is recognised by its formatted text and takes the lower width unchanged.
    // Otherwise the kink moves inwards: width 10, overhang 0.2, rise 2.8 and 65° give 0.4 + 10 -
    // 5.6 / 2.1445 = 7.789.
    if (F.Text(m.neiglu) == QLatin1String("90,000"))
        F.SetText(m.bo, F.Text(m.bu));
    else
        setzeZahl(m.bo, 2 * wert(m.uel) + wert(m.bu) - 2 * wert(m.traufhoehek) / std::tan(wert(m.neiglu) * Grad));
    if (F.Text(m.neigsu) == QLatin1String("90,000"))
        F.SetText(m.lo, F.Text(m.lu));
    else
        setzeZahl(m.lo, 2 * wert(m.ues) + wert(m.lu) - 2 * wert(m.traufhoehek) / std::tan(wert(m.neigsu) * Grad));
    return s;
}

void TDachrechner::berechmanstyp1(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    // Must come before the cells are read, since it may change pitches, widths and the kink rise
    // on the page.
    mansardSchritte(sender, Mansard1, &TDachrechner::berechmanstyp1);
    Lauf lauf;
    lauf.Felder(*this, {"lu", "bu", "uel", "ues", "traufhoehe", "traufhoehek", "neiglu", "neigsu", "neiglo", "neigso"});
    kinkHoehe(lauf, false);
    lauf.AusmittelbarSetzen = 0;
    lauf.NachFehler = Lauf::WeiterBeiZelle;
    lauf.Pruefungen = {{"Dachfläche hinten unten", -1, "neiglu", "Button14"},
                       {"Dachfläche hinten oben", -1, "neiglo", "Button16"},
                       {"Dachfläche rechts unten", -1, "neigsu", "Button15"},
                       {"Dachfläche rechts oben", -1, "neigso", "Button17"}};
    baue(6, lauf);
}

void TDachrechner::berechmanstyp2(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    mansardSchritte(sender, Mansard2, &TDachrechner::berechmanstyp2);
    Lauf lauf;
    lauf.Felder(*this, {"mlu", "mbu", "muel", "mues", "mtraufhoehe", "mtraufhoehek", "mueol", "mueos", "shoehe",
                        "mneiglu", "mneigsu", "mneiglo", "mneigso"});
    // The second mansard kind has an upper eaves height in cell 8 that needs the same conversion.
    kinkHoehe(lauf, true);
    lauf.AusmittelbarSetzen = 0;
    lauf.NachFehler = Lauf::Weiter;
    lauf.Pruefungen = {{"Dachfläche hinten unten", -1, "mneiglu", "Button18"},
                       {"Dachfläche hinten oben", -1, "mneiglo", "Button20"},
                       {"Dachfläche rechts unten", -1, "mneigsu", "Button19"},
                       {"Dachfläche rechts oben", -1, "mneigso", "Button21"}};
    baue(7, lauf);
}

void TDachrechner::berechwink(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"w1lsw", "w1lss", "w1bw", "w1bs", "w1uelw", "w1uels", "w1uesw", "w1uess", "w1ueww", "w1uews",
                        "w1th", "w1nlw", "w1nls", "w1nsw", "w1nss", "w1nww", "w1nws"});
    lauf.Pruefungen = {{"Winkelbau DF hinten", -1, "w1nlw", "Button22"}, {"Winkelbau DF rechts", -1, "w1nls", "Button25"},
                       {"Winkelbau DF vorne", -1, "w1nsw", "Button23"},  {"Winkelbau DF links", -1, "w1nss", "Button26"},
                       {"Winkelbau WF links", -1, "w1nww", "Button24"},  {"Winkelbau WF vorne", -1, "w1nws", "Button27"}};
    baue(8, lauf);
}

void TDachrechner::berechwink2(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"w2lsw", "w2lss", "w2bw", "w2bs", "w2uelw", "w2uels", "w2uesw", "w2uess", "w2ueww", "w2uews",
                        "w2th", "w2ths", "w2nlw", "w2nls", "w2nsw", "w2nss", "w2nww", "w2nws"});
    lauf.AusmittelbarSetzen = 0;
    // The checks of this page run after the temporary project is gone.
    lauf.ProjektVorPruefungen = true;
    // Of the front faces the leftmost one (first on ties).
    auto vorneLinks = [](TDach& dach) -> TFlaeche* {
        const QString name = Translate(QStringLiteral("Winkelbau Typ II DF vorne"));
        TFlaeche* best = nullptr;
        for (int i = 0; i < dach.Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(dach.Child(i)); f && f->Name == name)
                if (!best || minX(*f) < minX(*best))
                    best = f;
        return best;
    };
    // The third entry has no name and position -1, so its face comes from vorneLinks alone.
    lauf.Pruefungen = {{"Winkelbau Typ II DF hinten", -1, "w2nlw", "Button28"},
                       {"Winkelbau Typ II DF rechts", -1, "w2nls", "Button31"},
                       {nullptr, -1, "w2nsw", "Button29", vorneLinks},
                       {"Winkelbau Typ II DF links unten", -1, "w2nss", "Button32"},
                       {"Winkelbau Typ II DF links", -1, "w2nww", "Button30"},
                       {"Winkelbau Typ II DF unten", -1, "w2nws", "Button33"}};
    baue(9, lauf);
}

void TDachrechner::berechwink2Giebel(const QString& sender)
{
    // A pitch of 90° in w2nww means a vertical end there, so the verge can be fitted. This has to
    // happen before berechwink2 reads the overhangs into its cells.
    if (IsEqual(wert("w2nww"), 90) && OrtgaengeOptimieren)
        OrtgaengeOptimieren("w2nlw", "w2uels", "w2ueww", "w2lsw", true, true, true);
    berechwink2(sender);
}

void TDachrechner::berechtbau(const QString& sender)
{
    // baue already turns exceptions of the build itself into a message; this outer block catches
    // those from the steps around it, such as refreshing the temporary project or the checks.
    try {
        editexit(sender);
        if (unveraendert(sender))
            return;
        // A pitch of 90° or more on either main slope is refused before anything is built, and the
        // old preview stays.
        for (const char* n : {"tbn1w", "tbn1s"})
            if (wert(n) >= 90) {
                meldung(MeldungTBauNeigung);
                F.Fokus(n);
                return;
            }
        Lauf lauf;
        lauf.Felder(*this, {"tblw", "tbbw", "tbls", "tbbs", "tbue1w", "tbue2w", "tbue1s", "tbue2s", "tbth", "tbtha",
                            "tbn1w", "tbn2w", "tbn1s", "tbn2s", "tbal"});
        lauf.AusmittelbarSetzen = 1;
        // The wing's hip side is judged on the wing's own hip face.
        auto anbauWalm = [](TDach& dach) -> TFlaeche* {
            QStringList namen;
            for (const char* n : {"T-Bau WF Anbau links", "T-Bau WF Anbau hinten", "T-Bau WF Anbau rechts",
                                  "T-Bau WF Anbau vorne"})
                namen << Translate(QString::fromUtf8(n));
            for (int i = 0; i < dach.Count(); ++i)
                if (auto* f = dynamic_cast<TFlaeche*>(dach.Child(i)); f && namen.contains(f->Name))
                    return f;
            return nullptr;
        };
        // The last entry takes the first face whose translated name is one of the four hip names;
        // without such a face the hook gets null.
        lauf.Pruefungen = {{"T-Bau DF hinten", -1, "tbn1w", "Button34"},
                           {"T-Bau WF links", -1, "tbn2w", "Button35"},
                           {"T-Bau DF Anbau rechts", -1, "tbn1s", "Button36"},
                           {nullptr, -1, "tbn2s", "Button37", anbauWalm}};
        baue(10, lauf);
    } catch (const Exception& e) {
        JournalMessageDlg(zeilen(Format(Translate(QString::fromUtf8(MeldungTBauFehler)), {e.ClassName(), e.Message()})),
                          TMsgDlgType::mtInformation, mbOK);
    } catch (const std::exception& e) {
        JournalMessageDlg(zeilen(Format(Translate(QString::fromUtf8(MeldungTBauFehler)),
                                        {QStringLiteral("Exception"), QString::fromLocal8Bit(e.what())})),
                          TMsgDlgType::mtInformation, mbOK);
    }
}

void TDachrechner::tosExit(const QString& sender)
{
    // The rise may be at most half the width: with tob 10 a tos of 5 is a semicircle and still
    // allowed, 6 is refused. After a refusal nothing is calculated.
    if (wert("tob") < 2 * wert("tos")) {
        meldung(MeldungStichTonne);
        F.Fokus(sender);
        return;
    }
    berechtod(sender);
}

void TDachrechner::berechtod(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    // Only a semicircle leaves toaus open for input. For other shapes the field is locked and set
    // to 0 before the cells are read, so a value left from earlier does not enter the build.
    const bool halbkreis = IsEqual(wert("tob") / wert("tos"), 2);
    F.SetEnabled("toaus", halbkreis);
    if (!halbkreis)
        F.SetText("toaus", FeldZahl(0));
    Lauf lauf;
    lauf.Felder(*this, {"tol", "tob", "toth", "tos", "toaus"});
    lauf.AusmittelbarSetzen = 1;
    lauf.OhneProjekt = true;
    baue(11, lauf);
    // Only a finished barrel is touched; after a refused build its faces are left alone.
    if (TStandardDach* dach = VorschauDach(11); dach && m_vorschau[11].Gebaut)
        optionNullAus(*dach);
}

void TDachrechner::eckenExit(const QString& sender)
{
    F.SetText(QStringLiteral("ecken"), FloatToStr(std::nearbyint(wert("ecken")))); // a count, no decimals
    // The radii follow the edge for the new count.
    (void)sender;
    berechturm(QStringLiteral("kante"));
}

void TDachrechner::togshExit(const QString& sender)
{
    // Same limit as for the barrel roof: togb 2 allows a togsh of up to 1.
    if (2 * wert("togsh") > wert("togb")) {
        meldung(MeldungStichGaube);
        F.Fokus(sender);
        return;
    }
    berechtog(sender);
}

// --- dormers and the chimney ----------------------------------------------------------

bool GaubeStillRechnen = false;
// Set to true where a silent run would otherwise have shown a message. No run here sets it back,
// so a caller has to clear it before a silent run to read a fresh result.
bool GaubeStillFehler = false;
bool SchleppgaubeOk = false;

namespace {

const char* const EinfuegeKnopf = "SpeedButton22";

// The sender's name doubles as the mode: this button means a build for placing, other senders mean
// a preview. It changes the flag passed to KalkDach, some view angles and one eaves height.
bool fuerEinfuegen(const QString& sender)
{
    return sender == QLatin1String(EinfuegeKnopf);
}

// The angles are global, so the last successful run decides the view for the next drawing.
void setzeSicht(qint32 alpha, qint32 beta, qint32 gamma)
{
    SichtAlpha = alpha;
    SichtBeta = beta;
    SichtGamma = gamma;
}

template <class T>
std::unique_ptr<TGaube> neueGaube()
{
    return std::make_unique<T>();
}

} // namespace

int GaubenTypnummerFuerSeite(int seite)
{
    if (seite >= 13 && seite <= 21)
        return 21 + seite; // SpeedButton34 to SpeedButton42
    return seite == 22 ? 32 : -1;
}

// What differs between the dormer kinds around the common run.
struct TDachrechner::GaubenLauf {
    // A plain function pointer to a factory; neueGaube supplies one for each dormer class, which
    // lets one routine build them all.
    std::unique_ptr<TGaube> (*Neu)();
    bool Still = false;       // honours GaubeStillRechnen
    bool Ausmittelbar = false;
    // Passes false as the third argument of KalkDach in each case, even when the sender is not the
    // insert button.
    bool ImmerOhneVorschau = false;
    bool MeldungUebersetzen = false;
    std::function<void()> Sicht = {};           // view angles on success
    std::function<void(TGaube&)> ImProjekt = {}; // after the temporary project's refresh
    std::function<void(TGaube&)> Danach = {};    // after the temporary project
};

// One access for both stores: pages 0 to 11 are buildings, pages 13 to 22 are dormers and the
// chimney, stored from index 0. Page 12 and numbers outside give null. The object may come from a
// refused build.
TDach* TDachrechner::VorschauObjekt(int seite) const
{
    if (seite >= 0 && seite <= 11)
        return VorschauDach(seite);
    if (seite >= 13 && seite <= 22)
        return m_gauben.at(size_t(seite - 13)).get();
    return nullptr;
}

void TDachrechner::SetzeVorschauGaube(int seite, std::unique_ptr<TDach> objekt)
{
    // Replaces the object only; the note whether the last run succeeded is not changed here.
    if (seite >= 13 && seite <= 22)
        m_gauben.at(size_t(seite - 13)) = std::move(objekt);
}

// Common build of the dormers. It differs from baue in that it can run silently, applies no pitch
// checks and returns on any refusal without drawing. The hooks in art run in a fixed order after
// success: view angles, work inside the temporary project, work after it.
void TDachrechner::baueGaube(int seite, Lauf& lauf, const GaubenLauf& art, const QString& sender)
{
    for (const Lauf::Zelle& z : lauf.Zellen)
        if (!std::isfinite(z.Wert)) {
            if (art.Still && GaubeStillRechnen) {
                GaubeStillFehler = true;
                return;
            }
            meldung(MeldungUngueltig);
            F.Fokus(z.Feld);
            return;
        }
    auto& slot = m_gauben.at(size_t(seite - 13));
    // Cleared before the new object is made, so that an exit on the way leaves the slot marked as
    // not built even though it already holds an object.
    m_gaubeGebaut.at(size_t(seite - 13)) = false;
    slot = art.Neu();
    auto& gaube = static_cast<TGaube&>(*slot);
    gaube.Typnummer = GaubenTypnummerFuerSeite(seite);
    // The page's name: a click on a roof face places this very object.
    gaube.Name = Translate(GaubennameFuerSeite(seite));
    gaube.Ausmittelbar = art.Ausmittelbar;
    TWerteArray werte;
    for (Lauf::Zelle& z : lauf.Zellen)
        werte.push_back(&z.Wert);
    TStandardDachKalkRec rec;
    const bool ohneAusnahme =
        gebautOhneAusnahme(rec, [&] { gaube.KalkDach(rec, werte, !art.ImmerOhneVorschau && !fuerEinfuegen(sender)); });
    // In a silent run an exception does not return here: it has set Status to 2, so the next block
    // records it in GaubeStillFehler.
    if (!ohneAusnahme && !(art.Still && GaubeStillRechnen)) {
        JournalMessageDlg(rec.Meldung, TMsgDlgType::mtError, mbOK);
        return;
    }
    if (rec.Status != 0) {
        if (art.Still && GaubeStillRechnen) {
            GaubeStillFehler = true;
            return;
        }
        JournalMessageDlg(art.MeldungUebersetzen ? Translate(rec.Meldung) : rec.Meldung, TMsgDlgType::mtError, mbOK);
        // Check-box cells have no field name and are passed over, so an error there shows its
        // message without moving the focus.
        for (const Lauf::Zelle& z : lauf.Zellen)
            if (rec.Wert == &z.Wert && !z.Feld.isEmpty()) {
                F.Fokus(z.Feld);
                break;
            }
        return;
    }
    m_gaubeGebaut.at(size_t(seite - 13)) = true;
    if (art.Sicht)
        art.Sicht();
    {
        // Even without a hook for it, the scope matters: its constructor adds the dormer to a
        // project and refreshes it.
        const TemporaeresProjekt temp(gaube);
        if (art.ImProjekt)
            art.ImProjekt(gaube);
    }
    if (art.Danach)
        art.Danach(gaube);
    if (VorschauNeuZeichnen)
        VorschauNeuZeichnen(seite);
}

namespace {
// A check box as a parameter: 1 checked, 0 not; it has no field to focus.
void flagge(TDachrechner::Lauf& lauf, const TEingabeFelder& f, const char* box)
{
    // The order of flagge and Felder calls is the order of the builder's parameters, so a box has
    // to be added at exactly its place.
    lauf.Zellen.push_back({QString(), f.Checked(QString::fromLatin1(box)) ? 1.0 : 0.0});
}
const auto SchraegeSicht = [] { setzeSicht(-90, -90, 45); };
} // namespace

void TDachrechner::berechsg(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"sgb", "sgueol", "sgueor", "sguet", "sgn", "sgabmw", "sgaust"});
    flagge(lauf, F, "sgFreiBeweglich");
    flagge(lauf, F, "sgTraufeFreischneiden");
    lauf.Felder(*this, {"sgLinkerAbstand", "sgth"});
    // The four flags are, in order: silent runs allowed, Ausmittelbar, KalkDach without the
    // preview flag, and refusal texts translated before they are shown.
    GaubenLauf art{&neueGaube<TSchleppGaube>, true, true, true, true};
    art.Sicht = [sender] {
        if (fuerEinfuegen(sender) || sender == QLatin1String("SpeedButton125"))
            setzeSicht(0, -90, 0);
        else
            setzeSicht(-90, -90, 45);
    };
    // Set to false before the run and then taken from slot 0, which is page 13. A run skipped
    // because the field is unchanged never reaches this point and keeps the old result.
    SchleppgaubeOk = false;
    baueGaube(13, lauf, art, sender);
    SchleppgaubeOk = m_gaubeGebaut[0];
}

void TDachrechner::berechsag(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"sagb", "sagueol", "sagueor", "saguet", "sagn", "sagabmw", "sagaust"});
    flagge(lauf, F, "sagFreiBeweglich");
    flagge(lauf, F, "sagTraufeFreischneiden");
    // Height and left distance come in the opposite order to the shed dormer's; each dormer class
    // has its own parameter order.
    lauf.Felder(*this, {"sagth", "sagLinkerAbstand"});
    baueGaube(14, lauf, {&neueGaube<TSattelGaube>, true}, sender);
}

void TDachrechner::berechwg(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"wgb", "wgueol", "wgueor", "wguet", "wgn", "wgwn", "wgabmw", "wgaust"});
    flagge(lauf, F, "wgFreiBeweglich");
    flagge(lauf, F, "wgdTraufeFreischneiden");
    lauf.Felder(*this, {"wgLinkerAbstand", "wgth"});
    baueGaube(15, lauf, {&neueGaube<TWalmGaube>, true}, sender);
}

void TDachrechner::berechkwg(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"kwgb", "kwgueol", "kwgueor", "kwguet"});
    // The insertion's build takes the side eaves at construction height.
    lauf.Zellen.push_back({QStringLiteral("kwgth"), wert("kwgth") + (fuerEinfuegen(sender) ? 3.6 : 0.0)});
    // kwgth appears a second time in this list, now as typed. Both cells carry the same field
    // name, so an error in either leads to the same field.
    lauf.Felder(*this, {"kwgthw", "kwgn", "kwgwn", "kwgabmw", "kwgaust", "kwgth"});
    flagge(lauf, F, "kwgFreiBeweglich");
    flagge(lauf, F, "kwgTraufeFreischneiden");
    lauf.Feld(*this, "kwgLinkerAbstand");
    baueGaube(16, lauf, {&neueGaube<TKrueppelwalmGaube>, true}, sender);
}

void TDachrechner::berechspg(const QString& sender)
{
    // The coupled pair must be settled before the cells are read. Leaving the height derives the
    // pitch: width 2 and height 1 give atan(1 / 1) = 45°. Any other sender derives the height from
    // the pitch, so the pitch leads by default.
    editexit(sender);
    if (unveraendert(sender))
        return;
    // Height and pitch follow each other.
    if (sender == QLatin1String("spgth"))
        setzeZahl("spgn", std::atan(wert("spgth") / (wert("spgb") / 2)) / Grad);
    else
        setzeZahl("spgth", std::tan(wert("spgn") * Grad) * wert("spgb") / 2);
    Lauf lauf;
    lauf.Felder(*this, {"spgb", "spguet", "spgn", "spgaust", "spgabmw"});
    flagge(lauf, F, "spgTraufeFreischneiden");
    flagge(lauf, F, "spgFreiBeweglich");
    lauf.Felder(*this, {"spgLinkerAbstand", "spgth"});
    baueGaube(17, lauf, {&neueGaube<TSpitzgaube>, false}, sender);
}

void TDachrechner::berechtg(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"tgb", "tgbd", "tgueol", "tgueor", "tguet", "tgn", "tgabmw", "tgLinkerAbstand", "tgth"});
    flagge(lauf, F, "tgFreibeweglich");
    flagge(lauf, F, "tgTraufeFreischneiden");
    // The silent flag is off here, so errors are shown even while GaubeStillRechnen is set; the
    // second flag sets Ausmittelbar.
    baueGaube(18, lauf, {&neueGaube<TTrapezgaube>, false, true}, sender);
}

void TDachrechner::berechtog(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    // Only a semicircle may splay its side walls.
    const bool halbkreis = IsEqual(wert("togb") / wert("togsh"), 2);
    F.SetEnabled("togAusstellung", halbkreis);
    if (!halbkreis)
        F.SetText("togAusstellung", FeldZahl(0));
    Lauf lauf;
    lauf.Feld(*this, "togb");
    // The builder gets the raised height here and the typed one at the end of the list; the page
    // itself keeps what was typed.
    lauf.Zellen.push_back({QStringLiteral("togh"), wert("togh") + 3.6});
    lauf.Felder(*this, {"togsh", "togabmw", "togLinkerAbstand"});
    flagge(lauf, F, "togFreiBeweglich");
    flagge(lauf, F, "togTraufeFreischneiden");
    lauf.Felder(*this, {"togAusstellung", "togh"});
    GaubenLauf art{&neueGaube<TTonnenGaube>, true};
    art.Sicht = SchraegeSicht;
    // Switched off after the temporary project has ended. The next dormer kind does the same
    // inside the project, right after its refresh.
    art.Danach = [](TGaube& g) { optionNullAus(g); };
    baueGaube(19, lauf, art, sender);
}

void TDachrechner::berechswg(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"swgb", "swgbsf", "swguet", "swgth", "swgn", "swgabmw"});
    flagge(lauf, F, "swgFreiBeweglich");
    lauf.Feld(*this, "swgLinkerAbstand");
    GaubenLauf art{&neueGaube<TSchweifgaube>, false};
    art.Sicht = SchraegeSicht;
    art.ImProjekt = [](TGaube& g) { optionNullAus(g); };
    baueGaube(20, lauf, art, sender);
}

void TDachrechner::berechfg(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    Lauf lauf;
    lauf.Felder(*this, {"fgb", "fgabmw", "fguet", "fgn", "fgLinkerAbstand"});
    flagge(lauf, F, "fgFreiBeweglich");
    lauf.Feld(*this, "fgth");
    GaubenLauf art{&neueGaube<TFledermausGaube>, false};
    art.Sicht = SchraegeSicht;
    art.Danach = [](TGaube& g) { optionNullAus(g); };
    baueGaube(21, lauf, art, sender);
}

void TDachrechner::berechkamin(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    // Sizes of 0 or less are no chimney: the preview stays as it was.
    std::unique_ptr<TKamin> kamin = BaueKamin(wert("kaminb"), wert("kamint"), wert("kaminh"), wert("kamina"),
                                              wert("kaminhuef"), F.Checked(QStringLiteral("CheckBox1")));
    // Returns before m_gauben is touched. GaubeFuerEinfuegen clears m_gaubeGebaut beforehand and
    // so notices that no chimney was built.
    if (!kamin)
        return;
    kamin->Typnummer = GaubenTypnummerFuerSeite(22);
    kamin->Ausmittelbar = false;
    // Slot 9 belongs to page 22 (22 - 13). The chimney does not go through baueGaube, so its entry
    // and its flag are set by hand.
    m_gauben[9] = std::move(kamin);
    m_gaubeGebaut[9] = true;
    if (fuerEinfuegen(sender))
        setzeSicht(0, -90, 0);
    else
        setzeSicht(-90, -45, 0);
    if (VorschauNeuZeichnen)
        VorschauNeuZeichnen(22);
}

// Builds the object in insert mode, hands out a copy that the caller owns, and then restores the
// preview. Null means that the page has no such object or that the build was refused; messages
// have been shown by then.
std::unique_ptr<TDach> TDachrechner::GaubeFuerEinfuegen(int seite, const QString& name)
{
    if (seite < 13 || seite > 22)
        return nullptr;
    EingangsWert.clear();
    m_gaubeGebaut.at(size_t(seite - 13)) = false;
    const QString knopf = QString::fromLatin1(EinfuegeKnopf);
    // The shed dormer's verge check runs first, as when its width is left.
    if (seite == 13)
        Ortgaenge(QStringLiteral("sgbExit"), knopf);
    else
        Berechne(seite, knopf);
    // Looks at the flag first: after a refusal the slot may hold an unfinished object that must
    // not be placed.
    TDach* gebaut = m_gaubeGebaut.at(size_t(seite - 13)) ? VorschauObjekt(seite) : nullptr;
    if (!gebaut || (seite == 13 && !SchleppgaubeOk))
        return nullptr;
    // The original faces are saved before cloning, so the copy is made from an object that already
    // has them.
    gebaut->SaveOriginalFlaechen();
    if (auto* gaube = dynamic_cast<TGaube*>(gebaut))
        gaube->BackupOriginalFlaechen();
    gebaut->Name = name;
    // The copy has to be made before the preview runs again, because that run replaces the object
    // gebaut points to.
    std::unique_ptr<TDach> kopie(static_cast<TDach*>(gebaut->Clone()));
    // The page shows the preview build again.
    if (seite != 22)
        Berechne(seite, QStringLiteral("SpeedButton23"));
    return kopie;
}

// --- derived values -----------------------------------------------------------------------

namespace {
const char* const MeldungSparrenlaenge =
    "Die Sparrenlänge kann nicht kleiner sein als die Summe Gebäudebreite + Überstände an Traufe und Pult";
const char* const MeldungBreiteAngepasst = "Es wird die Gebäudebreite unter Beibehaltung der aktuellen Dachneigung "
                                           "und der aktuellen Überstände angepaßt.";
const char* const MeldungFirsthoehe =
    "Die Firsthöhe kann nicht kleiner als 0 sein, bitte korrigiere Deine Eingabe";
} // namespace

void TDachrechner::splaengeExit(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    // A rafter of 10 over a run of 9 rises sqrt(100 - 81) = 4.359, which gives a pitch of 25.84°.
    // A rafter shorter than the run cannot span it, so the pitch is kept and the width shrinks:
    // length 8 at 30° with overhangs 0.5 and 0.5 leaves 8 * 0.8660 - 1 = 5.928.
    const double b = wert("b"), uep = wert("uep"), tue = wert("tue"), sl = wert("splaenge"), th = wert("th");
    const double lauf = b + tue + uep;
    if (lauf > sl) {
        JournalShowMessage(Translate(QString::fromUtf8(MeldungSparrenlaenge)) + QLatin1Char('\n')
                           + Translate(QString::fromUtf8(MeldungBreiteAngepasst)));
        const double neuB = std::cos(wert("neig") * Grad) * sl - uep - tue;
        if (std::isfinite(neuB))
            F.SetText("b", FloatToStr(neuB));
        const double r = neuB + tue + uep;
        // The square root is held at 0 or above, because rounding at a very flat pitch could make
        // the difference slightly negative.
        setzeZahl("firsth", th + std::sqrt(std::max(0.0, sl * sl - r * r)));
    } else {
        setzeZahl("firsth", th + std::sqrt(sl * sl - lauf * lauf));
        if (sl > 0)
            setzeZahl("neig", std::asin((wert("firsth") - th) / sl) / Grad);
    }
    // berechpult calculates ridge height and rafter length once more from the rounded pitch, so
    // the last decimal may differ from what was typed.
    berechpult(sender);
}

void TDachrechner::firsthExit(const QString& sender)
{
    editexit(sender);
    if (unveraendert(sender))
        return;
    if (wert("firsth") < 0) {
        meldung(MeldungFirsthoehe);
        F.Fokus(QStringLiteral("firsth"));
        return;
    }
    // Run and rise are the two legs of a right triangle: 12 and 5 give a rafter of 13 and a pitch
    // of asin(5 / 13) = 22.62°. A rafter of 0 leaves the pitch alone.
    const double lauf = wert("b") + wert("tue") + wert("uep");
    const double h = wert("firsth") - wert("th");
    setzeZahl("splaenge", std::sqrt(lauf * lauf + h * h));
    if (wert("splaenge") > 0)
        setzeZahl("neig", std::asin(h / wert("splaenge")) / Grad);
    berechpult(sender);
}

void TDachrechner::edgbExit(const QString& sender)
{
    // The section handlers compare the raw text and do no formatting first; editenter stores it
    // raw for these fields.
    if (F.Text(sender) == EingangsWert)
        return;
    F.SetText("bsatt", F.Text("edgb"));
    // The ridge keeps its relative place: parts 4 and 6 of a width of 10 become 4.8 and 7.2 when
    // the width grows to 12.
    const double gb = wert("edgb"), t1 = wert("edgb1"), t2 = wert("edgb2");
    // Two parts of nothing keep no ratio: the ridge goes to the middle.
    const double neu1 = t1 + t2 != 0 ? t1 * gb / (t1 + t2) : gb / 2;
    setzeZahl("edgb1", neu1);
    // Calculated as the remainder and not by its own ratio, so that the two parts add up to the
    // width.
    setzeZahl("edgb2", gb - neu1);
    GiebelschnittRechnen(sender);
}

void TDachrechner::edgb1Exit(const QString& sender)
{
    if (F.Text(sender) == EingangsWert)
        return;
    // The width stays fixed and the other part takes the rest, which moves the ridge.
    setzeZahl("edgb2", wert("edgb") - wert("edgb1"));
    GiebelschnittRechnen(sender);
}

void TDachrechner::edgb2Exit(const QString& sender)
{
    if (F.Text(sender) == EingangsWert)
        return;
    setzeZahl("edgb1", wert("edgb") - wert("edgb2"));
    GiebelschnittRechnen(sender);
}

void TDachrechner::edwh1Exit(const QString& sender)
{
    if (F.Text(sender) == EingangsWert)
        return;
    // One wall height alone changes only its own side's pitch.
    int seite = sender == QLatin1String("edwh1") ? 1 : sender == QLatin1String("edwh2") ? 2 : 0;
    // The first wall height left after the page is shown is copied to the other side, and both
    // slopes are recalculated. After that the walls are independent, until SeiteGezeigt sets the
    // flag again.
    if (SchnittSpiegeln) {
        if (sender == QLatin1String("edwh1"))
            F.SetText("edwh2", F.Text("edwh1"));
        else if (sender == QLatin1String("edwh2"))
            F.SetText("edwh1", F.Text("edwh2"));
        SchnittSpiegeln = false;
        seite = 0;
    }
    GiebelschnittRechnen(sender, seite);
}

// Goes from the section back to the page's pitch and eaves height, then builds. Seite 1 or 2
// limits this to one slope, 0 does both. Example: ridge 7, wall 3 and part 4 give atan(4 / 4) =
// 45°, and an overhang of 0.5 puts the eaves at 3 - 0.5 = 2.5.
void TDachrechner::GiebelschnittRechnen(const QString& sender, int seite)
{
    // The other side keeps its pitch as typed: derived again from the
    // rounded section texts, 35° would come back as 35,002.
    if (seite != 2) {
        setzeZahl("neig1satt", std::atan((wert("edfh") - wert("edwh1")) / wert("edgb1")) / Grad);
        // Needs the pitch written just before: the eaves lie below the wall top by overhang times
        // tangent.
        setzeZahl("th1satt", wert("edwh1") - wert("tue1satt") * std::tan(wert("neig1satt") * Grad));
    }
    if (seite != 1) {
        setzeZahl("neig2satt", std::atan((wert("edfh") - wert("edwh2")) / wert("edgb2")) / Grad);
        setzeZahl("th2satt", wert("edwh2") - wert("tue2satt") * std::tan(wert("neig2satt") * Grad));
    }
    {
        // Without this berechsattel would write the section fields from the building while they
        // are being typed in. The rafter lengths it then leaves out are filled in below.
        const ScopedChange<bool> ohne(SattelfelderNachfuehren, false);
        berechsattel(sender);
    }
    if (TStandardDach* dach = VorschauDach(1)) {
        if (TFlaeche* f = dach->FindFlaeche(Translate(QStringLiteral("Satteldach Dachfläche hinten")), false))
            setzeZahl("lbSl1", f->GetSparrenlaenge());
        if (TFlaeche* f = dach->FindFlaeche(Translate(QStringLiteral("Satteldach Dachfläche vorne")), false))
            setzeZahl("lbSL2", f->GetSparrenlaenge());
    }
}

void TDachrechner::editexitSchleppgaubeNeigungsrechner(const QString&)
{
    // Does nothing until all three fields hold text, so no error appears while the first ones are
    // being filled in.
    const char* const namen[3] = {"edWA", "edHG", "edDN"};
    for (const char* n : namen)
        if (F.Text(n).isEmpty())
            return;
    double v[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        if (!TryStrToFloat(F.Text(namen[i]), v[i])) {
            // A text that is no number is reported by the field name without "ed", gets the focus
            // and counts as 0; the loop goes on, so several bad fields give several messages.
            v[i] = 0;
            JournalMessageDlg(Format(Translate(QStringLiteral("Der Wert für %s muß eine gültige Zahl sein!")),
                                     {QString::fromLatin1(namen[i] + 2)}),
                              TMsgDlgType::mtError, mbOK);
            F.Fokus(namen[i]);
        }
    // Example: wa 5 at 36.87° gives b = 4 and hd = 3. With hg = 1 the difference is 2, so gn =
    // 26.57° and sg = 4.472.
    const double wa = v[0], hg = v[1], dn = v[2] * Grad;
    const double b = std::cos(dn) * wa, hd = std::sin(dn) * wa, hdiff = hd - hg;
    // The angle of (b, Hdiff): a vertical main roof gives 90° instead of no value.
    const double gn = std::atan2(hdiff, b) / Grad;
    const double sg = std::hypot(b, hdiff);
    F.SetText("lbb", Format(QStringLiteral("b=%.3fm"), {b}));
    F.SetText("lbHD", Format(QStringLiteral("HD=%.3fm"), {hd}));
    F.SetText("lbHdiff", Format(QStringLiteral("Hdiff=%.3fm"), {hdiff}));
    F.SetText("lbGN", Format(QString::fromUtf8("GN=%.3f°"), {gn}));
    F.SetText("lbSG", Format(QStringLiteral("SG=%.3fm"), {sg}));
}

namespace {

// One verge trigger: condition, the arguments of the optimisation and the calculator.
struct TOrtgangRegel {
    const char* Handler;
    // Geaendert also skips the calculator if the sender is unchanged. Gleich limits only the
    // fitting: the page is calculated even when the field does not read Soll.
    enum { Geaendert, Immer, Gleich } Bedingung;
    const char* Bedingungsfeld; // for Gleich: the field that must read Soll
    double Soll;
    const char* Neigung;
    const char* Links;
    const char* Rechts; // empty: none
    const char* Laenge;
    int Seite;
};

// The same name in Links and Rechts means one field for both sides. Field names are plain text
// here, so renaming a page field needs a change in this table as well.
const TOrtgangRegel OrtgangRegeln[] = {
    {"ueolExit", TOrtgangRegel::Geaendert, "", 0, "neig", "ueol", "ueor", "l", 0},
    {"lsattExit", TOrtgangRegel::Geaendert, "", 0, "neig1satt", "ueolsatt", "ueorsatt", "lsatt", 1},
    {"lkwalmExit", TOrtgangRegel::Immer, "", 0, "neig1kwalm", "tue2kwalm", "tue4kwalm", "lkwalm", 3},
    // Vertical gable ends: the lower narrow side, the main building's hip side.
    {"luExit", TOrtgangRegel::Gleich, "neigsu", 90, "neiglu", "ues", "", "lu", 6},
    {"tblwExit", TOrtgangRegel::Gleich, "tbn2w", 90, "tbn1w", "tbue2w", "tbue2w", "tblw", 10},
    // Side walls without splay: sgaust reads 0.
    {"sgbExit", TOrtgangRegel::Gleich, "sgaust", 0, "sgn", "sgueol", "sgueor", "sgb", 13},
};

// Whether the field is a verge overhang that a rule fits to the covering.
bool istOrtgangUeberstand(const QString& feld)
{
    for (const TOrtgangRegel& r : OrtgangRegeln)
        if (feld == QLatin1String(r.Links) || (*r.Rechts && feld == QLatin1String(r.Rechts)))
            return true;
    return false;
}

const TOrtgangRegel* ortgangRegel(const QString& handler)
{
    for (const TOrtgangRegel& r : OrtgangRegeln)
        if (handler == QLatin1String(r.Handler))
            return &r;
    return nullptr;
}

} // namespace

TProjekt* NutzerProjekt()
{
    // While a preview is in its temporary project, AktuellesProjekt has none of the user's layers;
    // the remembered project is used then, otherwise the current one.
    return vorVorschauProjekt ? vorVorschauProjekt : AktuellesProjekt;
}

bool TDachrechner::istOrtgangHandler(const QString& handler)
{
    return ortgangRegel(handler) != nullptr;
}

// Fits the overhangs of one rule, if the hook is set and the rule applies, and then runs the
// page's calculator on the new texts. An overhang stays out of the fitting if it was typed just
// now or was kept earlier.
void TDachrechner::Ortgaenge(const QString& handler, const QString& sender)
{
    const TOrtgangRegel* r = ortgangRegel(handler);
    if (!r)
        return;
    // The typed text as the page shows it; a kept overhang is known by its
    // text, which this rewriting keeps.
    const QString vorher = F.Text(sender);
    editexit(sender);
    if (const auto it = m_festeUeberstaende.find(sender); it != m_festeUeberstaende.end() && it.value() == vorher)
        it.value() = F.Text(sender);
    if (r->Bedingung == TOrtgangRegel::Geaendert && unveraendert(sender))
        return;
    bool optimieren = OrtgaengeOptimieren != nullptr;
    if (r->Bedingung == TOrtgangRegel::Gleich)
        optimieren = optimieren && IsEqual(wert(r->Bedingungsfeld), r->Soll);
    if (optimieren) {
        const bool tbau = r->Seite == 10;
        // Read before the hook runs, since the hook writes the new overhang into the same field.
        const double alt = wert("tbue2w");
        const QString links = QString::fromLatin1(r->Links), rechts = QString::fromLatin1(r->Rechts);
        // An overhang the roofer has just typed is never fitted without his "Ja".
        const bool getippt = !unveraendert(sender);
        const bool linksGetippt = getippt && sender == links;
        const bool rechtsGetippt = getippt && !rechts.isEmpty() && sender == rechts;
        const bool linksFest = ueberstandFest(links), rechtsFest = ueberstandFest(rechts);
        // The question is about the overhang typed now; a kept one is never
        // asked about again from another field.
        const bool fragen = linksGetippt || rechtsGetippt || !(linksFest || rechtsFest);
        // The two flags say which sides may move. An empty right name comes through as free; the
        // fitting itself drops sides without a name.
        const TOrtgangAntwort antwort =
            OrtgaengeOptimieren(QString::fromLatin1(r->Neigung), links, rechts, QString::fromLatin1(r->Laenge),
                                !linksGetippt && !linksFest, !rechtsGetippt && !rechtsFest, fragen);
        if (linksGetippt || rechtsGetippt) {
            // "Ja" fits both to the covering from now on; "Nein" keeps both
            // as they stand; without the question the typed one stays.
            const auto merke = [this](const QString& feld) { merkeUeberstand(feld); };
            if (antwort == TOrtgangAntwort::Ja) {
                // "Ja" lifts earlier keeps, so later runs may fit both sides again without asking.
                m_festeUeberstaende.remove(links);
                m_festeUeberstaende.remove(rechts);
            } else {
                merke(sender);
                if (antwort == TOrtgangAntwort::Nein)
                    merke(linksGetippt ? rechts : links);
            }
        }
        // The wing's overhang takes half the change asked for both sides
        // (none asked: its text stays, a kept one with it).
        if (tbau && wert("tbue2w") != alt)
            F.SetText("tbue2w", FloatToStr(alt + (wert("tbue2w") - alt) * 0.5));
    }
    // Runs even if nothing was fitted. The calculator then decides by its own test whether the
    // sender has changed.
    Berechne(r->Seite, sender);
}

void TDachrechner::merkeUeberstand(const QString& feld)
{
    // The text is kept along with the name, so the entry loses its effect by itself as soon as the
    // field shows something else.
    if (!feld.isEmpty())
        m_festeUeberstaende.insert(feld, F.Text(feld));
}

bool TDachrechner::ueberstandFest(const QString& feld) const
{
    // Counts only while the field still shows exactly the kept text; an overhang changed by other
    // means is free again, without the entry being removed.
    const auto it = m_festeUeberstaende.constFind(feld);
    return !feld.isEmpty() && it != m_festeUeberstaende.constEnd() && it.value() == F.Text(feld);
}

void TDachrechner::sgFreiBeweglichClick(const QString& box)
{
    static const QHash<QString, QString> abstand = {
        {"sgFreiBeweglich", "sgLinkerAbstand"},   {"sagFreiBeweglich", "sagLinkerAbstand"},
        {"wgFreiBeweglich", "wgLinkerAbstand"},   {"kwgFreiBeweglich", "kwgLinkerAbstand"},
        {"spgFreiBeweglich", "spgLinkerAbstand"}, {"tgFreibeweglich", "tgLinkerAbstand"},
        {"togFreiBeweglich", "togLinkerAbstand"}, {"swgFreiBeweglich", "swgLinkerAbstand"},
        {"fgFreiBeweglich", "fgLinkerAbstand"}};
    // A freely movable dormer has no fixed left distance, so that field is locked while the box is
    // checked. A box that is not in the table changes nothing.
    const auto it = abstand.constFind(box);
    if (it != abstand.constEnd())
        F.SetEnabled(it.value(), !F.Checked(box));
}

QString TraufeFreischneidenBox(const QString& abmwFeld)
{
    static const QHash<QString, QString> box = {
        {"sgabmw", "sgTraufeFreischneiden"},   {"sagabmw", "sagTraufeFreischneiden"},
        {"wgabmw", "wgdTraufeFreischneiden"},  {"kwgabmw", "kwgTraufeFreischneiden"},
        {"spgabmw", "spgTraufeFreischneiden"}, {"tgabmw", "tgTraufeFreischneiden"},
        {"togabmw", "togTraufeFreischneiden"}};
    // Gives an empty text for a field without such a box, and abmwChange takes that as nothing to
    // do.
    return box.value(abmwFeld);
}

void TDachrechner::abmwChange(const QString& feld)
{
    const QString box = TraufeFreischneidenBox(feld);
    if (box.isEmpty())
        return;
    // Only a front standing on the wall can have its eaves cut free.
    const bool frei = wert(feld) == 0;
    // A box that gets locked is also cleared, so that a check mark set earlier does not go on
    // acting unseen.
    F.SetEnabled(box, frei);
    if (!frei)
        F.SetChecked(box, false);
}

// --- the mansard switch ---------------------------------------------------------------------

namespace {
// The presets are texts as a user would type them, with a decimal comma, and reach the page
// unformatted. Pitches and kink rise must be switched together, since the calculator derives the
// upper widths from them.
struct TVorgabe {
    const char* Feld;
    const char* ZumAufschiebling; // mode 0 -> 1
    const char* ZurMansarde;      // mode 1 -> 0
};
const TVorgabe VorgabenTyp1[] = {
    {"lu", "14", "14"},        {"bu", "10", "10"},       {"neiglu", "30", "65"}, {"neigsu", "30", "75"},
    {"neiglo", "55", "25"},    {"neigso", "55", "25"},   {"traufhoehe", "3", "3"}, {"traufhoehek", "1", "2,8"},
    {"uel", "0,2", "0,2"},     {"ues", "0,2", "0,2"},
};
const TVorgabe VorgabenTyp2[] = {
    {"mlu", "14", "14"},       {"mbu", "10", "10"},         {"mneiglu", "30", "65"},  {"mneigsu", "30", "75"},
    {"mneiglo", "30", "25"},   {"mneigso", "30", "25"},     {"mtraufhoehe", "3", "3"}, {"mtraufhoehek", "1", "2,8"},
    {"muel", "0,2", "0,2"},    {"mues", "0,2", "0,2"},      {"mueol", "0,2", "0,2"},  {"mueos", "0,2", "0,2"},
    {"shoehe", "2,8", "0,3"},
};
} // namespace

QString TDachrechner::AufschieblingKnopftext(int seite, int modus)
{
    // Names the roof that the next click leads to, not the one on the page: mode 0 is the mansard
    // and offers the other kind.
    const char* typ = seite == 7 ? "2" : "1";
    return modus == 0 ? QStringLiteral("zu Aufschieblingdach Typ %1 wechseln").arg(QLatin1String(typ))
                      : QStringLiteral("zu Mansarddach Typ %1 wechseln").arg(QLatin1String(typ));
}

QString TDachrechner::AufschieblingUmschalten(int seite)
{
    if (seite != 6 && seite != 7)
        return {};
    // Each of the two pages has its own mode, so switching one leaves the other as it is.
    int& modus = m_aufschiebling[seite == 7 ? 1 : 0];
    const std::span<const TVorgabe> vorgaben = seite == 7 ? std::span<const TVorgabe>(VorgabenTyp2)
                                                          : std::span<const TVorgabe>(VorgabenTyp1);
    for (const TVorgabe& v : vorgaben)
        F.SetText(v.Feld, QString::fromUtf8(modus == 0 ? v.ZumAufschiebling : v.ZurMansarde));
    // Recalculate even when the preset equals what the page held.
    EingangsWert.clear();
    if (seite == 6)
        berechmanstyp1(QStringLiteral("traufhoehek"));
    else
        berechmanstyp2(QStringLiteral("mtraufhoehek"));
    // Changed only now, because the presets above are chosen by the old mode; the caption returned
    // is already that of the new one.
    modus = modus == 0 ? 1 : 0;
    return AufschieblingKnopftext(seite, modus);
}
