// The project's LV: titles with summary positions built from the position
// groups, the article list with saved prices, the covering layer, the hint
// and the reset of the modified marks.
#include "project/Projekt.h"

#include "building/Dach.h"
#include "building/Gaube.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "datapool/vubContainer.h"
#include "datapool/vubKalk.h"
#include "datapool/vubKalkTypes.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubText.h"
#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// Turns the project's position groups into priced summaries and an article list, and tells whether
// their content has changed. BuildLVTitel makes a title per group and folds matching positions
// into one summary, whose parts hold quantity-weighted totals until a closing pass divides them
// back to amounts per unit. GetArtikelliste walks the same groups down to the article lines,
// without using the titles. Summaries hold plain pointers to the positions in the groups, so they
// have to be built again when the groups change. Changes show in two ways: by modified marks on
// the positions, and by a hash over the content.
QString langtextOhneUmbrueche(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")).remove(QStringLiteral("\r\n"));
}

// Areas of equal pitch from a pool whose positions merge by pitch alone.
bool gleicheNeigung(TVubPosition& s, TVubPosition& p)
{
    if (!s.Datenpool.toUpper().contains(QStringLiteral("VUDUREREDI")))
        return false;
    // A position whose CAD object is not a face does not match here and is left to the comparison
    // of parts and texts.
    auto* a = dynamic_cast<TFlaeche*>(s.GetCADObjekt());
    auto* b = dynamic_cast<TFlaeche*>(p.GetCADObjekt());
    return a && b && IsEqual(a->Alpha, b->Alpha);
}

// Decides whether p joins the summary s. Prices, quantities and times are not compared, so
// positions that differ only there still merge.
bool gleichePositionen(TVubPosition& s, TVubPosition& p)
{
    bool gleich = s.Ausfuehrungen == p.Ausfuehrungen && s.Count() == p.Count();
    for (int i = 0; gleich && i < s.Count(); ++i) {
        const TVubProjektKalkulation* a = s.Zeile(i);
        const TVubProjektKalkulation* b = p.Zeile(i);
        // A missing line counts as one with an empty article number.
        gleich = (a ? a->Artikelnummer : QString()) == (b ? b->Artikelnummer : QString());
    }
    // The summary's Sammelobjekt stands for its areas; its first one decides.
    if (s.Datenpool.toUpper().contains(QStringLiteral("VUDUREREDI"))) {
        TVubPosition* erste = s.Einzelpositionen && !s.Einzelpositionen->isEmpty() ? s.Einzelpositionen->first() : nullptr;
        // Equal pitch overrides the comparison of the parts, so the parts lists of a merged pair
        // may differ in length; zusammenfuehren allows for that.
        if (erste && gleicheNeigung(*erste, p))
            return true;
    }
    // The long texts are compared without their line breaks, so the two lines ab and c equal the
    // single line abc.
    return gleich && PascalTrim(s.Name) == PascalTrim(p.Name) && PascalTrim(s.Mengeneinheit) == p.Mengeneinheit
           && PascalTrim(s.Kurztext) == PascalTrim(p.Kurztext)
           && langtextOhneUmbrueche(s.Langtext) == langtextOhneUmbrueche(p.Langtext);
}

// Gives null for an empty slot as well as for an entry of another class; the callers skip both.
TVubPosition* positionOf(const TQivPersistent* list, int index)
{
    return dynamic_cast<TVubPosition*>(list->Items(index));
}

QString gruppenName(const TQivPersistent* gruppe)
{
    const QString name = VubObjectName(gruppe);
    if (!name.isEmpty())
        return name;
    const auto* vub = dynamic_cast<const TVubBase*>(gruppe);
    return vub ? vub->GetText(0) : QString();
}

