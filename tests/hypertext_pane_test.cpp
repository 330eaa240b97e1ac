// The hypertext pane as a window: clicks, hover, keyboard focus, the wheel, the shell
// open of web links, and the GDI objects it holds.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <set>

#include "app/memo_store.h"
#include "app/today_page.h"
#include "runtime/html/view.h"
#include "runtime/hypertext_pane.h"
#include "support/desktop.h"
#include "support/fake_services.h"
#include "support/html_test_support.h"
#include "support/pane_host.h"

namespace {

// The green of the upper pane's links, counted in captures to find underlines.
const COLORREF kGreen = RGB(0, 0x80, 0);

// Each test gets fake services, a host window for the panes, and the event texts raised by link
// clicks in the order they came.
struct PaneFixture : testing::Test {
    FakeServices services;
    PaneHost host;
    std::vector<std::string> events;

    // Makes a pane at the designed size, fills it with the design's markup and sheet, and records
    // each clicked link's event text in events.
    HWND makePane(const char* designed, int x = 0, int y = 0) {
        const rt::ControlDesign& design = DesignedPane(designed);
        HWND pane = rt::CreateHypertextPane(host.window, x, y, design.width, design.height, 1);
        rt::SetHypertextContent(pane, design.text, design.styleSheet);
        rt::SetLinkClickedHandler(pane, [this](const std::string& text) { events.push_back(text); });
        return pane;
    }

    // Replaces the upper pane's page with the today page for the given number of memos, keeping
    // its sheet; that page has two fixed links plus one per memo, so 10 memos give 12 links and
    // none give 2.
    HWND todayPane(int memos) {
        HWND pane = makePane("简单超文本框1");
        std::vector<MemoRecord> today;
        for (int i = 1; i <= memos; ++i) today.push_back({"备忘" + std::to_string(i), "每天", "x.htm"});
        rt::SetHypertextMarkup(pane, ComposeTodayPage(today));
        return pane;
    }
};

// The event texts of the links in order, so whole lists can be compared at once.
std::vector<std::string> EventTexts(const std::vector<rt::PaneLink>& links) {
    std::vector<std::string> texts;
    for (const rt::PaneLink& link : links) texts.push_back(link.eventText);
    return texts;
}

// A rectangle with no area; zero width or zero height both count.
bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

TEST_F(PaneFixture, KeepsWhatItWasGiven) {
    HWND pane = makePane("简单超文本框1");
    // The pane hands back the very markup and sheet it was given.
    EXPECT_EQ(rt::HypertextMarkup(pane), DesignedPane("简单超文本框1").text);
    EXPECT_EQ(rt::HypertextStyleSheet(pane), DesignedPane("简单超文本框1").styleSheet);
    // Setting only the markup keeps the earlier style sheet.
    rt::SetHypertextMarkup(pane, "<a event=x>x</a>");
    EXPECT_EQ(rt::HypertextMarkup(pane), "<a event=x>x</a>");
    EXPECT_EQ(rt::HypertextStyleSheet(pane), DesignedPane("简单超文本框1").styleSheet);
    char name[64];
    GetClassNameA(pane, name, sizeof name);
    EXPECT_STREQ(name, rt::kHypertextPaneClass);
    // WS_TABSTOP lets the dialog manager tab into the pane.
    EXPECT_TRUE(GetWindowLongA(pane, GWL_STYLE) & WS_TABSTOP);
    // Calls on a window that is no pane do nothing.
    rt::SetHypertextMarkup(host.window, "x");
    EXPECT_EQ(rt::HypertextMarkup(host.window), "");
    // A null window gives no links.
    EXPECT_TRUE(rt::HypertextLinks(nullptr).empty());
}

TEST_F(PaneFixture, ClickOnEachLinkRaisesItsEventText) {
    HWND upper = makePane("简单超文本框1");
    HWND lower = makePane("简单超文本框2", 0, 330);
    std::vector<rt::PaneLink> links = rt::HypertextLinks(upper);
    ASSERT_EQ(EventTexts(links), (std::vector<std::string>{"添加备忘", "所有备忘"}));
    for (const rt::PaneLink& link : links) {
        ASSERT_FALSE(IsEmpty(link.box));
        ClickLink(upper, link);
    }
    std::vector<rt::PaneLink> commands = rt::HypertextLinks(lower);
    ASSERT_EQ(EventTexts(commands), (std::vector<std::string>{"设置", "插件", "工具", "关于", "官网"}));
    for (const rt::PaneLink& link : commands) ClickLink(lower, link);
    // Clicks in both panes land in one list, in the order they were made.
    EXPECT_EQ(events, (std::vector<std::string>{"添加备忘", "所有备忘", "设置", "插件", "工具", "关于", "官网"}));
}

TEST_F(PaneFixture, ClicksBesideLinksOrDraggedOffThemRaiseNothing) {
    HWND pane = makePane("简单超文本框1");
    std::vector<rt::PaneLink> links = rt::HypertextLinks(pane);
    Click(pane, {5, 5});                                          // the heading
    // Three pixels left of the first link, at its middle height.
    Click(pane, {links[0].box.left - 3, CentreOf(links[0].box).y});  // just left of the link
    POINT first = CentreOf(links[0].box), second = CentreOf(links[1].box);
    // A press on the first link and a release on the second: a click counts only when both land on
    // the same link.
    SendMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.x, first.y));
    SendMessageA(pane, WM_LBUTTONUP, 0, MAKELPARAM(second.x, second.y));
    EXPECT_TRUE(events.empty());
}

