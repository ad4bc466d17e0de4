#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KesDB::Container {
class IRecordContainer;
}

namespace KesUtil::Disabled {

// The list the consent popup shows its privacy-policy rows in: the framework's table view, whose
// cells (GdprTermsListCell) show each row's "url" and report a click on a cell's button by name.
class IGdprTermsList {
public:
    using Row = std::shared_ptr<KesDB::Container::IRecordContainer>;
    using ClickAction = std::function<void(KesDB::Container::IRecordContainer& row)>;

    virtual ~IGdprTermsList() = default;
    // Stores the action for clicks on the button of that name in any cell, replacing an earlier one.
    virtual void AddClickCellEvent(const std::string& buttonName, ClickAction action) = 0;
    // Shows the rows, with no head or foot row.
    virtual void SetDBSource(std::vector<Row> rows) = 0;
    // Reads the rows again.
    virtual void ReloadData() = 0;
};

} // namespace KesUtil::Disabled
