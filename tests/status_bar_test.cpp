// The status bar: where the bar and its panels lie (plain tables), and on real windows
// what a panel change puts on the screen, the colours and halo of the texts, and the
// answers of the operations for windows and panels that are not there.
#include <gtest/gtest.h>

#include "gdiplus/bitmap.h"
#include "gdiplus/brush.h"
#include "gdiplus/encoder.h"
#include "gdiplus/graphics.h"
#include "skin/engine/argb.h"
#include "skin/engine/status_bar.h"
#include "skin/engine/window_queries.h"
#include "tests/support/control_host.h"
#include "tests/support/dc_pixels.h"

using namespace skin;

namespace {

// Builds panels that carry only a width, with empty text and the other fields left empty or 0.
std::vector<StatusPanel> panelsOf(std::initializer_list<int> widths) {
    std::vector<StatusPanel> panels;
    for (int width : widths) panels.push_back(StatusPanel{width, "", {}, 0});
    return panels;
}

TEST(StatusBarLayout, PanelRectanglesFollowTheClientWidth) {
    struct Case {
        std::initializer_list<int> widths;
        int clientWidth;
        std::vector<int> lefts, widthsOut;
    } cases[] = {
        {{100, -1, 80}, 500, {3, 103, 497}, {100, 394, 80}},  // the last lies beyond the bar
        {{100, -1, 80}, 600, {3, 103, 597}, {100, 494, 80}},
        {{-1}, 500, {3}, {494}},                       // the bar without a panel list
        {{300, -1, 50}, 200, {3, 303, 303}, {300, 0, 50}},  // nothing left: never less than 0
    };
    for (const Case& c : cases) {
        // Arguments are the client width, the client height 300, a bar height of 20 and a border
        // of 3: y = 300 - 3 - 20 - 1 and the width loses 3 on each side.
        const gdip::Rect area = statusBarArea(c.clientWidth, 300, 20, 3);
        EXPECT_EQ(area.x, 3);
        EXPECT_EQ(area.y, 300 - 3 - 20 - 1);
        EXPECT_EQ(area.width, c.clientWidth - 6);
        EXPECT_EQ(area.height, 20);
        const std::vector<gdip::Rect> rects = statusPanelRects(panelsOf(c.widths), area);
        ASSERT_EQ(rects.size(), c.lefts.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].x, c.lefts[i]) << c.clientWidth << " panel " << i;
            EXPECT_EQ(rects[i].width, c.widthsOut[i]) << c.clientWidth << " panel " << i;
            EXPECT_EQ(rects[i].y, area.y);
            EXPECT_EQ(rects[i].height, 20);
        }
    }
}

TEST(StatusBarLayout, HeightBorderGapAndPanelWidthsScaleWithTheDpi) {
    const struct {
        int dpi;
        gdip::Rect area;
        std::vector<int> lefts, widths;
    } cases[] = {
        // A bar 22 high with panels 100, -1 and 80 wide in a 750 x 450 client area.
        {96, {3, 450 - 3 - 22 - 1, 744, 22}, {3, 103, 747}, {100, 644, 80}},
        {120, {4, 450 - 4 - 28 - 1, 742, 28}, {4, 129, 746}, {125, 617, 100}},
        {144, {5, 450 - 5 - 33 - 2, 740, 33}, {5, 155, 745}, {150, 590, 120}},
        {192, {6, 450 - 6 - 44 - 2, 738, 44}, {6, 206, 744}, {200, 538, 160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        const gdip::Rect area = statusBarArea(750, 450, 22, 3, c.dpi);
        EXPECT_EQ(area.x, c.area.x);
        EXPECT_EQ(area.y, c.area.y);
        EXPECT_EQ(area.width, c.area.width);
        EXPECT_EQ(area.height, c.area.height);
        const std::vector<gdip::Rect> rects = statusPanelRects(panelsOf({100, -1, 80}), area, c.dpi);
        ASSERT_EQ(rects.size(), 3u);
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].x, c.lefts[i]) << "panel " << i;
            EXPECT_EQ(rects[i].width, c.widths[i]) << "panel " << i;
            EXPECT_EQ(rects[i].height, c.area.height);
        }
    }
}

