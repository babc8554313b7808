/*
 * Keeps the fields of the input pages in constant arrays and joins them into one page table, which
 * is built at the first request and does not change afterwards. A lookup by field name goes
 * through a hash that is filled from this table, so the first lookup also builds the table if
 * nobody has asked for it yet. The remaining functions do not read the table: they decide by the
 * page index, in fixed ranges, or by the field name alone. Moving or inserting a page therefore
 * means changing these ranges by hand as well as the table.
 */
#include "input/Eingabeseiten.h"

#include <QHash>

namespace {

// Pultdach
const TEingabeFeldDef felder0[] = {
    {"l", 1, "Länge des Gebäudes in m :", "12", "ueolExit", false},
    {"b", 2, "Breite des Gebäudes in m :", "8", "berechpult", false},
    {"ueol", 6, "Überstand Ort links in m :", "0,8", "ueolExit", false},
    {"ueor", 7, "Überstand Ort rechts in m :", "0,8", "ueolExit", false},
    {"uep", 8, "Überstand Pult in m :", "0,15", "berechpult", false},
    {"tue", 9, "Traufüberstand in m :", "0,6", "berechpult", false},
    {"th", 10, "Traufhöhe in m :", "3,0", "thExit", false},
    {"neig", 3, "Dachneigung in °:", "45", "berechpult", false},
    {"splaenge", 4, "Sparrenlänge in m :", "0", "splaengeExit", false},
    {"firsth", 5, "Firsthöhe in m :", "0", "firsthExit", false},
};
// Satteldach
const TEingabeFeldDef felder1[] = {
    {"lsatt", 1, "Länge des Gebäudes in m :", "10", "lsattExit", false},
    {"bsatt", 2, "Breite des Gebäudes in m :", "8", "berechsattel", false},
    {"ueolsatt", 5, "Überstand Ort links in m :", "0,8", "lsattExit", false},
    {"ueorsatt", 6, "Überstand Ort rechts in m :", "0,8", "lsattExit", false},
    {"tue1satt", 7, "Traufüberstand DF 1 in m :", "0,6", "tue1sattExit", false},
    {"tue2satt", 8, "Traufüberstand DF 2 in m :", "0,6", "berechsattel", false},
    {"th1satt", 9, "Traufhöhe DF 1 in m :", "3", "th1sattExit", false},
    {"th2satt", 10, "Traufhöhe DF 2 in m :", "3", "berechsattel", false},
    {"neig1satt", 3, "Dachneigung DF 1 in ° / Sparrenlänge in m:", "45", "neig1sattExit", false},
    {"neig2satt", 4, "Dachneigung DF 2 in °:", "45", "berechsattel", false},
    {"edwh1", 0, "Wandhöhe DF 1 in m :", "3,6", "edwh1Exit", false},
    {"edfh", 0, "Firsthöhe in m :", "7,6", "edwh1Exit", false},
    {"edwh2", 0, "Wandhöhe DF 2 in m :", "3,6", "edwh1Exit", false},
    {"edgb", 0, "Giebelbreite in m :", "8,0", "edgbExit", false},
    {"edgb1", 0, "Abstand Wand DF 1 bis First in m :", "4,0", "edgb1Exit", false},
    {"edgb2", 0, "Abstand Wand DF 2 bis First in m :", "4,0", "edgb2Exit", false},
};
// Walmdach
const TEingabeFeldDef felder2[] = {
    {"lwalm", 1, "Länge des Gebäudes in m :", "10", "berechwalm", false},
    {"bwalm", 2, "Breite des Gebäudes in m :", "8", "berechwalm", false},
    {"tue1walm", 7, "Traufüberstand DF 1 in m :", "0,6", "tue1walmExit", false},
    {"tue2walm", 8, "Traufüberstand DF 2 in m :", "0,6", "berechwalm", false},
    {"tue3walm", 9, "Traufüberstand DF 3 in m :", "0,6", "berechwalm", false},
    {"tue4walm", 10, "Traufüberstand DF 4 in m :", "0,6", "berechwalm", false},
    {"thwalm", 11, "Traufhöhe in m :", "3", "berechwalm", false},
    {"neig1walm", 3, "Dachneigung DF 1 in °:", "45", "neig1walmExit", false},
    {"neig2walm", 4, "Dachneigung DF 2 in °:", "45", "berechwalm", false},
    {"neig3walm", 5, "Dachneigung DF 3 in °:", "45", "berechwalm", false},
    {"neig4walm", 6, "Dachneigung DF 4 in °:", "45", "berechwalm", false},
};
// Krueppelwalmdach
const TEingabeFeldDef felder3[] = {
    {"lkwalm", 1, "Länge des Gebäudes in m :", "12", "lkwalmExit", false},
    {"bkwalm", 2, "Breite des Gebäudes in m :", "9", "berechkwalm", false},
    {"tue1kwalm", 7, "Traufüberstand DF 1 in m :", "0,6", "tue1kwalmExit", false},
    {"tue2kwalm", 8, "DF 2 :", "0,6", "berechkwalm", false},
    {"tue3kwalm", 9, "DF 3 :", "0,6", "berechkwalm", false},
    {"tue4kwalm", 10, "DF 4 :", "0,6", "berechkwalm", false},
    {"th1kwalm", 11, "Traufhöhe DF 1 in m :", "3", "th1kwalmExit", false},
    {"th2kwalm", 12, "DF 2 :", "5", "th2kwalmExit", false},
    {"th3kwalm", 13, "DF 3 :", "3", "berechkwalm", false},
    {"th4kwalm", 14, "DF 4 :", "5", "berechkwalm", false},
    {"neig1kwalm", 3, "Dachneigung DF 1 in °:", "45", "neig1kwalmExit", false},
    {"neig2kwalm", 4, "Dachneigung DF 2 in °:", "45", "neig2kwalmExit", false},
    {"neig3kwalm", 5, "Dachneigung DF 3 in °:", "45", "berechkwalm", false},
    {"neig4kwalm", 6, "Dachneigung DF 4 in °:", "45", "berechkwalm", false},
};
// Zeltdach
const TEingabeFeldDef felder4[] = {
    {"lzelt", 1, "Länge/Breite des Gebäudes in m :", "10", "berechzelt", false},
    {"tue1zelt", 3, "Traufüberstand in m :", "0,4", "berechzelt", false},
    {"Thzelt", 4, "Traufhöhe in m :", "3", "berechzelt", false},
    {"neig1zelt", 2, "Dachneigung in °:", "45", "berechzelt", false},
};
// Turm
const TEingabeFeldDef felder5[] = {
    {"kante", 1, "Länge der Turmkante in m :", "2", "berechturm", false},
    {"ecken", 2, "Anzahl der Turmecken :", "8", "eckenExit", false},
    {"aradius", 4, "Außenradius in m :", "0", "berechturm", false},
    {"tueturm", 6, "Traufüberstand in m :", "0,2", "berechturm", false},
    {"thturm", 7, "Traufhöhe in m :", "4", "berechturm", false},
    {"neigturm", 3, "Dachneigung in °:", "65", "neigturmExit", false},
    {"iradius", 5, "Innenradius in m :", "0", "berechturm", false},
};
// Mansarddach_typ_1
const TEingabeFeldDef felder6[] = {
    {"lu", 1, "Länge des Gebäudes in m :", "14", "luExit", false},
    {"bu", 2, "Breite des Gebäudes in m :", "10", "berechmanstyp1", false},
    {"uel", 6, "Überst.  lange Seite in m :", "0,2", "berechmanstyp1", false},
    {"ues", 7, "Überst.  schmale Seite in m :", "0,2", "luExit", false},
    {"traufhoehe", 5, "Trauf(Knick)höhe in m :", "3", "berechmanstyp1", false},
    {"traufhoehek", 5, "Trauf(Knick)höhe in m :", "2,8", "berechmanstyp1", false},
    {"neiglu", 3, "Dachneig. lange Seite in °:", "65", "berechmanstyp1", false},
    {"neigsu", 4, "Dachneig. schmale Seite in °:", "75", "berechmanstyp1", false},
    {"neiglo", 3, "Dachneig. lange Seite in °:", "25", "berechmanstyp1", false},
    {"neigso", 4, "Dachneig. schmale Seite in °:", "25", "berechmanstyp1", false},
    {"lo", 1, "Länge des Gebäudes in m :", "0", "berechmanstyp1", false},
    {"bo", 2, "Breite des Gebäudes in m :", "0", "berechmanstyp1", false},
    {"splum1", 9, "oder Sparrenlänge Dachfläche unten in m", "3,089", "berechmanstyp1", false},
};
// Mansarddach_typ_2
const TEingabeFeldDef felder7[] = {
    {"mlu", 1, "Länge des Gebäudes in m :", "14", "berechmanstyp2", false},
    {"mbu", 2, "Breite des Gebäudes in m :", "10", "berechmanstyp2", false},
    {"muel", 6, "Überst.  lange Seite in m :", "0,2", "berechmanstyp2", false},
    {"mues", 7, "Überst.  schmale Seite in m :", "0,2", "berechmanstyp2", false},
    {"mtraufhoehe", 5, "Trauf(Knick)höhe in m :", "3", "berechmanstyp2", false},
    {"mtraufhoehek", 5, "Trauf(Knick)höhe in m :", "2,8", "berechmanstyp2", false},
    {"mueol", 6, "Überst.  lange Seite in m :", "0,2", "berechmanstyp2", false},
    {"mueos", 7, "Überst.  schmale Seite in m :", "0,2", "berechmanstyp2", false},
    {"shoehe", 8, "Differenzhöhe Traufe oben zum Stellbrettfuß", "0,3", "berechmanstyp2", false},
    {"mneiglu", 3, "Dachneig. lange Seite in °:", "65", "berechmanstyp2", false},
    {"mneigsu", 4, "Dachneig. schmale Seite in °:", "75", "berechmanstyp2", false},
    {"mol", 1, "Länge des Gebäudes in m :", "0", "berechmanstyp2", false},
    {"mob", 2, "Breite des Gebäudes in m :", "0", "berechmanstyp2", false},
    {"mneiglo", 3, "Dachneig. lange Seite in °:", "25", "berechmanstyp2", false},
    {"mneigso", 4, "Dachneig. schmale Seite in °:", "25", "berechmanstyp2", false},
    {"splu", 9, "oder Sparrenlänge Dachfläche unten in m", "3,089", "berechmanstyp2", false},
};
// Winkelbau_typ1
const TEingabeFeldDef felder8[] = {
    {"w1lsw", 1, "Länge des Gebäudes in m :", "14", "w1laengeExit", false},
    {"w1lss", 1, "Länge des Gebäudes in m :", "14", "w1laengeExit", false},
    {"w1bw", 2, "Breite des Gebäudes in m :", "9", "w1bwExit", false},
    {"w1bs", 2, "Breite des Gebäudes in m :", "9", "w1bsExit", false},
    {"w1uelw", 6, "Überst.  lange Seite in m :", "0,4", "w1uebExit", false},
    {"w1uels", 6, "Überst.  lange Seite in m :", "0,4", "w1uebExit", false},
    {"w1uesw", 7, "Überst.  schmale Seite in m :", "0,4", "w1uebExit", false},
    {"w1uess", 7, "Überst.  schmale Seite in m :", "0,4", "w1uebExit", false},
    {"w1ueww", 8, "Überst.  Walmseite in m :", "0,4", "w1uebExit", false},
    {"w1uews", 8, "Überst.  Walmseite in m :", "0,4", "w1uebExit", false},
    {"w1th", 9, "Traufhöhe in m :", "3", "berechwink", false},
    {"w1nlw", 3, "Dachneig. lange Seite in °:", "45", "w1neigExit", false},
    {"w1nls", 3, "Dachneig. lange Seite in °:", "45", "w1neigExit", false},
    {"w1nsw", 4, "Dachneig. schmale Seite in °:", "45", "w1neigExit", false},
    {"w1nss", 4, "Dachneig. schmale Seite in °:", "45", "w1neigExit", false},
    {"w1nww", 5, "Dachneig. Walmseite in °:", "45", "w1neigExit", false},
    {"w1nws", 5, "Dachneig. Walmseite in °:", "45", "w1neigExit", false},
};
// Winkelbau_typ2
const TEingabeFeldDef felder9[] = {
    {"w2lsw", 1, "Länge des Gebäudes in m :", "14", "w2laengeExit", false},
    {"w2lss", 1, "Länge des Gebäudes in m :", "14", "w2laengeExit", false},
    {"w2bw", 2, "Breite des Gebäudes in m :", "9", "w2bwExit", false},
    {"w2bs", 2, "Breite des Gebäudes in m :", "9", "w2bsExit", false},
    {"w2uelw", 6, "Überst.  lange Seite in m :", "0,5", "w2uebExit", false},
    {"w2uels", 6, "Überst.  lange Seite in m :", "0,5", "w2uebExit", false},
    {"w2uesw", 7, "Überst.  schmale Seite in m :", "0,5", "w2uebExit", false},
    {"w2uess", 7, "Überst.  schmale Seite in m :", "0,5", "w2uebExit", false},
    {"w2ueww", 8, "Überst.  Walmseite in m :", "0,5", "w2uebExit", false},
    {"w2uews", 8, "Überst.  Walmseite in m :", "0,5", "w2uebExit", false},
    {"w2th", 9, "Traufhöhe in m :", "3", "berechwink2", false},
    {"w2ths", 9, "Traufhöhe in m :", "3", "berechwink2", false},
    {"w2nlw", 3, "Dachneig. lange Seite in °:", "45", "w2neigExit", false},
    {"w2nls", 3, "Dachneig. lange Seite in °:", "45", "w2neigExit", false},
    {"w2nsw", 4, "Dachneig. schmale Seite in °:", "45", "w2neigExit", false},
    {"w2nss", 4, "Dachneig. schmale Seite in °:", "45", "w2neigExit", false},
    {"w2nww", 5, "Dachneig. Walmseite in °:", "90", "w2neigExit", false},
    {"w2nws", 5, "Dachneig. Walmseite in °:", "90", "w2neigExit", false},
};
// T_Bau
const TEingabeFeldDef felder10[] = {
    {"tblw", 1, "Länge des Gebäudes in m :", "14", "tblwExit", false},
    {"tbbw", 2, "Breite des Gebäudes in m :", "7", "berechtbau", false},
    {"tbls", 1, "Länge des Gebäudes in m :", "7", "berechtbau", false},
    {"tbbs", 2, "Breite des Gebäudes in m :", "7", "berechtbau", false},
    {"tbue1w", 6, "Überst.  lange Seiten in m :", "0,5", "berechtbau", false},
    {"tbue2w", 8, "Überst.  Walmseite(n) in m :", "0,5", "tblwExit", false},
    {"tbue1s", 6, "Überst.  lange Seiten in m :", "0,5", "berechtbau", false},
    {"tbue2s", 8, "Überst.  Walmseite(n) in m :", "0,5", "berechtbau", false},
    {"tbth", 9, "Traufhöhe in m :", "3", "berechtbau", false},
    {"tbtha", 9, "Traufhöhe in m :", "3", "berechtbau", false},
    {"tbn1w", 3, "Dachneig. lange Seiten in °:", "45", "berechtbau", false},
    {"tbn2w", 5, "Dachneig. Walmseite(n) in °:", "45", "tblwExit", false},
    {"tbn1s", 3, "Dachneig. lange Seiten in °:", "45", "berechtbau", false},
    {"tbn2s", 5, "Dachneig. Walmseite(n) in °:", "45", "berechtbau", false},
    {"tbal", 10, "Abstand von links in m :", "3,5", "berechtbau", false},
};
// Tonnendach
const TEingabeFeldDef felder11[] = {
    {"tol", 1, "Länge des Gebäudes in m", "10", "tosExit", false},
    {"tob", 2, "Breite des Gebäudes in m", "8", "tosExit", false},
    {"toth", 3, "Traufhöhe in m", "3", "berechtod", false},
    {"tos", 4, "Stichhöhe in m :", "4", "tosExit", false},
    {"toaus", 5, "Ausstellung der Seitenwand in °", "0", "berechtod", false},
};
// TabSheet4
const TEingabeFeldDef felder13[] = {
    {"sgb", 2, "Breite der Gaube in m :", "1", "sgbExit", false},
    {"sgueol", 4, "Überstand Ort links in m :", "0,3", "sgbExit", false},
    {"sgueor", 5, "Überstand Ort rechts in m :", "0,3", "sgbExit", false},
    {"sguet", 6, "Traufüberstand in m :", "0,3", "berechsg", false},
    {"sgn", 1, "Dachneigung in °:", "22", "sgbExit", false},
    {"sgabmw", 8, "Abstand Gaubenfront Außenkante Mauerwerk in m :", "0,15", "berechsg", false},
    {"sgaust", 7, "Ausstellung der Seitenwand in °", "0", "sgbExit", false},
    {"sgFreiBeweglich", 9, "Gaube frei verschiebbar", "", "sgFreiBeweglichClick", true},
    {"sgTraufeFreischneiden", 8, "Traufe freischneiden", "", "sgTraufeFreischneidenClick", true},
    {"sgLinkerAbstand", 10, "Abstand zu linken Wand in m", "0", "berechsg", false},
    {"sgth", 3, "Höhe der Traufe über der Dachfläche in m :", "1,5", "berechsg", false},
    {"edWA", 0, "Abstand auf dem Hauptdach (WA) in m :", "", "editexitSchleppgaubeNeigungsrechner", false},
    {"edHG", 0, "Traufhöhe über dem Hauptdach (HG) in m :", "", "editexitSchleppgaubeNeigungsrechner", false},
    {"edDN", 0, "Neigung des Hauptdachs (DN) in ° :", "", "editexitSchleppgaubeNeigungsrechner", false},
};
// TabSheet5
const TEingabeFeldDef felder14[] = {
    {"sagb", 2, "Breite der Gaube in m :", "1", "berechsag", false},
    {"sagueol", 4, "Überstand links in m :", "0,3", "berechsag", false},
    {"sagueor", 5, "Überstand rechts in m :", "0,3", "berechsag", false},
    {"saguet", 6, "Überstand vorne in m :", "0,3", "berechsag", false},
    {"sagn", 1, "Dachneigung in °:", "45", "berechsag", false},
    {"sagabmw", 8, "Abstand Gaubenfront Außenkante Mauerwerk in m :", "0,15", "berechsag", false},
    {"sagaust", 7, "Ausstellung der Seitenwand in °", "0", "berechsag", false},
    {"sagFreiBeweglich", 9, "Gaube frei verschiebbar", "", "sgFreiBeweglichClick", true},
    {"sagTraufeFreischneiden", 8, "Traufe freischneiden", "", "sagTraufeFreischneidenClick", true},
    {"sagth", 3, "Höhe der Traufe über der Dachfläche in m :", "1,5", "berechsag", false},
    {"sagLinkerAbstand", 10, "Abstand zu linken Wand in m", "0", "berechsag", false},
};
// TabSheet6
const TEingabeFeldDef felder15[] = {
    {"wgb", 3, "Breite der Gaube in m :", "1", "berechwg", false},
    {"wgueol", 5, "Überstand links in m :", "0,3", "berechwg", false},
    {"wgueor", 6, "Überstand rechts in m :", "0,3", "berechwg", false},
    {"wguet", 7, "Überstand vorne in m :", "0,3", "berechwg", false},
    {"wgn", 1, "Dachneigung in °:", "45", "berechwg", false},
    {"wgwn", 2, "Walmneigung in °:", "45", "berechwg", false},
    {"wgabmw", 9, "Abstand Gaubenfront Außenkante Mauerwerk in m :", "0,15", "berechwg", false},
    {"wgaust", 8, "Ausstellung der Seitenwand in °", "0", "berechwg", false},
    {"wgFreiBeweglich", 10, "Gaube frei verschiebbar", "", "sgFreiBeweglichClick", true},
    {"wgdTraufeFreischneiden", 9, "Traufe freischneiden", "", "wgdTraufeFreischneidenClick", true},
    {"wgLinkerAbstand", 11, "Abstand zu linken Wand in m", "0", "berechwg", false},
    {"wgth", 4, "Höhe der Traufe über der Dachfläche in m :", "1,5", "berechwg", false},
};
// TabSheet7
const TEingabeFeldDef felder16[] = {
    {"kwgb", 3, "Breite der Gaube in m :", "1", "berechkwg", false},
    {"kwgueol", 6, "Überstand links in m :", "0,3", "berechkwg", false},
    {"kwgueor", 7, "Überstand rechts in m :", "0,3", "berechkwg", false},
    {"kwguet", 8, "Überstand vorne in m :", "0,3", "berechkwg", false},
    {"kwgth", 4, "Höhe der seitlichen Traufe über der Dachfläche in m :", "1,5", "berechkwg", false},
    {"kwgthw", 5, "Höhendifferenz Traufe / Krüppelwalmtraufe in m :", "0,4", "berechkwg", false},
    {"kwgn", 1, "Dachneigung in °:", "45", "berechkwg", false},
    {"kwgwn", 2, "Krüppelwalmneigung in °:", "45", "berechkwg", false},
    {"kwgabmw", 10, "Abstand Gaubenfront Außenkante Mauerwerk in m :", "0,15", "berechkwg", false},
    {"kwgaust", 9, "Ausstellung der Seitenwand in °", "0", "berechkwg", false},
    {"kwgFreiBeweglich", 11, "Gaube frei verschiebbar", "", "sgFreiBeweglichClick", true},
    {"kwgTraufeFreischneiden", 10, "Traufe freischneiden", "", "kwgTraufeFreischneidenClick", true},
    {"kwgLinkerAbstand", 12, "Abstand zu linken Wand in m", "0", "berechkwg", false},
};
// TabSheet8
const TEingabeFeldDef felder17[] = {
    {"spgb", 2, "Breite der Gaube in m :", "2", "berechspg", false},
    {"spguet", 4, "Überstand vorne in m :", "0,15", "berechspg", false},
    {"spgn", 1, "Dachneigung in °:", "45", "berechspg", false},
    {"spgaust", 5, "Ausstellung der Seitenwand in °", "0", "berechspg", false},
    {"spgabmw", 6, "Abstand Gaubenfront Außenkante Mauerwerk in m :", "0,15", "berechspg", false},
    {"spgTraufeFreischneiden", 6, "Traufe freischneiden", "", "spgTraufeFreischneidenClick", true},
    {"spgFreiBeweglich", 7, "Gaube frei verschiebbar", "", "sgFreiBeweglichClick", true},
    {"spgLinkerAbstand", 8, "Abstand zu linken Wand in m", "0", "berechspg", false},
    {"spgth", 3, "Höhe des Firstpunktes über der Dachfläche in m :", "1,5", "berechspg", false},
};
// TabSheet9
const TEingabeFeldDef felder18[] = {
    {"tgb", 2, "Breite der Schleppfläche vorne in m :", "1", "berechtg", false},
    {"tgbd", 3, "Breite der Schleppfläche hinten in m :", "1", "berechtg", false},
    {"tgueol", 5, "Ausstellung links in m :", "0,7", "berechtg", false},
    {"tgueor", 6, "Ausstellung rechts in m :", "0,7", "berechtg", false},
    {"tguet", 7, "Traufüberstand in m :", "0,3", "berechtg", false},
    {"tgn", 1, "Dachneigung in °:", "22", "berechtg", false},
    {"tgabmw", 8, "Abstand Gaubenfront Außenkante Mauerwerk in m :", "0,15", "berechtg", false},
    {"tgLinkerAbstand", 10, "Abstand zu linken Wand in m", "0", "berechtg", false},
    {"tgth", 4, "Höhe der Traufe über der Dachfläche in m :", "1,5", "berechtg", false},
    {"tgFreibeweglich", 9, "Gaube frei verschiebbar", "", "sgFreiBeweglichClick", true},
    {"tgTraufeFreischneiden", 11, "Traufe freischneiden", "", "tgTraufeFreischneidenClick", true},
};
// TabSheet10
const TEingabeFeldDef felder19[] = {
    {"togsh", 1, "Stichhöhe in m :", "1", "togshExit", false},
    {"togb", 2, "Breite der Gaube in m :", "2", "togshExit", false},
    {"togabmw", 4, "Abstand Gaubenfront Außenkante Mauerwerk in m :", "0,3", "berechtog", false},
    {"togh", 3, "Höhe der geraden Gaubenfront in m :", "1,5", "berechtog", false},
    {"togFreiBeweglich", 5, "Gaube frei verschiebbar", "", "sgFreiBeweglichClick", true},
    {"togLinkerAbstand", 6, "Abstand zu linken Wand in m", "0", "berechtog", false},
    {"togAusstellung", 7, "Ausstellung der Seitenwand in °", "0", "berechtog", false},
    {"togTraufeFreischneiden", 8, "Traufe freischneiden", "", "togTraufeFreischneidenClick", true},
};
// TabSheet11
const TEingabeFeldDef felder20[] = {
    {"swgFreiBeweglich", 8, "Gaube frei verschiebbar", "", "sgFreiBeweglichClick", true},
    {"swgLinkerAbstand", 9, "Abstand zu linken Wand in m", "0", "berechswg", false},
    {"swgn", 11, "Gaubenneigung in °:", "33", "berechswg", false},
    {"swgb", 1, "Gesamtbreite der Gaube in m (inkl. Ausstellungen) :", "8,4", "berechswg", false},
    {"swgth", 2, "Höhe an der Gaubenfront über der Dachfläche in m :", "0,8", "berechswg", false},
    {"swgabmw", 4, "Abstand Gaubenfront Außenkante Mauerwerk in m :", "0,4", "berechswg", false},
    {"swguet", 3, "Überstand an der Traufe in m :", "0,3", "berechswg", false},
    {"swgbsf", 1, "Breite der Schleppfläche in m :", "2,0", "berechswg", false},
};
// TabSheet12
const TEingabeFeldDef felder21[] = {
    {"fgn", 11, "Gaubenneigung in °:", "33", "berechfg", false},
    {"fgb", 1, "Breite der Gaube in m :", "6,4", "berechfg", false},
    {"fgth", 2, "Höhe des Scheitelpunktes  über der Dachfläche in m :", "0,8", "berechfg", false},
    {"fgabmw", 4, "Abstand Gaubenfront Außenkante Mauerwerk in m :", "0,4", "berechfg", false},
    {"fgFreiBeweglich", 5, "Gaube frei verschiebbar", "", "sgFreiBeweglichClick", true},
    {"fgLinkerAbstand", 6, "Abstand zu linken Wand in m", "0,0", "berechfg", false},
    {"fguet", 3, "Rücksprung der Gaubenfront in m :", "0,3", "berechfg", false},
};
// Kamin
const TEingabeFeldDef felder22[] = {
    {"CheckBox1", 6, "Kamin an der Traufe ausrichten ", "", "", true},
    {"kaminb", 1, "Kaminkopfbreite in cm :", "40", "berechkamin", false},
    {"kamint", 2, "Kaminkopftiefe in cm :", "40", "berechkamin", false},
    {"kaminh", 4, "gewünschte Kaminhöhe über der Dachfläche in m :", "1,5", "berechkamin", false},
    {"kaminhuef", 5, "Mindesthöhe über First in cm :", "40", "berechkamin", false},
    {"kamina", 3, "Kaminausstellung pro Höhenmeter in cm :", "4", "berechkamin", false},
};
// TabSheet15
const TEingabeFeldDef felder24[] = {
    {"oebr", 1, "Breite der Öffnung in m", "1", "", false},
    {"oeho", 2, "Höhe der Öffnung (Sparrenlänge) in m", "1", "", false},
    {"oena", 3, "Bezeichnung", "Dachöffnung", "", false},
};

// Puts the table together in two steps: the pages 0 to 25 are written out, the pages 26 to 35 are
// appended in a loop because they differ only in the sheet name. The spans point into the arrays
// above, which live as long as the program, so copying the page entries into the vector copies no
// fields and leaves no dangling pointers. Sheet, control and handler names are plain strings here,
// so a misspelt one still compiles.
std::vector<TEingabeSeiteDef> baueSeiten()
{
    using F = std::span<const TEingabeFeldDef>;
    // An empty span with no elements behind it. Pages without fields share it, and a loop over
    // their Felder simply runs zero times, so callers need no special case for them.
    const F leer;
    // The first number of an entry must equal its position in the list, because EingabeSeite picks
    // by position while FindeEingabeFeld reports the stored number. Where a page names a first
    // handler, it is the leave handler of the field named after it: page 13 has sgbExit and sgn,
    // and sgn carries sgbExit in felder13. That field need not stand first in its array; sgn is
    // the fifth. Each span takes its length from its array, so a new field needs no count changed
    // here.
    std::vector<TEingabeSeiteDef> s = {
        {0, "Pultdach", "Eingabewerte Pultdach:", "pult", "PaintPult", "pultEnter", "ueolExit", "l", F(felder0)},
        {1, "Satteldach", "Eingabewerte Satteldach:", "sattel", "Paintsattel", "sattelEnter", "lsattExit", "lsatt",
         F(felder1)},
        {2, "Walmdach", "Eingabewerte Walmdach:", "walm", "Paintwalm", "walmEnter", "berechwalm", "lwalm", F(felder2)},
        {3, "Krueppelwalmdach", "Eingabewerte Krüppelwalmdach:", "kwalm", "Paintkwalm", "kwalmEnter", "lkwalmExit",
         "lkwalm", F(felder3)},
        {4, "Zeltdach", "Eingabewerte Zeltdach:", "zelt", "Paintzelt", "ZeltEnter", "berechzelt", "lzelt", F(felder4)},
        {5, "Turm", "Eingabewerte Turm:", "turmbild", "PaintTurm", "turmenter", "berechturm", "kante", F(felder5)},
        {6, "Mansarddach_typ_1", "Eingabewerte Mansarddach:", "mans1", "Paintmans1", "mans1enter", "luExit", "lu",
         F(felder6)},
        {7, "Mansarddach_typ_2", "Eingabewerte Mansarddach 2:", "mans2", "Paintmans2", "mansenter", "berechmanstyp2",
         "mlu", F(felder7)},
        {8, "Winkelbau_typ1", "Eingabewerte Winkelbau:", "wink1", "Paintwink", "wink1enter", "w1laengeExit", "w1lsw",
         F(felder8)},
        {9, "Winkelbau_typ2", "Eingabewerte 3 Giebelbau:", "wink2", "Paintwink2", "wink2enter", "w2laengeExit",
         "w2lsw", F(felder9)},
        {10, "T_Bau", "Eingabewerte T-Bau:", "tbau", "Painttbau", "tbauenter", "tblwExit", "tblw", F(felder10)},
        {11, "Tonnendach", "Eingabewerte Tonnendach:", "todbild", "PaintTo", "toEnter", "tosExit", "tol",
         F(felder11)},
        {12, "Testvyk", "", "", "", "", "", "", leer},
        {13, "TabSheet4", "Eingabewerte Schleppgaube:", "sgBild", "Paintsg", "sgEnter", "sgbExit", "sgn", F(felder13)},
        {14, "TabSheet5", "Eingabewerte Satteldachgaube:", "sagBild", "Paintsag", "sagEnter", "berechsag", "sagn",
         F(felder14)},
        {15, "TabSheet6", "Eingabewerte Walmgaube:", "wgBild", "Paintwg", "wgEnter", "berechwg", "wgn", F(felder15)},
        {16, "TabSheet7", "Eingabewerte Krüppelwalmgaube:", "kwgBild", "Paintkwg", "kwgEnter", "berechkwg", "kwgn",
         F(felder16)},
        {17, "TabSheet8", "Eingabewerte Spitzgaube:", "spgBild", "Paintspg", "spgEnter", "berechspg", "spgn",
         F(felder17)},
        {18, "TabSheet9", "Eingabewerte Trapezgaube:", "tgBild", "Painttg", "tgEnter", "berechtg", "tgn", F(felder18)},
        {19, "TabSheet10", "Eingabewerte Tonnengaube:", "togBild", "Painttog", "togEnter", "togshExit", "togsh",
         F(felder19)},
        {20, "TabSheet11", "Eingabewerte Schweifgaube:", "swgBild", "Paintswg", "swgEnter", "berechswg", "swgn",
         F(felder20)},
        {21, "TabSheet12", "Eingabewerte Fledermausgaube:", "fgBild", "Paintfg", "fgEnter", "berechfg", "fgn",
         F(felder21)},
        {22, "Kamin", "Eingabewerte Kamin:", "KaminBild", "Paintkamin", "KaminEnter", "berechkamin", "kaminb",
         F(felder22)},
        {23, "Fenster", "", "", "", "", "", "", leer},
        {24, "TabSheet15", "Dachöffnung / Dachbalkon / Lichtband", "", "", "", "", "", F(felder24)},
        {25, "TabSheet13", "", "", "", "", "", "", leer},
    };
    // Continues the numbering without gaps: 26 entries exist before the loop, so
    // tsRechteckflachdach becomes page 26, and the tenth name, TabSheet16, becomes page 35. That
    // makes 36 pages, the value of EingabeSeitenAnzahl, which has to be changed by hand when a
    // page is added. The size is read before the new entry goes in, which is why it is already the
    // right index. The cast to int is required, since braces do not allow the narrowing from
    // size_t.
    for (const char* blatt : {"tsRechteckflachdach", "tsHFlachdach", "tsFFlachdach", "tsEFlachdach", "tsZFlachdach",
                              "tsTFlachdach", "tsUFlachdach", "tsLFlachdach", "tsPFlachdach", "TabSheet16"})
        s.push_back({int(s.size()), blatt, "", "", "", "", "", "", leer});
    // The local vector is moved or built in place at the caller, so the entries are not copied
    // again on return.
    return s;
}

} // namespace

