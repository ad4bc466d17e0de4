#pragma once

namespace KesDB {

// A cell whose change callbacks (and, for bound cells, bound functions) can be dropped at once.
class IBindRmover {
public:
    virtual ~IBindRmover() = default;
    virtual void ClearNotifyAndBinding() = 0;
};

} // namespace KesDB
