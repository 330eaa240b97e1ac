// The browser pane as a window: before-navigate on the first address and on every link,
// cancelling, local GBK pages and their links, web pages through the HTTP read, and the
// page shown when an address cannot be read.
#include <gtest/gtest.h>

#include <iterator>

#include "app/memo_page.h"
#include "app/viewer_window.h"
#include "runtime/browser_pane.h"
#include "runtime/files.h"
#include "runtime/html/view.h"
#include "runtime/http_read.h"
#include "support/fake_services.h"
#include "support/html_test_support.h"
#include "support/pane_host.h"
#include "support/temp_folder.h"

namespace {

// Each test gets a 400x300 host window holding a 360x292 browser pane, a temporary folder for the
// pages it writes, and a before-navigate handler that records the address and returns `answer`.
struct BrowserFixture : testing::Test {
    FakeServices services;
    PaneHost host{400, 300};
    TempFolder folder{"browser_pane_test"};
    // Members are initialised in declaration order, so `host.window` already exists when the pane
    // is created inside it.
    HWND pane = rt::CreateBrowserPane(host.window, 0, 0, 360, 292, 1);
    std::vector<std::string> seen;  // the address read during each before-navigate
    // The value the handler returns. True lets the navigation go ahead; a test sets it to false to
    // cancel every later navigation.
    bool answer = true;

    void SetUp() override {
        // The handler is given no address, so it reads the pane's address during the event. Each
        // test therefore also checks that the target address can already be read before the
        // navigation is kept or cancelled.
        rt::SetBeforeNavigateHandler(pane, [this] {
            seen.push_back(rt::BrowserAddress(pane));
            return answer;
        });
    }

    std::string writePage(const std::string& name, const std::string& body) {
        std::string path = folder.file(name);
        // Bodies go through ComposeMemoPage, so the written file is a whole memo page; the first
        // test shows it carries a style block whose text must not be laid out.
        rt::WriteFileBytes(path, ComposeMemoPage(body));
        return path;
    }

    std::string pageText() const {
        // The laid-out text is converted with html::ToGbk before searching, so it is compared in
        // the same encoding as this file's narrow literals.
        const html::Layout& layout = html::ViewOf(pane)->layout();
        return html::ToGbk(layout.text);
    }

    rt::PaneLink link(size_t index) const {
        std::vector<rt::PaneLink> links = rt::BrowserLinks(pane);
        // Throwing here, instead of indexing past the end, turns a missing link into a failed test
        // rather than undefined behaviour.
        if (index >= links.size()) throw std::runtime_error("no such link");
        return links[index];
    }
};

}  // namespace

TEST_F(BrowserFixture, FirstNavigationRaisesTheEventWithTheAddressReadable) {
    // A file name with Chinese characters and digits checks that non-ASCII paths reach the event
    // unchanged.
    std::string page = writePage("会议2014年3月5日.htm", "<h1>会议</h1>三点开会");
    rt::SetBrowserAddress(pane, page);
    EXPECT_EQ(seen, std::vector<std::string>{page});
    EXPECT_EQ(rt::BrowserAddress(pane), page);
    EXPECT_NE(pageText().find("三点开会"), std::string::npos);
    EXPECT_EQ(pageText().find("font-size"), std::string::npos);  // the style block is not text
}

// With `answer` false, the second navigation still raises the event with the new address. The pane
// then restores the first address and keeps the first page's text.
TEST_F(BrowserFixture, FalseCancelsAndKeepsThePreviousPage) {
    std::string first = writePage("a.htm", "第一页");
    std::string second = writePage("b.htm", "第二页");
    rt::SetBrowserAddress(pane, first);
    answer = false;
    rt::SetBrowserAddress(pane, second);
    EXPECT_EQ(seen, (std::vector<std::string>{first, second}));
    EXPECT_EQ(rt::BrowserAddress(pane), first);
    EXPECT_NE(pageText().find("第一页"), std::string::npos);
}

