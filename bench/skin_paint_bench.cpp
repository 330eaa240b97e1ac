// Times the skin engine's painting on a real window of the main window's size with the
// program's own settings, each figure beside a plain GDI copy of the same area measured
// in the same run: a full paint (repeated, and after a change of size, when the picture
// is stretched anew), presenting the back buffer, one step of a caption button's fade,
// one repaint of a skinned push button, one skinned edit repainted whole, the full
// paints maximised at 1280 x 1024, a live resize of the program's memo viewer from its
// design size to 1280 x 1024 in 30 steps as the system's size loop paints it, and how
// often the idle program wakes up with the mouse resting on the caption strip, on a pane
// and away from the window (this moves the real cursor).
// After a change of size three figures are kept apart: the window's own WM_PAINT (the
// paint a user waits for), the system's size change before it (Wine resizing the X
// window, WM_SIZE and the layout it runs), and the whole step with the children's
// paints. The paint is also broken into its parts.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/skin_hookup.h"
#include "app/viewer_window.h"
#include "app/window_designs.h"
#include "bench/bench_timing.h"
#include "runtime/hypertext_pane.h"
#include "gdiplus/graphics.h"
#include "skin/controls/button_procedure.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_background.h"
#include "skin/engine/window_painting.h"

namespace {

using bench::MedianMs;

// A plain copy of a width x height memory picture onto the window.
double PlainCopyMs(HWND window, int width, int height, int runs) {
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ initial = SelectObject(memory, bitmap);
    const double ms = MedianMs(runs, [&] {
        BitBlt(screen, 0, 0, width, height, memory, 0, 0, SRCCOPY);
        GdiFlush();
    });
    SelectObject(memory, initial);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return ms;
}

void Report(const char* what, double ms, double referenceMs) {
    std::printf("%-44s %8.3f ms   plain BitBlt %7.3f ms   ratio %6.1f\n", what, ms, referenceMs, ms / referenceMs);
}

// Times the WM_PAINT work of one window, handed on to the procedure it had: its own
// paint, without its children's and without the size change that caused it.
class PaintClock {
public:
    explicit PaintClock(HWND window) : window_(window) {
        SetPropA(window, property, this);
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintClock::procedure)));
    }
    ~PaintClock() {
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        RemovePropA(window_, property);
    }
    PaintClock(const PaintClock&) = delete;
    PaintClock& operator=(const PaintClock&) = delete;
    // The paint time since the last call, summed over the paints.
    double take() {
        const double ms = sum_;
        sum_ = 0;
        return ms;
    }

private:
    static constexpr const char* property = "BenchPaintClock";
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* clock = static_cast<PaintClock*>(GetPropA(window, property));
        if (message != WM_PAINT) return CallWindowProcA(clock->previous_, window, message, wParam, lParam);
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        const LRESULT result = CallWindowProcA(clock->previous_, window, message, wParam, lParam);
        GdiFlush();
        QueryPerformanceCounter(&end);
        clock->sum_ += bench::Milliseconds(start, end);
        return result;
    }
    HWND window_;
    WNDPROC previous_ = nullptr;
    double sum_ = 0;
};

struct StepTimes {
    double sizeChange = 0, paint = 0, paintWithChildren = 0, whole = 0;
};

