#pragma once
// Roof lights: the maker list of roof-light and flat-roof-window series, the
// number texts of every roof-light text, the geometry of the flat dome, the
// values of the roof-light sketch, and the opening ("Aussparung") the
// insulation leaves around a roof light, from its input record.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <vector>

class TFDProtokoll;

// The mounting input of the opening calculation; -1 = not given.
struct TLKEinbauEingabe {
    quint8 Massbezug = 0;
    double ListenB = 0;
    double ListenL = 0;
    quint8 Einbauart = 0;
    double Wanddicke = -1;
    double WanddickeVorgabe = -1;
    double Flansch = -1;
    double FlanschVorgabe = 0.15;
    QString FlanschHerkunft;
    double Bohlenbreite = -1;
    double Zuschlag = 0;
    quint8 Kranzausfuehrung = 0;
    double KranzB = 0;
    double KranzL = 0;
    bool NachAussenmass = false;
    bool MitHerstellerangabe = false;
    bool ZuschlagFehlt = false;
    QString ZuschlagQuelle;
    double Bohlenhoehe = -1;
};

// The opening found.
struct TLKAussparungEinbau {
    bool Berechnet = false;
    QString Fehler;
    quint8 Einbauart = 0;
    double BreiteA = 0;
    double LaengeA = 0;
    double OeffnungB = -1;
    double OeffnungL = -1;
    double AussenB = -1;
    double AussenL = -1;
    double Wanddicke = -1;
    bool WanddickeVorgabe = false;
    double Flansch = 0;
    bool FlanschVorgabe = false;
    bool Markiert = false;
    bool MassFehlt = false;
};

// "a) Kranz auf der Tragschale, ..." and "a" for mounting kinds 0 to 2;
// another value counts as kind a.
QString LKEinbauartName(int einbauart);
QString LKEinbauartBuchstabe(int einbauart);
// "unbekannt", "gerade (/00)", "schräg (/20)", "schräg (/30)".
QString LKKranzausfuehrungName(int ausfuehrung);
// Origin of a sketch value: 0 "fehlt", 1 "aus der Herstellerliste", 2 "Anwender".
QString LKHerkunftName(int herkunft);

void LKEinbauEingabeVorgabe(TLKEinbauEingabe& eingabe);
// The maker rule, the rule by the outer size or the rule after the curb
// geometry, as the input chooses; with a protocol, one step and its notes.
// Never raises; a failure leaves Berechnet false with the reason in Fehler.
void LKAussparungBerechnen(TLKAussparungEinbau& ergebnis, const TLKEinbauEingabe& eingabe,
                           TFDProtokoll* protokoll = nullptr);
void LKAussparungHersteller(TLKAussparungEinbau& ergebnis, const TLKEinbauEingabe& eingabe,
                            TFDProtokoll* protokoll = nullptr);
void LKAussparungVorgabe(TLKAussparungEinbau& ergebnis, const TLKEinbauEingabe& eingabe,
                         TFDProtokoll* protokoll = nullptr);

// One decimal at most, a comma, negative as 0: 12.04 "12", 0.25 "0,2".
QString LKZahlText(double x);
QString LKMmText(double meter);
QString LKCmText(double meter);
// The only dome form, untranslated.
QString LKStandardKuppelform();

// The rise of the flat dome over a half span: a quarter of the span.
double LKKuppelhoehe(double halbeSpannweite);
// The radius of the arc through both rims and the apex; 0 without one.
double LKKuppelradius(double a, double h);
// The point of the arc for t from -1 (rim) over 0 (apex) to 1; answers the
// height before it is limited to 0.
double LKKuppelpunkt(double a, double h, double t, double& x, double& y);
// Point k of n from the rim (k = 0) to the apex (k = n).
void LKKuppelStuetzpunkt(double a, double h, int k, int n, double& x, double& y);

// --- the maker list ---------------------------------------------------------

// One record of the semicolon list, with the line on which it begins.
struct TCsvSatz {
    qint32 Zeile = 0;
    QList<QByteArray> Felder;
};
using TCsvSaetze = std::vector<TCsvSatz>;

