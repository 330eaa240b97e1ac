/*
 * Paints image-button faces into a snapshot of the window background under the button, then copies
 * the result to the button's DC in one blit. paintFace supplies the snapshot and the button's
 * record and runs a drawing callback on it. The single-picture face draws a state plate, then
 * places its picture and caption in the boxes imageButtonBoxes computes. The four-picture face
 * asks multiImageChoice which picture and plate the state needs, then draws the plate and the
 * picture scaled from its 96-DPI size. Every size goes through ControlScale at the DPI that
 * controlScale reports for the button.
 */
#include "skin/controls/image_button.h"

#include <algorithm>

#include "gdiplus/brush.h"
#include "gdiplus/enum_values.h"
#include "gdiplus/graphics.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/image.h"
#include "gdiplus/pen.h"
#include "skin/controls/button_faces.h"
#include "skin/controls/button_procedure.h"
#include "skin/controls/control_scale.h"
#include "skin/engine/argb.h"
#include "skin/engine/background_snapshot.h"
#include "skin/engine/path_shapes.h"
#include "skin/engine/skin_engine.h"

namespace skin {

namespace {

// Fills the rounded rectangle r with any brush; if the path cannot be created, nothing is drawn.
void fillRounded(gdip::Graphics& graphics, const gdip::RectF& r, int corner, const gdip::Brush& brush) {
    gdip::GraphicsPath path;
    if (!path.create()) return;
    addRoundedRect(path, r.x, r.y, r.width, r.height, corner);
    graphics.fillPath(brush, path);
}

// The gradient runs between `from` and `to` in graphics coordinates, not relative to r, so callers
// pass absolute points; if the brush fails to create, r is left unpainted.
void fillRoundedGradient(gdip::Graphics& graphics, const gdip::RectF& r, int corner, gdip::PointF from, gdip::PointF to,
                         gdip::Argb fromColor, gdip::Argb toColor) {
    gdip::LinearGradientBrush gradient;
    if (gradient.create(from, to, fromColor, toColor)) fillRounded(graphics, r, corner, gradient);
}

// Strokes the rounded outline with a pen `line` wide; if either the path or the pen fails to
// create, nothing is drawn.
void outlineRounded(gdip::Graphics& graphics, const gdip::RectF& r, int corner, float line, gdip::Argb color) {
    gdip::GraphicsPath path;
    gdip::Pen pen;
    if (!path.create() || !pen.create(color, line)) return;
    addRoundedRect(path, r.x, r.y, r.width, r.height, corner);
    graphics.drawPath(pen, path);
}

// Composes a face on the background under the button and copies it to `dc` at once.
template <typename Draw>
void paintFace(SkinEngine& engine, HWND button, HDC dc, const RECT& rect, Draw draw) {
    // A button with no record, or with no background snapshot, gets nothing painted, and dc keeps
    // what it had.
    const ButtonRecord* entry = findButtonRecord(engine, button);
    if (!entry) return;
    HDC snapshot = snapshotBackground(engine, button, rect);
    if (!snapshot) return;
    {
        gdip::Graphics graphics;
        if (graphics.create(snapshot)) draw(graphics, *entry);
    }
    // GDI+ is done with the snapshot before GDI copies from it.
    BitBlt(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top, snapshot, 0, 0, SRCCOPY);
    // The snapshot is handed back only after the blit has read it.
    releaseSnapshot(engine, snapshot);
}

// The button rectangle in float pixels: x and y are its top-left corner, w and h its size.
struct Box {
    float x, y, w, h;
};

// The blocks stack: disabled draws a faint grey-to-clear plate and stops. Hover adds a wash and a
// bottom highlight, then also falls into the focus-or-hover block, which adds a second wash and
// two outlines, dark outside and light inside. A focused button that is not hovered gets only that
// last block.
void paintSinglePlate(gdip::Graphics& graphics, const Box& b, UINT state, const ControlScale& s) {
    if (state & stateDisabled) {
        fillRoundedGradient(graphics, {b.x + s.at(2), b.y + s.at(2), b.w - s.at(6), b.h - s.at(6)}, s.px(5),
                            {s.at(1), s.at(1)}, {s.at(1), b.h}, argb(50, 128, 128, 128), argb(0, 255, 255, 255));
        return;
    }
    if (state & stateHover) {
        fillRoundedGradient(graphics, {b.x + s.at(2), b.y + s.at(1), b.w - s.at(5), b.h - s.at(4)}, s.px(2),
                            {b.x + s.at(1), b.y + s.at(1)}, {b.x + s.at(1), b.y + b.h - s.at(4)},
                            argb(50, 255, 255, 255), argb(40, 255, 255, 255));
        // A highlight along the bottom, bright in the middle and fading toward both ends.
        gdip::LinearGradientBrush shine;
        gdip::Pen pen;
        // The highlight is drawn only if the brush, its blend and the pen built from it are all
        // created.
        if (shine.create({b.x + s.at(1), b.y + s.at(1)}, {b.w - s.at(1), b.y + s.at(1)}, argb(10, 255, 255, 255),
                         argb(255, 255, 255, 255)) &&
            shine.setLinearBlend(0.5f, 0.8f) && pen.create(shine, s.at(2)))
            graphics.drawLine(pen, b.x + s.at(1), b.h - s.at(4), b.w - s.at(1), b.h - s.at(4));
    }
    if (state & (stateFocus | stateHover)) {
        fillRoundedGradient(graphics, {b.x + s.at(2), b.y + s.at(2), b.w - s.at(5), b.h - s.at(5)}, s.px(2),
                            {s.at(2), s.at(3)}, {s.at(2), b.h}, argb(60, 255, 255, 255), argb(50, 255, 255, 255));
        outlineRounded(graphics, {b.x, b.y, b.w - s.at(2), b.h - s.at(2)}, s.px(5), s.line(), argb(60, 0, 0, 0));
        outlineRounded(graphics, {b.x + s.at(1), b.y + s.at(1), b.w - s.at(4), b.h - s.at(4)}, s.px(5), s.line(),
                       argb(120, 255, 255, 255));
    }
}

// iw x ih: the picture's size as it is drawn.
void paintMultiPlate(gdip::Graphics& graphics, ImagePlate plate, float iw, float ih, COLORREF accent,
                     const ControlScale& s) {
    // The outline goes first: the fill covers its inner half.
    switch (plate) {
        // A state that has its own picture stands on no plate.
        case ImagePlate::None: return;
        // The plate is 2 pixels larger than the picture at 96 DPI; for a 32x32 picture it is
        // 34x34, with a dark outline and a wash from light to dark.
        case ImagePlate::Disabled: {
            const gdip::RectF r{0, 0, iw + s.at(2), ih + s.at(2)};
            outlineRounded(graphics, r, s.px(5), s.line(), argb(80, 0, 0, 0));
            fillRoundedGradient(graphics, r, s.px(5), {0, 0}, {0, r.height}, argb(60, 255, 255, 255),
                                argb(100, 0, 0, 0));
            return;
        }
        // Hover and pressed share a plate 3 pixels larger than the picture, with a near-opaque
        // accent outline. Hover washes from white to the accent; pressed washes from dark to
        // white, so the pressed plate reads inverted.
        case ImagePlate::Hover:
        case ImagePlate::Pressed: {
            const bool hover = plate == ImagePlate::Hover;
            const gdip::RectF r{0, 0, iw + s.at(3), ih + s.at(3)};
            outlineRounded(graphics, r, s.px(3), s.line(), toArgb(accent, 250));
            fillRoundedGradient(graphics, r, s.px(3), {0, 0}, {0, r.height},
                                hover ? argb(120, 255, 255, 255) : argb(60, 0, 0, 0),
                                hover ? toArgb(accent, 100) : argb(100, 255, 255, 255));
            return;
        }
    }
}

}  // namespace

// Worked example, beside with a caption at 96 DPI: client height 30 gives p = 24, the picture at x
// 3 and y (height - 24) / 2, and the caption starting at x 29 with width clientWidth - 31. Above:
// height 60 with font 12 gives (60 - 12 - 2) * 0.8 = 36.8, truncated to 36; the picture sits at y
// 3 (5 % of 60) and the caption starts at 36 + 3 + 2 = 41.
ImageButtonBoxes imageButtonBoxes(float width, float height, float clientWidth, float clientHeight, int fontSize,
                                  bool beside, bool hasPicture, bool hasCaption, int dpi) {
    const ControlScale s{dpi};
    ImageButtonBoxes boxes;
    if (beside && !hasPicture) {
        boxes.caption = {0, 0, width, height};
        return boxes;
    }
    boxes.hasPictureBox = true;
    if (beside) {
        // Truncated to whole pixels, so the square picture never overflows 80 % of the client
        // height.
        const float p = static_cast<float>(static_cast<int>(0.8f * clientHeight));
        boxes.picture = {hasCaption ? s.at(3) : (width - p) / 2, (height - p) / 2, p, p};
        boxes.caption = {p + s.at(5), s.at(2), clientWidth - p - s.at(7), clientHeight};
        // Beside the picture, the caption is left-aligned and vertically centred.
        boxes.alignment = 0;
        return boxes;
    }
    // A button lower than its caption gets no picture rather than a turned-over one.
    const float p =
        static_cast<float>(std::max(0, static_cast<int>((height - static_cast<float>(fontSize) - s.at(2)) * 0.8f)));
    boxes.picture = {(width - p) / 2, 0.05f * height, p, p};
    boxes.caption = {0, p + 0.05f * height + s.at(2), width, height - p};
    // Under the picture, the caption is centred across the button and starts at the top of its
    // box.
    boxes.lineAlignment = 0;
    boxes.ellipsis = true;
    return boxes;
}

// Disabled is tested first, then hover, then selected, so a button that is both hovered and
// pressed shows the hover picture. Without its own picture, a state falls back to picture 0 on
// that state's plate; the normal state is picture 0 with no plate.
MultiImageChoice multiImageChoice(UINT state, const std::array<gdip::Bytes, 5>& images) {
    const auto own = [&](int image, ImagePlate otherwise) {
        return images[static_cast<size_t>(image)].empty() ? MultiImageChoice{0, otherwise} : MultiImageChoice{image, ImagePlate::None};
    };
    if (state & stateDisabled) return own(4, ImagePlate::Disabled);
    if (state & stateHover) return own(1, ImagePlate::Hover);
    if (state & stateSelected) return own(2, ImagePlate::Pressed);
    return {};
}

// The Box starts at rect's top-left corner inside the snapshot. The caption box uses the client
// size, while the picture box uses the rectangle's size.
void PaintImageButtonFace(SkinEngine& engine, HWND button, HDC dc, UINT state, const RECT& rect) {
    const int dpi = controlScale(engine, button).dpi;
    paintFace(engine, button, dc, rect, [&](gdip::Graphics& graphics, const ButtonRecord& entry) {
        const Box b{static_cast<float>(rect.left), static_cast<float>(rect.top),
                    static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top)};
        paintSinglePlate(graphics, b, state, ControlScale{dpi});
        RECT client{};
        GetClientRect(button, &client);
        const ImageButtonBoxes boxes = imageButtonBoxes(
            b.w, b.h, static_cast<float>(client.right), static_cast<float>(client.bottom), entry.fontSize,
            entry.imageBeside != 0, !entry.images[0].empty(), !entry.caption.empty(), dpi);
        // The picture is drawn only when its bytes decode; the caption is drawn in either case.
        if (boxes.hasPictureBox)
            if (const DecodedPictures::Picture picture = engine.decodedPictures().find(entry.images[0]))
                graphics.drawImage(*picture, boxes.picture.x, boxes.picture.y, boxes.picture.width, boxes.picture.height);
        drawButtonCaption(graphics, button, entry, boxes.caption, gdip::UnitPixel, boxes.alignment, boxes.lineAlignment,
                          boxes.ellipsis);
    });
}

