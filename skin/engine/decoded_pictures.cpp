#include "skin/engine/decoded_pictures.h"

#include <algorithm>

#include "gdiplus/bitmap.h"
#include "skin/engine/jpeg_reader.h"
#include "skin/engine/png_reader.h"

namespace skin {

namespace {

// The entry for the bytes, made by `decode` when there is none; the most recently used
// entries are kept at the end, and the oldest go when there are `capacity`.
template <typename T, typename Decode>
std::shared_ptr<const T> lookup(std::vector<std::pair<gdip::Bytes, std::shared_ptr<const T>>>& entries,
                                std::size_t capacity, const gdip::Bytes& bytes, Decode decode) {
    auto known = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == bytes; });
    if (known != entries.end()) {
        std::rotate(known, known + 1, entries.end());
        return entries.back().second;
    }
    std::shared_ptr<const T> made = decode();
    if (!made) return nullptr;
    if (entries.size() >= capacity) entries.erase(entries.begin());
    entries.emplace_back(bytes, std::move(made));
    return entries.back().second;
}

// The kinds of picture the engine reads itself, which look as GDI+ shows them: under Wine
// the first picture GDI+ reads waits for the system's codecs to be set up, and the first
// window's first paint would wait with it.
bool readOwnFormats(const gdip::Bytes& bytes, PixelPicture& picture) {
    return readJpeg(bytes.data(), bytes.size(), picture) || readPng(bytes.data(), bytes.size(), picture);
}

// The picture's straight pixels as GDI+ decodes them.
bool readWithGdiplus(const gdip::Bytes& bytes, PixelPicture& picture) {
    gdip::Bitmap bitmap;
    if (!bitmap.load(bytes)) return false;
    picture = transparentPicture(static_cast<int>(bitmap.width()), static_cast<int>(bitmap.height()));
    // GDI+ writes the rows straight into the picture: a picture the size of the
    // background is megabytes, and a copy on the way cost as much as the conversion.
    return !picture.pixels.empty() &&
           bitmap.readPixels(picture.row(0), picture.stride() * 4, gdip::pixelFormat32bppArgb);
}

}  // namespace

DecodedPictures::Picture DecodedPictures::find(const gdip::Bytes& bytes) {
    return lookup(pictures_, capacity, bytes, [&]() -> Picture {
        PixelPicture own;
        if (readOwnFormats(bytes, own)) {
            auto bitmap = std::make_shared<gdip::Bitmap>();
            return bitmap->create(own.width, own.height, own.row(0), own.stride() * 4) ? bitmap : nullptr;
        }
        auto image = std::make_shared<gdip::Image>();
        return image->load(bytes) ? image : nullptr;
    });
}

DecodedPictures::Pixels DecodedPictures::pixels(const gdip::Bytes& bytes) {
    return lookup(pixels_, pixelCapacity, bytes, [&]() -> Pixels {
        auto picture = std::make_shared<PixelPicture>();
        if (!readOwnFormats(bytes, *picture) && !readWithGdiplus(bytes, *picture)) return nullptr;
        if (!picture->opaque) premultiply(*picture);
        return picture;
    });
}

}  // namespace skin
