/*
 * Skins header controls, both free-standing ones and those inside list views. HeaderProc paints
 * every item itself on WM_PAINT and on moves, and keeps hover, press and capture loss in the
 * header's entry and in the window record's hot fields. DrawHeader walks the items; drawItem
 * paints each one into a background snapshot: veil, gradients, divider, then icon and one line of
 * ellipsised text in the font captured at install. The result is copied to the header's DC. Hit
 * testing keeps a zone of five designed pixels at each item edge for the dividers, and only
 * HDS_BUTTONS headers show hover and press.
 */
#include "skin/controls/header.h"

#include <commctrl.h>

#include <cmath>
#include <optional>

#include "gdiplus/bitmap.h"
#include "gdiplus/brush.h"
#include "gdiplus/enum_values.h"
#include "gdiplus/font.h"
#include "gdiplus/graphics.h"
#include "gdiplus/pen.h"
#include "gdiplus/string_format.h"
#include "skin/controls/control_font.h"
#include "skin/controls/control_installers.h"
#include "skin/controls/control_scale.h"
#include "skin/controls/control_subclass.h"
#include "skin/engine/argb.h"
#include "skin/engine/background_snapshot.h"
#include "skin/engine/window_queries.h"

namespace skin {

namespace {

// Stored in hotControlKind to mark the hot index as a header's; edits use 1.
constexpr int hotKindHeader = 9;

using Slot = ControlLookup<HeaderEntry>;

bool isListView(HWND window) { return windowClassName(window) == WC_LISTVIEWA; }

int itemCount(HWND header) { return static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)); }

// In header client coordinates; all zeros when the header refuses, which drawItem then skips as
// empty.
RECT itemRect(HWND header, int item) {
    RECT r{};
    SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
    return r;
}

// The list view's right edge in the header's coordinates: a list view scrolled sideways
// moves its header to the left.
LONG listViewRightInHeader(HWND header) {
    // Example: a list view 300 wide whose header sits 40 to the left gives 340, past the header's
    // visible part.
    RECT client{};
    GetClientRect(GetParent(header), &client);
    POINT right{client.right, 0};
    MapWindowPoints(GetParent(header), header, &right, 1);
    return right.x;
}

struct HeaderItem {
    std::string text;
    int format = 0;
    HICON icon = nullptr;  // destroyed by the painter
};

// An empty item when HDM_GETITEM fails. An icon is taken only when the item has HDF_IMAGE and the
// header has an image list, and the caller must destroy it.
HeaderItem readItem(HWND header, int item) {
    char text[260] = {};
    HDITEMA read{};
    read.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_BITMAP | HDI_IMAGE;
    read.pszText = text;
    // 260 characters including the terminator, so longer captions come back cut.
    read.cchTextMax = sizeof text;
    HeaderItem found;
    if (!SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&read))) return found;
    found.text = text;
    found.format = read.fmt;
    const auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(header, HDM_GETIMAGELIST, 0, 0));
    if ((read.fmt & HDF_IMAGE) && images) found.icon = ImageList_GetIcon(images, read.iImage, ILD_TRANSPARENT);
    return found;
}

// Covers the full width from the top edge; nothing is drawn when the brush cannot be made.
void fillVertical(gdip::Graphics& graphics, float width, float height, gdip::Argb top, gdip::Argb bottom) {
    gdip::LinearGradientBrush gradient;
    if (gradient.create({0, 0}, {0, height}, top, bottom)) graphics.fillRectangle(gradient, 0, 0, width, height);
}

struct ItemLook {
    bool hot, pressed;
};

// The panel: veil, base gradient to the painted width; hover, press and divider to the
// item's own width.
void drawPanel(SkinEngine& engine, const HeaderEntry& entry, gdip::Graphics& graphics, float w, float paintW, float h,
               ItemLook look, int dpi) {
    const COLORREF accent = engine.settings.accentColor;
    gdip::SolidBrush veil;
    // Opaque when controls are not transparent, so the snapshot behind does not show through.
    const int alpha = engine.settings.transparentControls ? engine.settings.veilAlpha : 255;
    if (veil.create(argb(alpha, 255, 255, 255))) graphics.fillRectangle(veil, 0, 0, paintW, h);
    // Button-style headers go from translucent white to the accent; others get a faint accent
    // fade.
    if (entry.buttonStyle)
        fillVertical(graphics, paintW, h, argb(80, 255, 255, 255), toArgb(accent, 120));
    else
        fillVertical(graphics, paintW, h, toArgb(accent, 60), toArgb(accent, 10));
    // Hover and press are layered over the base, so a pressed item that is also hot gets both.
    if (look.hot) fillVertical(graphics, w, h, toArgb(accent, 60), argb(30, 0, 0, 0));
    if (look.pressed) fillVertical(graphics, w, h, argb(30, 0, 0, 0), argb(120, 255, 255, 255));
    // The divider sits at the item's own width, not at the widened paint width.
    drawHeaderDivider(graphics, w, h, dpi);
}

