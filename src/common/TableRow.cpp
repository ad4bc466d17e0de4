#include "common/TableRow.h"

#include "common/TableFormatError.h"
#include "engine/core/Culture.h"
#include "engine/core/Debug.h"

#include <cstring>

namespace {

// Table numbers are always read with the invariant rules, whatever the device's culture.
const engine::Culture& invariant = engine::Culture::Invariant();

// Splits into a buffer reused by every row, so reading a value allocates nothing once it has grown.
const std::vector<std::string_view>& Split(std::string_view text, char separator) {
    thread_local std::vector<std::string_view> pieces;
    pieces.clear();
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

} // namespace

std::string TableRow::Message(std::string_view source, int position, std::string_view column, std::string_view rule) {
    return std::string(source) + ": row " + std::to_string(position) + ", column \"" + std::string(column) +
           "\": " + std::string(rule);
}

void TableRow::Fail(std::string_view column, std::string_view rule) const {
    throw TableFormatError(Message(source, position, column, rule));
}

std::string_view TableRow::Text(const char* column) const {
    // Columns are usually written in the order they are read: try the element after the last one
    // read. The name of an empty handle is "", which no column has.
    pugi::xml_node cell = next;
    if (std::strcmp(cell.name(), column) != 0) {
        cell = row.child(column);
        if (!cell) Fail(column, "the column is missing");
    }
    next = cell.next_sibling();
    return cell.child_value();
}

std::int32_t TableRow::IntPiece(const char* column, std::string_view piece) const {
    int value = 0;
    if (!engine::TryParseInt(piece, value, invariant))
        Fail(column, "\"" + std::string(piece) + "\" is not an integer");
    return value;
}

float TableRow::FloatPiece(const char* column, std::string_view piece) const {
    float value = 0;
    if (!engine::TryParseFloat(piece, value, invariant))
        Fail(column, "\"" + std::string(piece) + "\" is not a decimal");
    return value;
}

std::int32_t TableRow::Int(const char* column) const {
    return IntPiece(column, Text(column));
}

float TableRow::Float(const char* column) const {
    return FloatPiece(column, Text(column));
}

bool TableRow::Bool(const char* column) const {
    std::string_view text = Text(column);
    bool value = false;
    if (!engine::TryParseBool(text, value)) Fail(column, "\"" + std::string(text) + "\" is not true or false");
    return value;
}

std::vector<std::int32_t> TableRow::IntList(const char* column) const {
    const std::vector<std::string_view>& pieces = Split(Text(column), ':');
    std::vector<std::int32_t> values;
    values.reserve(pieces.size());
    for (std::string_view piece : pieces) values.push_back(IntPiece(column, piece));
    return values;
}

std::vector<float> TableRow::FloatList(const char* column) const {
    const std::vector<std::string_view>& pieces = Split(Text(column), ':');
    std::vector<float> values;
    values.reserve(pieces.size());
    for (std::string_view piece : pieces) values.push_back(FloatPiece(column, piece));
    return values;
}

std::vector<std::int32_t> TableRow::IntTuple(const char* column, std::size_t count) const {
    const std::vector<std::string_view>& pieces = Split(Text(column), ',');
    if (pieces.size() < count)
        Fail(column, "holds " + std::to_string(pieces.size()) + " values separated by \",\", needs " +
                         std::to_string(count));
    std::vector<std::int32_t> values;
    for (std::size_t i = 0; i < count; ++i) values.push_back(IntPiece(column, pieces[i]));
    return values;
}

engine::Vector2 TableRow::Pair(const char* column) const {
    const std::vector<std::string_view>& pieces = Split(Text(column), ',');
    if (pieces.size() < 2)
        Fail(column, "a pair needs two values separated by \",\", found " + std::to_string(pieces.size()));
    return {FloatPiece(column, pieces[0]), FloatPiece(column, pieces[1])};
}

const std::vector<std::string_view>& TableRow::RewardValues(const char* column, std::size_t minimum) const {
    const std::vector<std::string_view>& pieces = Split(Text(column), ',');
    if (pieces.size() < minimum)
        Fail(column, "a reward needs at least " + std::to_string(minimum) + " values separated by \",\", found " +
                         std::to_string(pieces.size()));
    return pieces;
}

std::shared_ptr<RewardInfo> TableRow::MakeReward(const char* column, const std::vector<std::string_view>& values) const {
    return std::make_shared<RewardInfo>(static_cast<RewardType>(IntPiece(column, values[0])),
                                        IntPiece(column, values[1]), IntPiece(column, values[2]));
}

std::shared_ptr<RewardInfo> TableRow::Reward(const char* column) const {
    return MakeReward(column, RewardValues(column));
}

int TableRow::ElementChildCount() const {
    auto warn = [this] {
        engine::Debug::LogWarning(std::string(source) + ": row " + std::to_string(position) +
                                  " holds a node that is not a column; it is not counted");
    };
    // Text ahead of the first column is kept in the row element itself.
    if (*row.value() != '\0') warn();
    int count = 0;
    for (pugi::xml_node child : row.children()) {
        if (child.type() == pugi::node_element) {
            ++count;
        } else {
            warn();
        }
    }
    return count;
}
