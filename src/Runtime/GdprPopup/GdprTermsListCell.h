#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace KesDB::Container {
class IRecordContainer;
}

namespace KesUtil::Disabled {

// A cell of the consent popup's terms list: shows the row's privacy-policy address.
class GdprTermsListCell : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    void Bind(KesDB::Container::IRecordContainer& data, const std::string& message);
    void Unbind(KesDB::Container::IRecordContainer& data, const std::string& message);
};

} // namespace KesUtil::Disabled
