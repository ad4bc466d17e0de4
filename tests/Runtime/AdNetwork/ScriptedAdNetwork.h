#pragma once

#include "Runtime/AdNetwork/IAdNetwork.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace KesUtil::AdNetwork::test {

// The ad network's scripted double: it writes every call into its journal ("show Rewarded
// reward_unit"), answers IsLoaded from the units the test marks loaded, and reports only the
// events the test emits, when it emits them.
class ScriptedAdNetwork : public IAdNetwork {
public:
    explicit ScriptedAdNetwork(std::vector<std::string>* journal) : journal(journal) {}

    void Initialize(std::function<void()> onReady) override {
        journal->push_back("initialize");
        ready.push_back(std::move(onReady));
    }
    void SetEventHandler(std::function<void(const AdEvent&)> eventHandler) override {
        handler = std::move(eventHandler);
    }
    void Load(AdFormat format, const std::string& adUnitId) override { note("load", format, adUnitId); }
    bool IsLoaded(AdFormat format, const std::string& adUnitId) const override {
        return loaded.count({format, adUnitId}) != 0;
    }
    void Show(AdFormat format, const std::string& adUnitId) override {
        note("show", format, adUnitId);
        loaded.erase({format, adUnitId});
    }
    void SetUserConsent(bool consent) override { journal->push_back(consent ? "consent yes" : "consent no"); }
    std::string PrivacyPolicyUrl() const override { return "https://ads.example/privacy"; }

    // The network reports an event, as it would from its own loop.
    void Emit(AdEventKind kind, AdFormat format, const std::string& adUnitId, std::string message = "") {
        if (kind == AdEventKind::Loaded) loaded.insert({format, adUnitId});
        journal->push_back(std::string("network ") + AdEventKindName(kind));
        if (handler) handler(AdEvent{kind, format, adUnitId, std::move(message)});
    }
    // The start-up ends: every waiting callback runs.
    void FinishInitialize() {
        for (auto& onReady : std::exchange(ready, {}))
            if (onReady) onReady();
    }
    bool HasHandler() const { return static_cast<bool>(handler); }

    std::set<std::pair<AdFormat, std::string>> loaded;

private:
    void note(const char* what, AdFormat format, const std::string& adUnitId) {
        journal->push_back(std::string(what) + " " + AdFormatName(format) + " " + adUnitId);
    }

    std::vector<std::string>* journal;
    std::function<void(const AdEvent&)> handler;
    std::vector<std::function<void()>> ready;
};

} // namespace KesUtil::AdNetwork::test
