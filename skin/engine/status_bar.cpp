// The status bar: its set-up and layout, the drawing of one panel (in a full paint with
// the painter's graphics, or on its own over the bare bar kept by the last full paint,
// copying only that panel to the screen) and the operations that change a panel or the
// look of the texts.
#include "skin/engine/status_bar.h"

#include <algorithm>

#include "gdiplus/brush.h"
#include "gdiplus/display_scale.h"
#include "gdiplus/enum_values.h"
#include "gdiplus/font.h"
#include "gdiplus/graphics.h"
#include "gdiplus/string_format.h"
#include "skin/engine/argb.h"
#include "skin/engine/glow_text.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_queries.h"

namespace skin {

namespace {

constexpr int haloScale = 4;
// Texts are placed as for a 12-pixel line (at 96 DPI), whatever the font size.
constexpr int lineHeight = 12;

void fillPanelGround(gdip::Graphics& graphics, const gdip::Rect& r) {
    const float x = static_cast<float>(r.x), y = static_cast<float>(r.y);
    gdip::LinearGradientBrush ground;
    if (ground.create({x, y}, {x, y + static_cast<float>(r.height)}, argb(60, 255, 255, 255), argb(10, 255, 255, 255)))
        graphics.fillRectangle(ground, x, y, static_cast<float>(r.width), static_cast<float>(r.height));
}

void drawPlainText(gdip::Graphics& graphics, const std::string& text, const gdip::RectF& layout,
                   const std::string& fontName, int fontSize, gdip::Argb color) {
    gdip::Font font;
    gdip::StringFormat format;
    gdip::SolidBrush brush;
    if (font.create(fontName, static_cast<float>(fontSize), 0, gdip::UnitPixel) && format.create() && brush.create(color))
        graphics.drawString(text, font, layout, &format, brush);
}

// The panel's ground, picture and text, inside r, at the window's DPI: the picture's
// pixel size, the gaps, the font and the halo are designed at 96 DPI.
void paintPanel(gdip::Graphics& graphics, const SkinWindowRecord& record, const StatusPanel& panel,
                const gdip::Rect& r, COLORREF backColor, DecodedPictures& pictures) {
    auto px = [dpi = record.dpi](int value) { return gdip::ScaleToDpi(value, dpi); };
    fillPanelGround(graphics, r);
    gdip::RectF text{static_cast<float>(r.x + px(3)), static_cast<float>(r.y) + (r.height - px(lineHeight)) / 2.0f,
                     static_cast<float>(r.width), static_cast<float>(r.height)};
    if (const DecodedPictures::Picture picture = panel.image.empty() ? nullptr : pictures.find(panel.image)) {
        const float iw = static_cast<float>(px(static_cast<int>(picture->width())));
        const float ih = static_cast<float>(px(static_cast<int>(picture->height())));
        graphics.drawImage(*picture, static_cast<float>(r.x + px(2)), static_cast<float>(r.y) + (r.height - ih) / 2, iw,
                           ih);
        text.x = static_cast<float>(r.x) + iw + static_cast<float>(px(3));
        text.width = static_cast<float>(r.width) - iw - static_cast<float>(px(3));
    }
    const int fontSize = px(record.statusFontSize);
    if (record.statusTextGlow) {
        GlowTextStyle style;
        style.textColor = record.statusGlowTextColor;
        style.glowColor = record.statusGlowColor;
        style.fontName = record.statusFontName;
        style.fontSize = static_cast<float>(fontSize);
        style.offset = static_cast<float>(px(1));
        DrawBlurredGlowText(graphics, panel.text, text, style, static_cast<float>(px(haloScale)));
        return;
    }
    const COLORREF color = record.statusTextInverse ? ~backColor & 0xFFFFFF : panel.color;
    drawPlainText(graphics, panel.text, text, record.statusFontName, fontSize, toArgb(color));
}

void relayOut(SkinWindowRecord& record, int border) {
    const SIZE client = clientSize(record.window);
    record.statusBarArea = statusBarArea(client.cx, client.cy, record.statusBarHeight, border, record.dpi);
    record.statusPanelRects = statusPanelRects(record.statusPanels, record.statusBarArea, record.dpi);
}

}  // namespace

gdip::Rect statusBarArea(int clientWidth, int clientHeight, int barHeight, int border, int dpi) {
    const int b = gdip::ScaleToDpi(border, dpi), height = gdip::ScaleToDpi(barHeight, dpi);
    return {b, clientHeight - b - height - gdip::ScaleToDpi(1, dpi), clientWidth - 2 * b, height};
}

std::vector<gdip::Rect> statusPanelRects(const std::vector<StatusPanel>& panels, const gdip::Rect& area, int dpi) {
    std::vector<gdip::Rect> rects;
    int used = 0;
    for (const StatusPanel& panel : panels) {
        const int width =
            panel.width == -1 ? std::max(area.width - used, 0) : std::max(gdip::ScaleToDpi(panel.width, dpi), 0);
        rects.push_back({area.x + used, area.y, width, area.height});
        used += width;
    }
    return rects;
}

gdip::Rect visiblePart(const gdip::Rect& panel, const gdip::Rect& area) {
    const int left = std::max(panel.x, area.x), right = std::min(panel.x + panel.width, area.x + area.width);
    const int top = std::max(panel.y, area.y), bottom = std::min(panel.y + panel.height, area.y + area.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

void SkinEngine::setStatusBar(int windowIndex, int height, std::optional<std::vector<StatusPanel>> panels) {
    if (height < 0) return;
    SkinWindowRecord& record = registry_.at(windowIndex);
    record.statusBarHeight = height;
    record.statusPanels = panels ? std::move(*panels) : std::vector<StatusPanel>{StatusPanel{}};
    relayOut(record, resizeBorder);
    // A bar set up on a window that is already drawn shows at the next paint.
    if (record.backBufferDC) {
        record.needsFullPaint = true;
        InvalidateRect(record.window, nullptr, FALSE);
    }
}

void SkinEngine::layoutStatusBar(int windowIndex) { relayOut(registry_.at(windowIndex), resizeBorder); }

void SkinEngine::drawStatusPanel(int windowIndex, gdip::Graphics* graphics, bool inCallerGraphics, int panel) {
    SkinWindowRecord& record = registry_.at(windowIndex);
    const int count = static_cast<int>(std::min(record.statusPanels.size(), record.statusPanelRects.size()));
    if (panel < 1 || panel > count || !record.backBufferDC) return;
    const gdip::Rect full = record.statusPanelRects[panel - 1];
    // A panel is drawn only inside the bar: text that wrapped past the bar's bottom, or a
    // panel pushed beyond its end, would stay in the back buffer, under every redraw of
    // the panel, where no restore of the bar reaches.
    const gdip::Rect shown = visiblePart(full, record.statusBarArea);
    if (shown.width <= 0) return;

    gdip::Graphics own;
    if (!inCallerGraphics || !graphics) {
        restoreStatusBarArea(windowIndex, RECT{shown.x, shown.y, shown.x + shown.width, shown.y + shown.height});
        if (!own.create(record.backBufferDC)) return;
        graphics = &own;
    }
    const unsigned state = graphics->save();
    graphics->setClip(static_cast<float>(shown.x), static_cast<float>(shown.y), static_cast<float>(shown.width),
                      static_cast<float>(shown.height), gdip::CombineIntersect);
    paintPanel(*graphics, record, record.statusPanels[panel - 1], full, settings.backColor, decodedPictures_);
    graphics->restore(state);
    if (graphics != &own) return;
    own.deleteObject();  // GDI+ is done with the DC before GDI copies from it
    HDC dc = clippedWindowDC(record.window);
    BitBlt(dc, shown.x, shown.y, shown.width, shown.height, record.backBufferDC, shown.x, shown.y, SRCCOPY);
    ReleaseDC(record.window, dc);
}

int SkinEngine::setStatusPanel(HWND window, int panel, const std::string& text, std::optional<gdip::Bytes> image,
                               std::optional<COLORREF> color) {
    const int index = registry_.lookup(window);
    if (!index) return 0;
    SkinWindowRecord& record = registry_.at(index);
    if (panel < 1 || panel > static_cast<int>(record.statusPanels.size())) return 0;
    StatusPanel& changed = record.statusPanels[panel - 1];
    changed.text = text;
    if (image) changed.image = std::move(*image);
    if (color) changed.color = *color;
    drawStatusPanel(index, nullptr, false, panel);
    return 1;
}

int SkinEngine::setStatusBarStyle(HWND window, const StatusBarStyleArgs& args) {
    const int index = registry_.lookup(window);
    if (!index) return 0;
    // A font that cannot be made would leave every panel without text: such a style is
    // refused whole and the look stays as it was.
    if (args.fontSize && *args.fontSize < 1) return 0;
    if (args.fontName && !FontInstalled(*args.fontName)) return 0;
    SkinWindowRecord& record = registry_.at(index);
    record.statusTextInverse = args.inverse.value_or(true);
    record.statusTextGlow = args.glow.value_or(false);
    record.statusGlowTextColor = args.glowTextColor.value_or(0);
    record.statusGlowColor = args.glowColor.value_or(0xFFFFFF);
    if (args.fontName) record.statusFontName = *args.fontName;
    if (args.fontSize) record.statusFontSize = *args.fontSize;
    return 1;
}

}  // namespace skin
