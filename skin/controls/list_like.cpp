/*
 * Skins list boxes, combo-box lists, list views, tree views, IP-address fields and date pickers of
 * a skinned window by subclassing them with ListProc. InstallLists picks the controls and
 * registers each one once. ListProc finds the control's slot, and handleListMessage routes the
 * messages this file handles and passes the rest on. DrawListFrame paints the border into a
 * background snapshot where every pixel outside the ring is the key colour, so TransparentBlt
 * copies only the ring. With transparent controls on, erasing and painting put the items over a
 * white-veiled copy of the window background; moves, scrolls and held arrow keys force repaints,
 * because that background does not move with the items.
 */
#include "skin/controls/list_like.h"

#include <commctrl.h>

#include "gdiplus/brush.h"
#include "gdiplus/graphics.h"
#include "gdiplus/pen.h"
#include "skin/controls/control_installers.h"
#include "skin/controls/control_scale.h"
#include "skin/controls/control_subclass.h"
#include "skin/controls/frame_ring.h"
#include "skin/engine/argb.h"
#include "skin/engine/background_snapshot.h"
#include "skin/engine/window_painting.h"
#include "skin/engine/window_queries.h"

namespace skin {

namespace {

// Stored in the window record's hotControlKind, so that a hot index left by another kind of
// control does not count as this list being hot.
constexpr int hotKindList = 4;
constexpr COLORREF keyColor = 0xFF00FF;  // pixels of this colour never reach the screen
// The key colour as an opaque GDI+ ARGB, for clearing snapshots.
constexpr gdip::Argb keyArgb = 0xFFFF00FF;
// WM_APP + 2; the list repaints on it only while an arrow key is held.
constexpr UINT arrowKeyRepaint = 0x8002;

using Slot = ControlLookup<ListEntry>;

// Compares class names without regard to case.
bool isClass(HWND hwnd, const char* name) { return lstrcmpiA(windowClassName(hwnd).c_str(), name) == 0; }

// The visible scroll bars in screen coordinates, and with both of them the size box in the
// corner between them: the system paints only these.
HRGN scrollBarRegion(HWND hwnd) {
    // Starts empty; `add` ORs each area in and deletes the temporary region straight away.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    auto add = [region](const RECT& area) {
        HRGN part = CreateRectRgnIndirect(&area);
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    };
    std::optional<RECT> bars[2];
    const LONG objects[2] = {OBJID_HSCROLL, OBJID_VSCROLL};
    for (int i = 0; i < 2; ++i) {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        // A bar whose state cannot be read, or which is reported invisible, is left out of the
        // region.
        if (!GetScrollBarInfo(hwnd, objects[i], &info) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE)) continue;
        bars[i] = info.rcScrollBar;
        add(info.rcScrollBar);
    }
    const auto& [horizontal, vertical] = bars;
    // The size box takes the vertical bar's columns and the horizontal bar's rows; for example,
    // bars at x 180..197 and y 130..147 give the box 180,130 to 197,147.
    if (horizontal && vertical) add(RECT{vertical->left, horizontal->top, vertical->right, horizontal->bottom});
    // The caller owns the returned region and must delete it.
    return region;
}

// The inside of the ring gets the key colour, so that the control's own pixels stay.
void paintFrameRing(SkinEngine& engine, gdip::Graphics& graphics, SIZE size, const RECT& inner) {
    veilFrameRing(engine, graphics, size, inner);
    // Only the inner rectangle is cleared to key; the clip is reset afterwards so later drawing is
    // not clipped.
    graphics.resetClip();
    graphics.setClip(static_cast<float>(inner.left), static_cast<float>(inner.top),
                     static_cast<float>(inner.right - inner.left), static_cast<float>(inner.bottom - inner.top));
    graphics.clear(keyArgb);
    graphics.resetClip();
}

// With no hover given, DrawListFrame falls back to the entry's stored hover flag.
void drawFrame(SkinEngine& engine, const Slot& slot, std::optional<bool> hover = std::nullopt) {
    DrawListFrame(engine, slot.windowIndex, slot.index, hover);
}

