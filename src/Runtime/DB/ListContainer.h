#pragma once

#include "Runtime/DB/IStringFormatter.h"
#include "Runtime/DB/IStringParser.h"
#include "Runtime/DB/IVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/ObservableList.h"

#include <string>
#include <vector>

namespace KesDB::Container {

// The typed observable list: cells of one type T in order, telling its subscribers of each added,
// removed or replaced element and of clearing; written as a JSON array and read back (reading
// rebuilds the list with new elements; MergeFromJson updates the present ones by index).
template <class T> class ListContainer : public ObservableList<T> {
public:
    using typename ObservableList<T>::ElementPtr;
    using typename ObservableList<T>::ElementCallback;
    using typename ObservableList<T>::ClearedCallback;
    using Base = ObservableList<T>;

    ListContainer() = default;
    // The array text read into the new list.
    explicit ListContainer(const std::string& defaultValue) {
        int counter = 0;
        BuildVariable(defaultValue, counter, KesUtil::Json::JsonConvertor::GetInstance());
    }
    explicit ListContainer(const std::vector<ElementPtr>& elements) {
        for (const auto& element : elements)
            this->Add(element);
    }
    // One new variable per text, set through its text setter; T must be a variable type.
    explicit ListContainer(const std::vector<std::string>& texts) {
        for (const auto& text : texts) {
            auto element = std::make_shared<T>();
            element->AsVariable()->SetAsString(text);
            this->Add(element);
        }
    }

    void SubscribeOnAdded(const ElementCallback& callback) { this->SubscribeOnAddedValueActions(callback); }
    void UnsubscribeOnAdded(const ElementCallback& callback) { this->UnsubscribeOnAddedValueActions(callback); }
    void SubscribeOnRemoved(const ElementCallback& callback) { this->onRemovedValueActions.Add(callback); }
    void UnsubscribeOnRemoved(const ElementCallback& callback) { this->onRemovedValueActions.Remove(callback); }
    void SubscribeOnChangedElementForAll(const typename Base::Delegator::Action& callback) {
        this->onChangedElementActions.OnChangedElementActionsAll += callback;
    }
    void UnsubscribeOnChangedElementForAll(const Callback<int, const ElementPtr&>& callback) {
        this->onChangedElementActions.OnChangedElementActionsAll -= callback;
    }

    // Calls the added subscribers once per present element, in index order.
    void NotifyOnAddAllElement() {
        if (!this->onAddedValueActions.HasSubscribers()) return;
        auto elements = this->data();
        for (const auto& element : elements)
            this->onAddedValueActions.Invoke(element);
    }

    // Merges an array text into the present elements by index; a reading error reaches the caller.
    bool MergeFromJson(const std::string& text) {
        int counter = 0;
        KesUtil::Json::JsonConvertor::GetInstance().MergeListContainer(*this, text, counter);
        return true;
    }

    virtual std::string ToString() const {
        std::string builder;
        BuildFormattedString(builder, KesUtil::Json::JsonConvertor::GetInstance());
        return builder;
    }

    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override {
        parser.BuildListContainer(*this, json, counter);
    }
    void BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const override {
        formatter.BuildFormattedString(static_cast<const IListContainerBase&>(*this), builder);
    }
};

} // namespace KesDB::Container
