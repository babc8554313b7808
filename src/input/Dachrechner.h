#pragma once
// The field entry and the roof-shape calculators of the input pages: the
// remembered entry value, the normalising of a left field, the leave checks,
// the number filter, and one calculator per house page that turns the
// fields' texts into the page's preview building. Everything goes through
// the field texts (TEingabeFelder), so it runs without a window.
//
// A sender is a field name; an empty sender is any other component (the
// insert button), which always recalculates.

#include "input/EingabeFelder.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class TDach;
class TFlaeche;
class TGaube;
class TStandardDach;
struct TMansardFelder;

// The answer to "Sollen beide Ortgänge gleichmäßig optimiert werden?";
// KeineFrage when it was not asked.
enum class TOrtgangAntwort { KeineFrage, Ja, Nein };

// A page's preview building and whether its last build succeeded; a failed
// one stays the preview but is never inserted.
struct TVorschauObjekt {
    std::unique_ptr<TStandardDach> Dach;
    bool Gebaut = false;
};

class TDachrechner {
public:
    explicit TDachrechner(TEingabeFelder& felder);
    ~TDachrechner();

    // --- field entry ---
    // The value the field had when it was entered, "%.3f".
    QString EingangsWert;
    void editenter(const QString& feld);
    // Rewrites the field's text with three decimals ("0,000" when empty).
    void editexit(const QString& feld);
    // The number filter: the character to insert, or QChar() to drop it.
    static QChar lKeyPress(const QString& text, QChar taste);
    // Runs the field's leave handler from the page table; a handler that
    // is not built yet runs its page's calculator with the field as sender.
    void Verlassen(const QString& feld);
    // The handler the page switch runs for the page; nothing on pages without one.
    void SeiteGezeigt(int seite);

    // --- calculators ---
    void berechpult(const QString& sender);
    void berechsattel(const QString& sender);
    void berechwalm(const QString& sender);
    void berechkwalm(const QString& sender);
    void berechzelt(const QString& sender);
    void berechturm(const QString& sender);
    void berechmanstyp1(const QString& sender);
    void berechmanstyp2(const QString& sender);
    void berechwink(const QString& sender);
    void berechwink2(const QString& sender);
    void berechwink2Giebel(const QString& sender);
    void berechtbau(const QString& sender);
    void berechtod(const QString& sender);
    // The dormer and chimney pages. The sender "SpeedButton22" builds for
    // the insertion (no preview geometry, the insertion's view angles).
    void berechsg(const QString& sender);
    void berechsag(const QString& sender);
    void berechwg(const QString& sender);
    void berechkwg(const QString& sender);
    void berechspg(const QString& sender);
    void berechtg(const QString& sender);
    void berechtog(const QString& sender);
    void berechswg(const QString& sender);
    void berechfg(const QString& sender);
    void berechkamin(const QString& sender);
    // Runs the calculator of a house, dormer or chimney page; false on other pages.
    bool Berechne(int seite, const QString& sender);

    // --- the mansard switch ---
    // Fills the mansard page (6 or 7) with the preset of the other roof,
    // recalculates and toggles the page's mode; gives the button's new caption, untranslated.
    QString AufschieblingUmschalten(int seite);
    // 0: the page holds the mansard roof, 1: the Aufschiebling roof.
    int AufschieblingModus(int seite) const { return seite == 7 ? m_aufschiebling[1] : m_aufschiebling[0]; }
    static QString AufschieblingKnopftext(int seite, int modus);

    // --- derived values ---
    void splaengeExit(const QString& sender);
    void firsthExit(const QString& sender);
    void edgbExit(const QString& sender);
    void edgb1Exit(const QString& sender);
    void edgb2Exit(const QString& sender);
    void edwh1Exit(const QString& sender);
    // seite 1 or 2: only that side's wall height changed; 0: both sides.
    void GiebelschnittRechnen(const QString& sender, int seite = 0);
    void editexitSchleppgaubeNeigungsrechner(const QString& sender);
    // The verge triggers of the table: optimise, then calculate.
    void Ortgaenge(const QString& handler, const QString& sender);
    // "Gaube frei verschiebbar": the page's distance field only without it.
    void sgFreiBeweglichClick(const QString& box);
    // The distance of the front to the wall: "Traufe freischneiden" only at 0.
    void abmwChange(const QString& feld);
    // Set by every page switch; the first changed wall height of the gable
    // section is copied to the other one while it is set.
    bool SchnittSpiegeln = true;

    // --- leave checks ---
    void tosExit(const QString& sender);
    void eckenExit(const QString& sender);
    void togshExit(const QString& sender);

