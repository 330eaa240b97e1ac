// Track bars and progress bars at several positions, and the list-like controls: a list
// box, a list view, a tree view, an IP-address field and a date picker.
#include "examples/control_gallery/gallery_page.h"

#include <commctrl.h>

namespace gallery {

namespace {

// Each page numbers its controls in its own thousand: GetDlgItem finds the first of
// equal numbers.
enum BarIds : int {
    // Three track bars take 3001 to 3003 and four progress bars 3005 to 3008; the entries after
    // uprightProgressBar count on from 3009, so listBox is 3010 and datePicker 3014.
    firstTrackBar = 3001,  // three across, at the start, halfway and the end
    uprightTrackBar = 3004,
    firstProgressBar = 3005,  // four across, empty to full
    uprightProgressBar = 3009,
    listBox,
    listView,
    treeView,
    addressField,
    datePicker,
};

// A range of 0 to 100 makes pos a percentage, and the TRUE of TBM_SETPOS redraws the thumb at its
// new place.
void addTrackBar(HWND window, int x, int y, int width, int height, DWORD style, int pos, int id) {
    HWND bar = AddControl(window, TRACKBAR_CLASSA, "", style, x, y, width, height, id);
    SendMessageA(bar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
    SendMessageA(bar, TBM_SETPOS, TRUE, pos);
}

void addProgressBar(HWND window, int x, int y, int width, int height, DWORD style, int pos, int id) {
    HWND bar = AddControl(window, PROGRESS_CLASSA, "", style, x, y, width, height, id);
    // PBM_SETRANGE32 takes the low bound in wParam and the high bound in lParam, unlike
    // TBM_SETRANGE, which packs both into lParam.
    SendMessageA(bar, PBM_SETRANGE32, 0, 100);
    SendMessageA(bar, PBM_SETPOS, pos, 0);
}

void createBars(HWND window, int x, int y) {
    const auto s = [window](int designed) { return Scaled(window, designed); };
    const int positions[] = {0, 50, 100};
    // Rows 34 apart with bars 30 tall leave a gap of 4, so the three horizontal bars fill designed
    // heights 0 to 98; the upright one stands 100 tall at x + 220.
    for (int i = 0; i < 3; ++i)
        addTrackBar(window, x, y + s(34 * i), s(200), s(30), TBS_AUTOTICKS, positions[i], firstTrackBar + i);
    addTrackBar(window, x + s(220), y, s(30), s(100), TBS_VERT | TBS_BOTH, 30, uprightTrackBar);
    const int shares[] = {0, 30, 75, 100};
    // Progress rows start at 112, clear of the track bars, and step 24 for bars 18 tall, so the
    // fourth ends at 112 + 72 + 18 = 202.
    for (int i = 0; i < 4; ++i)
        addProgressBar(window, x, y + s(112 + 24 * i), s(200), s(18), 0, shares[i], firstProgressBar + i);
    addProgressBar(window, x + s(270), y, s(18), s(100), PBS_VERTICAL, 60, uprightProgressBar);
}

void fillListBox(HWND window, int x, int y) {
    HWND list = AddControl(window, "ListBox", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, x, y, Scaled(window, 150),
                           Scaled(window, 96), listBox);
    // Without LBS_SORT the items stay in the order they are added, so index 1, chosen below, is
    // the second string here.
    for (const char* item : {"今天的备忘", "每天的提醒", "明天开会", "买菜", "给家里打电话", "交水电费", "读书"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(list, LB_SETCURSEL, 1, 0);
}

void fillListView(HWND window, int x, int y) {
    HWND view = AddControl(window, WC_LISTVIEWA, "", LVS_REPORT, x, y, Scaled(window, 150), Scaled(window, 96), listView,
                           WS_EX_CLIENTEDGE);
    // These are writable arrays because pszText is a non-const pointer; the two columns, 80 and 66
    // wide, total 146 within the 150-wide view.
    char title[] = "标题", day[] = "日期";
    LVCOLUMNA column{LVCF_TEXT | LVCF_WIDTH, 0, Scaled(window, 80), title};
    SendMessageA(view, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    column.cx = Scaled(window, 66);
    column.pszText = day;
    SendMessageA(view, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
    const char* rows[][2] = {{"开会", "12月11日"}, {"买菜", "每天"}, {"读书", "12月12日"}};
    for (int row = 0; row < 3; ++row) {
        // The item fills the first column at index row; the same struct then carries the text for
        // column 1, which LVM_SETITEMTEXTA sets on the item numbered by wParam.
        LVITEMA item{LVIF_TEXT, row, 0, 0, 0, const_cast<char*>(rows[row][0])};
        SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = 1;
        item.pszText = const_cast<char*>(rows[row][1]);
        SendMessageA(view, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
}

// Appends a text item under parent, or at the top level for TVI_ROOT, and returns its handle so
// that children can be hung beneath it.
HTREEITEM addTreeItem(HWND tree, HTREEITEM parent, const char* text) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>(text);
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

void fillTreeView(HWND window, int x, int y) {
    HWND tree = AddControl(window, WC_TREEVIEWA, "", TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, x, y,
                           Scaled(window, 150), Scaled(window, 110), treeView, WS_EX_CLIENTEDGE);
    HTREEITEM work = addTreeItem(tree, TVI_ROOT, "工作");
    addTreeItem(tree, work, "周会");
    addTreeItem(tree, work, "报告");
    HTREEITEM home = addTreeItem(tree, TVI_ROOT, "家里");
    addTreeItem(tree, home, "买菜");
    // Both branches are opened so that all five items show at once in the 110-tall view.
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(work));
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(home));
}

void createLists(HWND window, int x, int y) {
    const auto s = [window](int designed) { return Scaled(window, designed); };
    fillListBox(window, x, y);
    fillListView(window, x + s(160), y);
    // The tree sits 110 below the 96-tall list box; on the right, the address field takes 110 to
    // 132 and the date picker starts at 144.
    fillTreeView(window, x, y + s(110));
    HWND address = AddControl(window, WC_IPADDRESSA, "", 0, x + s(160), y + s(110), s(150), s(22), addressField);
    SendMessageA(address, IPM_SETADDRESS, 0, MAKEIPADDRESS(127, 0, 0, 1));
    AddControl(window, DATETIMEPICK_CLASSA, "", DTS_SHORTDATEFORMAT, x + s(160), y + s(144), s(150), s(24), datePicker);
}

void createPage(HWND window, const RECT& area) {
    createBars(window, area.left, area.top);
    // The lists start 220 below the top, past the progress bars, which end at 202.
    createLists(window, area.left, area.top + Scaled(window, 220));
}

}  // namespace

GalleryPage BarsPage() {
    GalleryPage page;
    page.create = createPage;
    // trackbar-hover points at firstTrackBar + 1, the bar set halfway. The hover states move the
    // real cursor, while the focus states hand the keyboard focus straight to the control.
    page.states = {
        {"trackbar-hover", [](HWND window) { MoveCursorOver(window, firstTrackBar + 1); }},
        {"list-hover", [](HWND window) { MoveCursorOver(window, listBox); }},
        {"list-focus", [](HWND window) { SetFocus(GetDlgItem(window, listBox)); }},
        {"datepicker-focus", [](HWND window) { SetFocus(GetDlgItem(window, datePicker)); }},
    };
    return page;
}

}  // namespace gallery
