#pragma once
// The take-off vocabulary: every quantity belongs to a roof location
// ("Dachort"), a main kind and within it a sub-type. This unit holds the
// enumerations, their built-in German names (which are also the translation
// keys, so they stay exactly as they are, typos included), one fixed GUID per
// roof location by which data pools and project XML name it, and the
// processing orders of the bill-of-quantities generation.

#include <QString>
#include <QStringView>
#include <QUuid>

#include <array>
#include <cstdint>

// Main kinds of roof locations; only the low byte is significant.
enum TMengenHauptTyp : uint32_t {
    htOhne, // 0
    htDachflaechen, // 1
    htDachkanten, // 2
    htDachpunkte, // 3
    htWandflaechen, // 4
    htWandkanten, // 5
    htWandpunkte, // 6
    htAny, // 7
    htFlaeche, // 8
    htKante, // 9
    htPunkt, // 10
    htEntwaesserungsPunkte, // 11
    htFlaechePunkt, // 12
    htFlaecheKante, // 13
    htvortexte, // 14
    htKantePunkt, // 15
    htdsDachbegehung, // 16
    htdsSchneesicherung, // 17
    htdsFormsteine, // 18
    htdsSonstige, // 19
    htdsfdEntwaesserung, // 20
    htdsfdDachdurchdringung, // 21
    htdsfdFenster, // 22
    htdsfdDachaufbauten, // 23
    htdsReserved5, // 24
    htdsReserved6, // 25
    htdsReserved7, // 26
    htdsReserved8, // 27
    htdsReserved9, // 28
    htdsReserved10, // 29
    htdsReserved11, // 30
    htdsReserved12, // 31
    htdsReserved13, // 32
    htdsReserved14, // 33
    htdsReserved15, // 34
    htdsReserved16, // 35
    htdsReserved17, // 36
    htdsReserved18, // 37
    htdsReserved19, // 38
    htdsReserved20, // 39
    htEnde, // 40
};

// Roof-area classes.
enum TDachFlaechenTyp : uint8_t {
    dftAny, // 0
    dftStandard, // 1
    dftKlein, // 2
    dftGaube, // 3
    dftFehl, // 4
    dftSichtSchalung, // 5
    dftNichtSichtSchalung, // 6
    dftZiegel, // 7
    dftSchneidziegel, // 8
    dftKleinSchneidziegel, // 9
    dftKegelflaeche, // 10
    dftFensterflaeche, // 11
    dftFlachDach, // 12
    dftVerklammerung0, // 13
    dftVerklammerung1, // 14
    dftVerklammerung2, // 15
    dftVerklammerung3, // 16
    dftRes4, // 17
    dftRes5, // 18
    dftRes6, // 19
    dftRes7, // 20
    dftRes8, // 21
    dftRes9, // 22
    dftRes10, // 23
    dftEnde, // 24
};

