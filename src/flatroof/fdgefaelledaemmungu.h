#pragma once
// The tapered insulation of one flat-roof area whose drainage check passed:
// the board values and settings, the run through slope model, U-value and
// cut list into one result, and the report text of a run. Nothing raises;
// every early end is an error message, a short reason and the counts.

#include "flatroof/entwaesserungpruefenu.h"
#include "flatroof/fdprotokollu.h"
#include "flatroof/gefaelleausmittlungu.h"
#include "flatroof/gefaelledaemmu.h"
#include "flatroof/gefaelleschnittlisteu.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class TCADBase;
class TFlachDach;
class TFlaeche;

enum TE4Kante : std::uint8_t { e4kNichtAngegeben, e4kStumpf, e4kStufenfalz };
// "nicht angegeben", "stumpf gestoßen", "Stufenfalz / Nut-Feder".
extern const QString E4KanteText[3];

// Board values in mm, % and W/(mK) (project); the rest belongs to the flat
// roof, thicknesses in mm, strip and base plate in m.
struct TE4Eingabe {
    double PlattenLaenge = 0;
    double PlattenBreite = 0;
    double Gefaelle = 0;
    double Lambda = 0;
    bool RUebrigeAngegeben = false;
    double RUebrige = 0;
    double DickeAnfang = 30;
    double DickeGrund = 0;
    TGAGefaelleUeber GefaelleUeber = guNichtAngegeben;
    TE4Kante Kante = e4kNichtAngegeben;
    bool VerlegestartAmGully = true;
    bool FangBestaetigt = false;
    double Rohdichte = 30;
    double StreifenBreite = 0.1;
    double Grundplatte = 0.5;
};

struct TE4Ergebnis {
    bool Ok = false;
    QString Meldung;
    TE3Eingabe E3Eingabe;
    TGAEingabe GAEingabe;
    TGAErgebnis GAErgebnis;
    bool UWertOk = false;
    TGDUWertErgebnis UWert;
    qint32 SonderplattenImUWert = 0;
    TGSSchnittliste Schnittliste;
    TGSBauphysik Bauphysik;
    qint32 AnzahlFehler = 0;
    qint32 AnzahlWarnungen = 0;
    qint32 AnzahlHinweise = 0;
};

void InitE4Eingabe(TE4Eingabe& eingabe);
TFlachDach* GetFlachDachZuObjekt(TCADBase* objekt);
void LadeE4Eingabe(TE4Eingabe& eingabe, TFlaeche* flaeche);
void LadeE4EingabeMitPlattenvorgabe(TE4Eingabe& eingabe, TFlaeche* flaeche);
void SpeichereE4Eingabe(TFlaeche* flaeche, const TE4Eingabe& eingabe);
QString GetE4Schluessel(const TE4Eingabe& eingabe);
void CalcGefaelledaemmung(TE4Ergebnis& ergebnis, TFlaeche* flaeche, const TE4Eingabe& eingabe,
                          TFDProtokoll* protokoll);
double GetDaemmdickeAnPunkt(const TE4Ergebnis& ergebnis, double x, double y);
QString GetStreifenText(const TE4Eingabe& eingabe);
QString GetGrundplatteText(const TE4Eingabe& eingabe);
qint32 CountFlachzonen(const TE4Ergebnis& ergebnis, TGAFlachzonenArt art);
void AddPlattenrasterZeilen(QStringList& zeilen, const TE4Eingabe& eingabe, const TE4Ergebnis& ergebnis,
                            const QString& praefix);
void ZaehleE4Meldungen(TE4Ergebnis& ergebnis, const TFDProtokoll* protokoll);

// A number of the inputs counts only when it is finite and greater than 0;
// anything else is 0, "not given". Every reader of the inputs goes through
// it, so no "nan" or "inf" reaches a text or the slope model.
double E4Wert(double x);
// The inputs with every number through `E4Wert` and the two bytes held in
// their ranges.
TE4Eingabe BereinigeE4Eingabe(const TE4Eingabe& eingabe);

// The report "GEFÄLLEDÄMMUNG" of a run, every line ended by CR LF; the
// protocol may be null.
void BuildGefaelledaemmungText(QString& text, const TE4Eingabe& eingabe, const TE4Ergebnis& ergebnis,
                               const TFDProtokoll* protokoll);
