// Projects built in code, saved and opened again as ".cad" and as project
// XML: the buildings, their areas with their identities and the take-off
// figures come back unchanged, and a second save writes the same document.

#include "../project/ProjektTestSupport.h"
#include "../building/DachTestSupport.h"
#include "../building/Wertzellen.h"

#include "building/Gauben.h"
#include "building/Solarmodule.h"
#include "cad/polylinesu.h"
#include "modules/dllmgr.h"
#include "building/StandardDaecherZusammengesetzt.h"
#include "building/StdFlachdach.h"
#include "building/StandardDach.h"
#include "cad/Kante.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "roofparts/Rinnen.h"
#include "cad/Flachdachwand.h"
#include "roofparts/Notueberlauf.h"
#include "foundation/GuidCompat.h"
#include "foundation/PascalFormat.h"
#include "project/CadDatei.h"
#include "project/ProjektStream.h"
#include "project/ProjektXML.h"

#include <QRegularExpression>
#include <algorithm>

using namespace cadtest;

namespace {

// The figures a roofer reads off the project, one line per area: the
// building's class, the area's name, kind, identity and take-off quantity.
std::string Aufmasszahlen(TProjekt& p)
{
    std::string z;
    for (int i = 0; i < p.Count(); ++i)
        if (auto* d = dynamic_cast<TDach*>(p.Child(i)))
            for (TFlaeche* f : FlaechenIn(*d))
                z += Format(QStringLiteral("%s|%s|%d|%s|%.4f\n"),
                            {d->ClassName(), f->Name, int(f->Typ), GUIDToText(f->GUID), f->GetMenge(true)},
                            TFormatSettings::Invariant())
                         .toStdString();
    return z;
}

// The document without the report's drawing commands, which carry the day,
// and without the frame of each area (base line and eaves height), which the
// reader builds again from the corners.
QByteArray OhneBericht(QByteArray xml)
{
    static const QRegularExpression befehle(QStringLiteral("<Aufmassausgabe>.*</Aufmassausgabe>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression grundlinie(QStringLiteral("<Grundlinie>.*?</Grundlinie>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression traufhoehe(QStringLiteral(" Traufhoehe=\"[^\"]*\""));
    QString text = QString::fromUtf8(xml).remove(befehle).remove(grundlinie).remove(traufhoehe);
    // Numbers travel with 15 digits: nine of them and no noise below 1e-9 are compared.
    static const QRegularExpression zahl(QStringLiteral("\"(-?[0-9]+(\\.[0-9]+)?(E[-+]?[0-9]+)?)\""));
    QString aus;
    qsizetype bis = 0;
    for (auto it = zahl.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double w = m.captured(1).toDouble();
        aus += text.mid(bis, m.capturedStart() - bis) + u'"'
               + (std::abs(w) < 1e-9 ? QStringLiteral("0") : QString::number(w, 'g', 9)) + u'"';
        bis = m.capturedEnd();
    }
    return (aus + text.mid(bis)).toUtf8();
}

const std::vector<double> SchleppWerte{1, 0.3, 0.3, 0.3, 22, 0.15, 0, 0, 0, 0, 1.5};
const std::vector<double> WinkelWerte{12, 10, 5, 4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 3, 40, 40, 40, 40, 40, 40};

class Rundreise : public projekttest::ProjektFixture {
protected:
    void SetUp() override
    {
        ProjektFixture::SetUp();
        projekt = std::make_unique<TProjekt>();
        AktuellesProjekt = projekt.get();
        projekt->Name = QStringLiteral("Rundreise");
    }
    void TearDown() override
    {
        AktuellesProjekt = nullptr;
        projekt.reset();
        ProjektFixture::TearDown();
    }

    // A hipped house 10 x 8 (pitch 45, eaves 3, overhang 0.5) with a shed
    // dormer on its front face, intersected.
    void WalmdachMitSchleppgaube()
    {
        auto haus = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), 45, 3, 0.5);
        haus->Name = QStringLiteral("Haus");
        haus->IntersectFlaechen(true, false);
        haus->SaveOriginalFlaechen();
        projekt->Add(haus.release());
        auto g = std::make_unique<TSchleppGaube>();
        Zellen z(SchleppWerte);
        TStandardDachKalkRec r;
        g->KalkDach(r, z.refs, false);
        ASSERT_EQ(r.Status, 0) << r.Meldung.toStdString();
        g->SaveOriginalFlaechen();
        g->BackupOriginalFlaechen();
        g->FreiBeweglich = true;
        g->Verschieben(4, 1, 0);
        g->PlatziereGaube(nullptr, true);
        projekt->Add(g.release());
        projekt->Verschneiden();
    }

    void Winkelbau()
    {
        auto w = std::make_unique<TWinkelbau>();
        Zellen z(WinkelWerte);
        TStandardDachKalkRec r;
        w->KalkDach(r, z.refs);
        ASSERT_EQ(r.Status, 0) << r.Meldung.toStdString();
        w->SaveOriginalFlaechen();
        projekt->Add(w.release());
        projekt->Verschneiden();
    }

    // The rectangular standard flat roof with a parapet on every side.
    void FlachdachMitAttiken()
    {
        auto d = std::make_unique<TRechtEckFlachdach>();
        for (int i = 0; i < d->WandAnzahl(); ++i)
            d->Wand(i)->SetWandtyp(fdwtAttika);
        d->IntersectFlaechen(true, false);
        projekt->Add(d.release());
        projekt->Verschneiden();
    }

    QByteArray Xml(TProjekt& p)
    {
        ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &p);
        return ProjektXMLBytes(p);
    }

