/*
 * Animates counters and flying currency icons with pooled objects. An inactive object counts as
 * free: Awake fills the pools with hidden copies, the Pop methods hand out the first hidden one or
 * grow the pool, and the routines activate what they receive. TextEffect and GoodsEffect only
 * start the routines, which then advance frame by frame. Since the scene can lose objects between
 * frames, the routines hold handles and test them again after waiting.
 */
#include "ui/UIEffectManager.h"

#include "common/GameStatic.h"
#include "common/MathfGraph.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using engine::Ref;
using engine::Vector3;

// The value one icon stands for, per kind (gold, gems, energy, experience).
constexpr std::array<float, UIEffectManager::GoodsKindCount> ValuePerIcon{100.0f, 1.0f, 1.0f, 10.0f};

engine::GameObject* HiddenCopy(const engine::Template& made, engine::RectTransform* parent) {
    if (!made) return nullptr;
    engine::GameObject* copy = engine::Instantiate(made, parent);
    copy->SetActive(false);
    return copy;
}

// A negative number brings its own sign, so only the others get one: -3 gives "-3", 5 gives "+5"
// and 0 gives "+0".
std::string Change(std::int64_t change) {
    return change < 0 ? std::to_string(change) : "+" + std::to_string(change);
}

} // namespace

void UIEffectManager::Awake() {
    if (GameStatic::currentSceneName != "MainScene") return;
    for (int i = 0; i < ReadyTexts; ++i)
        if (engine::GameObject* copy = HiddenCopy(textBoxText, canvas.get()))
            texts.emplace_back(copy->GetComponent<HideText>());
    for (const engine::Template& icon : goodsObjects) {
        // The pool is added even if no copy can be made, which keeps its position equal to the
        // kind's index in goodsObjects.
        auto& pool = goods.emplace_back();
        for (int i = 0; i < ReadyIcons; ++i)
            if (engine::GameObject* copy = HiddenCopy(icon, canvas.get())) pool.emplace_back(copy->rectTransform());
    }
}

int UIEffectManager::IconCount(int goodsKind, int value) {
    if (goodsKind < 0 || goodsKind >= GoodsKindCount || value <= 0) return 0;
    // 250 gold is 2.5 and rounds to 2, 350 is 3.5 and rounds to 4, and 40 rounds to 0, so no icon
    // flies. 1100 gives 11, which the next line cuts to 10.
    const int icons = engine::Mathf::RoundToInt(static_cast<float>(value) / ValuePerIcon[goodsKind]);
    return engine::Mathf::Min(icons, MaxIcons);
}

bool UIEffectManager::KnownKind(int kind) const {
    // The kind indexes all three lists, so it must fit each of them. Where Awake built no pools,
    // goods is empty and every kind is refused.
    const bool known = kind >= 0 && kind < static_cast<int>(goods.size()) &&
                       kind < static_cast<int>(goodsObjects.size()) &&
                       kind < static_cast<int>(targetGoodsObjects.size());
    if (!known) engine::Debug::LogWarning("UIEffectManager: no icons of currency kind " + std::to_string(kind));
    return known;
}

// The text comes back still hidden and is not marked as taken. The caller must activate it before
// the next call, or the same one is handed out again.
HideText* UIEffectManager::PopText() {
    for (const Ref<HideText>& text : texts)
        if (text && !text->gameObject()->activeInHierarchy()) return text.get();
    engine::GameObject* copy = HiddenCopy(textBoxText, canvas.get());
    auto* made = copy ? copy->GetComponent<HideText>() : nullptr;
    if (made) texts.emplace_back(made);
    return made;
}

engine::RectTransform* UIEffectManager::PopGoods(int kind) {
    if (!KnownKind(kind)) return nullptr;
    for (const Ref<engine::RectTransform>& icon : goods[kind])
        if (icon && !icon->gameObject()->activeInHierarchy()) return icon.get();
    engine::GameObject* copy = HiddenCopy(goodsObjects[kind], canvas.get());
    engine::RectTransform* made = copy ? copy->rectTransform() : nullptr;
    if (made) goods[kind].emplace_back(made);
    return made;
}

void UIEffectManager::TextEffect(engine::Text& text, std::int64_t initValue, std::int64_t reachValue, float delayTime) {
    StartCoroutine(SetTextEffect(&text, initValue, reachValue, delayTime));
}

