/*
 * Checks NRBF reading and writing in both directions against golden files, then with edge values
 * and broken input. GoldenCases pairs each file with the value it holds, so the read, write and
 * truncation tests share one table. Malformed messages come either from changing one byte of a
 * good golden file or from adding records to a hand-written header, and ReadError turns the
 * outcome into a message to search.
 */
#include "engine/formats/Nrbf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine_formats_NrbfTest {

using namespace engine;

namespace {

// A file that cannot be opened records a failure but does not stop the test. The result is then
// empty, so the caller's own comparison usually fails as well.
std::vector<uint8_t> Golden(const std::string& name) {
    std::ifstream in(std::filesystem::path(GAME_TEST_DIR) / "golden" / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct GoldenCase {
    const char* file;
    NrbfValue value;
};

const std::vector<GoldenCase>& GoldenCases() {
    // Built once, on the first call. The 200-character string is there because its length no
    // longer fits one 7-bit group: 200 is stored as the two bytes C8 01.
    static const std::vector<GoldenCase> cases = {
        {"Int7.bin", int32_t{7}},
        {"Float0_5.bin", 0.5f},
        {"StringAbc.bin", std::string("abc")},
        {"StringKorean.bin", std::string("안녕하세요")},
        {"StringLong.bin", std::string(200, 'x')},
        {"IntArray123.bin", std::vector<int32_t>{1, 2, 3}},
        {"BoolArray.bin", std::vector<bool>{true, false, false, true}},
    };
    return cases;
}

// Returns an empty string when the read succeeds, so a search for an error fragment fails if bad
// bytes were accepted.
std::string ReadError(std::vector<uint8_t> bytes) {
    Result<NrbfValue> r = Nrbf::Read(bytes);
    return r ? std::string() : r.Error();
}

} // namespace

TEST(Nrbf, GoldenFilesReadBackAsTheirValues) {
    for (const GoldenCase& c : GoldenCases()) {
        Result<NrbfValue> r = Nrbf::Read(Golden(c.file));
        ASSERT_TRUE(r) << c.file << ": " << r.Error();
        EXPECT_EQ(r.Value(), c.value) << c.file;
    }
}

TEST(Nrbf, WriterMatchesGoldenFilesByteForByte) {
    for (const GoldenCase& c : GoldenCases())
        EXPECT_EQ(Nrbf::Write(c.value), Golden(c.file)) << c.file;
}

TEST(Nrbf, BytesAfterTheMessageEndAreIgnored) {
    Result<NrbfValue> r = Nrbf::Read(Golden("StringAbcOverLonger.bin"));
    ASSERT_TRUE(r) << r.Error();
    EXPECT_EQ(r.Value(), NrbfValue(std::string("abc")));
}

TEST(Nrbf, RoundTripsEdgeValues) {
    // The 70000-character string needs three length bytes, since two groups of 7 bits end at
    // 16383. The empty string and the empty arrays cover lengths of zero.
    const NrbfValue values[] = {
        int32_t{INT32_MIN},     int32_t{-1},         -0.0f,
        3.4028235e38f,          std::string(),       std::string(70000, 'k'),
        std::vector<int32_t>{}, std::vector<bool>{}, std::vector<int32_t>(54, 9),
    };
    for (const NrbfValue& v : values) {
        Result<NrbfValue> r = Nrbf::Read(Nrbf::Write(v));
        ASSERT_TRUE(r) << r.Error();
        EXPECT_EQ(r.Value(), v);
    }
}

TEST(Nrbf, EveryTruncationIsAnErrorNamingTheOffset) {
    for (const GoldenCase& c : GoldenCases()) {
        std::vector<uint8_t> bytes = Golden(c.file);
        // Stops one short of the full size because the whole file is valid. The cut at 0 means
        // that empty input must carry the same prefix with an offset.
        for (size_t n = 0; n < bytes.size(); ++n) {
            std::string error = ReadError(std::vector<uint8_t>(bytes.begin(), bytes.begin() + n));
            EXPECT_NE(error.find("malformed NRBF at byte"), std::string::npos)
                << c.file << " cut at " << n << ": " << error;
        }
    }
}

TEST(Nrbf, MalformedMessagesGiveClearErrors) {
    // The 17 header bytes are the record type, then four little-endian integers: root id 1, header
    // id -1, major version 1 and minor version 0.
    std::vector<uint8_t> header = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
    auto with = [&](std::vector<uint8_t> rest) {
        std::vector<uint8_t> bytes = header;
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    };
    std::vector<uint8_t> int7 = Golden("Int7.bin");
    std::vector<uint8_t> wrongVersion = int7;
    // Byte 9 is the low byte of the major version, after one type byte and two 4-byte ids.
    wrongVersion[9] = 2;
    std::vector<uint8_t> wrongClass = int7;
    wrongClass[0x1E] = 'X'; // "System.Xnt32"
    std::vector<uint8_t> wrongMemberType = int7;
    wrongMemberType[0x30] = 9;
    std::vector<uint8_t> noEnd = int7;
    noEnd.back() = 12;
    struct Case {
        std::vector<uint8_t> bytes;
        const char* fragment;
    };
    // Array lengths are little-endian: four FF bytes give -1, and FF FF FF 7F claims 2147483647
    // elements with none following. String lengths use 7 bits per byte: a last byte of 0F makes
    // 2^32 - 1, which is too large, while 07 makes exactly 2^31 - 1, which passes the range check
    // and then fails as truncated. Five 80 bytes never end the length.
    const Case cases[] = {
        {{}, "empty input"},
        {{1, 2, 3}, "first record type is 1"},
        {wrongVersion, "major version is 2"},
        {wrongClass, "unsupported class \"System.Xnt32\""},
        {wrongMemberType, "member primitive type is 9"},
        {noEnd, "record after the value is 12"},
        {with({15, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 8}), "negative array length -1"},
        {with({15, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 8}), "truncated array elements"},
        {with({15, 1, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 11}), "unsupported array element type 6"},
        {with({6, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "length of string above 2^31 - 1"},
        {with({6, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}), "truncated string"},
        {with({6, 1, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80}), "length of string"},
        {with({9, 1, 0, 0, 0}), "unsupported record type 9"},
    };
    for (const Case& c : cases) {
        std::string error = ReadError(c.bytes);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << "got: " << error;
    }
}

TEST(Nrbf, InvalidUtf8ReadsWithReplacementCharacters) {
    std::vector<uint8_t> bytes = Golden("StringAbc.bin");
    // The text starts at 0x17: 17 header bytes, one record type, a 4-byte id and one length byte.
    bytes[0x17] = 0xFF; // "a" -> an invalid byte
    Result<NrbfValue> r = Nrbf::Read(bytes);
    ASSERT_TRUE(r) << r.Error();
    EXPECT_EQ(std::get<std::string>(r.Value()), "\xEF\xBF\xBD"
                                                "bc");
}

} // namespace engine_formats_NrbfTest