    std::unique_ptr<TProjekt> AusXml(const QByteArray& xml)
    {
        auto q = LeseProjektXML(xml, 300, 200);
        AktuellesProjekt = projekt.get();
        return q;
    }

    std::unique_ptr<TProjekt> AusCad(TProjekt& p)
    {
        const QByteArray datei = BaueCadDatei(p);
        TCadLesung r = LeseCadDatei(datei, QStringLiteral("rundreise.cad"));
        EXPECT_TRUE(r.Ok()) << r.KlasseUndFehler().toStdString();
        EXPECT_TRUE(r.Teilfehler.isEmpty()) << r.Teilfehler.toStdString();
        return std::move(r.Projekt);
    }

    // Save and open both ways; every time the same figures and, for XML,
    // the same document.
    void PruefeRundreise()
    {
        const std::string vorher = Aufmasszahlen(*projekt);
        ASSERT_FALSE(vorher.empty());
        const QByteArray xml1 = Xml(*projekt);

        auto ausXml = AusXml(xml1);
        EXPECT_EQ(Aufmasszahlen(*ausXml), vorher) << "xml";
        const QByteArray xml2 = Xml(*ausXml);
        EXPECT_EQ(OhneBericht(xml2), OhneBericht(xml1));
        auto nochmal = AusXml(xml2);
        EXPECT_EQ(Aufmasszahlen(*nochmal), vorher) << "xml twice";
        EXPECT_EQ(OhneBericht(Xml(*nochmal)), OhneBericht(xml1));

        auto ausCad = AusCad(*projekt);
        ASSERT_TRUE(ausCad);
        EXPECT_EQ(Aufmasszahlen(*ausCad), vorher) << "cad";
        EXPECT_EQ(OhneBericht(Xml(*ausCad)), OhneBericht(xml1));

        // An opened file saved again writes the bytes it was read from, once
        // the take-off (whose boarding pieces the file keeps) is computed.
        const QByteArray zweite = StreamVon(*ausCad);
        auto wieder = AusCad(*ausCad);
        ASSERT_TRUE(wieder);
        Xml(*wieder);
        const QByteArray dritte = StreamVon(*wieder);
        EXPECT_EQ(dritte.size(), zweite.size());
        const auto [x, y] = std::mismatch(zweite.begin(), zweite.end(), dritte.begin(), dritte.end());
        EXPECT_TRUE(x == zweite.end() && y == dritte.end()) << "first difference at byte " << (x - zweite.begin());
    }