// The hover frame is drawn only when the mouse comes in from elsewhere.
LRESULT onMouseMove(SkinEngine& engine, const Slot& slot, HWND hwnd, WPARAM wParam, LPARAM lParam) {
    trackMouseLeave(hwnd);
    SkinWindowRecord& record = *slot.window;
    record.hotControl = slot.index;
    // Further moves inside the same list find the index and kind unchanged and skip the redraw.
    // onMouseLeave sets lastHotControl to 0, so the next entry redraws again.
    if (record.hotControl != record.lastHotControl || record.hotControlKind != hotKindList) {
        slot.entry->hovered = true;
        drawFrame(engine, slot, true);
        record.lastHotControl = record.hotControl;
        record.hotControlKind = hotKindList;
    }
    return passToPrevious(hwnd, WM_MOUSEMOVE, wParam, lParam);
}

LRESULT onMouseLeave(SkinEngine& engine, const Slot& slot, HWND hwnd, WPARAM wParam, LPARAM lParam) {
    slot.window->lastHotControl = 0;
    slot.entry->hovered = false;
    drawFrame(engine, slot, false);
    return passToPrevious(hwnd, WM_MOUSELEAVE, wParam, lParam);
}

LRESULT onFocusChange(SkinEngine& engine, const Slot& slot, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_SETFOCUS sets the flag and WM_KILLFOCUS clears it; the frame keeps the stored hover
    // state.
    slot.entry->focused = message == WM_SETFOCUS;
    drawFrame(engine, slot);
    return passToPrevious(hwnd, message, wParam, lParam);
}

// The border is the skin's; the system paints only the scroll bars and the size box,
// after it.
LRESULT onNcPaint(SkinEngine& engine, const Slot& slot, HWND hwnd, LPARAM lParam) {
    drawFrame(engine, slot);
    // Without scroll-bar styles, the system gets no nonclient paint at all, so its own border
    // never appears.
    if (!(GetWindowLongA(hwnd, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL))) return 0;
    HRGN region = scrollBarRegion(hwnd);
    // WM_NCPAINT takes its update region in wParam; handing over only the bars' region confines
    // the default painting to them. The region is deleted once that call returns.
    const LRESULT result = DefWindowProcA(hwnd, WM_NCPAINT, reinterpret_cast<WPARAM>(region), lParam);
    DeleteObject(region);
    return result;
}

// These controls draw their items without filling their own background, so erasing is left to the
// paint.
bool itemsOverBackground(HWND hwnd) {
    return isClass(hwnd, "SysTreeView32") || isClass(hwnd, "SysListView32") ||
           (isClass(hwnd, "ListBox") && !isOwnerDrawnListBox(hwnd));
}

// IP-address fields and date pickers: the veiled background under their text.
LRESULT eraseVeiled(SkinEngine& engine, HWND hwnd, HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    const RECT area = clientRectInWindow(hwnd);
    // If no snapshot can be made, only the background mode and the text colour change.
    if (HDC veiled = MakeVeiledClientSnapshot(engine, hwnd)) {
        BitBlt(dc, 0, 0, area.right - area.left, area.bottom - area.top, veiled, 0, 0, SRCCOPY);
        releaseSnapshot(engine, veiled);
    }
    // The text colour comes from the control's textColor property.
    return static_cast<LRESULT>(SetTextColor(dc, static_cast<COLORREF>(intProperty(hwnd, prop::textColor))));
}

LRESULT onEraseBackground(SkinEngine& engine, HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (!engine.settings.transparentControls) return passToPrevious(hwnd, WM_ERASEBKGND, wParam, lParam);
    HDC dc = reinterpret_cast<HDC>(wParam);
    if (itemsOverBackground(hwnd)) {
        SetBkMode(dc, TRANSPARENT);
        return 1;  // the paint puts the items over the background itself
    }
    // Owner-drawn list boxes and combo-box lists keep their original erase; every other control
    // taken here, such as IP fields and date pickers, gets the veiled background.
    if (!isOwnerDrawnListBox(hwnd) && !isClass(hwnd, "ComboLBox")) return eraseVeiled(engine, hwnd, dc);
    return passToPrevious(hwnd, WM_ERASEBKGND, wParam, lParam);
}

