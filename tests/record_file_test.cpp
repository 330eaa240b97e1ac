/*
 * Checks the record file's byte format in memory. EncodeHeader and EncodeRecord build the bytes,
 * and ParseRecordFile reads them back into fields, records, each record's frame and goodEnd, the
 * offset just past the last sound frame. Parsing refuses bytes whose header is missing, cut short
 * or fails its CRC. Damaged or torn record frames cost only their own record. IsValidSchema and
 * FitsSchema check fields and values, and SpliceRecord rebuilds the bytes with one parsed record's
 * frame cut or replaced.
 */
#include "runtime/record_file.h"

#include <gtest/gtest.h>

namespace {

// Limits of 50 and 512 bytes, which the maximum-length cases below fill exactly.
const std::vector<rt::FieldSpec> kFields = {{"标题", rt::FieldType::Text, 50}, {"内容", rt::FieldType::Text, 512}};

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// A whole file as the database tests see one: the header, then each record's frame in order.
std::string FileOf(const std::vector<rt::Record>& records) {
    std::string bytes = rt::EncodeHeader(kFields);
    for (const rt::Record& record : records) bytes += rt::EncodeRecord(record);
    return bytes;
}

TEST(RecordFile, RoundTripsSchemaAndRecords) {
    // Includes a record with both fields empty and one with each field at its exact maximum.
    const std::vector<rt::Record> records = {{"第一条", "a.htm"}, {"", ""}, {std::string(50, 'x'), std::string(512, 'y')}};
    rt::RecordFile file;
    ASSERT_TRUE(rt::ParseRecordFile(FileOf(records), file));
    ASSERT_EQ(file.fields.size(), kFields.size());
    for (size_t i = 0; i < kFields.size(); ++i) {
        EXPECT_EQ(file.fields[i].name, kFields[i].name);
        EXPECT_EQ(file.fields[i].maxLength, kFields[i].maxLength);
    }
    EXPECT_EQ(file.records, records);
    // With every frame sound, goodEnd is the full length.
    EXPECT_EQ(file.goodEnd, FileOf(records).size());
}

// A file cut at any byte keeps exactly the records that lie wholly before the cut.
TEST(RecordFile, CutAnywhereKeepsEveryWholeRecordBeforeTheCut) {
    const std::vector<rt::Record> records = {{"一", "1.htm"}, {"二二", "22.htm"}, {"三三三", "333.htm"}};
    const std::string whole = FileOf(records);
    // ends[k] is the offset just past k whole records, and ends[0] is the end of the header.
    std::vector<size_t> ends = {rt::EncodeHeader(kFields).size()};
    for (const rt::Record& record : records) ends.push_back(ends.back() + rt::EncodeRecord(record).size());

    // Cuts start at the header's end, because anything shorter is a cut header, which is refused.
    for (size_t cut = ends.front(); cut <= whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        size_t whole_records = 0;
        while (whole_records < records.size() && ends[whole_records + 1] <= cut) ++whole_records;
        rt::RecordFile file;
        ASSERT_TRUE(rt::ParseRecordFile(whole.substr(0, cut), file));
        EXPECT_EQ(file.records, std::vector<rt::Record>(records.begin(), records.begin() + whole_records));
        EXPECT_EQ(file.goodEnd, ends[whole_records]);
    }
}

// Any single flipped bit in the last record drops that record and keeps the others.
TEST(RecordFile, FlippedBitInLastRecordDropsOnlyThatRecord) {
    const std::vector<rt::Record> records = {{"一", "1.htm"}, {"二", "2.htm"}};
    const std::string whole = FileOf(records);
    // The second frame, which is the last, begins here.
    const size_t lastStart = whole.size() - rt::EncodeRecord(records[1]).size();
    for (size_t at = lastStart; at < whole.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = whole;
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
            rt::RecordFile file;
            ASSERT_TRUE(rt::ParseRecordFile(damaged, file));
            EXPECT_EQ(file.records, std::vector<rt::Record>(records.begin(), records.begin() + 1))
                << "byte " << at << " bit " << bit;
            // Whatever byte or bit was flipped, goodEnd falls back to where the damaged frame
            // starts.
            EXPECT_EQ(file.goodEnd, lastStart);
        }
    }
}

