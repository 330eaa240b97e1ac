#pragma once
#include <windows.h>

struct MemoKey;

HWND LoadAddMemoWindow(HWND parent);
// The same window filled with the memo's day, title and body, whose button saves the
// change over that memo instead of adding a new one.
HWND LoadEditMemoWindow(HWND parent, const MemoKey& key);
