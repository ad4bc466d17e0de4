#pragma once

#include "Runtime/Extensions/KesUtilExtensions.h"

#include <random>

namespace KesUtil::ServerTime {

// The network-time clients' own list shuffle, on a generator independent of KesUtilExtensions'.
class MyExtensions {
public:
    static inline std::mt19937 rng{std::random_device{}()};

    template <class List> static void Shuffle(List& list) { KesUtilExtensions::ShuffleWith(list, rng); }
};

} // namespace KesUtil::ServerTime
