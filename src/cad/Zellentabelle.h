#pragma once
// Values by cells of a 3D grid in one flat table: each cell's values in the
// order they were entered, without a node or a list of its own per cell, so
// that filling costs no allocation beyond the table's growth and a lookup
// reads one slot and the values.

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <vector>

template <class T>
class TZellentabelle {
public:
    using Zelle = std::array<qint64, 3>;

    // Room for about that many values in as many cells, so that filling does not grow the table.
    void reservieren(size_t anzahl)
    {
        m_werte.reserve(anzahl);
        if (2 * anzahl > m_slots.size())
            umbauen(anzahl);
    }

    void eintragen(const Zelle& z, const T& wert)
    {
        if (2 * (m_belegt + 1) > m_slots.size())
            umbauen(2 * (m_belegt + 1));
        Slot& s = m_slots[platz(z)];
        const int neu = int(m_werte.size());
        m_werte.push_back({wert, -1});
        if (s.erster < 0) {
            s.z = z;
            s.erster = neu;
            ++m_belegt;
        } else
            m_werte[size_t(s.letzter)].naechster = neu;
        s.letzter = neu;
    }

    // Calls action on every value of the cell, in the order entered.
    template <class Action>
    void fuerZelle(const Zelle& z, Action&& action) const
    {
        if (m_slots.empty())
            return;
        for (int i = m_slots[platz(z)].erster; i >= 0; i = m_werte[size_t(i)].naechster)
            action(m_werte[size_t(i)].wert);
    }

private:
    struct Slot {
        Zelle z{};
        int erster = -1; // none: the slot is free
        int letzter = -1;
    };
    struct Wert {
        T wert;
        int naechster;
    };

    static size_t streuung(const Zelle& z)
    {
        quint64 h = quint64(z[0]) * 0x9E3779B97F4A7C15ull ^ quint64(z[1]) * 0xC2B2AE3D27D4EB4Full
                    ^ quint64(z[2]) * 0x165667B19E3779F9ull;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        return size_t(h ^ (h >> 33));
    }
    // The slot of the cell, or the free one where it goes (linear probing).
    size_t platz(const Zelle& z) const
    {
        const size_t maske = m_slots.size() - 1;
        size_t i = streuung(z) & maske;
        while (m_slots[i].erster >= 0 && m_slots[i].z != z)
            i = (i + 1) & maske;
        return i;
    }
    void umbauen(size_t zellen)
    {
        size_t n = 16;
        while (n < 2 * zellen)
            n *= 2;
        std::vector<Slot> alt(n);
        alt.swap(m_slots);
        for (const Slot& s : alt)
            if (s.erster >= 0)
                m_slots[platz(s.z)] = s;
    }

    std::vector<Slot> m_slots; // a power of two, at most half of them taken
    std::vector<Wert> m_werte;
    size_t m_belegt = 0;
};
