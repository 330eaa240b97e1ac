// Skinned edit boxes in a real skinned window: which edits the installer takes, what it
// records and sets on them, their frame read back in pixels (plain, focused, under the
// mouse), the window picture behind a transparent edit, clean backgrounds after typing,
// selecting and scrolling, and nothing left behind when an edit is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/controls/control_installers.h"
#include "skin/controls/edit_box.h"
#include "skin/controls/frame_ring.h"
#include "tests/support/skinned_controls_host.h"

using namespace skin;
using namespace controls_test;

namespace {

// Looks up the system Edit class procedure. An edit nobody has subclassed should have this
// recorded as its previous procedure.
WNDPROC editClassProcedure() {
    WNDCLASSA wc{};
    GetClassInfoA(nullptr, "Edit", &wc);
    return wc.lpfnWndProc;
}

// The skin properties and the brush still alive when the edit's own procedure sees its
// end.
std::vector<std::string> propertiesAtEnd;
// Set by the destroy test before skinning. The skin's own procedure then sits above
// watchingProcedure, which forwards everything to this saved procedure.
WNDPROC editOwnProcedure = nullptr;
// Snapshots the skin properties when WM_NCDESTROY, the last message a window receives, reaches
// this procedure. It sits below the skin's procedure, so the snapshot shows what is still attached
// once the skin has passed the message down.
LRESULT CALLBACK watchingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) propertiesAtEnd = skinPropertiesOn(hwnd);
    return CallWindowProcA(editOwnProcedure, hwnd, message, wParam, lParam);
}

class EditBoxes : public SkinnedHost {};

// The ring that edits and list-likes paint.
TEST(FrameRingGeometry, InnerRectangleHoldsClientAndScrollBarsCentred) {
    // The inner rectangle is the window minus a ring of half the leftover size, rounded down. The
    // leftover is the window size minus the client size, minus the 17-pixel bar on each axis that
    // has one. For a window 120 wide with a client 99 wide and WS_VSCROLL, 120 - 99 - 17 = 4, so
    // the ring is 2. For a window 101 wide with a client 96 wide, 5 / 2 rounds down to 2.
    struct Case {
        SIZE window, client;
        LONG style;
        RECT inner;
    } cases[] = {
        {{100, 24}, {100, 24}, 0, {0, 0, 100, 24}},                          // no border: nothing around it
        {{100, 24}, {96, 20}, 0, {2, 2, 98, 22}},                            // client edge
        {{120, 80}, {99, 59}, WS_VSCROLL | WS_HSCROLL, {2, 2, 118, 78}},     // both bars and the size box
        {{120, 80}, {99, 76}, WS_VSCROLL, {2, 2, 118, 78}},                  // vertical bar only
        {{101, 25}, {96, 20}, 0, {2, 2, 98, 22}},                            // odd ring: rounded down
        {{100, 80}, {96, 76}, 0, {2, 2, 98, 78}},                            // a list's client edge
        {{100, 80}, {79, 59}, WS_HSCROLL | WS_VSCROLL, {2, 2, 98, 78}},
        {{100, 80}, {79, 76}, WS_VSCROLL, {2, 2, 98, 78}},
        {{100, 80}, {100, 80}, 0, {0, 0, 100, 80}},
    };
    for (const Case& c : cases) {
        // SIZE{17, 17} gives the scroll-bar width and height. They count only along an axis whose
        // WS_VSCROLL or WS_HSCROLL bit is set, so the inner rectangle takes in the bars and the
        // corner between them.
        const RECT inner = frameInnerRect(c.window, c.client, c.style, SIZE{17, 17});
        EXPECT_EQ(inner.left, c.inner.left);
        EXPECT_EQ(inner.top, c.inner.top);
        EXPECT_EQ(inner.right, c.inner.right);
        EXPECT_EQ(inner.bottom, c.inner.bottom);
    }
}

