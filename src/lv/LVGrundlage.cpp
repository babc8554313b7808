#include "lv/LVGrundlage.h"

#include "building/Dach.h"
#include "building/Raumliste.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "datapool/vubGUID.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubText.h"
#include "project/ManuelleMassen.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"

#include <QCryptographicHash>

#include <cmath>
#include <set>
#include <utility>

namespace {

class Abdruck {
public:
    void zahl(qint64 wert) { m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(&wert), sizeof wert)); }
    // To a hundredth of a millimetre: what the model computes again from
    // the same input may differ in the last bits.
    void wert(double v) { zahl(std::isfinite(v) ? std::llround(v * 1e5) : qint64(-1) << 62); }
    void text(const QString& s)
    {
        const QByteArray bytes = s.toUtf8();
        zahl(bytes.size());
        m_hash.addData(bytes);
    }
    QByteArray ergebnis() const { return m_hash.result(); }

private:
    QCryptographicHash m_hash{QCryptographicHash::Sha1};
};

// What a position stands for: its Leistung and the variants chosen.
void leistung(Abdruck& a, const TVubPosition* p)
{
    a.zahl(p ? 1 : 0);
    if (!p)
        return;
    a.text(p->Name);
    a.text(p->Ausfuehrungen.join(QLatin1Char('\n')));
    a.text(p->LeistungGUID.toString());
    a.zahl(p->Variantenindex);
}

// A planned position also with its quantity.
void position(Abdruck& a, const TVubPosition* p)
{
    leistung(a, p);
    if (p)
        a.wert(p->Menge);
}

// A layer's positions name its Leistungen; their quantities are the
// drawing's and no choice of the layers.
void aufbau(Abdruck& a, const TCADBase* liste)
{
    a.zahl(liste ? liste->Count() : -1);
    for (int i = 0; liste && i < liste->Count(); ++i) {
        const auto* s = dynamic_cast<const TVubSchicht*>(liste->Items(i));
        a.zahl(s ? 1 : 0);
        if (!s)
            continue;
        a.text(s->SchichtDatei);
        a.text(VubObjectName(s));
        a.text(s->Bezeichnung);
        for (const TVubPosition* p : {s->Position.get(), s->OrtgangLinks.get(), s->OrtgangRechts.get()})
            leistung(a, p);
    }
}

// The build-ups of their own that buildings and faces carry, by the object
// they belong to. Only these count: how many objects carry none (a window,
// the pieces an intersection cuts a face into) is the drawing's, and the
// pieces of one face share its GUID and its build-up.
class EigeneAufbauten {
public:
    void merken(const QString& objekt, const TCADBase* abriss, const TCADBase* neu)
    {
        if (!abriss && !neu)
            return;
        Abdruck a;
        aufbau(a, abriss);
        aufbau(a, neu);
        m_aufbauten.insert({objekt, a.ergebnis()});
    }
    void abdruecken(Abdruck& a) const
    {
        a.zahl(qint64(m_aufbauten.size()));
        for (const auto& [objekt, aufbau] : m_aufbauten) {
            a.text(objekt);
            a.text(QString::fromLatin1(aufbau.toHex()));
        }
    }

private:
    std::set<std::pair<QString, QByteArray>> m_aufbauten;
};

// What a room plans (its windows and their articles).
void geplant(Abdruck& a, const TQivPersistent* liste)
{
    a.zahl(liste ? liste->Count() : -1);
    for (int i = 0; liste && i < liste->Count(); ++i) {
        const TQivPersistent* e = liste->Items(i);
        a.text(e ? e->ClassName() : QString());
        if (const auto* p = dynamic_cast<const TVubPosition*>(e))
            position(a, p);
        else
            a.text(VubObjectName(e));
        geplant(a, e);
    }
}

// Where the drawing lies on the plan is nothing the LV is made from: the
// points count from the drawing's first point, in the direction of the
// next one, so that moving and turning the drawing as a whole changes
// nothing (the positions' links go with their objects).
class Rahmen {
public:
    explicit Rahmen(TCADBase& p) { suchen(&p); }

