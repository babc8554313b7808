/*
 * Reads the roof-window catalogue into global owners, builds two flat lookup lists over its tree
 * and lets stored selection items find their entry again by article number. A load first empties
 * the globals, then reads four objects in stream order and fills the lists from the first. The
 * lists and the pointers kept in items borrow from that tree, so they end with it. Items stream
 * the number and not the entry, which is why a lookup may itself start the load.
 */
#include "planner/orvia.h"

#include "building/Dachfenster.h"
#include "cad/cadtypes.h"
#include "foundation/Geometry.h"
#include "lv/LVErzeugung.h"
#include "planner/Fensteranordnung.h"
#include "planner/OrviaUebergabe.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/SysUtils.h"
#include "foundation/Win1252.h"
#include "foundation/platformPaths.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

QIV_DEFINE_CLASS(TSelItem);
QIV_DEFINE_CLASS(TSel2Item);

std::unique_ptr<TBase> Fensterdaten;
std::unique_ptr<TQivPersistent> Langtexte;
std::unique_ptr<TQivPersistent> Zuordnungsregeln;
std::unique_ptr<TQivPersistent> Ausschlussregeln;
std::vector<TOrviaFenster*> Fensterkatalog;
std::vector<TOrviaPosition*> Artikelkatalog;
TOrviaWartefenster OrviaWartefenster;

namespace {

// Closes the wait window on every way out of the load.
class WartefensterOffen {
public:
    // The progress hook is a lambda without captures that looks up OrviaWartefenster at call time,
    // so parts the user interface has not installed are skipped.
    explicit WartefensterOffen(const QString& text)
    {
        if (OrviaWartefenster.OeffnenMitZaehler)
            OrviaWartefenster.OeffnenMitZaehler(text);
        OrviaLadefortschrittHook = [](int prozent) {
            if (OrviaWartefenster.Fortschritt)
                OrviaWartefenster.Fortschritt(prozent);
        };
    }
    // Unhooks the progress first, so that no late report reaches a window that is already closed.
    ~WartefensterOffen()
    {
        OrviaLadefortschrittHook = nullptr;
        if (OrviaWartefenster.Schliessen)
            OrviaWartefenster.Schliessen();
    }
    // A copy would run the destructor twice and close the window while the load still goes on.
    WartefensterOffen(const WartefensterOffen&) = delete;
    WartefensterOffen& operator=(const WartefensterOffen&) = delete;
};

// Does not return, so the load may use its root object after the check without a further test.
[[noreturn]] void nichtGeladen(const QString& grund)
{
    QString text = Translate(QString::fromUtf8(OrviaNichtGeladenMeldung));
    if (!grund.isEmpty())
        text += QStringLiteral("\r\n") + grund;
    throw Exception(text);
}

// The catalogue for a lookup: loaded when this run has none yet.
void katalogFuerSuche()
{
    if (FensterdatenGeladen())
        return;
    // The reason of the failed load is dropped here: a lookup reports the same text for a missing
    // and for an unreadable file.
    try {
        LadeFensterdaten();
    } catch (const std::exception&) {
        throw Exception(QString::fromUtf8(SelItemOhneListeMeldung));
    }
}

// What an item writes: the first row's number of its catalogue entry when
// it has one, else the text it holds.
QString aktuelleNummer(const TOrviaPosition* eintrag, const QString& gespeichert)
{
    const TKalk* zeile = eintrag ? eintrag->ErsteKalk() : nullptr;
    return zeile ? zeile->Artikelnummer : gespeichert;
}

} // namespace

// --- the catalogue ------------------------------------------------------------------------

QString OrviaKatalogPfad()
{
    // Without a match the exact path is still returned, so the failure shows up when the load
    // opens the file and not here.
    const QString ordner = QFileInfo(ProgramFilePath()).path();
    const QString gefunden = EintragOhneFall(ordner, QLatin1String(OrviaKatalogDatei), QDir::Files);
    return gefunden.isEmpty() ? ordner + u'/' + QLatin1String(OrviaKatalogDatei) : gefunden;
}

