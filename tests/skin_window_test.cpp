// Skinned top-level windows with real messages: what skinWindow sets up, the hover fades
// on the window's timer, caption clicks, the double click, the size limits, the first
// size of the process, colour answers for transparent controls, and the end of a window
// with the renumbering of the others, also when a window ends inside its own handler.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "gdiplus/library.h"
#include "skin/engine/caption_fade.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_properties.h"
#include "skin/engine/work_area.h"
#include "skin/engine/working_set_trimmer.h"

using namespace skin;

namespace {

// A private message number above WM_APP that only previousProc answers, so getting previousAnswer
// back proves the message reached the replaced procedure. DefWindowProcA would have returned 0.
constexpr UINT askPrevious = WM_APP + 1;  // the previous procedure answers this one
constexpr LRESULT previousAnswer = 4321;

// One message as previousProc saw it. Only the message and wParam are kept, because the checks
// need no more than the message kind and the system command code.
struct Seen {
    UINT message;
    WPARAM wParam;
};
// Global, so it outlives every window. SetUp clears it, and some tests clear it again just before
// the step whose messages they count.
std::vector<Seen> seen;  // what reached the previous procedure

// The class procedure that skinning replaces. It records four message kinds, and answers
// askPrevious and WM_CTLCOLORSTATIC with previousAnswer, so a test can tell whether the engine
// answered a colour message itself or passed it on.
LRESULT CALLBACK previousProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSCOMMAND || message == WM_NCDESTROY || message == WM_CTLCOLORSTATIC || message == WM_SIZE)
        seen.push_back({message, wParam});
    // The system's move and size loops would wait for a real mouse: that they were asked
    // for is what counts here.
    if (message == WM_SYSCOMMAND && ((wParam & 0xFFF0) == SC_SIZE || (wParam & 0xFFF0) == SC_MOVE)) return 0;
    // Both private answers are nonzero and equal, so a single constant shows the pass-through for
    // either message.
    if (message == askPrevious) return previousAnswer;
    if (message == WM_CTLCOLORSTATIC) return previousAnswer;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Counts recorded system commands of one kind. The low four bits of a system command belong to the
// system, for example the edge a size command starts from, so masking with 0xFFF0 counts SC_SIZE
// from any edge as SC_SIZE.
int sysCommands(WPARAM command) {
    int count = 0;
    // The comparison yields 0 or 1, so adding it counts the matches.
    for (const Seen& s : seen) count += s.message == WM_SYSCOMMAND && (s.wParam & 0xFFF0) == command;
    return count;
}

bool sawSysCommand(WPARAM command) { return sysCommands(command) > 0; }

// Screen coordinates of the whole window. If GetWindowRect fails, the zeroed rectangle is
// returned.
RECT windowRect(HWND window) {
    RECT area{};
    GetWindowRect(window, &area);
    return area;
}

// The test screen as one monitor whose taskbar, 40 pixels deep, stands on one edge.
std::vector<MonitorArea> oneMonitorWithTaskbar(char edge) {
    // The primary screen's size. With 1920 x 1080 and edge 'b', the work area becomes {0, 0, 1920,
    // 1040}.
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT work = screen;
    // Any other edge letter leaves the work area equal to the screen.
    switch (edge) {
        case 'b': work.bottom -= 40; break;
        case 't': work.top += 40; break;
        case 'l': work.left += 40; break;
        case 'r': work.right -= 40; break;
    }
    // A single monitor, given as its bounds and then its work area, the same field order the
    // MonitorArea literals use further down.
    return {{screen, work}};
}

// The lambda runs only on the first call, so the class is registered once per process. If
// registration failed, every call returns nullptr and window creation fails with it.
const char* windowClass() {
    static const ATOM atom = [] {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = previousProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "SkinWindowTestWindow";
        return RegisterClassA(&wc);
    }();
    return atom ? "SkinWindowTestWindow" : nullptr;
}

// A borderless window: its client area is the whole window, 400 x 300.
HWND makeWindow(DWORD boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX) {
    // WS_POPUP gives no frame, so the client area starts at the window's origin at (100, 100). The
    // boxes decide which caption buttons skinning makes.
    return CreateWindowExA(0, windowClass(), "皮肤窗口", WS_POPUP | boxes, 100, 100, 400, 300, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// Client coordinates packed the way mouse messages carry them in lParam.
LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

// The centre of caption button i (1-based) in client coordinates.
POINT centreOf(const SkinWindowRecord& record, int i) {
    // Buttons are numbered from 1, like hotCaptionButton and the fade indices, hence i - 1. The
    // float bounds are truncated to whole pixels.
    const gdip::RectF& b = record.captionButtons[i - 1].bounds;
    return POINT{static_cast<LONG>(b.x + b.width / 2), static_cast<LONG>(b.y + b.height / 2)};
}

LPARAM atButton(const SkinWindowRecord& record, int i) {
    const POINT p = centreOf(record, i);
    return at(p.x, p.y);
}

// windowProcStub with no engine alive must still hand every message to the procedure stored under
// prop::previousProc.
TEST(SkinWindowStub, WithoutAnEngineMessagesGoToThePreviousProcedure) {
    // No SkinEngine may exist here. The fixture below owns one as a member, so this plain test
    // runs without an engine.
    ASSERT_EQ(SkinEngine::current(), nullptr);
    HWND window = makeWindow();
    // SetWindowLongPtrA returns the procedure it replaces. That procedure is stored under the
    // property the stub reads, as skinWindow does.
    const LONG_PTR previous =
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinEngine::windowProcStub));
    SetPropA(window, prop::previousProc, reinterpret_cast<HANDLE>(previous));
    // The window's own answer, not the default procedure's 0.
    EXPECT_EQ(SendMessageA(window, askPrevious, 0, 0), previousAnswer);
    // The title set through WM_SETTEXT must come back unchanged through WM_GETTEXT, both passing
    // through the stub.
    SetWindowTextA(window, "新标题");
    char text[32] = {};
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ(text, "新标题");
    DestroyWindow(window);
}

// Members are built in order and destroyed in reverse, so the GDI+ session outlives the engine.
// TearDown runs before either is destroyed, so windows still open end while the engine can handle
// their last messages.
class SkinnedWindow : public ::testing::Test {
protected:
    gdip::Session gdiplus;
    SkinEngine engine;
    std::vector<HWND> windows;

    // seen is process-wide, so each test starts without the previous test's messages.
    void SetUp() override { seen.clear(); }
    void TearDown() override {
        // Tests that destroy their own windows leave dead handles here, and IsWindow skips them.
        for (HWND w : windows)
            if (IsWindow(w)) DestroyWindow(w);
    }

