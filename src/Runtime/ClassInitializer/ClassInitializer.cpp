#include "Runtime/ClassInitializer/ClassInitializer.h"

#include "Runtime/ClassInitializer/IClassInitializerObject.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace KesUtil::ClassInitializer {

void ClassInitializer::Awake() {
    instance = engine::Ref<ClassInitializer>(this);
    if (engine::Transform* parent = initObjectParent.get()) {
        // Added children are numbered after the listed entries by child index, listed or not, so a
        // listed child leaves a gap in the numbering.
        const int listed = static_cast<int>(initObjects.size());
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* child = parent->GetChild(i)->gameObject();
            const bool known =
                std::any_of(initObjects.begin(), initObjects.end(),
                            [&](const ClassInitializerObjectInfo& info) { return info.Target.get() == child; });
            if (!known) initObjects.emplace_back(engine::Ref<engine::GameObject>(child), listed + i);
        }
    }
    sortEntries();
    forEachStartable([](IClassInitializerObject& startable) { startable.Initialize(); });
}

void ClassInitializer::Deinitialize() {
    instance = engine::Ref<ClassInitializer>();
    if (isDeinitialize) return;
    // Shut-down runs in start-up order, not reversed.
    sortEntries();
    forEachStartable([](IClassInitializerObject& startable) { startable.Deinitialize(); });
    isDeinitialize = true;
}

void ClassInitializer::OnDestroy() {
    // Raised as a log error: destruction must go on for the rest of the scene.
    if (!isDeinitialize)
        engine::Debug::LogError("ClassInitializer on '" + gameObject()->name + "' did not Deinitialize");
}

void ClassInitializer::sortEntries() {
    std::stable_sort(
        initObjects.begin(), initObjects.end(),
        [](const ClassInitializerObjectInfo& a, const ClassInitializerObjectInfo& b) { return a.Order < b.Order; });
}

template <class Step> void ClassInitializer::forEachStartable(Step step) {
    // A copy: a hook may change the list while it runs.
    const std::vector<ClassInitializerObjectInfo> entries = initObjects;
    for (const ClassInitializerObjectInfo& entry : entries) {
        engine::GameObject* target = entry.Target.get();
        if (!target) continue;
        for (IClassInitializerObject* startable : target->GetComponents<IClassInitializerObject>())
            step(*startable);
    }
}

} // namespace KesUtil::ClassInitializer
