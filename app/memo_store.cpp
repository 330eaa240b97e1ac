/*
 * Keeps memos as database records of title, day and page file name, each with a page file in the
 * page folder, and holds today's memos in TodayList. Deleting or replacing reopens the database
 * and finds the record by its texts and occurrence. Only after the record has changed, and only
 * when no record names the old page any more, is that page removed. A save writes the new page
 * before the record and removes it again on failure.
 */
#include "app/memo_store.h"

#include "app/memo_page.h"
#include "app/today_page.h"
#include "runtime/datetime.h"
#include "runtime/files.h"
#include "runtime/record_db.h"

std::vector<MemoRecord> TodayList;

const char* const EveryDayMarker = "每天";
const char* const MemoStoreAlias = "qzbwl";

namespace {

const char* const TitleField = "备忘标题";
const char* const DayField = "备忘时间";
const char* const PageField = "备忘内容";

std::vector<rt::FieldSpec> MemoFields() {
    return {{TitleField, rt::FieldType::Text, 50}, {DayField, rt::FieldType::Text, 50},
            {PageField, rt::FieldType::Text, 512}};
}

MemoRecord CurrentRecord() {
    return {rt::DbReadField(TitleField), rt::DbReadField(DayField), rt::DbReadField(PageField)};
}

// Reopens the database and makes the key's record current; false when it is gone.
bool FindMemo(const MemoKey& key) {
    rt::DbClose();
    if (!rt::DbOpen(MemoDatabaseFile(), MemoStoreAlias)) return false;
    // Each pass finds the next matching record from the current one, and DbSkip steps past it. For
    // occurrence 1, the first match is skipped and the second makes the call true.
    for (size_t seen = 0; rt::DbFind([&] { return CurrentRecord() == key.memo; }); ++seen) {
        if (seen == key.occurrence) return true;
        rt::DbSkip();
    }
    return false;
}

bool PageIsNamed(const std::string& pageFileName) {
    rt::DbClose();
    if (!rt::DbOpen(MemoDatabaseFile(), MemoStoreAlias)) return true;  // unknown: keep the page
    // The database is reopened so the search covers every record from the first. Names are
    // compared as file names rather than byte for byte.
    return rt::DbFind([&] { return rt::SameFileName(rt::DbReadField(PageField), pageFileName); });
}

// A page that no record names any more is removed. One that another record names too
// (older stores gave two memos one page) stays for that memo.
void DeletePageUnlessNamed(const std::string& pageFileName) {
    const std::string path = MemoPagePath(pageFileName);
    if (!path.empty() && !PageIsNamed(pageFileName)) rt::DeleteFileAt(path);
}

}  // namespace

std::string MemoDatabaseFolder() { return rt::RunDirectory() + "\\qzedb\\"; }

std::string MemoDatabaseFile() { return rt::RunDirectory() + "\\qzedb\\qzbwl.edb"; }

std::string MemoPageFolder() { return rt::RunDirectory() + "\\qztext\\"; }

std::string MemoPagePath(const std::string& pageFileName) {
    // Windows drops trailing dots and spaces, so ".. " names the parent folder too.
    bool onlyDots = pageFileName.find_first_not_of(". ") == std::string::npos;
    // An empty name is caught by onlyDots too, since it has no character other than dots and
    // spaces.
    bool plain = rt::LastPathSeparator(pageFileName) == std::string::npos && pageFileName.find(':') == std::string::npos;
    return plain && !onlyDots ? MemoPageFolder() + pageFileName : std::string();
}

void OpenMemoStore() {
    const std::vector<rt::FieldSpec> fields = MemoFields();
    if (!rt::FileExists(MemoDatabaseFile())) {
        rt::CreateFolder(MemoDatabaseFolder());
        rt::DbCreate(MemoDatabaseFile(), fields);
    }
    if (!rt::FolderExists(MemoPageFolder())) rt::CreateFolder(MemoPageFolder());
    RefreshToday();
}

void RefreshToday() {
    rt::DbClose();
    TodayList.clear();
    rt::DbOpen(MemoDatabaseFile(), MemoStoreAlias);
    while (rt::DbFind(IsTodayMemo)) {
        TodayList.push_back(CurrentRecord());
        rt::DbSkip();
    }
    RenderTodayPage();
}

bool IsTodayMemo() {
    const std::string day = rt::DbReadField(DayField);
    return day == rt::FormatDateText(rt::DateOnly(rt::Now())) || day == EveryDayMarker;
}

bool AddMemoRecord(const std::string& title, const std::string& day, const std::string& pageFileName) {
    return rt::DbAdd({title, day, pageFileName});
}

bool ClearMemos() {
    bool cleared = rt::DbClear();
    // Deletes the page folder by its path without the trailing backslash; OpenMemoStore and
    // SaveMemo create it again.
    if (cleared) rt::DeleteFolder(rt::RunDirectory() + "\\qztext");
    RefreshToday();
    return cleared;
}

void CloseAllStores() { rt::DbCloseAll(); }

MemoKey TodayMemoKey(size_t index) {
    const MemoRecord& memo = TodayList.at(index);
    size_t before = 0;
    // Counts the equal entries ahead of index. With A, B, A listed, index 2 gives occurrence 1,
    // which FindMemo matches to the second A record in the database.
    for (size_t i = 0; i < index; ++i) before += TodayList[i] == memo;
    return {memo, before};
}

MemoChange DeleteMemo(const MemoKey& key) {
    // The page is removed only after the record is gone, so a failed delete never leaves a record
    // without its page.
    MemoChange change = !FindMemo(key) ? MemoChange::Gone : rt::DbDelete() ? MemoChange::Done : MemoChange::NotWritten;
    if (change == MemoChange::Done) DeletePageUnlessNamed(key.memo.pageFileName);
    RefreshToday();
    return change;
}

MemoChange ReplaceMemo(const MemoKey& key, const MemoRecord& updated) {
    if (!FindMemo(key)) return MemoChange::Gone;
    if (!rt::DbReplace({updated.title, updated.day, updated.pageFileName})) return MemoChange::NotWritten;
    // Editing under an unchanged title and date gives a new name such as "T (2).htm", because the
    // old page still holds "T.htm". That old page is then removed here.
    if (!rt::SameFileName(key.memo.pageFileName, updated.pageFileName)) DeletePageUnlessNamed(key.memo.pageFileName);
    return MemoChange::Done;
}

MemoChange SaveMemo(const std::string& title, const std::string& day, const std::string& dateText,
                    const std::string& body, const MemoKey* editing) {
    if (!rt::FolderExists(MemoPageFolder())) rt::CreateFolder(MemoPageFolder());
    const std::string page = WriteMemoPage(MemoPageFolder(), title, dateText, body);
    if (page.empty()) return MemoChange::PageNotWritten;
    MemoChange change = editing                                ? ReplaceMemo(*editing, {title, day, page})
                        : AddMemoRecord(title, day, page) ? MemoChange::Done
                                                          : MemoChange::NotWritten;
    // The fresh page is removed on any failure, so Gone and NotWritten leave the disk as it was.
    if (change != MemoChange::Done) rt::DeleteFileAt(MemoPageFolder() + page);
    return change;
}
