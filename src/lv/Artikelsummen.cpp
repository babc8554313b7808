/*
 * Shows and edits the article totals of a project and writes them back into its calculation lines.
 * A TArtikelItem holds the edited totals, its Summe values serve as the old state, and its
 * children are the lines behind it. Zusatzwert marks where the price comes from: 1 for the stored
 * price, 2 for one typed in or brought by a price enquiry. ArtikelsummenUebernehmen comes last: it
 * stores the prices marked 2, spreads the edits over the lines in proportion and recalculates the
 * positions before the titles.
 */
#include "lv/Artikelsummen.h"

#include "datapool/vubKalkTypes.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/platformShell.h"
#include "project/Projekt.h"
#include "trade/Anfragehilfen.h"
#include "trade/Verwendung.h"

#include <QRegularExpression>
#include <cmath>
#include <set>
#include <tuple>

namespace {

// Prices closer to 0 than this count as none: they are shown as "auf Anfrage", not stored, and not
// taken as the answer to an enquiry.
constexpr double kPreisNull = 1e-4;

bool IstNull(double wert)
{
    return std::fabs(wert) < kPreisNull;
}

int Vorzeichen(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Ignores case and compares by character code, not by the rules of a language, so "Ä" comes after
// "z".
int TextVergleich(const QString& a, const QString& b)
{
    const int r = a.toLower().compare(b.toLower());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Without a price store no article has a stored price.
bool HatGespeichertenPreis(const TArtikelItem& item)
{
    return GespeichertePreise && GespeichertePreise->Find(quint32(item.SourceID));
}

} // namespace

std::function<void(const std::vector<TArtikelItem*>& artikel)> PreisanfrageHook;

// The quantity shown comes from Materialmenge without decimals, whereas ArtikelVergleich uses the
// plain Menge, so rows with the same text can still have an order.
QString ArtikelSpaltenText(const TArtikelItem& item, int spalte)
{
    switch (spalte) {
    case asMenge: return Format(QStringLiteral("%.0f"), {Materialmenge(item)});
    case asEinheit: return item.Mengeneinheit;
    case asArtikelnummer: return item.Artikelnummer;
    case asBezeichnung: return item.Name;
    case asPreiseinheit: return Format(QStringLiteral("%.0f"), {item.Preisbasis});
    case asPreis:
        return IstNull(item.Preis) ? QStringLiteral("auf Anfrage") : Format(QStringLiteral("%.3f"), {item.Preis});
    case asVerschnitt: return Format(QStringLiteral("%.3f"), {item.Verschnit});
    case asID: return QString::number(quint32(item.SourceID));
    default: return QString();
    }
}

// Columns without a rule of their own, asID among them, compare as equal.
int ArtikelVergleich(const TArtikelItem& a, const TArtikelItem& b, int spalte)
{
    switch (spalte) {
    case asMenge: return Vorzeichen(a.Menge, b.Menge);
    case asPreiseinheit: return Vorzeichen(a.Preisbasis, b.Preisbasis);
    case asPreis: return Vorzeichen(a.Preis, b.Preis);
    case asVerschnitt: return Vorzeichen(a.Verschnit, b.Verschnit);
    case asEinheit: return TextVergleich(a.Mengeneinheit, b.Mengeneinheit);
    case asArtikelnummer: return TextVergleich(a.Artikelnummer, b.Artikelnummer);
    case asBezeichnung: return TextVergleich(a.Name, b.Name);
    default: return 0;
    }
}

// Depends on the order of the column constants: one inserted between asMenge and asVerschnitt
// becomes editable.
bool ArtikelSpalteEditierbar(int spalte)
{
    return spalte >= asMenge && spalte <= asVerschnitt;
}

// Changes the item alone; the lines behind it follow in ArtikelsummenUebernehmen.
void ArtikelNeuerText(TArtikelItem& item, int spalte, const QString& text)
{
    switch (spalte) {
    case asMenge: item.Menge = StrToFloatAny(text); break;
    case asEinheit: item.Mengeneinheit = text; break;
    case asArtikelnummer: item.Artikelnummer = text; break;
    case asBezeichnung: item.Name = text; break;
    case asPreiseinheit: item.Preisbasis = StrToFloatAny(text); break;
    case asPreis:
        item.Preis = StrToFloatAny(text);
        // Without this mark ArtikelsummenUebernehmen would not store the typed price.
        item.Zusatzwert = 2;
        break;
    case asVerschnitt:
        item.Verschnit = StrToFloatAny(text);
        // The quantity includes the waste, so the old waste is taken out and the new one put in:
        // 110 at 10 % is 100 net and becomes 120 at 20 %. Starting from SummeMenge keeps repeated
        // edits of the waste from piling up.
        item.Menge = (1 + item.Verschnit / 100) * item.SummeMenge / (1 + item.SummeVerschnitt / 100);
        break;
    default: break;
    }
}

// One picture for each third that ArtikelLampeKlick tells apart. The middle one depends on whether
// a price is stored, and Zusatzwert then swaps one of the three: 2 with a stored price gives 0, 2,
// 5.
std::array<int, 3> ArtikelLampenBilder(const TArtikelItem& item)
{
    std::array<int, 3> bilder{0, HatGespeichertenPreis(item) ? 2 : 6, 4};
    switch (item.Zusatzwert) {
    case 0: bilder[0] = 1; break;
    case 1: bilder[1] = 3; break;
    case 2: bilder[2] = 5; break;
    default: break;
    }
    return bilder;
}

// At a width of 60, up to 20 sets 0, from 21 to 40 sets 1 and beyond 40 sets 2. The middle does
// nothing without a stored price. Only the mark changes, not the price.
void ArtikelLampeKlick(TArtikelItem& item, int abstand, int breite)
{
    const int drittel = breite / 3;
    if (abstand <= drittel)
        item.Zusatzwert = 0;
    else if (abstand > 2 * drittel)
        item.Zusatzwert = 2;
    else if (HatGespeichertenPreis(item))
        item.Zusatzwert = 1;
}

QUrl ArtikelWebAdresse(const QString& link)
{
    QString text = link;
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    // The limit 0x20 strips control characters such as tabs and line ends along with blanks.
    while (anfang < ende && text[anfang].unicode() <= 0x20)
        ++anfang;
    while (ende > anfang && text[ende - 1].unicode() <= 0x20)
        --ende;
    text = text.mid(anfang, ende - anfang);
    if (text.isEmpty())
        return QUrl();
    // A scheme is letters, digits, "+", "-", "." before a ":" that no port
    // number follows ("www.x.de:8080" has none).
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
    if (schema.match(text).hasMatch())
        return QUrl(text);
    return QUrl(QStringLiteral("http://") + text);
}

// An empty link gives false without an attempt to open it.
bool ArtikelWebLinkOeffnen(const TArtikelItem& item)
{
    const QUrl adresse = ArtikelWebAdresse(item.URL);
    return !adresse.isEmpty() && OpenUrlChecked(adresse);
}

// Lines without a stored price stay as they are. A line marked 2 takes the stored price as well
// but keeps its mark.
void GespeichertePreiseAnwenden(TVubPosition& position)
{
    if (!GespeichertePreise)
        return;
    for (int i = 0; i < position.Count(); ++i) {
        TVubProjektKalkulation* zeile = position.Zeile(i);
        if (!zeile || !IstArtikelzeile(*zeile))
            continue;
        if (const TVubArtikelSave* gespeichert = GespeichertePreise->Find(quint32(zeile->SourceID))) {
            zeile->Preis = gespeichert->Preis;
            if (zeile->Zusatzwert != 2)
                zeile->Zusatzwert = 1;
        }
    }
}

// Scales the line by new total over old total, so that lines with different values keep their
// relation. Run it once per edit: the Summe values are not updated here, and a second run would
// scale again.
void ArtikelZeileAktualisieren(TVubProjektKalkulation& zeile, const TArtikelItem& item)
{
    zeile.Artikelnummer = item.Artikelnummer;
    zeile.Zusatzwert = item.Zusatzwert;
    zeile.Name = item.Name;
    zeile.Mengeneinheit = item.Mengeneinheit;
    zeile.Preisbasis = item.Preisbasis;
    // With an old total price of 10 and a new one of 12, a line at 5 goes to 6. If either old
    // value is 0 there is no ratio, and the new price is taken directly.
    if (zeile.Preis != 0 && item.SummePreis != 0)
        zeile.Preis = item.Preis / item.SummePreis * zeile.Preis;
    else
        zeile.Preis = item.Preis;
    // Both totals are first freed of their waste. From 110 at 10 % (100 net) to 240 at 20 % (200
    // net), a line of 30 becomes 60. Without an old quantity Gewichtung divides the new one; if
    // that is 0 too, the line keeps its quantity.
    if (zeile.Menge != 0 && item.SummeMenge != 0)
        zeile.Menge = item.Menge / (1 + item.Verschnit / 100)
                      / (item.SummeMenge / (1 + item.SummeVerschnitt / 100)) * zeile.Menge;
    else if (item.Gewichtung != 0)
        zeile.Menge = item.Menge / item.Gewichtung;
    if (zeile.Verschnit != 0 && item.SummeVerschnitt != 0)
        zeile.Verschnit = item.Verschnit / item.SummeVerschnitt * zeile.Verschnit;
    else
        zeile.Verschnit = item.Verschnit;
}

// Leaves out null rows, so two snapshots compare only if taken from the same list.
std::vector<TArtikelStand> ArtikelStand(const std::vector<TArtikelItem*>& zeilen)
{
    std::vector<TArtikelStand> stand;
    for (const TArtikelItem* a : zeilen)
        if (a)
            stand.push_back({a->Artikelnummer, a->Name, a->Mengeneinheit, a->Menge, a->Preis, a->Preisbasis,
                             a->Verschnit, a->Zusatzwert});
    return stand;
}

bool ArtikelpreiseAnfragen(const std::vector<TArtikelItem*>& zeilen)
{
    if (!PreisanfrageHook)
        return false;
    // Taken before the hook, which gets the items themselves and can change them in place.
    const std::vector<TArtikelStand> vorher = ArtikelStand(zeilen);
    std::vector<double> preise;
    // Null rows get a 0, so that the index still matches zeilen.
    for (const TArtikelItem* a : zeilen)
        preise.push_back(a ? a->Preis : 0);
    PreisanfrageHook(zeilen);
    for (size_t i = 0; i < zeilen.size(); ++i)
        if (TArtikelItem* a = zeilen[i]; a && !IstNull(a->Preis) && !IsEqual(a->Preis, preise[i]))
            a->Zusatzwert = 2;
    // Compares all the recorded values, so a changed name alone also gives true.
    return ArtikelStand(zeilen) != vorher;
}

void ArtikelsummenUebernehmen(TProjekt& projekt, const std::vector<TArtikelItem*>& zeilen)
{
    // Set before the loop, because AddArtikelVerwendung is given no project data.
    SetVerwendungProjekt(projekt.Name, projekt.Erfassungsdatum, projekt.Projektnummer);
    // Has to come first: the loop uses GespeichertePreise without asking whether it exists.
    ErzeugeGespeicherteKalkulation();
    // The lines whose values really changed; the loop over the positions recognises them by
    // address.
    std::set<const TVubProjektKalkulation*> geaendert;
    for (TArtikelItem* item : zeilen) {
        if (!item)
            continue;
        if (item->Zusatzwert == 2 && !IstNull(item->Preis)) {
            // One record per edit: a price taken over unchanged is no new one.
            const TVubArtikelSave* alt = GespeichertePreise->Find(quint32(item->SourceID));
            // Decided before AddOrUpdate, which may change the record that alt points to.
            const bool neuerPreis = !alt || !IsEqual(alt->Preis, item->Preis);
            auto neu = std::make_unique<TVubArtikelSave>(quint32(item->SourceID), item->Preis);
            // From 0 up the store keeps the object; on a negative result unique_ptr deletes it.
            if (GespeichertePreise->AddOrUpdate(neu.get()) >= 0)
                neu.release();
            if (neuerPreis)
                AddArtikelVerwendung(quint32(item->SourceID), item->Preis, item->Artikelnummer, item->Name,
                                     item->Mengeneinheit);
        }
        for (int i = 0; i < item->Count(); ++i)
            if (auto* zeile = dynamic_cast<TVubProjektKalkulation*>(item->Items(i))) {
                // Lists each value that ArtikelZeileAktualisieren writes. A value added there
                // belongs here too, or its change would not mark the position as modified.
                const auto stand = [zeile] {
                    return std::tuple{zeile->Artikelnummer, zeile->Zusatzwert, zeile->Name, zeile->Mengeneinheit,
                                      zeile->Preisbasis, zeile->Preis, zeile->Menge, zeile->Verschnit};
                };
                const auto alt = stand();
                ArtikelZeileAktualisieren(*zeile, *item);
                if (stand() != alt)
                    geaendert.insert(zeile);
            }
    }
    for (int g = 0; projekt.Positionsgruppen && g < projekt.Positionsgruppen->Count(); ++g) {
        const TQivPersistent* gruppe = projekt.Positionsgruppen->Items(g);
        for (int i = 0; gruppe && i < gruppe->Count(); ++i)
            if (auto* p = dynamic_cast<TVubPosition*>(gruppe->Items(i))) {
                // A price or quantity taken over is the roofer's change of the position.
                for (int z = 0; z < p->Count(); ++z)
                    if (geaendert.count(p->Zeile(z)))
                        p->SetModified(true);
                // Done for every position, changed or not, and before BuildLVTitel below.
                p->CalcVKPreis();
            }
    }
    projekt.BuildLVTitel();
    SendVerwendungQueue();
    SaveVerwendungCache();
}