    QByteArray StreamVon(TProjekt& p)
    {
        ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &p);
        return SchreibeProjekt(p);
    }

    std::unique_ptr<TProjekt> projekt;
};

} // namespace

TEST_F(Rundreise, HippedRoofWithShedDormer)
{
    WalmdachMitSchleppgaube();
    ASSERT_EQ(projekt->Count(), 2);
    PruefeRundreise();
}

TEST_F(Rundreise, LShapedBuilding)
{
    Winkelbau();
    PruefeRundreise();
}

TEST_F(Rundreise, FlatRoofWithParapets)
{
    FlachdachMitAttiken();
    PruefeRundreise();
    // The shape with its template name and its walls' lengths.
    auto q = AusXml(Xml(*projekt));
    auto* d = dynamic_cast<TRechtEckFlachdach*>(q->Child(0));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Vorlagenname, QStringLiteral("Rechteck Flachdach"));
    ASSERT_EQ(d->WandAnzahl(), 4);
    EXPECT_DOUBLE_EQ(d->Wand(0)->Laenge, dynamic_cast<TStdFlachdach*>(projekt->Child(0))->Wand(0)->Laenge);
}

// Opening a project XML solves its flat roofs again; an overflow read with
// them is set into the solved parapet it was placed in, and follows a width
// the parapet changed to.
TEST_F(Rundreise, AnOverflowReadFromXMLIsSetIntoItsSolvedParapet)
{
    FlachdachMitAttiken();
    auto* d = dynamic_cast<TStdFlachdach*>(projekt->Child(0));
    ASSERT_TRUE(d);
    TStdFlachdachWand* w = d->Wand(0);
    ASSERT_TRUE(w && w->pt1 && w->pt2);
    RPunkt min, max;
    InitMinMax(min, max);
    d->GetMinMax(min, max);
    const RPunkt a = w->pt1->GetPosition(), b = w->pt2->GetPosition();
    const RPunkt mitte{(a.X + b.X) / 2, (a.Y + b.Y) / 2, 0};
    // From the wall's axis a parapet width towards the middle of the roof.
    const double ix = (min.X + max.X) / 2 - mitte.X, iy = (min.Y + max.Y) / 2 - mitte.Y;
    const double il = std::hypot(ix, iy);
    auto* u = new TNotueberlauf(100);
    ASSERT_TRUE(u->PlatziereAnAttika(d, {mitte.X + ix / il * w->Attikabreite, mitte.Y + iy / il * w->Attikabreite, 0},
                                     {b.X - a.X, b.Y - a.Y, 0}));
    d->GetDachsystemteile()->Add(u);

    std::unique_ptr<TProjekt> q = AusXml(Xml(*projekt));
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, q.get());
    auto* e = dynamic_cast<TStdFlachdach*>(q->Child(0));
    ASSERT_TRUE(e);
    TNotueberlauf* v = nullptr;
    for (int i = 0; i < e->GetDachsystemteile()->Count() && !v; ++i)
        v = dynamic_cast<TNotueberlauf*>(e->GetDachsystemteile()->Child(i));
    ASSERT_TRUE(v);
    e->Ausmitteln();
    EXPECT_EQ(TNotueberlauf::AlleNachfuehren(*e), 0) << "the same width: nothing to follow";
    EXPECT_TRUE(v->AtParapet);
    TFlachdachwand* attika = v->FindAttika(e);
    ASSERT_TRUE(attika);
    EXPECT_EQ(attika->Wandtyp, fdwtAttika);
    EXPECT_DOUBLE_EQ(v->ParapetWidth, attika->Attikabreite);

    attika->Attikabreite += 0.1;
    EXPECT_EQ(TNotueberlauf::AlleNachfuehren(*e), 1);
    EXPECT_DOUBLE_EQ(v->ParapetWidth, attika->Attikabreite);
    EXPECT_EQ(v->FindAttika(e), attika);
}

