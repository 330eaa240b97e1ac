#pragma once
// The one place where pixel values designed at 96 DPI become pixels at the DPI a window
// runs at. Every unit that places or draws something scales through here.
#include <windows.h>

namespace gdip {

inline constexpr int DesignDpi = 96;

// value × dpi / 96, rounded as Windows rounds (MulDiv: halves away from zero), so that
// the program's sizes match the system's own scaled metrics.
int ScaleToDpi(int value, int dpi);
// A rectangle or offset given as its four designed values.
RECT ScaleToDpi(const RECT& designed, int dpi);

// Pictures are drawn at 100 %, 150 % and 200 %: the one of these nearest the DPI's scale,
// the larger one on a tie (shrinking keeps edges sharper than stretching).
int NearestPictureScale(int dpi);

// The DPI the window is drawn at: its own where Windows tracks DPI per window, else the
// screen's. Without a window, the screen's.
int DpiOf(HWND window);

}  // namespace gdip