// No page has been shown before, so cancelling leaves both the address and the text empty.
TEST_F(BrowserFixture, CancelledFirstNavigationLeavesThePaneBlank) {
    answer = false;
    rt::SetBrowserAddress(pane, writePage("a.htm", "第一页"));
    EXPECT_EQ(rt::BrowserAddress(pane), "");
    EXPECT_EQ(pageText(), "");
}

// The relative "b.htm" is resolved against the folder of a.htm, giving exactly `next`. Afterwards
// Tab moves focus to the only link of b.htm and Return follows it, so keyboard activation raises
// the same event.
TEST_F(BrowserFixture, LinksRaiseTheEventWithTheResolvedAddress) {
    std::string start = writePage("a.htm", "<a href=\"b.htm\">下一页</a> <a href=\"http://h.cn/x\">网站</a>");
    std::string next = writePage("b.htm", "第二页<a href=\"a.htm\">返回</a>");
    rt::SetBrowserAddress(pane, start);
    ClickLink(pane, link(0));
    EXPECT_EQ(seen, (std::vector<std::string>{start, next}));
    EXPECT_EQ(rt::BrowserAddress(pane), next);
    EXPECT_NE(pageText().find("第二页"), std::string::npos);
    SetFocus(pane);
    PressKey(pane, VK_TAB);
    PressKey(pane, VK_RETURN);
    EXPECT_EQ(seen.back(), start);
    EXPECT_EQ(rt::BrowserAddress(pane), start);
}

// The memo viewer's own handler: http:// goes to the system browser and the page stays;
// anything else, https:// and an upper-case HTTP:// among them, loads inside.
TEST_F(BrowserFixture, TheViewerSendsHttpLinksToTheShell) {
    // The viewer's pane is found by its control name and is driven through the viewer's own
    // handler, not the fixture's.
    HWND viewer = LoadViewerWindow(nullptr);
    ASSERT_TRUE(viewer);
    HWND inViewer = rt::FindControl(viewer, "超文本浏览框1");
    services.pages["https://h.cn/s"] = "安全网页";
    services.pages["HTTP://h.cn/u"] = "大写网页";
    std::string next = writePage("b.htm", "第二页");
    std::string start = writePage(
        "a.htm", "<a href=\"http://h.cn/x\">网站</a> <a href=\"https://h.cn/s\">安全</a> <a href=\"HTTP://h.cn/u\">大写</a> "
                 "<a href=\"b.htm\">下一页</a>");
    rt::SetBrowserAddress(inViewer, start);
    EXPECT_EQ(rt::BrowserAddress(inViewer), start) << "the page itself is not a web link";
    ASSERT_EQ(rt::BrowserLinks(inViewer).size(), 4u);
    ClickLink(inViewer, rt::BrowserLinks(inViewer)[0]);
    EXPECT_EQ(services.shellOpens, std::vector<std::string>{"http://h.cn/x"});
    EXPECT_EQ(rt::BrowserAddress(inViewer), start);
    EXPECT_EQ(rt::BrowserLinks(inViewer).size(), 4u) << "the memo page is still shown";
    // Before each click the start page is loaded again, so each of the https, upper-case HTTP and
    // relative links is followed from the memo page and must change the address.
    for (size_t link : {1, 2, 3}) {
        rt::SetBrowserAddress(inViewer, start);
        std::string target = rt::BrowserLinks(inViewer)[link].href;
        ClickLink(inViewer, rt::BrowserLinks(inViewer)[link]);
        EXPECT_NE(rt::BrowserAddress(inViewer), start) << target;
    }
    // Link 3 is "b.htm", the last one clicked, so the pane ends on `next`. The shell count of one
    // shows that only the lower-case http link left the pane.
    EXPECT_EQ(rt::BrowserAddress(inViewer), next);
    EXPECT_EQ(services.shellOpens.size(), 1u);
    DestroyWindow(viewer);
}

TEST_F(BrowserFixture, WebPagesComeThroughTheHttpRead) {
    services.pages["https://h.cn/app/index.htm"] = "<p>网页正文</p><a href=\"more.htm\">更多</a>";
    services.pages["https://h.cn/app/more.htm"] = "<p>更多内容</p>";
    rt::SetBrowserAddress(pane, "https://h.cn/app/index.htm");
    EXPECT_NE(pageText().find("网页正文"), std::string::npos);
    ClickLink(pane, link(0));
    EXPECT_EQ(seen.back(), "https://h.cn/app/more.htm");
    EXPECT_NE(pageText().find("更多内容"), std::string::npos);
}

