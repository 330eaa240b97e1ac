/*
 * Paints track bars from what the control reports. readTrackBar collects the channel, thumb,
 * position, range and selection, trackBarShapes turns them into rectangles, and drawTrackBar
 * paints those over the window background, on a plate when the trackBarFrame setting is on. The
 * procedure lets answerBarPainting handle painting messages and keeps hover state in the entry and
 * in the window record's hot-control fields, which other control kinds share. It repaints when the
 * mouse arrives and when it leaves. Installation stores orientation, tick mode and whether a
 * selection range is enabled, all read from the style.
 */
#include "skin/controls/track_bar.h"

#include <commctrl.h>

#include "gdiplus/brush.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/pen.h"
#include "skin/controls/bar_painting.h"
#include "skin/controls/control_installers.h"
#include "skin/controls/control_scale.h"
#include "skin/controls/control_subclass.h"
#include "skin/engine/argb.h"
#include "skin/engine/path_shapes.h"

namespace skin {

namespace {

// Tags the hot control as a track bar, so that a track bar and another kind of control with the
// same index are told apart.
constexpr int hotKindTrackBar = 2;

float floatOf(LONG value) { return static_cast<float>(value); }

// The channel is normalised with channelAlongTheBar, and the thumb rectangle is kept exactly as
// the control reports it.
TrackBarReading readTrackBar(const TrackBarEntry& entry) {
    const HWND bar = entry.hwnd;
    TrackBarReading reading;
    SendMessageA(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&reading.channel));
    reading.channel = channelAlongTheBar(reading.channel, entry.vertical);
    SendMessageA(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&reading.thumb));
    reading.pos = static_cast<float>(SendMessageA(bar, TBM_GETPOS, 0, 0));
    reading.min = static_cast<float>(SendMessageA(bar, TBM_GETRANGEMIN, 0, 0));
    reading.max = static_cast<float>(SendMessageA(bar, TBM_GETRANGEMAX, 0, 0));
    reading.selectionStart = static_cast<float>(SendMessageA(bar, TBM_GETSELSTART, 0, 0));
    reading.selectionEnd = static_cast<float>(SendMessageA(bar, TBM_GETSELEND, 0, 0));
    return reading;
}

// Along the channel, where a value of the range lies.
float channelOffset(const TrackBarReading& r, float value) {
    const float range = r.max - r.min;
    // An empty or inverted range places every value at the start of the channel.
    if (range <= 0) return 0;
    // Example: min 0, max 100 and a channel 200 long put the value 25 at offset 50.
    return (value - r.min) * floatOf(r.channel.right - r.channel.left) / range;
}

// Swaps the axes for a vertical bar: shapes are worked out along and across the channel.
gdip::RectF oriented(bool vertical, float along, float across, float length, float thickness) {
    // Example: along 8, across 20, length 100 and thickness 4 give {8, 20, 100, 4} lying flat, or
    // {20, 8, 4, 100} when vertical.
    return vertical ? gdip::RectF{across, along, thickness, length} : gdip::RectF{along, across, length, thickness};
}

void fillEllipse(gdip::Graphics& graphics, const gdip::RectF& r, const gdip::Brush& brush) {
    gdip::GraphicsPath path;
    if (!path.create() || !path.addEllipse(r.x, r.y, r.width, r.height)) return;
    graphics.fillPath(brush, path);
}

void outlineEllipse(gdip::Graphics& graphics, const gdip::RectF& r, gdip::Argb color, const ControlScale& scale) {
    gdip::GraphicsPath path;
    gdip::Pen pen;
    if (!path.create() || !path.addEllipse(r.x, r.y, r.width, r.height) || !pen.create(color, scale.line())) return;
    graphics.drawPath(pen, path);
}

void outlineRect(gdip::Graphics& graphics, const gdip::RectF& r, gdip::Argb color, const ControlScale& scale) {
    gdip::Pen pen;
    if (pen.create(color, scale.line())) graphics.drawRectangle(pen, r.x, r.y, r.width, r.height);
}