// Edge types. ktStart, ktAnschlussStart/ktAnschlussEnde (around the connection edges),
// ktAny, ktFlachdachStart/ktFlachdachEnde (around the flat-roof edges) and ktEnde
// are bounds and wildcards, not edge kinds.
enum TKantentyp : uint8_t {
    ktStart, // 0
    ktUnbekannt, // 1
    ktWandVerb, // 2
    ktWand, // 3
    ktTraufe, // 4
    ktDachrinne, // 5
    ktOldSteigPult, // 6
    ktPult, // 7
    ktOrtgang, // 8
    ktOrtLinks, // 9
    ktOrtRechts, // 10
    ktOldSteigOrt, // 11
    ktFirst, // 12
    ktGrat, // 13
    ktKehle, // 14
    ktMansardKnick, // 15
    ktBruch, // 16
    ktLagerkehle, // 17
    ktWandanschlussLinks, // 18
    ktWandanschlussRechts, // 19
    ktWandanschlussFirst, // 20
    ktWandanschlussschraegLinks, // 21
    ktWandAnschlussSchraegRechts, // 22
    ktSteigfirst, // 23
    ktWandabschlussoben, // 24
    ktSchnittKante, // 25
    ktBruchSchraegLinks, // 26
    ktBruchSchraegRechts, // 27
    ktFensterLinks, // 28
    ktFensterRechts, // 29
    ktFensterOben, // 30
    ktFensterUnten, // 31
    ktGlasbruch, // 32
    ktUntererDachanschluss, // 33
    ktAnschlussStart, // 34
    ktFirstAnschluss, // 35
    ktGratanschluss, // 36
    ktTraufanschluss, // 37
    ktSteigTraufanschluss, // 38
    ktSteigPultAnschluss, // 39
    ktPultAnschluss, // 40
    ktOrtgangAnschlussLinks, // 41
    ktOrtgangAnschlussRechts, // 42
    ktSteigOrtanschluss, // 43
    ktKehlanschluss, // 44
    ktMansardknickAnschlussOben, // 45
    ktMansardknickanschlussUnten, // 46
    ktBruchanschlussOben, // 47
    ktBruchanschlussUnten, // 48
    ktLagerKehlenanschluss, // 49
    ktWandanschlussLinksanschluss, // 50
    ktWandanschlussRechtsAnschluss, // 51
    ktWandkehlanschluss, // 52
    ktSteigFirstanschluss, // 53
    ktWandanschlussAnschlussLinks, // 54
    ktWandanschlussAnschlussRechts, // 55
    ktBruchSchraegAnschluss, // 56
    ktFensterLinksAnschluss, // 57
    ktFensterRechtsAnschluss, // 58
    ktFensterObenAnschluss, // 59
    ktFensterUntenAnschluss, // 60
    ktUntererDachanschlussAnschluss, // 61
    ktWandanschlussFirstAnschluss, // 62
    ktAnschlussEnde, // 63
    ktAny, // 64
    ktFlachdachStart, // 65
    ktDehnfuge, // 66
    ktBewegungsfuge, // 67
    ktRandanschluss, // 68
    ktLichtbandanschluss, // 69
    ktFlachdachEnde, // 70
    ktRinne, // 71
    ktGebindeSteigung, // 72
    ktSortierungswechsel, // 73
    ktSteigTraufeLinks, // 74
    ktSteigTraufeRechts, // 75
    ktSteigOrtLinks, // 76
    ktSteigOrtRechts, // 77
    ktSteigPultLinks, // 78
    ktSteigPultRechts, // 79
    ktInnenOrtLinks, // 80
    ktInnenortRechts, // 81
    ktWandkehleLinks, // 82
    ktWandKehleRechts, // 83
    ktSteigMansardKnickLinks, // 84
    ktSteigMansardKnickRechts, // 85
    ktKegelknick, // 86
    ktWandlagerkehle, // 87
    ktAttikaAussen, // 88
    ktAttikaInnen, // 89
    ktUebergang_Bestand, // 90
    ktUebergang_Steildach, // 91
    ktWalm, // 92
    ktRes20, // 93
    ktEnde, // 94
};

// The four connections of a roof window to the roof around it.
inline bool IstFensteranschluss(TKantentyp t)
{
    return t == ktFensterLinks || t == ktFensterRechts || t == ktFensterOben || t == ktFensterUnten;
}

