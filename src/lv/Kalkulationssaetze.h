#pragma once
// The costing rates of the program options (hourly rates and the profit
// surcharge on material) and the positions of the current LV: a changed
// rate reaches every position that carries the old one.

struct RAnwender;
class TProjekt;

struct TKalkulationssaetze {
    double dlohn = 0, lohnkb = 0, GemeinB = 0, GewinnB = 0, gpm = 0;
    bool operator==(const TKalkulationssaetze&) const = default;
};

TKalkulationssaetze KalkulationssaetzeAus(const RAnwender& optionen);
// Every position of the project's groups (and every summary of its LV
// titles) whose rate equals the old value takes the new one; a position
// with a rate of its own (a discount shown as surcharge) keeps it. The
// changed positions are priced anew, the summaries from their singles.
// True when a price changed.
bool KalkulationssaetzeUebernehmen(TProjekt& projekt, const TKalkulationssaetze& alt, const TKalkulationssaetze& neu);
