// Operations of the engine whose own units are not written yet. Each does nothing and
// answers 0; a unit that implements an operation takes its definition out of here.
#include "skin/engine/skin_engine.h"

namespace skin {

namespace {

template <typename Result = int>
Result notBuiltYet() {
    return Result{};
}

}  // namespace

int SkinEngine::skinImageButton(HWND, const gdip::Bytes&, int, const std::string&) { return notBuiltYet(); }
int SkinEngine::skinMultiImageButton(HWND, const gdip::Bytes&, const gdip::Bytes&, const gdip::Bytes&,
                                     const gdip::Bytes&, const std::string&) {
    return notBuiltYet();
}

}  // namespace skin
