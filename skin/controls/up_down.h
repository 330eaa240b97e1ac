#pragma once
// Skinned up-down controls: a translucent white plate with two rounded cells (up and
// down, or left and right), each with a light gradient, a small black arrow and an
// outline. The cell under the mouse is lit in the accent colour, with the gradient
// reversed while the button is held. The control keeps its own clicks, auto-repeat and
// buddy updates; only its picture is the engine's.
#include <windows.h>

#include <optional>

#include "gdiplus/display_scale.h"
#include "gdiplus/geometry.h"

namespace gdip {
class Graphics;
}  // namespace gdip

namespace skin {

class SkinEngine;

// One cell: the rounded path's rectangle (corners 3 across), where its gradient runs,
// and the top-left corner of its arrow picture.
struct UpDownCell {
    gdip::RectF path;
    gdip::PointF gradientFrom, gradientTo;
    gdip::PointF arrow;
};

struct UpDownLayout {
    UpDownCell first;   // up, or left
    UpDownCell second;  // down, or right
};

// The cells of a width x height control at the DPI whose arrow pictures are drawn
// arrowWidth x arrowHeight. Each cell is half of the control, rounded down: in an odd
// height (or width) the last row (or column) shows only the plate.
UpDownLayout upDownLayout(int width, int height, bool horizontal, float arrowWidth, float arrowHeight,
                          int dpi = gdip::DesignDpi);

struct UpDownLook {
    bool hover = false, pressed = false;
    int hotHalf = -1;  // 0 first, 1 second; -1: no cell is lit
};

// The plate, both cells and their arrows of a width x height control at the DPI.
void PaintUpDown(SkinEngine& engine, gdip::Graphics& graphics, int width, int height, bool horizontal,
                 const UpDownLook& look, int dpi);

// 0 when the point (a mouse lParam in client coordinates) lies in the first half, 1 in
// the second: past the middle rounded down.
int upDownHalf(int width, int height, bool horizontal, LPARAM point);

// The half of the control `controlIndex` of the window `windowIndex` holding the point.
int UpDownHalfAt(SkinEngine& engine, int windowIndex, int controlIndex, LPARAM point);

// Paints the control now on its whole window area. What is not given is read from its
// entry: hovered, pressed, and the point whose cell is lit.
void DrawUpDown(SkinEngine& engine, int windowIndex, int controlIndex, std::optional<bool> hover = std::nullopt,
                std::optional<bool> pressed = std::nullopt, std::optional<LPARAM> position = std::nullopt);

LRESULT CALLBACK UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace skin
