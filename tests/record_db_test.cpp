/*
 * Drives a database of fixed-schema records kept in a file through free functions that share
 * global state. DbCreate writes a new file. DbOpen makes an alias current and positions it at the
 * first record. DbAdd, DbFind, DbSkip, DbReadField, DbClear, DbDelete and DbReplace act on the
 * current alias and its current record. DbClose makes the alias opened before the closed one
 * current again. The tests check what stays on disk by closing everything and reopening, and check
 * that torn, damaged, foreign or held files are read around, or are left byte for byte as they
 * were when a change is refused.
 */
#include "runtime/record_db.h"

#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/record_file.h"
#include "support/temp_folder.h"

namespace {

// Both fields hold at most 10 bytes. The literals below count two bytes per Chinese character, so
// "标题十字节" is exactly 10 bytes and "一二三四五六" is 12.
const std::vector<rt::FieldSpec> kFields = {{"标题", rt::FieldType::Text, 10}, {"日期", rt::FieldType::Text, 10}};

class RecordDb : public ::testing::Test {
protected:
    // Declared before path because path's initializer uses it, and members are initialized in
    // declaration order.
    TempFolder folder{"lz_record_db_test"};
    std::string path = folder.file("memo.edb");

    // The open aliases are global state, so each test ends with none open and the next one starts
    // clean.
    void TearDown() override { rt::DbCloseAll(); }

    // Every title from the current record to the end, moving the position to the end.
    static std::vector<std::string> TitlesFromHere() {
        std::vector<std::string> titles;
        // DbFind accepts the current record itself, so a match-all predicate returns true while
        // any record is current and false once the position is past the last record.
        while (rt::DbFind([] { return true; })) {
            titles.push_back(rt::DbReadField("标题"));
            rt::DbSkip();
        }
        return titles;
    }

    // Closing every alias first makes the reopen read what the file holds now. The reopened alias
    // is left current, at the end of its records.
    std::vector<std::string> TitlesOnDisk() {
        rt::DbCloseAll();
        // This is EXPECT rather than ASSERT because gtest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_TRUE(rt::DbOpen(path, "memo"));
        return TitlesFromHere();
    }

