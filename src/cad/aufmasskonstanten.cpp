/*
 * Gives names and GUIDs to the types that a roof take-off counts by, and finds the type again from
 * a GUID or, for edges, from an identifier text. The name tables are indexed by the ordinals of
 * their enums. MengenTypFamilien ties a main type to its name table, its translation prefix and a
 * block of consecutive rows in one GUID table, so main type and sub-type together give a row and a
 * row gives them back. A second table, sorted at compile time, leads from a GUID to its row.
 * Ordinals, table order and row numbers therefore have to change together; two compile-time checks
 * guard the row blocks and the GUIDs. Apart from the processing orders at the end, the data is
 * constant.
 */
#include "cad/aufmasskonstanten.h"

#include "foundation/GuidCompat.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"

#include <algorithm>
#include <cstring>

// The built-in names are the German texts and translation keys as the data
// pools and language files know them: never correct one.

constexpr std::array<TTypName, 41> MengenHauptTypNamen = {{
    {u"Keine_Zuordnung", u"- Keine Zuordnung -"}, // 0 htOhne
    {u"Dachflaeche", u"Dachflaechen"}, // 1 htDachflaechen
    {u"Dachkante", u"Dachkanten"}, // 2 htDachkanten
    {u"Dachpunkt", u"Dachpunkte"}, // 3 htDachpunkte
    {u"Wandflaeche", u"Wandflaechen"}, // 4 htWandflaechen
    {u"Wandkante", u"Wandkanten"}, // 5 htWandkanten
    {u"Wandpunkt", u"Wandpunkte"}, // 6 htWandpunkte
    {u"Jede", u"Jede"}, // 7 htAny
    {u"Flaeche", u"Flaechen"}, // 8 htFlaeche
    {u"Kante", u"Kanten"}, // 9 htKante
    {u"Punkt", u"Punkte"}, // 10 htPunkt
    {u"Entwaeserungspunkt", u"Entwaesserungspunkte"}, // 11 htEntwaesserungsPunkte
    {u"Flaeche oder Punkt", u"Flaechen oder Punkte"}, // 12 htFlaechePunkt
    {u"Flaeche oder Kante", u"Flaechen oder Kanten"}, // 13 htFlaecheKante
    {u"Vortext", u"Vortexte"}, // 14 htvortexte
    {u"Kante oder Punkt", u"Kanten oder Punkte"}, // 15 htKantePunkt
    {u"Dachsystemteil Dachbegehung", u"Dachsystemteile Dachbegehung"}, // 16 htdsDachbegehung
    {u"Dachsystemteil Schneesicherung", u"Dachsystemteile Schneesicherung"}, // 17 htdsSchneesicherung
    {u"Dachsystemteil Formstein", u"Dachsystemteile Formsteine"}, // 18 htdsFormsteine
    {u"Dachsystemteil Sonstiges", u"Dachsystemteile Sonstiges"}, // 19 htdsSonstige
    {u"Dachsystemteil Flachdach Entwässerung", u"Dachsystemteile Flachdach Entwässerung"}, // 20 htdsfdEntwaesserung
    {u"Dachsystemteil Flachdach Dachdurchdringung", u"Dachsystemteile Flachdach Dachdurchdringungen"}, // 21 htdsfdDachdurchdringung
    {u"Dachsystemteil Flachdachfenster und Lichtkuppel", u"Dachsystemteile Flachdachfenster und Lichtkuppeln"}, // 22 htdsfdFenster
    {u"Dachsystemteil Flachdach Dachaufbau", u"Dachsystemteile Flachdach Dachaufbauten"}, // 23 htdsfdDachaufbauten
    {u"Reserved 5", u""}, // 24 htdsReserved5
    {u"Reserved 6", u""}, // 25 htdsReserved6
    {u"Reserved 7", u""}, // 26 htdsReserved7
    {u"Reserved 8", u""}, // 27 htdsReserved8
    {u"Reserved 9", u""}, // 28 htdsReserved9
    {u"Reserved 10", u""}, // 29 htdsReserved10
    {u"Reserved 11", u""}, // 30 htdsReserved11
    {u"Reserved 12", u""}, // 31 htdsReserved12
    {u"Reserved 13", u""}, // 32 htdsReserved13
    {u"Reserved 14", u""}, // 33 htdsReserved14
    {u"Reserved 15", u""}, // 34 htdsReserved15
    {u"Reserved 16", u""}, // 35 htdsReserved16
    {u"Reserved 17", u""}, // 36 htdsReserved17
    {u"Reserved 18", u""}, // 37 htdsReserved18
    {u"Reserved 19", u""}, // 38 htdsReserved19
    {u"Reserved 20", u""}, // 39 htdsReserved20
    {u"Ende", u""}, // 40 htEnde
}};

// The family entry passes on a bare pointer and a separate count, so that count must not exceed
// the 25 rows here. The family has no translation prefix: FamilienName returns these texts as they
// stand, whatever the language.
constexpr std::array<TTypName, 25> DachFlaechenTypNamen = {{
    {u"Jede", u"Jede"}, // 0 dftAny
    {u"Dachflaeche", u"Dachflaechen"}, // 1 dftStandard
    {u"Kleinflaeche", u"Kleinflaechen"}, // 2 dftKlein
    {u"Gaubenflaeche", u"Gaubenflaechen"}, // 3 dftGaube
    {u"Fehlflaeche", u"Fehlflaechen"}, // 4 dftFehl
    {u"Sichtschalungsflaeche", u"Sichtschalungsflaechen"}, // 5 dftSichtSchalung
    {u"Nicht Sichtschalungsflaeche", u"Nicht Sichtschalungsflaechen"}, // 6 dftNichtSichtSchalung
    {u"Ziegel", u"Ziegel"}, // 7 dftZiegel
    {u"geschnittener Ziegel", u"geschnittene Ziegel"}, // 8 dftSchneidziegel
    {u"geschnittener zu kleine Ziegel", u"geschnittene zu kleine Ziegel"}, // 9 dftKleinSchneidziegel
    {u"Kegelflaeche", u"Kegelflaechen"}, // 10 dftKegelflaeche
    {u"Fensterflaeche", u"Fensterflaechen"}, // 11 dftFensterflaeche
    {u"Flachdachflaeche", u"Flachdachflaechen"}, // 12 dftFlachDach
    {u"Verklammerungsflaeche ohne", u"Verklammerungsflaechen ohne"}, // 13 dftVerklammerung0
    {u"Verklammerungsfläche 1:3", u"Verklammerungsflächen 1:3"}, // 14 dftVerklammerung1
    {u"Verklammerungsfläche 1:2", u"Verklammerungsflächen 1:2"}, // 15 dftVerklammerung2
    {u"Verklammerungsfläche 1:1", u"Verklammerungsflächen 1:1"}, // 16 dftVerklammerung3
    {u"reserviert4", u"reserviert4"}, // 17 dftRes4
    {u"reserviert5", u"reserviert5"}, // 18 dftRes5
    {u"reserviert6", u"reserviert6"}, // 19 dftRes6
    {u"reserviert7", u"reserviert7"}, // 20 dftRes7
    {u"reserviert8", u"reserviert8"}, // 21 dftRes8
    {u"reserviert9", u"reserviert9"}, // 22 dftRes9
    {u"reserviert10", u"reserviert10"}, // 23 dftRes10
    {u"Ende", u"Ende"}, // 24 dftEnde
}};

