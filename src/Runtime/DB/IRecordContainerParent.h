#pragma once

#include <memory>
#include <string>

namespace KesDB::Variable {
class IVariable;
} // namespace KesDB::Variable

namespace KesDB::Container {

class IRecordContainer;
class MutableDictionaryContainer;

// What a record sees of the table or data store that holds it.
class IRecordContainerParent {
public:
    virtual ~IRecordContainerParent() = default;
    virtual std::string Name() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual std::string PrimaryKey() const = 0;
    virtual void SetPrimaryKey(const std::string& key) = 0;
    virtual MutableDictionaryContainer& Header() = 0;
    virtual MutableDictionaryContainer& Property() = 0;
    virtual std::shared_ptr<Variable::IVariable> GetRecordKey(const IRecordContainer& record) = 0;
    virtual void Commit(const IRecordContainer& record) = 0;
};

} // namespace KesDB::Container