    // Creates, remembers for teardown, then skins. The defaults give minimise, maximise and close
    // buttons.
    HWND skinned(DWORD boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX, const SkinWindowArgs& args = {}) {
        HWND window = makeWindow(boxes);
        windows.push_back(window);
        engine.skinWindow(window, args);
        return window;
    }
    // The window must be registered, because the result of find is dereferenced without a check.
    SkinWindowRecord& recordOf(HWND window) { return *engine.registry().find(window); }
    // Stands in for the window's timer: the timer id passed is the window handle, and each such
    // message advances the running fades by one step.
    void tick(HWND window) { SendMessageA(window, WM_TIMER, reinterpret_cast<WPARAM>(window), 0); }
    // Press and release on caption button i, where it is now.
    void click(HWND window, int i) {
        const LPARAM point = atButton(recordOf(window), i);
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageA(window, WM_LBUTTONUP, 0, point);
    }
};

// Skinning a frameless window without boxes records it, swaps in the stub and adds the system menu
// style.
TEST_F(SkinnedWindow, SkinningRegistersTheWindowAndTakesOverItsProcedure) {
    HWND window = makeWindow(0);
    windows.push_back(window);
    // Only the caption height is given; the record ends with 25, not the 10 asked.
    engine.skinWindow(window, {.captionHeight = 10});
    ASSERT_EQ(engine.registry().size(), 1);
    const SkinWindowRecord& record = recordOf(window);
    // Registry indices start at 1, and the window carries its own index as a property.
    EXPECT_EQ(intProperty(window, prop::index), 1);
    EXPECT_EQ(record.captionHeight, 25);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SkinEngine::windowProcStub));
    // Both keep the replaced procedure (Wine may hand out a thunk to it, so it is called).
    const auto stored = reinterpret_cast<WNDPROC>(GetPropA(window, prop::previousProc));
    EXPECT_EQ(stored, record.previousProc);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(CallWindowProcA(stored, window, askPrevious, 0, 0), previousAnswer);
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_STYLE) & WS_SYSMENU);
    EXPECT_TRUE(record.needsFullPaint);
    // With no limits given, the window may be tracked up to the screen size.
    EXPECT_EQ(record.maxTrackWidth, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(record.maxTrackHeight, GetSystemMetrics(SM_CYSCREEN));
    ASSERT_EQ(record.captionButtons.size(), 1u);  // close only
    // Close alone makes a strip 41 wide. With two more buttons of 27 each it grows to 41 + 27 + 27
    // = 95, as checked for three buttons below.
    EXPECT_EQ(record.buttonStripWidth, 41);
    EXPECT_NE(record.tooltip.window(), nullptr);
    // Messages the engine does not answer reach the replaced procedure.
    EXPECT_EQ(SendMessageA(window, askPrevious, 0, 0), previousAnswer);

    // A window already registered is left as it is: the count stays 1 and the new caption height
    // is ignored.
    engine.skinWindow(window, {.captionHeight = 40});  // a second time changes nothing
    EXPECT_EQ(engine.registry().size(), 1);
    EXPECT_EQ(recordOf(window).captionHeight, 25);
}

// A handle that no longer names a window gets no record, and lookup answers 0 for it.
TEST_F(SkinnedWindow, AWindowThatIsGoneIsNotRegistered) {
    HWND gone = makeWindow();
    DestroyWindow(gone);
    engine.skinWindow(gone);
    EXPECT_EQ(engine.registry().size(), 0);
    EXPECT_EQ(engine.registry().lookup(gone), 0);
    // The windows skinned after it get the first index.
    HWND window = skinned();
    // The refused window used up no index.
    EXPECT_EQ(engine.registry().lookup(window), 1);
}

// WS_MINIMIZEBOX and WS_MAXIMIZEBOX give three buttons, ordered minimise, maximise, close from
// left to right.
TEST_F(SkinnedWindow, TheWindowStylesChooseTheCaptionButtons) {
    const SkinWindowRecord& all = recordOf(skinned());
    ASSERT_EQ(all.captionButtons.size(), 3u);
    EXPECT_EQ(all.captionButtons[0].kind, MinimizeButton);
    EXPECT_EQ(all.captionButtons[1].kind, MaximizeButton);
    EXPECT_EQ(all.captionButtons[2].kind, CloseButton);
    EXPECT_EQ(all.buttonStripWidth, 95);
    EXPECT_TRUE(all.hasMinimizeButton);
    EXPECT_TRUE(all.hasMaximizeButton);
}

// Fades are stepped only by ticks, and a fade-in and a fade-out running together advance on the
// same tick.
TEST_F(SkinnedWindow, TwoButtonsFadeOnTheSameTicksWithTheirAlphas) {
    HWND window = skinned();
    SkinWindowRecord& record = recordOf(window);
    SendMessageA(window, WM_MOUSEHOVER, 0, 0);
    SendMessageA(window, WM_MOUSEMOVE, 0, atButton(record, 1));  // onto minimise
    // Entering a button marks it hot both on the engine and on the window's record, and starts the
    // timer.
    EXPECT_TRUE(record.animating);
    EXPECT_EQ(engine.hotCaptionButton, 1);
    EXPECT_EQ(record.hotCaptionButton, 1);
    for (int step = 1; step <= 3; ++step) {
        tick(window);
        EXPECT_EQ(record.fadeIn.button, 1);
        EXPECT_EQ(record.fadeIn.step, step);
        // For steps 1 to 3 the fade-in alpha is 30 per step: 30, 60, 90.
        EXPECT_EQ(fadeInAlpha(record.fadeIn.step), 30 * step);
    }
    // Moving straight to another button turns the old one's fade-in into a fade-out from step 0,
    // whatever step it had reached, and starts the new one at step 0.
    SendMessageA(window, WM_MOUSEMOVE, 0, atButton(record, 2));  // straight onto maximise
    EXPECT_EQ(record.fadeOut.button, 1);
    EXPECT_EQ(record.fadeOut.step, 0);
    EXPECT_EQ(record.fadeIn.button, 2);
    EXPECT_EQ(record.fadeIn.step, 0);
    EXPECT_EQ(record.hotCaptionButton, 2);
    // The expected alphas: fading in is 30 x step, fading out is 240 - 30 x step, so at step 3
    // they are 90 and 150. The eight entries make the loop and the final lookups fit a fadeSteps
    // of at most 8.
    const int alphasIn[] = {30, 60, 90, 120, 150, 180, 210, 240};
    const int alphasOut[] = {210, 180, 150, 120, 90, 60, 30, 0};
    for (int step = 1; step < fadeSteps; ++step) {
        tick(window);
        EXPECT_EQ(record.fadeIn.step, step);
        EXPECT_EQ(record.fadeOut.step, step);  // both on the same tick
        EXPECT_EQ(fadeInAlpha(record.fadeIn.step), alphasIn[step - 1]);
        EXPECT_EQ(fadeOutAlpha(record.fadeOut.step), alphasOut[step - 1]);
        EXPECT_TRUE(record.animating);
    }
    EXPECT_EQ(fadeInAlpha(fadeSteps), alphasIn[fadeSteps - 1]);
    EXPECT_EQ(fadeOutAlpha(fadeSteps), alphasOut[fadeSteps - 1]);
    // One tick past the last step ends both fades.
    tick(window);
    // Both fades are over: the timer stops though the mouse rests on the strip, and the
    // button under it stays the hot one, so moving within it starts no new fade.
    EXPECT_FALSE(record.animating);
    EXPECT_EQ(record.fadeIn.button, 0);
    EXPECT_EQ(record.fadeOut.button, 0);
    EXPECT_EQ(record.hotCaptionButton, 2);
    // Two pixels to the right stays inside button 2.
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(LOWORD(atButton(record, 2)) + 2, HIWORD(atButton(record, 2))));
    EXPECT_FALSE(record.animating);
    EXPECT_EQ(record.fadeIn.button, 0);
    EXPECT_EQ(record.hotCaptionButton, 2);
}