// Hands out the one shared table. The reference stays valid until the program ends, and since it
// is const, callers can keep pointers to single entries without fearing that the vector grows and
// moves them.
const std::vector<TEingabeSeiteDef>& EingabeSeiten()
{
    // Built when the first caller gets here, not at program start, so code that runs during the
    // initialisation of other static objects can already use it. The language guarantees that the
    // initialisation happens once, even if several threads arrive together.
    static const std::vector<TEingabeSeiteDef> seiten = baueSeiten();
    return seiten;
}

// Returns the page at that position of the table; valid are 0 to 35. The result is a reference
// into the shared table, so nothing has to be freed.
const TEingabeSeiteDef& EingabeSeite(int index)
{
    // The bounds check of at() covers negative numbers too: the cast turns -1 into the largest
    // size_t, which lies far beyond the 36 entries, so std::out_of_range is thrown just as for 36.
    // A caller holding a "no page" value of -1 must test it first.
    return EingabeSeiten().at(size_t(index));
}

const TEingabeFeldDef* FindeEingabeFeld(const QString& name, int* seite)
{
    // Filled once, at the first call, by the lambda that is invoked on the spot; later calls only
    // search. Being const, the hash can then be read from several threads.
    static const QHash<QString, std::pair<const TEingabeFeldDef*, int>> index = [] {
        // The value pairs the address of the field with its page index, because the field entry
        // itself does not know its page. For "neig" the pair is the address of the eighth entry of
        // felder0 and 0.
        QHash<QString, std::pair<const TEingabeFeldDef*, int>> h;
        // Both loop variables have to be references. With a copy of the field, &f would be the
        // address of a local that is gone after the pass; as it is, it is the address of the array
        // element itself. Names must be unique across all pages, not just within one, since insert
        // replaces an existing entry and the earlier page's field could no longer be found.
        for (const TEingabeSeiteDef& s : EingabeSeiten())
            for (const TEingabeFeldDef& f : s.Felder)
                h.insert(QString::fromLatin1(f.Name), {&f, s.Index});
        // Pages with an empty span have added nothing, so the hash holds only names that belong to
        // a field.
        return h;
    }();
    // Searching through the iterator tells a missing name apart from a stored one and gives access
    // to both halves of the pair with a single lookup.
    const auto it = index.constFind(name);
    // An unknown or empty name ends here, and *seite keeps whatever the caller had in it. The
    // index may therefore only be used after the returned pointer has been checked.
    if (it == index.constEnd())
        return nullptr;
    // The page index is optional; the default argument is null, so callers that want only the
    // field can leave it out.
    if (seite)
        *seite = it->second;
    // For a QHash iterator the arrow leads to the stored value, not to a key and value pair. So
    // first is the field pointer and second, above, the page index; the name itself would be
    // it.key().
    return it->first;
}

