// Plain push buttons become owner-drawn, translucent rounded plates over the window's
// background: a glossy upper half, the accent colour under the mouse, a glow when
// focused and an inset when pressed.
#include "gdiplus/brush.h"
#include "gdiplus/enum_values.h"
#include "gdiplus/graphics.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/pen.h"
#include "skin/controls/button_faces.h"
#include "skin/controls/button_procedure.h"
#include "skin/controls/control_installers.h"
#include "skin/controls/control_scale.h"
#include "skin/controls/control_subclass.h"
#include "skin/engine/argb.h"
#include "skin/engine/background_snapshot.h"
#include "skin/engine/path_shapes.h"
#include "skin/engine/skin_engine.h"

namespace skin {

namespace {

// The focus glow keeps the engine's first accent whatever the accent is now.
constexpr COLORREF focusGlowColor = 0xDDCA22;

// The low four style bits hold the button type, so check boxes, radio buttons, group boxes and
// buttons that are already owner-drawn are left alone.
bool isPlainPushButton(HWND child) {
    const LONG type = GetWindowLongA(child, GWL_STYLE) & 0x0F;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON;
}

// BS_OWNERDRAW sets every bit that the three accepted type values use, so OR-ing it in turns each
// of them into exactly BS_OWNERDRAW.
void installPushButton(SkinWindowRecord& record, int windowIndex, HWND button) {
    addButtonRecord(record, windowIndex, button, PushButton);
    // A default push button loses its default look with this.
    SetWindowLongA(button, GWL_STYLE, GetWindowLongA(button, GWL_STYLE) | BS_OWNERDRAW);
}

// One button's box in snapshot coordinates, with the accent and DPI scale, handed to every painter
// below.
struct Face {
    gdip::Graphics& graphics;
    float x, y, w, h;
    COLORREF accent;
    ControlScale scale;
};

// A rounded rectangle whose outline runs just inside `box`.
void addPlateShape(const Face& f, gdip::GraphicsPath& path, const gdip::RectF& box) {
    const gdip::RectF r = f.scale.insideLine(box);
    addRoundedRect(path, r.x, r.y, r.width, r.height, f.scale.px(5));
}

// The rounded outline of the whole button.
void platePath(const Face& f, gdip::GraphicsPath& plate) {
    // The result of create is not checked, so a failed path simply draws nothing.
    plate.create();
    addPlateShape(f, plate, {f.x, f.y, f.w, f.h});
}

void fillPlate(const Face& f, const gdip::Brush& brush) {
    gdip::GraphicsPath plate;
    platePath(f, plate);
    f.graphics.fillPath(brush, plate);
}

void outlinePlate(const Face& f, gdip::Argb color) {
    gdip::GraphicsPath plate;
    gdip::Pen pen;
    platePath(f, plate);
    pen.create(color, f.scale.line());
    f.graphics.drawPath(pen, plate);
}

void fillPlateGradient(const Face& f, gdip::Argb top, gdip::Argb bottom) {
    gdip::LinearGradientBrush gradient;
    // The gradient ends on the last row of the box, not one row past it.
    gradient.create({f.x, f.y}, {f.x, f.y + f.h - 1}, top, bottom);
    fillPlate(f, gradient);
}

// An opaque grey square covers the whole box. A sheen follows that is translucent white at the top
// and bottom and faintly dark at 60% of the height, and then a dim outline.
void paintDisabled(const Face& f) {
    gdip::SolidBrush grey;
    grey.create(argb(255, 192, 192, 192));
    f.graphics.fillRectangle(grey, f.x, f.y, f.w, f.h);
    gdip::LinearGradientBrush sheen;
    sheen.create({f.x, f.y}, {f.x, f.y + f.h}, argb(50, 255, 255, 255), argb(50, 255, 255, 255));
    sheen.setPresetBlend({argb(50, 255, 255, 255), argb(10, 0, 0, 0), argb(50, 255, 255, 255)},
                         {0.0f, 0.6f, 1.0f});
    fillPlate(f, sheen);
    outlinePlate(f, argb(80, 0, 0, 0));
}

// The gloss covers only the upper half. Its width and height are truncated to whole pixels, and
// its width is one line short of the box.
void paintGloss(const Face& f) {
    gdip::GraphicsPath top;
    top.create();
    addTopRoundedPath(top, f.x, f.y, static_cast<float>(static_cast<int>(f.w - f.scale.line())),
                      static_cast<float>(static_cast<int>(f.h * 0.5f)), f.scale.at(5));
    gdip::LinearGradientBrush gloss;
    gloss.create({f.x, f.y}, {f.x, f.y + f.h * 0.5f}, argb(50, 255, 255, 255), argb(10, 255, 255, 255));
    f.graphics.fillPath(gloss, top);
}

// Hover wins over focus. Only the focus glow uses the fixed colour, while the hover fill and
// outline follow the current accent.
void paintBorder(const Face& f, UINT state) {
    if (state & stateHover) {
        fillPlateGradient(f, toArgb(f.accent, 60), toArgb(f.accent, 10));
        outlinePlate(f, toArgb(f.accent, 255));
    } else if (state & stateFocus) {
        gdip::GraphicsPath plate;
        platePath(f, plate);
        drawGlowOutline(f.graphics, plate, 3, focusGlowColor, 120, f.scale.dpi);
        outlinePlate(f, argb(70, 0, 0, 0));
    } else {
        outlinePlate(f, argb(120, 0, 0, 0));
    }
}

void paintPressedInset(const Face& f) {
    gdip::GraphicsPath inset;
    inset.create();
    const float two = f.scale.at(2);
    // The inset starts two pixels (at 96 DPI) in from the top-left corner of the plate.
    addPlateShape(f, inset, {f.x + two, f.y + two, f.w - two, f.h - two});
    gdip::LinearGradientBrush gradient;
    gradient.create({two, two}, {two, f.h - two}, toArgb(f.accent, 60), argb(100, 255, 255, 255));
    f.graphics.fillPath(gradient, inset);
}

// The layers go from the bottom up: base gradient, gloss, border, and the pressed inset last so
// that it lies over the border.
void paintEnabled(const Face& f, UINT state) {
    fillPlateGradient(f, argb(0, 255, 255, 255), argb(60, 128, 128, 128));
    paintGloss(f);
    paintBorder(f, state);
    if (state & stateSelected) paintPressedInset(f);
}

}  // namespace

void InstallPushButtons(SkinEngine& engine, int windowIndex, HWND parent) {
    // With control skinning off, no button is recorded or made owner-drawn.
    if (!engine.settings.controlSkinning) return;
    SkinWindowRecord& record = engine.registry().at(windowIndex);
    forEachButtonChild(parent, [&](HWND child) {
        // The entryIndexOf check stops a button from being recorded twice when a window's controls
        // are installed again.
        if (isPlainPushButton(child) && !entryIndexOf(record.buttons, child)) installPushButton(record, windowIndex, child);
    });
}

// Paints onto a snapshot of the background under `rect` and copies the result to `dc` at (0, 0). A
// button without a record, or a failed snapshot, paints nothing.
void PaintPushButtonFace(SkinEngine& engine, HWND button, HDC dc, UINT state, const RECT& rect) {
    const ButtonRecord* entry = findButtonRecord(engine, button);
    if (!entry) return;
    HDC snapshot = snapshotBackground(engine, button, rect);
    if (!snapshot) return;
    {
        gdip::Graphics graphics;
        graphics.create(snapshot);
        const Face f{graphics, static_cast<float>(rect.left), static_cast<float>(rect.top),
                     static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top),
                     engine.settings.accentColor, controlScale(engine, button)};
        gdip::SolidBrush base;
        base.create(argb(120, 255, 255, 255));
        // This translucent white base lies under every state, the disabled one included.
        fillPlate(f, base);
        if (state & stateDisabled)
            paintDisabled(f);
        else
            paintEnabled(f, state);
        // The caption is centred and sits two pixels (at 96 DPI) lower than the plate's top.
        drawButtonCaption(graphics, button, *entry, {0, f.scale.at(2), f.w, f.h}, gdip::UnitWorld, gdip::AlignCenter);
    }
    // GDI+ is done with the snapshot before GDI copies from it.
    BitBlt(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top, snapshot, 0, 0, SRCCOPY);
    // Every snapshot taken here is released after the copy.
    releaseSnapshot(engine, snapshot);
}

}  // namespace skin
