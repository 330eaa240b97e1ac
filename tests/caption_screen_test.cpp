// The title bar as a user meets it, read back from the window's own pixels and driven by
// the real cursor: the sizing cursors over the frame, a window at rest that no longer
// wakes up, the fade's look at each tick and its pace, the pressed look of every caption
// button, the caption text with its halo and the icon beside it. The expected looks come
// from the documented numbers (alphas, places) or from pixels drawn by the system.
// The window is topmost, so that the windows of test programs running beside this one
// cannot cover it; this program holds the desktop for the cursor.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gdiplus/library.h"
#include "skin/engine/skin_engine.h"
#include "support/desktop.h"

using namespace skin;

namespace {

constexpr COLORREF background = RGB(0x30, 0x50, 0x70);
constexpr COLORREF accent = RGB(255, 0, 0);
constexpr int windowLeft = 200, windowTop = 150, windowWidth = 400, windowHeight = 300;

// Where the three buttons of a 400-pixel window are drawn: the strip of 95 pixels ends at
// the right edge (x = 400 - 95 + 1), each button 27 pixels after the last and drawn from
// one pixel left of its bounds, one pixel below the top.
struct ButtonPlace {
    const char* name;
    int x, width;
};
constexpr ButtonPlace minimisePlace{"最小化", 307, 26}, maximisePlace{"最大化", 334, 26}, closePlace{"关闭", 361, 38};

const char* windowClass() {
    static const ATOM atom = [] {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "CaptionScreenTestWindow";
        return RegisterClassA(&wc);
    }();
    return atom ? "CaptionScreenTestWindow" : nullptr;
}

int brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }
bool white(COLORREF c) { return GetRValue(c) > 235 && GetGValue(c) > 235 && GetBValue(c) > 235; }
bool closeTo(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}
// `over` laid on `under` with the given alpha.
COLORREF blend(COLORREF under, COLORREF over, int alpha) {
    auto mix = [alpha](int u, int o) { return (u * (255 - alpha) + o * alpha) / 255; };
    return RGB(mix(GetRValue(under), GetRValue(over)), mix(GetGValue(under), GetGValue(over)),
               mix(GetBValue(under), GetBValue(over)));
}

// What woke the window up while the test ran its messages.
struct Wakeups {
    std::vector<DWORD> timerTicks;  // when each WM_TIMER of the window came
    int paints = 0;
};

class CaptionOnScreen : public ::testing::Test {
protected:
    gdip::Session gdiplus;
    SkinEngine engine;
    HWND window = nullptr;

    void SetUp() override {
        ParkCursor();
        engine.settings.backColor = background;
        engine.settings.accentColor = accent;
        // This program holds the icon group "DEFAULT_ICON".
        ASSERT_TRUE(engine.loadApplicationIcon(GetModuleHandleA(nullptr)));
        window = CreateWindowExA(WS_EX_TOPMOST, windowClass(), "", WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                                 windowLeft, windowTop, windowWidth, windowHeight, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(window);
        engine.skinWindow(window);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
        pumpFor(150);
    }
    void TearDown() override {
        DestroyWindow(window);
        ParkCursor();
    }

    const SkinWindowRecord& record() { return *engine.registry().find(window); }
    int index() { return engine.registry().lookup(window); }
    COLORREF pixel(int x, int y) {
        HDC dc = GetDC(window);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return c;
    }
    COLORREF bare(int x, int y) { return GetPixel(record().captionCacheDC, x, y); }
    void send(UINT message, int x, int y) { SendMessageA(window, message, 0, MAKELPARAM(x, y)); }
    void tick() { SendMessageA(window, WM_TIMER, reinterpret_cast<WPARAM>(window), 0); }

    // The real cursor to a client point of the window, and the window's messages run
    // until the system reports it there. Under Wine a late motion event of an earlier move
    // can put it back, so the move is made again until it holds.
    void cursorTo(int x, int y) {
        const POINT target{windowLeft + x, windowTop + y};
        for (int attempt = 0; attempt < 10; ++attempt) {
            SetCursorPos(target.x, target.y);
            mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);  // a move where it now is
            pumpFor(40);
            POINT now{};
            GetCursorPos(&now);
            if (now.x == target.x && now.y == target.y) return;
        }
        ADD_FAILURE() << "the cursor would not stay at " << target.x << "," << target.y;
    }

