// Clicks in the title bar: pressing and releasing a caption button, the double click
// that maximises, what each caption button does, and the handlers the help and main-menu
// buttons run.
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_messages.h"

namespace skin {

// A press either hands the window to the system's move or size loop, which also takes the
// release, or arms the caption button under it; never both, so a size loop started just
// above a button leaves no button drawn pressed.
MessageResult onLeftButtonDown(SkinEngine& engine, const WindowMessage& m) {
    RECT client{};
    GetClientRect(m.window, &client);
    SkinWindowRecord& record = engine.registry().at(m.index);
    record.fadeIn.button = 0;
    record.pressedCaptionButton = 0;
    record.captionButtonClicked = false;
    if (!record.showTitleBar) return std::nullopt;
    if (!record.maximized && !record.minimized && engine.beginMoveOrResize(m.index, m.lParam, client))
        return std::nullopt;
    engine.hotCaptionButton = engine.hitTestCaptionButton(m.index, m.x(), m.y());
    record.pressedCaptionButton = engine.hotCaptionButton;
    if (engine.hotCaptionButton > 0) engine.drawCaptionButton(m.index, engine.hotCaptionButton, nullptr, true);
    return std::nullopt;
}

// A button acts when it is released over the same button it was pressed on; released
// elsewhere, it only loses its pressed look.
MessageResult onLeftButtonUp(SkinEngine& engine, const WindowMessage& m) {
    SkinWindowRecord& record = engine.registry().at(m.index);
    const int pressed = record.pressedCaptionButton;
    record.pressedCaptionButton = 0;
    if (pressed < 1 || pressed > static_cast<int>(record.captionButtons.size()) || !record.showTitleBar)
        return std::nullopt;
    engine.hotCaptionButton = engine.hitTestCaptionButton(m.index, m.x(), m.y());
    if (engine.hotCaptionButton != pressed) {
        engine.drawCaptionButton(m.index, pressed);
        return std::nullopt;
    }
    // Set before the action, which may end the window and its record.
    record.captionButtonClicked = true;
    engine.pressCaptionButton(m.index, pressed);
    return std::nullopt;
}

// The second click of a double click on a caption button is not a title-bar double
// click: the first click already did the button's action, and a maximise button that
// moved away under the mouse would otherwise be pressed twice more.
MessageResult onLeftButtonDoubleClick(SkinEngine& engine, const WindowMessage& m) {
    const SkinWindowRecord& record = engine.registry().at(m.index);
    if (record.captionButtonClicked || engine.hitTestCaptionButton(m.index, m.x(), m.y()) > 0) return std::nullopt;
    if (m.y() > record.captionHeight || !record.resizable) return std::nullopt;
    if (const int maximize = engine.findMaximizeButton(m.index); maximize > 0) engine.pressCaptionButton(m.index, maximize);
    return std::nullopt;
}

void SkinEngine::pressCaptionButton(int windowIndex, int buttonIndex) {
    SkinWindowRecord& record = registry_.at(windowIndex);
    if (buttonIndex < 1 || buttonIndex > static_cast<int>(record.captionButtons.size())) return;
    const CaptionButton& button = record.captionButtons[buttonIndex - 1];
    HWND window = record.window;
    // Every action may end the window and its record: nothing here touches the record
    // after it, and a handler runs from a copy.
    std::function<void()> handler;
    switch (button.kind) {
        case CloseButton:
            SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
        case MaximizeButton: {
            record.needsFullPaint = true;
            const bool restore = record.maximized;
            record.maximized = !restore;
            record.minimized = false;
            SendMessageA(window, WM_SYSCOMMAND, restore ? SC_RESTORE : SC_MAXIMIZE, 0);
            return;
        }
        case MinimizeButton:
            record.minimized = true;
            SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            return;
        case MainMenuButton: handler = record.menuHandler; break;
        case HelpButton: handler = record.helpHandler; break;
        default: handler = button.handler; break;
    }
    if (handler) handler();
}

void SkinEngine::setHelpHandler(HWND window, std::function<void()> handler) {
    if (SkinWindowRecord* record = registry_.find(window)) record->helpHandler = std::move(handler);
}

void SkinEngine::setMenuHandler(HWND window, std::function<void()> handler) {
    if (SkinWindowRecord* record = registry_.find(window)) record->menuHandler = std::move(handler);
}

}  // namespace skin