// Decides by exclusion: two groups of names give false and everything else gives true. The name is
// not checked against the page table, so check boxes such as CheckBox1 and names of no field give
// true as well.
bool HatZeichenfilter(const QString& feld)
{
    // The ten fields excluded by their full name: the six section fields of page 1, the three
    // fields of page 13 that share the leave handler editexitSchleppgaubeNeigungsrechner, and
    // oena, whose content is a text ("Dachöffnung") and not a number. The comparison is exact,
    // including upper and lower case.
    static const QStringList ohne = {"edwh1", "edfh", "edwh2", "edgb", "edgb1", "edgb2",
                                     "edWA",  "edHG", "edDN",  "oena"};
    // Has to be asked in addition to the suffix test below, since none of these names ends in
    // LinkerAbstand.
    if (ohne.contains(feld))
        return false;
    // Excludes the wall distance fields of the dormer pages by their common ending, with page 21
    // as the exception: sgLinkerAbstand gives false, fgLinkerAbstand gives true, and so does an
    // ordinary field like sgb. A new field with this ending is excluded without any change here.
    return !(feld.endsWith(QLatin1String("LinkerAbstand")) && feld != QLatin1String("fgLinkerAbstand"));
}

// Splits the pages into two groups and answers for any number, also for one that is no page at
// all; there is no error value.
int EinfuegeknopfFuerSeite(int index)
{
    // The comparisons bind tighter than the question mark, so the whole range is the condition.
    // Pages 13 to 24 give 43, which includes chimney, window and opening besides the dormers; 12
    // and 25 lie just outside and give 22, as do the pages from 26 on.
    return index >= 13 && index <= 24 ? 43 : 22;
}