// Damage inside one frame in the middle, in its length, its CRC or its payload, loses
// that record only: the frames after it are found again and the end stays at the end.
TEST(RecordFile, DamagedFrameInTheMiddleLosesOnlyItsOwnRecord) {
    std::vector<rt::Record> records;
    for (int i = 1; i <= 10; ++i) records.push_back({"第" + std::to_string(i) + "条", std::to_string(i) + ".htm"});
    const std::string whole = FileOf(records);
    // The third frame starts after the header and the first two frames.
    const size_t third = FileOf({records[0], records[1]}).size();
    const size_t thirdSize = rt::EncodeRecord(records[2]).size();
    std::vector<rt::Record> others = records;
    others.erase(others.begin() + 2);
    // Offsets lie within the third frame. By the labels, the length starts at byte 0 with its low
    // byte, and 0x40 in byte 3 makes it huge. The CRC covers byte 5, and the payload starts at
    // byte 8.
    const struct {
        const char* what;
        size_t at;
        unsigned char mask;
    } cases[] = {
        {"low length byte", 0, 0x01},   {"length grown past the file", 3, 0x40}, {"length shrunk", 0, 0x10},
        {"CRC", 5, 0x80},               {"first payload byte", 8, 0x01},         {"last payload byte", thirdSize - 1, 0x20},
    };
    for (const auto& c : cases) {
        std::string damaged = whole;
        damaged[third + c.at] = static_cast<char>(damaged[third + c.at] ^ c.mask);
        rt::RecordFile file;
        ASSERT_TRUE(rt::ParseRecordFile(damaged, file)) << c.what;
        EXPECT_EQ(file.records, others) << c.what;
        // The frames after the damage are found again, and the last one is sound, so goodEnd stays
        // at the end.
        EXPECT_EQ(file.goodEnd, whole.size()) << c.what;
    }
}

TEST(RecordFile, ZeroFilledTailIsNotARecord) {
    rt::RecordFile file;
    // Sixty-four zero bytes after one sound record add no record.
    ASSERT_TRUE(rt::ParseRecordFile(FileOf({{"一", "1.htm"}}) + std::string(64, '\0'), file));
    EXPECT_EQ(file.records.size(), 1u);
}

TEST(RecordFile, RefusesBytesWithoutAValidHeader) {
    const std::string header = rt::EncodeHeader(kFields);
    std::string flipped = header;
    // Byte 12 is the first field's type.
    flipped[12] = static_cast<char>(flipped[12] ^ 1);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text file", "标题,内容\r\n第一条,a.htm\r\n"},
        {"header cut short", header.substr(0, header.size() - 1)},
        {"header with a flipped bit", flipped},
        {"other magic", "LZMEMODX" + header.substr(8)},
    };
    for (const auto& c : cases) {
        rt::RecordFile file;
        EXPECT_FALSE(rt::ParseRecordFile(c.bytes, file)) << c.what;
    }
}

// Damage that every other check lets through: only the header's CRC can tell. The first
// field starts at byte 12 with its type, then its maximum length (13), its name's length
// (15) and its name (17).
TEST(RecordFile, RefusesAHeaderWhoseCrcDoesNotMatch) {
    const std::string header = rt::EncodeHeader(kFields);
    auto flipped = [&](size_t at) {
        // A sound record follows, so the header is the only damage in each case.
        std::string bytes = header + rt::EncodeRecord({"一", "1.htm"});
        bytes[at] = static_cast<char>(bytes[at] ^ 1);
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a field's maximum length 50 read as 51", flipped(13)},
        {"a byte of a field's name", flipped(17)},
        {"the CRC itself", flipped(header.size() - 1)},
    };
    for (const auto& c : cases) {
        rt::RecordFile file;
        EXPECT_FALSE(rt::ParseRecordFile(c.bytes, file)) << c.what;
    }
    rt::RecordFile file;
    // The unflipped header alone is accepted, so the flips are what cause the refusals.
    EXPECT_TRUE(rt::ParseRecordFile(header, file)) << "the undamaged header";
}

