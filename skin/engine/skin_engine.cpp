/*
 * Makes and tears down the skin engine: default settings, the caption-button action bound to this
 * engine, GDI+ start and shutdown, the application icon, and settings-only copies. The first
 * engine made becomes current() and stays so until it is destroyed.
 */
#include "skin/engine/skin_engine.h"

#include "gdiplus/library.h"

namespace skin {

SkinEngine* SkinEngine::current_ = nullptr;

SkinEngine::SkinEngine() {
    settings.backColor = GetSysColor(COLOR_BTNFACE);
    buttonAction_ = [this](int windowIndex, int buttonIndex) { pressCaptionButton(windowIndex, buttonIndex); };
    // A later engine, a clone among them, leaves an existing current engine in place.
    if (!current_) current_ = this;
}

SkinEngine::~SkinEngine() {
    if (applicationIcon_) DestroyIcon(applicationIcon_);
    // Emptied while GDI+ still runs, before its token is shut down.
    decodedPictures_.clear();
    gdip::shutdown(gdiplusToken_);
    if (current_ == this) current_ = nullptr;
}

void SkinEngine::startGdiplus() {
    // A second call keeps the first token, so GDI+ is not started twice.
    if (!gdiplusToken_) gdiplusToken_ = gdip::startup();
}

bool SkinEngine::loadApplicationIcon(HINSTANCE module) {
    if (applicationIcon_) DestroyIcon(applicationIcon_);
    // An icon of its own, not the module's shared one, which must never be destroyed.
    auto load = [module](LPCSTR name) {
        return static_cast<HICON>(LoadImageA(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    };
    applicationIcon_ = load(MAKEINTRESOURCEA(129));
    if (!applicationIcon_) applicationIcon_ = load("DEFAULT_ICON");
    return applicationIcon_ != nullptr;
}

std::unique_ptr<SkinEngine> SkinEngine::clone() const {
    auto copy = std::make_unique<SkinEngine>();
    copy->settings = settings;
    copy->resizeBorder = resizeBorder;
    copy->hotCaptionButton = hotCaptionButton;
    // CopyIcon gives the clone its own handle, which its own destructor destroys, so the two
    // engines can end in either order.
    if (applicationIcon_) copy->applicationIcon_ = CopyIcon(applicationIcon_);
    return copy;
}

}  // namespace skin
