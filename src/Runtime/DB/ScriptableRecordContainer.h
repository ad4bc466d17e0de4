#pragma once

#include "Runtime/DB/RecordContainer.h"

namespace KesDB::Storage {

// A record that can be stored inside a data asset: it copies the values the asset holds into its
// record cells when a table loads it.
class ScriptableRecordContainer : public Container::RecordContainer {
public:
    virtual void ApplyInspectorValue() = 0;
};

} // namespace KesDB::Storage
