/*
 * A test double for an ads platform: the test sets its answers through public flags and reads what
 * was asked of it from a journal. The journal belongs to the test and may serve several platforms
 * at once, because a line starts with the platform's name and so shows the order of calls across
 * them. A show passes its callback to `hold`, which either answers on the spot or keeps it until
 * the test calls `Complete`.
 */
#pragma once

#include "Runtime/Ads/IAdsBanner.h"
#include "Runtime/Ads/IAdsPlatform.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KesUtil::Ads::test {

// A banner that writes its destruction into the journal.
struct RecordingBanner : IAdsBanner {
    RecordingBanner(std::vector<std::string>* journal, std::string name) : journal(journal), name(std::move(name)) {}
    bool IsReady() override { return true; }
    void Show() override {}
    void Hide() override {}
    // Marks and logs only; the object itself stays in the platform's `banners`, so a test can
    // still read `destroyed` afterwards.
    void Destroy() override {
        destroyed = true;
        journal->push_back(name + " destroyed");
    }
    void SetPosition(engine::Transform*, engine::Vector2) override {}

    std::vector<std::string>* journal;
    std::string name;
    bool destroyed = false;
};

// A platform whose answers the test scripts. Every call is written into the shared journal
// ("A show interstitial home"); a show keeps its callback until Complete, or completes at once
// with `showResult` when that is set.
class ScriptedAdsPlatform : public IAdsPlatform {
public:
    ScriptedAdsPlatform(std::string name, std::vector<std::string>* journal)
        : name(std::move(name)), journal(journal) {}

    void LoadInterstitial(const AdsPlacement& placement) override { note("load interstitial", placement); }
    bool IsReadyInterstitial(const AdsPlacement& placement) override {
        note("ready interstitial", placement);
        return readyInterstitial;
    }
    void ShowInterstitial(const AdsPlacement& placement, AdsCallback callback) override {
        note("show interstitial", placement);
        hold(std::move(callback));
    }
    void LoadRewardBased(const AdsPlacement& placement) override { note("load rewarded", placement); }
    bool IsReadyRewardBased(const AdsPlacement& placement) override {
        note("ready rewarded", placement);
        return readyRewarded;
    }
    void ShowRewardBased(const AdsPlacement& placement, AdsCallback callback) override {
        note("show rewarded", placement);
        hold(std::move(callback));
    }
    bool IsReadyBanner(const AdsPlacement& placement) override {
        note("ready banner", placement);
        return readyBanner;
    }
    IAdsBanner* CreateBanner(const AdsPlacement& placement, const engine::Color&, BannerCallback onLoad) override {
        note("create banner", placement);
        // A refusal comes after the journal line and before `onLoad`, so the request is logged but
        // no load is reported.
        if (!servesBanners) return nullptr;
        // The size is read before the push, so numbers start at 1: the first banner of platform
        // "A" is "A banner 1".
        banners.push_back(
            std::make_unique<RecordingBanner>(journal, name + " banner " + std::to_string(banners.size() + 1)));
        // The load callback runs before this method returns, so a caller sees the pointer there
        // first.
        if (onLoad) onLoad(banners.back().get());
        return banners.back().get();
    }
    std::string TermsURL() const override { return "https://" + name + ".example/terms"; }
    void SetUserConsent(bool consent) override { journal->push_back(name + " consent " + (consent ? "yes" : "no")); }
    void Initialize(std::function<void()> callback) override {
        journal->push_back(name + " initialize");
        // Kept and not called: the test finishes the initialization by calling `initialized`
        // itself.
        initialized = std::move(callback);
    }

    // Ends the held show with the result.
    void Complete(AdsResult result) { std::exchange(held, nullptr)(result); }
    bool HoldsShow() const { return static_cast<bool>(held); }

    std::string name;
    // Not owned; it must outlive the platform and its banners, which write to the same vector.
    std::vector<std::string>* journal;
    bool readyInterstitial = false;
    bool readyRewarded = false;
    bool readyBanner = false;
    bool servesBanners = true;
    std::optional<AdsResult> showResult;
    std::function<void()> initialized;
    // Owns the banners whose raw pointers were handed out. Growing the vector moves the
    // unique_ptrs and not the banners, so those pointers stay valid.
    std::vector<std::unique_ptr<RecordingBanner>> banners;

private:
    void note(const std::string& what, const AdsPlacement& placement) {
        journal->push_back(name + " " + what + " " + placement.ToString());
    }
    // There is one slot: a second show before `Complete` replaces the first callback, which is
    // then never called.
    void hold(AdsCallback callback) {
        if (showResult) {
            callback(*showResult);
        } else {
            held = std::move(callback);
        }
    }

    AdsCallback held;
};

} // namespace KesUtil::Ads::test
