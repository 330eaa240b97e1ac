// Up-down controls (one counting in an edit, one lying down), a header of its own, a
// list view whose columns outrun it, and image buttons of both kinds.
#include "examples/control_gallery/gallery_page.h"

#include <commctrl.h>

#include <string>

#include "app/skin_hookup.h"
#include "gdiplus/bitmap.h"
#include "gdiplus/brush.h"
#include "gdiplus/encoder.h"
#include "gdiplus/graphics.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/pen.h"
#include "skin/engine/skin_engine.h"

namespace gallery {

namespace {

// These are numbered from 5001 in order, so the three image buttons are 5006 to 5008.
enum SecondGroupIds : int {
    countEdit = 5001,
    uprightUpDown,
    lyingUpDown,
    plainHeader,
    wideListView,
    besideImageButton,
    aboveImageButton,
    statesImageButton,
};

void addUpDowns(HWND window, int x, int y) {
    const auto px = [window](int designed) { return Scaled(window, designed); };
    // ES_NUMBER keeps the edit to digits, which matches the whole number the up-down writes into
    // it.
    HWND edit = AddControl(window, "EDIT", "", ES_NUMBER, x, y, px(60), px(24), countEdit, WS_EX_CLIENTEDGE);
    // It sits at x + 62, beside the 60-wide edit, and starts 3 above it at 30 tall, so it
    // overhangs the 24-tall edit by 3 at top and bottom.
    HWND upDown = AddControl(window, UPDOWN_CLASSA, "", UDS_SETBUDDYINT | UDS_ARROWKEYS, x + px(62), y - px(3),
                             px(18), px(30), uprightUpDown);
    // UDM_SETBUDDY ties the edit to it; with UDS_SETBUDDYINT, the range of 0 to 99 and the
    // position of 42 set below show up as the edit's text 42.
    SendMessageA(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    SendMessageA(upDown, UDM_SETRANGE32, 0, 99);
    SendMessageA(upDown, UDM_SETPOS32, 0, 42);
    // UDS_HORZ lays this one down, and it has no buddy.
    AddControl(window, UPDOWN_CLASSA, "", UDS_HORZ, x, y + px(34), px(40), px(20), lyingUpDown);
}

void addHeaderItem(HWND header, int index, const char* text, int width, int format) {
    HDITEMA item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = const_cast<char*>(text);
    item.cxy = width;
    // HDF_STRING is added to the alignment so that the item shows its text.
    item.fmt = format | HDF_STRING;
    SendMessageA(header, HDM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}

void addHeader(HWND window, int x, int y) {
    const auto px = [window](int designed) { return Scaled(window, designed); };
    HWND header = AddControl(window, WC_HEADERA, "", HDS_BUTTONS, x, y, px(230), px(24), plainHeader);
    addHeaderItem(header, 0, "名称", px(80), HDF_LEFT);
    addHeaderItem(header, 1, "大小", px(60), HDF_RIGHT);
    // The widths 80 + 60 + 90 fill the 230-wide header exactly, so the long third title gets only
    // 90.
    addHeaderItem(header, 2, "修改日期很长很长", px(90), HDF_CENTER);
}

// Four columns of 80 in a view 230 wide: the view scrolls sideways.
void addListView(HWND window, int x, int y) {
    const auto px = [window](int designed) { return Scaled(window, designed); };
    HWND view = AddControl(window, WC_LISTVIEWA, "", LVS_REPORT, x, y, px(230), px(110), wideListView,
                           WS_EX_CLIENTEDGE);
    const char* titles[] = {"标题", "日期", "提醒", "备注"};
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNA column{LVCF_TEXT | LVCF_WIDTH, 0, px(80), const_cast<char*>(titles[i])};
        SendMessageA(view, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    const char* rows[][4] = {{"开会", "12月11日", "上午", "带本子"}, {"买菜", "每天", "傍晚", "少买"}};
    for (int row = 0; row < 2; ++row) {
        LVITEMA item{LVIF_TEXT, row, 0, 0, 0, const_cast<char*>(rows[row][0])};
        // Each row is inserted through its first column, and then columns 1 to 3 are set one by
        // one on the same item number.
        SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        for (int column = 1; column < 4; ++column) {
            item.iSubItem = column;
            item.pszText = const_cast<char*>(rows[row][column]);
            SendMessageA(view, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        }
    }
}

void createPage(HWND window, const RECT& area) {
    const auto px = [window](int designed) { return Scaled(window, designed); };
    const int x = area.left, y = area.top;
    // The up-downs are moved down 3 so that the upright one, which starts 3 above its edit, lines
    // up with the page top.
    addUpDowns(window, x, y + px(3));
    AddControl(window, "BUTTON", "打开", BS_PUSHBUTTON, x + px(100), y, px(100), px(34), besideImageButton);
    // With no text, this square button shows only the pictures that skinMultiImageButton gives it.
    AddControl(window, "BUTTON", "", BS_PUSHBUTTON, x + px(220), y, px(40), px(40), statesImageButton);
    AddControl(window, "BUTTON", "图片在上", BS_PUSHBUTTON, x, y + px(64), px(80), px(60), aboveImageButton);
    addHeader(window, x + px(90), y + px(64));
    addListView(window, x + px(90), y + px(96));
}

// A round badge of one colour with a darker ring, as a PNG: the gallery's own pictures.
gdip::Bytes badge(gdip::Argb fill, gdip::Argb ring) {
    gdip::Bitmap bitmap;
    // A bitmap that cannot be made gives empty bytes.
    if (!bitmap.create(32, 32)) return {};
    {
        // The graphics and drawing objects live in this block, so they are destroyed before the
        // bitmap is saved below.
        gdip::Graphics graphics;
        gdip::GraphicsPath circle;
        gdip::SolidBrush brush;
        gdip::Pen pen;
        // An ellipse from 2 to 29 with a ring 2 wide leaves a margin inside the 32 square; if any
        // step fails, nothing is drawn and the bitmap is saved as it stands.
        if (graphics.create(bitmap) && circle.create() && circle.addEllipse(2, 2, 27, 27) && brush.create(fill) &&
            pen.create(ring, 2)) {
            graphics.setSmoothingMode(4);
            graphics.fillPath(brush, circle);
            graphics.drawPath(pen, circle);
        }
    }
    return bitmap.saveToBytes(std::string(gdip::pngFormat));
}

void skinImageButtons(HWND window) {
    skin::SkinEngine* engine = TheSkinEngine();
    // Without an engine, the three buttons keep their plain look.
    if (!engine) return;
    const gdip::Bytes blue = badge(0xFF3C8CD2, 0xFF1E4678);
    engine->skinImageButton(GetDlgItem(window, besideImageButton), blue, 1, "打开一个备忘");
    engine->skinImageButton(GetDlgItem(window, aboveImageButton), badge(0xFF50B45A, 0xFF285A2D), 0, "图片在文字上面");
    // No hover picture: the normal one stands on the accent plate under the mouse.
    engine->skinMultiImageButton(GetDlgItem(window, statesImageButton), badge(0xFFE6A032, 0xFF7A5018), {},
                                 badge(0xFFC84632, 0xFF64231A), {}, "四种状态");
}

// The real cursor to a point of a control, in its client coordinates as designed.
void moveCursorTo(HWND window, int id, int x, int y) {
    const auto px = [window](int designed) { return Scaled(window, designed); };
    // The designed coordinates are scaled first, then turned from the control's client space into
    // screen space for SetCursorPos.
    POINT point{px(x), px(y)};
    ClientToScreen(GetDlgItem(window, id), &point);
    SetCursorPos(point.x, point.y);
}

// Presses the left button where the cursor is, as a user would, and holds it.
void pressLeftButton() {
    INPUT press{};
    press.type = INPUT_MOUSE;
    press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    // Only a press is sent, with no release, so the button stays held in the states that call
    // this.
    SendInput(1, &press, sizeof press);
}

void disableImageButtons(HWND window) {
    EnableWindow(GetDlgItem(window, aboveImageButton), FALSE);
    EnableWindow(GetDlgItem(window, statesImageButton), FALSE);
}

}  // namespace

GalleryPage SecondGroupPage() {
    GalleryPage page;
    page.create = createPage;
    // This is hooked up as skinned, not as create, because gallery_main calls it after ApplySkin,
    // once the engine exists.
    page.skinned = skinImageButtons;
    page.states = {
        {"updown-hover", [](HWND window) { moveCursorTo(window, uprightUpDown, 9, 7); }},
        // The down cell held: the count runs down while it is.
        {"updown-pressed",
         [](HWND window) {
             // Y 22 falls in the lower half of the 30-tall up-down, which is its down cell; the
             // hover state's 7 falls in the upper half.
             moveCursorTo(window, uprightUpDown, 9, 22);
             pressLeftButton();
         }},
        {"header-hover", [](HWND window) { moveCursorTo(window, plainHeader, 110, 12); }},
        {"header-pressed",
         [](HWND window) {
             // X 40 lies in the first header item, which spans 0 to 80; the hover state's 110 lies
             // in the second, which spans 80 to 140.
             moveCursorTo(window, plainHeader, 40, 12);
             pressLeftButton();
         }},
        {"imagebutton", [](HWND) {}},
        {"imagebutton-hover", [](HWND window) { MoveCursorOver(window, besideImageButton); }},
        {"imagebutton-disabled", disableImageButtons},
    };
    return page;
}

}  // namespace gallery
