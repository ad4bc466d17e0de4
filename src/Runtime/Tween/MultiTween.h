#pragma once

#include "Runtime/Tween/SpawnType.h"

#include <functional>
#include <source_location>
#include <vector>

namespace KesUtil::Tween {

class Tween;
class TweenPool;

// A builder of nested groups: it keeps a stack of open sequences and spawns, so that a tree of
// tweens reads as nested blocks of code. The first group opened is the outermost one; each group
// opened inside another becomes its child. Reusable after Make.
class MultiTween {
public:
    using Action = std::function<void()>;

    MultiTween() = default;

    MultiTween& Sequance(const Action& action, TweenPool* pool = nullptr,
                         const std::source_location& caller = std::source_location::current());
    MultiTween& StartSequance(TweenPool* pool = nullptr,
                              const std::source_location& caller = std::source_location::current());
    MultiTween& EndSequance();
    MultiTween& Spawn(const Action& action, SpawnType spawnType = SpawnType::WaitAll, TweenPool* pool = nullptr,
                      const std::source_location& caller = std::source_location::current());
    MultiTween& StartSpwan(SpawnType spawnType = SpawnType::WaitAll, TweenPool* pool = nullptr,
                           const std::source_location& caller = std::source_location::current());
    MultiTween& EndSpawn();
    // Adds the tween as a child of the innermost open group.
    MultiTween& AddChild(Tween& tween);
    // The innermost open group; throws when none is open.
    Tween& Current() const;
    // The finished tree, none when nothing was built; throws while groups are still open. Resets
    // the builder.
    Tween* Make();
    // Make, then plays the tree from its initial information; none (and nothing played) when
    // nothing was built.
    Tween* Play();

private:
    void Push(Tween& group);
    void Pop(bool sequance);

    Tween* mother = nullptr;
    std::vector<Tween*> groupTween;
};

} // namespace KesUtil::Tween
