/*
 * Answers questions about windows through Win32 calls: class name, text, sizes, whether it is an
 * owner-drawn list box, where its client area sits, which registered window it belongs to, and a
 * DC clipped around its children. Client placement is worked out from window and client sizes
 * alone, with scroll-bar widths scaled to the DPI; the HWND overload gathers those sizes from the
 * control. findSkinnedWindow walks up GetParent, asking the registry at each step.
 */
#include "skin/engine/window_queries.h"

#include "skin/engine/window_registry.h"

namespace skin {

namespace {

constexpr int scrollBarSize = 17;  // at 96 DPI

// Rounds toward minus infinity: a window smaller than its client and scroll bar gives a
// negative offset.
LONG floorHalf(LONG value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

}  // namespace

std::string windowClassName(HWND window) {
    // The buffer starts zeroed and at most 255 characters are asked for, so a failed call gives an
    // empty string.
    char name[256] = {};
    GetClassNameA(window, name, 255);
    return name;
}

std::string windowText(HWND window) {
    // One extra character leaves room for the terminator; the resize then keeps only what
    // GetWindowTextA copied.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

SIZE windowSize(HWND window) {
    RECT area{};
    GetWindowRect(window, &area);
    return SIZE{area.right - area.left, area.bottom - area.top};
}

SIZE clientSize(HWND window) {
    RECT area{};
    GetClientRect(window, &area);
    // GetClientRect's left and top are 0, so right and bottom are the size.
    return SIZE{area.right, area.bottom};
}

bool isOwnerDrawnListBox(HWND window) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    return lstrcmpiA(windowClassName(window).c_str(), "ListBox") == 0 &&
           (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

RECT clientRectInWindow(SIZE window, SIZE client, LONG style, int dpi) {
    const int bar = gdip::ScaleToDpi(scrollBarSize, dpi);
    // Example at 96 DPI: window 120 x 100, client 100 x 60, WS_HSCROLL only: top = floorHalf(100 -
    // 60 - 17) = 11, left = floorHalf(20) = 10, giving {10, 11, 110, 71}.
    const LONG top = floorHalf(window.cy - client.cy - ((style & WS_HSCROLL) ? bar : 0));
    const LONG left = floorHalf(window.cx - client.cx - ((style & WS_VSCROLL) ? bar : 0));
    return RECT{left, top, left + client.cx, top + client.cy};
}

RECT clientRectInWindow(HWND control) {
    RECT window{}, client{};
    GetWindowRect(control, &window);
    GetClientRect(control, &client);
    return clientRectInWindow(SIZE{window.right - window.left, window.bottom - window.top},
                              SIZE{client.right, client.bottom}, GetWindowLongA(control, GWL_STYLE), gdip::DpiOf(control));
}

int findSkinnedWindow(const WindowRegistry& registry, HWND window) {
    for (HWND current = window; current; current = GetParent(current)) {
        // The first nonzero index ends the walk; a window with no registered ancestor reaches a
        // null parent.
        if (const int index = registry.lookup(current)) return index;
    }
    return 0;
}

HDC clippedWindowDC(HWND window, HDC dc) {
    if (!dc) dc = GetDC(window);
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        if (!IsWindowVisible(child) || (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT)) continue;
        RECT area{};
        GetWindowRect(child, &area);
        // Screen coordinates into the window's client coordinates, which the DC from GetDC uses.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
        ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
    }
    return dc;
}

}  // namespace skin