// Roof-point types.
enum TDachPunktTyp : uint8_t {
    ptStart, // 0
    ptDachbruch_Ortgang_links, // 1
    ptDachbruch_Ortgang_rechts, // 2
    ptDachbruch_Seitenanschluss_links, // 3
    ptDachbruch_Seitenanschluss_rechts, // 4
    ptFirstanfang, // 5
    ptFirstende, // 6
    ptFirstSonderkreuz, // 7
    ptFirstkreuz, // 8
    ptFirst_T, // 9
    ptFirst_Seitenanschluss, // 10
    ptFirstanschluss_Ortgang_links, // 11
    ptFirstanschluss_Ortgang_rechts, // 12
    ptFirstanschluss_Seitenanschluss_links, // 13
    ptFirstanschluss_Seitenanschluss_rechts, // 14
    ptFirstKnick, // 15
    ptKehlanfang, // 16
    ptGully, // 17
    ptWalmkappenAnfang, // 18
    ptGratanfang, // 19
    ptZeltdach_Spitze, // 20
    ptTurm_Spitze, // 21
    ptMansard_Ortgang_links, // 22
    ptMansard_Ortgang_rechts, // 23
    ptMansard_Ortgang_Sonder, // 24
    ptMansard_Seitenanschluss_links, // 25
    ptMansard_Seitenanschluss_rechts, // 26
    ptMansard_Seitenanschluss_sonder, // 27
    ptPult_Ortgang_links, // 28
    ptPult_Ortgang_rechts, // 29
    ptPult_Seitenanschluss_links, // 30
    ptPult_Seitenanschluss_rechts, // 31
    ptTrauf_Ortgang_links, // 32
    ptTrauf_Ortgang_rechts, // 33
    ptTrauf_Seitenanschluss_links, // 34
    ptTrauf_Seitenanschluss_rechts, // 35
    ptWand_Ortgang_links, // 36
    ptWand_Ortgang_rechts, // 37
    ptWand_Seitenanschluss_links, // 38
    ptWand_Seitenanschluss_rechts, // 39
    ptWalmkappenEnde, // 40
    ptKehlKappe, // 41
    ptKehlwandanschluss, // 42
    ptGratWandanschluss, // 43
    ptSonderwalmkappe, // 44
    ptVerfallung, // 45
    ptKehlKehlUebergang, // 46
    ptKehlknick, // 47
    ptAsymetrischeTurmspitze, // 48
    ptKehlauslauf, // 49
    ptWandpunkt, // 50
    ptRinnenpunkt, // 51
    ptKegelknickanfang, // 52
    ptAny, // 53
    ptTraufaussenEcke, // 54
    ptTraufInnenecke, // 55
    ptOrtgangBlendeAussenecke, // 56
    ptOrtgangBlendeInnenecke, // 57
    ptOrtgangBlendeEndstueck, // 58
    ptAussenecke, // 59
    ptInnenecke, // 60
    ptAttikaAussenecke, // 61
    ptAttikaInnenecke, // 62
    ptAttikaAbschluss, // 63
    ptTraufabschluss, // 64
    ptRes2, // 65
    ptRes3, // 66
    ptRes4, // 67
    ptRes5, // 68
    ptRes6, // 69
    ptRes7, // 70
    ptRes8, // 71
    ptRes9, // 72
    ptRes10, // 73
    ptRes11, // 74
    ptRes12, // 75
    ptRes13, // 76
    ptRes14, // 77
    ptRes15, // 78
    ptRes16, // 79
    ptRes17, // 80
    ptRes18, // 81
    ptRes19, // 82
    ptRes20, // 83
    ptRes21, // 84
    ptRes22, // 85
    ptRes23, // 86
    ptRes24, // 87
    ptRes25, // 88
    ptRes26, // 89
    ptRes27, // 90
    ptRes28, // 91
    ptRes29, // 92
    ptRes30, // 93
    ptRes31, // 94
    ptRes32, // 95
    ptRes33, // 96
    ptRes34, // 97
    ptRes35, // 98
    ptRes36, // 99
    ptRes37, // 100
    ptRes38, // 101
    ptRes39, // 102
    ptRes40, // 103
    ptRes41, // 104
    ptRes42, // 105
    ptRes43, // 106
    ptRes44, // 107
    ptRes45, // 108
    ptRes46, // 109
    ptRes47, // 110
    ptRes48, // 111
    ptRes49, // 112
    ptRes50, // 113
    ptEnde, // 114
};

// Wall-area classes.
enum TWandFlaechenTyp : uint8_t {
    wftAny, // 0
    wftStandard, // 1
    wftKlein, // 2
    wftGaube, // 3
    wftFehl, // 4
    wftKamin, // 5
};

// Wall-point types.
enum TWandpunktTyp : uint8_t {
    wtAny, // 0
    wtUnbekannt, // 1
};

