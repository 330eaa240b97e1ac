#pragma once
// Any other child window (a calendar, a tab control, a tool bar, a rich edit...) shows
// the skinned window through itself: it paints off screen as it always does, and every
// pixel of its key colour is replaced with the window's background. Generic children
// are numbered with "Kj_FuID" and "Kj_lbID" and keep their procedure in "Kj_hProc", so
// a control the dedicated installers took can be a generic child too.
#include <windows.h>

#include <string>

namespace skin {

LRESULT CALLBACK GenericChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Whether the class paints into the DC its WM_PAINT is given, so that the whole picture
// can be composed off screen; the others are keyed against what they put on the screen.
bool paintsComposed(const std::string& className);

}  // namespace skin