// A name does not identify an edge type: rows 50 and 54, 51 and 55, and 65 and 70 carry the same
// texts and so share their translation keys too. Going from text to type therefore works on
// KantentypBezeichner instead. Rows 0, 34 and 63 are empty; the last two enclose the connection
// edges at 35 to 62.
constexpr std::array<TTypName, 95> KantentypNamen = {{
    {u"", u""}, // 0 ktStart
    {u"unbekannt", u"unbekannte Dachkanten"}, // 1 ktUnbekannt
    {u"Wandkante", u"Wandkanten"}, // 2 ktWandVerb
    {u"Wandabschluss unten", u"Wandabschluesse unten"}, // 3 ktWand
    {u"Traufe", u"Traufen"}, // 4 ktTraufe
    {u"Dachrinne", u"Dachrinnen"}, // 5 ktDachrinne
    {u"Steigender Pultfirst (alt)", u"Steigende Pultfirste (alt)"}, // 6 ktOldSteigPult
    {u"Pultfirst", u"Pultfirste"}, // 7 ktPult
    {u"Ortgang", u"Ortgaenge"}, // 8 ktOrtgang
    {u"Ortgang links", u"Ortgaenge links"}, // 9 ktOrtLinks
    {u"Ortgang rechts", u"Ortgaenge rechts"}, // 10 ktOrtRechts
    {u"Schraeger Ortgang (alt)", u"Schraege Ortgaenge (alt)"}, // 11 ktOldSteigOrt
    {u"First", u"Firste"}, // 12 ktFirst
    {u"Grat", u"Grate"}, // 13 ktGrat
    {u"Kehle", u"Kehlen"}, // 14 ktKehle
    {u"Mansardknick", u"Mansardknicke"}, // 15 ktMansardKnick
    {u"Dachbruch", u"Dachbrueche"}, // 16 ktBruch
    {u"Lagerkehle", u"Lagerkehlen"}, // 17 ktLagerkehle
    {u"Wandanschluss links", u"Wandanschluesse linksseitig"}, // 18 ktWandanschlussLinks
    {u"Wandanschluss rechts", u"Wandanschluesse rechtsseitig"}, // 19 ktWandanschlussRechts
    {u"Wandanschluss first", u"Wandanschluesse firstseitig"}, // 20 ktWandanschlussFirst
    {u"Wandanschluss schraeg links", u"Wandanschluesse schraeg links"}, // 21 ktWandanschlussschraegLinks
    {u"Wandanschluss schraeg rechts", u"Wandanschluesse schraeg rechts"}, // 22 ktWandAnschlussSchraegRechts
    {u"Steigender First", u"Steigende Firste"}, // 23 ktSteigfirst
    {u"Wandabschluss oben", u"Wandabschluesse oben"}, // 24 ktWandabschlussoben
    {u"Schnittkante", u"Schnittkanten ?!?"}, // 25 ktSchnittKante
    {u"Steigender Dachbruch links", u"Steigende Dachbrueche links"}, // 26 ktBruchSchraegLinks
    {u"Steigender Dachbruch rechts", u"Steigende Dachbrueche rechts"}, // 27 ktBruchSchraegRechts
    {u"Fensteranschluss links", u"Fensteranschluesse links"}, // 28 ktFensterLinks
    {u"Fensteranschluss rechts", u"Fensteranschluesse rechts"}, // 29 ktFensterRechts
    {u"Fensteranschluss oben", u"Fensteranschluesse oben"}, // 30 ktFensterOben
    {u"Fensteranschluss unten", u"Fensteranschluesse unten"}, // 31 ktFensterUnten
    {u"Glasbruch", u"Glasbruchstuecke"}, // 32 ktGlasbruch
    {u"Unterer Dachanschluss", u"Untere Dachanschluesse"}, // 33 ktUntererDachanschluss
    {u"", u""}, // 34 ktAnschlussStart
    {u"First Anschlusskante", u"First Anschlusskanten"}, // 35 ktFirstAnschluss
    {u"Grat Anschlusskante", u"Grat Anschlusskanten"}, // 36 ktGratanschluss
    {u"Trauf Anschlusskante", u"Trauf Anschlusskanten"}, // 37 ktTraufanschluss
    {u"Steigtrauf Anschlusskante", u"Steigtrauf Anschlusskanten"}, // 38 ktSteigTraufanschluss
    {u"Steigpult Anschlusskante", u"Anschlusskanten am steigenden Pultfirst"}, // 39 ktSteigPultAnschluss
    {u"Pultfirst Anschlusskante", u"Pultfirst Anschlusskanten"}, // 40 ktPultAnschluss
    {u"Ortgang Anschlusskante links", u"Ortgang Anschlusskanten links"}, // 41 ktOrtgangAnschlussLinks
    {u"Ortgang Anschlusskante rechts", u"Ortgang Anschlusskanten rechts"}, // 42 ktOrtgangAnschlussRechts
    {u"Anschlusskante am schraegen Ortgang", u"Anschlusskanten am schraegen Ortgang"}, // 43 ktSteigOrtanschluss
    {u"Kehl Anschlusskante", u"Kehl Anschlusskanten"}, // 44 ktKehlanschluss
    {u"Mansardknick Anschlusskante oberhalb", u"Mansardknick Anschlusskanten oberhalb"}, // 45 ktMansardknickAnschlussOben
    {u"Mansardknick Anschlusskante unterhalb", u"Mansardknick Anschlusskanten unterhalb"}, // 46 ktMansardknickanschlussUnten
    {u"Dachbruch Anschlusskante oberhalb", u"Dachbruch Anschlusskanten oberhalb"}, // 47 ktBruchanschlussOben
    {u"Dachbruch Anschlusskante unterhalb", u"Dachbruch Anschlusskanten unterhalb"}, // 48 ktBruchanschlussUnten
    {u"Lagerkehlen Anschlusskante", u"Lagerkehlen Anschlusskanten"}, // 49 ktLagerKehlenanschluss
    {u"Anschlusskante linksseitiger Wandanschluss", u"Anschlusskanten linksseitiger Wandanschluss"}, // 50 ktWandanschlussLinksanschluss
    {u"Anschlusskante rechtsseitiger Wandanschluss", u"Anschlusskanten rechtsseitiger Wandanschluss"}, // 51 ktWandanschlussRechtsAnschluss
    {u"Wandkehl Anschlusskante", u"Wandkehl Anschlusskanten"}, // 52 ktWandkehlanschluss
    {u"Anschlusskante an steigendem Pultfirst", u"Anschlusskanten an steigendem Pultfirst"}, // 53 ktSteigFirstanschluss
    {u"Anschlusskante linksseitiger Wandanschluss", u"Anschlusskanten linksseitiger Wandanschluss"}, // 54 ktWandanschlussAnschlussLinks
    {u"Anschlusskante rechtsseitiger Wandanschluss", u"Anschlusskanten rechtsseitiger Wandanschluss"}, // 55 ktWandanschlussAnschlussRechts
    {u"Anschlusskante an schraegem Dachbruch", u"Anschlusskanten an schraegem Dachbruch"}, // 56 ktBruchSchraegAnschluss
    {u"Anschlusskante an Dachfenster links", u"Anschlusskanten an Dachfenster links"}, // 57 ktFensterLinksAnschluss
    {u"Anschlusskante an Dachfenster rechts", u"Anschlusskanten an Dachfenster rechts"}, // 58 ktFensterRechtsAnschluss
    {u"Anschlusskante an Dachfenster oben", u"Anschlusskanten an Dachfenster oben"}, // 59 ktFensterObenAnschluss
    {u"Anschlusskante an Dachfenster unten", u"Anschlusskanten an Dachfenster unten"}, // 60 ktFensterUntenAnschluss
    {u"Anschlusskante an unterem Dachanschluss", u"Anschlusskanten an unterem Dachanschluss"}, // 61 ktUntererDachanschlussAnschluss
    {u"Anschlusskante an firstseitigem Wandanschluss", u"Anschlusskanten an firstseitigem Wandanschluss"}, // 62 ktWandanschlussFirstAnschluss
    {u"", u""}, // 63 ktAnschlussEnde
    {u"Alle", u"Alle Kanten"}, // 64 ktAny
    {u"Flachdach", u"Flachdaecher"}, // 65 ktFlachdachStart
    {u"Dehnfuge", u"Dehnfugen"}, // 66 ktDehnfuge
    {u"Bewegungsfuge", u"Bewegungsfugen"}, // 67 ktBewegungsfuge
    {u"Randanschluss", u"Randanschluesse"}, // 68 ktRandanschluss
    {u"Lichtbandanschluss", u"Lichtbandanschluesse"}, // 69 ktLichtbandanschluss
    {u"Flachdach", u"Flachdaecher"}, // 70 ktFlachdachEnde
    {u"Rinnenabschnitt", u"Rinnenabschnitte"}, // 71 ktRinne
    {u"Gebindesteigung", u"Gebindesteigungen"}, // 72 ktGebindeSteigung
    {u"Sortierungswechsel", u"Sortierungswechsel"}, // 73 ktSortierungswechsel
    {u"Steigende Traufe links", u"Steigende Traufen links"}, // 74 ktSteigTraufeLinks
    {u"Steigende Traufe rechts", u"Steigende Traufen rechts"}, // 75 ktSteigTraufeRechts
    {u"Schraeger Ortgang links", u"Schraege Ortgaenge links"}, // 76 ktSteigOrtLinks
    {u"Schraeger Ortgang rechts", u"Schraege Ortgaenge rechts"}, // 77 ktSteigOrtRechts
    {u"Steigender Pultfirst links", u"Steigende Pultfirste links"}, // 78 ktSteigPultLinks
    {u"Steigender Pultfirst rechts", u"Steigende Pultfirste rechts"}, // 79 ktSteigPultRechts
    {u"Innenliegender schraeger Ortgang links", u"Innenliegende schraege Ortgaenge links"}, // 80 ktInnenOrtLinks
    {u"Innenliegender schraeger Ortgang rechts", u"Innenliegende schraege Ortgaenge rechts"}, // 81 ktInnenortRechts
    {u"Wandkehle links", u"Wandkehlen links"}, // 82 ktWandkehleLinks
    {u"Wandkehle rechts", u"Wandkehlen rechts"}, // 83 ktWandKehleRechts
    {u"Steigender Mansardknick links", u"Steigende Mansardknicke links"}, // 84 ktSteigMansardKnickLinks
    {u"Steigender Mansardknick rechts", u"Steigende Mansardknicke rechts"}, // 85 ktSteigMansardKnickRechts
    {u"Kegelknick", u"Kegelknicke"}, // 86 ktKegelknick
    {u"Wandlagerkehle", u"Wandlagerkehlen"}, // 87 ktWandlagerkehle
    {u"Attika Außenkante", u"Attika Außenkanten"}, // 88 ktAttikaAussen
    {u"Attika Innenkante", u"Attika Innenkanten"}, // 89 ktAttikaInnen
    {u"Uebergang Bestand", u"Uebergaenge Bestand"}, // 90 ktUebergang_Bestand
    {u"Uebergang Steildach", u"Uebergaenge Steildach"}, // 91 ktUebergang_Steildach
    {u"reserviert", u"reserviert"}, // 92 ktWalm
    {u"reserviert", u"reserviert"}, // 93 ktRes20
    {u"Ende", u"Ende"}, // 94 ktEnde
}};

