// Skinned containers and generic children on real windows: the controls inside a
// container, its tint in their snapshots, its alpha and its repaint on a move, group-box
// captions, the key colour of generic children, installations that must not happen
// twice, and the renumbering and freeing when controls and windows go in any order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "skin/controls/control_installers.h"
#include "skin/engine/background_snapshot.h"
#include "skin/engine/skinned_container.h"
#include "skin/engine/window_queries.h"
#include "tests/support/control_host.h"
#include "tests/support/dc_pixels.h"

using namespace skin;

namespace {

// The colour that the painting procedures below fill into the left half of a child, and that the
// generic-child tests pass to skinGenericChild as the colour to show through.
constexpr COLORREF keyColor = RGB(10, 200, 30);

// Dispatches every message already queued for this thread and returns as soon as the queue is
// empty; PeekMessageA with PM_REMOVE never waits for new messages.
void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Whether the window's record still lists `control` anywhere.
bool listed(const SkinWindowRecord& record, HWND control) {
    // Both places are searched: the per-kind control lists walked by forEachControl, and then the
    // separate vector of generic children.
    bool found = false;
    record.forEachControl([&](HWND listedControl) { found = found || listedControl == control; });
    for (const GenericChildEntry& child : record.genericChildren) found = found || child.hwnd == control;
    return found;
}

// Takes the largest difference over the three channels, not their sum, so a tolerance bounds every
// channel. For example, RGB(128, 0, 100) against RGB(126, 0, 103) gives max(2, 0, 3) = 3.
int distance(COLORREF a, COLORREF b) {
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

// Asks for a one-pixel snapshot whose rectangle starts at (x, y) in the control's coordinates, so
// pixel (0, 0) of the returned DC is that point. The snapshot is released at once, which is why
// the tests can expect snapshots() to be empty at the end.
COLORREF snapshotPixel(SkinEngine& engine, HWND control, int x, int y) {
    HDC snapshot = snapshotBackground(engine, control, RECT{x, y, x + 1, y + 1});
    const COLORREF pixel = GetPixel(snapshot, 0, 0);
    releaseSnapshot(engine, snapshot);
    return pixel;
}

// A popup on a blue back colour, skinned after its children are made; transparent
// controls on with a white veil of `veil`.
class Containers : public ::testing::Test {
protected:
    // A 420 x 320 host window, which each test fills with children before calling skin().
    controltest::Host host{420, 320};

    // Runs before each test, so every window and container skinned afterwards sees the blue back
    // colour and the control skinning set here.
    void SetUp() override {
        host.engine.settings.backColor = RGB(0, 0, 200);
        host.engine.setControlSkinning(1, 100);
    }
    // Skins only after the test has made its children, then puts the window topmost and shows it,
    // so that reading client pixels from the screen finds nothing covering it.
    void skin() {
        host.skin();
        SetWindowPos(host.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    }
    // Unlike host.child, this makes the child under any given parent, with its position in that
    // parent's client coordinates; it is always visible.
    HWND inside(HWND parent, const char* className, DWORD style, int x, int y, int w, int h, const char* text = "") {
        return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    }
    SkinWindowRecord& record() { return host.record(); }
};

TEST_F(Containers, ControlsInsideAreSkinnedAndCarryTheTint) {
    HWND panel = host.child("STATIC", 0, 20, 40, 200, 120);
    HWND edit = inside(panel, "Edit", 0, 10, 10, 100, 24, "文字文字");
    HWND button = inside(panel, "BUTTON", BS_PUSHBUTTON, 10, 50, 80, 26, "按钮");
    HWND outside = host.child("Edit", 0, 250, 40, 100, 24);
    skin();
    // Skinning the window alone reaches only the edit placed directly on it, not the one inside
    // the panel.
    EXPECT_EQ(record().edits.size(), 1u);  // the window's own edit only
    // Opaque red tint: the alpha 255 means the blue back colour should not show through anywhere
    // inside the panel.
    host.engine.skinContainers(panel, ContainerArgs{true, RGB(255, 0, 0), 255, false});

    ASSERT_EQ(record().containers.size(), 1u);
    EXPECT_EQ(record().containers[0].hwnd, panel);
    // The panel is the window's first container and the window is the first record, so both
    // indexes are 1; indexes start at 1, not 0.
    EXPECT_EQ(intProperty(panel, prop::index), 1);
    EXPECT_EQ(intProperty(panel, prop::ownerIndex), 1);
    // Skinning the container installs the controls inside it, raising the edit count from 1 to 2
    // and adding the push button.
    EXPECT_EQ(record().edits.size(), 2u);
    EXPECT_EQ(record().buttons.size(), 1u);
    EXPECT_EQ(intProperty(edit, prop::ownerIndex), 1);
    EXPECT_EQ(intProperty(button, prop::ownerIndex), 1);

    // Under the edit and under the panel's own free area the snapshot shows the tint, while the
    // edit outside the panel still sees the window's blue.
    EXPECT_EQ(snapshotPixel(host.engine, edit, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(snapshotPixel(host.engine, panel, 150, 100), RGB(255, 0, 0));
    EXPECT_EQ(snapshotPixel(host.engine, outside, 5, 5), RGB(0, 0, 200));
    // At alpha 128 the red is blended over the blue: red 255 * 128 / 255 = 128 and blue 200 * 127
    // / 255 ≈ 100, hence RGB(128, 0, 100) within a tolerance of 3.
    host.engine.setContainerAlpha(panel, 128);
    const COLORREF half = snapshotPixel(host.engine, edit, 5, 5);
    EXPECT_LE(distance(half, RGB(128, 0, 100)), 3);

    // The container alone repainted, whole after a size message, leaves its controls as
    // they are on the screen.
    RedrawWindow(host.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Captures the edit after a full repaint of the window and its children, so the comparison
    // afterwards sees only what the panel's own repaint changes.
    const Capture editBefore = ClientPixels(edit);
    SendMessageA(panel, WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 120));
    UpdateWindow(panel);
    const Capture editAfter = ClientPixels(edit);
    // A right edge of 0 means ChangedArea found no differing pixel in the edit.
    EXPECT_EQ(ChangedArea(editBefore, editAfter).right, 0);
    // No snapshot taken by the painting above is left unreleased.
    EXPECT_EQ(host.engine.snapshots().size(), 0);
}

// The outer container is tinted first and the inner one inside it second, so the inner tint is
// blended over the outer one.
TEST_F(Containers, NestedTintsAreLaidOutermostFirst) {
    HWND outer = host.child("STATIC", 0, 20, 40, 300, 200);
    HWND inner = inside(outer, "STATIC", 0, 20, 20, 200, 120);
    HWND edit = inside(inner, "Edit", 0, 10, 10, 100, 24);
    skin();
    host.engine.skinContainers(outer, ContainerArgs{true, RGB(255, 0, 0), 255, false});
    host.engine.skinContainers(inner, ContainerArgs{true, RGB(0, 255, 0), 128, false});
    // Green at 128 over opaque red gives red 255 * 127 / 255 = 127 and green 255 * 128 / 255 =
    // 128; this result only comes out if the outer tint lies under the inner one.
    EXPECT_LE(distance(snapshotPixel(host.engine, edit, 5, 5), RGB(127, 128, 0)), 3);
    // (5, 5) of the outer container lies above and to the left of the inner one, which starts at
    // (20, 20), so only the red shows.
    EXPECT_EQ(snapshotPixel(host.engine, outer, 5, 5), RGB(255, 0, 0));
}

// Containers are stored in the order they are skinned: containers[0] is the plain one and
// containers[1] the tinted one.
TEST_F(Containers, AlphaChangesOnlyATintedContainer) {
    HWND plain = host.child("STATIC", 0, 20, 40, 100, 100);
    HWND tinted = host.child("STATIC", 0, 150, 40, 100, 100);
    skin();
    host.engine.skinContainers(plain);
    host.engine.skinContainers(tinted, ContainerArgs{true, RGB(255, 0, 0), std::nullopt, false});
    // A tint given without an alpha gets the full 255.
    EXPECT_EQ(record().containers[1].tintAlpha, 255);
    const COLORREF before = snapshotPixel(host.engine, plain, 5, 5);
    // The plain container has no tint, so its alpha stays at 255 and its snapshot does not change.
    host.engine.setContainerAlpha(plain, 10);
    EXPECT_EQ(record().containers[0].tintAlpha, 255);
    EXPECT_EQ(snapshotPixel(host.engine, plain, 5, 5), before);
    // 300 is outside 0 to 255 and is ignored, leaving the previous 255; the following 60 is
    // accepted.
    host.engine.setContainerAlpha(tinted, 300);
    EXPECT_EQ(record().containers[1].tintAlpha, 255);
    host.engine.setContainerAlpha(tinted, 60);
    EXPECT_EQ(record().containers[1].tintAlpha, 60);
    host.engine.setContainerAlpha(host.window, 60);  // not a container: nothing
}

TEST_F(Containers, AMoveRepaintsUnlessAnOpaqueTintHidesTheBackground) {
    // Each case gives a tint colour, an alpha and whether a WM_MOVE is expected to leave the panel
    // with an update region.
    struct Case {
        COLORREF tint;
        int alpha;
        bool repainted;
    } cases[] = {{RGB(255, 0, 0), 255, false}, {RGB(255, 0, 0), 128, true}, {0, 255, true}};
    skin();
    for (const Case& c : cases) {
        HWND panel = host.child("STATIC", 0, 20, 40, 100, 100);
        host.engine.skinContainers(panel, ContainerArgs{true, c.tint, c.alpha, false});
        // Painting and then validating empties the update region, so that GetUpdateRect afterwards
        // reports only what the WM_MOVE handling invalidated.
        UpdateWindow(panel);
        ValidateRect(panel, nullptr);
        SendMessageA(panel, WM_MOVE, 0, MAKELPARAM(30, 50));
        EXPECT_EQ(GetUpdateRect(panel, nullptr, FALSE) != FALSE, c.repainted) << c.tint << " " << c.alpha;
        // A fresh panel is made for each case, so no case sees the tint of the one before.
        DestroyWindow(panel);
    }
}

// The top rows of a painted group box: the caption and a little below it.
Capture groupBoxTop(SkinEngine& engine, HWND box) {
    // Only the top 30 rows are drawn: the caption and the top line lie in them, and row 25 is
    // already inside the box.
    const SIZE size = clientSize(box);
    return CaptureDrawing(size.cx, 30, [&](HDC dc) {
        // Draws the group box through the engine's container painter into an off-screen DC, using
        // the owner and container indexes stored as properties, instead of reading the screen.
        paintContainer(engine, intProperty(box, prop::ownerIndex), intProperty(box, prop::index), dc);
    });
}

// Where the dark pixels of the caption lie, across: first, last and middle.
struct CaptionSpan {
    // -1 marks that no dark pixel was found, which is what a capture without caption text gives
    // back.
    int first = -1, last = -1;
    double centre = -1;
};

// Scans the top 16 rows and takes as dark any pixel whose red plus green is below 120, so the
// light back colour RGB(230, 230, 240), with a sum of 460, never counts. The centre is the mean x
// of all dark pixels.
CaptionSpan captionSpan(const Capture& top) {
    CaptionSpan span;
    double sum = 0;
    int count = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < top.width; ++x)
            if (GetRValue(top.at(x, y)) + GetGValue(top.at(x, y)) < 120) {
                sum += x, ++count;
                span.first = span.first < 0 ? x : std::min(span.first, x);
                span.last = std::max(span.last, x);
            }
    if (count) span.centre = sum / count;
    return span;
}

TEST_F(Containers, AGroupBoxCaptionStandsWhereItsStyleSaysOverAGapInItsLine) {
    // A light back colour, so that the dark caption pixels and the drawn line both stand out from
    // the box's inside.
    host.engine.settings.backColor = RGB(230, 230, 240);
    struct Case {
        DWORD align;
        double low, high;          // share of the width
        std::vector<int> lineAt;   // where the top line runs on, away from the caption
    } cases[] = {{BS_LEFT, 0, 0.3, {150, 280}}, {BS_CENTER, 0.42, 0.58, {20, 280}}, {BS_RIGHT, 0.7, 1, {20, 150}}};
    std::vector<HWND> boxes;
    for (const Case& c : cases) {
        // The boxes are stacked 80 pixels apart and 70 high, so they do not overlap.
        HWND box = host.child("BUTTON", BS_GROUPBOX | c.align, 20, 40 + 80 * static_cast<int>(boxes.size()), 300, 70);
        SetWindowTextA(box, "分组框");
        // Each box holds a check box, so skinning it as a container has a control to install.
        inside(box, "BUTTON", BS_AUTOCHECKBOX, 10, 20, 100, 20, "选项");
        boxes.push_back(box);
    }
    skin();
    for (size_t i = 0; i < boxes.size(); ++i) {
        host.engine.skinContainers(boxes[i]);
        // Each box is skinned in turn, so its entry is containers[i].
        const SkinContainer& entry = record().containers[i];
        EXPECT_TRUE(entry.groupBox);
        EXPECT_FALSE(entry.captionFontName.empty());
        const Capture top = groupBoxTop(host.engine, boxes[i]);
        const CaptionSpan caption = captionSpan(top);
        EXPECT_GE(caption.centre / 300, cases[i].low) << i;
        EXPECT_LE(caption.centre / 300, cases[i].high) << i;
        // The line is drawn away from the caption and cleared right beside it.
        const COLORREF inside = top.at(150, 25);  // below the caption
        // Row 5 crosses the top line: at the lineAt positions the line must differ from the inside
        // by more than 8 per channel.
        for (int x : cases[i].lineAt) EXPECT_GT(distance(top.at(x, 5), inside), 8) << i << " at " << x;
        // Two pixels beyond each end of the caption the line has to be cleared, matching the
        // inside within 4.
        for (int x : {caption.first - 2, caption.last + 2}) EXPECT_LE(distance(top.at(x, 5), inside), 4) << i << " at " << x;
    }
    EXPECT_EQ(record().buttons.size(), 3u);  // the check boxes inside, not the group boxes
    // Every recorded button is a check box, so none of the group boxes was recorded as a button.
    for (const ButtonRecord& b : record().buttons) EXPECT_EQ(b.kind, CheckBox);
}

TEST_F(Containers, NothingIsSubclassedTwice) {
    HWND panel = host.child("STATIC", 0, 20, 40, 200, 150);
    HWND list = inside(panel, "ListBox", 0, 10, 10, 100, 60);
    HWND view = host.child(WC_LISTVIEWA, LVS_REPORT, 240, 40, 150, 100);
    skin();
    host.engine.skinContainers(panel);
    // The procedures are read after the first skinning; every later call below must leave them
    // unchanged.
    const LONG_PTR listProc = GetWindowLongPtrA(list, GWLP_WNDPROC);
    const LONG_PTR panelProc = GetWindowLongPtrA(panel, GWLP_WNDPROC);
    host.engine.skinContainers(panel);
    // Each installer is called again on the panel and on the window, to show that controls already
    // installed are not added or subclassed a second time.
    InstallLists(host.engine, 1, panel);
    InstallControlSkins(host.engine, 1, panel);
    InstallControlSkins(host.engine, 1, host.window);
    // A list view holds a header: as a generic child it must not become a container
    // over its list procedure.
    host.engine.skinGenericChild(view);
    host.engine.skinContainers(view);
    host.engine.skinContainers(host.window);
    EXPECT_EQ(record().containers.size(), 1u);
    // The list box inside the panel and the list view, each exactly once.
    EXPECT_EQ(record().lists.size(), 2u);
    EXPECT_EQ(GetWindowLongPtrA(list, GWLP_WNDPROC), listProc);
    EXPECT_EQ(GetWindowLongPtrA(panel, GWLP_WNDPROC), panelProc);
    // Indexes are 1-based, so the list view's entry is at index - 1.
    EXPECT_EQ(record().lists[intProperty(view, prop::index) - 1].hwnd, view);  // still its list entry
    // Messages reach the controls' own procedures and come back.
    for (HWND w : {list, view, panel}) {
        SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("文字"));
        RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // LB_ADDSTRING answers with the position of the new string, 0 in an empty list box, which it
    // can only do if the list box's own procedure still handles the message.
    EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("一项")), 0);
}

TEST_F(Containers, AControlUnderASkinnedProcedureIsNotSkinnedAsAWindow) {
    HWND panel = host.child("STATIC", 0, 20, 40, 200, 150);
    HWND list = inside(panel, "ListBox", 0, 10, 10, 100, 60);
    skin();
    host.engine.skinContainers(panel);
    // Both the container and a control inside it already run under a skinned procedure, so
    // skinWindow has to refuse each of them.
    for (HWND w : {panel, list}) {
        const LONG_PTR procedure = GetWindowLongPtrA(w, GWLP_WNDPROC);
        host.engine.skinWindow(w);
        // Only the host window stays registered, and a lookup of 0 means that w got no record of
        // its own.
        EXPECT_EQ(host.engine.registry().size(), 1);
        EXPECT_EQ(host.engine.registry().lookup(w), 0);
        EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), procedure);
        // Its messages still reach its own procedure once, and come back.
        SendMessageA(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("文字"));
        RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("一项")), 0);
}

