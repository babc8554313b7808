#pragma once
// Memory for objects of one class that are made and freed by the thousand
// (tree nodes, the rows of a list built anew on every change): a freed block
// waits in a list for the next object of the class instead of going back to
// the general allocator. The blocks are never returned, so an object freed
// late in the program's end still finds its list. Each thread has its own
// list: a block freed in another thread than it was taken in joins that
// thread's list. Under the address sanitizer every object is its own
// allocation, so a use after free still shows.
//
// In the class: static void* operator new(std::size_t n) { return TBlockliste<T>::Hole(n); }
// and static void operator delete(void* p, std::size_t n) { TBlockliste<T>::Gib(p, n); }

#include <algorithm>
#include <cstddef>
#include <new>

namespace blockliste {

// gcc says so by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool Aktiv = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool Aktiv = false;
#else
inline constexpr bool Aktiv = true;
#endif
#else
inline constexpr bool Aktiv = true;
#endif

struct Frei {
    Frei* Naechster;
};

// The first free block of the list; an empty list first gets proBlock
// blocks of one new allocation.
inline void* Nimm(Frei*& kopf, std::size_t blockGroesse, std::size_t proBlock)
{
    if (!kopf) {
        auto* block = static_cast<char*>(::operator new(blockGroesse * proBlock));
        for (std::size_t i = proBlock; i-- > 0;)
            kopf = new (block + blockGroesse * i) Frei{kopf};
    }
    Frei* frei = kopf;
    kopf = frei->Naechster;
    return frei;
}

inline void Lege(Frei*& kopf, void* objekt)
{
    kopf = new (objekt) Frei{kopf};
}

} // namespace blockliste

template <class T>
class TBlockliste {
public:
    static void* Hole(std::size_t groesse)
    {
        // A derived class of another size takes its memory as usual.
        if (!aktiv || groesse != sizeof(T))
            return ::operator new(groesse);
        return blockliste::Nimm(s_frei, blockGroesse, 256);
    }

    static void Gib(void* objekt, std::size_t groesse)
    {
        if (!objekt)
            return;
        if (!aktiv || groesse != sizeof(T)) {
            // Unsized: clang before 19 has no sized delete without a flag.
            ::operator delete(objekt);
            return;
        }
        blockliste::Lege(s_frei, objekt);
    }

private:
    using Frei = blockliste::Frei;
    static constexpr std::size_t ausrichtung = std::max(alignof(T), alignof(Frei));
    static constexpr std::size_t blockGroesse =
        (std::max(sizeof(T), sizeof(Frei)) + ausrichtung - 1) / ausrichtung * ausrichtung;
    static constexpr bool aktiv = blockliste::Aktiv && alignof(T) <= alignof(std::max_align_t);
    static inline thread_local Frei* s_frei = nullptr;
};

// The same for a tree of classes of many sizes (the CAD model's objects):
// one list per size in steps of 16 bytes up to 1 KiB; a larger object
// takes its memory as usual. The size given back must be the one taken, as
// the sized delete of a class with a virtual destructor gives it. No class
// of the tree may ask for more than the alignment of new.
class TGroessenliste {
public:
    static void* Hole(std::size_t groesse)
    {
        const std::size_t stufe = stufeFuer(groesse);
        if (stufe == 0)
            return ::operator new(groesse);
        const std::size_t blockGroesse = stufe * Schritt;
        return blockliste::Nimm(s_frei[stufe - 1], blockGroesse, std::max<std::size_t>(16, 16384 / blockGroesse));
    }

    static void Gib(void* objekt, std::size_t groesse)
    {
        if (!objekt)
            return;
        if (const std::size_t stufe = stufeFuer(groesse))
            blockliste::Lege(s_frei[stufe - 1], objekt);
        else
            ::operator delete(objekt);
    }

private:
    using Frei = blockliste::Frei;
    // Every block of a list starts on a multiple of the step from the start
    // of its allocation, so the step keeps the alignment of new.
    static constexpr std::size_t Schritt = alignof(std::max_align_t);
    static constexpr std::size_t Stufen = 1024 / Schritt;
    // 1 to Stufen for a size the lists serve, else 0.
    static std::size_t stufeFuer(std::size_t groesse)
    {
        const std::size_t stufe = (groesse + Schritt - 1) / Schritt;
        return blockliste::Aktiv && stufe <= Stufen ? stufe : 0;
    }
    static inline thread_local Frei* s_frei[Stufen] = {};
};