TEST_F(BrowserFixture, Utf8WebPagesShowToo) {
    // The body is UTF-8 declared by its meta tag. Finding the text again after ToGbk shows the
    // pane decodes the page by that charset.
    services.pages["http://h.cn/u.htm"] = "<meta charset=\"UTF-8\"><p>\xE4\xB8\xAD\xE6\x96\x87</p>";  // 中文
    rt::SetBrowserAddress(pane, "http://h.cn/u.htm");
    EXPECT_NE(pageText().find("中文"), std::string::npos);
}

TEST_F(BrowserFixture, UnreadableAddressesShowAShortPage) {
    std::string missing = folder.file("不存在.htm");
    // An unreadable file still becomes the current address. The pane shows a short page naming the
    // path, with a title drawn in orange RGB(0xFF, 0x99, 0); more than 20 such pixels count as
    // that title.
    rt::SetBrowserAddress(pane, missing);
    EXPECT_EQ(rt::BrowserAddress(pane), missing);
    EXPECT_NE(pageText().find("找不到该文件"), std::string::npos);
    EXPECT_NE(pageText().find(missing), std::string::npos);
    Capture capture = CaptureWindow(pane);
    EXPECT_GT(capture.count({0, 0, capture.width, capture.height}, RGB(0xFF, 0x99, 0)), 20);  // the orange title
    // This address is not among the fake pages, so the read fails and a different message is
    // shown.
    rt::SetBrowserAddress(pane, "http://h.cn/none");
    EXPECT_NE(pageText().find("无法读取该网页"), std::string::npos);
    // A memo may link to a film: a file larger than any page is not read.
    std::string film = folder.file("电影.mp4");
    // One byte more than rt::kHttpSizeLimit is the smallest size over the limit. The file is
    // refused as too large, yet its address is kept.
    ASSERT_TRUE(rt::WriteFileBytes(film, std::string(rt::kHttpSizeLimit + 1, '<')));
    rt::SetBrowserAddress(pane, film);
    EXPECT_EQ(rt::BrowserAddress(pane), film);
    EXPECT_NE(pageText().find("文件太大"), std::string::npos);
}

TEST_F(BrowserFixture, OtherSchemesGoToTheShellAndInPageAnchorsScroll) {
    std::string body = "<a href=\"mailto:a@b.cn\">信</a> <a href=\"#end\">末尾</a> <a href=\"javascript:x()\">脚本</a>";
    // Sixty paragraphs make the page taller than the pane, so the "#end" anchor has somewhere to
    // scroll.
    for (int i = 0; i < 60; ++i) body += "<p>段落</p>";
    body += "<a name=\"end\">末尾</a>";
    std::string start = writePage("a.htm", body);
    rt::SetBrowserAddress(pane, start);
    ClickLink(pane, link(0));
    EXPECT_EQ(services.shellOpens, std::vector<std::string>{"mailto:a@b.cn"});
    EXPECT_EQ(rt::BrowserAddress(pane), start);
    ClickLink(pane, link(2));
    // The mailto click did raise the event, bringing the count to two, before the link went to the
    // shell. The javascript: link and the in-page anchor add none.
    EXPECT_EQ(seen.size(), 2u);  // javascript: leads nowhere, not even to the event
    ClickLink(pane, link(1));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(ScrollPosition(pane), 0);
}

