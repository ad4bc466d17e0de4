/*
 * Keeps labels, sliders and callbacks in step with observable variables and records, and carries
 * slider moves back into variables. Each bind method here leaves an undo action in
 * bindRemoverList, directly through AddRemover or by way of BindSubscription, and ClearBinding
 * runs that list. Variables and records are captured by plain reference, so they must stay alive
 * until ClearBinding has run; widgets are captured as engine::Ref and looked up again at each use.
 */
#include "Runtime/DB/ModelBinder.h"

#include "Runtime/DB/FloatVariable.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace KesUtil::MVCSystem {

using KesDB::Variable::IVariable;
using KesDB::Variable::IVariableReadOnly;

void ModelBinder::BindModelToController(IVariableReadOnly& variable, const VariableCallback& func, bool needFirstCall) {
    BindSubscription(variable, func, needFirstCall);
}

void ModelBinder::BindModelToController(IVariable& variable, engine::Text& text, bool needFirstCall) {
    engine::Ref<engine::Text> label(&text);
    VariableCallback handler([label](IVariableReadOnly& changed) {
        if (auto* target = label.get()) target->text = changed.AsString();
    });
    // The undo action holds a copy of the same handler that is subscribed below, because
    // Unsubscribe has to be given a matching callback.
    AddRemover([&variable, handler] { variable.Unsubscribe(handler); });
    // Subscribes without a first call, since the next line fills the label directly when one is
    // wanted.
    variable.Subscribe(handler, false);
    if (needFirstCall) text.text = variable.AsString();
}

void ModelBinder::BindModelToController(IVariable& variable, engine::Text& text, const std::string& format,
                                        bool needFirstCall) {
    engine::Ref<engine::Text> label(&text);
    VariableCallback handler([label, format](IVariableReadOnly& changed) {
        // The variable's text fills the placeholder: format "Lv {0}" with text "7" shows "Lv 7".
        if (auto* target = label.get()) target->text = engine::Format(format, changed.AsString());
    });
    AddRemover([&variable, handler] { variable.Unsubscribe(handler); });
    variable.Subscribe(handler, false);
    if (needFirstCall) text.text = engine::Format(format, variable.AsString());
}

void ModelBinder::BindModelToController(IVariable& variable, engine::Slider& slider, bool needFirstCall) {
    engine::Ref<engine::Slider> view(&slider);
    VariableCallback handler([view](IVariableReadOnly& changed) {
        if (auto* target = view.get()) target->SetValue(changed.AsFloat());
    });
    AddRemover([&variable, handler] { variable.Unsubscribe(handler); });
    variable.Subscribe(handler, false);
    if (needFirstCall) slider.SetValue(variable.AsFloat());
}

void ModelBinder::BindModelToController(IVariable& variable, const std::function<void()>& func, bool needFirstCall) {
    // The cast selects the read-only overload, which subscribes the wrapper; the wrapper drops the
    // variable argument that func does not take.
    BindModelToController(static_cast<IVariableReadOnly&>(variable),
                          VariableCallback([func](IVariableReadOnly&) { func(); }), needFirstCall);
}

void ModelBinder::BindModelToController(
    KesDB::Container::IRecordContainer& model,
    const KesDB::Callback<KesDB::Container::IRecordContainer&, const std::string&>& func, bool needFirstCall) {
    using Actions = KesDB::Container::IRecordContainer::ChangedActions;
    // Subtracts func from the actions present when the binding is cleared, so callbacks others
    // added in the meantime stay.
    AddRemover([&model, func] { model.SetOnChangedValueActions(model.OnChangedValueActions() - func); });
    model.SetOnChangedValueActions(model.OnChangedValueActions() + Actions(func));
    // No single column has changed at this point, so the first call passes an empty name.
    if (needFirstCall) func(model, "");
}

void ModelBinder::BindController(engine::Slider& slider, KesDB::Variable::FloatVariable& variable,
                                 bool setValueToInputFieldFirst, std::function<float(float)> formatter) {
    engine::Ref<engine::Slider> view(&slider);
    // Set before the listener exists, so this first value is not sent through the formatter and
    // written back to the variable.
    if (setValueToInputFieldFirst) slider.SetValue(variable.AsFloat());
    int listener = slider.onValueChanged.AddListener([view, &variable, formatter](float) {
        try {
            auto* source = view.get();
            if (!source) return;
            float value = source->value();
            variable.SetAsFloat(formatter ? formatter(value) : value);
        } catch (const std::exception&) {
        }
    });
    // Added after the subscription, unlike the model bindings, because removal needs the id that
    // AddListener returned.
    AddRemover([view, listener] {
        if (auto* source = view.get()) source->onValueChanged.RemoveListener(listener);
    });
}

void ModelBinder::BindController(engine::Slider& sliderX, engine::Slider& sliderY,
                                 KesDB::Variable::Vector2Variable& variable, bool setValueToInputFieldFirst,
                                 std::function<float(float)> formatter) {
    engine::Ref<engine::Slider> viewX(&sliderX);
    engine::Ref<engine::Slider> viewY(&sliderY);
    // Both sliders are filled before either listener is attached; otherwise setting X would write
    // a vector that still has the old Y.
    if (setValueToInputFieldFirst) {
        sliderX.SetValue(variable.AsVector().x);
        sliderY.SetValue(variable.AsVector().y);
    }
    // One listener serves both sliders and writes the whole vector: with no formatter, X moved to
    // 0.5 while Y stands at 0.7 stores (0.5, 0.7). If either slider is gone, nothing is written.
    auto listener = [viewX, viewY, &variable, formatter](float) {
        try {
            auto* x = viewX.get();
            auto* y = viewY.get();
            if (!x || !y) return;
            auto apply = [&formatter](float value) { return formatter ? formatter(value) : value; };
            variable.SetAsVector(engine::Vector2(apply(x->value()), apply(y->value())));
        } catch (const std::exception&) {
        }
    };
    int listenerX = sliderX.onValueChanged.AddListener(listener);
    int listenerY = sliderY.onValueChanged.AddListener(listener);
    AddRemover([viewX, viewY, listenerX, listenerY] {
        if (auto* x = viewX.get()) x->onValueChanged.RemoveListener(listenerX);
        if (auto* y = viewY.get()) y->onValueChanged.RemoveListener(listenerY);
    });
}

void ModelBinder::ClearBinding() {
    // The size is read again at each step, so with three actions of which the second adds another,
    // the loop runs four.
    for (size_t index = 0; index < bindRemoverList.size(); ++index) {
        // Copied because an action that adds to the list may reallocate it, which would destroy
        // the function while it runs.
        auto remover = bindRemoverList[index];
        remover();
    }
    bindRemoverList.clear();
}

} // namespace KesUtil::MVCSystem
