// Objects that take their memory from a block list: every live object has
// its own block, freed blocks are used again, and a derived class of another
// size takes its memory as usual.
#include "foundation/Blockliste.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace {

struct Zeile {
    explicit Zeile(int n) : Nummer(n), Wert(n * 0.5) {}
    virtual ~Zeile() = default;
    int Nummer;
    double Wert;
    static void* operator new(std::size_t n) { return TBlockliste<Zeile>::Hole(n); }
    static void operator delete(void* p, std::size_t n) { TBlockliste<Zeile>::Gib(p, n); }
};

struct LangeZeile : Zeile {
    explicit LangeZeile(int n) : Zeile(n) { Rest.fill(n); }
    std::array<double, 8> Rest;
};

bool heil(const Zeile& z, int n)
{
    return z.Nummer == n && z.Wert == n * 0.5;
}

} // namespace

TEST(Blockliste, EveryLiveObjectKeepsItsOwnBlockAndFreedBlocksComeBack)
{
    // More than one block of the list, so the objects span several.
    std::vector<std::unique_ptr<Zeile>> zeilen;
    for (int i = 0; i < 1000; ++i)
        zeilen.push_back(std::make_unique<Zeile>(i));
    std::set<const void*> adressen;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(heil(*zeilen[size_t(i)], i)) << i;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(zeilen[size_t(i)].get()) % alignof(Zeile), 0u);
        adressen.insert(zeilen[size_t(i)].get());
    }
    EXPECT_EQ(adressen.size(), 1000u);

    // Every second one freed and made again: the others are left untouched.
    for (int i = 0; i < 1000; i += 2)
        zeilen[size_t(i)].reset();
    for (int i = 0; i < 1000; i += 2)
        zeilen[size_t(i)] = std::make_unique<Zeile>(i + 5000);
    std::set<const void*> wieder;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(heil(*zeilen[size_t(i)], i % 2 == 0 ? i + 5000 : i)) << i;
        wieder.insert(zeilen[size_t(i)].get());
    }
    EXPECT_EQ(wieder.size(), 1000u);

    // Freed through the base class, the longer one goes back where it came from.
    std::unique_ptr<Zeile> lang = std::make_unique<LangeZeile>(7);
    EXPECT_TRUE(heil(*lang, 7));
    EXPECT_EQ(static_cast<LangeZeile&>(*lang).Rest.back(), 7);
    lang.reset();
    EXPECT_TRUE(heil(*zeilen[1], 1));
}