TEST_F(EditBoxes, InstallerTakesDirectEditsOnceAndRecordsThem) {
    // Two edits are direct children of the skinned window; a third sits inside a Static and so is
    // not one.
    HWND first = child("Edit", 0, 10, 40, 120, 24, WS_EX_CLIENTEDGE);
    HWND second = child("Edit", ES_MULTILINE | WS_VSCROLL, 10, 80, 200, 80, WS_EX_CLIENTEDGE);
    HWND holder = child("Static", 0, 220, 40, 150, 60);
    HWND nested = child("Edit", 0, 5, 5, 100, 24, 0, holder);
    skin();

    // Entries follow creation order, and the index property on each edit is 1-based: the first
    // edit holds 1, the second 2.
    ASSERT_EQ(record().edits.size(), 2u);
    const HWND edits[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const EditEntry& entry = record().edits[i];
        EXPECT_EQ(entry.hwnd, edits[i]);
        EXPECT_EQ(entry.previousProc, editClassProcedure());
        EXPECT_FALSE(entry.focused);
        EXPECT_FALSE(entry.mouseDown);
        // The installer has replaced the window procedure, so the current one must differ from the
        // recorded previous one.
        EXPECT_NE(GetWindowLongPtrA(edits[i], GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(entry.previousProc));
        EXPECT_EQ(intProperty(edits[i], prop::index), i + 1);
        EXPECT_EQ(intProperty(edits[i], prop::ownerIndex), windowIndex);
        EXPECT_EQ(GetPropA(edits[i], prop::previousProc), reinterpret_cast<HANDLE>(entry.previousProc));
        // The text colour property starts at 0 until setControlTextColor gives one.
        EXPECT_EQ(intProperty(edits[i], prop::textColor), 0);
    }
    EXPECT_TRUE(skinPropertiesOn(nested).empty()) << "an edit that is not a direct child is left";

    // Running the installer again over the same window must leave the entry count at two.
    InstallEditsAndComboBoxes(engine, windowIndex, window);
    EXPECT_EQ(record().edits.size(), 2u) << "an edit taken already is passed over";
}

TEST_F(EditBoxes, ControlSkinningOffLeavesEveryEdit) {
    // Switched off before skin(), so the installer takes nothing: no entry, the window procedure
    // unchanged and no properties.
    engine.settings.controlSkinning = false;
    HWND edit = child("Edit", 0, 10, 40, 120, 24, WS_EX_CLIENTEDGE);
    const LONG_PTR own = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    skin();
    EXPECT_TRUE(record().edits.empty());
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), own);
    EXPECT_TRUE(skinPropertiesOn(edit).empty());
}

TEST_F(EditBoxes, DestroyedEditLeavesNoPropertyNoBrushAndTheOthersKeepTheirPlace) {
    // Transparency makes the window answer the edit's colour message with a brush, backed by a
    // bitmap, which is stored on the edit and must be freed when the edit is destroyed.
    engine.settings.transparentControls = true;
    HWND first = child("Edit", 0, 10, 40, 120, 24, WS_EX_CLIENTEDGE);
    HWND second = child("Edit", 0, 10, 80, 120, 24, WS_EX_CLIENTEDGE);
    // Subclassing the first edit before skinning means the record's previousProc for it is
    // watchingProcedure, not the class procedure.
    editOwnProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchingProcedure)));
    skin();
    ASSERT_EQ(record().edits.size(), 2u);
    EXPECT_EQ(record().edits[0].previousProc, watchingProcedure);
    // Forcing a paint makes the edit ask its parent for colours, which is when the brush and
    // bitmap properties appear.
    InvalidateRect(first, nullptr, TRUE);
    UpdateWindow(first);
    const HGDIOBJ brush = GetPropA(first, prop::colorBrush);
    const HGDIOBJ bitmap = GetPropA(first, prop::colorBrushBitmap);
    ASSERT_NE(brush, nullptr) << "the skinned window answers the edit's colour message with a brush";
    ASSERT_NE(bitmap, nullptr);

    DestroyWindow(first);
    EXPECT_TRUE(propertiesAtEnd.empty()) << "left: " << (propertiesAtEnd.empty() ? "" : propertiesAtEnd[0]);
    // Both GDI objects must be deleted by the time the edit is gone.
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    ASSERT_EQ(record().edits.size(), 2u);
    // The destroyed edit's entry is kept with a null window rather than removed. Later entries
    // keep their positions, so the second edit's index 2 still finds entry 1 when it gains focus.
    EXPECT_EQ(record().edits[0].hwnd, nullptr) << "the entry no longer names the destroyed edit";
    EXPECT_EQ(record().edits[1].hwnd, second);
    EXPECT_EQ(intProperty(second, prop::index), 2);
    SetFocus(second);
    EXPECT_TRUE(record().edits[1].focused) << "the edit after it is still found through its properties";
}

