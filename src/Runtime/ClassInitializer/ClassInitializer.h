#pragma once

#include "Runtime/ClassInitializer/ClassInitializerObjectInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

namespace KesUtil::ClassInitializer {

// Starts, when it is created, every IClassInitializerObject component of the listed scene objects
// (and of the direct children of initObjectParent) in ascending order, and shuts them down in the
// same order on Deinitialize or when the app quits.
class ClassInitializer : public engine::Component {
public:
    // The most recently created initializer; cleared by Deinitialize.
    static ClassInitializer* Instance() { return instance.get(); }

    // Runs every shut-down once; later calls only clear Instance.
    void Deinitialize();

    std::vector<ClassInitializerObjectInfo> initObjects;
    engine::Ref<engine::Transform> initObjectParent;

protected:
    void Awake() override;
    void OnApplicationQuit() override { Deinitialize(); }
    void OnDestroy() override;

private:
    void sortEntries();
    template <class Step> void forEachStartable(Step step);

    static inline engine::Ref<ClassInitializer> instance;
    bool isDeinitialize = false;
};

} // namespace KesUtil::ClassInitializer
