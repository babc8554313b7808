#pragma once
// The areas and routings that drain into others: the list of everything
// that flows into a start list through the inflow lists (`Zufluesse`), and
// that list kept as the tree of its walk, which tells the order of two of
// its entries and takes a new leaf without a new walk.

#include "cad/cadtypes.h"

#include <set>
#include <unordered_map>
#include <vector>

// The start entries and, depth first in list order, everything that flows
// into them through their inflows; each once.
template <class T>
std::vector<T*> MitAllenZufluessen(const std::vector<T*>& start)
{
    std::vector<T*> ergebnis;
    std::set<const T*> gesehen;
    std::vector<T*> offen(start.rbegin(), start.rend());
    while (!offen.empty()) {
        T* f = offen.back();
        offen.pop_back();
        if (!gesehen.insert(f).second)
            continue;
        ergebnis.push_back(f);
        const TCADBase& zu = *f->Zufluesse;
        for (int i = zu.Count() - 1; i >= 0; --i)
            if (auto* z = dynamic_cast<T*>(zu.Child(i)))
                offen.push_back(z);
    }
    return ergebnis;
}

// The entries MitAllenZufluessen lists for a start list, kept as the tree of
// its walk: each with the entry whose inflow list it was first reached
// through (none for a start entry), its place in that list (or in the start
// list) and its depth. The list's order of two entries follows from their
// paths; an entry put at the end of a listed one's inflows, having none of
// its own, comes right after that one's part of the list.
template <class T>
class TZuflussbaum {
public:
    explicit TZuflussbaum(const std::vector<T*>& start)
    {
        struct Schritt {
            T* f;
            const T* eltern;
            int stelle;
        };
        std::vector<Schritt> offen;
        for (int i = int(start.size()) - 1; i >= 0; --i)
            offen.push_back({start[size_t(i)], nullptr, i});
        while (!offen.empty()) {
            const Schritt s = offen.back();
            offen.pop_back();
            if (m_knoten.count(s.f))
                continue;
            m_knoten[s.f] = {s.eltern, s.stelle, s.eltern ? m_knoten.at(s.eltern).tiefe + 1 : 0};
            const TCADBase& zu = *s.f->Zufluesse;
            for (int i = zu.Count() - 1; i >= 0; --i)
                if (auto* z = dynamic_cast<T*>(zu.Child(i)))
                    offen.push_back({z, s.f, i});
        }
    }

    bool enthaelt(const T* f) const { return m_knoten.count(f) > 0; }

    // a comes before b in the list (both in it).
    bool vor(const T* a, const T* b) const
    {
        if (a == b)
            return false;
        const T *x = a, *y = b;
        while (m_knoten.at(x).tiefe > m_knoten.at(y).tiefe)
            x = m_knoten.at(x).eltern;
        while (m_knoten.at(y).tiefe > m_knoten.at(x).tiefe)
            y = m_knoten.at(y).eltern;
        // One lies in the other's part of the list: the upper one first.
        if (x == y)
            return m_knoten.at(a).tiefe < m_knoten.at(b).tiefe;
        while (m_knoten.at(x).eltern != m_knoten.at(y).eltern) {
            x = m_knoten.at(x).eltern;
            y = m_knoten.at(y).eltern;
        }
        return m_knoten.at(x).stelle < m_knoten.at(y).stelle;
    }

    // d, not in the list and without inflows, was put at place `stelle`,
    // the last, of f's inflows.
    void haengeAn(const T* d, const T* f, int stelle) { m_knoten[d] = {f, stelle, m_knoten.at(f).tiefe + 1}; }

private:
    struct Knoten {
        const T* eltern;
        int stelle;
        int tiefe;
    };
    std::unordered_map<const T*, Knoten> m_knoten;
};