// Adding a custom button shifts the existing ones one place right. The hot, fading and pressed
// indices must shift with them so they keep naming the same buttons.
TEST_F(SkinnedWindow, ACustomButtonAddedMidFadeOrMidPressLeavesThemOnTheirButtons) {
    HWND window = skinned();
    SkinWindowRecord& record = recordOf(window);
    // The minimise button's image bytes serve as a valid picture for the new button.
    const gdip::Bytes image = record.captionButtons[0].image;
    SendMessageA(window, WM_MOUSEHOVER, 0, 0);
    SendMessageA(window, WM_MOUSEMOVE, 0, atButton(record, 1));  // onto minimise
    tick(window);
    SendMessageA(window, WM_MOUSEMOVE, 0, atButton(record, 2));  // onto maximise
    tick(window);
    ASSERT_TRUE(engine.addCaptionButton(window, image, "新", [] {}));
    // Maps a 1-based index to its button's kind; 0, meaning no button, maps to -1.
    auto kindOf = [&](int button) { return button >= 1 ? record.captionButtons[button - 1].kind : -1; };
    EXPECT_EQ(kindOf(record.hotCaptionButton), MaximizeButton);
    EXPECT_EQ(kindOf(record.fadeIn.button), MaximizeButton);
    EXPECT_EQ(kindOf(record.fadeOut.button), MinimizeButton);
    // The fade-in keeps the step it had reached before the insertion.
    EXPECT_EQ(record.fadeIn.step, 1);
    // Moving within maximise, where it stands now, starts no new fade.
    SendMessageA(window, WM_MOUSEMOVE, 0, atButton(record, 3));
    EXPECT_EQ(kindOf(record.fadeIn.button), MaximizeButton);
    EXPECT_EQ(record.fadeIn.step, 1);

    // A press on close, a button added before the release, the release on close: it closes.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, atButton(record, 4));
    ASSERT_TRUE(engine.addCaptionButton(window, image, "又新", [] {}));
    SendMessageA(window, WM_LBUTTONUP, 0, atButton(recordOf(window), 5));
    EXPECT_FALSE(IsWindow(window));
}

// Leaving the window ends hover tracking and the fade-in, and fades the hot button out from full.
TEST_F(SkinnedWindow, LeavingHalfwayDropsTheFadeInAndFadesTheHotButtonOut) {
    HWND window = skinned();
    SkinWindowRecord& record = recordOf(window);
    SendMessageA(window, WM_MOUSEHOVER, 0, 0);
    SendMessageA(window, WM_MOUSEMOVE, 0, atButton(record, 1));
    tick(window);
    tick(window);
    SendMessageA(window, WM_MOUSEMOVE, 0, atButton(record, 2));
    // Four ticks after the move, with eight steps in all, both fades are halfway.
    for (int i = 0; i < 4; ++i) tick(window);  // both halfway
    ASSERT_EQ(record.fadeIn.step, 4);
    ASSERT_EQ(record.fadeOut.step, 4);

    SendMessageA(window, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(record.hoverTracked);
    EXPECT_EQ(record.fadeIn.button, 0);
    // Button 1's fade-out is dropped in favour of a fade-out of button 2, which restarts at step 0
    // although button 2 had only faded in halfway.
    EXPECT_EQ(record.fadeOut.button, 2);  // the hot button fades out from the start
    EXPECT_EQ(record.fadeOut.step, 0);
    EXPECT_EQ(record.hotCaptionButton, 0);
    for (int step = 1; step < fadeSteps; ++step) {
        tick(window);
        EXPECT_EQ(record.fadeOut.step, step);
        EXPECT_TRUE(record.animating);  // the timer runs until the fade-out is over
    }
    tick(window);
    EXPECT_FALSE(record.animating);
    EXPECT_EQ(record.fadeOut.button, 0);
    EXPECT_EQ(record.fadeIn.button, 0);
}

// A move to (150, 150), below the caption, leaves the strip.
TEST_F(SkinnedWindow, MovingOutOfTheStripLetsTheTimerStopAfterTheFadeOut) {
    HWND window = skinned();
    SkinWindowRecord& record = recordOf(window);
    SendMessageA(window, WM_MOUSEHOVER, 0, 0);
    SendMessageA(window, WM_MOUSEMOVE, 0, atButton(record, 3));
    tick(window);
    SendMessageA(window, WM_MOUSEMOVE, 0, at(150, 150));
    // No button is hot any more, but button 3 still has a fade-out to run, so the timer keeps
    // going.
    EXPECT_TRUE(record.animating);  // the fade-out still needs the timer
    EXPECT_EQ(record.fadeOut.button, 3);
    // fadeSteps ticks in all carry the fade-out to its end and let the timer stop.
    for (int step = 1; step <= fadeSteps; ++step) tick(window);
    EXPECT_FALSE(record.animating);
    EXPECT_EQ(record.fadeOut.button, 0);
    EXPECT_EQ(record.hotCaptionButton, 0);
}

// The press makes close the engine's hot button, and the release on it sends SC_CLOSE. The
// replaced procedure passes that to DefWindowProcA, which destroys the window and empties the
// registry.
TEST_F(SkinnedWindow, PressAndReleaseOnCloseSendsCloseAndTheWindowGoes) {
    HWND window = skinned();
    const LPARAM close = atButton(recordOf(window), 3);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, close);
    EXPECT_EQ(engine.hotCaptionButton, 3);
    SendMessageA(window, WM_LBUTTONUP, 0, close);
    EXPECT_TRUE(sawSysCommand(SC_CLOSE));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(engine.registry().size(), 0);
}

