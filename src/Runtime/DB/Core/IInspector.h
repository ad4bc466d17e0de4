#pragma once

#include <memory>
#include <string>

namespace KesDB::Core {

// A debug registry of tracked objects.
class IInspector {
public:
    virtual ~IInspector() = default;
    virtual void Track(const std::string& id, std::shared_ptr<void> object) = 0;
    virtual void CancelToTrack(const std::string& id) = 0;
};

} // namespace KesDB::Core
