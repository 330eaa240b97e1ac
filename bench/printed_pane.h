#pragma once
// For the pane benchmarks: the main window's upper hypertext pane in a host window of
// its own, its content set and printed into a bitmap, as the program shows a page.
#include <windows.h>

#include <string>

#include "app/window_designs.h"
#include "runtime/hypertext_pane.h"

namespace bench {

inline const rt::ControlDesign& UpperPane() {
    for (const rt::ControlDesign& control : MainWindowDesign.controls)
        if (control.name == "简单超文本框1") return control;
    return MainWindowDesign.controls.front();
}

class PrintedPane {
public:
    PrintedPane() {
        const rt::ControlDesign& design = UpperPane();
        host_ = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        pane_ = rt::CreateHypertextPane(host_, design.x, design.y, design.width, design.height, 1);
        HDC screen = GetDC(nullptr);
        target_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, design.width, design.height);
        original_ = SelectObject(target_, bitmap_);
        ReleaseDC(nullptr, screen);
    }
    ~PrintedPane() {
        SelectObject(target_, original_);
        DeleteObject(bitmap_);
        DeleteDC(target_);
        DestroyWindow(host_);
    }
    PrintedPane(const PrintedPane&) = delete;
    PrintedPane& operator=(const PrintedPane&) = delete;

    void setAndPaint(const std::string& markup, const std::string& sheet) {
        rt::SetHypertextContent(pane_, markup, sheet);
        SendMessageA(pane_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target_), PRF_CLIENT);
        GdiFlush();
    }

private:
    HWND host_ = nullptr, pane_ = nullptr;
    HDC target_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
};

}  // namespace bench
