#pragma once
// The part of the desktop a maximised skinned window may cover: the work area of the
// monitor it is on, which leaves out the taskbar on whichever edge it stands. A window
// without a system caption is maximised by the system over its whole monitor, taskbar
// and all, so the engine moves it into the work area afterwards.
#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

namespace skin {

struct MonitorArea {
    RECT bounds;  // the whole monitor, in desktop coordinates
    RECT work;    // the monitor without the taskbar and other docked bars
};

// Where the engine learns the desktop's monitors: the system's by default, a test's own
// layout in tests.
using MonitorSource = std::function<std::vector<MonitorArea>()>;

// The system's monitors, the primary one first.
std::vector<MonitorArea> systemMonitors();

// The monitor a window rectangle belongs to, as the system decides it: the one it
// overlaps most; when it overlaps none, the nearest. None when there is no monitor.
std::optional<MonitorArea> monitorOf(const RECT& window, const std::vector<MonitorArea>& monitors);

SIZE screenSize();

}  // namespace skin
