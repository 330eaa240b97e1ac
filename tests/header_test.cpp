// Skinned list-view headers in a real skinned window: which headers the installer takes
// and in which font, the item geometry worked out without a window, the hovered and
// pressed items and the last item's reach on the screen, column sizing, icons, and what
// a header leaves behind at its end.
#include <gtest/gtest.h>

#include <algorithm>

#include "gdiplus/graphics.h"
#include "gdiplus/library.h"
#include "skin/controls/control_installers.h"
#include "skin/controls/header.h"
#include "support/control_host.h"
#include "support/dc_pixels.h"

using namespace skin;
using namespace controltest;

namespace {

int redness(COLORREF c) { return GetRValue(c) - std::max(GetGValue(c), GetBValue(c)); }
int brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

HWND headerOf(HWND listView) { return reinterpret_cast<HWND>(SendMessageA(listView, LVM_GETHEADER, 0, 0)); }

void addColumn(HWND listView, int index, const char* title, int width) {
    LVCOLUMNA column{LVCF_TEXT | LVCF_WIDTH, 0, width, const_cast<char*>(title)};
    SendMessageA(listView, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

void addItem(HWND header, int index, const char* text, int width, int format = HDF_LEFT | HDF_STRING) {
    HDITEMA item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = const_cast<char*>(text);
    item.cxy = width;
    item.fmt = format;
    SendMessageA(header, HDM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}

RECT itemRect(HWND header, int item) {
    RECT r{};
    SendMessageA(header, HDM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r));
    return r;
}

TEST(HeaderInstaller, TakesDirectHeadersAndTheHeadersOfDirectListViews) {
    Host host;
    HWND direct = host.child(WC_HEADERA, 0, 10, 10, 200, 24);
    HWND view = host.child(WC_LISTVIEWA, LVS_REPORT, 10, 50, 250, 120);
    addColumn(view, 0, "标题", 80);
    HWND inView = headerOf(view);
    HWND panel = host.child("STATIC", 0, 10, 200, 250, 100);
    HWND nestedView = host.child(WC_LISTVIEWA, LVS_REPORT, 0, 0, 200, 80, 0, panel);
    addColumn(nestedView, 0, "标题", 80);
    const LONG_PTR own = GetWindowLongPtrA(inView, GWLP_WNDPROC);
    host.skin();

    const auto& headers = host.record().headers;
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0].hwnd, direct);
    EXPECT_FALSE(headers[0].buttonStyle);
    EXPECT_EQ(headers[1].hwnd, inView);
    EXPECT_TRUE(headers[1].buttonStyle);  // a list view's header sorts on a click
    EXPECT_EQ(GetPropA(headerOf(nestedView), prop::index), nullptr);
    EXPECT_EQ(intProperty(inView, prop::index), 2);
    EXPECT_EQ(intProperty(inView, prop::ownerIndex), host.windowIndex());
    EXPECT_EQ(GetWindowLongPtrA(inView, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&HeaderProc));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(inView, prop::previousProc)), own);
    // Both have a face to draw with: the list view's font, or the header's own (the
    // program's font when neither can be read).
    for (const HeaderEntry& header : headers) {
        EXPECT_FALSE(header.fontName.empty());
        EXPECT_GT(header.fontSize, 0);
    }

    InstallHeaders(host.engine, host.windowIndex(), host.window);  // again: nothing new
    EXPECT_EQ(host.record().headers.size(), 2u);
}

TEST(HeaderGeometry, OnlyTheLastItemOfAListViewReachesItsEdge) {
    const struct {
        RECT item;
        bool lastInListView;
        LONG edge;
        int width;
    } cases[] = {
        {{80, 0, 140, 20}, true, 246, 166},   // stretched to the edge
        {{80, 0, 140, 20}, false, 246, 60},   // not the last, or not in a list view
        {{80, 0, 300, 20}, true, 246, 220},   // already past the edge
        {{80, 0, 246, 20}, true, 246, 166},   // exactly at it
        {{-50, 0, 10, 20}, true, 196, 246},   // scrolled sideways
    };
    for (const auto& c : cases)
        EXPECT_EQ(headerPaintWidth(c.item, c.lastInListView, c.edge), c.width) << c.item.left << " " << c.item.right;
}