namespace {

// A face of the building cut by the intersection: one whose corners are no
// longer those of the original of its identity.
TFlaeche* GeschnitteneDachflaeche(TDach& d)
{
    for (TFlaeche* f : FlaechenIn(d)) {
        if (f->Typ != ftDach)
            continue;
        for (TFlaeche* o : FlaechenIn(*d.OriginalFlaechen))
            if (o->GUID == f->GUID && (!o->GleichePunkte(*f) || o->Fehlflaechen->Count() != f->Fehlflaechen->Count()))
                return f;
    }
    return nullptr;
}

// A point well inside the face: halfway from its corners' middle towards
// the first corner for which that point lies in the face.
bool PunktIn(TFlaeche& f, RPunkt& p)
{
    RPunkt m;
    for (int i = 0; i < f.Count(); ++i) {
        const RPunkt e = f.Punkt(i)->GetPosition();
        m = {m.X + e.X / f.Count(), m.Y + e.Y / f.Count(), m.Z + e.Z / f.Count()};
    }
    for (int i = 0; i < f.Count(); ++i) {
        const RPunkt e = f.Punkt(i)->GetPosition();
        p = {(m.X + e.X) / 2, (m.Y + e.Y) / 2, (m.Z + e.Z) / 2};
        if (f.PunktInFlaeche(p, false))
            return true;
    }
    return false;
}

std::vector<RPunkt> Ecken(TCADBase& o)
{
    std::vector<RPunkt> e;
    for (int i = 0; i < o.Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(o.Child(i)))
            e.push_back(p->GetPosition());
    return e;
}

void ErwarteGleicheEcken(TCADBase& a, const std::vector<RPunkt>& y)
{
    const std::vector<RPunkt> x = Ecken(a);
    ASSERT_EQ(x.size(), y.size());
    for (size_t i = 0; i < x.size(); ++i) {
        EXPECT_NEAR(x[i].X, y[i].X, 1e-9);
        EXPECT_NEAR(x[i].Y, y[i].Y, 1e-9);
        EXPECT_NEAR(x[i].Z, y[i].Z, 1e-9);
    }
}

} // namespace

