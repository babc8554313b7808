#pragma once
// The rules of the roof-window assistant without any widget: the choice of
// one catalogue window box by box, the pitch rules (operation, wedge frame,
// sizes offered), the light demand of the room and the table of window
// counts per size. The assistant's frame shows this state and calls these
// functions; tests run them directly.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TOrviaFenster;

namespace orviaassistent {

// --- the fixed choices of the project data page --------------------------------------------

inline const QStringList& Eindeckungen()
{
    static const QStringList liste{
        QStringLiteral("Ziegel 1,5 - 4,5 cm"), QStringLiteral("Ziegel hoch/Welle 1,5 - 12 cm"),
        QStringLiteral("Biberschwanz Doppeldeckung 1,8 - 3,8 cm"), QStringLiteral("Schiefer Stehfalz bis 1,6 cm"),
        QStringLiteral("Schiefer Schichtstück bis 1,6 cm"), QStringLiteral("Schiefer Schichtstück für vertieften Einbau"),
        QStringLiteral("Metall Stehfalz")};
    return liste;
}
inline constexpr int EindeckungMetallStehfalz = 6;

inline const QStringList& Rinnenmaterialien()
{
    static const QStringList liste{QStringLiteral("Titanzink"), QStringLiteral("Kupfer"),
                                   QStringLiteral("Edelstahl"), QStringLiteral("Aluminium"),
                                   QStringLiteral("Kunststoff"), QStringLiteral("verz. Stahlblech")};
    return liste;
}

// In the order of the room uses of a room.
inline const QStringList& Raumnutzungen()
{
    static const QStringList liste{QStringLiteral("Küche"), QStringLiteral("Bad /  WC"),
                                   QStringLiteral("Schlafzimmer"), QStringLiteral("Wohnzimmer"),
                                   QStringLiteral("Kinderzimmer"), QStringLiteral("Arbeitszimmer"),
                                   QStringLiteral("Sonstige")};
    return liste;
}
inline constexpr int RaumnutzungWohnzimmer = 3;

inline constexpr char Untenbedienung[] = "Untenbedienung";
inline constexpr char Obenbedienung[] = "Obenbedienung";
inline constexpr char FamilieUnten[] = "Klapp-Schwing-Fenster";
inline constexpr char FamilieOben[] = "Schwingfenster";

inline constexpr char ZuSteilMeldung[] =
    "Diese Dachfläche ist zu steil für die Verwendung von Fenstern mit Untenbedienung!";

// Steeper than this, windows operated from below cannot be reached.
inline constexpr double MaxNeigungUntenbedienung = 55.0;
// The wedge frame raises the window by this many degrees.
inline constexpr double Aufkeilwinkel = 10.0;
inline constexpr int Tabellenzeilen = 14;

// A stored room use outside the list counts as a living room.
int GueltigeRaumnutzung(int raumnutzung);
// Plastic windows for kitchen, bath, bedroom and other rooms; wood otherwise.
bool KunststoffFuerRaumnutzung(int raumnutzung);
// A roof face is refused for windows operated from below when steeper than 55°.
bool DachflaecheWaehlbar(double neigung, bool untenbedienung);
// The lower reference line of the profile sketch: the handle height.
double Griffhoehe(bool obenbedienung);

// --- combination rules ----------------------------------------------------------------------

// 8 "col…", 1 "kup…", 3 "tit…", 0 "alu…", else -1, by the outer cover text.
int Materialklasse(const QString& aussenabdeckung);
struct TKombination {
    bool KombiMoeglich = false;
    bool ZwillingMoeglich = false;
};
// By covering index (-1: none chosen), material class and wedge frame.
TKombination Kombinationsregel(int eindeckung, int materialklasse, bool aufkeilrahmen);

// --- pitch rules ----------------------------------------------------------------------------

struct TNeigungsfolgen {
    bool ObenErzwungen = false;        // operation fixed to "Obenbedienung"
    bool AufkeilrahmenAktiv = false;   // the box may be changed
    bool Aufkeilrahmen = false;        // its check mark afterwards
    bool KleineGroessenEntfernen = false;
};
TNeigungsfolgen Neigungsfolgen(double neigung, int eindeckung, bool aufkeilrahmenBisher);
// The four smallest sizes cannot take a wedge frame.
bool GroesseMitAufkeilrahmen(int groessennummer);

// --- light demand ---------------------------------------------------------------------------

// Per cent of the floor area, rounded to the tenth shown.
double Lichtbedarf(double prozent, double grundflaeche);
// The share of the demand that falls on one face: by its plan area against
// the floor area, never more than the demand; a floor area of 0 sets no share.
double Flaechenanteil(double bedarf, double planflaeche, double grundflaeche);
// The least count of windows whose light meets the demand (0 or less when
// already met).
int Fensteranzahl(double bedarf, double lichtflaeche);
// A quantity text that is no whole number counts 0.
int MengeAusText(const QString& text);
// Either decimal separator; an empty or unreadable text is 0.
double Zahl(const QString& text);

// --- the window choice ----------------------------------------------------------------------

// Size search mode.
enum class TNeigungswahl { Keine = -1, Empfohlen = 0, MaximalZulaessig = 1 };

struct TTabellenzeile {
    QString Groesse;
    QString Masse;   // "55x78"
    int Anzahl = 0;
    int Menge = 0;   // the quantity edit: the count, 0 when negative
    double Licht = 0;
    double Preis = 0;
};

// The state of the two choice pages, box by box. Each Setze… runs the part
// of the cascade below it; lists keep catalogue order.
class TFensterauswahl {
public:
    explicit TFensterauswahl(const std::vector<TOrviaFenster*>& katalog) : Katalog(katalog) {}