    std::string Bytes(const std::string& file) {
        std::string bytes;
        EXPECT_TRUE(rt::ReadFileBytes(file, bytes));
        return bytes;
    }
};

// One long session over the operations; each step states its expected result.
TEST_F(RecordDb, OperationsInSequence) {
    const std::string other = folder.file("other.edb");
    // Each call builds a DbFind predicate that tests whichever record is current when DbFind calls
    // it. The predicate captures the literal's pointer by value, so it outlives the call.
    auto titleIs = [](const char* title) { return [=] { return rt::DbReadField("标题") == title; }; };
    auto dayIs = [](const char* day) { return [=] { return rt::DbReadField("日期") == day; }; };
    // The steps share one database state, so a step's expected result depends on everything the
    // steps before it created, opened, added or moved.
    const struct {
        const char* what;
        std::function<bool()> step;
        bool expected;
    } steps[] = {
        {"find with nothing open", [] { return rt::DbFind([] { return true; }); }, false},
        {"read with nothing open gives nothing", [] { return rt::DbReadField("标题").empty(); }, true},
        {"skip with nothing open", [] { return rt::DbSkip(); }, false},
        {"add with nothing open", [] { return rt::DbAdd({"a", "b"}); }, false},
        {"clear with nothing open", [] { return rt::DbClear(); }, false},
        {"close with nothing open is harmless", [] { rt::DbClose(); return true; }, true},
        {"open a missing file", [&] { return rt::DbOpen(path, "memo"); }, false},
        {"create", [&] { return rt::DbCreate(path, kFields); }, true},
        {"create over an existing file", [&] { return rt::DbCreate(path, kFields); }, false},
        {"create in a missing folder", [&] { return rt::DbCreate(folder.file("no\\x.edb"), kFields); }, false},
        {"create with an invalid schema", [&] { return rt::DbCreate(other, {}); }, false},
        {"open", [&] { return rt::DbOpen(path, "memo"); }, true},
        {"find in an empty database", [] { return rt::DbFind([] { return true; }); }, false},
        {"add first", [] { return rt::DbAdd({"一", "周一"}); }, true},
        {"the added record is current", titleIs("一"), true},
        {"add second", [] { return rt::DbAdd({"二", "周二"}); }, true},
        {"add third", [] { return rt::DbAdd({"三", "周一"}); }, true},
        {"add too few values", [] { return rt::DbAdd({"四"}); }, false},
        {"add too many values", [] { return rt::DbAdd({"四", "周四", "多"}); }, false},
        {"add a title of 11 bytes", [] { return rt::DbAdd({"12345678901", "周四"}); }, false},
        {"add a title of exactly 10 bytes", [] { return rt::DbAdd({"标题十字节", "周五"}); }, true},
        {"reopen positions at the first record", [&] { return rt::DbOpen(path, "memo"); }, true},
        {"first record current", titleIs("一"), true},
        {"an unknown field reads empty", [] { return rt::DbReadField("没有").empty(); }, true},
        {"find matches the current record itself", [&] { return rt::DbFind(dayIs("周一")); }, true},
        {"still the first", titleIs("一"), true},
        {"skip", [] { return rt::DbSkip(); }, true},
        {"find moves forward to the next match", [&] { return rt::DbFind(dayIs("周一")); }, true},
        {"the third is current", titleIs("三"), true},
        {"skip", [] { return rt::DbSkip(); }, true},
        {"no match left", [&] { return rt::DbFind(dayIs("周一")); }, false},
        {"at the end nothing is current", [] { return rt::DbReadField("标题").empty(); }, true},
        {"skip at the end", [] { return rt::DbSkip(); }, false},
        {"create a second database", [&] { return rt::DbCreate(other, kFields); }, true},
        {"open it under its own alias", [&] { return rt::DbOpen(other, "other"); }, true},
        {"the second is current and empty", [] { return rt::DbFind([] { return true; }); }, false},
        {"add to the second", [] { return rt::DbAdd({"别处", "周日"}); }, true},
        {"close the second", [] { rt::DbClose(); return true; }, true},
        {"the first is current again, still at its end", [] { return rt::DbFind([] { return true; }); }, false},
        {"reopen the first", [&] { return rt::DbOpen(path, "memo"); }, true},
        {"the second's record did not go to the first", [&] { return !rt::DbFind(titleIs("别处")); }, true},
        {"close all", [] { rt::DbCloseAll(); return true; }, true},
        {"nothing is current after close all", [] { return rt::DbFind([] { return true; }); }, false},
    };
    // ASSERT stops at the first mismatch, because every later step would otherwise be judged
    // against a state the sequence never meant to reach.
    for (const auto& s : steps) {
        ASSERT_EQ(s.step(), s.expected) << s.what;
    }
    // Only the four accepted adds to memo.edb are on disk. The refused adds wrote nothing, and the
    // record added under the other alias went to other.edb.
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"一", "二", "三", "标题十字节"}));
}

TEST_F(RecordDb, EveryAddIsOnDiskForTheNextOpen) {
    ASSERT_TRUE(rt::DbCreate(path, kFields));
    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) {
        expected.push_back("第" + std::to_string(i) + "条");
        ASSERT_TRUE(rt::DbAdd({expected.back(), "每天"}));
        // A second alias reads the file as it is on disk now.
        ASSERT_TRUE(rt::DbOpen(path, "reader"));
        // The reader has just been opened, so it starts at the first record and sees every record
        // added so far, in order.
        EXPECT_EQ(TitlesFromHere(), expected);
        // Closing the reader makes memo current again for the next add.
        rt::DbClose();
    }
}

