// The tile article of "Ziegel.pl2": its choice in the dialog and the tile
// and clamp data of a complete choice.
#include "flatroof/sdwindsogziegel.h"

#include "flatroof/sdwindsogziegelintern.h"

#include "datapool/vubLeistung.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPicture.h"
#include "datapool/vubVariants.h"
#include "flatroof/fdprotokollu.h"
#include "foundation/GuidCompat.h"
#include "foundation/Win1252.h"
#include "project/Windsogoptionen.h"

#include <QStringDecoder>
#include <cmath>

namespace {

const TGUID GuidZiegelArtikel = TextToGUID(QStringLiteral("{5B8E1288-52EF-4BA4-9D7F-B09999020F73}"));
const TGUID GuidNeigungsbereiche = TextToGUID(QStringLiteral("{36C9FE6F-BE51-4D6B-A503-73471E019132}"));
const TGUID GuidDecklaengen = TextToGUID(QStringLiteral("{CE027D60-DA81-4EFC-B8FC-564352D6945B}"));
const TGUID GuidKlammern = TextToGUID(QStringLiteral("{BC1B318D-095F-4D6B-9D2E-97D841A7443A}"));
const TGUID GuidFachregelklammer = TextToGUID(QStringLiteral("{6B671BC7-BE3C-46D0-B77E-C5B0C353E824}"));

// Null unless Ziegel.pl2 is active, so the article is not looked up in whatever other pool is
// loaded.
TVubLeistung* ZiegelArtikel() { return ZiegelPl2IstAktiv() ? FindLeistungByGUID(GuidZiegelArtikel) : nullptr; }

// Takes back the choice of this one list and leaves the others, unlike SWArtikelZuruecksetzen.
void Abwaehlen(TVubLeistung* l, const TVubVariantList* liste)
{
    if (TVubVariant* v = l->GetSelectedVariant(liste))
        l->ChosenVariants.removeAll(v);
}

// "Allowed" depends on the variants chosen at that moment, so the order of calls decides the
// result. Null when the list offers nothing.
TVubVariant* ErsteErlaubte(TVubLeistung* l, const TVubVariantList* liste)
{
    for (int i = 0; i < liste->Count(); ++i)
        if (auto* v = dynamic_cast<TVubVariant*>(liste->Items(i)); v && l->IsVariantAllowed(v))
            return v;
    return nullptr;
}

// An article without lists counts as complete.
bool JedeListeGewaehlt(const TVubLeistung* l)
{
    for (const TVubVariantList* liste : l->VariantLists)
        if (!l->GetSelectedVariant(liste))
            return false;
    return true;
}

// The pool raises on a combination number it does not have; here that is
// a number that cannot be set.
bool Einstellen(TVubLeistung* l, qint64 index)
{
    try {
        l->SetVariantenindex(index);
        return true;
    } catch (const std::exception&) {
        // Leaves no half-set combination behind after a failure.
        l->ResetVarianten();
        return false;
    }
}

// −1 is also the default of the Variantenindex members and stands for "no number".
qint64 Index(TVubLeistung* l)
{
    try {
        return l->GetVariantenindex();
    } catch (const std::exception&) {
        return -1;
    }
}

QString Feld(TVubLeistung* l, const QString& name) { return l->GetFeldwert(name, false, false, false); }

// Searches from the back, so with duplicate names the later entry wins.
QString LetzterWert(const std::vector<TSWFeld>& felder, const QString& name)
{
    for (auto it = felder.rbegin(); it != felder.rend(); ++it)
        if (it->Name == name)
            return it->Wert;
    return {};
}

} // namespace

