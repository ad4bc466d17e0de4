#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine::test {

// A shared record of hook calls, "label:Hook" per entry, for life-cycle tests.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> entries;
    return entries;
}

inline int JournalCount(const std::string& entry) {
    int n = 0;
    for (const auto& e : Journal())
        n += e == entry;
    return n;
}

// A component that writes each hook to the journal and runs an optional action in it.
class Probe : public Component {
public:
    explicit Probe(std::string label = "") : label(std::move(label)) {}

    std::string label;
    bool withFrame = false;
    // Runs the actions without writing to the journal.
    bool quiet = false;
    std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { Journal().push_back(label + ":Pause" + (paused ? "On" : "Off")); }
    void OnApplicationQuit() override { Journal().push_back(label + ":Quit"); }

private:
    void Note(const char* hook, const std::function<void(Probe&)>& action) {
        if (!quiet) {
            std::string entry = label + ":" + hook;
            if (withFrame) entry += "@" + std::to_string(Time::frameCount());
            Journal().push_back(entry);
        }
        if (action) action(*this);
    }
};

} // namespace engine::test
