#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Image.h"

namespace artgen {

/// Every file one run produces, encoded in memory, with paths relative to the repository root.
/// Writing touches only files whose bytes changed; checking compares bytes with what is on disk.
class OutputSet {
public:
    struct Entry {
        std::string path;
        std::vector<std::uint8_t> bytes;
        Image image;  // the picture as drawn (empty for text); kept for the contact sheet
    };

    void AddPng(const std::string& path, const Image& image);
    /// A JPEG of the picture over an opaque backdrop, at the given quality.
    void AddJpeg(const std::string& path, const Image& image, int quality = 92);
    void AddText(const std::string& path, const std::string& text);
    /// "Folder/Name.png" and "Folder/Name.atlas.json".
    void AddAtlas(const std::string& pathWithoutExtension, const PackedAtlas& atlas);

    const std::vector<Entry>& Entries() const { return m_Entries; }
    const Entry* Find(const std::string& path) const;

    /// Writes changed files under root and removes stale pictures from the assets/ folders written to.
    /// Returns the number of files written or removed.
    int Write(const std::filesystem::path& root) const;
    /// Reports each file under root that differs from, lacks or is not in this set, and each picture
    /// that does not decode at its drawn size. Returns the number of problems (0 = all match).
    int Check(const std::filesystem::path& root) const;

private:
    std::vector<std::filesystem::path> StaleFiles(const std::filesystem::path& root) const;

    std::vector<Entry> m_Entries;
};

}  // namespace artgen
