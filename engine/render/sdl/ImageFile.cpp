/*
 * Moves pictures between encoded PNG or JPEG data and textures by way of SDL surfaces. Loading
 * opens an SDL stream over a file or a byte span, decodes it to a surface and converts that to a
 * texture. For bytes in memory the signature selects the decoder. Saving wraps the texture as a
 * surface, creates the file and then writes the PNG into it.
 */
#include "engine/render/ImageFile.h"

#include <SDL_image.h>
#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/sdl/SurfaceConversion.h"
#include "engine/storage/PrivateFile.h"

namespace engine {

ImageFormat DetectImageFormat(std::span<const std::byte> bytes) {
    auto startsWith = [bytes](std::initializer_list<unsigned char> magic) {
        // Input shorter than the signature cannot match, and std::equal would read past its end.
        if (bytes.size() < magic.size()) return false;
        return std::equal(magic.begin(), magic.end(), bytes.begin(),
                          [](unsigned char want, std::byte got) { return std::byte{want} == got; });
    };
    if (startsWith({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return ImageFormat::Png;
    if (startsWith({0xFF, 0xD8, 0xFF})) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    SDL_RWops* file = SDL_RWFromFile(name.c_str(), "rb");
    if (!file) {
        Debug::LogError("cannot open image " + name + ": " + SDL_GetError());
        return nullptr;
    }
    // The 1 makes SDL_image close the stream, on failure too, so it must not be closed again here.
    sdl::SurfacePtr surface(IMG_Load_RW(file, 1));
    const std::string what = "cannot decode image " + name;
    return sdl::TextureFromSurface(surface.get(), what.c_str());
}

std::shared_ptr<Texture> DecodeImage(std::span<const std::byte> bytes) {
    // SDL takes the length as an int, so larger spans are refused before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Debug::LogError("cannot decode image: " + std::to_string(bytes.size()) + " bytes");
        return nullptr;
    }
    // The stream reads the caller's bytes in place, so they must stay alive until it is closed.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory) {
        Debug::LogError(std::string("cannot decode image: ") + SDL_GetError());
        return nullptr;
    }
    ImageFormat format = DetectImageFormat(bytes);
    if (format == ImageFormat::Unknown) {
        // From here on the stream is open, and each way out has to close it.
        SDL_RWclose(memory);
        Debug::LogError("cannot decode image: not a PNG or JPEG");
        return nullptr;
    }
    // The format's own decoder, so the library's other decoders never see bytes from outside.
    sdl::SurfacePtr surface(format == ImageFormat::Png ? IMG_LoadPNG_RW(memory) : IMG_LoadJPG_RW(memory));
    // The format-specific loaders leave the stream open, unlike the file path above. The surface
    // holds its own decoded pixels and does not need the stream any more.
    SDL_RWclose(memory);
    return sdl::TextureFromSurface(surface.get(), "cannot decode image from memory");
}

bool SavePng(const Texture& texture, const std::filesystem::path& path) {
    const std::string name = path.string();
    sdl::SurfacePtr surface = sdl::WrapTexture(texture);
    if (!surface) {
        Debug::LogError("cannot save " + name + ": " + SDL_GetError());
        return false;
    }
    // Made first with owner-only access, which the writer keeps; a file already there keeps its mode.
    std::string error;
    if (!CreatePrivateFile(path, error)) {
        Debug::LogError("cannot save " + name + ": " + error);
        return false;
    }
    // SDL_image reports success as 0, so any other value is a failure even though the file already
    // exists by now.
    if (IMG_SavePNG(surface.get(), name.c_str()) != 0) {
        Debug::LogError("cannot save " + name + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