void PaintMultiImageButtonFace(SkinEngine& engine, HWND button, HDC dc, UINT state, const RECT& rect) {
    paintMultiImageFace(engine, button, dc, state, rect, controlScale(engine, button).dpi);
}

void paintMultiImageFace(SkinEngine& engine, HWND button, HDC dc, UINT state, const RECT& rect, int dpi) {
    const ControlScale s{dpi};
    paintFace(engine, button, dc, rect, [&](gdip::Graphics& graphics, const ButtonRecord& entry) {
        const MultiImageChoice choice = multiImageChoice(state, entry.images);
        const DecodedPictures::Picture picture =
            engine.decodedPictures().find(entry.images[static_cast<size_t>(choice.image)]);
        // Its pixel size as designed at 96 DPI, whatever resolution the picture was saved
        // with, scaled like the button around it.
        const float iw = picture ? s.at(static_cast<int>(picture->width())) : 0;
        const float ih = picture ? s.at(static_cast<int>(picture->height())) : 0;
        // The plate goes down before the picture so the picture lies on top. Without a decodable
        // picture, iw and ih are 0 and the plate shrinks to its few-pixel margin.
        paintMultiPlate(graphics, choice.plate, iw, ih, engine.settings.accentColor, s);
        // Offset 2 pixels into the plate, which is up to 3 pixels larger than the picture.
        if (picture) graphics.drawImage(*picture, s.at(2), s.at(2), iw, ih);
    });
}

}  // namespace skin
