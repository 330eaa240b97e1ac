#pragma once
#include <string>

namespace rt {

// The result of a box that could not be shown: no button was pressed, so it is no one's
// OK, Cancel or Yes.
constexpr int kNoButtonPressed = -1;
// The program's result for a pressed button: its identifier minus one (OK 0, Cancel 1,
// Abort 2, Retry 3, Ignore 4, Yes 5, No 6); 0 for any other button; kNoButtonPressed for
// the 0 of a box that could not be shown.
int ButtonResult(int buttonId);
// A task-modal message box without owner.
int ShowMessageBox(const std::string& text, unsigned flags, const std::string& caption);

}  // namespace rt
