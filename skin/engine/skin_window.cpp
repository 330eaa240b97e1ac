// Setting a top-level window up for skinning, and the operations that change one
// window's look afterwards: caption buttons, caption font and own picture.
#include <memory>

#include "skin/controls/control_installers.h"
#include "skin/engine/caption_buttons.h"
#include "skin/engine/glow_text.h"
#include "skin/engine/picture_preparation.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_properties.h"
#include "skin/engine/work_area.h"

namespace skin {

namespace {

// A requested or default caption height below this is raised to it before scaling: 20 or none
// gives 25, while 40 stays 40.
constexpr int minimumCaptionHeight = 25;

// False, and the record as it was, for a picture that cannot be read: the window would
// be left with no background at all.
bool setOwnPicture(SkinWindowRecord& record, const gdip::Bytes& picture, int mode) {
    bool readable = false;
    // `readable` reports whether the picture could be read at all; the average colour becomes the
    // base colour under the picture.
    const COLORREF color = averageColor(picture, &readable);
    if (!readable) return false;
    // An empty prepared picture also fails, and nothing in the record is written until both steps
    // succeed.
    gdip::Bytes prepared = pictureForMode(picture, mode, color);
    if (prepared.empty()) return false;
    record.pictureMode = mode;
    record.pictureColor = color;
    record.picture = std::move(prepared);
    return true;
}

std::unique_ptr<SkinWindowRecord> newRecord(HWND window, const SkinWindowArgs& args, int sharedPictureMode) {
    // The minimise and maximise buttons follow the window's own style bits, while close is set on
    // for every window.
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    auto record = std::make_unique<SkinWindowRecord>();
    record->window = window;
    record->dpi = gdip::DpiOf(window);
    record->designedCaptionHeight = std::max(args.captionHeight.value_or(minimumCaptionHeight), minimumCaptionHeight);
    record->captionHeight = gdip::ScaleToDpi(record->designedCaptionHeight, record->dpi);
    record->showHelpButton = args.showHelpButton.value_or(false);
    record->showMenuButton = args.showMenuButton.value_or(false);
    record->hasMinimizeButton = (style & WS_MINIMIZEBOX) != 0;
    record->hasMaximizeButton = (style & WS_MAXIMIZEBOX) != 0;
    record->showTitleBar = args.showTitleBar.value_or(true);
    record->hasCloseButton = true;
    record->resizable = args.resizable.value_or(true);
    record->showCaptionText = args.showCaptionText.value_or(true);
    record->captionGloss = args.captionGloss.value_or(false);
    // Without a mode of its own, the window takes the engine's shared picture mode.
    record->pictureMode = args.pictureMode.value_or(sharedPictureMode);
    const SIZE screen = screenSize();
    record->maxTrackWidth = screen.cx;
    record->maxTrackHeight = screen.cy;
    // The result is ignored: an unreadable picture leaves `picture` empty, so the window uses the
    // shared background.
    if (args.picture && !args.picture->empty()) setOwnPicture(*record, *args.picture, record->pictureMode);
    return record;
}

void buildCaptionButtons(SkinWindowRecord& record, int clientWidth, int resizeBorder) {
    // The standard buttons come from the four show/has flags at the window's DPI, and the strip's
    // size is measured from them.
    record.captionButtons = standardCaptionButtons(
        {record.showHelpButton, record.showMenuButton, record.hasMinimizeButton, record.hasMaximizeButton}, record.dpi);
    record.buttonStripWidth = captionStripWidth(record.captionButtons, record.dpi);
    record.buttonStripHeight = captionStripHeightAt(record.dpi);
    // Right of the strip: the resize border and 2 pixels to spare.
    record.buttonStripX = clientWidth - gdip::ScaleToDpi(resizeBorder + 2, record.dpi) - record.buttonStripWidth;
    record.buttonStripY = 0;
}

void addCaptionTools(SkinWindowRecord& record) {
    // Each caption button gets one tooltip tool, numbered i + 1 to match the 1-based button
    // numbers kept in the record.
    record.tooltip.create(record.window, false);
    for (std::size_t i = 0; i < record.captionButtons.size(); ++i)
        record.tooltip.addTool(RECT{}, record.captionButtons[i].tooltip, i + 1);
}

void setStatusBarLook(SkinWindowRecord& record) {
    // Used only when a status bar is made during skinning: black text on a white glow.
    record.statusGlowTextColor = 0;
    record.statusGlowColor = 0xFFFFFF;
    record.statusFontName = "宋体";
    record.statusFontSize = 12;
}

}  // namespace

void SkinEngine::skinWindow(HWND window, const SkinWindowArgs& args) {
    // Null, destroyed or already registered windows are ignored, so a second call on the same
    // window does nothing.
    if (!window || !IsWindow(window) || registry_.lookup(window)) return;
    // A control or container under a skinned procedure keeps it: a second one would take
    // its replaced procedure's place on the window and hand its messages on to itself.
    if (GetPropA(window, prop::previousProc)) return;
    RECT client{};
    GetClientRect(window, &client);
    // The sizing band is engine-wide, so each skinning sets it back to 3 for every window.
    resizeBorder = 3;
    auto record = newRecord(window, args, settings.pictureMode);
    buildCaptionButtons(*record, client.right - client.left, resizeBorder);
    // WS_SYSMENU is added whatever style the window was created with.
    SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) | WS_SYSMENU);

    // The registry owns the record from here on, and the index it returns is the window's number
    // for every call below and for the property set at the end.
    const int index = registry_.add(std::move(record));
    SkinWindowRecord& added = registry_.at(index);
    addCaptionTools(added);
    layoutCaptionButtons(index);
    // A status bar is made only for a height of 1 or more, while layoutStatusBar runs in either
    // case.
    if (args.statusBarHeight.value_or(0) >= 1) {
        setStatusBar(index, *args.statusBarHeight, args.statusPanels);
        setStatusBarLook(registry_.at(index));
    }
    layoutStatusBar(index);
    InstallControlSkins(*this, index, window);

    SkinWindowRecord& skinned = registry_.at(index);
    skinned.needsFullPaint = true;
    // The procedure is replaced last, after the buttons, the status bar and the controls are set
    // up. The previous procedure is kept both in the record and as a property, and the property is
    // what makes a later skinWindow or skinContainers call leave this window alone.
    skinned.previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinEngine::windowProcStub)));
    SetPropA(window, prop::previousProc, reinterpret_cast<HANDLE>(skinned.previousProc));
    setIntProperty(window, prop::index, index);
}

