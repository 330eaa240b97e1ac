/*
 * Paints up-down controls as two rounded cells with arrow pictures on a translucent plate over the
 * window background, in place of the control's own painting. dispatch keeps the entry's hover,
 * pressed flag and last mouse and press positions current, and repaints when these change.
 * DrawUpDown turns that state into an UpDownLook, taking the lit half from the press position
 * while the button is held. upDownLayout splits the control into halves with gradient ends and
 * arrow positions, and PaintUpDown draws them. Hover shares the window record's hot-control fields
 * with other control kinds, tagged by a kind number.
 */
#include "skin/controls/up_down.h"

#include <commctrl.h>

#include "gdiplus/brush.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/image.h"
#include "gdiplus/pen.h"
#include "skin/controls/arrow_pictures.h"
#include "skin/controls/bar_painting.h"
#include "skin/controls/control_installers.h"
#include "skin/controls/control_scale.h"
#include "skin/controls/control_subclass.h"
#include "skin/engine/argb.h"
#include "skin/engine/path_shapes.h"
#include "skin/engine/window_queries.h"

namespace skin {

namespace {

// Tags the hot control as an up-down, so that equal indexes of different control kinds are told
// apart.
constexpr int hotKindUpDown = 8;

using Slot = ControlLookup<UpDownEntry>;

// The coordinate of a mouse lParam across the halves: y of a vertical control, x of a
// horizontal one, both signed.
int alongTheHalves(bool horizontal, LPARAM point) {
    // The cast to short keeps coordinates negative when the mouse is left of or above the control.
    return horizontal ? static_cast<short>(LOWORD(point)) : static_cast<short>(HIWORD(point));
}

// Corners 3 across at 96 DPI.
int cellCorner(const ControlScale& scale) { return scale.px(3); }

void fillRoundedRect(gdip::Graphics& graphics, const gdip::RectF& r, const ControlScale& scale,
                     const gdip::Brush& brush) {
    gdip::GraphicsPath path;
    if (!path.create()) return;
    addRoundedRect(path, r.x, r.y, r.width, r.height, cellCorner(scale));
    graphics.fillPath(brush, path);
}

void outlineRoundedRect(gdip::Graphics& graphics, const gdip::RectF& r, const ControlScale& scale, gdip::Argb color) {
    gdip::GraphicsPath path;
    gdip::Pen pen;
    if (!path.create() || !pen.create(color, scale.line())) return;
    addRoundedRect(path, r.x, r.y, r.width, r.height, cellCorner(scale));
    graphics.drawPath(pen, path);
}

struct CellLook {
    gdip::Argb from, to, outline;
};

// There are three looks: lit and pressed, lit, and idle. paleStart only changes how pale the idle
// start is.
CellLook cellLook(COLORREF accent, bool lit, bool pressed, bool paleStart) {
    if (lit && pressed) return {toArgb(accent, 100), argb(150, 255, 255, 255), toArgb(accent, 200)};
    if (lit) return {argb(100, 255, 255, 255), toArgb(accent, 150), toArgb(accent, 200)};
    return {argb(paleStart ? 60 : 20, 255, 255, 255), toArgb(accent, 100), argb(100, 0, 0, 0)};
}

struct CellArrow {
    DecodedPictures::Picture picture;
    SIZE size;
};

// The gradient fill goes first, then the arrow picture if there is one, and the outline last so it
// stays visible over both.
void drawCell(gdip::Graphics& graphics, const UpDownCell& cell, const ControlScale& scale, const CellLook& look,
              const CellArrow& arrow) {
    gdip::LinearGradientBrush gradient;
    if (gradient.create(cell.gradientFrom, cell.gradientTo, look.from, look.to))
        fillRoundedRect(graphics, cell.path, scale, gradient);
    if (arrow.picture)
        graphics.drawImage(*arrow.picture, cell.arrow.x, cell.arrow.y, static_cast<float>(arrow.size.cx),
                           static_cast<float>(arrow.size.cy));
    outlineRoundedRect(graphics, cell.path, scale, look.outline);
}

// Repaints follow the mouse; while the button is held, the cell that was pressed (the
// one that repeats) stays lit wherever the mouse goes.
LPARAM litPoint(const UpDownEntry& entry, LPARAM mouse) { return entry.pressed ? entry.lastButtonPos : mouse; }

void redraw(SkinEngine& engine, const Slot& slot) { DrawUpDown(engine, slot.windowIndex, slot.index); }

void onMouseMove(SkinEngine& engine, const Slot& slot, LPARAM point) {
    UpDownEntry& entry = *slot.entry;
    trackMouseLeave(entry.hwnd);
    entry.lastMousePos = point;
    SkinWindowRecord& record = *slot.window;
    record.hotControl = slot.index;
    // The half is recomputed on every move. Crossing from one half to the other repaints even
    // within the same control.
    const int half = UpDownHalfAt(engine, slot.windowIndex, slot.index, point);
    if (record.lastHotControl != record.hotControl || record.hotControlKind != hotKindUpDown || half != entry.hotHalf) {
        entry.hovered = true;
        // Hover is passed as true explicitly, and the lit point is the press position while the
        // button is held.
        DrawUpDown(engine, slot.windowIndex, slot.index, true, std::nullopt, litPoint(entry, point));
    }
    record.lastHotControl = record.hotControl;
    record.hotControlKind = hotKindUpDown;
    entry.hotHalf = half;
}

void onMouseLeave(SkinEngine& engine, const Slot& slot) {
    slot.window->lastHotControl = 0;
    slot.entry->hovered = false;
    // Hover false is passed explicitly, so neither cell is lit after the mouse leaves.
    DrawUpDown(engine, slot.windowIndex, slot.index, false);
}

// Both press and release record the point. The pressed point is what litPoint uses to choose the
// lit half.
void onButton(const Slot& slot, bool down, LPARAM point) {
    slot.entry->pressed = down;
    slot.entry->lastButtonPos = point;
    slot.entry->lastMousePos = point;
}

// Another window took the mouse while the button was held (a message box, a menu,
// Alt+Tab): no button-up will come, so the press ends here.
void onCaptureLost(SkinEngine& engine, const Slot& slot, HWND hwnd, LPARAM newCapture) {
    // Nothing happens when capture moves to the control itself or when no press is in progress.
    if (reinterpret_cast<HWND>(newCapture) == hwnd || !slot.entry->pressed) return;
    slot.entry->pressed = false;
    redraw(engine, slot);
}

std::optional<LRESULT> dispatch(SkinEngine& engine, const Slot& slot, HWND hwnd, UINT message, WPARAM wParam,
                                LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE: onMouseMove(engine, slot, lParam); return std::nullopt;
        case WM_MOUSELEAVE: onMouseLeave(engine, slot); return std::nullopt;
        case WM_LBUTTONDOWN: onButton(slot, true, lParam); return std::nullopt;
        case WM_LBUTTONUP: onButton(slot, false, lParam); return std::nullopt;
        case WM_CAPTURECHANGED: onCaptureLost(engine, slot, hwnd, lParam); return std::nullopt;
        // The control is repainted on a move because the background under it has changed.
        case WM_MOVE: redraw(engine, slot); return std::nullopt;
        case WM_PAINT:
            // The control's own painting never runs; the default procedure validates.
            redraw(engine, slot);
            return DefWindowProcA(hwnd, WM_PAINT, wParam, lParam);
        case WM_ERASEBKGND:
            // The background is left unerased, and the skin covers it on the next paint.
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return 1;
        case WM_NCPAINT: return 1;  // the skin paints the border area too
        // Other messages get no answer here, and are left to runControlProcedure.
        default: return std::nullopt;
    }
}

}  // namespace

