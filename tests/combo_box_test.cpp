// Skinned combo boxes in a real skinned window: which combo boxes and edits the
// installer takes, the selected item shown at once, the painted box read back in pixels
// (outline, drop-down button of each style, hover and focus in the accent colour, the
// child edit punched out with its own text), and nothing left behind at the end.
#include <gtest/gtest.h>

#include <algorithm>

#include "skin/controls/combo_box.h"
#include "skin/controls/control_installers.h"
#include "tests/support/skinned_controls_host.h"

using namespace skin;
using namespace controls_test;

namespace {

// Every combo box made here holds the same three items, so selection tests can pick item 0 or 1.
class ComboBoxes : public SkinnedHost {
protected:
    // A drop-down style's 200 height includes its list, so the tests read the closed height back
    // with GetWindowRect instead of using this value.
    HWND combo(DWORD style, int y) {
        HWND box = child("ComboBox", style | WS_VSCROLL, 10, y, 160, 200);
        for (const char* item : {"每天", "每周", "每月"}) SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return box;
    }
};

// At 96 DPI the button is inset 2 from the top, right and bottom, giving 160 - 2 = 158 and 24 - 2
// = 22. It is 17 wide for a drop-down list and 18 for a drop-down.
TEST(ComboGeometry, DropDownButtonWidthFollowsTheStyle) {
    struct Case {
        LONG style;
        RECT button;
    } cases[] = {
        {CBS_DROPDOWNLIST, {141, 2, 158, 22}},
        {CBS_DROPDOWN, {140, 2, 158, 22}},
    };
    for (const Case& c : cases) {
        // Called without a DPI, the results equal the 96 DPI rows of the next test.
        const RECT button = comboButtonRect(160, 24, c.style);
        EXPECT_EQ(button.left, c.button.left);
        EXPECT_EQ(button.top, c.button.top);
        EXPECT_EQ(button.right, c.button.right);
        EXPECT_EQ(button.bottom, c.button.bottom);
    }
}

// The widths and the inset scale with the DPI: at 144, 17 becomes 26 (211 to 237) and 18 becomes
// 27 (210 to 237), with an inset of 3. At 192 they become 34 and 36 with an inset of 4.
TEST(ComboGeometry, DropDownButtonIsScaledToTheDpi) {
    struct Case {
        int dpi, width, height;
        LONG style;
        RECT button;
    } cases[] = {
        {96, 160, 24, CBS_DROPDOWNLIST, {141, 2, 158, 22}},
        {144, 240, 36, CBS_DROPDOWNLIST, {211, 3, 237, 33}},  // 17 and 2 become 26 and 3
        {144, 240, 36, CBS_DROPDOWN, {210, 3, 237, 33}},
        {192, 320, 48, CBS_DROPDOWNLIST, {282, 4, 316, 44}},
        {192, 320, 48, CBS_DROPDOWN, {280, 4, 316, 44}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, style " << c.style);
        const RECT button = comboButtonRect(c.width, c.height, c.style, c.dpi);
        EXPECT_EQ(button.left, c.button.left);
        EXPECT_EQ(button.top, c.button.top);
        EXPECT_EQ(button.right, c.button.right);
        EXPECT_EQ(button.bottom, c.button.bottom);
    }
}

TEST_F(ComboBoxes, InstallerTakesComboBoxesOnceWithTheirEditWhenTransparent) {
    engine.settings.transparentControls = true;
    HWND list = combo(CBS_DROPDOWNLIST, 20);
    HWND drop = combo(CBS_DROPDOWN, 60);
    SendMessageA(list, CB_SETCURSEL, 1, 0);
    // Both combo boxes share their class procedure, so this one value read before skinning stands
    // for both entries' previous procedure.
    const LONG_PTR ownProcedure = GetWindowLongPtrA(list, GWLP_WNDPROC);
    skin();

    ASSERT_EQ(record().combos.size(), 2u);
    const HWND boxes[] = {list, drop};
    for (int i = 0; i < 2; ++i) {
        const ComboEntry& entry = record().combos[i];
        EXPECT_EQ(entry.hwnd, boxes[i]);
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(entry.previousProc), ownProcedure);
        EXPECT_NE(GetWindowLongPtrA(boxes[i], GWLP_WNDPROC), ownProcedure);
        // Indices are one-based in creation order. The owner index ties each combo box to the
        // skinned window's record.
        EXPECT_EQ(intProperty(boxes[i], prop::index), i + 1);
        EXPECT_EQ(intProperty(boxes[i], prop::ownerIndex), windowIndex);
        EXPECT_EQ(GetPropA(boxes[i], prop::previousProc), reinterpret_cast<HANDLE>(entry.previousProc));
    }
    // Item 1 was selected before skinning, and the window text shows it right after the installer
    // runs.
    char text[32] = "";
    GetWindowTextA(list, text, sizeof text);
    EXPECT_STREQ(text, "每周") << "the selection shows from the start";

    HWND edit = FindWindowExA(drop, nullptr, "Edit", nullptr);
    ASSERT_EQ(record().edits.size(), 1u) << "the drop-down's edit is skinned as an edit";
    EXPECT_EQ(record().edits[0].hwnd, edit);

    // A second run of the installer adds no combo or edit entries for controls already taken.
    InstallEditsAndComboBoxes(engine, windowIndex, window);
    EXPECT_EQ(record().combos.size(), 2u);
    EXPECT_EQ(record().edits.size(), 1u);
}

// Without transparent controls, the drop-down's own edit gets no edit entry. With control skinning
// off, a combo box created later gets neither an entry nor any property.
TEST_F(ComboBoxes, OpaqueControlsLeaveTheComboEditAndSkinningOffLeavesAll) {
    combo(CBS_DROPDOWN, 60);
    skin();
    EXPECT_EQ(record().combos.size(), 1u);
    EXPECT_TRUE(record().edits.empty());

    engine.settings.controlSkinning = false;
    HWND later = combo(CBS_DROPDOWN, 100);
    InstallEditsAndComboBoxes(engine, windowIndex, window);
    EXPECT_EQ(record().combos.size(), 1u);
    EXPECT_TRUE(skinPropertiesOn(later).empty());
}

// At 96 DPI, x 141 is the button's left edge from the geometry test, and row 0 is the top of the
// outline.
TEST_F(ComboBoxes, OutlineAndButtonTurnToTheAccentOnHoverAndFocus) {
    HWND list = combo(CBS_DROPDOWNLIST, 20);
    skin();
    RECT area;
    GetWindowRect(list, &area);
    const int h = area.bottom - area.top;
    PaintComboBox(engine, windowIndex, 1, false, false);
    EXPECT_TRUE(grey(windowPixel(list, 40, 0))) << "a dark outline";
    EXPECT_TRUE(grey(windowPixel(list, 141, h / 2))) << "the button's own outline";

    SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(accentLike(windowPixel(list, 40, 0)));
    EXPECT_TRUE(accentLike(windowPixel(list, 141, h / 2)));
    EXPECT_EQ(record().hotControlKind, 3);
    SendMessageA(list, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(grey(windowPixel(list, 40, 0)));

    // Focus recolours only the outline, and the entry's focused flag follows focus both ways
    // without a pump.
    SetFocus(list);
    EXPECT_TRUE(record().combos[0].focused);
    EXPECT_TRUE(accentLike(windowPixel(list, 40, 0))) << "focus shows at once";
    EXPECT_TRUE(grey(windowPixel(list, 141, h / 2))) << "focus leaves the button";
    SetFocus(window);
    EXPECT_FALSE(record().combos[0].focused);
}

// RDW_UPDATENOW makes the system repaint synchronously. The hot outline must survive that repaint
// and is dropped only by WM_MOUSELEAVE.
TEST_F(ComboBoxes, HotLookOutlivesTheSystemsPaintsUntilTheMouseLeaves) {
    HWND list = combo(CBS_DROPDOWNLIST, 20);
    skin();
    SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(accentLike(windowPixel(list, 40, 0)));
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_TRUE(accentLike(windowPixel(list, 40, 0))) << "a repaint keeps the hot outline";
    SendMessageA(list, WM_MOUSELEAVE, 0, 0);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_TRUE(grey(windowPixel(list, 40, 0))) << "after leaving, paints are plain";
}

// A pixel counts as dark when its red channel is under 100, and rows 3 to h - 3 keep the outline
// out of both counts. Capping the arrow count at 20 fails a button that is dark throughout.
TEST_F(ComboBoxes, DropDownListTextIsDrawnAndTheArrowSitsInTheButton) {
    HWND list = combo(CBS_DROPDOWNLIST, 20);
    SendMessageA(list, CB_SETCURSEL, 0, 0);
    skin();
    RECT area;
    GetWindowRect(list, &area);
    const int h = area.bottom - area.top;
    PaintComboBox(engine, windowIndex, 1, false);
    int dark = 0;
    for (int x = 2; x < 40; ++x)
        for (int y = 3; y < h - 3; ++y) dark += GetRValue(windowPixel(list, x, y)) < 100;
    EXPECT_GT(dark, 10) << "the selected text in black";
    int arrow = 0;
    for (int x = 142; x < 157; ++x)
        for (int y = 3; y < h - 3; ++y) arrow += GetRValue(windowPixel(list, x, y)) < 100;
    EXPECT_GE(arrow, 6) << "the arrow's near-black rows in the button";
    EXPECT_LE(arrow, 20);
}

// At 144 DPI the arrow is drawn 11 x 6 (7 x 4 scaled) in the scaled button, and the
// outline is two pixels wide.
TEST_F(ComboBoxes, AtOneAndAHalfTheArrowAndTheOutlineAreScaled) {
    HWND list = combo(CBS_DROPDOWNLIST, 20);
    skin();
    record().dpi = 144;
    RECT area;
    GetWindowRect(list, &area);
    const int w = area.right - area.left, h = area.bottom - area.top;
    PaintComboBox(engine, windowIndex, 1, false, false);

    const RECT button = comboButtonRect(w, h, CBS_DROPDOWNLIST, 144);
    // The rectangle starts inverted, so the first dark pixel sets all four edges. With no dark
    // pixel, the width comes out negative and the checks below fail.
    RECT dark{w, h, 0, 0};
    for (int x = button.left; x < button.right; ++x)
        for (int y = button.top; y < button.bottom; ++y) {
            if (GetRValue(windowPixel(list, x, y)) >= 100) continue;
            dark = {std::min<LONG>(dark.left, x), std::min<LONG>(dark.top, y), std::max<LONG>(dark.right, x + 1),
                    std::max<LONG>(dark.bottom, y + 1)};
        }
    // Its soft stretched edges may fall under the threshold; a 7 x 4 arrow was not scaled.
    EXPECT_GE(dark.right - dark.left, 9) << "the arrow's width";
    EXPECT_LE(dark.right - dark.left, 12);
    EXPECT_GE(dark.bottom - dark.top, 5) << "the arrow's height";
    EXPECT_LE(dark.bottom - dark.top, 7);
    EXPECT_NEAR((dark.left + dark.right) / 2, (button.left + button.right) / 2, 1) << "centred in the button";

    // Row 1 is still outline at 144 DPI, so the outline is two pixels deep.
    EXPECT_TRUE(grey(windowPixel(list, 40, 1)));
    EXPECT_LT(GetRValue(windowPixel(list, 40, 1)), 230) << "the outline's second row";
}

// The edit's text is counted along its middle row in its own DC. After the combo box paints, the
// same row is counted in the combo box's window coordinates using ChildRectInParent.
TEST_F(ComboBoxes, ChildEditIsPunchedOutAndKeepsItsText) {
    HWND drop = combo(CBS_DROPDOWN, 20);
    skin();
    HWND edit = FindWindowExA(drop, nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, "MMMMMMMM");
    UpdateWindow(edit);
    const RECT inEdit = ChildRectInParent(engine, edit);
    RECT client;
    GetClientRect(edit, &client);
    int textBefore = 0;
    HDC dc = GetDC(edit);
    for (int x = 0; x < client.right; ++x) textBefore += GetRValue(GetPixel(dc, x, client.bottom / 2)) < 100;
    ReleaseDC(edit, dc);
    ASSERT_GT(textBefore, 0);

    PaintComboBox(engine, windowIndex, 1, true);
    int textAfter = 0, key = 0;
    for (int x = inEdit.left; x < inEdit.right; ++x) {
        const COLORREF c = windowPixel(drop, x, (inEdit.top + inEdit.bottom) / 2);
        textAfter += GetRValue(c) < 100;
        // Magenta is the key colour punched through for the edit. Any pixel of it left on screen
        // counts as a failure.
        key += c == RGB(255, 0, 255);
    }
    EXPECT_EQ(key, 0) << "the key colour never reaches the screen";
    EXPECT_EQ(textAfter, textBefore) << "the edit's text is left as the edit drew it";
    EXPECT_TRUE(accentLike(windowPixel(drop, 2, 0))) << "around it the box is painted";
}

// A simple combo box has no drop-down button, so x 150 near the right must not take the accent
// there.
TEST_F(ComboBoxes, SimpleComboBoxHasNoButton) {
    HWND simple = child("ComboBox", CBS_SIMPLE, 10, 20, 160, 120);
    skin();
    PaintComboBox(engine, windowIndex, 1, true);
    EXPECT_TRUE(accentLike(windowPixel(simple, 40, 0)));
    EXPECT_FALSE(accentLike(windowPixel(simple, 150, 10))) << "no drop-down button";
}

// A GetObjectType result of 0 shows the edit's colour brush was deleted when its combo box was
// destroyed.
TEST_F(ComboBoxes, DestroyedComboLeavesNoPropertyOrBrush) {
    engine.settings.transparentControls = true;
    HWND drop = combo(CBS_DROPDOWN, 20);
    HWND list = combo(CBS_DROPDOWNLIST, 60);
    skin();
    HWND edit = FindWindowExA(drop, nullptr, "Edit", nullptr);
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    const HGDIOBJ brush = GetPropA(edit, prop::colorBrush);
    ASSERT_NE(brush, nullptr) << "the combo box answers its edit's colour message";
    DestroyWindow(drop);
    EXPECT_EQ(GetObjectType(brush), 0u);
    ASSERT_EQ(record().edits.size(), 1u);
    EXPECT_EQ(record().edits[0].hwnd, nullptr) << "the combo's edit went with it";
    ASSERT_EQ(record().combos.size(), 2u);
    // Entries are kept with a null handle rather than removed, so the surviving combo box keeps
    // index 2.
    EXPECT_EQ(record().combos[0].hwnd, nullptr);
    EXPECT_EQ(record().combos[1].hwnd, list);
    EXPECT_EQ(intProperty(list, prop::index), 2);
}

}  // namespace
