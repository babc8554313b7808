// Projects built in code, saved and opened again as ".cad" and as project
// XML: the buildings, their areas with their identities and the take-off
// figures come back unchanged, and a second save writes the same document.

#include "../project/ProjektTestSupport.h"
#include "../building/DachTestSupport.h"
#include "../building/Wertzellen.h"

#include "building/Gauben.h"
#include "building/StandardDaecherZusammengesetzt.h"
#include "building/StdFlachdach.h"
#include "cad/Flachdachwand.h"
#include "roofparts/Notueberlauf.h"
#include "foundation/GuidCompat.h"
#include "foundation/PascalFormat.h"
#include "project/CadDatei.h"
#include "project/ProjektXML.h"

#include <QRegularExpression>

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
// without the frame of each area (base line and eaves height), which the
// reader builds again from the corners, and without the covering length,
// which the object stream does not carry.
QByteArray OhneBericht(QByteArray xml)
{
    static const QRegularExpression befehle(QStringLiteral("<Aufmassausgabe>.*</Aufmassausgabe>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression grundlinie(QStringLiteral("<Grundlinie>.*?</Grundlinie>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression traufhoehe(QStringLiteral(" (Traufhoehe|CoverageLength)=\"[^\"]*\""));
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
