#pragma once
// Skinned containers: child windows of a skinned window that hold controls of their own
// (panels, group boxes). A container is drawn from the window's back buffer under it,
// with an optional tint, frame or group-box outline and caption; the controls inside
// take the same tinted background, so they blend into it.
#include <windows.h>

namespace skin {

class SkinEngine;

// Lays the tint of every tinted container that holds `control` (or is it), outermost
// first, over a snapshot of the control's `area` (in the control's own window
// coordinates, as snapshotBackground takes it).
void tintSnapshot(SkinEngine& engine, HWND control, HDC snapshot, const RECT& area);

// The procedure of every skinned container.
LRESULT CALLBACK containerProc(HWND container, UINT message, WPARAM wParam, LPARAM lParam);

// Draws container `containerIndex` of window `windowIndex` and copies it to `dc`, or,
// when none is given, to the container's own DC with its children cut out.
void paintContainer(SkinEngine& engine, int windowIndex, int containerIndex, HDC dc);

// The same drawing, always to the container's own DC; then the container's transparent
// children (WS_EX_TRANSPARENT) are asked to paint again over it.
void presentContainer(SkinEngine& engine, int windowIndex, int containerIndex, HWND container);

}  // namespace skin