// One change of size as the system makes it, then every paint it asks for.
StepTimes SizeStep(HWND window, PaintClock& clock, int width, int height) {
    LARGE_INTEGER start, sized, painted;
    QueryPerformanceCounter(&start);
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    QueryPerformanceCounter(&sized);
    clock.take();  // a paint the size change made at once belongs to it
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    QueryPerformanceCounter(&painted);
    return StepTimes{bench::Milliseconds(start, sized), clock.take(), bench::Milliseconds(sized, painted),
                     bench::Milliseconds(start, painted)};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Worst(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

// A drag on the frame as the size loop makes it: each step the new size, then every
// paint it asks for. Steps from `from` to `to`.
std::vector<StepTimes> LiveResize(HWND window, PaintClock& clock, SIZE from, SIZE to, int steps) {
    std::vector<StepTimes> times;
    for (int i = 1; i <= steps; ++i)
        times.push_back(SizeStep(window, clock, from.cx + (to.cx - from.cx) * i / steps,
                                 from.cy + (to.cy - from.cy) * i / steps));
    return times;
}

void ReportLiveResize(const std::vector<StepTimes>& steps, int run) {
    std::vector<double> paint, withChildren, sizeChange, whole;
    for (const StepTimes& step : steps) {
        paint.push_back(step.paint);
        withChildren.push_back(step.paintWithChildren);
        sizeChange.push_back(step.sizeChange);
        whole.push_back(step.whole);
    }
    std::printf("  run %d, median / worst step: WM_PAINT alone %.3f / %.3f ms   with the children's paints %.3f / %.3f "
                "ms   size change %.3f / %.3f ms   whole step %.3f / %.3f ms\n",
                run, Median(paint), Worst(paint), Median(withChildren), Worst(withChildren), Median(sizeChange),
                Worst(sizeChange), Median(whole), Worst(whole));
}

// Steps between two sizes a pixel apart in height, so that each one is a new size.
void ReportSizeSteps(HWND window, PaintClock& clock, int width, int height, int runs) {
    std::vector<double> sizeChange, paint, whole;
    for (int i = 0; i < runs; ++i) {
        const StepTimes step = SizeStep(window, clock, width, height - (i % 2));
        sizeChange.push_back(step.sizeChange);
        paint.push_back(step.paint);
        whole.push_back(step.whole);
    }
    std::printf("first paint after a change of size, %d x %d: WM_PAINT alone median %.3f ms (worst %.3f)   size change "
                "%.3f ms   whole step %.3f ms\n",
                width, height, Median(paint), Worst(paint), Median(sizeChange), Median(whole));
}

// The parts of a full paint after a change of size, each timed on its own at sizes that
// alternate between two a pixel apart.
void ReportPaintParts(skin::SkinEngine& engine, int index, int width, int height, int runs) {
    HWND window = engine.registry().at(index).window;
    std::vector<double> rounding, base, text, buttons, present;
    for (int i = 0; i < runs; ++i) {
        SetWindowPos(window, nullptr, 0, 0, width, height - (i % 2), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        rounding.push_back(bench::MedianMs(1, [&] { skin::roundWindow(window, engine.registry().at(index).dpi); }));
        engine.paintWindow(index, nullptr, false);  // a back buffer of the size
        gdip::Graphics graphics;
        graphics.create(engine.registry().at(index).backBufferDC);
        base.push_back(bench::MedianMs(1, [&] {
            skin::drawBaseLayer(engine, graphics, index);
            GdiFlush();
        }));
        text.push_back(bench::MedianMs(1, [&] {
            engine.drawCaptionText(index, &graphics, true);
            GdiFlush();
        }));
        buttons.push_back(bench::MedianMs(1, [&] {
            for (int b = 1; b <= static_cast<int>(engine.registry().at(index).captionButtons.size()); ++b)
                engine.drawCaptionButton(index, b, &graphics);
            GdiFlush();
        }));
    }
    std::printf("  its parts, medians: rounding %.3f ms   base layer %.3f ms   caption text %.3f ms   caption buttons "
                "%.3f ms\n",
                Median(rounding), Median(base), Median(text), Median(buttons));
}

struct Wakeups {
    int wakes = 0, timers = 0, paints = 0, others = 0;
};

// Runs the message loop for `milliseconds` and counts each time the thread woke up, and
// the timer ticks, paints and other messages it found.
Wakeups PumpFor(DWORD milliseconds) {
    Wakeups seen;
    const DWORD end = GetTickCount() + milliseconds;
    for (DWORD now = GetTickCount(); now < end; now = GetTickCount()) {
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT) != WAIT_OBJECT_0) continue;
        ++seen.wakes;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            int& kind = message.message == WM_TIMER ? seen.timers : message.message == WM_PAINT ? seen.paints : seen.others;
            ++kind;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return seen;
}

// With the cursor resting at each place: time for every fade to end, then the wake-ups
// of three seconds, per second.
void ReportIdle(HWND window, const RECT& strip, const RECT& pane) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const struct {
        const char* where;
        POINT at;
    } rests[] = {
        {"on the caption strip", {frame.left + (strip.left + strip.right) / 2, frame.top + (strip.top + strip.bottom) / 2}},
        {"on the hypertext pane", {frame.left + (pane.left + pane.right) / 2, frame.top + (pane.top + pane.bottom) / 2}},
        {"away from the window", {frame.right + 200, frame.bottom + 100}},
    };
    for (const auto& rest : rests) {
        SetCursorPos(rest.at.x, rest.at.y);
        PumpFor(1000);
        const Wakeups idle = PumpFor(3000);
        std::printf("idle, mouse resting %-22s wake-ups %5.1f/s   timer ticks %5.1f/s   paints %5.1f/s   other %5.1f/s\n",
                    rest.where, idle.wakes / 3.0, idle.timers / 3.0, idle.paints / 3.0, idle.others / 3.0);
    }
}

}  // namespace

