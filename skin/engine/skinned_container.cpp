// Skinned containers: set-up (the container's entry, its group-box caption font, the
// controls inside it), the tint that the container and its controls share, the drawing
// of the container and its procedure.
#include "skin/engine/skinned_container.h"

#include <algorithm>
#include <vector>

#include "gdiplus/brush.h"
#include "gdiplus/enum_values.h"
#include "gdiplus/font.h"
#include "gdiplus/graphics.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/pen.h"
#include "gdiplus/string_format.h"
#include "skin/controls/control_installers.h"
#include "skin/controls/control_subclass.h"
#include "skin/engine/anchored_children.h"
#include "skin/engine/argb.h"
#include "skin/engine/background_snapshot.h"
#include "skin/engine/path_shapes.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_messages.h"
#include "skin/engine/window_queries.h"

namespace skin {

namespace {

constexpr int excludeClip = 4;
// Pixels at 96 DPI, scaled to the window's.
constexpr int captionLeft = 8;  // group-box caption: in from the sides, over the top line
constexpr int captionGap = 2;   // frame line cleared on either side of the caption
constexpr int lineTop = 5;      // a group box's line runs through its caption's middle

using ContainerLookup = ControlLookup<SkinContainer>;

ContainerLookup findContainer(SkinEngine& engine, HWND window) {
    return lookUpControl(&engine, window, &SkinWindowRecord::containers);
}

// What a group box is: a "Button" of the group-box style family.
bool isGroupBox(HWND window) {
    return windowClassName(window) == "Button" && (GetWindowLongA(window, GWL_STYLE) & 0x4);
}

void readCaptionFont(SkinContainer& entry) {
    HDC dc = GetDC(entry.hwnd);
    gdip::Font font;
    gdip::FontFamily family;
    const HFONT chosen = reinterpret_cast<HFONT>(SendMessageA(entry.hwnd, WM_GETFONT, 0, 0));
    if (font.create(dc, chosen) && font.family(family)) {
        entry.captionFontName = family.name();
        entry.captionFontSize = static_cast<int>(font.size());
        entry.captionFontStyle = font.style();
    }
    ReleaseDC(entry.hwnd, dc);
    if (entry.captionFontName.empty()) entry.captionFontName = "宋体";
    if (entry.captionFontSize < 1) entry.captionFontSize = 12;
}

// A length designed at 96 DPI in the pixels of a window at `dpi`.
float scaled(int value, int dpi) { return static_cast<float>(gdip::ScaleToDpi(value, dpi)); }

int windowDpi(SkinEngine& engine, int windowIndex) { return engine.registry().at(windowIndex).dpi; }

// The area a tint covers, its top-left corner at (x, y) in the snapshot.
void fillTint(gdip::Graphics& graphics, const SkinContainer& entry, float x, float y, SIZE size, int dpi) {
    gdip::SolidBrush tint;
    if (!tint.create(toArgb(entry.tintColor, entry.tintAlpha))) return;
    const float w = static_cast<float>(size.cx), h = static_cast<float>(size.cy);
    if (!entry.groupBox) {
        graphics.fillRectangle(tint, x, y, w, h);
        return;
    }
    gdip::GraphicsPath outline;
    if (!outline.create()) return;
    addRoundedRect(outline, x, y + scaled(lineTop, dpi), w, h - scaled(lineTop + 1, dpi), gdip::ScaleToDpi(5, dpi));
    graphics.fillPath(tint, outline);
}

// Two rounded lines, dark outside and light inside, (x, y, w, h) designed at 96 DPI as
// insets from the container's size: the same look for a group box and a framed panel.
struct FrameLine {
    int left, top, right, bottom, corner;
    gdip::Argb color;
};

void strokeLines(gdip::Graphics& graphics, SIZE size, const FrameLine (&lines)[2], int dpi) {
    const float w = static_cast<float>(size.cx), h = static_cast<float>(size.cy);
    for (const FrameLine& line : lines) {
        gdip::GraphicsPath path;
        gdip::Pen pen;
        if (!path.create() || !pen.create(line.color, scaled(1, dpi))) continue;
        const float x = scaled(line.left, dpi), y = scaled(line.top, dpi);
        addRoundedRect(path, x, y, w - x - scaled(line.right, dpi), h - y - scaled(line.bottom, dpi),
                       gdip::ScaleToDpi(line.corner, dpi));
        graphics.drawPath(pen, path);
    }
}

// Where a caption `textWidth` wide starts in a group box `width` wide: left, right or
// centred by the BS_LEFT, BS_RIGHT and BS_CENTER bits.
float captionX(LONG style, float width, float textWidth, float left) {
    switch (style & BS_CENTER) {
        case BS_CENTER: return (width - textWidth) / 2;
        case BS_RIGHT: return width - left - textWidth;
        default: return left;
    }
}

// The outline of a group box, cleared where its caption stands, and the caption.
void drawGroupBox(gdip::Graphics& graphics, const SkinContainer& entry, SIZE size, int dpi) {
    const float w = static_cast<float>(size.cx);
    const float left = scaled(captionLeft, dpi), gap = scaled(captionGap, dpi);
    const std::string caption = windowText(entry.hwnd);
    gdip::Font font;
    gdip::StringFormat format;
    gdip::SolidBrush brush;
    const COLORREF color = static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(GetPropA(entry.hwnd, prop::textColor)));
    const bool canWrite = !caption.empty() &&
                          font.create(entry.captionFontName, static_cast<float>(entry.captionFontSize),
                                      entry.captionFontStyle, gdip::UnitWorld) &&
                          format.create(gdip::FormatNoWrap) && brush.create(toArgb(color));
    // The caption font is the control's own, made for its DPI already.
    gdip::RectF line{left, 0, std::max(w - 2 * left, 0.0f), entry.captionFontSize + scaled(4, dpi)};
    if (canWrite) {
        // Placed by hand: not every GDI+ measures an aligned text where it draws it.
        const float textWidth = std::min(graphics.measureString(caption, font, line, &format).width, line.width);
        line.x = captionX(GetWindowLongA(entry.hwnd, GWL_STYLE), w, textWidth, left);
        line.width = textWidth;
        graphics.setClip(line.x - gap, 0, line.width + 2 * gap, line.height, excludeClip);
    }
    const FrameLine lines[2] = {{0, lineTop, 1, 1, 5, argb(40, 0, 0, 0)}, {1, lineTop + 1, 2, 2, 3, argb(90, 255, 255, 255)}};
    strokeLines(graphics, size, lines, dpi);
    graphics.resetClip();
    if (canWrite) graphics.drawString(caption, font, line, &format, brush);
}

// The container on its background: a snapshot the caller copies and releases.
HDC drawContainer(SkinEngine& engine, const SkinContainer& entry, SIZE& size, int dpi) {
    const RECT area = clientRectInWindow(entry.hwnd);
    size = SIZE{area.right - area.left, area.bottom - area.top};
    HDC snapshot = snapshotBackground(engine, entry.hwnd, area);  // tinted there
    if (!snapshot || (!entry.groupBox && !entry.framed)) return snapshot;
    gdip::Graphics graphics;
    if (!graphics.create(snapshot)) return snapshot;
    if (entry.groupBox) {
        drawGroupBox(graphics, entry, size, dpi);
    } else {
        const FrameLine lines[2] = {{0, 0, 1, 1, 5, argb(40, 0, 0, 0)}, {1, 1, 2, 2, 3, argb(100, 255, 255, 255)}};
        strokeLines(graphics, size, lines, dpi);
    }
    return snapshot;
}

void copyContainer(SkinEngine& engine, const SkinContainer& entry, HDC dc, int dpi) {
    SIZE size{};
    HDC snapshot = drawContainer(engine, entry, size, dpi);
    if (!snapshot) return;
    // The controls inside keep their pixels: a container paints only around them.
    HDC target = clippedWindowDC(entry.hwnd, dc);
    BitBlt(target, 0, 0, size.cx, size.cy, snapshot, 0, 0, SRCCOPY);
    if (!dc) ReleaseDC(entry.hwnd, target);
    releaseSnapshot(engine, snapshot);
}

// A move shows the container over another piece of the window: only a tint that hides
// the background whole keeps it right without a new paint.
bool hidesBackground(const SkinContainer& entry) {
    return entry.tintColor != 0 && entry.tintAlpha == 255 && !entry.groupBox;
}

MessageResult onContainerPaint(SkinEngine& engine, const ContainerLookup& found, HWND container) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(container, &paint);
    if (found.entry->needsFullPaint)
        paintContainer(engine, found.windowIndex, found.index, dc);
    else
        presentContainer(engine, found.windowIndex, found.index, container);
    EndPaint(container, &paint);
    return DefWindowProcA(container, WM_PAINT, 0, 0);
}