// The "Alle" row sits at 53 with further real points behind it, so it does not mark the end of the
// usable values. The rows from "Res2" (65) to "Res50" (113) hold places: giving one of them a real
// name keeps the count at 115 and leaves the first GUID row of the later families where it is.
// Until then such a row yields its text, for example "Res2", as a name.
constexpr std::array<TTypName, 115> DachpunktTypNamen = {{
    {u"unbekannter Punkt", u"unbekannte Dachpunkte"}, // 0 ptStart
    {u"Dachbruch Ortgang links", u"Dachbruch Ortgangaenge links"}, // 1 ptDachbruch_Ortgang_links
    {u"Dachbruch Ortgang rechts", u"Dachbruch Ortgangaenge rechts"}, // 2 ptDachbruch_Ortgang_rechts
    {u"Dachbruch Seitenanschluss links", u"Dachbruch Seitenanschluesse links"}, // 3 ptDachbruch_Seitenanschluss_links
    {u"Dachbruch Seitenanschluss rechts", u"Dachbruch Seitenanschluesse rechts"}, // 4 ptDachbruch_Seitenanschluss_rechts
    {u"Firstanfang", u"Firstanfaenge"}, // 5 ptFirstanfang
    {u"Firstende", u"Firstenden"}, // 6 ptFirstende
    {u"Firstkreuz Sonderausfuehrung", u"Firstkreuze in Sonderausfuehrung"}, // 7 ptFirstSonderkreuz
    {u"Firstkreuz", u"Firstkreuze"}, // 8 ptFirstkreuz
    {u"First T", u"First T's"}, // 9 ptFirst_T
    {u"First Seitenanschluss", u"First Seitenanschluesse"}, // 10 ptFirst_Seitenanschluss
    {u"Firstanschluss Ortgang links", u"Firstanschluss Ortgaenge links"}, // 11 ptFirstanschluss_Ortgang_links
    {u"Firstanschluss Ortgang rechts", u"Firstanschluss Ortgaenge rechts"}, // 12 ptFirstanschluss_Ortgang_rechts
    {u"Firstanschluss Seitenanschluss links", u"Firstanschluss Seitenanschluesse links"}, // 13 ptFirstanschluss_Seitenanschluss_links
    {u"Firstanschluss Seitenanschluss rechts", u"Firstanschluss Seitenanschluesse rechts"}, // 14 ptFirstanschluss_Seitenanschluss_rechts
    {u"Firstknick", u"Firstknicke"}, // 15 ptFirstKnick
    {u"Kehlanfang", u"Kehlanfaenge"}, // 16 ptKehlanfang
    {u"Gully", u"Gullys"}, // 17 ptGully
    {u"Grat / Walmkappenanfang", u"Grat / Walmkappenanfaenge"}, // 18 ptWalmkappenAnfang
    {u"Gratanfang", u"Gratanfaenge"}, // 19 ptGratanfang
    {u"Zeltdach Spitze", u"Zeltdachspitzen"}, // 20 ptZeltdach_Spitze
    {u"Turmspitze", u"Turmspitzen"}, // 21 ptTurm_Spitze
    {u"Mansard Ortgang links", u"Mansard Ortgaenge links"}, // 22 ptMansard_Ortgang_links
    {u"Mansard Ortgang rechts", u"Mansard Ortgaenge rechts"}, // 23 ptMansard_Ortgang_rechts
    {u"Mansardortgang in Sonderausfuehrung", u"Mansardortgaenge in Sonderausfuehrung"}, // 24 ptMansard_Ortgang_Sonder
    {u"Mansard Seitenanschluss links", u"Mansard Seitenanschluesse links"}, // 25 ptMansard_Seitenanschluss_links
    {u"Mansard Seitenanschluss rechts", u"Mansard Seitenanschluesse rechts"}, // 26 ptMansard_Seitenanschluss_rechts
    {u"Mansard Seitenanschluss in Sonderausfuehrung", u"Mansard Seitenanschluesse in Sonderausfuehrung"}, // 27 ptMansard_Seitenanschluss_sonder
    {u"Pult Ortgang links", u"Pult Ortgaenge links"}, // 28 ptPult_Ortgang_links
    {u"Pult Ortgang rechts", u"Pult Ortgaenge rechts"}, // 29 ptPult_Ortgang_rechts
    {u"Pult Seitenanschluss links", u"Pult Seitenanschluesse links"}, // 30 ptPult_Seitenanschluss_links
    {u"Pult Seitenanschluss rechts", u"Pult Seitenanschluesse rechts"}, // 31 ptPult_Seitenanschluss_rechts
    {u"Trauf Ortgang links", u"Trauf Ortgaenge links"}, // 32 ptTrauf_Ortgang_links
    {u"Trauf Ortgang rechts", u"Trauf Ortgaenge rechts"}, // 33 ptTrauf_Ortgang_rechts
    {u"Trauf Seitenanschluss links", u"Trauf Seitenanschluesse links"}, // 34 ptTrauf_Seitenanschluss_links
    {u"Trauf Seitenanschluss rechts", u"Trauf Seitenanschluesse rechts"}, // 35 ptTrauf_Seitenanschluss_rechts
    {u"Wand Ortgang links", u"Wand Ortgaenge links"}, // 36 ptWand_Ortgang_links
    {u"Wand Ortgang rechts", u"Wand Ortgaenge rechts"}, // 37 ptWand_Ortgang_rechts
    {u"Wand Seitenanschluss links", u"Wand Seitenanschluesse links"}, // 38 ptWand_Seitenanschluss_links
    {u"Wand Seitenanschluss rechts", u"Wand Seitenanschluesse rechts"}, // 39 ptWand_Seitenanschluss_rechts
    {u"Grat / Walmkappenende", u"Grat / Walmkappenenden"}, // 40 ptWalmkappenEnde
    {u"Kehlsattel", u"Kehlsattel"}, // 41 ptKehlKappe
    {u"Kehl-Wandanschluss", u"Kehl-Wandanschluesse"}, // 42 ptKehlwandanschluss
    {u"Grat-Wandanschluss", u"Grat-Wandanschluesse"}, // 43 ptGratWandanschluss
    {u"Sonderwalmkappe", u"Sonderwalmkappen"}, // 44 ptSonderwalmkappe
    {u"Verfallungspunkt", u"Verfallungspunkte"}, // 45 ptVerfallung
    {u"Kehl-Kehl uebergang", u"Kehl-Kehl uebergaenge"}, // 46 ptKehlKehlUebergang
    {u"Kehl-/Gratknick", u"Kehl-/Gratknicke"}, // 47 ptKehlknick
    {u"Asymetrische Turmspitze", u"Asymetrische Turmspitzen"}, // 48 ptAsymetrischeTurmspitze
    {u"Kehlauslauf", u"Kehlauslaeufe"}, // 49 ptKehlauslauf
    {u"Wandpunkt", u"Wandpunkte"}, // 50 ptWandpunkt
    {u"Rinnenpunkt", u"Rinnenpunkte"}, // 51 ptRinnenpunkt
    {u"Kegelknickanfang", u"Kegelknickanfaenge"}, // 52 ptKegelknickanfang
    {u"Alle", u"Alle Punkte"}, // 53 ptAny
    {u"Trauf Aussenecke", u"Trauf Aussenecken"}, // 54 ptTraufaussenEcke
    {u"Trauf Innenecke", u"Trauf Innenecken"}, // 55 ptTraufInnenecke
    {u"Ortgang Blende Aussenecke", u"Ortgang Blende Aussenecken"}, // 56 ptOrtgangBlendeAussenecke
    {u"Ortgang Blende Innenecke", u"Ortgang Blende Innenecken"}, // 57 ptOrtgangBlendeInnenecke
    {u"Ortgang Blende Endstueck", u"Ortgang Blende Endstuecke"}, // 58 ptOrtgangBlendeEndstueck
    {u"Aussenecke", u"Aussenecken"}, // 59 ptAussenecke
    {u"Innenecke", u"Innenecken"}, // 60 ptInnenecke
    {u"Attika Aussenecke", u"Attika Aussenecken"}, // 61 ptAttikaAussenecke
    {u"Attika Innenecke", u"Attika Innenecken"}, // 62 ptAttikaInnenecke
    {u"Attika Abschluss", u"Attika Abschlüsse"}, // 63 ptAttikaAbschluss
    {u"Traufabschluss", u"Traufabschlüsse"}, // 64 ptTraufabschluss
    {u"Res2", u"Res2"}, // 65 ptRes2
    {u"Res3", u"Res3"}, // 66 ptRes3
    {u"Res4", u"Res4"}, // 67 ptRes4
    {u"Res5", u"Res5"}, // 68 ptRes5
    {u"Res6", u"Res6"}, // 69 ptRes6
    {u"Res7", u"Res7"}, // 70 ptRes7
    {u"Res8", u"Res8"}, // 71 ptRes8
    {u"Res9", u"Res9"}, // 72 ptRes9
    {u"Res10", u"Res10"}, // 73 ptRes10
    {u"Res11", u"Res11"}, // 74 ptRes11
    {u"Res12", u"Res12"}, // 75 ptRes12
    {u"Res13", u"Res13"}, // 76 ptRes13
    {u"Res14", u"Res14"}, // 77 ptRes14
    {u"Res15", u"Res15"}, // 78 ptRes15
    {u"Res16", u"Res16"}, // 79 ptRes16
    {u"Res17", u"Res17"}, // 80 ptRes17
    {u"Res18", u"Res18"}, // 81 ptRes18
    {u"Res19", u"Res19"}, // 82 ptRes19
    {u"Res20", u"Res20"}, // 83 ptRes20
    {u"Res21", u"Res21"}, // 84 ptRes21
    {u"Res22", u"Res22"}, // 85 ptRes22
    {u"Res23", u"Res23"}, // 86 ptRes23
    {u"Res24", u"Res24"}, // 87 ptRes24
    {u"Res25", u"Res25"}, // 88 ptRes25
    {u"Res26", u"Res26"}, // 89 ptRes26
    {u"Res27", u"Res27"}, // 90 ptRes27
    {u"Res28", u"Res28"}, // 91 ptRes28
    {u"Res29", u"Res29"}, // 92 ptRes29
    {u"Res30", u"Res30"}, // 93 ptRes30
    {u"Res31", u"Res31"}, // 94 ptRes31
    {u"Res32", u"Res32"}, // 95 ptRes32
    {u"Res33", u"Res33"}, // 96 ptRes33
    {u"Res34", u"Res34"}, // 97 ptRes34
    {u"Res35", u"Res35"}, // 98 ptRes35
    {u"Res36", u"Res36"}, // 99 ptRes36
    {u"Res37", u"Res37"}, // 100 ptRes37
    {u"Res38", u"Res38"}, // 101 ptRes38
    {u"Res39", u"Res39"}, // 102 ptRes39
    {u"Res40", u"Res40"}, // 103 ptRes40
    {u"Res41", u"Res41"}, // 104 ptRes41
    {u"Res42", u"Res42"}, // 105 ptRes42
    {u"Res43", u"Res43"}, // 106 ptRes43
    {u"Res44", u"Res44"}, // 107 ptRes44
    {u"Res45", u"Res45"}, // 108 ptRes45
    {u"Res46", u"Res46"}, // 109 ptRes46
    {u"Res47", u"Res47"}, // 110 ptRes47
    {u"Res48", u"Res48"}, // 111 ptRes48
    {u"Res49", u"Res49"}, // 112 ptRes49
    {u"Res50", u"Res50"}, // 113 ptRes50
    {u"", u""}, // 114 ptEnde
}};

// Like the roof faces, these have no translation prefix and are returned in German. Their GUID
// rows are 276 to 281, one for each entry in this order.
constexpr std::array<TTypName, 6> WandFlaechenTypNamen = {{
    {u"Jede", u"Jede"}, // 0 wftAny
    {u"Standard", u"Standard"}, // 1 wftStandard
    {u"Kleinflaeche", u"Kleinflaechen"}, // 2 wftKlein
    {u"Gaubenwand", u"Gaubenwaende"}, // 3 wftGaube
    {u"Fehlflaeche", u"Fehlflaechen"}, // 4 wftFehl
    {u"Kaminwand", u"Kaminwaende"}, // 5 wftKamin
}};

// The two texts belong to the family at GUID rows 282 and 283, but GetMengenTypName and
// GetMengenTypNameFromGUID both return an empty string for wall points before they would read
// them.
constexpr std::array<TTypName, 2> WandpunktTypNamen = {{
    {u"Jeder", u"Jeder"}, // 0 wtAny
    {u"unbekannt", u"unbekannt"}, // 1 wtUnbekannt
}};

// Singular and plural are often the same word here, as in "Innenwinkel". They can still be
// translated differently, because the family has two prefixes: "CONST_epInnenwinkel" and
// "CONST_eppInnenwinkel". The 38 rows from 23 to 60 share the text "Reserviert" and with it one
// key for each number.
constexpr std::array<TTypName, 62> EntwaesserungspunktNamen = {{
    {u"", u""}, // 0 epStart
    {u"Innenwinkel", u"Innenwinkel"}, // 1 epInnenwinkel
    {u"Aussenwinkel", u"Aussenwinkel"}, // 2 epAussenwinkel
    {u"Gehrungs Innenwinkel", u"Gehrungs Innenwinkel"}, // 3 epGehrungsInnenwinkel
    {u"Gehrungs Aussenwinkel", u"Gehrungs Aussenwinkel"}, // 4 epGehrungsAussenwinkel
    {u"Ablauf", u"Ablaeufe"}, // 5 epAblauf
    {u"Hochpunkt", u"Hochpunkte"}, // 6 epHochpunkt
    {u"Rinnenboden links", u"Rinnenboeden links"}, // 7 epBodenlinks
    {u"Rinnenboden rechts", u"Rinnenboeden rechts"}, // 8 epBodenrechts
    {u"Gehrungs Innenwinkel fallend", u"Gehrungs Innenwinkel fallend"}, // 9 epGehrungsInnenwinkelFallend
    {u"Gehrungs Aussenwinkel fallend", u"Gehrungs Aussenwinkel fallend"}, // 10 epGehrungsAussenwinkelFallend
    {u"unbekannt", u"unbekannte"}, // 11 epUnbekannt
    {u"Flaechenauslauf", u"Flaechenauslaeufe"}, // 12 epFlaechenAuslauf
    {u"Innenwinkel mit Ablauf", u"Innenwinkel mit Ablauf"}, // 13 epInnenwinkelMitAblauf
    {u"Innenwinkel mit Hochpunkt", u"Innenwinkel mit Hochpunkt"}, // 14 epInnenwinkelMitHochpunkt
    {u"Aussenwinkel mit Ablauf", u"Aussenwinkel mit Ablauf"}, // 15 epAussenwinkelMitAblauf
    {u"Aussenwinkel mit Hochpunkt", u"Aussenwinkel mit Hochpunkt"}, // 16 epAussenwinkelMitHochpunkt
    {u"Gehrungs Innenwinkel mit Ablauf", u"Gehrungs Innenwinkel mit Ablauf"}, // 17 epGehrungsInnenwinkelMitAblauf
    {u"Gehrungs Innenwinkel mit Hochpunkt", u"Gehrungs Innenwinkel mit Hochpunkt"}, // 18 epGehrungsInnenwinkelMitHochpunkt
    {u"Gehrungs Aussenwinkel mit Ablauf", u"Gehrungs Aussenwinkel mit Ablauf"}, // 19 epGehrungsAussenwinkelMitAblauf
    {u"Gehrungs Aussenwinkel mit Hochpunkt", u"Gehrungs Aussenwinkel mit Hochpunkt"}, // 20 epGehrungsAussenwinkelMitHochpunkt
    {u"Gehrungs Innenwinkel fallend mit Ablauf", u"Gehrungs Innenwinkel fallend mit Ablauf"}, // 21 epGehrungsInnenwinkelFallendMitAblauf
    {u"Gehrungs Aussenwinkel fallend mit Ablauf", u"Gehrungs Aussenwinkel fallend mit Ablauf"}, // 22 epGehrungsAussenwinkelFallendMitAblauf
    {u"Reserviert", u"Reserviert"}, // 23 epRes13
    {u"Reserviert", u"Reserviert"}, // 24 epRes14
    {u"Reserviert", u"Reserviert"}, // 25 epRes15
    {u"Reserviert", u"Reserviert"}, // 26 epRes16
    {u"Reserviert", u"Reserviert"}, // 27 epRes17
    {u"Reserviert", u"Reserviert"}, // 28 epRes18
    {u"Reserviert", u"Reserviert"}, // 29 epRes19
    {u"Reserviert", u"Reserviert"}, // 30 epRes20
    {u"Reserviert", u"Reserviert"}, // 31 epRes21
    {u"Reserviert", u"Reserviert"}, // 32 epRes22
    {u"Reserviert", u"Reserviert"}, // 33 epRes23
    {u"Reserviert", u"Reserviert"}, // 34 epRes24
    {u"Reserviert", u"Reserviert"}, // 35 epRes25
    {u"Reserviert", u"Reserviert"}, // 36 epRes26
    {u"Reserviert", u"Reserviert"}, // 37 epRes27
    {u"Reserviert", u"Reserviert"}, // 38 epRes28
    {u"Reserviert", u"Reserviert"}, // 39 epRes29
    {u"Reserviert", u"Reserviert"}, // 40 epRes30
    {u"Reserviert", u"Reserviert"}, // 41 epRes31
    {u"Reserviert", u"Reserviert"}, // 42 epRes32
    {u"Reserviert", u"Reserviert"}, // 43 epRes33
    {u"Reserviert", u"Reserviert"}, // 44 epRes34
    {u"Reserviert", u"Reserviert"}, // 45 epRes35
    {u"Reserviert", u"Reserviert"}, // 46 epRes36
    {u"Reserviert", u"Reserviert"}, // 47 epRes37
    {u"Reserviert", u"Reserviert"}, // 48 epRes38
    {u"Reserviert", u"Reserviert"}, // 49 epRes39
    {u"Reserviert", u"Reserviert"}, // 50 epRes40
    {u"Reserviert", u"Reserviert"}, // 51 epRes41
    {u"Reserviert", u"Reserviert"}, // 52 epRes42
    {u"Reserviert", u"Reserviert"}, // 53 epRes43
    {u"Reserviert", u"Reserviert"}, // 54 epRes44
    {u"Reserviert", u"Reserviert"}, // 55 epRes45
    {u"Reserviert", u"Reserviert"}, // 56 epRes46
    {u"Reserviert", u"Reserviert"}, // 57 epRes47
    {u"Reserviert", u"Reserviert"}, // 58 epRes48
    {u"Reserviert", u"Reserviert"}, // 59 epRes49
    {u"Reserviert", u"Reserviert"}, // 60 epRes50
    {u"", u""}, // 61 epEnde
}};

