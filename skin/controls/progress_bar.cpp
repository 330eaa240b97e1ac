/*
 * Paints progress bars over the window background as a plate plus a rounded fill that covers the
 * part of the range the position has reached. The procedure passes painting messages to
 * answerBarPainting, whose paint callback is PaintProgressBar, and installation records each bar
 * with its orientation from the style. drawBar asks the control for its range and position on
 * every paint, so the entry holds no progress of its own. progressBarArea turns the position into
 * a rectangle that grows from the left edge, or upwards from the bottom edge when vertical.
 */
#include "skin/controls/progress_bar.h"

#include <commctrl.h>

#include <algorithm>

#include "gdiplus/brush.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/pen.h"
#include "skin/controls/bar_painting.h"
#include "skin/controls/control_installers.h"
#include "skin/controls/control_subclass.h"
#include "skin/engine/argb.h"
#include "skin/engine/path_shapes.h"

namespace skin {

namespace {

// The plate is painted before anything is measured, so an empty bar still shows its plate. The
// fill is a gradient from translucent white to the full accent: it runs down the height for a
// horizontal bar and across the width for a vertical one.
void drawBar(SkinEngine& engine, const ProgressBarEntry& bar, gdip::Graphics& graphics, int width, int height) {
    const ControlScale scale = controlScale(engine, bar.hwnd);
    drawBarPlate(graphics, width, height, bar.vertical, 50, 1, scale);
    PBRANGE range{};
    SendMessageA(bar.hwnd, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    const int pos = static_cast<int>(SendMessageA(bar.hwnd, PBM_GETPOS, 0, 0));
    const RECT area = progressBarArea(width, height, pos, range.iLow, range.iHigh, bar.vertical);
    const float x = static_cast<float>(area.left), y = static_cast<float>(area.top);
    const float w = static_cast<float>(area.right - area.left), h = static_cast<float>(area.bottom - area.top);
    // A position at the low end, or an empty range, leaves only the plate.
    if (w <= 0 || h <= 0) return;
    const gdip::PointF to = bar.vertical ? gdip::PointF{static_cast<float>(width - 1), y} : gdip::PointF{0, static_cast<float>(height - 1)};
    gdip::GraphicsPath path;
    gdip::LinearGradientBrush shade;
    gdip::Pen pen;
    // If the path cannot be created, nothing beyond the plate is drawn.
    if (!path.create()) return;
    // The bar's outline runs one pixel (at 96 DPI) inside the area it fills.
    const float one = scale.at(1);
    const gdip::RectF line = scale.insideLine({x + one, y + one, w - 2 * one, h - 2 * one});
    addRoundedRect(path, line.x, line.y, line.width, line.height, scale.px(3));
    const COLORREF accent = engine.settings.accentColor;
    if (shade.create({0, bar.vertical ? y : 0}, to, 0x5AFFFFFF, toArgb(accent, 255))) graphics.fillPath(shade, path);
    if (pen.create(toArgb(accent, 150), scale.line())) graphics.drawPath(pen, path);
}

}  // namespace

RECT progressBarArea(int width, int height, int pos, int low, int high, bool vertical) {
    // An empty or inverted range gives an empty rectangle, which drawBar skips.
    if (high <= low) return RECT{};
    // The share of the range below the position: the low end counts from the start.
    const double share = (std::clamp(pos, low, high) - static_cast<double>(low)) / (static_cast<double>(high) - low);
    // Example: low 0, high 200, pos 50 and width 120 give a share of 0.25 and a right edge of 30.
    // A pos of 250 is clamped to 200, which fills the whole width.
    if (!vertical) return RECT{0, 0, static_cast<LONG>(width * share), height};
    // Example: a height of 80 with a share of 0.25 gives a length of 20, so the fill runs from row
    // 60 to the bottom.
    const LONG length = static_cast<LONG>(height * share);
    return RECT{0, height - length, width, height};
}

void PaintProgressBar(SkinEngine& engine, int windowIndex, int index) {
    // Control indexes are 1-based, and at() throws for a window or bar that is not registered.
    const ProgressBarEntry& bar = engine.registry().at(windowIndex).progressBars.at(index - 1);
    paintOnWindowBackground(engine, bar.hwnd, [&](gdip::Graphics& graphics, int width, int height) {
        drawBar(engine, bar, graphics, width, height);
    });
}

LRESULT CALLBACK ProgressBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only painting messages are answered here. Progress bars track no hover state.
    return runControlProcedure(&SkinWindowRecord::progressBars, hwnd, message, wParam, lParam,
                               [&](SkinEngine& engine, const ControlLookup<ProgressBarEntry>& slot) {
                                   const auto paint = [&] { PaintProgressBar(engine, slot.windowIndex, slot.index); };
                                   return answerBarPainting(hwnd, message, wParam, paint);
                               });
}

void InstallProgressBars(SkinEngine& engine, int windowIndex, HWND parent) {
    // The style is read once, when the bar is installed, to store whether it is vertical.
    installBars(engine, windowIndex, parent, PROGRESS_CLASSA, &SkinWindowRecord::progressBars, ProgressBarProc,
                [](ProgressBarEntry& bar, LONG style) { bar.vertical = (style & PBS_VERTICAL) != 0; });
}

}  // namespace skin