// What the roofer put onto a face cut by the dormer comes back from the
// file on that face, and the intersection gives the same areas as before.
TEST_F(Rundreise, ItemsOnACutFaceSurviveSavingAndOpening)
{
    WalmdachMitSchleppgaube();
    auto* haus = dynamic_cast<TDach*>(projekt->Child(0));
    ASSERT_TRUE(haus);
    TFlaeche* f = GeschnitteneDachflaeche(*haus);
    ASSERT_TRUE(f) << "the dormer cuts no face of the house";
    RPunkt p;
    ASSERT_TRUE(PunktIn(*f, p));
    const TGUID guid = f->GUID;
    const std::string vorher = Aufmasszahlen(*projekt);

    auto* linie = new TPolyLine;
    for (const RPunkt& e : {p, RPunkt{p.X + 0.1, p.Y, p.Z}})
        linie->Add(new TPunkt(e, false));
    f->Polylinien->Add(linie);
    auto* modul = new TSolarModul(0.0);
    for (const RPunkt& e : {p, RPunkt{p.X + 0.1, p.Y, p.Z}, RPunkt{p.X + 0.1, p.Y + 0.1, p.Z}})
        modul->Add(new TPunkt(e, false));
    f->Solarmodule->Add(modul);
    const QByteArray daten("Schiefer: altdeutsch, Gebinde 12");
    SetDLLData(ModulId, *f, daten);

    const std::vector<RPunkt> linienEcken = Ecken(*linie), modulEcken = Ecken(*modul);
    // The ".cad" file; the project XML has no room for these items.
    {
        for (int mal = 0; mal < 2; ++mal) {
            SCOPED_TRACE(mal);
            std::unique_ptr<TProjekt> q = AusCad(*projekt);
            ASSERT_TRUE(q);
            EXPECT_EQ(Aufmasszahlen(*q), vorher);
            auto* h = dynamic_cast<TDach*>(q->Child(0));
            ASSERT_TRUE(h);
            int linien = 0, module = 0;
            for (TFlaeche* g : FlaechenIn(*h)) {
                if (g->GUID != guid)
                    continue;
                QByteArray gelesen;
                EXPECT_TRUE(GetDLLData(ModulId, *g, gelesen));
                EXPECT_EQ(gelesen, daten);
                for (int i = 0; i < g->Polylinien->Count(); ++i, ++linien)
                    ErwarteGleicheEcken(*g->Polylinien->Child(i), linienEcken);
                for (int i = 0; i < g->Solarmodule->Count(); ++i, ++module)
                    ErwarteGleicheEcken(*g->Solarmodule->Child(i), modulEcken);
            }
            EXPECT_EQ(linien, 1);
            EXPECT_EQ(module, 1);
            // Opened, intersected again, saved: still once each.
            q->Verschneiden();
            EXPECT_EQ(Aufmasszahlen(*q), vorher);
            // The next round saves the project opened.
            projekt = std::move(q);
            AktuellesProjekt = projekt.get();
        }
    }
}

namespace {

// The gutters as the roofer reads them: every run with its closed flag,
// length and point kinds, the gutter length of the take-off, and every
// hand-set point with its outlet and downpipe.
std::string Rinnenbild(TProjekt& p)
{
    std::string b;
    for (int i = 0; p.Rinnen && i < p.Rinnen->Count(); ++i) {
        auto* r = dynamic_cast<TRinne*>(p.Rinnen->Child(i));
        if (!r)
            continue;
        b += Format(QStringLiteral("Rinne %d zu=%d %.3f m:"), {i, int(r->Geschlossen), r->GetMenge(true)},
                    TFormatSettings::Invariant())
                 .toStdString();
        for (int k = 0; k < r->Count(); ++k)
            b += ' ' + std::to_string(int(r->Punkt(k)->Typ));
        b += '\n';
    }
    double dachrinne = 0;
    if (TKantenTypInfo* info = p.TypKanten ? p.TypKanten->Info(ktDachrinne) : nullptr)
        for (int i = 0; i < info->Count(); ++i)
            dachrinne += info->Kante(i)->Laenge();
    b += Format(QStringLiteral("Dachrinnen %.3f m\n"), {dachrinne}, TFormatSettings::Invariant()).toStdString();
    for (int i = 0; p.Rinnenpunkte && i < p.Rinnenpunkte->Count(); ++i)
        if (auto* u = dynamic_cast<TRinnenPunkt*>(p.Rinnenpunkte->Child(i)))
            b += Format(QStringLiteral("Punkt %d an Rinne=%d Ablauf=%d DN %d Fallrohr %.2f m\n"),
                        {int(u->Typ), int(u->Kante != nullptr), int(u->Ablauf.HatAblauf), u->Ablauf.Nennmass,
                         u->Ablauf.FallleitungLaenge},
                        TFormatSettings::Invariant())
                     .toStdString();
    return b;
}

} // namespace

