#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"
#include "engine/core/Vector3.h"

#include <random>
#include <utility>

// Extension operations of the framework: list shuffles, float and whole-number 2D vectors, and the
// world size of a UI rectangle.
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

    // x and y, each truncated toward zero; z is dropped. Both names of each conversion exist.
    static engine::Vector2Int ConvertToVector2Int(const engine::Vector3& vector) {
        return {static_cast<int>(vector.x), static_cast<int>(vector.y)};
    }
    static engine::Vector2Int ToVector2Int(const engine::Vector3& vector) { return ConvertToVector2Int(vector); }
    static engine::Vector2Int ConvertToVector2Int(const engine::Vector2& vector) {
        return {static_cast<int>(vector.x), static_cast<int>(vector.y)};
    }
    static engine::Vector2Int ToVector2Int(const engine::Vector2& vector) { return ConvertToVector2Int(vector); }
    static engine::Vector2 ConvertToVector2(const engine::Vector2Int& vector) {
        return {static_cast<float>(vector.x), static_cast<float>(vector.y)};
    }
    static engine::Vector2 ToVector2(const engine::Vector2Int& vector) { return ConvertToVector2(vector); }

    // Width and height between the rectangle's world corners (bottom-left, top-left, top-right,
    // bottom-right); a rotated rectangle can give 0 or a negative size, which is kept.
    static engine::Vector2 CalculateSize(const engine::RectTransform& rectTransform) {
        engine::Vector3 corners[4];
        rectTransform.GetWorldCorners(corners);
        return {corners[3].x - corners[0].x, corners[1].y - corners[0].y};
    }
};
