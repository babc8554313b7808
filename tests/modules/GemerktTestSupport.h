#pragma once
// The prices and times the roofer took over on "Artikelsummen" and "Zeiten",
// remembered for a module's LV run, and what that run must charge then.
#include "datapool/vubKalkTypes.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "lv/Zeitensummen.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

struct TGemerkt {
    qint32 Artikel;
    double Preis;
    TGUID Leistung;
    double Minuten;
};

// For the title's first position with an article and a site time: its
// article 3 cents cheaper and 5 minutes more, remembered.
inline std::optional<TGemerkt> Merken(const TVubTitel& t)
{
    for (int i = 0; i < t.Count(); ++i)
        if (auto* p = dynamic_cast<TVubPosition*>(t.Child(i)); p && BerechneteZeit(*p, true) > 0)
            for (int j = 0; j < p->Count(); ++j)
                if (const TVubProjektKalkulation* z = p->Zeile(j); z && z->SourceID != 0 && z->Preis > 0.1) {
                    const TGemerkt g{z->SourceID, z->Preis - 0.03, p->LeistungGUID, BerechneteZeit(*p, true) + 5};
                    GespeichertePreise = std::make_unique<TVubSaveArtikelList>();
                    GespeichertePreise->AddOrUpdate(new TVubArtikelSave(quint32(g.Artikel), g.Preis));
                    GespeicherteZeiten = std::make_unique<TVubSaveLstKalkList>();
                    GespeicherteZeiten->AddOrUpdate(new TVubLstKalkSave(p->Datenpool, g.Leistung, QString(), g.Minuten, 0));
                    return g;
                }
    return std::nullopt;
}

// Every line of the article at its remembered price, every position of the
// Leistung with its remembered time, each position priced on its parts.
inline void ErwarteGemerkt(const TVubTitel& t, const TGemerkt& g)
{
    int zeilen = 0, zeiten = 0;
    for (int i = 0; i < t.Count(); ++i) {
        auto* p = dynamic_cast<TVubPosition*>(t.Child(i));
        if (!p)
            continue;
        SCOPED_TRACE(p->Name.toStdString());
        for (int j = 0; j < p->Count(); ++j)
            if (const TVubProjektKalkulation* z = p->Zeile(j); z && z->SourceID == g.Artikel) {
                ++zeilen;
                EXPECT_DOUBLE_EQ(z->Preis, g.Preis);
            }
        if (p->LeistungGUID == g.Leistung) {
            ++zeiten;
            EXPECT_NEAR(BerechneteZeit(*p, true), g.Minuten, 1e-6);
        }
        std::unique_ptr<TVubPosition> k(static_cast<TVubPosition*>(p->Clone()));
        k->CalcVKPreis();
        EXPECT_NEAR(p->VKPreis, k->VKPreis, 1e-9) << "priced on its parts";
    }
    EXPECT_GT(zeilen, 0);
    EXPECT_GT(zeiten, 0);
}
