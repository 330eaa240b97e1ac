#include "runtime/browser_pane.h"

#include "runtime/files.h"
#include "runtime/html/address.h"
#include "runtime/html/view.h"
#include "runtime/http_read.h"
#include "runtime/services.h"

namespace rt {

const char kBrowserPaneClass[] = "LzBrowserPane";

namespace {

void Navigate(HWND window, const std::string& target);

bool IsBlank(const std::string& address) { return address.empty() || lstrcmpiA(address.c_str(), "about:blank") == 0; }
// The one scheme besides the web's that a link may hand to another program: it only
// starts a message. Others ("ms-msdt:", "search-ms:", "shell:"...) can run programs.
bool IsMail(const std::string& address) { return html::StartsWithNoCase(address, "mailto:"); }

// What the pane shows instead of a blank page when an address cannot be read.
std::string FailurePage(const std::string& reason, const std::string& address) {
    return "<style>body {font-family:\"微软雅黑\"; font-size:12pt; color:#333333} h3 {color:#ff9900}</style>"
           "<h3>无法显示该页</h3><p>" + reason + "<br>" + html::AsMarkupText(address) + "</p>";
}

// Pages are GBK; one that says it is UTF-8 (a byte-order mark, or a charset in its head)
// is turned into GBK so that it shows too.
std::string AsGbk(const std::string& page) {
    bool bom = page.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::string head = page.substr(0, 2048);
    CharLowerBuffA(&head[0], static_cast<DWORD>(head.size()));
    if (!bom && head.find("charset=utf-8") == std::string::npos && head.find("charset=\"utf-8") == std::string::npos)
        return page;
    std::string body = bom ? page.substr(3) : page;
    int length = MultiByteToWideChar(CP_UTF8, 0, body.data(), static_cast<int>(body.size()), nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, body.data(), static_cast<int>(body.size()), &wide[0], length);
    return html::ToGbk(wide);
}

// A link on a memo may name any file, a film as well as a page: one larger than a page
// from the web may be is not read, since the 32-bit process cannot hold it and lay it out.
bool IsTooLargeForAPage(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    ULONGLONG size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return size > kHttpSizeLimit;
}

std::string ReadPage(const std::string& address) {
    std::string page;
    if (IsBlank(address)) return page;
    if (html::IsWebAddress(address)) return HttpReadFile(address, page) ? AsGbk(page) : FailurePage("无法读取该网页：", address);
    std::string path = html::FilePathOf(address);
    if (IsTooLargeForAPage(path)) return FailurePage("文件太大，无法显示：", address);
    return ReadFileBytes(path, page) ? AsGbk(page) : FailurePage("找不到该文件：", address);
}

struct BrowserPane {
    explicit BrowserPane(HWND window) : window(window), view(window) {
        view.setActivateHandler([this](const html::Link& link) { follow(link); });
    }

    // A web page brings its own styles only.
    void load() { view.show(ReadPage(address), std::string()); }

    // Only an href leads anywhere in a browser; an in-page anchor just scrolls.
    void follow(const html::Link& link) {
        const std::string& href = link.href;
        if (href.empty() || html::StartsWithNoCase(href, "javascript:")) return;
        if (href[0] == '#') {
            view.scrollToAnchor(href.substr(1));
            return;
        }
        std::string target = html::ResolveAddress(address, href);
        // A page from the web must not reach into this computer or its network shares:
        // reading a file off a share would hand the user's sign-in to whoever serves it.
        if (html::IsWebAddress(address) && !html::IsWebAddress(target) && !IsMail(target) && !IsBlank(target)) return;
        Navigate(window, target);
    }

    HWND window;
    html::View view;
    std::string address;  // the page shown; during before-navigate, the one about to be loaded
    BeforeNavigateHandler onBeforeNavigate;
    unsigned navigations = 0;
};

BrowserPane* Pane(HWND pane) { return html::PaneState<BrowserPane>(pane, kBrowserPaneClass); }

void Navigate(HWND window, const std::string& target) {
    BrowserPane* pane = Pane(window);
    if (!pane) return;
    std::string previous = pane->address;
    unsigned navigation = ++pane->navigations;
    pane->address = target;
    BeforeNavigateHandler handler = pane->onBeforeNavigate;  // a copy: the handler may close the window
    bool proceed = !handler || handler();
    pane = Pane(window);
    if (!pane || pane->navigations != navigation) return;  // closed, or sent elsewhere by the handler itself
    if (!proceed) {
        pane->address = previous;
        return;
    }
    if (html::HasOtherScheme(target) && !IsBlank(target)) {  // mail belongs to the mail program; the rest to nobody
        pane->address = previous;
        if (IsMail(target)) ShellOpen(target);
        return;
    }
    pane->load();
}

}  // namespace

HWND CreateBrowserPane(HWND parent, int x, int y, int width, int height, int id) {
    return html::CreatePaneWindow(kBrowserPaneClass, html::PaneWindowProc<BrowserPane>, parent, x, y, width, height,
                                  id);
}

void SetBrowserAddress(HWND pane, const std::string& address) { Navigate(pane, address); }

std::string BrowserAddress(HWND pane) {
    BrowserPane* p = Pane(pane);
    return p ? p->address : std::string();
}

void SetBeforeNavigateHandler(HWND pane, BeforeNavigateHandler handler) {
    if (BrowserPane* p = Pane(pane)) p->onBeforeNavigate = std::move(handler);
}

std::vector<PaneLink> BrowserLinks(HWND pane) {
    BrowserPane* p = Pane(pane);
    return p ? p->view.links() : std::vector<PaneLink>();
}

}  // namespace rt