TEST_F(SkinnedWindow, MinimiseAndMaximiseButtonsSendTheirCommands) {
    // Injected monitors replace the real ones, so the maximised size is known: the full screen
    // less a 40-pixel taskbar at the bottom.
    engine.monitors = [] { return oneMonitorWithTaskbar('b'); };
    HWND window = skinned();
    ShowWindow(window, SW_SHOW);
    // The maximise button sends SC_MAXIMIZE, sets the record's flag and fills the work area.
    click(window, 2);
    EXPECT_TRUE(sawSysCommand(SC_MAXIMIZE));
    EXPECT_TRUE(recordOf(window).maximized);
    RECT area{};
    GetWindowRect(window, &area);
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(area.bottom, GetSystemMetrics(SM_CYSCREEN) - 40);

    // While maximised, the same button restores instead, back to the 400-pixel width.
    click(window, 2);
    EXPECT_TRUE(sawSysCommand(SC_RESTORE));
    EXPECT_FALSE(recordOf(window).maximized);
    GetWindowRect(window, &area);
    EXPECT_EQ(area.right - area.left, 400);

    click(window, 1);
    EXPECT_TRUE(sawSysCommand(SC_MINIMIZE));
    EXPECT_TRUE(recordOf(window).minimized);
    EXPECT_TRUE(IsIconic(window));
}

// A title bar double click maximises only when the window has a maximise box, and only inside the
// title bar: y = 25 counts as inside, y = 40 does not.
TEST_F(SkinnedWindow, DoubleClickInTheTitleBarMaximisesOnlyWithAMaximizeBox) {
    HWND plain = skinned(WS_MINIMIZEBOX);
    SendMessageA(plain, WM_LBUTTONDBLCLK, MK_LBUTTON, at(100, 12));
    EXPECT_FALSE(sawSysCommand(SC_MAXIMIZE));
    EXPECT_FALSE(recordOf(plain).maximized);

    HWND viewer = skinned();
    SendMessageA(viewer, WM_LBUTTONDBLCLK, MK_LBUTTON, at(100, 40));  // below the title bar
    EXPECT_FALSE(sawSysCommand(SC_MAXIMIZE));
    SendMessageA(viewer, WM_LBUTTONDBLCLK, MK_LBUTTON, at(100, 25));
    EXPECT_TRUE(sawSysCommand(SC_MAXIMIZE));
    EXPECT_TRUE(recordOf(viewer).maximized);
}

// Only the two track sizes may be written.
TEST_F(SkinnedWindow, MinMaxInfoGetsTheTrackSizesAndNothingElse) {
    HWND window = skinned();
    MINMAXINFO info;
    // Every byte is set to 0x11 first, so any field the engine touched would differ from the copy.
    FillMemory(&info, sizeof info, 0x11);
    const MINMAXINFO before = info;
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The smallest tracking size here is 200 x 150.
    EXPECT_EQ(info.ptMinTrackSize.x, 200);
    EXPECT_EQ(info.ptMinTrackSize.y, 150);
    EXPECT_EQ(info.ptMaxTrackSize.x, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(info.ptMaxTrackSize.y, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(info.ptMaxSize.x, before.ptMaxSize.x);
    EXPECT_EQ(info.ptMaxPosition.y, before.ptMaxPosition.y);
    EXPECT_EQ(info.ptReserved.x, before.ptReserved.x);

    // Maximised, the window may grow to its monitor's work area, here without a taskbar
    // on the left.
    engine.monitors = [] { return oneMonitorWithTaskbar('l'); };
    // Setting the flag directly makes the next answer use the maximised limit, which is the work
    // area: the screen width less the 40-pixel taskbar on the left.
    recordOf(window).maximized = true;
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, GetSystemMetrics(SM_CXSCREEN) - 40);
    EXPECT_EQ(info.ptMaxTrackSize.y, GetSystemMetrics(SM_CYSCREEN));
}

// monitorOf picks the monitor with the largest overlap, or the nearest one when nothing overlaps.
// An empty monitor list gives no result.
TEST(MonitorOf, TheMonitorAWindowOverlapsMostElseTheNearest) {
    const MonitorArea left{{0, 0, 1024, 768}, {0, 0, 1024, 728}};
    const MonitorArea right{{1024, 0, 2048, 768}, {1064, 0, 2048, 768}};
    const MonitorArea below{{0, 768, 1024, 1536}, {0, 808, 1024, 1536}};
    const std::vector<MonitorArea> monitors{left, right, below};
    // Each case gives the window and the bounds' top-left corner of the monitor expected.
    const struct {
        RECT window;
        LONG expectedLeft, expectedTop;
    } cases[] = {
        {{100, 100, 500, 400}, 0, 0},        // inside the first
        {{900, 100, 1300, 400}, 1024, 0},    // more on the second
        {{1024, 0, 2048, 768}, 1024, 0},     // maximised over the second
        {{800, 700, 1000, 1000}, 0, 768},    // more below than above
        {{3000, 100, 3100, 200}, 1024, 0},   // off every monitor: the nearest
        {{-500, 900, -100, 1000}, 0, 768},
    };
    // In the fourth case the window overlaps the first monitor by 200 x 68 and the one below by
    // 200 x 232, so the lower one wins. In the last case the window is 100 pixels left of both,
    // but 132 pixels below the first, so the lower one is nearest.
    for (const auto& c : cases) {
        // Each case starts at a different left edge, which identifies it in a failure.
        SCOPED_TRACE(c.window.left);
        const auto found = monitorOf(c.window, monitors);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->bounds.left, c.expectedLeft);
        EXPECT_EQ(found->bounds.top, c.expectedTop);
    }
    EXPECT_FALSE(monitorOf(RECT{0, 0, 10, 10}, {}));
}

