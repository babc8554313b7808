/*
 * Decides which kind of roof point lies where edges meet, and keeps the points sorted by kind. The
 * edge ends at a point are counted by edge type, then a fixed chain of rules turns the counts into
 * a type; where counts do not suffice, the rules look at slopes, heights or the building's areas.
 * Later rules may replace the result of earlier ones, so their order matters. Three lookup tables,
 * by position for points, edge ends and areas, stand in for full walks over the lists. The list
 * object forwards its operations to its infos.
 */
#include "cad/Dachpunkt.h"

#include "building/Dach.h"
#include "cad/Boxraster.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/TypInfoListe.h"
#include "cad/Kante.h"
#include "cad/dachortaliase.h"
#include "foundation/GuidCompat.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/XmlHelpers.h"
#include "project/Projekt.h"

#include <array>
#include <limits>
#include <optional>

QIV_DEFINE_CLASS(TDachpunkt);
QIV_DEFINE_CLASS(TDachpunktInfo);
QIV_DEFINE_CLASS(TDachpunktListe);

// --- TDachpunkt ---------------------------------------------------------------------------

TDachpunkt::TDachpunkt() : TPunkt(false) {}

TDachpunkt::TDachpunkt(const RPunkt& position, bool temp) : TPunkt(position, temp) {}

void TDachpunkt::AddKantenende(TPunkt& ende, TKante* kante)
{
    // The point keeps its own clone of the end, and the clone merely refers to the edge. Ownership
    // is switched off before the edge goes in, so freeing the clone does not free the edge.
    // KanteVon reads the edge as entry 0, so the end passed in must bring no children of its own.
    auto* kopie = static_cast<TPunkt*>(ende.Clone());
    kopie->SetOwnsObjects(false);
    kopie->Add(kante);
    Add(kopie);
}

TKante* TDachpunkt::KanteVon(int index) const
{
    TCADBase* ende = Child(index);
    return ende && ende->Count() > 0 ? dynamic_cast<TKante*>(ende->Items(0)) : nullptr;
}

void TDachpunkt::EntferneKantenverweise()
{
    forEachChild([](TCADBase* ende) {
        ende->SetOwnsObjects(false);
        // The qualified call empties the list with the base version of Clear; as the end owns
        // nothing, the edges live on. The ends themselves stay, with their AutoKantentyp, but
        // KanteVon then answers none.
        ende->TQivPersistent::Clear();
    });
}

void TDachpunkt::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 typ = reader.ReadByte();
    // A byte beyond the roof-point types (a damaged file) reads as unknown.
    Dachpunkttyp = typ < DachpunktTypAnzahl ? TDachPunktTyp(typ) : ptStart;
}

void TDachpunkt::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteByte(Dachpunkttyp);
}

TPopupMenu* TDachpunkt::GetPopupMenu()
{
    // The menu is extended once, on the first request; a second pass would add both entries again
    // and make the handler call itself.
    if (!PopupMenu) {
        TPopupMenu* menu = inherited::GetPopupMenu();
        // "Einstellungen" has no action of its own.
        menu->Items.Add(Translate(QStringLiteral("Einstellungen")));
        DachortMenuItem = menu->Items.Add(Translate(QStringLiteral("Dachort")));
        AltesPopupEreignis = menu->OnPopup;
        menu->OnPopup = [this](TPopupMenu* sender) { dachortPopup(sender); };
    }
    DeaktiviereLoeschen(PopupMenu.get());
    return PopupMenu.get();
}

void TDachpunkt::dachortPopup(TPopupMenu* sender)
{
    if (AltesPopupEreignis)
        AltesPopupEreignis(sender);
    if (!DachortMenuItem)
        return;
    // The submenu is rebuilt at each opening, because the point's type may have changed since the
    // last one. Points without a real type hide it.
    DachortMenuItem->Clear();
    DachortMenuItem->Visible = Dachpunkttyp != ptStart && Dachpunkttyp != ptAny && Dachpunkttyp != ptEnde;
    if (!DachortMenuItem->Visible)
        return;
    auto neuaufbau = [](TDachortAliasMenuItem*) { FordereNeuaufbauAn(); };
    BuildDachortAliasMenu(DachortMenuItem, GetDachortKey({htDachpunkte, Dachpunkttyp}),
                          GetDachpunktTypName(Dachpunkttyp), Dachpunkttyp, neuaufbau, neuaufbau);
}

TCADBase* TDachpunkt::Clone()
{
    auto kopie = std::make_unique<TDachpunkt>();
    kopie->Assign(*this);
    return kopie.release();
}

void TDachpunkt::GetHint(QString& text, int level, bool)
{
    if (level <= 0)
        text = GetDachpunktTypAnzeigename(Dachpunkttyp);
}

void TDachpunkt::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* p = dynamic_cast<TDachpunkt*>(&source))
        Dachpunkttyp = p->Dachpunkttyp;
}

void TDachpunkt::SelectByKind(TMengenTyp kind)
{
    inherited::SelectByKind(kind);
    if (kind.HauptTyp == htDachpunkte && kind.UnterTyp == Dachpunkttyp)
        SetSelected(true);
}

