#include "common/TableRow.h"

#include "common/PlainXml.h"
#include "common/TableFormatError.h"
#include "engine/core/Culture.h"
#include "engine/core/Debug.h"

namespace {

// Table numbers are always read with the invariant rules, whatever the device's culture.
const engine::Culture& invariant = engine::Culture::Invariant();

// The most digits an integer cell may hold to be read without a range check (999,999,999 fits).
constexpr std::size_t PlainDigits = 9;

// Whole numbers below 2^24 are floats exactly: one of at most this many digits reads the same
// however it is read.
constexpr std::size_t ExactFloatDigits = 7;

// The value of a piece of at most `most` plain digits (no sign, no white space), read without a
// call; false for any other piece, which the invariant reading then reads.
bool PlainNumber(std::string_view piece, std::size_t most, std::int32_t& value) {
    if (piece.empty() || piece.size() > most) return false;
    std::int32_t digits = 0;
    std::size_t at = 0;
    for (; at < piece.size(); ++at) {
        const unsigned digit = static_cast<unsigned char>(piece[at]) - unsigned('0');
        if (digit > 9) break;
        digits = digits * 10 + static_cast<std::int32_t>(digit);
    }
    value = digits;
    return at == piece.size();
}

// Any other piece, read by the invariant reading (apart, so that the plain reading above needs
// none of its room); one it does not take breaks the row.
[[gnu::noinline]] std::int32_t InvariantInt(const TableRow& row, std::string_view column, std::string_view piece) {
    int value = 0;
    if (!engine::TryParseInt(piece, value, invariant))
        row.Fail(column, "\"" + std::string(piece) + "\" is not an integer");
    return value;
}

[[gnu::noinline]] float InvariantFloat(const TableRow& row, std::string_view column, std::string_view piece) {
    float value = 0;
    if (!engine::TryParseFloat(piece, value, invariant))
        row.Fail(column, "\"" + std::string(piece) + "\" is not a decimal");
    return value;
}

// Splits into a buffer reused by every row, so reading a value allocates nothing once it has grown.
const std::vector<std::string_view>& Split(std::string_view text, char separator) {
    thread_local std::vector<std::string_view> pieces;
    pieces.clear();
    std::size_t start = 0;
    // Values are short: a loop beats a call to memchr for each piece.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != separator) continue;
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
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

std::string_view TableRow::Text(std::string_view column) const {
    const std::size_t read = reads++;
    if (read < places.size()) {
        const std::uint32_t place = places[read];
        if (place < cells.size() && PlainXml::Same(cells[place].name, column)) return cells[place].value;
    }
    return Find(column, read);
}

std::string_view TableRow::Find(std::string_view column, std::size_t read) const {
    for (std::size_t place = 0; place < cells.size(); ++place) {
        if (!PlainXml::Same(cells[place].name, column)) continue;
        if (read >= places.size()) places.resize(read + 1, std::uint32_t(-1));
        places[read] = static_cast<std::uint32_t>(place);
        return cells[place].value;
    }
    Fail(column, "the column is missing");
}

std::int32_t TableRow::IntPiece(std::string_view column, std::string_view piece) const {
    // Most cells hold a few plain digits, which cannot pass the range: read here, they are what the
    // invariant reading makes of them.
    if (std::int32_t digits = 0; PlainNumber(piece, PlainDigits, digits)) return digits;
    return InvariantInt(*this, column, piece);
}

float TableRow::FloatPiece(std::string_view column, std::string_view piece) const {
    // Many decimal cells hold a whole number of a few plain digits, which is a float exactly.
    if (std::int32_t digits = 0; PlainNumber(piece, ExactFloatDigits, digits)) return static_cast<float>(digits);
    return InvariantFloat(*this, column, piece);
}

std::int32_t TableRow::Int(std::string_view column) const {
    return IntPiece(column, Text(column));
}

float TableRow::Float(std::string_view column) const {
    return FloatPiece(column, Text(column));
}

bool TableRow::Bool(std::string_view column) const {
    std::string_view text = Text(column);
    bool value = false;
    if (!engine::TryParseBool(text, value)) Fail(column, "\"" + std::string(text) + "\" is not true or false");
    return value;
}

std::vector<std::int32_t> TableRow::IntList(std::string_view column) const {
    const std::vector<std::string_view>& pieces = Split(Text(column), ':');
    std::vector<std::int32_t> values;
    values.reserve(pieces.size());
    for (std::string_view piece : pieces)
        values.push_back(IntPiece(column, piece));
    return values;
}

std::vector<float> TableRow::FloatList(std::string_view column) const {
    const std::vector<std::string_view>& pieces = Split(Text(column), ':');
    std::vector<float> values;
    values.reserve(pieces.size());
    for (std::string_view piece : pieces)
        values.push_back(FloatPiece(column, piece));
    return values;
}

void TableRow::IntTuple(std::string_view column, std::span<std::int32_t> values) const {
    const std::vector<std::string_view>& pieces = Split(Text(column), ',');
    if (pieces.size() < values.size())
        Fail(column, "holds " + std::to_string(pieces.size()) + " values separated by \",\", needs " +
                         std::to_string(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = IntPiece(column, pieces[i]);
}

engine::Vector2 TableRow::Pair(std::string_view column) const {
    const std::vector<std::string_view>& pieces = Split(Text(column), ',');
    if (pieces.size() < 2)
        Fail(column, "a pair needs two values separated by \",\", found " + std::to_string(pieces.size()));
    return {FloatPiece(column, pieces[0]), FloatPiece(column, pieces[1])};
}

const std::vector<std::string_view>& TableRow::RewardValues(std::string_view column, std::size_t minimum) const {
    const std::vector<std::string_view>& pieces = Split(Text(column), ',');
    if (pieces.size() < minimum)
        Fail(column, "a reward needs at least " + std::to_string(minimum) + " values separated by \",\", found " +
                         std::to_string(pieces.size()));
    return pieces;
}

RewardInfo TableRow::RewardValue(std::string_view column, const std::vector<std::string_view>& values) const {
    return RewardInfo(static_cast<RewardType>(IntPiece(column, values[0])), IntPiece(column, values[1]),
                      IntPiece(column, values[2]));
}

RewardInfo TableRow::RewardValue(std::string_view column) const {
    return RewardValue(column, RewardValues(column));
}

std::shared_ptr<RewardInfo> TableRow::MakeReward(std::string_view column,
                                                 const std::vector<std::string_view>& values) const {
    return Make<RewardInfo>(RewardValue(column, values));
}

std::shared_ptr<RewardInfo> TableRow::Reward(std::string_view column) const {
    return MakeReward(column, RewardValues(column));
}

int TableRow::ElementChildCount() const {
    for (int stray = 0; stray < strays; ++stray)
        engine::Debug::LogWarning(std::string(source) + ": row " + std::to_string(position) +
                                  " holds a node that is not a column; it is not counted");
    return static_cast<int>(cells.size());
}
