// Skinned up-down controls in a real skinned window: which ones the installer takes, the
// cells worked out for every size, what reaches the screen under the mouse and the
// button, that the control still counts, and what it leaves behind at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gdiplus/graphics.h"
#include "skin/controls/arrow_pictures.h"
#include "skin/controls/control_installers.h"
#include "skin/controls/up_down.h"
#include "support/control_host.h"
#include "support/dc_pixels.h"

using namespace skin;
using namespace controltest;

namespace {

int redness(COLORREF c) { return GetRValue(c) - std::max(GetGValue(c), GetBValue(c)); }

TEST(UpDownInstaller, TakesTheDirectUpDownsOnceWithTheirOrientation) {
    Host host;
    HWND upright = host.child(UPDOWN_CLASSA, 0, 10, 10, 20, 40);
    HWND sideways = host.child(UPDOWN_CLASSA, UDS_HORZ, 50, 10, 40, 20);
    HWND panel = host.child("STATIC", 0, 10, 200, 200, 60);
    HWND nested = host.child(UPDOWN_CLASSA, 0, 0, 0, 20, 40, 0, panel);
    watch(upright);
    const LONG_PTR own = GetWindowLongPtrA(upright, GWLP_WNDPROC);
    host.skin();

    const auto& upDowns = host.record().upDowns;
    ASSERT_EQ(upDowns.size(), 2u);
    EXPECT_EQ(upDowns[0].hwnd, upright);
    EXPECT_FALSE(upDowns[0].horizontal);
    EXPECT_EQ(upDowns[1].hwnd, sideways);
    EXPECT_TRUE(upDowns[1].horizontal);
    EXPECT_EQ(GetPropA(nested, prop::index), nullptr);  // not a direct child
    EXPECT_EQ(intProperty(sideways, prop::index), 2);
    EXPECT_EQ(intProperty(upright, prop::ownerIndex), host.windowIndex());
    EXPECT_EQ(GetWindowLongPtrA(upright, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&UpDownProc));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(upright, prop::previousProc)), own);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(upDowns[0].previousProc), own);

    InstallUpDowns(host.engine, host.windowIndex(), host.window);  // again: nothing new
    EXPECT_EQ(host.record().upDowns.size(), 2u);
}

TEST(UpDownInstaller, LeavesEveryUpDownWhileControlSkinningIsOff) {
    Host host;
    HWND upDown = host.child(UPDOWN_CLASSA, 0, 10, 10, 20, 40);
    const LONG_PTR own = GetWindowLongPtrA(upDown, GWLP_WNDPROC);
    host.engine.settings.controlSkinning = false;
    host.skin();
    EXPECT_TRUE(host.record().upDowns.empty());
    EXPECT_EQ(GetWindowLongPtrA(upDown, GWLP_WNDPROC), own);
}