// Maximised by the caption button or by the system, the window fills its monitor's work
// area, whichever edge the taskbar stands on.
TEST_F(SkinnedWindow, MaximiseFillsTheWorkAreaWhereverTheTaskbarStands) {
    // The expected rectangles are the primary screen with 40 pixels taken from one edge.
    const LONG w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const struct {
        char edge;
        RECT expected;
    } cases[] = {
        {'b', {0, 0, w, h - 40}},
        {'t', {0, 40, w, h}},
        {'l', {40, 0, w, h}},
        {'r', {0, 0, w - 40, h}},
    };
    HWND window = skinned();
    ShowWindow(window, SW_SHOW);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        // The edge is captured by value, so each pass uses its own monitor list.
        engine.monitors = [edge = c.edge] { return oneMonitorWithTaskbar(edge); };
        // The caption button and the system's maximise must both end on the same work area
        // rectangle.
        click(window, 2);
        RECT area = windowRect(window);
        EXPECT_TRUE(EqualRect(&area, &c.expected))
            << area.left << "," << area.top << "," << area.right << "," << area.bottom;
        ShowWindow(window, SW_RESTORE);
        ShowWindow(window, SW_MAXIMIZE);  // the system's own maximise, as Alt+Space would
        area = windowRect(window);
        EXPECT_TRUE(EqualRect(&area, &c.expected));
        // After either maximise, a restore must bring back the 400-pixel width.
        ShowWindow(window, SW_RESTORE);
        area = windowRect(window);
        EXPECT_EQ(area.right - area.left, 400);
    }
}

// Maximised on a second monitor, the window stays there, in that monitor's work area.
TEST_F(SkinnedWindow, MaximisedOnASecondMonitorItStaysThere) {
    // Two monitors side by side, with work areas 40 and 30 pixels short at the bottom.
    const LONG w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    engine.monitors = [w, h] {
        return std::vector<MonitorArea>{{{0, 0, w, h}, {0, 0, w, h - 40}}, {{w, 0, 2 * w, h}, {w, 0, 2 * w, h - 30}}};
    };
    HWND window = skinned();
    // Maximised on the first monitor, then placed over the whole second one: the engine must cut
    // the window to the second monitor's work area, not the first's.
    ShowWindow(window, SW_MAXIMIZE);
    // The system maximises a window over the whole monitor it is on; this one is on the
    // second.
    SetWindowPos(window, nullptr, w, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT area = windowRect(window);
    const RECT expected{w, 0, 2 * w, h - 30};
    EXPECT_TRUE(EqualRect(&area, &expected)) << area.left << "," << area.top << "," << area.right << "," << area.bottom;
}

// However the window is restored, the flag follows: the frame sizes it again, the button
// shows the maximise picture, and its next click maximises.
TEST_F(SkinnedWindow, RestoredByTheSystemTheWindowIsNoLongerMaximised) {
    // Restores that do not come from the caption button must also clear the maximised flag, so the
    // button's next click maximises again.
    engine.monitors = [] { return oneMonitorWithTaskbar('b'); };
    HWND window = skinned();
    ShowWindow(window, SW_SHOW);
    click(window, 2);
    ASSERT_TRUE(recordOf(window).maximized);

    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);  // Alt+Space, Restore
    EXPECT_FALSE(recordOf(window).maximized);
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_EQ(windowRect(window).right - windowRect(window).left, 400);

    // Cleared so the counts below cover this click alone: one maximise and no restore.
    seen.clear();
    click(window, 2);
    EXPECT_EQ(sysCommands(SC_MAXIMIZE), 1);
    EXPECT_EQ(sysCommands(SC_RESTORE), 0);
    EXPECT_TRUE(IsZoomed(window));
    EXPECT_TRUE(recordOf(window).maximized);

    // ShowWindow restores and minimises without a WM_SYSCOMMAND reaching the engine, and the flags
    // must still follow.
    ShowWindow(window, SW_RESTORE);  // the taskbar's restore
    EXPECT_FALSE(recordOf(window).maximized);
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(recordOf(window).minimized);
    ShowWindow(window, SW_RESTORE);
    EXPECT_FALSE(recordOf(window).minimized);
}

// Down, up, double click, up: the first click maximises, the rest does nothing.
TEST_F(SkinnedWindow, ADoubleClickOnACaptionButtonIsOneAction) {
    // A double click on the maximise button must not count as a second action, and a release away
    // from the pressed button does nothing.
    engine.monitors = [] { return oneMonitorWithTaskbar('b'); };
    HWND window = skinned();
    ShowWindow(window, SW_SHOW);
    seen.clear();
    const LPARAM maximize = atButton(recordOf(window), 2);
    click(window, 2);
    // The double click and its release, coming after the first click, send neither a second
    // maximise nor a restore.
    SendMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, maximize);
    SendMessageA(window, WM_LBUTTONUP, 0, maximize);
    EXPECT_EQ(sysCommands(SC_MAXIMIZE), 1);
    EXPECT_EQ(sysCommands(SC_RESTORE), 0);
    EXPECT_TRUE(IsZoomed(window));

    // Released away from the button it was pressed on, a button does nothing.
    seen.clear();
    // The same position now holds the restore action, since the window is maximised.
    const LPARAM restore = atButton(recordOf(window), 2);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, restore);
    SendMessageA(window, WM_LBUTTONUP, 0, at(200, 200));
    EXPECT_EQ(sysCommands(SC_RESTORE), 0);
    EXPECT_TRUE(IsZoomed(window));
    // A double click on the title bar itself still maximises and restores.
    SendMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at(100, 12));
    EXPECT_EQ(sysCommands(SC_RESTORE), 1);
    EXPECT_FALSE(IsZoomed(window));
}

