#pragma once

#include <memory>
#include <vector>

namespace KesDB::Container {
class IRecordContainer;
} // namespace KesDB::Container

namespace KesDB::Storage {

// A data asset of ready-made row records seen without its row type; assets are registered in the
// engine's resources under this type.
class IScriptableDataBase {
public:
    virtual ~IScriptableDataBase() = default;
    virtual std::vector<std::shared_ptr<Container::IRecordContainer>> Records() const = 0;
};

} // namespace KesDB::Storage