void TDachpunkt::Paint(const QRect& rect, Canvas& canvas)
{
    if (!Selected || Dachpunkttyp == ptEnde || Zeichenmodus == 2)
        return;
    PenGuard stift(canvas);
    canvas.Pen.Width = LinienbreiteMarkiert;
    const QPoint s = ToScreen(rect);
    // The marker is 12 pixels wide around the point: at (100, 80) it spans (94, 74) to (106, 86).
    canvas.Ellipse(s.x() - 6, s.y() - 6, s.x() + 6, s.y() + 6);
}

TMengenTyp TDachpunkt::GetMengenTyp()
{
    return {htDachpunkte, quint8(Dachpunkttyp)};
}

void TDachpunkt::GetTypName(QString& text)
{
    text = GetDachpunktTypAnzeigename(Dachpunkttyp);
}

void TDachpunkt::AufmassToXML(pugi::xml_node node)
{
    NewXMLElement(node, QStringLiteral("Punkt"),
                  {QStringLiteral("Name"), QStringLiteral("Formel"), QStringLiteral("Menge"), QStringLiteral("TypGUID")},
                  {GetDachpunktTypName(Dachpunkttyp), QStringLiteral("1"), QStringLiteral("1"),
                   GUIDToText(GetMengenTypGUID(GetMengenTyp()))});
}

// --- classification --------------------------------------------------------------------------

qint32 CountKantenTyp(const TDachpunkt& punkt, TKantentyp typ)
{
    qint32 n = 0;
    for (int i = 0; i < punkt.Count(); ++i)
        if (auto* ende = dynamic_cast<TPunkt*>(punkt.Child(i)); ende && ende->AutoKantentyp == typ)
            ++n;
    return n;
}

namespace {

// The tests of the rule set on the current project's edges.
class Klassifizierung {
public:
    Klassifizierung(TDachpunkt& punkt, std::span<const TKantenende> enden, TDachpunktListe& liste)
        : p(punkt), m_enden(enden), m_liste(liste), m_pos(punkt.GetPosition()),
          m_kanten(AktuellesProjekt ? AktuellesProjekt->TypKanten.get() : nullptr), n(int(enden.size()))
    {
        // The rules work on these counts: two verges and an eave give C(ktOrtgang) 2 and
        // C(ktTraufe) 1, while n is 3. n lets a rule ask whether an edge type is alone at the
        // point.
        for (const TKantenende& ende : enden)
            ++m_anzahl[ende.typ];
    }

    void Ausfuehren();

private:
    TDachpunkt& p;
    std::span<const TKantenende> m_enden;
    TDachpunktListe& m_liste;
    RPunkt m_pos;
    TKantenListe* m_kanten;
    int n = 0;
    // The cells' answer, kept for the next question.
    mutable std::vector<TKante*> m_nahe;
    // The point's edge ends per type; the rules change none of them.
    std::array<int, 256> m_anzahl{};

    int C(TKantentyp t) const { return m_anzahl[t]; }
    TDachPunktTyp& typ() { return p.Dachpunkttyp; }
    bool gesetzt() const { return p.Dachpunkttyp != ptStart; }

    // A left or a right wall connection alone does not count; both must meet here, whereas one
    // ktWandanschlussFirst or one oblique connection is enough.
    bool wandanschluss() const
    {
        return C(ktWandanschlussFirst) >= 1 || C(ktWandanschlussschraegLinks) + C(ktWandAnschlussSchraegRechts) >= 1
               || (C(ktWandanschlussLinks) >= 1 && C(ktWandanschlussRechts) >= 1);
    }
    bool steigend() const
    {
        return C(ktSteigTraufeLinks) + C(ktSteigTraufeRechts) >= 1 || C(ktSteigOrtLinks) + C(ktSteigOrtRechts) >= 1;
    }
    // The edges of the type, in list order; every caller acts only on those
    // with an end at the point, so the cells of the edge ends may leave the
    // others out.
    template <class Action>
    void kantenDesTyps(TKantentyp t, Action action) const
    {
        if (!m_kanten)
            return;
        // The cells answer only when they can vouch for the result; on false the full list below
        // is walked. m_nahe is overwritten by each question, so an action must not start another
        // kantenDesTyps.
        if (m_liste.Kantenenden && m_liste.Kantenenden->amPunkt(t, m_pos, m_nahe)) {
            for (TKante* k : m_nahe)
                if (k && k->StartPunkt && k->EndPunkt)
                    action(*k);
            return;
        }
        TKantenTypInfo* info = m_kanten->Info(t);
        for (int i = 0; i < info->Count(); ++i)
            if (TKante* k = info->Kante(i); k && k->StartPunkt && k->EndPunkt)
                action(*k);
    }
    bool endeHier(const TKante& k) const { return k.StartPunkt->IsAt(m_pos) || k.EndPunkt->IsAt(m_pos); }

    bool grateGleich() const;
    bool gratUntenAmPunkt() const;
    bool kehleObenAmPunkt() const;
    bool aussenEcke(TKantentyp t) const;
    bool imInnerenEinesGebaeudes() const;
    // The type already given to the other end of the first ridge edge here.
    TDachPunktTyp typAmAnderenFirstende() const;

