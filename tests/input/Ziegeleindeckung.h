#pragma once
// A tile covering for the verge fitting: the covering's laying values with
// the given cover widths and a covering layer with 0,2 m verge tiles on a
// project; the pool's values as before when it goes.

#include "datapool/vubKalk.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "cad/cadtypes.h"
#include "project/Projekt.h"

#include <array>
#include <memory>

class Ziegeleindeckung {
public:
    Ziegeleindeckung(TProjekt& projekt, double deckbreiteMin, double deckbreiteMax)
    {
        auto& w = Datenpool.Eindeckungswerte;
        w.fill(-1);
        w[0] = 0.32, w[1] = 0.35, w[2] = 22, w[3] = 16, w[4] = 10, w[10] = 0.36, w[11] = 20;
        w[5] = deckbreiteMin, w[6] = deckbreiteMax;
        Datenpool.GeladeneDatei = QStringLiteral("geladen.pl2");
        projekt.Regeldachneigung = false;
        projekt.NeueindeckungSchichten = std::make_unique<TCADBase>();
        auto* schicht = new TVubSchicht;
        schicht->SetSchichtDatei(QStringLiteral("/tmp/006_Eindeckung/Ziegel.pl2"));
        for (auto setze : {&TVubSchicht::SetOrtgangLinks, &TVubSchicht::SetOrtgangRechts}) {
            auto* p = new TVubPosition;
            p->GetKalk()->KalkWert1 = p->GetKalk()->Deckbreite = 0.2;
            (schicht->*setze)(p);
        }
        projekt.NeueindeckungSchichten->Add(schicht);
    }
    ~Ziegeleindeckung()
    {
        Datenpool.Eindeckungswerte = m_werte;
        Datenpool.GeladeneDatei = m_datei;
    }
    Ziegeleindeckung(const Ziegeleindeckung&) = delete;
    Ziegeleindeckung& operator=(const Ziegeleindeckung&) = delete;

private:
    const std::array<double, 27> m_werte = Datenpool.Eindeckungswerte;
    const QString m_datei = Datenpool.GeladeneDatei;
};

// A current project of its own with that covering.
class Ziegelprojekt {
public:
    Ziegelprojekt(double deckbreiteMin, double deckbreiteMax) : m_eindeckung(projekt, deckbreiteMin, deckbreiteMax) {}

    TProjekt projekt;

private:
    Ziegeleindeckung m_eindeckung;
    const ScopedChange<TProjekt*> m_aktuell{AktuellesProjekt, &projekt};
};
