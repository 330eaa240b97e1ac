/*
 * Skins edit controls. editProcedure is installed on each Edit child and keeps the edit's focus
 * and held-button state in its entry. It shares hover state with the window record through
 * lastHotControl, hotControlKind and hotEditParent, so the ring is redrawn hot only on the first
 * move after it stopped being drawn hot. PaintEditFrame draws the ring into a background snapshot
 * and copies it to the window DC with `inner` clipped out, so the edit's own painting is left
 * alone. With transparent controls on, erasing uses the control background bitmap, and moves,
 * scrolls and (without scroll bars) key presses and drags invalidate the whole edit.
 */
#include "skin/controls/edit_box.h"

#include "gdiplus/graphics.h"
#include "gdiplus/pen.h"
#include "skin/controls/combo_box.h"
#include "skin/controls/control_installers.h"
#include "skin/controls/control_scale.h"
#include "skin/controls/control_subclass.h"
#include "skin/controls/frame_ring.h"
#include "skin/engine/argb.h"
#include "skin/engine/background_snapshot.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_properties.h"
#include "skin/engine/window_queries.h"

namespace skin {

namespace {

// Stored in hotControlKind, so a hot index counts as an edit's only when the kind matches; headers
// use 9.
constexpr int editHotKind = 1;

bool transparentOn(const SkinEngine& engine) { return engine.settings.transparentControls; }

// True when either scroll bar style is set; such edits are not invalidated whole on key presses or
// drags.
bool hasScrollBars(HWND edit) { return (GetWindowLongA(edit, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) != 0; }

// The bar's rectangle in screen coordinates, which is what WM_NCPAINT's region uses; all zeros
// when the query fails.
RECT scrollBarRect(HWND edit, LONG object) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!GetScrollBarInfo(edit, object, &info)) return RECT{};
    return info.rcScrollBar;
}

// Hover wins over focus: a hovered edit always gets the two-pixel accent ring, whether focused or
// not. Drawing happens only on the snapshot; nothing is drawn when GDI+ cannot open it.
void drawFrameRing(SkinEngine& engine, HDC snapshot, SIZE size, const RECT& inner, bool focused, bool hover,
                   const ControlScale& scale) {
    gdip::Graphics graphics;
    if (!graphics.create(snapshot)) return;
    veilFrameRing(engine, graphics, size, inner);
    const float w = static_cast<float>(size.cx), h = static_cast<float>(size.cy);
    gdip::Pen pen;
    if (hover) {
        // Two pixels wide at 96 DPI, centred half its width in from the edge.
        const float width = scale.at(2);
        if (pen.create(toArgb(engine.settings.accentColor, 180), width))
            graphics.drawRectangle(pen, width / 2, width / 2, w - width, h - width);
        return;
    }
    const gdip::Argb color = focused ? toArgb(engine.settings.accentColor, 180) : gdip::Argb{0x50000000};
    // At 96 DPI the inset is 0, giving (0, 0, w-1, h-1).
    const gdip::RectF line = scale.insideLine({0, 0, w, h});
    if (pen.create(color, scale.line())) graphics.drawRectangle(pen, line.x, line.y, line.width, line.height);
}

// --- the edit procedure's handlers -------------------------------------------------

using EditLookup = ControlLookup<EditEntry>;

EditLookup lookUp(HWND edit) { return lookUpControl(SkinEngine::current(), edit, &SkinWindowRecord::edits); }

// The hot frame was drawn for this edit and the mouse has not left it since.
bool drawnHot(const EditLookup& edit, HWND hwnd) {
    // All three must match: the index alone could equal the hot index of another kind of control
    // in the same record.
    const SkinWindowRecord& window = *edit.window;
    return window.lastHotControl == edit.index && window.hotControlKind == editHotKind &&
           window.hotEditParent == GetParent(hwnd);
}

// The system's paints keep the look the mouse gave the frame.
void repaintFrame(SkinEngine& engine, const EditLookup& edit, HWND hwnd) {
    // Focus comes from the entry and hover from the record, so a repaint reproduces whatever look
    // was last drawn.
    PaintEditFrame(engine, hwnd, edit.entry->focused, drawnHot(edit, hwnd));
}

void invalidateWhole(HWND edit) { InvalidateRect(edit, nullptr, TRUE); }

// A combo box's edit has no ring of its own and is redrawn by its combo.
bool insideComboBox(HWND hwnd) { return windowClassName(GetParent(hwnd)) == "ComboBox"; }

// The ring takes the accent as the edit gets the keyboard, not at some later paint: the
// edit itself repaints nothing when it only gains the caret.
void onSetFocus(SkinEngine& engine, const EditLookup& edit, HWND hwnd) {
    // Set before the repaint, which reads the flag back from the entry.
    edit.entry->focused = true;
    if (!insideComboBox(hwnd)) repaintFrame(engine, edit, hwnd);
}

void onKillFocus(SkinEngine& engine, const EditLookup& edit, HWND hwnd) {
    edit.entry->focused = false;
    // Outside a combo the whole edit is invalidated; its WM_PAINT then reaches repaintFrame, which
    // reads the cleared flag.
    if (insideComboBox(hwnd))
        PaintEditFrame(engine, hwnd, false, false);
    else
        invalidateWhole(hwnd);
}

LRESULT onEraseBackground(SkinEngine& engine, HWND hwnd, HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    PaintEditBackground(engine, hwnd, dc);
    // Nonzero marks the background erased; the edit's own procedure does not see this message.
    return 1;
}

// Only the scroll bars get the system look: the ring is ours. An edit without scroll
// bars has nothing left for the system to draw (no default frame over ours).
LRESULT onNcPaint(SkinEngine& engine, const EditLookup& edit, HWND hwnd) {
    // The ring is repainted on every non-client paint, whether or not there are scroll bars.
    repaintFrame(engine, edit, hwnd);
    HRGN bars = ScrollBarRegion(hwnd);
    if (!bars) return 0;
    // The default procedure is given only the bars' region, so the ring just drawn is not painted
    // over.
    const LRESULT result = DefWindowProcA(hwnd, WM_NCPAINT, reinterpret_cast<WPARAM>(bars), 0);
    // The region was created here, so it is deleted here once the call has used it.
    DeleteObject(bars);
    return result;
}

void onMouseMove(SkinEngine& engine, const EditLookup& edit, HWND hwnd) {
    // Re-armed on every move, so WM_MOUSELEAVE follows each stay over the edit.
    trackMouseLeave(hwnd);
    SkinWindowRecord& window = *edit.window;
    window.hotControl = edit.index;
    if (!drawnHot(edit, hwnd)) {
        PaintEditFrame(engine, hwnd, edit.entry->focused, true);
        window.lastHotControl = window.hotControl;
        window.hotControlKind = editHotKind;
        window.hotEditParent = GetParent(hwnd);
    }
    // While the button is held (a drag selection), each move invalidates a transparent edit
    // without scroll bars.
    if (edit.entry->mouseDown && !hasScrollBars(hwnd) && transparentOn(engine)) invalidateWhole(hwnd);
}

void onLeftButtonDown(SkinEngine& engine, const EditLookup& edit, HWND hwnd) {
    // Cleared by WM_LBUTTONUP or by losing capture to another window.
    edit.entry->mouseDown = true;
    if (transparentOn(engine) && !hasScrollBars(hwnd)) invalidateWhole(hwnd);
}

void onMouseLeave(SkinEngine& engine, const EditLookup& edit, HWND hwnd) {
    // Cleared first, so the next move over this edit passes drawnHot's test and repaints the hot
    // ring.
    edit.window->lastHotControl = 0;
    PaintEditFrame(engine, hwnd, edit.entry->focused, false);
}

// Messages the edit's own procedure must not see.
std::optional<LRESULT> handleInstead(SkinEngine& engine, const EditLookup& edit, HWND hwnd, UINT message,
                                     WPARAM wParam) {
    // Returning a value here keeps the message from the edit's own procedure; std::nullopt lets it
    // through.
    switch (message) {
        case WM_ERASEBKGND:
            // Opaque edits erase themselves as usual.
            if (!transparentOn(engine)) return std::nullopt;
            return onEraseBackground(engine, hwnd, reinterpret_cast<HDC>(wParam));
        case WM_NCPAINT: return onNcPaint(engine, edit, hwnd);
        default: return std::nullopt;
    }
}

// Messages handled before the edit's own procedure gets them.
void handleBefore(SkinEngine& engine, const EditLookup& edit, HWND hwnd, UINT message, LPARAM lParam) {
    // These handlers run first; runControlProcedure then hands the same message to the edit's own
    // procedure.
    switch (message) {
        case WM_MOVE:
        case WM_HSCROLL:
        case WM_VSCROLL:
            if (transparentOn(engine)) invalidateWhole(hwnd);
            break;
        case WM_KEYDOWN:
            if (transparentOn(engine) && !hasScrollBars(hwnd)) invalidateWhole(hwnd);
            break;
        case WM_SETFOCUS: onSetFocus(engine, edit, hwnd); break;
        case WM_KILLFOCUS: onKillFocus(engine, edit, hwnd); break;
        // The ring is painted before the edit paints its client area; only the part outside
        // `inner` reaches the screen.
        case WM_PAINT: repaintFrame(engine, edit, hwnd); break;
        case WM_MOUSEMOVE: onMouseMove(engine, edit, hwnd); break;
        case WM_LBUTTONDOWN: onLeftButtonDown(engine, edit, hwnd); break;
        case WM_LBUTTONUP: edit.entry->mouseDown = false; break;
        // Another window took the mouse mid-drag: no button-up will come.
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != hwnd) edit.entry->mouseDown = false;
            break;
        case WM_MOUSELEAVE: onMouseLeave(engine, edit, hwnd); break;
        default: break;
    }
}