TEST(HeaderGeometry, ContentStartsAtTheMarginUnlessItFitsAlignedOrCentred) {
    const struct {
        int format;
        float icon, text, width;
        float x;
    } cases[] = {
        {HDF_LEFT, 16, 30, 100, 6},
        {HDF_RIGHT, 16, 30, 100, 54},
        {HDF_RIGHT, 0, 30.5f, 100, 69},
        {HDF_RIGHT, 40, 60, 100, 6},    // wider than the item: from the margin
        {HDF_RIGHT, 34, 60, 100, 6},    // exactly as wide with the margin
        {HDF_CENTER, 16, 30, 100, 24},
        {HDF_CENTER, 0, 31, 100, 31},
        {HDF_CENTER, 50, 50, 100, 6},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(headerContentX(c.format, c.icon, c.text, c.width, 6), c.x)
            << c.format << " " << c.icon << " " << c.text;
}

TEST(HeaderGeometry, TheFivePixelsAtEachEndOfAnItemBelongToNoItem) {
    const std::vector<RECT> items{{0, 0, 80, 20}, {80, 0, 140, 20}};
    const struct {
        int x, item;
    } cases[] = {{4, 0}, {5, 1}, {75, 1}, {76, 0}, {84, 0}, {85, 2}, {135, 2}, {136, 0}, {200, 0}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(headerItemAt(items, c.x), c.item) << c.x;
}

TEST(HeaderGeometry, TheZoneAtEachEndOfAnItemGrowsWithTheDpi) {
    // Items of 120 and 90 pixels (80 and 60 at 96 DPI, scaled by 150 %).
    const std::vector<RECT> items{{0, 0, 120, 30}, {120, 0, 210, 30}};
    const struct {
        int dpi, x, item;
    } cases[] = {
        // 8 pixels at 144 DPI.
        {144, 7, 0}, {144, 8, 1}, {144, 112, 1}, {144, 113, 0}, {144, 127, 0}, {144, 128, 2}, {144, 202, 2},
        {144, 203, 0},
        // 10 at 192, 6 at 120 (MulDiv rounds 6.25 down).
        {192, 9, 0}, {192, 10, 1}, {192, 110, 1}, {192, 111, 0}, {120, 5, 0}, {120, 6, 1}, {120, 114, 1},
        {120, 115, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(headerItemAt(items, c.x, c.dpi), c.item) << c.x << " at " << c.dpi;
}

// The divider painted on white at 96, 144 and 192 DPI: as many shaded columns at the
// item's right edge as the DPI scales one pixel to, and nothing left of them.
TEST(HeaderPainting, TheDividerIsAsWideAsTheDpiScalesIt) {
    gdip::Session session;
    const int w = 40, h = 20;
    for (const auto& [dpi, columns] : {std::pair{96, 1}, std::pair{144, 2}, std::pair{192, 2}, std::pair{288, 3}}) {
        const Capture painted = CaptureDrawing(w, h, [&](HDC dc) {
            PatBlt(dc, 0, 0, w, h, WHITENESS);
            gdip::Graphics graphics;
            ASSERT_TRUE(graphics.create(dc));
            drawHeaderDivider(graphics, w, h, dpi);
        });
        int shaded = 0;
        for (int x = 0; x < w; ++x) shaded += painted.at(x, 2) != RGB(255, 255, 255);
        EXPECT_EQ(shaded, columns) << dpi;
        EXPECT_NE(painted.at(w - 1, 2), RGB(255, 255, 255)) << dpi;
    }
}

TEST(HeaderText, WidthGrowsWithTheTextAndSizeOfTheFont) {
    const int one = MeasureTextWidth("标题", "宋体", 12, 0);
    EXPECT_GT(one, 12);
    EXPECT_GT(MeasureTextWidth("标题标题", "宋体", 12, 0), one + 12);
    EXPECT_GT(MeasureTextWidth("标题", "宋体", 24, 0), one + 12);
}

// A report list view 250 wide with two columns (80 and 60) of a button-style header,
// and a red accent.
class SkinnedHeader : public ::testing::Test {
protected:
    Host host;
    HWND view = nullptr;
    HWND header = nullptr;
    void SetUp() override {
        view = host.child(WC_LISTVIEWA, LVS_REPORT, 20, 20, 250, 120);
        addColumn(view, 0, "标题", 80);
        addColumn(view, 1, "日期", 60);
        header = headerOf(view);
        watch(header);
        host.engine.settings.accentColor = RGB(255, 0, 0);
        host.skin();
        pump();
    }
    int bottom() { return itemRect(header, 0).bottom - 2; }
    HeaderEntry& entry() { return host.record().headers[0]; }
    // Near the left end of an item, below its text.
    COLORREF inItem(int item, int y) { return windowPixel(header, itemRect(header, item).left + 2, y); }
};

TEST_F(SkinnedHeader, TheHoveredItemGetsTheAccentAndTheOthersStayIdle) {
    DrawHeader(host.engine, host.windowIndex(), 1);
    const COLORREF idleFirst = inItem(0, 2), idleSecond = inItem(1, 2);
    EXPECT_EQ(idleFirst, idleSecond);

    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(110, 5));
    EXPECT_EQ(entry().hotItem, 2);
    EXPECT_EQ(entry().drawnHotItem, 2);
    EXPECT_EQ(host.record().hotControlKind, 9);
    EXPECT_GT(redness(inItem(1, 2)), redness(idleSecond) + 20) << std::hex << inItem(1, 2);
    EXPECT_EQ(inItem(0, 2), idleFirst);

    // Over the divider between the two items: no hot item.
    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(81, 5));
    EXPECT_EQ(entry().hotItem, 0);
    EXPECT_FALSE(entry().hovered);
    EXPECT_EQ(inItem(1, 2), idleSecond);

    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(40, 5));
    SendMessageA(header, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(entry().hotItem, 0);
    EXPECT_EQ(inItem(0, 2), idleFirst);
    EXPECT_EQ(host.engine.snapshots().size(), 0);
}

TEST_F(SkinnedHeader, APressedItemIsDarkAtTheTopAndLightBelow) {
    DrawHeader(host.engine, host.windowIndex(), 1);
    const COLORREF idleTop = inItem(0, 1), idleBottom = inItem(0, bottom());
    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(40, 5));
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 5));
    EXPECT_EQ(entry().pressedItem, 1);
    EXPECT_TRUE(entry().buttonDown);
    DrawHeader(host.engine, host.windowIndex(), 1);
    EXPECT_GT(brightness(inItem(0, bottom())), brightness(idleBottom) + 20)
        << std::hex << inItem(0, bottom()) << " " << idleBottom;
    EXPECT_LT(brightness(inItem(0, 1)), brightness(inItem(0, bottom())));

    SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(40, 5));
    EXPECT_EQ(entry().pressedItem, 0);
    SendMessageA(header, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(inItem(0, 1), idleTop);
}

