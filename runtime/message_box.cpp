/*
 * Shows an ownerless task-modal message box and turns its button into the program's result.
 */
#include "runtime/message_box.h"

#include <windows.h>

namespace rt {

int ButtonResult(int buttonId) {
    if (buttonId == 0) return kNoButtonPressed;
    // For example, IDYES 6 gives 5.
    return buttonId >= IDOK && buttonId <= IDNO ? buttonId - 1 : 0;
}

int ShowMessageBox(const std::string& text, unsigned flags, const std::string& caption) {
    return ButtonResult(MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags | MB_TASKMODAL));
}

}  // namespace rt
