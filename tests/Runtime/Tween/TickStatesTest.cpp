#include "Runtime/Tween/TickStates.h"

#include <gtest/gtest.h>

#include <vector>

namespace Runtime_Tween_TickStatesTest {

using namespace KesUtil::Tween;

// Tweens keep plain pointers to their tick states, so a state must stay where it is, with what was
// written to it, however many are added after it (two states sharing memory would lose a value);
// each state is fresh when handed out.
TEST(TickStatesTest, StatesStayInPlaceAndKeepTheirValuesAsMoreAreAdded) {
    TickStates states;
    std::vector<TickState*> added;
    for (int i = 0; i < 3000; ++i) {
        TickState& state = states.Add();
        EXPECT_EQ(state.rate, 0.0f) << i;
        EXPECT_FALSE(state.isPlaying) << i;
        EXPECT_EQ(state.lane, TickLane::Step) << i;
        state.rate = static_cast<float>(i);
        state.createdFrameCount = -i;
        added.push_back(&state);
    }
    EXPECT_EQ(states.Count(), 3000u);
    for (int i = 0; i < 3000; ++i) {
        EXPECT_EQ(added[static_cast<std::size_t>(i)]->rate, static_cast<float>(i));
        EXPECT_EQ(added[static_cast<std::size_t>(i)]->createdFrameCount, -i);
    }
}

} // namespace Runtime_Tween_TickStatesTest