// Drainage-point types (gutter points).
enum TEntwaesserungspunktTyp : uint8_t {
    epStart, // 0
    epInnenwinkel, // 1
    epAussenwinkel, // 2
    epGehrungsInnenwinkel, // 3
    epGehrungsAussenwinkel, // 4
    epAblauf, // 5
    epHochpunkt, // 6
    epBodenlinks, // 7
    epBodenrechts, // 8
    epGehrungsInnenwinkelFallend, // 9
    epGehrungsAussenwinkelFallend, // 10
    epUnbekannt, // 11
    epFlaechenAuslauf, // 12
    epInnenwinkelMitAblauf, // 13
    epInnenwinkelMitHochpunkt, // 14
    epAussenwinkelMitAblauf, // 15
    epAussenwinkelMitHochpunkt, // 16
    epGehrungsInnenwinkelMitAblauf, // 17
    epGehrungsInnenwinkelMitHochpunkt, // 18
    epGehrungsAussenwinkelMitAblauf, // 19
    epGehrungsAussenwinkelMitHochpunkt, // 20
    epGehrungsInnenwinkelFallendMitAblauf, // 21
    epGehrungsAussenwinkelFallendMitAblauf, // 22
    epRes13, // 23
    epRes14, // 24
    epRes15, // 25
    epRes16, // 26
    epRes17, // 27
    epRes18, // 28
    epRes19, // 29
    epRes20, // 30
    epRes21, // 31
    epRes22, // 32
    epRes23, // 33
    epRes24, // 34
    epRes25, // 35
    epRes26, // 36
    epRes27, // 37
    epRes28, // 38
    epRes29, // 39
    epRes30, // 40
    epRes31, // 41
    epRes32, // 42
    epRes33, // 43
    epRes34, // 44
    epRes35, // 45
    epRes36, // 46
    epRes37, // 47
    epRes38, // 48
    epRes39, // 49
    epRes40, // 50
    epRes41, // 51
    epRes42, // 52
    epRes43, // 53
    epRes44, // 54
    epRes45, // 55
    epRes46, // 56
    epRes47, // 57
    epRes48, // 58
    epRes49, // 59
    epRes50, // 60
    epEnde, // 61
};

// Roof-system parts: walkways.
enum TDachsystemeDachbegehung : uint8_t {
    dsdbStart, // 0
    dsdbStand, // 1
    dsdbKurzrost, // 2
    dsdbLangrost, // 3
    dsdbEndlosrost, // 4
    dsdbReserved1, // 5
    dsdbReserved2, // 6
    dsdbReserved3, // 7
    dsdbReserved4, // 8
    dsdbReserved5, // 9
    dsdbReserved6, // 10
    dsdbReserved7, // 11
    dsdbReserved8, // 12
    dsdbReserved9, // 13
    dsdbReserved10, // 14
    dsdbReserved11, // 15
    dsdbReserved12, // 16
    dsdbReserved13, // 17
    dsdbReserved14, // 18
    dsdbReserved15, // 19
    dsdbReserved16, // 20
    dsdbReserved17, // 21
    dsdbReserved18, // 22
    dsdbReserved19, // 23
    dsdbReserved20, // 24
    dsdbEnde, // 25
};

// Roof-system parts: snow guards.
enum TDachsystemeSchneesicherung : uint8_t {
    dsssStart, // 0
    dsssSchneestopstein, // 1
    dsssSchneefangnase, // 2
    dsssSchneefanggitter, // 3
    dsssSchneefangRundholz, // 4
    dsssReserved1, // 5
    dsssReserved2, // 6
    dsssReserved3, // 7
    dsssReserved4, // 8
    dsssReserved5, // 9
    dsssReserved6, // 10
    dsssReserved7, // 11
    dsssReserved8, // 12
    dsssReserved9, // 13
    dsssReserved10, // 14
    dsssReserved11, // 15
    dsssReserved12, // 16
    dsssReserved13, // 17
    dsssReserved14, // 18
    dsssReserved15, // 19
    dsssReserved16, // 20
    dsssReserved17, // 21
    dsssReserved18, // 22
    dsssReserved19, // 23
    dsssReserved20, // 24
    dsssEnde, // 25
};

