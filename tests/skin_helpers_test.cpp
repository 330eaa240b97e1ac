// The drawing helpers with real windows, real back buffers and real pixels: colour
// conversion, where a control's client area sits, background snapshots and their list,
// the WM_CTLCOLOR bitmap, clipped DCs, the shared path shapes and the owner-draw choice.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gdiplus/bitmap.h"
#include "gdiplus/brush.h"
#include "gdiplus/graphics.h"
#include "gdiplus/graphics_path.h"
#include "skin/engine/argb.h"
#include "skin/engine/background_snapshot.h"
#include "skin/engine/owner_draw.h"
#include "skin/engine/path_shapes.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_properties.h"
#include "skin/engine/window_queries.h"

using namespace skin;

namespace {

// Bitmaps, graphics and paths below need GDI+ started before the first test and kept running until
// the last.
const gdip::Session session;  // GDI+ runs for the whole test program

// A window with no menu or id, owned by this program's module; a null parent makes it top-level.
HWND makeWindow(const char* className, DWORD style, DWORD exStyle, int x, int y, int w, int h, HWND parent) {
    return CreateWindowExA(exStyle, className, "", style, x, y, w, h, parent, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}

// The colour every back-buffer pixel has: its coordinates as red and green.
COLORREF patternAt(int x, int y) { return RGB(x & 0xFF, y & 0xFF, 0x55); }

// A memory DC over a 32-bit picture of the given size filled with the pattern.
class BackBuffer {
public:
    BackBuffer(int width, int height) {
        BITMAPINFO info{};
        // A negative height makes the DIB top-down, so row 0 is the top and pixels[y * width + x]
        // is the point (x, y).
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        auto* pixels = static_cast<DWORD*>(bits);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const COLORREF c = patternAt(x, y);
                // A 32-bit DIB pixel is 0x00RRGGBB, while COLORREF keeps red in the low byte; the
                // channels are moved so GetPixel later gives back patternAt exactly.
                pixels[y * width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        dc_ = CreateCompatibleDC(nullptr);
        // The DC's first bitmap is kept so that the destructor can select it back before the DIB
        // is deleted.
        initial_ = SelectObject(dc_, bitmap_);
    }
    ~BackBuffer() {
        SelectObject(dc_, initial_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }

private:
    HBITMAP bitmap_;
    HDC dc_;
    HGDIOBJ initial_;
};

// A skinned 300 x 200 window without borders, with its back buffer.
class SkinnedWindow {
public:
    // The buffer is declared before the window, so it exists before the body hands its DC to the
    // record. A popup with no borders at (50, 60) has a client area equal to the window's, so a
    // back-buffer pixel (x, y) is client point (x, y). The registry takes the record and returns
    // its index.
    explicit SkinnedWindow(SkinEngine& engine) : buffer_(300, 200) {
        window_ = makeWindow("STATIC", WS_POPUP, 0, 50, 60, 300, 200, nullptr);
        auto record = std::make_unique<SkinWindowRecord>();
        record->window = window_;
        record->backBufferDC = buffer_.dc();
        index_ = engine.registry().add(std::move(record));
    }
    // The record stays in the registry; it lives as long as the engine.
    ~SkinnedWindow() { DestroyWindow(window_); }
    HWND get() const { return window_; }
    int index() const { return index_; }

private:
    BackBuffer buffer_;
    HWND window_;
    int index_;
};

bool rectIs(const RECT& r, LONG left, LONG top, LONG right, LONG bottom) {
    return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

// The first pixel of an w x h DC that differs from the pattern at (x0 + x, y0 + y);
// -1 when all match.
int firstMismatch(HDC dc, int width, int height, int x0, int y0) {
    // The index returned is y * width + x of the first mismatch, so -1 is the only value meaning
    // all pixels match.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (GetPixel(dc, x, y) != patternAt(x0 + x, y0 + y)) return y * width + x;
    return -1;
}

}  // namespace

TEST(ToArgb, SwapsRedAndBlueAndSetsAlpha) {
    const struct { COLORREF color; int alpha; gdip::Argb argb; } cases[] = {
        {0x0080FF, 60, 0x3CFF8000}, {0xFFFFFF, 255, 0xFFFFFFFF}, {0xFFFFFF, 0, 0x00FFFFFF},
        {0x112233, 255, 0xFF332211}, {0xAA112233, 128, 0x80332211}};
    // COLORREF is 0x00BBGGRR and the result is 0xAARRGGBB: 0x0080FF with alpha 60 (0x3C) gives
    // 0x3CFF8000. A top byte in the COLORREF is dropped, as 0xAA112233 shows.
    for (const auto& c : cases) EXPECT_EQ(toArgb(c.color, c.alpha), c.argb) << std::hex << c.color;
    // Without an alpha the colour is fully opaque.
    EXPECT_EQ(toArgb(0xFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(toArgb(0x0080FF), 0xFFFF8000u);
}

// Trace of the vertical scroll bar case: 100 - 79 - 17 leaves 4 pixels of border, split evenly as
// 2 a side, so the client runs from 2 to 2 + 79 = 81. In the last case 10 - 0 - 17 is -7, half is
// -3.5, and the floor puts the top at -4.
TEST(ClientRectInWindow, AssumesEqualBordersAnd17PixelScrollBars) {
    const struct { SIZE window, client; LONG style; RECT expected; } cases[] = {
        {{100, 24}, {96, 20}, 0, {2, 2, 98, 22}},
        {{100, 24}, {79, 20}, WS_VSCROLL, {2, 2, 81, 22}},
        {{100, 60}, {96, 39}, WS_HSCROLL, {2, 2, 98, 41}},
        {{100, 60}, {79, 39}, WS_HSCROLL | WS_VSCROLL, {2, 2, 81, 41}},
        {{100, 25}, {96, 20}, 0, {2, 2, 98, 22}},         // odd spare pixel: floor
        {{100, 10}, {100, 0}, WS_HSCROLL, {0, -4, 100, -4}},  // floor of -3.5 is -4
    };
    for (const auto& c : cases) {
        const RECT r = clientRectInWindow(c.window, c.client, c.style);
        EXPECT_TRUE(rectIs(r, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom))
            << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

// At 150 % the scroll bars are 26 pixels wide and the borders 3 deep.
TEST(ClientRectInWindow, ScrollBarsScaleWithTheDpi) {
    // At 192 dpi a scroll bar is 34 pixels (17 doubled): 150 - 114 - 34 leaves 2, so each border
    // is 1 and the client runs from 1 to 115.
    const struct { SIZE window, client; LONG style; int dpi; RECT expected; } cases[] = {
        {{150, 36}, {118, 30}, WS_VSCROLL, 144, {3, 3, 121, 33}},
        {{150, 90}, {144, 58}, WS_HSCROLL, 144, {3, 3, 147, 61}},
        {{150, 90}, {114, 54}, WS_HSCROLL | WS_VSCROLL, 192, {1, 1, 115, 55}},
        {{150, 36}, {144, 30}, 0, 192, {3, 3, 147, 33}},
    };
    for (const auto& c : cases) {
        const RECT r = clientRectInWindow(c.window, c.client, c.style, c.dpi);
        EXPECT_TRUE(rectIs(r, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom))
            << r.left << "," << r.top << "," << r.right << "," << r.bottom << " at " << c.dpi;
    }
}

TEST(ClientRectInWindow, OfARealEditBox) {
    HWND parent = makeWindow("STATIC", WS_POPUP, 0, 0, 0, 300, 200, nullptr);
    HWND edit = makeWindow("EDIT", WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE, 10, 40, 100, 24, parent);
    // A client edge is 2 pixels on each side, the same result as the first computed case above.
    EXPECT_TRUE(rectIs(clientRectInWindow(edit), 2, 2, 98, 22));
    DestroyWindow(parent);
}

TEST(Snapshot, CopiesTheBackBufferUnderTheControl) {
    SkinEngine engine;
    SkinnedWindow window(engine);
    HWND panel = makeWindow("STATIC", WS_CHILD | WS_VISIBLE, 0, 5, 7, 250, 150, window.get());
    HWND control = makeWindow("STATIC", WS_CHILD | WS_VISIBLE, 0, 10, 40, 100, 20, window.get());
    HWND nested = makeWindow("STATIC", WS_CHILD | WS_VISIBLE, 0, 10, 40, 100, 20, panel);
    // The expected origin is the control's position in the skinned window, added up through its
    // parents: the nested control sits at (10, 40) in a panel at (5, 7), giving (15, 47). A
    // sub-area adds its own offset, (10, 40) plus (5, 3) giving (15, 43).
    const struct { const char* what; HWND control; RECT area; int x0, y0; } cases[] = {
        {"control at (10, 40)", control, {0, 0, 100, 20}, 10, 40},
        {"part of it", control, {5, 3, 25, 13}, 15, 43},
        {"inside a child of the window", nested, {0, 0, 100, 20}, 15, 47},
        {"the window itself", window.get(), {0, 0, 30, 30}, 0, 0},
    };
    for (const auto& c : cases) {
        // Each snapshot goes into the engine's list until releaseSnapshot takes it out, returns 1
        // and deletes the DC.
        HDC snapshot = snapshotBackground(engine, c.control, c.area);
        ASSERT_NE(snapshot, nullptr) << c.what;
        EXPECT_EQ(engine.snapshots().size(), 1) << c.what;
        EXPECT_EQ(firstMismatch(snapshot, c.area.right - c.area.left, c.area.bottom - c.area.top, c.x0, c.y0), -1)
            << c.what;
        EXPECT_EQ(releaseSnapshot(engine, snapshot), 1);
        EXPECT_EQ(engine.snapshots().size(), 0);
        // GetObjectType gives 0 for a handle that no longer names a GDI object.
        EXPECT_EQ(GetObjectType(snapshot), 0u) << "the DC is gone";
    }
}

TEST(Snapshot, NothingIsMadeOutsideASkinnedWindow) {
    SkinEngine engine;
    SkinnedWindow skinned(engine);
    HWND other = makeWindow("STATIC", WS_POPUP, 0, 0, 0, 200, 100, nullptr);
    HWND control = makeWindow("STATIC", WS_CHILD, 0, 10, 10, 50, 20, other);
    // The control's top-level window is not registered, so there is no back buffer to copy from.
    EXPECT_EQ(snapshotBackground(engine, control, {0, 0, 50, 20}), nullptr);
    // An area with zero width is refused as well, and neither refusal adds to the list.
    EXPECT_EQ(snapshotBackground(engine, skinned.get(), {0, 0, 0, 20}), nullptr);
    EXPECT_EQ(engine.snapshots().size(), 0);
    DestroyWindow(other);
}

TEST(Snapshot, ReleaseAcceptsOnlyListedSnapshots) {
    SkinEngine engine;
    SkinnedWindow window(engine);
    HDC first = snapshotBackground(engine, window.get(), {0, 0, 10, 10});
    HDC second = snapshotBackground(engine, window.get(), {0, 0, 10, 10});
    ASSERT_EQ(engine.snapshots().size(), 2);
    HDC foreign = CreateCompatibleDC(nullptr);
    // Release returns 0 for null, for a DC it never made and for one already released, and it
    // deletes only DCs that are in its list.
    EXPECT_EQ(releaseSnapshot(engine, nullptr), 0);
    EXPECT_EQ(releaseSnapshot(engine, foreign), 0);
    EXPECT_NE(GetObjectType(foreign), 0u) << "a DC that is not a snapshot is left alone";
    EXPECT_EQ(releaseSnapshot(engine, first), 1);
    EXPECT_EQ(releaseSnapshot(engine, first), 0);
    EXPECT_TRUE(engine.snapshots().contains(second));
    EXPECT_EQ(releaseSnapshot(engine, second), 1);
    DeleteDC(foreign);
}

TEST(ControlBackgroundBitmap, IsTheClientAreaUnderTheVeil) {
    SkinEngine engine;
    SkinnedWindow window(engine);
    // With a client edge the edit's client area starts 2 pixels in, at (12, 42) in the window, and
    // is 96 by 20, which is the bitmap's size.
    HWND edit = makeWindow("EDIT", WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE, 10, 40, 100, 24, window.get());
    const struct { int veil; int tolerance; } cases[] = {{0, 0}, {255, 0}, {128, 2}};
    for (const auto& c : cases) {
        engine.settings.veilAlpha = c.veil;
        HBITMAP bitmap = controlBackgroundBitmap(engine, edit);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        GetObjectA(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 96);
        EXPECT_EQ(info.bmHeight, 20);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ initial = SelectObject(dc, bitmap);
        for (const POINT p : {POINT{0, 0}, POINT{95, 19}, POINT{40, 7}}) {
            const COLORREF under = patternAt(12 + p.x, 42 + p.y);
            const COLORREF got = GetPixel(dc, p.x, p.y);
            for (int shift : {0, 8, 16}) {
                const int base = (under >> shift) & 0xFF;
                // The veil blends each channel toward white: veil 0 leaves the back buffer, 255
                // gives white. For blue 0x55 (85) at veil 128 this is 85 + 170 * 128 / 255 = 85,
                // giving 170; the tolerance of 2 allows for rounding.
                const int expected = base + (255 - base) * c.veil / 255;
                EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), expected, c.tolerance)
                    << "veil " << c.veil << " at " << p.x << "," << p.y;
            }
        }
        SelectObject(dc, initial);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Building the bitmap takes its snapshots and releases them all.
    EXPECT_EQ(engine.snapshots().size(), 0);
    HWND lonely = makeWindow("EDIT", WS_POPUP, 0, 0, 0, 50, 20, nullptr);
    // A control outside any skinned window gets no bitmap.
    EXPECT_EQ(controlBackgroundBitmap(engine, lonely), nullptr);
    DestroyWindow(lonely);
}

TEST(FindSkinnedWindow, WalksUpToTheNearestRegisteredWindow) {
    SkinEngine engine;
    SkinnedWindow first(engine), second(engine);
    HWND child = makeWindow("STATIC", WS_CHILD, 0, 0, 0, 10, 10, second.get());
    HWND grandchild = makeWindow("STATIC", WS_CHILD, 0, 0, 0, 5, 5, child);
    HWND stranger = makeWindow("STATIC", WS_POPUP, 0, 0, 0, 10, 10, nullptr);
    // Indices are the ones add returned, here 1 and 2 in order; any window is matched by walking
    // up its parents to the nearest registered one, and 0 means none, also for null.
    EXPECT_EQ(findSkinnedWindow(engine.registry(), first.get()), 1);
    EXPECT_EQ(findSkinnedWindow(engine.registry(), second.get()), 2);
    EXPECT_EQ(findSkinnedWindow(engine.registry(), child), 2);
    EXPECT_EQ(findSkinnedWindow(engine.registry(), grandchild), 2);
    EXPECT_EQ(findSkinnedWindow(engine.registry(), stranger), 0);
    EXPECT_EQ(findSkinnedWindow(engine.registry(), nullptr), 0);
    DestroyWindow(stranger);
}

TEST(WindowQueries, ClassNamesAndOwnerDrawnListBoxes) {
    HWND parent = makeWindow("STATIC", WS_POPUP, 0, 0, 0, 200, 200, nullptr);
    const struct { const char* className; DWORD style; bool ownerDrawn; const char* reported; } cases[] = {
        {"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, true, "ListBox"},
        {"LISTBOX", LBS_OWNERDRAWVARIABLE, true, "ListBox"},
        {"LISTBOX", LBS_STANDARD, false, "ListBox"},
        {"COMBOBOX", CBS_OWNERDRAWFIXED | CBS_DROPDOWNLIST, false, "ComboBox"},
        {"BUTTON", BS_OWNERDRAW, false, "Button"},
    };
    for (const auto& c : cases) {
        HWND control = makeWindow(c.className, WS_CHILD | c.style, 0, 0, 0, 100, 100, parent);
        // Only a list box with an owner-draw style, fixed or variable, counts; owner-drawn combo
        // boxes and buttons do not.
        EXPECT_EQ(isOwnerDrawnListBox(control), c.ownerDrawn) << c.className << " " << c.style;
        // The names come back in the system's own case, not as passed to CreateWindowExA.
        EXPECT_EQ(windowClassName(control), c.reported);
    }
    DestroyWindow(parent);
}

TEST(ClippedWindowDC, CutsOutVisibleOpaqueChildren) {
    // Topmost: what is visible must not depend on the windows of the tests beside this one.
    HWND window = makeWindow("STATIC", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, 0, 0, 200, 100, nullptr);
    // Three children: visible and opaque, visible and transparent, and hidden. Only the first
    // should be cut from the clip region.
    makeWindow("STATIC", WS_CHILD | WS_VISIBLE, 0, 10, 10, 30, 30, window);
    makeWindow("STATIC", WS_CHILD | WS_VISIBLE, WS_EX_TRANSPARENT, 50, 10, 30, 30, window);
    makeWindow("STATIC", WS_CHILD, 0, 90, 10, 30, 30, window);
    // With no DC given, a fresh DC of the window is returned, to be released with ReleaseDC.
    HDC own = clippedWindowDC(window);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(PtVisible(own, 20, 20)) << "opaque child";
    EXPECT_TRUE(PtVisible(own, 60, 20)) << "transparent child";
    EXPECT_TRUE(PtVisible(own, 100, 20)) << "hidden child";
    EXPECT_TRUE(PtVisible(own, 150, 50)) << "no child";
    ReleaseDC(window, own);

    HDC given = GetDC(window);
    // A given DC is clipped in place and handed back.
    EXPECT_EQ(clippedWindowDC(window, given), given);
    EXPECT_FALSE(PtVisible(given, 20, 20));
    ReleaseDC(window, given);
    DestroyWindow(window);
}

TEST(PathShapes, RoundedRectClampsItsCornerSize) {
    auto points = [](int corner) {
        gdip::GraphicsPath path;
        path.create();
        addRoundedRect(path, 3, 4, 300, 200, corner);
        return path.points();
    };
    auto same = [](const std::vector<gdip::PointF>& a, const std::vector<gdip::PointF>& b) {
        if (a.size() != b.size() || a.empty()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
        return true;
    };
    // The corner size is clamped below at 1 and above at half the smaller side, 200 / 2 = 100, so
    // 0 draws as 1 and 150 as 100, while 99 still differs.
    EXPECT_TRUE(same(points(0), points(1)));
    EXPECT_TRUE(same(points(150), points(100)));
    EXPECT_FALSE(same(points(99), points(100)));
    // The bounds are the rectangle's: the top-right arc reaches the right edge and the
    // bottom-left one the bottom edge.
    float right = 0, bottom = 0;
    // The rectangle is (3, 4) with size 300 by 200, so its far edges are at x = 303 and y = 204.
    for (const auto& p : points(20)) {
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    EXPECT_FLOAT_EQ(right, 303);
    EXPECT_FLOAT_EQ(bottom, 204);
}

// Each corner arc starts and ends where its box says, in the order top right, bottom
// right, bottom left, top left. The bottom-right box is one pixel larger and one pixel
// further up and left, so its arc starts half a pixel higher and ends half a pixel
// further left than a plain corner's would.
TEST(PathShapes, RoundedRectArcsStartAndEndOnTheirBoxes) {
    gdip::GraphicsPath path;
    path.create();
    addRoundedRect(path, 3, 4, 300, 200, 20);
    const std::vector<gdip::PointF> points = path.points();
    const gdip::PointF ends[] = {
        {293, 4},     {303, 14},   // top right: box (283, 4, 20, 20) from 270 degrees
        {303, 193.5f}, {292.5f, 204},  // bottom right: box (282, 183, 21, 21) from 0 degrees
        {13, 204},    {3, 194},    // bottom left: box (3, 184, 20, 20) from 90 degrees
        {3, 14},      {13, 4},     // top left: box (3, 4, 20, 20) from 180 degrees
    };
    // The index is not reset between ends, so each point must be found after the one before it,
    // which checks the order of the arcs as well as their ends.
    size_t at = 0;
    for (const gdip::PointF& end : ends) {
        auto isAt = [&](const gdip::PointF& p) { return std::fabs(p.x - end.x) < 0.01f && std::fabs(p.y - end.y) < 0.01f; };
        while (at < points.size() && !isAt(points[at])) ++at;
        EXPECT_LT(at, points.size()) << "no point at " << end.x << ", " << end.y << " after the ones before it";
    }
}

TEST(PathShapes, TopRoundedPathIsOpenAtTheBottom) {
    gdip::GraphicsPath path;
    path.create();
    // The shape is 40 by 20 at (2, 3), so its bottom edge is at y = 23 and its right edge at x =
    // 42.
    addTopRoundedPath(path, 2, 3, 40, 20, 6);
    const auto points = path.points();
    ASSERT_GE(points.size(), 4u);
    // The path starts at the bottom-left and ends at the bottom-right, leaving the bottom side
    // undrawn.
    EXPECT_FLOAT_EQ(points.front().x, 2);
    EXPECT_FLOAT_EQ(points.front().y, 23);
    EXPECT_FLOAT_EQ(points.back().x, 42);
    EXPECT_FLOAT_EQ(points.back().y, 23);
    // Filling it closes it along the bottom: the middle of the face is filled.
    gdip::Bitmap canvas;
    canvas.create(50, 30);
    gdip::Graphics graphics;
    graphics.create(canvas);
    gdip::SolidBrush black;
    black.create(0xFF000000);
    graphics.fillPath(black, path);
    EXPECT_EQ(canvas.pixel(20, 15), 0xFF000000u);
    // (2, 3) is the top-left corner of the box, outside the 6-pixel arc, so it keeps the canvas's
    // empty pixel.
    EXPECT_EQ(canvas.pixel(2, 3), 0u) << "the rounded corner stays empty";
}

TEST(PathShapes, GlowOutlineWidensWithTheCount) {
    // A horizontal line at y = 10 is outlined and the rows at column 10 with any alpha are
    // counted: the number of rows the glow covers.
    auto darkWidth = [](int count) {
        gdip::Bitmap canvas;
        canvas.create(20, 20);
        gdip::Graphics graphics;
        graphics.create(canvas);
        gdip::GraphicsPath line;
        line.create();
        line.addLine(0, 10, 20, 10);
        drawGlowOutline(graphics, line, count, 0x000000, 255);
        int rows = 0;
        for (int y = 0; y < 20; ++y) rows += (canvas.pixel(10, y) >> 24) != 0;
        return rows;
    };
    // A count of 0 draws nothing at all.
    EXPECT_EQ(darkWidth(0), 0);
    EXPECT_GT(darkWidth(1), 0);
    EXPECT_GT(darkWidth(4), darkWidth(1));
}

TEST(OwnerDraw, OnlyButtonItemsOfTheirOwnEntryArePainted) {
    SkinEngine engine;
    SkinnedWindow window(engine);
    SkinWindowRecord& record = engine.registry().at(window.index());
    HWND buttons[2];
    for (int i = 0; i < 2; ++i) {
        // Each button's index property names its entry counting from 1, so button i holds i + 1
        // and matches record.buttons[i].
        buttons[i] = makeWindow("BUTTON", WS_CHILD | BS_OWNERDRAW, 0, 0, 30 * i, 80, 25, window.get());
        record.buttons.emplace_back();
        record.buttons.back().hwnd = buttons[i];
        record.buttons.back().kind = i == 0 ? PushButton : CheckBox;
        setIntProperty(buttons[i], prop::index, i + 1);
    }
    HWND unlisted = makeWindow("BUTTON", WS_CHILD | BS_OWNERDRAW, 0, 0, 90, 80, 25, window.get());
    // beyond names entry 3 while only 2 exist; unlisted has no index at all.
    HWND beyond = makeWindow("BUTTON", WS_CHILD | BS_OWNERDRAW, 0, 0, 120, 80, 25, window.get());
    setIntProperty(beyond, prop::index, 3);
    HWND stranger = makeWindow("BUTTON", WS_CHILD | BS_OWNERDRAW, 0, 0, 150, 80, 25, window.get());
    setIntProperty(stranger, prop::index, 1);  // names the first entry, which is not this button

    auto item = [](UINT type, HWND hwnd) {
        // Only the control type and the item window are filled in, the rest is zero, so the lookup
        // can rest on these two alone.
        DRAWITEMSTRUCT dis{};
        dis.CtlType = type;
        dis.hwndItem = hwnd;
        return dis;
    };
    EXPECT_EQ(findOwnerDrawnEntry(record, item(ODT_BUTTON, buttons[0])), &record.buttons[0]);
    EXPECT_EQ(findOwnerDrawnEntry(record, item(ODT_BUTTON, buttons[1])), &record.buttons[1]);
    // Any type other than ODT_BUTTON is refused, even for a listed button.
    EXPECT_EQ(findOwnerDrawnEntry(record, item(ODT_LISTBOX, buttons[0])), nullptr);
    EXPECT_EQ(findOwnerDrawnEntry(record, item(ODT_BUTTON, unlisted)), nullptr);
    EXPECT_EQ(findOwnerDrawnEntry(record, item(ODT_BUTTON, beyond)), nullptr);
    // The entry named by the index must also hold this window, so a borrowed index is not enough.
    EXPECT_EQ(findOwnerDrawnEntry(record, item(ODT_BUTTON, stranger)), nullptr);
}
