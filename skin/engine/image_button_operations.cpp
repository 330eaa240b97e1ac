// Turning a push button of a skinned window into an image button after the window was
// skinned; a second call for the same button changes its pictures and tooltip in place.
#include "skin/controls/button_procedure.h"
#include "skin/controls/control_subclass.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_queries.h"

namespace skin {

namespace {

// The button's entry in the skinned window around it, made (and the button subclassed)
// when the button has none yet; null when no skinned window holds the button. Its
// tooltip gets the text unless that is empty, and the button becomes owner-drawn.
ButtonRecord* imageButtonEntry(WindowRegistry& registry, HWND button, int kind, const std::string& tooltip) {
    // The button's parent, not the button: a skinned window itself is never taken.
    const int windowIndex = findSkinnedWindow(registry, GetAncestor(button, GA_PARENT));
    if (windowIndex < 1) return nullptr;
    SkinWindowRecord& record = registry.at(windowIndex);
    const int known = entryIndexOf(record.buttons, button);
    // A control under another skinned procedure (a container, an edit) keeps it: a
    // second one would take its replaced procedure's place and hand it its own messages.
    if (!known && GetPropA(button, prop::previousProc)) return nullptr;
    ButtonRecord& entry = known ? record.buttons[static_cast<size_t>(known - 1)]
                                : addButtonRecord(record, windowIndex, button, kind);
    entry.kind = kind;
    if (!tooltip.empty()) {
        if (entry.tooltip.window()) {
            entry.tooltip.setToolText(1, tooltip);
        } else if (entry.tooltip.create(button, false)) {
            RECT client{};
            GetClientRect(button, &client);
            entry.tooltip.addTool(client, tooltip, 1);
        }
    }
    // The type bits are replaced, not ORed with: OR would make a radio button or a group
    // box (types 4 and 7) a type that draws nothing.
    SetWindowLongA(button, GWL_STYLE, (GetWindowLongA(button, GWL_STYLE) & ~BS_TYPEMASK) | BS_OWNERDRAW);
    return &entry;
}

}  // namespace

int SkinEngine::skinImageButton(HWND button, const gdip::Bytes& image, int imageBeside, const std::string& tooltip) {
    ButtonRecord* entry = imageButtonEntry(registry(), button, ImageButton, tooltip);
    if (!entry) return 0;
    entry->images[0] = image;
    entry->imageBeside = imageBeside;
    entry->caption = windowText(button);
    InvalidateRect(button, nullptr, FALSE);
    return 1;
}

int SkinEngine::skinMultiImageButton(HWND button, const gdip::Bytes& normal, const gdip::Bytes& hover,
                                     const gdip::Bytes& pressed, const gdip::Bytes& disabled,
                                     const std::string& tooltip) {
    ButtonRecord* entry = imageButtonEntry(registry(), button, MultiImageButton, tooltip);
    if (!entry) return 0;
    entry->images[0] = normal;
    entry->images[1] = hover;
    entry->images[2] = pressed;
    entry->images[4] = disabled;
    InvalidateRect(button, nullptr, FALSE);
    return 1;
}

}  // namespace skin