// The tree view paints on its key-coloured background into a copy, which is laid over
// the veiled background without the key colour.
LRESULT paintTreeOverBackground(SkinEngine& engine, HWND hwnd, LPARAM lParam) {
    RECT client{};
    GetClientRect(hwnd, &client);
    // A background copy that the tree paints over; its key-coloured background, set in
    // InstallLists, is what TransparentBlt drops.
    HDC items = snapshotBackground(engine, hwnd, client);
    HDC veiled = MakeVeiledClientSnapshot(engine, hwnd);
    if (items && veiled) {
        // Common controls paint into the DC passed in wParam of WM_PAINT instead of calling
        // BeginPaint.
        CallWindowProcA(previousProcOf(hwnd), hwnd, WM_PAINT, reinterpret_cast<WPARAM>(items), lParam);
        TransparentBlt(veiled, 0, 0, client.right, client.bottom, items, 0, 0, client.right, client.bottom, keyColor);
        HDC dc = clippedWindowDC(hwnd);
        BitBlt(dc, 0, 0, client.right, client.bottom, veiled, 0, 0, SRCCOPY);
        ReleaseDC(hwnd, dc);
    }
    releaseSnapshot(engine, items);
    releaseSnapshot(engine, veiled);
    // DefWindowProc validates the update region; without it WM_PAINT would keep arriving, because
    // nothing here calls BeginPaint.
    return DefWindowProcA(hwnd, WM_PAINT, 0, lParam);
}

// List boxes and list views draw their items straight onto the veiled background.
LRESULT paintItemsOverBackground(SkinEngine& engine, HWND hwnd, LPARAM lParam) {
    RECT client{};
    GetClientRect(hwnd, &client);
    HDC veiled = MakeVeiledClientSnapshot(engine, hwnd);
    PAINTSTRUCT paint{};
    // BeginPaint validates the update region and gives the screen DC, onto which the whole veiled
    // copy is blitted.
    BeginPaint(hwnd, &paint);
    if (veiled) {
        CallWindowProcA(previousProcOf(hwnd), hwnd, WM_PAINT, reinterpret_cast<WPARAM>(veiled), lParam);
        BitBlt(paint.hdc, 0, 0, client.right, client.bottom, veiled, 0, 0, SRCCOPY);
    }
    EndPaint(hwnd, &paint);
    releaseSnapshot(engine, veiled);
    InvalidateVisibleChildren(hwnd);  // a list view's header paints itself over the result
    return DefWindowProcA(hwnd, WM_PAINT, 0, lParam);
}

LRESULT onPaint(SkinEngine& engine, const Slot& slot, HWND hwnd, WPARAM wParam, LPARAM lParam) {
    // The frame is redrawn on every paint, before any of the client area.
    drawFrame(engine, slot);
    if (!engine.settings.transparentControls) return passToPrevious(hwnd, WM_PAINT, wParam, lParam);
    if (isClass(hwnd, "SysTreeView32")) return paintTreeOverBackground(engine, hwnd, lParam);
    if (isClass(hwnd, "ListBox") || isClass(hwnd, "SysListView32")) return paintItemsOverBackground(engine, hwnd, lParam);
    return passToPrevious(hwnd, WM_PAINT, wParam, lParam);
}

LRESULT onKey(const Slot& slot, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Any key release clears the flag and drops mouse capture, not only arrow-key releases.
    if (message == WM_KEYUP) {
        ReleaseCapture();
        slot.entry->arrowKeyDown = false;
    } else if (wParam >= VK_LEFT && wParam <= VK_DOWN) {
        slot.entry->arrowKeyDown = true;
    }
    return passToPrevious(hwnd, message, wParam, lParam);
}

