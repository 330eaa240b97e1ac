#pragma once
// A skinned window at the DPI it is shown at: the least size the system may give it,
// and what the engine rebuilds when the window moves to a screen of another scale.
#include <windows.h>

#include "skin/engine/skin_window_record.h"

namespace skin {

// The record's minimum track size, designed at 96 DPI, at the window's DPI.
POINT minimumTrackSize(const SkinWindowRecord& record);

// Takes the record from its DPI to `dpi`: the title band's height, the caption buttons'
// sizes and glyphs, the strip's width and height. Where the strip and the buttons stand
// depends on the client size too: the engine lays them out once the window has its new
// size.
void rescaleWindowRecord(SkinWindowRecord& record, int dpi);

}  // namespace skin