void drawContent(const HeaderEntry& entry, gdip::Graphics& graphics, const HeaderItem& item, float w, float h,
                 float margin) {
    gdip::Bitmap icon;
    const bool hasIcon = item.icon && icon.create(item.icon);
    // Without an icon its size counts as 0, so text placement ignores it.
    const float iw = hasIcon ? static_cast<float>(icon.width()) : 0, ih = hasIcon ? static_cast<float>(icon.height()) : 0;
    const float tw = static_cast<float>(MeasureTextWidth(item.text, entry.fontName, entry.fontSize, entry.fontStyle));
    const float x = headerContentX(item.format, iw, tw, w, margin);
    if (hasIcon) graphics.drawImage(icon, x, (h - ih) / 2, iw, ih);
    // Example: an item 100 wide with a 16-pixel icon and a margin of 6 leaves 72 for the text.
    const float textWidth = w - iw - 2 * margin;
    // No room at all: GDI+ would take a width of 0 as no limit.
    if (textWidth < 1 || item.text.empty()) return;
    gdip::Font font;
    // One line: a wrapped second line would only show its top half under the first.
    gdip::StringFormat format;
    gdip::SolidBrush black;
    // If any object fails, the text is skipped, though the icon has already been drawn.
    if (!font.create(entry.fontName, static_cast<float>(entry.fontSize), entry.fontStyle, gdip::UnitWorld) ||
        !format.create(gdip::FormatNoWrap) || !black.create(argb(255, 0, 0, 0)))
        return;
    format.setTrimming(gdip::TrimmingEllipsisCharacter);
    graphics.drawString(item.text, font, {x + iw, 0, textWidth, h}, &format, black);
}

// `last` marks the rightmost shown column; only inside a list view does it widen the paint.
void drawItem(SkinEngine& engine, const HeaderEntry& entry, HDC dc, int item, bool last, float margin, int dpi) {
    RECT rect = itemRect(entry.hwnd, item);
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // Zero-size items, such as hidden columns or a failed rectangle query, are not painted.
    if (w <= 0 || h <= 0) return;
    const HeaderItem read = readItem(entry.hwnd, item);
    const bool inListView = isListView(GetParent(entry.hwnd));
    const int paintW = headerPaintWidth(rect, last && inListView, inListView ? listViewRightInHeader(entry.hwnd) : 0);
    rect.right = rect.left + paintW;
    HDC snapshot = snapshotBackground(engine, entry.hwnd, rect);
    if (snapshot) {
        gdip::Graphics graphics;
        if (graphics.create(snapshot)) {
            // hotItem and pressedItem are 1-based, with 0 for none, hence item + 1; hover also
            // needs `hovered`.
            const ItemLook look{entry.hovered && entry.buttonStyle && entry.hotItem == item + 1,
                                entry.buttonStyle && entry.pressedItem == item + 1};
            drawPanel(engine, entry, graphics, static_cast<float>(w), static_cast<float>(paintW), static_cast<float>(h),
                      look, dpi);
            drawContent(entry, graphics, read, static_cast<float>(w), static_cast<float>(h), margin);
        }
    }
    // Destroyed whether or not a snapshot was made, since readItem created it.
    if (read.icon) DestroyIcon(read.icon);
    if (!snapshot) return;
    BitBlt(dc, rect.left, rect.top, paintW, h, snapshot, 0, 0, SRCCOPY);
    releaseSnapshot(engine, snapshot);
}

// Every move re-arms leave tracking and records the header as the window's hot control.
void onMouseMove(SkinEngine& engine, const Slot& slot, LPARAM point) {
    HeaderEntry& entry = *slot.entry;
    trackMouseLeave(entry.hwnd);
    SkinWindowRecord& record = *slot.window;
    record.hotControl = slot.index;
    entry.hovered = true;
    entry.hotItem = HeaderItemAt(engine, slot.windowIndex, slot.index, point);
    record.hotControlKind = hotKindHeader;
    // Redrawn only when a different real item becomes hot and no button is held; drawnHotItem
    // remembers which one was shown.
    if (entry.hotItem != entry.drawnHotItem && entry.hotItem > 0 && !entry.buttonDown) {
        DrawHeader(engine, slot.windowIndex, slot.index);
        entry.drawnHotItem = entry.hotItem;
    } else if (entry.hotItem == 0) {
        // Over a divider the header shows its sizing cursor, not a hot item.
        entry.drawnHotItem = 0;
        entry.hovered = false;
        // Repainted on each move spent in a divider zone.
        DrawHeader(engine, slot.windowIndex, slot.index);
    }
    record.lastHotControl = record.hotControl;
}