// Groups the pages more finely than EinfuegeknopfFuerSeite: pages 22, 23 and 24 share button 43
// with the dormers but each has its own hint. The two functions have to be kept in step when pages
// move.
QString EinfuegehinweisFuerSeite(int index)
{
    // Ends at 21, not at 22, because the chimney page has its own text below, although
    // GaubennameFuerSeite counts it with the dormers.
    if (index >= 13 && index <= 21)
        return QStringLiteral("Gaube in das Projekt übernehmen");
    // The pages 22 to 25 each stand for a different kind of object, so they are listed singly.
    switch (index) {
    case 22: return QStringLiteral("Kamin in das Projekt übernehmen");
    case 23: return QStringLiteral("Dachfenster in das Projekt übernehmen");
    case 24: return QStringLiteral("Öffnung in das Projekt übernehmen");
    // Page 25 is the one page with a hint of its own whose button is still 22, because the button
    // range stops at 24.
    case 25: return QStringLiteral("manuelle Massen übernehmen");
    // Catches more than the house pages 0 to 11: the drawing page 12, the pages from 26 on and any
    // number outside the table get the house hint too.
    default: return QStringLiteral("Haus in das Projekt übernehmen");
    }
}

// Gives the answer from fixed ranges, not from the table. The ranges match the pages whose entries
// name both a picture and a first handler, and have to be adjusted when a page gains or loses
// these.
bool SeiteRechnet(int index)
{
    // Leaves out 12, 23 and everything from 25 on, which have no fields, and also 24: that page
    // has three fields, but they carry no leave handler and the page names no first one.
    return (index >= 0 && index <= 11) || (index >= 13 && index <= 22);
}

