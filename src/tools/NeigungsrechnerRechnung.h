#pragma once
// The pitch calculator's algebra over its field texts: the six profile values
// kept consistent, the fix combinations of a rafter-length or pitch change,
// the opposite face's pitch and the batten rows. Every value is read from its
// field's text when needed and written back as text, so later steps use the
// value as shown. The dialog mirrors the state kept here (fix list, picture,
// row text, colours); tests drive it without a window.

#include "input/EingabeFelder.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TFlaeche;

// Program-wide: the last chosen fix combination (list position) of a
// rafter-length and of a pitch change.
extern int FixwahlSparren;
extern int FixwahlNeigung;

// The reduced fix lists (eaves height kept) apply on these roof pages.
bool NeigungsrechnerReduziert(int seite);

// The field names of the calculator with their tags.
struct TNeigungsrechnerFeld {
    const char* Name;
    int Tag;
    const char* Label;
    const char* Start;
};
const std::vector<TNeigungsrechnerFeld>& NeigungsrechnerFelder();
int NeigungsrechnerTag(const QString& feld);

// The in-memory field texts of the calculator (tests and headless runs).
class TNeigungsrechnerSpeicher : public TEingabeFelder {
public:
    TNeigungsrechnerSpeicher();
    QString Text(const QString& feld) const override { return m_text.value(feld); }
    void SetText(const QString& feld, const QString& text) override { m_text.insert(feld, text); }
    bool Checked(const QString&) const override { return false; }
    void SetChecked(const QString&, bool) override {}
    bool Enabled(const QString&) const override { return true; }
    void SetEnabled(const QString&, bool) override {}
    void Fokus(const QString& feld) override { Fokussiert.append(feld); }
    QStringList Fokussiert;

private:
    QHash<QString, QString> m_text;
};

// A number of the calculator as its field shows it: lengths in metres with
// three decimals, the pitch to a thousandth of a degree (as typed when it
// has fewer places), row counts and texts that are no number as they are.
QString NeigungsrechnerAnzeige(const QString& feld, const QString& text);

// The calculator's fields as the dialog shows them, rounded: what the
// calculation wrote it reads back in full as long as the field shows it;
// a text the user typed is read as typed.
class TGerundeteFelder : public TEingabeFelder {
public:
    explicit TGerundeteFelder(TEingabeFelder& anzeige) : m_anzeige(anzeige) {}
    QString Text(const QString& feld) const override;
    void SetText(const QString& feld, const QString& text) override;
    bool Checked(const QString& feld) const override { return m_anzeige.Checked(feld); }
    void SetChecked(const QString& feld, bool value) override { m_anzeige.SetChecked(feld, value); }
    bool Enabled(const QString& feld) const override { return m_anzeige.Enabled(feld); }
    void SetEnabled(const QString& feld, bool enabled) override { m_anzeige.SetEnabled(feld, enabled); }
    void Fokus(const QString& feld) override { m_anzeige.Fokus(feld); }
    void SetFarbe(const QString& feld, qint64 farbe) override { m_anzeige.SetFarbe(feld, farbe); }
    void SetBild(const QString& knopf, TBild bild) override { m_anzeige.SetBild(knopf, bild); }

private:
    struct Wert {
        QString Voll, Gezeigt;
    };
    TEingabeFelder& m_anzeige;
    QHash<QString, Wert> m_werte;
};

// The batten proposal from the laying distance D (rafter minus ridge and
// eaves batten distances), the face's gauge g and the covering's range.
struct TLattungsErgebnis {
    int Q = 1;        // nearest integer to D / g + 0.5
    int Reihen = 0;   // proposed rows
    double Deckl = -1; // proposed gauge; -1 when there is none
    bool Passt = true; // a whole row count fits [gMin, gMax]
};
TLattungsErgebnis LattungAuswerten(double D, double g, double gMin, double gMax);

class TNeigungsrechnerRechnung {
public:
    explicit TNeigungsrechnerRechnung(TEingabeFelder& felder);

    // Steps 1 to 6 of Execute (the caller wrote `traufhoehe` first).
    void Vorbereiten(double neigung, double grundmass, double gegenNeigung, double gesamtbreite,
                     double gegenTraufhoehe, double ueberstand, bool lattOptionen, double decklaenge, double laf,
                     double trauflatte);

    // Field events, by field name.
    void Betreten(const QString& feld);
    void Verlassen(const QString& feld);
    // The fix box's selection changed to that list position (-1: none).
    void FixboxChange(int position);
    // The form was shown: the first entry counts as a change.
    void FormShow() { Eintrittswert = -1; }

    double StartGrundmass = 0;
    double GegenNeigung = 90;
    bool GegenSenkrecht = false;
    double Gesamtbreite = 0;
    double GegenTraufhoehe = 0;
    double StartUeberstand = 0;
    bool LattOptionen = false;
    double Eintrittswert = -1;
    bool Stimmig = false;
    bool Nachpruefen = false;
    bool HinweisSparrenGezeigt = false;
    bool HinweisNeigungGezeigt = false;
    // Set by the caller: the page shows one of the reduced-list roof types.
    bool Reduziert = false;

    // What the dialog shows.
    bool FixSichtbar = false;
    QStringList FixTexte;  // the items of the fix box
    std::vector<int> FixItems; // the item (full-list index) at each position
    int FixPosition = -1;
    int Fixbild = 0; // the highlight row
    QString ReihenText;     // caption of the gauge label; empty: unchanged
    bool DecklRot = false;
    bool RadiosAktiv = false;

    // The rule-pitch check of the calculator's pitch field against the
    // temporary face; unset: skipped.
    std::function<void(const QString& feld, TFlaeche* flaeche, const QString& knopf)> RegeldachneigungPruefen;
    // The hint dialog that may be switched off; unset: skipped.
    std::function<void(const QString& titel, const QString& text)> Hinweis;
    // A new highlight row is to be drawn.
    std::function<void(int zeile)> FixbildGezeigt;
    // The colour of `deckl` or the radio buttons changed.
    std::function<void()> LattungGeaendert;

    // The common recomputation for the field that was left.
    void Neuberechnung(const QString& feld);
    void BerechneLattung();
    // The selected combination (its full-list item), -1 when none.
    int GewaehlteKombination() const;

private:
    double wert(const char* feld) const;
    bool setze(const char* feld, double x);
    void zeigeFixbild(int zeile);
    void sparrenlaengeExit();
    void NeigungExit();
    void kombinationAusfuehren(bool sparren);
    void meldung(char key) const;

    TEingabeFelder& F;
};
