// Image buttons: the boxes of the single-picture face and the picture the four-picture
// face chooses, worked out without a window; then real buttons of a skinned window given
// pictures after it was skinned: the entry, the tooltip, every face read back pixel by
// pixel, a second call, clicks, and what a destroyed image button leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gdiplus/bitmap.h"
#include "gdiplus/encoder.h"
#include "gdiplus/graphics.h"
#include "skin/controls/button_procedure.h"
#include "skin/controls/image_button.h"
#include "tests/support/control_host.h"
#include "tests/support/dc_pixels.h"
#include "tests/support/skinned_controls.h"

using namespace skin;

namespace {

void expectRect(const gdip::RectF& got, const gdip::RectF& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.width, want.width);
    EXPECT_FLOAT_EQ(got.height, want.height);
}

TEST(ImageButtonBoxes, PictureAndCaptionBoxesForEachLayout) {
    const struct {
        const char* name;
        float w, h;
        int fontSize;
        bool beside, hasPicture, hasCaption;
        bool pictureBox;
        gdip::RectF picture, caption;
        int alignment, lineAlignment;
        bool ellipsis;
    } cases[] = {
        // 80 x 60, font 12, picture above: a 36-pixel square at (22, 3), caption from 41.
        {"above", 80, 60, 12, false, true, true, true, {22, 3, 36, 36}, {0, 41, 80, 24}, 1, 0, true},
        // Beside without a caption: 80 % of the height, centred.
        {"beside alone", 100, 40, 12, true, true, false, true, {34, 4, 32, 32}, {37, 2, 61, 40}, 0, 1, false},
        {"beside", 100, 40, 12, true, true, true, true, {3, 4, 32, 32}, {37, 2, 61, 40}, 0, 1, false},
        // Beside but no picture: the caption alone, centred in the whole button.
        {"no picture", 100, 40, 12, true, false, true, false, {}, {0, 0, 100, 40}, 1, 1, false},
        // Lower than its caption: no room for a picture, and never a negative one.
        {"too low", 80, 12, 12, false, true, true, true, {40, 0.6f, 0, 0}, {0, 2.6f, 80, 12}, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageButtonBoxes boxes = imageButtonBoxes(c.w, c.h, c.w, c.h, c.fontSize, c.beside, c.hasPicture, c.hasCaption);
        EXPECT_EQ(boxes.hasPictureBox, c.pictureBox);
        if (c.pictureBox) expectRect(boxes.picture, c.picture);
        expectRect(boxes.caption, c.caption);
        EXPECT_EQ(boxes.alignment, c.alignment);
        EXPECT_EQ(boxes.lineAlignment, c.lineAlignment);
        EXPECT_EQ(boxes.ellipsis, c.ellipsis);
    }
}

TEST(ImageButtonBoxes, AtHigherDpiTheDesignedGapsAreScaled) {
    const struct {
        const char* name;
        int dpi;
        float w, h;
        int fontSize;
        bool beside, hasCaption;
        gdip::RectF picture, caption;
    } cases[] = {
        // The 80 x 60 button at 144 DPI, its font 18 pixels high: 80 % of what the
        // caption and a 3-pixel gap leave, and the caption 3 pixels under the picture.
        {"above 144", 144, 120, 90, 18, false, true, {32.5f, 4.5f, 55, 55}, {0, 62.5f, 120, 35}},
        {"above 192", 192, 160, 120, 24, false, true, {43.5f, 6, 73, 73}, {0, 83, 160, 47}},
        // Beside: 5 pixels from the left, the caption 8 after the picture and 3 down, 11
        // pixels narrower than what the picture leaves.
        {"beside 144", 144, 150, 60, 18, true, true, {5, 6, 48, 48}, {56, 3, 91, 60}},
        {"beside alone 144", 144, 150, 60, 18, true, false, {51, 6, 48, 48}, {56, 3, 91, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageButtonBoxes boxes =
            imageButtonBoxes(c.w, c.h, c.w, c.h, c.fontSize, c.beside, true, c.hasCaption, c.dpi);
        expectRect(boxes.picture, c.picture);
        expectRect(boxes.caption, c.caption);
    }
}

TEST(MultiImageChoiceTest, AStateWithoutItsOwnPictureShowsTheNormalOneOnAPlate) {
    const gdip::Bytes some{1, 2, 3};
    const std::array<gdip::Bytes, 5> all{some, some, some, some, some};
    const std::array<gdip::Bytes, 5> onlyNormal{some, {}, {}, some, {}};
    const struct {
        UINT state;
        const std::array<gdip::Bytes, 5>& images;
        int image;
        ImagePlate plate;
    } cases[] = {
        {0, all, 0, ImagePlate::None},
        {stateFocus, all, 0, ImagePlate::None},  // focus changes nothing
        {stateHover, all, 1, ImagePlate::None},
        {stateSelected, all, 2, ImagePlate::None},
        {stateDisabled, all, 4, ImagePlate::None},
        {stateDisabled | stateHover, all, 4, ImagePlate::None},  // disabled wins
        {stateHover | stateSelected, all, 1, ImagePlate::None},  // then hover
        {0, onlyNormal, 0, ImagePlate::None},
        {stateHover, onlyNormal, 0, ImagePlate::Hover},
        {stateSelected, onlyNormal, 0, ImagePlate::Pressed},
        {stateDisabled, onlyNormal, 0, ImagePlate::Disabled},
    };
    for (const auto& c : cases) {
        const MultiImageChoice choice = multiImageChoice(c.state, c.images);
        EXPECT_EQ(choice.image, c.image) << c.state;
        EXPECT_EQ(choice.plate, c.plate) << c.state;
    }
}

// A PNG of one colour.
gdip::Bytes solidPicture(int width, int height, gdip::Argb color) {
    gdip::Bitmap bitmap;
    if (!bitmap.create(width, height)) return {};
    {
        gdip::Graphics graphics;
        if (graphics.create(bitmap)) graphics.clear(color);
    }
    return bitmap.saveToBytes(std::string(gdip::pngFormat));
}

int greenness(COLORREF c) { return GetGValue(c) - std::max(GetRValue(c), GetBValue(c)); }

// The bounding box of the pixels where green stands out: a green picture, with the edges
// that stretching it blends into what lies around it.
RECT greenBox(const Capture& capture) {
    RECT box{capture.width, capture.height, 0, 0};
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x)
            if (greenness(capture.at(x, y)) > 60)
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                       std::max<LONG>(box.bottom, y + 1)};
    return box;
}

constexpr gdip::Argb green = 0xFF00C000, blue = 0xFF0000C0, yellow = 0xFFE0E000, magenta = 0xFFC000C0;

COLORREF clientPixel(HWND control, int x, int y) {
    HDC dc = GetDC(control);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(control, dc);
    return color;
}

int brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

std::string tooltipText(const gdip::TooltipWindow& tooltip, HWND button) {
    char text[80] = {};
    gdip::ToolRecord record = gdip::makeToolRecord(button, 1, {}, text);
    SendMessageA(tooltip.window(), TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&record));
    return text;
}