TEST(UpDownGeometry, CellsHalveTheControlRoundingDownInBothOrientations) {
    const struct {
        int width, height;
        bool horizontal;
        gdip::RectF first, second;
        gdip::PointF secondFrom, secondTo;
        gdip::PointF firstArrow, secondArrow;
    } cases[] = {
        // Even height: two cells of 15 rows; the arrows 7 x 4 in their middles.
        {17, 30, false, {0, 0, 16, 14}, {0, 15, 16, 14}, {0, 15}, {0, 30}, {5, 5.5f}, {5, 20.5f}},
        // Odd height: the second cell starts at 15 and is as high as the first; the last
        // row is left to the plate.
        {17, 31, false, {0, 0, 16, 14}, {0, 15, 16, 14}, {0, 15}, {0, 31}, {5, 5.5f}, {5, 20.5f}},
        // Horizontal: the arrows are 4 x 7.
        {40, 20, true, {0, 0, 19, 19}, {20, 0, 19, 19}, {19, 0}, {40, 0}, {8, 6.5f}, {28, 6.5f}},
        {41, 21, true, {0, 0, 19, 20}, {20, 0, 19, 20}, {19, 0}, {41, 0}, {8, 7}, {28, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.horizontal ? " horizontal" : ""));
        const UpDownLayout layout = upDownLayout(c.width, c.height, c.horizontal, c.horizontal ? 4.0f : 7.0f,
                                                 c.horizontal ? 7.0f : 4.0f);
        for (const auto& [got, want] : {std::pair{layout.first.path, c.first}, std::pair{layout.second.path, c.second}}) {
            EXPECT_FLOAT_EQ(got.x, want.x);
            EXPECT_FLOAT_EQ(got.y, want.y);
            EXPECT_FLOAT_EQ(got.width, want.width);
            EXPECT_FLOAT_EQ(got.height, want.height);
        }
        EXPECT_FLOAT_EQ(layout.first.gradientFrom.x, 0);
        EXPECT_FLOAT_EQ(layout.first.gradientFrom.y, 0);
        EXPECT_FLOAT_EQ(layout.first.gradientTo.x, c.horizontal ? c.first.width : 0);
        EXPECT_FLOAT_EQ(layout.first.gradientTo.y, c.horizontal ? 0 : c.first.height);
        EXPECT_FLOAT_EQ(layout.second.gradientFrom.x, c.secondFrom.x);
        EXPECT_FLOAT_EQ(layout.second.gradientFrom.y, c.secondFrom.y);
        EXPECT_FLOAT_EQ(layout.second.gradientTo.x, c.secondTo.x);
        EXPECT_FLOAT_EQ(layout.second.gradientTo.y, c.secondTo.y);
        EXPECT_FLOAT_EQ(layout.first.arrow.x, c.firstArrow.x);
        EXPECT_FLOAT_EQ(layout.first.arrow.y, c.firstArrow.y);
        EXPECT_FLOAT_EQ(layout.second.arrow.x, c.secondArrow.x);
        EXPECT_FLOAT_EQ(layout.second.arrow.y, c.secondArrow.y);
    }
}

void expectSame(const gdip::PointF& got, const gdip::PointF& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
}

void expectSame(const gdip::RectF& got, const gdip::RectF& want) {
    expectSame(gdip::PointF{got.x, got.y}, gdip::PointF{want.x, want.y});
    expectSame(gdip::PointF{got.width, got.height}, gdip::PointF{want.width, want.height});
}

TEST(UpDownGeometry, AtHigherDpiTheOutlinesStayALineInsideAndTheArrowsCentred) {
    const struct {
        int dpi, width, height;
        bool horizontal;
        gdip::RectF first, second;
        gdip::PointF firstTo, secondFrom;
        gdip::PointF firstArrow, secondArrow;
    } cases[] = {
        // The 20 x 40 control scaled; lines 2 wide, arrows 11 x 6 and 14 x 8.
        {144, 30, 60, false, {0, 0, 28, 28}, {0, 30, 28, 28}, {0, 28}, {0, 30}, {9.5f, 12}, {9.5f, 42}},
        {192, 40, 80, false, {0, 0, 38, 38}, {0, 40, 38, 38}, {0, 38}, {0, 40}, {13, 16}, {13, 56}},
        {144, 60, 30, true, {0, 0, 28, 28}, {30, 0, 28, 28}, {28, 0}, {28, 0}, {12, 9.5f}, {42, 9.5f}},
        // 125 %: lines round to 1.
        {120, 25, 50, false, {0, 0, 24, 24}, {0, 25, 24, 24}, {0, 24}, {0, 25}, {8, 10}, {8, 35}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.dpi);
        const SIZE arrow = arrowSize(c.horizontal ? Arrow::Left : Arrow::Up, c.dpi);
        const UpDownLayout layout = upDownLayout(c.width, c.height, c.horizontal, static_cast<float>(arrow.cx),
                                                 static_cast<float>(arrow.cy), c.dpi);
        expectSame(layout.first.path, c.first);
        expectSame(layout.second.path, c.second);
        expectSame(layout.first.gradientTo, c.firstTo);
        expectSame(layout.second.gradientFrom, c.secondFrom);
        expectSame(layout.first.arrow, c.firstArrow);
        expectSame(layout.second.arrow, c.secondArrow);
    }
}