TEST_F(RecordDb, TornLastRecordKeepsEarlierOnesAndTheNextAddSurvives) {
    // "一", "二" and "三" have titles of the same byte length, so all three frames have this size and
    // every cut below falls inside the third frame.
    const size_t lastSize = rt::EncodeRecord({"三", "周三"}).size();
    // Cuts range from one byte up to one short of the whole frame. For example, a cut of lastSize
    // - 1 leaves only the third frame's first byte after the second record.
    for (size_t cut : {size_t(1), size_t(4), size_t(8), lastSize / 2, lastSize - 1}) {
        SCOPED_TRACE("cut " + std::to_string(cut) + " bytes");
        // Each cut starts from a fresh file, since DbCreate refuses a path that already exists.
        rt::DeleteFileAt(path);
        ASSERT_TRUE(rt::DbCreate(path, kFields));
        ASSERT_TRUE(rt::DbOpen(path, "memo"));
        for (const char* title : {"一", "二", "三"}) ASSERT_TRUE(rt::DbAdd({title, "周三"}));
        rt::DbCloseAll();
        const std::string bytes = Bytes(path);
        ASSERT_TRUE(rt::WriteFileBytes(path, bytes.substr(0, bytes.size() - cut)));

        EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"一", "二"}));
        // TitlesOnDisk left memo open and current, so this add goes to the same file.
        ASSERT_TRUE(rt::DbAdd({"四", "周四"}));
        // The new record reads back right after the two sound ones, and nothing of the torn frame
        // turns into a record.
        EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"一", "二", "四"}));
        ASSERT_TRUE(rt::DbAdd({"五", "周五"}));
        EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"一", "二", "四", "五"}));
    }
}

TEST_F(RecordDb, GarbageAfterTheRecordsIsSkippedAndReplacedByTheNextAdd) {
    ASSERT_TRUE(rt::DbCreate(path, kFields));
    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    ASSERT_TRUE(rt::DbAdd({"一", "周一"}));
    rt::DbCloseAll();
    // Appends 300 bytes of 0x7F after the only record.
    ASSERT_TRUE(rt::WriteFileBytes(path, Bytes(path) + std::string(300, '\x7F')));

    EXPECT_EQ(TitlesOnDisk(), std::vector<std::string>{"一"});
    ASSERT_TRUE(rt::DbAdd({"二", "周二"}));
    // "二" reads back right after "一", and nothing comes from the 300 bytes between them.
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"一", "二"}));
}

// A damaged record in the middle costs that record only: the next add goes after the
// last sound record and every byte of the records after the damage stays on disk.
TEST_F(RecordDb, DamagedRecordInTheMiddleKeepsTheRecordsAfterItOnDisk) {
    // "第1条" to "第9条" share one byte length, so the first two frames have this size and the third
    // starts after the header plus two frames. Only "第10条" is a byte longer.
    const size_t frameSize = rt::EncodeRecord({"第1条", "每天"}).size();
    const size_t third = rt::EncodeHeader(kFields).size() + 2 * frameSize;
    for (size_t at : {third + 9, third + 1}) {  // a payload byte, then the length field
        SCOPED_TRACE("byte " + std::to_string(at - third) + " of the third record flipped");
        // The previous iteration left memo open through TitlesOnDisk.
        rt::DbCloseAll();
        rt::DeleteFileAt(path);
        ASSERT_TRUE(rt::DbCreate(path, kFields));
        ASSERT_TRUE(rt::DbOpen(path, "memo"));
        std::vector<std::string> expected;
        for (int i = 1; i <= 10; ++i) {
            const std::string title = "第" + std::to_string(i) + "条";
            ASSERT_TRUE(rt::DbAdd({title, "每天"}));
            if (i != 3) expected.push_back(title);
        }
        rt::DbCloseAll();
        std::string damaged = Bytes(path);
        // XOR with 0x04 flips a single bit of the chosen byte.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x04);
        ASSERT_TRUE(rt::WriteFileBytes(path, damaged));

        // Records four to ten lie after the damaged frame and are still found.
        EXPECT_EQ(TitlesOnDisk(), expected);
        ASSERT_TRUE(rt::DbAdd({"新增", "每天"}));
        expected.push_back("新增");
        EXPECT_EQ(TitlesOnDisk(), expected);
        const std::string after = Bytes(path);
        // The damaged file, including the broken frame and the records after it, must still open
        // the file unchanged, and the add may only append after it.
        EXPECT_EQ(after.substr(0, damaged.size()), damaged) << "the records after the damage were cut";
        EXPECT_EQ(after.substr(damaged.size()), rt::EncodeRecord({"新增", "每天"}));
    }
}

