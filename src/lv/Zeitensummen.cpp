#include "lv/Zeitensummen.h"

#include "cad/Flaeche.h"
#include "datapool/vubBetraege.h"
#include "datapool/vubKalkTypes.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "project/Projekt.h"
#include "trade/Verwendung.h"

#include <cmath>
#include <functional>

namespace {

bool istNull(double wert)
{
    return std::abs(wert) < 1e-4;
}

TVubLstKalkSave* gespeichert(const TVubPosition& position)
{
    return GespeicherteZeiten ? GespeicherteZeiten->Find(position.LeistungGUID) : nullptr;
}

double gespeicherteZeit(const TVubLstKalkSave* s, bool baustelle)
{
    if (!s)
        return 0.0;
    const double zeit = baustelle ? s->Baustellenzeit : s->Werkstattzeit;
    return istNull(zeit) ? 0.0 : zeit;
}

qint32 quelleVon(const TVubPosition& p, bool baustelle)
{
    return baustelle ? p.BaustellenzeitQuelle : p.WerkstattzeitQuelle;
}

QString zahlText(double wert)
{
    return QString::number(wert, 'g', 15);
}

// The type word after a position's name: what kind of face it was taken off.
QString flaechenWort(const TVubPosition& position)
{
    auto& p = const_cast<TVubPosition&>(position);
    if (!p.Einzelpositionen || p.Einzelpositionen->isEmpty() || !p.Einzelpositionen->first())
        return QString();
    auto* f = dynamic_cast<TFlaeche*>(p.Einzelpositionen->first()->GetCADObjekt());
    if (!f)
        return QString();
    QString wort;
    if (f->GetUnterTyp() == 1)
        wort = QStringLiteral("Gaubenfläche");
    else if (f->GetUnterTyp() == 0)
        wort = f->GetMenge(true) > UserSettings.aoKleinflaechenDach ? QStringLiteral("Dachfläche")
                                                                    : QStringLiteral("Kleindachfläche");
    return QStringLiteral(", ") + Translate(wort);
}

} // namespace

// The time item's way to its parents, for the sums of its edits.
class TZeitenListe::Knoten : public TZeitbaumKnoten {
public:
    Knoten(TTimeItem* item, Knoten* eltern) : m_item(item), m_eltern(eltern) {}
    TZeitbaumKnoten* ElternKnoten() const override { return m_eltern; }
    TTimeItem* ZeitItem() const override { return m_item; }

private:
    TTimeItem* m_item;
    Knoten* m_eltern;
};

TZeitenListe::TZeitenListe() = default;

TZeitenListe::~TZeitenListe()
{
    Leeren();
}

void TZeitenListe::Leeren()
{
    m_zeilen.clear();
    m_projekt = nullptr;
    // The child lists only link the items, each of which is freed once.
    for (auto& item : m_items)
        item->DeleteThat([](TQivPersistent*) { return true; });
    m_items.clear();
    m_knoten.clear();
}

TTimeItem* TZeitenListe::neu(std::unique_ptr<TTimeItem> item, Knoten* eltern)
{
    TTimeItem* roh = item.get();
    m_knoten.push_back(std::make_unique<Knoten>(roh, eltern));
    roh->Knoten = m_knoten.back().get();
    m_items.push_back(std::move(item));
    return roh;
}

