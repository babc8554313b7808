#include "flatroof/fdgefaelledaemmungu.h"

#include "building/Flachdach.h"
#include "cad/Flaeche.h"
#include "project/Projekt.h"

#include <cmath>

const QString E4KanteText[3] = {QStringLiteral("nicht angegeben"), QStringLiteral("stumpf gestoßen"),
                                QStringLiteral("Stufenfalz / Nut-Feder")};

namespace {

const QString E4NormGefaelledaemmung = QStringLiteral("Gefälledämmung");
const QString E4NormPflicht = QStringLiteral("Pflichtangabe des Plattensystems, keine stille Vorgabe");
const QString E4NormRohdichte = QStringLiteral("Eingabe Rohdichte (Vorgabe 30 kg/m³ für EPS)");
const QString E4NormHersteller = QStringLiteral(
    "Herstellerangabe: Außenmaß in der Dämmebene = Listenmaß der Größe + 2 × Zuschlag der Einbauart (keine "
    "Normstelle)");
const QString E4NormVorgabe = QStringLiteral(
    "Vorgabe des Programms: Aussparung nach dem Außenmaß, die Wanddicke geht nicht ein (keine Normstelle)");

QString Zahl(qint64 n)
{
    return QString::number(n);
}

QString AnAus(bool an)
{
    return an ? QStringLiteral("an") : QStringLiteral("aus");
}

bool Abweichung(double a, double b, double toleranz)
{
    // A NaN on either side counts as a change, so that it is written over.
    return !(std::fabs(a - b) <= toleranz);
}

void Fehler(TFDProtokoll* p, const QString& text, const QString& norm)
{
    FDAddMeldung(p, fmFehler, text, norm);
}

void Hinweis(TFDProtokoll* p, const QString& text, const QString& norm)
{
    FDAddMeldung(p, fmHinweis, text, norm);
}

// Step 8 of the run: what became of the roof lights.
void LichtkuppelMeldungen(const TE3Eingabe& e, TFDProtokoll* p)
{
    const qint32 a = e.AnzahlLKZuschlagFehlt;
    if (a >= 1)
        FDAddMeldung(p, fmWarnung,
                     Zahl(a) + QStringLiteral(
                                   " Lichtkuppeln: Maß fehlt - Aussparung nicht berechnet. Der Zuschlag je Seite für "
                                   "die Einbauart steht weder in der Herstellerliste noch ist er eingegeben; die "
                                   "Lichtkuppel ist nicht aus dem Plattenplan genommen. Bitte das Maß an der "
                                   "Lichtkuppel eintragen (Maße in der Skizze)."),
                     E4NormHersteller);
    const qint32 b = e.AnzahlLKOhneAussparung - e.AnzahlLKZuschlagFehlt;
    if (b >= 1)
        FDAddMeldung(p, fmWarnung,
                     Zahl(b) + QStringLiteral(" Lichtkuppeln ohne berechenbare Aussparung: nicht aus dem Plattenplan "
                                              "genommen. Angaben der Lichtkuppel prüfen (Außenmaß Breite und Länge "
                                              "bzw. Durchmesser)."),
                     E4NormGefaelledaemmung);
    const qint32 c = e.AnzahlLKListenmass;
    if (c >= 1) {
        Hinweis(p,
                Zahl(c) + QStringLiteral(" Lichtkuppel-Aussparungen: aus dem Listenmaß der Größe und dem Zuschlag je "
                                         "Seite der Einbauart gerechnet (Außenmaß in der Dämmebene = Listenmaß + 2 × "
                                         "Zuschlag)."),
                E4NormHersteller);
        if (const qint32 d = e.AnzahlLKListePruefen; d >= 1)
            Hinweis(p, QStringLiteral("Bei ") + Zahl(d) + QStringLiteral(" davon: Wert bitte an der Herstellerzeichnung prüfen."),
                    E4NormHersteller);
    }
    const qint64 ee = qint64(e.Lichtkuppeln.size()) - e.AnzahlLKListenmass;
    if (ee >= 1) {
        Hinweis(p,
                Zahl(ee) + QStringLiteral(" Lichtkuppel-Aussparungen: aus dem eingegebenen Maß als Außenmaß gerechnet "
                                          "(je nach Einbauart mit Anschlussflansch und Zuschlag); die Wanddicke des "
                                          "Kranzes geht nicht ein."),
                E4NormVorgabe);
        if (const qint32 f = e.AnzahlLKMitMassbezug; f >= 1)
            Hinweis(p,
                    QStringLiteral("Bei ") + Zahl(f) +
                        QStringLiteral(" davon nennt der Maßbezug der Herstellerangabe ein anderes Maß (z. B. lichte "
                                       "Weite, Deckenöffnung, Tagesmaß). Es wird nicht umgerechnet, das eingegebene "
                                       "Maß gilt als Außenmaß [ANNAHME] - bitte prüfen, ob das Außenmaß eingetragen "
                                       "ist."),
                    E4NormVorgabe);
    }
}

} // namespace

