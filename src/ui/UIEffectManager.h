#pragma once

#include "common/SingletonOBJ.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Text.h"
#include "ui/HideText.h"

#include <cstdint>
#include <vector>

// The lobby's currency feedback: a counter that counts up to its new value with a floating text of
// the change beside it, and bursts of icons that fly into the counter of their kind. It builds its
// pools only in "MainScene" (5 floating texts, 10 icons per kind, each grown on demand) and lives
// with that scene; outside it the callers make no effects.
class UIEffectManager : public SingletonOBJ<UIEffectManager> {
public:
    static constexpr int ReadyTexts = 5;
    static constexpr int ReadyIcons = 10;
    static constexpr int MaxIcons = 10;
    enum GoodsKind { Gold = 0, Gem = 1, Energy = 2, Experience = 3, GoodsKindCount = 4 };

    // The parent of every pooled text and icon.
    engine::Ref<engine::RectTransform> canvas;
    // Builds the floating text (an object with a HideText).
    engine::Template textBoxText;
    std::vector<engine::Ref<HideText>> texts;
    // One icon pool per kind.
    std::vector<std::vector<engine::Ref<engine::RectTransform>>> goods;
    // Builds the icon of each kind.
    std::vector<engine::Template> goodsObjects;
    // The lobby counter each kind flies to.
    std::vector<engine::Ref<engine::RectTransform>> targetGoodsObjects;

    // How many icons a gain of `value` flies: gold one per 100, experience one per 10 (halves to
    // even), gems and energy one each; at most 10; none for another kind.
    static int IconCount(int goodsKind, int value);

    // Counts `text` from one value to the other over `delayTime` seconds, with the change floating beside it.
    void TextEffect(engine::Text& text, std::int64_t initValue, std::int64_t reachValue, float delayTime);
    engine::Routine SetTextEffect(engine::Ref<engine::Text> text, std::int64_t initValue, std::int64_t reachValue,
                                  float delayTime);
    // Flies the icons of a gain of `value` from `startPosition` to the counter of its kind.
    void GoodsEffect(int goodsKind, int value, engine::Vector3 startPosition, float delayTime);
    // Flies `size` icons; each takes `delayTime` seconds.
    engine::Routine SetGoodsEffect(int goodsKind, int size, engine::Vector3 startPosition, float delayTime);
    // A hidden pooled icon of the kind, or a new one; none (logged) for a kind without icons.
    engine::RectTransform* PopGoods(int kind);
    // A hidden pooled floating text, or a new one; none without a template.
    HideText* PopText();

    void Awake() override;

private:
    bool KnownKind(int kind) const;
};