bool FensterdatenGeladen()
{
    return Fensterdaten != nullptr;
}

void FreeFensterdaten()
{
    // The lists go before the tree they point into. Pointers that items took from the tree or from
    // Elementpositionen are not reset here and must not be followed afterwards.
    Fensterkatalog.clear();
    Artikelkatalog.clear();
    Fensterdaten.reset();
    Langtexte.reset();
    Zuordnungsregeln.reset();
    Ausschlussregeln.reset();
    orviauebergabe::Elementpositionen.clear();
}

int VergleicheTypcode(const TOrviaPosition* a, const TOrviaPosition* b)
{
    // Compares Windows-1252 bytes, not letters: "Z" (0x5A) comes before "a" (0x61), and "Ä" (0xC4)
    // after both, whatever the locale.
    const int c = ToWin1252(a->Typcode).compare(ToWin1252(b->Typcode));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void SammleFensterdaten(TBase* eintrag)
{
    if (!eintrag)
        return;
    // The two tests are independent, so an entry that passes both stands in both lists.
    if (auto* artikel = dynamic_cast<TOrviaPosition*>(eintrag); artikel && !artikel->Produktgruppe.isEmpty())
        Artikelkatalog.push_back(artikel);
    if (auto* fenster = dynamic_cast<TOrviaFenster*>(eintrag))
        Fensterkatalog.push_back(fenster);
    // Children follow their parent, which gives the depth-first order that decides the first hit
    // in GetFenster.
    for (int i = 0; i < eintrag->Count(); ++i)
        SammleFensterdaten(eintrag->Eintrag(i));
}

void LadeFensterdaten()
{
    auto datei = std::make_unique<QFile>(OrviaKatalogPfad());
    // A file that does not open also drops the previous catalogue; FensterdatenGeladen() is then
    // false and the next lookup tries the file again.
    if (!datei->open(QIODevice::ReadOnly)) {
        // The wait window opens and closes as for a file that does not read.
        WartefensterOffen warten(Translate(QStringLiteral("Fensterdaten werden geladen ...")));
        FreeFensterdaten();
        nichtGeladen(QString());
    }
    LadeFensterdatenAus(std::move(datei));
}

void LadeFensterdatenAus(std::unique_ptr<QIODevice> geraet)
{
    WartefensterOffen warten(Translate(QStringLiteral("Fensterdaten werden geladen ...")));
    FreeFensterdaten();
    // After release() the reader holds the device; it has to live until the fourth object is read.
    TQivWriteReader reader(geraet.release(), true);
    // Cleared so that a text found after the read belongs to this load and not to an earlier one.
    LastStreamError.clear();
    std::unique_ptr<TQivPersistent> erstes(reader.ReadObject());
    auto* wurzel = dynamic_cast<TBase*>(erstes.get());
    if (!wurzel) {
        // An object without a stream error means that the read worked but gave another type;
        // otherwise the reader's own text is the reason. On the throw, erstes frees what was read.
        const QString grund = LastStreamError.isEmpty() && erstes
                                  ? QStringLiteral("Das erste Objekt ist kein Fensterkatalog.")
                                  : LastStreamError;
        nichtGeladen(grund);
    }
    // Ownership passes on only after the cast succeeded; released earlier, the object would leak
    // when the load throws.
    erstes.release();
    Fensterdaten.reset(wurzel);
    if (OrviaWartefenster.Fortschritt)
        OrviaWartefenster.Fortschritt(100);
    if (OrviaWartefenster.Text)
        OrviaWartefenster.Text(Translate(QStringLiteral("Fensterdaten werden geladen (Regeldatenbank) ...")));
    // Starts at the children, so the root itself enters neither list.
    for (int i = 0; i < Fensterdaten->Count(); ++i)
        SammleFensterdaten(Fensterdaten->Eintrag(i));
    // Stable, so that equal codes keep their tree order on every run.
    std::stable_sort(Artikelkatalog.begin(), Artikelkatalog.end(),
                     [](const TOrviaPosition* a, const TOrviaPosition* b) { return VergleicheTypcode(a, b) < 0; });
    // The order is that of the stream. No type is checked here, so swapping two of these lines
    // would put a table into the wrong global.
    Langtexte.reset(reader.ReadObject());
    Zuordnungsregeln.reset(reader.ReadObject());
    Ausschlussregeln.reset(reader.ReadObject());
}

void LadeFensterdatenEinmal()
{
    if (!FensterdatenGeladen())
        LadeFensterdaten();
}

// --- TSelItem -----------------------------------------------------------------------------

TSelItem::TSelItem() : Dachfensterliste(std::make_unique<TCADBase>())
{
    Dachfensterliste->SetOwnsObjects(false);
}

TSelItem::~TSelItem() = default;

std::unique_ptr<TSelItem> TSelItem::CreateLeer()
{
    auto item = std::make_unique<TSelItem>();
    item->Nummer = -1;
    item->Menge = 1.0;
    return item;
}

std::unique_ptr<TSelItem> TSelItem::Create(TOrviaFenster* w, double n, TEindeckKombiType art, bool aufkeilrahmen)
{
    auto item = std::make_unique<TSelItem>();
    item->Katalogfenster = w;
    item->Artikelnummer = w ? w->ErsteArtikelnummer() : QString();
    // The requested quantity counts for the asymmetric kind alone; the other kinds fix their own
    // number of windows.
    item->Menge = art == ktAsymmetrisch ? n : FensterDerArt(art, 1);
    // Distances up to 10 cm, with 0.1 mm of slack for rounding, become 12 cm: 0.10 gives 0.12,
    // while 0.14 stays.
    const double h = BlendrahmenabstandNeben <= 0.10 + 1e-4 ? 0.12 : BlendrahmenabstandNeben;
    const double v = BlendrahmenabstandUeber;
    // The number indexes Fenstergroessen unchecked, so each code has to map to a row of that
    // table.
    const quint8 s = GroessennummerVonCode(w ? w->Groesse : QString());
    const double l = Fenstergroessen[s].Laenge, b = Fenstergroessen[s].Breite;
    int spalten = 0;
    switch (art) {
    case kt4Kassette: spalten = 2; break;
    case kt6Kassette:
    case kt9Kassette: spalten = 3; break;
    case kt8Kassette:
    case kt12Kassette: spalten = 4; break;
    default: break;
    }
    const int anzahl = int(RoundDouble(item->Menge));
    for (int i = 1; i <= anzahl; ++i) {
        // The item's list does not own the window: until the caller takes it over, nothing frees
        // it.
        auto* f = new TDachFenster;
        const RPunkt ecken[4] = {{0, 0, 0}, {0, l, 0}, {b, l, 0}, {b, 0, 0}};
        f->CreateFromPunkte(ecken);
        f->PlanerPosition = item.get();
        f->SetAufkeilrahmen(aufkeilrahmen);
        if (w)
            f->Name = w->Name + u' ' + w->Groesse;
        f->SetFixiert(true);
        // Turned while still at the origin; after the shift below, the turn would swing the offset
        // along too.
        f->DrehenGradUmUrsprung(-45, 0, 0);
        f->Fensterdaten = w;
        switch (art) {
        // The first twin is the right one: with a width of 0.78 and a gap of 0.018 it moves to
        // 0.798, and the second stays at 0.
        case ktZwilling:
            if (i == 1)
                f->Verschieben(b + Zwillingsabstand, 0, 0);
            break;
        case kt2neben:
        case kt3Neben:
        case kt4Neben: f->Verschieben((b + h) * i, 0, 0); break;
        case kt2ueber:
        case kt3Ueber: f->Verschieben(0, (l + v) * (i - 1), 0); break;
        default:
            // Fills the grid row by row: with 3 columns, window 5 gives 4 % 3 = 1 and 4 / 3 = 1,
            // the second column of the second row.
            if (spalten > 0)
                f->Verschieben((b + h) * ((i - 1) % spalten), (l + v) * ((i - 1) / spalten), 0);
            break;
        }
        item->Dachfensterliste->Add(f);
    }
    return item;
}

TOrviaFenster* TSelItem::GetFenster()
{
    if (Katalogfenster)
        return Katalogfenster;
    katalogFuerSuche();
    for (TOrviaFenster* fenster : Fensterkatalog)
        if (const TKalk* zeile = fenster->ErsteKalk(); zeile && zeile->Artikelnummer == Artikelnummer)
            return fenster;
    return nullptr;
}

void TSelItem::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Artikelnummer = reader.ReadString();
    // Version 0 stored the quantity as an integer, and the solar flag came with version 2. A
    // further field needs a higher ClassVersion and its own branch here.
    Menge = v >= 1 ? reader.ReadDouble() : double(reader.ReadInteger());
    Nummer = reader.ReadInteger();
    MitSolar = v >= 2 ? reader.ReadBoolean() : false;
    // Cleared so that GetFenster searches with the number just read.
    Katalogfenster = nullptr;
    Dachfensterliste = std::make_unique<TCADBase>();
    Dachfensterliste->SetOwnsObjects(false);
}

