#pragma once
// Where memos live between runs: one record per memo in the memo database and one
// page file per memo in the page folder, both under the program's run directory.
#include <string>
#include <vector>

struct MemoRecord {
    std::string title, day, pageFileName;
};

inline bool operator==(const MemoRecord& a, const MemoRecord& b) {
    return a.title == b.title && a.day == b.day && a.pageFileName == b.pageFileName;
}

// Names one memo's record, also after other records were added or removed: its texts,
// and how many records with the same texts come before it in the database.
struct MemoKey {
    MemoRecord memo;
    size_t occurrence = 0;
};

// How a change to one memo ended.
enum class MemoChange {
    Done,
    Gone,        // its record is no longer in the database; nothing was changed
    NotWritten,  // the database could not be written; nothing was changed
    PageNotWritten,  // the memo's page could not be written; nothing was changed
};

// Today's memos in database order, as found by the last RefreshToday.
extern std::vector<MemoRecord> TodayList;

// The day text of memos that are due every day.
extern const char* const EveryDayMarker;
// The alias the memo database is opened under.
extern const char* const MemoStoreAlias;

// Run directory + "\qzedb\".
std::string MemoDatabaseFolder();
// Run directory + "\qzedb\qzbwl.edb".
std::string MemoDatabaseFile();
// Run directory + "\qztext\": the folder of the memo pages.
std::string MemoPageFolder();
// The path of a memo's page: the page folder + its page file name. Empty when the name is
// not a plain file name there (a path separator or a drive in it, or only dots and
// spaces), so that a record changed outside the program never leads out of the folder.
std::string MemoPagePath(const std::string& pageFileName);

// Makes sure the folders and the database file exist, then loads today's memos.
void OpenMemoStore();
// Reopens the database, reloads TodayList and rebuilds the main window's list page.
void RefreshToday();
// The find condition: the current record is due today or every day.
bool IsTodayMemo();
// Adds one memo's record to the current database; true only when it is stored.
bool AddMemoRecord(const std::string& title, const std::string& day, const std::string& pageFileName);
// Empties the database and deletes the page folder, then refreshes. The pages stay
// when the records could not be cleared, so no record loses its page. False then.
bool ClearMemos();
void CloseAllStores();

// The key of TodayList[index]. Records with the same texts have the same day, so they are
// all in TodayList, in database order.
MemoKey TodayMemoKey(size_t index);
// Removes the memo's record and then its page, unless another record names that page
// too; then refreshes. Every other record keeps its place.
MemoChange DeleteMemo(const MemoKey& key);
// Saves one memo: its page first, under a free name made of the title and the date text,
// then its record, appended, or over the memo of `editing` by ReplaceMemo. A page whose
// record could not be stored is removed, so a failed save leaves nothing behind. The
// caller refreshes.
MemoChange SaveMemo(const std::string& title, const std::string& day, const std::string& dateText,
                    const std::string& body, const MemoKey* editing);
// Replaces the memo's record in place with `updated`, whose page must be on disk already;
// the old page is removed only once the record names the new one, and only when no other
// record names it. The caller refreshes.
MemoChange ReplaceMemo(const MemoKey& key, const MemoRecord& updated);
