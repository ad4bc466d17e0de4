#pragma once

#include "Runtime/DB/ColorVariable.h"
#include "Runtime/DB/IEnumVariable.h"
#include "Runtime/DB/IObjectContainer.h"
#include "Runtime/DB/IRecordContainer.h"
#include "Runtime/DB/IVariable.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/Vector2Variable.h"
#include "Runtime/DB/VectorIntVariable.h"
#include "Runtime/DB/VectorVariable.h"
#include "Runtime/ListValueSelector/ListValueSelector.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace KesDB::Variable {
class FloatVariable;
} // namespace KesDB::Variable

namespace KesUtil::MVCSystem {

// Connects observable variables and containers to view code. Every binding appends its unbind
// action before it subscribes, and ClearBinding runs them all, so a screen drops its bindings with
// one call when it closes. Widgets are held by engine handles: a destroyed widget is left alone.
class ModelBinder {
public:
    using VariableCallback = KesDB::Variable::IVariableReadOnly::ChangedCallback;

    virtual ~ModelBinder() = default;

    void BindModelToController(KesDB::Variable::IVariableReadOnly& variable, const VariableCallback& func,
                               bool needFirstCall);
    // The label shows the variable's text, optionally through a composite format ("{0}").
    void BindModelToController(KesDB::Variable::IVariable& variable, engine::Text& text, bool needFirstCall);
    void BindModelToController(KesDB::Variable::IVariable& variable, engine::Text& text, const std::string& format,
                               bool needFirstCall);
    // The slider shows the variable's float value.
    void BindModelToController(KesDB::Variable::IVariable& variable, engine::Slider& slider, bool needFirstCall);
    void BindModelToController(KesDB::Variable::IVariable& variable, const std::function<void()>& func,
                               bool needFirstCall);
    void BindModelToController(KesDB::Container::IRecordContainer& model,
                               const KesDB::Callback<KesDB::Container::IRecordContainer&, const std::string&>& func,
                               bool needFirstCall);

    void BindModelToController(KesDB::Variable::Vector2Variable& variable,
                               const KesDB::Variable::Vector2Variable::Vector2Callback& func, bool needFirstCall) {
        BindSubscription(variable, func, needFirstCall);
    }
    void BindModelToController(KesDB::Variable::ColorVariable& variable,
                               const KesDB::Variable::ColorVariable::ColorCallback& func, bool needFirstCall) {
        BindSubscription(variable, func, needFirstCall);
    }
    template <class T>
    void BindModelToController(KesDB::Variable::IEnumVariable<T>& variable,
                               const typename KesDB::Variable::IEnumVariable<T>::EnumCallback& func,
                               bool needFirstCall) {
        BindSubscription(variable, func, needFirstCall);
    }
    void BindModelToController(KesDB::Variable::VectorVariable& variable,
                               const KesDB::Variable::VectorVariable::VectorCallback& func, bool needFirstCall) {
        BindChangedActions(variable, func, needFirstCall);
    }
    void BindModelToController(KesDB::Variable::VectorIntVariable& variable,
                               const KesDB::Variable::VectorIntVariable::VectorCallback& func, bool needFirstCall) {
        BindChangedActions(variable, func, needFirstCall);
    }
    template <class T>
    void BindModelToController(KesDB::Container::IObjectContainer<T>& container,
                               const typename KesDB::Container::IObjectContainer<T>::ChangedCallback& func,
                               bool needFirstCall) {
        BindChangedActions(container, func, needFirstCall);
    }
    template <class T>
    void BindModelToController(KesUtil::ListValueSelector::ListValueSelector<T>& selector,
                               const KesDB::Callback<const T&>& func, bool needFirstCall) {
        AddRemover([&selector, func] { selector.OnChangedValueActions.Remove(func); });
        selector.OnChangedValueActions.Add(func);
        if (needFirstCall) func(selector.Current());
    }
    template <class T>
    void BindModelToControllerOnAdd(KesDB::Container::ListContainer<T>& list,
                                    const typename KesDB::Container::ListContainer<T>::ElementCallback& func,
                                    bool needFirstCall) {
        AddRemover([&list, func] { list.UnsubscribeOnAdded(func); });
        list.SubscribeOnAdded(func);
        if (needFirstCall) CallForEachPresent(list, [&func](int, const auto& item) { func(item); });
    }
    template <class T>
    void BindModelToControllerOnRemove(KesDB::Container::ListContainer<T>& list,
                                       const typename KesDB::Container::ListContainer<T>::ElementCallback& func) {
        AddRemover([&list, func] { list.UnsubscribeOnRemoved(func); });
        list.SubscribeOnRemoved(func);
    }
    template <class T>
    void BindModelToControllerOnChangedElementForAll(
        KesDB::Container::ListContainer<T>& list,
        const KesDB::Callback<int, const typename KesDB::Container::ListContainer<T>::ElementPtr&>& func,
        bool needFirstCall) {
        AddRemover([&list, func] { list.UnsubscribeOnChangedElementForAll(func); });
        list.SubscribeOnChangedElementForAll(func);
        if (needFirstCall) CallForEachPresent(list, func);
    }

    // The virtual variable reads through the function (and, both ways, writes through the setter).
    template <class Virtual> void BindControllerToModel(Virtual& variable, typename Virtual::GetterFunction getter) {
        AddRemover([&variable] { variable.Getter = nullptr; });
        variable.Getter = std::move(getter);
    }
    template <class Virtual>
    void BindTwoway(Virtual& variable, typename Virtual::GetterFunction getter,
                    typename Virtual::SetterFunction setter) {
        AddRemover([&variable] {
            variable.Getter = nullptr;
            variable.Setter = nullptr;
        });
        variable.Getter = std::move(getter);
        variable.Setter = std::move(setter);
    }

    // The slider writes the variable on every change, through the formatter when one is given; a
    // formatter or store that fails drops the change.
    void BindController(engine::Slider& slider, KesDB::Variable::FloatVariable& variable,
                        bool setValueToInputFieldFirst, std::function<float(float)> formatter);
    void BindController(engine::Slider& sliderX, engine::Slider& sliderY, KesDB::Variable::Vector2Variable& variable,
                        bool setValueToInputFieldFirst, std::function<float(float)> formatter);

    // Runs every unbind action (one added meanwhile runs too), then forgets them.
    void ClearBinding();

    int BindingCount() const { return static_cast<int>(bindRemoverList.size()); }

protected:
    void AddRemover(std::function<void()> remover) { bindRemoverList.push_back(std::move(remover)); }

private:
    // A variable that takes the callback through its own Subscribe, first call included.
    template <class Observable, class Func>
    void BindSubscription(Observable& observable, const Func& func, bool needFirstCall) {
        AddRemover([&observable, func] { observable.Unsubscribe(func); });
        observable.Subscribe(func, needFirstCall);
    }
    // An observable whose changed-value actions take the callback; the first call passes it itself.
    template <class Observable, class Func>
    void BindChangedActions(Observable& observable, const Func& func, bool needFirstCall) {
        AddRemover([&observable, func] { observable.RemoveOnChangedValueActions(func); });
        observable.AddOnChangedValueActions(func);
        if (needFirstCall) func(observable);
    }
    // Visits the present items by index from 0, reading the count again at each step.
    template <class T, class Visit>
    static void CallForEachPresent(KesDB::Container::ListContainer<T>& list, const Visit& visit) {
        for (int index = 0; index < list.Count(); ++index)
            visit(index, list.Get(index));
    }

    std::vector<std::function<void()>> bindRemoverList;
};

} // namespace KesUtil::MVCSystem
