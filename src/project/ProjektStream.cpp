/*
 * Turns a project into its stream record and back. `TProjekt::Save` writes the fields in one fixed
 * order, which `leseFelder` follows step by step; the class version tells which fields a record
 * holds, and what an older one lacks gets a default. Reading also rebuilds what is not stored,
 * such as links, LV titles and gutter runs, each after the data it needs. While reading, the
 * global `AktuellesProjekt` points to the new project, and it is put back when reading fails.
 * Writing takes the fixed roof windows out of the project for a while and returns them.
 */
#include "project/ProjektStream.h"

#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubText.h"
#include "foundation/Languages.h"
#include "foundation/cadfunctions.h"
#include "project/Eindeckungsvorgaben.h"
#include "project/History.h"
#include "project/ManuelleMassen.h"
#include "project/ManuelleObjekte.h"
#include "project/StreamObjekte.h"
#include "roofparts/TransferStream.h"

#include <QBuffer>
#include <set>
#include <vector>

namespace {

// A corner read from the stream has no automatic edge type yet (the stream
// leaves it 0); unknown, the next classification sets it as after any other
// read instead of answering the stale 0.
void ohneAltenKantentyp(TCADBase& liste)
{
    for (TFlaeche* f : FlaechenIn(liste))
        for (int i = 0; i < f->Count(); ++i)
            if (TPunkt* p = f->Punkt(i); p && p->AutoKantentyp == ktStart)
                p->SetAutoKantentyp(ktUnbekannt);
}

// That the project had gutter runs (its gutter button down) travels as the
// attached block of the list of hand-set gutter points: the runs themselves
// are rebuilt from the buildings, those points and the dimensioning, and
// every reader of the format streams the block on without reading it.
const QByteArray RinnenMarke = QByteArrayLiteral("Rinnen\x01");

// The bytes one gutter dimensioning entry takes at least: an empty key,
// four int32, three doubles and a boolean.
constexpr qint64 RinnenDimEintragBytes = 4 + 4 + 4 + 8 + 4 + 8 + 8 + 1;

// For lists that only refer to objects owned elsewhere: freeing such a list leaves its objects
// alone.
std::unique_ptr<TCADBase> nichtBesitzend()
{
    auto liste = std::make_unique<TCADBase>();
    liste->SetOwnsObjects(false);
    return liste;
}

// An object field that reads back as none becomes an empty container: the
// painting, the hit tests and the parent search rely on every one.
std::unique_ptr<TCADBase> leseContainer(TQivWriteReader& reader, const TProjekt& owner)
{
    auto container = LeseObjekt<TCADBase>(reader, owner);
    return container ? std::move(container) : std::make_unique<TCADBase>();
}

std::unique_ptr<TVubContainer> leseVubContainer(TQivWriteReader& reader, const TProjekt& owner)
{
    auto container = LeseObjekt<TVubContainer>(reader, owner);
    return container ? std::move(container) : NewVubContainer();
}

// The fixed roof windows and window combinations (placed by the window
// planners) never go into the stream: they leave the project with their
// openings while the buildings are written and come back afterwards, also
// when the writer fails. A fixed window that no building holds for its rooms
// would not come back through the clean-up; it is put back where it was.
class FixierteFensterAuszug {
public:
    explicit FixierteFensterAuszug(TProjekt& projekt) : m_projekt(projekt)
    {
        // The indexes are taken before anything is removed, so they are places in the full list of
        // children. Nothing is taken out when no window is fixed.
        for (int i = 0; i < projekt.Count(); ++i) {
            TCADBase* kind = projekt.Child(i);
            const bool fenster = dynamic_cast<TDachFenster*>(kind) || dynamic_cast<TDachfensterKombination*>(kind);
            if (fenster && kind->IsFixiert())
                m_fenster.push_back({i, kind});
        }
        if (!m_fenster.empty())
            projekt.RemoveFixedDachfenster();
    }
    // Does nothing after an explicit `ZurueckLegen`. No exception may leave a destructor, above
    // all while a failed write is unwinding; if the clean-up throws, the windows are put back
    // without it.
    ~FixierteFensterAuszug()
    {
        if (m_fenster.empty())
            return;
        try {
            ZurueckLegen();
        } catch (...) {
            wiederEinfuegen();
        }
    }
    FixierteFensterAuszug(const FixierteFensterAuszug&) = delete;
    FixierteFensterAuszug& operator=(const FixierteFensterAuszug&) = delete;

