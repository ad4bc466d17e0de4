#include "common/TableRow.h"

#include "common/TableFormatError.h"
#include "engine/core/Culture.h"
#include "engine/core/Debug.h"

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

// Whether a cell's name is the column's: compared up to the column's closing NUL, which no name
// holds, so the column's length is never counted.
bool Named(std::string_view name, const char* column) {
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] != column[i]) return false;
    return column[name.size()] == '\0';
}

} // namespace

std::string TableRow::Message(std::string_view source, int position, std::string_view column, std::string_view rule) {
    return std::string(source) + ": row " + std::to_string(position) + ", column \"" + std::string(column) +
           "\": " + std::string(rule);
}

void TableRow::Fail(std::string_view column, std::string_view rule) const {
    throw TableFormatError(Message(source, position, column, rule));
}

TableRow::Span TableRow::Collect(pugi::xml_node row, std::vector<Cell>& cells) {
    Span span{static_cast<std::uint32_t>(cells.size()), 0, 0};
    // Text ahead of the first column is kept in the row element itself.
    if (*row.value() != '\0') ++span.strays;
    for (pugi::xml_node child : row.children()) {
        if (child.type() == pugi::node_element) {
            cells.push_back({child.name(), child.child_value()});
            ++span.count;
        } else {
            ++span.strays;
        }
    }
    return span;
}

std::string_view TableRow::Text(const char* column) const {
    const std::size_t read = reads++;
    if (read < places.size()) {
        const std::uint32_t place = places[read];
        if (place < cells.size() && Named(cells[place].name, column)) return cells[place].value;
    }
    for (std::size_t place = 0; place < cells.size(); ++place) {
        if (!Named(cells[place].name, column)) continue;
        if (read >= places.size()) places.resize(read + 1, std::uint32_t(-1));
        places[read] = static_cast<std::uint32_t>(place);
        return cells[place].value;
    }
    Fail(column, "the column is missing");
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
    for (int stray = 0; stray < strays; ++stray)
        engine::Debug::LogWarning(std::string(source) + ": row " + std::to_string(position) +
                                  " holds a node that is not a column; it is not counted");
    return static_cast<int>(cells.size());
}