void TZeitenListe::Aufbauen(TProjekt* projekt, bool baustelle)
{
    Leeren();
    m_baustelle = baustelle;
    if (!projekt)
        return;
    m_projekt = neu(std::make_unique<TTimeItem>(nullptr, TTimeItem::artProjekt, projekt, TGUID()), nullptr);
    auto* projektKnoten = static_cast<Knoten*>(m_projekt->Knoten);
    std::vector<TTimeItem*> titelItems;
    TVubContainer* titelListe = projekt->LVTitel.get();
    for (int t = 0; titelListe && t < titelListe->Count(); ++t) {
        auto* titel = dynamic_cast<TVubTitel*>(titelListe->Items(t));
        if (!titel)
            continue;
        TTimeItem* ti = neu(std::make_unique<TTimeItem>(nullptr, TTimeItem::artTitel, titel, TGUID()), projektKnoten);
        m_projekt->Add(ti);
        titelItems.push_back(ti);
        for (int i = 0; i < titel->Count(); ++i) {
            auto* p = dynamic_cast<TVubPosition*>(titel->Items(i));
            // A text has no time.
            if (!p || IstTextposition(*p))
                continue;
            TTimeItem* pi = neu(std::make_unique<TTimeItem>(nullptr, TTimeItem::artPosition, p, p->LeistungGUID),
                                static_cast<Knoten*>(ti->Knoten));
            const double gespeichertMin = GespeicherteZeit(*p, baustelle);
            pi->Minuten = !istNull(gespeichertMin) ? gespeichertMin : BerechneteZeit(*p, baustelle);
            pi->Quelle = quelleVon(*p, baustelle) == TTimeItem::quelleHand ? TTimeItem::quelleHand
                         : !istNull(gespeichertMin)                        ? TTimeItem::quelleGrundzeit
                                                                           : TTimeItem::quelleStueckliste;
            pi->Stunden = pi->Minuten * p->Menge / 60.0;
            ti->Stunden += pi->Stunden;
            ti->Add(pi);
        }
        m_projekt->Stunden += ti->Stunden;
    }
    for (TTimeItem* ti : titelItems) {
        m_zeilen.push_back(neu(std::make_unique<TTimeItemSeparator>(), nullptr));
        m_zeilen.back()->Art = TTimeItem::artTitel;
        m_zeilen.back()->Daten = ti->Daten;
        for (int i = 0; i < ti->Count(); ++i)
            m_zeilen.push_back(static_cast<TTimeItem*>(ti->Items(i)));
        m_zeilen.push_back(ti);
        m_zeilen.push_back(neu(std::make_unique<TTimeItemSeparator>(), nullptr));
        m_zeilen.back()->Art = TTimeItem::artTitel;
    }
    m_zeilen.push_back(m_projekt);
}

bool IstZeitKopfzeile(const TTimeItem& item)
{
    return dynamic_cast<const TTimeItemSeparator*>(&item) && item.Daten;
}

bool IstZeitLeerzeile(const TTimeItem& item)
{
    return dynamic_cast<const TTimeItemSeparator*>(&item) && !item.Daten;
}

TVubPosition* ZeitPosition(const TTimeItem& item)
{
    return item.Art == TTimeItem::artPosition ? dynamic_cast<TVubPosition*>(item.Daten) : nullptr;
}

double GespeicherteZeit(const TVubPosition& position, bool baustelle)
{
    return gespeicherteZeit(gespeichert(position), baustelle);
}

double BerechneteZeit(const TVubPosition& position, bool baustelle)
{
    return baustelle ? position.SumBaustellenzeit() : position.SumWerkstattzeit();
}

QString ZeitSpaltenText(const TTimeItem& item, int spalte)
{
    if (dynamic_cast<const TTimeItemSeparator*>(&item)) {
        auto* titel = dynamic_cast<TVubTitel*>(item.Daten);
        return spalte == zsBezeichnung && titel ? titel->Name : QString();
    }
    if (TVubPosition* p = ZeitPosition(item)) {
        switch (spalte) {
        case zsMenge:
            return Format(QStringLiteral("%.3f"), {p->Menge});
        case zsBezeichnung:
            return p->Name + flaechenWort(*p);
        case zsZeitProEinheit:
            return Format(QStringLiteral("%.3f"), {item.Minuten});
        case zsGesamtzeit:
            return item.GetStundenText();
        default:
            return QString();
        }
    }
    if (spalte == zsGesamtzeit)
        return item.GetStundenText();
    if (spalte != zsBezeichnung)
        return QString();
    if (item.Art == TTimeItem::artProjekt)
        return Translate(QStringLiteral("Summe Projekt"));
    auto* titel = dynamic_cast<TVubTitel*>(item.Daten);
    return Translate(QStringLiteral("Summe ")) + (titel ? titel->Name : QString());
}

