#include "skin/engine/memory_surface.h"


namespace skin {

HBITMAP createArgbBitmap(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    // The section GDI+ hands back for a new ARGB bitmap, made directly: going through a
    // GDI+ bitmap first costs a second buffer and a copy, milliseconds at large sizes.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // Bottom-up, as GDI+ makes it: Wine's GDI+ draws pictures upside down into a top-down
    // section.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

PixelSpan bitmapPixels(HBITMAP bitmap) {
    DIBSECTION section{};
    if (GetObjectA(bitmap, sizeof section, &section) != sizeof section || !section.dsBm.bmBits ||
        section.dsBm.bmBitsPixel != 32)
        return {};
    GdiFlush();  // what GDI still holds back lands in the pixels first
    PixelSpan span;
    span.width = section.dsBm.bmWidth;
    span.height = section.dsBm.bmHeight;
    const std::ptrdiff_t stride = section.dsBm.bmWidthBytes / 4;
    auto* bits = static_cast<std::uint32_t*>(section.dsBm.bmBits);
    const bool bottomUp = section.dsBmih.biHeight > 0;
    span.first = bottomUp ? bits + stride * (span.height - 1) : bits;
    span.stride = bottomUp ? -stride : stride;
    return span;
}

MemorySurface createMemorySurface(int width, int height) {
    HBITMAP bitmap = createArgbBitmap(width, height);
    if (!bitmap) return {};
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        DeleteObject(bitmap);
        return {};
    }
    const auto initial = static_cast<HBITMAP>(SelectObject(dc, bitmap));
    return MemorySurface{dc, bitmap, initial};
}

void releaseMemorySurface(const MemorySurface& surface) {
    if (!surface.dc) return;
    SelectObject(surface.dc, surface.initialBitmap);
    DeleteObject(surface.bitmap);
    DeleteDC(surface.dc);
}

}  // namespace skin