// GetZiegelDaten reads entries 0 to 6 by position, so their order is fixed. The remaining fields
// are asked for by name, and those texts must match the ones used there and in LeseZiegel.
const QStringList SWZiegelFelder = {
    QStringLiteral("IF.Deckbreite min"),       QStringLiteral("IF.Deckbreite max"),
    QStringLiteral("IF.Decklänge min"),        QStringLiteral("$Decklänge max"),
    QStringLiteral("IF.Gewicht in KG"),        QStringLiteral("IF.Deckbreite OG links"),
    QStringLiteral("IF.Deckbreite OG rechts"), QStringLiteral("IF.Regeldachneigung gem. Fachreg."),
    QStringLiteral("if.w_kd"),                 QStringLiteral("if.Ziegellaenge"),
    QStringLiteral("if.Kopflaenge"),           QStringLiteral("IF.Lastaufnahme Klammer in KN"),
    QStringLiteral("IF.Freigabe"),
};

QString FeldWert(const TSWZiegel& z, const QString& name) { return LetzterWert(z.Felder, name); }
QString AuswahlWert(const TSWZiegel& z, const QString& name) { return LetzterWert(z.Auswahl, name); }

// Repairs texts whose UTF-8 bytes were read as Windows-1252: "LÃ¤nge" goes back to its bytes and
// decodes to "Länge". A correct "Länge" has the single byte E4 before "n", which is invalid UTF-8,
// so the text is kept. Plain ASCII comes out unchanged.
QString NachUTF8(const QString& text)
{
    const QByteArray bytes = ToWin1252(text);
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts only when its result is assigned to a QString, so hasError has to be
    // asked after this line.
    const QString utf8 = decoder(bytes);
    return decoder.hasError() ? text : utf8;
}

// Sets the combination on the shared article, reads its choices and fields, then tries every pitch
// range with the rest of the tile unchanged. It does not check that Ziegel.pl2 is active;
// GetZiegelDaten does so before calling.
void LeseZiegel(TSWZiegel& z, qint64 variantenindex)
{
    z = TSWZiegel();
    z.Variantenindex = variantenindex;
    TVubLeistung* l = FindLeistungByGUID(GuidZiegelArtikel);
    TVubVariantList* bereiche = GetVariantlistById(GuidNeigungsbereiche);
    TVubVariantList* laengen = GetVariantlistById(GuidDecklaengen);
    TVubVariantList* klammern = GetVariantlistById(GuidKlammern);
    if (!l || !bereiche || !laengen || !klammern) {
        z.Fehler = QStringLiteral("Basisartikel Ziegel oder eine seiner Variantenlisten fehlt in Ziegel.pl2");
        return;
    }
    z.Name = l->Name;
    SWArtikelZuruecksetzen(l);
    // Reading the number back proves that the pool really took this combination and not just a
    // part or a neighbour of it.
    if (!Einstellen(l, variantenindex) || l->ChosenVariants.size() < l->VariantLists.size() ||
        Index(l) != variantenindex) {
        z.Fehler = "Der Ziegel des Projekts (Variantenindex " + QString::number(variantenindex) +
                   ") lässt sich in dieser Ziegel.pl2 nicht einstellen";
        return;
    }
    for (const TVubVariantList* liste : l->VariantLists) {
        const TVubVariant* v = l->GetSelectedVariant(liste);
        z.Auswahl.push_back({liste->Name, v ? v->Name : QString()});
    }
    // Field values depend on the chosen variants, so they are read now, before the loop below
    // changes the choice.
    for (const QString& name : SWZiegelFelder)
        z.Felder.push_back({name, Feld(l, name)});
    // Set before the ranges are read: a range that cannot be completed does not make the tile
    // invalid.
    z.Ok = true;

    for (int i = 0; i < bereiche->Count(); ++i) {
        auto* r = dynamic_cast<TVubVariant*>(bereiche->Items(i));
        if (!r)
            continue;
        // Each pass starts from the tile's own combination, because the previous pass replaced its
        // range, clamp and length.
        SWArtikelZuruecksetzen(l);
        Einstellen(l, variantenindex);
        TVubVariant* klammer = l->GetSelectedVariant(klammern);
        // These three choices are dropped together, since an old clamp or length could otherwise
        // rule out the new range.
        Abwaehlen(l, klammern);
        Abwaehlen(l, laengen);
        Abwaehlen(l, bereiche);
        if (!l->IsVariantAllowed(r))
            continue;
        l->SelectVariant(r);
        // The tile's own clamp is kept where the range allows it; only otherwise does the first
        // allowed clamp step in. The length is chosen after it and so has to suit that clamp.
        TVubVariant* k = klammer && l->IsVariantAllowed(klammer) ? klammer : ErsteErlaubte(l, klammern);
        l->SelectVariant(k);
        l->SelectVariant(ErsteErlaubte(l, laengen));
        // Choosing in a list before the clamps' drops the clamp chosen first.
        if (k && !l->ChosenVariants.contains(k))
            l->SelectVariant(k);
        TSWNeigungsbereich n;
        n.Name = r->Name;
        // Only a complete choice has a clamp, a length and a number to read. Otherwise the texts
        // stay empty, the index stays −1 and DecklaengeMax becomes 0.
        if (JedeListeGewaehlt(l)) {
            n.Klammer = l->GetSelectedVariant(klammern)->Name;
            n.DecklaengeMaxText = l->GetSelectedVariant(laengen)->Name;
            n.Variantenindex = Index(l);
        }
        n.DecklaengeMax = ZahlAusText(n.DecklaengeMaxText);
        // Read under the range just chosen, so these values can differ from those in z.Felder. An
        // empty or unreadable field gives 0.
        n.DecklaengeMin = ZahlAusText(Feld(l, QStringLiteral("IF.Decklänge min")));
        n.wkd = ZahlAusText(Feld(l, QStringLiteral("if.w_kd")));
        n.Ziegellaenge = ZahlAusText(Feld(l, QStringLiteral("if.Ziegellaenge")));
        n.Kopflaenge = ZahlAusText(Feld(l, QStringLiteral("if.Kopflaenge")));
        n.Gewicht = ZahlAusText(Feld(l, QStringLiteral("IF.Gewicht in KG")));
        z.Neigungsbereiche.push_back(n);
    }
    // The pool keeps the tile's own choice.
    SWArtikelZuruecksetzen(l);
    Einstellen(l, variantenindex);
}