TEST_F(RecordDb, AddThroughAStaleAliasDoesNotOverwriteNewerRecords) {
    ASSERT_TRUE(rt::DbCreate(path, kFields));
    ASSERT_TRUE(rt::DbOpen(path, "first"));
    ASSERT_TRUE(rt::DbOpen(path, "second"));
    // This add goes through second, the alias opened last.
    ASSERT_TRUE(rt::DbAdd({"经第二", "周一"}));
    rt::DbClose();  // "first" is current again; it has not seen the record above
    // first was opened before the record above existed, yet its add lands after that record rather
    // than over it.
    ASSERT_TRUE(rt::DbAdd({"经第一", "周二"}));
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"经第二", "经第一"}));
}

TEST_F(RecordDb, ForeignFileIsNeitherOpenedNorOverwritten) {
    // A text file, an empty file and the first 10 bytes of a real header. None of them parses as a
    // database.
    const std::vector<std::string> contents = {
        "备忘标题,备忘时间\r\n",
        std::string(),
        rt::EncodeHeader(kFields).substr(0, 10),
    };
    for (const std::string& content : contents) {
        ASSERT_TRUE(rt::WriteFileBytes(path, content));
        EXPECT_FALSE(rt::DbOpen(path, "memo"));
        // Create refuses any existing path, so the foreign bytes are not replaced by a new header.
        EXPECT_FALSE(rt::DbCreate(path, kFields));
        // The failed open left nothing current, so there is nothing for add or clear to write
        // through.
        EXPECT_FALSE(rt::DbAdd({"一", "周一"}));
        EXPECT_FALSE(rt::DbClear());
        EXPECT_EQ(Bytes(path), content);
    }
}

// Another program may put its own file where the database was after it was opened:
// neither clear nor add may write into it, whatever its size.
TEST_F(RecordDb, FileReplacedAfterOpeningIsNeitherClearedNorAddedTo) {
    const std::vector<rt::FieldSpec> otherFields = {{"名称", rt::FieldType::Text, 20}};
    // These are the exact bytes memo.edb holds after one add. They are used to check the setup and
    // to size a foreign file of the same length.
    const std::string ours = rt::EncodeHeader(kFields) + rt::EncodeRecord({"一", "周一"});
    const struct {
        const char* what;
        std::string content;
    } foreign[] = {
        {"a text file", "备忘标题,备忘时间\r\n一,周一\r\n"},
        {"a text file of the same size", std::string(ours.size(), 'x')},
        {"a record database of another schema", rt::EncodeHeader(otherFields) + rt::EncodeRecord({"别人的"})},
    };
    for (const auto& f : foreign) {
        SCOPED_TRACE(f.what);
        rt::DbCloseAll();
        rt::DeleteFileAt(path);
        ASSERT_TRUE(rt::DbCreate(path, kFields));
        ASSERT_TRUE(rt::DbOpen(path, "memo"));
        ASSERT_TRUE(rt::DbAdd({"一", "周一"}));
        ASSERT_EQ(Bytes(path), ours);
        // The foreign content replaces the file while memo is still open, after the alias has read
        // the file.
        ASSERT_TRUE(rt::WriteFileBytes(path, f.content));

        // The same-size case shows that the refusal cannot rest on the file's size alone.
        EXPECT_FALSE(rt::DbClear());
        EXPECT_EQ(Bytes(path), f.content);
        // No file named path plus ".new" may be left beside it.
        EXPECT_FALSE(rt::FileExists(path + ".new"));
        EXPECT_FALSE(rt::DbAdd({"二", "周二"}));
        EXPECT_EQ(Bytes(path), f.content);
    }
}