double E4Wert(double x)
{
    return std::isfinite(x) && x > 0 ? x : 0.0;
}

TE4Eingabe BereinigeE4Eingabe(const TE4Eingabe& e)
{
    TE4Eingabe r = e;
    for (double* w : {&r.PlattenLaenge, &r.PlattenBreite, &r.Gefaelle, &r.Lambda, &r.RUebrige, &r.DickeAnfang,
                      &r.DickeGrund, &r.Rohdichte, &r.StreifenBreite, &r.Grundplatte})
        *w = E4Wert(*w);
    if (r.GefaelleUeber > guBreite)
        r.GefaelleUeber = guNichtAngegeben;
    if (r.Kante > e4kStufenfalz)
        r.Kante = e4kNichtAngegeben;
    return r;
}

void InitE4Eingabe(TE4Eingabe& eingabe)
{
    eingabe = TE4Eingabe();
}

TFlachDach* GetFlachDachZuObjekt(TCADBase* objekt)
{
    if (!AktuellesProjekt || !objekt)
        return nullptr;
    return dynamic_cast<TFlachDach*>(AktuellesProjekt->FindParent(objekt));
}

void LadeE4Eingabe(TE4Eingabe& e, TFlaeche* flaeche)
{
    InitE4Eingabe(e);
    if (const TProjekt* p = AktuellesProjekt) {
        e.PlattenLaenge = p->PlattenLaenge * 1000.0;
        e.PlattenBreite = p->PlattenBreite * 1000.0;
        e.Gefaelle = p->PlattenGefaelle;
        e.Lambda = p->PlattenLambda;
    }
    const TFlachDach* dach = GetFlachDachZuObjekt(flaeche);
    if (!dach)
        return;
    const TGefaelledaemmungParameter& g = dach->Gefaelledaemmung;
    e.RUebrigeAngegeben = g.RUebrigeGesetzt;
    e.RUebrige = g.RUebrige;
    e.DickeAnfang = g.DickeAnfang * 1000.0;
    e.DickeGrund = g.DickeGrund * 1000.0;
    if (g.GefaelleUeber <= 2)
        e.GefaelleUeber = TGAGefaelleUeber(g.GefaelleUeber);
    if (g.Kante <= 2)
        e.Kante = TE4Kante(g.Kante);
    e.VerlegestartAmGully = g.VerlegestartAmGully;
    e.FangBestaetigt = g.FangBestaetigt;
    e.Rohdichte = g.Rohdichte;
    e.StreifenBreite = g.StreifenBreite;
    e.Grundplatte = g.Grundplatte;
}

void LadeE4EingabeMitPlattenvorgabe(TE4Eingabe& e, TFlaeche* flaeche)
{
    LadeE4Eingabe(e, flaeche);
    if (!(e.PlattenLaenge > 0) && !(e.PlattenBreite > 0)) {
        e.PlattenLaenge = 1000;
        e.PlattenBreite = 1000;
    }
}

