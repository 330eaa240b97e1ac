// The skin engine's window side: a status bar with a picture, a rest-of-the-bar panel
// and halo texts, a tinted panel and a framed panel holding controls, a group box with a
// centred caption, and a tab control under the generic procedure whose face colour
// shows the window. A status bar belongs to a top-level window, so these live in a
// window of their own, opened over the gallery's by each of the page's states.
#include "examples/control_gallery/gallery_page.h"

#include <commctrl.h>

#include <vector>

#include "app/skin_hookup.h"
#include "gdiplus/bitmap.h"
#include "gdiplus/brush.h"
#include "gdiplus/encoder.h"
#include "gdiplus/graphics.h"
#include "gdiplus/graphics_path.h"
#include "skin/engine/skin_engine.h"

namespace gallery {

namespace {

enum WindowSideIds : int {
    tintedPanel = 4001,
    tintedEdit,
    tintedButton,
    framedPanel,
    framedEdit,
    groupBox,
    firstOption,  // three check boxes in the group box
    tabs = 4010,
};

// Designed at 96 DPI: the engine scales the bar, its panels and their picture itself.
constexpr int barHeight = 24;

// A small round green light, for the first status panel.
gdip::Bytes lightPicture() {
    gdip::Bitmap bitmap;
    if (!bitmap.create(16, 16)) return {};
    {
        gdip::Graphics graphics;
        gdip::SolidBrush green;
        gdip::GraphicsPath round;
        if (!graphics.create(bitmap) || !green.create(0xFF30C050) || !round.create()) return {};
        graphics.setSmoothingMode(4);
        round.addEllipse(2, 2, 12, 12);
        graphics.fillPath(green, round);
    }
    return bitmap.saveToBytes(gdip::pngFormat);
}

// A control placed and sized as designed at 96 DPI.
HWND addScaled(HWND parent, const char* className, const char* text, DWORD style, int x, int y, int width, int height,
               int id, DWORD exStyle = 0) {
    const auto px = [parent](int designed) { return Scaled(parent, designed); };
    return AddControl(parent, className, text, style, px(x), px(y), px(width), px(height), id, exStyle);
}

void createPanels(HWND window) {
    HWND tinted = addScaled(window, "STATIC", "", 0, 20, 50, 300, 150, tintedPanel);
    addScaled(tinted, "EDIT", "着色面板里的编辑框", ES_AUTOHSCROLL, 20, 30, 200, 24, tintedEdit, WS_EX_CLIENTEDGE);
    addScaled(tinted, "BUTTON", "确定", BS_PUSHBUTTON, 20, 80, 90, 28, tintedButton);

    HWND framed = addScaled(window, "STATIC", "", 0, 340, 50, 300, 150, framedPanel);
    addScaled(framed, "EDIT", "带框面板", ES_AUTOHSCROLL, 20, 30, 200, 24, framedEdit, WS_EX_CLIENTEDGE);

    HWND box = addScaled(window, "BUTTON", "提醒方式", BS_GROUPBOX | BS_CENTER, 660, 50, 310, 150, groupBox);
    const char* options[] = {"弹出窗口", "播放声音", "闪烁任务栏"};
    for (int i = 0; i < 3; ++i)
        addScaled(box, "BUTTON", options[i], BS_AUTOCHECKBOX, 24, 30 + 34 * i, 200, 24, firstOption + i);

    HWND tabControl = addScaled(window, WC_TABCONTROLA, "", 0, 20, 230, 620, 260, tabs);
    const char* titles[] = {"今天", "每天", "全部"};
    for (int i = 0; i < 3; ++i) {
        TCITEMA item{TCIF_TEXT, 0, 0, const_cast<char*>(titles[i]), 0, 0, 0};
        SendMessageA(tabControl, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

void skinPanels(skin::SkinEngine& engine, HWND window) {
    engine.skinContainers(GetDlgItem(window, tintedPanel), {true, RGB(255, 190, 90), 110, false});
    engine.skinContainers(GetDlgItem(window, framedPanel), {true, std::nullopt, std::nullopt, true});
    engine.skinContainers(GetDlgItem(window, groupBox));
    // Wine draws a tab control's pane white, not in the 3D face colour the key defaults to.
    engine.skinGenericChild(GetDlgItem(window, tabs), {RGB(255, 255, 255), std::nullopt, std::nullopt});
}

void setUpStatusBar(skin::SkinEngine& engine, HWND window) {
    engine.setStatusBar(engine.registry().lookup(window), barHeight,
                        std::vector<skin::StatusPanel>{{170, "就绪：提醒已开", lightPicture(), 0},
                                                       {220, "岚舟备忘录", {}, 0},
                                                       {-1, "今天有 3 条备忘，每天的提醒 2 条", {}, 0}});
}

// The window over the gallery's, skinned as the program skins its windows.
HWND openWindowSide() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "WindowSideGallery";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(WS_EX_TOPMOST, "WindowSideGallery", "窗口部件一览",
                                  WS_POPUP | WS_MINIMIZEBOX | WS_CLIPCHILDREN, 10, 10, Scaled(nullptr, 1000),
                                  Scaled(nullptr, 720), nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    createPanels(window);
    ApplySkin(window);
    skin::SkinEngine& engine = *TheSkinEngine();
    setUpStatusBar(engine, window);
    skinPanels(engine, window);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return window;
}

void showHaloTexts(HWND) {
    HWND window = openWindowSide();
    skin::SkinEngine& engine = *TheSkinEngine();
    skin::StatusBarStyleArgs halo;
    halo.glow = true;
    halo.glowTextColor = RGB(255, 255, 255);
    halo.glowColor = RGB(0, 40, 90);
    engine.setStatusBarStyle(window, halo);
    // The style shows at each panel's next drawing.
    engine.setStatusPanel(window, 1, "就绪：提醒已开");
    engine.setStatusPanel(window, 2, "光晕文字 岚舟备忘录");
    engine.setStatusPanel(window, 3, "今天有 3 条备忘，每天的提醒 2 条");
}

}  // namespace

GalleryPage WindowSidePage() {
    GalleryPage page;
    page.create = [](HWND, const RECT&) {};  // its controls are in a window of their own
    page.states = {
        {"statusbar", showHaloTexts},
        {"container-tinted",
         [](HWND) {
             HWND window = openWindowSide();
             TheSkinEngine()->setContainerAlpha(GetDlgItem(window, tintedPanel), 170);
             SetFocus(GetDlgItem(GetDlgItem(window, tintedPanel), tintedEdit));
         }},
        {"groupbox",
         [](HWND) {
             HWND box = GetDlgItem(openWindowSide(), groupBox);
             SendMessageA(GetDlgItem(box, firstOption), BM_CLICK, 0, 0);
             SendMessageA(GetDlgItem(box, firstOption + 2), BM_CLICK, 0, 0);
         }},
        {"generic-child",
         [](HWND) {
             HWND tabControl = GetDlgItem(openWindowSide(), tabs);
             SendMessageA(tabControl, TCM_SETCURSEL, 1, 0);
             InvalidateRect(tabControl, nullptr, FALSE);
         }},
    };
    return page;
}

}  // namespace gallery
