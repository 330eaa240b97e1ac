// Moving a skinned window by its title bar and sizing it by its edges: the window has
// no system caption or border, so the engine hands the system's own move and size loops
// the place the user pressed.
#include "skin/engine/frame_sizing.h"

#include "skin/engine/skin_engine.h"
#include "skin/engine/window_messages.h"

namespace skin {

namespace {

constexpr int cornerSize = 10;

struct ZoneRule {
    FrameZone zone;
    bool (*contains)(int x, int y, int w, int h, int b, int c);  // b border, c corner
};

const ZoneRule zoneRules[] = {
    {{MAKEINTRESOURCEA(32644), SC_SIZE | WMSZ_LEFT}, [](int x, int y, int, int h, int b, int c) { return x <= b && y > c && y < h - c; }},
    {{MAKEINTRESOURCEA(32644), SC_SIZE | WMSZ_RIGHT}, [](int x, int y, int w, int h, int b, int c) { return x >= w - b && y > c && y < h - c; }},
    {{MAKEINTRESOURCEA(32645), SC_SIZE | WMSZ_TOP}, [](int x, int y, int w, int, int b, int c) { return y <= b && x > c && x < w - c; }},
    {{MAKEINTRESOURCEA(32645), SC_SIZE | WMSZ_BOTTOM}, [](int x, int y, int w, int h, int b, int c) { return y >= h - b && x > c && x < w - c; }},
    {{MAKEINTRESOURCEA(32642), SC_SIZE | WMSZ_TOPLEFT}, [](int x, int y, int, int, int, int c) { return x <= c && y <= c; }},
    {{MAKEINTRESOURCEA(32643), SC_SIZE | WMSZ_TOPRIGHT}, [](int x, int y, int w, int, int, int c) { return x >= w - c && y <= c; }},
    {{MAKEINTRESOURCEA(32643), SC_SIZE | WMSZ_BOTTOMLEFT}, [](int x, int y, int, int h, int, int c) { return x <= c && y >= h - c; }},
    {{MAKEINTRESOURCEA(32642), SC_SIZE | WMSZ_BOTTOMRIGHT}, [](int x, int y, int w, int h, int, int c) { return x >= w - c && y >= h - c; }},
};

int pointX(LPARAM point) { return static_cast<short>(LOWORD(point)); }
int pointY(LPARAM point) { return static_cast<short>(HIWORD(point)); }

std::optional<FrameZone> zoneOf(LPARAM point, const RECT& client, int border, int dpi) {
    return frameZoneAt(pointX(point), pointY(point), client.right, client.bottom, border, dpi);
}

bool onCaptionButtonStrip(const SkinWindowRecord& record, int x, int y) {
    return x >= record.buttonStripX && x <= record.buttonStripX + record.buttonStripWidth && y >= gdip::ScaleToDpi(3, record.dpi) &&
           y <= record.buttonStripHeight;
}

void moveFromTitleBar(HWND window) { SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0); }

}  // namespace

std::optional<FrameZone> frameZoneAt(int x, int y, int width, int height, int border, int dpi) {
    const int b = gdip::ScaleToDpi(border, dpi), c = gdip::ScaleToDpi(cornerSize, dpi);
    for (const ZoneRule& rule : zoneRules)
        if (rule.contains(x, y, width, height, b, c)) return rule.zone;
    return std::nullopt;
}

void SkinEngine::updateResizeCursor(int windowIndex, LPARAM point, const RECT& client) {
    if (!registry_.at(windowIndex).resizable) return;
    const int dpi = registry_.at(windowIndex).dpi;
    if (const auto zone = zoneOf(point, client, resizeBorder, dpi)) SetCursor(LoadCursorA(nullptr, zone->cursor));
}

// The system sets the class cursor at every WM_SETCURSOR, between two mouse moves too;
// over a sizing zone the zone's cursor is the answer, so it holds steadily.
MessageResult onSetCursor(SkinEngine& engine, const WindowMessage& m) {
    const SkinWindowRecord& record = engine.registry().at(m.index);
    if (LOWORD(m.lParam) != HTCLIENT || record.maximized || !record.resizable || !record.showTitleBar)
        return std::nullopt;
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(m.window, &cursor);
    RECT client{};
    GetClientRect(m.window, &client);
    const auto zone = frameZoneAt(cursor.x, cursor.y, client.right, client.bottom, engine.resizeBorder, record.dpi);
    if (!zone) return std::nullopt;
    SetCursor(LoadCursorA(nullptr, zone->cursor));
    return TRUE;
}

// The system's loops return only when the mouse button is up again; the window may be
// gone by then, so nothing here touches the record after them.
bool SkinEngine::beginMoveOrResize(int windowIndex, LPARAM point, const RECT& client) {
    SkinWindowRecord& record = registry_.at(windowIndex);
    const int x = pointX(point), y = pointY(point);
    if (onCaptionButtonStrip(record, x, y) || !record.showTitleBar) return false;
    HWND window = record.window;
    if (record.resizable) {
        if (const auto zone = zoneOf(point, client, resizeBorder, record.dpi)) {
            record.needsFullPaint = true;
            SetCursor(LoadCursorA(nullptr, zone->cursor));
            SendMessageA(window, WM_SYSCOMMAND, zone->command, 0);
            return true;
        }
    }
    if (y > record.captionHeight) return false;
    moveFromTitleBar(window);
    return true;
}

}  // namespace skin
