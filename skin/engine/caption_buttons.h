#pragma once
// Where the caption buttons sit: the standard set of a window, the strip they stand in
// at the top right of the title bar, each button's bounds and which button a point hits.
// Plain functions over a record; the engine's operations call them and add the window's
// client size and tooltip.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "gdiplus/display_scale.h"
#include "gdiplus/geometry.h"
#include "skin/engine/operation_args.h"
#include "skin/engine/skin_window_record.h"

namespace skin {

// Buttons stand 27 pixels apart at 96 DPI: 26 wide and a 1-pixel gap.
inline constexpr int captionButtonPitch = 27;
// The same distance at the given DPI: the scaled width and the scaled gap, so that a
// button's bounds and the strip's width agree at every scale.
int captionButtonPitchAt(int dpi);
// The strip the buttons stand in is 22 pixels high at 96 DPI.
int captionStripHeightAt(int dpi);

struct CaptionButtonChoice {
    bool help = false;
    bool menu = false;
    bool minimize = false;
    bool maximize = false;
};

// Left to right: help, main menu, minimise, maximise (with its restore picture), close;
// close is always there. Pictures and tooltips are the program's own.
// Sizes are scaled to the given DPI.
std::vector<CaptionButton> standardCaptionButtons(const CaptionButtonChoice& choice, int dpi = gdip::DesignDpi);

// The buttons of a window moved from one DPI to another: sizes scaled anew, and each
// standard glyph the program drew for the old DPI replaced by its drawing for the new
// one. Pictures the program was given in their place, and custom buttons' pictures,
// stay; they are stretched to the button as before.
void rescaleCaptionButtons(std::vector<CaptionButton>& buttons, int fromDpi, int toDpi);

// The width of a strip holding these buttons: their widths, a pixel between each two
// and 3 to spare.
int captionStripWidth(const std::vector<CaptionButton>& buttons, int dpi = gdip::DesignDpi);

// A custom button goes in at the left end of the strip, which grows by one pitch.
void insertCustomCaptionButton(SkinWindowRecord& record, const gdip::Bytes& image, const std::string& tooltip,
                               std::function<void()> handler);

// Button i (1-based) of a strip whose top left is (stripX, stripY). Close is 40 wide
// here though its picture is 38, so that it reaches the window's right edge.
gdip::RectF captionButtonBounds(int stripX, int stripY, int i, int kind, int dpi = gdip::DesignDpi);

// Puts the strip's right end at the client's right edge (x = right - width + 1).
void placeCaptionStrip(SkinWindowRecord& record, int clientRight);
// Sets every button's bounds from the strip's place.
void placeCaptionButtons(SkinWindowRecord& record);

// Gives the standard buttons the pictures that are given: the minimise picture to the
// minimise button, the maximise and restore pictures to the maximise button, the close
// picture to the close button. The buttons are found by their kind, so a help, menu or
// custom button never gets a standard glyph, whatever the window's style has become.
void replaceStandardCaptionImages(std::vector<CaptionButton>& buttons, const CaptionImagesArgs& images);

// The 1-based button whose inside holds (x, y); a point on an edge or in a gap hits
// none (0).
int captionButtonAt(const SkinWindowRecord& record, int x, int y);

// The first maximise button (1-based), or 0.
int maximizeButtonOf(const SkinWindowRecord& record);

// Where a button is drawn from: one pixel left of its bounds, at the strip's top plus one.
POINT captionButtonOrigin(const SkinWindowRecord& record, int i);

}  // namespace skin