// Callers may run this routine on a component of their own, so the manager is reached through a
// handle that reads empty once it is gone.
engine::Routine UIEffectManager::SetTextEffect(Ref<engine::Text> text, std::int64_t initValue, std::int64_t reachValue,
                                               float delayTime) {
    if (!text) co_return;
    const std::int64_t change = reachValue - initValue;
    // The manager's members are used only here, before the first wait; later frames touch just the
    // text handle and local values.
    if (HideText* floating = PopText()) {
        floating->transform()->SetPosition(text->transform()->position());
        if (floating->text) floating->text->text = Change(change);
        floating->gameObject()->SetActive(true);
    }
    // The wait sits in the loop's step, so the handle is tested again right after each frame,
    // before the text is written.
    for (float progress = 0.0f; progress < 1.0f && text; co_await engine::NextFrame{}) {
        progress += engine::Time::deltaTime() / delayTime;
        // Counting from 100 to 200 shows 125 at progress 0.25. The cap at 1 keeps a long last
        // frame from overshooting the goal.
        const double shown =
            static_cast<double>(initValue) + static_cast<double>(change) * engine::Mathf::Min(progress, 1.0f);
        text->text = engine::FormatNumber(shown, "F0");
    }
    // Writes the integer itself, since a double cannot hold every 64-bit value exactly.
    if (text) text->text = std::to_string(reachValue);
}

void UIEffectManager::GoodsEffect(int goodsKind, int value, Vector3 startPosition, float delayTime) {
    StartCoroutine(SetGoodsEffect(goodsKind, IconCount(goodsKind, value), startPosition, delayTime));
}

engine::Routine UIEffectManager::SetGoodsEffect(int goodsKind, int size, Vector3 startPosition, float delayTime) {
    if (size <= 0 || !KnownKind(goodsKind)) co_return;
    // The manager may be destroyed while the routine waits, so the launch loop tests this handle
    // before each pop. The target is copied too, and the flight phase needs no member of the
    // manager.
    const Ref<UIEffectManager> self(this);
    const Ref<engine::RectTransform> target = targetGoodsObjects[goodsKind];
    struct Flight {
        Ref<engine::RectTransform> icon;
        Vector3 start;
        Vector3 control;
        float progress = 0.0f;
    };
    std::vector<Flight> flights;
    for (int i = 0; i < size && self && target; ++i) {
        engine::RectTransform* icon = self->PopGoods(goodsKind);
        // Running out of icons ends the launch, but those already started still fly.
        if (!icon) break;
        const float a = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
        const float r = engine::Random::Range(0.5f, 1.0f);
        const float b = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
        const float q = engine::Random::Range(0.5f, 1.0f);
        // The two axes use separate angles and radii, so the icons scatter within a square
        // reaching 1 unit either side of the start, not on a ring.
        const Vector3 spread{startPosition.x + r * std::cos(a), startPosition.y + q * std::sin(b), startPosition.z};
        icon->SetPosition(spread);
        // Activating the icon also marks it as taken; otherwise the next PopGoods would return it
        // again.
        icon->gameObject()->SetActive(true);
        const Vector3 to = target->position();
        // Negative draws are clamped to 0 and leave the control point at the start; the others
        // move it up to 60% of the way to the target.
        Vector3 control = spread + (to - spread) * engine::Mathf::Clamp01(engine::Random::Range(-0.6f, 0.6f));
        const float swing = engine::Random::Range(-1.5f, 1.5f);
        // Adds the control position turned by a right angle and scaled by swing, which bends the
        // path. A control of (2, 1) with swing 1 becomes (2, 1) + (1, -2) = (3, -1).
        control = control + Vector3(control.y, -control.x, 0.0f) * swing;
        flights.push_back({icon, spread, control});
        float gathered = 0.0f;
        // Waits at least one frame and until 0.05 seconds have gathered, so icons start one after
        // another. With frames of 0.02 seconds that takes three frames.
        do {
            co_await engine::NextFrame{};
            gathered += engine::Time::deltaTime();
        } while (20.0f * gathered < 1.0f);
    }
    // The scales point the same way, so their spherical interpolation is the straight one.
    const Vector3 fullSize{1.0f, 1.0f, 0.0f};
    const Vector3 smallSize{0.3f, 0.3f, 0.0f};
    // All icons fly together, so every one arrives in the same frame; one destroyed meanwhile counts as arrived.
    const auto flying = [&flights] {
        return std::any_of(flights.begin(), flights.end(),
                           [](const Flight& flight) { return flight.icon && flight.progress < 1.0f; });
    };
    while (flying() && target) {
        // Read anew each frame, so the curves end at the counter even if it moves.
        const Vector3 to = target->position();
        for (Flight& flight : flights) {
            if (flight.progress >= 1.0f || !flight.icon) continue;
            // The same progress drives both path and size: at 0.5 an icon has shrunk to 0.65 in x
            // and y.
            flight.progress += engine::Time::deltaTime() / delayTime;
            const std::array<Vector3, 3> curve{flight.start, flight.control, to};
            flight.icon->SetPosition(MathfGraph::Bezier2(flight.progress, curve));
            flight.icon->SetLocalScale(Vector3::Lerp(fullSize, smallSize, flight.progress));
        }
        co_await engine::NextFrame{};
    }
    // Hiding returns the icons to the pool. This also runs when the target vanished and ended the
    // flight early.
    for (const Flight& flight : flights)
        if (flight.icon) flight.icon->gameObject()->SetActive(false);
}
