#pragma once
// The size rules of the program's windows, as plain functions of sizes.
#include <windows.h>

// A window smaller than its minimum in either dimension goes back to the minimum in
// both; otherwise it keeps its size.
SIZE ApplyMinimumSize(SIZE current, SIZE minimum);
// Where the viewer's browser pane goes at the given DPI: below the title bar (25 pixels at
// 96 DPI) with a 2-pixel margin.
RECT ViewerPaneRect(SIZE client, int dpi);

// The size-changed handler every window runs: the minimum-size rule, with the minimum
// designed at 96 DPI and scaled to the window's.
void EnforceMinimumSize(HWND window, SIZE designedMinimum);