    void eckeFlachdach();
    void attika();
    void dachbruch();
    bool first();
    bool grat();
    bool mansard();
    bool pult();
    bool kehle();
    void wandlagerkehle();
    bool traufe();
    bool wandanschlussFirst();
    void wandpunkt();
};

bool Klassifizierung::grateGleich() const
{
    if (!AktuellesProjekt)
        return false;
    // The first hip here sets the measure: the slope r of its Flaeche1 must return on both sides
    // of every hip, and all hips must climb alike. Slopes of 45 and 45 pass, 45 and 30 fail.
    // Without any hip the answer is true, so a point with only ktKegelknick ends counts as even.
    bool erste = true, gleich = true;
    double r = 0, s = 0;
    kantenDesTyps(ktGrat, [&](TKante& k) {
        if (!k.Flaeche1 || !k.Flaeche2 || !endeHier(k))
            return;
        if (erste) {
            erste = false;
            r = k.Flaeche1->Alpha;
            s = k.GetNeigung();
        }
        if (!IsEqual(k.Flaeche1->Alpha, r) || !IsEqual(k.Flaeche2->Alpha, r) || !IsEqual(k.GetNeigung(), s))
            gleich = false;
    });
    return gleich;
}

bool Klassifizierung::gratUntenAmPunkt() const
{
    bool unten = false;
    kantenDesTyps(ktGrat, [&](TKante& k) {
        // At equal heights the end point counts as the lower one. Edges elsewhere may come through
        // too when the whole list is walked; IsAt leaves them without effect.
        const TPunkt& tief = k.StartPunkt->Z < k.EndPunkt->Z ? *k.StartPunkt : *k.EndPunkt;
        unten = unten || tief.IsAt(m_pos);
    });
    return unten;
}

bool Klassifizierung::kehleObenAmPunkt() const
{
    bool oben = false;
    kantenDesTyps(ktKehle, [&](TKante& k) {
        // The mirror of the test for hips: one valley with its upper end at this point suffices.
        // At equal heights the end point counts as the upper one.
        const TPunkt& hoch = k.StartPunkt->Z > k.EndPunkt->Z ? *k.StartPunkt : *k.EndPunkt;
        oben = oben || hoch.IsAt(m_pos);
    });
    return oben;
}

bool Klassifizierung::aussenEcke(TKantentyp t) const
{
    TPunkt *a1 = nullptr, *a2 = nullptr;
    TFlaeche *f1 = nullptr, *f2 = nullptr;
    bool erste = true;
    kantenDesTyps(t, [&](TKante& k) {
        if (!endeHier(k))
            return;
        TFlaeche* flach = k.Flaeche1 && IsEqual(k.Flaeche1->Alpha, 0) ? k.Flaeche1
                          : k.Flaeche2 && IsEqual(k.Flaeche2->Alpha, 0) ? k.Flaeche2
                                                                         : nullptr;
        if (!flach)
            return;
        TPunkt* a = flach->FindKantenstart(k.GetAnderenPunkt(m_pos));
        if (erste) {
            erste = false;
            a1 = a;
            f1 = flach;
        }
        a2 = a;
        f2 = flach;
    });
    // Without two different directions away from the point there is no wedge to test, and the
    // callers then take the inner corner.
    if (!a1 || !a2 || a1 == a2 || a1->IsAt(m_pos) || a2->IsAt(m_pos))
        return false;
    // Two positions just beside the corner, one towards each neighbour, have their middle in the
    // wedge between the edges. For a corner at (0, 0) with neighbours at (4, 0) and (0, 4) the
    // middle has equal positive x and y: a square area there contains it, so the corner is an
    // outer one; an L-shaped area that leaves that quarter out does not, so it is an inner one.
    const RPunkt q1 = CalcPunktAufStrecke(m_pos, a1->GetPosition(), 0.01);
    const RPunkt q2 = CalcPunktAufStrecke(m_pos, a2->GetPosition(), 0.01);
    const RRaumgerade lot = MakeLotrechteGerade(CalcMitte(q1, q2));
    auto liegtIn = [&](TFlaeche* f) {
        REbene e;
        f->GetEbene(e);
        RPunkt s;
        return e.Typ != etWrong && IntersectGeradeEbene(lot, e, s) && f->PunktInFlaeche(s, false);
    };
    return liegtIn(f1) || liegtIn(f2);
}

bool Klassifizierung::imInnerenEinesGebaeudes() const
{
    if (!AktuellesProjekt)
        return false;
    if (m_liste.Gebaeudeflaechen)
        return m_liste.Gebaeudeflaechen->PunktImInneren(m_pos);
    for (int i = 0; i < AktuellesProjekt->Count(); ++i) {
        auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(i));
        if (!dach)
            continue;
        for (int j = 0; j < dach->Count(); ++j)
            if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(j)); f && f->PunktImInneren(m_pos, false))
                return true;
    }
    return false;
}

