/*
 * Carries a change of the costing rates into positions the project already holds. Two sets of
 * rates, old and new, are compared rate by rate, and a position is repriced once if at least one
 * of its rates was replaced. The groups are walked first and the LV titles second, because a
 * summary is priced from single positions that must already be up to date.
 */
#include "lv/Kalkulationssaetze.h"

#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

#include <cmath>

namespace {

// Equal as a rate typed into the options dialog.
bool gleich(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

// The rates of one position; true when one of them changed.
bool saetzeSetzen(TVubPosition& p, const TKalkulationssaetze& alt, const TKalkulationssaetze& neu)
{
    bool geaendert = false;
    const auto setzen = [&](double TVubPosition::*feld, double TKalkulationssaetze::*satz) {
        // Each rate is judged alone: when dlohn goes from 50 to 55, a position at 50 gets 55 and
        // one at 48 stays, whatever happens to its other rates.
        if (alt.*satz != neu.*satz && gleich(p.*feld, alt.*satz)) {
            p.*feld = neu.*satz;
            geaendert = true;
        }
    };
    setzen(&TVubPosition::dlohn, &TKalkulationssaetze::dlohn);
    setzen(&TVubPosition::lohnkb, &TKalkulationssaetze::lohnkb);
    setzen(&TVubPosition::GemeinB, &TKalkulationssaetze::GemeinB);
    setzen(&TVubPosition::GewinnB, &TKalkulationssaetze::GewinnB);
    setzen(&TVubPosition::gpm, &TKalkulationssaetze::gpm);
    if (geaendert) {
        p.SetModified(true);
        p.CalcVKPreis();
    }
    return geaendert;
}

template <class Action>
void jedePosition(TVubContainer* liste, const Action& action)
{
    for (int g = 0; liste && g < liste->Count(); ++g)
        if (const TQivPersistent* gruppe = liste->Items(g))
            for (int i = 0; i < gruppe->Count(); ++i)
                if (auto* p = dynamic_cast<TVubPosition*>(gruppe->Items(i)))
                    action(*p);
}

} // namespace

TKalkulationssaetze KalkulationssaetzeAus(const RAnwender& o)
{
    return {o.dlohn, o.lohnkb, o.GemeinB, o.GewinnB, o.gpm};
}

bool KalkulationssaetzeUebernehmen(TProjekt& projekt, const TKalkulationssaetze& alt, const TKalkulationssaetze& neu)
{
    if (alt == neu)
        return false;
    bool geaendert = false;
    // The |= still calls saetzeSetzen after the first hit; a short-circuiting || would leave the
    // later positions at the old rates.
    jedePosition(projekt.Positionsgruppen.get(), [&](TVubPosition& p) { geaendert |= saetzeSetzen(p, alt, neu); });
    // The summaries in place: the LV pages may show them.
    jedePosition(projekt.LVTitel.get(), [&](TVubPosition& s) {
        // The result is dropped on purpose: only the groups' positions decide what the caller is
        // told.
        saetzeSetzen(s, alt, neu);
        projekt.SummenpreisBerechnen(s);
    });
    return geaendert;
}
