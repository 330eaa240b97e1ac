/*
 * Paints each skinned combo box in full in its window DC and subclasses it to keep that painting
 * current. The skin draws onto a copy of the window background: a veiled plate, the children's
 * areas filled with a key colour, an outline, and for boxes with a button the button, its arrow
 * and a drop-down list's selected text. It then copies the result with that colour left out, so
 * the children keep their own drawing. The subclass procedure tracks focus and hover in the entry
 * and the window record, and repaints on paint, move, focus and mouse messages.
 */
#include "skin/controls/combo_box.h"

#include <string>

#include "gdiplus/brush.h"
#include "gdiplus/font.h"
#include "gdiplus/graphics.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/pen.h"
#include "skin/controls/arrow_pictures.h"
#include "skin/controls/control_scale.h"
#include "skin/controls/control_subclass.h"
#include "skin/controls/edit_box.h"
#include "skin/engine/argb.h"
#include "skin/engine/background_snapshot.h"
#include "skin/engine/path_shapes.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_properties.h"
#include "skin/engine/window_queries.h"

namespace skin {

namespace {

// Stored in the window's hotControlKind beside lastHotControl, so a matching index from another
// kind of control is not taken for this combo box being drawn hot.
constexpr int comboHotKind = 3;
// The final TransparentBlt skips every pixel of this colour, including any the skin itself draws
// in it.
constexpr COLORREF punchKey = RGB(255, 0, 255);
constexpr gdip::Argb plainLine = 0x50000000;

// Both low style bits set: a drop-down list, which has no edit and whose text the skin draws.
bool isDropDownList(LONG style) { return (style & 3) == 3; }

// Null when the combo box has no edit child, as with a drop-down list.
HWND editOf(HWND combo) { return FindWindowExA(combo, nullptr, "Edit", nullptr); }

void fillPlate(SkinEngine& engine, gdip::Graphics& graphics, float w, float h) {
    gdip::SolidBrush plate;
    // Opaque white unless controls are transparent, in which case the veil alpha lets the
    // background show through.
    const int alpha = engine.settings.transparentControls ? engine.settings.veilAlpha : 255;
    if (plate.create(toArgb(0xFFFFFF, alpha))) graphics.fillRectangle(plate, 0, 0, w, h);
}

// The children paint themselves: their areas get the key colour the final blit skips.
void punchOutChildren(SkinEngine& engine, gdip::Graphics& graphics, HWND combo, LONG style, const ControlScale& scale) {
    // With the low style bit set every child is punched out; otherwise the loop stops after the
    // first child.
    const bool everyChild = (style & 1) != 0;
    for (HWND child = FindWindowExA(combo, nullptr, nullptr, nullptr); child;
         child = everyChild ? FindWindowExA(combo, child, nullptr, nullptr) : nullptr) {
        graphics.resetClip();
        RECT area = ChildRectInParent(engine, child);
        // A list's area shrinks by two scaled pixels on each side, so the painted outline around
        // it stays visible.
        if (windowClassName(child) == "ComboLBox") InflateRect(&area, -scale.px(2), -scale.px(2));
        graphics.setClip(static_cast<float>(area.left), static_cast<float>(area.top),
                         static_cast<float>(area.right - area.left), static_cast<float>(area.bottom - area.top), 0);
        graphics.clear(toArgb(punchKey));
    }
    graphics.resetClip();
}

void drawOutline(gdip::Graphics& graphics, gdip::Argb color, float w, float h, const ControlScale& scale) {
    gdip::Pen pen;
    // insideLine keeps the whole pen width within the box.
    const gdip::RectF line = scale.insideLine({0, 0, w, h});
    if (pen.create(color, scale.line())) graphics.drawRectangle(pen, line.x, line.y, line.width, line.height);
}

gdip::RectF floatRect(const RECT& r) {
    return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
            static_cast<float>(r.bottom - r.top)};
}

void drawButtonPlate(SkinEngine& engine, gdip::Graphics& graphics, const RECT& button, bool hover,
                     const ControlScale& scale) {
    const COLORREF accent = engine.settings.accentColor;
    const gdip::RectF b = floatRect(button);
    gdip::GraphicsPath path;
    if (!path.create()) return;
    // The outline is pulled inside by the line width and rounded by four scaled pixels, in accent
    // colour while hovered.
    const gdip::RectF outline = scale.insideLine(b);
    addRoundedRect(path, outline.x, outline.y, outline.width, outline.height, scale.px(4));
    gdip::Pen pen;
    if (pen.create(hover ? toArgb(accent, 200) : plainLine, scale.line())) graphics.drawPath(pen, path);
    path.reset();
    const float one = scale.at(1);
    // The fill sits one scaled pixel inside the outline with a smaller radius, shaded top to
    // bottom, brighter and stronger when hovered.
    addRoundedRect(path, b.x + one, b.y + one, b.width - 2 * one, b.height - 2 * one, scale.px(1));
    gdip::LinearGradientBrush gradient;
    const gdip::Argb from = hover ? toArgb(0xFFFFFF, 100) : toArgb(accent, 30);
    const gdip::Argb to = hover ? toArgb(accent, 150) : toArgb(accent, 100);
    if (gradient.create(gdip::PointF{b.x + one, b.y}, gdip::PointF{b.x + one, b.height}, from, to))
        graphics.fillPath(gradient, path);
}

// The arrow's picture nearest the DPI, stretched the rest of the way.
void drawArrow(SkinEngine& engine, gdip::Graphics& graphics, const RECT& button, const ControlScale& scale) {
    const DecodedPictures::Picture arrow = arrowPicture(engine, Arrow::Down, scale.dpi);
    if (!arrow) return;
    const SIZE size = arrowSize(Arrow::Down, scale.dpi);
    const int aw = size.cx, ah = size.cy;
    const int bw = button.right - button.left, bh = button.bottom - button.top;
    // Centred with integer halves: a 7 x 4 arrow in a 17 x 20 button starts 5 pixels right and 8
    // down from the button's corner.
    graphics.drawImage(*arrow, static_cast<float>(button.left + (bw - aw) / 2),
                       static_cast<float>(button.top + (bh - ah) / 2), static_cast<float>(aw),
                       static_cast<float>(ah));
}

// The engine draws a drop-down list's text itself, always in "宋体" 12 (pixels at 96 DPI).
void drawSelectedText(gdip::Graphics& graphics, HWND combo, float w, float h, const ControlScale& scale) {
    // Text longer than the 511 characters the buffer holds is cut short.
    char text[512] = "";
    GetWindowTextA(combo, text, sizeof text);
    // The colour is kept in a window property; with no property GetPropA returns null, which reads
    // as black.
    const auto color = static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(GetPropA(combo, prop::textColor)));
    gdip::SolidBrush brush;
    gdip::Font font;
    const float size = scale.at(12);
    if (!brush.create(toArgb(color)) || !font.create("宋体", size, 0, 0)) return;
    // The layout stops 17 scaled pixels short of the right edge, leaving the drop-down button
    // uncovered.
    graphics.drawString(text, font, gdip::RectF{scale.at(2), (h - size) / 2, w - scale.at(17), h - scale.at(4)},
                        nullptr, brush);
}

