#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <random>
#include <utility>

// Extension operations of the framework: list shuffles and the world size of a UI rectangle.
class KesUtilExtensions {
public:
    // One process-wide generator, seeded by the platform when first used.
    static inline std::mt19937 rng{std::random_device{}()};

    // Shuffles an indexable list in place with `rng` and returns it.
    template <class List> static List& Shuffle(List& list) { return ShuffleWith(list, rng); }

    // Fisher-Yates from the end; a list of 0 or 1 elements draws no number.
    template <class List, class Generator> static List& ShuffleWith(List& list, Generator& generator) {
        using std::swap;
        auto n = static_cast<long long>(std::size(list));
        while (n > 1) {
            const long long k = std::uniform_int_distribution<long long>(0, n - 1)(generator);
            --n;
            swap(list[k], list[n]);
        }
        return list;
    }

    // Width and height between the rectangle's world corners (bottom-left, top-left, top-right,
    // bottom-right); a rotated rectangle can give 0 or a negative size, which is kept.
    static engine::Vector2 CalculateSize(const engine::RectTransform& rectTransform) {
        engine::Vector3 corners[4];
        rectTransform.GetWorldCorners(corners);
        return {corners[3].x - corners[0].x, corners[1].y - corners[0].y};
    }
};