// Adds p to the summary. Parts are added up as amount per unit times quantity and stay totals
// until summeAbschliessen divides them: 10 units with 2 pieces and 30 units with 4 give 20 + 120 =
// 140 pieces, later 140 / 40 = 3.5 per unit.
void zusammenfuehren(TVubPosition& s, TVubPosition& p)
{
    s.SetMenge(s.Menge + p.Menge);
    for (int i = 0; i < p.Count(); ++i) {
        TVubProjektKalkulation* teil = p.Zeile(i);
        if (!teil)
            continue;
        if (i < s.Count()) {
            if (TVubProjektKalkulation* summe = s.Zeile(i))
                summe->Menge += teil->Menge * p.Menge;
        } else {
            // A longer parts list (merged by pitch): the surplus parts join
            // the summary, weighted like the others.
            auto* neu = static_cast<TVubProjektKalkulation*>(teil->Clone());
            neu->Menge = teil->Menge * p.Menge;
            s.Add(neu);
        }
    }
    if (s.Sammelobjekt && p.CADObjekt)
        s.Sammelobjekt->Add(p.CADObjekt);
    // The list takes the address of the group's own position, not a copy, so the entry is good
    // only as long as that position exists.
    s.GetEinzelpositionen().append(&p);
}

// Starts a summary as a clone of its first position. The parts turn from amounts per unit into
// totals at once, because zusammenfuehren adds further totals to them.
TVubPosition* neueSumme(TVubPosition& p)
{
    auto* s = static_cast<TVubPosition*>(p.Clone());
    for (int i = 0; i < s->Count(); ++i)
        if (TVubProjektKalkulation* teil = s->Zeile(i))
            teil->Menge *= p.Menge;
    s->SetWerkstattzeit(p.SumWerkstattzeit());
    s->SetBaustellenzeit(p.SumBaustellenzeit());
    TCADBase* sammel = s->NeuesSammelobjekt();
    s->Einzelpositionen = std::make_unique<QList<TVubPosition*>>();
    if (p.CADObjekt)
        sammel->Add(p.CADObjekt);
    s->GetEinzelpositionen().append(&p);
    s->DachortGUID = p.DachortGUID;
    return s;
}

// The parts per unit of the summary and its unit price. A summary of
// quantity 0 has nothing to weigh with: it shows the plain means of its
// singles' parts.
void summeAbschliessen(TVubPosition& s)
{
    TProjekt::SummenpreisBerechnen(s);
    const QList<TVubPosition*> einzeln = s.Einzelpositionen ? *s.Einzelpositionen : QList<TVubPosition*>();
    if (s.Menge != 0) {
        // The totals become amounts per unit again. This may run only once per summary, since a
        // second pass would divide 3.5 by 40 once more.
        for (int i = 0; i < s.Count(); ++i)
            if (TVubProjektKalkulation* teil = s.Zeile(i))
                teil->Menge /= s.Menge;
        return;
    }
    // Quantities can also cancel out, as 5 and -5 do. Each line is then averaged over the singles
    // that have one at the same index: 2 and 4 pieces give 3, whatever totals were gathered
    // before.
    for (int i = 0; !einzeln.isEmpty() && i < s.Count(); ++i) {
        TVubProjektKalkulation* teil = s.Zeile(i);
        if (!teil)
            continue;
        double summe = 0;
        int anzahl = 0;
        for (const TVubPosition* e : einzeln)
            if (const TVubProjektKalkulation* z = i < e->Count() ? e->Zeile(i) : nullptr) {
                summe += z->Menge;
                ++anzahl;
            }
        if (anzahl > 0)
            teil->Menge = summe / anzahl;
    }
}

} // namespace

// Works out the unit price from the singles alone, so it can be repeated after one of their prices
// has changed. 10 units at 50 and 30 at 70 give 2600 / 40 = 65; for a summary of quantity 0 the
// plain mean of 60 is taken. A position without singles keeps its price.
void TProjekt::SummenpreisBerechnen(TVubPosition& s)
{
    if (!s.Einzelpositionen || s.Einzelpositionen->isEmpty())
        return;
    double gesamt = 0, preise = 0;
    for (const TVubPosition* e : std::as_const(*s.Einzelpositionen)) {
        gesamt += e->Menge * e->VKPreis;
        preise += e->VKPreis;
    }
    s.VKPreis = s.Menge != 0 ? gesamt / s.Menge : preise / double(s.Einzelpositionen->size());
}

