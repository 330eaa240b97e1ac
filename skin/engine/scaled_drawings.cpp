/*
 * Copies into a byte buffer the embedded drawing nearest a DPI.
 */
#include "skin/engine/scaled_drawings.h"

namespace skin {

gdip::Bytes drawingFor(const ScaledDrawings& drawings, int dpi) {
    // Scale 150 gives (150 - 100) / 50 = 1, the _150 drawing; 100 and 200 give slots 0 and 2.
    const int i = (gdip::NearestPictureScale(dpi) - 100) / 50;
    return gdip::Bytes(drawings.data[i], drawings.data[i] + drawings.size[i]);
}

}  // namespace skin