// Roof-system parts: special tiles.
enum TDachsystemeFormsteine : uint8_t {
    dsfsStart, // 0
    dsfsLuefter, // 1
    dsfsAntennendurchgang, // 2
    dsfsDekorziegel, // 3
    dsfsFirstSchmuck, // 4
    dsfsSolardurchgang, // 5
    dsfsLichtziegel, // 6
    dsfsDunstrohrdurchgang, // 7
    dsfsThermendurchgang, // 8
    dsfsReserved3, // 9
    dsfsReserved4, // 10
    dsfsReserved5, // 11
    dsfsReserved6, // 12
    dsfsReserved7, // 13
    dsfsReserved8, // 14
    dsfsReserved9, // 15
    dsfsReserved10, // 16
    dsfsReserved11, // 17
    dsfsReserved12, // 18
    dsfsReserved13, // 19
    dsfsReserved14, // 20
    dsfsReserved15, // 21
    dsfsReserved16, // 22
    dsfsReserved17, // 23
    dsfsReserved18, // 24
    dsfsReserved19, // 25
    dsfsReserved20, // 26
    dsfsEnde, // 27
};

// Roof-system parts: others.
enum TDachsystemeSonstige : uint8_t {
    dssStart, // 0
    dssLeiterhaken, // 1
    dssReserved1, // 2
    dssReserved2, // 3
    dssReserved3, // 4
    dssReserved4, // 5
    dssReserved5, // 6
    dssReserved6, // 7
    dssReserved7, // 8
    dssReserved8, // 9
    dssReserved9, // 10
    dssReserved10, // 11
    dssReserved11, // 12
    dssReserved12, // 13
    dssReserved13, // 14
    dssReserved14, // 15
    dssReserved15, // 16
    dssReserved16, // 17
    dssReserved17, // 18
    dssReserved18, // 19
    dssReserved19, // 20
    dssReserved20, // 21
    dssEnde, // 22
};

// Flat-roof parts: drainage.
enum TDachsystemeFDEntwaesserung : uint8_t {
    dsfdewStart, // 0
    dsfdewGullys, // 1
    dsfdewNotueberlaeufe, // 2
    dsfdewReserved1, // 3
    dsfdewReserved2, // 4
    dsfdewReserved3, // 5
    dsfdewReserved4, // 6
    dsfdewReserved5, // 7
    dsfdewReserved6, // 8
    dsfdewReserved7, // 9
    dsfdewReserved8, // 10
    dsfdewReserved9, // 11
    dsfdewReserved10, // 12
    dsfdewReserved11, // 13
    dsfdewReserved12, // 14
    dsfdewReserved13, // 15
    dsfdewReserved14, // 16
    dsfdewReserved15, // 17
    dsfdewReserved16, // 18
    dsfdewReserved17, // 19
    dsfdewReserved18, // 20
    dsfdewReserved19, // 21
    dsfdewReserved20, // 22
    dsfdewEnde, // 23
};

// Flat-roof parts: penetrations.
enum TDachsystemeFDDachdurchdringung : uint8_t {
    dsfdddStart, // 0
    dsfdddDunstrohr, // 1
    dsfdddLuefter, // 2
    dsfdddsonstige, // 3
    dsfdddReserved2, // 4
    dsfdddReserved3, // 5
    dsfdddReserved4, // 6
    dsfdddReserved5, // 7
    dsfdddReserved6, // 8
    dsfdddReserved7, // 9
    dsfdddReserved8, // 10
    dsfdddReserved9, // 11
    dsfdddReserved10, // 12
    dsfdddReserved11, // 13
    dsfdddReserved12, // 14
    dsfdddReserved13, // 15
    dsfdddReserved14, // 16
    dsfdddReserved15, // 17
    dsfdddReserved16, // 18
    dsfdddReserved17, // 19
    dsfdddReserved18, // 20
    dsfdddReserved19, // 21
    dsfdddReserved20, // 22
    dsfdddEnde, // 23
};

// Flat-roof parts: windows and roof lights.
enum TDachsystemeFDFenster : uint8_t {
    dsfdflStart, // 0
    dsfdflDachfenster, // 1
    dsfdflLichtkuppeln, // 2
    dsfdflReserved1, // 3
    dsfdflReserved2, // 4
    dsfdflReserved3, // 5
    dsfdflReserved4, // 6
    dsfdflReserved5, // 7
    dsfdflReserved6, // 8
    dsfdflReserved7, // 9
    dsfdflReserved8, // 10
    dsfdflReserved9, // 11
    dsfdflReserved10, // 12
    dsfdflReserved11, // 13
    dsfdflReserved12, // 14
    dsfdflReserved13, // 15
    dsfdflReserved14, // 16
    dsfdflReserved15, // 17
    dsfdflReserved16, // 18
    dsfdflReserved17, // 19
    dsfdflReserved18, // 20
    dsfdflReserved19, // 21
    dsfdflReserved20, // 22
    dsfdflEnde, // 23
};