// Discards the old titles and builds new ones, so no pointer to a summary may be kept across this
// call. Without position groups the container remains, but empty.
void TProjekt::BuildLVTitel()
{
    if (!LVTitel)
        LVTitel = NewVubContainer();
    LVTitel->FreeChildren();
    if (!Positionsgruppen)
        return;
    for (int g = 0; g < Positionsgruppen->Count(); ++g) {
        const TQivPersistent* gruppe = Positionsgruppen->Items(g);
        if (!gruppe)
            continue;
        auto* titel = new TVubTitel;
        titel->SetName(gruppenName(gruppe));
        LVTitel->Add(titel);
        for (int i = 0; i < gruppe->Count(); ++i) {
            TVubPosition* p = positionOf(gruppe, i);
            if (!p)
                continue;
            TVubPosition* gefunden = nullptr;
            // The first matching summary takes the position. The search stays within this title,
            // so equal positions in two groups get a summary each.
            for (int k = 0; k < titel->Count() && !gefunden; ++k)
                if (TVubPosition* s = positionOf(titel, k); s && gleichePositionen(*s, *p))
                    gefunden = s;
            if (gefunden)
                zusammenfuehren(*gefunden, *p);
            else
                titel->Add(neueSumme(*p));
        }
    }
    // Closing waits until all positions are in; dividing earlier would mix amounts per unit with
    // the totals that zusammenfuehren adds.
    for (int t = 0; t < LVTitel->Count(); ++t) {
        const TQivPersistent* titel = LVTitel->Items(t);
        for (int k = 0; titel && k < titel->Count(); ++k)
            if (TVubPosition* s = positionOf(titel, k))
                summeAbschliessen(*s);
    }
}

// Builds a new list owned by the caller, with one item per distinct article across all groups.
// Amounts simply add up, while price and waste are gathered as weighted sums and divided at the
// end.
std::unique_ptr<TVubContainer> TProjekt::GetArtikelliste() const
{
    auto liste = NewVubContainer();
    // Per article the sum and count of its lines' prices, for an article of no quantity.
    std::map<TArtikelItem*, std::pair<double, int>> ohneMenge;
    for (int g = 0; Positionsgruppen && g < Positionsgruppen->Count(); ++g) {
        const TQivPersistent* gruppe = Positionsgruppen->Items(g);
        for (int i = 0; gruppe && i < gruppe->Count(); ++i) {
            const TVubPosition* p = positionOf(gruppe, i);
            for (int j = 0; p && j < p->Count(); ++j) {
                TVubProjektKalkulation* t = p->Zeile(j);
                if (!t || !IstArtikelzeile(*t))
                    continue;
                TArtikelItem* a = nullptr;
                // Lines that differ in price basis, number, name or unit stay apart. SourceID is
                // not compared: the item keeps that of its first line, and the saved price is
                // later looked up with it.
                for (int k = 0; k < liste->Count() && !a; ++k)
                    if (auto* item = dynamic_cast<TArtikelItem*>(liste->Items(k));
                        item && item->Preisbasis == t->Preisbasis && item->Artikelnummer == t->Artikelnummer
                        && item->Name == t->Name && item->Mengeneinheit == t->Mengeneinheit)
                        a = item;
                if (!a) {
                    a = new TArtikelItem(t->SourceID);
                    a->Zusatzwert = t->Zusatzwert;
                    a->Mengeneinheit = t->Mengeneinheit;
                    a->Name = t->Name;
                    a->URL = t->URL;
                    a->Artikelnummer = t->Artikelnummer;
                    a->Preisbasis = t->Preisbasis;
                    liste->Add(a);
                }
                a->Add(t);
                // Waste is a percentage on top: 2 pieces per unit, 10 units and 5 percent give 2 *
                // 10 * 1.05 = 21. The weight for price and waste leaves it out and is 20.
                a->Menge += t->Menge * p->Menge * (1 + t->Verschnit / 100);
                a->Preis += t->Menge * t->Preis * p->Menge;
                a->Verschnit += t->Menge * t->Verschnit * p->Menge;
                a->Gewichtung += p->Menge * t->Menge;
                auto& ungewichtet = ohneMenge[a];
                ungewichtet.first += t->Preis;
                ++ungewichtet.second;
            }
        }
    }
    for (int k = 0; k < liste->Count(); ++k) {
        auto* a = dynamic_cast<TArtikelItem*>(liste->Items(k));
        if (!a)
            continue;
        // The weighted sums become means here: 20 pieces at 3 and 60 at 5 give 360 / 80 = 4.5.
        if (a->Gewichtung > 0) {
            a->Preis /= a->Gewichtung;
            a->Verschnit /= a->Gewichtung;
        } else if (auto u = ohneMenge.find(a); u != ohneMenge.end() && u->second.second > 0) {
            // Nothing taken off yet: the lines' own price, not 0 ("auf Anfrage").
            a->Preis = u->second.first / u->second.second;
        }
        // The calculated values are set aside before a saved price can replace Preis, so
        // SummePreis still holds the calculated one.
        a->SummeMenge = a->Menge;
        a->SummePreis = a->Preis;
        a->SummeVerschnitt = a->Verschnit;
        if (const TVubArtikelSave* gespeichert =
                GespeichertePreise ? GespeichertePreise->Find(quint32(a->SourceID)) : nullptr) {
            a->Preis = gespeichert->Preis;
            if (a->Zusatzwert != 2)
                a->Zusatzwert = 1;
        }
    }
    return liste;
}