TDachPunktTyp Klassifizierung::typAmAnderenFirstende() const
{
    for (const TKantenende& ende : m_enden) {
        if (ende.typ != ktFirst)
            continue;
        TKante* kante = ende.kante;
        TPunkt* anderer = kante ? kante->GetAnderenPunkt(m_pos) : nullptr;
        // Only the first ridge among the ends is asked. While its other end has no entry in the
        // list, the answer is ptStart and first() gives this end the opening type; when the other
        // end is classified later, it finds that type and takes the closing one. The result so
        // depends on the order of the points.
        return anderer ? m_liste.FindDachpunktTypAt(anderer->GetPosition()) : ptStart;
    }
    return ptStart;
}

void Klassifizierung::eckeFlachdach()
{
    if (C(ktOrtgang) < 1)
        return;
    // The eave wins over ktWandlagerkehle, and the corner test is asked only for exactly two
    // ktOrtgang edges; any other number without those two leaves the type open.
    if (C(ktTraufe) >= 1)
        typ() = ptTraufabschluss;
    else if (C(ktWandlagerkehle) >= 1)
        typ() = ptOrtgangBlendeEndstueck;
    else if (C(ktOrtgang) == 2)
        typ() = aussenEcke(ktOrtgang) ? ptOrtgangBlendeAussenecke : ptOrtgangBlendeInnenecke;
}

void Klassifizierung::attika()
{
    if (C(ktAttikaAussen) < 1)
        return;
    // Two ktAttikaAussen edges make a corner; any other number, such as 1 or 3, is an end piece.
    if (C(ktAttikaAussen) != 2)
        typ() = ptAttikaAbschluss;
    else
        typ() = aussenEcke(ktAttikaAussen) ? ptAttikaAussenecke : ptAttikaInnenecke;
}

void Klassifizierung::dachbruch()
{
    if (C(ktBruch) < 1)
        return;
    if (C(ktOrtLinks) >= 2)
        typ() = ptDachbruch_Ortgang_links;
    else if (C(ktOrtRechts) >= 2)
        typ() = ptDachbruch_Ortgang_rechts;
    else if (C(ktWandanschlussLinks) >= 2)
        typ() = ptDachbruch_Seitenanschluss_links;
    else if (C(ktWandanschlussRechts) >= 2)
        typ() = ptDachbruch_Seitenanschluss_rechts;
}

// Each block answers whether the classification stops after it.
bool Klassifizierung::first()
{
    const int f = C(ktFirst);
    if (f < 1)
        return false;
    // The count of ridges decides first, then the company: one ridge with two valleys is
    // ptKehlKappe even if two hips are there as well, because that test comes earlier. One ridge
    // with two even hips gives a Walmkappe type, with uneven hips ptSonderwalmkappe.
    if (f == 3)
        typ() = ptFirst_T;
    else if (f == 4)
        typ() = ptFirstkreuz;
    else if (f > 4)
        typ() = ptFirstSonderkreuz;
    else if (f == 2 && C(ktKehle) >= 1 && C(ktGrat) >= 1)
        typ() = ptFirstKnick;
    else if (f == 1 && C(ktKehle) + C(ktBruchSchraegLinks) + C(ktBruchSchraegRechts) >= 2)
        typ() = ptKehlKappe;
    else if (C(ktWandanschlussLinks) >= 1 && C(ktWandanschlussRechts) >= 1)
        typ() = ptFirst_Seitenanschluss;
    else if (f == 1 && C(ktGrat) == 2 && grateGleich())
        typ() = typAmAnderenFirstende() == ptWalmkappenAnfang ? ptWalmkappenEnde : ptWalmkappenAnfang;
    else if (C(ktGrat) >= 2)
        typ() = ptSonderwalmkappe;
    else if (C(ktOrtRechts) + C(ktInnenortRechts) + C(ktSteigOrtRechts) >= 1
             && C(ktOrtLinks) + C(ktInnenOrtLinks) + C(ktSteigOrtLinks) >= 1)
        typ() = typAmAnderenFirstende() == ptFirstanfang ? ptFirstende : ptFirstanfang;
    // A type set by eckeFlachdach, attika or dachbruch also counts here, so a ridge at such a
    // point ends the chain even when no branch above matched.
    return gesetzt();
}

bool Klassifizierung::grat()
{
    const int g = C(ktGrat) + C(ktKegelknick);
    if (g < 1)
        return false;
    // Here all ends at the point are hips or ktKegelknick. Four even ones give ptZeltdach_Spitze,
    // any other number, such as three, ptTurm_Spitze; if a hip has its lower end here, the point
    // is ptVerfallung instead.
    if (n == g && grateGleich() && !gratUntenAmPunkt())
        typ() = g == 4 ? ptZeltdach_Spitze : ptTurm_Spitze;
    else if (n == g)
        typ() = gratUntenAmPunkt() ? ptVerfallung : ptAsymetrischeTurmspitze;
    else if (g == 1 && (C(ktKehle) == 2 || (C(ktKehle) == 1 && C(ktLagerkehle) == 1)))
        typ() = ptKehlknick;
    else if (C(ktTraufe) >= 1 || steigend() || C(ktMansardKnick) >= 2)
        typ() = C(ktGrat) >= 1 ? ptGratanfang : ptKegelknickanfang;
    if (wandanschluss())
        typ() = ptGratWandanschluss;
    if (gesetzt())
        return true;
    // The fallback type is only provisional: false lets mansard, pult and kehle replace it. If one
    // of their edge types is present they stop the chain, as gesetzt() is already true.
    typ() = ptVerfallung;
    return false;
}

