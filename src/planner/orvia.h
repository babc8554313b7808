#pragma once
// The roof-window catalogue as the planner uses it: the four objects of
// "orvia_planer.pln" (catalogue tree, long-text table, accessory assignment
// and exclusion rules), read once per run, with the two lookup lists over
// the tree; and the selection items of the assistant, `TSelItem` (a chosen
// window type with its quantity and roof windows) and `TSel2Item` (a chosen
// accessory), which rooms stream and which find their catalogue entry again
// by article number.

#include "datapool/vubBase.h"
#include "planner/Eindeckrahmenunit.h"
#include "planner/Positionen.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TCADBase;

// The file beside the program.
inline constexpr char OrviaKatalogDatei[] = "orvia_planer.pln";
inline constexpr char OrviaNichtGeladenMeldung[] = "Orvia Fensterdaten können nicht geladen werden!";
inline constexpr char SelItemOhneListeMeldung[] = "Orvialiste nicht geladen, SelItem kann Fenster nicht ermitteln";

// --- the loaded catalogue (empty until the first load) ---
extern std::unique_ptr<TBase> Fensterdaten;             // object 1, owns the tree
extern std::unique_ptr<TQivPersistent> Langtexte;        // object 2, TOrviaTextlist in ascending numbers
extern std::unique_ptr<TQivPersistent> Zuordnungsregeln; // object 3, TOrviaMatch
extern std::unique_ptr<TQivPersistent> Ausschlussregeln; // object 4, TOrviaGenMatch
// Every window below Fensterdaten in depth-first order; owns nothing.
extern std::vector<TOrviaFenster*> Fensterkatalog;
// Every entry below Fensterdaten with a product group, ascending by type
// code (byte-wise, equal codes in tree order); owns nothing.
extern std::vector<TOrviaPosition*> Artikelkatalog;

// The wait window of the load; the user interface installs it, unset parts
// are skipped. Opening also shows the wait cursor, closing restores it.
struct TOrviaWartefenster {
    std::function<void(const QString& text)> OeffnenMitZaehler;
    std::function<void(const QString& text)> Text; // a new text, no cancel button, no counter
    std::function<void(int prozent)> Fortschritt;
    std::function<void()> Schliessen;
};
extern TOrviaWartefenster OrviaWartefenster;

// Where the catalogue is looked for: the file of that name beside the
// program, whatever its case; the exact name when none is there.
QString OrviaKatalogPfad();
// Reads the catalogue and fills the six globals, replacing a previous one.
// A file that cannot be opened or whose first object does not read raises
// Exception with OrviaNichtGeladenMeldung (and the reader's reason on a
// second line); objects 2 to 4 that do not read stay empty.
void LadeFensterdaten();
// The same from an open device, which the load takes over (tests, fuzzing).
void LadeFensterdatenAus(std::unique_ptr<QIODevice> geraet);
// Loads the catalogue unless this run already did.
void LadeFensterdatenEinmal();
bool FensterdatenGeladen();
// Enters the entry into the two lists and recurses into its children.
void SammleFensterdaten(TBase* eintrag);
// -1, 0, 1 by the byte-wise order of the type codes.
int VergleicheTypcode(const TOrviaPosition* a, const TOrviaPosition* b);
// Empties the six globals (unit end, tests).
void FreeFensterdaten();

class TSelItem : public TVubBase {
    QIV_CLASS(TSelItem, TVubBase)
public:
    static constexpr quint8 ClassVersion = 2;

    // The stream's constructor.
    TSelItem();
    ~TSelItem() override;
    // An item of the chosen window: its quantity by the kind (n for an
    // asymmetric one), one new roof window per piece lying flat, fixed,
    // arranged for the kind at the frame distances in force (side by side
    // never under 12 cm, twins 1.8 cm). The windows are listed, not owned:
    // the caller takes them over. The combination is the placement's.
    static std::unique_ptr<TSelItem> Create(TOrviaFenster* fenster, double menge, TEindeckKombiType art,
                                            bool aufkeilrahmen);
    // An empty item: no number, no window, quantity 1 (a flashing group of the hand-over).
    static std::unique_ptr<TSelItem> CreateLeer();

    QString Artikelnummer;
    qint32 Nummer = 0;                       // 0 for a new item
    TOrviaFenster* Katalogfenster = nullptr; // not streamed, not owned
    // The roof windows this item stands for, one per piece; a plain list
    // that frees nothing.
    std::unique_ptr<TCADBase> Dachfensterliste;
    bool MitSolar = false;
    // Shown under the item instead of its children while MitSolar is set; not streamed.
    std::unique_ptr<TVubBase> SolarZubehoer = std::make_unique<TVubBase>();
    double Menge = 0;

    // The catalogue window: Katalogfenster, else the first window of
    // Fensterkatalog whose first article row has the item's number (not
    // remembered). Loads the catalogue first when needed; a catalogue
    // that does not load raises SelItemOhneListeMeldung.
    TOrviaFenster* GetFenster();

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

class TSel2Item : public TVubBase {
    QIV_CLASS(TSel2Item, TVubBase)
public:
    TSel2Item() = default;
    // An item of the catalogue article, quantity 1.
    explicit TSel2Item(TOrviaPosition* artikel);

    QString Artikelnummer;
    qint32 Nummer = -1;
    TOrviaPosition* Katalogartikel = nullptr; // not streamed, not owned
    double Menge = 1.0;

    // Sets the article; one that is not none gives its first row's number.
    void SetArtikel(TOrviaPosition* artikel);
    // Katalogartikel, else the first entry of Artikelkatalog that has an
    // article row whose first row has the number, else such an element
    // position of a hand-over (remembered). Loads the
    // catalogue first when needed, raising as TSelItem::GetFenster.
    TOrviaPosition* GetArtikel();

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

void OrviaInitialization();
void OrviaFinalization();