// Rows 1 to 4 are in use; 5 to 24 are kept free with empty texts, so that a new part can take one
// without moving a GUID row. For an empty row the translation key shrinks to the bare prefix
// "CONST_dsdb".
constexpr std::array<TTypName, 26> DachbegehungNamen = {{
    {u"", u""}, // 0 dsdbStart
    {u"Steigtritt", u"Steigtritte"}, // 1 dsdbStand
    {u"Kurzrost", u"Kurzroste"}, // 2 dsdbKurzrost
    {u"Langrost", u"Langroste"}, // 3 dsdbLangrost
    {u"Endlosrost", u"Endlosroste"}, // 4 dsdbEndlosrost
    {u"", u""}, // 5 dsdbReserved1
    {u"", u""}, // 6 dsdbReserved2
    {u"", u""}, // 7 dsdbReserved3
    {u"", u""}, // 8 dsdbReserved4
    {u"", u""}, // 9 dsdbReserved5
    {u"", u""}, // 10 dsdbReserved6
    {u"", u""}, // 11 dsdbReserved7
    {u"", u""}, // 12 dsdbReserved8
    {u"", u""}, // 13 dsdbReserved9
    {u"", u""}, // 14 dsdbReserved10
    {u"", u""}, // 15 dsdbReserved11
    {u"", u""}, // 16 dsdbReserved12
    {u"", u""}, // 17 dsdbReserved13
    {u"", u""}, // 18 dsdbReserved14
    {u"", u""}, // 19 dsdbReserved15
    {u"", u""}, // 20 dsdbReserved16
    {u"", u""}, // 21 dsdbReserved17
    {u"", u""}, // 22 dsdbReserved18
    {u"", u""}, // 23 dsdbReserved19
    {u"", u""}, // 24 dsdbReserved20
    {u"", u""}, // 25 dsdbEnde
}};

// The family has one prefix for both numbers, so the key differs only if the words do:
// "Schneefangnase" and "Schneefangnasen" are two keys, while "Schneefanggitter" is the same in
// both columns and one entry serves singular and plural.
constexpr std::array<TTypName, 26> SchneesicherungNamen = {{
    {u"", u""}, // 0 dsssStart
    {u"Schneestopstein", u"Schneestopsteine"}, // 1 dsssSchneestopstein
    {u"Schneefangnase", u"Schneefangnasen"}, // 2 dsssSchneefangnase
    {u"Schneefanggitter", u"Schneefanggitter"}, // 3 dsssSchneefanggitter
    {u"Schneefangrundholz", u"Schneefangrundhölzer"}, // 4 dsssSchneefangRundholz
    {u"", u""}, // 5 dsssReserved1
    {u"", u""}, // 6 dsssReserved2
    {u"", u""}, // 7 dsssReserved3
    {u"", u""}, // 8 dsssReserved4
    {u"", u""}, // 9 dsssReserved5
    {u"", u""}, // 10 dsssReserved6
    {u"", u""}, // 11 dsssReserved7
    {u"", u""}, // 12 dsssReserved8
    {u"", u""}, // 13 dsssReserved9
    {u"", u""}, // 14 dsssReserved10
    {u"", u""}, // 15 dsssReserved11
    {u"", u""}, // 16 dsssReserved12
    {u"", u""}, // 17 dsssReserved13
    {u"", u""}, // 18 dsssReserved14
    {u"", u""}, // 19 dsssReserved15
    {u"", u""}, // 20 dsssReserved16
    {u"", u""}, // 21 dsssReserved17
    {u"", u""}, // 22 dsssReserved18
    {u"", u""}, // 23 dsssReserved19
    {u"", u""}, // 24 dsssReserved20
    {u"", u""}, // 25 dsssEnde
}};

// Eight parts are in use here, so the free rows start at 9. The table has 28 rows where its
// neighbours have 26 and 23, which is why the first GUID rows of the part families are not evenly
// spaced: 398 for this one, 426 for the next.
constexpr std::array<TTypName, 28> FormsteineNamen = {{
    {u"", u""}, // 0 dsfsStart
    {u"Lüfter", u"Lüfter"}, // 1 dsfsLuefter
    {u"Antennendurchgang", u"Antennendurchgänge"}, // 2 dsfsAntennendurchgang
    {u"Dekorstein/Ziegel", u"Dekorsteine/Ziegel"}, // 3 dsfsDekorziegel
    {u"FirstSchmuck", u"FirstSchmuck"}, // 4 dsfsFirstSchmuck
    {u"Solardurchgang", u"Solardurchgänge"}, // 5 dsfsSolardurchgang
    {u"Belichtung", u"Belichtung"}, // 6 dsfsLichtziegel
    {u"Dunstrohr Durchgang", u"Dunstrohr Durchgänge"}, // 7 dsfsDunstrohrdurchgang
    {u"Thermendurchgang", u"Thermendurchgänge"}, // 8 dsfsThermendurchgang
    {u"", u""}, // 9 dsfsReserved3
    {u"", u""}, // 10 dsfsReserved4
    {u"", u""}, // 11 dsfsReserved5
    {u"", u""}, // 12 dsfsReserved6
    {u"", u""}, // 13 dsfsReserved7
    {u"", u""}, // 14 dsfsReserved8
    {u"", u""}, // 15 dsfsReserved9
    {u"", u""}, // 16 dsfsReserved10
    {u"", u""}, // 17 dsfsReserved11
    {u"", u""}, // 18 dsfsReserved12
    {u"", u""}, // 19 dsfsReserved13
    {u"", u""}, // 20 dsfsReserved14
    {u"", u""}, // 21 dsfsReserved15
    {u"", u""}, // 22 dsfsReserved16
    {u"", u""}, // 23 dsfsReserved17
    {u"", u""}, // 24 dsfsReserved18
    {u"", u""}, // 25 dsfsReserved19
    {u"", u""}, // 26 dsfsReserved20
    {u"", u""}, // 27 dsfsEnde
}};

// A single part, followed by 20 free rows. The names go into the language keys with their exact
// spelling, here "CONST_dssLeiterhaken" for both numbers.
constexpr std::array<TTypName, 23> SonstigeNamen = {{
    {u"", u""}, // 0 dssStart
    {u"Leiterhaken", u"Leiterhaken"}, // 1 dssLeiterhaken
    {u"", u""}, // 2 dssReserved1
    {u"", u""}, // 3 dssReserved2
    {u"", u""}, // 4 dssReserved3
    {u"", u""}, // 5 dssReserved4
    {u"", u""}, // 6 dssReserved5
    {u"", u""}, // 7 dssReserved6
    {u"", u""}, // 8 dssReserved7
    {u"", u""}, // 9 dssReserved8
    {u"", u""}, // 10 dssReserved9
    {u"", u""}, // 11 dssReserved10
    {u"", u""}, // 12 dssReserved11
    {u"", u""}, // 13 dssReserved12
    {u"", u""}, // 14 dssReserved13
    {u"", u""}, // 15 dssReserved14
    {u"", u""}, // 16 dssReserved15
    {u"", u""}, // 17 dssReserved16
    {u"", u""}, // 18 dssReserved17
    {u"", u""}, // 19 dssReserved18
    {u"", u""}, // 20 dssReserved19
    {u"", u""}, // 21 dssReserved20
    {u"", u""}, // 22 dssEnde
}};

// "Gully" also names a roof point. The prefix keeps the two apart in the language table:
// "CONST_dsfdewGully" here, "CONST_dpGully" there.
constexpr std::array<TTypName, 24> FDEntwaesserungNamen = {{
    {u"", u""}, // 0 dsfdewStart
    {u"Gully", u"Gullys"}, // 1 dsfdewGullys
    {u"Notüberlauf", u"Notüberläufe"}, // 2 dsfdewNotueberlaeufe
    {u"", u""}, // 3 dsfdewReserved1
    {u"", u""}, // 4 dsfdewReserved2
    {u"", u""}, // 5 dsfdewReserved3
    {u"", u""}, // 6 dsfdewReserved4
    {u"", u""}, // 7 dsfdewReserved5
    {u"", u""}, // 8 dsfdewReserved6
    {u"", u""}, // 9 dsfdewReserved7
    {u"", u""}, // 10 dsfdewReserved8
    {u"", u""}, // 11 dsfdewReserved9
    {u"", u""}, // 12 dsfdewReserved10
    {u"", u""}, // 13 dsfdewReserved11
    {u"", u""}, // 14 dsfdewReserved12
    {u"", u""}, // 15 dsfdewReserved13
    {u"", u""}, // 16 dsfdewReserved14
    {u"", u""}, // 17 dsfdewReserved15
    {u"", u""}, // 18 dsfdewReserved16
    {u"", u""}, // 19 dsfdewReserved17
    {u"", u""}, // 20 dsfdewReserved18
    {u"", u""}, // 21 dsfdewReserved19
    {u"", u""}, // 22 dsfdewReserved20
    {u"", u""}, // 23 dsfdewEnde
}};

