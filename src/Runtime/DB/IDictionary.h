#pragma once

#include <memory>
#include <string>
#include <vector>

namespace KesDB::Container {

// A dictionary from text keys to shared cells of type V, enumerating keys in the order they were
// first added. IDictionary<IDataBase> is a dictionary of cells (records, untyped dictionaries).
template <class V> class IDictionary {
public:
    using ValuePtr = std::shared_ptr<V>;

    virtual ~IDictionary() = default;

    // Raises KeyNotFoundException for a missing key.
    virtual ValuePtr Get(const std::string& key) const = 0;
    // Replaces a present key's value in its place, or appends a new entry.
    virtual void Set(const std::string& key, ValuePtr value) = 0;
    // Raises ArgumentException for a present key.
    virtual void Add(const std::string& key, ValuePtr value) = 0;
    virtual bool Remove(const std::string& key) = 0;
    virtual void Clear() = 0;
    virtual bool ContainsKey(const std::string& key) const = 0;
    virtual bool TryGetValue(const std::string& key, ValuePtr& value) const = 0;
    virtual int Count() const = 0;
    virtual std::vector<std::string> Keys() const = 0;
    virtual std::vector<ValuePtr> Values() const = 0;
    bool IsReadOnly() const { return false; }
};

} // namespace KesDB::Container