bool SkinEngine::addCaptionButton(HWND window, const gdip::Bytes& image, const std::string& tooltip,
                                  std::function<void()> handler) {
    // Index 0 means the window is not skinned.
    const int index = registry_.lookup(window);
    if (!index) return false;
    SkinWindowRecord& record = registry_.at(index);
    insertCustomCaptionButton(record, image, tooltip, std::move(handler));
    // The tool's id is the button count after insertion, the 1-based number of the last button.
    record.tooltip.addTool(RECT{}, tooltip, record.captionButtons.size());
    // The buttons are laid out again with the new one among them.
    layoutCaptionButtons(index);
    return true;
}

bool SkinEngine::setCaptionFont(HWND window, const CaptionFontArgs& args) {
    const int index = registry_.lookup(window);
    if (!index) return false;
    // A font that cannot be made would leave the title bar without its text: such a font
    // is refused whole and the caption stays as it was.
    if (args.fontSize && *args.fontSize < 1) return false;
    if (args.fontName && !FontInstalled(*args.fontName)) return false;
    SkinWindowRecord& record = registry_.at(index);
    // Only the fields that are given change, and the rest keep their values.
    if (args.fontName) record.captionFontName = *args.fontName;
    if (args.fontSize) record.captionFontSize = *args.fontSize;
    if (args.textColor) record.captionTextColor = *args.textColor;
    if (args.glowColor) record.captionGlowColor = *args.glowColor;
    if (args.bold) record.captionFontBold = *args.bold;
    // The caption text is redrawn at once, in the engine's own graphics rather than a caller's.
    drawCaptionText(index, nullptr, false);
    return true;
}

bool SkinEngine::setWindowPicture(HWND window, const gdip::Bytes& picture, std::optional<int> mode) {
    const int index = registry_.lookup(window);
    if (!index) return false;
    SkinWindowRecord& record = registry_.at(index);
    // Without a mode, the window keeps its current one; a picture that cannot be read leaves the
    // window untouched and returns false.
    if (!setOwnPicture(record, picture, mode.value_or(record.pictureMode))) return false;
    // The next paint draws the background in full from the new picture, and FALSE skips the erase
    // before it.
    record.needsFullPaint = true;
    InvalidateRect(window, nullptr, FALSE);
    return true;
}

}  // namespace skin