// A child of its own class that paints its left half in the key colour and its right
// half red, on the screen through BeginPaint, or into the DC it is handed.
LRESULT CALLBACK halvesProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(hwnd, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    RECT left = client, right = client;
    left.right = right.left = client.right / 2;
    // Both brushes are made for each paint and deleted right after filling, so repeated paints
    // make no lasting GDI objects.
    HBRUSH key = CreateSolidBrush(keyColor), red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &left, key);
    FillRect(dc, &right, red);
    DeleteObject(key);
    DeleteObject(red);
    EndPaint(hwnd, &paint);
    return 0;
}

const char* halvesClass() {
    // The static lambda runs on the first call only, so the class is registered once and later
    // calls reuse the stored atom.
    static const ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = halvesProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "HalvesPainter";
        return RegisterClassA(&wc);
    }();
    // A failed registration leaves the atom at 0, and the function then gives nullptr instead of
    // the class name.
    return atom ? "HalvesPainter" : nullptr;
}

TEST_F(Containers, AGenericChildShowsTheBackgroundWhereItPaintsTheKeyColour) {
    HWND child = host.child(halvesClass(), 0, 40, 60, 120, 60);
    skin();
    // Only the key colour is given; the two other arguments stay empty.
    host.engine.skinGenericChild(child, GenericChildArgs{keyColor, std::nullopt, std::nullopt});
    ASSERT_EQ(record().genericChildren.size(), 1u);
    // The generic child gets its own pair of properties, separate from the container index
    // properties, both 1 for the first child of the first window.
    EXPECT_EQ(intProperty(child, prop::genericIndex), 1);
    EXPECT_EQ(intProperty(child, prop::genericOwnerIndex), 1);
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pump();
    // The child lies at (40, 60) in the window, so its point (20, 30), which is in the
    // key-coloured half, matches (60, 90) in the window's back buffer.
    const COLORREF background = GetPixel(record().backBufferDC, 40 + 20, 60 + 30);
    const Capture shown = ClientPixels(child);
    EXPECT_LE(distance(shown.at(20, 30), background), 2);
    // The key colour itself must not reach the screen; the red half is shown untouched.
    EXPECT_NE(shown.at(20, 30), keyColor);
    EXPECT_EQ(shown.at(100, 30), RGB(255, 0, 0));
    EXPECT_EQ(host.engine.snapshots().size(), 0);
}