void onMouseLeave(SkinEngine& engine, const Slot& slot) {
    // Cleared so the next arrival is treated as new.
    slot.window->lastHotControl = 0;
    HeaderEntry& entry = *slot.entry;
    entry.drawnHotItem = 0;
    entry.hotItem = 0;
    entry.hovered = false;
    DrawHeader(engine, slot.windowIndex, slot.index);
}

void onButtonDown(HeaderEntry& entry) {
    entry.buttonDown = true;
    // A press over a divider zone or outside the items records no pressed item; the press shows
    // from the next DrawHeader.
    if (entry.hotItem > 0) entry.pressedItem = entry.hotItem;
}

void onButtonUp(HeaderEntry& entry) {
    entry.buttonDown = false;
    // Nothing is redrawn here; the plain look appears at the next paint.
    entry.pressedItem = 0;
}

// Another window took the mouse while the button was held (a message box, a menu,
// Alt+Tab): no button-up will come, so the press ends here.
void onCaptureLost(SkinEngine& engine, const Slot& slot, HWND hwnd, LPARAM newCapture) {
    // Capture passing to the header itself, or lost with no button held, changes nothing.
    if (reinterpret_cast<HWND>(newCapture) == hwnd || !slot.entry->buttonDown) return;
    onButtonUp(*slot.entry);
    DrawHeader(engine, slot.windowIndex, slot.index);
}

LRESULT onPaint(SkinEngine& engine, const Slot& slot, HWND hwnd, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT paint{};
    // The header's own procedure does not see WM_PAINT. After EndPaint has validated the area,
    // DefWindowProc gets the message and its result is returned.
    BeginPaint(hwnd, &paint);
    DrawHeader(engine, slot.windowIndex, slot.index, paint.hdc);
    EndPaint(hwnd, &paint);
    return DefWindowProcA(hwnd, WM_PAINT, wParam, lParam);
}

// Only WM_PAINT and WM_ERASEBKGND are answered here; the others are noted and then go on to the
// header's own procedure.
std::optional<LRESULT> dispatch(SkinEngine& engine, const Slot& slot, HWND hwnd, UINT message, WPARAM wParam,
                                LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE: onMouseMove(engine, slot, lParam); return std::nullopt;
        case WM_MOUSELEAVE: onMouseLeave(engine, slot); return std::nullopt;
        case WM_LBUTTONDOWN: onButtonDown(*slot.entry); return std::nullopt;
        case WM_LBUTTONUP: onButtonUp(*slot.entry); return std::nullopt;
        case WM_CAPTURECHANGED: onCaptureLost(engine, slot, hwnd, lParam); return std::nullopt;
        // A moved header is redrawn at once through its own DC, since its background has changed.
        case WM_MOVE: DrawHeader(engine, slot.windowIndex, slot.index); return std::nullopt;
        case WM_PAINT: return onPaint(engine, slot, hwnd, wParam, lParam);
        case WM_ERASEBKGND:
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return 1;
        default: return std::nullopt;
    }
}

// `fontSource` is the list view the header sits in, or the header itself.
void installHeader(SkinEngine& engine, int windowIndex, HWND header, HWND fontSource) {
    std::vector<HeaderEntry>& headers = engine.registry().at(windowIndex).headers;
    // A header already listed for this window is left alone.
    if (entryIndexOf(headers, header)) return;
    HeaderEntry& entry = installControl(headers, windowIndex, header, HeaderProc);
    // Read once at install; a later style change is not seen.
    entry.buttonStyle = (GetWindowLongA(header, GWL_STYLE) & HDS_BUTTONS) != 0;
    // The font is captured once at the header's DPI; inside a list view it comes from the list
    // view.
    const ControlFont font = captionFontOf(fontSource, controlScale(engine, header).dpi);
    entry.fontName = font.name;
    entry.fontSize = font.size;
    entry.fontStyle = font.style;
}

}  // namespace

// Example: a last item from 200 to 280 in a list view whose right edge is at 340 paints 140 wide;
// otherwise it paints 80.
int headerPaintWidth(const RECT& item, bool lastInListView, LONG listViewRight) {
    if (lastInListView && item.right < listViewRight) return listViewRight - item.left;
    return item.right - item.left;
}

// Example: item 100 wide, no icon, text 40, margin 6. Centred gives trunc(54 / 2) = 27 and
// right-aligned gives 60, ending flush on the item's edge. When icon, margin and text fill the
// item, all alignments fall back to the margin.
float headerContentX(int format, float iconWidth, float textWidth, float itemWidth, float margin) {
    // Allowing for GDI+'s rounding in the measured width.
    const bool crowded = iconWidth + margin + textWidth - itemWidth >= -1e-7f;
    if (format & HDF_RIGHT) return crowded ? margin : std::trunc(itemWidth - iconWidth - textWidth);
    if (format & HDF_CENTER) return crowded ? margin : std::trunc((itemWidth - iconWidth - margin - textWidth) / 2);
    return margin;
}

