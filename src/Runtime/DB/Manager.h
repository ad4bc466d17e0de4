#pragma once

#include "Runtime/DB/SystemException.h"
#include "Runtime/DB/TableContainer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace KesDB {

// The static registry of tables of any row type, in registration order.
class Manager {
public:
    static inline std::vector<std::shared_ptr<Container::ITableContainerBase>> tables;

    // Raises SystemException "<name> table is already added" when that very table is registered.
    static void AddTable(const std::shared_ptr<Container::ITableContainerBase>& table) {
        if (std::find(tables.begin(), tables.end(), table) != tables.end())
            throw SystemException(table->Name() + " table is already added");
        tables.push_back(table);
    }

    template <class T> static std::shared_ptr<Container::ITableContainer<T>> CreateTable(const std::string& name) {
        auto table = std::make_shared<Container::TableContainer<T>>(name);
        AddTable(table);
        return table;
    }

    // The first table of row type T with the name; with an empty name the first of row type T.
    template <class T> static std::shared_ptr<Container::ITableContainer<T>> GetTable(const std::string& name) {
        for (const auto& table : tables) {
            auto typed = std::dynamic_pointer_cast<Container::ITableContainer<T>>(table);
            if (typed && (name.empty() || typed->Name() == name)) return typed;
        }
        return nullptr;
    }

    template <class T> static std::shared_ptr<Container::ITableContainer<T>> GetOrCreateTable(const std::string& name) {
        auto table = GetTable<T>(name);
        return table ? table : CreateTable<T>(name);
    }

    static void ClearTables() { tables.clear(); }
};

} // namespace KesDB