void SpeichereE4Eingabe(TFlaeche* flaeche, const TE4Eingabe& eingabe)
{
    TProjekt* p = AktuellesProjekt;
    if (!p)
        return;
    bool geaendert = false;
    const double laenge = E4Wert(eingabe.PlattenLaenge) / 1000.0;
    const double breite = E4Wert(eingabe.PlattenBreite) / 1000.0;
    const double gefaelle = E4Wert(eingabe.Gefaelle);
    const double lambda = E4Wert(eingabe.Lambda);
    if (Abweichung(laenge, p->PlattenLaenge, 1e-9) || Abweichung(breite, p->PlattenBreite, 1e-9) ||
        Abweichung(gefaelle, p->PlattenGefaelle, 1e-9) || Abweichung(lambda, p->PlattenLambda, 1e-12)) {
        p->PlattenLaenge = laenge;
        p->PlattenBreite = breite;
        p->PlattenGefaelle = gefaelle;
        p->PlattenLambda = lambda;
        geaendert = true;
    }
    if (TFlachDach* dach = GetFlachDachZuObjekt(flaeche)) {
        TGefaelledaemmungParameter n;
        n.RUebrigeGesetzt = eingabe.RUebrigeAngegeben;
        n.RUebrige = eingabe.RUebrigeAngegeben ? E4Wert(eingabe.RUebrige) : 0.0;
        n.DickeAnfang = E4Wert(eingabe.DickeAnfang) / 1000.0;
        n.DickeGrund = E4Wert(eingabe.DickeGrund) / 1000.0;
        n.GefaelleUeber = quint8(eingabe.GefaelleUeber);
        n.Kante = quint8(eingabe.Kante);
        n.VerlegestartAmGully = eingabe.VerlegestartAmGully;
        n.FangBestaetigt = eingabe.FangBestaetigt;
        n.Rohdichte = E4Wert(eingabe.Rohdichte);
        n.StreifenBreite = E4Wert(eingabe.StreifenBreite);
        n.Grundplatte = E4Wert(eingabe.Grundplatte);
        const TGefaelledaemmungParameter& a = dach->Gefaelledaemmung;
        if (n.RUebrigeGesetzt != a.RUebrigeGesetzt || Abweichung(n.RUebrige, a.RUebrige, 1e-12) ||
            Abweichung(n.DickeAnfang, a.DickeAnfang, 1e-12) || Abweichung(n.DickeGrund, a.DickeGrund, 1e-12) ||
            n.GefaelleUeber != a.GefaelleUeber || n.Kante != a.Kante ||
            n.VerlegestartAmGully != a.VerlegestartAmGully || n.FangBestaetigt != a.FangBestaetigt ||
            Abweichung(n.Rohdichte, a.Rohdichte, 1e-9) || Abweichung(n.StreifenBreite, a.StreifenBreite, 1e-9) ||
            Abweichung(n.Grundplatte, a.Grundplatte, 1e-9)) {
            dach->Gefaelledaemmung = n;
            geaendert = true;
        }
    }
    if (geaendert)
        p->SetModified(true);
}

QString GetE4Schluessel(const TE4Eingabe& eingabe)
{
    // Of the inputs as the run reads them, so that a number that is none
    // keys the same plan as one not given.
    const TE4Eingabe e = BereinigeE4Eingabe(eingabe);
    const auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    const QChar s = QLatin1Char(' ');
    return QStringLiteral("E4/1 ") + FDFloatToStr(e.PlattenLaenge, 4) + s + FDFloatToStr(e.PlattenBreite, 4) + s +
           FDFloatToStr(e.Gefaelle, 6) + s + FDFloatToStr(e.Lambda, 6) + s + b(e.RUebrigeAngegeben) + s +
           FDFloatToStr(e.RUebrige, 6) + s + FDFloatToStr(e.DickeAnfang, 4) + s + FDFloatToStr(e.DickeGrund, 4) +
           s + Zahl(e.GefaelleUeber) + s + Zahl(e.Kante) + s + b(e.VerlegestartAmGully) + s + b(e.FangBestaetigt) +
           s + FDFloatToStr(e.StreifenBreite, 4) + s + FDFloatToStr(e.Grundplatte, 4);
}

QString GetStreifenText(const TE4Eingabe& e)
{
    const double b = E4Wert(e.StreifenBreite);
    return b > 0 ? FDFloatToStr(b, 2) + QStringLiteral(" m breit entlang jeder Kehle") : QStringLiteral("aus");
}

QString GetGrundplatteText(const TE4Eingabe& e)
{
    const double g = E4Wert(e.Grundplatte);
    return g > 0 ? FDFloatToStr(g, 2) + QStringLiteral(" × ") + FDFloatToStr(g, 2) +
                       QStringLiteral(" m am Einzelgully (Gully in der Mitte)")
                 : QStringLiteral("aus");
}