class ImageButtons : public ::testing::Test, public SkinnedControls {
protected:
    // A button made after the window was skinned: no installer has seen it.
    HWND lateButton(const char* text, int width, int height) {
        skin();
        HWND button = add("BUTTON", text, BS_PUSHBUTTON, 10, 40, width, height);
        controltest::underneath() = {};
        controltest::watch(button);
        return button;
    }
    ButtonRecord& entry(HWND button) { return record().buttons[static_cast<size_t>(intProperty(button, skin::prop::index) - 1)]; }
};

TEST_F(ImageButtons, ALateButtonBecomesAnOwnerDrawnImageButtonWithItsTooltip) {
    HWND button = lateButton("图片", 80, 40);
    const LONG_PTR own = procedureOf(button);
    const gdip::Bytes picture = solidPicture(20, 20, green);
    ASSERT_EQ(engine.skinImageButton(button, picture, 1, "打开图片"), 1);

    const ButtonRecord& made = entry(button);
    EXPECT_EQ(made.hwnd, button);
    EXPECT_EQ(made.kind, ImageButton);
    EXPECT_EQ(made.images[0], picture);
    EXPECT_EQ(made.imageBeside, 1);
    EXPECT_EQ(made.caption, "图片");
    EXPECT_FALSE(made.fontName.empty());  // a button no installer took still has a font
    EXPECT_EQ(GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    // The tooltip watches the button's mouse through a subclass of its own on top, so the
    // button procedure is seen through the property and the entry.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(button, skin::prop::previousProc)), own);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(made.previousProc), own);
    EXPECT_EQ(intProperty(button, skin::prop::ownerIndex), index);
    ASSERT_NE(made.tooltip.window(), nullptr);
    EXPECT_EQ(tooltipText(made.tooltip, button), "打开图片");
}

TEST_F(ImageButtons, ASecondCallReplacesThePictureAndTheTooltipInPlace) {
    HWND button = lateButton("", 80, 40);
    const LONG_PTR own = procedureOf(button);
    ASSERT_EQ(engine.skinImageButton(button, solidPicture(20, 20, green), 1, "第一"), 1);
    const size_t entries = record().buttons.size();
    const HWND tooltip = entry(button).tooltip.window();
    InvalidateRect(button, nullptr, FALSE);
    UpdateWindow(button);  // through the system's owner-draw path
    EXPECT_EQ(clientPixel(button, 40, 20), RGB(0, 0xC0, 0));

    ASSERT_EQ(engine.skinImageButton(button, solidPicture(20, 20, blue), 1, "第二"), 1);
    EXPECT_EQ(record().buttons.size(), entries);
    // Not subclassed twice: the procedure it replaced is still the button's own.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(button, skin::prop::previousProc)), own);
    EXPECT_EQ(entry(button).tooltip.window(), tooltip);
    EXPECT_EQ(tooltipText(entry(button).tooltip, button), "第二");
    UpdateWindow(button);
    EXPECT_EQ(clientPixel(button, 40, 20), RGB(0, 0, 0xC0));

    // An empty text leaves the tooltip as it was.
    ASSERT_EQ(engine.skinImageButton(button, solidPicture(20, 20, blue), 1, ""), 1);
    EXPECT_EQ(tooltipText(entry(button).tooltip, button), "第二");
}

TEST_F(ImageButtons, TheSinglePictureFaceInEachState) {
    HWND button = lateButton("", 80, 40);
    ASSERT_EQ(engine.skinImageButton(button, solidPicture(20, 20, green), 1, ""), 1);
    // Without a caption the picture is centred, 32 pixels square: 24..55 across, 4..35 down.
    RedrawButton(engine, button, 0, false);
    EXPECT_EQ(clientPixel(button, 25, 5), RGB(0, 0xC0, 0));
    EXPECT_EQ(clientPixel(button, 54, 34), RGB(0, 0xC0, 0));
    const COLORREF bare = clientPixel(button, 10, 20);
    EXPECT_EQ(bare, background);  // no frame: the window shows round the picture

    RedrawButton(engine, button, 0, true);
    EXPECT_GT(brightness(clientPixel(button, 10, 20)), brightness(bare) + 40);
    EXPECT_EQ(clientPixel(button, 40, 20), RGB(0, 0xC0, 0));

    RedrawButton(engine, button, stateFocus, false);
    EXPECT_GT(brightness(clientPixel(button, 10, 20)), brightness(bare) + 40);

    // Disabled: the picture stays and only a grey plate, darkest at the top, comes in.
    RedrawButton(engine, button, stateDisabled, false);
    EXPECT_EQ(clientPixel(button, 40, 20), RGB(0, 0xC0, 0));
    const COLORREF top = clientPixel(button, 10, 3), low = clientPixel(button, 10, 32);
    EXPECT_NE(top, bare);
    EXPECT_LT(std::abs(brightness(low) - brightness(bare)), std::abs(brightness(top) - brightness(bare)));
    EXPECT_EQ(engine.snapshots().size(), 0);
}

TEST_F(ImageButtons, APictureAboveItsCaptionLeavesTheCaptionBelow) {
    HWND button = lateButton("图片按钮", 80, 60);
    setIntProperty(button, skin::prop::textColor, static_cast<int>(RGB(255, 255, 255)));
    ASSERT_EQ(engine.skinImageButton(button, solidPicture(16, 16, green), 0, ""), 1);
    RedrawButton(engine, button, 0, false);
    const int size = static_cast<int>((60 - entry(button).fontSize - 2) * 0.8);
    EXPECT_EQ(clientPixel(button, 40, 3 + size / 2), RGB(0, 0xC0, 0));
    // The caption is written below the picture, none of it on the picture's side.
    int light = 0;
    for (int x = 0; x < 80; ++x)
        for (int y = 3 + size + 2; y < 60; ++y)
            if (brightness(clientPixel(button, x, y)) > 3 * 200) ++light;
    EXPECT_GT(light, 10);
}

TEST_F(ImageButtons, FourPicturesOneForEachState) {
    HWND button = lateButton("", 40, 40);
    ASSERT_EQ(engine.skinMultiImageButton(button, solidPicture(16, 16, green), solidPicture(16, 16, yellow),
                                          solidPicture(16, 16, blue), solidPicture(16, 16, magenta), "四态"),
              1);
    EXPECT_EQ(entry(button).kind, MultiImageButton);
    EXPECT_EQ(tooltipText(entry(button).tooltip, button), "四态");
    const struct {
        UINT state;
        bool hover;
        COLORREF shown;
    } cases[] = {
        {0, false, RGB(0, 0xC0, 0)},         {stateFocus, false, RGB(0, 0xC0, 0)},
        {0, true, RGB(0xE0, 0xE0, 0)},       {stateSelected, false, RGB(0, 0, 0xC0)},
        {stateDisabled, false, RGB(0xC0, 0, 0xC0)},
    };
    for (const auto& c : cases) {
        RedrawButton(engine, button, c.state, c.hover);
        EXPECT_EQ(clientPixel(button, 2, 2), c.shown) << c.state << " " << c.hover;
        EXPECT_EQ(clientPixel(button, 17, 17), c.shown) << c.state << " " << c.hover;
        EXPECT_EQ(clientPixel(button, 1, 10), background) << "no plate " << c.state;
    }
}

// At 144 DPI a 16 x 16 picture is drawn 24 x 24, 3 pixels in, and its hover plate's
// accent outline reaches 3 + 24 + 5 pixels across.
TEST_F(ImageButtons, AtHigherDpiTheFourPictureFaceScalesItsPictureAndPlate) {
    HWND button = lateButton("", 60, 60);
    ASSERT_EQ(engine.skinMultiImageButton(button, solidPicture(16, 16, green), {}, {}, {}, ""), 1);
    const RECT rect{0, 0, 60, 60};
    const Capture face = CaptureDrawing(60, 60, [&](HDC dc) { paintMultiImageFace(engine, button, dc, stateHover, rect, 144); });
    const RECT picture = greenBox(face);
    EXPECT_EQ(face.at(15, 15), RGB(0, 0xC0, 0));
    EXPECT_EQ(picture.left, 3);
    EXPECT_EQ(picture.top, 3);
    EXPECT_EQ(picture.right, 27);
    EXPECT_EQ(picture.bottom, 27);
    EXPECT_GT(redness(face.at(15, 0)), 60) << std::hex << face.at(15, 0);   // the plate's top outline
    EXPECT_GT(redness(face.at(28, 15)), 20) << std::hex << face.at(28, 15);  // the plate right of the picture
    EXPECT_EQ(face.at(40, 15), background);                                  // and nothing beyond it
    EXPECT_EQ(engine.snapshots().size(), 0);
}

TEST_F(ImageButtons, WithoutAStatesPictureTheNormalOneStandsOnAPlate) {
    HWND button = lateButton("", 40, 40);
    ASSERT_EQ(engine.skinMultiImageButton(button, solidPicture(16, 16, green), {}, {}, {}, ""), 1);
    EXPECT_EQ(entry(button).tooltip.window(), nullptr);  // no text, no tooltip

    RedrawButton(engine, button, 0, true);
    EXPECT_EQ(clientPixel(button, 10, 10), RGB(0, 0xC0, 0));
    EXPECT_GT(redness(clientPixel(button, 0, 10)), 60) << std::hex << clientPixel(button, 0, 10);  // the accent frame
    const COLORREF hoverPlate = clientPixel(button, 1, 10);

    RedrawButton(engine, button, stateSelected, false);
    EXPECT_EQ(clientPixel(button, 10, 10), RGB(0, 0xC0, 0));
    EXPECT_GT(redness(clientPixel(button, 0, 10)), 60);
    EXPECT_LT(brightness(clientPixel(button, 1, 2)), brightness(hoverPlate));  // darker from the top

    RedrawButton(engine, button, stateDisabled, false);
    EXPECT_EQ(clientPixel(button, 10, 10), RGB(0, 0xC0, 0));
    EXPECT_LT(redness(clientPixel(button, 0, 10)), 20);  // a grey frame
    EXPECT_NE(clientPixel(button, 1, 10), background);
    EXPECT_EQ(engine.snapshots().size(), 0);
}

TEST_F(ImageButtons, AButtonNoInstallerTookStillClicks) {
    HWND button = lateButton("点我", 80, 40);
    ASSERT_EQ(engine.skinImageButton(button, solidPicture(20, 20, green), 1, ""), 1);
    controltest::underneath().messages.clear();
    const LPARAM inside = MAKELPARAM(10, 10);
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageA(button, WM_LBUTTONUP, 0, inside);
    pump();
    EXPECT_TRUE(controltest::sawMessage(WM_LBUTTONDOWN));
    ASSERT_EQ(commandsSeen().size(), 1u);
    EXPECT_EQ(commandsSeen()[0].code, BN_CLICKED);
    EXPECT_EQ(commandsSeen()[0].id, GetDlgCtrlID(button));
}

TEST_F(ImageButtons, EveryKindOfButtonBecomesOwnerDrawn) {
    skin();
    for (DWORD type : {BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX, BS_RADIOBUTTON, BS_GROUPBOX, BS_AUTORADIOBUTTON}) {
        HWND button = add("BUTTON", "图", type);
        ASSERT_EQ(engine.skinImageButton(button, solidPicture(8, 8, green), 1, ""), 1);
        EXPECT_EQ(GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << type;
    }
}

TEST_F(ImageButtons, OnlyButtonsInsideASkinnedWindowAreTaken) {
    HWND plain = CreateWindowExA(0, "BUTTON", "外面", WS_POPUP | BS_PUSHBUTTON, 0, 0, 80, 30, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    const LONG_PTR own = procedureOf(plain);
    skin();
    EXPECT_EQ(engine.skinImageButton(plain, solidPicture(8, 8, green), 1, "提示"), 0);
    EXPECT_EQ(engine.skinMultiImageButton(plain, solidPicture(8, 8, green), {}, {}, {}, "提示"), 0);
    EXPECT_EQ(procedureOf(plain), own);
    EXPECT_EQ(GetPropA(plain, skin::prop::index), nullptr);
    EXPECT_EQ(GetWindowLongA(plain, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    // Nor is the skinned window itself.
    const LONG_PTR windowProc = procedureOf(window);
    EXPECT_EQ(engine.skinImageButton(window, solidPicture(8, 8, green), 1, ""), 0);
    EXPECT_EQ(procedureOf(window), windowProc);
    DestroyWindow(plain);
}

TEST_F(ImageButtons, AControlUnderAnotherSkinnedProcedureIsNotTaken) {
    skin();
    HWND group = add("BUTTON", "组", BS_GROUPBOX, 10, 40, 200, 100);
    engine.skinContainers(group);
    ASSERT_EQ(record().containers.size(), 1u);
    const LONG_PTR procedure = procedureOf(group);
    const std::size_t buttons = record().buttons.size();
    EXPECT_EQ(engine.skinImageButton(group, solidPicture(8, 8, green), 1, "提示"), 0);
    EXPECT_EQ(engine.skinMultiImageButton(group, solidPicture(8, 8, green), {}, {}, {}, "提示"), 0);
    EXPECT_EQ(procedureOf(group), procedure);
    EXPECT_EQ(record().buttons.size(), buttons);
    EXPECT_EQ(intProperty(group, skin::prop::index), 1);  // still its container number
    EXPECT_EQ(GetWindowLongA(group, GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX);
    // Its messages reach its own procedure once, and come back.
    SendMessageA(group, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("新的组"));
    RedrawWindow(group, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    char text[16] = {};
    GetWindowTextA(group, text, sizeof text);
    EXPECT_STREQ(text, "新的组");
}

TEST_F(ImageButtons, AtItsEndAnImageButtonLeavesNothingBehind) {
    HWND button = lateButton("", 40, 40);
    ASSERT_EQ(engine.skinMultiImageButton(button, solidPicture(16, 16, green), {}, {}, {}, "提示"), 1);
    const HWND tooltip = entry(button).tooltip.window();
    const int at = intProperty(button, skin::prop::index);
    RedrawButton(engine, button, 0, true);
    DestroyWindow(button);
    EXPECT_EQ(controltest::underneath().propertiesAtEnd, 0);
    EXPECT_TRUE(controltest::sawMessage(WM_NCDESTROY));
    EXPECT_EQ(record().buttons[static_cast<size_t>(at - 1)].hwnd, nullptr);
    EXPECT_FALSE(IsWindow(tooltip));
    EXPECT_EQ(engine.snapshots().size(), 0);
}

}  // namespace