    // project data page
    int Eindeckung = -1;
    int Rinnenmaterial = 0;
    bool Holz = true;
    bool Unten = true;
    bool Elektrisch = false;
    bool ElektrischAktiv() const { return !Unten; }

    QStringList Typnamen, Oberflaechen, Aussenabdeckungen, Verglasungen;
    // Each size with the first window of that code.
    std::vector<std::pair<QString, TOrviaFenster*>> Groessen;
    QString Typname, Oberflaeche, Aussenabdeckung, Verglasung, Groesse;
    TOrviaFenster* AktuellesFenster = nullptr;

    // window data page
    double Neigung = 45;
    TNeigungswahl Neigungswahl = TNeigungswahl::Empfohlen;
    bool Aufkeilrahmen = false;
    bool AufkeilrahmenAktiv = false;
    TKombination Kombination;
    std::array<double, 17> Groessenpreise{};

    void SetzeRaumnutzung(int raumnutzung); // follows with wood or plastic
    void SetzeBedienung(bool unten);
    void SetzeElektrisch(bool elektrisch);
    void SetzeMaterial(bool holz);
    void SetzeEindeckung(int eindeckung);
    void SetzeRinnenmaterial(int rinnenmaterial);
    void SetzeTypname(const QString& text);
    void SetzeOberflaeche(const QString& text);
    void SetzeAussenabdeckung(const QString& text);
    void SetzeVerglasung(const QString& text);
    void SetzeGroesse(const QString& text);

    bool FamiliePasst(const TOrviaFenster& f) const;
    // Whether the window may be used at the pitch in the search mode.
    bool NeigungPasst(const TOrviaFenster& f) const;
    // The pitch rules on the state; removes the small sizes when they apply.
    void WendeNeigungAn(double neigung);
    // The light table for the needed light: the 14 largest sizes of the
    // chosen window that the pitch allows, largest size number first.
    std::vector<TTabellenzeile> Lichttabelle(double bedarf);

private:
    const std::vector<TOrviaFenster*>& Katalog;
    // Family, optionally the electric version, and the texts of the first
    // `boxen` boxes (type, surface, outer cover, glazing, size).
    bool PasstBis(const TOrviaFenster& f, int boxen, bool mitElektro) const;
    void FuelleTypnamen();
    void FuelleOberflaechen();
    void FuelleAussenabdeckungen();
    void FuelleVerglasungen();
    void FuelleGroessen();
    void WaehleFenster();
};

} // namespace orviaassistent