    // Forgets that the page's preview was built: only a fresh build counts.
    void VorschauVerwerfen(int seite) { m_vorschau.at(size_t(seite)).Gebaut = false; }
    // The insert command's run of a house page: its validator (a refused
    // value builds nothing) and calculator as the button, never skipped as
    // unchanged; the built preview or null.
    TStandardDach* FuerEinfuegenBerechnen(int seite);
    const TVorschauObjekt& Vorschau(int seite) const { return m_vorschau.at(size_t(seite)); }
    // The building the preview shows; null before the page's first run.
    TStandardDach* VorschauDach(int seite) const { return m_vorschau.at(size_t(seite)).Dach.get(); }
    // The object of any page's preview (house, dormer or chimney); null when none.
    TDach* VorschauObjekt(int seite) const;
    // Puts a kept dormer back as the page's preview (a failed live check).
    void SetzeVorschauGaube(int seite, std::unique_ptr<TDach> objekt);
    // The insert command's run of a dormer or chimney page: built for the
    // insertion, its faces kept as its originals, named, cloned, then the
    // preview built again. Null on failure.
    std::unique_ptr<TDach> GaubeFuerEinfuegen(int seite, const QString& name);

    // Program-wide in the options: the Satteldach pitch fields hold pitches.
    bool* EingabeDachneigungenFlag;
    // False only while the section calculation runs the Satteldach calculator.
    bool SattelfelderNachfuehren = true;

    // The rule-pitch check of a pitch field against its face (null: not
    // there) and the page's pitch-calculator button; unset: skipped.
    std::function<void(const QString& feld, TFlaeche* flaeche, const QString& knopf)> RegeldachneigungPruefen;
    // The verge optimisation: pitch field, left and right overhang fields
    // (right may be empty), length field, which sides may change, whether
    // the user may be asked; gives the user's answer. Unset: overhangs stay
    // as typed.
    std::function<TOrtgangAntwort(const QString& neigung, const QString& links, const QString& rechts,
                                  const QString& laenge, bool linksAendern, bool rechtsAendern, bool fragen)>
        OrtgaengeOptimieren;
    // Repaints the page's preview (and, on the Satteldach page, its gable view).
    std::function<void(int seite)> VorschauNeuZeichnen;

    struct Lauf;

private:
    double wert(const QString& feld) const;
    void setzeZahl(const QString& feld, double v);
    void meldung(const char* text) const;
    bool unveraendert(const QString& sender);
    void kopiereInLeere(const QString& erstes, std::initializer_list<const char*> schwestern);
    void winkelbauPruefung(const QString& sender, int typ, const char* gruppe);
    void rufe(const QString& handler, const QString& feld, int seite);
    static bool istOrtgangHandler(const QString& handler);
    void baue(int seite, Lauf& lauf);
    struct GaubenLauf;
    void baueGaube(int seite, Lauf& lauf, const GaubenLauf& art, const QString& sender);
    QString mansardSchritte(const QString& sender, const TMansardFelder& m,
                            void (TDachrechner::*rechner)(const QString&));

    TEingabeFelder& F;
    // The verge overhangs the roofer typed and kept (no optimisation, or
    // "Nein" to it), with the text kept: a later length, the page's first
    // run or the insertion leaves them; a text written since frees the field.
    QHash<QString, QString> m_festeUeberstaende;
    bool ueberstandFest(const QString& feld) const;
    // Keeps the field's overhang as it stands, by its text.
    void merkeUeberstand(const QString& feld);
    std::array<TVorschauObjekt, 12> m_vorschau;
    std::array<std::unique_ptr<TDach>, 10> m_gauben; // pages 13 to 22
    std::array<bool, 10> m_gaubeGebaut{};
    std::array<int, 2> m_aufschiebling{};
};

// Program-wide: while GaubeStillRechnen is set, the dormer calculators that
// honour it show no failure dialog but set GaubeStillFehler. SchleppgaubeOk
// holds whether the last shed-dormer build succeeded.
extern bool GaubeStillRechnen;
extern bool GaubeStillFehler;
extern bool SchleppgaubeOk;
// The "Traufe freischneiden" box of a front-distance field; empty for other fields.
QString TraufeFreischneidenBox(const QString& abmwFeld);
// The tool button of a dormer or chimney page (its type number), -1 for other pages.
int GaubenTypnummerFuerSeite(int seite);

// The user's project, also while a preview's temporary project is current.
class TProjekt;
TProjekt* NutzerProjekt();

// Formats a field value as the fields show it: "%.3f" with the program's decimal separator.
QString FeldZahl(double wert);