// handleInstead is asked first; only when it declines do handleBefore and then the previous
// procedure run.
LRESULT CALLBACK editProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return runControlProcedure(&SkinWindowRecord::edits, hwnd, message, wParam, lParam,
                               [&](SkinEngine& engine, const EditLookup& found) -> std::optional<LRESULT> {
                                   if (const auto answer = handleInstead(engine, found, hwnd, message, wParam))
                                       return answer;
                                   handleBefore(engine, found, hwnd, message, lParam);
                                   return std::nullopt;
                               });
}

// Only direct children of `parent` are visited.
void installEdits(SkinEngine& engine, int windowIndex, HWND parent) {
    for (HWND edit = FindWindowExA(parent, nullptr, "Edit", nullptr); edit;
         edit = FindWindowExA(parent, edit, "Edit", nullptr))
        installEdit(engine, windowIndex, edit);
}

}  // namespace

void installEdit(SkinEngine& engine, int windowIndex, HWND edit) {
    std::vector<EditEntry>& edits = engine.registry().at(windowIndex).edits;
    // An edit already in this window's list is left as it is, so editProcedure is not installed
    // over itself.
    if (entryIndexOf(edits, edit)) return;
    installControl(edits, windowIndex, edit, editProcedure);
    setIntProperty(edit, prop::textColor, 0);
}

