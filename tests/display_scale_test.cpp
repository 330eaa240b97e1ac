// Pixel values designed at 96 DPI, scaled to the DPI a window runs at.
#include <gtest/gtest.h>

#include "app/window_designs.h"
#include "app/window_rules.h"
#include "gdiplus/display_scale.h"
#include "runtime/html/fonts.h"
#include "runtime/window.h"

// The table traces value × dpi / 96 rounded half away from zero. At 120, 25 gives 31.25 → 31 and 2
// gives 2.5 → 3. At 144, 3 gives 4.5 → 5 and -3 gives -4.5 → -5. DPIs that are not standard steps
// follow the same rule: 100 at 97 gives 101.04 → 101, 25 at 72 gives 18.75 → 19, and 1000 at 100
// gives 1041.67 → 1042.
TEST(DisplayScale, RoundsAsWindowsDoesFromNinetySixDpi) {
    struct Case { int value, dpi, scaled; };
    const Case cases[] = {
        {25, 96, 25},   {281, 96, 281},  {-14, 96, -14},  {0, 144, 0},
        {25, 120, 31},  {281, 120, 351}, {393, 120, 491}, {1, 120, 1},   {2, 120, 3},  // 2.5 rounds up
        {25, 144, 38},  {281, 144, 422}, {393, 144, 590}, {1, 144, 2},   {3, 144, 5},  // 1.5, 4.5 round up
        {25, 168, 44},  {281, 168, 492}, {7, 168, 12},    {393, 168, 688},
        {25, 192, 50},  {281, 192, 562}, {393, 192, 786},
        {-14, 144, -21}, {-3, 144, -5},  {-1, 120, -1},  {-2, 120, -3},  // halves away from zero
        {100, 97, 101}, {47, 97, 47},    {25, 72, 19},   {25, 288, 75},  {1000, 100, 1042},
    };
    for (const Case& c : cases) EXPECT_EQ(gdip::ScaleToDpi(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
    // The RECT overload scales each field on its own rather than scaling a width and adding it. So
    // left and right, both 2, each become 3; top 25 becomes 37.5 → 38; bottom 3 becomes 4.5 → 5.
    RECT r = gdip::ScaleToDpi(RECT{2, 25, 2, 3}, 144);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.top, 38);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.bottom, 5);
}

// The cases pin each boundary. 119 still takes the 100 picture, 120 switches to 150, 167 stays at
// 150 and 168 switches to 200. DPIs outside 96–192 (72 and 288) take the smallest and largest
// picture scale.
TEST(DisplayScale, PicturesComeFromTheNearestDrawing) {
    struct Case { int dpi, scale; };
    const Case cases[] = {{72, 100}, {96, 100}, {119, 100}, {120, 150}, {144, 150},
                          {167, 150}, {168, 200}, {192, 200}, {288, 200}};
    for (const Case& c : cases) EXPECT_EQ(gdip::NearestPictureScale(c.dpi), c.scale) << c.dpi;
}

