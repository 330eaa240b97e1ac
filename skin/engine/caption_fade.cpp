// Mouse hover over the caption buttons: which button is hot, and the fades that run on
// the window's timer as the mouse enters and leaves them.
#include "skin/engine/caption_fade.h"

#include "skin/engine/skin_engine.h"
#include "skin/engine/window_messages.h"

namespace skin {

namespace {

UINT_PTR timerId(HWND window) { return reinterpret_cast<UINT_PTR>(window); }

bool running(const CaptionFade& fade) { return fade.button >= 1 && fade.step < fadeSteps; }

void trackMouse(HWND window) {
    TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, window, 1};
    TrackMouseEvent(&track);
}

// The timer ticks only while a fade runs: a window whose fades have ended, with the mouse
// resting anywhere, wakes up no more.
void runFadeTimer(SkinWindowRecord& record) {
    if (record.animating || !(running(record.fadeIn) || running(record.fadeOut))) return;
    SetTimer(record.window, timerId(record.window), fadeTickMilliseconds, nullptr);
    record.animating = true;
}

void stopFadeTimer(SkinWindowRecord& record) {
    KillTimer(record.window, timerId(record.window));
    record.animating = false;
    record.fadeIn = {0, 0};
    record.fadeOut = {0, 0};
}

// Advances a fade by one step and draws its button at the alpha of the new step.
template <typename Alpha>
void advance(SkinEngine& engine, int index, CaptionFade& fade, Alpha alpha) {
    if (!running(fade)) return;
    fade.step += 1;
    engine.drawCaptionButton(index, fade.button, nullptr, false, alpha(fade.step));
}

}  // namespace

MessageResult onMouseMove(SkinEngine& engine, const WindowMessage& m) {
    SkinWindowRecord& record = engine.registry().at(m.index);
    if (!record.hoverTracked) trackMouse(m.window);
    if (!record.showTitleBar) return std::nullopt;

    // hotCaptionButton of the engine: the button under the mouse now; the record's
    // field of the same name: the button whose fade-in last started in this window.
    engine.hotCaptionButton = engine.hitTestCaptionButton(m.index, m.x(), m.y());
    const int hot = engine.hotCaptionButton;
    if (record.hotCaptionButton >= 1 && record.hotCaptionButton != hot) {
        // A fade-out that is still running is cut short for the new one.
        if (running(record.fadeOut)) engine.drawCaptionButton(m.index, record.fadeOut.button, nullptr, false, 0);
        record.fadeOut = {record.hotCaptionButton, 0};
    }
    if (hot >= 1 && hot != record.hotCaptionButton) record.fadeIn = {hot, 0};
    record.hotCaptionButton = hot;
    runFadeTimer(record);
    if (record.maximized) return std::nullopt;
    RECT client{};
    GetClientRect(m.window, &client);
    engine.updateResizeCursor(m.index, m.lParam, client);
    return std::nullopt;
}

MessageResult onMouseHover(SkinEngine& engine, const WindowMessage& m) {
    engine.registry().at(m.index).hoverTracked = true;
    return std::nullopt;
}

MessageResult onMouseLeave(SkinEngine& engine, const WindowMessage& m) {
    SkinWindowRecord& record = engine.registry().at(m.index);
    record.hoverTracked = false;
    if (record.hotCaptionButton < 1 || !record.showTitleBar) return std::nullopt;
    // The hot button fades out from where its fade-in got to; a fade-out still running is
    // cut short.
    if (running(record.fadeOut)) engine.drawCaptionButton(m.index, record.fadeOut.button);
    record.fadeIn = {0, 0};
    record.fadeOut = {record.hotCaptionButton, 0};
    record.hotCaptionButton = 0;
    runFadeTimer(record);
    return std::nullopt;
}

MessageResult onTimer(SkinEngine& engine, const WindowMessage& m) {
    if (m.wParam != timerId(m.window)) return std::nullopt;
    SkinWindowRecord& record = engine.registry().at(m.index);
    advance(engine, m.index, record.fadeIn, fadeInAlpha);
    advance(engine, m.index, record.fadeOut, fadeOutAlpha);
    if (!running(record.fadeIn) && !running(record.fadeOut)) stopFadeTimer(record);
    return std::nullopt;
}

}  // namespace skin