bool ZeitSpalteEditierbar(const TTimeItem& item, int spalte)
{
    if (dynamic_cast<const TTimeItemSeparator*>(&item))
        return false;
    if (spalte == zsZeitProEinheit)
        return ZeitPosition(item) != nullptr;
    return spalte == zsGesamtzeit;
}

void ZeitNeuerText(TTimeItem& item, int spalte, const QString& text)
{
    if (!ZeitSpalteEditierbar(item, spalte))
        return;
    // The item's setter counts column 0 as the hours and 1 as the minutes.
    item.SetText(spalte == zsGesamtzeit ? 0 : 1, text);
    // A typed sum is spread over its positions, whose times are then typed ones too.
    const std::function<void(TTimeItem&)> vonHand = [&](TTimeItem& i) {
        i.Quelle = TTimeItem::quelleHand;
        for (int k = 0; k < i.Count(); ++k)
            if (auto* kind = dynamic_cast<TTimeItem*>(i.Child(k)))
                vonHand(*kind);
    };
    vonHand(item);
}

bool ZeitZeileFett(const TTimeItem& item)
{
    return !ZeitPosition(item);
}

std::array<int, 3> ZeitLampenBilder(const TTimeItem& item, bool baustelle)
{
    TVubPosition* p = ZeitPosition(item);
    if (!p)
        return {6, 6, 6};
    const bool berechnet = !istNull(BerechneteZeit(*p, baustelle));
    const bool gespeichertDa = !istNull(GespeicherteZeit(*p, baustelle));
    std::array<int, 3> bilder{berechnet ? 0 : 6, gespeichertDa ? 2 : 6, 4};
    if (item.Quelle == TTimeItem::quelleStueckliste && berechnet)
        bilder[0] = 1;
    else if (item.Quelle == TTimeItem::quelleGrundzeit)
        bilder[1] = 3;
    else if (item.Quelle == TTimeItem::quelleHand)
        bilder[2] = 5;
    return bilder;
}

void ZeitLampeKlick(TTimeItem& item, bool baustelle, int abstand, int breite)
{
    TVubPosition* p = ZeitPosition(item);
    if (!p || breite <= 0 || abstand < 0 || abstand > breite)
        return;
    const int drittel = breite / 3;
    const auto setzen = [&](double minuten, quint8 quelle) {
        item.SetText(1, zahlText(minuten));
        item.Quelle = quelle;
        baustelle ? p->SetBaustellenzeitQuelle(quelle) : p->SetWerkstattzeitQuelle(quelle);
    };
    if (abstand <= drittel) {
        const double berechnet = BerechneteZeit(*p, baustelle);
        if (!istNull(berechnet))
            setzen(berechnet, TTimeItem::quelleStueckliste);
    } else if (abstand <= 2 * drittel) {
        const double zeit = GespeicherteZeit(*p, baustelle);
        if (!istNull(zeit))
            setzen(zeit, TTimeItem::quelleGrundzeit);
    } else {
        item.Quelle = TTimeItem::quelleHand;
        baustelle ? p->SetBaustellenzeitQuelle(TTimeItem::quelleHand)
                  : p->SetWerkstattzeitQuelle(TTimeItem::quelleHand);
    }
}

