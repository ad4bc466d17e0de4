#pragma once

#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/Callback.h"
#include "Runtime/DB/IDataBase.h"
#include "Runtime/DB/IVariable.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/TableView/ITableInfiniteDataSourceAuto.h"
#include "Runtime/TableView/TableDataSourceAuto.h"
#include "engine/core/Debug.h"
#include "engine/tasks/Task.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace KesUtil::TableView {

// A list source filled page by page by the owner's asynchronous loader: the first page when asked,
// the next whenever a row near the end of the list scrolls into view, until the loader says the last
// page has come. It can skip elements whose named column repeats one already listed, drops answers
// that a newer load has overtaken, and applies none once its table view is destroyed.
//
// Make it with std::make_shared: each load keeps the source alive until its answer is handled.
template <class T>
class TableInfiniteDataSourceAuto : public TableDataSourceAuto<T>,
                                    public ITableInfiniteDataSourceAuto,
                                    public std::enable_shared_from_this<TableInfiniteDataSourceAuto<T>> {
public:
    using typename TableDataSourceAuto<T>::ListPtr;
    using typename TableDataSourceAuto<T>::RowHeightFunc;
    using ElementPtr = std::shared_ptr<T>;

    // One page: its elements (none or empty when the loader has nothing) and whether it is the last.
    struct Page {
        ListPtr list;
        bool isLastPage = false;
    };
    // Called with (0, none) for the first page; for a next page with the row that has just come into
    // view and the last element listed.
    using DataLoader = std::function<engine::Task<Page>(int rowIndex, ElementPtr last)>;

    static constexpr int FirstLoadFailureLimit = 3;

    TableInfiniteDataSourceAuto(TableView& tableView, DataLoader dataLoader, RowHeightFunc getRowHeightFunc = {})
        : TableDataSourceAuto<T>(tableView, nullptr, std::move(getRowHeightFunc)), dataLoader(std::move(dataLoader)),
          cancelLoad([this] { isCancelLoad.SetAsBool(true); }) {
        visibilityListener = tableView.onRowVisibilityChanged.AddListener(
            [this](int row, bool visible) { OnRowVisibilityChanged(row, visible); });
        tableView.SubscribeDestory(cancelLoad);
    }

    ~TableInfiniteDataSourceAuto() override {
        if (TableView* view = this->tableView.get()) {
            view->onRowVisibilityChanged.RemoveListener(visibilityListener);
            view->UnsubscribeDestory(cancelLoad);
        }
    }

    TableInfiniteDataSourceAuto(const TableInfiniteDataSourceAuto&) = delete;
    TableInfiniteDataSourceAuto& operator=(const TableInfiniteDataSourceAuto&) = delete;

    KesDB::Variable::IVariableReadOnly& IsLoading() override { return isLoading; }
    KesDB::Variable::IVariableReadOnly& IsLoadedAll() override { return isLoadedAll; }
    bool IsLoadedFirst() const override { return isLoadedFirst; }
    int FirstLoadErrorCount() const { return fistLoadErrorCount; }

    void SetRowCountForStartToLoad(int count) { rowCountForStartToLoad = count; }
    void SetDuplicationCheckFieldName(std::string fieldName) { duplicationCheckFieldName = std::move(fieldName); }

    // Starts over: every state variable false (each notified) and the list emptied; the view is not
    // reloaded, and the count of failed first loads stays.
    void ClearAllData() {
        isLoadedAll.SetAsBool(false);
        isLoading.SetAsBool(false);
        isCancelLoad.SetAsBool(false);
        if (this->table) this->table->Clear();
        isLoadedFirst = false;
    }

    // Loads the first page and shows it. Does nothing once a first page has come, or after three
    // first loads in a row brought no list. A loader error fails the task and counts as such a load.
    engine::Task<void> LoadFirstAsync() {
        if ((isLoadedFirst && fistLoadErrorCount == 0) || fistLoadErrorCount >= FirstLoadFailureLimit) co_return;
        const auto self = this->shared_from_this();
        isLoading.SetAsBool(true);
        const int load = ++dataLoadCount;
        std::optional<Page> page;
        std::exception_ptr failure;
        try {
            page = co_await dataLoader(0, nullptr);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            if (load == dataLoadCount && !isCancelLoad.AsBool()) {
                ++fistLoadErrorCount;
                isLoading.SetAsBool(false);
            }
            std::rethrow_exception(failure);
        }
        // An answer that a newer first load has overtaken would put an older list in place of the
        // one shown: it is dropped.
        if (load != dataLoadCount) co_return;
        this->table = page->list;
        isLoadedFirst = true;
        if (isCancelLoad.AsBool()) co_return;
        if (!this->table) {
            this->table = std::make_shared<KesDB::Container::ListContainer<T>>();
            ++fistLoadErrorCount;
        } else {
            fistLoadErrorCount = 0;
        }
        if (TableView* view = this->tableView.get()) view->ReloadData();
        isLoading.SetAsBool(false);
        isLoadedAll.SetAsBool(page->isLastPage);
    }

protected:
    void OnRowVisibilityChanged(int row, bool visible) {
        if (fistLoadErrorCount >= 1 && !isLoading.AsBool()) {
            LoadFirstAsync();
            return;
        }
        if (!this->table || !visible || isLoading.AsBool() || isLoadedAll.AsBool()) return;
        if (row <= this->GetRowCount() - rowCountForStartToLoad) return;
        LoadNextAsync(row);
    }

    engine::Task<void> LoadNextAsync(int row) {
        const auto self = this->shared_from_this();
        const int count = this->table->Count();
        ElementPtr last = count > 0 ? this->table->Get(count - 1) : nullptr;
        isLoading.SetAsBool(true);
        const int load = ++dataLoadCount;
        std::optional<Page> page;
        try {
            page = co_await dataLoader(row, std::move(last));
        } catch (const std::exception& e) {
            // The load is over either way: a later row coming into view asks again.
            if (load != dataLoadCount) co_return;
            engine::Debug::LogException(e, "TableInfiniteDataSourceAuto next page");
            isLoading.SetAsBool(false);
            co_return;
        }
        if (load != dataLoadCount) co_return;
        if (isCancelLoad.AsBool()) {
            engine::Debug::Log("_list is cancel");
            co_return;
        }
        if (!page->list) {
            engine::Debug::Log("_list is null");
            isLoading.SetAsBool(false);
            co_return;
        }
        const int answered = page->list->Count();
        if (answered == 0) {
            engine::Debug::Log("_list is count 0");
            isLoading.SetAsBool(false);
            isLoadedAll.SetAsBool(true);
            co_return;
        }
        for (int at = 0; at < answered; ++at) {
            ElementPtr element = page->list->Get(at);
            if (duplicationCheckFieldName.empty() || !IsDuplicate(element)) this->table->Add(std::move(element));
        }
        try {
            if (TableView* view = this->tableView.get()) view->ReloadData();
        } catch (const std::exception&) {
            engine::Debug::LogWarning("TableInfiniteDataSourceAuto null exception");
        }
        isLoading.SetAsBool(false);
        if (page->isLastPage) isLoadedAll.SetAsBool(true);
    }

private:
    // The element is listed already, or repeats the text of the check column of a listed element.
    // An element without that column (or with a container there) repeats nothing.
    bool IsDuplicate(const ElementPtr& element) const {
        if (!element || this->table->Contains(element)) return true;
        const std::optional<std::string> text = ColumnText(*element);
        if (!text) return false;
        const int count = this->table->Count();
        for (int at = 0; at < count; ++at) {
            const ElementPtr listed = this->table->Get(at);
            if (listed && ColumnText(*listed) == text) return true;
        }
        return false;
    }

    std::optional<std::string> ColumnText(const KesDB::Container::IRecordContainer& record) const {
        bool present = false;
        KesDB::IDataBase* cell = record.FindColumn(duplicationCheckFieldName, present);
        KesDB::Variable::IVariable* variable = cell ? cell->AsVariable() : nullptr;
        if (!variable) return std::nullopt;
        return variable->AsString();
    }

    KesDB::Variable::BoolVariable isCancelLoad{false};
    KesDB::Variable::BoolVariable isLoading{false};
    KesDB::Variable::BoolVariable isLoadedAll{false};
    int rowCountForStartToLoad = 10;
    std::string duplicationCheckFieldName;
    int fistLoadErrorCount = 0;
    int dataLoadCount = 0;
    bool isLoadedFirst = false;
    DataLoader dataLoader;
    KesDB::Callback<> cancelLoad;
    int visibilityListener = 0;
};

} // namespace KesUtil::TableView
