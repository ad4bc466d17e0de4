/*
 * A component with a position that move shifts by an offset, beside plain integer arithmetic, a
 * method that does nothing and a fixed text for its name.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <string>

namespace KesUtil::UnitTest {

// The framework's sample component for its method markers.
class UnitTestTest : public engine::Component {
public:
    engine::Vector2 Position;

    int add(int a, int b) const { return a + b; }
    static int sub(int a, int b) { return a - b; }
    void move(const engine::Vector2& pos) { Position = Position + pos; }
    void NoTest() {}
    std::string ToString() const { return "UnitTestTest"; }
};

} // namespace KesUtil::UnitTest
