/*
 * Runs the callback at the end of a list on the frame Return goes down. Adding and removing
 * compare the shared handles, not the functions behind them, so two handles around the same
 * function are two entries.
 */
#include "ui/ConvenientFunction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

#include <algorithm>

void ConvenientFunction::Awake() {
    KeepIfOnlyInstance();
    enterFunctions.clear();
}

void ConvenientFunction::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Return) || enterFunctions.empty()) return;
    // Held by a copy, since the callback may take itself off the list.
    const EnterFunction newest = enterFunctions.back();
    if (newest && *newest) (*newest)();
}

void ConvenientFunction::AddEnterButtonFunc(EnterFunction function) {
    // A listed handle keeps its place: adding A again to the list A, B leaves B as the newest.
    if (!function || std::find(enterFunctions.begin(), enterFunctions.end(), function) != enterFunctions.end()) return;
    enterFunctions.push_back(std::move(function));
}

void ConvenientFunction::DelLastEnterButtonFunc() {
    if (!enterFunctions.empty()) enterFunctions.pop_back();
}

void ConvenientFunction::DelLastEnterButtonFunc(const EnterFunction& function) {
    auto listed = std::find(enterFunctions.begin(), enterFunctions.end(), function);
    if (listed != enterFunctions.end()) enterFunctions.erase(listed);
}
