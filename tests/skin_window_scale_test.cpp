// Skinned windows at another display scale: the minimum track size and the title band
// scaled from 96 DPI, and a window moved to a screen of another scale (WM_DPICHANGED):
// it takes the suggested place, once, whoever moves it, and everything the engine made
// for the old DPI is made again for the new one without a GDI object left behind.
#include <gtest/gtest.h>

#include <vector>

#include "app/window_designs.h"
#include "gdiplus/library.h"
#include "runtime/window.h"
#include "skin/engine/caption_buttons.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_properties.h"
#include "skin/engine/window_scale.h"
#include "support/dc_pixels.h"

using namespace skin;

namespace {

int sizeMessages = 0;  // WM_SIZE seen by the window's own procedure

LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) ++sizeMessages;
    return DefWindowProcA(window, message, wParam, lParam);
}

const char* plainClass() {
    static const ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = plainProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "SkinWindowScaleTestWindow";
        return RegisterClassA(&wc);
    }();
    return atom ? "SkinWindowScaleTestWindow" : nullptr;
}

RECT windowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

bool placedAt(HWND window, const RECT& place) {
    const RECT r = windowRect(window);
    return EqualRect(&r, &place) != FALSE;
}

// Sends what the system sends a window moved to a screen of `dpi`.
void moveToScale(HWND window, int dpi, RECT suggested) {
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// Whether the window's region is the rounded outline of its client area with this
// corner, in the pixels of its four corners (the window keeps a region in its own form,
// so the two are compared point by point).
bool outlineHasCorner(HWND window, int corner) {
    RECT client{};
    GetClientRect(window, &client);
    HRGN actual = CreateRectRgn(0, 0, 0, 0);
    HRGN expected = CreateRoundRectRgn(0, 0, client.right + 1, client.bottom + 1, corner, corner);
    bool same = GetWindowRgn(window, actual) != ERROR;
    constexpr int reach = 12;  // past the largest corner tested
    for (int y = -1; y <= client.bottom + 1 && same; ++y) {
        if (y > reach && y < client.bottom - reach) continue;
        for (int x = -1; x <= client.right + 1 && same; ++x)
            if (x <= reach || x >= client.right - reach) same = !PtInRegion(actual, x, y) == !PtInRegion(expected, x, y);
    }
    DeleteObject(actual);
    DeleteObject(expected);
    return same;
}

// How many rows of the close button's middle are lit by its glyph in the back buffer: the
// glyph is white, the window's base colour black, and only the glyph is that bright there.
int closeGlyphRows(const SkinWindowRecord& record) {
    const gdip::RectF& close = record.captionButtons.back().bounds;
    const int left = static_cast<int>(close.x + close.width / 4), right = static_cast<int>(close.x + close.width / 2);
    const Capture band = CopyPixels(record.backBufferDC, 0, 0, right, record.captionHeight);
    int rows = 0;
    for (int y = 0; y < band.height; ++y) {
        bool lit = false;
        for (int x = left; x < right && !lit; ++x) lit = GetRValue(band.at(x, y)) > 200 && GetBValue(band.at(x, y)) > 200;
        rows += lit;
    }
    return rows;
}

// What the window has drawn for its present scale: each must be deleted once the window
// is drawn at another.
std::vector<HGDIOBJ> surfacesOf(const SkinWindowRecord& record) {
    return {GetPropA(record.window, prop::backBufferBitmap), record.captionCacheBitmap, record.baseLayer.bitmap};
}

class WindowScale : public ::testing::Test {
protected:
    gdip::Session gdiplus;
    SkinEngine engine;
    std::vector<HWND> windows;

    void SetUp() override {
        sizeMessages = 0;
        engine.settings.backColor = 0;  // black, no picture: the glyphs stand out
    }
    void TearDown() override {
        for (HWND w : windows)
            if (IsWindow(w)) DestroyWindow(w);
    }

    // A plain window of its own class, not one of the runtime's, 400 x 300 and shown.
    HWND skinnedPlain() {
        HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, plainClass(), "缩放窗口", WS_POPUP | WS_MINIMIZEBOX, 60, 60, 400,
                                      300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        windows.push_back(window);
        engine.skinWindow(window);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
        return window;
    }
    SkinWindowRecord& recordOf(HWND window) { return *engine.registry().find(window); }
};

}  // namespace

