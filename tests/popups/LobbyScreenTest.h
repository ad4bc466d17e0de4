#pragma once

#include "../ui/LobbyTest.h"

#include "common/GameStatic.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/ScriptedClock.h"
#include "engine/core/TimeSpan.h"
#include "network/NetWorkManager.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace popups::test {

// The lobby "MainScene" as the game builds it (see LobbyTest) for the screens that wait for the
// server, on a wall clock the test sets (local time nine hours ahead of UTC), with the requests the
// screens queue read back as endpoints, values and bodies.
class LobbyScreenTest : public ui::test::LobbyTest {
protected:
    LobbyScreenTest() : clock(std::make_shared<engine::ScriptedClock>(Local(2026, 3, 15, 12, 0, 0))) {
        engine::Clock::SetLocalOffset(engine::TimeSpan::FromHours(9));
        engine::Clock::SetSource(clock);
    }
    ~LobbyScreenTest() override {
        engine::Clock::ResetSource();
        engine::Clock::ResetLocalOffset();
    }

    // The UTC instant of a local wall-clock time.
    static engine::DateTime Local(int year, int month, int day, int hour, int minute, int second) {
        return engine::DateTime(year, month, day, hour, minute, second, engine::DateTimeKind::Utc).AddHours(-9);
    }

    // The lobby opened and its start-up requests answered; the requests seen from then on are new.
    void OpenSettledLobby() {
        OpenLobby();
        Settle();
        seen = net.sent.size();
    }
    // Every request queued since the last call, answered (or failed, see RecordingNetWork::fails).
    std::vector<NetWorkServeDatas> Queued() {
        net.ReplyAll();
        return Sent();
    }
    // Every request sent since the last call, without answering more.
    std::vector<NetWorkServeDatas> Sent() {
        std::vector<NetWorkServeDatas> sent(net.sent.begin() + static_cast<std::ptrdiff_t>(seen), net.sent.end());
        seen = net.sent.size();
        return sent;
    }
    // Fails for good every request of the endpoint.
    static std::function<bool(const NetWorkServeDatas&)> FailsFor(NetWorkURLType type) {
        return [type](const NetWorkServeDatas& packet) { return packet.netWorkURLType == type; };
    }
    static std::vector<NetWorkServeDatas> Of(const std::vector<NetWorkServeDatas>& sent, NetWorkURLType type) {
        std::vector<NetWorkServeDatas> found;
        std::copy_if(sent.begin(), sent.end(), std::back_inserter(found),
                     [type](const NetWorkServeDatas& p) { return p.netWorkURLType == type; });
        return found;
    }
    static std::vector<NetWorkURLType> Endpoints(const std::vector<NetWorkServeDatas>& sent) {
        std::vector<NetWorkURLType> types;
        for (const NetWorkServeDatas& packet : sent)
            types.push_back(packet.netWorkURLType);
        return types;
    }
    // The JSON body the client sends for a packet.
    static std::string Body(const NetWorkServeDatas& packet) {
        return NetWorkManager::GetRequestData(packet.netWorkURLType, packet.requestValue).json;
    }
    static std::string Word(const char* key) { return GlobalData::Instance().GetWord(GlobalData::WORDNAME::WordUI, key); }
    static bool Flag(Notifys badge) { return GameStatic::notifys[static_cast<std::size_t>(badge)]; }
    // A press of a screen's button the way a finger does it: the press, then its dispatch a frame later.
    void Press(SimpleUI& screen, const std::string& name) {
        engine::Button* button = screen.GetButton(name);
        ASSERT_NE(button, nullptr) << name;
        screen.ButtonClicked(button->gameObject());
        world.Step();
    }

    std::shared_ptr<engine::ScriptedClock> clock;
    std::size_t seen = 0;
};

} // namespace popups::test