// Replays the wishes in Listen from the first list to the last, each judged against the choices
// before it. A change in an early list can therefore shrink the offers of later ones and drop
// wishes that no longer fit. Without an active Ziegel.pl2 the lists stay as they are and only the
// results are cleared.
void AktualisiereAuswahl(TSWAuswahl& a)
{
    a.Vollstaendig = false;
    a.Variantenindex = -1;
    a.Fachregelklammer = false;
    TVubLeistung* l = ZiegelArtikel();
    if (!l)
        return;
    SWArtikelZuruecksetzen(l);
    // Entries and article lists are matched by position, so a different count means starting over
    // with empty wishes.
    if (a.Listen.size() != size_t(l->VariantLists.size())) {
        a.Listen.clear();
        for (const TVubVariantList* liste : l->VariantLists)
            a.Listen.push_back({liste->Name, {}, {}});
    }
    bool alle = true;
    for (qsizetype j = 0; j < l->VariantLists.size(); ++j) {
        const TVubVariantList* liste = l->VariantLists[j];
        TSWListe& eintrag = a.Listen[size_t(j)];
        eintrag.Werte.clear();
        TVubVariant* gewaehlt = nullptr;
        TVubVariant* einzige = nullptr;
        int erlaubt = 0;
        for (int i = 0; i < liste->Count(); ++i) {
            auto* v = dynamic_cast<TVubVariant*>(liste->Items(i));
            if (!v || !l->IsVariantAllowed(v))
                continue;
            eintrag.Werte.append(v->Name);
            ++erlaubt;
            einzige = v;
            // Wishes are held as names; if several allowed variants share the name, the first one
            // counts.
            if (!gewaehlt && v->Name == eintrag.Wahl)
                gewaehlt = v;
        }
        // A list with a single option needs no decision. With the wish "B", the offer A, B keeps
        // B, the offer C alone selects C, and the offer A, C clears the wish and leaves the choice
        // incomplete.
        if (!gewaehlt && erlaubt == 1)
            gewaehlt = einzige;
        if (gewaehlt) {
            l->SelectVariant(gewaehlt);
            eintrag.Wahl = gewaehlt->Name;
        } else {
            eintrag.Wahl.clear();
            alle = false;
        }
    }
    a.Vollstaendig = alle;
    if (alle) {
        a.Variantenindex = Index(l);
        const TVubVariant* klammer = l->GetSelectedVariant(GetVariantlistById(GuidKlammern));
        a.Fachregelklammer = klammer && klammer->GUID == GuidFachregelklammer;
    }
}