void drawCombo(SkinEngine& engine, HDC snapshot, HWND combo, bool hover, bool focused) {
    gdip::Graphics graphics;
    if (!graphics.create(snapshot)) return;
    const ControlScale scale = controlScale(engine, combo);
    const LONG style = GetWindowLongA(combo, GWL_STYLE);
    const SIZE size = windowSize(combo);
    const float w = static_cast<float>(size.cx), h = static_cast<float>(size.cy);
    fillPlate(engine, graphics, w, h);
    // The children are punched out before the outline and the button are drawn, so those stay in
    // the copied picture wherever they overlap a child.
    punchOutChildren(engine, graphics, combo, style, scale);
    drawOutline(graphics, hover || focused ? toArgb(engine.settings.accentColor, 200) : plainLine, w, h, scale);
    // Without the second style bit the combo box is a simple one: no button, no arrow and no drawn
    // text.
    if (!(style & 2)) return;
    const RECT button = comboButtonRect(size.cx, size.cy, style, scale.dpi);
    drawButtonPlate(engine, graphics, button, hover, scale);
    drawArrow(engine, graphics, button, scale);
    if (isDropDownList(style)) drawSelectedText(graphics, combo, w, h, scale);
}

// --- the combo-box procedure's handlers --------------------------------------------

using ComboLookup = ControlLookup<ComboEntry>;