// A press two pixels below the top edge over a caption button starts the size loop; the
// button it lies over is neither drawn pressed nor pressed by the release.
TEST_F(SkinnedWindow, APressThatStartsASizeLoopLeavesNoButtonPressed) {
    // A press two pixels below the top edge, even over a caption button, belongs to the size loop
    // and leaves the button unpressed.
    HWND window = skinned();
    ShowWindow(window, SW_SHOW);
    const int index = engine.registry().lookup(window);
    // Paints into the window's back buffer, so its pixels can be read from backBufferDC.
    engine.paintWindow(index, nullptr, false);
    const SkinWindowRecord& record = recordOf(window);
    const POINT centre = centreOf(record, 2);
    // Eight pixels left of the centre and four down lies inside button 2's bounds; this is the
    // unpressed colour.
    const COLORREF plain = GetPixel(record.backBufferDC, centre.x - 8, 4);
    seen.clear();
    // y = 2 starts a size loop: one SC_SIZE reaches previousProc, which returns at once instead of
    // running the loop.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at(centre.x, 2));
    EXPECT_EQ(sysCommands(SC_SIZE), 1);
    EXPECT_EQ(GetPixel(record.backBufferDC, centre.x - 8, 4), plain);
    // A release on the button centre does not maximise, because the press was not a button press.
    SendMessageA(window, WM_LBUTTONUP, 0, at(centre.x, centre.y));
    EXPECT_EQ(sysCommands(SC_MAXIMIZE), 0);

    // The same button pressed inside the strip is drawn pressed: darker than plain.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at(centre.x, centre.y));
    const COLORREF pressed = GetPixel(record.backBufferDC, centre.x - 8, 4);
    EXPECT_LT(GetRValue(pressed) + GetGValue(pressed) + GetBValue(pressed),
              GetRValue(plain) + GetGValue(plain) + GetBValue(plain));
}

// The first WM_SIZE handled by the engine clears the window's need for a full paint and ends
// firstSizePending. Every later size, of any window, sets the need again.
TEST_F(SkinnedWindow, OnlyTheFirstSizeOfTheProcessSkipsTheFullPaint) {
    HWND first = skinned();
    HWND second = skinned();
    recordOf(first).needsFullPaint = true;
    seen.clear();
    ASSERT_TRUE(engine.settings.firstSizePending);
    // lParam carries the new client width and height, here 400 x 300.
    SendMessageA(first, WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));
    EXPECT_FALSE(recordOf(first).needsFullPaint);
    EXPECT_FALSE(engine.settings.firstSizePending);
    recordOf(second).needsFullPaint = false;
    SendMessageA(second, WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));
    EXPECT_TRUE(recordOf(second).needsFullPaint);
    SendMessageA(first, WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));
    EXPECT_TRUE(recordOf(first).needsFullPaint);
    // The message still reaches the window's own procedure.
    int sizes = 0;
    // All three sizes, whatever the engine did with them, were passed on to the replaced
    // procedure.
    for (const Seen& s : seen) sizes += s.message == WM_SIZE;
    EXPECT_EQ(sizes, 3);
}

// Minimising sets the flag and asks for a full paint. WM_QUERYOPEN and SC_RESTORE clear the flag.
TEST_F(SkinnedWindow, SystemCommandsKeepTheMinimisedAndMaximisedFlags) {
    HWND window = skinned();
    // Both reset first, so any need for a full paint afterwards comes from the minimise alone.
    engine.settings.firstSizePending = false;
    recordOf(window).needsFullPaint = false;
    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(recordOf(window).minimized);
    EXPECT_TRUE(recordOf(window).needsFullPaint);
    SendMessageA(window, WM_QUERYOPEN, 0, 0);
    EXPECT_FALSE(recordOf(window).minimized);
    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(recordOf(window).minimized);
    HDC dc = GetDC(window);
    // The engine claims background erasing by answering 1, so the system erases nothing itself.
    EXPECT_EQ(SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    ReleaseDC(window, dc);
}

// With transparent controls, static colour messages get a fresh brush each time, and the previous
// brush and its bitmap are deleted.
TEST_F(SkinnedWindow, TransparentControlsGetTheBackgroundBrushAndFreeTheOldOne) {
    HWND window = skinned();
    // A label below the caption, at (10, 40) in the window.
    HWND label = CreateWindowExA(0, "STATIC", "标签", WS_CHILD | WS_VISIBLE, 10, 40, 80, 20, window, nullptr, nullptr,
                                 nullptr);
    HDC dc = GetDC(label);
    engine.setControlSkinning(1);  // no veil alpha given: controls are not transparent
    // Not transparent, so the engine passes the message on and previousAnswer comes back.
    EXPECT_EQ(SendMessageA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)),
              previousAnswer);

    // A veil alpha of 0 makes controls transparent.
    engine.setControlSkinning(1, 0);
    // The label's text colour travels as an integer stored in a handle-sized window property.
    SetPropA(label, prop::textColor, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x123456)));
    const LRESULT first =
        SendMessageA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
    ASSERT_NE(first, previousAnswer);
    // The brush handed out is also kept on the label under prop::colorBrush.
    EXPECT_EQ(reinterpret_cast<HANDLE>(first), GetPropA(label, prop::colorBrush));
    EXPECT_EQ(GetTextColor(dc), 0x123456u);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    // The bitmap behind that brush, read before the next message replaces it.
    HGDIOBJ firstBitmap = GetPropA(label, prop::colorBrushBitmap);
    const LRESULT second =
        SendMessageA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
    ASSERT_NE(firstBitmap, nullptr);
    // GetObjectType answers 0 for a handle that no longer names a GDI object, so both the old
    // brush and its bitmap were deleted.
    EXPECT_EQ(GetObjectType(firstBitmap), 0u);  // the first brush and its bitmap are gone
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(first)), 0u);
    EXPECT_EQ(reinterpret_cast<HANDLE>(second), GetPropA(label, prop::colorBrush));

    // Buttons get the stock null brush instead of a fresh one.
    HWND button = CreateWindowExA(0, "BUTTON", "按钮", WS_CHILD | WS_VISIBLE, 10, 70, 80, 20, window, nullptr, nullptr,
                                  nullptr);
    EXPECT_EQ(SendMessageA(window, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button)),
              reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
    ReleaseDC(label, dc);

    // Destroying the window frees every brush it handed out.
    HGDIOBJ lastBitmap = GetPropA(label, prop::colorBrushBitmap);
    // Destroying the parent also destroys the label, and the last brush and bitmap go with it.
    DestroyWindow(window);
    ASSERT_NE(lastBitmap, nullptr);
    EXPECT_EQ(GetObjectType(lastBitmap), 0u);
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(second)), 0u);
}

// Ending a window shifts every later window's index, and the owner index of its controls, down by
// one.
TEST_F(SkinnedWindow, TheEndOfAWindowRenumbersTheOthersAndReachesItsOwnProcedure) {
    HWND first = skinned(), second = skinned(), third = skinned();
    // An edit control on the third window, recorded in its edit list and marked as owned by index
    // 3.
    HWND control = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, third, nullptr, nullptr, nullptr);
    recordOf(third).edits.push_back({control, nullptr});
    setIntProperty(control, prop::ownerIndex, 3);

    DestroyWindow(second);
    int ncDestroys = 0;
    for (const Seen& s : seen) ncDestroys += s.message == WM_NCDESTROY;
    // The destroyed window's WM_NCDESTROY still reached its replaced procedure, once.
    EXPECT_EQ(ncDestroys, 1);
    ASSERT_EQ(engine.registry().size(), 2);
    EXPECT_EQ(intProperty(first, prop::index), 1);
    EXPECT_EQ(intProperty(third, prop::index), 2);
    EXPECT_EQ(intProperty(control, prop::ownerIndex), 2);
    // registry().at takes the same 1-based index as the window property.
    EXPECT_EQ(engine.registry().at(2).window, third);
    // The third window works on under its new number.
    SendMessageA(third, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(recordOf(third).minimized);
}

