#pragma once
// The drainage check's fixture: a roof built from the 10 × 10 m flat-roof
// template in a current project of its own, with gullies, overflows, lines
// and project values placed by the test, and the released roof of the check.
#include "CadTestSupport.h"

#include "building/StdFlachdach.h"
#include "cad/Flachdachwand.h"
#include "flatroof/entwaesserungpruefenu.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Flachdachsystem.h"
#include "roofparts/Notueberlauf.h"

#include <array>
#include <memory>

namespace cadtest {

using Wandtypen = std::array<TFlachdachWandTyp, 4>;
constexpr Wandtypen VierAttiken{fdwtAttika, fdwtAttika, fdwtAttika, fdwtAttika};

inline QString U(const char* text)
{
    return QString::fromUtf8(text);
}

class Entwaesserung : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        ResetE3Freigaben();
        projekt = std::make_unique<TProjekt>();
        alt = AktuellesProjekt;
        AktuellesProjekt = projekt.get();
    }
    void TearDown() override
    {
        AktuellesProjekt = alt;
        projekt.reset();
        ResetE3Freigaben();
        CadFixture::TearDown();
    }
    // The template's walls: 0 along x = 0, 1 along y = max, 2 along x = max,
    // 3 along y = 0; a 6-part gutter on every eaves wall, half-round
    // (type 0) unless told.
    void Dach(const Wandtypen& typen = VierAttiken, qint32 rinnenTyp = 0)
    {
        dach = new TRechtEckFlachdach;
        projekt->Add(dach);
        Loesen(typen, rinnenTyp);
    }
    void Loesen(const Wandtypen& typen, qint32 rinnenTyp = 0)
    {
        for (int i = 0; i < 4; ++i) {
            TFlachdachwandEigenschaften e = dach->Wand(i)->GetEigenschaften();
            e.Wandtyp = typen[size_t(i)];
            e.Attikahoehe = 0.5;
            e.Attikabreite = 0.36;
            e.RinnenTyp = rinnenTyp;
            e.RinnenGroesse = 2;
            dach->Wand(i)->SetEigenschaften(e);
        }
        dach->IntersectFlaechen(true, false);
        flaeche = nullptr;
        for (int i = 0; i < dach->Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i));
                f && f->Typ == ftFlachdach && !dynamic_cast<TFlachdachwand*>(f))
                flaeche = f;
        ASSERT_NE(flaeche, nullptr);
        x0 = y0 = 1e9;
        x1 = y1 = -1e9;
        for (int i = 0; i < flaeche->Count(); ++i) {
            TPunkt* p = flaeche->GetPunkt(i);
            x0 = std::min(x0, p->X);
            y0 = std::min(y0, p->Y);
            x1 = std::max(x1, p->X);
            y1 = std::max(y1, p->Y);
        }
    }
    TGully* Gully(double x, double y, double leistung = 10, double anstau = 0.035, double flansch = 0.32)
    {
        auto* g = new TGully(100);
        g->Verschieben(x, y, flaeche->GetPunkt(0)->Z);
        g->FlowRate = leistung;
        g->BackwaterHeight = anstau;
        g->FlangeSize = flansch;
        dach->GetDachsystemteile()->Add(g);
        return g;
    }
    // A rectangular overflow 0,1 m high placed into the parapet at the point
    // of the area's edge running along richtung.
    TNotueberlauf* UeberlaufBei(double x, double y, const RPunkt& richtung, double breite = 0.3,
                                double unterkante = 0.04)
    {
        auto* u = new TNotueberlauf(100);
        u->Form = nfRechteckig;
        u->Width = breite;
        u->OpeningHeight = 0.1;
        u->Size = breite;
        u->Height = unterkante;
        EXPECT_TRUE(u->PlatziereAnAttika(dach, {x, y, flaeche->GetPunkt(0)->Z}, richtung));
        dach->GetDachsystemteile()->Add(u);
        return u;
    }
    // Into the wall along y = min at x.
    TNotueberlauf* Ueberlauf(double x) { return UeberlaufBei(x, y0, {1, 0, 0}); }
    void Linie(TFlachdachLinie* l, double ax, double ay, double bx, double by)
    {
        const double z = flaeche->GetPunkt(0)->Z;
        l->SetStartEnde({ax, ay, z}, {bx, by, z});
        dach->GetDachsystemteile()->Add(l);
    }
    void Werte(double r55 = 300, double r5100 = 500, double c = 1, double hZul = 0.1)
    {
        projekt->Regenspende5_5 = r55;
        projekt->Regenspende5_100 = r5100;
        projekt->Abflussbeiwert = c;
        projekt->Sicherheitsfaktor = 1;
        projekt->Ueberflutungshoehe = hZul;
    }
    TE3Eingabe Eingabe(bool mitLK = false)
    {
        TE3Eingabe e;
        GetE3Eingabe(e, flaeche, mitLK);
        return e;
    }
    TE3Ergebnis Pruefen()
    {
        TE3Eingabe e;
        TE3Ergebnis r;
        protokoll = TFDProtokoll();
        PruefeFlachdachEntwaesserung(r, flaeche, &protokoll, e);
        return r;
    }
    // A board system of 1 × 1 m, 2 % and λ 0,035 in the project.
    void Plattensystem(double laenge = 1.0, double breite = 1.0)
    {
        projekt->PlattenLaenge = laenge;
        projekt->PlattenBreite = breite;
        projekt->PlattenGefaelle = 2.0;
        projekt->PlattenLambda = 0.035;
    }
    double mx() const { return (x0 + x1) / 2; }
    double my() const { return (y0 + y1) / 2; }
    // The released roof: four parapets, a central gully of 10 l/s at 35 mm,
    // a 300 mm overflow 40 mm up, r(5,5) 300, r(5,100) 500, C 1, 100 mm.
    TGully* Freigegeben()
    {
        Dach();
        TGully* g = Gully(mx(), my());
        Ueberlauf(mx());
        Werte();
        return g;
    }

    std::unique_ptr<TProjekt> projekt;
    TProjekt* alt = nullptr;
    TRechtEckFlachdach* dach = nullptr;
    TFlaeche* flaeche = nullptr;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    TFDProtokoll protokoll;
};

} // namespace cadtest
