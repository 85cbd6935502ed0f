// SdlImageFiles: picture files decoded by SDL_image.
#pragma once

#include "platform/ui/IImageFiles.h"

namespace Platform::Sdl {

class SdlImageFiles final : public Ui::IImageFiles {
public:
    std::optional<Ui::Bitmap> Load(std::filesystem::path const& path, int maxWidth, int maxHeight) override;
};

} // namespace Platform::Sdl