TVubSchicht* TProjekt::GetEindeckungsSchicht() const
{
    return FindEindeckungsSchicht(NeueindeckungSchichten.get());
}

// Recalculates the laying parameters of the faces of one roof, or of all roofs if nur is null. The
// calculation depends on the pool loaded at the time, so the faces are first grouped by pool file,
// which avoids loading a file again for each face.
void TProjekt::VerlegeParameterAusEindeckung(TDach* nur)
{
    // The faces of each covering pool, in the order met; those without a
    // covering layer first, with the pool loaded now, as ever.
    std::vector<std::pair<QString, std::vector<std::pair<TFlaeche*, TVubSchicht*>>>> nachDatei{{QString(), {}}};
    // Faces whose layer names no file join the first group as well, since it is the one with the
    // empty name.
    const auto aufnehmen = [&](TFlaeche* f, TVubSchicht* schicht) {
        const QString datei = schicht ? schicht->GetSchichtDatei() : QString();
        auto gruppe = std::find_if(nachDatei.begin(), nachDatei.end(), [&](const auto& g) { return g.first == datei; });
        if (gruppe == nachDatei.end())
            gruppe = nachDatei.insert(nachDatei.end(), {datei, {}});
        gruppe->second.emplace_back(f, schicht);
    };
    const auto gebaeude = [&](TDach& dach) {
        // The roof's own layers go before the project's, and a face's own before both. What
        // decides is whether the nearer list exists: if it holds no covering layer, the wider one
        // is not searched.
        TVubSchicht* schicht = FindEindeckungsSchicht(dach.NeueindeckungSchichten ? dach.NeueindeckungSchichten.get()
                                                                                   : NeueindeckungSchichten.get());
        auto* gaube = dynamic_cast<TGaube*>(&dach);
        // Faces are also kept outside the roof's children, so these lists are gathered too; those
        // that are null are skipped below.
        std::vector<TCADBase*> listen{&dach, dach.OriginalFlaechen.get(), gaube ? gaube->Sicherungsflaechen.get() : nullptr};
        for (int t = 0; dach.Teillisten && t < dach.Teillisten->Count(); ++t)
            listen.push_back(dach.GetTeilliste(t));
        for (TCADBase* liste : listen)
            for (int i = 0; liste && i < liste->Count(); ++i)
                if (auto* f = dynamic_cast<TFlaeche*>(liste->Child(i)))
                    aufnehmen(f, f->NeueindeckungSchichten ? FindEindeckungsSchicht(f->NeueindeckungSchichten.get())
                                                           : schicht);
    };
    if (nur)
        gebaeude(*nur);
    else
        for (int i = 0; i < Count(); ++i)
            if (auto* dach = dynamic_cast<TDach*>(Child(i)))
                gebaeude(*dach);
    // Remembered so that the pool loaded at the start can be loaded again at the end. If there was
    // none, the last one stays.
    const QString vorher = Datenpool.GeladeneDatei;
    for (const auto& [datei, flaechen] : nachDatei) {
        // If its pool cannot be loaded, the group is passed over and its faces keep their
        // parameters, rather than being calculated with another pool's data.
        if (!datei.isEmpty() && Datenpool.GeladeneDatei != datei && !LoadPl2(datei))
            continue;
        for (const auto& [f, schicht] : flaechen)
            f->CalcVerlegeParameter(schicht);
    }
    if (!vorher.isEmpty() && Datenpool.GeladeneDatei != vorher)
        LoadPl2(vorher);
}