TEST_F(RecordDb, ClearEmptiesTheFileAndLaterAddsStay) {
    ASSERT_TRUE(rt::DbCreate(path, kFields));
    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    ASSERT_TRUE(rt::DbAdd({"一", "周一"}));
    ASSERT_TRUE(rt::DbAdd({"二", "周二"}));
    ASSERT_TRUE(rt::DbClear());
    EXPECT_FALSE(rt::DbFind([] { return true; }));
    // The file goes back to the header alone, the same bytes EncodeHeader gives for these fields.
    EXPECT_EQ(Bytes(path), rt::EncodeHeader(kFields));
    EXPECT_FALSE(rt::FileExists(path + ".new"));

    ASSERT_TRUE(rt::DbAdd({"三", "周三"}));
    // The added record becomes current, as after any add.
    EXPECT_EQ(rt::DbReadField("标题"), "三");
    EXPECT_EQ(TitlesOnDisk(), std::vector<std::string>{"三"});
}

TEST_F(RecordDb, TooLongTextIsRefusedAndNothingIsWritten) {
    ASSERT_TRUE(rt::DbCreate(path, kFields));
    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    ASSERT_TRUE(rt::DbAdd({"一", "周一"}));
    const std::string before = Bytes(path);
    EXPECT_FALSE(rt::DbAdd({"一二三四五六", "周一"}));  // 12 bytes in a 10-byte field
    // The date field also refuses 11 bytes.
    EXPECT_FALSE(rt::DbAdd({"一", std::string(11, 'x')}));
    // Neither refused add left a partial record.
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(TitlesOnDisk(), std::vector<std::string>{"一"});
}

TEST_F(RecordDb, HundredThousandRecordsRoundTrip) {
    const int count = 100000;
    // The largest date is 99999 * 7 = 699993, so six digits, well within 50 bytes.
    const std::vector<rt::FieldSpec> fields = {{"标题", rt::FieldType::Text, 50}, {"日期", rt::FieldType::Text, 50}};
    ASSERT_TRUE(rt::DbCreate(path, fields));
    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(rt::DbAdd({"备忘" + std::to_string(i), std::to_string(i * 7)})) << i;
    }
    rt::DbCloseAll();
    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    for (int i = 0; i < count; ++i) {
        // Records come back in the order they were added. The find reports the current record, and
        // the skip moves to the next.
        ASSERT_TRUE(rt::DbFind([] { return true; })) << i;
        ASSERT_EQ(rt::DbReadField("标题"), "备忘" + std::to_string(i));
        ASSERT_EQ(rt::DbReadField("日期"), std::to_string(i * 7));
        rt::DbSkip();
    }
    EXPECT_FALSE(rt::DbFind([] { return true; }));
}

// Another program holding the file open without letting anyone write to it: the clear is
// refused, says so, and every record stays, on disk and in the open database.
TEST_F(RecordDb, ClearRefusedWhileAnotherProgramHoldsTheFileKeepsTheRecords) {
    ASSERT_TRUE(rt::DbCreate(path, kFields));
    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    ASSERT_TRUE(rt::DbAdd({"一", "周一"}));
    ASSERT_TRUE(rt::DbAdd({"二", "周二"}));
    const std::string before = Bytes(path);
    // Sharing only reads stops any other open for writing while this handle is alive.
    HANDLE holder =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(rt::DbClear());
    CloseHandle(holder);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_FALSE(rt::FileExists(path + ".new"));
    ASSERT_TRUE(rt::DbOpen(path, "memo"));  // the same alias again: what is in the file
    // Reopening an alias that is already open starts again at the first record.
    EXPECT_EQ(TitlesFromHere(), (std::vector<std::string>{"一", "二"}));
    ASSERT_TRUE(rt::DbClear()) << "once the file is free the clear goes through";
    // An empty list: once the clear goes through, the reopened file holds no record.
    EXPECT_EQ(TitlesOnDisk(), std::vector<std::string>{});
}

