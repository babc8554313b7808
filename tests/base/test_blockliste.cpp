// Objects that take their memory from a block list: every live object has
// its own block, freed blocks are used again, and a derived class of another
// size takes its memory as usual. The lists by size serve a class tree of
// many sizes, each thread from its own lists.
#include "foundation/Blockliste.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <thread>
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

// A tree of classes of many sizes: each object fills its bytes with its own
// number, so an overlap with another live object shows.
struct Objekt {
    explicit Objekt(unsigned char n) : Nummer(n) {}
    virtual ~Objekt() = default;
    virtual bool Heil() const { return true; }
    unsigned char Nummer;
    static void* operator new(std::size_t n) { return TGroessenliste::Hole(n); }
    static void operator delete(void* p, std::size_t n) { TGroessenliste::Gib(p, n); }
};

template <std::size_t N>
struct Mit : Objekt {
    explicit Mit(unsigned char n) : Objekt(n) { Bytes.fill(n); }
    bool Heil() const override
    {
        for (unsigned char b : Bytes)
            if (b != Nummer)
                return false;
        return true;
    }
    std::array<unsigned char, N> Bytes;
};

// Sizes from the smallest step to beyond the largest list.
std::unique_ptr<Objekt> objektDerArt(int art, unsigned char n)
{
    switch (art % 6) {
    case 0: return std::make_unique<Objekt>(n);
    case 1: return std::make_unique<Mit<9>>(n);
    case 2: return std::make_unique<Mit<40>>(n);
    case 3: return std::make_unique<Mit<200>>(n);
    case 4: return std::make_unique<Mit<1008>>(n);
    default: return std::make_unique<Mit<3000>>(n);
    }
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

TEST(Groessenliste, ObjectsOfEverySizeKeepTheirOwnAlignedBlocks)
{
    std::vector<std::unique_ptr<Objekt>> objekte;
    for (int i = 0; i < 3000; ++i)
        objekte.push_back(objektDerArt(i, static_cast<unsigned char>(i)));
    auto alleHeil = [&] {
        for (size_t i = 0; i < objekte.size(); ++i) {
            const Objekt& o = *objekte[i];
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&o) % alignof(std::max_align_t), 0u) << i;
            if (o.Nummer != static_cast<unsigned char>(i) || !o.Heil()) {
                ADD_FAILURE() << "object " << i << " overwritten";
                return;
            }
        }
    };
    alleHeil();
    // Freed and made again as objects of other sizes: no block serves two.
    for (size_t i = 0; i < objekte.size(); i += 3)
        objekte[i].reset();
    for (size_t i = 0; i < objekte.size(); i += 3)
        objekte[i] = objektDerArt(int(i) + 1, static_cast<unsigned char>(i));
    alleHeil();
}

TEST(Groessenliste, ThreadsTakeAndGiveAtTheSameTime)
{
    // Each thread from its own lists: taken at once, no block goes to two.
    auto arbeit = [](unsigned char n, bool& heil) {
        std::vector<std::unique_ptr<Objekt>> objekte;
        for (int runde = 0; runde < 50; ++runde) {
            for (int i = 0; i < 400; ++i)
                objekte.push_back(objektDerArt(i, n));
            for (const auto& o : objekte)
                heil = heil && o->Nummer == n && o->Heil();
            objekte.resize(objekte.size() / 4);
        }
    };
    bool heil1 = true, heil2 = true;
    std::thread a(arbeit, static_cast<unsigned char>(1), std::ref(heil1));
    std::thread b(arbeit, static_cast<unsigned char>(2), std::ref(heil2));
    a.join();
    b.join();
    EXPECT_TRUE(heil1);
    EXPECT_TRUE(heil2);
}
