#pragma once
// Image buttons: push buttons of a skinned window given pictures after the window was
// skinned. The single-picture kind shows its picture beside or above its caption on the
// bare window background, with a soft plate under the mouse or focus; the four-picture
// kind shows one picture per state (normal, hover, pressed, disabled) and, where a
// state has none, the normal picture on a plate of that state.
#include <windows.h>

#include <array>

#include "gdiplus/display_scale.h"
#include "gdiplus/geometry.h"

namespace skin {

class SkinEngine;

// Where the single-picture kind puts its picture and its caption, and how the caption
// sits in its box (GDI+ alignments: 0 near, 1 centre).
struct ImageButtonBoxes {
    bool hasPictureBox = false;
    gdip::RectF picture;
    gdip::RectF caption;
    int alignment = 1;
    int lineAlignment = 1;
    bool ellipsis = false;
};

// For a button of width x height (its rectangle) whose client area is clientWidth x
// clientHeight, at the DPI; fontSize is the caption font's height in pixels. Beside: the
// picture is a square 80 % of the client height, at the left of the caption or centred
// without one. Above: the picture is a square centred near the top, and the caption, cut
// with an ellipsis, starts under it.
ImageButtonBoxes imageButtonBoxes(float width, float height, float clientWidth, float clientHeight, int fontSize,
                                  bool beside, bool hasPicture, bool hasCaption, int dpi = gdip::DesignDpi);

// What the four-picture kind draws for the owner-draw state: which of its pictures
// (0 normal, 1 hover, 2 pressed, 4 disabled) and, when that state has no picture of its
// own, the plate the normal picture stands on.
enum class ImagePlate { None, Disabled, Hover, Pressed };
struct MultiImageChoice {
    int image = 0;
    ImagePlate plate = ImagePlate::None;
};
MultiImageChoice multiImageChoice(UINT state, const std::array<gdip::Bytes, 5>& images);

// The four-picture face of `button` at the DPI: the picture and its plate scaled from
// their designed sizes, the picture's pixel size being its designed size at 96 DPI.
void paintMultiImageFace(SkinEngine& engine, HWND button, HDC dc, UINT state, const RECT& rect, int dpi);

}  // namespace skin
