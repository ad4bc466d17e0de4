#pragma once

#include "battle/effect/IDamageText.h"
#include "common/SingletonOBJ.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <list>

// The battle's floating damage numbers: a pool of texts on a world-space canvas. A number shows at
// the hit point, rounded half to even, green for a gain and pink for damage, and its DamageText
// makes it rise and hide. The pool follows HeadPool's rule: it grows by one text whenever the text at
// its head is still showing. What a player can tell apart is capped: at most MostPerFrame new numbers
// a frame and MostTexts texts in all; a number past a cap is dropped (its place is still drawn from
// the random source, so that the battle runs the same), and the pool stops growing once warm.
class DamageTextPool : public SingletonOBJ<DamageTextPool>, public IDamageText {
public:
    static constexpr int MadeAhead = 5;
    static constexpr int MostPerFrame = 8;
    static constexpr std::size_t MostTexts = 64;
    static constexpr float Jitter = 0.03f;
    static constexpr engine::Color Gain{0.4f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color Damage{1.0f, 25.0f / 255.0f, 92.0f / 255.0f, 1.0f};
    static constexpr engine::Color Grey{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
    static constexpr engine::Color Yellow{1.0f, 1.0f, 0.0f, 1.0f};

    // The text template: an active text carrying a DamageText; set in the scene.
    engine::Template obj_text;
    // The world-space canvas the texts live under; set in the scene.
    engine::Ref<engine::Transform> canvas;
    std::list<engine::Ref<engine::Text>> text_case;
    // The colour of the last number shown; a number 0 keeps it.
    engine::Color textColor{0.0f, 0.0f, 0.0f, 0.0f};

    // The texts made ahead.
    void Start() override;

    // One more hidden text under the canvas, at the head of the list.
    engine::Text* DamageText_Create();
    engine::Text* Pop_DamageText();

    // The number d at about pt: green above 0, pink below 0.
    void ShowDamage(float d, engine::Vector3 pt) override;
    // Pink when notDamage; otherwise grey below 0 and green above 0.
    void ShowDamage(float d, engine::Vector3 pt, bool notDamage);
    // Yellow for type 0.
    void ShowDamage(float d, engine::Vector3 pt, int type);

private:
    // Shows the number in the colour (or, without one, in the last colour).
    void Show(float d, engine::Vector3 pt, const engine::Color* color);
    // A text for a new number; none past a cap (`capped`) or when none can be made.
    engine::Text* TakeWithinCaps(bool& capped);

    int shownFrame = -1;
    int shownInFrame = 0;
};