LRESULT onArrowKeyRepaint(SkinEngine& engine, const Slot& slot, HWND hwnd, WPARAM wParam, LPARAM lParam) {
    // Invalidates without erasing.
    if (engine.settings.transparentControls && slot.entry->arrowKeyDown) InvalidateRect(hwnd, nullptr, FALSE);
    return passToPrevious(hwnd, arrowKeyRepaint, wParam, lParam);
}

// Moving or scrolling shifts the items over a background that stays put.
LRESULT onShift(SkinEngine& engine, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // TRUE also erases, so the background is laid again under the shifted items.
    if (engine.settings.transparentControls) InvalidateRect(hwnd, nullptr, TRUE);
    return passToPrevious(hwnd, message, wParam, lParam);
}

void installList(SkinEngine& engine, int windowIndex, HWND control) {
    std::vector<ListEntry>& lists = engine.registry().at(windowIndex).lists;
    if (entryIndexOf(lists, control)) return;  // a second procedure would pass messages to itself
    installControl(lists, windowIndex, control, ListProc);
}

}  // namespace

// Any of the edges a control draws as a border; the combined edge styles add nothing.
bool hasListBorder(LONG style, LONG exStyle) {
    // Checks only edge style bits; the control's other styles play no part.
    return (style & WS_BORDER) || (exStyle & (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME));
}

bool HasListBorder(HWND hwnd) {
    return hasListBorder(GetWindowLongA(hwnd, GWL_STYLE), GetWindowLongA(hwnd, GWL_EXSTYLE));
}

// Hover wins over focus. The line's outer edge stays on the control's edge at every
// width.
void drawListFrameLine(gdip::Graphics& graphics, SIZE size, bool hover, bool focus, COLORREF accentColor, int dpi) {
    // Hover uses a 2-pixel line at 96 DPI, inset by half its width: for width 2 the rectangle runs
    // from 1 to w - 2, covering pixels 0 to 2. Otherwise the line is one line-width inside the
    // edge, in the accent when focused and black at alpha 90 when not.
    const ControlScale scale{dpi};
    const float w = static_cast<float>(size.cx), h = static_cast<float>(size.cy);
    const gdip::Argb accent = toArgb(accentColor, 200);
    gdip::Pen pen;
    if (hover) {
        const float width = scale.at(2);
        if (pen.create(accent, width)) graphics.drawRectangle(pen, width / 2, width / 2, w - width, h - width);
        return;
    }
    const gdip::RectF line = scale.insideLine({0, 0, w, h});
    if (pen.create(focus ? accent : 0x5A000000, scale.line()))
        graphics.drawRectangle(pen, line.x, line.y, line.width, line.height);
}

void DrawListFrame(SkinEngine& engine, int windowIndex, int controlIndex, std::optional<bool> hover,
                   std::optional<bool> focus) {
    // controlIndex is 1-based; at() throws when it is out of range.
    const ListEntry& entry = engine.registry().at(windowIndex).lists.at(controlIndex - 1);
    const HWND hwnd = entry.hwnd;
    const SIZE size = windowSize(hwnd);
    const RECT inner = frameInnerRect(hwnd);
    // The snapshot covers the whole window; ring and key are composed in it.
    HDC snapshot = snapshotBackground(engine, hwnd, RECT{0, 0, size.cx, size.cy});
    if (!snapshot) return;
    {
        gdip::Graphics graphics;
        if (graphics.create(snapshot)) {
            // Without a border, or on a combo box's list, every pixel is key: nothing shows.
            if (isClass(hwnd, "ComboLBox") || !HasListBorder(hwnd)) {
                graphics.clear(keyArgb);
            } else {
                paintFrameRing(engine, graphics, size, inner);
                drawListFrameLine(graphics, size, hover.value_or(entry.hovered), focus.value_or(entry.focused),
                                  engine.settings.accentColor, controlScale(engine, hwnd).dpi);
            }
        }
    }
    // The client area is excluded so the blit cannot touch it, and TransparentBlt skips every key
    // pixel.
    HDC dc = GetWindowDC(hwnd);
    ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    TransparentBlt(dc, 0, 0, size.cx, size.cy, snapshot, 0, 0, size.cx, size.cy, keyColor);
    ReleaseDC(hwnd, dc);
    releaseSnapshot(engine, snapshot);
}