void drawHeaderDivider(gdip::Graphics& graphics, float width, float height, int dpi) {
    // The line's right edge on the item's right edge, whatever its width.
    const float line = ControlScale{dpi}.line();
    // At 96 DPI the line is 1 wide and x = width - 1, the item's last column.
    const float x = width - line / 2 - 0.5f;
    gdip::LinearGradientBrush shade;
    gdip::Pen pen;
    // Dark at the top fading to light at the bottom; nothing is drawn if the brush or pen fails.
    if (!shade.create({x, 0}, {x, height}, argb(60, 0, 0, 0), argb(50, 255, 255, 255)) || !pen.create(shade, line))
        return;
    graphics.drawLine(pen, x, 0, x, height);
}

// Example with a zone of 5: an item from 0 to 100 is hot for x in 5..95; any other x there gives
// 0.
int headerItemAt(const std::vector<RECT>& items, int x, int dpi) {
    const int dividerZone = ControlScale{dpi}.px(5);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].left + dividerZone <= x && x <= items[i].right - dividerZone) return static_cast<int>(i + 1);
    return 0;
}

int HeaderItemAt(SkinEngine& engine, int windowIndex, int controlIndex, LPARAM point) {
    // controlIndex is 1-based; .at throws when it is outside the header list.
    const HWND header = engine.registry().at(windowIndex).headers.at(static_cast<size_t>(controlIndex - 1)).hwnd;
    std::vector<RECT> items;
    for (int i = 0, count = itemCount(header); i < count; ++i) items.push_back(itemRect(header, i));
    // The low word is read as signed, so points left of the header stay negative and hit no item.
    return headerItemAt(items, static_cast<short>(LOWORD(point)), controlScale(engine, header).dpi);
}

void DrawHeader(SkinEngine& engine, int windowIndex, int controlIndex, HDC dc) {
    const HeaderEntry& entry = engine.registry().at(windowIndex).headers.at(static_cast<size_t>(controlIndex - 1));
    // A DC is fetched only when the caller gave none, and only that one is released.
    HDC own = dc ? nullptr : GetDC(entry.hwnd);
    // The header's bitmap margin also serves as the content margin.
    const float margin = static_cast<float>(SendMessageA(entry.hwnd, HDM_GETBITMAPMARGIN, 0, 0));
    const int dpi = controlScale(engine, entry.hwnd).dpi;
    const int count = itemCount(entry.hwnd);
    // Columns dragged into another order: the one shown rightmost, not the last by number.
    const int rightmost = static_cast<int>(SendMessageA(entry.hwnd, HDM_ORDERTOINDEX, static_cast<WPARAM>(count - 1), 0));
    for (int i = 0; i < count; ++i) drawItem(engine, entry, dc ? dc : own, i, i == rightmost, margin, dpi);
    if (own) ReleaseDC(entry.hwnd, own);
}

int MeasureTextWidth(const std::string& text, const std::string& fontName, int fontSize, int fontStyle) {
    // A memory DC compatible with the screen, used only for measuring.
    HDC screen = CreateCompatibleDC(nullptr);
    gdip::RectF box;
    {
        gdip::Graphics graphics;
        gdip::Font font;
        if (graphics.create(screen) && font.create(fontName, static_cast<float>(fontSize), fontStyle, gdip::UnitWorld))
            box = graphics.measureString(text, font, {}, nullptr);
    }
    DeleteDC(screen);
    // Rounded up by one whole pixel: a measured 40.3 gives 41.
    return static_cast<int>(std::floor(box.width)) + 1;
}

// dispatch's answer, when it gives one, replaces the header's own procedure.
LRESULT CALLBACK HeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return runControlProcedure(&SkinWindowRecord::headers, hwnd, message, wParam, lParam,
                               [&](SkinEngine& engine, const Slot& slot) {
                                   return dispatch(engine, slot, hwnd, message, wParam, lParam);
                               });
}

void InstallHeaders(SkinEngine& engine, int windowIndex, HWND parent) {
    if (!engine.settings.controlSkinning) return;
    // A free-standing header takes its own font.
    forEachChildOfClass(parent, WC_HEADERA, [&](HWND header) { installHeader(engine, windowIndex, header, header); });
    forEachChildOfClass(parent, WC_LISTVIEWA, [&](HWND view) {
        // Only the first header child of each list view is skinned, with the list view's font.
        if (HWND header = FindWindowExA(view, nullptr, WC_HEADERA, nullptr)) installHeader(engine, windowIndex, header, view);
    });
}

}  // namespace skin
