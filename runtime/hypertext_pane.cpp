/*
 * Keeps the state of one hypertext pane window (its markup, style sheet and two link handlers) and
 * connects an html::View's link events to those handlers. Each exported function finds the state
 * with Pane and does nothing, or returns an empty value, when Pane yields null. Every change of
 * markup or style sheet is shown at once through show, which passes both strings to the view.
 */
#include "runtime/hypertext_pane.h"

#include "runtime/html/view.h"
#include "runtime/services.h"
#include "runtime/html/address.h"

namespace rt {

const char kHypertextPaneClass[] = "LzHypertextPane";

namespace {

struct HypertextPane {
    // The lambdas capture this and are held by view, a member, so they go away with the pane they
    // point to.
    explicit HypertextPane(HWND window) : view(window) {
        view.setActivateHandler([this](const html::Link& link) { activate(link); });
        view.setContextMenuHandler([this](const html::Link& link, POINT at) { return contextMenu(link, at); });
    }

    // Both strings are passed on each call, which is how SetHypertextMarkup keeps the earlier
    // style sheet.
    void show() { view.show(markup, styleSheet); }

    // The event first; the handler may replace the page or close the window, so what
    // follows uses copies only.
    void activate(const html::Link& link) {
        LinkClickedHandler handler = onLinkClicked;
        std::string href = link.href;
        if (link.hasEvent && handler) handler(link.eventText);
        // A web address is opened even when the anchor has no event attribute or no handler is
        // set.
        if (html::IsWebAddress(href)) ShellOpen(href);
    }

    // Only anchors with an event have a menu of the program's; the others keep the
    // window's default.
    bool contextMenu(const html::Link& link, POINT at) {
        LinkContextMenuHandler handler = onLinkContextMenu;
        if (!link.hasEvent || !handler) return false;
        handler(link.eventText, at);
        return true;
    }

    html::View view;
    std::string markup, styleSheet;
    LinkClickedHandler onLinkClicked;
    LinkContextMenuHandler onLinkContextMenu;
};

HypertextPane* Pane(HWND pane) { return html::PaneState<HypertextPane>(pane, kHypertextPaneClass); }

}  // namespace

HWND CreateHypertextPane(HWND parent, int x, int y, int width, int height, int id) {
    return html::CreatePaneWindow(kHypertextPaneClass, html::PaneWindowProc<HypertextPane>, parent, x, y, width,
                                  height, id);
}

void SetHypertextContent(HWND pane, const std::string& markup, const std::string& styleSheet) {
    HypertextPane* p = Pane(pane);
    if (!p) return;
    p->markup = markup;
    p->styleSheet = styleSheet;
    p->show();
}

void SetHypertextMarkup(HWND pane, const std::string& markup) {
    HypertextPane* p = Pane(pane);
    if (!p) return;
    p->markup = markup;
    p->show();
}

std::string HypertextMarkup(HWND pane) {
    HypertextPane* p = Pane(pane);
    return p ? p->markup : std::string();
}

std::string HypertextStyleSheet(HWND pane) {
    HypertextPane* p = Pane(pane);
    return p ? p->styleSheet : std::string();
}

void SetLinkClickedHandler(HWND pane, LinkClickedHandler handler) {
    // The handler arrives by value, so moving it leaves the caller's copy alone.
    if (HypertextPane* p = Pane(pane)) p->onLinkClicked = std::move(handler);
}

void SetLinkContextMenuHandler(HWND pane, LinkContextMenuHandler handler) {
    if (HypertextPane* p = Pane(pane)) p->onLinkContextMenu = std::move(handler);
}

std::vector<PaneLink> HypertextLinks(HWND pane) {
    HypertextPane* p = Pane(pane);
    return p ? p->view.links() : std::vector<PaneLink>();
}

}  // namespace rt