MessageResult handleContainerMessage(SkinEngine& engine, const ContainerLookup& found, HWND container, UINT message,
                                     WPARAM wParam, LPARAM lParam) {
    SkinContainer& entry = *found.entry;
    switch (message) {
        case WM_MOVE:
            if (entry.skinned && !hidesBackground(entry)) InvalidateRect(container, nullptr, FALSE);
            return std::nullopt;
        case WM_SIZE:
            entry.needsFullPaint = true;
            // The tint and the outline follow the size: all of it is drawn again.
            if (entry.skinned) InvalidateRect(container, nullptr, FALSE);
            moveAnchoredChildren(container, entry.anchoredChildren, 0, windowDpi(engine, found.windowIndex));
            return std::nullopt;
        case WM_PAINT:
            if (!entry.skinned) return std::nullopt;
            return onContainerPaint(engine, found, container);
        case WM_ERASEBKGND:
            if (!entry.skinned) return std::nullopt;
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return 1;
        case WM_SETFONT: {
            // A window moved to a screen of another scale gives its controls fonts made
            // for it: the caption follows.
            const LRESULT result = passToPrevious(container, message, wParam, lParam);
            const ContainerLookup again = findContainer(engine, container);
            if (again.entry && again.entry->groupBox) readCaptionFont(*again.entry);
            return result;
        }
        case WM_SHOWWINDOW: {
            if (wParam != TRUE) return std::nullopt;
            passToPrevious(container, message, wParam, lParam);
            // The procedure before may have ended the container or renumbered it.
            const ContainerLookup again = findContainer(engine, container);
            if (again.entry && again.entry->skinned) paintContainer(engine, again.windowIndex, again.index, nullptr);
            return DefWindowProcA(container, message, wParam, lParam);
        }
    }
    return onControlMessage(engine, message, WindowMessage{container, found.windowIndex, wParam, lParam});
}

}  // namespace