// An add refused because the file cannot be cut back (another program has it mapped)
// leaves the file as it was: its record must not turn up later, as the next add rereads
// the file and goes after every whole record there.
TEST_F(RecordDb, ARefusedAddLeavesNoRecordAndTheNextAddGoesAfterTheOthers) {
    ASSERT_TRUE(rt::DbCreate(path, kFields));
    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    ASSERT_TRUE(rt::DbAdd({"一", "周一"}));
    rt::DbCloseAll();
    ASSERT_TRUE(rt::WriteFileBytes(path, Bytes(path) + std::string(300, '\x7F')));  // a long torn tail
    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    const std::string before = Bytes(path);

    // Shares writes, so the mapping below, not this handle's share mode, is what stands in the
    // way.
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // Windows does not let a file be shortened while a view of it is mapped, so the add cannot cut
    // the tail back.
    HANDLE mapping = CreateFileMappingA(holder, nullptr, PAGE_READONLY, 0, 0, nullptr);
    const void* view = mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    const bool added = rt::DbAdd({"二", "周二"});
    if (view) UnmapViewOfFile(view);
    if (mapping) CloseHandle(mapping);
    CloseHandle(holder);
    // Asserted only after cleanup, so that a failed mapping does not return early with the file
    // still held.
    ASSERT_TRUE(view);
    EXPECT_FALSE(added);
    EXPECT_EQ(Bytes(path), before);
    // The refused record did not become current.
    EXPECT_NE(rt::DbReadField("标题"), "二");

    ASSERT_TRUE(rt::DbAdd({"三", "周三"}));
    EXPECT_EQ(rt::DbReadField("标题"), "三");
    // "二" never appears, and "三" follows "一" directly.
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"一", "三"}));
}

// Delete and replace work on the current record and nothing else: the records keep their
// order, the record after a deleted one becomes current, and no temporary file stays.
TEST_F(RecordDb, DeleteAndReplaceChangeTheCurrentRecordOnly) {
    ASSERT_TRUE(rt::DbCreate(path, kFields));
    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    for (const char* title : {"一", "二", "三", "四"}) ASSERT_TRUE(rt::DbAdd({title, "每天"}));
    rt::DbCloseAll();
    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    // The reopen starts at the first record, and the find moves on to "二".
    ASSERT_TRUE(rt::DbFind([] { return rt::DbReadField("标题") == "二"; }));

    ASSERT_TRUE(rt::DbDelete());
    // Deleting makes the record after the deleted one current.
    EXPECT_EQ(rt::DbReadField("标题"), "三");
    ASSERT_TRUE(rt::DbReplace({"改三", "周三"}));
    EXPECT_EQ(rt::DbReadField("日期"), "周三");
    EXPECT_FALSE(rt::DbReplace({"三", "太长的日期文本超过十字节"})) << "longer than its field";
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"一", "改三", "四"}));
    EXPECT_FALSE(rt::FileExists(path + ".new"));

    rt::DbCloseAll();
    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    ASSERT_TRUE(rt::DbFind([] { return rt::DbReadField("标题") == "四"; }));
    ASSERT_TRUE(rt::DbDelete());
    EXPECT_FALSE(rt::DbDelete()) << "past the last record there is none to delete";
    // Replace likewise needs a current record.
    EXPECT_FALSE(rt::DbReplace({"五", "每天"}));
    ASSERT_TRUE(rt::DbAdd({"五", "每天"})) << "adds go on after a delete";
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"一", "改三", "五"}));
}

