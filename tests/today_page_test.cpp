// The main window's list page.
#include <gtest/gtest.h>

#include <cstring>

#include "app/memo_store.h"
#include "app/today_page.h"
#include "app/window_designs.h"

namespace {

// Counts non-overlapping matches: each search resumes just past the previous match, so "aa" is
// found twice in "aaaa", not three times.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
    return n;
}

// Twelve memos go in, and only the first ten may come out as links, numbered 1 to 10 in the order
// given.
TEST(TodayPage, ListsAtMostTheFirstTenMemosInOrder) {
    std::vector<MemoRecord> today;
    for (int i = 1; i <= 12; ++i) today.push_back({"备忘" + std::to_string(i), "每天", "p.htm"});
    std::string page = ComposeTodayPage(today);
    // The page must begin with the header itself, with nothing placed before it.
    EXPECT_EQ(page.compare(0, strlen(TodayPageHeader), TodayPageHeader), 0);
    // Each link carries exactly one event attribute with this prefix, so the count equals the
    // number of links.
    EXPECT_EQ(Count(page, "event=\"今日备忘-"), 10u);
    // The first link follows the header directly after a CRLF, centred, at 30px.
    EXPECT_NE(page.find("\r\n<center><a style=\"font-size:30px\" event=\"今日备忘-1\">备忘1</a></center>"),
              std::string::npos);
    EXPECT_NE(page.find("event=\"今日备忘-10\">备忘10</a></center>"), std::string::npos);
    // The eleventh memo's title and its event id are both absent, so the cut happens before
    // composing the link rather than inside it.
    EXPECT_EQ(page.find("备忘11"), std::string::npos);
    EXPECT_EQ(page.find("今日备忘-11"), std::string::npos);
}

TEST(TodayPage, EmptyListShowsTheHintUnderTheHeader) {
    // Exact equality: with no memos, the page is only the header plus the hint, and no link markup
    // is added.
    std::string page = ComposeTodayPage({});
    EXPECT_EQ(page, std::string(TodayPageHeader) +
                        "\r\n<center>未找到数据！可能是您还未添加备忘哦~点击上方 \r\n'添加备忘'来记录您的第一条备忘吧！</center>");
}

TEST(TodayPage, TitlesGoInAsMarkup) {
    // A title with well-formed markup is copied into the link unescaped.
    std::string page = ComposeTodayPage({{"<b>重要</b>", "每天", "p.htm"}});
    EXPECT_NE(page.find("event=\"今日备忘-1\"><b>重要</b></a>"), std::string::npos);
}

// Markup that ends within the title stays markup; any that would run on past its link
// shows as typed instead.
TEST(TodayPage, ATitlesMarkupStaysMarkupOnlyWhileItEndsWithinTheTitle) {
    const struct {
        const char* title;
        bool markup;
    } cases[] = {
        {"<b>重要</b>", true},
        {"<font color=\"red\">急</font><br>明天", true},
        {"<B>大写</b> <i>斜</I>", true},
        {"1<2 > 0 <<重要>>", true},
        {"<img src=\"x.png\"/> 图", true},
        {"a<b", false},
        {"<b>不封闭", false},
        {"<span style=\"display:none\">", false},
        {"<b><i>交叉</b></i>", false},
        {"</b>多余", false},
        {"<b title=\"x>粗</b>", false},
        {"<!-- 注释", false},
        {"<!x>", false},
        {"<?x", false},
        {"<script>x</script>", false},
        {"<Style>", false},
        {"<title>", false},
        {"<a event=\"所有备忘\">点</a>", false},
        {"x</a>y", false},
    };
    // Builds the expected fully escaped form: only '<', '>' and '&' are replaced, and every other
    // byte, including multibyte UTF-8, is copied. A title is therefore either kept whole or
    // escaped whole, never partly.
    for (const auto& c : cases) {
        std::string escaped;
        for (char ch : std::string(c.title))
            escaped += ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : ch == '&' ? "&amp;" : std::string(1, ch);
        EXPECT_EQ(TitleMarkup(c.title), c.markup ? std::string(c.title) : escaped) << c.title;
    }
    // Through the composed page a failing title arrives escaped, with '&' becoming "&amp;" as
    // well.
    EXPECT_NE(ComposeTodayPage({{"a<b&c", "每天", "p.htm"}}).find("\">a&lt;b&amp;c</a></center>"), std::string::npos);
}

TEST(TodayPage, HeaderIsTheDesignedOne) {
    // Compared byte for byte, including the spaces and CRLFs, since the page test above only
    // checks the prefix.
    EXPECT_STREQ(TodayPageHeader,
                 "<center><h3>    岚舟备忘录-方便的综合辅助办公软件    </h3>\r\n<hr></center>\r\n<h1>今日备忘</h1>       "
                 "<a event=\"添加备忘\">>添加备忘</a>  <a event=\"所有备忘\">>所有备忘</a>\r\n<center><hr></center>");
}

}  // namespace
