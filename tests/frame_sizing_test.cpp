// Where a skinned window is sized from, as a plain function of the point, and what a
// press does there in a real window.
#include <gtest/gtest.h>

#include "skin/engine/frame_sizing.h"
#include "skin/engine/skin_engine.h"

using namespace skin;

namespace {

// One expected probe: a point in client coordinates, the WM_SYSCOMMAND word its zone yields, and
// the cursor that zone shows.
struct ZoneCase {
    int x, y;
    WPARAM command;  // 0: no zone
    // Compared as a pointer by EXPECT_EQ, so expectations use the same MAKEINTRESOURCEA values
    // that frameZoneAt hands back.
    LPCSTR cursor;
};

// Client 400 by 300, border 3: edges take x 0 to 3 and 397 onwards, and corners reach 10 pixels
// along each side, so (10,10) is a corner, (2,11) a left edge and (389,290) nothing.
TEST(FrameSizing, ZonesOfA400By300ClientWithBorder3) {
    const ZoneCase cases[] = {
        {2, 150, SC_SIZE | WMSZ_LEFT, MAKEINTRESOURCEA(32644)},
        {3, 150, SC_SIZE | WMSZ_LEFT, MAKEINTRESOURCEA(32644)},
        {4, 150, 0, nullptr},
        {5, 150, 0, nullptr},
        {397, 150, SC_SIZE | WMSZ_RIGHT, MAKEINTRESOURCEA(32644)},
        {396, 150, 0, nullptr},
        {200, 2, SC_SIZE | WMSZ_TOP, MAKEINTRESOURCEA(32645)},
        {200, 12, 0, nullptr},
        {200, 297, SC_SIZE | WMSZ_BOTTOM, MAKEINTRESOURCEA(32645)},
        {5, 5, SC_SIZE | WMSZ_TOPLEFT, MAKEINTRESOURCEA(32642)},
        {10, 10, SC_SIZE | WMSZ_TOPLEFT, MAKEINTRESOURCEA(32642)},
        {2, 10, SC_SIZE | WMSZ_TOPLEFT, MAKEINTRESOURCEA(32642)},  // the edge stops short of the corner
        {2, 11, SC_SIZE | WMSZ_LEFT, MAKEINTRESOURCEA(32644)},
        {395, 5, SC_SIZE | WMSZ_TOPRIGHT, MAKEINTRESOURCEA(32643)},
        {5, 295, SC_SIZE | WMSZ_BOTTOMLEFT, MAKEINTRESOURCEA(32643)},
        {397, 295, SC_SIZE | WMSZ_BOTTOMRIGHT, MAKEINTRESOURCEA(32642)},
        {390, 290, SC_SIZE | WMSZ_BOTTOMRIGHT, MAKEINTRESOURCEA(32642)},
        {389, 290, 0, nullptr},
    };
    for (const ZoneCase& c : cases) {
        const auto zone = frameZoneAt(c.x, c.y, 400, 300, 3);
        // Set before the checks so that every failure names its point.
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // A zero command marks a point that must give no zone; its cursor is then not checked.
        if (!c.command) {
            EXPECT_FALSE(zone.has_value());
            continue;
        }
        // ASSERT rather than EXPECT, so a missing zone stops the case before zone-> is read.
        ASSERT_TRUE(zone.has_value());
        EXPECT_EQ(zone->command, c.command);
        EXPECT_EQ(zone->cursor, c.cursor);
    }
}

// Counts size commands into an int that the test hands over by WM_APP; the pointer is static
// because the procedure keeps no other state.
LRESULT CALLBACK countingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    static int* sizeCommands = nullptr;
    if (message == WM_APP) sizeCommands = reinterpret_cast<int*>(lParam);
    // The size loop itself is the system's; here only that it was asked for counts.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_SIZE) {
        // Null until WM_APP arrives, so messages before it count nothing.
        if (sizeCommands) ++*sizeCommands;
        // Returning here without DefWindowProcA keeps the system's modal size loop from running,
        // which would block the test.
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(FrameSizing, PressesOnTheStripAndBelowTheTitleBarStartNothing) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = countingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "FrameSizingTestWindow";
    RegisterClassA(&wc);
    SkinEngine engine;
    HWND window = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_MINIMIZEBOX, 0, 0, 400, 300, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    engine.skinWindow(window);
    int sizeCommands = 0;
    SendMessageA(window, WM_APP, 0, reinterpret_cast<LPARAM>(&sizeCommands));
    // The record made by skinWindow; the test flips its flags to steer what beginMoveOrResize
    // does.
    SkinWindowRecord& record = *engine.registry().find(window);
    const RECT client{0, 0, 400, 300};

    // (5,150) lies past the 3-pixel left band, so no size command is sent.
    engine.beginMoveOrResize(1, MAKELPARAM(5, 150), client);
    EXPECT_EQ(sizeCommands, 0);
    // Top-right corner on the strip: the press belongs to the caption button.
    engine.beginMoveOrResize(1, MAKELPARAM(395, 5), client);
    EXPECT_EQ(sizeCommands, 0);
    // The same corner above the strip's top sizes.
    record.needsFullPaint = false;
    engine.beginMoveOrResize(1, MAKELPARAM(395, 2), client);
    EXPECT_EQ(sizeCommands, 1);
    EXPECT_TRUE(record.needsFullPaint);
    engine.beginMoveOrResize(1, MAKELPARAM(397, 295), client);
    EXPECT_EQ(sizeCommands, 2);

    record.resizable = false;  // a fixed window never sizes
    engine.beginMoveOrResize(1, MAKELPARAM(397, 295), client);
    EXPECT_EQ(sizeCommands, 2);
    DestroyWindow(window);
}

}  // namespace

// Window 422 by 590, border 3: bands and corners grow with the DPI, so at 144 the left band
// reaches x 5 and the corner takes (12,12), which 96 misses, while at 192 the corner reaches 20
// pixels.
TEST(FrameSizing, BandsAndCornersScaleWithTheWindowsDpi) {
    struct Case { int x, y, dpi; std::optional<WPARAM> command; };
    const Case cases[] = {
        {4, 100, 96, std::nullopt},                   {4, 100, 144, SC_SIZE | WMSZ_LEFT},
        {5, 100, 144, SC_SIZE | WMSZ_LEFT},           {6, 100, 144, std::nullopt},
        {12, 12, 96, std::nullopt},                   {12, 12, 144, SC_SIZE | WMSZ_TOPLEFT},
        {19, 19, 192, SC_SIZE | WMSZ_TOPLEFT},        {21, 0, 192, SC_SIZE | WMSZ_TOP},  // past the 20-pixel corner
        {417, 585, 144, SC_SIZE | WMSZ_BOTTOMRIGHT},  {200, 586, 144, SC_SIZE | WMSZ_BOTTOM},
    };
    for (const Case& c : cases) {
        const auto zone = frameZoneAt(c.x, c.y, 422, 590, 3, c.dpi);
        // ASSERT, so *c.command below is read only when both sides hold a value.
        ASSERT_EQ(zone.has_value(), c.command.has_value()) << c.x << "," << c.y << " at " << c.dpi;
        if (zone) {
            EXPECT_EQ(zone->command, *c.command) << c.x << "," << c.y << " at " << c.dpi;
        }
    }
}