// Returns a background copy of the client area that the caller must pass to releaseSnapshot. The
// Graphics is destroyed on return, before the caller blits with GDI. If the Graphics or the brush
// fails, the copy comes back unveiled.
HDC MakeVeiledClientSnapshot(SkinEngine& engine, HWND hwnd) {
    const RECT area = clientRectInWindow(hwnd);
    HDC snapshot = snapshotBackground(engine, hwnd, area);
    if (!snapshot) return nullptr;
    gdip::Graphics graphics;
    gdip::SolidBrush veil;
    if (graphics.create(snapshot) && veil.create(toArgb(0xFFFFFF, engine.settings.veilAlpha)))
        graphics.fillRectangle(veil, 0, 0, static_cast<float>(area.right - area.left),
                               static_cast<float>(area.bottom - area.top));
    return snapshot;
}

// Messages not listed here return nullopt and are not handled by this function.
std::optional<LRESULT> handleListMessage(SkinEngine& engine, const Slot& slot, HWND hwnd, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        return onMouseMove(engine, slot, hwnd, wParam, lParam);
    case WM_MOUSELEAVE:
        return onMouseLeave(engine, slot, hwnd, wParam, lParam);
    case WM_MOVE:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
        return onShift(engine, hwnd, message, wParam, lParam);
    case WM_ERASEBKGND:
        return onEraseBackground(engine, hwnd, wParam, lParam);
    case WM_PAINT:
        return onPaint(engine, slot, hwnd, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return onFocusChange(engine, slot, hwnd, message, wParam, lParam);
    case WM_NCPAINT:
        return onNcPaint(engine, slot, hwnd, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
        return onKey(slot, hwnd, message, wParam, lParam);
    case arrowKeyRepaint:
        return onArrowKeyRepaint(engine, slot, hwnd, wParam, lParam);
    }
    return std::nullopt;
}

LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return runControlProcedure(&SkinWindowRecord::lists, hwnd, message, wParam, lParam,
                               [&](SkinEngine& engine, const Slot& slot) {
                                   return handleListMessage(engine, slot, hwnd, message, wParam, lParam);
                               });
}

// Does nothing unless control skinning is on. Each control is registered at most once, because
// installList skips one already listed.
void InstallLists(SkinEngine& engine, int windowIndex, HWND parent) {
    if (!engine.settings.controlSkinning) return;
    const bool transparent = engine.settings.transparentControls;
    auto take = [&](HWND control) { installList(engine, windowIndex, control); };
    forEachChildOfClass(parent, "ListBox", take);
    // A combo box's own list is taken, not the combo box; one with owner-drawn items is left.
    forEachChildOfClass(parent, "ComboBox", [&](HWND combo) {
        HWND list = FindWindowExA(combo, nullptr, "ComboLBox", nullptr);
        if (list && !(GetWindowLongA(list, GWL_STYLE) & LBS_OWNERDRAWFIXED)) take(list);
    });
    forEachChildOfClass(parent, WC_LISTVIEWA, [&](HWND view) {
        // List views sorted ascending are not skinned.
        if (GetWindowLongA(view, GWL_STYLE) & LVS_SORTASCENDING) return;
        // With no text background, item text draws straight onto the veiled copy.
        if (transparent) SendMessageA(view, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(CLR_NONE));
        take(view);
    });
    forEachChildOfClass(parent, WC_TREEVIEWA, [&](HWND tree) {
        // The tree's background becomes the key colour, which paintTreeOverBackground leaves out
        // when it composes.
        if (transparent) SendMessageA(tree, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(keyColor));
        take(tree);
    });
    forEachChildOfClass(parent, WC_IPADDRESSA, take);
    forEachChildOfClass(parent, DATETIMEPICK_CLASSA, take);
}

}  // namespace skin