// The update rebuilds the entries with their current offers, so lists with one option are already
// chosen afterwards. Without an active pool Listen remains empty.
void LeereAuswahl(TSWAuswahl& a)
{
    a.Listen.clear();
    AktualisiereAuswahl(a);
}

// Turns a combination number into names: the number is set on the article, the chosen names are
// copied into Listen, and the update derives everything else from them.
void SetzeAuswahl(TSWAuswahl& a, qint64 variantenindex)
{
    LeereAuswahl(a);
    TVubLeistung* l = ZiegelArtikel();
    if (!l)
        return;
    SWArtikelZuruecksetzen(l);
    // A number that is refused, incomplete or read back differently ends in an empty choice, not a
    // partial one. The size test also protects the indexing of Listen below.
    if (!Einstellen(l, variantenindex) || !JedeListeGewaehlt(l) || Index(l) != variantenindex ||
        a.Listen.size() != size_t(l->VariantLists.size())) {
        LeereAuswahl(a);
        return;
    }
    for (qsizetype j = 0; j < l->VariantLists.size(); ++j)
        a.Listen[size_t(j)].Wahl = l->GetSelectedVariant(l->VariantLists[j])->Name;
    AktualisiereAuswahl(a);
}

// The value is only a wish until the update has tested it; one that is not allowed is cleared or
// replaced by the only option left.
void WaehleWert(TSWAuswahl& a, const QString& listName, const QString& wert)
{
    for (TSWListe& liste : a.Listen)
        if (liste.Name == listName)
            liste.Wahl = wert;
    AktualisiereAuswahl(a);
}