    // Runs the message loop for a while, adding what woke the window up to `seen`.
    void pumpFor(DWORD milliseconds) {
        const DWORD end = GetTickCount() + milliseconds;
        MSG message;
        while (GetTickCount() < end) {
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.hwnd == window && message.message == WM_TIMER) seen.timerTicks.push_back(GetTickCount());
                if (message.hwnd == window && message.message == WM_PAINT) ++seen.paints;
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
    Wakeups seen;
};

TEST_F(CaptionOnScreen, TheSizingCursorsHoldOverEachZone) {
    const struct {
        int x, y;
        LPCSTR cursor;
    } cases[] = {
        {1, 150, IDC_SIZEWE},    {398, 150, IDC_SIZEWE},   {200, 1, IDC_SIZENS},     {200, 298, IDC_SIZENS},
        {2, 2, IDC_SIZENWSE},    {397, 297, IDC_SIZENWSE}, {397, 2, IDC_SIZENESW},   {2, 297, IDC_SIZENESW},
        {200, 150, IDC_ARROW},   {200, 12, IDC_ARROW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        cursorTo(c.x, c.y);
        const HCURSOR expected = LoadCursorA(nullptr, c.cursor);
        EXPECT_EQ(GetCursor(), expected);
        // The system asks again between moves; the answer must stay the same.
        SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor(), expected);
    }
}

// With the mouse resting on the caption strip, on the window's body or away from it, a
// window whose fades have ended gets no timer tick and no paint.
TEST_F(CaptionOnScreen, AWindowAtRestWakesUpNoMore) {
    const struct {
        const char* where;
        int x, y;
    } rests[] = {{"on the maximise button", maximisePlace.x + 13, 10}, {"in the strip's gap", 333, 10},
                 {"on the body", 200, 150}, {"away", -150, -100}};
    for (const auto& rest : rests) {
        SCOPED_TRACE(rest.where);
        cursorTo(rest.x, rest.y);
        pumpFor(500);  // every fade runs to its end
        seen = {};
        pumpFor(1000);
        EXPECT_EQ(seen.timerTicks.size(), 0u);
        EXPECT_EQ(seen.paints, 0);
    }
}

// Entering a button from elsewhere, the window's timer ticks eight times, about 20 ms
// apart, and then stops.
TEST_F(CaptionOnScreen, TheFadeTicksEightTimesAt20Milliseconds) {
    cursorTo(200, 150);
    pumpFor(300);
    seen = {};
    cursorTo(maximisePlace.x + 13, 10);
    pumpFor(800);
    const Wakeups fade = seen;
    ASSERT_EQ(fade.timerTicks.size(), 8u);
    std::vector<DWORD> gaps;
    for (size_t i = 1; i < fade.timerTicks.size(); ++i) gaps.push_back(fade.timerTicks[i] - fade.timerTicks[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    EXPECT_GE(fade.timerTicks.back() - fade.timerTicks.front(), 7u * 20 - 15);
    EXPECT_LE(gaps[gaps.size() / 2], 60u) << "a busy host may stretch some ticks, not most";
    EXPECT_EQ(record().hotCaptionButton, 2);
}

// On the screen, the button under the mouse shows the highlight at alpha 30, 60, ... 240
// on the eight ticks in, and 210 ... 0 on the eight ticks out. The looks at each alpha
// are drawn beforehand for comparison.
TEST_F(CaptionOnScreen, TheFadeShowsItsAlphaOnTheScreenAtEachTick) {
    const int x = maximisePlace.x + 3, y = 3;  // near the top of the wash, clear of the glyph
    std::vector<COLORREF> looks;
    for (int step = 0; step <= 8; ++step) {
        engine.drawCaptionButton(index(), 2, nullptr, false, 30 * step);
        looks.push_back(pixel(x, y));
    }
    engine.drawCaptionButton(index(), 2);
    ASSERT_EQ(pixel(x, y), looks[0]);
    // The looks themselves climb towards the accent (pure red) with the alpha.
    for (int step = 1; step <= 8; ++step)
        EXPECT_GT(GetRValue(looks[step]) - GetBValue(looks[step]), GetRValue(looks[step - 1]) - GetBValue(looks[step - 1]))
            << step;

    send(WM_MOUSEMOVE, maximisePlace.x + 13, 10);
    for (int step = 1; step <= 8; ++step) {
        tick();
        EXPECT_EQ(pixel(x, y), looks[step]) << "in, tick " << step;
    }
    send(WM_MOUSEMOVE, 200, 150);
    for (int step = 1; step <= 8; ++step) {
        tick();
        EXPECT_EQ(pixel(x, y), looks[8 - step]) << "out, tick " << step;
    }
}

// Pressed, minimise and maximise darken from the top (black at alpha 80 fading down), and
// close turns red from the top; released elsewhere, each is plain again and does nothing.
TEST_F(CaptionOnScreen, EveryCaptionButtonShowsItsPressedLook) {
    for (const ButtonPlace& place : {minimisePlace, maximisePlace, closePlace}) {
        SCOPED_TRACE(place.name);
        const int x = place.x + 2, y = 1;
        const COLORREF plain = pixel(x, y);
        send(WM_LBUTTONDOWN, place.x + place.width / 2, 10);
        const COLORREF pressed = pixel(x, y);
        if (place.x == closePlace.x) {
            EXPECT_GE(GetRValue(pressed), 235);
            EXPECT_LE(GetGValue(pressed), 30);
            EXPECT_LE(GetBValue(pressed), 30);
        } else {
            EXPECT_TRUE(closeTo(pressed, blend(bare(x, y), RGB(0, 0, 0), 80), 8))
                << std::hex << pressed << " over " << bare(x, y);
            EXPECT_LT(brightness(pressed), brightness(plain));
        }
        send(WM_LBUTTONUP, 200, 150);
        EXPECT_EQ(pixel(x, y), plain);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_FALSE(IsIconic(window) || IsZoomed(window));
    }
}

// The text starts 20 pixels right of the text area's left (resize border 3 + 6), white on
// a halo that reaches beyond its strokes; a new window text replaces it at once.
TEST_F(CaptionOnScreen, TheCaptionTextIsWhiteWithAHaloAndFollowsTheWindowText) {
    struct Extent {
        int whites = 0, left = 10000, right = -1, top = 10000, bottom = -1;
    };
    auto measure = [&] {
        Extent e;
        for (int y = 0; y < 25; ++y)
            for (int x = 27; x < 300; ++x)  // right of the icon
                if (white(pixel(x, y))) {
                    ++e.whites;
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y);
                }
        return e;
    };
    EXPECT_EQ(measure().whites, 0) << "no text yet";

    SetWindowTextA(window, "岚舟备忘录");
    const Extent title = measure();
    ASSERT_GT(title.whites, 40);
    EXPECT_GE(title.left, 29);
    EXPECT_LE(title.left, 32);
    EXPECT_GE(title.top, 8);
    EXPECT_LE(title.bottom, 24);
    EXPECT_GT(title.right - title.left, 4 * 11) << "five characters of a 12-point font";
    // The halo: pixels just left of the first stroke are lit above the bare title bar.
    int halo = 0;
    for (int y = title.top; y <= title.bottom; ++y)
        for (int x = title.left - 3; x < title.left; ++x) halo += brightness(pixel(x, y)) > brightness(bare(x, y)) + 20;
    EXPECT_GT(halo, 0);

    SetWindowTextA(window, "甲");
    const Extent shorter = measure();
    EXPECT_GT(shorter.whites, 0);
    EXPECT_LT(shorter.right, title.left + 16);
    for (int x = title.left + 20; x <= title.right; ++x) EXPECT_EQ(pixel(x, 14), bare(x, 14)) << x;
}

// The icon sits left of the text at (9, 5), 17 pixels square, exactly as the system draws it
// over the bare title bar.
TEST_F(CaptionOnScreen, TheApplicationIconStandsLeftOfTheText) {
    HDC screen = GetDC(nullptr);
    HDC expected = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 17, 17);
    ReleaseDC(nullptr, screen);
    HGDIOBJ initial = SelectObject(expected, bitmap);
    BitBlt(expected, 0, 0, 17, 17, record().captionCacheDC, 9, 5, SRCCOPY);
    DrawIconEx(expected, 0, 0, engine.applicationIcon(), 17, 17, 0, nullptr, DI_NORMAL);
    int differing = 0, changed = 0;
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x) {
            differing += pixel(9 + x, 5 + y) != GetPixel(expected, x, y);
            changed += GetPixel(expected, x, y) != bare(9 + x, 5 + y);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(changed, 17 * 17 / 4) << "the icon covers much of its square";
    SelectObject(expected, initial);
    DeleteObject(bitmap);
    DeleteDC(expected);
}

}  // namespace