// A custom button's handler destroys its own window while the release is being handled, and the
// other windows must keep their records and get correct indices.
TEST_F(SkinnedWindow, AWindowThatEndsInsideItsOwnCaptionHandlerLeavesTheOthersWhole) {
    HWND first = skinned(), doomed = skinned(), last = skinned();
    // doomed is captured by reference. The handler runs during the WM_LBUTTONUP below.
    ASSERT_TRUE(engine.addCaptionButton(doomed, recordOf(doomed).captionButtons[0].image, "关掉",
                                        [&] { DestroyWindow(doomed); }));
    // The custom button was added at the left, so it is button 1.
    const LPARAM custom = atButton(recordOf(doomed), 1);
    SendMessageA(doomed, WM_LBUTTONDOWN, MK_LBUTTON, custom);
    SendMessageA(doomed, WM_LBUTTONUP, 0, custom);
    EXPECT_FALSE(IsWindow(doomed));
    ASSERT_EQ(engine.registry().size(), 2);
    EXPECT_EQ(engine.registry().at(1).window, first);
    EXPECT_EQ(engine.registry().at(2).window, last);
    EXPECT_EQ(intProperty(last, prop::index), 2);
}

// The handler destroys an earlier window, so the window being clicked moves from index 2 to 1
// during its own message.
TEST_F(SkinnedWindow, AHandlerThatEndsAnEarlierWindowRenumbersTheOneBeingClicked) {
    HWND earlier = skinned(), clicked = skinned();
    ASSERT_TRUE(engine.addCaptionButton(clicked, recordOf(clicked).captionButtons[0].image, "关前一个",
                                        [&] { DestroyWindow(earlier); }));
    const LPARAM custom = atButton(recordOf(clicked), 1);
    SendMessageA(clicked, WM_LBUTTONDOWN, MK_LBUTTON, custom);
    SendMessageA(clicked, WM_LBUTTONUP, 0, custom);
    ASSERT_EQ(engine.registry().size(), 1);
    EXPECT_EQ(intProperty(clicked, prop::index), 1);
    // A move off the strip, handled under the new index, reaches the right record and clears its
    // hot button.
    SendMessageA(clicked, WM_MOUSEMOVE, 0, at(200, 200));
    EXPECT_EQ(recordOf(clicked).hotCaptionButton, 0);
}

// A 400-pixel window's strip of 95 pixels starts at x = 306; the buttons' bounds start two
// pixels in and 27 apart, one pixel down, 18 high; close is 40 wide to reach the edge.
TEST_F(SkinnedWindow, EachCaptionButtonHasItsTooltipOverItsBounds) {
    HWND window = skinned();
    const struct {
        UINT_PTR id;
        RECT rect;
        const char* text;
    } tools[] = {{1, {308, 1, 334, 19}, "最小化"}, {2, {335, 1, 361, 19}, "最大化"}, {3, {362, 1, 402, 19}, "关闭"}};
    HWND tooltip = recordOf(window).tooltip.window();
    // One tool per caption button, with ids equal to the 1-based button numbers.
    ASSERT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 3);
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.text);
        char text[80] = {};
        // Names the tool by window and id. TTM_GETTOOLINFOA fills in its rectangle.
        gdip::ToolRecord record = gdip::makeToolRecord(window, tool.id, {}, text);
        ASSERT_TRUE(SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&record)));
        EXPECT_TRUE(EqualRect(&record.rect, &tool.rect))
            << record.rect.left << "," << record.rect.top << "," << record.rect.right << "," << record.rect.bottom;
        gdip::ToolRecord textRecord = gdip::makeToolRecord(window, tool.id, {}, text);
        // wParam gives the buffer size, and the tool's text is copied into text.
        SendMessageA(tooltip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&textRecord));
        EXPECT_STREQ(text, tool.text);
    }
}

// Each custom button goes in at the far left, so the one added last is first. Each adds 27 pixels
// to the strip and one tool.
TEST_F(SkinnedWindow, CustomCaptionButtonsGoInAtTheLeftWithTheirTools) {
    HWND window = skinned();
    const gdip::Bytes image = recordOf(window).captionButtons[0].image;
    ASSERT_TRUE(engine.addCaptionButton(window, image, "一", [] {}));
    ASSERT_TRUE(engine.addCaptionButton(window, image, "二", [] {}));
    const SkinWindowRecord& record = recordOf(window);
    ASSERT_EQ(record.captionButtons.size(), 5u);
    EXPECT_EQ(record.captionButtons[0].tooltip, "二");
    EXPECT_EQ(record.captionButtons[1].tooltip, "一");
    // 95 + 27 + 27 = 149.
    EXPECT_EQ(record.buttonStripWidth, 95 + 27 + 27);
    EXPECT_LT(record.captionButtons[0].bounds.x, record.captionButtons[1].bounds.x);
    EXPECT_EQ(SendMessageA(record.tooltip.window(), TTM_GETTOOLCOUNT, 0, 0), 5);
}

// Caption font and picture settings apply to this window's record only.
TEST_F(SkinnedWindow, LooksOfOneWindowChangeOnlyThatWindow) {
    HWND window = skinned();
    ASSERT_TRUE(engine.setCaptionFont(window, {.fontName = "微软雅黑", .fontSize = 14, .bold = false}));
    const SkinWindowRecord& record = recordOf(window);
    EXPECT_EQ(record.captionFontName, "微软雅黑");
    EXPECT_EQ(record.captionFontSize, 14);
    EXPECT_FALSE(record.captionFontBold);
    // The text colour was not given, so it stays at the default white.
    EXPECT_EQ(record.captionTextColor, 0xFFFFFFu);  // not given: kept

    recordOf(window).needsFullPaint = false;
    const gdip::Bytes picture = record.captionButtons[0].image;
    // An empty picture is refused.
    EXPECT_FALSE(engine.setWindowPicture(window, {}, 3));
    ASSERT_TRUE(engine.setWindowPicture(window, picture, 3));
    EXPECT_EQ(recordOf(window).pictureMode, 3);
    // In mode 3 the bytes are stored unchanged, and setting the picture asks for a full paint.
    EXPECT_EQ(recordOf(window).picture, picture);  // mode 3 keeps the picture as it is
    EXPECT_TRUE(recordOf(window).needsFullPaint);
}

