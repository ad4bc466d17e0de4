/*
 * Supplies the kind names used in error texts and spells out the numbered keys of a run.
 */
#include "network/NetWorkEndpoint.h"

std::string_view RequestValueKindName(RequestValueKind kind) {
    switch (kind) {
    case RequestValueKind::Int:
        return "an int";
    case RequestValueKind::Bool:
        return "a bool";
    case RequestValueKind::String:
        return "a string";
    case RequestValueKind::BoolArray:
        return "a bool array";
    }
    return "a value";
}

std::string NetWorkBodyKey::KeyName(int i) const {
    std::string key(name);
    // A count of 1 still appends the index, giving "x0"; only count 0 leaves the name bare.
    if (count != 0) key += std::to_string(i);
    return key;
}
