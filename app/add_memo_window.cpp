/*
 * Builds the add-memo window and its edit variant from one design; the two differ only in what
 * runs on creation and in what the save button passes on. Saving reads the form, checks it, and
 * hands it to SaveMemo with the key of the memo being edited, or null for a new one. On success it
 * closes the window and refreshes today's list.
 */
#include "app/add_memo_window.h"

#include <functional>
#include <string>

#include "app/memo_page.h"
#include "app/memo_store.h"
#include "app/skin_hookup.h"
#include "app/window_designs.h"
#include "app/window_rules.h"
#include "runtime/datetime.h"
#include "runtime/html/markup.h"
#include "runtime/files.h"
#include "runtime/services.h"
#include "runtime/window.h"

namespace {

struct MemoInput {
    std::string title, body;
    rt::DateTime chosen;
    bool everyDay;
    bool titleInGbk;  // a title, its record and its page name can only be GBK
};

// Pasted text may hold characters GBK lacks: the body, being markup, keeps them as
// character references instead of losing them to question marks.
MemoInput ReadInput(HWND window) {
    MemoInput input;
    // EncodeText reports through the flag whether the title fits GBK, and OnSaveClicked refuses
    // the save when it does not.
    input.title = html::EncodeText(rt::WindowTextWide(rt::FindControl(window, "编辑框1")), &input.titleInGbk);
    input.body = html::EncodeText(rt::WindowTextWide(rt::FindControl(window, "编辑框2")));
    input.chosen = rt::DateBoxValue(rt::FindControl(window, "日期框1"));
    input.everyDay = rt::IsChecked(rt::FindControl(window, "选择框1"));
    return input;
}

const char* SaveFailureText(MemoChange change) {
    switch (change) {
    case MemoChange::PageNotWritten: return "备忘页面无法写入！请检查磁盘空间和程序目录的写入权限。";
    case MemoChange::Gone: return "这条备忘已被删除或修改，修改没有保存！请刷新后再试。";
    default: return "备忘记录无法保存到数据库！请检查磁盘空间和程序目录的写入权限。";
    }
}

// editing is null for a new memo; otherwise SaveMemo replaces that memo's record. Each failure
// shows its message and leaves the window open with the input kept.
void OnSaveClicked(HWND window, const MemoKey* editing) {
    MemoInput memo = ReadInput(window);
    if (memo.title.empty() || memo.body.empty()) {
        rt::MessageBoxText("备忘标题或是内容未填写！请仔细检查！", 16, MessageCaption);
        return;
    }
    if (!memo.titleInGbk) {
        rt::MessageBoxText("备忘标题中有无法保存的字符！请换用其他文字。", 16, MessageCaption);
        return;
    }
    // The record's day is either the every-day marker or the chosen date alone, which IsTodayMemo
    // matches against today. The page name takes the full date box value instead.
    const std::string day = memo.everyDay ? EveryDayMarker : rt::FormatDateText(rt::DateOnly(memo.chosen));
    MemoChange change = SaveMemo(memo.title, day, rt::FormatDateText(memo.chosen), memo.body, editing);
    if (change != MemoChange::Done) {
        rt::MessageBoxText(SaveFailureText(change), 16, MessageCaption);
        return;
    }
    rt::MessageBoxText(editing ? "修改备忘成功！" : "添加备忘成功！", 64, MessageCaption);
    DestroyWindow(window);
    RefreshToday();
}

void OnClearClicked(HWND window) {
    rt::SetWindowTextTo(rt::FindControl(window, "编辑框1"), "");
    rt::SetWindowTextTo(rt::FindControl(window, "编辑框2"), "");
}

// Enter in the body also writes a line break into the page.
void OnBodyCharInput(HWND edit, int charCode) {
    if (charCode == 13) rt::AppendEditText(edit, "<br/>");
}

void OnAddMemoSizeChanged(HWND window) {
    EnforceMinimumSize(window, {AddMemoWindowDesign.minWidth, AddMemoWindowDesign.minHeight});
}

// The memo as it stands: its day in the date box (today for an every-day memo, whose
// box is ticked), its title, its body as its page holds it, and the button that saves.
void FillForEdit(HWND window, const MemoRecord& memo, const std::string& body) {
    // Starting from today gives the date box the every-day memo's value; ParseDateText replaces it
    // for a record that holds a date.
    rt::DateTime day = rt::DateOnly(rt::Now());
    rt::ParseDateText(memo.day, day);
    rt::SetDateBoxValue(rt::FindControl(window, "日期框1"), day);
    rt::SetChecked(rt::FindControl(window, "选择框1"), memo.day == EveryDayMarker);
    rt::SetWindowTextTo(rt::FindControl(window, "编辑框1"), memo.title);
    rt::SetWindowTextTo(rt::FindControl(window, "编辑框2"), body);
    rt::SetWindowTextTo(rt::FindControl(window, "按钮1"), "保存修改");
}

// created runs when the window is made. saveClicked is the first button's click, which the caller
// binds to adding or to editing.
rt::WindowEvents AddMemoEvents(std::function<void(HWND)> created, std::function<void(HWND)> saveClicked) {
    rt::WindowEvents events;
    events.created = std::move(created);
    events.sizeChanged = OnAddMemoSizeChanged;
    events.controls = {{"按钮1", {.clicked = std::move(saveClicked)}},
                       {"按钮2", {.clicked = OnClearClicked}},
                       {"编辑框2", {.charInput = OnBodyCharInput}}};
    return events;
}

}  // namespace

HWND LoadAddMemoWindow(HWND parent) {
    auto created = [](HWND window) { ApplySkin(window); };
    return rt::LoadWindow(AddMemoWindowDesign,
                          AddMemoEvents(created, [](HWND window) { OnSaveClicked(window, nullptr); }), parent);
}

HWND LoadEditMemoWindow(HWND parent, const MemoKey& key) {
    std::string page;
    // A page that cannot be read still opens the window. MemoBodyOfPage makes an empty body of the
    // empty text, so the user can type the body again.
    if (!rt::ReadFileBytes(MemoPagePath(key.memo.pageFileName), page))
        rt::MessageBoxText("这条备忘的页面无法读取！请重新填写备忘内容。", 48, MessageCaption);
    const std::string body = MemoBodyOfPage(page);
    // The record and body are copied into the lambda, because the window is filled only when it is
    // created.
    auto created = [memo = key.memo, body](HWND window) {
        FillForEdit(window, memo, body);
        ApplySkin(window);
    };
    return rt::LoadWindow(AddMemoWindowDesign,
                          AddMemoEvents(created, [key](HWND window) { OnSaveClicked(window, &key); }), parent);
}