    void ZurueckLegen()
    {
        if (m_fenster.empty())
            return;
        // The clean-up goes first, so that only the windows it did not bring back are inserted.
        m_projekt.CleanupDachfenster();
        wiederEinfuegen();
    }

private:
    void wiederEinfuegen()
    {
        // Going up by index, each insertion makes the next place right again. With windows at 2
        // and 5 of 6 children, 4 are left; the first goes back to 2, the second to 5, which is the
        // end by then. `std::min` keeps the index inside a list that came out shorter.
        for (const Eintrag& e : m_fenster)
            if (m_projekt.IndexOf(e.fenster) < 0)
                m_projekt.Insert(std::min(e.index, m_projekt.Count()), e.fenster);
        m_fenster.clear();
    }

    struct Eintrag {
        int index;
        TCADBase* fenster;
    };
    TProjekt& m_projekt;
    std::vector<Eintrag> m_fenster;
};

// The client, delivery and architect texts in their stream order.
constexpr QString TProjekt::*KundeUndLieferung[] = {
    &TProjekt::KundeAnrede,     &TProjekt::KundeTitel,      &TProjekt::KundeName1,     &TProjekt::KundeName2,
    &TProjekt::KundeName3,      &TProjekt::KundeStrasse,    &TProjekt::KundeLKZ,       &TProjekt::KundePLZ,
    &TProjekt::KundeOrt,        &TProjekt::KundeOrtsteil,   &TProjekt::LieferungAnrede, &TProjekt::LieferungTitel,
    &TProjekt::LieferungName1,  &TProjekt::LieferungName2,  &TProjekt::LieferungName3, &TProjekt::LieferungStrasse,
    &TProjekt::LieferungLKZ,    &TProjekt::LieferungPLZ,    &TProjekt::LieferungOrt,   &TProjekt::LieferungOrtsteil,
};
// A block of its own behind the list above, because records of version 37 hold that list without
// the first names.
constexpr QString TProjekt::*Vornamen[] = {&TProjekt::KundeVorname, &TProjekt::LieferungVorname};
constexpr QString TProjekt::*Architekt[] = {
    &TProjekt::ArchitektAnrede, &TProjekt::ArchitektTitel, &TProjekt::ArchitektVorname, &TProjekt::ArchitektName1,
    &TProjekt::ArchitektName2,  &TProjekt::ArchitektName3, &TProjekt::ArchitektStrasse, &TProjekt::ArchitektLKZ,
    &TProjekt::ArchitektPLZ,    &TProjekt::ArchitektOrt,   &TProjekt::ArchitektOrtsteil,
};
// The order is the stream order in both directions; a member put in the middle would shift the
// values behind it in records already written.
constexpr double TProjekt::*Entwaesserungswerte[] = {
    &TProjekt::Regenspende5_5,  &TProjekt::Regenspende5_100, &TProjekt::Abflussbeiwert, &TProjekt::Sicherheitsfaktor,
    &TProjekt::Ueberflutungshoehe, &TProjekt::PlattenLaenge, &TProjekt::PlattenBreite,  &TProjekt::PlattenGefaelle,
    &TProjekt::PlattenLambda,   &TProjekt::BefestigerFd,     &TProjekt::BefestigerChi,
};

template <class Felder>
void schreibeTexte(TQivWriteReader& writer, const TProjekt& p, const Felder& felder)
{
    for (auto feld : felder)
        writer.WriteString(p.*feld);
}

// Without the block in the record nothing is read and the fields are emptied, so no text of an
// earlier state stays.
template <class Felder>
void leseTexte(TQivWriteReader& reader, TProjekt& p, const Felder& felder, bool vorhanden)
{
    for (auto feld : felder)
        p.*feld = vorhanden ? reader.ReadString() : QString();
}

// The layers of versions 6 and 7: plain lists of names.
std::unique_ptr<TCADBase> leseSchichtnamen(TQivWriteReader& reader, const QString& bezeichnung, bool nameAlsText)
{
    auto liste = std::make_unique<TCADBase>();
    const qint32 n = reader.ReadCount(4, QStringLiteral("TProjekt"));
    for (qint32 i = 0; i < n; ++i) {
        auto schicht = std::make_unique<TVubSchicht>();
        schicht->Name = reader.ReadString();
        // The demolition list gives all its layers one common label; the new covering uses the
        // name as the label.
        schicht->Bezeichnung = nameAlsText ? schicht->Name : bezeichnung;
        liste->Add(schicht.release());
    }
    return liste;
}

double mittelwert(const TWindsogoptionen& w, TWindsogoptionen::Text a, TWindsogoptionen::Text b)
{
    return (StrToFloatAny(w.Lies(a)) + StrToFloatAny(w.Lies(b))) / 2.0;
}

void leseWindsogoptionen(TQivWriteReader& reader, TProjekt& p, quint8 v)
{
    p.Windsogoptionen = TWindsogoptionen::Standard();
    // The order of the two tests matters: records up to version 31 have no flag, so it may be read
    // only from version 32 on.
    if (v <= 31 || !reader.ReadBoolean())
        return;
    using W = TWindsogoptionen;
    // The block grew at its end. Each shorter length is the offset of the first entry the version
    // does not hold, so just its own bytes are read and the next field starts at the right place.
    const int laenge = v >= 36 ? W::Groesse
                       : v == 35 ? W::wsoEinzelflaechenAufmass
                       : v == 34 ? W::wsoHerleitung
                       : v == 33 ? W::wsoOnlySummarized
                                 : W::wsoUserDeckbreite.Offset;
    W w;
    reader.ReadBuffer(w.Daten.data(), laenge);
    // Version 35 ends right before this switch, so it is set here; the two cases below do the same
    // for the switch at which their record ends.
    if (v == 35)
        w.SetSchalter(W::wsoEinzelflaechenAufmass, false);
    if (v == 34)
        w.SetSchalter(W::wsoHerleitung, true);
    if (v == 33)
        w.SetSchalter(W::wsoOnlySummarized, false);
    // Version 32 ends before the user's width and length; each is filled with the mean of its
    // range, so "4" and "6" give 5.
    if (v == 32) {
        // The means are texts of the user interface, like the ranges they come from.
        w.Setze(W::wsoUserDeckbreite, Format(QStringLiteral("%.3f"), {mittelwert(w, W::wsoDeckbreiteMin, W::wsoDeckbreiteMax)}));
        w.Setze(W::wsoUserDecklaenge, Format(QStringLiteral("%.3f"), {mittelwert(w, W::wsoDecklaengeMin, W::wsoDecklaengeMax)}));
    }
    // Assigned only when complete; a read error before this leaves the standard options in place.
    p.Windsogoptionen = w;
}

void leseRinnendimensionierung(TQivWriteReader& reader, TProjekt& p, quint8 v)
{
    p.Aktiv = false;
    p.Nennmass = 333;
    p.halbrund = 0;
    p.Rinnendimensionierung = TRinnenDimTraufen{TRinnenDimTraufe{}};
    if (v <= 44)
        return;
    p.Aktiv = reader.ReadBoolean();
    p.Nennmass = reader.ReadInteger();
    p.halbrund = reader.ReadInteger();
    // `n` goes into `reserve` and drives the loop, so it is read through `ReadCount` with the 41
    // bytes an entry takes at least.
    const qint32 n = reader.ReadCount(RinnenDimEintragBytes, QStringLiteral("TProjekt.Rinnendimensionierung"));
    TRinnenDimTraufen traufen;
    traufen.reserve(size_t(n));
    for (qint32 i = 0; i < n; ++i) {
        TRinnenDimTraufe t;
        t.Schluessel = reader.ReadString();
        t.Nennmass = reader.ReadInteger();
        t.halbrund = reader.ReadInteger();
        t.Laenge = reader.ReadDouble();
        t.Ecken = reader.ReadInteger();
        t.Grundflaeche = reader.ReadDouble();
        t.Dachflaeche = reader.ReadDouble();
        t.NeuZuBerechnen = reader.ReadBoolean();
        traufen.push_back(std::move(t));
    }
    p.Rinnendimensionierung = std::move(traufen);
}

bool gleicherTitel(const TQivPersistent& a, const TQivPersistent& b)
{
    // Titles are equal with the same object name, the same number of positions and, pair by pair,
    // the same name and quantity. An entry that is no `TVubPosition` makes them differ; two empty
    // titles of one name are equal.
    if (VubObjectName(&a) != VubObjectName(&b) || a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i) {
        const auto* x = dynamic_cast<const TVubPosition*>(a.Items(i));
        const auto* y = dynamic_cast<const TVubPosition*>(b.Items(i));
        if (!x || !y || x->Name != y->Name || x->Menge != y->Menge)
            return false;
    }
    return true;
}

// The stream holds each manual title twice, among the groups and in the
// list of manual titles. The list takes the groups' object again: the next
// generation keeps the manual titles by that list, and the copy would bring
// back an older state of what the roofer typed into the title.
void verknuepfeManuelleTitel(TProjekt& p)
{
    if (!p.Positionsgruppen || !p.AllgemeinePositionen)
        return;
    // The groups already given to a title. Two equal titles in the list thus get two different
    // groups and not the same one twice.
    std::set<const TQivPersistent*> vergeben;
    for (int i = 0; i < p.AllgemeinePositionen->Count(); ++i) {
        TQivPersistent* kopie = p.AllgemeinePositionen->Items(i);
        for (int g = 0; kopie && g < p.Positionsgruppen->Count(); ++g) {
            TQivPersistent* gruppe = p.Positionsgruppen->Items(g);
            if (!gruppe || gruppe == kopie || vergeben.count(gruppe) || !gleicherTitel(*gruppe, *kopie))
                continue;
            vergeben.insert(gruppe);
            // `Extract` takes the copy out without freeing it, and the group goes to the same
            // place `i`, so the order stays and the outer loop can go on. The copy is freed last,
            // and the `break` keeps the inner loop from using it again.
            p.AllgemeinePositionen->Extract(kopie);
            p.AllgemeinePositionen->Insert(i, gruppe);
            delete kopie;
            break;
        }
    }
}

// `GetCADObjekt` is called for its effect, the link between position and drawing; its result is
// not used. This runs once after the numbering lists are read and again after the gutter runs are
// rebuilt, since there are no runs to find before.
void verknuepfePositionen(TProjekt& p)
{
    for (int g = 0; g < p.Positionsgruppen->Count(); ++g)
        if (TQivPersistent* gruppe = p.Positionsgruppen->Items(g))
            for (int i = 0; i < gruppe->Count(); ++i)
                if (auto* position = dynamic_cast<TVubPosition*>(gruppe->Items(i)))
                    position->GetCADObjekt();
}

// A file written before the mark: an LV priced from gutter runs says the
// project had them, when the take-off is by CAD and no gutter was entered
// by hand.
bool lvMitRinnen(TProjekt& p)
{
    if (p.Massenermittlungsart != 0)
        return false;
    const TCADBase* manuell = p.GetNummerierungsliste(1);
    for (int i = 0; i < manuell->Count(); ++i)
        if (auto* k = dynamic_cast<const TKante*>(manuell->Items(i)); k && k->GetKantentyp() == ktDachrinne)
            return false;
    for (int g = 0; g < p.Positionsgruppen->Count(); ++g)
        if (const TQivPersistent* gruppe = p.Positionsgruppen->Items(g))
            for (int i = 0; i < gruppe->Count(); ++i)
                if (const auto* position = dynamic_cast<const TVubPosition*>(gruppe->Items(i))) {
                    const TMengenTyp& typ = position->MengenTyp;
                    if (typ.HauptTyp == htEntwaesserungsPunkte
                        || (typ.HauptTyp == htDachkanten && typ.UnterTyp == ktDachrinne))
                        return true;
                }
    return false;
}

// The record of the project level; the current-project global points to p.
void leseFelder(TQivWriteReader& reader, TProjekt& p)
{
    // The base part stands first in the record, as `Save` writes it, and the version that decides
    // the later steps is asked for only after it.
    p.TCADBase::Load(reader);
    const quint8 v = p.GetClassVersion(TProjekt::StaticClass);

    LeereRegistrierteScriptWerte();
    // Down to the coordinate system nothing is read. This is view state that the record does not
    // hold, set afresh so that nothing of an earlier state stays.
    p.AktiveAnsicht = -1;
    p.CacheAlpha = p.CacheBeta = p.CacheGamma = -999;
    p.CacheMin = p.CacheMax = RPunkt();
    p.CacheZoomfaktor = -999.0;
    p.CacheDrawFaktor = 0.0;
    p.CacheRect = QRect();
    p.SichtbareKanten = std::make_unique<TCADBase>();
    p.DetailKanten = std::make_unique<TCADBase>();
    p.VerdeckteKanten = std::make_unique<TCADBase>();
    p.ViewPolygone = std::make_unique<TCADBase>();
    p.Markierte = std::make_unique<TCADBase>();
    p.Koordinatensystem = std::make_unique<TKoordinatensystem>();
    p.Koordinatensystem->AchsenAnzeigen = true;
    p.Koordinatensystem->RasterAnzeigen = false;

    p.Name = p.Bauherr = p.Briefanrede = p.Infotext = QString();
    if (v >= 1) {
        p.Name = reader.ReadString();
        // Texts that have no field are still read and dropped, or everything behind them would be
        // read from the wrong place.
        if (v < 14) {
            p.Bauherr = reader.ReadString();
            reader.ReadString();
        } else if (v < 28) {
            // Read one by one into variables, because C++ leaves open which operand of `+` is
            // evaluated first. "A", "B", "C" become "A", a line break and "BC".
            const QString s1 = reader.ReadString();
            const QString s2 = reader.ReadString();
            const QString s3 = reader.ReadString();
            p.Bauherr = s1 + QStringLiteral("\r\n") + s2 + s3;
            reader.ReadString();
        } else {
            p.Bauherr = reader.ReadString();
            p.Briefanrede = reader.ReadString();
        }
        p.Infotext = reader.ReadString();
    }
    p.Schnittkanten = std::make_unique<TCADBase>();
    p.TypKanten = std::make_unique<TKantenListe>();
    p.TypPunkte = std::make_unique<TDachpunktListe>();
    p.NeuePunkte = nichtBesitzend();

    p.Hilfspunkte = v > 2 ? leseContainer(reader, p) : std::make_unique<TCADBase>();
    p.SchneideModus = v > 3 ? reader.ReadByte() : 0;
    p.Zusatzzahl = v > 4 ? reader.ReadInteger() : 0;
    // Versions 6 and 7 hold the layers as names before the chosen variants, later ones as
    // containers behind them; hence the two places.
    const bool schichtnamen = v == 6 || v == 7;
    if (schichtnamen) {
        p.AbrissSchichten = leseSchichtnamen(reader, Translate(QStringLiteral("Abriß")), false);
        p.NeueindeckungSchichten = leseSchichtnamen(reader, QString(), true);
    }
    p.GewaehlteVarianten.Clear();
    if (v > 6)
        p.GewaehlteVarianten.Load(reader);
    if (!schichtnamen) {
        p.AbrissSchichten = v > 7 ? leseContainer(reader, p) : std::make_unique<TCADBase>();
        p.NeueindeckungSchichten = v > 7 ? leseContainer(reader, p) : std::make_unique<TCADBase>();
    }
    p.Positionsgruppen = v > 8 ? leseVubContainer(reader, p) : NewVubContainer();
    p.Leistungsauswahl = v > 9 ? leseVubContainer(reader, p) : NewVubContainer();
    p.AllgemeinePositionen = v > 10 ? leseVubContainer(reader, p) : NewVubContainer();
    // Needs both the groups and the manual titles, and goes before the positions are linked, so
    // that the links are made on the objects that stay.
    verknuepfeManuelleTitel(p);
    if (v > 11) {
        p.Windlastzone = reader.ReadInteger();
        p.Schneelastzone = reader.ReadInteger();
        p.HoeheUeberNN = reader.ReadInteger();
        p.GebaeudeHoehe = reader.ReadDouble();
        p.Zusatzmass1 = reader.ReadDouble();
        p.Zusatzmass2 = reader.ReadDouble();
        p.GebaeudeHoeheAutomatisch = reader.ReadBoolean();
        p.Zusatzschalter1 = reader.ReadBoolean();
        p.Zusatzschalter2 = reader.ReadBoolean();
        p.Baustellenanschrift = reader.ReadStringOrPacked();
    } else {
        p.Windlastzone = p.Schneelastzone = p.HoeheUeberNN = 0;
        p.GebaeudeHoehe = p.Zusatzmass1 = p.Zusatzmass2 = 0.0;
        p.GebaeudeHoeheAutomatisch = p.Zusatzschalter1 = p.Zusatzschalter2 = true;
        p.Baustellenanschrift.clear();
    }
    // Runs may hold user points: they leave the runs before those points go.
    p.LoescheRinnen();
    p.Rinnenpunkte = v > 12 ? leseContainer(reader, p) : std::make_unique<TCADBase>();
    // The mark is taken off once it is read. If it stayed, the next `Save` would write it again
    // even when the project has no runs any more.
    const bool rinnenMarke = p.Rinnenpunkte->Zusatzdaten == RinnenMarke;
    if (rinnenMarke)
        p.Rinnenpunkte->Zusatzdaten.clear();
    p.Rinnen = std::make_unique<TCADBase>();
    p.Rinnenfuehrungen = std::make_unique<TCADBase>();
    p.OffeneEntwaesserungsflaechen = nichtBesitzend();
    p.UeberdeckteFlaechen = nichtBesitzend();
    p.Entwaesserungsflaechen = std::make_unique<TCADBase>();
    p.Schluesselwerte.Clear();
    if (v > 14)
        p.Schluesselwerte.Load(reader);
    p.Regeldachneigung = v > 15 ? reader.ReadBoolean() : true;
    p.Hilfslinien = v > 16 ? leseContainer(reader, p) : std::make_unique<TCADBase>();
    p.ReservierterSchalter = false;
    // The stored value is read only to get past it; the field stays false.
    if (v > 17)
        reader.ReadBoolean();
    p.Projektnummer = v > 18 ? reader.ReadString() : QString();
    AktuellesProjekt = &p;
    p.Nummerierungslisten = v > 19 ? leseContainer(reader, p) : std::make_unique<TCADBase>();
    // The manual edges stored their areas as indexes into the list just read.
    LoeseManuelleKantenAuf(p);

    verknuepfePositionen(p);
    p.LVTitel = NewVubContainer();
    p.BuildLVTitel();

    p.Eindeckrahmenmaterial = v > 20 ? reader.ReadString() : QStringLiteral("Titanzink");
    p.IsNeubau = v > 21 ? reader.ReadBoolean() : false;
    p.ManuelleKantentypen = v > 22 ? leseContainer(reader, p) : std::make_unique<TCADBase>();
    p.GetNummerierungsliste(4);

    // Done before the buildings are cut, for their areas and for the originals kept beside them.
    for (int i = 0; i < p.Count(); ++i)
        if (auto* d = dynamic_cast<TDach*>(p.Child(i))) {
            ohneAltenKantentyp(*d);
            ohneAltenKantentyp(*d->OriginalFlaechen);
        }
    // Only in mode 0 are the buildings cut again after reading.
    if (p.SchneideModus == 0)
        p.Verschneiden();
    // `Save` leaves the fixed windows out of the record; the clean-up brings back those that the
    // buildings hold for their rooms.
    p.CleanupDachfenster();

    p.Massenermittlungsart = v > 23 ? reader.ReadByte() : 0;
    p.Entwaesserungsplanung = v > 24 ? reader.ReadByte() : EntwaesserungsplanungVorgabe;
    p.Ansichten = v > 25 ? leseContainer(reader, p) : std::make_unique<TCADBase>();
    p.Fensterplaner = v > 26 ? reader.ReadByte() : 0;
    p.GueltigBis = v > 28 ? reader.ReadExtended() : DatumAlsTage(ProjektUmgebung().Heute) + 30.0;
    for (qint32& z : p.Zusatzzahlen)
        z = v > 29 ? reader.ReadInteger() : 0;
    // A flag tells whether an object follows; without one the list stays null, unlike the
    // containers above.
    p.ManuelleMassen.reset();
    if (v > 30 && reader.ReadBoolean())
        p.ManuelleMassen = LeseObjekt<TManuelleMassenList>(reader, p);
    leseWindsogoptionen(reader, p, v);
    leseTexte(reader, p, KundeUndLieferung, v > 36);
    leseTexte(reader, p, Vornamen, v > 37);
    p.Betreff = v > 38 ? reader.ReadString() : QString();
    p.Vorgangsart = v > 39 ? reader.ReadString() : QString();
    p.Belegart = v > 39 ? reader.ReadString() : QString();
    p.Historie.reset();
    if (v > 39)
        p.Historie = LeseObjekt<THistoryList>(reader, p);
    if (!p.Historie)
        p.Historie = std::make_unique<THistoryList>();
    p.Erfassungsdatum = v > 39 ? reader.ReadString() : QString();
    p.Auftragswert = v > 39 ? reader.ReadString() : QString();
    leseTexte(reader, p, Architekt, v > 40);
    p.XMLAnhang1 = v > 41 ? reader.ReadString() : QString();
    p.XMLAnhang2 = v > 42 ? reader.ReadString() : QString();
    for (auto feld : Entwaesserungswerte)
        p.*feld = v > 43 ? reader.ReadDouble() : 0.0;
    p.Gelaendekategorie = v > 43 ? reader.ReadInteger() : 0;
    leseRinnendimensionierung(reader, p, v);

    TDachortAliasZuordnung* aliase = p.GetDachortAliase();
    // Cleared first, so a record up to version 45 leaves the project without aliases.
    aliase->Clear();
    if (v > 45) {
        // Three strings of at least four bytes each.
        const qint32 m = reader.ReadCount(12, QStringLiteral("TProjekt.Dachortaliase"));
        for (qint32 i = 0; i < m; ++i) {
            const QString term = reader.ReadString();
            const QString alias = reader.ReadString();
            const QString plural = reader.ReadString();
            aliase->SetAlias(term, alias, plural);
        }
        MergeProjektAliaseInVorrat(*aliase);
    }

    // The runs it was saved with, and the LV's positions find theirs again.
    if (p.RinnenAktiv() && p.Count() > 0 && (rinnenMarke || lvMitRinnen(p))) {
        // Last of all, because the runs depend on the buildings, the hand-set points and the
        // dimensioning read above.
        p.RebuildRinnen();
        verknuepfePositionen(p);
    }
}

} // namespace