TEST(WindowScaleGeometry, TheMinimumTrackSizeIsScaledToTheWindowsDpi) {
    struct Case { int designedWidth, designedHeight, dpi, width, height; };
    const Case cases[] = {
        {200, 150, 96, 200, 150},  {200, 150, 120, 250, 188}, {200, 150, 144, 300, 225},
        {200, 150, 192, 400, 300}, {281, 393, 144, 422, 590}, {377, 281, 168, 660, 492},
    };
    for (const Case& c : cases) {
        SkinWindowRecord record;
        record.minTrackWidth = c.designedWidth;
        record.minTrackHeight = c.designedHeight;
        record.dpi = c.dpi;
        const POINT minimum = minimumTrackSize(record);
        EXPECT_EQ(minimum.x, c.width) << c.designedWidth << " at " << c.dpi;
        EXPECT_EQ(minimum.y, c.height) << c.designedHeight << " at " << c.dpi;
    }
}

// Rescaling from one DPI to another gives what skinning at that DPI gives, in either
// direction and after any number of moves; a picture the program set in place of a
// glyph, and a custom button's picture, go along unchanged.
TEST(WindowScaleGeometry, TheTitleBandIsRebuiltForTheNewDpi) {
    struct Case { int dpi, captionHeight, stripWidth, stripHeight, closeWidth, buttonHeight; };
    const Case cases[] = {
        {96, 25, 26 + 1 + 26 + 1 + 38 + 3, 22, 38, 18},
        {144, 38, 39 + 2 + 39 + 2 + 57 + 5, 33, 57, 27},
        {192, 50, 52 + 2 + 52 + 2 + 76 + 6, 44, 76, 36},
        {120, 31, 33 + 1 + 33 + 1 + 48 + 4, 28, 48, 23},
        {96, 25, 26 + 1 + 26 + 1 + 38 + 3, 22, 38, 18},
    };
    SkinWindowRecord record;
    record.captionButtons = standardCaptionButtons({false, false, true, true});
    record.captionButtons[0].image = {1, 2, 3};  // the program's own minimise picture
    for (const Case& c : cases) {
        rescaleWindowRecord(record, c.dpi);
        EXPECT_EQ(record.dpi, c.dpi);
        EXPECT_EQ(record.captionHeight, c.captionHeight) << c.dpi;
        EXPECT_EQ(record.buttonStripWidth, c.stripWidth) << c.dpi;
        EXPECT_EQ(record.buttonStripHeight, c.stripHeight) << c.dpi;
        ASSERT_EQ(record.captionButtons.size(), 3u);
        EXPECT_EQ(record.captionButtons[2].width, c.closeWidth) << c.dpi;
        EXPECT_EQ(record.captionButtons[1].height, c.buttonHeight) << c.dpi;

        const auto skinnedThere = standardCaptionButtons({false, false, true, true}, c.dpi);
        EXPECT_EQ(record.captionButtons[0].image, (gdip::Bytes{1, 2, 3})) << c.dpi;
        EXPECT_EQ(record.captionButtons[1].image, skinnedThere[1].image) << "maximise glyph at " << c.dpi;
        EXPECT_EQ(record.captionButtons[1].secondImage, skinnedThere[1].secondImage) << "restore glyph at " << c.dpi;
        EXPECT_EQ(record.captionButtons[2].image, skinnedThere[2].image) << "close glyph at " << c.dpi;
        EXPECT_EQ(record.buttonStripWidth, captionStripWidth(skinnedThere, c.dpi)) << c.dpi;
    }
    // A taller title band asked for at skinning scales from what was asked.
    record.designedCaptionHeight = 30;
    rescaleWindowRecord(record, 144);
    EXPECT_EQ(record.captionHeight, 45);
}