// The hot look was drawn for this combo box and the mouse has not left it since.
bool drawnHot(const ComboLookup& combo) {
    // lastHotControl holds a 1-based index; zero, set when the mouse leaves, matches no entry.
    return combo.window->lastHotControl == combo.index && combo.window->hotControlKind == comboHotKind;
}

void paint(SkinEngine& engine, const ComboLookup& combo, bool hover) {
    PaintComboBox(engine, combo.windowIndex, combo.index, hover, combo.entry->focused);
}

// Every paint but the mouse's own keeps the look the mouse gave the box.
void repaint(SkinEngine& engine, const ComboLookup& combo) { paint(engine, combo, drawnHot(combo)); }

void onSetFocus(SkinEngine& engine, const ComboLookup& combo) {
    combo.entry->focused = true;
    repaint(engine, combo);
}

// BeginPaint and EndPaint validate the update region; the picture itself goes to the window DC
// through PaintComboBox.
LRESULT onPaint(SkinEngine& engine, const ComboLookup& combo, HWND hwnd) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    repaint(engine, combo);
    EndPaint(hwnd, &ps);
    return 0;
}

// The edit notifications after which its visible text or scroll position may have changed.
bool redrawsEdit(WORD code) { return code == EN_VSCROLL || code == EN_HSCROLL || code == EN_CHANGE || code == EN_UPDATE; }

void onCommand(SkinEngine& engine, WPARAM wParam, LPARAM lParam) {
    const auto sender = reinterpret_cast<HWND>(lParam);
    if (!engine.settings.transparentControls || !engine.settings.controlSkinning || !sender) return;
    // Erasing the whole edit repaints it together with its background, which matters only when
    // controls are transparent.
    if (windowClassName(sender) == "Edit" && redrawsEdit(HIWORD(wParam))) InvalidateRect(sender, nullptr, TRUE);
}

void onMouseMove(SkinEngine& engine, const ComboLookup& combo, HWND hwnd) {
    // Hot state is set and painted once per visit: later moves find drawnHot true and skip
    // painting.
    trackMouseLeave(hwnd);
    SkinWindowRecord& window = *combo.window;
    window.hotControl = combo.index;
    if (!drawnHot(combo)) paint(engine, combo, true);
    window.lastHotControl = window.hotControl;
    window.hotControlKind = comboHotKind;
}

void onMouseLeave(SkinEngine& engine, const ComboLookup& combo) {
    // Painting the plain look and clearing lastHotControl lets the next move draw the hot look
    // again.
    paint(engine, combo, false);
    combo.window->lastHotControl = 0;
}

// Messages the combo box's own procedure must not see: the skin paints all of it.
std::optional<LRESULT> handleInstead(SkinEngine& engine, const ComboLookup& combo, HWND hwnd, UINT message,
                                     WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: return onPaint(engine, combo, hwnd);
        // Reports the background as erased so nothing is painted under the skin's picture.
        case WM_ERASEBKGND: SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT); return 1;
        // The combo box has no frame the system should draw over the painted one.
        case WM_NCPAINT: repaint(engine, combo); return 0;
        case WM_CTLCOLOREDIT:
            if (!engine.settings.transparentControls) return std::nullopt;
            // The edit gets the answer the background snapshot provides for its DC.
            return answerWithBackgroundBrush(engine, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
        default: return std::nullopt;
    }
}

