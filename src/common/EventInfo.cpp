#include "common/EventInfo.h"

#include "common/GlobalData.h"

const std::string& EventInfo::EventText() const {
    return eventText[static_cast<std::size_t>(GlobalData::Instance().languegeType)];
}
