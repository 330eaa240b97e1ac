// Push buttons, check boxes and radio buttons in every look they have.
#include "examples/control_gallery/gallery_page.h"

namespace gallery {

namespace {

// These are numbered from 1001 in the order listed, so defaultButton is 1006 and hoverRadio is
// 1013.
enum ButtonIds : int {
    normalButton = 1001,
    hoverButton,
    focusButton,
    pressedButton,
    disabledButton,
    defaultButton,
    plainCheck,
    checkedCheck,
    hoverCheck,
    disabledCheck,
    plainRadio,
    checkedRadio,
    hoverRadio,
};

void createButtons(HWND window, const RECT& area) {
    const auto s = [window](int designed) { return Scaled(window, designed); };
    const int x = area.left, y = area.top;
    // Push buttons are 90 by 28 on a pitch of 100, and check and radio boxes are 140 by 20 on a
    // pitch of 150, all scaled from 96 DPI.
    const int bw = s(90), bh = s(28), cw = s(140), ch = s(20);
    AddControl(window, "BUTTON", "普通", BS_PUSHBUTTON, x, y, bw, bh, normalButton);
    AddControl(window, "BUTTON", "悬停", BS_PUSHBUTTON, x + s(100), y, bw, bh, hoverButton);
    // Only this button takes WS_TABSTOP, and it is the one the button-focus state focuses.
    AddControl(window, "BUTTON", "焦点", BS_PUSHBUTTON | WS_TABSTOP, x + s(200), y, bw, bh, focusButton);
    AddControl(window, "BUTTON", "按下", BS_PUSHBUTTON, x, y + s(38), bw, bh, pressedButton);
    AddControl(window, "BUTTON", "禁用", BS_PUSHBUTTON | WS_DISABLED, x + s(100), y + s(38), bw, bh, disabledButton);
    AddControl(window, "BUTTON", "默认", BS_DEFPUSHBUTTON, x + s(200), y + s(38), bw, bh, defaultButton);

    AddControl(window, "BUTTON", "复选框", BS_AUTOCHECKBOX, x, y + s(86), cw, ch, plainCheck);
    HWND checked = AddControl(window, "BUTTON", "已选中", BS_AUTOCHECKBOX, x + s(150), y + s(86), cw, ch, checkedCheck);
    // An auto check box starts unchecked; BM_SETCHECK sets the mark without a click.
    SendMessageA(checked, BM_SETCHECK, BST_CHECKED, 0);
    AddControl(window, "BUTTON", "悬停复选框", BS_AUTOCHECKBOX, x, y + s(114), cw, ch, hoverCheck);
    AddControl(window, "BUTTON", "禁用复选框", BS_AUTOCHECKBOX | WS_DISABLED, x + s(150), y + s(114), cw, ch,
               disabledCheck);

    // WS_GROUP makes this radio button start a group for the radio buttons made after it, so
    // clicking one of them clears the others.
    AddControl(window, "BUTTON", "单选按钮", BS_AUTORADIOBUTTON | WS_GROUP, x, y + s(152), cw, ch, plainRadio);
    HWND radio =
        AddControl(window, "BUTTON", "已选单选", BS_AUTORADIOBUTTON, x + s(150), y + s(152), cw, ch, checkedRadio);
    SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
    AddControl(window, "BUTTON", "悬停单选", BS_AUTORADIOBUTTON, x, y + s(180), cw, ch, hoverRadio);
}

}  // namespace

GalleryPage ButtonsPage() {
    GalleryPage page;
    page.create = createButtons;
    // button-pressed uses BM_SETSTATE to draw the pressed look with no mouse involved, and that
    // look stays until the state is cleared.
    page.states = {
        {"button-hover", [](HWND window) { MoveCursorOver(window, hoverButton); }},
        {"button-focus", [](HWND window) { SetFocus(GetDlgItem(window, focusButton)); }},
        {"button-pressed", [](HWND window) { SendMessageA(GetDlgItem(window, pressedButton), BM_SETSTATE, TRUE, 0); }},
        {"check-hover", [](HWND window) { MoveCursorOver(window, hoverCheck); }},
        {"radio-hover", [](HWND window) { MoveCursorOver(window, hoverRadio); }},
    };
    return page;
}

}  // namespace gallery