// A damaged record and a torn tail are kept byte for byte: only the changed record's
// frame differs.
TEST_F(RecordDb, DeleteAndReplaceKeepDamageElsewhereAsItIs) {
    ASSERT_TRUE(rt::DbCreate(path, kFields));
    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    for (const char* title : {"一", "二", "三", "四"}) ASSERT_TRUE(rt::DbAdd({title, "每天"}));
    rt::DbCloseAll();
    const std::string header = rt::EncodeHeader(kFields);
    // All four titles have the same byte length, so every frame has this size.
    const size_t frame = rt::EncodeRecord({"一", "每天"}).size();
    // Seven bytes of 0x7F after the last record form a torn tail.
    std::string damaged = Bytes(path) + std::string(7, '\x7F');
    damaged[header.size() + frame + 9] ^= 0x04;  // the second record
    ASSERT_TRUE(rt::WriteFileBytes(path, damaged));

    ASSERT_TRUE(rt::DbOpen(path, "memo"));
    // The damaged second record yields nothing, so the readable records are 一, 三 and 四.
    ASSERT_TRUE(rt::DbFind([] { return rt::DbReadField("标题") == "三"; }));
    // Deleting 三 makes 四 current, and the replace below then changes 四.
    ASSERT_TRUE(rt::DbDelete());
    ASSERT_TRUE(rt::DbReplace({"改四", "周四"}));
    // The header and the first two frames stay, the damaged one included. The third frame is gone
    // and the fourth is swapped for the new one. Everything from header.size() + 4 * frame on, the
    // seven tail bytes, stays.
    const std::string expected = damaged.substr(0, header.size() + 2 * frame) + rt::EncodeRecord({"改四", "周四"}) +
                                 damaged.substr(header.size() + 4 * frame);
    EXPECT_EQ(Bytes(path), expected);
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"一", "改四"}));
}

// The file changed since it was read (another alias, another program, another file in
// its place) or is held by another program: nothing is written, and the records stay.
TEST_F(RecordDb, DeleteAndReplaceAreRefusedWhenTheFileIsNotAsItWasRead) {
    const struct {
        const char* what;
        std::function<HANDLE()> interfere;  // returns a handle to close after the attempt, or null
    } cases[] = {
        {"a record added through another alias",
         [&] {
             // Return values go unchecked. The case is judged only by the refused change and the
             // unchanged bytes.
             rt::DbOpen(path, "other");
             rt::DbAdd({"别处", "每天"});
             rt::DbClose();
             return HANDLE(nullptr);
         }},
        {"a foreign file put in its place",
         [&] {
             rt::WriteFileBytes(path, "备忘标题,备忘时间\r\n");
             return HANDLE(nullptr);
         }},
        {"the file held for reading without sharing writes",
         [&] {
             return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
         }},
        {"the file held open by a reader that shares writes but not deletion",
         [&] {
             // Without FILE_SHARE_DELETE, other opens cannot delete or rename the file while it is
             // held, even though they can write to it.
             return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         }},
    };
    for (const auto& c : cases) {
        // Each interference is tried against both delete and replace, each time on a fresh
        // two-record file.
        for (bool deleting : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (deleting ? ", delete" : ", replace"));
            rt::DbCloseAll();
            rt::DeleteFileAt(path);
            ASSERT_TRUE(rt::DbCreate(path, kFields));
            ASSERT_TRUE(rt::DbOpen(path, "memo"));
            ASSERT_TRUE(rt::DbAdd({"一", "每天"}));
            ASSERT_TRUE(rt::DbAdd({"二", "每天"}));
            rt::DbCloseAll();
            ASSERT_TRUE(rt::DbOpen(path, "memo"));
            ASSERT_TRUE(rt::DbFind([] { return true; }));
            // The interference comes after the alias read the file, so the alias's view is stale
            // or the file is held.
            HANDLE holder = c.interfere();
            // Taken after the interference, so the check is that the refused change wrote nothing
            // over what the interferer left.
            const std::string before = Bytes(path);
            EXPECT_FALSE(deleting ? rt::DbDelete() : rt::DbReplace({"改", "每天"}));
            // CreateFileA returns INVALID_HANDLE_VALUE on failure, and the other cases return
            // null. Neither is closed.
            if (holder && holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
            EXPECT_EQ(Bytes(path), before);
            EXPECT_FALSE(rt::FileExists(path + ".new"));
        }
    }
}

}  // namespace