// A font request is all or nothing: a size of 0 or below, an unknown name or an empty name fails
// the call, and nothing from it is applied. The last case shows that its colour is not applied
// either.
TEST_F(SkinnedWindow, ACaptionFontThatCannotBeMadeLeavesTheCaptionAsItWas) {
    HWND window = skinned();
    const CaptionFontArgs refused[] = {
        {.fontSize = 0}, {.fontSize = -4}, {.fontName = "没有这种字体"}, {.fontName = ""},
        {.fontName = "宋体", .fontSize = 0, .textColor = 0x00FF00}};
    for (const CaptionFontArgs& args : refused) {
        EXPECT_FALSE(engine.setCaptionFont(window, args));
        const SkinWindowRecord& record = recordOf(window);
        // The defaults stay: the first font name listed as accepted below, size 12, white text.
        EXPECT_EQ(record.captionFontName, "宋体");
        EXPECT_EQ(record.captionFontSize, 12);
        EXPECT_EQ(record.captionTextColor, 0xFFFFFFu);
    }
    // The same name with size 1 is accepted.
    EXPECT_TRUE(engine.setCaptionFont(window, {.fontName = "宋体", .fontSize = 1}));
}

// A picture that cannot be read is refused in every mode tried, and the stored picture, its mode
// and the paint flag are kept.
TEST_F(SkinnedWindow, APictureThatCannotBeReadLeavesTheWindowsOwnPicture) {
    HWND window = skinned();
    const gdip::Bytes good = recordOf(window).captionButtons[0].image;
    ASSERT_TRUE(engine.setWindowPicture(window, good, 3));
    // The first half of a valid image's bytes.
    const gdip::Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    const struct {
        gdip::Bytes picture;
        int mode;
    } damaged[] = {{{1, 2, 3, 4}, 3}, {{1, 2, 3, 4}, 0}, {truncated, 3}, {truncated, 1}};
    for (const auto& attempt : damaged) {
        recordOf(window).needsFullPaint = false;
        EXPECT_FALSE(engine.setWindowPicture(window, attempt.picture, attempt.mode)) << attempt.mode;
        EXPECT_EQ(recordOf(window).picture, good);
        EXPECT_EQ(recordOf(window).pictureMode, 3);
        EXPECT_FALSE(recordOf(window).needsFullPaint);
    }
}

// setBackground and setControlSkinning only change the engine's shared settings, and fields left
// out fall back in the ways checked here.
TEST_F(SkinnedWindow, TheSharedBackgroundAndTheControlSettings) {
    const gdip::Bytes picture = {1, 2, 3, 4};
    engine.setBackground({.picture = picture, .backColor = 0, .accentColor = 0x0080FF, .mode = 3});
    EXPECT_EQ(engine.settings.accentColor, 0x0080FFu);
    EXPECT_EQ(engine.settings.backColor, 0u);
    EXPECT_EQ(engine.settings.pictureMode, 3);
    EXPECT_EQ(engine.settings.sharedPicture, picture);

    // An accent alone keeps the shared picture.
    engine.setBackground({.accentColor = 0x112233});  // only the accent
    EXPECT_EQ(engine.settings.accentColor, 0x112233u);
    EXPECT_EQ(engine.settings.sharedPicture, picture);
    // A back colour without a picture or an accent clears the shared picture and resets the accent
    // to its default.
    engine.setBackground({.backColor = 0x445566});  // no accent given: back to the default
    EXPECT_EQ(engine.settings.accentColor, 0xDDCA22u);
    EXPECT_TRUE(engine.settings.sharedPicture.empty());
    // accentFromBackColor makes the back colour the accent. The picture mode set earlier remains.
    engine.setBackground({.backColor = 0x778899, .accentColor = accentFromBackColor});
    EXPECT_EQ(engine.settings.accentColor, 0x778899u);
    EXPECT_EQ(engine.settings.pictureMode, 3);  // a colour alone keeps the mode

    engine.setControlSkinning(1, 0);
    EXPECT_TRUE(engine.settings.controlSkinning);
    EXPECT_EQ(engine.settings.veilAlpha, 0);
    EXPECT_TRUE(engine.settings.transparentControls);
    // The third argument, left out here, leaves the track bar frame on.
    EXPECT_TRUE(engine.settings.trackBarFrame);
    engine.setControlSkinning(0, std::nullopt, false);
    EXPECT_FALSE(engine.settings.controlSkinning);
    // With no veil alpha given, the alpha returns to 160 and controls stop being transparent.
    EXPECT_EQ(engine.settings.veilAlpha, 160);
    EXPECT_FALSE(engine.settings.transparentControls);
    EXPECT_FALSE(engine.settings.trackBarFrame);
}

TEST_F(SkinnedWindow, DeactivationTrimsTheWorkingSetInProcess) {
    // The file the checks expect never to appear, in the Windows directory. It is deleted first so
    // that its absence afterwards means nothing was written.
    char windir[MAX_PATH] = {};
    GetEnvironmentVariableA("windir", windir, sizeof windir);
    const std::string trimmerFile = std::string(windir) + "\\empty.exe";
    DeleteFileA(trimmerFile.c_str());

    // The trimmer runs as a thread that must end within 5 seconds with exit code 1. The code
    // starts at 2, so a failed GetExitCodeThread also fails the check.
    HANDLE trimmer = startWorkingSetTrimmer();
    ASSERT_NE(trimmer, nullptr);
    ASSERT_EQ(WaitForSingleObject(trimmer, 5000), WAIT_OBJECT_0);
    DWORD code = 2;
    GetExitCodeThread(trimmer, &code);
    CloseHandle(trimmer);
    EXPECT_EQ(code, 1u);

    HWND window = skinned();
    // WM_ACTIVATEAPP with FALSE tells the window its application lost activation. The pause gives
    // any trimming work time to run before the checks.
    SendMessageA(window, WM_ACTIVATEAPP, FALSE, 0);
    Sleep(100);
    EXPECT_EQ(GetFileAttributesA(trimmerFile.c_str()), INVALID_FILE_ATTRIBUTES);  // no program written
    EXPECT_TRUE(IsWindow(window));
}

}  // namespace
