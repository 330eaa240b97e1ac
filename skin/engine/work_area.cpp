/*
 * Lists the system's monitors and picks the one a window rectangle belongs to. collectMonitor is
 * the EnumDisplayMonitors callback; it gets the result vector through its LPARAM and puts the
 * primary monitor first. monitorOf ranks monitors by overlapped area and, when nothing overlaps,
 * by squared distance.
 */
#include "skin/engine/work_area.h"

#include <algorithm>

namespace skin {

namespace {

BOOL CALLBACK collectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor whose information cannot be read is skipped; returning TRUE keeps the enumeration
    // going.
    if (!GetMonitorInfoA(monitor, &info)) return TRUE;
    auto& monitors = *reinterpret_cast<std::vector<MonitorArea>*>(list);
    const MonitorArea area{info.rcMonitor, info.rcWork};
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        monitors.insert(monitors.begin(), area);
    else
        monitors.push_back(area);
    return TRUE;
}

long long overlap(const RECT& a, const RECT& b) {
    // Widened to long long so the product cannot overflow LONG.
    const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// How far apart two rectangles are: 0 when they touch or overlap.
long long gap(const RECT& a, const RECT& b) {
    const long long dx = std::max<long long>({0, b.left - a.right, a.left - b.right});
    const long long dy = std::max<long long>({0, b.top - a.bottom, a.top - b.bottom});
    // Squared, since it is only compared. Example: a {0,0,10,10}, b {13,14,20,20}: dx 3, dy 4, gap
    // 25.
    return dx * dx + dy * dy;
}

}  // namespace

std::vector<MonitorArea> systemMonitors() {
    std::vector<MonitorArea> monitors;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

std::optional<MonitorArea> monitorOf(const RECT& window, const std::vector<MonitorArea>& monitors) {
    if (monitors.empty()) return std::nullopt;
    const auto most = std::max_element(monitors.begin(), monitors.end(), [&](const MonitorArea& a, const MonitorArea& b) {
        return overlap(window, a.bounds) < overlap(window, b.bounds);
    });
    // On equal overlaps max_element keeps the earliest, so the primary wins ties.
    if (overlap(window, most->bounds) > 0) return *most;
    return *std::min_element(monitors.begin(), monitors.end(), [&](const MonitorArea& a, const MonitorArea& b) {
        return gap(window, a.bounds) < gap(window, b.bounds);
    });
}

SIZE screenSize() { return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

}  // namespace skin
