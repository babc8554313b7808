/*
 * Turns one wind-suction run into text and then into a report. RechneSteildach checks the project
 * and the tile, lets RechneWSObjekte fill the result of each object in the project, and gathers
 * status, table rows, clamping totals, notes and protocol in a TSWDRechnung. BerichtSteildach lays
 * that result out as report lines and DruckeBerichtSteildach sends them to the printer; neither
 * computes anything again. Names, roof-face counts and heights still come from the project, so the
 * report needs the same project the run was made with.
 */
#include "flatroof/windsogsteildachu.h"

#include "flatroof/berichtpdfu.h"
#include "flatroof/fdprotokollu.h"
#include "foundation/Languages.h"

#include <memory>

// The extern declaration in the header gives this constant external linkage; without it, a const
// at namespace scope would be local to this file.
const QString SWBerichtTitel = QStringLiteral("Windsog Steildach – Verklammerung");

namespace {

const QString kTitel = QStringLiteral("WINDSOG STEILDACH");
const QString kCrLf = QStringLiteral("\r\n");

// The literals hold umlauts and dashes as UTF-8; fromLatin1 would split each of them into several
// characters.
QString T(const char* text) { return Translate(QString::fromUtf8(text)); }
QString Z(double x, int n) { return FDFloatToStr(x, n); }

// Upper case by ASCII letters only.
QString GrossAscii(const QString& s)
{
    // Works on a copy and keeps its length: "größer" becomes "GRößER", where QString::toUpper
    // would turn the ß into SS.
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

// Every line gets a line break, the last one too. An empty list gives an empty string, which is
// how the report later sees that there are no notes.
QString Zeilentext(const QStringList& z)
{
    QString s;
    for (const QString& l : z)
        s += l + kCrLf;
    return s;
}

// Returned as separate lines, because the same block goes into the protocol and into the notes,
// and Zeilentext sets the line breaks there.
QStringList Durchdringungshinweis()
{
    return {T("Bei diesem Windsogobjekt wurden Dachdurchdringungen erkannt."),
            T("Der Bereich um Dachdurchdringungen ist wie der Ortgangbereich zu befestigen"),
            T("und erstreckt sich über die Hälfte der größeren Länge der Durchdingung,"),
            T("jedoch mindestens in einer Breite von 1 m und maximal mit einer Breite von 2 m.")};
}

// Trailing blanks, control characters and line breaks go.
QString OhneEnde(QString s)
{
    // The test for empty comes first since back() needs at least one character; a string of
    // nothing but blanks ends up empty.
    while (!s.isEmpty() && (s.back().isSpace() || s.back().category() == QChar::Other_Control))
        s.chop(1);
    return s;
}

// The short protocol of a run that stops before the calculation: title, blank line, reason. The
// text must already be translated and have no full stop, as one is added here.
QStringList NichtGerechnet(const QString& text)
{
    return {kTitel, QString(), T("Nicht gerechnet") + QStringLiteral(": ") + text + QLatin1Char('.')};
}

} // namespace

QString HoehenfaktorHinweis()
{
    return T("über 800 m ü. NN gilt der Höhenfaktor max(0,2 + H/1000; 1 + 0,2 · H/1000)");
}

QString JaNein(bool wert) { return wert ? T("ja") : T("nein"); }

// The report takes its yes or no from FmtJaNein, the input description from JaNein, so a change to
// one does not reach the other.
QString BerichtJaNein(bool wert) { return FmtJaNein(wert); }

QString GruendeText(const TSWObjekt& o) { return o.Gruende.join(QStringLiteral("; ")); }

QString ObjektBezeichnung(const TSWProjekt& p, size_t i)
{
    // An index past the end gives an empty name instead of an access outside the vector.
    const QString name = i < p.Objekte.size() ? p.Objekte[i].Name : QString();
    // A single object goes by its bare name. From two objects on the number is put in front,
    // counted from 1: index 1 with the name "Nord" gives "Gebäude 2 (Nord)".
    if (p.Objekte.size() < 2)
        return name;
    return T("Gebäude") + QLatin1Char(' ') + QString::number(i + 1) + QStringLiteral(" (") + name + QLatin1Char(')');
}

QString ZiegelBeschreibung(const TSWZiegelDaten& d)
{
    // Without valid tile data only the error is shown, and none of the other fields is read.
    if (!d.Ok)
        return T("Ziegel") + QStringLiteral(": ") + Translate(d.Fehler);
    QString s = T("Ziegel") + QStringLiteral(": ") + d.Bezeichnung;
    if (d.AusProjekt)
        s += QStringLiteral(" (") + T("wie in den Windsog-Optionen des Projekts") + QLatin1Char(')');
    // The measures come as ready text and are inserted as they stand; only the holding force below
    // is a number that gets formatted here.
    s += kCrLf + T("Deckbreite") + QLatin1Char(' ') + d.DeckbreiteText + QStringLiteral(" m (min/max ") +
         d.DeckbreiteMinText + QStringLiteral(" / ") + d.DeckbreiteMaxText + QStringLiteral(", ") +
         T("Ortgang links/rechts") + QLatin1Char(' ') + d.DeckbreiteOrtgangLinksText + QStringLiteral(" / ") +
         d.DeckbreiteOrtgangRechtsText + QStringLiteral(" m), ") + T("Decklänge min/max") + QLatin1Char(' ') +
         d.DecklaengeMinText + QStringLiteral(" / ") + d.DecklaengeMaxText + QStringLiteral(" m, ") + T("Gewicht") +
         QLatin1Char(' ') + d.GewichtText + QStringLiteral(" kg");
    s += kCrLf + T("Klammer") + QStringLiteral(": ") + d.Klammerbezeichnung + QStringLiteral(", ") + T("Haltekraft") +
         QLatin1Char(' ') + Z(d.Haltekraft, 3) + QStringLiteral(" kN");
    if (d.Fachregelklammer)
        s += QStringLiteral(" (") + T("Klammergruppe") + QLatin1Char(' ') + QString::number(d.Klammergruppe) +
             QLatin1Char(')');
    // A clamp that is not released only earns this remark. RechneSteildach tests Ok and not
    // Freigabe, so the run goes ahead.
    if (!d.Freigabe)
        s += QStringLiteral(" – ") + T("Hinweis: Klammer laut Ziegel.pl2 nicht freigegeben");
    s += kCrLf + T("Der Neigungsbereich jeder Dachfläche wird nach ihrer Dachneigung gewählt.");
    return s;
}

QString EingabenBeschreibung(const TSWProjekt& p, const TSWZiegelDaten& ziegel, const TSWEingaben& e)
{
    QString s = T("Übernommen bzw. gewählt:") + kCrLf;
    // With a project error the description ends after this one line; tile, options and objects are
    // left out.
    if (!p.Fehler.isEmpty())
        return OhneEnde(s + QStringLiteral("  ") + T("keine Rechnung") + QStringLiteral(": ") + Translate(p.Fehler));
    // The tile text has several lines. Two blanks after each of its line breaks indent the later
    // lines just as the prefix here indents the first.
    s += QStringLiteral("  ") + QString(ZiegelBeschreibung(ziegel)).replace(kCrLf, kCrLf + QStringLiteral("  ")) + kCrLf;
    s += QStringLiteral("  ") + T("durchströmungshemmende Schicht") + QStringLiteral(": ") +
         JaNein(e.Durchstroemungshemmend) + QStringLiteral("; ") + T("kleinstes Rechteck") + QStringLiteral(": ") +
         JaNein(e.KleinstesRechteck) + QStringLiteral("; ") + T("auf ganze Meter aufrunden") + QStringLiteral(": ") +
         JaNein(e.Aufrunden) + kCrLf;
    s += QStringLiteral("  ") + HoehenfaktorHinweis() + kCrLf;
    for (size_t i = 0; i < p.Objekte.size(); ++i) {
        const TSWObjekt& o = p.Objekte[i];
        s += QStringLiteral("  ") + ObjektBezeichnung(p, i) + QStringLiteral(": ") +
             QString::number(o.Eingabe.Dachflaechen.size()) + QLatin1Char(' ') + T("Dachflächen") +
             QStringLiteral(", ") + T("höchster Punkt") + QStringLiteral(" h = ") + Z(o.h, 2) + QStringLiteral(" m") +
             kCrLf;
    }
    // The last line break goes, so whoever embeds the text, such as Zeilentext, adds exactly one
    // of its own.
    return OhneEnde(s);
}

// Fills r completely on every normal return. The project is not const because RechneWSObjekte
// works on it, and the results are read back from p.Objekte afterwards. A project or tile error
// ends the run early with Gerechnet false, no table rows, and a status and protocol that name the
// reason.
void RechneSteildach(TSWDRechnung& r, TSWProjekt& p, const TSWZiegelDaten& ziegel, const TSWEingaben& eingaben)
{
    // Clears whatever an earlier run left. For this reason eingaben must not refer to r.Eingaben:
    // it would be wiped before the next line copies it.
    r = TSWDRechnung{};
    r.Eingaben = eingaben;
    r.Zustand = 2;
    r.ZiegelText = ZiegelBeschreibung(ziegel);
    // Set before the checks, so that a run that stops early can still show its inputs.
    r.EingabenText = EingabenBeschreibung(p, ziegel, eingaben);
    const char* zeilenNamen[] = {"jeder Ziegel (1:1)", "jeder 2. Ziegel (1:2)", "jeder 3. Ziegel (1:3)", "ohne Klammer",
                                 "zusammen"};
    // The five rows exist from the start, with their names only. The summary further down writes
    // to them by index, so their number and order must match it.
    for (const char* n : zeilenNamen)
        r.Verklammerung.push_back({T(n), QString(), QString(), QString()});

    // The project comes before the tile: if both have an error, only that of the project is
    // reported, and the state stays at 2.
    if (!p.Fehler.isEmpty()) {
        r.Status = T("Nicht gerechnet") + QStringLiteral(" – ") + Translate(p.Fehler);
        r.Protokoll = Zeilentext(NichtGerechnet(Translate(p.Fehler)));
        return;
    }
    if (!ziegel.Ok) {
        r.Zustand = 1;
        r.Status = T("Nicht gerechnet") + QStringLiteral(" – ") + Translate(ziegel.Fehler);
        r.Protokoll = Zeilentext(NichtGerechnet(Translate(ziegel.Fehler)));
        return;
    }

    // One protocol per object; freed with the run, also when it raises.
    std::vector<std::unique_ptr<TFDProtokoll>> protokolle;
    // Plain pointers for the call, while ownership stays with protokolle. When that vector grows
    // it moves the unique_ptrs but not the protocols they hold, so the pointers collected here
    // stay valid.
    std::vector<TFDProtokoll*> zeiger;
    for (size_t i = 0; i < p.Objekte.size(); ++i) {
        protokolle.push_back(std::make_unique<TFDProtokoll>());
        zeiger.push_back(protokolle.back().get());
    }
    {
        const TSWDRechnung leer = r;
        try {
            RechneWSObjekte(p, eingaben, ziegel, zeiger);
        } catch (...) {
            r = leer;
            // The caller gets the exception. r then has Gerechnet false, Zustand 2, the two
            // descriptions and the five named rows, but no status, notes or protocol.
            throw;
        }
    }
    // Says only that the calculation ran through. Single objects may still need their own proof or
    // have no result; Zusammenfassung is the stricter flag.
    r.Gerechnet = true;
    // Built a second time because the call above may change the project, and the text shows values
    // of its objects such as the highest point h.
    r.EingabenText = EingabenBeschreibung(p, ziegel, eingaben);

    const bool mehrere = p.Objekte.size() > 1;
    QString gruende, meldung;
    int einzel = 0, unberechenbar = 0;
    // The arrays are indexed by clamping scheme: 0 without clamp, 1 for 1:1, 2 for 1:2, 3 for 1:3.
    // The braces set them to zero, which the sums below rely on.
    std::array<double, 4> flaeche{};
    std::array<qint64, 4> ziegelSumme{}, klammern{};
    qint64 ziegelGesamt = 0, klammernGesamt = 0;
    QStringList prot, hinw;
    prot << kTitel;
    prot << QStringLiteral("Eingaben: Windzone ") + QString::number(eingaben.Windzone) + QStringLiteral(", ") +
                GetLageName(eingaben.Lage) + QStringLiteral(", ") + QString::number(eingaben.HoeheNN) +
                QStringLiteral(" m ü. NN");
    prot << QString();
    prot << r.EingabenText;
    // Puts a blank line between two blocks of notes, but none before the first.
    auto hinweisBlock = [&](const QStringList& block) {
        if (!hinw.isEmpty())
            hinw << QString();
        hinw << block;
    };

    for (size_t i = 0; i < p.Objekte.size(); ++i) {
        const TSWObjekt& o = p.Objekte[i];
        const TWSFErgebnis& e = o.Ergebnis;
        const TFDProtokoll& pr = *protokolle[i];
        const QString nr = QString::number(i + 1);
        prot << QString() << QStringLiteral("==== ") + GrossAscii(T("Windsogobjekt")) + QLatin1Char(' ') + nr +
                                 QStringLiteral(": ") + o.Name + QStringLiteral(" ====");
        // Reasons for a single proof are tested before e.Ok. Such an object counts only in einzel,
        // and its result is never read.
        if (!o.Gruende.isEmpty()) {
            ++einzel;
            // Collects the reasons of all objects for the status: one object with A and B and
            // another with C give "A; B; C".
            if (!gruende.isEmpty())
                gruende += QStringLiteral("; ");
            gruende += GruendeText(o);
            // The message takes the third cell and the rest are filled up, because every row must
            // have the seven cells of the report table.
            r.Zeilen.push_back({ObjektBezeichnung(p, i), QStringLiteral("–"),
                                T("Einzelnachweis erforderlich") + QStringLiteral(" (") + GruendeText(o) +
                                    QLatin1Char(')'),
                                QString(), QString(), QString(), QString()});
            const QString kopf = T("Einzelnachweis erforderlich") + QStringLiteral(" – ") +
                                 T("keine Rechnung für dieses Windsogobjekt") + QLatin1Char(':');
            // The protocol has already named the object in its ==== line, so only the block for
            // the notes repeats number and name.
            prot << GrossAscii(T("Einzelnachweis erforderlich")) + QStringLiteral(" – ") +
                        T("keine Rechnung für dieses Windsogobjekt") + QLatin1Char(':');
            QStringList block{T("Windsogobjekt") + QLatin1Char(' ') + nr + QStringLiteral(" (") + o.Name +
                              QStringLiteral("): ") + kopf};
            for (const QString& g : o.Gruende) {
                prot << QStringLiteral("- ") + g;
                block << QStringLiteral("- ") + g;
            }
            hinweisBlock(block);
            // Skips the messages and calculation steps of this object too; its protocol section
            // ends with the reasons.
            continue;
        }
        if (!e.Ok) {
            ++unberechenbar;
            // The status has room for one message, that of the first object without a result; each
            // object's own message is in its table row. There is no continue here, so the messages
            // and steps of the object still reach the protocol.
            if (meldung.isEmpty())
                meldung = e.Meldung;
            r.Zeilen.push_back({ObjektBezeichnung(p, i), QStringLiteral("–"),
                                T("nicht berechenbar") + QStringLiteral(": ") + e.Meldung, QString(), QString(),
                                QString(), QString()});
        } else {
            for (size_t s = 0; s < 4; ++s) {
                flaeche[s] += e.SchemaFlaeche[s];
                ziegelSumme[s] += e.SchemaZiegel[s];
                klammern[s] += e.SchemaKlammern[s];
            }
            // The totals are taken from the result itself, not added up from the schemes.
            ziegelGesamt += e.ZiegelGesamt;
            klammernGesamt += e.KlammernGesamt;
            for (const TWSFWindsogflaeche& w : e.Flaechen) {
                // A face index below 0 or past the list gives an empty name rather than an access
                // outside the vector.
                QString face = w.Dachflaeche >= 0 && size_t(w.Dachflaeche) < o.Eingabe.Dachflaechen.size()
                                   ? o.Eingabe.Dachflaechen[size_t(w.Dachflaeche)].Name
                                   : QString();
                // Faces of different objects may share a name, so with several objects the number
                // goes in front, as in "2: Nord".
                if (mehrere)
                    face = nr + QStringLiteral(": ") + face;
                QString kante = WSKantenTypName(w.Kantentyp);
                if (w.Innenbereichswerte)
                    kante += QStringLiteral(" (") + T("Werte des Innenbereichs") + QLatin1Char(')');
                // The order of the cells must match the headings that BerichtSteildach sets: face,
                // area, edge, size, suction, tiles per m², clamping.
                r.Zeilen.push_back({face, QString::number(w.Bereich), kante, Z(w.Flaechenmass, 2),
                                    Z(w.Ergebnis.Windsog, 3), Z(w.Ergebnis.ZiegelJeM2, 2),
                                    KlammerSchemaName(w.Ergebnis.Schema)});
            }
            prot << QStringLiteral("VERKLAMMERUNG");
            // Starts at 1, since scheme 0 has no clamps to count and gets its own line below.
            for (size_t s = 1; s <= 3; ++s)
                prot << QStringLiteral("- ") + KlammerSchemaName(qint32(s)) + QStringLiteral(": ") +
                            Z(e.SchemaFlaeche[s], 2) + QStringLiteral(" m², ") + QString::number(e.SchemaZiegel[s]) +
                            QLatin1Char(' ') + T("Ziegel") + QStringLiteral(", ") +
                            QString::number(e.SchemaKlammern[s]) + QLatin1Char(' ') + T("Klammern");
            prot << QStringLiteral("- ohne: ") + Z(e.SchemaFlaeche[0], 2) + QStringLiteral(" m², ") +
                        QString::number(e.SchemaZiegel[0]) + QLatin1Char(' ') + T("Ziegel");
            prot << QStringLiteral("- ") + T("Dachfläche insgesamt") + QLatin1Char(' ') + Z(e.Dachflaeche, 2) +
                        QStringLiteral(" m²; ") + T("entfallen (unter 0,1 m²)") + QLatin1Char(' ') +
                        Z(e.EntfallenFlaeche, 3) + QStringLiteral(" m²");
            if (e.Dachdurchdringungen) {
                prot << QString() << Durchdringungshinweis();
                QStringList block;
                // In the notes the blocks of all objects follow each other, so with several
                // objects each block has to say whose it is.
                if (mehrere)
                    block << T("Windsogobjekt") + QLatin1Char(' ') + nr + QStringLiteral(" (") + o.Name +
                                 QStringLiteral("):");
                block << Durchdringungshinweis();
                hinweisBlock(block);
            }
        }
        const struct {
            TFDMeldungsart Art;
            const char* Kopf;
        } arten[] = {{fmFehler, "FEHLER"}, {fmWarnung, "WARNUNGEN"}, {fmHinweis, "HINWEISE"}};
        // Errors come first, then warnings, then hints; a kind without messages leaves no heading
        // behind.
        for (const auto& a : arten) {
            if (!pr.HasMeldung(a.Art))
                continue;
            // A new list for each kind, because its lines go into the protocol and once more into
            // the notes.
            QStringList z;
            FDMeldungsZeilen(pr, a.Art, z);
            prot << QString() << QString::fromLatin1(a.Kopf) << z;
            QString kopf = QString::fromLatin1(a.Kopf);
            if (mehrere)
                kopf += QStringLiteral(" (") + T("Windsogobjekt") + QLatin1Char(' ') + nr + QLatin1Char(')');
            hinweisBlock(QStringList{kopf} + z);
        }
        prot << QString() << QStringLiteral("RECHENSCHRITTE");
        FDSchrittZeilen(pr, prot);
    }

    // A needed single proof outranks an object without a result. With one of each the state is 1,
    // and the message of the second object shows in its table row but not in the status.
    if (einzel > 0) {
        r.Zustand = 1;
        r.Status = T("Einzelnachweis erforderlich") + QStringLiteral(" (") + gruende + QLatin1Char(')');
    } else if (unberechenbar > 0) {
        r.Zustand = 2;
        r.Status = T("Nicht berechenbar") + QStringLiteral(" – ") + meldung;
    } else {
        r.Zustand = 0;
        // The area named here leaves out scheme 0: with 10, 20 and 5 m² clamped and 40 m² without
        // clamps it says 35 m².
        r.Status = T("Gerechnet") + QStringLiteral(": ") + QString::number(klammernGesamt) + QLatin1Char(' ') +
                   T("Klammern") + QStringLiteral(", ") + QString::number(ziegelGesamt) + QLatin1Char(' ') +
                   T("Ziegel") + QStringLiteral(" (") + T("zu verklammern") + QLatin1Char(' ') +
                   Z(flaeche[1] + flaeche[2] + flaeche[3], 2) + QStringLiteral(" m²)");
    }
    // One object without figures is enough to withhold the summary, as totals over the remaining
    // objects would look like those of the whole roof.
    r.Zusammenfassung = einzel == 0 && unberechenbar == 0;
    if (r.Zusammenfassung) {
        // Rows in the order 1:1, 1:2, 1:3, ohne; the last is the total.
        const size_t schema[] = {1, 2, 3, 0};
        for (size_t k = 0; k < 4; ++k) {
            const size_t s = schema[k];
            r.Verklammerung[k][1] = Z(flaeche[s], 2);
            r.Verklammerung[k][2] = QString::number(ziegelSumme[s]);
            // Row 0 reads index 1 and row 3 reads index 0, whose clamp cell shows a dash instead
            // of a count.
            r.Verklammerung[k][3] = s == 0 ? QStringLiteral("–") : QString::number(klammern[s]);
        }
        // Adds the unrounded areas, so the total can differ in its last digit from the sum of the
        // cells above.
        r.Verklammerung[4][1] = Z(flaeche[0] + flaeche[1] + flaeche[2] + flaeche[3], 2);
        r.Verklammerung[4][2] = QString::number(ziegelGesamt);
        r.Verklammerung[4][3] = QString::number(klammernGesamt);
    }
    r.Protokoll = Zeilentext(prot);
    r.Hinweise = Zeilentext(hinw);
}

// --- the report -------------------------------------------------------------------------------

void BerichtSteildach(QStringList& z, const TSWProjekt& p, const TSWDRechnung& r, const QString& projektname,
                      bool mitRechenweg)
{
    // The inputs come from the result, so the report shows the values of the run even if the
    // settings have changed since.
    const TSWEingaben& e = r.Eingaben;
    const QStringList zwei{QStringLiteral("<62"), QStringLiteral("<0")};
    AddBerichtTitel(z, SWBerichtTitel);

    AddBerichtUeberschrift(z, QStringLiteral("Projekt"));
    AddBerichtSpalten(z, zwei);
    AddBerichtProjektWerte(z, projektname);

    AddBerichtUeberschrift(z, QStringLiteral("Eingaben"));
    AddBerichtSpalten(z, zwei);
    AddBerichtWert(z, QStringLiteral("Windzone"),
                   QString::number(e.Windzone) + QStringLiteral(" (DIN EN 1991-1-4/NA, Anhang NA.A)"));
    AddBerichtWert(z, QStringLiteral("Lage"), GetLageName(e.Lage));
    AddBerichtWert(z, QStringLiteral("Höhe über NN"),
                   QString::number(e.HoeheNN) + QStringLiteral(" m (") + HoehenfaktorHinweis() + QLatin1Char(')'));
    AddBerichtWert(z, QStringLiteral("durchströmungshemmende Schicht"), BerichtJaNein(e.Durchstroemungshemmend));
    AddBerichtWert(z, QStringLiteral("kleinstes umschließendes Rechteck"), BerichtJaNein(e.KleinstesRechteck));
    AddBerichtWert(z, QStringLiteral("Rechteck auf ganze Meter aufrunden"), BerichtJaNein(e.Aufrunden));
    for (size_t i = 0; i < p.Objekte.size(); ++i) {
        const TSWObjekt& o = p.Objekte[i];
        AddBerichtWert(z, QStringLiteral("Windsogobjekt ") + QString::number(i + 1),
                       o.Name + QStringLiteral(": ") + QString::number(o.Eingabe.Dachflaechen.size()) +
                           QStringLiteral(" Dachflächen, höchster Punkt h = ") + Z(o.h, 2) + QStringLiteral(" m"));
    }

    AddBerichtUeberschrift(z, QStringLiteral("Ziegel und Klammer"));
    AddBerichtText(z, r.ZiegelText);

    AddBerichtUeberschrift(z, QStringLiteral("Ergebnis"));
    AddBerichtFett(z, r.Status);
    // The size test protects the fixed indices 0 to 4 below.
    if (r.Zusammenfassung && r.Verklammerung.size() == 5) {
        AddBerichtLeerzeile(z);
        AddBerichtSpalten(z, {QStringLiteral("<55"), QStringLiteral(">30"), QStringLiteral(">30"), QStringLiteral(">30")});
        AddBerichtKopfzeile(z, {QStringLiteral("Verklammerung"), QStringLiteral("Fläche m²"), QStringLiteral("Ziegel"),
                                QStringLiteral("Klammern")});
        for (size_t k = 0; k < 4; ++k)
            AddBerichtZeile(z, r.Verklammerung[k]);
        AddBerichtSummenzeile(z, r.Verklammerung[4]);
    }

    AddBerichtUeberschrift(z, QStringLiteral("Windsogflächen je Dachfläche und Bereich"));
    // Seven columns for the seven cells of each row in r.Zeilen; a new cell needs a change here,
    // in the headings and at every push_back.
    AddBerichtSpalten(z, {QStringLiteral("<52"), QStringLiteral(">15"), QStringLiteral("<26"), QStringLiteral(">16"),
                          QStringLiteral(">18"), QStringLiteral(">17"), QStringLiteral("<0")});
    AddBerichtKopfzeile(z, {QStringLiteral("Dachfläche"), QStringLiteral("Bereich"), QStringLiteral("Kante"),
                            QStringLiteral("Fläche m²"), QStringLiteral("Windsog kN/m²"), QStringLiteral("Ziegel/m²"),
                            QStringLiteral("Verklammerung")});
    for (const QStringList& zeile : r.Zeilen)
        AddBerichtZeile(z, zeile);

    AddBerichtUeberschrift(z, QStringLiteral("Hinweise, Warnungen und Fehler"));
    const QString hinweise = BerichtOhneEnde(r.Hinweise);
    // Notes made up of blanks only count as none, so the section never stays empty.
    AddBerichtText(z, hinweise.trimmed().isEmpty() ? QStringLiteral("keine") : hinweise);

    AddBerichtHinweis(z);

    // The protocol can be long, so it is optional and starts on a page of its own after the
    // closing note.
    if (mitRechenweg) {
        AddBerichtSeitenumbruch(z);
        AddBerichtUeberschrift(z, QStringLiteral("Anhang: Rechenweg (Protokoll mit Normstellen)"));
        AddBerichtFest(z, BerichtOhneEnde(r.Protokoll));
    }
}

void DruckeBerichtSteildach(TPagePrinter& drucker, const TSWProjekt& p, const TSWDRechnung& r,
                            const QString& projektname, bool mitRechenweg)
{
    // The list is built in full before printing starts. The title is used twice: as the first
    // entry of the report and as an argument to PrintBericht.
    QStringList zeilen;
    BerichtSteildach(zeilen, p, r, projektname, mitRechenweg);
    PrintBericht(drucker, zeilen, SWBerichtTitel, projektname);
}
