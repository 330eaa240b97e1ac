#pragma once
#include <windows.h>

#include <string>

// Loads the main window as the start-up window.
HWND LoadMainWindow();
// The main window while it exists, else null.
HWND MainWindow();

void OnTodayPaneLink(const std::string& eventText);
// The commands of a memo link's context menu, in menu order.
enum class MemoCommand { None, Open, Edit, Delete };
// Shows the menu of a memo link at the point (screen coordinates) and runs what is
// chosen; any other link has no menu.
void OnTodayPaneContextMenu(const std::string& eventText, POINT screenPoint);
// What a menu command does for the memo link of the event text: open it as a click does,
// edit it in the add-memo window, or delete it once the user confirms.
void RunMemoCommand(const std::string& eventText, MemoCommand command);
void OnCommandPaneLink(const std::string& eventText);
// The date line that heads the command pane: today's date and the clear and refresh links.
std::string ComposeDateLine(const std::string& dateText);