TEST_F(BrowserFixture, HandlerMayNavigateElsewhereOrCloseThePane) {
    std::string first = writePage("a.htm", "第一页");
    std::string second = writePage("b.htm", "第二页");
    // The handler starts a second navigation from inside the event for `first`. The nested
    // navigation wins, and both addresses are recorded in order.
    rt::SetBeforeNavigateHandler(pane, [&] {
        seen.push_back(rt::BrowserAddress(pane));
        if (rt::BrowserAddress(pane) == first) rt::SetBrowserAddress(pane, second);
        return true;
    });
    rt::SetBrowserAddress(pane, first);
    EXPECT_EQ(seen, (std::vector<std::string>{first, second}));
    EXPECT_EQ(rt::BrowserAddress(pane), second);
    EXPECT_NE(pageText().find("第二页"), std::string::npos);
    // The pane is destroyed inside its own event. Returning true afterwards must leave it
    // destroyed.
    rt::SetBeforeNavigateHandler(pane, [&] {
        DestroyWindow(pane);
        return true;
    });
    rt::SetBrowserAddress(pane, first);
    EXPECT_FALSE(IsWindow(pane));
}

TEST_F(BrowserFixture, LongMemoPageScrollsAndIsReleasedOnDestroy) {
    std::string body;
    // Two hundred paragraphs overflow the 292-pixel pane. A negative wheel delta of three notches
    // then scrolls down from the top.
    for (int i = 0; i < 200; ++i) body += "<p>第" + std::to_string(i) + "段 <b>粗体</b> <i>斜体</i></p>";
    rt::SetBrowserAddress(pane, writePage("long.htm", body));
    ASSERT_TRUE(HasScrollBar(pane));
    Wheel(pane, -3 * WHEEL_DELTA);
    EXPECT_GT(ScrollPosition(pane), 0);
    std::vector<HGDIOBJ> held = html::ViewOf(pane)->gdiObjects();
    EXPECT_GE(held.size(), 4u);
    DestroyWindow(pane);
    // GetObjectType returns 0 for a handle that no longer names a GDI object. So every object the
    // view held before DestroyWindow was released with the window.
    for (HGDIOBJ object : held) EXPECT_EQ(GetObjectType(object), 0u);
}

// A page may be anyone's: no link of it starts a program through the shell, and a page
// from the web reaches no file of this computer or of a network share. Mail is handed on.
TEST_F(BrowserFixture, LinksStartNoProgramAndWebPagesOpenNoFiles) {
    // Each scheme here, ftp among them, must leave the page in place. Only the mailto link reaches
    // the shell's list of opens.
    const char* programs[] = {"ms-msdt:/id PCWDiagnostic", "search-ms:query=x&crumb=location:\\\\h.cn\\s",
                              "shell:startup", "calculator:", "ftp://h.cn/x.exe", "mailto:a@b.cn"};
    std::string body;
    for (const char* href : programs) body += std::string("<a href=\"") + href + "\">链接</a> ";
    std::string start = writePage("a.htm", body);
    rt::SetBrowserAddress(pane, start);
    for (size_t i = 0; i < std::size(programs); ++i) {
        ClickLink(pane, link(i));
        EXPECT_EQ(rt::BrowserAddress(pane), start) << programs[i];
    }
    EXPECT_EQ(services.shellOpens, std::vector<std::string>{"mailto:a@b.cn"});

    std::string local = writePage("local.htm", "本地秘密");
    const std::string web = "http://h.cn/app/p.htm";
    // Local file links in either case, and a file link to a network host, placed on a web page.
    // None of them may raise the event, load, or bring the local page's text into view.
    const std::string files[] = {"file:///" + local, "FILE:///" + local, "file://h.cn/share/x.htm"};
    body = "网页正文";
    for (const std::string& href : files) body += "<a href=\"" + href + "\">文件</a> ";
    services.pages[web] = body + "<a href=\"/app/q.htm\">下一页</a>";
    services.pages["http://h.cn/app/q.htm"] = "第二个网页";
    rt::SetBrowserAddress(pane, web);
    size_t events = seen.size();
    for (size_t i = 0; i < std::size(files); ++i) {
        ClickLink(pane, link(i));
        EXPECT_EQ(rt::BrowserAddress(pane), web) << files[i];
    }
    EXPECT_EQ(seen.size(), events);
    EXPECT_EQ(pageText().find("本地秘密"), std::string::npos);
    ClickLink(pane, link(std::size(files)));
    EXPECT_EQ(rt::BrowserAddress(pane), "http://h.cn/app/q.htm");
    EXPECT_EQ(services.shellOpens.size(), 1u);
}