// The bounding box of the dark pixels inside `area` of a capture: the arrow's, on the
// light cells.
RECT darkBox(const Capture& capture, const RECT& area) {
    RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = capture.at(x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 450) continue;
            box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                   std::max<LONG>(box.bottom, y + 1)};
        }
    return box;
}

// Painted at 144 DPI on white, a 31 x 60 up-down shows arrows of 11 x 6 pixels, each in
// the middle of its cell, and its outlines two pixels wide.
TEST(UpDownPainting, At144DpiTheArrowsAndLinesArePaintedAtTheirScaledSize) {
    Host host;
    const int width = 31, height = 60;
    const Capture painted = CaptureDrawing(width, height, [&](HDC dc) {
        PatBlt(dc, 0, 0, width, height, WHITENESS);
        gdip::Graphics graphics;
        ASSERT_TRUE(graphics.create(dc));
        PaintUpDown(host.engine, graphics, width, height, false, UpDownLook{}, 144);
    });
    const RECT up = darkBox(painted, {3, 3, width - 3, 27}), down = darkBox(painted, {3, 33, width - 3, 57});
    EXPECT_EQ(up.right - up.left, 11);
    EXPECT_EQ(up.bottom - up.top, 6);
    EXPECT_EQ(up.left, 10);
    EXPECT_EQ(up.top, 12);
    EXPECT_EQ(down.right - down.left, 11);
    EXPECT_EQ(down.bottom - down.top, 6);
    EXPECT_EQ(down.top, 42);
    // Down the middle, between the arrows: the up cell's bottom outline and the down
    // cell's top one, each two pixels wide.
    std::string column;
    int outline = 0;
    for (int y = 20; y < 40; ++y) {
        const COLORREF c = painted.at(15, y);
        column += std::to_string(GetRValue(c) + GetGValue(c) + GetBValue(c)) + " ";
        outline += GetRValue(c) + GetGValue(c) + GetBValue(c) < 600;
    }
    EXPECT_EQ(outline, 4) << column;
}

