#pragma once
// The project document `TProjekt`: one job with its buildings (the children)
// and the lists and values around them: views, help geometry, gutter data,
// layer build-ups, positions and LV titles, remembered choices, addresses
// and letter texts, wind-suction options and drainage values. Exactly one
// project is current at a time (`AktuellesProjekt`); "new", "open", "undo"
// and a covering-module run replace it as a whole.
//
// The project's stream, XML, painting, refresh and take-off follow with
// their own units.

#include "cad/cadtypes.h"
#include "cad/dachortaliase.h"
#include "project/DatenpoolAnbindung.h"
#include "project/Rinnendimensionierung.h"
#include "project/WerteTabelle.h"
#include "project/Windsogoptionen.h"

#include <QDate>
#include <array>
#include <span>
#include <unordered_map>
#include <vector>

class TDach;
class TKoordinatensystem;
class THistoryList;
class TProjektAnsicht;
class TVubSchicht;
class TVubPosition;
class TManuelleMassenList;
class TKantenListe;
class TDachpunktListe;
class TDachpunkt;
struct TKantenende;
class TLinie;
class QIODevice;
class QTextStream;

// The take-off kind of new projects (0 by CAD, 1 manual entry) and the
// drainage planning mode for old project streams; kept while the program runs.
extern quint8 MassenermittlungsartVorgabe;
extern quint8 EntwaesserungsplanungVorgabe;
void ResetProjektVorgaben();

// A date as the project stores it: days since 30 December 1899.
double DatumAlsTage(const QDate& datum);
QDate TageAlsDatum(double tage);

// The classes of areas numbered across a project (the numbers behind the
// short labels such as "GD %d" and "KW %d").
enum TFlaechenzaehlerArt : int {
    fzStandarddach,
    fzKleindach,
    fzGaubendach,
    fzStandardwand,
    fzKleinwand,
    fzGaubenwand,
    fzKaminwand,
    fzFenster,
    fzOeffnung,
    fzFlachdach,
    fzSonstige,
    fzFehlflaeche, // the cut-outs of every face
    FlaechenzaehlerAnzahl,
};
using TFlaechenzaehler = std::array<qint32, FlaechenzaehlerAnzahl>;

class TProjekt : public TCADBase {
    QIV_CLASS(TProjekt, TCADBase)
public:
    // A complete empty project with every default; the covering defaults
    // come from the ".std" file that the program's arguments choose.
    TProjekt();
    // Also clears the current-project global when this is the current project.
    ~TProjekt() override;