TEST_F(PaneFixture, DoubleClickRaisesTheEventOnce) {
    HWND pane = makePane("简单超文本框1");
    POINT at = CentreOf(rt::HypertextLinks(pane)[0].box);
    LPARAM where = MAKELPARAM(at.x, at.y);
    // The double-click message between the two releases must not raise a second event.
    SendMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageA(pane, WM_LBUTTONUP, 0, where);
    SendMessageA(pane, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    SendMessageA(pane, WM_LBUTTONUP, 0, where);
    EXPECT_EQ(events, std::vector<std::string>{"添加备忘"});
}

TEST_F(PaneFixture, WebLinkIsOpenedWithTheShellAfterTheEvent) {
    HWND pane = makePane("简单超文本框2");
    // The last command link is the web address.
    rt::PaneLink site = rt::HypertextLinks(pane).back();
    // 99 marks that the handler never ran.
    size_t shellOpensDuringEvent = 99;
    rt::SetLinkClickedHandler(pane, [&](const std::string& text) {
        events.push_back(text);
        shellOpensDuringEvent = services.shellOpens.size();
    });
    ClickLink(pane, site);
    EXPECT_EQ(events, std::vector<std::string>{"官网"});
    // The shell open comes after the handler returns, so none had happened while the event ran.
    EXPECT_EQ(shellOpensDuringEvent, 0u);
    EXPECT_EQ(services.shellOpens, std::vector<std::string>{site.href});
    // Other links and other addresses are not the shell's business.
    ClickLink(pane, rt::HypertextLinks(pane)[0]);
    // A relative page, an upper-case HTTPS address and a mailto address: only the web address goes
    // to the shell, whatever the case of its scheme.
    rt::SetHypertextMarkup(pane, "<a href=\"memo.htm\">a</a> <a href=\"HTTPS://x/\">b</a> <a href=\"mailto:x\">c</a>");
    for (const rt::PaneLink& link : rt::HypertextLinks(pane)) ClickLink(pane, link);
    EXPECT_EQ(services.shellOpens, (std::vector<std::string>{site.href, "HTTPS://x/"}));
    // The two events are 官网 and 设置 from the first command link.
    EXPECT_EQ(events.size(), 2u);  // anchors without an event attribute raise none
}

TEST_F(PaneFixture, HoverUnderlinesTheLinkAndShowsTheHand) {
    HWND pane = makePane("简单超文本框1");
    rt::PaneLink link = rt::HypertextLinks(pane)[0];
    // The underline is drawn in the lower half of the link box, so green is counted there.
    RECT lowerHalf{link.box.left, CentreOf(link.box).y, link.box.right, link.box.bottom};
    Capture before = CaptureWindow(pane);
    POINT at = CentreOf(link.box);
    SendMessageA(pane, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    Capture hovered = CaptureWindow(pane);
    // Hovering must add more green pixels there than half the link's width.
    EXPECT_GT(hovered.count(lowerHalf, kGreen), before.count(lowerHalf, kGreen) + (link.box.right - link.box.left) / 2);
    EXPECT_EQ(before.count(link.box, kGreen) > 0, true);

    POINT screen = at;
    ClientToScreen(pane, &screen);
    SetCursorPos(screen.x, screen.y);
    // Over a link WM_SETCURSOR sets the hand and returns TRUE; 200 pixels below, away from the
    // link, it returns FALSE and leaves the cursor alone.
    EXPECT_TRUE(SendMessageA(pane, WM_SETCURSOR, reinterpret_cast<WPARAM>(pane), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    SetCursorPos(screen.x, screen.y + 200);
    EXPECT_FALSE(SendMessageA(pane, WM_SETCURSOR, reinterpret_cast<WPARAM>(pane), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    ParkCursor();

    SendMessageA(pane, WM_MOUSELEAVE, 0, 0);
    // Mouse leave must undo the hover down to the last pixel.
    EXPECT_EQ(CaptureWindow(pane).pixels, before.pixels);
}

// Messages the pane gets while the message loop runs for a while.
int PaneMessagesFor(HWND pane, DWORD milliseconds) {
    // Pumps every message of the thread for the given time and counts those addressed to the pane;
    // between rounds it waits up to 10 ms or until input comes.
    int count = 0;
    for (const DWORD end = GetTickCount() + milliseconds; GetTickCount() < end;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            count += message.hwnd == pane;
            DispatchMessageA(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return count;
}

// With the mouse resting on the pane beside its links the idle pane is never woken up;
// from a link the real mouse leaving the pane still takes the hover away.
TEST_F(PaneFixture, AMouseRestingBesideTheLinksWakesNothingAndLeavingALinkIsSeen) {
    HWND pane = makePane("简单超文本框1");
    const Capture before = CaptureWindow(pane);
    const rt::PaneLink link = rt::HypertextLinks(pane)[0];
    auto cursorTo = [&](POINT at) {
        ClientToScreen(pane, &at);
        SetCursorPos(at.x, at.y);
        PaneMessagesFor(pane, 300);
    };
    RECT client{};
    GetClientRect(pane, &client);
    // Halfway across and five pixels above the bottom, clear of the links; cursorTo already pumps
    // 300 ms, so the move is handled before the count starts.
    cursorTo({client.right / 2, client.bottom - 5});
    // A whole second with no message to the pane: nothing polls or repeats while the mouse rests.
    EXPECT_EQ(PaneMessagesFor(pane, 1000), 0);

    cursorTo(CentreOf(link.box));
    EXPECT_NE(CaptureWindow(pane).pixels, before.pixels) << "the link is hovered";
    // Outside the pane, the real mouse leaving must clear the hover, not a sent WM_MOUSELEAVE.
    cursorTo({client.right + 50, client.bottom + 50});
    EXPECT_EQ(CaptureWindow(pane).pixels, before.pixels);
    ParkCursor();
}

TEST_F(PaneFixture, TabMovesBetweenLinksAndEnterActivates) {
    HWND pane = makePane("简单超文本框1");
    SetFocus(pane);
    Capture unfocused = CaptureWindow(pane);
    // Enter before any Tab finds no focused link and raises nothing.
    PressKey(pane, VK_RETURN);  // nothing has the focus yet
    EXPECT_TRUE(events.empty());
    PressKey(pane, VK_TAB);
    EXPECT_NE(CaptureWindow(pane).pixels, unfocused.pixels);  // the focus rectangle shows
    PressKey(pane, VK_RETURN);
    PressKey(pane, VK_TAB);
    PressKey(pane, VK_RETURN);
    {
        ShiftHeld shift;
        PressKey(pane, VK_TAB);
    }
    PressKey(pane, VK_RETURN);
    // Enter on the first link, the second, then the first again.
    EXPECT_EQ(events, (std::vector<std::string>{"添加备忘", "所有备忘", "添加备忘"}));
}

TEST_F(PaneFixture, TabAndEnterThroughTheDialogManager) {
    HWND upper = makePane("简单超文本框1");
    HWND lower = makePane("简单超文本框2", 0, 330);
    SetFocus(upper);
    // Sends a key the way a dialog loop would: IsDialogMessageA first, and only if it declines,
    // translate and dispatch to the focus.
    auto press = [&](WPARAM key) {
        HWND target = GetFocus();
        MSG msg{target, WM_KEYDOWN, key, 1, 0, {0, 0}};
        if (!IsDialogMessageA(host.window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    };
    press(VK_TAB);  // first link of the upper pane
    press(VK_TAB);  // second link
    press(VK_RETURN);
    // Enter activates the second link without moving the focus.
    EXPECT_EQ(GetFocus(), upper);
    // At the last link the pane claims Tab neither in general nor for this very message, so the
    // dialog manager moves the focus on.
    EXPECT_EQ(SendMessageA(upper, WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, 0);
    MSG tab{upper, WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
    EXPECT_EQ(SendMessageA(upper, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) & DLGC_WANTTAB, 0);
    press(VK_TAB);  // past the last link: on to the lower pane
    EXPECT_EQ(GetFocus(), lower);
    // The first Tab in the lower pane reaches its first link, 设置.
    press(VK_TAB);
    press(VK_RETURN);
    EXPECT_EQ(events, (std::vector<std::string>{"所有备忘", "设置"}));
}

TEST_F(PaneFixture, LongPageScrollsWithTheWheelAndStaysClickable) {
    HWND pane = todayPane(10);
    // Ten memos are taller than the pane, so it shows a vertical bar.
    ASSERT_TRUE(HasScrollBar(pane));
    std::vector<rt::PaneLink> links = rt::HypertextLinks(pane);
    ASSERT_EQ(links.size(), 12u);
    EXPECT_GT(links.back().box.bottom, 319);  // the tenth memo is below the pane
    // A negative delta scrolls down.
    Wheel(pane, -WHEEL_DELTA);
    int position = ScrollPosition(pane);
    EXPECT_GT(position, 0);
    std::vector<rt::PaneLink> scrolled = rt::HypertextLinks(pane);
    // Link boxes are in client coordinates, so after scrolling every box moves up by exactly the
    // scroll position.
    EXPECT_EQ(scrolled.back().box.top, links.back().box.top - position);
    // Twenty more notches go past the end; the position stops there with the last link wholly
    // inside.
    for (int i = 0; i < 20; ++i) Wheel(pane, -WHEEL_DELTA);
    scrolled = rt::HypertextLinks(pane);
    RECT client;
    GetClientRect(pane, &client);
    EXPECT_LE(scrolled.back().box.bottom, client.bottom);
    // The scrolled box is still where a click finds that link.
    ClickLink(pane, scrolled.back());
    EXPECT_EQ(events, std::vector<std::string>{"今日备忘-10"});
    // Forty notches up return to the very top and no further.
    Wheel(pane, 40 * WHEEL_DELTA);
    EXPECT_EQ(ScrollPosition(pane), 0);
    // The laid-out width leaves room for the bar.
    for (const rt::PaneLink& link : rt::HypertextLinks(pane)) EXPECT_LE(link.box.right, client.right);
}

TEST_F(PaneFixture, ShortPageHasNoScrollBarAndIgnoresTheWheel) {
    HWND pane = todayPane(0);
    EXPECT_FALSE(HasScrollBar(pane));
    Wheel(pane, -WHEEL_DELTA);
    // A fresh pane that got no wheel is the measure, showing the short page did not move.
    EXPECT_EQ(rt::HypertextLinks(pane)[0].box.top, rt::HypertextLinks(todayPane(0))[0].box.top);
    HWND longer = todayPane(10);
    // A long page replaced by a short one loses its bar.
    rt::SetHypertextMarkup(longer, ComposeTodayPage({}));
    EXPECT_FALSE(HasScrollBar(longer));
}

TEST_F(PaneFixture, TabScrollsTheFocusedLinkIntoView) {
    HWND pane = todayPane(10);
    SetFocus(pane);
    // Twelve Tabs reach the twelfth link, the last memo, and bring it into view.
    for (int i = 0; i < 12; ++i) PressKey(pane, VK_TAB);
    EXPECT_GT(ScrollPosition(pane), 0);
    PressKey(pane, VK_RETURN);
    EXPECT_EQ(events, std::vector<std::string>{"今日备忘-10"});
}

TEST_F(PaneFixture, HandlerMayReplaceThePageOrCloseThePane) {
    HWND pane = todayPane(3);
    // The handler replaces the page while its click is still being handled; the pane must carry on
    // with the new page.
    rt::SetLinkClickedHandler(pane, [&](const std::string& text) {
        events.push_back(text);
        rt::SetHypertextMarkup(pane, ComposeTodayPage({}));
    });
    // Link 2 is the first memo, after the two fixed links.
    ClickLink(pane, rt::HypertextLinks(pane)[2]);
    EXPECT_EQ(rt::HypertextLinks(pane).size(), 2u);
    rt::SetLinkClickedHandler(pane, [&](const std::string& text) {
        events.push_back(text);
        // The handler destroys the pane from within Enter, and the pane must not use itself after
        // the handler returns.
        DestroyWindow(pane);
    });
    SetFocus(pane);
    PressKey(pane, VK_TAB);
    PressKey(pane, VK_RETURN);
    EXPECT_FALSE(IsWindow(pane));
    EXPECT_EQ(events, (std::vector<std::string>{"今日备忘-1", "添加备忘"}));
}

TEST_F(PaneFixture, SqueezedToNothingWhileHoveredAndFocusedAndBackAgain) {
    HWND pane = makePane("简单超文本框1");
    rt::PaneLink link = rt::HypertextLinks(pane)[0];
    Capture before = CaptureWindow(pane);
    SetFocus(pane);
    PressKey(pane, VK_TAB);
    POINT at = CentreOf(link.box);
    SendMessageA(pane, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    // Zero width while hovered and focused: the links vanish or keep only empty boxes.
    MoveWindow(pane, 0, 0, 0, 319, TRUE);
    EXPECT_TRUE(rt::HypertextLinks(pane).empty() || IsRectEmpty(&rt::HypertextLinks(pane)[0].box));
    SendMessageA(pane, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    SendMessageA(pane, WM_MOUSELEAVE, 0, 0);
    // With nothing shown, Enter raises nothing and Tab finds no link.
    PressKey(pane, VK_RETURN);
    PressKey(pane, VK_TAB);
    EXPECT_TRUE(events.empty());
    // Back at the designed size, and with the focus taken away, the page must look as it first
    // did.
    MoveWindow(pane, 0, 0, 276, 319, TRUE);
    SetFocus(host.window);
    EXPECT_EQ(CaptureWindow(pane).pixels, before.pixels);  // no hover style left behind
    ClickLink(pane, link);
    EXPECT_EQ(events, std::vector<std::string>{"添加备忘"});
}

TEST_F(PaneFixture, MalformedMarkupShowsWhatItCan) {
    HWND pane = makePane("简单超文本框1");
    auto shown = [&] {
        Capture capture = CaptureWindow(pane);
        // Something other than white was drawn: fewer white pixels than the capture holds.
        return capture.count({0, 0, capture.width, capture.height}, RGB(255, 255, 255)) < capture.width * capture.height;
    };
    // Broken nesting, stray brackets, empty and out-of-range entities, and a final anchor cut off;
    // only the ok anchor is a link.
    rt::SetHypertextMarkup(pane, "<b>bold<i>x</b>text<<<>>&&#;&#99999999; </p><a event=ok>ok</a> <a");
    EXPECT_TRUE(shown());
    ASSERT_EQ(rt::HypertextLinks(pane).size(), 1u);
    ClickLink(pane, rt::HypertextLinks(pane)[0]);
    EXPECT_EQ(events, std::vector<std::string>{"ok"});
    // An unterminated quote turns the rest into text: no link, but not a blank pane.
    rt::SetHypertextMarkup(pane, "<a event=\"e>text <a event=ok>ok</a>");
    EXPECT_TRUE(shown());
    EXPECT_TRUE(rt::HypertextLinks(pane).empty());
}

TEST_F(PaneFixture, ReleasesEveryGdiObjectItMade) {
    std::set<HGDIOBJ> seen;
    HWND pane = makePane("简单超文本框1");
    auto note = [&] {
        // Every GDI object the view holds at this moment.
        for (HGDIOBJ object : html::ViewOf(pane)->gdiObjects()) seen.insert(object);
    };
    note();
    for (int round = 0; round < 5; ++round) {
        // Each round resizes, paints, sets a page with bold and italic text and hovers a link, so
        // fonts, buffers and bitmaps are made anew.
        MoveWindow(pane, 0, 0, 200 + round * 20, 150 + round * 40, TRUE);
        UpdateWindow(pane);
        note();
        rt::SetHypertextMarkup(pane, ComposeTodayPage({{"<b>粗</b>", "每天", "x"}, {"<i>斜</i>", "每天", "x"}}));
        POINT at = CentreOf(rt::HypertextLinks(pane)[0].box);
        SendMessageA(pane, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        CaptureWindow(pane);
        note();
    }
    std::vector<HGDIOBJ> held = html::ViewOf(pane)->gdiObjects();
    EXPECT_LE(held.size(), 12u);  // a DC for measuring, the buffer's DC and bitmap, one font per look
    for (HGDIOBJ object : seen) {
        bool stillHeld = std::find(held.begin(), held.end(), object) != held.end();
        // An object is alive exactly when the view still holds it; GetObjectType gives 0 for a
        // deleted handle.
        EXPECT_EQ(GetObjectType(object) != 0, stillHeld) << object;
    }
    DestroyWindow(pane);
    // Destroying the pane deletes everything it ever held.
    for (HGDIOBJ object : seen) EXPECT_EQ(GetObjectType(object), 0u) << object;
}

// The bar is updated only when what it shows changes, so every change must reach it.
TEST_F(PaneFixture, ScrollBarFollowsEveryPageSet) {
    HWND pane = todayPane(10);
    auto expectBarFitsPage = [&](const char* when) {
        // SIF_ALL asks for range, page and position at once.
        SCROLLINFO info{sizeof info, SIF_ALL};
        ASSERT_TRUE(GetScrollInfo(pane, SB_VERT, &info)) << when;
        RECT client;
        GetClientRect(pane, &client);
        EXPECT_EQ(info.nMin, 0) << when;
        // The range runs from 0 to the layout height minus one, the page is the client height, and
        // the position is the view's scroll.
        EXPECT_EQ(info.nMax, html::ViewOf(pane)->layout().height - 1) << when;
        EXPECT_EQ(info.nPage, static_cast<UINT>(client.bottom)) << when;
        EXPECT_EQ(info.nPos, html::ViewOf(pane)->scrollY()) << when;
    };
    expectBarFitsPage("first page");
    for (int i = 0; i < 3; ++i) Wheel(pane, -WHEEL_DELTA);
    ASSERT_GT(ScrollPosition(pane), 0);
    // The same markup set again still counts as a new page: the scroll returns to 0 and the bar
    // must follow though the text has not changed.
    rt::SetHypertextMarkup(pane, rt::HypertextMarkup(pane));  // the same page again starts at its top
    EXPECT_EQ(ScrollPosition(pane), 0);
    expectBarFitsPage("same page again");
    std::string longer = rt::HypertextMarkup(pane);
    for (int i = 0; i < 5; ++i) longer += "<p>更多</p>";
    rt::SetHypertextMarkup(pane, longer);
    expectBarFitsPage("longer page");
    rt::SetHypertextMarkup(pane, ComposeTodayPage({}));
    EXPECT_FALSE(HasScrollBar(pane));
    rt::SetHypertextMarkup(pane, longer);
    ASSERT_TRUE(HasScrollBar(pane));
    expectBarFitsPage("long page after a short one");
    // A resize changes the page size the bar shows.
    MoveWindow(pane, 0, 0, 276, 200, TRUE);
    expectBarFitsPage("lower pane");
}

namespace {

// One context-menu event: the link's event text and the point it was given.
struct ContextMenuEvent {
    std::string eventText;
    POINT at;
};

// Counts what reaches the pane's parent: a context menu the pane does not take goes
// there, as it always did.
LRESULT CALLBACK CountParentMenus(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR count) {
    if (message == WM_CONTEXTMENU) ++*reinterpret_cast<int*>(count);
    return DefSubclassProc(window, message, wParam, lParam);
}

struct ContextMenuFixture : PaneFixture {
    std::vector<ContextMenuEvent> menus;
    int parentMenus = 0;

    // Sets the markup, records menu events, and subclasses the host to count menus reaching it; a
    // second call with id 1 only updates the subclass's data.
    HWND menuPane(const std::string& markup) {
        HWND pane = makePane("简单超文本框1");
        rt::SetHypertextMarkup(pane, markup);
        rt::SetLinkContextMenuHandler(pane, [this](const std::string& text, POINT at) { menus.push_back({text, at}); });
        SetWindowSubclass(host.window, CountParentMenus, 1, reinterpret_cast<DWORD_PTR>(&parentMenus));
        return pane;
    }
    // Removes the subclass before parentMenus, which it points at, is destroyed with the fixture.
    ~ContextMenuFixture() override { RemoveWindowSubclass(host.window, CountParentMenus, 1); }

    // Right button down and up at one client point, sent straight to the pane.
    static void RightClick(HWND pane, POINT at) {
        LPARAM where = MAKELPARAM(at.x, at.y);
        SendMessageA(pane, WM_RBUTTONDOWN, MK_RBUTTON, where);
        SendMessageA(pane, WM_RBUTTONUP, 0, where);
    }
};

}  // namespace

// A right click on a link with an event raises the menu event with that text and the
// clicked point on the screen; anywhere else the parent gets the menu as before, and
// no click event comes of it.
TEST_F(ContextMenuFixture, RightClickOnALinkWithAnEventRaisesItsTextAndPoint) {
    HWND pane = menuPane("<a event=\"今日备忘-1\">一</a><br><a href=\"http://x/\">网址</a><br>正文<br>"
                         "<a event=\"今日备忘-2\">二</a>");
    const std::vector<rt::PaneLink> links = rt::HypertextLinks(pane);
    ASSERT_EQ(links.size(), 3u);
    // Link 2 before link 0, so the event text is shown to follow the link and not the order of
    // clicks.
    for (int i : {2, 0}) {
        POINT at = CentreOf(links[i].box);
        RightClick(pane, at);
        // The handler's point is in screen coordinates, so the client point is converted the same
        // way for the check.
        ClientToScreen(pane, &at);
        ASSERT_FALSE(menus.empty());
        EXPECT_EQ(menus.back().eventText, links[i].eventText);
        EXPECT_EQ(menus.back().at.x, at.x);
        EXPECT_EQ(menus.back().at.y, at.y);
    }
    EXPECT_EQ(menus.size(), 2u);
    EXPECT_EQ(parentMenus, 0);

    // Link 1 has only an href, and the next point is 40 pixels right of the first link; both menus
    // go to the parent.
    RightClick(pane, CentreOf(links[1].box));  // a link without an event
    RightClick(pane, {links[0].box.right + 40, links[0].box.top + 2});  // beside the links
    EXPECT_EQ(menus.size(), 2u);
    EXPECT_EQ(parentMenus, 2);
    EXPECT_TRUE(events.empty()) << "a right click is no click";
    EXPECT_TRUE(services.shellOpens.empty());
}

// From the keyboard the menu is for the link that has the focus, under its text; with no
// link focused the parent gets it.
TEST_F(ContextMenuFixture, MenuKeyAndShiftF10OpenTheFocusedLinksMenu) {
    HWND pane = menuPane("<a event=\"一\">一</a><br><a event=\"二\">二</a>");
    SetFocus(pane);
    auto pressMenuKey = [&] {
        // 0xC0000001 in the key-up lParam sets the previous-state and transition bits with a
        // repeat count of 1.
        SendMessageA(pane, WM_KEYDOWN, VK_APPS, 1);
        SendMessageA(pane, WM_KEYUP, VK_APPS, 0xC0000001);
    };
    auto pressShiftF10 = [&] {
        ShiftHeld shift;
        SendMessageA(pane, WM_SYSKEYDOWN, VK_F10, 1);
        SendMessageA(pane, WM_SYSKEYUP, VK_F10, 0xC0000001);
    };
    // No link has the focus yet, so the parent gets this menu.
    pressMenuKey();
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(parentMenus, 1);

    PressKey(pane, VK_TAB);
    PressKey(pane, VK_TAB);
    // Shift+F10 arrives as system keys, here for the second link.
    pressShiftF10();
    PressKey(pane, VK_TAB);  // round again to the first
    pressMenuKey();
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].eventText, "二");
    EXPECT_EQ(menus[1].eventText, "一");
    const std::vector<rt::PaneLink> links = rt::HypertextLinks(pane);
    // From the keyboard the point is the bottom left of the focused link, in screen coordinates.
    POINT under{links[0].box.left, links[0].box.bottom};
    ClientToScreen(pane, &under);
    EXPECT_EQ(menus[1].at.x, under.x);
    EXPECT_EQ(menus[1].at.y, under.y);
    EXPECT_EQ(parentMenus, 1);
}

// Whatever a page holds and however small the pane is, the pane shows it, scrolls within
// it and answers at once.
TEST_F(PaneFixture, HostileMarkupAtAnySizeIsShownAndScrolled) {
    // A 1 MiB event attribute, and 3000 nested groups of five elements, each ending in a font of
    // size +9.
    std::string deep, hugeAttribute = "<a event=\"" + std::string(1 << 20, 'x') + "\">长</a>";
    for (int i = 0; i < 3000; ++i) deep += "<div style=\"margin:3px 0 0 9px\"><ul><li><blockquote><font size=+9>";
    deep += "深处";
    // Lone markup characters, empty and out-of-range entities, text ending in a stray byte, NUL
    // bytes kept by giving the string's length, a long unbroken word, 100000 tabs in pre, tags
    // closed out of order, and 50000 each of '<' and '&'.
    const std::string pages[] = {
        "", "<", "&", "&#", "&#x;&#;", "&#0;&#xD800;&#xDFFF;&#x110000;&#4294967296;&#99999999999999999999;",
        "半个\xD6", "<a event=\"\xD6", std::string("a\0b<a event=\"x\0y\">链\0接</a>\0", 24), hugeAttribute, deep,
        std::string(200000, 'a'), "<pre>" + std::string(100000, '\t') + "</pre>", "<b><i><u></b></i></u><p><li></ul>",
        std::string(50000, '<') + std::string(50000, '&'),
    };
    // From no size at all up to the designed one.
    const SIZE sizes[] = {{0, 0}, {1, 1}, {30, 5}, {276, 319}};
    HWND pane = makePane("简单超文本框1");
    for (const std::string& page : pages) {
        for (const SIZE& size : sizes) {
            // A label for failures: the page's first 20 bytes and the width.
            const std::string name = page.substr(0, 20) + " at " + std::to_string(size.cx);
            DWORD start = GetTickCount();
            MoveWindow(pane, 0, 0, size.cx, size.cy, TRUE);
            rt::SetHypertextMarkup(pane, page);
            UpdateWindow(pane);
            // Keys and a huge wheel drive the scroll to both ends and past them.
            for (WPARAM key : {VK_END, VK_NEXT, VK_TAB, VK_HOME, VK_PRIOR, VK_END}) PressKey(pane, key);
            Wheel(pane, -30000);
            const html::View* view = html::ViewOf(pane);
            ASSERT_TRUE(view) << name;
            RECT client;
            GetClientRect(pane, &client);
            EXPECT_GE(view->scrollY(), 0) << name;
            // The scroll stays between 0 and the layout height less the client height, or at 0
            // when the page fits.
            EXPECT_LE(view->scrollY(), std::max(0, view->layout().height - static_cast<int>(client.bottom))) << name;
            // No line is laid out above the top of the page.
            for (const html::Line& line : view->layout().lines) EXPECT_GE(line.top, 0) << name;
            // Each page at each size is set, painted and scrolled within three seconds.
            EXPECT_LT(GetTickCount() - start, 3000u) << name;
        }
    }
}
