#include "skin/engine/decoded_pictures.h"

#include <algorithm>

namespace skin {

DecodedPictures::Picture DecodedPictures::find(const gdip::Bytes& bytes) {
    auto known = std::find_if(pictures_.begin(), pictures_.end(), [&](const auto& entry) { return entry.first == bytes; });
    if (known != pictures_.end()) {
        std::rotate(known, known + 1, pictures_.end());
        return pictures_.back().second;
    }
    auto image = std::make_shared<gdip::Image>();
    if (!image->load(bytes)) return nullptr;
    if (pictures_.size() >= capacity) pictures_.erase(pictures_.begin());
    pictures_.emplace_back(bytes, std::move(image));
    return pictures_.back().second;
}

}  // namespace skin