// The window that answers the owner-drawn button's WM_DRAWITEM with the two halves.
LRESULT CALLBACK drawItemHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_DRAWITEM) return DefWindowProcA(hwnd, message, wParam, lParam);
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    RECT left = item->rcItem, right = item->rcItem;
    left.right = right.left = (item->rcItem.left + item->rcItem.right) / 2;
    HBRUSH key = CreateSolidBrush(keyColor), red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(item->hDC, &left, key);
    FillRect(item->hDC, &right, red);
    DeleteObject(key);
    DeleteObject(red);
    return TRUE;
}

// A window of its own class is needed so that its procedure can answer WM_DRAWITEM; it is skinned
// directly, not through the host.
TEST_F(Containers, AComposedGenericChildShowsTheVeiledBackgroundThroughItsKeyColour) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = drawItemHostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "DrawItemHost";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(WS_EX_TOPMOST, "DrawItemHost", "主", WS_POPUP | WS_VISIBLE, 30, 30, 300, 200, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 40, 60, 120, 60, window,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    host.engine.skinWindow(window);
    // The window is fully painted before the button becomes a generic child, so the back buffer
    // holds the background that is read further down.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    host.engine.skinGenericChild(button, GenericChildArgs{keyColor, std::nullopt, std::nullopt});
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const SkinWindowRecord& owner = *host.engine.registry().find(window);
    const COLORREF under = GetPixel(owner.backBufferDC, 40 + 20, 60 + 30);
    const int veil = host.engine.settings.veilAlpha;
    // Blends a channel toward white by the veil: at a veil of 100, a channel of 0 becomes 25500 /
    // 255 = 100 and one of 200 becomes (200 * 155 + 25500) / 255 = 221.
    auto veiled = [&](int c) { return (c * (255 - veil) + 255 * veil) / 255; };
    const COLORREF expected = RGB(veiled(GetRValue(under)), veiled(GetGValue(under)), veiled(GetBValue(under)));
    const Capture shown = ClientPixels(button);
    EXPECT_LE(distance(shown.at(20, 30), expected), 3);
    EXPECT_EQ(shown.at(100, 30), RGB(255, 0, 0));
    // This window is not the host's, so the test destroys it itself.
    DestroyWindow(window);
}