// Flat-roof parts: superstructures.
enum TDachsystemeFDDachaufbauten : uint8_t {
    dsfddaStart, // 0
    dsfddaPult, // 1
    dsfddaSattel, // 2
    dsfddaWalm, // 3
    dsfddaReserved2, // 4
    dsfddaReserved3, // 5
    dsfddaReserved4, // 6
    dsfddaReserved5, // 7
    dsfddaReserved6, // 8
    dsfddaReserved7, // 9
    dsfddaReserved8, // 10
    dsfddaReserved9, // 11
    dsfddaReserved10, // 12
    dsfddaReserved11, // 13
    dsfddaReserved12, // 14
    dsfddaReserved13, // 15
    dsfddaReserved14, // 16
    dsfddaReserved15, // 17
    dsfddaReserved16, // 18
    dsfddaReserved17, // 19
    dsfddaReserved18, // 20
    dsfddaReserved19, // 21
    dsfddaReserved20, // 22
    dsfddaEnde, // 23
};

// Roof-system main classes, parallel to the main kinds 16 to 23.
enum TDachsystemHauptTypen : uint8_t {
    dshtStart, // 0
    dshtDachbegehung, // 1
    dshtSchneesicherung, // 2
    dshtFormsteine, // 3
    dshtSonstige, // 4
    dshtfdEntwaesserung, // 5
    dshtfdDachdurchdringungen, // 6
    dshtfdFenster, // 7
    dshtfdDachaufbauten, // 8
    dshtReserved5, // 9
    dshtReserved6, // 10
    dshtReserved7, // 11
    dshtReserved8, // 12
    dshtReserved9, // 13
    dshtReserved10, // 14
    dshtReserved11, // 15
    dshtReserved12, // 16
    dshtReserved13, // 17
    dshtReserved14, // 18
    dshtReserved15, // 19
    dshtReserved16, // 20
    dshtReserved17, // 21
    dshtReserved18, // 22
    dshtReserved19, // 23
    dshtReserved20, // 24
    dshtEnde, // 25
};

// Flat-roof wall kinds, room uses and the kinds of take-off single areas: their
// name tables live here beside the take-off names.
enum TFlachdachWandTyp : uint8_t { fdwtAttika, fdwtOrtgang, fdwtTraufe, fdwtAufGWand };
enum TRaumnutzung : uint8_t { rnKueche, rnBad, rnSchlaf, rnWohn, rnKinder, rnBuero, rnSonstige, rnUnbekannt };
enum TPolygonTyp : uint8_t { ptNone, ptDreieck, ptQuadrat, ptRechteck, ptPara, ptTrapez };

constexpr int MengenHauptTypAnzahl = htEnde + 1;
constexpr int DachFlaechenTypAnzahl = dftEnde + 1;
constexpr int KantentypAnzahl = ktEnde + 1;
constexpr int DachpunktTypAnzahl = ptEnde + 1;
constexpr int WandFlaechenTypAnzahl = wftKamin + 1;
constexpr int WandpunktTypAnzahl = wtUnbekannt + 1;
constexpr int EntwaesserungspunktTypAnzahl = epEnde + 1;
constexpr int DachbegehungAnzahl = dsdbEnde + 1;
constexpr int SchneesicherungAnzahl = dsssEnde + 1;
constexpr int FormsteineAnzahl = dsfsEnde + 1;
constexpr int SonstigeAnzahl = dssEnde + 1;
constexpr int FDEntwaesserungAnzahl = dsfdewEnde + 1;
constexpr int FDDachdurchdringungAnzahl = dsfdddEnde + 1;
constexpr int FDFensterAnzahl = dsfdflEnde + 1;
constexpr int FDDachaufbautenAnzahl = dsfddaEnde + 1;
constexpr int DachsystemHauptTypAnzahl = dshtEnde + 1;