void TSelItem::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteString(aktuelleNummer(Katalogfenster, Artikelnummer));
    writer.WriteDouble(Menge);
    writer.WriteInteger(Nummer);
    writer.WriteBoolean(MitSolar);
}

// --- TSel2Item ----------------------------------------------------------------------------

TSel2Item::TSel2Item(TOrviaPosition* artikel)
{
    SetArtikel(artikel);
}

void TSel2Item::SetArtikel(TOrviaPosition* artikel)
{
    Katalogartikel = artikel;
    // Without an article the old number stays, so GetArtikel can still search for it.
    if (artikel)
        Artikelnummer = artikel->ErsteArtikelnummer();
}

TOrviaPosition* TSel2Item::GetArtikel()
{
    if (Katalogartikel)
        return Katalogartikel;
    katalogFuerSuche();
    for (TOrviaPosition* artikel : Artikelkatalog)
        if (const TKalk* zeile = artikel->ErsteKalk(); zeile && zeile->Artikelnummer == Artikelnummer) {
            Katalogartikel = artikel;
            return artikel;
        }
    // Searched after the catalogue, so a hand-over position is found only when no catalogue
    // article has the number. The remembered pointer is valid as long as Elementpositionen holds
    // the position.
    for (const auto& artikel : orviauebergabe::Elementpositionen)
        if (const TKalk* zeile = artikel->ErsteKalk(); zeile && zeile->Artikelnummer == Artikelnummer) {
            Katalogartikel = artikel.get();
            return Katalogartikel;
        }
    return nullptr;
}