// The header holds the mouse while its button is down; when another window takes the
// mouse (a message box, a menu, Alt+Tab), no button-up ever comes, and the pressed look
// must not stay behind.
TEST_F(SkinnedHeader, LosingTheMouseCaptureEndsThePressedLook) {
    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(40, 5));
    const COLORREF hotBottom = inItem(0, bottom());
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 5));
    ASSERT_EQ(GetCapture(), header);
    ASSERT_EQ(entry().pressedItem, 1);

    SetCapture(host.window);
    EXPECT_EQ(entry().pressedItem, 0);
    EXPECT_FALSE(entry().buttonDown);
    EXPECT_EQ(inItem(0, bottom()), hotBottom) << std::hex << inItem(0, bottom());
    // Hover repaints again once the mouse moves to the other item.
    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(110, 5));
    EXPECT_EQ(entry().drawnHotItem, 2);
    ReleaseCapture();
}

TEST_F(SkinnedHeader, TheLastItemReachesTheListViewsEdge) {
    DrawHeader(host.engine, host.windowIndex(), 1);
    const RECT last = itemRect(header, 1);
    RECT client{};
    GetClientRect(view, &client);
    ASSERT_LT(last.right + 30, client.right);
    // Past the last column the panel goes on as it is inside it.
    EXPECT_EQ(windowPixel(header, last.right + 20, bottom()), inItem(1, bottom()));
    EXPECT_EQ(windowPixel(header, client.right - 2, bottom()), inItem(1, bottom()));
}

// With the columns dragged into another order, the item shown rightmost reaches the
// edge: stretching the last one by number would paint over the items right of it.
TEST_F(SkinnedHeader, AfterReorderingTheRightmostItemReachesTheEdgeAndKeepsItsDivider) {
    int order[2] = {1, 0};
    ASSERT_TRUE(SendMessageA(view, LVM_SETCOLUMNORDERARRAY, 2, reinterpret_cast<LPARAM>(order)));
    const RECT rightmost = itemRect(header, 0);
    ASSERT_EQ(rightmost.left, itemRect(header, 1).right);
    DrawHeader(host.engine, host.windowIndex(), 1);
    const int y = 2;
    // The rightmost item's divider still shows at its right end, darker than the panel.
    EXPECT_LT(brightness(windowPixel(header, rightmost.right - 1, y)),
              brightness(windowPixel(header, rightmost.right - 15, y)) - 20)
        << std::hex << windowPixel(header, rightmost.right - 1, y);
    // The item on the left keeps its own divider where it ends.
    const RECT left = itemRect(header, 1);
    EXPECT_LT(brightness(windowPixel(header, left.right - 1, y)), brightness(windowPixel(header, left.right - 15, y)) - 20);
    RECT client{};
    GetClientRect(view, &client);
    EXPECT_EQ(windowPixel(header, client.right - 2, bottom()), windowPixel(header, rightmost.right - 15, bottom()));
}

