#pragma once

#include "common/ClassName.h"
#include "common/JsonHelper.h"
#include "common/SaveLocateType.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// Loads and saves a record as JSON: from the packaged text resources "Json/<name>", from the
// packaged streaming assets (through a copy in the persistent folder), or in the persistent folder
// as "<name>.json". The name is the record's class name, "<class>[]" for an array. T is any type
// with nlohmann to_json/from_json; a missing or unreadable source gives T's default (logged).
class SaveJson {
public:
    SaveJson() = delete;

    template <class T> static T LoadData(const T& data, SaveLocateType saveType) {
        if (saveType == SaveLocateType::Streaming) return LoadData_S(data);
        if (saveType == SaveLocateType::Resources) return LoadData_R(data);
        return T{};
    }

    template <class T> static void SaveData(const T& data, SaveLocateType saveType) {
        if (saveType == SaveLocateType::Resources) SaveData_S(data);
    }

    template <class T> static T LoadData_R(const T&) {
        return ParseRecord<T>(ReadResource(NameOf<T>()), "resource Json/" + NameOf<T>());
    }
    template <class T> static std::vector<T> LoadData_R(const std::vector<T>&) {
        return ParseArray<T>(ReadResource(NameOf<T>() + "[]"), "resource Json/" + NameOf<T>() + "[]");
    }

    template <class T> static T LoadData_S(const T&) {
        return ParseRecord<T>(ReadStreamingCopy(NameOf<T>()), "streaming copy of " + NameOf<T>());
    }
    template <class T> static std::vector<T> LoadData_S(const std::vector<T>&) {
        return ParseArray<T>(ReadStreamingCopy(NameOf<T>() + "[]"), "streaming copy of " + NameOf<T>() + "[]");
    }

    template <class T> static void SaveData_S(const T& data) {
        WritePersistent(NameOf<T>(), nlohmann::json(data).dump(4));
    }
    template <class T> static void SaveData_S(const std::vector<T>& data) {
        WritePersistent(NameOf<T>() + "[]", JsonHelper::ToJson(data, true));
    }

    // The JSON file of a name in the persistent folder, and the copy that streaming loads read.
    static std::string PersistentPath(const std::string& name);
    static std::string StreamingCopyPath(const std::string& name);

private:
    template <class T> static std::string NameOf() { return ClassName<T>(); }

    // The text of the packaged resource "Json/<name>"; none when there is none.
    static std::optional<std::string> ReadResource(const std::string& name);
    // Reads "<name>.json" from the streaming assets, refreshes the persistent copy with it, and
    // gives the copy's text; none when there is no copy.
    static std::optional<std::string> ReadStreamingCopy(const std::string& name);
    static void WritePersistent(const std::string& name, const std::string& text);
    static void LogUnreadable(const std::string& source, const std::string& what);

    template <class T> static T ParseRecord(const std::optional<std::string>& text, const std::string& source) {
        if (!text) return T{};
        try {
            return nlohmann::json::parse(*text).get<T>();
        } catch (const nlohmann::json::exception& e) {
            LogUnreadable(source, e.what());
            return T{};
        }
    }

    template <class T>
    static std::vector<T> ParseArray(const std::optional<std::string>& text, const std::string& source) {
        if (!text) return {};
        try {
            return JsonHelper::FromJson<T>(*text);
        } catch (const std::invalid_argument& e) {
            LogUnreadable(source, e.what());
            return {};
        }
    }
};
