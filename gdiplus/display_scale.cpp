#include "gdiplus/display_scale.h"

namespace gdip {

int ScaleToDpi(int value, int dpi) { return MulDiv(value, dpi, DesignDpi); }

RECT ScaleToDpi(const RECT& designed, int dpi) {
    return {ScaleToDpi(designed.left, dpi), ScaleToDpi(designed.top, dpi), ScaleToDpi(designed.right, dpi),
            ScaleToDpi(designed.bottom, dpi)};
}

int NearestPictureScale(int dpi) {
    if (dpi < 120) return 100;  // below 125 %
    if (dpi < 168) return 150;  // below 175 %
    return 200;
}

namespace {

// Windows 10 1607 and later answer for each window and for the process as it declared
// itself (96 for a program that declares no DPI awareness); older systems have one DPI,
// the screen's.
template <typename Function>
Function User32(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

int ScreenDpi() {
    using GetDpiForSystemFn = UINT(WINAPI*)();
    static const auto forSystem = User32<GetDpiForSystemFn>("GetDpiForSystem");
    if (forSystem) return static_cast<int>(forSystem());
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : DesignDpi;
}

}  // namespace

int DpiOf(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto forWindow = User32<GetDpiForWindowFn>("GetDpiForWindow");
    if (window && forWindow) {
        if (UINT dpi = forWindow(window)) return static_cast<int>(dpi);
    }
    return ScreenDpi();
}

}  // namespace gdip
