// The scale every control painter draws at: the DPI of the skinned window the control
// belongs to, followed when that window's DPI changes, and the one-pixel line that stays
// inside its box at every scale.
#include <gtest/gtest.h>

#include "skin/controls/control_scale.h"
#include "tests/support/skinned_controls.h"

using namespace skin;

namespace {

TEST(ControlScaleLines, AOnePixelLineStaysInsideItsBox) {
    struct Case {
        int dpi;
        float width;
        gdip::RectF line;
    } cases[] = {
        {96, 1, {10, 20, 39, 19}},  // as designed: the box less a pixel at right and bottom
        {120, 1, {10, 20, 39, 19}},
        {144, 2, {10.5f, 20.5f, 38, 18}},
        {192, 2, {10.5f, 20.5f, 38, 18}},
        {288, 3, {11, 21, 37, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const ControlScale scale{c.dpi};
        const gdip::RectF line = scale.insideLine({10, 20, 40, 20});
        EXPECT_FLOAT_EQ(scale.line(), c.width);
        EXPECT_FLOAT_EQ(line.x, c.line.x);
        EXPECT_FLOAT_EQ(line.y, c.line.y);
        EXPECT_FLOAT_EQ(line.width, c.line.width);
        EXPECT_FLOAT_EQ(line.height, c.line.height);
        // The line's outer edges are the box's edges.
        EXPECT_FLOAT_EQ(line.x - c.width / 2 + 0.5f, 10);
        EXPECT_FLOAT_EQ(line.x + line.width + c.width / 2 - 0.5f, 10 + 40 - 1);
    }
}

class ControlScaleOfWindow : public ::testing::Test, public SkinnedControls {};

TEST_F(ControlScaleOfWindow, AControlTakesTheDpiOfItsSkinnedWindow) {
    HWND button = add("BUTTON", "钮", BS_PUSHBUTTON);
    HWND inner = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, button, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    skin();
    EXPECT_EQ(controlScale(engine, button).dpi, record().dpi);

    record().dpi = 144;  // the window went to a screen at 150 %
    EXPECT_EQ(controlScale(engine, button).dpi, 144);
    EXPECT_EQ(controlScale(engine, inner).dpi, 144) << "through any number of parents";
    EXPECT_EQ(controlScale(engine, button).px(17), 26);

    HWND alone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                                 nullptr);
    EXPECT_EQ(controlScale(engine, alone).dpi, gdip::DpiOf(alone)) << "a window the skin does not know";
    DestroyWindow(alone);
}

}  // namespace