int main() {
    CreateSkinEngine();
    StartSkinEngine();
    skin::SkinEngine& engine = *TheSkinEngine();
    const int width = MainWindowDesign.width, height = MainWindowDesign.height;
    HWND window = CreateWindowExA(0, "STATIC", MainWindowDesign.caption.c_str(), WS_POPUP | WS_MINIMIZEBOX, 100, 100,
                                  width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND button = CreateWindowExA(0, "BUTTON", "添加备忘", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 300, 75, 25,
                                  window, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The add-memo window's title box: its frame ring and its veiled background.
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 60, 283 - 22, 24, window,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND pane = rt::CreateHypertextPane(window, 2, 25, 276, 250, 1);
    rt::SetHypertextContent(pane, "<center><a event=\"x\">添加备忘</a></center>", "");
    ApplySkin(window);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    const int index = engine.registry().lookup(window);
    const int runs = 51;
    const double plainWindow = PlainCopyMs(window, width, height, runs);
    char what[64];

    const double full = MedianMs(runs, [&] {
        engine.paintWindow(index, nullptr, true);
        GdiFlush();
    });
    std::snprintf(what, sizeof what, "full paintWindow, %d x %d", width, height);
    Report(what, full, plainWindow);

    // Every other size is new, so the picture is decoded and stretched again each time.
    int grow = 0;
    const double resized = MedianMs(21, [&] {
        grow ^= 1;
        SetWindowPos(window, nullptr, 0, 0, width + grow, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        engine.paintWindow(index, nullptr, true);
        GdiFlush();
    });
    std::snprintf(what, sizeof what, "full paintWindow at a new size, %d x %d", width, height);
    Report(what, resized, plainWindow);
    {
        PaintClock clock(window);
        ReportSizeSteps(window, clock, width, height, 21);
    }
    ReportPaintParts(engine, index, width, height, 21);
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    const double present = MedianMs(runs, [&] {
        HDC dc = GetDC(window);
        engine.presentWindow(index, dc);
        GdiFlush();
        ReleaseDC(window, dc);
    });
    std::snprintf(what, sizeof what, "presentWindow, %d x %d", width, height);
    Report(what, present, plainWindow);

    int alpha = 0;
    const double fade = MedianMs(runs * 4, [&] {
        alpha = (alpha + 30) % 270;
        engine.drawCaptionButton(index, 1, nullptr, false, alpha);
        GdiFlush();
    });
    Report("one fade step (minimise button, 26 x 18)", fade, PlainCopyMs(window, 26, 18, runs * 4));

    const double buttonFace = MedianMs(runs * 4, [&] {
        skin::RedrawButton(engine, button, 0, true);
        GdiFlush();
    });
    Report("one skinned push button, hover, 75 x 25", buttonFace, PlainCopyMs(window, 75, 25, runs * 4));

    const double editRepaint = MedianMs(runs, [&] {
        RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        GdiFlush();
    });
    Report("one skinned edit repainted, 261 x 24", editRepaint, PlainCopyMs(window, 261, 24, runs));

    SetWindowPos(window, nullptr, 0, 0, 1280, 1024, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(window, &client);
    const double maximised = MedianMs(21, [&] {
        engine.paintWindow(index, nullptr, true);
        GdiFlush();
    });
    std::snprintf(what, sizeof what, "full paintWindow, %ld x %ld", client.right, client.bottom);
    Report(what, maximised, PlainCopyMs(window, client.right, client.bottom, 21));
    const double maximisedResized = MedianMs(11, [&] {
        grow ^= 1;
        SetWindowPos(window, nullptr, 0, 0, 1280, 1024 - grow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        engine.paintWindow(index, nullptr, true);
        GdiFlush();
    });
    std::snprintf(what, sizeof what, "full paintWindow at a new size, %ld x %ld", client.right, client.bottom);
    Report(what, maximisedResized, PlainCopyMs(window, client.right, client.bottom, 11));
    {
        PaintClock clock(window);
        ReportSizeSteps(window, clock, 1280, 1024, 11);
    }
    ReportPaintParts(engine, index, 1280, 1024, 11);

    HWND viewer = LoadViewerWindow(nullptr);
    ShowMemoInViewer(viewer, "周会备忘", "");
    ShowWindow(viewer, SW_SHOW);
    UpdateWindow(viewer);
    const SIZE designed{MemoViewerWindowDesign.width, MemoViewerWindowDesign.height};
    {
        PaintClock clock(viewer);
        std::printf("live resize of the viewer %ld x %ld to 1280 x 1024, 30 steps   plain BitBlt of 1280 x 1024 %.3f ms\n",
                    designed.cx, designed.cy, PlainCopyMs(viewer, 1280, 1024, 11));
        for (int run = 1; run <= 3; ++run) {
            ReportLiveResize(LiveResize(viewer, clock, designed, {1280, 1024}, 30), run);
            LiveResize(viewer, clock, {1280, 1024}, designed, 30);  // back, for the next run
        }
    }
    DestroyWindow(viewer);

    SetWindowPos(window, nullptr, 100, 100, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(window);
    const skin::CaptionButton& first = engine.registry().at(index).captionButtons.front();
    const RECT strip{static_cast<LONG>(first.bounds.x), static_cast<LONG>(first.bounds.y),
                     static_cast<LONG>(first.bounds.x + first.bounds.width), static_cast<LONG>(first.bounds.y + first.bounds.height)};
    RECT paneRect{};
    GetWindowRect(pane, &paneRect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&paneRect), 2);
    ReportIdle(window, strip, paneRect);

    DestroyWindow(window);
    DestroySkinEngine();
    return 0;
}
