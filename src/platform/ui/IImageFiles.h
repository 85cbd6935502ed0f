// IImageFiles: decodes picture files (PNG, JPEG) from disk into bitmaps.
#pragma once

#include "platform/ui/Bitmap.h"

#include <filesystem>
#include <optional>

namespace Platform::Ui {

class IImageFiles {
public:
    virtual ~IImageFiles() = default;
    // Nothing for a missing or unreadable file. A picture larger than maxWidth x maxHeight comes
    // back scaled down to fit (proportions kept), so big paintings cost no more than they show.
    virtual std::optional<Bitmap> Load(std::filesystem::path const& path, int maxWidth, int maxHeight) = 0;
};

} // namespace Platform::Ui
