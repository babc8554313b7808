#pragma once
// Memory for objects of one class that are made and freed by the thousand
// (tree nodes, the rows of a list built anew on every change): a freed block
// goes back to a pool of blocks of the class's size instead of to the general
// allocator. The pool is never destroyed, so an object freed late in the
// program's end still finds it. One thread only (the widgets' thread). Under
// the address sanitizer every object is its own allocation, so a use after
// free still shows.
//
// In the class: static void* operator new(std::size_t n) { return TBlockliste<T>::Hole(n); }
// and static void operator delete(void* p, std::size_t n) { TBlockliste<T>::Gib(p, n); }

#include <cstddef>
#include <memory_resource>
#include <new>

template <class T>
class TBlockliste {
public:
    static void* Hole(std::size_t groesse)
    {
        // A derived class of another size takes its memory as usual.
        if (!aktiv || groesse != sizeof(T))
            return ::operator new(groesse);
        return vorrat().allocate(sizeof(T), alignof(T));
    }

    static void Gib(void* objekt, std::size_t groesse)
    {
        if (!objekt)
            return;
        if (!aktiv || groesse != sizeof(T)) {
            ::operator delete(objekt, groesse);
            return;
        }
        vorrat().deallocate(objekt, sizeof(T), alignof(T));
    }

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool aktiv = false;
#else
    static constexpr bool aktiv = alignof(T) <= alignof(std::max_align_t);
#endif
    static std::pmr::unsynchronized_pool_resource& vorrat()
    {
        // Deliberately leaked: objects may be freed after static destruction.
        static auto* pool = new std::pmr::unsynchronized_pool_resource(
            std::pmr::pool_options{256, sizeof(T)}, std::pmr::new_delete_resource());
        return *pool;
    }
};