UpDownLayout upDownLayout(int width, int height, bool horizontal, float arrowWidth, float arrowHeight, int dpi) {
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    // Halves use integer division. Example: a vertical control 16 by 31 gives cells 16 across with
    // ch 15, so the second cell starts at row 15. A 7-wide arrow is centred at arrowX 4.5.
    const float cw = static_cast<float>(horizontal ? width / 2 : width);
    const float ch = static_cast<float>(horizontal ? height : height / 2);
    const float arrowX = (cw - arrowWidth) / 2, arrowY = (ch - arrowHeight) / 2;
    // Each cell's outline stays one line inside its half.
    const float line = ControlScale{dpi}.line();
    UpDownLayout layout;
    layout.first = {{0, 0, cw - line, ch - line}, {0, 0},
                    horizontal ? gdip::PointF{cw - line, 0} : gdip::PointF{0, ch - line}, {arrowX, arrowY}};
    if (horizontal)
        layout.second = {{cw, 0, cw - line, ch - line}, {cw - line, 0}, {W, 0}, {cw + arrowX, arrowY}};
    else
        layout.second = {{0, ch, cw - line, ch - line}, {0, ch}, {0, H}, {arrowX, ch + arrowY}};
    return layout;
}

void PaintUpDown(SkinEngine& engine, gdip::Graphics& graphics, int width, int height, bool horizontal,
                 const UpDownLook& look, int dpi) {
    graphics.setCompositingQuality(2);
    const ControlScale scale{dpi};
    gdip::SolidBrush plate;
    if (plate.create(argb(160, 255, 255, 255)))
        fillRoundedRect(graphics, {0, 0, width - scale.line(), height - scale.line()}, scale, plate);
    const Arrow firstArrow = horizontal ? Arrow::Left : Arrow::Up;
    const Arrow secondArrow = horizontal ? Arrow::Right : Arrow::Down;
    // Both arrows are the same size turned.
    const SIZE arrowSize = skin::arrowSize(firstArrow, dpi);
    const UpDownLayout layout = upDownLayout(width, height, horizontal, static_cast<float>(arrowSize.cx),
                                             static_cast<float>(arrowSize.cy), dpi);
    const COLORREF accent = engine.settings.accentColor;
    // hotHalf is 0 for the first cell, 1 for the second and -1 for neither. Lighting requires
    // hover or press as well as a matching half.
    const bool lighting = look.hover || look.pressed;
    // The up cell of a vertical control starts paler than the others.
    drawCell(graphics, layout.first, scale, cellLook(accent, lighting && look.hotHalf == 0, look.pressed, !horizontal),
             {arrowPicture(engine, firstArrow, dpi), arrowSize});
    drawCell(graphics, layout.second, scale, cellLook(accent, lighting && look.hotHalf == 1, look.pressed, false),
             {arrowPicture(engine, secondArrow, dpi), arrowSize});
}

