#pragma once

#include <random>
#include <utility>

// Extension operations of the framework: list shuffles.
class KesUtilExtensions {
public:
    // One process-wide generator, seeded by the platform when first used.
    static inline std::mt19937 rng{std::random_device{}()};

    // Shuffles an indexable list in place with `rng` and returns it.
    template <class List>
    static List& Shuffle(List& list) {
        return ShuffleWith(list, rng);
    }

    // Fisher-Yates from the end; a list of 0 or 1 elements draws no number.
    template <class List, class Generator>
    static List& ShuffleWith(List& list, Generator& generator) {
        using std::swap;
        auto n = static_cast<long long>(std::size(list));
        while (n > 1) {
            const long long k = std::uniform_int_distribution<long long>(0, n - 1)(generator);
            --n;
            swap(list[k], list[n]);
        }
        return list;
    }
};