// Whole designs use the same rounding as single values: MainWindowDesign, 281 × 393 at 96, becomes
// 351 × 491 at 120 (351.25 and 491.25 rounded).
TEST(DisplayScale, TheWindowCatalogueScalesAsAWhole) {
    struct Case { const rt::WindowDesign* design; int dpi, width, height; };
    const Case cases[] = {
        {&MainWindowDesign, 96, 281, 393},       {&MainWindowDesign, 120, 351, 491},
        {&MainWindowDesign, 144, 422, 590},      {&MainWindowDesign, 192, 562, 786},
        {&AddMemoWindowDesign, 96, 377, 281},    {&AddMemoWindowDesign, 144, 566, 422},
        {&MemoViewerWindowDesign, 96, 364, 292}, {&MemoViewerWindowDesign, 168, 637, 511},
    };
    for (const Case& c : cases) {
        rt::WindowDesign scaled = rt::ScaleDesign(*c.design, c.dpi);
        EXPECT_EQ(scaled.width, c.width) << c.design->caption << " at " << c.dpi;
        EXPECT_EQ(scaled.height, c.height) << c.design->caption << " at " << c.dpi;
        // The minimum is the designed size in every design, and stays so when scaled.
        EXPECT_EQ(scaled.minWidth, c.width);
        EXPECT_EQ(scaled.minHeight, c.height);
        // ASSERT rather than EXPECT, because the loop below indexes both control vectors by the
        // same position and would read past the shorter one.
        ASSERT_EQ(scaled.controls.size(), c.design->controls.size());
        for (size_t i = 0; i < scaled.controls.size(); ++i) {
            const rt::ControlDesign& was = c.design->controls[i];
            const rt::ControlDesign& now = scaled.controls[i];
            EXPECT_EQ(now.x, gdip::ScaleToDpi(was.x, c.dpi)) << now.name;
            EXPECT_EQ(now.y, gdip::ScaleToDpi(was.y, c.dpi)) << now.name;
            EXPECT_EQ(now.width, gdip::ScaleToDpi(was.width, c.dpi)) << now.name;
            EXPECT_EQ(now.height, gdip::ScaleToDpi(was.height, c.dpi)) << now.name;
            // Font heights scale with the same rounding as positions, sign included. Face and text
            // are expected to be carried over untouched.
            EXPECT_EQ(now.font.height, gdip::ScaleToDpi(was.font.height, c.dpi)) << now.name;
            EXPECT_EQ(now.font.face, was.font.face) << now.name;
            EXPECT_EQ(now.text, was.text) << now.name;
        }
    }
    // Spot values a user sees: the upper pane below the title band, the title edit's font.
    rt::WindowDesign main = rt::ScaleDesign(MainWindowDesign, 144);
    // A top of 25 at 144 DPI is 37.5, rounded to 38. A height of 479 is what a designed 319 gives:
    // 478.5, rounded up.
    EXPECT_EQ(main.controls[0].y, 38);
    EXPECT_EQ(main.controls[0].height, 479);
    // -14 × 1.5 is exactly -21; at 120 DPI, -12 × 1.25 is exactly -15.
    EXPECT_EQ(rt::ScaleDesign(AddMemoWindowDesign, 144).controls[4].font.height, -21);
    EXPECT_EQ(rt::ScaleDesign(AddMemoWindowDesign, 120).controls[0].font.height, -15);  // 宋体 -12
}

// For an 800 × 600 client the pane keeps margins of 2 left, 25 top, 2 right and 2 bottom at 96
// DPI. Only the margins scale, not the client size: at 144 they become 3, 38 (37.5 rounded), 3, 3,
// and at 192 they become 4, 50, 4, 4.
TEST(DisplayScale, TheViewerPaneKeepsItsMarginsAtEveryScale) {
    struct Case { int dpi; RECT pane; };
    const Case cases[] = {
        {96, {2, 25, 798, 598}},
        {144, {3, 38, 797, 597}},
        {192, {4, 50, 796, 596}},
    };
    for (const Case& c : cases) {
        RECT r = ViewerPaneRect({800, 600}, c.dpi);
        EXPECT_EQ(r.left, c.pane.left) << c.dpi;
        EXPECT_EQ(r.top, c.pane.top) << c.dpi;
        EXPECT_EQ(r.right, c.pane.right) << c.dpi;
        EXPECT_EQ(r.bottom, c.pane.bottom) << c.dpi;
    }
}

// Pane text is made at the pane's DPI from the same CSS pixel sizes.
TEST(DisplayScale, PaneFontsAreMadeAtTheDpiAndRemadeWhenItChanges) {
    // A fresh cache starts at 96 DPI, so the CSS size 19 is first made as a font of height -19.
    html::FontCache fonts;
    html::Style style;
    style.fontSize = 19;  // 14pt
    // Reads back lfHeight of whatever font the cache hands out for the style now. Each call
    // therefore sees the font made for the cache's current DPI.
    auto heightOf = [&] {
        LOGFONTA font{};
        GetObjectA(fonts.font(style), sizeof font, &font);
        return font.lfHeight;
    };
    EXPECT_EQ(heightOf(), -19);
    // Taken at 96 DPI so the later check can show the metrics were remeasured with the larger
    // font, not reused.
    const int designedAscent = fonts.metrics(style).ascent;
    fonts.setDpi(144);
    EXPECT_EQ(heightOf(), -29);  // 28.5 rounds up
    EXPECT_GT(fonts.metrics(style).ascent, designedAscent);
    // The count stays at two after the DPI change, which shows setDpi replaces the cached font
    // instead of adding one beside it.
    EXPECT_EQ(fonts.objects().size(), 2u) << "the 96-DPI font is let go";  // the measuring DC and one font
    // Going back to 96 makes the font again at -19 and still holds only one font object.
    fonts.setDpi(96);
    EXPECT_EQ(heightOf(), -19);
    EXPECT_EQ(fonts.objects().size(), 2u);
}