qint32 CountFlachzonen(const TE4Ergebnis& ergebnis, TGAFlachzonenArt art)
{
    if (!ergebnis.Ok)
        return 0;
    qint32 n = 0;
    for (const TGAFlachzone& z : ergebnis.GAErgebnis.Flachzonen)
        if (z.Art == art)
            ++n;
    return n;
}

void AddPlattenrasterZeilen(QStringList& zeilen, const TE4Eingabe& eingabe, const TE4Ergebnis& ergebnis,
                            const QString& praefix)
{
    if (!ergebnis.Ok)
        return;
    const TE4Eingabe e = BereinigeE4Eingabe(eingabe);
    const TGAErgebnis& r = ergebnis.GAErgebnis;
    for (const TGAFlachzone& z : r.Flachzonen) {
        if (z.Art == gfStreifen) {
            zeilen << praefix + QStringLiteral("Streifen ") + FDFloatToStr(e.StreifenBreite, 2) +
                          QStringLiteral(" m an ") + GetGAKehlenText(ergebnis.GAEingabe, z.Index);
            continue;
        }
        TPRPunkt g;
        if (z.Index >= 0 && size_t(z.Index) < r.Gullys.size())
            g = r.Gullys[size_t(z.Index)];
        else if (z.Index >= 0 && size_t(z.Index) < ergebnis.GAEingabe.Gullys.size())
            g = ergebnis.GAEingabe.Gullys[size_t(z.Index)];
        zeilen << praefix + QStringLiteral("Grundplatte ") + FDFloatToStr(e.Grundplatte, 2) + QStringLiteral(" × ") +
                      FDFloatToStr(e.Grundplatte, 2) + QStringLiteral(" m an Gully ") + Zahl(qint64(z.Index) + 1) +
                      QStringLiteral(" (") + FDFloatToStr(g.X, 2) + QStringLiteral("; ") + FDFloatToStr(g.Y, 2) +
                      QLatin1Char(')');
    }
    if (r.ZwangslinienX.size() + r.ZwangslinienY.size() >= 1)
        zeilen << praefix + QStringLiteral("Plattenraster an den Kanten ausgerichtet (die Platten schließen dort an)");
    else if (!r.Flachzonen.empty())
        zeilen << praefix + QStringLiteral("Kanten liegen auf dem Rand oder außerhalb: Plattenraster wie ohne");
    if (r.AnzahlSchraegeKehlen >= 1)
        zeilen << praefix + Zahl(r.AnzahlSchraegeKehlen) +
                      QStringLiteral(" Kehlen schräg zum Plattenraster: dort nicht ausgerichtet");
}

void ZaehleE4Meldungen(TE4Ergebnis& ergebnis, const TFDProtokoll* protokoll)
{
    ergebnis.AnzahlFehler = ergebnis.AnzahlWarnungen = ergebnis.AnzahlHinweise = 0;
    if (!protokoll)
        return;
    for (int i = 0; i < protokoll->MeldungCount(); ++i) {
        const TFDMeldungsart art = protokoll->GetMeldung(i).Art;
        if (art == fmFehler)
            ++ergebnis.AnzahlFehler;
        else if (art == fmWarnung)
            ++ergebnis.AnzahlWarnungen;
        else
            ++ergebnis.AnzahlHinweise;
    }
}

double GetDaemmdickeAnPunkt(const TE4Ergebnis& ergebnis, double x, double y)
{
    if (!ergebnis.Ok)
        return -1;
    TGAEingabe e = ergebnis.GAEingabe;
    e.Gullys = ergebnis.GAErgebnis.Gullys;
    return GetGADicke(e, x, y);
}