void drawChannel(gdip::Graphics& graphics, const gdip::RectF& strip, bool vertical, const ControlScale& scale) {
    gdip::GraphicsPath path;
    gdip::LinearGradientBrush shade;
    // A vertical bar's channel is measured as if it lay flat, and its shade runs along
    // the flat axis with the coordinates swapped.
    const gdip::PointF from = vertical ? gdip::PointF{strip.y, strip.x} : gdip::PointF{strip.x, strip.y};
    const gdip::PointF to = vertical ? gdip::PointF{strip.y + strip.width, strip.x}
                                     : gdip::PointF{strip.x, strip.y + strip.height};
    // If the path or the brush fails, no channel is drawn.
    if (!path.create() || !shade.create(from, to, 0x32000000, 0x1E000000)) return;
    addRoundedRect(path, strip.x, strip.y, strip.width, strip.height, scale.px(1));
    graphics.fillPath(shade, path);
}

// The knob is filled white, then shaded top to bottom over a distance equal to the channel's
// length, then outlined.
void drawKnob(gdip::Graphics& graphics, const gdip::RectF& knob, const TrackBarReading& r, const ControlScale& scale) {
    gdip::SolidBrush white;
    if (white.create(0xFFFFFFFF)) fillEllipse(graphics, knob, white);
    gdip::LinearGradientBrush shade;
    const float depth = floatOf(r.channel.right - r.channel.left);
    if (shade.create({knob.x, knob.y}, {knob.x, knob.y + depth}, 0x00FFFFFF, 0x5A000000))
        fillEllipse(graphics, knob, shade);
    outlineEllipse(graphics, knob, 0x32000000, scale);
}

// The painting order is plate, channel, knob, selection outline, and finally the accent value line
// on top.
void drawTrackBar(SkinEngine& engine, const TrackBarEntry& bar, gdip::Graphics& graphics, int width, int height) {
    const ControlScale scale = controlScale(engine, bar.hwnd);
    const TrackBarReading reading = readTrackBar(bar);
    const TrackBarShapes shapes = trackBarShapes(bar, reading, scale.dpi);
    if (engine.settings.trackBarFrame) drawBarPlate(graphics, width, height, bar.vertical, 30, 3, scale);
    drawChannel(graphics, shapes.channel, bar.vertical, scale);
    drawKnob(graphics, shapes.knob, reading, scale);
    if (shapes.selection) outlineRect(graphics, *shapes.selection, 0xA0FFFFFF, scale);
    outlineRect(graphics, shapes.valueLine, toArgb(engine.settings.accentColor, 200), scale);
}

// The bar is repainted only when the mouse comes in from elsewhere.
void onMouseMove(SkinEngine& engine, const ControlLookup<TrackBarEntry>& slot) {
    // Leave tracking is asked for on every move so that WM_MOUSELEAVE arrives and clears the
    // hover.
    trackMouseLeave(slot.entry->hwnd);
    SkinWindowRecord& record = *slot.window;
    record.hotControl = slot.index;
    // Moving within a control that is already hot causes no repaint. A change of control, or of
    // control kind, repaints once and marks the entry hovered.
    if (record.lastHotControl != record.hotControl || record.hotControlKind != hotKindTrackBar) {
        slot.entry->hovered = true;
        PaintTrackBar(engine, slot.windowIndex, slot.index);
    }
    record.lastHotControl = record.hotControl;
    record.hotControlKind = hotKindTrackBar;
}

void onMouseLeave(SkinEngine& engine, const ControlLookup<TrackBarEntry>& slot) {
    // Resetting to 0, which no 1-based index matches, makes the next move over any control count
    // as a new arrival.
    slot.window->lastHotControl = 0;
    slot.entry->hovered = false;
    PaintTrackBar(engine, slot.windowIndex, slot.index);
}

}  // namespace

RECT channelAlongTheBar(const RECT& channel, bool vertical) {
    // Example: a vertical channel reported as {10, 5, 14, 105} is taller than it is wide, so it
    // becomes {5, 10, 105, 14}. A channel that already lies flat is returned unchanged.
    if (!vertical || channel.bottom - channel.top <= channel.right - channel.left) return channel;
    return RECT{channel.top, channel.left, channel.bottom, channel.right};
}

int tickModeOf(LONG style) {
    // TBS_NOTICKS is checked first, so it wins over any tick-side flag.
    if (style & TBS_NOTICKS) return NoTicks;
    if (style & TBS_TOP) return TicksTopOrLeft;
    if (style & TBS_BOTH) return TicksBoth;
    return TicksBottomOrRight;
}

