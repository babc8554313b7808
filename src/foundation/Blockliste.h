#pragma once
// Memory for objects of one class that are made and freed by the thousand
// (tree nodes, the rows of a list built anew on every change): a freed block
// waits in a list for the next object of the class instead of going back to
// the general allocator. The blocks are never returned, so an object freed
// late in the program's end still finds its list. One thread only (the
// widgets' thread). Under the address sanitizer every object is its own
// allocation, so a use after free still shows.
//
// In the class: static void* operator new(std::size_t n) { return TBlockliste<T>::Hole(n); }
// and static void operator delete(void* p, std::size_t n) { TBlockliste<T>::Gib(p, n); }

#include <algorithm>
#include <cstddef>
#include <new>

template <class T>
class TBlockliste {
public:
    static void* Hole(std::size_t groesse)
    {
        // A derived class of another size takes its memory as usual.
        if (!aktiv || groesse != sizeof(T))
            return ::operator new(groesse);
        if (!s_frei) {
            constexpr std::size_t proBlock = 256;
            auto* block = static_cast<char*>(::operator new(blockGroesse * proBlock));
            for (std::size_t i = proBlock; i-- > 0;)
                s_frei = new (block + blockGroesse * i) Frei{s_frei};
        }
        Frei* frei = s_frei;
        s_frei = frei->Naechster;
        return frei;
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
        s_frei = new (objekt) Frei{s_frei};
    }

private:
    struct Frei {
        Frei* Naechster;
    };
    static constexpr std::size_t ausrichtung = std::max(alignof(T), alignof(Frei));
    static constexpr std::size_t blockGroesse =
        (std::max(sizeof(T), sizeof(Frei)) + ausrichtung - 1) / ausrichtung * ausrichtung;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool aktiv = false;
#else
    static constexpr bool aktiv = alignof(T) <= alignof(std::max_align_t);
#endif
    static inline Frei* s_frei = nullptr;
};