// "Lüfter" occurs among the shaped tiles as well and is told apart by its prefix, "CONST_dsfddd"
// against "CONST_dsfs". Keys may contain spaces and umlauts, since the text is appended to the
// prefix unchanged.
constexpr std::array<TTypName, 24> FDDachdurchdringungNamen = {{
    {u"", u""}, // 0 dsfdddStart
    {u"Dunstrohr", u"Dunstrohre"}, // 1 dsfdddDunstrohr
    {u"Lüfter", u"Lüfter"}, // 2 dsfdddLuefter
    {u"sonstige Dachdruchdringung", u"sonstige Dachdurchdringungen"}, // 3 dsfdddsonstige
    {u"", u""}, // 4 dsfdddReserved2
    {u"", u""}, // 5 dsfdddReserved3
    {u"", u""}, // 6 dsfdddReserved4
    {u"", u""}, // 7 dsfdddReserved5
    {u"", u""}, // 8 dsfdddReserved6
    {u"", u""}, // 9 dsfdddReserved7
    {u"", u""}, // 10 dsfdddReserved8
    {u"", u""}, // 11 dsfdddReserved9
    {u"", u""}, // 12 dsfdddReserved10
    {u"", u""}, // 13 dsfdddReserved11
    {u"", u""}, // 14 dsfdddReserved12
    {u"", u""}, // 15 dsfdddReserved13
    {u"", u""}, // 16 dsfdddReserved14
    {u"", u""}, // 17 dsfdddReserved15
    {u"", u""}, // 18 dsfdddReserved16
    {u"", u""}, // 19 dsfdddReserved17
    {u"", u""}, // 20 dsfdddReserved18
    {u"", u""}, // 21 dsfdddReserved19
    {u"", u""}, // 22 dsfdddReserved20
    {u"", u""}, // 23 dsfdddEnde
}};

// The order of the rows is the order of the GUIDs from row 497 on: "Dachfenster" has row 498,
// "Lichtkuppel" row 499. Swapping two rows here would give stored GUIDs the other name.
constexpr std::array<TTypName, 24> FDFensterNamen = {{
    {u"", u""}, // 0 dsfdflStart
    {u"Dachfenster", u"Dachfenster"}, // 1 dsfdflDachfenster
    {u"Lichtkuppel", u"LLichtkuppeln"}, // 2 dsfdflLichtkuppeln
    {u"", u""}, // 3 dsfdflReserved1
    {u"", u""}, // 4 dsfdflReserved2
    {u"", u""}, // 5 dsfdflReserved3
    {u"", u""}, // 6 dsfdflReserved4
    {u"", u""}, // 7 dsfdflReserved5
    {u"", u""}, // 8 dsfdflReserved6
    {u"", u""}, // 9 dsfdflReserved7
    {u"", u""}, // 10 dsfdflReserved8
    {u"", u""}, // 11 dsfdflReserved9
    {u"", u""}, // 12 dsfdflReserved10
    {u"", u""}, // 13 dsfdflReserved11
    {u"", u""}, // 14 dsfdflReserved12
    {u"", u""}, // 15 dsfdflReserved13
    {u"", u""}, // 16 dsfdflReserved14
    {u"", u""}, // 17 dsfdflReserved15
    {u"", u""}, // 18 dsfdflReserved16
    {u"", u""}, // 19 dsfdflReserved17
    {u"", u""}, // 20 dsfdflReserved18
    {u"", u""}, // 21 dsfdflReserved19
    {u"", u""}, // 22 dsfdflReserved20
    {u"", u""}, // 23 dsfdflEnde
}};

// The last family of the GUID table, starting at row 521. Raising its count moves no other family,
// but the total MengenTypGUIDAnzahl and the GUID rows have to grow with it.
constexpr std::array<TTypName, 24> FDDachaufbautenNamen = {{
    {u"", u""}, // 0 dsfddaStart
    {u"Pultdachaufbau", u"Pultdachaufbauten"}, // 1 dsfddaPult
    {u"Satteldachaufbau", u"Satteldachaufbauten"}, // 2 dsfddaSattel
    {u"Walmdachaufbau", u"Walmdachaufbauten"}, // 3 dsfddaWalm
    {u"", u""}, // 4 dsfddaReserved2
    {u"", u""}, // 5 dsfddaReserved3
    {u"", u""}, // 6 dsfddaReserved4
    {u"", u""}, // 7 dsfddaReserved5
    {u"", u""}, // 8 dsfddaReserved6
    {u"", u""}, // 9 dsfddaReserved7
    {u"", u""}, // 10 dsfddaReserved8
    {u"", u""}, // 11 dsfddaReserved9
    {u"", u""}, // 12 dsfddaReserved10
    {u"", u""}, // 13 dsfddaReserved11
    {u"", u""}, // 14 dsfddaReserved12
    {u"", u""}, // 15 dsfddaReserved13
    {u"", u""}, // 16 dsfddaReserved14
    {u"", u""}, // 17 dsfddaReserved15
    {u"", u""}, // 18 dsfddaReserved16
    {u"", u""}, // 19 dsfddaReserved17
    {u"", u""}, // 20 dsfddaReserved18
    {u"", u""}, // 21 dsfddaReserved19
    {u"", u""}, // 22 dsfddaReserved20
    {u"", u""}, // 23 dsfddaEnde
}};

// Headings for the groups of roof system parts, without a plural and without GUIDs: the table is
// no member of MengenTypFamilien. Its ordinals are not those of TMengenHauptTyp. The groups 1 to 8
// stand in the same order as the main types 16 to 23, so "Dachbegehung" is 1 here and 16 there.
constexpr std::array<QStringView, 26> DachsystemHauptTypNamen = {{
    u"", // 0 dshtStart
    u"Dachbegehung", // 1 dshtDachbegehung
    u"Schneesicherung", // 2 dshtSchneesicherung
    u"Formsteine / Dekor", // 3 dshtFormsteine
    u"Sonstige", // 4 dshtSonstige
    u"Dachentwässerung", // 5 dshtfdEntwaesserung
    u"Dachdurchdringungen", // 6 dshtfdDachdurchdringungen
    u"Dachfenster und Lichtkuppeln", // 7 dshtfdFenster
    u"Dachaufbauten", // 8 dshtfdDachaufbauten
    u"", // 9 dshtReserved5
    u"", // 10 dshtReserved6
    u"", // 11 dshtReserved7
    u"", // 12 dshtReserved8
    u"", // 13 dshtReserved9
    u"", // 14 dshtReserved10
    u"", // 15 dshtReserved11
    u"", // 16 dshtReserved12
    u"", // 17 dshtReserved13
    u"", // 18 dshtReserved14
    u"", // 19 dshtReserved15
    u"", // 20 dshtReserved16
    u"", // 21 dshtReserved17
    u"", // 22 dshtReserved18
    u"", // 23 dshtReserved19
    u"", // 24 dshtReserved20
    u"", // 25 dshtEnde
}};

// Searched by KantentypAusBezeichner, which returns the position of the match as the edge type, so
// a row must stand at its enum value. The array is sized by KantentypAnzahl: a forgotten row at
// the end would remain an empty view, and an empty text would then match it instead of giving
// ktUnbekannt.
constexpr std::array<QStringView, KantentypAnzahl> KantentypBezeichner = {{
    u"ktStart", // 0
    u"ktUnbekannt", // 1
    u"ktWandVerb", // 2
    u"ktWand", // 3
    u"ktTraufe", // 4
    u"ktDachrinne", // 5
    u"ktOldSteigPult", // 6
    u"ktPult", // 7
    u"ktOrtgang", // 8
    u"ktOrtLinks", // 9
    u"ktOrtRechts", // 10
    u"ktOldSteigOrt", // 11
    u"ktFirst", // 12
    u"ktGrat", // 13
    u"ktKehle", // 14
    u"ktMansardKnick", // 15
    u"ktBruch", // 16
    u"ktLagerkehle", // 17
    u"ktWandanschlussLinks", // 18
    u"ktWandanschlussRechts", // 19
    u"ktWandanschlussFirst", // 20
    u"ktWandanschlussschraegLinks", // 21
    u"ktWandAnschlussSchraegRechts", // 22
    u"ktSteigfirst", // 23
    u"ktWandabschlussoben", // 24
    u"ktSchnittKante", // 25
    u"ktBruchSchraegLinks", // 26
    u"ktBruchSchraegRechts", // 27
    u"ktFensterLinks", // 28
    u"ktFensterRechts", // 29
    u"ktFensterOben", // 30
    u"ktFensterUnten", // 31
    u"ktGlasbruch", // 32
    u"ktUntererDachanschluss", // 33
    u"ktAnschlussStart", // 34
    u"ktFirstAnschluss", // 35
    u"ktGratanschluss", // 36
    u"ktTraufanschluss", // 37
    u"ktSteigTraufanschluss", // 38
    u"ktSteigPultAnschluss", // 39
    u"ktPultAnschluss", // 40
    u"ktOrtgangAnschlussLinks", // 41
    u"ktOrtgangAnschlussRechts", // 42
    u"ktSteigOrtanschluss", // 43
    u"ktKehlanschluss", // 44
    u"ktMansardknickAnschlussOben", // 45
    u"ktMansardknickanschlussUnten", // 46
    u"ktBruchanschlussOben", // 47
    u"ktBruchanschlussUnten", // 48
    u"ktLagerKehlenanschluss", // 49
    u"ktWandanschlussLinksanschluss", // 50
    u"ktWandanschlussRechtsAnschluss", // 51
    u"ktWandkehlanschluss", // 52
    u"ktSteigFirstanschluss", // 53
    u"ktWandanschlussAnschlussLinks", // 54
    u"ktWandanschlussAnschlussRechts", // 55
    u"ktBruchSchraegAnschluss", // 56
    u"ktFensterLinksAnschluss", // 57
    u"ktFensterRechtsAnschluss", // 58
    u"ktFensterObenAnschluss", // 59
    u"ktFensterUntenAnschluss", // 60
    u"ktUntererDachanschlussAnschluss", // 61
    u"ktWandanschlussFirstAnschluss", // 62
    u"ktAnschlussEnde", // 63
    u"ktAny", // 64
    u"ktFlachdachStart", // 65
    u"ktDehnfuge", // 66
    u"ktBewegungsfuge", // 67
    u"ktRandanschluss", // 68
    u"ktLichtbandanschluss", // 69
    u"ktFlachdachEnde", // 70
    u"ktRinne", // 71
    u"ktGebindeSteigung", // 72
    u"ktSortierungswechsel", // 73
    u"ktSteigTraufeLinks", // 74
    u"ktSteigTraufeRechts", // 75
    u"ktSteigOrtLinks", // 76
    u"ktSteigOrtRechts", // 77
    u"ktSteigPultLinks", // 78
    u"ktSteigPultRechts", // 79
    u"ktInnenOrtLinks", // 80
    u"ktInnenortRechts", // 81
    u"ktWandkehleLinks", // 82
    u"ktWandKehleRechts", // 83
    u"ktSteigMansardKnickLinks", // 84
    u"ktSteigMansardKnickRechts", // 85
    u"ktKegelknick", // 86
    u"ktWandlagerkehle", // 87
    u"ktAttikaAussen", // 88
    u"ktAttikaInnen", // 89
    u"ktUebergang_Bestand", // 90
    u"ktUebergang_Steildach", // 91
    u"ktRes19", // 92
    u"ktRes20", // 93
    u"ktEnde", // 94
}};

