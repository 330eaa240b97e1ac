#pragma once
// Pixels read back from what was drawn: into a DIB by a paint routine, or copied out of a
// DC (a window's, the screen's or a memory DC), to compare whole areas before and after
// a change.
#include <windows.h>

#include <algorithm>
#include <vector>

// The pixels of a drawing, row by row.
struct Capture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;

    COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // How many pixels of the rectangle have exactly this colour.
    int count(const RECT& r, COLORREF color) const {
        int n = 0;
        for (int y = std::max<int>(0, r.top); y < std::min<int>(height, r.bottom); ++y)
            for (int x = std::max<int>(0, r.left); x < std::min<int>(width, r.right); ++x) n += at(x, y) == color;
        return n;
    }
};

// Draws into a top-down 32-bit DIB so that every pixel can be read back.
template <class Paint>
Capture CaptureDrawing(int width, int height, Paint paint) {
    Capture capture;
    capture.width = width;
    capture.height = height;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ original = SelectObject(dc, bitmap);
    paint(dc);
    GdiFlush();
    auto* data = static_cast<const DWORD*>(bits);
    for (int i = 0; i < width * height; ++i)  // DIB pixels are 0x00RRGGBB; COLORREF is 0x00BBGGRR
        capture.pixels.push_back(RGB(data[i] >> 16 & 0xFF, data[i] >> 8 & 0xFF, data[i] & 0xFF));
    SelectObject(dc, original);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return capture;
}

// The area (left, top, width, height) of `source`.
inline Capture CopyPixels(HDC source, int left, int top, int width, int height) {
    return CaptureDrawing(width, height, [&](HDC dc) { BitBlt(dc, 0, 0, width, height, source, left, top, SRCCOPY); });
}

// The window's client area as it is on the screen.
inline Capture ClientPixels(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    Capture pixels = CopyPixels(dc, 0, 0, client.right, client.bottom);
    ReleaseDC(window, dc);
    return pixels;
}

// The bounding box of the pixels that differ between two captures of one size; all 0
// when none does.
inline RECT ChangedArea(const Capture& before, const Capture& after) {
    RECT box{after.width, after.height, 0, 0};
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            if (before.at(x, y) != after.at(x, y)) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box.right ? box : RECT{};
}
