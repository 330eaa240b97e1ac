#pragma once
// Skinned list-view headers: every item is a panel of the window background under a
// white veil and a vertical gradient, with a gradient divider on its right edge, its
// image-list icon and its text in black, cut with an ellipsis when it does not fit. In
// button-style headers the item under the mouse and the item being pressed get their own
// gradients. The last item of a list view's header reaches the list view's right edge.
// The header keeps its own behaviour: column sizing, clicks and notifications.
#include <windows.h>

#include <string>
#include <vector>

#include "gdiplus/display_scale.h"

namespace gdip {
class Graphics;
}  // namespace gdip

namespace skin {

class SkinEngine;

// How wide the item `item` (header coordinates) is painted: its own width, or for the
// last item of a header inside a list view, up to the list view's right edge
// `listViewRight` (in header coordinates too) when that lies further right.
int headerPaintWidth(const RECT& item, bool lastInListView, LONG listViewRight);

// Where an item's icon and text start: after the margin, or right-aligned or centred
// (HDF_RIGHT, HDF_CENTER) when icon, margin and text fit in the item's width.
float headerContentX(int format, float iconWidth, float textWidth, float itemWidth, float margin);

// The 1-based item whose inner part holds x, 0 when x is over no item or within 5
// pixels (at 96 DPI, scaled) of an item's end, where the header sizes columns.
int headerItemAt(const std::vector<RECT>& items, int x, int dpi = gdip::DesignDpi);

// The shaded line on the right edge of an item width x height, 1 pixel wide at 96 DPI.
void drawHeaderDivider(gdip::Graphics& graphics, float width, float height, int dpi);

// The same for a mouse lParam over the header `controlIndex` of the window `windowIndex`.
int HeaderItemAt(SkinEngine& engine, int windowIndex, int controlIndex, LPARAM point);

// Paints every item now, into `dc` or, when none is given, into a DC of the header.
void DrawHeader(SkinEngine& engine, int windowIndex, int controlIndex, HDC dc = nullptr);

// The width in pixels of one line of text (GBK) in the font; GDI+'s measure rounded
// down, plus 1.
int MeasureTextWidth(const std::string& text, const std::string& fontName, int fontSize, int fontStyle);

LRESULT CALLBACK HeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace skin
