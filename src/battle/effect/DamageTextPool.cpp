/*
 * Turns a value and a point into floating text: a ShowDamage overload picks the colour, and Show
 * takes a pooled text within the caps and fills it in before activating it.
 */
#include "battle/effect/DamageTextPool.h"

#include "battle/effect/HeadPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <string>

void DamageTextPool::Start() {
    for (int i = 0; i < MadeAhead; ++i)
        DamageText_Create();
}

engine::Text* DamageTextPool::DamageText_Create() {
    return HeadPool::Make(obj_text, canvas.get(), text_case, "DamageTextPool");
}

engine::Text* DamageTextPool::Pop_DamageText() {
    return HeadPool::Pop(text_case, [this] { return DamageText_Create(); });
}

void DamageTextPool::ShowDamage(float d, engine::Vector3 pt) {
    // 5 takes Gain and -5 takes Damage; 0 passes no colour, so Show uses the one stored last.
    const engine::Color* color = d > 0.0f ? &Gain : d < 0.0f ? &Damage : nullptr;
    Show(d, pt, color);
}

void DamageTextPool::ShowDamage(float d, engine::Vector3 pt, bool notDamage) {
    const engine::Color* color = notDamage ? &Damage : d < 0.0f ? &Grey : d > 0.0f ? &Gain : nullptr;
    Show(d, pt, color);
}

void DamageTextPool::ShowDamage(float d, engine::Vector3 pt, int type) {
    Show(d, pt, type == 0 ? &Yellow : nullptr);
}

engine::Text* DamageTextPool::TakeWithinCaps(bool& capped) {
    const int frame = engine::Time::frameCount();
    if (frame != shownFrame) {
        shownFrame = frame;
        shownInFrame = 0;
    }
    // Either cap is enough: MostPerFrame numbers already shown this frame, or a list of at least
    // MostTexts whose front text is still showing.
    capped = shownInFrame >= MostPerFrame || (!text_case.empty() && text_case.size() >= MostTexts &&
                                              text_case.front() && text_case.front()->gameObject()->activeSelf());
    if (capped) return nullptr;
    engine::Text* text = Pop_DamageText();
    if (text) ++shownInFrame;
    return text;
}

void DamageTextPool::Show(float d, engine::Vector3 pt, const engine::Color* color) {
    bool capped = false;
    engine::Text* text = TakeWithinCaps(capped);
    // Having no text without a cap ends here. A capped number still stores its colour and draws
    // both random values, so later numbers get the colour and jitter they would have had if it had
    // been shown.
    if (!text && !capped) return;
    if (color) textColor = *color;
    const float x = engine::Random::Range(-Jitter, Jitter);
    const float y = engine::Random::Range(-Jitter, Jitter);
    if (!text) return;
    text->color = textColor;
    text->text = std::to_string(engine::Mathf::RoundToInt(d));
    text->transform()->SetPosition(pt + engine::Vector3{x, y, 0.0f});
    text->gameObject()->SetActive(true);
}
