#pragma once

#include <algorithm>
#include <iterator>

// Sorts [first, last) by `less`, keeping equal elements in their order, in place: std::stable_sort
// takes a buffer from the heap, which the battle's short lists (a dozen kinds, ten members), sorted
// again at every map or squad change, do without.
template <class Iterator, class Less> void StableSortInPlace(Iterator first, Iterator last, Less less) {
    for (Iterator next = first; next != last; ++next)
        std::rotate(std::upper_bound(first, next, *next, less), next, std::next(next));
}