TEST_F(Containers, AGenericChildIsSubclassedOnceAndBecomesAContainerOnlyWithChildren) {
    HWND tabs = host.child(WC_TABCONTROLA, 0, 20, 40, 200, 150);
    HWND checkBox = inside(tabs, "BUTTON", BS_AUTOCHECKBOX, 10, 40, 100, 20, "选项");
    HWND calendarLike = host.child(halvesClass(), 0, 240, 40, 100, 60);
    skin();
    // Without a key colour, but with a red tint at alpha 90 for the container that a child with
    // children becomes.
    host.engine.skinGenericChild(tabs, GenericChildArgs{std::nullopt, RGB(255, 0, 0), 90});
    const LONG_PTR procedure = GetWindowLongPtrA(tabs, GWLP_WNDPROC);
    // Skinning the same child again must not add an entry or change its procedure.
    host.engine.skinGenericChild(tabs);
    host.engine.skinGenericChild(calendarLike);
    host.engine.skinGenericChild(host.window);  // a skinned window is nobody's child
    ASSERT_EQ(record().genericChildren.size(), 2u);
    // With no key colour given, the stored key colour is the system button-face colour.
    EXPECT_EQ(record().genericChildren[0].keyColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetWindowLongPtrA(tabs, GWLP_WNDPROC), procedure);
    // Only the tab control holds a child, so only it becomes a container; the other generic child
    // has none.
    ASSERT_EQ(record().containers.size(), 1u);
    const SkinContainer& container = record().containers[0];
    EXPECT_EQ(container.hwnd, tabs);
    EXPECT_FALSE(container.skinned);
    EXPECT_EQ(container.tintColor, RGB(255, 0, 0));
    EXPECT_EQ(container.tintAlpha, 90);
    // The check box inside the tab control was installed as a control of the window's record.
    EXPECT_EQ(intProperty(checkBox, prop::ownerIndex), 1);
    EXPECT_EQ(record().buttons.size(), 1u);
    RedrawWindow(host.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // An empty tab control answers 0 items, showing that its own procedure still handles its
    // messages.
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 0);
}

