/*
 * Copies the part of a skinned window's back buffer that lies under a control into a memory DC,
 * tinted for its containers, and turns such a copy into a veiled bitmap for a background brush.
 * snapshotBackground and releaseSnapshot go in pairs through the engine's snapshot list.
 * controlBackgroundBitmap uses both and keeps only its own copy.
 */
#include "skin/engine/background_snapshot.h"

#include "gdiplus/brush.h"
#include "gdiplus/graphics.h"
#include "skin/engine/argb.h"
#include "skin/engine/memory_surface.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skinned_container.h"
#include "skin/engine/window_queries.h"

namespace skin {

namespace {

// Both rectangles are in screen coordinates, so the difference is the control's place from the
// window's top-left corner, frame included.
POINT offsetInWindow(HWND control, HWND window) {
    RECT controlArea{}, windowArea{};
    GetWindowRect(control, &controlArea);
    GetWindowRect(window, &windowArea);
    return POINT{controlArea.left - windowArea.left, controlArea.top - windowArea.top};
}

}  // namespace

HDC snapshotBackground(SkinEngine& engine, HWND control, const RECT& area) {
    // Nothing is made for a control outside every skinned window: it would only wait in
    // the list until the end of the program.
    const int index = findSkinnedWindow(engine.registry(), control);
    if (!index) return nullptr;
    const Snapshot snapshot = createMemorySurface(area.right - area.left, area.bottom - area.top);
    if (!snapshot.dc) return nullptr;
    // Listed before it is drawn on, so releaseSnapshot can find it by its DC.
    engine.snapshots().enter(snapshot);
    const SkinWindowRecord& record = engine.registry().at(index);
    const POINT offset = offsetInWindow(control, record.window);
    // The area is in the control's coordinates, so its corner is added to the control's offset in
    // the window.
    BitBlt(snapshot.dc, 0, 0, area.right - area.left, area.bottom - area.top, record.backBufferDC,
           offset.x + area.left, offset.y + area.top, SRCCOPY);
    tintSnapshot(engine, control, snapshot.dc, area);
    return snapshot.dc;
}

int releaseSnapshot(SkinEngine& engine, HDC dc) { return engine.snapshots().release(dc) ? 1 : 0; }

HBITMAP controlBackgroundBitmap(SkinEngine& engine, HWND control) {
    const RECT area = clientRectInWindow(control);
    const int width = area.right - area.left, height = area.bottom - area.top;
    HDC snapshot = snapshotBackground(engine, control, area);
    if (!snapshot) return nullptr;
    {
        gdip::Graphics graphics;
        gdip::SolidBrush veil;
        // White at the engine's veil alpha. If either object fails, the copy is made without a
        // veil.
        if (graphics.create(snapshot) && veil.create(toArgb(0xFFFFFF, engine.settings.veilAlpha)))
            graphics.fillRectangle(veil, 0, 0, static_cast<float>(width), static_cast<float>(height));
    }
    HDC copyDC = CreateCompatibleDC(snapshot);
    HBITMAP copy = CreateCompatibleBitmap(snapshot, width, height);
    // The bitmap is selected only for the copy and deselected before DeleteDC, so it is free to go
    // into the caller's brush.
    HGDIOBJ initial = SelectObject(copyDC, copy);
    BitBlt(copyDC, 0, 0, width, height, snapshot, 0, 0, SRCCOPY);
    SelectObject(copyDC, initial);
    DeleteDC(copyDC);
    // The snapshot is freed here; the caller owns only the copy.
    releaseSnapshot(engine, snapshot);
    return copy;
}

}  // namespace skin
