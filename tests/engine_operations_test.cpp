// The small operations of the engine: the help and menu handlers behind their caption
// buttons, the caption-button strip, the back colour, control text colours, the standard
// caption pictures per window style, and children kept above the status bar.
#include <gtest/gtest.h>

#include "skin/engine/anchored_children.h"
#include "skin/engine/caption_buttons.h"
#include "tests/support/control_host.h"

using namespace skin;

namespace {

// anchoredChildPlace returns x, y, width and height in a RECT's four fields. With margins of 2 at
// the sides and 3 at the bottom, a 400 × 300 area with top 30 and a 20-high bar gives width 396
// and height 300 - 30 - 20 - 3 = 247. Negative sizes clamp to 0: top 290 gives -13, and width 3
// gives -1.
TEST(AnchoredChildren, FillTheWidthAndStopAboveTheStatusBar) {
    struct Case {
        int width, height, top, bar;
        RECT place;  // x, y, width, height
    } cases[] = {
        {400, 300, 30, 20, {2, 30, 396, 247}},
        {400, 300, 30, 0, {2, 30, 396, 267}},
        {400, 300, 290, 20, {2, 290, 396, 0}},  // no room left: nothing, not a negative height
        {3, 300, 30, 20, {2, 30, 0, 247}},
    };
    for (const Case& c : cases) {
        const RECT place = anchoredChildPlace(c.width, c.height, c.top, c.bar);
        EXPECT_EQ(place.left, c.place.left);
        EXPECT_EQ(place.top, c.place.top);
        EXPECT_EQ(place.right, c.place.right) << c.width << " x " << c.height;
        EXPECT_EQ(place.bottom, c.place.bottom) << c.width << " x " << c.height;
    }
}

// The margins around an anchored child are pixels at 96 DPI; the top and the status bar
// come in the window's own pixels.
TEST(AnchoredChildren, MarginsScaleWithTheWindowsDpi) {
    // Only the margins scale; the top and the bar are already in window pixels. At 144 the sides
    // become 3 and the bottom 4.5 → 5, so the height is 510 - 45 - 30 - 5 = 430. At 192 they
    // become 4 and 6, giving 592 and 429.
    const struct { int dpi; RECT place; } cases[] = {
        {96, {2, 45, 596, 432}},
        {144, {3, 45, 594, 430}},
        {192, {4, 45, 592, 429}},
    };
    for (const auto& c : cases) {
        const RECT place = anchoredChildPlace(600, 510, 45, 30, c.dpi);
        EXPECT_EQ(place.left, c.place.left) << c.dpi;
        EXPECT_EQ(place.top, c.place.top) << c.dpi;
        EXPECT_EQ(place.right, c.place.right) << c.dpi;
        EXPECT_EQ(place.bottom, c.place.bottom) << c.dpi;
    }
}

// The status bar's height is given as designed at 96 DPI: at 144 a 20-pixel bar is drawn
// 30 high, and the child must stop above it, not reach into it.
TEST(AnchoredChildren, ASizedWindowMovesThemAndSkipsEmptyEntries) {
    // At 144 the 20-pixel bar becomes 30 and the margins become 3 and 5, so the height is 400 - 30
    // - 30 - 5 = 335.
    const struct { int dpi, left, width, height; } cases[] = {
        {96, 2, 496, 400 - 30 - 20 - 3},
        {144, 3, 494, 400 - 30 - 30 - 5},
    };
    for (const auto& c : cases) {
        controltest::Host host{400, 300};
        SkinWindowArgs args;
        args.statusBarHeight = 20;
        host.engine.skinWindow(host.window, args);
        // The DPI is set before the resize so the size handling below reads it.
        host.record().dpi = c.dpi;
        HWND pane = host.child("STATIC", 0, 50, 50, 10, 10);
        // The first entry is default-constructed with no window; the resize must pass over it and
        // still place the pane at its top of 30.
        host.record().anchoredChildren = {AnchoredChild{}, AnchoredChild{pane, 30}};
        // SWP_NOMOVE and SWP_NOZORDER leave only the size to change, and that size change is what
        // moves the anchored children.
        SetWindowPos(host.window, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
        RECT box{};
        GetWindowRect(pane, &box);
        // The pane's screen rectangle is converted to the host window's client coordinates for
        // comparison.
        MapWindowPoints(nullptr, host.window, reinterpret_cast<POINT*>(&box), 2);
        EXPECT_EQ(box.left, c.left) << c.dpi;
        EXPECT_EQ(box.top, 30) << c.dpi;
        EXPECT_EQ(box.right - box.left, c.width) << c.dpi;
        EXPECT_EQ(box.bottom - box.top, c.height) << c.dpi;
    }
}

TEST(CaptionHandlers, HelpAndMenuButtonsRunTheirHandlers) {
    controltest::Host host;
    SkinWindowArgs args;
    args.showHelpButton = true;
    args.showMenuButton = true;
    host.engine.skinWindow(host.window, args);
    int help = 0, menu = 0;
    host.engine.setHelpHandler(host.window, [&] { ++help; });
    host.engine.setMenuHandler(host.window, [&] { ++menu; });
    const SkinWindowRecord& record = host.record();
    ASSERT_EQ(record.captionButtons[0].kind, HelpButton);
    ASSERT_EQ(record.captionButtons[1].kind, MainMenuButton);
    // Takes a 1-based button number and presses and releases the left button at the centre of that
    // button's float bounds, truncated to whole pixels.
    auto click = [&](int i) {
        const gdip::RectF& b = host.record().captionButtons[i - 1].bounds;
        const LPARAM at = MAKELPARAM(static_cast<int>(b.x + b.width / 2), static_cast<int>(b.y + b.height / 2));
        SendMessageA(host.window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(host.window, WM_LBUTTONUP, 0, at);
    };
    click(1);
    EXPECT_EQ(help, 1);
    EXPECT_EQ(menu, 0);
    click(2);
    EXPECT_EQ(help, 1);
    EXPECT_EQ(menu, 1);
    // A window without a record keeps nobody's handler.
    HWND other = host.child("STATIC", 0, 0, 0, 10, 10);
    // other has no skin record, so this call must not replace the host's help handler: the next
    // click counts to 2, not 100.
    host.engine.setHelpHandler(other, [&] { help = 100; });
    click(1);
    EXPECT_EQ(help, 2);
}

TEST(EngineAccessors, StripAndBackColourComeFromTheEngine) {
    controltest::Host host;
    // Set before skinning; getBackColor returns it as given.
    host.engine.settings.backColor = RGB(12, 34, 56);
    host.engine.skinWindow(host.window);
    EXPECT_EQ(host.engine.getBackColor(), RGB(12, 34, 56));
    const SkinWindowRecord& record = host.record();
    const RECT strip = host.engine.getCaptionButtonStrip(host.window);
    // The strip is the record's x, y, width and height turned into left, top, right and bottom.
    EXPECT_EQ(strip.left, record.buttonStripX);
    EXPECT_EQ(strip.top, record.buttonStripY);
    EXPECT_EQ(strip.right, record.buttonStripX + record.buttonStripWidth);
    EXPECT_EQ(strip.bottom, record.buttonStripY + record.buttonStripHeight);
    EXPECT_GT(strip.right, strip.left);
}

TEST(ControlTextColor, AComboBoxTakesItOnItsEditAndADropDownListNowhere) {
    controltest::Host host;
    HWND edit = host.child("Edit", 0, 10, 40, 100, 24);
    HWND combo = host.child("ComboBox", CBS_DROPDOWN, 10, 80, 120, 200);
    HWND list = host.child("ComboBox", CBS_DROPDOWNLIST, 10, 120, 120, 200);
    // A null window is passed too, and the call must simply return.
    host.engine.setControlTextColor(edit, RGB(1, 2, 3));
    host.engine.setControlTextColor(combo, RGB(4, 5, 6));
    host.engine.setControlTextColor(list, RGB(7, 8, 9));
    host.engine.setControlTextColor(nullptr, RGB(7, 8, 9));
    // The colour is stored as the property's handle value, so a missing property reads as 0.
    auto colorOn = [](HWND w) { return reinterpret_cast<UINT_PTR>(GetPropA(w, prop::textColor)); };
    EXPECT_EQ(colorOn(edit), RGB(1, 2, 3));
    // A CBS_DROPDOWN combo box carries its colour on its child Edit, not on itself. A
    // CBS_DROPDOWNLIST has no such child and stores it nowhere.
    HWND comboEdit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    ASSERT_TRUE(comboEdit);
    EXPECT_EQ(colorOn(comboEdit), RGB(4, 5, 6));
    EXPECT_EQ(colorOn(combo), 0u);
    EXPECT_EQ(colorOn(list), 0u);
    EXPECT_EQ(GetPropA(list, prop::textColor), nullptr);
}

// Which caption button gets which picture, per window style.
TEST(CaptionButtonImages, EachStandardButtonGetsItsOwnPicture) {
    // One-byte pictures, each different, so every button's picture can be told apart.
    const gdip::Bytes minimize{1}, maximize{2}, restore{3}, close{4};
    struct Case {
        DWORD style;
        // second holds the restore picture for the maximise button; an empty entry means that
        // button is not checked for one.
        std::vector<gdip::Bytes> images, second;  // per button, left to right
    } cases[] = {
        {WS_MINIMIZEBOX | WS_MAXIMIZEBOX, {minimize, maximize, close}, {{}, restore, {}}},
        {WS_MINIMIZEBOX, {minimize, close}, {{}, {}}},
        {WS_MAXIMIZEBOX, {maximize, close}, {restore, {}}},
        {0, {close}, {{}}},
    };
    for (const Case& c : cases) {
        controltest::Host host;
        SetWindowLongPtrA(host.window, GWL_STYLE, GetWindowLongPtrA(host.window, GWL_STYLE) | c.style);
        SkinWindowArgs args;
        args.showHelpButton = true;  // never takes a standard picture
        host.engine.skinWindow(host.window, args);
        const gdip::Bytes helpImage = host.record().captionButtons[0].image;
        // The four pictures go in order minimise, maximise, restore, close. The help button stays
        // at position 0, so the standard buttons start at position 1. A skinned window returns 1.
        ASSERT_EQ(host.engine.setCaptionButtonImages(host.window, {minimize, maximize, restore, close}), 1);
        const std::vector<CaptionButton>& buttons = host.record().captionButtons;
        ASSERT_EQ(buttons.size(), c.images.size() + 1) << c.style;
        EXPECT_EQ(buttons[0].image, helpImage);
        for (size_t i = 0; i < c.images.size(); ++i) {
            EXPECT_EQ(buttons[i + 1].image, c.images[i]) << c.style << " button " << i + 2;
            if (!c.second[i].empty()) {
                EXPECT_EQ(buttons[i + 1].secondImage, c.second[i]) << c.style;
            }
        }
    }
}

TEST(CaptionButtonImages, OnlyTheGivenPicturesChangeAndEveryButtonIsRedrawn) {
    controltest::Host host;
    SetWindowLongPtrA(host.window, GWL_STYLE, GetWindowLongPtrA(host.window, GWL_STYLE) | WS_MINIMIZEBOX);
    host.skin();
    const std::vector<CaptionButton> before = host.record().captionButtons;
    // The minimise button's area in the back buffer, overwritten to see it redrawn.
    const gdip::RectF& b = before[0].bounds;
    const int x = static_cast<int>(b.x) + 5, y = static_cast<int>(b.y) + 5;
    SetPixel(host.record().backBufferDC, x, y, RGB(1, 2, 3));
    CaptionImagesArgs onlyClose;
    onlyClose.close = before[0].image;  // the minimise glyph on close, to tell it apart
    // Only close is given. Minimise keeps its picture, close takes minimise's, and the pixel
    // written into the back buffer is overwritten, which shows the unchanged button was redrawn
    // too.
    ASSERT_EQ(host.engine.setCaptionButtonImages(host.window, onlyClose), 1);
    EXPECT_EQ(host.record().captionButtons[0].image, before[0].image);
    EXPECT_EQ(host.record().captionButtons[1].image, before[0].image);
    EXPECT_NE(before[1].image, before[0].image);
    EXPECT_NE(GetPixel(host.record().backBufferDC, x, y), RGB(1, 2, 3));

    HWND stranger = host.child("STATIC", 0, 0, 0, 10, 10);
    // A window without a skin record returns 0.
    EXPECT_EQ(host.engine.setCaptionButtonImages(stranger, onlyClose), 0);
}

}  // namespace
