#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

// JSON for arrays, which the record serialiser takes only inside a record: the array travels as
// the member "items" of a wrapper object. T is any type with nlohmann to_json/from_json.
class JsonHelper {
public:
    JsonHelper() = delete;

    template <class T> struct Wrapper { std::vector<T> items; };

    // The items of the wrapper in `json`; throws std::invalid_argument for text that is not such a wrapper.
    template <class T> static std::vector<T> FromJson(const std::string& json) {
        try {
            return nlohmann::json::parse(json).at("items").get<std::vector<T>>();
        } catch (const nlohmann::json::exception& e) {
            throw std::invalid_argument(std::string("JsonHelper.FromJson: ") + e.what());
        }
    }

    template <class T> static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        const nlohmann::json wrapper = {{"items", array}};
        return wrapper.dump(prettyPrint ? 4 : -1);
    }
};
