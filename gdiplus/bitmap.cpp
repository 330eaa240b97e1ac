/*
 * Wraps a GDI+ bitmap handle so a picture can be made (blank, from an icon, or from the caller's
 * ARGB rows), read back pixel by pixel or all at once, turned into a GDI bitmap, or drawn rotated
 * into another bitmap. Every GDI+ call goes through the flat functions, so each status also
 * becomes the layer's last status. Pixel copies in both directions share transferPixels, which
 * locks the bitmap over the caller's own buffer. rotatedCopy builds a fresh bitmap, draws this one
 * into it through Graphics transforms, and hands it to the target only when every step worked.
 */
#include "gdiplus/bitmap.h"

#include <algorithm>
#include <cmath>

#include "gdiplus/brush.h"
#include "gdiplus/flat_api.h"
#include "gdiplus/graphics.h"

namespace gdip {

namespace {

Gdiplus::GpBitmap* asBitmap(Gdiplus::GpImage* image) { return static_cast<Gdiplus::GpBitmap*>(image); }

// Copies every pixel of the bitmap into the caller's rows, or from them into the bitmap.
bool transferPixels(Gdiplus::GpBitmap* bitmap, int w, int h, void* rows, int stride, int pixelFormat, bool read) {
    // A lock over an empty area would fail anyway; refusing here also keeps a zero-size bitmap
    // from reaching GDI+.
    if (w <= 0 || h <= 0) return false;
    // The pixels go straight between the caller's rows and the bitmap, converted by GDI+
    // on the way.
    Gdiplus::BitmapData data{};
    data.Width = static_cast<UINT>(w);
    data.Height = static_cast<UINT>(h);
    data.Stride = stride;
    data.PixelFormat = pixelFormat;
    data.Scan0 = rows;
    const Gdiplus::GpRect area{0, 0, w, h};
    // UserInputBuf makes GDI+ use the rows in data instead of a buffer of its own: a read lock
    // fills them with converted pixels, and a write lock's rows are copied into the bitmap.
    const UINT mode = (read ? Gdiplus::ImageLockModeRead : Gdiplus::ImageLockModeWrite) | Gdiplus::ImageLockModeUserInputBuf;
    if (!flat::ok(flat::GdipBitmapLockBits(), bitmap, &area, mode, pixelFormat, &data)) return false;
    // For a write, unlocking is the step that stores the rows in the bitmap; its status is
    // recorded but the result reflects the lock alone.
    flat::call(flat::GdipBitmapUnlockBits(), bitmap, &data);
    return true;
}

}  // namespace

bool Bitmap::create(int width, int height, int pixelFormat) {
    clear();
    Gdiplus::GpBitmap* created = nullptr;
    // A null scan0 with stride 0 makes GDI+ allocate and zero the pixel memory itself.
    return adopt(flat::call(flat::GdipCreateBitmapFromScan0(), width, height, 0, pixelFormat, nullptr, &created),
                 created);
}

bool Bitmap::create(HICON icon) {
    clear();
    Gdiplus::GpBitmap* created = nullptr;
    return adopt(flat::call(flat::GdipCreateBitmapFromHICON(), icon, &created), created);
}

HBITMAP Bitmap::createHBITMAP(Argb background) const {
    HBITMAP made = nullptr;
    // Transparent parts of the picture take the background colour in the GDI bitmap.
    return flat::call(flat::GdipCreateHBITMAPFromBitmap(), asBitmap(native_), &made, background) == Ok ? made
                                                                                                      : nullptr;
}

Argb Bitmap::pixel(int x, int y) const {
    // A failed read gives 0, which looks the same as a transparent black pixel.
    return flat::read<Gdiplus::ARGB>(flat::GdipBitmapGetPixel(), asBitmap(native_), x, y);
}

std::vector<Argb> Bitmap::argbPixels() const {
    const int w = static_cast<int>(width()), h = static_cast<int>(height());
    if (w <= 0 || h <= 0) return {};
    // The count is multiplied as size_t so a large width times height does not overflow int first.
    std::vector<Argb> pixels(static_cast<std::size_t>(w) * h);
    // Rows are packed with no gap: a 100-pixel-wide bitmap reads with a stride of 400 bytes.
    if (!readPixels(pixels.data(), w * 4, pixelFormat32bppArgb)) return {};
    return pixels;
}

bool Bitmap::create(int width, int height, const void* pixels, int stride) {
    // Made empty, then filled through a lock: a bitmap made on the caller's rows would
    // read them for as long as it lives.
    return create(width, height) && transferPixels(asBitmap(native_), width, height, const_cast<void*>(pixels), stride,
                                                   pixelFormat32bppArgb, false);
}

bool Bitmap::readPixels(void* into, int stride, int pixelFormat) const {
    return transferPixels(asBitmap(native_), static_cast<int>(width()), static_cast<int>(height()), into, stride,
                          pixelFormat, true);
}

bool Bitmap::setResolution(float dpiX, float dpiY) {
    return flat::ok(flat::GdipBitmapSetResolution(), asBitmap(native_), dpiX, dpiY);
}

PointF rotatedSize(float width, float height, float angle) {
    // Half the width and height measured between the outer pixel centres, so the corners sit at
    // (±a, ±b) around the middle.
    const double a = (width - 1) / 2.0, b = (height - 1) / 2.0;
    const double r = angle * 3.1415926535 / 180;
    auto turnedX = [&](double x, double y) { return x * std::cos(r) + y * std::sin(r); };
    auto turnedY = [&](double x, double y) { return -x * std::sin(r) + y * std::cos(r); };
    // Corners 1 (-a, b) and 4 (a, -b) span one diagonal, 2 (a, b) and 3 (-a, -b) the other.
    const double w = std::max(std::fabs(turnedX(a, -b) - turnedX(-a, b)), std::fabs(turnedX(-a, -b) - turnedX(a, b)));
    const double h = std::max(std::fabs(turnedY(a, -b) - turnedY(-a, b)), std::fabs(turnedY(-a, -b) - turnedY(a, b)));
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Bitmap::rotatedCopy(float angle, Bitmap& target, const RotateOptions& options) const {
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    const PointF size = options.size.value_or(rotatedSize(w, h, angle));
    Bitmap turned;
    // The float size is truncated toward zero here.
    if (!turned.create(static_cast<int>(size.x), static_cast<int>(size.y))) return false;
    // Matching the source's resolution keeps drawImage at its natural size from rescaling the
    // picture by a DPI difference.
    turned.setResolution(horizontalResolution(), verticalResolution());
    Graphics graphics;
    if (!graphics.create(turned)) return false;
    // Without a background the target stays transparent black, as create left it.
    if (options.background) {
        SolidBrush fill;
        fill.create(*options.background);
        graphics.fillRectangle(fill, 0, 0, size.x, size.y);
    }
    if (options.interpolation) graphics.setInterpolationMode(*options.interpolation);
    // Turn about the target's centre after centring the source in the target.
    graphics.translateTransform(size.x / 2, size.y / 2);
    graphics.rotateTransform(angle);
    graphics.translateTransform(-size.x / 2, -size.y / 2);
    graphics.translateTransform((size.x - w) / 2, (size.y - h) / 2);
    if (!graphics.drawImage(*this, 0, 0)) return false;
    // The target is replaced only here, so any failure above leaves it as it was.
    target = std::move(turned);
    return true;
}

}  // namespace gdip