void InstallEditsAndComboBoxes(SkinEngine& engine, int windowIndex, HWND parent) {
    // Nothing is installed when control skinning is off.
    if (!engine.settings.controlSkinning) return;
    installEdits(engine, windowIndex, parent);
    installComboBoxes(engine, windowIndex, parent);
}

void PaintEditFrame(SkinEngine& engine, HWND edit, std::optional<bool> focused, bool hover) {
    // Without a given focus, the entry's flag is used; an edit the skin does not list counts as
    // unfocused.
    if (!focused) {
        const EditLookup found = lookUp(edit);
        focused = found.entry && found.entry->focused;
    }
    const SIZE size = windowSize(edit);
    const RECT inner = frameInnerRect(edit);
    HDC snapshot = snapshotBackground(engine, edit, RECT{0, 0, size.cx, size.cy});
    // No snapshot, nothing drawn: the screen keeps its previous ring.
    if (!snapshot) return;
    drawFrameRing(engine, snapshot, size, inner, *focused, hover, controlScale(engine, edit));
    HDC dc = GetWindowDC(edit);
    // Clips out the client area so the copy changes only the ring around it.
    ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    BitBlt(dc, 0, 0, size.cx, size.cy, snapshot, 0, 0, SRCCOPY);
    ReleaseDC(edit, dc);
    // The snapshot is handed back only after the copy has read it.
    releaseSnapshot(engine, snapshot);
}

void PaintEditBackground(SkinEngine& engine, HWND edit, HDC dc) {
    HBITMAP background = controlBackgroundBitmap(engine, edit);
    // No bitmap means nothing is drawn, although the caller still reports the background as
    // erased.
    if (!background) return;
    BITMAP size{};
    // The copy takes the bitmap's own size, not the edit's.
    GetObjectA(background, sizeof size, &size);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ initial = SelectObject(source, background);
    BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    // The original bitmap is selected back before DeleteDC, so the DC does not delete while
    // holding the background bitmap.
    SelectObject(source, initial);
    DeleteDC(source);
    // Deleted after the copy: each call uses the bitmap it was handed once.
    DeleteObject(background);
}

// Null when the edit has neither scroll bar; otherwise the caller owns the returned region.
HRGN ScrollBarRegion(HWND edit) {
    const LONG style = GetWindowLongA(edit, GWL_STYLE);
    HRGN horizontal = nullptr, vertical = nullptr;
    if (style & WS_HSCROLL) {
        const RECT bar = scrollBarRect(edit, OBJID_HSCROLL);
        horizontal = CreateRectRgnIndirect(&bar);
    }
    if (style & WS_VSCROLL) {
        RECT bar = scrollBarRect(edit, OBJID_VSCROLL);
        // With both bars, the vertical region is lengthened by its own width to take in the corner
        // square: for a bar 17 wide, its bottom moves down 17.
        if (style & WS_HSCROLL) bar.bottom += bar.right - bar.left;
        vertical = CreateRectRgnIndirect(&bar);
    }
    // With only one bar, its region is returned as it is.
    if (!horizontal || !vertical) return horizontal ? horizontal : vertical;
    // The union is built in the horizontal region, and the vertical one is deleted.
    CombineRgn(horizontal, horizontal, vertical, RGN_OR);
    DeleteObject(vertical);
    return horizontal;
}

}  // namespace skin
