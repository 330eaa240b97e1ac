#include "app/today_page.h"

#include <algorithm>
#include <initializer_list>

#include "app/main_window.h"
#include "app/memo_store.h"
#include "app/window_designs.h"
#include "runtime/html/markup.h"
#include "runtime/hypertext_pane.h"
#include "runtime/window.h"

namespace {

const size_t kMostLinks = 10;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string LowerTagName(const std::string& tag) {
    std::string name;
    for (char c : tag.substr(0, tag.find_first_of(" \t\r\n/>"))) name += static_cast<char>(c | 0x20);
    return name;
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether the title's markup ends within the title: each element it opens closed in it,
// its tags whole with their quotes paired, no comment or declaration, no style, script or
// title element whose text runs on to its end tag, and no link of its own inside the
// program's. No GBK trail byte is one of the bytes looked at here.
bool MarkupStaysWithin(const std::string& title) {
    std::vector<std::string> open;
    for (size_t at = title.find('<'); at != std::string::npos; at = title.find('<', at + 1)) {
        bool endTag = at + 1 < title.size() && title[at + 1] == '/';
        size_t nameAt = at + (endTag ? 2 : 1);
        char next = at + 1 < title.size() ? title[at + 1] : '\0';
        if (next == '!' || next == '?') return false;
        if (nameAt >= title.size() || !IsAsciiLetter(title[nameAt])) continue;  // a bare "<" shows as text
        size_t end = title.find('>', nameAt);
        if (end == std::string::npos) return false;
        const std::string tag = title.substr(nameAt, end - nameAt);
        for (char quote : {'"', '\''})
            if (std::count(tag.begin(), tag.end(), quote) % 2 != 0) return false;
        const std::string name = LowerTagName(tag);
        if (IsOneOf(name, {"style", "script", "title", "a"})) return false;
        if (endTag) {
            if (open.empty() || open.back() != name) return false;
            open.pop_back();
        } else if (tag.back() != '/' && !IsOneOf(name, {"br", "hr", "img", "wbr"})) {
            open.push_back(name);
        }
    }
    return open.empty();
}

}  // namespace

std::string TitleMarkup(const std::string& title) { return MarkupStaysWithin(title) ? title : html::AsMarkupText(title); }

std::string ComposeTodayPage(const std::vector<MemoRecord>& today) {
    std::string list;
    if (today.empty())
        list = "\r\n<center>未找到数据！可能是您还未添加备忘哦~点击上方 \r\n'添加备忘'来记录您的第一条备忘吧！</center>";
    for (size_t n = 1; n <= today.size() && n <= kMostLinks; ++n) {
        list += "\r\n<center><a style=\"font-size:30px\" event=\"今日备忘-" + std::to_string(n) + "\">" +
                TitleMarkup(today[n - 1].title) + "</a></center>";
    }
    return TodayPageHeader + list;
}

void RenderTodayPage() {
    if (!MainWindow()) return;
    rt::SetHypertextMarkup(rt::FindControl(MainWindow(), "简单超文本框1"), ComposeTodayPage(TodayList));
}