// Ok is set at the very end, so each early return leaves it false with a reason in Fehler. After
// the last two checks d is already filled except for Ok.
void GetZiegelDaten(TSWZiegelDaten& d, const TSWAuswahl& a, qint32 klammergruppe, const TWindsogoptionen* optionen)
{
    d = TSWZiegelDaten();
    if (!ZiegelPl2IstAktiv()) {
        d.Fehler = QStringLiteral("Ziegel.pl2 ist nicht geladen");
        return;
    }
    if (!a.Vollstaendig) {
        d.Fehler = QStringLiteral("Bitte Ziegel wählen");
        return;
    }
    LeseZiegel(d.Ziegel, a.Variantenindex);
    if (!d.Ziegel.Ok) {
        d.Fehler = d.Ziegel.Fehler;
        return;
    }
    const TSWZiegel& z = d.Ziegel;
    d.Bezeichnung = (AuswahlWert(z, QStringLiteral("Hersteller")) + " " +
                     AuswahlWert(z, QStringLiteral("Modellzuordnung")))
                        .trimmed();
    if (const QString format = AuswahlWert(z, QStringLiteral("Format")); !format.isEmpty())
        d.Bezeichnung += " " + format;
    // The project's stored texts apply only while the chosen tile is the project's own; any other
    // choice takes its dimensions from the pool.
    d.AusProjekt = optionen && optionen->IstGesetzt() &&
                   optionen->Int64(TWindsogoptionen::wsoEindeckungAbsIdx) == a.Variantenindex;
    if (d.AusProjekt) {
        const TWindsogoptionen& o = *optionen;
        d.DeckbreiteMinText = NachUTF8(o.Lies(TWindsogoptionen::wsoDeckbreiteMin));
        d.DeckbreiteMaxText = NachUTF8(o.Lies(TWindsogoptionen::wsoDeckbreiteMax));
        d.DecklaengeMinText = NachUTF8(o.Lies(TWindsogoptionen::wsoDecklaengeMin));
        d.DecklaengeMaxText = NachUTF8(o.Lies(TWindsogoptionen::wsoDecklaengeMax));
        d.GewichtText = NachUTF8(o.Lies(TWindsogoptionen::wsoGewicht));
        d.DeckbreiteOrtgangLinksText = NachUTF8(o.Lies(TWindsogoptionen::wsoDBOGLinks));
        d.DeckbreiteOrtgangRechtsText = NachUTF8(o.Lies(TWindsogoptionen::wsoDBOGRechts));
        d.DeckbreiteText = NachUTF8(o.Lies(TWindsogoptionen::wsoUserDeckbreite));
    } else {
        d.DeckbreiteMinText = FeldWert(z, SWZiegelFelder[0]);
        d.DeckbreiteMaxText = FeldWert(z, SWZiegelFelder[1]);
        d.DecklaengeMinText = FeldWert(z, SWZiegelFelder[2]);
        d.DecklaengeMaxText = FeldWert(z, SWZiegelFelder[3]);
        d.GewichtText = FeldWert(z, SWZiegelFelder[4]);
        d.DeckbreiteOrtgangLinksText = FeldWert(z, SWZiegelFelder[5]);
        d.DeckbreiteOrtgangRechtsText = FeldWert(z, SWZiegelFelder[6]);
        // Without a project width the middle of the limits is used, rounded to three decimals: 0.2
        // and 0.2333 give 0.21665 and thus 0.217.
        const double mitte = (ZahlAusText(d.DeckbreiteMinText) + ZahlAusText(d.DeckbreiteMaxText)) / 2;
        d.DeckbreiteText = FDFloatToStr(std::nearbyint(mitte * 1000) / 1000, 3);
    }
    // The numbers are parsed from the texts, so both sources share one path and the value agrees
    // with the text beside it.
    d.Deckbreite = ZahlAusText(d.DeckbreiteText);
    d.DeckbreiteOrtgangLinks = ZahlAusText(d.DeckbreiteOrtgangLinksText);
    d.DeckbreiteOrtgangRechts = ZahlAusText(d.DeckbreiteOrtgangRechtsText);
    d.Gewicht = ZahlAusText(d.GewichtText);
    d.Klammerbezeichnung = AuswahlWert(z, QStringLiteral("Klammerbezeichnung"));
    d.Fachregelklammer = a.Fachregelklammer;
    if (d.Fachregelklammer) {
        // A group outside 1 to 3 becomes 1, and the corrected number is what d reports: group 5
        // gives group 1 and 0.125 kN. For other clamps Klammergruppe stays 0.
        d.Klammergruppe = klammergruppe >= 1 && klammergruppe <= 3 ? klammergruppe : 1;
        d.Haltekraft = StandardklammerHaltekraft(d.Klammergruppe);
    } else {
        d.Haltekraft = ZahlAusText(FeldWert(z, QStringLiteral("IF.Lastaufnahme Klammer in KN")));
        // Only "nein", in any case, withdraws the release; an empty field leaves it true. Ok does
        // not depend on it.
        d.Freigabe = FeldWert(z, QStringLiteral("IF.Freigabe")).toLower() != QStringLiteral("nein");
    }
    // Since ZahlAusText gives 0 for missing or unreadable text, this test catches those as well as
    // a stored zero or negative width.
    if (!(d.Deckbreite > 0)) {
        d.Fehler = QStringLiteral("der gewählte Ziegel hat keine Deckbreite");
        return;
    }
    if (!(d.Haltekraft > 0)) {
        d.Fehler = QStringLiteral("für die gewählte Klammer ist keine Haltekraft hinterlegt");
        return;
    }
    d.Ok = true;
}
