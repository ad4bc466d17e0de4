#pragma once

#include "Runtime/DB/Core/IInspector.h"

#include <map>

namespace KesDB::Core {

// A debug registry: tracked objects by id.
class Inspector : public IInspector {
public:
    Inspector();
    void Track(const std::string& id, std::shared_ptr<void> object) override { TrackingList[id] = std::move(object); }
    void CancelToTrack(const std::string& id) override { TrackingList.erase(id); }

    std::map<std::string, std::shared_ptr<void>> TrackingList;
};

} // namespace KesDB::Core
