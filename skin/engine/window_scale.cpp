// A skinned window moved to a screen of another scale. The system suggests a place
// sized for the new DPI; the window's own procedure (a runtime window places its
// controls and fonts for the DPI and moves itself there) runs first, and the engine
// moves a window that did not move itself. Everything the engine sized or drew for the
// old DPI is then made again: the title band, the caption buttons and their glyphs, the
// outline, the back buffer with its caches and base layer, and the controls' pictures.
#include "skin/engine/window_scale.h"

#include "skin/engine/caption_buttons.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_messages.h"
#include "skin/engine/window_painting.h"

namespace skin {

POINT minimumTrackSize(const SkinWindowRecord& record) {
    return POINT{gdip::ScaleToDpi(record.minTrackWidth, record.dpi), gdip::ScaleToDpi(record.minTrackHeight, record.dpi)};
}

void rescaleWindowRecord(SkinWindowRecord& record, int dpi) {
    rescaleCaptionButtons(record.captionButtons, record.dpi, dpi);
    record.dpi = dpi;
    record.captionHeight = gdip::ScaleToDpi(record.designedCaptionHeight, dpi);
    record.buttonStripWidth = captionStripWidth(record.captionButtons, dpi);
    record.buttonStripHeight = captionStripHeightAt(dpi);
}

namespace {

bool placedAt(HWND window, const RECT& place) {
    RECT now{};
    GetWindowRect(window, &now);
    return EqualRect(&now, &place) != FALSE;
}

}  // namespace

MessageResult onDpiChanged(SkinEngine& engine, const WindowMessage& m) {
    const int dpi = HIWORD(m.wParam);
    const RECT suggested = *reinterpret_cast<const RECT*>(m.lParam);
    SkinWindowRecord& record = engine.registry().at(m.index);
    if (dpi > 0 && dpi != record.dpi) {
        rescaleWindowRecord(record, dpi);
        // An outline of the old corner and the same size would be kept by the next paint.
        dropOutline(m.window);
    }
    // Set before the window's own procedure moves it: the system holds the new size to
    // the minimum track size, which is now the one of the new DPI.
    record.needsFullPaint = true;
    passToPreviousProcedure(m, WM_DPICHANGED);

    // The window's procedure may have ended it, or another window with it.
    const int index = engine.registry().lookup(m.window);
    if (!index) return 0;
    if (!placedAt(m.window, suggested))
        SetWindowPos(m.window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    engine.layoutCaptionButtons(index);
    if (engine.registry().at(index).statusBarHeight > 0) engine.layoutStatusBar(index);
    // A place of the same size sends no size change, which would ask for the full paint.
    engine.registry().at(index).needsFullPaint = true;
    RedrawWindow(m.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return 0;
}

}  // namespace skin