namespace {

// Steps 5 to 9: the mandatory values and the messages of the area. True
// when a value that stops the layout is missing.
bool PflichtangabenFehlen(const TE4Eingabe& e, const TE3Eingabe& e3, TFDProtokoll* p)
{
    struct TPflicht {
        bool Fehlt;
        const char* Name;
        bool Stoppt;
    };
    const TPflicht pflicht[] = {
        {!(e.PlattenLaenge > 0), "Plattenlänge", true},
        {!(e.PlattenBreite > 0), "Plattenbreite", true},
        {!(e.Gefaelle > 0), "Plattengefälle", true},
        {!(e.DickeAnfang > 0), "Anfangsdicke d_Anfang", true},
        {!(e.Lambda > 0), "Bemessungswert λ der Gefälledämmung", false},
        {!e.RUebrigeAngegeben, "Wärmedurchlasswiderstand der übrigen Schichten (0 = keine)", false},
    };
    bool stopp = false;
    for (const TPflicht& w : pflicht) {
        if (!w.Fehlt)
            continue;
        Fehler(p,
               QStringLiteral("Pflichtangabe fehlt: ") + QString::fromUtf8(w.Name) + QStringLiteral(" - ") +
                   (w.Stoppt ? QStringLiteral("keine Gefälleausmittlung.") : QStringLiteral("kein U-Wert.")),
               E4NormPflicht);
        stopp = stopp || w.Stoppt;
    }
    if (e.Kante == e4kNichtAngegeben)
        Hinweis(p,
                QStringLiteral("Kantenausbildung nicht angegeben - sie geht in die Prüfregel 7 (mehrlagig über 160 "
                               "mm bei stumpf gestoßenen Platten) ein, die mit den Prüfregeln der Gefälledämmung "
                               "angebunden wird."),
                QStringLiteral("Prüfregel 7: Fachregel für Abdichtungen 01.2026, 3.4.1 (9); 3.4.2 (1)"));
    if (const size_t n = e3.Durchdringungen.size(); n >= 1)
        Hinweis(p,
                Zahl(qint64(n)) + QStringLiteral(" Durchdringungen: noch NICHT aus dem Plattenplan genommen "
                                                 "(Aussparungen je Einbauart: in Entwicklung). [ANNAHME]"),
                E4NormGefaelledaemmung);
    LichtkuppelMeldungen(e3, p);
    return stopp;
}

void Eingabeschritt(const TE4Eingabe& e, const TGAEingabe& ga, TFDProtokoll* p)
{
    if (!p)
        return;
    QString ergebnis = QStringLiteral("d_Tiefpunkt = ") + FDFloatToStr(ga.DickeTiefpunkt * 1000.0, 1) +
                       QStringLiteral(" mm; ") + Zahl(qint64(ga.Gullys.size())) + QStringLiteral(" Gullys, ") +
                       Zahl(qint64(ga.Kehlen.size())) + QStringLiteral(" Kehlen (Tieflinien), ");
    if (!ga.Traufen.empty())
        ergebnis += Zahl(qint64(ga.Traufen.size())) + QStringLiteral(" Traufkanten, ");
    ergebnis += Zahl(qint64(ga.Aussparungen.size())) + QStringLiteral(" Lichtkuppel-Aussparungen");
    FDAddSchritt(p, QStringLiteral("Eingaben Gefälledämmung"),
                 QStringLiteral("Platte ") + FDFloatToStr(e.PlattenLaenge, 0) + QStringLiteral(" × ") +
                     FDFloatToStr(e.PlattenBreite, 0) + QStringLiteral(" mm, Gefälle ") +
                     FDFloatToStr(e.Gefaelle, 2) + QStringLiteral(" %, Gefälle über ") +
                     GAGefaelleUeberText[e.GefaelleUeber] + QStringLiteral(", Kante ") + E4KanteText[e.Kante] +
                     QStringLiteral(", d_Anfang ") + FDFloatToStr(e.DickeAnfang, 1) +
                     QStringLiteral(" mm, Grunddämmung ") + FDFloatToStr(e.DickeGrund, 1) +
                     QStringLiteral(" mm, Verlegestart am Gully ") + AnAus(e.VerlegestartAmGully) +
                     QStringLiteral(", Fang 50 mm ") +
                     (e.FangBestaetigt ? QStringLiteral("bestätigt") : QStringLiteral("nicht bestätigt")) +
                     QStringLiteral(", Tiefpunkt-Streifen ") + GetStreifenText(e) + QStringLiteral(", Grundplatte ") +
                     GetGrundplatteText(e),
                 QStringLiteral("d_Tiefpunkt = d_Anfang + d_Grund [ANNAHME]; d_Grund = d_Tiefpunkt − d_Anfang (Kern)"),
                 QStringLiteral("Angaben des Plattensystems (Hersteller) und Eingaben des Dialogs"), ergebnis);
}

void Rechnen(TE4Ergebnis& r, TFlaeche* flaeche, const TE4Eingabe& e, TFDProtokoll* p)
{
    GetE3Eingabe(r.E3Eingabe, flaeche, true);
    if (!r.E3Eingabe.Gueltig) {
        r.Meldung = r.E3Eingabe.Fehlertext;
        Fehler(p, QStringLiteral("Gefälledämmung nicht möglich: ") + r.Meldung + QLatin1Char('.'),
               E4NormGefaelledaemmung);
        return;
    }
    if (!IsGefaelledaemmungFreigegeben(flaeche)) {
        r.Meldung = QStringLiteral("Entwässerungsprüfung nicht bestanden oder seitdem geändert");
        Fehler(p, QStringLiteral("Gefälledämmung gesperrt: erst ‚Entwässerung prüfen‘ ohne Fehler ausführen."),
               QStringLiteral("Entwässerungsprüfung (Gültigkeit des Ergebnisses)"));
        return;
    }
    if (PflichtangabenFehlen(e, r.E3Eingabe, p)) {
        r.Meldung = QStringLiteral("Pflichtangaben fehlen");
        return;
    }

    TGAEingabe& ga = r.GAEingabe;
    E3ToGAEingabe(ga, r.E3Eingabe, true);
    ga.Gefaelle = e.Gefaelle / 100.0;
    ga.PlattenLaenge = e.PlattenLaenge / 1000.0;
    ga.PlattenBreite = e.PlattenBreite / 1000.0;
    ga.GefaelleUeber = e.GefaelleUeber;
    ga.DickeAnfang = e.DickeAnfang / 1000.0;
    ga.DickeTiefpunkt = (e.DickeGrund + e.DickeAnfang) / 1000.0;
    ga.VerlegestartAmGully = e.VerlegestartAmGully;
    ga.FangBestaetigt = e.FangBestaetigt;
    ga.StreifenBreite = e.StreifenBreite;
    ga.GrundplatteBreite = e.Grundplatte;
    Eingabeschritt(e, ga, p);

    CalcGefaelleausmittlung(ga, r.GAErgebnis, p);
    r.Ok = r.GAErgebnis.Ok;
    if (!r.Ok) {
        r.Meldung = QStringLiteral("Gefälleausmittlung nicht möglich (siehe Fehler)");
        return;
    }

    const bool uGewuenscht = e.Lambda > 0 && e.RUebrigeAngegeben;
    const TGDAufbau aufbau = InitGDAufbau(e.RUebrige, e.Lambda);
    if (uGewuenscht) {
        TGDKeilListe keile;
        GAKeile(keile, ga, r.GAErgebnis, r.SonderplattenImUWert);
        if (r.SonderplattenImUWert >= 1)
            Hinweis(p,
                    Zahl(r.SonderplattenImUWert) +
                        QStringLiteral(" Sonder- bzw. Zuschnittplatten im U-Wert angenähert als Rechteck zwischen "
                                       "Dicke min und max."),
                    QStringLiteral("gefaelleausmittlungu GAKeile; ") + GDNormUWert);
        CalcGDUWertProtokoll(r.UWert, aufbau, ga.DickeTiefpunkt, keile, p);
        r.UWertOk = r.UWert.Ok;
    }
    r.Schnittliste = CalcSchnittliste(ga, r.GAErgebnis, p);
    r.Bauphysik = CalcBauphysik(r.Schnittliste, aufbau, uGewuenscht, ga.DickeTiefpunkt, r.GAErgebnis.DickeMax,
                                r.UWertOk, r.UWert.UGes, e.Rohdichte, p);
    if (!(e.Rohdichte > 0))
        Hinweis(p, QStringLiteral("Rohdichte der Gefälledämmung nicht angegeben - kein Gewicht."), E4NormRohdichte);
}

} // namespace

void CalcGefaelledaemmung(TE4Ergebnis& ergebnis, TFlaeche* flaeche, const TE4Eingabe& eingabe,
                          TFDProtokoll* protokoll)
{
    ergebnis = TE4Ergebnis();
    ergebnis.Schnittliste = InitSchnittliste();
    InitGAEingabe(ergebnis.GAEingabe);
    Rechnen(ergebnis, flaeche, BereinigeE4Eingabe(eingabe), protokoll);
    ZaehleE4Meldungen(ergebnis, protokoll);
}