// One roof location: a main kind and the ordinal of its sub-type (0 where
// the main kind has none). The main kind is kept in 32 bits.
struct TMengenTyp {
    TMengenHauptTyp HauptTyp = htOhne;
    uint8_t UnterTyp = 0;
    friend constexpr bool operator==(const TMengenTyp&, const TMengenTyp&) = default;
};

// Built-in singular and plural name of one enumeration value.
struct TTypName {
    QStringView Singular;
    QStringView Plural;
};

extern const std::array<TTypName, MengenHauptTypAnzahl> MengenHauptTypNamen;
extern const std::array<TTypName, DachFlaechenTypAnzahl> DachFlaechenTypNamen;
extern const std::array<TTypName, KantentypAnzahl> KantentypNamen;
extern const std::array<TTypName, DachpunktTypAnzahl> DachpunktTypNamen;
extern const std::array<TTypName, WandFlaechenTypAnzahl> WandFlaechenTypNamen;
extern const std::array<TTypName, WandpunktTypAnzahl> WandpunktTypNamen;
extern const std::array<TTypName, EntwaesserungspunktTypAnzahl> EntwaesserungspunktNamen;
extern const std::array<TTypName, DachbegehungAnzahl> DachbegehungNamen;
extern const std::array<TTypName, SchneesicherungAnzahl> SchneesicherungNamen;
extern const std::array<TTypName, FormsteineAnzahl> FormsteineNamen;
extern const std::array<TTypName, SonstigeAnzahl> SonstigeNamen;
extern const std::array<TTypName, FDEntwaesserungAnzahl> FDEntwaesserungNamen;
extern const std::array<TTypName, FDDachdurchdringungAnzahl> FDDachdurchdringungNamen;
extern const std::array<TTypName, FDFensterAnzahl> FDFensterNamen;
extern const std::array<TTypName, FDDachaufbautenAnzahl> FDDachaufbautenNamen;

// The text written and read for an edge type in XML: the identifier, except
// that `ktWalm` is written "ktRes19".
extern const std::array<QStringView, KantentypAnzahl> KantentypBezeichner;
// Roof-point identifiers: 0..53 the identifiers, then the singular names,
// "Res2".."Res50" and "ptEnde".
extern const std::array<QStringView, DachpunktTypAnzahl> DachpunktTypBezeichner;

extern const std::array<QStringView, DachsystemHauptTypAnzahl> DachsystemHauptTypNamen;
extern const std::array<QStringView, 6> PolygonTypNamen;
extern const std::array<QStringView, 8> RaumnutzungNamen;
extern const std::array<QStringView, 4> FlachdachWandTypNamen;
extern const std::array<QStringView, 9> RinnenPunktTypNamen;

// The GUID families: the main kinds first, then the sub-type tables in the
// order in which a GUID is searched (roof areas, edges, roof points, wall
// areas, wall points, drainage points, the eight roof-system families).
struct TMengenTypFamilie {
    QStringView Typname;          // the enumeration, e.g. "TKantentyp"
    TMengenHauptTyp HauptTyp;     // the main kind whose sub-types these are
    const TTypName* Namen;
    int Anzahl;
    int ErsteZeile;               // first row in MengenTypGUIDs
    QStringView Schluessel;       // translation key prefix, empty = never translated
    QStringView SchluesselPlural;
};
constexpr int MengenTypFamilienAnzahl = 15;
constexpr int MengenTypGUIDAnzahl = 545;
extern const std::array<TMengenTypFamilie, MengenTypFamilienAnzahl> MengenTypFamilien;
// One fixed GUID per row of the families above; never change one, data pools
// and project files refer to roof locations by them.
extern const std::array<QUuid, MengenTypGUIDAnzahl> MengenTypGUIDs;

// The sub-type family of a main kind, or none.
const TMengenTypFamilie* UnterTypFamilie(TMengenHauptTyp hauptTyp);
// Count of sub-types of a main kind; 0 for a main kind without sub-types.
int UnterTypAnzahl(TMengenHauptTyp hauptTyp);

// A built-in name as the user reads it: the ASCII spelling's "ae", "oe",
// "ue" written as umlauts ("Ortgaenge" shows as "Ortgänge"), "Aussen" as
// "Außen"; "ue" after a vowel or "q" stays ("Dauer", "neue", "Quelle"). The names themselves stay
// as they are: keys, files and scripts use them.
QString UmlauteZeigen(const QString& name);

