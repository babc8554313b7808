#pragma once
// A plan grid over boxes: the boxes whose plan extent may meet a query box,
// in ascending order of their index, without a pass over all of them. A box
// with a coordinate that is not finite is met by every query, and a query
// box that is not finite meets every box, so the grid never keeps out a
// pair that a direct comparison could keep.

#include <algorithm>
#include <cmath>
#include <vector>

class TBoxraster {
public:
    struct Box {
        double lo[2] = {}, hi[2] = {};
        bool endlich() const
        {
            return std::isfinite(lo[0]) && std::isfinite(lo[1]) && std::isfinite(hi[0]) && std::isfinite(hi[1]);
        }
        // The plan box of the segment from (x1, y1) to (x2, y2), grown by rand.
        static Box Strecke(double x1, double y1, double x2, double y2, double rand = 0)
        {
            Box b;
            b.lo[0] = std::min(x1, x2) - rand;
            b.hi[0] = std::max(x1, x2) + rand;
            b.lo[1] = std::min(y1, y2) - rand;
            b.hi[1] = std::max(y1, y2) + rand;
            return b;
        }
    };

    explicit TBoxraster(const std::vector<Box>& boxen) : m_anzahl(int(boxen.size()))
    {
        double x1 = 0, y1 = 0, seiten = 0;
        int endliche = 0;
        for (const Box& b : boxen) {
            if (!b.endlich())
                continue;
            m_x0 = endliche ? std::min(m_x0, b.lo[0]) : b.lo[0];
            m_y0 = endliche ? std::min(m_y0, b.lo[1]) : b.lo[1];
            x1 = endliche ? std::max(x1, b.hi[0]) : b.hi[0];
            y1 = endliche ? std::max(y1, b.hi[1]) : b.hi[1];
            seiten += std::max(b.hi[0] - b.lo[0], b.hi[1] - b.lo[1]);
            ++endliche;
        }
        const double breite = x1 - m_x0, hoehe = y1 - m_y0;
        // Extents beyond the range of doubles: every box in every answer.
        const bool raster = endliche > 0 && std::isfinite(breite) && std::isfinite(hoehe);
        if (raster) {
            // About the mean box size, at most some four cells per box.
            m_zelle = std::max(seiten / endliche, std::sqrt(breite * hoehe / endliche));
            const double grenze = 4.0 * endliche + 16;
            if (!(m_zelle > 0) || !std::isfinite(m_zelle))
                m_zelle = std::max({breite, hoehe, 1.0});
            while ((breite / m_zelle + 1) * (hoehe / m_zelle + 1) > grenze)
                m_zelle *= 2;
            m_nx = int(breite / m_zelle) + 1;
            m_ny = int(hoehe / m_zelle) + 1;
        }
        // The cells' lists one after the other in one array: counted, then filled.
        m_beginn.assign(size_t(m_nx) * size_t(m_ny) + 1, 0);
        auto fuerZellenVon = [&](const Box& b, auto&& action) {
            const int ix1 = index(b.hi[0], m_x0, m_nx), iy1 = index(b.hi[1], m_y0, m_ny);
            for (int ix = index(b.lo[0], m_x0, m_nx); ix <= ix1; ++ix)
                for (int iy = index(b.lo[1], m_y0, m_ny); iy <= iy1; ++iy)
                    action(size_t(ix) * size_t(m_ny) + size_t(iy));
        };
        for (int i = 0; i < m_anzahl; ++i) {
            const Box& b = boxen[size_t(i)];
            if (!raster || !b.endlich())
                m_immer.push_back(i);
            else
                fuerZellenVon(b, [&](size_t z) { ++m_beginn[z + 1]; });
        }
        for (size_t z = 1; z < m_beginn.size(); ++z)
            m_beginn[z] += m_beginn[z - 1];
        m_eintraege.resize(size_t(m_beginn.back()));
        std::vector<int> frei(m_beginn.begin(), m_beginn.end() - 1);
        for (int i = 0; i < m_anzahl; ++i)
            if (const Box& b = boxen[size_t(i)]; raster && b.endlich())
                fuerZellenVon(b, [&](size_t z) { m_eintraege[size_t(frei[z]++)] = i; });
    }

    // The boxes that may meet q, ascending, each once.
    void kandidaten(const Box& q, std::vector<int>& aus) const
    {
        aus.clear();
        if (!q.endlich()) {
            for (int i = 0; i < m_anzahl; ++i)
                aus.push_back(i);
            return;
        }
        aus = m_immer;
        int zellen = 0;
        if (m_nx > 0) {
            const int ix1 = index(q.hi[0], m_x0, m_nx), iy1 = index(q.hi[1], m_y0, m_ny);
            for (int ix = index(q.lo[0], m_x0, m_nx); ix <= ix1; ++ix)
                for (int iy = index(q.lo[1], m_y0, m_ny); iy <= iy1; ++iy) {
                    const size_t z = size_t(ix) * size_t(m_ny) + size_t(iy);
                    aus.insert(aus.end(), m_eintraege.begin() + m_beginn[z], m_eintraege.begin() + m_beginn[z + 1]);
                    ++zellen;
                }
        }
        // One cell's list alone is ascending and has each box once.
        if (zellen == 1 && m_immer.empty())
            return;
        std::sort(aus.begin(), aus.end());
        aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
    }

private:
    // The cell of a coordinate, clamped to the grid (monotone in v).
    int index(double v, double v0, int n) const
    {
        const double k = std::floor((v - v0) / m_zelle);
        return k < 0 ? 0 : k >= n ? n - 1 : int(k);
    }

    int m_anzahl = 0;
    double m_x0 = 0, m_y0 = 0, m_zelle = 1;
    int m_nx = 0, m_ny = 0;
    // The boxes of cell z: m_eintraege[m_beginn[z]] up to m_beginn[z + 1], ascending.
    std::vector<int> m_beginn;
    std::vector<int> m_eintraege;
    std::vector<int> m_immer;
};