    // The project's roof-location aliases; owned, created on first use.
    std::unique_ptr<TDachortAliasZuordnung> DachortAliase;
    // Customer, site (delivery) and architect address.
    QString KundeAnrede, KundeTitel, KundeVorname, KundeName1, KundeName2, KundeName3, KundeStrasse, KundeLKZ,
        KundePLZ, KundeOrt, KundeOrtsteil;
    QString LieferungAnrede, LieferungTitel, LieferungVorname, LieferungName1, LieferungName2, LieferungName3,
        LieferungStrasse, LieferungLKZ, LieferungPLZ, LieferungOrt, LieferungOrtsteil;
    QString ArchitektAnrede, ArchitektTitel, ArchitektVorname, ArchitektName1, ArchitektName2, ArchitektName3,
        ArchitektStrasse, ArchitektLKZ, ArchitektPLZ, ArchitektOrt, ArchitektOrtsteil;
    // Of an imported process record.
    QString Vorgangsart, Belegart;
    std::unique_ptr<THistoryList> Historie;
    QString Erfassungsdatum, Auftragswert, Betreff;
    // A process project keeps the process record (XML) it was made from.
    bool Vorgangsprojekt = false;
    QByteArray Vorgangsdokument;
    // The bill of quantities is to be generated again (remembered choices changed).
    bool LVGeaendert = false;
    // Fingerprints of what the LV was made from (lv/LVGrundlage.h); empty
    // while unknown. Not streamed: an opened project's LV is as current as
    // the project it came with.
    QByteArray LVStandSchichten, LVStandZeichnung;
    // Called with the new detail object after the module-object list was emptied.
    std::function<void(TCADBase* detailObjekt)> OnDetailObjektGeaendert;
    TWindsogoptionen Windsogoptionen = TWindsogoptionen::Standard();
    // Objects registered from outside to be drawn with the project; not
    // owned, created on first registration.
    std::unique_ptr<TCADBase> DrawObjects;
    // Objects added by the covering modules; not owned, created on first use.
    std::unique_ptr<TCADBase> ModulObjekte;
    // The views (TProjektAnsicht); owned.
    std::unique_ptr<TCADBase> Ansichten;
    quint8 Massenermittlungsart = 0; // 0 by CAD, 1 manual entry
    quint8 Entwaesserungsplanung = 1; // 0 none, 1 single systems, 2 combined
    // The view state of the last view computation; not streamed.
    qint32 CacheAlpha = -999, CacheBeta = -999, CacheGamma = -999;
    RPunkt CacheMin, CacheMax;
    double CacheZoomfaktor = -999.0;
    double CacheDrawFaktor = 0.0;
    // The rectangle the view edges were computed for: their positions are
    // screen positions in it.
    QRect CacheRect;
    double GueltigBis = 0; // offer valid until (days, see DatumAlsTage)
    quint8 SchneideModus = 0; // 0 intersect buildings, 1 merge overlapping ones
    // The user's gutter points (owned, streamed), the gutter runs and the
    // drainage areas (owned, rebuilt by ErstelleEntwaesserungsplan), the
    // routings of the last build (owned here, referenced from areas, points
    // and other routings), and the drainage areas without target and those
    // under a higher area (not owning).
    std::unique_ptr<TCADBase> Rinnenpunkte;
    std::unique_ptr<TCADBase> Rinnen;
    std::unique_ptr<TCADBase> Rinnenfuehrungen;
    std::unique_ptr<TCADBase> OffeneEntwaesserungsflaechen;
    std::unique_ptr<TCADBase> UeberdeckteFlaechen;
    std::unique_ptr<TCADBase> Entwaesserungsflaechen;
    // Room dividing lines.
    std::unique_ptr<TCADBase> Markierte;
    // Numbering lists: 0 areas, 1 edges, 2 points, more by index.
    std::unique_ptr<TCADBase> Nummerierungslisten;
    qint32 AktiveAnsicht = -1;
    // Created on first use by GetManuelleMassen.
    std::unique_ptr<TManuelleMassenList> ManuelleMassen;
    // Copies of the edges whose type the user chose, so that the choice
    // survives the rebuild of the edges; owned.
    std::unique_ptr<TCADBase> ManuelleKantentypen;
    qint32 Zusatzzahl = 0;
    // The last number given per area class; reset by every refresh of the
    // project, so the numbers run on across its buildings.
    TFlaechenzaehler Flaechenzaehler{};
    // How often this project ran Refresh and Verschneiden: the edit cycle
    // costs one of each per change. Not stored.
    quint32 Refreshlaeufe = 0;
    quint32 Verschneidungslaeufe = 0;
    // While set, a refresh types anew only the edges of these buildings and
    // of the buildings whose boxes touch them; the others take the types
    // the last intersection left them. Set by the intersection after an
    // insertion for its own refresh.
    const std::vector<TDach*>* NeuVerschnitten = nullptr;
    // The corner edge types the typing gave each building, in the order of
    // its areas and corners: those of the last refresh, and those of the
    // last intersection's end.
    std::unordered_map<const TDach*, std::vector<TKantentyp>> Kantentypen, VerschnitteneKantentypen;
    QString Name;
    QString Bauherr; // several lines
    QString Briefanrede;
    QString Infotext;
    QString Projektnummer;
    QString Baustellenanschrift; // several lines
    qint32 Windlastzone = 0, Schneelastzone = 0; // index of I to IV
    qint32 HoeheUeberNN = 0;                   // metres
    double GebaeudeHoehe = 0.0;                 // metres
    double Zusatzmass1 = 0.0, Zusatzmass2 = 0.0;
    bool GebaeudeHoeheAutomatisch = true;
    bool Zusatzschalter1 = true, Zusatzschalter2 = true;
    // The coordinate axes and ground grid of the views; axes on, grid off.
    std::unique_ptr<TKoordinatensystem> Koordinatensystem;
    // Cut edges between buildings, rebuilt by intersection.
    std::unique_ptr<TCADBase> Schnittkanten;
    // Every edge of every area by edge type and every roof point by
    // roof-point type; rebuilt, not streamed.
    std::unique_ptr<TKantenListe> TypKanten;
    std::unique_ptr<TDachpunktListe> TypPunkte;
    // The view computation's detail edges, visible and hidden edge parts
    // and polygons; not streamed.
    std::unique_ptr<TCADBase> DetailKanten;
    std::unique_ptr<TCADBase> SichtbareKanten;
    std::unique_ptr<TCADBase> VerdeckteKanten;
    std::unique_ptr<TCADBase> ViewPolygone;
    // The cut edges of a section view; the pieces above point into them, so
    // the list is emptied with them.
    std::unique_ptr<TCADBase> AnsichtSchnittkanten;
    // Help points (THilfsPunkt) and help lines (THilfslinie); owned.
    std::unique_ptr<TCADBase> Hilfspunkte;
    std::unique_ptr<TCADBase> Hilfslinien;
    // Points of a construction in progress; not owned.
    std::unique_ptr<TCADBase> NeuePunkte;
    // Demolition and new-covering layer build-ups.
    std::unique_ptr<TCADBase> AbrissSchichten;
    std::unique_ptr<TCADBase> NeueindeckungSchichten;
    // Position groups with their positions, general positions (which may
    // also be in a group) and the LV titles built from the groups.
    std::unique_ptr<TVubContainer> Positionsgruppen;
    std::unique_ptr<TVubContainer> AllgemeinePositionen;
    std::unique_ptr<TVubContainer> LVTitel;
    // While the page "LV Ansicht" shows them: the LV titles, their summary
    // positions and the groups' own titles, out of the lists above; the
    // position tree refers to them and the storing back takes them out.
    std::unique_ptr<TVubContainer> LVAnsichtAblage;
    bool IsNeubau = false;
    // Remembered variant choices by Leistung key, and the key values.
    TWerteTabelle GewaehlteVarianten;
    TWerteTabelle Schluesselwerte;
    // Remembered Leistung choices.
    std::unique_ptr<TVubContainer> Leistungsauswahl;
    bool Regeldachneigung = true;
    bool ReservierterSchalter = false; // written, skipped when read
    QString Eindeckrahmenmaterial = QStringLiteral("Titanzink");
    quint8 Fensterplaner = 0; // 0 none, 1 room-light planner, 2 living-space window planner
    std::array<qint32, 10> Zusatzzahlen{};
    // XML blocks kept from a read project document and written back.
    QString XMLAnhang1, XMLAnhang2;
    // Flat-roof drainage, tapered insulation and fastener values.
    double Regenspende5_5 = 0, Regenspende5_100 = 0, Abflussbeiwert = 0, Sicherheitsfaktor = 0,
           Ueberflutungshoehe = 0, PlattenLaenge = 0, PlattenBreite = 0, PlattenGefaelle = 0, PlattenLambda = 0,
           BefestigerFd = 0, BefestigerChi = 0;
    qint32 Gelaendekategorie = 0;
    // Gutter dimensioning: switch, nominal size, half-round flag, per eaves run.
    bool Aktiv = false;
    qint32 Nennmass = 333;
    qint32 halbrund = 0;
    TRinnenDimTraufen Rinnendimensionierung{TRinnenDimTraufe{}};