TEST_F(WindowScale, APlainWindowMovesToTheSuggestedPlaceAndDrawsItsBandAtTheNewScale) {
    HWND window = skinnedPlain();
    const int rows96 = closeGlyphRows(recordOf(window));
    ASSERT_GT(rows96, 3) << "the close glyph is drawn";
    EXPECT_TRUE(outlineHasCorner(window, 5));
    sizeMessages = 0;

    moveToScale(window, 144, RECT{40, 50, 40 + 600, 50 + 450});
    // Nothing moves this window but the engine, and it moves it once.
    EXPECT_TRUE(placedAt(window, RECT{40, 50, 640, 500}));
    EXPECT_EQ(sizeMessages, 1);
    SkinWindowRecord& record = recordOf(window);
    EXPECT_EQ(record.dpi, 144);
    EXPECT_EQ(record.captionHeight, 38);
    EXPECT_EQ(record.buttonStripX, 600 - record.buttonStripWidth + 1) << "the strip stands at the new right edge";
    EXPECT_TRUE(record.needsFullPaint);
    UpdateWindow(window);
    EXPECT_FALSE(recordOf(window).needsFullPaint) << "the window was drawn again";
    EXPECT_TRUE(outlineHasCorner(window, 8));
    EXPECT_FALSE(outlineHasCorner(window, 5));
    const int rows144 = closeGlyphRows(recordOf(window));
    EXPECT_GE(rows144 * 2, rows96 * 3 - 2) << "the glyph is half as tall again: " << rows96 << " -> " << rows144;

    MINMAXINFO info{};
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 300);
    EXPECT_EQ(info.ptMinTrackSize.y, 225);

    // Back on a 96-DPI screen, at a place of the same size: no size change comes, and
    // still everything is drawn at the old scale again.
    moveToScale(window, 96, RECT{10, 20, 10 + 600, 20 + 450});
    EXPECT_TRUE(placedAt(window, RECT{10, 20, 610, 470}));
    EXPECT_EQ(recordOf(window).captionHeight, 25);
    UpdateWindow(window);
    EXPECT_TRUE(outlineHasCorner(window, 5));
    EXPECT_EQ(closeGlyphRows(recordOf(window)), rows96);
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 200);
    EXPECT_EQ(info.ptMinTrackSize.y, 150);
}

// A runtime window moves itself and its controls; the engine then neither moves it again
// nor leaves its title band at the old scale.
TEST_F(WindowScale, ARuntimeWindowIsMovedByItselfAndItsBandFollows) {
    HWND window = rt::LoadWindow(AddMemoWindowDesign, {});
    ASSERT_TRUE(window);
    windows.push_back(window);
    engine.skinWindow(window);
    HWND title = rt::FindControl(window, "编辑框1");

    moveToScale(window, 144, RECT{20, 30, 20 + 566, 30 + 422});
    EXPECT_TRUE(placedAt(window, RECT{20, 30, 586, 452}));
    RECT place{};
    GetWindowRect(title, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    const RECT designed{116, 102, 116 + 425, 102 + 36};
    EXPECT_TRUE(EqualRect(&place, &designed)) << "the runtime placed its controls";
    const SkinWindowRecord& record = recordOf(window);
    EXPECT_EQ(record.captionHeight, 38);
    EXPECT_EQ(record.buttonStripX, 566 - record.buttonStripWidth + 1);
    UpdateWindow(window);
    EXPECT_TRUE(outlineHasCorner(window, 8));
}

// Going to 144 and back several times leaves as many GDI objects as one round did, and
// every surface drawn for a scale that was left is deleted.
TEST_F(WindowScale, MovingBackAndForthLeaksNoGdiObject) {
    HWND window = skinnedPlain();
    // The base layer is kept from a window's second full paint at a size on.
    auto paintTwice = [&] {
        UpdateWindow(window);
        engine.paintWindow(engine.registry().lookup(window), nullptr, true);
    };
    auto round = [&] {
        moveToScale(window, 144, RECT{40, 50, 40 + 600, 50 + 450});
        paintTwice();
        moveToScale(window, 96, RECT{60, 60, 60 + 400, 60 + 300});
        paintTwice();
    };
    round();
    const DWORD afterFirst = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const std::vector<HGDIOBJ> first = surfacesOf(recordOf(window));
    for (HGDIOBJ surface : first) ASSERT_NE(surface, nullptr);
    for (int i = 0; i < 4; ++i) round();
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), afterFirst);
    for (HGDIOBJ surface : first) EXPECT_EQ(GetObjectType(surface), 0u) << "a surface of an earlier round is let go";
    for (HGDIOBJ surface : surfacesOf(recordOf(window))) EXPECT_EQ(GetObjectType(surface), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_TRUE(outlineHasCorner(window, 5));
}