// The entries come in two forms. Up to 53, and again at 114, they are the enum identifiers; from
// 54 to 113 they are the singular texts of DachpunktTypNamen, with spaces and without the "pt".
// Code that compares with this table has to expect both.
constexpr std::array<QStringView, DachpunktTypAnzahl> DachpunktTypBezeichner = {{
    u"ptStart", // 0
    u"ptDachbruch_Ortgang_links", // 1
    u"ptDachbruch_Ortgang_rechts", // 2
    u"ptDachbruch_Seitenanschluss_links", // 3
    u"ptDachbruch_Seitenanschluss_rechts", // 4
    u"ptFirstanfang", // 5
    u"ptFirstende", // 6
    u"ptFirstSonderkreuz", // 7
    u"ptFirstkreuz", // 8
    u"ptFirst_T", // 9
    u"ptFirst_Seitenanschluss", // 10
    u"ptFirstanschluss_Ortgang_links", // 11
    u"ptFirstanschluss_Ortgang_rechts", // 12
    u"ptFirstanschluss_Seitenanschluss_links", // 13
    u"ptFirstanschluss_Seitenanschluss_rechts", // 14
    u"ptFirstKnick", // 15
    u"ptKehlanfang", // 16
    u"ptGully", // 17
    u"ptWalmkappenAnfang", // 18
    u"ptGratanfang", // 19
    u"ptZeltdach_Spitze", // 20
    u"ptTurm_Spitze", // 21
    u"ptMansard_Ortgang_links", // 22
    u"ptMansard_Ortgang_rechts", // 23
    u"ptMansard_Ortgang_Sonder", // 24
    u"ptMansard_Seitenanschluss_links", // 25
    u"ptMansard_Seitenanschluss_rechts", // 26
    u"ptMansard_Seitenanschluss_sonder", // 27
    u"ptPult_Ortgang_links", // 28
    u"ptPult_Ortgang_rechts", // 29
    u"ptPult_Seitenanschluss_links", // 30
    u"ptPult_Seitenanschluss_rechts", // 31
    u"ptTrauf_Ortgang_links", // 32
    u"ptTrauf_Ortgang_rechts", // 33
    u"ptTrauf_Seitenanschluss_links", // 34
    u"ptTrauf_Seitenanschluss_rechts", // 35
    u"ptWand_Ortgang_links", // 36
    u"ptWand_Ortgang_rechts", // 37
    u"ptWand_Seitenanschluss_links", // 38
    u"ptWand_Seitenanschluss_rechts", // 39
    u"ptWalmkappenEnde", // 40
    u"ptKehlKappe", // 41
    u"ptKehlwandanschluss", // 42
    u"ptGratWandanschluss", // 43
    u"ptSonderwalmkappe", // 44
    u"ptVerfallung", // 45
    u"ptKehlKehlUebergang", // 46
    u"ptKehlknick", // 47
    u"ptAsymetrischeTurmspitze", // 48
    u"ptKehlauslauf", // 49
    u"ptWandpunkt", // 50
    u"ptRinnenpunkt", // 51
    u"ptKegelknickanfang", // 52
    u"ptAny", // 53
    u"Trauf Aussenecke", // 54
    u"Trauf Innenecke", // 55
    u"Ortgang Blende Aussenecke", // 56
    u"Ortgang Blende Innenecke", // 57
    u"Ortgang Blende Endstueck", // 58
    u"Aussenecke", // 59
    u"Innenecke", // 60
    u"Attika Aussenecke", // 61
    u"Attika Innenecke", // 62
    u"Attika Abschluss", // 63
    u"Traufabschluss", // 64
    u"Res2", // 65
    u"Res3", // 66
    u"Res4", // 67
    u"Res5", // 68
    u"Res6", // 69
    u"Res7", // 70
    u"Res8", // 71
    u"Res9", // 72
    u"Res10", // 73
    u"Res11", // 74
    u"Res12", // 75
    u"Res13", // 76
    u"Res14", // 77
    u"Res15", // 78
    u"Res16", // 79
    u"Res17", // 80
    u"Res18", // 81
    u"Res19", // 82
    u"Res20", // 83
    u"Res21", // 84
    u"Res22", // 85
    u"Res23", // 86
    u"Res24", // 87
    u"Res25", // 88
    u"Res26", // 89
    u"Res27", // 90
    u"Res28", // 91
    u"Res29", // 92
    u"Res30", // 93
    u"Res31", // 94
    u"Res32", // 95
    u"Res33", // 96
    u"Res34", // 97
    u"Res35", // 98
    u"Res36", // 99
    u"Res37", // 100
    u"Res38", // 101
    u"Res39", // 102
    u"Res40", // 103
    u"Res41", // 104
    u"Res42", // 105
    u"Res43", // 106
    u"Res44", // 107
    u"Res45", // 108
    u"Res46", // 109
    u"Res47", // 110
    u"Res48", // 111
    u"Res49", // 112
    u"Res50", // 113
    u"ptEnde", // 114
}};

// Row 0 stands for a shape that is not known, so a zero value reads as "unbekannt".
constexpr std::array<QStringView, 6> PolygonTypNamen = {
    u"unbekannt", u"Dreieck", u"Quadrat", u"Rechteck", u"Parallelogramm", u"Trapez"};

// The last two rows carry the same text, so the uses 6 and 7 cannot be told apart by name and
// share the key "CONST_rnRaum". GetRaumnutzungName takes its upper limit from the size of this
// array, so a new row is reachable without any other change there.
constexpr std::array<QStringView, 8> RaumnutzungNamen = {
    u"Küche", u"Bad/WC", u"Schlafzimmer", u"Wohnzimmer", u"Kinderzimmer", u"Arbeitszimmer", u"Raum", u"Raum"};

// There is no row for an unknown kind: 0 already means "Attika".
constexpr std::array<QStringView, 4> FlachdachWandTypNamen = {
    u"Attika", u"Ortgang", u"Traufe", u"Aufgehende Wand"};

// These texts carry real umlauts and "ß" already, and UmlauteZeigen would leave them as they are.
constexpr std::array<QStringView, 9> RinnenPunktTypNamen = {
    u"unbekannt", u"Rinnenboden", u"Rinnenwinkel innen", u"Rinnenwinkel außen",
    u"Gehrungs-Rinnenwinkel innen", u"Gehrungs-Rinnenwinkel außen", u"Rinnen-Hochpunkt",
    u"Rinnen Ablauf", u"Rinnen Flächenauslauf"};

// --- GUIDs ------------------------------------------------------------------

namespace {

// Builds one entry of MengenTypFamilien. The two prefixes may be left out: without any, the names
// of the family are not translated; with one, it serves singular and plural; with two, each number
// has its own.
constexpr TMengenTypFamilie Familie(QStringView typname, TMengenHauptTyp hauptTyp, const TTypName* namen,
                                    int anzahl, int ersteZeile, QStringView schluessel = {},
                                    QStringView schluesselPlural = {})
{
    // The test is for null and not for empty, because a left-out argument is a null view while u""
    // is not. Passing u"" as the plural prefix would be taken at its word and give plural keys
    // without a prefix. The values are given by position and follow the member order of
    // TMengenTypFamilie.
    return {typname, hauptTyp, namen, anzahl, ersteZeile, schluessel,
            schluesselPlural.isNull() ? schluessel : schluesselPlural};
}

} // namespace

// The position of an entry matters twice. UnterTypFamilie addresses the entries by fixed index,
// and FamilieDerZeile does a binary search that needs the first rows in ascending order. A first
// row is the sum of the counts before it: 41 + 25 = 66 for the edges, 66 + 95 = 161 for the
// points. One more value in a family therefore raises the first row of every later one and needs
// its GUID inserted at the same place. Entry 0 covers the main types themselves.
constexpr std::array<TMengenTypFamilie, MengenTypFamilienAnzahl> MengenTypFamilien = {{
    Familie(u"TMengenHauptTyp", htOhne, MengenHauptTypNamen.data(), MengenHauptTypAnzahl, 0),
    Familie(u"TDachFlaechenTyp", htDachflaechen, DachFlaechenTypNamen.data(), DachFlaechenTypAnzahl, 41),
    Familie(u"TKantentyp", htDachkanten, KantentypNamen.data(), KantentypAnzahl, 66, u"CONST_kt", u"CONST_ktp"),
    Familie(u"TDachPunktTyp", htDachpunkte, DachpunktTypNamen.data(), DachpunktTypAnzahl, 161, u"CONST_dp",
            u"CONST_dpp"),
    Familie(u"TWandFlaechenTyp", htWandflaechen, WandFlaechenTypNamen.data(), WandFlaechenTypAnzahl, 276),
    Familie(u"TWandpunktTyp", htWandpunkte, WandpunktTypNamen.data(), WandpunktTypAnzahl, 282),
    Familie(u"TEntwaesserungspunktTyp", htEntwaesserungsPunkte, EntwaesserungspunktNamen.data(),
            EntwaesserungspunktTypAnzahl, 284, u"CONST_ep", u"CONST_epp"),
    Familie(u"TDachsystemeDachbegehung", htdsDachbegehung, DachbegehungNamen.data(), DachbegehungAnzahl, 346,
            u"CONST_dsdb"),
    Familie(u"TDachsystemeSchneesicherung", htdsSchneesicherung, SchneesicherungNamen.data(),
            SchneesicherungAnzahl, 372, u"CONST_dsss"),
    Familie(u"TDachsystemeFormsteine", htdsFormsteine, FormsteineNamen.data(), FormsteineAnzahl, 398,
            u"CONST_dsfs"),
    Familie(u"TDachsystemeSonstige", htdsSonstige, SonstigeNamen.data(), SonstigeAnzahl, 426, u"CONST_dss"),
    Familie(u"TDachsystemeFDEntwaesserung", htdsfdEntwaesserung, FDEntwaesserungNamen.data(),
            FDEntwaesserungAnzahl, 449, u"CONST_dsfdew"),
    Familie(u"TDachsystemeFDDachdurchdringung", htdsfdDachdurchdringung, FDDachdurchdringungNamen.data(),
            FDDachdurchdringungAnzahl, 473, u"CONST_dsfddd"),
    Familie(u"TDachsystemeFDFenster", htdsfdFenster, FDFensterNamen.data(), FDFensterAnzahl, 497,
            u"CONST_dsfdfl"),
    Familie(u"TDachsystemeFDDachaufbauten", htdsfdDachaufbauten, FDDachaufbautenNamen.data(),
            FDDachaufbautenAnzahl, 521, u"CONST_dsfdda"),
}};

// Walks the families as the lookup code relies on them. A gap or an overlap would let a sub-type
// pick a GUID of another family, which at run time would look like a valid result; here it stops
// the build.
static_assert([] {
    // The row where the next family has to begin. It runs 0, 41, 66, 161, 276 and so on.
    int zeile = 0;
    for (const TMengenTypFamilie& f : MengenTypFamilien) {
        // Fails on the first family that starts too early or too late, so a changed count shows up
        // at the family after it.
        if (f.ErsteZeile != zeile)
            return false;
        // The count comes from the family and not from its name table, whose length is not looked
        // at here.
        zeile += f.Anzahl;
    }
    // Covers the last family, which has no successor whose first row could give a wrong count
    // away.
    return zeile == MengenTypGUIDAnzahl;
}(), "the GUID families must cover the rows without gaps");

// One GUID for each row, in the order of the families and, within a family, of the enum values.
// The included list must keep to that order, since nothing but the position links a GUID to its
// type. Too many rows do not compile; too few leave null GUIDs at the end, which the check below
// the index rejects.
constexpr std::array<QUuid, MengenTypGUIDAnzahl> MengenTypGUIDs = {{
#include "cad/aufmasskonstanten_guids.inc"
}};

