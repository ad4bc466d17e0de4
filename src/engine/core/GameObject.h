#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Scene.h"

namespace engine {

class Transform;
class RectTransform;
struct SceneData;

namespace detail {

// Whether T (or a class between T and Component) declares the hook: then the member pointer found
// through T belongs to that class instead of Component. A hook declared non-public cannot be
// inspected, so it counts as declared.
#define ENGINE_DECLARES_HOOK(Name, Signature)                                                                          \
    template <class T> constexpr bool Declares##Name() {                                                               \
        if constexpr (requires { &T::Name; }) {                                                                        \
            return !std::is_same_v<decltype(&T::Name), Signature>;                                                     \
        } else {                                                                                                       \
            return true;                                                                                               \
        }                                                                                                              \
    }
ENGINE_DECLARES_HOOK(Update, void (Component::*)())
ENGINE_DECLARES_HOOK(LateUpdate, void (Component::*)())
ENGINE_DECLARES_HOOK(OnTriggerEnter2D, void (Component::*)(Collider2D&))
ENGINE_DECLARES_HOOK(OnTriggerStay2D, void (Component::*)(Collider2D&))
ENGINE_DECLARES_HOOK(OnTriggerExit2D, void (Component::*)(Collider2D&))
#undef ENGINE_DECLARES_HOOK

template <class T> constexpr Component::DeclaredHooks HooksOf() {
    return {DeclaresUpdate<T>(), DeclaresLateUpdate<T>(), DeclaresOnTriggerEnter2D<T>(), DeclaresOnTriggerStay2D<T>(),
            DeclaresOnTriggerExit2D<T>()};
}

// Whether a component is a T, with the answer for each dynamic type of component remembered. A
// dynamic_cast walks the class tree of the component's type (and, when it fails, compares type
// names), and an object may hold several components before its T: here each dynamic type is tested
// once, with where its T lies in it, and later look-ups find the answer by a scan of a short table
// (the T of one dynamic type is always at the same distance from its Component). The table has a
// fixed size (nothing is allocated; types past it are tested each time) and is kept per thread, so
// look-ups off the main thread neither race nor disturb it.
template <class T> class ComponentTypeTest {
public:
    static T* Cast(Component& component) {
        if constexpr (std::is_same_v<T, Component>) {
            return &component;
        } else {
            const std::type_info* type = &typeid(component);
            for (std::size_t i = 0; i < known; ++i)
                if (types[i].type == type) return types[i].isT ? At(component, types[i].distance) : nullptr;
            T* cast = dynamic_cast<T*>(&component);
            if (known < types.size())
                types[known++] = {type, cast != nullptr,
                                  cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(&component)
                                       : 0};
            return cast;
        }
    }

private:
    static T* At(Component& component, std::ptrdiff_t distance) {
        return std::launder(reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + distance));
    }

    struct KnownType {
        const std::type_info* type = nullptr;
        bool isT = false;
        std::ptrdiff_t distance = 0; // from the Component to its T
    };
    static inline thread_local std::array<KnownType, 32> types{};
    static inline thread_local std::size_t known = 0;
};

// The tag a class (or a base) limits its trigger stays to, by a `static constexpr std::string_view
// TriggerStayTag` member; null when it takes the stays of every object.
template <class T> constexpr const std::string_view* TriggerStayTagOf() {
    if constexpr (requires { requires std::is_same_v<decltype(T::TriggerStayTag), const std::string_view>; }) {
        return &T::TriggerStayTag;
    } else {
        return nullptr;
    }
}

} // namespace detail

// An object in a scene (or the keep-alive area): a name, tag and layer, an active flag, one
// Transform (or RectTransform) and components in the order added. Objects are owned by the engine;
// keep Ref<GameObject> across frames, never the raw pointer.
class GameObject {
public:
    // An active object: a root of the active scene (or of the scene being built), or a child of
    // `parent` in the parent's scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a RectTransform, for UI objects.
    static GameObject* CreateRect(std::string name, Transform* parent = nullptr);
    // The first active object with this name, in search order; a name with "/" is a path whose last
    // parts must match the object and its parents ("/a/b" starts at a root).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Whether a component whose class declares OnTriggerStay2D was ever added (it stays set when that
    // component goes): trigger stays of the object's colliders are dispatched only then.
    bool takesTriggerStay() const { return takesTriggerStay_; }
    // The tag the other side's object must have for a trigger stay to reach this object, when every
    // component ever added whose class declares OnTriggerStay2D limits its stays to that one tag (a
    // class does so by declaring `static constexpr std::string_view TriggerStayTag`, and then its stay
    // does nothing for an object without the tag); null when some take every stay.
    const std::string_view* triggerStayTag() const { return triggerStayTag_; }

