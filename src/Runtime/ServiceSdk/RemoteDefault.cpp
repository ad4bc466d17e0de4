/*
 * Turns a typed default into text by visiting its variant with one overload per alternative, so
 * the flag true gives "true" while the int 1 gives "1".
 */
#include "Runtime/ServiceSdk/RemoteDefault.h"

#include "engine/formats/Json.h"

namespace KesUtil::ServiceSdk {

std::string RemoteDefaultText(const RemoteDefault& value) {
    struct Text {
        std::string operator()(int number) const { return std::to_string(number); }
        std::string operator()(float number) const { return engine::Json::FromFloat(number).dump(); }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    };
    return std::visit(Text{}, value);
}

} // namespace KesUtil::ServiceSdk