void TProjekt::Load(TQivWriteReader& reader)
{
    // On success the global stays on this project; only an exception puts the earlier one back.
    TProjekt* vorher = AktuellesProjekt;
    AktuellesProjekt = this;
    try {
        leseFelder(reader, *this);
    } catch (...) {
        // The half-built project is freed by the reader; the previous one is untouched.
        AktuellesProjekt = vorher;
        throw;
    }
}

void TProjekt::Save(TQivWriteReader& writer)
{
    // The links as the model is now, also for what moved since the last cut.
    PositionenVerknuepfen();
    // Lives to the end of the function, so an exception in a later write still returns the
    // windows.
    FixierteFensterAuszug fenster(*this);
    TDachortAliasZuordnung aliase;
    // The aliases are collected before anything is written, because their number decides the class
    // version, and the reader looks for the alias block only above version 45.
    BuildProjektAliasTable(aliase);
    SetClassVersion(StaticClass, aliase.Count() > 0 ? ProjektVersionMitAliasen : ProjektVersionOhneAliase);
    if (SchneideModus == 1)
        for (int i = 0; i < Count(); ++i)
            if (auto* dach = dynamic_cast<TDach*>(Child(i)))
                dach->SaveOriginalFlaechen();

    // Pairs with `TCADBase::Load`; from here on each write has its counterpart at the same place
    // in `leseFelder`.
    inherited::Save(writer);
    writer.WriteString(Name);
    writer.WriteString(Bauherr);
    writer.WriteString(Briefanrede);
    writer.WriteString(Infotext);
    writer.WriteObject(Hilfspunkte.get());
    writer.WriteByte(SchneideModus);
    writer.WriteInteger(Zusatzzahl);
    GewaehlteVarianten.Save(writer);
    writer.WriteObject(AbrissSchichten.get());
    writer.WriteObject(NeueindeckungSchichten.get());
    writer.WriteObject(Positionsgruppen.get());
    writer.WriteObject(Leistungsauswahl.get());
    writer.WriteObject(AllgemeinePositionen.get());
    writer.WriteInteger(Windlastzone);
    writer.WriteInteger(Schneelastzone);
    writer.WriteInteger(HoeheUeberNN);
    writer.WriteDouble(GebaeudeHoehe);
    writer.WriteDouble(Zusatzmass1);
    writer.WriteDouble(Zusatzmass2);
    writer.WriteBoolean(GebaeudeHoeheAutomatisch);
    writer.WriteBoolean(Zusatzschalter1);
    writer.WriteBoolean(Zusatzschalter2);
    writer.WritePackedString(Baustellenanschrift);
    {
        // The mark is set only while the points are written; the end of the block puts the
        // attached bytes back. Without runs the bytes go out as they are.
        const bool mitRinnen = Rinnen && Rinnen->Count() > 0;
        const ScopedChange<QByteArray> marke(Rinnenpunkte->Zusatzdaten,
                                             mitRinnen ? RinnenMarke : Rinnenpunkte->Zusatzdaten);
        writer.WriteObject(Rinnenpunkte.get());
    }
    Schluesselwerte.Save(writer);
    writer.WriteBoolean(Regeldachneigung);
    writer.WriteObject(Hilfslinien.get());
    writer.WriteBoolean(ReservierterSchalter);
    writer.WriteString(Projektnummer);
    writer.WriteObject(Nummerierungslisten.get());

    // The windows return as soon as the numbering lists are out, ahead of the fields that remain.
    // Afterwards the guard holds nothing and its destructor has nothing to do.
    fenster.ZurueckLegen();
    writer.WriteString(Eindeckrahmenmaterial);
    writer.WriteBoolean(IsNeubau);
    writer.WriteObject(ManuelleKantentypen.get());
    writer.WriteByte(Massenermittlungsart);
    writer.WriteByte(Entwaesserungsplanung);
    writer.WriteObject(Ansichten.get());
    writer.WriteByte(Fensterplaner);
    writer.WriteExtended(GueltigBis);
    for (qint32 z : Zusatzzahlen)
        writer.WriteInteger(z);
    // The flag goes first, as the reader takes an object only after a true one.
    writer.WriteBoolean(ManuelleMassen != nullptr);
    if (ManuelleMassen)
        writer.WriteObject(ManuelleMassen.get());
    // A block that is set goes out in its full length, which the reader expects from version 36
    // on.
    writer.WriteBoolean(Windsogoptionen.IstGesetzt());
    if (Windsogoptionen.IstGesetzt())
        writer.WriteBuffer(Windsogoptionen.Daten.data(), TWindsogoptionen::Groesse);
    schreibeTexte(writer, *this, KundeUndLieferung);
    schreibeTexte(writer, *this, Vornamen);
    writer.WriteString(Betreff);
    writer.WriteString(Vorgangsart);
    writer.WriteString(Belegart);
    writer.WriteObject(Historie.get());
    writer.WriteString(Erfassungsdatum);
    writer.WriteString(Auftragswert);
    schreibeTexte(writer, *this, Architekt);
    writer.WriteString(XMLAnhang1);
    writer.WriteString(XMLAnhang2);
    for (auto feld : Entwaesserungswerte)
        writer.WriteDouble(this->*feld);
    writer.WriteInteger(Gelaendekategorie);
    writer.WriteBoolean(Aktiv);
    writer.WriteInteger(Nennmass);
    writer.WriteInteger(halbrund);
    writer.WriteInteger(qint32(Rinnendimensionierung.size()));
    for (const TRinnenDimTraufe& t : Rinnendimensionierung) {
        writer.WriteString(t.Schluessel);
        writer.WriteInteger(t.Nennmass);
        writer.WriteInteger(t.halbrund);
        writer.WriteDouble(t.Laenge);
        writer.WriteInteger(t.Ecken);
        writer.WriteDouble(t.Grundflaeche);
        writer.WriteDouble(t.Dachflaeche);
        writer.WriteBoolean(t.NeuZuBerechnen);
    }
    // Without aliases not even a zero count is written; the class version set above tells the
    // reader that nothing follows.
    if (aliase.Count() > 0) {
        writer.WriteInteger(aliase.Count());
        for (int i = 0; i < aliase.Count(); ++i) {
            writer.WriteString(aliase.GetDachort(i));
            writer.WriteString(aliase.GetAlias(i));
            writer.WriteString(aliase.GetPlural(i));
        }
    }
}