TEST_F(SkinnedHeader, DraggingADividerSizesTheColumnAndRepaints) {
    const RECT before = itemRect(header, 0);
    const int divider = before.right - 1;
    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(divider, 5));
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(divider, 5));
    for (int x = divider + 5; x <= divider + 30; x += 5) SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 5));
    SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(divider + 30, 5));
    pump();
    const RECT after = itemRect(header, 0);
    EXPECT_EQ(after.right - after.left, before.right - before.left + 30);
    EXPECT_EQ(SendMessageA(view, LVM_GETCOLUMNWIDTH, 0, 0), after.right - after.left);
    // The divider line is drawn at the new edge, and the old edge is plain panel again.
    EXPECT_LT(brightness(windowPixel(header, after.right - 1, 1)), brightness(windowPixel(header, divider, 1)));
    EXPECT_EQ(windowPixel(header, divider, bottom()), windowPixel(header, divider - 10, bottom()));
    EXPECT_EQ(host.engine.snapshots().size(), 0);
}

TEST_F(SkinnedHeader, AtItsEndTheHeaderLeavesNothingBehind) {
    SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(40, 5));
    DestroyWindow(view);
    EXPECT_EQ(underneath().propertiesAtEnd, 0);
    EXPECT_TRUE(sawMessage(WM_NCDESTROY));
    EXPECT_EQ(host.record().headers[0].hwnd, nullptr);
    EXPECT_EQ(host.engine.snapshots().size(), 0);
}

// A 16 x 16 picture of one colour in an image list.
HIMAGELIST oneColourList(COLORREF colour) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 16, 16);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ initial = SelectObject(dc, picture);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, 16, 16};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, initial);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    ImageList_Add(list, picture, nullptr);
    DeleteObject(picture);
    return list;
}

TEST(HeaderIcons, AnItemsImageListIconIsDrawnAfterTheMargin) {
    Host host;
    HWND header = host.child(WC_HEADERA, 0, 10, 10, 300, 24);
    HIMAGELIST images = oneColourList(RGB(0, 200, 0));
    SendMessageA(header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    HDITEMA item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_IMAGE;
    item.pszText = const_cast<char*>("图标");
    item.cxy = 120;
    item.fmt = HDF_LEFT | HDF_STRING | HDF_IMAGE;
    item.iImage = 0;
    SendMessageA(header, HDM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    addItem(header, 1, "没有图标", 120, HDF_LEFT | HDF_STRING | HDF_IMAGE);  // image 0 too, but...
    host.skin();
    SendMessageA(header, HDM_SETIMAGELIST, 0, 0);  // ...the list is gone before it is drawn
    SendMessageA(header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    DrawHeader(host.engine, host.windowIndex(), 1);
    const int margin = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
    const COLORREF icon = windowPixel(header, margin + 8, 12);
    EXPECT_EQ(icon, RGB(0, 200, 0)) << std::hex << icon;
    // Without a list there is no icon, and nothing breaks.
    SendMessageA(header, HDM_SETIMAGELIST, 0, 0);
    DrawHeader(host.engine, host.windowIndex(), 1);
    EXPECT_NE(windowPixel(header, margin + 8, 12), RGB(0, 200, 0));
    EXPECT_EQ(host.engine.snapshots().size(), 0);
    DestroyWindow(header);
    ImageList_Destroy(images);
}

TEST(HeaderText, ADirectHeadersItemsAreWrittenInAReadableFont) {
    Host host;
    HWND header = host.child(WC_HEADERA, 0, 10, 10, 300, 24);
    addItem(header, 0, "标题标题标题", 150);
    addItem(header, 1, "", 150);
    host.skin();
    DrawHeader(host.engine, host.windowIndex(), 1);
    // Dark text pixels in the first item, none in the empty second one.
    const auto darkPixels = [&](int from, int to) {
        int dark = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 24; ++y)
                if (brightness(windowPixel(header, x, y)) < 200) ++dark;
        return dark;
    };
    EXPECT_GT(darkPixels(0, 140), 20);
    EXPECT_EQ(darkPixels(160, 290), 0);
}

TEST(HeaderText, TextTooLongForItsItemStaysOnOneLine) {
    Host host;
    HWND header = host.child(WC_HEADERA, 0, 10, 10, 300, 48);
    addItem(header, 0, "修改日期很长很长很长很长", 70);
    host.skin();
    DrawHeader(host.engine, host.windowIndex(), 1);
    int upper = 0, lower = 0;
    for (int x = 0; x < 66; ++x)
        for (int y = 0; y < 48; ++y)
            if (brightness(windowPixel(header, x, y)) < 200) ++(y < 22 ? upper : lower);
    EXPECT_GT(upper, 20);
    EXPECT_EQ(lower, 0);  // no second line
}

}  // namespace
