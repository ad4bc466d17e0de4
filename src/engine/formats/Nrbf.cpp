/*
 * Turns one value into a binary message and back. Write puts down a header, a record chosen by the
 * type held in the variant, and an end marker; Read walks the same sequence and picks the record
 * reader from the record's first byte. Writer only appends to a byte vector, while Reader moves an
 * offset over borrowed bytes and checks the space left before it touches them. Damaged input
 * raises Malformed inside the reader, and Nrbf::Read turns that into a failed Result.
 */
#include "engine/formats/Nrbf.h"

#include "engine/formats/Utf8.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

// These values are the bytes that open each record, so they are fixed by the format.
enum RecordType : uint8_t {
    SerializedStreamHeader = 0,
    SystemClassWithMembersAndTypes = 4,
    BinaryObjectString = 6,
    MessageEnd = 11,
    ArraySinglePrimitive = 15,
};

enum PrimitiveType : uint8_t { Boolean = 1, Int32 = 8, Single = 11 };

constexpr uint8_t BinaryTypePrimitive = 0;
// Written both as the header's root id and as the id of the value's record, which is how the
// header points at the value. Reading accepts other ids.
constexpr int32_t ObjectId = 1;

// The boxed primitives: the class name and the member's primitive type.
struct Box {
    // Write stores this name and ReadBoxed matches it exactly, so the two directions share one
    // definition.
    const char* className;
    PrimitiveType type;
};
constexpr Box Int32Box{"System.Int32", Int32};
constexpr Box SingleBox{"System.Single", Single};

class Writer {
public:
    std::vector<uint8_t> bytes;

    void Byte(uint8_t b) { bytes.push_back(b); }
    // Writes the low byte first whatever the machine's own byte order: 1 becomes 01 00 00 00.
    // Going through unsigned keeps the shifts plain for negative values, so -1 becomes FF FF FF
    // FF.
    void Int(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            Byte(static_cast<uint8_t>(u >> (8 * k)));
    }
    // The length counts bytes, not characters, and goes out in groups of 7 bits, lowest first,
    // with the top bit set while more follow. 300 is written as AC 02.
    void String(const std::string& text) {
        uint32_t length = static_cast<uint32_t>(text.size());
        // The test comes last so that an empty string still writes its single 0 length byte.
        do {
            uint8_t b = length & 0x7F;
            length >>= 7;
            Byte(length ? (b | 0x80) : b);
        } while (length);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    void Header() {
        Byte(SerializedStreamHeader);
        Int(ObjectId); // root id
        Int(-1);       // header id
        Int(1);        // major version
        Int(0);        // minor version
    }
    // `bits` is the raw 32-bit pattern of either kind of number, so one layout serves both: 1.0f
    // is passed as 3F800000 and stored as 00 00 80 3F.
    void Boxed(const Box& box, uint32_t bits) {
        Byte(SystemClassWithMembersAndTypes);
        Int(ObjectId);
        String(box.className);
        Int(1);
        String("m_value");
        Byte(BinaryTypePrimitive);
        Byte(box.type);
        Int(static_cast<int32_t>(bits));
    }
    // Writes only the front of the record. The caller must follow it with exactly `count` elements
    // of the given type, as nothing here checks that.
    void ArrayStart(size_t count, PrimitiveType type) {
        // The count field is a signed 32-bit integer. The exception leaves Nrbf::Write, which has
        // no failed Result to return.
        if (count > INT32_MAX) throw std::length_error("NRBF: array too long");
        Byte(ArraySinglePrimitive);
        Int(ObjectId);
        Int(static_cast<int32_t>(count));
        Byte(type);
    }
};

// Kept apart from other exceptions so that Nrbf::Read catches only faults in the input.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A cursor over bytes it does not own, so the caller's buffer must outlive it. `at` never passes
// the end, which keeps the subtraction in Need and Remaining from wrapping round.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    // The offset is where the cursor stands, often just past the faulty field: a wrong first byte
    // is reported at byte 1.
    [[noreturn]] void Fail(const std::string& what) const {
        throw Malformed("malformed NRBF at byte " + std::to_string(at) + ": " + what);
    }
    void Need(size_t count, const char* what) const {
        // Compares with what is left instead of adding `count` to `at`, a sum that could overflow
        // for a huge count.
        if (bytes.size() - at < count) Fail(std::string("truncated ") + what);
    }
    uint8_t Byte(const char* what) {
        Need(1, what);
        return bytes[at++];
    }
    int32_t Int(const char* what) {
        Need(4, what);
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k)
            u |= static_cast<uint32_t>(bytes[at + k]) << (8 * k);
        at += 4;
        return static_cast<int32_t>(u);
    }
    std::string String(const char* what) {
        uint32_t length = 0;
        for (int k = 0;; ++k) {
            uint8_t b = Byte(what);
            // Four bytes have given 28 bits, so the fifth may add only its low 3 to stay within
            // 31. 07 is the largest allowed, and it must be tested before the shift drops the
            // excess bits.
            if (k == 4 && (b & 0xF8)) Fail(std::string("length of ") + what + " above 2^31 - 1");
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * k);
            if (!(b & 0x80)) break;
            if (k == 4) Fail(std::string("length of ") + what + " longer than 5 bytes");
        }
        // Checked before the string is built, so a false length fails here without a large
        // allocation.
        Need(length, what);
        std::string text(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += length;
        return text;
    }
    void Expect(int32_t actual, int32_t expected, const char* what) const {
        if (actual != expected)
            Fail(std::string(what) + " is " + std::to_string(actual) + ", expected " + std::to_string(expected));
    }
    size_t Remaining() const { return bytes.size() - at; }