namespace {

// A GUID as two 64-bit keys, for the sorted index.
struct GuidSchluessel {
    // The first half of the GUID and the more significant one. It must stay declared before tief,
    // because the defaulted comparison goes by the order of declaration.
    uint64_t hoch = 0;
    // The last eight bytes of the GUID. SchluesselVon shifts them in one after the other and needs
    // the zero to start from.
    uint64_t tief = 0;
    // Compares hoch first and tief only when those are equal. Defaulting this operator also
    // declares ==, which GuidZeile and the check for duplicates use.
    friend constexpr auto operator<=>(const GuidSchluessel&, const GuidSchluessel&) = default;
};

// Packs the 128 bits of a GUID without loss, so that two GUIDs are equal exactly when their keys
// are. The index and the lookup both build their keys here; a different packing on one side would
// make the search miss.
constexpr GuidSchluessel SchluesselVon(const QUuid& g)
{
    GuidSchluessel s;
    // Fills the 64 bits from the top: 32 of data1, 16 of data2, 16 of data3. The casts come before
    // the shifts because a 32-bit value cannot be shifted by 32, and data2 would be promoted to a
    // signed int. With data1 = 1, data2 = 2 and data3 = 3 the result is 0x0000000100020003.
    s.hoch = (uint64_t(g.data1) << 32) | (uint64_t(g.data2) << 16) | g.data3;
    // Eight rounds of eight bits fill the number exactly, with the first byte ending up on top.
    // The bytes 01 02 00 00 00 00 00 03 give 0x0102000000000003, independent of the byte order of
    // the machine.
    for (uchar b : g.data4)
        s.tief = (s.tief << 8) | b;
    return s;
}

// Ties a key to the row it had in MengenTypGUIDs. Sorting moves the entries, so the row has to
// travel with the key.
struct IndexEintrag {
    // The sort criterion of GuidIndex, and the only part of the entry that the binary search looks
    // at.
    GuidSchluessel schluessel;
    // Enough for 65536 rows. The first value after that would wrap to 0 and point to a main type.
    uint16_t zeile = 0;
};

// Sorted once at compile time: the take-off looks a GUID up for every position.
constexpr std::array<IndexEintrag, MengenTypGUIDAnzahl> GuidIndex = [] {
    // The braces initialise every entry, so the array has defined values before the loop fills it.
    std::array<IndexEintrag, MengenTypGUIDAnzahl> index{};
    // The cast for the row is needed because the braces do not accept a narrowing from int.
    for (int i = 0; i < MengenTypGUIDAnzahl; ++i)
        index[i] = {SchluesselVon(MengenTypGUIDs[i]), uint16_t(i)};
    // std::sort can run in a constant expression since C++20. The order of equal keys would be
    // unspecified, but the check below rules equal keys out, so the result is fully determined by
    // the GUIDs.
    std::sort(index.begin(), index.end(),
              [](const IndexEintrag& a, const IndexEintrag& b) { return a.schluessel < b.schluessel; });
    // The finished array becomes the constant; nothing has to be set up at program start, and
    // reading it from several threads needs no lock.
    return index;
}();

static_assert([] {
    // After sorting, a zero key can only be at the front, so one comparison covers the whole
    // table. This also finds rows missing from the included list, as they were filled with null
    // GUIDs.
    if (GuidIndex[0].schluessel == GuidSchluessel{})
        return false;
    // Equal keys are neighbours once sorted, so comparing each entry with the one before it finds
    // any duplicate. With a duplicate, GuidZeile would find just one of the two rows and the other
    // type could not be read back.
    for (int i = 1; i < MengenTypGUIDAnzahl; ++i)
        if (GuidIndex[i - 1].schluessel == GuidIndex[i].schluessel)
            return false;
    // From here on GuidZeile can count on a null GUID never matching and on a match being the only
    // one.
    return true;
}(), "every roof-location GUID must be distinct and not zero");

// Row of a GUID in MengenTypGUIDs, or -1.
int GuidZeile(const QUuid& guid)
{
    // Converted once before the search, so that the steps compare two integers instead of the
    // fields of the GUID.
    const GuidSchluessel s = SchluesselVon(guid);
    // Finds the first entry whose key is not below the wanted one. The comparison takes an entry
    // on the left and a key on the right, the order in which lower_bound calls it.
    auto it = std::lower_bound(GuidIndex.begin(), GuidIndex.end(), s,
                               [](const IndexEintrag& e, const GuidSchluessel& k) { return e.schluessel < k; });
    // A key above the largest one ends up at end(), which must be tested before the entry is read.
    // Otherwise the search stops at the next larger key for a GUID that is not in the table, so
    // the key has to be compared once more.
    if (it == GuidIndex.end() || it->schluessel != s)
        return -1;
    // Widens to int, so that -1 remains free for "not found".
    return it->zeile;
}

// Finds the family whose block holds the row. The row must not be negative: the first family
// starts at 0, so for a valid row there is at least one family at or before it. A row behind the
// last block is not noticed and would give the last family; the callers pass rows from GuidZeile,
// which lie inside.
const TMengenTypFamilie& FamilieDerZeile(int zeile)
{
    // Stops at the first family that starts after the row. For row 160 that is the points (161),
    // for row 161 the wall faces (276). Here the value comes first in the comparison and the
    // element second, the reverse of lower_bound.
    auto it = std::upper_bound(MengenTypFamilien.begin(), MengenTypFamilien.end(), zeile,
                               [](int z, const TMengenTypFamilie& f) { return z < f.ErsteZeile; });
    // One step back is the family that starts at or before the row: the edges for row 160, the
    // points for row 161.
    return *(it - 1);
}

} // namespace

// Gives the family of the sub-types of a main type, or nullptr if it has none. The pointer leads
// into the constant table, so it stays valid and the caller does not own it.
const TMengenTypFamilie* UnterTypFamilie(TMengenHauptTyp hauptTyp)
{
    // The indices are the positions in MengenTypFamilien, written out by hand. No check compares
    // them with the HauptTyp of the entry, so a family inserted in the middle means adapting each
    // index after it.
    switch (hauptTyp) {
    case htDachflaechen: return &MengenTypFamilien[1];
    case htDachkanten: return &MengenTypFamilien[2];
    case htDachpunkte: return &MengenTypFamilien[3];
    case htWandflaechen: return &MengenTypFamilien[4];
    case htWandpunkte: return &MengenTypFamilien[5];
    case htEntwaesserungsPunkte: return &MengenTypFamilien[6];
    case htdsDachbegehung: return &MengenTypFamilien[7];
    case htdsSchneesicherung: return &MengenTypFamilien[8];
    case htdsFormsteine: return &MengenTypFamilien[9];
    case htdsSonstige: return &MengenTypFamilien[10];
    case htdsfdEntwaesserung: return &MengenTypFamilien[11];
    case htdsfdDachdurchdringung: return &MengenTypFamilien[12];
    case htdsfdFenster: return &MengenTypFamilien[13];
    case htdsfdDachaufbauten: return &MengenTypFamilien[14];
    // Reached by main types such as htWandkanten or htAny, and also by htOhne: family 0 carries
    // that value but lists the main types and not sub-types. Callers that pass a variable main
    // type have to be ready for the null pointer.
    default: return nullptr;
    }
}

// The count includes the start, end and reserved values of the enum: 95 for htDachkanten, not the
// number of edge types a user could choose. The sub-types run from 0 to one less; 0 as a result
// means the main type has no sub-types.
int UnterTypAnzahl(TMengenHauptTyp hauptTyp)
{
    const TMengenTypFamilie* f = UnterTypFamilie(hauptTyp);
    return f ? f->Anzahl : 0;
}

// Answers whether the sub-type fits its main type. It does not promise a GUID or a name: a main
// type without a family is valid with whatever sub-type, and GetMengenTypGUID still returns a null
// GUID for it.
bool IsValidMengenTyp(TMengenTyp typ)
{
    // Wall points are not range-checked.
    const TMengenTypFamilie* f = UnterTypFamilie(typ.HauptTyp);
    // The test for null has to come before f is used below, and main types without a family have
    // no range to check against.
    if (!f || typ.HauptTyp == htWandpunkte)
        return true;
    // For htDachkanten 94 (ktEnde) still passes and 95 fails. Start, end and reserved values thus
    // count as valid.
    return typ.UnterTyp < f->Anzahl;
}

// Takes the row straight from the first row of the family and the sub-type, without a search. The
// result is a null GUID if there is none, so callers can test isNull() instead of catching an
// exception.
QUuid GetMengenTypGUID(TMengenTyp typ)
{
    const TMengenTypFamilie* f = UnterTypFamilie(typ.HauptTyp);
    // An out-of-range sub-type (wall points are never checked) has no GUID.
    if (!f || typ.UnterTyp >= f->Anzahl)
        return {};
    // An example: {htDachkanten, 12} is ktFirst, and 66 + 12 = 78 is its row. The range test above
    // keeps the sum inside the block of the family; without it sub-type 95 of the edges would read
    // row 161, which belongs to the points.
    return MengenTypGUIDs[f->ErsteZeile + typ.UnterTyp];
}

// The counterpart of GetMengenTypGUID, though not an exact inverse. Row 1 (main type roof face)
// and row 41 (first sub-type of the roof faces) both give {htDachflaechen, 0}, and the way back
// leads to row 41. Whoever must keep the GUID itself should store it and not derive it again.
TMengenTyp GetMengenTypFromGUID(const QUuid& guid)
{
    // The null GUID is not in the index, so it ends in the exception below just as an unknown one
    // does.
    const int zeile = GuidZeile(guid);
    if (zeile < 0)
        throw Exception(Format(QStringLiteral("GUID %s kann keinem Dachort zugeordnet werden!"),
                               {GUIDToText(guid)}));
    // The first 41 rows are the main types, where the row is the enum value itself. The sub-type
    // is set to 0, which is also a real value in the families, so the result does not show that
    // only a main type was meant.
    if (zeile < MengenHauptTypAnzahl)
        return {TMengenHauptTyp(zeile), 0};
    // The rows of the main types are gone by now, so the search gives one of the real sub-type
    // families.
    const TMengenTypFamilie& f = FamilieDerZeile(zeile);
    // Row 78 becomes {htDachkanten, 12}, since 78 - 66 = 12. The difference fits into eight bits
    // because the largest family has 115 rows; one with more than 256 would have its sub-types cut
    // off here.
    return {f.HauptTyp, uint8_t(zeile - f.ErsteZeile)};
}

// --- Names ------------------------------------------------------------------

namespace {

// Key = prefix + built-in name, no separator; the built-in name when the
// language table has no entry.
QString Uebersetzt(QStringView schluessel, QStringView name)
{
    // The key for the edge "First" is "CONST_ktFirst". As the built-in name is part of the key,
    // changing a letter of it in the tables loses the translation in each language that has one.
    // The second argument is what the user then sees.
    return TranslateDefault(schluessel.toString().append(name), name.toString());
}

// The common path of the name functions for families. The ordinal comes in as int, so that a value
// cast from outside the enum can be tested on both sides before it is used as an index.
QString FamilienName(const TMengenTypFamilie& f, int ordinal, bool plural)
{
    // Anzahl itself is already too large: 95 is refused for the edges, while 94 gives "Ende".
    if (ordinal < 0 || ordinal >= f.Anzahl)
        return QStringLiteral("Unbekannt");
    const TTypName& name = f.Namen[ordinal];
    // Families without a prefix skip the language table: main types, roof faces, wall faces and
    // wall points. Testing the singular prefix is enough, because Familie copies it to the plural
    // one if that is left out.
    if (f.Schluessel.isEmpty())
        return (plural ? name.Plural : name.Singular).toString();
    // Number picks prefix and text together. For ktOrtgang that is "CONST_kt" with "Ortgang" or
    // "CONST_ktp" with "Ortgaenge"; mixing the two would form a key that the language files do not
    // expect.
    return plural ? Uebersetzt(f.SchluesselPlural, name.Plural) : Uebersetzt(f.Schluessel, name.Singular);
}

} // namespace

