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
#include <array>
#include <functional>
#include <memory>

class TFlaeche;
class TStandardDach;
struct TMansardFelder;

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
    // Runs the calculator of the house page (0 to 11); false on other pages.
    bool Berechne(int seite, const QString& sender);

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

    // Program-wide in the options: the Satteldach pitch fields hold pitches.
    bool* EingabeDachneigungenFlag;
    // False only while the section calculation runs the Satteldach calculator.
    bool SattelfelderNachfuehren = true;

    // The rule-pitch check of a pitch field against its face (null: not
    // there) and the page's pitch-calculator button; unset: skipped.
    std::function<void(const QString& feld, TFlaeche* flaeche, const QString& knopf)> RegeldachneigungPruefen;
    // The verge optimisation of the three-gable page; unset: skipped.
    std::function<void(const QString& neigung, const QString& ueberstandOrt, const QString& ueberstandWalm,
                       const QString& laenge)>
        OrtgaengeOptimieren;
    // Repaints the page's preview (and, on the Satteldach page, its gable view).
    std::function<void(int seite)> VorschauNeuZeichnen;
    // The dormer and chimney pages' calculators; unset: nothing runs.
    std::function<void(const QString& handler, const QString& sender)> GaubenRechner;

    struct Lauf;

private:
    double wert(const QString& feld) const;
    void setzeZahl(const QString& feld, double v);
    void meldung(const char* text) const;
    bool unveraendert(const QString& sender);
    void kopiereInLeere(const QString& erstes, std::initializer_list<const char*> schwestern);
    void winkelbauPruefung(const QString& sender, int typ, const char* gruppe);
    void baue(int seite, Lauf& lauf);
    QString mansardSchritte(const QString& sender, const TMansardFelder& m,
                            void (TDachrechner::*rechner)(const QString&));

    TEingabeFelder& F;
    std::array<TVorschauObjekt, 12> m_vorschau;
};

// Formats a field value as the fields show it: "%.3f" with the program's decimal separator.
QString FeldZahl(double wert);