namespace {

// GetWindowRect gives screen coordinates. MapWindowPoints with a count of 2 treats the RECT as its
// two corner POINTs and converts both into the parent's client coordinates.
RECT PlaceInParent(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// WM_GETFONT answers with the font the control currently draws with, or null if it uses the system
// font.
HFONT FontOf(HWND control) { return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)); }

// The LOGFONTA is zeroed first, so a handle GetObjectA cannot read yields a height of 0.
LONG HeightOf(HFONT font) {
    LOGFONTA lf{};
    GetObjectA(font, sizeof lf, &lf);
    return lf.lfHeight;
}

}  // namespace

// A window moved to a screen of another scale: it takes the suggested place, its controls
// their designed places at the new DPI with new fonts, and the old fonts are let go.
TEST(DisplayScale, AWindowMovedToAnotherScaleRelaysOutItsControls) {
    // The design is loaded at 96 DPI, where the title edit's font is its designed -14.
    HWND window = rt::LoadWindow(AddMemoWindowDesign, {});
    ASSERT_TRUE(window);
    HWND title = rt::FindControl(window, "编辑框1");
    HWND button = rt::FindControl(window, "按钮1");
    const HFONT designedFont = FontOf(title);
    EXPECT_EQ(HeightOf(designedFont), -14);

    // Expected places follow the rounding rule. At 144 the title's designed 77, 68, 283 × 24
    // become 115.5 → 116, 102, 424.5 → 425 × 36. The button's -12 becomes -18. The window takes
    // the 566 × 422 it is handed.
    struct Step { int dpi; RECT suggested; RECT titlePlace; LONG titleFont, buttonFont; };
    const Step steps[] = {
        {144, {40, 30, 40 + 566, 30 + 422}, {116, 102, 116 + 425, 102 + 36}, -21, -18},
        {96, {50, 60, 50 + 377, 60 + 281}, {77, 68, 77 + 283, 68 + 24}, -14, -12},
    };
    HFONT previous = designedFont;
    for (const Step& s : steps) {
        RECT suggested = s.suggested;
        // WM_DPICHANGED carries the new DPI in both words of wParam and a pointer to the suggested
        // screen rectangle in lParam. SendMessageA returns only after the window has handled it,
        // so the checks below see the finished relayout.
        SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(s.dpi, s.dpi), reinterpret_cast<LPARAM>(&suggested));
        RECT r{};
        GetWindowRect(window, &r);
        EXPECT_TRUE(EqualRect(&r, &s.suggested)) << s.dpi << ": " << r.left << "," << r.top << " " << r.right << "," << r.bottom;
        const RECT place = PlaceInParent(title);
        EXPECT_TRUE(EqualRect(&place, &s.titlePlace))
            << s.dpi << ": " << place.left << "," << place.top << " " << place.right << "," << place.bottom;
        EXPECT_EQ(HeightOf(FontOf(title)), s.titleFont) << s.dpi;
        EXPECT_EQ(HeightOf(FontOf(button)), s.buttonFont) << s.dpi;
        // GetObjectType returns 0 once a handle no longer names a GDI object. The second step
        // checks the 144-DPI font is deleted on the way back to 96, not kept alongside a new
        // 96-DPI font.
        EXPECT_EQ(GetObjectType(previous), 0u) << "the font made for the old scale is let go, at " << s.dpi;
        previous = FontOf(title);
    }
    // After the window is destroyed, the last font it used must be gone too.
    DestroyWindow(window);
    EXPECT_EQ(GetObjectType(previous), 0u) << "the window's fonts go with it";
}
