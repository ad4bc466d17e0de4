#pragma once

namespace KesDB {

class IDataBase;

// A container that notifies each of its child cells, going down through child containers.
class INotifyWithChild {
public:
    virtual ~INotifyWithChild() = default;
    virtual void NotifyChangedWithChild() = 0;

    // One child's share of the walk: a child container walks its own children, a variable notifies
    // its subscribers, every other cell (and a none cell) is skipped.
    static void NotifyChild(IDataBase* cell);
};

} // namespace KesDB