TEST_F(EditBoxes, FrameIsDarkThenAccentWhenFocusedAndWiderUnderTheMouse) {
    HWND edit = child("Edit", 0, 10, 40, 120, 24, WS_EX_CLIENTEDGE);
    skin();
    PaintEditFrame(engine, edit);
    // The edit is 24 high, so y 12 is mid-height: x 0 is the outermost ring pixel and x 1 the one
    // inside it. Plain, x 0 holds a dark grey line and x 1 stays white.
    EXPECT_TRUE(grey(windowPixel(edit, 0, 12)));
    EXPECT_LT(GetRValue(windowPixel(edit, 0, 12)), 230) << "a dark line";
    EXPECT_EQ(windowPixel(edit, 1, 12), RGB(255, 255, 255)) << "inside the line the ring is white";

    SetFocus(edit);
    EXPECT_TRUE(record().edits[0].focused);
    EXPECT_TRUE(accentLike(windowPixel(edit, 0, 12))) << "gaining focus repaints at once";
    // WM_NCPAINT with wParam 1 repaints the whole frame. The focused colour must come back from
    // this ordinary frame repaint too, not only from the focus change.
    SendMessageA(edit, WM_NCPAINT, 1, 0);
    EXPECT_TRUE(accentLike(windowPixel(edit, 0, 12)));
    EXPECT_EQ(windowPixel(edit, 1, 12), RGB(255, 255, 255)) << "focus draws a one-pixel line";

    // A mouse move makes the edit hot: the line widens to two pixels. The record notes the control
    // kind and the edit's parent.
    SendMessageA(edit, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(accentLike(windowPixel(edit, 0, 12)));
    EXPECT_TRUE(accentLike(windowPixel(edit, 1, 12))) << "hover draws a two-pixel line";
    EXPECT_EQ(record().hotControlKind, 1);
    EXPECT_EQ(record().hotEditParent, window);

    // Leaving clears the hot control and narrows the line back to one pixel, so x 1 turns white
    // again.
    SendMessageA(edit, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(record().lastHotControl, 0);
    EXPECT_EQ(windowPixel(edit, 1, 12), RGB(255, 255, 255));

    SetFocus(window);
    pump();
    EXPECT_FALSE(record().edits[0].focused);
    EXPECT_TRUE(grey(windowPixel(edit, 0, 12))) << "losing focus repaints at once";
}

// At 144 DPI a focused edit's line is two pixels wide, filling the two-pixel ring.
TEST_F(EditBoxes, AtOneAndAHalfTheFocusLineIsTwoPixels) {
    HWND edit = child("Edit", 0, 10, 40, 180, 36, WS_EX_CLIENTEDGE);
    skin();
    // The DPI is set on the record after skinning, so the paint below reads 144. The third
    // argument of PaintEditFrame selects the focused (true) or the plain (false) frame.
    record().dpi = 144;
    PaintEditFrame(engine, edit, true);
    EXPECT_TRUE(accentLike(windowPixel(edit, 0, 18)));
    EXPECT_TRUE(accentLike(windowPixel(edit, 1, 18))) << std::hex << windowPixel(edit, 1, 18);
    PaintEditFrame(engine, edit, false);
    EXPECT_TRUE(grey(windowPixel(edit, 1, 18)));
    EXPECT_LT(GetRValue(windowPixel(edit, 1, 18)), 230) << "the plain line is two pixels wide too";
}

// The system repaints an edit under the mouse all the time (typing, the caret, a
// redraw of the window); the hot frame is painted once when the mouse arrives and must
// survive those paints until the mouse leaves.
TEST_F(EditBoxes, HotFrameIsPaintedOnceOnArrivalAndOutlivesTheSystemsPaints) {
    HWND edit = child("Edit", 0, 10, 40, 120, 24, WS_EX_CLIENTEDGE);
    skin();
    // A magenta pixel written over the hot line shows whether a later step repaints the frame: it
    // survives only if nothing is drawn there.
    const COLORREF mark = RGB(255, 0, 255);
    SendMessageA(edit, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(accentLike(windowPixel(edit, 1, 12))) << "the mouse arriving paints the two-pixel line";

    HDC dc = GetWindowDC(edit);
    SetPixel(dc, 1, 12, mark);
    ReleaseDC(edit, dc);
    SendMessageA(edit, WM_MOUSEMOVE, 0, MAKELPARAM(40, 8));
    EXPECT_EQ(windowPixel(edit, 1, 12), mark) << "moving within the edit repaints nothing";

    // RDW_FRAME brings the non-client area into the repaint, so the hot line is drawn again over
    // the mark.
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_TRUE(accentLike(windowPixel(edit, 1, 12))) << "a repaint of the whole edit keeps the hot line";
    SendMessageA(edit, WM_CHAR, 'a', 0);
    UpdateWindow(edit);
    EXPECT_TRUE(accentLike(windowPixel(edit, 1, 12))) << "typing keeps the hot line";

    SendMessageA(edit, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(windowPixel(edit, 1, 12), RGB(255, 255, 255)) << "leaving paints the plain ring";
    // After leaving, a frame repaint must draw the plain ring, not the hot line remembered from
    // before.
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_EQ(windowPixel(edit, 1, 12), RGB(255, 255, 255)) << "and later paints keep it plain";
}

TEST_F(EditBoxes, TransparentEditShowsTheWindowBehindItsText) {
    engine.settings.transparentControls = true;
    engine.settings.veilAlpha = 0;
    HWND edit = child("Edit", 0, 10, 40, 160, 24, WS_EX_CLIENTEDGE, nullptr, "ab");
    HWND plain = nullptr;
    skin();
    // x 150 lies past the short text "ab", so the pixel there shows only the background behind the
    // edit.
    EXPECT_EQ(windowPixel(edit, 150, 12), baseColor) << "with no veil the base colour shows unchanged";

    // Alpha 160 blends white over the blue base: red rises above 120, while blue stays more than
    // 20 above red.
    engine.settings.veilAlpha = 160;
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    const COLORREF veiled = windowPixel(edit, 150, 12);
    EXPECT_GT(GetRValue(veiled), 120);
    EXPECT_GT(GetBValue(veiled), GetRValue(veiled) + 20) << "the blue shows through the white veil";

    // The plain edit is installed only after transparency is switched off, and it keeps the
    // system's white background.
    engine.settings.transparentControls = false;
    plain = child("Edit", 0, 10, 80, 160, 24, WS_EX_CLIENTEDGE);
    InstallEditsAndComboBoxes(engine, windowIndex, window);
    RedrawWindow(plain, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_EQ(windowPixel(plain, 150, 12), RGB(255, 255, 255)) << "switched off, the edit keeps the system's white";
}

// Pixels of the edit's client area.
std::vector<COLORREF> clientPixels(HWND edit) {
    // Samples every second pixel in each direction through a client DC. The result compares states
    // of the same edit, position by position.
    RECT client;
    GetClientRect(edit, &client);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(edit);
    for (int y = 0; y < client.bottom; y += 2)
        for (int x = 0; x < client.right; x += 2) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(edit, dc);
    return pixels;
}

// Counts the positions where the two samples differ, over the shorter sample only, so samples of
// different sizes do not overrun.
int differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
    return count;
}

// Messages are pumped before and after forcing pending paints. This lets posted invalidations, the
// paints they cause and anything those paints post all finish before pixels are read.
void settle(HWND edit) {
    pump();
    UpdateWindow(edit);
    pump();
}

TEST_F(EditBoxes, TypingSelectingAndScrollingLeaveNoStaleBackground) {
    engine.settings.transparentControls = true;
    HWND line = child("Edit", ES_AUTOHSCROLL, 10, 40, 200, 24, WS_EX_CLIENTEDGE);
    HWND body = child("Edit", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 10, 80, 220, 90, WS_EX_CLIENTEDGE);
    skin();
    settle(line);
    settle(body);
    // Baselines of the empty, settled edits. An edit emptied later must match these exactly.
    const std::vector<COLORREF> emptyLine = clientPixels(line), emptyBody = clientPixels(body);

    SetFocus(line);
    for (char c : std::string("memo text typed here")) SendMessageA(line, WM_CHAR, static_cast<WPARAM>(c), 0);
    settle(line);
    EXPECT_GT(differing(clientPixels(line), emptyLine), 0) << "the text shows";
    // Selecting all and deleting with backspace must leave no trace of the drawn text on the
    // transparent background.
    SendMessageA(line, EM_SETSEL, 0, -1);
    settle(line);
    SendMessageA(line, WM_CHAR, VK_BACK, 0);
    settle(line);
    EXPECT_EQ(differing(clientPixels(line), emptyLine), 0) << "emptied, the line is as clean as before";

    std::string many;
    // Thirty lines overflow the 90-pixel-high body, so the thirty SB_LINEDOWN steps really scroll
    // it before it is emptied.
    for (int i = 0; i < 30; ++i) many += "line " + std::to_string(i) + "\r\n";
    SetWindowTextA(body, many.c_str());
    settle(body);
    for (int i = 0; i < 30; ++i) SendMessageA(body, WM_VSCROLL, SB_LINEDOWN, 0);
    settle(body);
    SendMessageA(body, EM_SETSEL, 0, -1);
    SendMessageA(body, WM_CHAR, VK_BACK, 0);
    settle(body);
    EXPECT_EQ(differing(clientPixels(body), emptyBody), 0) << "scrolled and emptied, the body is clean";
}

TEST_F(EditBoxes, ScrollBarRegionCoversBothBarsAndTheSizeBox) {
    HWND both = child("Edit", ES_MULTILINE | WS_VSCROLL | WS_HSCROLL, 10, 40, 200, 120, WS_EX_CLIENTEDGE);
    HWND none = child("Edit", 0, 10, 180, 200, 24, WS_EX_CLIENTEDGE);
    skin();
    // An edit without scroll bars has no region.
    EXPECT_EQ(ScrollBarRegion(none), nullptr);
    // The region is in screen coordinates, as the checks against GetWindowRect show. The caller
    // deletes it.
    HRGN region = ScrollBarRegion(both);
    ASSERT_NE(region, nullptr);
    RECT area;
    GetWindowRect(both, &area);
    EXPECT_TRUE(PtInRegion(region, area.right - 5, area.top + 30)) << "vertical bar";
    EXPECT_TRUE(PtInRegion(region, area.left + 30, area.bottom - 5)) << "horizontal bar";
    EXPECT_TRUE(PtInRegion(region, area.right - 5, area.bottom - 5)) << "size box";
    EXPECT_FALSE(PtInRegion(region, area.left + 30, area.top + 30)) << "not the text";
    DeleteObject(region);
}

}  // namespace

// A click whose button-up never comes, because another window took the mouse (a message
// box, a menu, Alt+Tab), leaves no drag behind: later moves over a transparent edit must
// not repaint it whole each time, as they do while a selection is dragged.
TEST_F(EditBoxes, LosingTheMouseCaptureEndsTheDrag) {
    engine.settings.transparentControls = true;
    HWND line = child("Edit", ES_AUTOHSCROLL, 10, 40, 200, 24, WS_EX_CLIENTEDGE);
    skin();
    settle(line);
    // Pressing the button makes the edit take the mouse capture, and its entry records that the
    // button is down.
    SendMessageA(line, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 8));
    ASSERT_EQ(GetCapture(), line);
    ASSERT_TRUE(record().edits[0].mouseDown);

    // Another window taking the capture must clear the entry's button-down state even though no
    // button-up arrives.
    SetCapture(window);
    EXPECT_FALSE(record().edits[0].mouseDown);
    ReleaseCapture();
    settle(line);
    SendMessageA(line, WM_MOUSEMOVE, 0, MAKELPARAM(30, 8));
    RECT update{};
    // After the move, GetUpdateRect returning FALSE shows the move invalidated nothing. The output
    // streams the size of any update area.
    EXPECT_FALSE(GetUpdateRect(line, &update, FALSE)) << update.right - update.left << " x " << update.bottom - update.top;
}