// A w x h PNG of one colour.
gdip::Bytes solidPicture(int w, int h, COLORREF color) {
    gdip::Bitmap bitmap;
    EXPECT_TRUE(bitmap.create(w, h));
    {
        gdip::Graphics graphics;
        gdip::SolidBrush brush;
        EXPECT_TRUE(graphics.create(bitmap) && brush.create(toArgb(color)));
        graphics.fillRectangle(brush, 0, 0, static_cast<float>(w), static_cast<float>(h));
    }
    return bitmap.saveToBytes(gdip::pngFormat);
}

// True only when all three channels are above 200, so pale grey counts as white but any colour
// with a weak channel does not.
bool whiteish(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200; }

// A 500 x 300 skinned window on a black back colour with a bar of three panels.
class StatusBarWindow : public ::testing::Test {
protected:
    controltest::Host host{500, 300};

    void SetUp() override {
        // On a black back colour the inverse text colour is white, which whiteish detects.
        host.engine.settings.backColor = 0;
        SkinWindowArgs args;
        args.statusBarHeight = 22;
        // Panels 100 wide, filling the rest and 80 wide, the same widths as in the layout table.
        args.statusPanels = std::vector<StatusPanel>{{100, "第一格", {}, 0}, {-1, "中间", {}, 0}, {80, "末格", {}, 0}};
        host.engine.skinWindow(host.window, args);
        // Topmost and uncovered: the tests read the screen.
        SetWindowPos(host.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        RedrawWindow(host.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    SkinWindowRecord& record() { return host.record(); }
    Capture backBuffer() {
        const SIZE size = clientSize(host.window);
        return CopyPixels(record().backBufferDC, 0, 0, size.cx, size.cy);
    }
    // The pixels of the back buffer inside panel i.
    std::vector<COLORREF> panelPixels(int i) {
        // Panels are numbered from 1; the rectangle is clipped to the bar because the last panel
        // can lie beyond it.
        const gdip::Rect r = visiblePart(record().statusPanelRects[i - 1], record().statusBarArea);
        const Capture p = CopyPixels(record().backBufferDC, r.x, r.y, r.width, r.height);
        return p.pixels;
    }
    // The height of the white text in panel 1, from its top row to its bottom row.
    int textHeightInPanel() {
        const gdip::Rect r = visiblePart(record().statusPanelRects[0], record().statusBarArea);
        const Capture p = CopyPixels(record().backBufferDC, r.x, r.y, r.width, r.height);
        // With no white pixel, top stays at the height and bottom at -1, so the result is -height,
        // never positive.
        int top = p.height, bottom = -1;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (whiteish(p.at(x, y))) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    }
};

TEST_F(StatusBarWindow, SkinningSetsTheBarUpAndASizeLaysItOutAgain) {
    ASSERT_EQ(record().statusPanelRects.size(), 3u);
    EXPECT_EQ(record().statusBarArea.y, 300 - 3 - 22 - 1);
    // 494 - 100: the -1 panel is resolved in the rectangles while the panel keeps its stored -1.
    EXPECT_EQ(record().statusPanelRects[1].width, 394);
    EXPECT_EQ(record().statusPanels[1].width, -1);
    EXPECT_EQ(record().statusFontName, "宋体");
    // Resizing re-lays the bar: 594 = 600 - 6, and the last panel starts at 3 + 100 + 494 = 597.
    SetWindowPos(host.window, nullptr, 0, 0, 600, 340, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(record().statusBarArea.y, 340 - 3 - 22 - 1);
    EXPECT_EQ(record().statusBarArea.width, 594);
    EXPECT_EQ(record().statusPanelRects[1].width, 494);
    EXPECT_EQ(record().statusPanelRects[2].x, 597);
}

TEST_F(StatusBarWindow, AChangedPanelChangesOnlyItsOwnPixelsOnTheScreen) {
    const Capture before = ClientPixels(host.window);
    const Capture bufferBefore = backBuffer();
    // Panels are numbered from 1 here, so panel 2 is statusPanelRects[1]; 1 means success.
    ASSERT_EQ(host.engine.setStatusPanel(host.window, 2, "新的文字在这里"), 1);
    const Capture after = ClientPixels(host.window);
    const RECT changed = ChangedArea(before, after);
    const gdip::Rect& panel = record().statusPanelRects[1];
    EXPECT_GT(changed.right, changed.left);  // something did change
    EXPECT_GE(changed.left, panel.x);
    EXPECT_LE(changed.right, panel.x + panel.width);
    EXPECT_GE(changed.top, panel.y);
    EXPECT_LE(changed.bottom, panel.y + panel.height);
    // The back buffer changed only inside the panel as well, not only the screen.
    const RECT changedInBuffer = ChangedArea(bufferBefore, backBuffer());
    EXPECT_GE(changedInBuffer.left, panel.x);
    EXPECT_LE(changedInBuffer.right, panel.x + panel.width);
    // The screen shows what the back buffer holds there.
    EXPECT_EQ(ChangedArea(after, backBuffer()).right, 0);
}

TEST_F(StatusBarWindow, TextTooLongForItsPanelStaysInsideTheBarWhateverTheRedraws) {
    const Capture before = backBuffer();
    // 200 characters are far wider than the first panel's 100 pixels; setting them three times
    // checks that repeated redraws do not leave text outside it.
    const std::string longText(200, 'W');
    for (int i = 0; i < 3; ++i) ASSERT_EQ(host.engine.setStatusPanel(host.window, 1, longText), 1);
    const RECT changed = ChangedArea(before, backBuffer());
    const gdip::Rect& panel = record().statusPanelRects[0];
    EXPECT_GE(changed.left, panel.x);
    EXPECT_LE(changed.right, panel.x + panel.width);
    EXPECT_LE(changed.bottom, panel.y + panel.height);
}

TEST_F(StatusBarWindow, TextColourIsTheInverseOfTheBackColourOrThePanelsOwn) {
    // While the inverse colour is in use, the red given for the panel is not used and the text
    // comes out white.
    host.engine.setStatusPanel(host.window, 1, "白字白字", std::nullopt, RGB(255, 0, 0));
    std::vector<COLORREF> inverse = panelPixels(1);
    EXPECT_TRUE(std::any_of(inverse.begin(), inverse.end(), whiteish));
    EXPECT_FALSE(std::any_of(inverse.begin(), inverse.end(), controltest::reddish));

    // After this style change the second call, which gives no colour, shows red, so the panel has
    // kept the red from the first call.
    ASSERT_EQ(host.engine.setStatusBarStyle(host.window, {false}), 1);
    host.engine.setStatusPanel(host.window, 1, "红字红字");
    std::vector<COLORREF> own = panelPixels(1);
    EXPECT_TRUE(std::any_of(own.begin(), own.end(), controltest::reddish));
    EXPECT_FALSE(std::any_of(own.begin(), own.end(), whiteish));
}

TEST_F(StatusBarWindow, TheHaloSurroundsTheTextInItsColour) {
    StatusBarStyleArgs halo;
    halo.glow = true;
    halo.glowTextColor = RGB(0, 0, 0);
    halo.glowColor = RGB(255, 0, 0);
    ASSERT_EQ(host.engine.setStatusBarStyle(host.window, halo), 1);
    host.engine.setStatusPanel(host.window, 2, "光晕文字");
    std::vector<COLORREF> pixels = panelPixels(2);
    // The red halo around the black text gives many reddish pixels, and with the text set to black
    // no white appears.
    EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), controltest::reddish), 20);
    EXPECT_FALSE(std::any_of(pixels.begin(), pixels.end(), whiteish));
}

TEST_F(StatusBarWindow, APanelPictureStandsAtItsLeftEdgeBeforeTheText) {
    host.engine.setStatusPanel(host.window, 1, "图", solidPicture(16, 16, RGB(0, 255, 0)));
    const gdip::Rect& r = record().statusPanelRects[0];
    // The picture begins two pixels in from the panel's left edge at 96 DPI: 2 + 8 reaches its
    // middle column, while the first pixel inside the panel is not green.
    const COLORREF inPicture = GetPixel(record().backBufferDC, r.x + 2 + 8, r.y + r.height / 2);
    EXPECT_EQ(inPicture, RGB(0, 255, 0));
    EXPECT_NE(GetPixel(record().backBufferDC, r.x + 1, r.y + r.height / 2), RGB(0, 255, 0));
}

TEST_F(StatusBarWindow, AtTheWindowsDpiTheBarAndItsTextGrow) {
    host.engine.setStatusPanel(host.window, 1, "中文字");
    const int designedText = textHeightInPanel();

    // The DPI is set on the record directly and the bar laid out again: y = 300 - 5 - 33 - 2 and
    // the second panel starts at 5 + 150.
    record().dpi = 144;
    host.engine.layoutStatusBar(host.windowIndex());
    EXPECT_EQ(record().statusBarArea.y, 300 - 5 - 33 - 2);
    EXPECT_EQ(record().statusBarArea.height, 33);
    EXPECT_EQ(record().statusPanelRects[1].x, 5 + 150);
    // Forces the whole window to be painted again at the new scale before the text is measured a
    // second time.
    record().needsFullPaint = true;
    RedrawWindow(host.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    host.engine.setStatusPanel(host.window, 1, "中文字", solidPicture(16, 16, RGB(0, 255, 0)));
    const int scaledText = textHeightInPanel();
    // 12 pixels of font at 96 DPI, 18 at 144.
    EXPECT_GE(designedText, 9);
    // The text must grow by at least 30 %, comparing in integers to avoid rounding.
    EXPECT_GE(scaledText * 10, designedText * 13) << designedText << " then " << scaledText;
    // The 16-pixel picture is 24 pixels across, 3 in from the panel's left edge.
    const gdip::Rect& r = record().statusPanelRects[0];
    const int middle = r.y + r.height / 2;
    // At 144 the picture runs from 3 to 26 past the panel's left edge: 3 + 22 falls inside it and
    // 3 + 25 just beyond.
    EXPECT_EQ(GetPixel(record().backBufferDC, r.x + 3 + 22, middle), RGB(0, 255, 0));
    EXPECT_NE(GetPixel(record().backBufferDC, r.x + 3 + 25, middle), RGB(0, 255, 0));
}

TEST_F(StatusBarWindow, OperationsAnswerZeroForWhatIsNotThere) {
    // A child that was never skinned has no record, so each operation on it answers 0.
    HWND stranger = host.child("STATIC", 0, 10, 40, 50, 20);
    EXPECT_EQ(host.engine.setStatusPanel(stranger, 1, "文字"), 0);
    EXPECT_EQ(host.engine.setStatusPanel(nullptr, 1, "文字"), 0);
    EXPECT_EQ(host.engine.setStatusBarStyle(stranger, {}), 0);
    // Only panels 1 to 3 exist; 0, 4 and -1 are refused and the first panel's text stays as it
    // was.
    for (int panel : {0, 4, -1}) EXPECT_EQ(host.engine.setStatusPanel(host.window, panel, "文字"), 0) << panel;
    EXPECT_EQ(record().statusPanels[0].text, "第一格");

    // A style whose font cannot be made is refused whole.
    StatusBarStyleArgs bad;
    bad.glow = true;
    // A font size of 0 and then an unknown font name each make the whole style fail, so the glow,
    // size and name keep their earlier values.
    bad.fontSize = 0;
    EXPECT_EQ(host.engine.setStatusBarStyle(host.window, bad), 0);
    bad.fontSize = 14;
    bad.fontName = "没有这种字体";
    EXPECT_EQ(host.engine.setStatusBarStyle(host.window, bad), 0);
    EXPECT_FALSE(record().statusTextGlow);
    EXPECT_EQ(record().statusFontSize, 12);
    EXPECT_EQ(record().statusFontName, "宋体");
}

TEST(StatusBarWithoutList, OnePanelSpansTheBarWithEmptyText) {
    controltest::Host host{400, 300};
    SkinWindowArgs args;
    args.statusBarHeight = 20;
    // A bar height is given without any panel list.
    host.engine.skinWindow(host.window, args);
    ASSERT_EQ(host.record().statusPanels.size(), 1u);
    EXPECT_EQ(host.record().statusPanels[0].text, "");
    // The single panel spans the whole bar: from x 3, 400 - 6 = 394 wide.
    EXPECT_EQ(host.record().statusPanelRects[0].x, 3);
    EXPECT_EQ(host.record().statusPanelRects[0].width, 394);
}

}  // namespace
