/*
 * Builds, sizes, places and hit-tests a skinned window's caption buttons. standardCaptionButtons
 * makes the set at a DPI. placeCaptionStrip sets the strip against the client's right edge, and
 * placeCaptionButtons derives every button's bounds from it; captionButtonAt, captionButtonOrigin
 * and the tooltip read those bounds, so they stay stale until layoutCaptionButtons runs after the
 * set or the strip changes. Outside the vector, buttons are numbered from 1 and 0 means none. A
 * DPI change resizes the buttons and redraws only the program's own glyphs.
 */
#include "skin/engine/caption_buttons.h"

#include <optional>

#include "lz_assets_embedded.h"
#include "skin/engine/scaled_drawings.h"
#include "skin/engine/skin_engine.h"

namespace skin {

namespace {

// Button sizes at 96 DPI: 26 x 18, close 38 wide.
int designedWidth(int kind) { return kind == CloseButton ? 38 : 26; }
constexpr int designedHeight = 18;

// Scaled from the 96-DPI design: at 144 DPI a close button is 57 x 27, any other 39 x 27.
void sizeButton(CaptionButton& button, int dpi) {
    button.width = gdip::ScaleToDpi(designedWidth(button.kind), dpi);
    button.height = gdip::ScaleToDpi(designedHeight, dpi);
}

// The program's own drawings of a standard button's glyph (`second`: the restore glyph
// of the maximise button); none for the other pictures.
std::optional<ScaledDrawings> glyphDrawings(int kind, bool second) {
    // `second` asks only for the maximise button's restore glyph; every other kind has none.
    if (second) return kind == MaximizeButton ? std::optional(SCALED_DRAWINGS(caption_restore)) : std::nullopt;
    switch (kind) {
        case HelpButton: return SCALED_DRAWINGS(caption_help);
        case MainMenuButton: return SCALED_DRAWINGS(caption_menu);
        case MinimizeButton: return SCALED_DRAWINGS(caption_minimize);
        case MaximizeButton: return SCALED_DRAWINGS(caption_maximize);
        case CloseButton: return SCALED_DRAWINGS(caption_close);
        default: return std::nullopt;
    }
}

// A glyph drawn for one DPI becomes the drawing for the other; a picture the program was
// given in its place stays as it is.
void redrawGlyph(gdip::Bytes& picture, int kind, bool second, int fromDpi, int toDpi) {
    const std::optional<ScaledDrawings> drawings = glyphDrawings(kind, second);
    // Only a picture byte-equal to the program's drawing at the old DPI is swapped. A given
    // picture, or a kind without drawings, is left alone.
    if (drawings && picture == drawingFor(*drawings, fromDpi)) picture = drawingFor(*drawings, toDpi);
}

CaptionButton standardButton(int kind, gdip::Bytes image, const char* tooltip, int dpi) {
    CaptionButton button;
    button.kind = kind;
    sizeButton(button, dpi);
    button.image = std::move(image);
    button.tooltip = tooltip;
    return button;
}

// Comparisons of a point with float bounds allow for this much rounding.
constexpr float tolerance = 1e-7f;

// A point on an edge, or within the tolerance of it, counts as outside.
bool strictlyBetween(float low, float value, float high) { return value - low > tolerance && high - value > tolerance; }

}  // namespace

int captionButtonPitchAt(int dpi) {
    // The width and the gap are scaled apart, not the whole 27, so the pitch equals a button's
    // rounded width plus its rounded gap; at 96 DPI, 26 + 1.
    return gdip::ScaleToDpi(26, dpi) + gdip::ScaleToDpi(captionButtonPitch - 26, dpi);
}

int captionStripHeightAt(int dpi) { return gdip::ScaleToDpi(22, dpi); }

std::vector<CaptionButton> standardCaptionButtons(const CaptionButtonChoice& choice, int dpi) {
    std::vector<CaptionButton> buttons;
    auto add = [&](int kind, const char* tooltip) {
        // Only called with the five standard kinds, each of which has drawings, so the optional is
        // always filled.
        buttons.push_back(standardButton(kind, drawingFor(*glyphDrawings(kind, false), dpi), tooltip, dpi));
    };
    if (choice.help) add(HelpButton, "帮助");
    if (choice.menu) add(MainMenuButton, "主菜单");
    if (choice.minimize) add(MinimizeButton, "最小化");
    if (choice.maximize) {
        add(MaximizeButton, "最大化");
        // back() is the maximise button just added.
        buttons.back().secondImage = drawingFor(*glyphDrawings(MaximizeButton, true), dpi);
    }
    // Close is added whatever the choice, so the set is never empty.
    add(CloseButton, "关闭");
    return buttons;
}

void replaceStandardCaptionImages(std::vector<CaptionButton>& buttons, const CaptionImagesArgs& images) {
    auto replace = [](gdip::Bytes& picture, const std::optional<gdip::Bytes>& given) {
        // A picture that is not given keeps the one there.
        if (given) picture = *given;
    };
    for (CaptionButton& button : buttons) {
        switch (button.kind) {
            case MinimizeButton: replace(button.image, images.minimize); break;
            case MaximizeButton:
                replace(button.image, images.maximize);
                replace(button.secondImage, images.restore);
                break;
            case CloseButton: replace(button.image, images.close); break;
        }
    }
}

// fromDpi must be the DPI the glyphs were drawn at, or no glyph matches and the old pictures stay.
void rescaleCaptionButtons(std::vector<CaptionButton>& buttons, int fromDpi, int toDpi) {
    for (CaptionButton& button : buttons) {
        sizeButton(button, toDpi);
        redrawGlyph(button.image, button.kind, false, fromDpi, toDpi);
        redrawGlyph(button.secondImage, button.kind, true, fromDpi, toDpi);
    }
}

int captionStripWidth(const std::vector<CaptionButton>& buttons, int dpi) {
    int width = 0;
    for (const CaptionButton& button : buttons) width += button.width;
    const int gaps = static_cast<int>(buttons.size()) - 1;
    // At 96 DPI, minimise, maximise and close give 26 + 26 + 38, two 1-pixel gaps and 3: 95.
    return width + gaps * gdip::ScaleToDpi(captionButtonPitch - 26, dpi) + gdip::ScaleToDpi(3, dpi);
}

void insertCustomCaptionButton(SkinWindowRecord& record, const gdip::Bytes& image, const std::string& tooltip,
                               std::function<void()> handler) {
    CaptionButton button = standardButton(CustomButton, image, tooltip.c_str(), record.dpi);
    button.handler = std::move(handler);
    record.captionButtons.insert(record.captionButtons.begin(), std::move(button));
    // The strip is wider, but no bounds move until the buttons are laid out again.
    record.buttonStripWidth += captionButtonPitchAt(record.dpi);
    // The buttons that are hot, fading or held down moved one place right with the rest.
    for (int* button : {&record.hotCaptionButton, &record.pressedCaptionButton, &record.fadeIn.button,
                        &record.fadeOut.button})
        if (*button >= 1) *button += 1;
}

gdip::RectF captionButtonBounds(int stripX, int stripY, int i, int kind, int dpi) {
    auto scaled = [dpi](int value) { return gdip::ScaleToDpi(value, dpi); };
    // x steps one pitch per button from 2 inside the strip. At 96 DPI button 3 starts at stripX +
    // 56, 1 below the strip's top.
    return gdip::RectF{static_cast<float>(stripX + scaled(2) + captionButtonPitchAt(dpi) * (i - 1)),
                       static_cast<float>(stripY + scaled(1)), static_cast<float>(scaled(kind == CloseButton ? 40 : 26)),
                       static_cast<float>(scaled(18))};
}

void placeCaptionStrip(SkinWindowRecord& record, int clientRight) {
    // With client right 800 and a 95-wide strip, the strip starts at 706.
    record.buttonStripX = clientRight - record.buttonStripWidth + 1;
    record.buttonStripHeight = captionStripHeightAt(record.dpi);
}

void placeCaptionButtons(SkinWindowRecord& record) {
    for (std::size_t i = 0; i < record.captionButtons.size(); ++i) {
        CaptionButton& button = record.captionButtons[i];
        button.bounds =
            captionButtonBounds(record.buttonStripX, record.buttonStripY, static_cast<int>(i) + 1, button.kind, record.dpi);
    }
}

int captionButtonAt(const SkinWindowRecord& record, int x, int y) {
    // Rows outside the strip, or points left of it, are turned away at once; the button loop
    // rejects points to its right.
    if (x < record.buttonStripX || y < record.buttonStripY || y > record.buttonStripY + record.buttonStripHeight)
        return 0;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    for (std::size_t i = 0; i < record.captionButtons.size(); ++i) {
        const gdip::RectF& b = record.captionButtons[i].bounds;
        // The first button holding the point wins, numbered from 1.
        if (strictlyBetween(b.x, fx, b.x + b.width) && strictlyBetween(b.y, fy, b.y + b.height))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

int maximizeButtonOf(const SkinWindowRecord& record) {
    for (std::size_t i = 0; i < record.captionButtons.size(); ++i)
        if (record.captionButtons[i].kind == MaximizeButton) return static_cast<int>(i) + 1;
    return 0;
}

POINT captionButtonOrigin(const SkinWindowRecord& record, int i) {
    const gdip::RectF& bounds = record.captionButtons[i - 1].bounds;
    const int offset = gdip::ScaleToDpi(1, record.dpi);
    // x is cut to an integer; y comes from the strip's top.
    return POINT{static_cast<LONG>(bounds.x) - offset, record.buttonStripY + offset};
}

// --- The engine's operations over the window's record.

void SkinEngine::layoutCaptionButtons(int windowIndex) {
    SkinWindowRecord& record = registry().at(windowIndex);
    // With no window, the strip keeps its place, and only the buttons are placed from it.
    if (record.window) {
        RECT client{};
        GetClientRect(record.window, &client);
        placeCaptionStrip(record, client.right);
    }
    placeCaptionButtons(record);
    for (std::size_t i = 0; i < record.captionButtons.size(); ++i) {
        const CaptionButton& button = record.captionButtons[i];
        const gdip::RectF& b = button.bounds;
        // Float bounds are cut to integers for the tooltip.
        const RECT area{static_cast<LONG>(b.x), static_cast<LONG>(b.y), static_cast<LONG>(b.x + b.width),
                        static_cast<LONG>(b.y + b.height)};
        // Tool ids are the buttons' 1-based numbers, as captionButtonAt returns them.
        record.tooltip.setToolRect(i + 1, area);
        record.tooltip.setToolText(i + 1, button.tooltip);
    }
}

int SkinEngine::hitTestCaptionButton(int windowIndex, int x, int y) {
    return captionButtonAt(registry().at(windowIndex), x, y);
}

int SkinEngine::findMaximizeButton(int windowIndex) { return maximizeButtonOf(registry().at(windowIndex)); }

RECT SkinEngine::getCaptionButtonStrip(HWND window) {
    const SkinWindowRecord* record = registry().find(window);
    if (!record) return RECT{};
    return RECT{record->buttonStripX, record->buttonStripY, record->buttonStripX + record->buttonStripWidth,
                record->buttonStripY + record->buttonStripHeight};
}

int SkinEngine::setCaptionButtonImages(HWND window, const CaptionImagesArgs& args) {
    // 0 for a window that is not registered.
    const int index = registry().lookup(window);
    if (!index) return 0;
    SkinWindowRecord& record = registry().at(index);
    const int count = static_cast<int>(record.captionButtons.size());
    // A window without buttons reports 0 and changes nothing.
    if (count < 1) return 0;
    replaceStandardCaptionImages(record.captionButtons, args);
    // Every button is redrawn, changed or not.
    for (int i = 1; i <= count; ++i) drawCaptionButton(index, i);
    return 1;
}

}  // namespace skin