TEST(UpDownGeometry, TheSecondHalfStartsPastTheMiddleRoundedDown) {
    const struct {
        int width, height;
        bool horizontal;
        int x, y;
        int half;
    } cases[] = {
        {17, 30, false, 8, 15, 0}, {17, 30, false, 8, 16, 1}, {17, 31, false, 8, 15, 0},
        {17, 31, false, 8, 16, 1}, {17, 30, false, 8, -3, 0},  // above the control while captured
        {40, 20, true, 20, 5, 0},  {40, 20, true, 21, 5, 1},   {41, 20, true, 20, 5, 0},
        {41, 20, true, 21, 30, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(upDownHalf(c.width, c.height, c.horizontal, MAKELPARAM(c.x, c.y)), c.half)
            << c.width << " x " << c.height << " at " << c.x << ", " << c.y;
}

// A vertical up-down of 20 x 40 beside the edit it counts in, with a red accent.
class SkinnedUpDown : public ::testing::Test {
protected:
    static constexpr int width = 20, height = 40;
    Host host;
    HWND buddy = nullptr;
    HWND upDown = nullptr;
    void SetUp() override {
        buddy = host.child("EDIT", ES_NUMBER, 20, 20, 60, 22);
        upDown = host.child(UPDOWN_CLASSA, UDS_SETBUDDYINT, 90, 20, width, height);
        SendMessageA(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
        SendMessageA(upDown, UDM_SETRANGE32, 0, 100);
        SendMessageA(upDown, UDM_SETPOS32, 0, 5);
        watch(upDown);
        host.engine.settings.accentColor = RGB(255, 0, 0);
        host.skin();
        pump();
    }
    void TearDown() override {
        SendMessageA(upDown, WM_LBUTTONUP, 0, 0);  // no repeat timer left running
    }
    static void pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    // Inside each cell, clear of the arrow and the outline, near its top and its bottom.
    COLORREF firstCell() { return windowPixel(upDown, 4, 15); }
    COLORREF secondCell() { return windowPixel(upDown, 4, 35); }
    COLORREF secondCellTop() { return windowPixel(upDown, 4, 23); }
    static LPARAM inFirst(int y = 5) { return MAKELPARAM(10, y); }
    static LPARAM inSecond(int y = 30) { return MAKELPARAM(10, y); }
};

TEST_F(SkinnedUpDown, TheCellUnderTheMouseIsLitAndTheOtherStaysIdle) {
    DrawUpDown(host.engine, host.windowIndex(), 1);
    const COLORREF idleFirst = firstCell(), idleSecond = secondCell();

    SendMessageA(upDown, WM_MOUSEMOVE, 0, inFirst());
    EXPECT_TRUE(host.record().upDowns[0].hovered);
    EXPECT_EQ(host.record().hotControlKind, 8);
    EXPECT_GT(redness(firstCell()), redness(idleFirst) + 30) << std::hex << firstCell() << " " << idleFirst;
    EXPECT_EQ(secondCell(), idleSecond);

    SendMessageA(upDown, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(host.record().upDowns[0].hovered);
    EXPECT_EQ(firstCell(), idleFirst);
    EXPECT_EQ(secondCell(), idleSecond);
    EXPECT_TRUE(sawMessage(WM_MOUSELEAVE));  // passed on
    EXPECT_EQ(host.engine.snapshots().size(), 0);
}

TEST_F(SkinnedUpDown, OnlyCrossingTheMiddleRepaints) {
    SendMessageA(upDown, WM_MOUSEMOVE, 0, inFirst());
    const COLORREF litFirst = firstCell();
    // A mark the next repaint would cover.
    HDC dc = GetWindowDC(upDown);
    SetPixel(dc, 4, 15, RGB(0, 255, 0));
    ReleaseDC(upDown, dc);
    SendMessageA(upDown, WM_MOUSEMOVE, 0, inFirst(12));
    EXPECT_EQ(firstCell(), RGB(0, 255, 0));

    SendMessageA(upDown, WM_MOUSEMOVE, 0, inSecond());
    EXPECT_NE(firstCell(), RGB(0, 255, 0));
    EXPECT_LT(redness(firstCell()), redness(litFirst) - 30);
    EXPECT_EQ(host.record().upDowns[0].hotHalf, 1);
    EXPECT_GT(redness(secondCell()), redness(firstCell()) + 30);
}

TEST_F(SkinnedUpDown, ARepaintKeepsTheCellUnderTheMouseLit) {
    SendMessageA(upDown, WM_MOUSEMOVE, 0, inSecond());
    const COLORREF litSecond = secondCell(), idleFirst = firstCell();
    RedrawWindow(upDown, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(secondCell(), litSecond);
    EXPECT_EQ(firstCell(), idleFirst);
}

TEST_F(SkinnedUpDown, APressedCellTurnsItsGradientOver) {
    SendMessageA(upDown, WM_MOUSEMOVE, 0, inSecond());
    // Lit: white at the top of the cell, accent at its bottom.
    EXPECT_GT(redness(secondCell()), redness(secondCellTop()) + 20);

    SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, inSecond());
    EXPECT_TRUE(host.record().upDowns[0].pressed);
    DrawUpDown(host.engine, host.windowIndex(), 1);
    EXPECT_GT(redness(secondCellTop()), redness(secondCell()) + 20)
        << std::hex << secondCellTop() << " " << secondCell();
    // Dragged over the other half, the pressed cell, which repeats, stays the lit one.
    SendMessageA(upDown, WM_MOUSEMOVE, MK_LBUTTON, inFirst());
    EXPECT_GT(redness(secondCellTop()), redness(secondCell()) + 20);

    SendMessageA(upDown, WM_LBUTTONUP, 0, inSecond());
    EXPECT_FALSE(host.record().upDowns[0].pressed);
    DrawUpDown(host.engine, host.windowIndex(), 1);
    EXPECT_GT(redness(secondCell()), redness(secondCellTop()) + 20);
}

// A press whose button-up never comes, because another window took the mouse (a message
// box, a menu, Alt+Tab), leaves the cell lit as the mouse goes, not pressed.
TEST_F(SkinnedUpDown, LosingTheMouseCaptureEndsThePress) {
    SendMessageA(upDown, WM_MOUSEMOVE, 0, inSecond());
    SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, inSecond());
    ASSERT_EQ(GetCapture(), upDown);
    ASSERT_TRUE(host.record().upDowns[0].pressed);
    DrawUpDown(host.engine, host.windowIndex(), 1);
    ASSERT_GT(redness(secondCellTop()), redness(secondCell()) + 20) << "pressed: turned over";

    SetCapture(host.window);
    EXPECT_FALSE(host.record().upDowns[0].pressed);
    // Lit, not pressed: accent at the bottom of the cell, white at its top.
    EXPECT_GT(redness(secondCell()), redness(secondCellTop()) + 20)
        << std::hex << secondCell() << " " << secondCellTop();
    // The mouse now lights the cell it is over, not the one pressed before.
    SendMessageA(upDown, WM_MOUSEMOVE, 0, inFirst());
    EXPECT_EQ(host.record().upDowns[0].hotHalf, 0);
    EXPECT_GT(redness(secondCell()), redness(secondCellTop())) << "the cell pressed before is idle";
    ReleaseCapture();
}

std::string textOf(HWND window) {
    char text[32] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

TEST_F(SkinnedUpDown, ClicksStillCountInTheBuddy) {
    EXPECT_EQ(textOf(buddy), "5");
    SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, inFirst());
    SendMessageA(upDown, WM_LBUTTONUP, 0, inFirst());
    EXPECT_EQ(textOf(buddy), "6");
    SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, inSecond());
    SendMessageA(upDown, WM_LBUTTONUP, 0, inSecond());
    SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, inSecond());
    SendMessageA(upDown, WM_LBUTTONUP, 0, inSecond());
    EXPECT_EQ(textOf(buddy), "4");
}

TEST_F(SkinnedUpDown, TheControlsOwnPaintingNeverShows) {
    underneath().messages.clear();
    RedrawWindow(upDown, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_FALSE(sawMessage(WM_PAINT));
    EXPECT_FALSE(sawMessage(WM_ERASEBKGND));
    EXPECT_FALSE(sawMessage(WM_NCPAINT));
    EXPECT_EQ(host.engine.snapshots().size(), 0);
}

TEST_F(SkinnedUpDown, AtItsEndTheUpDownLeavesNothingBehind) {
    SendMessageA(upDown, WM_MOUSEMOVE, 0, inFirst());
    const LONG_PTR skinProc = GetWindowLongPtrA(upDown, GWLP_WNDPROC);
    EXPECT_EQ(skinProc, reinterpret_cast<LONG_PTR>(&UpDownProc));
    DestroyWindow(upDown);
    EXPECT_EQ(underneath().propertiesAtEnd, 0);
    EXPECT_TRUE(sawMessage(WM_NCDESTROY));  // the control's own procedure had it back
    EXPECT_EQ(host.record().upDowns[0].hwnd, nullptr);
    EXPECT_EQ(host.engine.snapshots().size(), 0);
}

}  // namespace