void tintSnapshot(SkinEngine& engine, HWND control, HDC snapshot, const RECT& area) {
    std::vector<const SkinContainer*> tinted;  // innermost first
    int windowIndex = 0;
    for (HWND w = control; w && !engine.registry().lookup(w); w = GetParent(w)) {
        const ContainerLookup found = findContainer(engine, w);
        if (!found.entry || !found.entry->tintColor) continue;
        tinted.push_back(found.entry);
        windowIndex = found.windowIndex;
    }
    if (tinted.empty()) return;
    const int dpi = windowDpi(engine, windowIndex);
    gdip::Graphics graphics;
    if (!graphics.create(snapshot)) return;
    RECT controlBox{};
    GetWindowRect(control, &controlBox);
    for (auto it = tinted.rbegin(); it != tinted.rend(); ++it) {
        const SkinContainer& entry = **it;
        POINT origin{0, 0};  // the container's client area, where its tint starts
        ClientToScreen(entry.hwnd, &origin);
        fillTint(graphics, entry, static_cast<float>(origin.x - controlBox.left - area.left),
                 static_cast<float>(origin.y - controlBox.top - area.top), clientSize(entry.hwnd), dpi);
    }
}

void paintContainer(SkinEngine& engine, int windowIndex, int containerIndex, HDC dc) {
    SkinContainer& entry = engine.registry().at(windowIndex).containers.at(static_cast<size_t>(containerIndex - 1));
    copyContainer(engine, entry, dc, windowDpi(engine, windowIndex));
    entry.needsFullPaint = false;
}

void presentContainer(SkinEngine& engine, int windowIndex, int containerIndex, HWND container) {
    copyContainer(engine, engine.registry().at(windowIndex).containers.at(static_cast<size_t>(containerIndex - 1)),
                  nullptr, windowDpi(engine, windowIndex));
    for (HWND child = FindWindowExA(container, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(container, child, nullptr, nullptr))
        if (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) InvalidateRect(child, nullptr, FALSE);
}

LRESULT CALLBACK containerProc(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
    return runControlProcedure(&SkinWindowRecord::containers, container, message, wParam, lParam,
                               [&](SkinEngine& engine, const ContainerLookup& found) {
                                   return handleContainerMessage(engine, found, container, message, wParam, lParam);
                               });
}

void SkinEngine::skinContainers(HWND container, const ContainerArgs& args) {
    if (!container) return;
    const int windowIndex = findSkinnedWindow(registry_, GetParent(container));
    // A window under any other skinned procedure (a control, a container, a skinned
    // window) keeps it: a second procedure would pass its messages on to itself.
    if (!windowIndex || GetPropA(container, prop::previousProc)) return;
    std::vector<SkinContainer>& containers = registry_.at(windowIndex).containers;
    if (entryIndexOf(containers, container)) return;
    const int index = addEntry(containers, container);
    SkinContainer& entry = containers[static_cast<size_t>(index - 1)];
    entry.skinned = args.skinned.value_or(true);
    entry.tintColor = args.tintColor.value_or(0);
    entry.tintAlpha = std::clamp(args.tintAlpha.value_or(255), 0, 255);
    entry.framed = args.framed.value_or(false);
    entry.groupBox = isGroupBox(container);
    if (entry.groupBox) readCaptionFont(entry);

    InstallControlSkins(*this, windowIndex, container);

    SkinContainer& installed = registry_.at(windowIndex).containers[static_cast<size_t>(index - 1)];
    installed.needsFullPaint = true;
    installed.previousProc = subclassControl(container, containerProc, index, windowIndex);
    if (installed.skinned) RedrawWindow(container, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void SkinEngine::setContainerAlpha(HWND container, int alpha) {
    const ContainerLookup found = findContainer(*this, container);
    if (!found.entry || !found.entry->tintColor) return;
    found.entry->tintAlpha = std::clamp(alpha, 0, 255);
    // The controls inside carry the tint too.
    RedrawWindow(container, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace skin