    // The slots whose components take trigger messages: per message, a bit for each slot whose
    // component's class declares it. The last bit stands for its own slot and every later one, whose
    // components are looked at one by one. A slot's bit is cleared when its component goes.
    struct TriggerSlots {
        static constexpr int Last = 7;
        std::uint8_t enter = 0;
        std::uint8_t stay = 0;
        std::uint8_t exit = 0;

        static std::uint8_t Bit(int slot) { return static_cast<std::uint8_t>(1u << (slot < Last ? slot : Last)); }
        // The first slot from `from` on that may hold a taker of a message with these bits, or
        // `slots` when there is none before it.
        static int Next(std::uint8_t bits, int from, int slots) {
            const int at = from < Last ? from : Last;
            const unsigned ahead = static_cast<unsigned>(bits) >> at;
            if (ahead == 0) return slots;
            const int next = from < Last ? from + std::countr_zero(ahead) : from;
            return next < slots ? next : slots;
        }
    };
    const TriggerSlots& triggerSlots() const { return triggerSlots_; }
    // Updates activeInHierarchy for the subtree, then runs OnEnable/OnDisable in hierarchy order.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform* transform() const { return transform_; }
    // The RectTransform, or nullptr when the object has a plain Transform.
    RectTransform* rectTransform() const;
    Scene scene() const;
    // Unique over the whole run, increasing in creation order.
    std::uint32_t GetInstanceID() const { return id_; }

    template <class T, class... Args> T* AddComponent(Args&&... args);

    // The first component in slot order that is a T (through any base), or none.
    template <class T> T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c) continue;
            if (T* t = detail::ComponentTypeTest<T>::Cast(*c)) return t;
        }
        return nullptr;
    }
    template <class T> bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }
    // Visits what GetComponents lists, in its order, without making the list: each component that
    // is a T among the slots the object has at the call.
    template <class T, class Visit> void ForEachComponent(Visit&& visit) const {
        const int slots = componentSlotCount();
        for (int slot = 0; slot < slots; ++slot) {
            Component* c = ComponentAt(slot);
            if (!c) continue;
            if (T* t = detail::ComponentTypeTest<T>::Cast(*c)) visit(*t);
        }
    }
    // This object and its descendants in hierarchy order; without includeInactive an object is
    // skipped when it or an ancestor below this object is inactive (this object's own state is ignored).
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](GameObject& o) { return (found = o.GetComponent<T>()) == nullptr; });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitHierarchy(includeInactive, [&](GameObject& o) {
            o.AppendComponents(found);
            return true;
        });
        return found;
    }
    // This object, then its ancestors, active or not.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->ParentObject()) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Visits this object and its descendants in hierarchy order until `visit` returns false.
    // Returns false when stopped.
    bool VisitHierarchy(bool includeInactive, FunctionRef<bool(GameObject&)> visit) const;

    int componentSlotCount() const { return static_cast<int>(components_.size()); }
    // The slots in place (empty ones hold nullptr), e.g. to ask for their memory ahead of use.
    std::span<const std::unique_ptr<Component>> componentSlots() const { return components_; }
    // The component in a slot, or nullptr for an empty slot.
    Component* ComponentAt(int slot) const {
        return slot >= 0 && slot < componentSlotCount() ? components_[slot].get() : nullptr;
    }

private:
    friend class Component;
    friend class Transform;
    friend class ObjectRegistry;
    friend class LifeCycle;
    friend class SceneSystem;
    friend class RefBase;
    friend class Engine;
    friend class ObjectFactory;

    explicit GameObject(std::string name);
    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

    template <class T> void AppendComponents(std::vector<T*>& found) const {
        ForEachComponent<T>([&found](T& t) { found.push_back(&t); });
    }
    GameObject* ParentObject() const;
    // Appends a component slot (an empty one for a copy's left-out component); the table of live
    // objects is told where the slots now lie.
    void AddSlot(std::unique_ptr<Component> component);
    void Attach(std::unique_ptr<Component> component, Component::CloneFunction clone, Component::DeclaredHooks hooks,
                const std::string_view* stayTag);
    // A slot's component has gone: its bits are cleared (the last bit also stands for later slots).
    void DropTriggerSlot(int slot) {
        if (slot >= TriggerSlots::Last) return;
        const auto keep = static_cast<std::uint8_t>(~TriggerSlots::Bit(slot));
        triggerSlots_.enter &= keep;
        triggerSlots_.stay &= keep;
        triggerSlots_.exit &= keep;
    }

    std::uint32_t id_ = 0;
    std::uint32_t slot_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    // Created by a builder that has not returned yet: no hooks until its activation pass.
    bool building_ = false;
    bool takesTriggerStay_ = false;
    TriggerSlots triggerSlots_;
    SceneData* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    const std::string_view* triggerStayTag_ = nullptr;
};

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* added = component.get();
    Component::CloneFunction clone = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        clone = [](const Component& source) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(source));
        };
    }
    Attach(std::move(component), clone, detail::HooksOf<T>(), detail::TriggerStayTagOf<T>());
    return added;
}

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace engine

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