// Nummer comes before Menge here, the reverse of TSelItem, and no version is read, so the order
// has to match Save exactly.
void TSel2Item::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Artikelnummer = reader.ReadString();
    Nummer = reader.ReadInteger();
    Menge = reader.ReadDouble();
    Katalogartikel = nullptr;
}

void TSel2Item::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    // Saving never loads the catalogue: only an article already resolved
    // refreshes the number.
    writer.WriteString(aktuelleNummer(Katalogartikel, Artikelnummer));
    writer.WriteInteger(Nummer);
    writer.WriteDouble(Menge);
}

// --- unit ---------------------------------------------------------------------------------

void OrviaInitialization()
{
    WriteLog(QStringLiteral("ORVIA Initialization"), llInfo);
    // TOrviaPosition is registered by its own unit, which starts first.
    RegisterStreamClass(TSelItem::StaticClass);
    RegisterStreamClass(TSel2Item::StaticClass);
    // The LV takes the articles the assistant stored with the rooms.
    LVErzeugungHooks.Raumartikel = orviauebergabe::LvPositionen;
}

void OrviaFinalization()
{
    // The hook goes first, so that the LV cannot ask for room articles once the element positions
    // are emptied.
    LVErzeugungHooks.Raumartikel = nullptr;
    FreeFensterdaten();
}
