#pragma once

#include "Runtime/DB/Core/IInspector.h"

namespace KesDB::Core {

// The inspector the table service installs: it tracks nothing.
class DummyInspector : public IInspector {
public:
    void Track(const std::string&, std::shared_ptr<void>) override {}
    void CancelToTrack(const std::string&) override {}
};

} // namespace KesDB::Core
