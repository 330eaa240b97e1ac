/*
 * Runs the main window. On creation it checks for updates, opens the memo store and heads the
 * command pane with today's date line; on destruction it closes the stores. Links in the upper
 * pane carry event texts such as "今日备忘-3". A click opens that memo in a viewer, and a right click
 * offers open, edit and delete through a popup menu. Each memo action resolves the event text
 * against TodayList again before it acts, so a stale or foreign link does nothing.
 */
#include "app/main_window.h"

#include "app/add_memo_window.h"
#include "app/memo_store.h"
#include "app/skin_hookup.h"
#include "app/update/update_check.h"
#include "app/viewer_window.h"
#include "app/window_designs.h"
#include "app/window_rules.h"
#include "runtime/datetime.h"
#include "runtime/files.h"
#include "runtime/hypertext_pane.h"
#include "runtime/services.h"
#include "runtime/window.h"

namespace {

// Set on creation and cleared on destruction. MainWindow and the pane handlers use it as the owner
// window.
HWND mainWindow = nullptr;

void ShowDateLine(HWND window) {
    HWND pane = rt::FindControl(window, "简单超文本框2");
    std::string today = rt::FormatDateText(rt::DateOnly(rt::Now()));
    // Prepended, so the date line sits above whatever markup the pane already holds from its
    // design.
    rt::SetHypertextMarkup(pane, ComposeDateLine(today) + rt::HypertextMarkup(pane));
}

void OnMainCreated(HWND window) {
    mainWindow = window;
    RunUpdateCheck();
    // The update check may end the program; the store is opened only for a window that still
    // exists.
    if (!IsWindow(window)) return;
    ApplySkin(window);
    OpenMemoStore();
    ShowDateLine(window);
}

void OnMainSizeChanged(HWND window) { EnforceMinimumSize(window, {MainWindowDesign.minWidth, MainWindowDesign.minHeight}); }

void OnMainWillBeDestroyed(HWND) {
    CloseAllStores();
    mainWindow = nullptr;
}

bool IsMemoLink(const std::string& eventText) { return eventText.compare(0, 8, "今日备忘") == 0; }

// The TodayList entry a memo link names: the number after "今日备忘-", which the page only
// ever makes 1 to the listed count. False for any other number and any other link.
bool TodayIndexOf(const std::string& eventText, size_t& index) {
    if (!IsMemoLink(eventText)) return false;
    // The number follows the 8 bytes that IsMemoLink compares and the dash. For "今日备忘-3" with five
    // listed memos, n is 3, which is under 6, so the index is 2.
    std::string number = eventText.size() > 9 ? eventText.substr(9) : std::string();
    double n = rt::TextToNumber(number);
    if (n < 1 || n >= TodayList.size() + 1) return false;
    index = static_cast<size_t>(n) - 1;
    return true;
}

void OpenTodayMemo(const std::string& eventText) {
    HWND viewer = LoadViewerWindow(mainWindow);
    size_t index = 0;
    if (!TodayIndexOf(eventText, index)) return;
    const MemoRecord& memo = TodayList[index];
    ShowMemoInViewer(viewer, memo.title + "  - " + rt::WindowText(mainWindow), MemoPagePath(memo.pageFileName));
}

void ConfirmAndDelete(const MemoKey& key) {
    const std::string question = "您确定要删除备忘“" + key.memo.title + "”？";
    // Any answer but 0 leaves the memo untouched.
    if (rt::MessageBoxText(question, 49, MessageCaption) != 0) return;
    MemoChange change = DeleteMemo(key);
    // DeleteMemo has refreshed the list in every outcome, so these messages only explain what the
    // list now shows.
    if (change == MemoChange::Gone)
        rt::MessageBoxText("这条备忘已不在数据库中，可能已被删除或修改。列表已刷新。", 48, MessageCaption);
    if (change == MemoChange::NotWritten)
        rt::MessageBoxText("删除备忘失败！备忘记录和页面都已保留。", 16, MessageCaption);
}

MemoCommand ShowMemoMenu(POINT at) {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(MemoCommand::Open), "打开");
    AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(MemoCommand::Edit), "编辑备忘…");
    AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(MemoCommand::Delete), "删除备忘");
    // What a click on the link does, in bold as Windows shows default actions.
    SetMenuDefaultItem(menu, static_cast<UINT>(MemoCommand::Open), FALSE);
    // TPM_RETURNCMD makes the call return the chosen item's id, or 0 when the menu is dismissed.
    // The cast turns 0 into MemoCommand::None, since the ids are the enum's own values.
    auto chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, mainWindow,
                                 nullptr);
    DestroyMenu(menu);
    return static_cast<MemoCommand>(chosen);
}

void ConfirmAndClear() {
    if (rt::MessageBoxText("您确定要清空所有备忘记录？", 49, MessageCaption) != 0) return;
    if (!ClearMemos()) rt::MessageBoxText("清空备忘失败！备忘记录和页面都已保留。", 16, MessageCaption);
}

}  // namespace

HWND MainWindow() { return mainWindow; }

std::string ComposeDateLine(const std::string& dateText) {
    return "<center>" + dateText +
           "   <a event=\"清空备忘\">清空备忘</a>   <a event=\"刷新备忘\">刷新今日备忘</a></center><br>";
}

void OnTodayPaneContextMenu(const std::string& eventText, POINT screenPoint) {
    size_t index = 0;
    if (!TodayIndexOf(eventText, index)) return;
    // Validated before the menu shows, so only memo links get one; RunMemoCommand checks the text
    // again itself.
    RunMemoCommand(eventText, ShowMemoMenu(screenPoint));
}

void RunMemoCommand(const std::string& eventText, MemoCommand command) {
    size_t index = 0;
    if (command == MemoCommand::None || !TodayIndexOf(eventText, index)) return;
    if (command == MemoCommand::Open) return OpenTodayMemo(eventText);
    // The key is taken from TodayList now, before any dialog, so a later list refresh cannot shift
    // which record it names.
    const MemoKey key = TodayMemoKey(index);
    if (command == MemoCommand::Edit) LoadEditMemoWindow(mainWindow, key);
    if (command == MemoCommand::Delete) ConfirmAndDelete(key);
}

void OnTodayPaneLink(const std::string& eventText) {
    if (IsMemoLink(eventText)) return OpenTodayMemo(eventText);
    if (eventText == "添加备忘") {
        LoadAddMemoWindow(mainWindow);
        return;
    }
    if (eventText == "所有备忘") rt::ShellOpen(MemoDatabaseFile());
}

void OnCommandPaneLink(const std::string& eventText) {
    if (eventText == "官网") return;
    if (eventText == "刷新备忘") return RefreshToday();
    if (eventText == "清空备忘") return ConfirmAndClear();
    rt::MessageBoxText("抱歉！此功能暂未开放！", 64, MessageCaption);
}

HWND LoadMainWindow() {
    rt::WindowEvents events;
    events.created = OnMainCreated;
    events.sizeChanged = OnMainSizeChanged;
    events.willBeDestroyed = OnMainWillBeDestroyed;
    events.controls = {{"简单超文本框1", {.linkClicked = OnTodayPaneLink, .linkContextMenu = OnTodayPaneContextMenu}},
                       {"简单超文本框2", {.linkClicked = OnCommandPaneLink}}};
    return rt::LoadWindow(MainWindowDesign, events, nullptr, true);
}
