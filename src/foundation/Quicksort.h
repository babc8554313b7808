#pragma once
// The quicksort of child lists and of the stream registry, in a header so
// that a caller sorting by keys it computed once gets the very order the
// list's own sort gives.

#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

namespace quicksortdetail {

// Heapsort of [l, r]: where the quicksort below goes too deep.
template <class T, class Compare>
void ListenHeapsort(std::vector<T>& items, int l, int r, const Compare& compare)
{
    const int n = r - l + 1;
    auto at = [&](int k) -> T& { return items[std::size_t(l + k)]; };
    auto siftDown = [&](int root, int end) {
        for (;;) {
            int child = 2 * root + 1;
            if (child >= end)
                return;
            if (child + 1 < end && compare(at(child), at(child + 1)) < 0)
                ++child;
            if (!(compare(at(root), at(child)) < 0))
                return;
            std::swap(at(root), at(child));
            root = child;
        }
    };
    for (int k = n / 2 - 1; k >= 0; --k)
        siftDown(k, n);
    for (int end = n - 1; end > 0; --end) {
        std::swap(at(0), at(end));
        siftDown(0, end);
    }
}

// The quicksort of child lists and of the registry: middle pivot, not
// stable. The bounds checks only matter for a compare that contradicts
// itself. The smaller part is sorted recursively and the larger one in the
// loop, which changes nothing in the result; only an order that drives the
// partitions deeper than depthLeft (far beyond what real data does) ends in
// heapsort, so the work stays n log n.
template <class T, class Compare>
void ListenQuicksort(std::vector<T>& items, int l, int r, const Compare& compare, int depthLeft)
{
    while (l < r) {
        if (depthLeft-- <= 0) {
            ListenHeapsort(items, l, r, compare);
            return;
        }
        int i = l;
        int j = r;
        const T pivot = items[std::size_t(l + (r - l) / 2)];
        do {
            while (i < r && compare(items[std::size_t(i)], pivot) < 0)
                ++i;
            while (j > l && compare(items[std::size_t(j)], pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(items[std::size_t(i)], items[std::size_t(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - l < r - i) {
            if (l < j)
                ListenQuicksort(items, l, j, compare, depthLeft);
            l = i;
        } else {
            if (i < r)
                ListenQuicksort(items, i, r, compare, depthLeft);
            r = j;
        }
    }
}

} // namespace quicksortdetail

template <class T, class Compare>
void ListenQuicksort(std::vector<T>& items, const Compare& compare)
{
    if (items.size() < 2)
        return;
    // Four times the depth of a balanced split, plus room for small lists.
    const int depth = 4 * int(std::bit_width(items.size())) + 8;
    quicksortdetail::ListenQuicksort(items, 0, int(items.size()) - 1, compare, depth);
}
