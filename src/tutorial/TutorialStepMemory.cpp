/*
 * Finds or creates the memory that the tutorial steps keep on an object, and stops a waiting step
 * from logging on every pass.
 */
#include "tutorial/TutorialStepMemory.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <string>

TutorialStepMemory& TutorialStepMemory::Of(engine::Component& frame) {
    engine::GameObject* owner = frame.gameObject();
    if (auto* memory = owner->GetComponent<TutorialStepMemory>()) return *memory;
    return *owner->AddComponent<TutorialStepMemory>();
}

void TutorialStepMemory::LogMissing(int step, int subStep, std::string_view what) {
    // Just the last logged pair is kept, so 24.1, then 24.2, then 24.1 again logs three times.
    if (step == loggedStep && subStep == loggedSubStep) return;
    loggedStep = step;
    loggedSubStep = subStep;
    engine::Debug::LogWarning("TutorialUI: step " + std::to_string(step) + "." + std::to_string(subStep) +
                              " waits for " + std::string(what) + ", which is not there");
}
