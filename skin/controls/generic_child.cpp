#include "skin/controls/generic_child.h"

#include "skin/controls/control_subclass.h"
#include "skin/controls/list_like.h"
#include "skin/engine/background_snapshot.h"
#include "skin/engine/window_painting.h"
#include "skin/engine/window_queries.h"

namespace skin {

namespace {

using GenericLookup = ControlLookup<GenericChildEntry>;

WNDPROC ownProcedureOf(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetPropA(hwnd, prop::genericPreviousProc)); }

LRESULT passOn(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return callProcedure(ownProcedureOf(hwnd), hwnd, message, wParam, lParam);
}

// The child paints into a snapshot of its background; what it drew, less the key colour,
// goes over the veiled background and that to the screen.
LRESULT composedPaint(SkinEngine& engine, const GenericChildEntry& entry, HWND hwnd, LPARAM lParam) {
    const RECT area = clientRectInWindow(hwnd);
    const int w = area.right - area.left, h = area.bottom - area.top;
    HDC drawn = snapshotBackground(engine, hwnd, area);
    if (!drawn) return passOn(hwnd, WM_PAINT, 0, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    const LRESULT result = passOn(hwnd, WM_PAINT, reinterpret_cast<WPARAM>(drawn), lParam);
    if (HDC background = MakeVeiledClientSnapshot(engine, hwnd)) {
        TransparentBlt(background, 0, 0, w, h, drawn, 0, 0, w, h, entry.keyColor);
        BitBlt(dc, 0, 0, w, h, background, 0, 0, SRCCOPY);
        releaseSnapshot(engine, background);
    }
    releaseSnapshot(engine, drawn);
    EndPaint(hwnd, &paint);
    return result;
}

// The child paints as it will (into the snapshot it is handed, or on the screen); what is
// on the screen inside the update rectangle, less the key colour, goes over the
// background there.
LRESULT keyedPaint(SkinEngine& engine, const GenericChildEntry& entry, HWND hwnd, LPARAM lParam) {
    RECT update{};
    GetUpdateRect(hwnd, &update, FALSE);
    const int w = update.right - update.left, h = update.bottom - update.top;
    HDC background = snapshotBackground(engine, hwnd, update);
    if (!background) return passOn(hwnd, WM_PAINT, 0, lParam);
    HDC dc = GetDC(hwnd);
    const LRESULT result = passOn(hwnd, WM_PAINT, reinterpret_cast<WPARAM>(background), lParam);
    // A child that painted into the DC it was handed validated nothing: without this it
    // would be asked to paint again and again.
    ValidateRect(hwnd, &update);
    TransparentBlt(background, 0, 0, w, h, dc, update.left, update.top, w, h, entry.keyColor);
    BitBlt(dc, update.left, update.top, w, h, background, 0, 0, SRCCOPY);
    releaseSnapshot(engine, background);
    ReleaseDC(hwnd, dc);
    InvalidateVisibleChildren(hwnd);
    return result;
}

std::optional<LRESULT> handleGenericMessage(SkinEngine& engine, const GenericChildEntry& entry, HWND hwnd,
                                            UINT message, WPARAM wParam, LPARAM lParam) {
    const bool transparent = engine.settings.transparentControls;
    switch (message) {
        case WM_MOVE:
            if (transparent) InvalidateRect(hwnd, nullptr, FALSE);
            return std::nullopt;
        case WM_ERASEBKGND:
            if (!transparent) return std::nullopt;
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return 1;
        case WM_PAINT:
            if (!engine.settings.controlSkinning) return std::nullopt;
            return paintsComposed(windowClassName(hwnd)) ? composedPaint(engine, entry, hwnd, lParam)
                                                         : keyedPaint(engine, entry, hwnd, lParam);
        case WM_HSCROLL:
        case WM_VSCROLL:
            // A rich edit scrolls by copying its pixels, and the background with them.
            if (windowClassName(hwnd) == "RichEdit20A") InvalidateRect(hwnd, nullptr, FALSE);
            return std::nullopt;
    }
    return std::nullopt;
}

// Gives the child its own procedure back and takes every generic property off it.
WNDPROC releaseGenericChild(HWND hwnd) {
    const WNDPROC own = ownProcedureOf(hwnd);
    if (own) SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    for (const char* name : {prop::genericIndex, prop::genericOwnerIndex, prop::genericPreviousProc}) RemovePropA(hwnd, name);
    return own;
}

}  // namespace

bool paintsComposed(const std::string& className) {
    for (const char* name : {"SysMonthCal32", "SysTabControl32", "ToolbarWindow32", "msctls_statusbar32", "Button",
                             "msctls_trackbar32"})
        if (className == name) return true;
    return false;
}

LRESULT CALLBACK GenericChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    SkinEngine* engine = SkinEngine::current();
    const GenericLookup found = lookUpControl(engine, hwnd, &SkinWindowRecord::genericChildren);
    if (message == WM_NCDESTROY) {
        // Emptied in place: the other children keep their numbers.
        if (found.entry) *found.entry = GenericChildEntry{};
        return callProcedure(releaseGenericChild(hwnd), hwnd, message, wParam, lParam);
    }
    if (!found.entry) return passOn(hwnd, message, wParam, lParam);
    // Read first: the handler may end the child, and with it its entry.
    const WNDPROC own = found.entry->previousProc;
    if (const std::optional<LRESULT> answer = handleGenericMessage(*engine, *found.entry, hwnd, message, wParam, lParam))
        return *answer;
    return callProcedure(own, hwnd, message, wParam, lParam);
}

void SkinEngine::skinGenericChild(HWND window, const GenericChildArgs& args) {
    if (!window) return;
    // Its nearest skinned ancestor: a skinned window itself is never its own child.
    const int windowIndex = findSkinnedWindow(registry_, GetParent(window));
    // A second generic procedure would hand every message on to itself.
    if (!windowIndex || GetPropA(window, prop::genericPreviousProc)) return;
    std::vector<GenericChildEntry>& children = registry_.at(windowIndex).genericChildren;
    const int index = addEntry(children, window);
    GenericChildEntry& entry = children[static_cast<size_t>(index - 1)];
    entry.keyColor = args.keyColor.value_or(GetSysColor(COLOR_BTNFACE));
    entry.previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GenericChildProc)));
    setIntProperty(window, prop::genericIndex, index);
    setIntProperty(window, prop::genericOwnerIndex, windowIndex);
    SetPropA(window, prop::genericPreviousProc, reinterpret_cast<HANDLE>(entry.previousProc));
    // Its own children are skinned as a container's; its tint reaches them.
    if (FindWindowExA(window, nullptr, nullptr, nullptr))
        skinContainers(window, ContainerArgs{false, args.tintColor.value_or(0), args.tintAlpha.value_or(0), std::nullopt});
}

}  // namespace skin