// The gutter runs are rebuilt from the buildings, the hand-set points and
// the dimensioning, so a project opened again has the runs it was saved
// with, its hand-set outlet and downpipe and its chosen size included; a
// project saved without runs comes back without them. The same through
// the project XML. A file saved before the runs were marked gets them back
// when its LV prices gutters.
TEST_F(Rundreise, GutterRunsComeBackWithTheOpenedProject)
{
    const struct {
        const char* fall;
        bool walm;
        bool rinnen;
        bool alteDatei;
    } faelle[] = {
        {"Satteldach 12 x 9 mit Rinnen", false, true, false},
        {"Walmdach 12 x 10 mit Rinnen", true, true, false},
        {"Satteldach 12 x 9 ohne Rinnen", false, false, false},
        {"Walmdach aus einer alten Datei, Rinnen im LV", true, true, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        projekt = std::make_unique<TProjekt>();
        AktuellesProjekt = projekt.get();
        std::unique_ptr<TStandardDach> haus;
        if (fall.walm)
            haus = std::make_unique<TWalmDach>();
        else
            haus = std::make_unique<TSattelDach>();
        Zellen z(fall.walm ? std::vector<double>{12, 10, 0.4, 0.4, 0.4, 0.4, 3, 45, 45, 45, 45}
                           : std::vector<double>{12, 9, 0.4, 0.4, 0.4, 0.4, 3, 3, 45, 45});
        TStandardDachKalkRec r;
        haus->KalkDach(r, z.refs);
        ASSERT_EQ(r.Status, 0) << r.Meldung.toStdString();
        haus->SaveOriginalFlaechen();
        projekt->Add(haus.release());
        projekt->Verschneiden();
        projekt->Rinnendimensionierung = {{QStringLiteral("T1"), 400, 1, 12.8, 0, 60.0, 80.0, false}};
        if (fall.rinnen) {
            projekt->RebuildRinnen();
            ASSERT_GT(projekt->Rinnen->Count(), 0);
            // An outlet set by hand in the middle of the first gutter, with its downpipe.
            auto* rinne = dynamic_cast<TRinne*>(projekt->Rinnen->Child(0));
            const RPunkt a = rinne->Punkt(0)->GetPosition(), b = rinne->Punkt(1)->GetPosition();
            auto* ablauf = new TRinnenPunkt({(a.X + b.X) / 2, (a.Y + b.Y) / 2, (a.Z + b.Z) / 2}, epAblauf);
            ablauf->Ablauf.HatAblauf = true;
            ablauf->Ablauf.Nennmass = 100;
            ablauf->Ablauf.FallleitungLaenge = 6.5;
            projekt->Rinnenpunkte->Add(ablauf);
            projekt->RebuildRinnen();
        } else {
            projekt->Refresh();
        }
        const std::string vorher = Rinnenbild(*projekt);
        EXPECT_EQ(vorher.find("Rinne ") != std::string::npos, fall.rinnen) << vorher;
        if (fall.alteDatei) {
            // The gutter's position in the LV; the file keeps no runs.
            auto* titel = new TVubTitel;
            titel->SetName(QStringLiteral("Dachentwässerung"));
            auto* position = new TVubPosition;
            position->Name = QStringLiteral("Hängedachrinne halbrund");
            position->MengenTyp = {htDachkanten, quint8(ktDachrinne)};
            titel->Add(position);
            projekt->Positionsgruppen->Add(titel);
            projekt->LoescheRinnen();
            projekt->Refresh();
            ASSERT_EQ(Rinnenbild(*projekt).find("Rinne "), std::string::npos);
        }

        for (int mal = 0; mal < 2; ++mal) {
            SCOPED_TRACE(mal);
            std::unique_ptr<TProjekt> q = AusCad(*projekt);
            ASSERT_TRUE(q);
            EXPECT_EQ(Rinnenbild(*q), vorher);
            EXPECT_EQ(q->Rinnendimensionierung, projekt->Rinnendimensionierung);
            // The project opened is saved and opened again.
            projekt = std::move(q);
            AktuellesProjekt = projekt.get();
        }
        // The project XML lists the gutter edges in its take-off.
        if (fall.alteDatei)
            continue;
        std::unique_ptr<TProjekt> x = AusXml(Xml(*projekt));
        EXPECT_EQ(Rinnenbild(*x), vorher) << "xml";
    }
}