enum TLKSatzart : quint8 { lksKeine, lksLichtkuppel, lksFlachdachfenster };
enum TLKMassbezug : quint8 { lkmUnbekannt, lkmOKD, lkmULW, lkmDachausschnitt, lkmTagesmass, lkmNenngroesse };
enum TLKBauform : quint8 { lkbKeine, lkbRechteckig, lkbRund, lkbPyramide };

// "unbekannt", "LICHTKUPPEL", "FLACHDACHFENSTER"; also the roof light's words.
extern const char* const LKSatzartNamen[3];
QString LKSatzartName(int satzart);
// "unbekannt", "OKD_Bestellmass", ... "Nenngroesse_Deckenoeffnung".
extern const char* const LKMassbezugNamen[6];
QString LKMassbezugName(int massbezug);

constexpr int LKPflichtspalten = 27;
constexpr int LKZusatzspaltenAnzahl = 9;
// Indexes of the optional columns.
enum TLKZusatzspalte : int {
    lkzZuschlagA, lkzZuschlagB, lkzZuschlagC, lkzFlanschB, lkzBohleBreite, lkzBohleHoehe,
    lkzAussparungQuelle, lkzListenmassBezug, lkzAussparungHinweis
};
extern const std::array<const char*, LKPflichtspalten> LKPflichtspaltenNamen;
extern const std::array<const char*, LKZusatzspaltenAnzahl> LKZusatzspaltenNamen;

struct TLKGroesse {
    bool Rund = false;
    double Breite = 0; // cm
    double Laenge = 0;
    double Durchmesser = 0;
};
using TLKGroessen = std::vector<TLKGroesse>;

struct TLKSerie {
    qint32 Zeile = 0;
    std::array<QString, LKPflichtspalten> Spalten;
    quint32 NaGenau = 0;
    quint32 NaPraefix = 0;
    quint32 Leer = 0;
    TLKSatzart Satzart = lksKeine;
    bool SatzartGueltig = false;
    TLKMassbezug Massbezug = lkmUnbekannt;
    quint8 MassbezugTreffer = 0;
    bool MassbezugEindeutig = false;
    TLKGroessen Groessen;
    bool GroessenGueltig = false;
    TLKBauform Bauform = lkbKeine;
    bool BauformEindeutig = false;
    double Flanschbreite = 0; // m
    bool FlanschbreiteGueltig = false;
    std::vector<double> Kranzhoehen; // m
    bool KranzhoehenGueltig = false;
    QString MassbezugText;
    QString Einordnungsregel;
    std::array<QString, LKZusatzspaltenAnzahl> Zusatzspalten;
    quint16 ZusatzVorhanden = 0;
    quint16 ZusatzUngueltig = 0;
    // m; -1 when empty or no number
    double ZuschlagA = 0, ZuschlagB = 0, ZuschlagC = 0, FlanschB = 0, BohleCBreite = 0, BohleCHoehe = 0;
    bool Pruefen = false;
    QString HinweisText;
    QString ListenmassBezugText;
};
using TLKSerienListe = std::vector<TLKSerie>;

struct TLKImportbericht {
    QString Datei;
    bool Gelesen = false;
    bool KopfOK = false;
    QString Kopfabweichung;
    qint32 ZeilenGelesen = 0, Uebernommen = 0, Fehlerhaft = 0;
    QStringList Meldungen;
    std::array<qint32, 3> ProSatzart{};
    std::array<qint32, LKPflichtspalten> NaGenauJeSpalte{}, NaPraefixJeSpalte{}, LeerJeSpalte{};
    // 0 kind, 1 size reference, 2 sizes, 3 shape, 4 flange, 5 curb heights
    std::array<qint32, 6> AbleitungFehlt{}, AbleitungFehltNa{};
    qint32 MitEinordnungsregel = 0;
    qint32 Spaltenzahl = 0;
    quint16 Zusatzspalten = 0;
    QString UnbekannteSpalten;
    qint32 MitZuschlagA = 0, MitZuschlagB = 0, MitZuschlagC = 0;
    qint32 MitPruefen = 0;
    qint32 KeineZahl = 0;
};