bool Klassifizierung::mansard()
{
    if (C(ktMansardKnick) < 1)
        return false;
    if (C(ktOrtLinks) >= 2)
        typ() = ptMansard_Ortgang_links;
    else if (C(ktOrtRechts) >= 2)
        typ() = ptMansard_Ortgang_rechts;
    else if (C(ktSteigOrtLinks) + C(ktSteigOrtRechts) >= 1)
        typ() = ptMansard_Ortgang_Sonder;
    else if (C(ktWandanschlussLinks) >= 2)
        typ() = ptMansard_Seitenanschluss_links;
    else if (C(ktWandanschlussRechts) >= 2)
        typ() = ptMansard_Seitenanschluss_rechts;
    else if (C(ktWandanschlussschraegLinks) + C(ktWandAnschlussSchraegRechts) >= 1)
        typ() = ptMansard_Seitenanschluss_sonder;
    else if (C(ktKehle) >= 2)
        typ() = ptKehlknick;
    return gesetzt();
}

bool Klassifizierung::pult()
{
    if (C(ktPult) < 1)
        return false;
    if (C(ktOrtRechts) >= 1)
        typ() = ptPult_Ortgang_rechts;
    else if (C(ktOrtLinks) >= 1)
        typ() = ptPult_Ortgang_links;
    else if (C(ktWandanschlussLinks) >= 1)
        typ() = ptPult_Seitenanschluss_links;
    else if (C(ktWandanschlussRechts) >= 1)
        typ() = ptPult_Seitenanschluss_rechts;
    return gesetzt();
}

bool Klassifizierung::kehle()
{
    const int k = C(ktKehle);
    if (k < 1)
        return false;
    // Only valleys, and at least three of them: if one has its upper end here the point is
    // ptKehlKehlUebergang, otherwise ptGully.
    if (k > 2 && n == k)
        typ() = kehleObenAmPunkt() ? ptKehlKehlUebergang : ptGully;
    else if (C(ktTraufe) >= 1 || steigend() || C(ktOrtLinks) >= 1 || C(ktOrtRechts) >= 1)
        typ() = imInnerenEinesGebaeudes() ? ptKehlauslauf : ptKehlanfang;
    // Two overrides follow: a hip next to two valleys, or next to a ktLagerkehle, beats the valley
    // types, and a wall connection beats both.
    if ((k >= 2 && C(ktGrat) >= 1) || (C(ktLagerkehle) >= 1 && C(ktGrat) >= 1))
        typ() = ptGratanfang;
    if (wandanschluss())
        typ() = ptKehlwandanschluss;
    return gesetzt();
}

void Klassifizierung::wandlagerkehle()
{
    if (C(ktWandlagerkehle) == 2)
        typ() = aussenEcke(ktWandlagerkehle) ? ptAussenecke : ptInnenecke;
}

bool Klassifizierung::traufe()
{
    const int t = C(ktTraufe);
    if (t < 1)
        return false;
    // Verges are asked before wall connections and these before corners, so aussenEcke runs only
    // for two eaves with none of the edge types named above beside them.
    if (C(ktOrtLinks) >= 1)
        typ() = ptTrauf_Ortgang_links;
    else if (C(ktOrtRechts) >= 1)
        typ() = ptTrauf_Ortgang_rechts;
    else if (C(ktWandanschlussLinks) >= 1 || C(ktWandkehleLinks) >= 1)
        typ() = ptTrauf_Seitenanschluss_links;
    else if (C(ktWandanschlussRechts) >= 1 || C(ktWandKehleRechts) >= 1)
        typ() = ptTrauf_Seitenanschluss_rechts;
    else if (t == 2 && C(ktKehle) >= 1)
        typ() = ptKehlanfang;
    else if (C(ktOrtgang) >= 1 || C(ktWandlagerkehle) >= 1)
        typ() = ptTraufabschluss;
    else if (t == 2)
        typ() = aussenEcke(ktTraufe) ? ptTraufaussenEcke : ptTraufInnenecke;
    return gesetzt();
}

bool Klassifizierung::wandanschlussFirst()
{
    if (C(ktWandanschlussFirst) < 1)
        return false;
    if (C(ktOrtLinks) >= 1)
        typ() = ptWand_Ortgang_links;
    else if (C(ktOrtRechts) >= 1)
        typ() = ptWand_Ortgang_rechts;
    else if (C(ktWandanschlussLinks) >= 1)
        typ() = ptWand_Seitenanschluss_links;
    else if (C(ktWandanschlussRechts) >= 1)
        typ() = ptWand_Seitenanschluss_rechts;
    return gesetzt();
}

void Klassifizierung::wandpunkt()
{
    // The last resort: walls decide only if no rule has set a type, so a wall point does not hide
    // a roof point.
    if (!gesetzt() && (C(ktWandVerb) >= 1 || C(ktWand) >= 1 || C(ktWandabschlussoben) >= 1))
        typ() = ptWandpunkt;
}