    RPunkt relativ(const RPunkt& q) const
    {
        const double x = q.X - m_ursprung.X, y = q.Y - m_ursprung.Y;
        return {m_cos * x + m_sin * y, m_cos * y - m_sin * x, q.Z - m_ursprung.Z};
    }

private:
    // Depth first, the first point and the first one 1 mm away from it in the plan.
    bool suchen(TCADBase* o)
    {
        for (int i = 0; o && i < o->Count(); ++i) {
            TCADBase* kind = o->Child(i);
            if (auto* pt = dynamic_cast<TPunkt*>(kind)) {
                if (!m_erster) {
                    m_ursprung = {pt->X, pt->Y, pt->Z};
                    m_erster = true;
                } else if (std::hypot(pt->X - m_ursprung.X, pt->Y - m_ursprung.Y) > 1e-3) {
                    const double winkel = std::atan2(pt->Y - m_ursprung.Y, pt->X - m_ursprung.X);
                    m_cos = std::cos(winkel);
                    m_sin = std::sin(winkel);
                    return true;
                }
            } else if (suchen(kind)) {
                return true;
            }
        }
        return false;
    }

    RPunkt m_ursprung{0, 0, 0};
    bool m_erster = false;
    double m_cos = 1, m_sin = 0;
};

// The layer build-ups of buildings and faces belong to the layers.
struct Lauf {
    explicit Lauf(TProjekt& p) : rahmen(p) {}

    Rahmen rahmen;
    Abdruck schichten;
    Abdruck zeichnung;
    EigeneAufbauten aufbauten;

    void liste(TCADBase* l)
    {
        zeichnung.zahl(l ? l->Count() : -1);
        for (int i = 0; l && i < l->Count(); ++i)
            objekt(l->Child(i));
    }

    void objekt(TCADBase* o)
    {
        Abdruck& a = zeichnung;
        a.text(o ? o->ClassName() : QString());
        if (!o)
            return;
        a.zahl(o->GetAufmassAusgabe());
        if (auto* d = dynamic_cast<TDachpunkt*>(o)) {
            a.zahl(d->Dachpunkttyp);
        }
        if (auto* rp = dynamic_cast<TRinnenPunkt*>(o)) {
            // What the drainage positions are made from: kind, profile, outlet.
            a.zahl(rp->Typ);
            a.zahl(rp->Profil);
            a.zahl(rp->Groesse);
            const TRinnenAblaufDaten& ab = rp->Ablauf;
            for (qint64 z : {qint64(ab.HatAblauf), qint64(ab.Nennmass), qint64(ab.Di), qint64(ab.Ausfuehrung),
                             qint64(ab.Laubfangkorb), qint64(ab.FallleitungDi)})
                a.zahl(z);
            a.wert(ab.Herstellerwert);
            a.wert(ab.FallleitungLaenge);
            a.text(ab.ZielSchluessel);
        } else if (auto* rinne = dynamic_cast<TRinne*>(o)) {
            a.zahl(rinne->Geschlossen);
        }
        if (auto* pt = dynamic_cast<TPunkt*>(o)) {
            a.zahl(pt->IsTemp());
            const RPunkt q = rahmen.relativ({pt->X, pt->Y, pt->Z});
            a.wert(q.X);
            a.wert(q.Y);
            a.wert(q.Z);
        } else if (auto* f = dynamic_cast<TFlaeche*>(o)) {
            a.zahl(f->Typ);
            a.zahl(f->UnterTyp);
            // Without the marks of the last decomposition, which the LV makes,
            // and option 0 but of a roof face: it follows the slope, and only
            // a roof face's takes windows (a gable turned loses it on the way).
            const int ohne = foEinzelflaechenGueltig | foUmrissBerechnung | foZerlegt | (f->Typ == ftDach ? 0 : foOption0);
            a.zahl(f->Optionen & ~ohne);
            a.wert(f->Ueberstand);
            for (TCADBase* teil : {f->Fehlflaechen.get(), f->Sperrflaechen.get(), f->Solarmodule.get(),
                                   f->Fensterkombinationen.get()})
                liste(teil);
            aufbauten.merken(f->GUID.toString(), f->AbrissSchichten.get(), f->NeueindeckungSchichten.get());
        } else if (auto* dach = dynamic_cast<TDach*>(o)) {
            a.text(dach->Name);
            a.zahl(dach->Typnummer);
            for (double w : dach->WerteArray)
                a.wert(w);
            a.wert(dach->Dachgeschosshoehe);
            a.wert(dach->Raumschnitthoehe);
            aufbauten.merken(dach->GUID ? dach->GUID->GUID.toString() : dach->Name, dach->AbrissSchichten.get(),
                             dach->NeueindeckungSchichten.get());
            liste(dach->Raumliste.get());
        } else if (auto* raum = dynamic_cast<TRaum*>(o)) {
            a.wert(raum->Raumhoehe);
            a.wert(raum->Fussbodenhoehe);
            a.zahl(raum->Raumnutzung);
            objekt(raum->Grundflaeche.get());
            geplant(a, raum->Daten.get());
        } else if (auto* k = dynamic_cast<TKante*>(o)) {
            a.zahl(k->GetKantentyp());
        } else if (auto* m = dynamic_cast<TManuelleMasse*>(o)) {
            a.text(m->DachortGUID.toString());
            a.wert(m->Menge);
        } else {
            const TMengenTyp typ = o->GetMengenTyp();
            a.zahl(typ.HauptTyp);
            a.zahl(typ.UnterTyp);
        }
        liste(o);
    }
};