// A list is a few hundred rows; anything above this is no maker list.
constexpr qint64 LKDateiGroesseMax = 16 * 1024 * 1024;

// The list below the base folder, "Tegmora/Flachdach/lichtkuppeln_flachdachfenster.csv",
// each name matched whatever its case; empty when there is none.
QString LKHerstellerlisteDatei();
// Reads the list; never raises. A file that is missing, no file, unreadable
// or above LKDateiGroesseMax gives Gelesen false and "Datei nicht lesbar: ".
void LKImportiereHerstellerliste(TLKSerienListe& serien, const QString& dateiname, TLKImportbericht& bericht,
                                 TFDProtokoll* protokoll = nullptr);
// The whole file as bytes; false when it is missing, no file, unreadable or too large.
bool LKDateiLesen(const QString& dateiname, QByteArray& text);
TCsvSaetze LKCsvZerlegen(const QByteArray& text);
void LKSerieAbleiten(TLKSerie& serie);

// Byte-wise on UTF-8: letters are A-Z, a-z and every byte of 128 or more.
bool LKIstNA(const QByteArray& text);
bool LKEnthaeltWort(const QByteArray& text, const QByteArray& wort);
QList<QByteArray> LKTeilen(const QByteArray& text, const QByteArray& trenner);
// Digits, optionally "," and more digits, from pos; pos moves behind the number.
bool LKZahlLesen(const QByteArray& text, int& pos, double& wert);
// Millimetres, an optional trailing "mm", a decimal comma or point; metres out.
bool LKMmZahlLesen(const QByteArray& text, double& meter);
bool LKMmZahlLesen(const QString& text, double& meter);
// The "[... prüfen ...]" remarks resolved; true when there was one.
bool LKPruefVermerkeAufloesen(const QByteArray& text, QByteArray& ergebnis);
bool LKGroessenLesen(const QByteArray& text, TLKGroessen& groessen);
bool LKFlanschbreiteLesen(const QByteArray& text, double& meter);
bool LKKranzhoehenLesen(const QByteArray& text, std::vector<double>& meter);
TLKMassbezug LKMassbezugKategorie(const QByteArray& text, quint8& treffer, bool& eindeutig);

// --- the values of the roof-light sketch ------------------------------------

struct TLKWert {
    double Wert = 0;
    quint8 Herkunft = 0; // 0 fehlt, 1 aus der Herstellerliste, 2 Anwender
};

struct TLKSkizzenWerte {
    bool Listenwerte = false;
    bool Rund = false;
    double ListenB = 0;
    double ListenL = 0;
    quint8 Einbauart = 0;
    std::array<TLKWert, 3> Zuschlag{};
    std::array<TLKWert, 3> ZuschlagListe{};
    TLKWert Flansch, FlanschListe;
    TLKWert Bohlenbreite, BohlenbreiteListe;
    TLKWert Bohlenhoehe, BohlenhoeheListe;
    double Wandhoehe = 0.1;
    double Dachneigung = 20.0;
    QString MassbezugText;
    QString Quelle;
    QString Hinweis;
    bool Pruefen = false;
};

void LKSkizzenWerteVorgabe(TLKSkizzenWerte& werte);
void LKSkizzenWerteLeeren(TLKSkizzenWerte& werte);
void LKSkizzenWerteAusSerie(const TLKSerie& serie, TLKSkizzenWerte& werte);
// A value typed in mm; blank gives an empty value and true. Equal to the list
// value keeps the list origin, any other number is the user's.
bool LKWertLesen(const QString& text, const TLKWert& liste, TLKWert& wert);
bool LKZuschlagFehlt(const TLKSkizzenWerte& werte);
// List size + 2 × allowance of the chosen kind; false while something is missing.
bool LKAussenmass(const TLKSkizzenWerte& werte, double& b, double& l);