void Klassifizierung::Ausfuehren()
{
    // The type is reset first because gesetzt() reads the point itself; a type left from an
    // earlier run would stop the chain. The next three steps return nothing and only propose a
    // type, which later blocks may replace.
    typ() = ptStart;
    eckeFlachdach();
    attika();
    dachbruch();
    if (first() || grat() || mansard() || pult() || kehle())
        return;
    wandlagerkehle();
    if (traufe() || wandanschlussFirst())
        return;
    wandpunkt();
}

} // namespace

void KlassifiziereDachpunkt(TDachpunkt& punkt, std::span<const TKantenende> enden, TDachpunktListe& liste)
{
    Klassifizierung(punkt, enden, liste).Ausfuehren();
}

void KlassifiziereDachpunkt(TDachpunkt& punkt, TDachpunktListe& liste)
{
    struct Aufraeumen {
        TDachpunkt& p;
        // The guard drops the edge references on every way out, exceptions included, so after this
        // overload the point holds no pointers to edges.
        ~Aufraeumen() { p.EntferneKantenverweise(); }
    } aufraeumen{punkt};
    std::vector<TKantenende> enden;
    for (int i = 0; i < punkt.Count(); ++i)
        if (auto* ende = dynamic_cast<TPunkt*>(punkt.Child(i)))
            enden.push_back({ende->AutoKantentyp, punkt.KanteVon(i)});
    KlassifiziereDachpunkt(punkt, enden, liste);
}

// --- TDachpunktInfo ------------------------------------------------------------------------

TDachpunkt* TDachpunktInfo::Punkt(int index) const
{
    return dynamic_cast<TDachpunkt*>(Child(index));
}

TPopupMenu* TDachpunktInfo::GetPopupMenu()
{
    TPopupMenu* menu = inherited::GetPopupMenu();
    DeaktiviereLoeschen(menu);
    return menu;
}

TCADBase* TDachpunktInfo::Clone()
{
    auto kopie = std::make_unique<TDachpunktInfo>(Dachpunkttyp);
    kopie->Assign(*this);
    return kopie.release();
}

void TDachpunktInfo::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0)
        text = GetDachpunktTypAnzeigenamePlural(Dachpunkttyp);
    else if (level == 1)
        text = Format(TranslateFormat(QStringLiteral("(%d Stk)")), {qint32(GetMenge(true))});
}

void TDachpunktInfo::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* info = dynamic_cast<TDachpunktInfo*>(&source))
        Dachpunkttyp = info->Dachpunkttyp;
}

void TDachpunktInfo::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    if (Count() == 0)
        return;
    pugi::xml_node punkte = NewXMLElement(
        node, QStringLiteral("Dachpunkte"),
        {QStringLiteral("TypGUID"), QStringLiteral("Typ"), QStringLiteral("Menge"), QStringLiteral("AufmassAusgabe")},
        {GUIDToText(GetMengenTypGUID({htDachpunkte, quint8(Dachpunkttyp)})), GetDachpunktTypName(Dachpunkttyp),
         Format(QStringLiteral("%d"), {qint32(GetMenge(true))}),
         Format(QStringLiteral("%d"), {GetAufmassAusgabe() ? 1 : 0})});
    forEachChild([&](TCADBase* c) { c->SaveToXML(punkte, width, height); });
}

// --- TDachpunktZellen -------------------------------------------------------------------

void TDachpunktZellen::eintragen(TDachpunkt* punkt, quint64 rang)
{
    // The position is taken once; a point moved afterwards is still found at its old place. The
    // entry goes into m_alle as well, for searches that cannot use cells.
    const RPunkt position = punkt->GetPosition();
    if (const std::optional<Zelle> z = zelle(position))
        m_zellen.eintragen(*z, {rang, punkt, position});
    else
        m_ohneZelle = true; // every later search walks the whole list
    m_alle.push_back({rang, punkt, position});
}

std::optional<TDachpunktZellen::Zelle> TDachpunktZellen::zelle(const RPunkt& p)
{
    Zelle z{};
    const double k[3] = {p.X, p.Y, p.Z};
    for (int i = 0; i < 3; ++i) {
        // The negated comparison also turns away NaN, for which the plain one is false, along with
        // infinities and coordinates of 1e9 and beyond.
        if (!(std::fabs(k[i]) < 1e9))
            return std::nullopt;
        z[size_t(i)] = zellindex(k[i]);
    }
    return z;
}

const TDachpunktZellen::Eintrag* TDachpunktZellen::suche(const RPunkt& position, bool groesster) const
{
    // Several entries can match the position; the rank picks one. With ranks 3 and 7 there,
    // groesster answers 7, otherwise 3. The comparison of ranks comes first and spares the
    // position test for entries that could not win.
    const Eintrag* bester = nullptr;
    auto pruefe = [&](const Eintrag& e) {
        if ((!bester || (groesster ? e.rang > bester->rang : e.rang < bester->rang))
            && IsSamePunkt(e.position, position))
            bester = &e;
    };
    const std::optional<Zelle> z = zelle(position);
    if (!z || m_ohneZelle) {
        for (const Eintrag& e : m_alle)
            pruefe(e);
        return bester;
    }
    // umgebung names the cells to ask, as a match within the tolerance may lie just across a cell
    // border.
    umgebung(position, *z, [&](const Zelle& c) { m_zellen.fuerZelle(c, pruefe); });
    return bester;
}