// The pointer can be dereferenced without a test, since UnterTypFamilie has a case for this
// constant. The text comes back in the spelling of the table or translation, with "ae" for "ä"
// where it is written so; UmlauteZeigen is a separate step left to the caller.
QString GetKantentypName(TKantentyp typ) { return FamilienName(*UnterTypFamilie(htDachkanten), typ, false); }
// Looks under the second prefix, so a language file needs its own entry for the plural: ktKehle is
// found as "CONST_ktpKehlen".
QString GetKantentypNamePlural(TKantentyp typ) { return FamilienName(*UnterTypFamilie(htDachkanten), typ, true); }
// Works on the 115 roof points; the value ptEnde (114) is inside the range and has an empty
// built-in name, so it does not yield "Unbekannt".
QString GetDachpunktTypName(TDachPunktTyp typ) { return FamilienName(*UnterTypFamilie(htDachpunkte), typ, false); }
// Uses "CONST_dpp" and the plural column, for example "CONST_dppFirstkreuze" for ptFirstkreuz.
QString GetDachpunktTypNamePlural(TDachPunktTyp typ)
{
    return FamilienName(*UnterTypFamilie(htDachpunkte), typ, true);
}
// For epAblauf the key is "CONST_epAblauf". The names with identical singular and plural give
// different keys here and in the plural function.
QString GetEntwaesserungspunktName(TEntwaesserungspunktTyp typ)
{
    return FamilienName(*UnterTypFamilie(htEntwaesserungsPunkte), typ, false);
}
// For epAblauf the key is "CONST_eppAblaeufe", with "Ablaeufe" as the text if the language table
// has no entry.
QString GetEntwaesserungspunktNamePlural(TEntwaesserungspunktTyp typ)
{
    return FamilienName(*UnterTypFamilie(htEntwaesserungsPunkte), typ, true);
}

// Room uses are no take-off family and have no GUID, so this function does its own range test and
// passes its prefix directly.
QString GetRaumnutzungName(TRaumnutzung nutzung)
{
    // The size is unsigned, so a negative value would turn into a very large one in the comparison
    // and be refused as well.
    if (nutzung >= RaumnutzungNamen.size())
        return QStringLiteral("Unbekannt");
    // An example: use 2 is looked up as "CONST_rnSchlafzimmer".
    return Uebersetzt(u"CONST_rn", RaumnutzungNamen[nutzung]);
}

// Has two different answers for bad input: an empty string if the main type is no roof system
// part, "Unbekannt" if the part type is one but the sub-type lies outside its table.
QString GetDachsystemteilName(TMengenHauptTyp hauptTyp, uint8_t unterTyp, bool plural)
{
    // The range relies on the eight part types standing next to each other in the enum, at 16 to
    // 23. UnterTypFamilie has a case for each of them, which is what allows the unchecked
    // dereference below. A new main type placed between them needs its case first.
    if (hauptTyp < htdsDachbegehung || hauptTyp > htdsfdDachaufbauten)
        return {};
    return FamilienName(*UnterTypFamilie(hauptTyp), unterTyp, plural);
}

// Turns the spelling of the tables into the one for display: "Flaeche" becomes "Fläche",
// "Uebergang" becomes "Übergang", "Aussenecke" becomes "Außenecke". It goes through the input once
// from left to right and builds a new string. The result must not be used to form a translation
// key, as the keys contain the unconverted names. Text that already has its umlauts passes through
// unchanged.
QString UmlauteZeigen(const QString& name)
{
    // Vowels after which "ue" is not an umlaut, in both cases. As a C string it ends with a zero
    // character, which strchr would find too; the test for a null davor below depends on that.
    static const char* const vokale = "aeiouAEIOU";
    QString text;
    // The result is never longer than the input: "entwasser" keeps its nine characters, "Aussen"
    // shrinks from six to five and a pair such as "ae" from two to one. One allocation is
    // therefore enough.
    text.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // Taken from the input, like the later looks at the neighbours. What has already been
        // written to the result does not influence the rules.
        const QChar c = name[i];
        // "Aussen" is the one "ss" of the names that stands for "ß" ("Aussenecke").
        const bool wortanfang = i == 0 || !name[i - 1].isLetter();
        // The drainage layer's folder and file are spelt "Entwasserung" and
        // "Dachentwasserung", without the "e" of their "ä".
        if (QStringView(name).mid(i, 9).compare(QLatin1String("entwasser"), Qt::CaseInsensitive) == 0
            && (wortanfang ? c == QLatin1Char('E') : c == QLatin1Char('e'))) {
            // Keeps the "E" or "e" of the input. The comparison ignored case, but the rest is
            // written in lower case, so "Entwasserung" gives "Entwässerung" and "Dachentwasserung"
            // gives "Dachentwässerung". At a word start only a capital is accepted and inside a
            // word only a small letter; the regular spelling "Entwaesserung" does not match and is
            // handled by the "ae" rule.
            text += c;
            text += QStringLiteral("ntwässer");
            // Nine characters are used up; the loop adds the ninth itself.
            i += 8;
            // Skips the pair rule, which would otherwise look at a character that has already been
            // written.
            continue;
        }
        // The five letters after the "A" are compared with case, and only at a word start. "Attika
        // Aussenecke" is changed because the space before the "A" is no letter; "ussen" in the
        // middle of a word stays as it is. Near the end of the text mid() simply returns a shorter
        // piece, which cannot match.
        if (wortanfang && (c == QLatin1Char('A') || c == QLatin1Char('a'))
            && QStringView(name).mid(i + 1, 5) == QLatin1String("ussen")) {
            text += c;
            text += QStringLiteral("ußen");
            // Six characters are used up together with the step of the loop, so "ecke" of
            // "Aussenecke" is read next.
            i += 5;
            continue;
        }
        // The index is tested first, so a final "a", "o" or "u" does not read past the end. Only a
        // small "e" counts; a pair in capitals such as "UE" is left alone.
        const bool e = i + 1 < name.size() && name[i + 1] == QLatin1Char('e');
        // At the first character there is nothing before it, and a null QChar stands for that.
        const QChar davor = i > 0 ? name[i - 1] : QChar();
        // Both tests before strchr are needed. A null character would match the terminator of the
        // list and count as a vowel, so "ueber" at the start of the text would keep its "ue". A
        // character above 127 would be cut down by the cast: U+0161 would become 0x61, an "a".
        const bool nachVokal = !davor.isNull() && davor.unicode() < 128 && std::strchr(vokale, char(davor.unicode()));
        // In "Quelle" the "u" belongs to the "q" and the "e" to the next sound, so no umlaut is
        // meant.
        const bool nachQ = davor == QLatin1Char('q') || davor == QLatin1Char('Q');
        // Stays null unless one of the cases below sets it, and null means that the character is
        // copied unchanged.
        QChar umlaut;
        if (e) {
            switch (c.unicode()) {
            // "ae" is replaced wherever it stands. In "Ablaeufe" this takes "a" and "e" together,
            // and the "u" after them is followed by "f" and so remains: "Abläufe".
            case 'a': umlaut = QChar(0xE4); break;
            case 'o': umlaut = QChar(0xF6); break;
            // The small "u" is the one letter that depends on what precedes it: "Mauer" and "neue"
            // keep their "ue" because of the "a" and the "e", while "Abschluesse" becomes
            // "Abschlüsse".
            case 'u': umlaut = nachVokal || nachQ ? QChar() : QChar(0xFC); break;
            case 'A': umlaut = QChar(0xC4); break;
            case 'O': umlaut = QChar(0xD6); break;
            // A capital "U" is converted without looking back, as in "Uebergang Bestand".
            case 'U': umlaut = QChar(0xDC); break;
            default: break;
            }
        }
        if (umlaut.isNull()) {
            // If an "e" follows, it is copied by the next round like other letters.
            text += c;
        } else {
            text += umlaut;
            // Skips the "e", which is now contained in the umlaut.
            ++i;
        }
    }
    return text;
}

// Three kinds of answer have to be told apart: "Unbekannt" for a sub-type outside its family, an
// empty string for a main type that has no sub-type names, and otherwise the name, translated
// where the family has a prefix. The main type itself is not named here, so {htWandkanten, 0}
// gives an empty string.
QString GetMengenTypName(TMengenTyp typ, bool plural)
{
    // Comes first because it separates a wrong sub-type from a main type without a family; both
    // checks let the latter through to the empty result below.
    if (!IsValidMengenTyp(typ))
        return QStringLiteral("Unbekannt");
    const TMengenTypFamilie* f = UnterTypFamilie(typ.HauptTyp);
    // Wall points have no take-off name.
    if (!f || typ.HauptTyp == htWandpunkte)
        return {};
    // The sub-type is known to be inside the table by now, so the "Unbekannt" of FamilienName is
    // not reached from here.
    return FamilienName(*f, typ.UnterTyp, plural);
}

// Names a GUID directly, without going through TMengenTyp. That keeps a main type apart from its
// sub-type 0: the GUID of row 2 gives "Dachkante", while {htDachkanten, 0} has the empty name of
// ktStart.
QString GetMengenTypNameFromGUID(const QUuid& guid)
{
    const int zeile = GuidZeile(guid);
    // Unlike GetMengenTypFromGUID, an unknown or null GUID is answered with a text and not with an
    // exception. The word is in lower case here, so a comparison with the "Unbekannt" of the other
    // functions fails.
    if (zeile < 0)
        return QStringLiteral("unbekannt");
    // Main types have no prefix, so their German singular is returned directly.
    if (zeile < MengenHauptTypAnzahl)
        return MengenHauptTypNamen[zeile].Singular.toString();
    const TMengenTypFamilie& f = FamilieDerZeile(zeile);
    // Keeps this function in step with GetMengenTypName, which has no name for wall points either,
    // although their GUIDs are found.
    if (f.HauptTyp == htWandpunkte)
        return {};
    // The difference is the ordinal inside the family: row 78 gives 78 - 66 = 12 and so "First" or
    // its translation. The singular is fixed, as a GUID says nothing about a number.
    return FamilienName(f, zeile - f.ErsteZeile, false);
}

// Translates an identifier text such as "ktTraufe" into the edge type, here 4. The text has to
// match exactly, including upper and lower case and without surrounding spaces.
TKantentyp KantentypAusBezeichner(QStringView text)
{
    // A plain search over 95 short texts; the position of the match is the enum value.
    for (int i = 0; i < KantentypAnzahl; ++i)
        if (KantentypBezeichner[i] == text)
            return TKantentyp(i);
    // An unknown text and the text "ktUnbekannt" give the same result, so a caller that has to
    // notice a wrong identifier must compare the text itself.
    return ktUnbekannt;
}

// --- Processing orders ------------------------------------------------------

TAufmassReihenfolgen AufmassReihenfolgen;

// Assigns a freshly constructed object, so the orders return to the initial values of their type
// and changes made at run time are lost. The global object itself stays in place: references to it
// remain valid and see the reset values. There is no lock here, so other threads must not use the
// orders meanwhile.
void ResetReihenfolgen() { AufmassReihenfolgen = TAufmassReihenfolgen{}; }