TrackBarShapes trackBarShapes(const TrackBarEntry& bar, const TrackBarReading& r, int dpi) {
    const ControlScale s{dpi};
    const float cl = floatOf(r.channel.left), ct = floatOf(r.channel.top);
    const float length = floatOf(r.channel.right - r.channel.left), depth = floatOf(r.channel.bottom - r.channel.top);
    // Example at 96 DPI: a channel top of 10 and depth of 20 give a middle of 18, so a
    // selection-range strip covers rows 18 to 22.
    const float middle = ct + (depth - s.at(4)) / 2;
    // At the range's end, the small dot is pushed 8 further and the value line runs 10 further (at
    // 96 DPI).
    const bool atEnd = r.pos == r.max;
    const bool vertical = bar.vertical;
    const float one = s.at(1);
    TrackBarShapes shapes;
    shapes.channel =
        bar.selectionRange ? oriented(vertical, cl, middle, length, s.at(4)) : oriented(vertical, cl, ct, length, depth);
    // Across the channel the knob starts (size - 3) / 2 before the strip.
    const float across = vertical ? shapes.channel.x : shapes.channel.y;
    const float thumbAlong = floatOf(vertical ? r.thumb.top : r.thumb.left);
    const auto before = [&](float size) { return (size - s.at(3)) / 2; };
    if (bar.hovered) {
        const float shift = bar.tickMode == TicksTopOrLeft ? s.at(2) : bar.tickMode == TicksBoth ? one : 0.0f;
        const float size = s.at(11);
        // Example at 96 DPI: an 11-wide knob starts (11 - 3) / 2 = 4 before the strip. It then
        // moves 2 towards the far side for ticks on the top or left, or 1 for ticks on both sides.
        shapes.knob = oriented(vertical, thumbAlong, across - before(size) + shift, size, size);
    } else {
        const float size = s.at(4);
        // A 4-wide dot starts half a pixel before the strip across it.
        shapes.knob = oriented(vertical, thumbAlong + (atEnd ? s.at(8) : 0.0f), across - before(size), size, size);
    }
    if (bar.selectionRange) {
        // Start and end are values of the range, placed on the channel like the knob.
        const float start = channelOffset(r, r.selectionStart), end = channelOffset(r, r.selectionEnd);
        // The selection is a line one pixel thick, just past the strip's middle, starting one
        // pixel before the selection start.
        shapes.selection = oriented(vertical, cl + start - one, middle + one, end - start, one);
    }
    const float lineAcross = (bar.selectionRange ? middle : ct) + one;
    const float lineLength = thumbAlong - cl - one + (atEnd ? s.at(10) : 0.0f);
    shapes.valueLine = oriented(vertical, cl, lineAcross, lineLength, one);
    return shapes;
}

void PaintTrackBar(SkinEngine& engine, int windowIndex, int index) {
    // Control indexes are 1-based, and at() throws for an unknown window or bar.
    const TrackBarEntry& bar = engine.registry().at(windowIndex).trackBars.at(index - 1);
    paintOnWindowBackground(engine, bar.hwnd, [&](gdip::Graphics& graphics, int width, int height) {
        drawTrackBar(engine, bar, graphics, width, height);
    });
}

LRESULT CALLBACK TrackBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return runControlProcedure(&SkinWindowRecord::trackBars, hwnd, message, wParam, lParam,
                               [&](SkinEngine& engine, const ControlLookup<TrackBarEntry>& slot) {
                                   const auto paint = [&] { PaintTrackBar(engine, slot.windowIndex, slot.index); };
                                   const auto answer = answerBarPainting(hwnd, message, wParam, paint);
                                   // The painting answer is worked out first, and the hover
                                   // bookkeeping only runs afterwards. The value returned is still
                                   // that painting answer.
                                   if (message == WM_MOUSEMOVE) onMouseMove(engine, slot);
                                   if (message == WM_MOUSELEAVE) onMouseLeave(engine, slot);
                                   return answer;
                               });
}

void InstallTrackBars(SkinEngine& engine, int windowIndex, HWND parent) {
    // The orientation, tick mode and selection-range flag are all read from the style once, at
    // install.
    installBars(engine, windowIndex, parent, TRACKBAR_CLASSA, &SkinWindowRecord::trackBars, TrackBarProc,
                [](TrackBarEntry& bar, LONG style) {
                    bar.vertical = (style & TBS_VERT) != 0;
                    bar.tickMode = tickModeOf(style);
                    bar.selectionRange = (style & TBS_ENABLESELRANGE) != 0;
                });
}

}  // namespace skin