// --- TKantenendenZellen ------------------------------------------------------------------

struct TKantenendenZellen::Daten {
    struct Eintrag {
        int index; // place in the type's list
        TKante* kante;
    };
    struct Typ {
        bool gefuellt = false;
        bool ohneZelle = false;
        TZellentabelle<Eintrag> zellen;
    };
    explicit Daten(const TKantenListe& k) : kanten(k) {}

    // Only referred to, so the edge list must outlive the cells.
    const TKantenListe& kanten;
    std::array<Typ, KantentypAnzahl> typen;
    // Working space reused by each query, so amPunkt, though const, must not run on two threads at
    // once.
    std::vector<Eintrag> treffer;

    void fuellen(Typ& typ, const TKantenTypInfo& info)
    {
        // A type is entered once, at its first query; edges added or moved later are not seen.
        typ.gefuellt = true;
        typ.zellen.reservieren(2 * size_t(info.Count()));
        for (int i = 0; i < info.Count(); ++i) {
            TKante* k = info.Kante(i);
            if (!k || !k->StartPunkt || !k->EndPunkt)
                continue;
            for (const TPunkt* ende : {k->StartPunkt.get(), k->EndPunkt.get()}) {
                if (const auto z = TDachpunktZellen::zelle(ende->GetPosition()))
                    typ.zellen.eintragen(*z, {i, k});
                else
                    typ.ohneZelle = true;
            }
        }
    }
};

TKantenendenZellen::TKantenendenZellen(const TKantenListe& kanten) : m_daten(std::make_unique<Daten>(kanten)) {}

TKantenendenZellen::~TKantenendenZellen() = default;

