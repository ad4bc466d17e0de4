/*
 * Steps through the child objects in child order within one coroutine, and signals the end through
 * its own active flag.
 */
#include "login/LogoSequence.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

void LogoSequence::Start() {
    StartCoroutine(Play());
}

engine::Routine LogoSequence::Play() {
    std::vector<engine::Ref<engine::GameObject>> logos;
    // Hides all the children before the first wait, so a later logo cannot show early.
    for (int i = 0; i < transform()->childCount(); ++i) {
        logos.emplace_back(transform()->GetChild(i)->gameObject());
        logos.back()->SetActive(false);
    }
    for (const engine::Ref<engine::GameObject>& logo : logos) {
        if (!logo) continue;
        logo->SetActive(true);
        co_await engine::WaitForSeconds{seconds};
        // Tested again because the logo may have been destroyed during the wait.
        if (logo) logo->SetActive(false);
    }
    gameObject()->SetActive(false);
}