int upDownHalf(int width, int height, bool horizontal, LPARAM point) {
    // Example: with a height of 30, y 15 is not past 15 and so falls in the first half, while y 16
    // falls in the second. Negative points fall in the first half.
    return alongTheHalves(horizontal, point) > (horizontal ? width : height) / 2 ? 1 : 0;
}

int UpDownHalfAt(SkinEngine& engine, int windowIndex, int controlIndex, LPARAM point) {
    // Control indexes are 1-based, and at() throws for an unknown window or control.
    const UpDownEntry& entry = engine.registry().at(windowIndex).upDowns.at(static_cast<size_t>(controlIndex - 1));
    const SIZE size = windowSize(entry.hwnd);
    return upDownHalf(size.cx, size.cy, entry.horizontal, point);
}

void DrawUpDown(SkinEngine& engine, int windowIndex, int controlIndex, std::optional<bool> hover,
                std::optional<bool> pressed, std::optional<LPARAM> position) {
    const UpDownEntry& entry = engine.registry().at(windowIndex).upDowns.at(static_cast<size_t>(controlIndex - 1));
    // Any argument left empty falls back to the state stored in the entry.
    UpDownLook look{hover.value_or(entry.hovered), pressed.value_or(entry.pressed), -1};
    // The half is only worked out while hovering. Without a given position, it comes from the
    // press position while pressed and from the last mouse position otherwise.
    if (look.hover) look.hotHalf = UpDownHalfAt(engine, windowIndex, controlIndex,
                                                position.value_or(litPoint(entry, entry.lastMousePos)));
    const int dpi = controlScale(engine, entry.hwnd).dpi;
    paintOnWindowBackground(engine, entry.hwnd, [&](gdip::Graphics& graphics, int width, int height) {
        PaintUpDown(engine, graphics, width, height, entry.horizontal, look, dpi);
    });
}

LRESULT CALLBACK UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return runControlProcedure(&SkinWindowRecord::upDowns, hwnd, message, wParam, lParam,
                               [&](SkinEngine& engine, const Slot& slot) {
                                   return dispatch(engine, slot, hwnd, message, wParam, lParam);
                               });
}

void InstallUpDowns(SkinEngine& engine, int windowIndex, HWND parent) {
    // Orientation is taken from UDS_HORZ once, at install.
    installBars(engine, windowIndex, parent, UPDOWN_CLASSA, &SkinWindowRecord::upDowns, UpDownProc,
                [](UpDownEntry& upDown, LONG style) { upDown.horizontal = (style & UDS_HORZ) != 0; });
}

}  // namespace skin