bool TKantenendenZellen::amPunkt(TKantentyp typ, const RPunkt& p, std::vector<TKante*>& aus) const
{
    aus.clear();
    const auto z = TDachpunktZellen::zelle(p);
    if (!z)
        return false;
    const TKantenTypInfo* info = size_t(typ) < m_daten->kanten.Infos.size() ? m_daten->kanten.Infos[typ].get() : nullptr;
    // No list for the type means no edges: the answer is true with an empty result, not false,
    // which would ask for a full walk.
    if (!info)
        return true;
    Daten::Typ& t = m_daten->typen[typ];
    if (!t.gefuellt)
        m_daten->fuellen(t, *info);
    if (t.ohneZelle)
        return false;
    std::vector<Daten::Eintrag>& treffer = m_daten->treffer;
    treffer.clear();
    TDachpunktZellen::umgebung(p, *z, [&](const TDachpunktZellen::Zelle& c) {
        t.zellen.fuerZelle(c, [&](const Daten::Eintrag& e) { treffer.push_back(e); });
    });
    // Each cell holds its edges in list order; only ends in several cells need the sort.
    std::sort(treffer.begin(), treffer.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    // An edge with both ends near p is in twice; indices 5, 5, 8 give the edges 5 and 8.
    for (size_t i = 0; i < treffer.size(); ++i)
        if (i == 0 || treffer[i].index != treffer[i - 1].index)
            aus.push_back(treffer[i].kante);
    return true;
}

// --- TGebaeudeflaechen ------------------------------------------------------------------------

struct TGebaeudeflaechen::Daten {
    explicit Daten(TCADBase& p) : projekt(p) {}
    TCADBase& projekt;
    bool gefuellt = false;
    // flaechen, hoehen and the boxes of the raster share one index; an area must be entered in all
    // of them.
    std::vector<TFlaeche*> flaechen;
    std::vector<std::pair<double, double>> hoehen; // lowest and highest corner
    std::optional<TBoxraster> raster;
    std::vector<int> kandidaten;

    void fuellen()
    {
        gefuellt = true;
        std::vector<TBoxraster::Box> boxen;
        for (int i = 0; i < projekt.Count(); ++i) {
            auto* dach = dynamic_cast<TDach*>(projekt.Child(i));
            if (!dach)
                continue;
            for (TFlaeche* f : FlaechenIn(*dach)) {
                // The corners' box: what lies inside the outline lies in it.
                // A corner that is not finite leaves the area in every answer.
                TBoxraster::Box b;
                std::pair<double, double> z;
                bool erste = true, endlich = true;
                for (int k = 0; k < f->Count(); ++k)
                    if (const TPunkt* e = f->Punkt(k)) {
                        endlich = endlich && std::isfinite(e->X) && std::isfinite(e->Y) && std::isfinite(e->Z);
                        b.lo[0] = erste ? e->X : std::min(b.lo[0], e->X);
                        b.hi[0] = erste ? e->X : std::max(b.hi[0], e->X);
                        b.lo[1] = erste ? e->Y : std::min(b.lo[1], e->Y);
                        b.hi[1] = erste ? e->Y : std::max(b.hi[1], e->Y);
                        z.first = erste ? e->Z : std::min(z.first, e->Z);
                        z.second = erste ? e->Z : std::max(z.second, e->Z);
                        erste = false;
                    }
                // The NaN makes the raster return the area for every query, and the infinite
                // heights let it pass the height test, so the area's own PunktImInneren alone
                // decides.
                if (!endlich) {
                    b.lo[0] = std::numeric_limits<double>::quiet_NaN();
                    z = {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
                }
                flaechen.push_back(f);
                boxen.push_back(b);
                hoehen.push_back(z);
            }
        }
        raster.emplace(boxen);
    }
};

TGebaeudeflaechen::TGebaeudeflaechen(TCADBase& projekt) : m_daten(std::make_unique<Daten>(projekt)) {}

TGebaeudeflaechen::~TGebaeudeflaechen() = default;

bool TGebaeudeflaechen::PunktImInneren(const RPunkt& p) const
{
    Daten& d = *m_daten;
    // The areas are read at the first question and not again; a changed project needs a new
    // object.
    if (!d.gefuellt)
        d.fuellen();
    // Far beyond the tolerance of the plane and outline tests.
    const double rand = 0.01;
    TBoxraster::Box q;
    q.lo[0] = p.X - rand;
    q.hi[0] = p.X + rand;
    q.lo[1] = p.Y - rand;
    q.hi[1] = p.Y + rand;
    d.raster->kandidaten(q, d.kandidaten);
    for (int i : d.kandidaten) {
        // The height range drops areas the raster cannot: with corners from 3 to 6 a point at 7 is
        // skipped, one at 6.005 still goes to the exact test.
        if (const auto [unten, oben] = d.hoehen[size_t(i)]; p.Z < unten - rand || p.Z > oben + rand)
            continue;
        if (d.flaechen[size_t(i)]->PunktImInneren(p, false))
            return true;
    }
    return false;
}

// --- TDachpunktListe ------------------------------------------------------------------------

TDachpunktListe::TDachpunktListe()
{
    typinfoliste::LegeAn<TDachpunktInfo, TDachPunktTyp>(Infos);
}

TDachpunktListe::~TDachpunktListe() = default;

TDachpunkt* TDachpunktListe::FindTypObjekt(const RPunkt& position) const
{
    for (const auto& info : Infos)
        for (int i = 0; i < info->Count(); ++i)
            if (TDachpunkt* p = info->Punkt(i); p && p->IsAt(position))
                return p;
    return nullptr;
}

TDachPunktTyp TDachpunktListe::FindDachpunktTypAt(const RPunkt& position) const
{
    if (Abgelegte) {
        const TDachpunkt* p = Abgelegte->letzter(position);
        return p ? p->Dachpunkttyp : ptStart;
    }
    // No early return, unlike in FindTypObjekt: a later info overrides an earlier one, so of two
    // points at the position, in infos 3 and 9, the type of 9 is answered; ptStart if there is
    // none.
    TDachPunktTyp typ = ptStart;
    for (const auto& info : Infos)
        for (int i = 0; i < info->Count(); ++i)
            if (TDachpunkt* p = info->Punkt(i); p && p->IsAt(position))
                typ = p->Dachpunkttyp;
    return typ;
}

TPopupMenu* TDachpunktListe::GetPopupMenu()
{
    TPopupMenu* menu = inherited::GetPopupMenu();
    DeaktiviereLoeschen(menu);
    return menu;
}

void TDachpunktListe::SetSelected(bool value)
{
    inherited::SetSelected(value);
    // The infos are held in Infos, outside the child list, so the inherited call does not reach
    // them; a further operation on the whole list needs the same loop.
    for (const auto& info : Infos)
        info->SetSelected(value);
}

TCADBase* TDachpunktListe::Clone()
{
    auto kopie = std::make_unique<TDachpunktListe>();
    kopie->Assign(*this);
    return kopie.release();
}

void TDachpunktListe::Assign(TCADBase& source)
{
    inherited::Assign(source);
    auto* liste = dynamic_cast<TDachpunktListe*>(&source);
    if (!liste || liste == this)
        return;
    typinfoliste::Kopiere(Infos, liste->Infos);
}

void TDachpunktListe::Verschieben(double dx, double dy, double dz)
{
    inherited::Verschieben(dx, dy, dz);
    for (const auto& info : Infos)
        info->Verschieben(dx, dy, dz);
}

TCADBase* TDachpunktListe::FindParent(const TCADBase* obj)
{
    // Children are searched first; an object found in an info is answered with this list, not with
    // the info.
    if (TCADBase* parent = inherited::FindParent(obj))
        return parent;
    // The owner the take-off tree shows for an edge or point of an info.
    return typinfoliste::Enthaelt(Infos, obj) ? this : nullptr;
}

void TDachpunktListe::ResetModified()
{
    inherited::ResetModified();
    for (const auto& info : Infos)
        info->ResetModified();
}

void TDachpunktListe::CollectByTypGUID(const QUuid& guid, TCADObjektListe& list)
{
    inherited::CollectByTypGUID(guid, list);
    for (const auto& info : Infos)
        info->CollectByTypGUID(guid, list);
}