// Takes the name from a list by index, after the two cases in which the mode changes it. The names
// are separate from the sheet names and headings of the table: page 9 is Winkelbau_typ2 there, "3
// Giebelbau" in its heading and "Winkelbau mit Giebel" here.
QString GebaeudenameFuerSeite(int index, bool aufschiebling)
{
    // The position is the page index, so the order must follow the pages 0 to 11. With the fixed
    // size a thirteenth name would not compile, but a missing one would compile and leave a null
    // pointer at the end.
    static const char* const namen[12] = {"Pultdach", "Satteldach", "Walmdach", "Krüppelwalmdach",
                                          "Zeltdach", "Turm", "Mansarddach", "Mansarddach mit Stellbrett",
                                          "Winkelbau", "Winkelbau mit Giebel", "T-Bau", "Tonnendach"};
    // Must come before the list is read, since the index goes into the array unchecked below. The
    // result is a null QString, for which isEmpty() is true.
    if (index < 0 || index > 11)
        return {};
    // The mode counts on pages 6 and 7 only; with index 1 and the mode set the result is still
    // "Satteldach".
    if (aufschiebling && index == 6)
        return QStringLiteral("Aufschieblingdach");
    if (aufschiebling && index == 7)
        return QStringLiteral("Aufschieblingdach mit Stellbrett");
    // The names contain umlauts as UTF-8. Read as Latin-1, the two bytes of the ü in
    // "Krüppelwalmdach" would turn into two wrong characters.
    return QString::fromUtf8(namen[index]);
}

