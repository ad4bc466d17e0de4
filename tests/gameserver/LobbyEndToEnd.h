#pragma once

#include "LobbyRun.h"

#include "engine/core/GameObject.h"

#include <string>

namespace gameserver::test {

// The lobby runs of LobbyRun with the server on the wall clock, and clicks that wait for the requests
// they send and then one frame.
class LobbyEndToEnd : public LobbyRun {
protected:
    LobbyEndToEnd() : LobbyRun(std::nullopt) {}

    // A click on the active object of that name, or on a button's place, and the requests it sends
    // answered.
    void Click(const std::string& name) {
        game->finger.Click(name);
        ASSERT_TRUE(Idle()) << name;
        game->Step();
    }
    void ClickAt(const engine::GameObject& button) {
        game->finger.Click(engine::test::UiDriver::ScreenPoint(button));
        ASSERT_TRUE(Idle()) << button.name;
        game->Step();
    }
};

} // namespace gameserver::test