    // The text setters: store the text, and mark the project modified only
    // when it differs.
#define HUBRIN_PROJEKT_TEXTSETTER(F) void Set##F(const QString& v) { SetzeText(F, v); }
#define HUBRIN_PROJEKT_ADRESSE(G) \
    HUBRIN_PROJEKT_TEXTSETTER(G##Anrede) HUBRIN_PROJEKT_TEXTSETTER(G##Titel) \
    HUBRIN_PROJEKT_TEXTSETTER(G##Vorname) HUBRIN_PROJEKT_TEXTSETTER(G##Name1) \
    HUBRIN_PROJEKT_TEXTSETTER(G##Name2) HUBRIN_PROJEKT_TEXTSETTER(G##Name3) \
    HUBRIN_PROJEKT_TEXTSETTER(G##Strasse) HUBRIN_PROJEKT_TEXTSETTER(G##LKZ) \
    HUBRIN_PROJEKT_TEXTSETTER(G##PLZ) HUBRIN_PROJEKT_TEXTSETTER(G##Ort) \
    HUBRIN_PROJEKT_TEXTSETTER(G##Ortsteil)
    HUBRIN_PROJEKT_ADRESSE(Kunde)
    HUBRIN_PROJEKT_ADRESSE(Lieferung)
    HUBRIN_PROJEKT_ADRESSE(Architekt)
    HUBRIN_PROJEKT_TEXTSETTER(Betreff)
#undef HUBRIN_PROJEKT_ADRESSE
#undef HUBRIN_PROJEKT_TEXTSETTER
    // The address field `feld` of group `gruppe` (see ProjektAdressFeld).
    void SetAdresse(int gruppe, int feld, const QString& v);
    const QString& Adresse(int gruppe, int feld) const;

    TDachortAliasZuordnung* GetDachortAliase();
    void AddModulObjekt(TCADBase* obj);
    // Takes obj out of the module-object list without freeing it.
    void RemoveModulObjekt(TCADBase* obj);
    // The detail view shows another object.
    void DetailObjektGeaendert();

    // Empty lists appended until entry index exists; none for a negative index.
    TCADBase* GetNummerierungsliste(int index);
    // Also the user default when it differs (the user settings are written then).
    void SetMassenermittlungsart(quint8 value);
    // Mode 0 deletes the gutter runs.
    void SetRinnenAktiv(quint8 mode);
    // Automatic gutters: any drainage planning mode but 0.
    bool RinnenAktiv() const { return Entwaesserungsplanung != 0; }
    // --- gutter runs and drainage plan (roofparts/Entwaesserungsplan.cpp) ---
    // Frees the runs, routings and drainage areas; the user's gutter points
    // stay in Rinnenpunkte, taken out of the runs and unlinked.
    void LoescheRinnen();
    // Lays gutter runs along every eaves edge and builds the drainage plan;
    // an exception is logged and ends the build, what was built stays.
    void ErstelleEntwaesserungsplan();
    // Unlinks every gutter point from its eaves edge: the refresh frees the
    // typed edges, and a point must not keep one (the next build links anew).
    void LoeseRinnenTraufkanten();
    // True to go on: every run has an outlet, or the user goes on anyway.
    bool CheckRinnenAblaeufe();
    // Deletes the runs, refreshes, and with automatic gutters on builds the
    // runs and drainage plan again with their gutter edges (ProjektRefresh.cpp).
    void RebuildRinnen();
    // The block "Rinnendimensionierung" under `parent` ("Projektdaten"):
    // written only when there is something to keep; reading appends the
    // gutter points and replaces the dimensioning table.
    static void SaveRinnendimensionierung(const TProjekt& projekt, pugi::xml_node parent);
    static void LoadRinnendimensionierung(TProjekt& projekt, pugi::xml_node parent);
    // Roof areas among the areas of the buildings.
    // --- the project's LV ---
    // The positions of the groups find their model objects again after the
    // model was made anew: where their links say, else as the object they
    // were found at last, which a move, turn or scale of its building took
    // along; a link found so follows its object. With `auchVerweise`, a
    // position linked to an object by reference alone lets go of it when
    // the project no longer holds it.
    void PositionenVerknuepfen(bool auchVerweise = false);
    // Titles from the position groups: one per group, with summary positions
    // of the equal single positions.
    void BuildLVTitel();
    // A summary's unit price: the sum of its singles' totals over its
    // quantity (the plain mean of their prices at quantity 0); a summary
    // without singles keeps its own.
    static void SummenpreisBerechnen(TVubPosition& summe);
    // One item per distinct article of all positions, owned by the caller;
    // saved prices replace the computed ones.
    std::unique_ptr<TVubContainer> GetArtikelliste() const;
    // The last layer of the new covering that covers (`FindEindeckungsSchicht`).
    TVubSchicht* GetEindeckungsSchicht() const;
    // The laying parameters of every face, of the building `nur` alone when
    // one is given (also one not yet in the project), with its originals,
    // backups and part lists: from the pool of the face's covering layer
    // (its own build-up, else its building's, else the project's), never
    // from whatever pool is loaded; faces without a covering layer take
    // the loaded one's, as ever. The pool loaded before is loaded again.
    void VerlegeParameterAusEindeckung(TDach* nur = nullptr);
    void GetHint(QString& text, int level, bool kurz) override;
    // Also the marks of the LV (`LVMarkenLoeschen`).
    void ResetModified() override;
    // The project record (ProjektStream.cpp).
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // The house text: the header, then every building's areas (Haustext.cpp).
    void WriteHaustext(QTextStream& datei) override;
    // Reads a house text file into new buildings, windows and openings.
    void ImportText(const QString& dateiname);

    int ZaehleDachflaechen() const;
    // Only CAD objects are accepted (Exception otherwise, the list unchanged).
    void RegisterDrawObject(TQivPersistent* object);
    void UnregisterDrawObject(TCADBase* object);
    // Empties the list without freeing its objects and frees it.
    void FreeDrawObjects();

    // The view at the active index; none when there is no active view.
    TProjektAnsicht* GetAktiveAnsicht() const;
    // Makes the view active and copies its settings into the view state; a
    // view that is not the project's (or none) gives index -1 and changes
    // nothing else.
    void SetAktiveAnsicht(TProjektAnsicht* ansicht);

    // The project's one list of manual quantities, emptied for the caller.
    TManuelleMassenList* GetManuelleMassen();
    // Collects a room dividing line (taken over); once the collected lines
    // meet the room outlines in two distinct points, the rooms of every
    // building are rebuilt along them and the lines are dropped.
    void AddMarkiert(TLinie* linie);
    // The offer validity date; marks the project modified when it changes.
    void SetProjektWert(double datum);

    // The project or a descendant modified, else the numbering lists, else
    // a position of the LV (`LVBearbeitet`).
    bool IsModified() const override;
    // A position the LV keeps with the file was changed (typed, added, taken
    // over from the article or time list, priced by a supplier); the
    // summaries of the LV titles count through the positions they stand for.
    bool LVBearbeitet() const;
    // Clears the modified marks of every LV list, also those of the pages.
    void LVMarkenLoeschen();
    // A fingerprint of what the file keeps of the LV (groups with their
    // positions, manual titles, remembered choices, variant and key tables)
    // as the roofer reads it: a generation that gives the same LV gives the
    // same fingerprint, whatever identities its new objects got.
    QByteArray LVAbdruck() const;
    // The buildings, then the help points and help lines.
    void GetMinMax(RPunkt& min, RPunkt& max) override;
    // Rebuilds the derived lists (typed edges and roof points, edge types
    // across buildings, gutter edges) in one guard: an exception is logged
    // and shown, and the project stays usable.
    void Refresh() override;
    // The model and the side lists (typed edges and points, help objects,
    // gutters, numbering lists, marked lines).
    void SetSelected(bool value) override;
    // The object under the screen position for a pick kind: points before
    // edges before areas, the area nearest to the eye along the line of sight.
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    // Also in the side lists; the project for a side list itself.
    TCADBase* FindParent(const TCADBase* obj) override;
    // A new project with the buildings, texts, drainage values, gutter
    // dimensioning and aliases of this one; everything else as new.
    [[nodiscard]] TCADBase* Clone() override;
    // The object tree's matches first, then the typed edges and roof points.
    void CollectByTypGUID(const QUuid& guid, TCADObjektListe& list) override;

    // --- edges and roof points of the take-off ---
    // A new edge list from the edges of every area of every building,
    // merged where areas share an edge. The computed view, whose edges
    // point into the old list, is dropped with it.
    void SammleTypKanten();
    // Empties the lists of the computed view (section, visible and hidden
    // edges, view polygons, detail edges); the next paint computes them anew.
    void VerwirfAnsichtsgeometrie();
    // The roof points where the edges of TypKanten meet, classified and
    // filed by type.
    void SammleTypPunkte();
    void KlassifiziereDachpunkte(TDachpunkt& punkt, std::span<const TKantenende> enden, TDachpunktListe& liste);
    // The user's edge types into the matching edges; entries that match no
    // edge any more are dropped.
    void UebernimmManuelleKantentypen();
    // The three in the order of the project's refresh.
    void BaueKantenUndDachpunkte();

    // --- intersection of the buildings (ProjektVerschneiden.cpp) ---
    // Cuts the buildings along their meeting lines, removes hidden and shared
    // faces, merges coplanar areas and cuts the window openings; always from
    // the original areas, so a second run gives the same model.
    void Verschneiden();
    // The same after neu was added at the end: when the other buildings are
    // as the last intersection left them, only neu and the buildings that
    // can meet it are rebuilt, with the same model as a full run.
    void VerschneidenNachEinfuegen(TDach* neu);
    // The same after an edit to the buildings geaendert (moved, turned,
    // calculated anew): when every other building is as the last
    // intersection left it, only these and what they reach where they are
    // now or were then are rebuilt, with the same model as a full run.
    void VerschneidenNachAenderung(const std::vector<TDach*>& geaendert);
    // The same for the project's objects an edit moved; with any that is no
    // building, the run is full.
    void VerschneidenNachAenderung(const std::vector<TCADBase*>& geaendert);
    // neu takes alt's place in what the last intersection left, so that the
    // run after the edit knows where alt stood; alt may then be freed.
    void ErsetzeImVerschnittstand(const TDach* alt, const TDach* neu);
    // 1 joins overlapping buildings into one, any other mode intersects them.
    void SetSchneideModus(quint8 mode);
    // Takes the fixed roof windows and combinations out of the child list
    // (their planner keeps them) with the openings they cut; true when any.
    bool RemoveFixedDachfenster();
    // The same, then the windows the buildings hold for their rooms are
    // children again with their openings cut.
    void CleanupDachfenster();

    // The triangle model (ProjektSTL.h); coordinates multiplied by skala.
    // The OBJ export writes its material library when the name is not empty.
    void SaveToSTL(QIODevice& stream, double skala);
    void SaveToOBJ(QIODevice& stream, const QString& mtlDatei, double skala);
    // The hidden-line picture of the project for the screen rectangle into
    // the four view lists (ProjektAnsichtGeometrie.cpp); schnittFlaechen are
    // the slab faces of a section view, or none.
    void CalcAnsicht(const QRect& rect, TCADBase* schnittFlaechen);
    // Paints the project as the current view shows it (ProjektPaint.cpp);
    // the view geometry is computed again only when the view changed.
    void PaintView(const QRect& rect, Canvas& canvas, bool setEye, bool drawTexts, TCADBase* schnittFlaechen);
    // The cached view geometry matches the drawing state and the rectangle.
    bool AnsichtGueltig(const QRect& rect) const;
    // The view file: the visible edges of a picture of width x height pixels.
    void WriteViewFile(const QString& datei, int breite, int hoehe, bool mitGebaeudekreisen);
    // The WETO file (ProjektWETO.h) into the stream, which it sets to Latin-1.
    void WriteWetoXML(QTextStream& datei) override;
    // The take-off report on the open page writer (AufmassBericht.h).
    void PrintAufmass(TPagePrinter& printer) override;

private:
    // Verschneiden's work; with nur, only these buildings are rebuilt.
    void verschneide(const std::vector<TDach*>* nur);
    // The run after an insertion (eingefuegt: geaendert were not there) or an edit.
    void verschneideNach(const std::vector<TDach*>& geaendert, bool eingefuegt);
    // Per building the model the last intersection left: a fingerprint, and
    // the plan box of the areas it was rebuilt from; with the merge setting
    // it ran with. Empty when none is known.
    struct Verschnittstand {
        const TDach* dach;
        quint64 abdruck;
        RPunkt min, max;
    };
    std::vector<Verschnittstand> m_verschnittStand;
    bool m_verschnittGleicheEbene = false;
    // The ends of the curved dormers' seams that SammleTypKanten left out:
    // where only such a seam ended, two pieces of one curve meet.
    std::vector<RPunkt> m_nahtenden;
    void ensureModulObjekte();
    template <class Action>
    void forEachFlaeche(Action action);
    void SetzeText(QString& feld, const QString& v);
};

// The three address groups ("Kunde", "Lieferung", "Architekt") and their
// eleven fields each, in the order the address forms show them.
constexpr int AdressGruppenAnzahl = 3;
constexpr int AdressFelderAnzahl = 11;
QString AdressGruppenName(int gruppe);
// "Anrede", "Titel", "Vorname", "Name1", "Name3", "Strasse", "LKZ", "PLZ",
// "Ort", "Ortsteil", "Name2".
QString AdressFeldName(int feld);
// The project's member for a group and field.
QString TProjekt::*ProjektAdressFeld(int gruppe, int feld);

// The project being edited; none at start and while a covering module runs.
// Replace it for a while with ScopedChange (cadtypes.h).
extern TProjekt* AktuellesProjekt;

// Registers the project's stream classes.
void RegisterProjektTypes();
void ProjektInitialization();
void ProjektFinalization();