namespace {

// The position's site or workshop minutes per unit become `minuten`: its
// time lines are scaled, or one base line is added when it has none.
void zeitSetzen(TVubPosition& p, bool baustelle, double minuten)
{
    const QString einheit = Translate(baustelle ? QStringLiteral("min (b)") : QStringLiteral("min (w)")).toLower();
    if (istNull(BerechneteZeit(p, baustelle)) && !istNull(minuten)) {
        auto* zeile = new TVubProjektKalkulation;
        zeile->Name = Translate(baustelle ? QStringLiteral("Baustellenzeit Basis") : QStringLiteral("Werkstattzeit Basis"));
        zeile->Mengeneinheit = Translate(baustelle ? QStringLiteral("Min (B)") : QStringLiteral("Min (W)"));
        zeile->Menge = minuten;
        zeile->Preisbasis = 1.0;
        p.Add(zeile);
    }
    const double summe = BerechneteZeit(p, baustelle);
    const double verhaeltnis = summe == 0.0 ? 1.0 : minuten / summe;
    baustelle ? p.SetBaustellenzeit(minuten) : p.SetWerkstattzeit(minuten);
    for (int i = 0; i < p.Count(); ++i)
        if (TVubProjektKalkulation* zeile = p.Zeile(i); zeile && zeile->Mengeneinheit.toLower() == einheit)
            zeile->Menge *= verhaeltnis;
}

} // namespace

void GespeicherteZeitenAnwenden(TVubPosition& p)
{
    for (const bool baustelle : {true, false}) {
        const double minuten = GespeicherteZeit(p, baustelle);
        if (istNull(minuten) || istNull(minuten - BerechneteZeit(p, baustelle)))
            continue;
        zeitSetzen(p, baustelle, minuten);
        if (quelleVon(p, baustelle) != TTimeItem::quelleHand)
            baustelle ? p.SetBaustellenzeitQuelle(TTimeItem::quelleGrundzeit)
                      : p.SetWerkstattzeitQuelle(TTimeItem::quelleGrundzeit);
    }
}

void ZeitAnwenden(const TTimeItem& item, TVubPosition& p, bool baustelle)
{
    TVubLstKalkSave* s = gespeichert(p);
    baustelle ? p.SetBaustellenzeitQuelle(item.Quelle) : p.SetWerkstattzeitQuelle(item.Quelle);
    if (item.Quelle == TTimeItem::quelleHand) {
        if (s) {
            baustelle ? s->SetBaustellenzeit(item.Minuten) : s->SetWerkstattzeit(item.Minuten);
        } else {
            ErzeugeGespeicherteKalkulation();
            auto neu = std::make_unique<TVubLstKalkSave>(p.Datenpool, p.LeistungGUID, QString(),
                                                         baustelle ? item.Minuten : 0.0,
                                                         baustelle ? 0.0 : item.Minuten);
            if (GespeicherteZeiten->AddOrUpdate(neu.get()) >= 0)
                neu.release();
        }
    }
    zeitSetzen(p, baustelle, item.Minuten);
    p.CalcVKPreis();
}

void ZeitenUebernehmen(TProjekt& projekt, const TZeitenListe& liste)
{
    SetVerwendungProjekt(projekt.Name, projekt.Erfassungsdatum, projekt.Projektnummer);
    for (TTimeItem* item : liste.Zeilen()) {
        TVubPosition* p = item ? ZeitPosition(*item) : nullptr;
        if (!p)
            continue;
        // One record per edit: a row stands for its single positions, and a
        // time taken over unchanged is no new one.
        const double vorher = GespeicherteZeit(*p, liste.Baustelle());
        if (item->Quelle == TTimeItem::quelleHand && (istNull(vorher) || !IsEqual(vorher, item->Minuten)))
            AddZeitVerwendung(p->LeistungGUID, liste.Baustelle(), item->Minuten, p->Name, p->Mengeneinheit);
        if (p->Einzelpositionen)
            for (TVubPosition* e : std::as_const(*p->Einzelpositionen))
                if (e)
                    ZeitAnwenden(*item, *e, liste.Baustelle());
        ZeitAnwenden(*item, *p, liste.Baustelle());
        // A summary charges what its singles add up to.
        TProjekt::SummenpreisBerechnen(*p);
    }
    SendVerwendungQueue();
    SaveVerwendungCache();
}