void handleBefore(SkinEngine& engine, const ComboLookup& combo, HWND hwnd, UINT message, WPARAM wParam,
                  LPARAM lParam) {
    switch (message) {
        case WM_MOVE: repaint(engine, combo); break;
        case WM_SETFOCUS: onSetFocus(engine, combo); break;
        case WM_KILLFOCUS: combo.entry->focused = false; break;
        case WM_SETTEXT:
            // Setting the text invalidates the whole combo box so the skin's picture is redrawn;
            // without an edit nothing is invalidated here.
            if (editOf(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
            break;
        case WM_COMMAND: onCommand(engine, wParam, lParam); break;
        case WM_MOUSEMOVE: onMouseMove(engine, combo, hwnd); break;
        case WM_MOUSELEAVE: onMouseLeave(engine, combo); break;
        default: break;
    }
}

LRESULT CALLBACK comboProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A message handleInstead answers never reaches the combo box's own procedure; any other runs
    // through handleBefore first and is then left without an answer.
    return runControlProcedure(&SkinWindowRecord::combos, hwnd, message, wParam, lParam,
                               [&](SkinEngine& engine, const ComboLookup& found) -> std::optional<LRESULT> {
                                   if (const auto answer = handleInstead(engine, found, hwnd, message, wParam, lParam))
                                       return answer;
                                   handleBefore(engine, found, hwnd, message, wParam, lParam);
                                   return std::nullopt;
                               });
}

// A combo box with a selection shows that item's text from the start.
void showSelectedItem(HWND combo) {
    const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    // CB_ERR is negative, returned with no selection and on failure, as CB_GETLBTEXTLEN and
    // CB_GETLBTEXT also do.
    if (selected < 0) return;
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
    if (length < 0) return;
    // One extra character holds the terminator that CB_GETLBTEXT writes.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    if (SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&text[0])) < 0)
        return;
    SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void installComboBox(SkinEngine& engine, int windowIndex, HWND combo) {
    std::vector<ComboEntry>& combos = engine.registry().at(windowIndex).combos;
    // A box already in the array is left as it is, so repeated installs add no duplicate entry.
    if (entryIndexOf(combos, combo)) return;
    // Runs before subclassing, so this WM_SETTEXT does not go through the skin's handler.
    showSelectedItem(combo);
    installControl(combos, windowIndex, combo, comboProcedure);
    const HWND edit = editOf(combo);
    // The edit joins the skinned edits only when controls are transparent.
    if (edit && engine.settings.transparentControls) installEdit(engine, windowIndex, edit);
}

}  // namespace

RECT comboButtonRect(int width, int height, LONG style, int dpi) {
    // A drop-down list's button is one design pixel narrower. With no DPI scaling, a 120 x 24 list
    // gives left = 120 - 17 - 2 = 101 and the rectangle {101, 2, 118, 22}.
    const int buttonWidth = gdip::ScaleToDpi(isDropDownList(style) ? 17 : 18, dpi);
    const int margin = gdip::ScaleToDpi(2, dpi);
    const int left = width - buttonWidth - margin;
    return RECT{left, margin, left + buttonWidth, height - margin};
}

void installComboBoxes(SkinEngine& engine, int windowIndex, HWND parent) {
    // Only direct children are searched, by their class name.
    for (HWND combo = FindWindowExA(parent, nullptr, "ComboBox", nullptr); combo;
         combo = FindWindowExA(parent, combo, "ComboBox", nullptr))
        installComboBox(engine, windowIndex, combo);
}

void PaintComboBox(SkinEngine& engine, int windowIndex, int comboIndex, bool hover, std::optional<bool> focused) {
    // Window and combo indices are 1-based and checked against the registry and the array; an
    // index out of range paints nothing.
    if (windowIndex < 1 || windowIndex > engine.registry().size()) return;
    SkinWindowRecord& window = engine.registry().at(windowIndex);
    if (comboIndex < 1 || comboIndex > static_cast<int>(window.combos.size())) return;
    const ComboEntry& entry = window.combos[comboIndex - 1];
    const SIZE size = windowSize(entry.hwnd);
    HDC snapshot = snapshotBackground(engine, entry.hwnd, RECT{0, 0, size.cx, size.cy});
    if (!snapshot) return;
    // A focus value passed in overrides the recorded one for this painting only.
    drawCombo(engine, snapshot, entry.hwnd, hover, focused.value_or(entry.focused));
    HDC dc = GetWindowDC(entry.hwnd);
    // Window-DC coordinates include the frame; the key colour leaves the children's areas as they
    // are drawn.
    TransparentBlt(dc, 0, 0, size.cx, size.cy, snapshot, 0, 0, size.cx, size.cy, punchKey);
    ReleaseDC(entry.hwnd, dc);
    releaseSnapshot(engine, snapshot);
}

RECT ChildRectInParent(SkinEngine& engine, HWND child) {
    // A child that is itself a skinned window gets an empty rectangle, so nothing is punched out
    // for it.
    if (engine.registry().lookup(child)) return RECT{};
    RECT area{}, parentArea{};
    GetWindowRect(child, &area);
    GetWindowRect(GetParent(child), &parentArea);
    // Relative to the parent's window rectangle rather than its client area, matching the window
    // DC the combo box is painted in.
    OffsetRect(&area, -parentArea.left, -parentArea.top);
    return area;
}

}  // namespace skin