// The counterpart of GebaeudenameFuerSeite for the pages after the drawing page. No index gets a
// name from both functions, so a caller can tell from the empty result which kind of page it has.
QString GaubennameFuerSeite(int index)
{
    // Ten names for the pages 13 to 22 in page order, with the chimney last.
    static const char* const namen[10] = {"Schleppgaube", "Satteldachgaube", "Walmgaube",
                                          "Krüppelwalmgaube", "Spitzgaube", "Trapezgaube",
                                          "Tonnengaube", "Schweifgaube", "Fledermausgaube", "Kamin"};
    // Keeps the shifted index below within 0 to 9; page 12 would otherwise read before the start
    // of the list and page 23 past its end.
    if (index < 13 || index > 22)
        return {};
    // The list starts at page 13: 13 gives entry 0, "Schleppgaube", and 22 gives entry 9, "Kamin".
    return QString::fromUtf8(namen[index - 13]);
}

// The house pages' selection buttons are SpeedButton8 to SpeedButton18 and,
// for the barrel roof, SpeedButton26.
int TypnummerFuerSeite(int index)
{
    // -1 cannot be mistaken for a type number, as the real ones start at 8. Passed on to
    // SeiteFuerTypnummer, it gives -1 again.
    if (index < 0 || index > 11)
        return -1;
    // Pages 0 to 10 are shifted by 8, so 0 gives 8 and 10 gives 18. Page 11 would come out as 19,
    // which is not its button, hence the separate case. Any change here needs the same change in
    // SeiteFuerTypnummer.
    return index == 11 ? 26 : 8 + index;
}

// Undoes TypnummerFuerSeite for every house page: 3 becomes 11 there and 3 again here. The result
// can be -1, which has to be tested before it goes to EingabeSeite, where it would throw.
int SeiteFuerTypnummer(int typnummer)
{
    // The number 26 lies outside the run of 8 to 18 and would otherwise be turned away by the
    // range test below.
    if (typnummer == 26)
        return 11;
    // Subtracts the shift of 8 again, so 8 gives page 0 and 18 gives page 10. The numbers 19 to 25
    // belong to no house page and give -1, like those below 8 and above 26.
    return typnummer >= 8 && typnummer <= 18 ? typnummer - 8 : -1;
}
