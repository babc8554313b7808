#pragma once
// Slope, eaves height and eaves overhang of one roof face carried back into
// the input page of the standard building it belongs to, which then builds
// the building anew. Which fields belong to which face, and whether the
// transfer is possible, is decided here; the pages themselves belong to the
// main window, reached through TTypendachEingabe.

#include <QString>
#include <array>

class TDach;
class TFlaeche;

// Composed standard buildings are changed as a whole only: their faces are
// never edited one by one.
bool IstZusammengesetzterStandardbau(const TDach* gebaeude);

// The page object name of the building's input page ("Pultdach" ...
// "Turm"); empty when its exact class and type number match none.
QString TypendachSeitenname(const TDach& gebaeude);

struct TTypendachSchluessel {
    QString Ueberstand;
    QString Traufhoehe;
    QString Neigung;
};

// The fields of the face: by the generator's name (translated, any case),
// else by the direction relative to the building (within 1 degree). True
// when a slope field was found.
bool GetTypendachSchluessel(const TDach& gebaeude, const TFlaeche& flaeche, TTypendachSchluessel& schluessel);

bool PruefeTypendachNeigung(const TDach& gebaeude, double neigung, QString& meldung);
bool PruefeTypendachTraufhoehe(const TDach& gebaeude, double traufhoehe);

// What the transfer needs of the main window's input pages.
class TTypendachEingabe {
public:
    virtual ~TTypendachEingabe() = default;
    // The count of value controls on the building's page and the index of
    // the first one named name (any case; -1 for none or an empty name).
    // False when the building has no page.
    virtual bool ZaehleFelder(const TDach& gebaeude, const QString& name, int& anzahl, int& index) = 0;
    // The transfer proper; raises Exception with a message.
    virtual void Uebertrage(TDach& gebaeude, const TTypendachSchluessel& schluessel,
                            const std::array<double, 3>& werte) = 0;
    // After a failed transfer: the page forgets the building when it edits
    // it, and the input controls come to rest.
    virtual void NachFehler(TDach& gebaeude) = 0;
};
// Set by the main window while it lives; none: no page exists.
extern TTypendachEingabe* TypendachEingabe;

bool TypendachWerteVollstaendig(const TDach& gebaeude);
// The keys and their indices in WerteArray (overhang, eaves height, slope).
bool FindeTypendachFelder(const TDach& gebaeude, const TFlaeche& flaeche, TTypendachSchluessel& schluessel,
                          std::array<int, 3>& indizes);

// The outcome of the check: 1 transfer, 3 refused with Grund, 4 open the
// building's input instead.
struct TTypendachPruefung {
    int Zustand = 4;
    QString Grund;
    TTypendachSchluessel Schluessel;
    std::array<double, 3> Werte{}; // overhang, eaves height, slope
};
// N slope, H eaves height, U overhang as the area editor shows them.
TTypendachPruefung PruefeTypendachUebernahme(const TDach& gebaeude, const TFlaeche& flaeche, double neigung,
                                             double traufhoehe, double ueberstand);

// Raises Exception when the building has no page or the transfer fails.
void UebertrageInTypendach(TDach& gebaeude, const TTypendachSchluessel& schluessel,
                           const std::array<double, 3>& werte);
// The message when the building's page is missing or not the one shown.
QString TypendachSeiteFehltText();