private:
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

// Reads the fields in the order Writer::Boxed writes them, after the record type byte that
// Nrbf::Read has already taken.
NrbfValue ReadBoxed(Reader& r) {
    r.Int("object id");
    std::string className = r.String("class name");
    const Box* box = className == Int32Box.className    ? &Int32Box
                     : className == SingleBox.className ? &SingleBox
                                                        : nullptr;
    // The name comes straight from the input and may not be valid UTF-8, so it is cleaned before
    // it goes into the message.
    if (!box) r.Fail("unsupported class \"" + Utf8::Sanitize(className) + "\"");
    r.Expect(r.Int("member count"), 1, "member count");
    if (r.String("member name") != "m_value") r.Fail("member of " + className + " is not m_value");
    r.Expect(r.Byte("member binary type"), BinaryTypePrimitive, "member binary type");
    // The type byte must agree with the class name: a System.Int32 whose member is marked Single
    // is refused.
    r.Expect(r.Byte("member primitive type"), box->type, "member primitive type");
    int32_t bits = r.Int("member value");
    // The return type picks the variant's alternative: the integer as it is, or the same 32 bits
    // taken as a float.
    if (box->type == Int32) return bits;
    return std::bit_cast<float>(bits);
}

NrbfValue ReadArray(Reader& r) {
    r.Int("object id");
    int32_t count = r.Int("array length");
    if (count < 0) r.Fail("negative array length " + std::to_string(count));
    uint8_t type = r.Byte("array element type");
    // A size of 0 marks an element type that is not handled. Arrays of Single end there, though a
    // single boxed one can be read.
    size_t size = type == Int32 ? 4 : type == Boolean ? 1 : 0;
    if (size == 0) r.Fail("unsupported array element type " + std::to_string(type));
    // Checked before allocating, so a damaged length cannot ask for gigabytes.
    r.Need(static_cast<size_t>(count) * size, "array elements");
    if (type == Int32) {
        std::vector<int32_t> values(count);
        for (int32_t& v : values)
            v = r.Int("array element");
        return values;
    }
    // One byte per element, and any nonzero byte counts as true. A length of 0 gives an empty
    // vector.
    std::vector<bool> values(count);
    for (int32_t i = 0; i < count; ++i)
        values[i] = r.Byte("array element") != 0;
    return values;
}

} // namespace

std::vector<uint8_t> Nrbf::Write(const NrbfValue& value) {
    Writer w;
    w.Header();
    // The branch is chosen at compile time for each alternative. The last one takes whatever the
    // others leave, which is vector<bool>, so a new alternative in NrbfValue needs its own branch
    // ahead of it.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) {
                w.Boxed(Int32Box, static_cast<uint32_t>(v));
            } else if constexpr (std::is_same_v<T, float>) {
                w.Boxed(SingleBox, std::bit_cast<uint32_t>(v));
            } else if constexpr (std::is_same_v<T, std::string>) {
                w.Byte(BinaryObjectString);
                w.Int(ObjectId);
                // Cleaning comes before the length is written, so the prefix counts the bytes that
                // really follow, including any added by U+FFFD.
                w.String(Utf8::Sanitize(v));
            } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
                w.ArrayStart(v.size(), Int32);
                for (int32_t x : v)
                    w.Int(x);
            } else {
                w.ArrayStart(v.size(), Boolean);
                for (bool x : v)
                    w.Byte(x ? 1 : 0);
            }
        },
        value);
    w.Byte(MessageEnd);
    // A member of a local object is not moved on return by itself, so without std::move the buffer
    // would be copied.
    return std::move(w.bytes);
}

Result<NrbfValue> Nrbf::Read(std::span<const uint8_t> bytes) {
    Reader r(bytes);
    try {
        if (r.Remaining() == 0) r.Fail("empty input");
        r.Expect(r.Byte("header record"), SerializedStreamHeader, "first record type");
        // Both ids are read only to step over them, while the version must be exactly 1.0.
        r.Int("root id");
        r.Int("header id");
        r.Expect(r.Int("major version"), 1, "major version");
        r.Expect(r.Int("minor version"), 0, "minor version");
        NrbfValue value;
        uint8_t record = r.Byte("value record");
        switch (record) {
        case SystemClassWithMembersAndTypes:
            value = ReadBoxed(r);
            break;
        case BinaryObjectString:
            r.Int("object id");
            value = Utf8::Sanitize(r.String("string"));
            break;
        case ArraySinglePrimitive:
            value = ReadArray(r);
            break;
        default:
            r.Fail("unsupported record type " + std::to_string(record));
        }
        // A value counts only when the end marker follows it directly, so a message cut off after
        // its value fails.
        r.Expect(r.Byte("message end"), MessageEnd, "record after the value");
        return Result<NrbfValue>::Success(std::move(value));
    } catch (const Malformed& e) {
        return Result<NrbfValue>::Failure(e.what());
    }
}

} // namespace engine