void laufen(TProjekt& p, Lauf& lauf)
{
    aufbau(lauf.schichten, p.AbrissSchichten.get());
    aufbau(lauf.schichten, p.NeueindeckungSchichten.get());
    for (qint64 option : {qint64(p.Massenermittlungsart), qint64(p.Entwaesserungsplanung), qint64(p.Fensterplaner)})
        lauf.schichten.zahl(option);
    lauf.schichten.text(p.Eindeckrahmenmaterial);
    lauf.zeichnung.zahl(p.SchneideModus);
    lauf.liste(&p);
    // The gutter runs with their points: a gutter, outlet or downpipe made,
    // changed or removed after the LV is a change of the drawing.
    for (TCADBase* l : {p.Nummerierungslisten.get(), p.Rinnenpunkte.get(), p.Rinnen.get(),
                        p.ManuelleKantentypen.get(), static_cast<TCADBase*>(p.ManuelleMassen.get())})
        lauf.liste(l);
    lauf.aufbauten.abdruecken(lauf.schichten);
}

} // namespace

QByteArray LVGrundlageSchichten(TProjekt& projekt)
{
    Lauf lauf(projekt);
    laufen(projekt, lauf);
    return lauf.schichten.ergebnis();
}

QByteArray LVGrundlageZeichnung(TProjekt& projekt)
{
    Lauf lauf(projekt);
    laufen(projekt, lauf);
    return lauf.zeichnung.ergebnis();
}

void LVGrundlageMerken(TProjekt& projekt)
{
    Lauf lauf(projekt);
    laufen(projekt, lauf);
    projekt.LVStandSchichten = lauf.schichten.ergebnis();
    projekt.LVStandZeichnung = lauf.zeichnung.ergebnis();
}

TLVAenderung LVGrundlageGeaendert(TProjekt& projekt)
{
    if (projekt.LVStandSchichten.isEmpty() && projekt.LVStandZeichnung.isEmpty()) {
        LVGrundlageMerken(projekt);
        return TLVAenderung::Keine;
    }
    Lauf lauf(projekt);
    laufen(projekt, lauf);
    // An object made or removed may take a build-up of its own with it:
    // that is a change of the drawing.
    if (lauf.zeichnung.ergebnis() != projekt.LVStandZeichnung)
        return TLVAenderung::Zeichnung;
    if (lauf.schichten.ergebnis() != projekt.LVStandSchichten)
        return TLVAenderung::Schichten;
    return TLVAenderung::Keine;
}