std::unique_ptr<TProjekt> LeseProjekt(TQivWriteReader& reader)
{
    TProjekt* vorher = AktuellesProjekt;
    // Read errors are raised as exceptions for this call only; the reader's earlier setting comes
    // back on leaving.
    const ScopedChange<bool> strikt(reader.RaiseErrors, true);
    std::unique_ptr<TQivPersistent> objekt;
    try {
        objekt.reset(reader.ReadObject());
    } catch (...) {
        // Needed beside the handler in `TProjekt::Load`, which covers only errors inside that
        // method; one raised after it would leave the global on a freed project.
        AktuellesProjekt = vorher;
        throw;
    }
    auto* projekt = dynamic_cast<TProjekt*>(objekt.get());
    if (!projekt) {
        // Whatever was read instead is freed before the earlier project becomes the current one
        // again.
        objekt.reset();
        AktuellesProjekt = vorher;
        throw EReadError(Translate(QStringLiteral("Die Daten enthalten kein Projekt.")));
    }
    // Ownership moves to the returned pointer; without the release two pointers would free the
    // same project. `AktuellesProjekt` stays on it.
    objekt.release();
    return std::unique_ptr<TProjekt>(projekt);
}

std::unique_ptr<TProjekt> LeseProjekt(const QByteArray& bytes)
{
    // `QBuffer` takes a pointer to an array that is not const; the copy has to live as long as the
    // buffer.
    QByteArray kopie = bytes;
    QBuffer puffer(&kopie);
    puffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&puffer, false);
    return LeseProjekt(reader);
}

QByteArray SchreibeProjekt(TProjekt& projekt)
{
    return ObjektStreamBytes(projekt);
}
