#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "engine/render/Texture.h"

namespace engine {

/// The picture formats the engine decodes.
enum class ImageFormat : std::uint8_t { Unknown, Png, Jpeg };

/// The format the leading bytes announce: the PNG signature or the JPEG start-of-image marker; Unknown for
/// anything else (other picture formats included).
ImageFormat DetectImageFormat(std::span<const std::byte> bytes);

/// Reads a PNG or JPEG file into a new texture. A missing or undecodable file gives null and an error
/// log naming the file. Main thread or any thread (no shared state besides the log).
std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& path);

/// Decodes a PNG or JPEG held in memory (a download, an archive entry). Only those two are tried, whatever
/// else the image library could read. Bad bytes give null and an error log.
std::shared_ptr<Texture> DecodeImage(std::span<const std::byte> bytes);

/// Writes the texture as an RGBA PNG. False (and an error log) when the file cannot be written.
bool SavePng(const Texture& texture, const std::filesystem::path& path);

}  // namespace engine