// Shown here: at least one field, lengths from 1 to 1024, and names that are non-empty and
// distinct.
TEST(RecordFile, SchemaRules) {
    using F = std::vector<rt::FieldSpec>;
    const struct {
        const char* what;
        F fields;
        bool valid;
    } cases[] = {
        {"one field", {{"a", rt::FieldType::Text, 1}}, true},
        {"largest length", {{"a", rt::FieldType::Text, 1024}}, true},
        {"no fields", {}, false},
        {"length 0", {{"a", rt::FieldType::Text, 0}}, false},
        {"length 1025", {{"a", rt::FieldType::Text, 1025}}, false},
        {"empty name", {{"", rt::FieldType::Text, 10}}, false},
        {"same name twice", {{"a", rt::FieldType::Text, 10}, {"a", rt::FieldType::Text, 10}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::IsValidSchema(c.fields), c.valid) << c.what;
}

TEST(RecordFile, FitsSchemaCountsBytesAndValues) {
    const struct {
        const char* what;
        rt::Record values;
        bool fits;
    } cases[] = {
        {"both at their maximum", {std::string(50, 'a'), std::string(512, 'b')}, true},
        {"25 two-byte characters are 50 bytes", {Repeat("备", 25), ""}, true},
        {"26 two-byte characters are 52 bytes", {Repeat("备", 26), ""}, false},
        {"one byte too many", {std::string(51, 'a'), ""}, false},
        {"too few values", {"a"}, false},
        {"too many values", {"a", "b", "c"}, false},
    };
    // Exactly one value per field is needed, and each value's byte count must be within its
    // field's limit.
    for (const auto& c : cases) EXPECT_EQ(rt::FitsSchema(kFields, c.values), c.fits) << c.what;
}

// Each record knows where its frame lies, damaged frames between them included, and a
// splice changes that frame alone.
TEST(RecordFile, SpliceCutsOrReplacesOneFrameAndKeepsEveryOtherByte) {
    const std::string header = rt::EncodeHeader(kFields);
    const std::string one = rt::EncodeRecord({"一", "1.htm"}), two = rt::EncodeRecord({"二", "2.htm"});
    std::string damaged = rt::EncodeRecord({"坏", "x.htm"});
    // Byte 10 is in the payload, so the frame keeps its length but yields no record.
    damaged[10] = static_cast<char>(damaged[10] ^ 0x01);
    const std::string tail = "\x7F\x7F\x7F";
    const std::string bytes = header + one + damaged + two + tail;
    rt::RecordFile file;
    ASSERT_TRUE(rt::ParseRecordFile(bytes, file));
    // Only sound frames are listed, so index 1 is the frame of 二, not the damaged one.
    ASSERT_EQ(file.frames.size(), 2u);
    EXPECT_EQ(file.frames[0].begin, header.size());
    EXPECT_EQ(file.frames[0].end, header.size() + one.size());
    EXPECT_EQ(file.frames[1].begin, header.size() + one.size() + damaged.size());
    // The tail lies outside every frame.
    EXPECT_EQ(file.frames[1].end, bytes.size() - tail.size());

    const std::string three = rt::EncodeRecord({"三三", "33.htm"});
    // Cutting frame 0 keeps the damaged frame and the tail byte for byte.
    EXPECT_EQ(rt::SpliceRecord(bytes, file, 0, ""), header + damaged + two + tail);
    EXPECT_EQ(rt::SpliceRecord(bytes, file, 1, ""), header + one + damaged + tail);
    // Replacing puts the new frame exactly where 二's frame was.
    EXPECT_EQ(rt::SpliceRecord(bytes, file, 1, three), header + one + damaged + three + tail);
}

}  // namespace

