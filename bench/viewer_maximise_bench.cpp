// What a user feels when maximising the memo viewer: the time from the maximise command
// to the end of the first paint at the new size, and back. The viewer is the program's
// own, skinned and showing a page. With "hold SECONDS" the maximised viewer stays on
// screen that long, for a screenshot.
//   viewer_maximise_bench.exe [runs] [hold SECONDS]
#include <windows.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/skin_hookup.h"
#include "app/viewer_window.h"
#include "bench/bench_timing.h"

namespace {

// Carries out a system command and every paint it caused.
void Command(HWND window, WPARAM command) {
    SendMessageA(window, WM_SYSCOMMAND, command, 0);
    UpdateWindow(window);
    GdiFlush();
}

std::string PagePath() {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "viewer_maximise_bench.htm";
    if (FILE* page = std::fopen(path.c_str(), "wb")) {
        std::fputs("<html><body><h3>周会</h3><p>今天下午三点在二楼会议室召开项目周会。</p></body></html>", page);
        std::fclose(page);
    }
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const int holdSeconds = argc > 3 && std::string(argv[2]) == "hold" ? std::atoi(argv[3]) : 0;
    CreateSkinEngine();
    StartSkinEngine();
    HWND viewer = LoadViewerWindow(nullptr);
    ShowMemoInViewer(viewer, "周会备忘", PagePath());
    ShowWindow(viewer, SW_SHOW);
    UpdateWindow(viewer);
    std::vector<double> up, down;
    for (int i = 0; i < runs; ++i) {
        up.push_back(bench::MedianMs(1, [&] { Command(viewer, SC_MAXIMIZE); }));
        down.push_back(bench::MedianMs(1, [&] { Command(viewer, SC_RESTORE); }));
    }
    std::sort(up.begin(), up.end());
    std::sort(down.begin(), down.end());
    Command(viewer, SC_MAXIMIZE);
    RECT client{};
    GetClientRect(viewer, &client);
    std::printf("viewer maximise to %ld x %ld, to the end of its first paint: median %.2f ms, worst %.2f ms\n",
                client.right, client.bottom, up[up.size() / 2], up.back());
    std::printf("viewer restore, to the end of its first paint:             median %.2f ms, worst %.2f ms\n",
                down[down.size() / 2], down.back());
    for (DWORD end = GetTickCount() + 1000u * holdSeconds; GetTickCount() < end;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(10);
    }
    DestroyWindow(viewer);
    DestroySkinEngine();
    return 0;
}