// Translated names ("CONST_kt" + built-in name, the built-in name as default).
QString GetKantentypName(TKantentyp typ);
QString GetKantentypNamePlural(TKantentyp typ);
QString GetDachpunktTypName(TDachPunktTyp typ);
QString GetDachpunktTypNamePlural(TDachPunktTyp typ);
QString GetEntwaesserungspunktName(TEntwaesserungspunktTyp typ);
QString GetEntwaesserungspunktNamePlural(TEntwaesserungspunktTyp typ);
QString GetRaumnutzungName(TRaumnutzung nutzung);
// Roof-system parts of main kinds 16 to 23; empty for any other main kind.
QString GetDachsystemteilName(TMengenHauptTyp hauptTyp, uint8_t unterTyp, bool plural);

bool IsValidMengenTyp(TMengenTyp typ);
QString GetMengenTypName(TMengenTyp typ, bool plural);
QUuid GetMengenTypGUID(TMengenTyp typ);
QString GetMengenTypNameFromGUID(const QUuid& guid);
// Raises an Exception when no roof location has this GUID.
TMengenTyp GetMengenTypFromGUID(const QUuid& guid);

// The edge type written as `text` in XML; ktUnbekannt for an unknown text.
TKantentyp KantentypAusBezeichner(QStringView text);

// Processing orders of the bill-of-quantities generation, one byte per value;
// the identity order until a data pool overwrites them.
template <std::size_t N>
constexpr std::array<uint8_t, N> IdentischeReihenfolge()
{
    std::array<uint8_t, N> a{};
    for (std::size_t i = 0; i < N; ++i)
        a[i] = uint8_t(i);
    return a;
}

struct TAufmassReihenfolgen {
    std::array<uint8_t, MengenHauptTypAnzahl> HauptTyp = IdentischeReihenfolge<MengenHauptTypAnzahl>();
    std::array<uint8_t, KantentypAnzahl> Kantentyp = IdentischeReihenfolge<KantentypAnzahl>();
    std::array<uint8_t, DachpunktTypAnzahl> DachpunktTyp = IdentischeReihenfolge<DachpunktTypAnzahl>();
    std::array<uint8_t, EntwaesserungspunktTypAnzahl> Entwaesserungspunkt =
        IdentischeReihenfolge<EntwaesserungspunktTypAnzahl>();
    std::array<uint8_t, DachFlaechenTypAnzahl> DachFlaechenTyp = IdentischeReihenfolge<DachFlaechenTypAnzahl>();
    std::array<uint8_t, WandFlaechenTypAnzahl> WandFlaechenTyp = IdentischeReihenfolge<WandFlaechenTypAnzahl>();
    std::array<uint8_t, WandpunktTypAnzahl> WandpunktTyp = IdentischeReihenfolge<WandpunktTypAnzahl>();
    std::array<uint8_t, DachbegehungAnzahl> Dachbegehung = IdentischeReihenfolge<DachbegehungAnzahl>();
    std::array<uint8_t, SchneesicherungAnzahl> Schneesicherung = IdentischeReihenfolge<SchneesicherungAnzahl>();
    std::array<uint8_t, FormsteineAnzahl> Formsteine = IdentischeReihenfolge<FormsteineAnzahl>();
    std::array<uint8_t, SonstigeAnzahl> Sonstige = IdentischeReihenfolge<SonstigeAnzahl>();
    std::array<uint8_t, FDEntwaesserungAnzahl> FDEntwaesserung = IdentischeReihenfolge<FDEntwaesserungAnzahl>();
    std::array<uint8_t, FDDachdurchdringungAnzahl> FDDachdurchdringung =
        IdentischeReihenfolge<FDDachdurchdringungAnzahl>();
    std::array<uint8_t, FDFensterAnzahl> FDFenster = IdentischeReihenfolge<FDFensterAnzahl>();
    std::array<uint8_t, FDDachaufbautenAnzahl> FDDachaufbauten = IdentischeReihenfolge<FDDachaufbautenAnzahl>();
};
extern TAufmassReihenfolgen AufmassReihenfolgen;
// Back to the identity order (data pool freed, tests).
void ResetReihenfolgen();
