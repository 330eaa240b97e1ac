/*
 * Reads a control's font through GDI+ into a name, a size and a style, and fills in a default
 * caption font where any of these is missing.
 */
#include "skin/controls/control_font.h"

#include "gdiplus/font.h"

namespace skin {

ControlFont ReadControlFont(HWND control) {
    ControlFont read;
    HFONT handle = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    HDC dc = GetDC(control);
    gdip::Font font;
    gdip::FontFamily family;
    // If the font cannot be read, the name stays empty and the size zero.
    if (font.create(dc, handle)) {
        read.size = static_cast<int>(font.size());
        read.style = font.style();
        if (font.family(family)) read.name = family.name();
    }
    ReleaseDC(control, dc);
    return read;
}

ControlFont captionFontOf(HWND control, int dpi) {
    ControlFont font = ReadControlFont(control);
    if (font.name.empty()) font.name = "宋体";
    // A missing size becomes 12 design pixels scaled to the DPI.
    if (font.size == 0) font.size = gdip::ScaleToDpi(12, dpi);
    return font;
}

}  // namespace skin