// For other levels the text stays as the caller passed it.
void TProjekt::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0)
        text = QStringLiteral("Projekt");
    else if (level == 1)
        text = Name;
}

namespace {

// A summary stands for its single positions: it is made again from them
// and an edit of it goes into them.
bool istSumme(const TVubPosition& p)
{
    return p.Einzelpositionen != nullptr;
}

// A position the file keeps, changed since its marks were cleared; lists
// and titles are searched for them, their own marks are those of lending
// them to the LV pages.
bool gespeichertGeaendert(const TQivPersistent* e)
{
    if (!e)
        return false;
    // The search ends at a position: its own mark decides, and its parts and sub-positions are not
    // visited.
    if (const auto* p = dynamic_cast<const TVubPosition*>(e))
        return !istSumme(*p) && p->IsModified();
    for (int i = 0; i < e->Count(); ++i)
        if (gespeichertGeaendert(e->Items(i)))
            return true;
    return false;
}

// Clears more than gespeichertGeaendert reads, including lists, titles and summaries. Kalk and
// Unterpositionen are members beside the children, so the loop alone would not reach them.
void markenLoeschen(TQivPersistent* e)
{
    if (!e)
        return;
    if (auto* vub = dynamic_cast<TVubBase*>(e))
        vub->SetModified(false);
    for (int i = 0; i < e->Count(); ++i)
        markenLoeschen(e->Items(i));
    if (auto* p = dynamic_cast<TVubPosition*>(e)) {
        markenLoeschen(p->Kalk.get());
        markenLoeschen(p->Unterpositionen.get());
    }
}

} // namespace

bool TProjekt::LVBearbeitet() const
{
    for (const TVubContainer* liste : {Positionsgruppen.get(), AllgemeinePositionen.get(), LVAnsichtAblage.get()})
        if (gespeichertGeaendert(liste))
            return true;
    return false;
}

void TProjekt::LVMarkenLoeschen()
{
    for (TVubContainer* liste : {Positionsgruppen.get(), AllgemeinePositionen.get(), LVAnsichtAblage.get(),
                                 LVTitel.get(), Leistungsauswahl.get()})
        markenLoeschen(liste);
}

namespace {

// What the roofer reads in the LV, without the identities a generation
// gives its objects anew (titles' and parts lines' GUIDs) and without the
// links into the drawing, which is the drawing's own change.
class Abdruck {
public:
    // Numbers go in as their raw bytes, so even 0.0 and -0.0 give different prints, and the result
    // depends on the machine's byte order.
    void zahl(qint64 v) { m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v)); }
    void wert(double v) { m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v)); }
    // The length goes ahead of the bytes; without it the texts ab, c and a, bc would give the same
    // print.
    void daten(const QByteArray& b)
    {
        zahl(b.size());
        m_hash.addData(b);
    }
    void text(const QString& t) { daten(t.toUtf8()); }
    void texte(const QStringList& t) { text(t.join(QLatin1Char('\n'))); }

    // The class name comes first and keeps kinds of entries apart; a null entry leaves just an
    // empty name. Whatever is neither position nor parts line counts as a named list and is walked
    // recursively.
    void eintrag(const TQivPersistent* e)
    {
        text(e ? e->ClassName() : QString());
        if (!e)
            return;
        if (const auto* p = dynamic_cast<const TVubPosition*>(e)) {
            position(*p);
            return;
        }
        if (const auto* z = dynamic_cast<const TVubProjektKalkulation*>(e)) {
            zeile(*z);
            return;
        }
        text(gruppenName(e));
        liste(e);
    }
    // A missing list writes -1 and an empty one 0, so the two give different prints.
    void liste(const TQivPersistent* l)
    {
        zahl(l ? l->Count() : -1);
        for (int i = 0; l && i < l->Count(); ++i)
            eintrag(l->Items(i));
    }
    QByteArray ergebnis() const { return m_hash.result(); }