// The objects the engine made for a window's children: colour brushes and their bitmaps.
void collectBrushes(HWND parent, std::set<HGDIOBJ>& made) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        for (const char* name : {prop::colorBrush, prop::colorBrushBitmap})
            if (HGDIOBJ object = GetPropA(child, name); object && object != GetStockObject(NULL_BRUSH))
                made.insert(object);
        collectBrushes(child, made);
    }
}

TEST(ContainerLifetimes, ControlsAndWindowsGoInAnyOrderAndLeaveNothing) {
    controltest::Host host{300, 220};
    // All three windows of each cycle are skinned with these control-skinning settings, so their
    // controls get property brushes to collect.
    host.engine.setControlSkinning(1, 0);
    // The registry may already hold the host window, so the test compares against this count
    // rather than 0.
    const int windowsBefore = host.engine.registry().size();
    std::set<HGDIOBJ> made;
    int released = 0;
    for (int cycle = 0; cycle < 30; ++cycle) {
        std::vector<HWND> windows;
        std::vector<HWND> panels, edits, tabs;
        for (int w = 0; w < 3; ++w) {
            HWND window = CreateWindowExA(0, controltest::hostClass(), "窗口", WS_POPUP | WS_VISIBLE, 20 + 10 * w, 20, 300,
                                          220, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
            HWND panel = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 30, 200, 100, window, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
            HWND edit = CreateWindowExA(0, "Edit", "文字", WS_CHILD | WS_VISIBLE, 10, 10, 100, 24, panel, nullptr,
                                        GetModuleHandleA(nullptr), nullptr);
            HWND tab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 10, 140, 200, 60, window, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
            // A button inside the tab control makes the tab a container as well as a generic
            // child.
            CreateWindowExA(0, "BUTTON", "按钮", WS_CHILD | WS_VISIBLE, 10, 20, 80, 24, tab, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
            host.engine.skinWindow(window);
            // The panel is a tinted container at half alpha, so the edit inside it is a control
            // owned through the container.
            host.engine.skinContainers(panel, ContainerArgs{true, RGB(200, 0, 0), 128, true});
            host.engine.skinGenericChild(tab);
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            windows.push_back(window);
            panels.push_back(panel);
            edits.push_back(edit);
            tabs.push_back(tab);
        }
        // Brushes are collected while every window is still alive, so the check at the end can
        // verify that each was deleted.
        for (HWND window : windows) collectBrushes(window, made);
        // Each cycle ends things in another order: a control inside a container, a
        // container, a generic child, or a whole window first.
        const int first = cycle % 3;
        HWND gone = cycle % 4 == 0 ? edits[first] : cycle % 4 == 1 ? panels[first] : cycle % 4 == 2 ? tabs[first]
                                                                                                  : windows[first];
        // Read before destruction, because the window's properties are gone afterwards; each of
        // the four kinds is expected to carry an index.
        const bool hadProperties = GetPropA(gone, prop::index) != nullptr;
        DestroyWindow(gone);
        EXPECT_TRUE(hadProperties);
        // When the whole window went first, its record is gone, find gives null, and the listing
        // checks are skipped.
        if (const SkinWindowRecord* owner = host.engine.registry().find(windows[first])) {
            EXPECT_FALSE(listed(*owner, gone)) << cycle;
            // Removing a container must also remove the controls inside it from the record.
            if (gone == panels[first]) {
                EXPECT_FALSE(listed(*owner, edits[first])) << cycle;
            }
        }
        released += hadProperties;
        DestroyWindow(windows[first]);  // its window goes too, then the others are renumbered
        for (int w = 0; w < 3; ++w) {
            if (w == first) continue;
            // After the record of the destroyed window is removed, the survivors may have new
            // indexes, and every owner property has to follow the new index.
            const int index = host.engine.registry().lookup(windows[w]);
            ASSERT_GT(index, 0);
            EXPECT_EQ(intProperty(panels[w], prop::ownerIndex), index) << cycle;
            EXPECT_EQ(intProperty(edits[w], prop::ownerIndex), index) << cycle;
            EXPECT_EQ(intProperty(tabs[w], prop::genericOwnerIndex), index) << cycle;
            EXPECT_EQ(intProperty(tabs[w], prop::ownerIndex), index) << cycle;  // a container too
        }
        // The others go in reverse order of skinning.
        for (int w = 2; w >= 0; --w)
            if (w != first) DestroyWindow(windows[w]);
    }
    // One object with properties removed in each of the 30 cycles.
    EXPECT_EQ(released, 30);
    EXPECT_GT(made.size(), 30u);
    // GetObjectType gives 0 for a handle that no longer names a GDI object, so every collected
    // brush and bitmap was deleted.
    for (HGDIOBJ object : made) EXPECT_EQ(GetObjectType(object), 0u);
    // Every window made in the cycles has left the registry.
    EXPECT_EQ(host.engine.registry().size(), windowsBefore);
    EXPECT_EQ(host.engine.snapshots().size(), 0);
}

}  // namespace

// A framed panel on a window moved to 150 %: its two lines are drawn with the scaled pen,
// so the frame runs deeper into the panel than at 96 DPI.
TEST_F(Containers, AFramedPanelDrawsItsLinesAtTheWindowsDpi) {
    HWND panel = host.child("STATIC", 0, 20, 40, 200, 120);
    skin();
    host.engine.skinContainers(panel, {.framed = true});
    // Scans row 60 from the left edge until a pixel equals the panel's middle; the number of
    // differing pixels is the depth of the frame. It stops at 100 if no pixel matches.
    auto frameDepth = [&] {
        // The window is painted once before each capture of the container.
        host.engine.paintWindow(host.windowIndex(), nullptr, false);
        const Capture drawn = CaptureDrawing(200, 120, [&](HDC dc) {
            paintContainer(host.engine, intProperty(panel, prop::ownerIndex), intProperty(panel, prop::index), dc);
        });
        const COLORREF inside = drawn.at(100, 60);
        int depth = 0;
        while (depth < 100 && drawn.at(depth, 60) != inside) ++depth;
        return depth;
    };
    // At 96 DPI the two lines of the frame cover two pixels.
    EXPECT_EQ(frameDepth(), 2);
    // Passing the window's current rectangle keeps its size, so only the DPI changes.
    RECT same{};
    GetWindowRect(host.window, &same);
    SendMessageA(host.window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&same));
    ASSERT_EQ(record().dpi, 144);
    EXPECT_GE(frameDepth(), 3);
}