private:
    // The values go in without field names, so their order is part of the print, and changing it
    // alters the print of an unchanged position. A field not listed here can change unnoticed.
    void position(const TVubPosition& p)
    {
        for (const QString* t : {&p.Name, &p.Mengeneinheit, &p.Kurztext, &p.Datenpool, &p.Weblink, &p.PdfLink,
                                 &p.LieferantName})
            text(*t);
        for (const QStringList* t : {&p.Langtext, &p.Ausfuehrungen, &p.Alternativen})
            texte(*t);
        // A missing Zusatztext and an empty one count as the same.
        texte(p.Zusatztext ? *p.Zusatztext : QStringList());
        for (double v : {p.Menge, p.Baustellenzeit, p.Werkstattzeit, p.Wert1, p.VKPreis, p.Preis, p.dlohn, p.lohnkb,
                         p.GemeinB, p.GewinnB, p.gpm, p.gpf, p.gps, p.Wert2, p.Wert3, p.Wert4, p.Decklaenge,
                         p.Deckbreite, p.Rabatt, p.Artikelpreis})
            wert(v);
        for (qint64 v : {qint64(p.Positionsart), qint64(p.DachortAktiv), qint64(p.MengenTyp.HauptTyp),
                         qint64(p.MengenTyp.UnterTyp), qint64(p.Dachort.HauptTyp), qint64(p.Dachort.UnterTyp),
                         p.Variantenindex, qint64(p.Nummer), qint64(p.GrafikAusgeben), qint64(p.BaustellenzeitQuelle),
                         qint64(p.WerkstattzeitQuelle)})
            zahl(v);
        text(p.LeistungGUID.toString());
        text(p.DachortGUID.toString());
        // The position is itself the list of its parts lines; the sub-positions hang beside it and
        // follow separately.
        liste(&p);
        liste(p.Unterpositionen.get());
    }
    void zeile(const TVubProjektKalkulation& z)
    {
        for (const QString* t : {&z.Name, &z.Artikelnummer, &z.Mengeneinheit, &z.Text, &z.URL, &z.Langtext})
            text(*t);
        for (double v : {z.Menge, z.Verschnit, z.Preis, z.Preisbasis})
            wert(v);
        for (qint64 v : {qint64(z.Optionen), qint64(z.SourceID), qint64(z.Zusatzwert)})
            zahl(v);
    }

    QCryptographicHash m_hash{QCryptographicHash::Sha1};
};

QByteArray tabelle(const TWerteTabelle& t)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    TQivWriteReader writer(&puffer, false);
    t.Save(writer);
    return bytes;
}

} // namespace

// Gives a hash to compare with one taken earlier, independent of the modified marks. The titles of
// BuildLVTitel are left out, as they are derived from the groups.
QByteArray TProjekt::LVAbdruck() const
{
    Abdruck a;
    a.liste(Positionsgruppen.get());
    // The manual titles are among the groups: by their place there.
    a.zahl(AllgemeinePositionen ? AllgemeinePositionen->Count() : -1);
    for (int i = 0; AllgemeinePositionen && i < AllgemeinePositionen->Count(); ++i) {
        const TQivPersistent* titel = AllgemeinePositionen->Items(i);
        // A title already written with the groups needs only its index, 2 for the third group. One
        // that is not among them writes -1 and then its whole content.
        const int platz = Positionsgruppen ? Positionsgruppen->IndexOf(titel) : -1;
        a.zahl(platz);
        if (platz < 0)
            a.eintrag(titel);
    }
    a.liste(Leistungsauswahl.get());
    a.daten(tabelle(GewaehlteVarianten));
    a.daten(tabelle(Schluesselwerte));
    return a.ergebnis();
}

void TProjekt::ResetModified()
{
    TCADBase::ResetModified();
    // These lists are members of their own and may be null; their marks are cleared one by one
    // after the base class has done its part.
    for (TCADBase* liste : {static_cast<TCADBase*>(TypKanten.get()), static_cast<TCADBase*>(TypPunkte.get()),
                            Hilfspunkte.get(), Hilfslinien.get(), Nummerierungslisten.get()})
        if (liste)
            liste->SetModified(false);
    LVMarkenLoeschen();
}
