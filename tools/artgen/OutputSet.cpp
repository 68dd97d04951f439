/*
 * Collects encoded files in memory, then either brings a folder tree into line with them or
 * reports where it differs. The Add methods encode and append to m_Entries without touching the
 * disk; Write and Check walk those entries and then ask StaleFiles for pictures that no entry
 * accounts for. Add the complete set before calling Write, because a picture in a scanned asset
 * folder that has no entry is deleted. SDL's encoders write to a byte vector through the small
 * stream callbacks below.
 */
#include "tools/artgen/OutputSet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace artgen {

namespace {

namespace fs = std::filesystem;

// SDL expects the number of objects written, not bytes, so count is returned. The target vector is
// found through data1, which EncodeSurface sets.
size_t AppendWrite(SDL_RWops* context, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context->hidden.unknown.data1);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size * count);
    return count;
}

Sint64 AppendSeek(SDL_RWops* context, Sint64 offset, int whence) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context->hidden.unknown.data1);
    // Encoders only ask where they are; the stream is append-only.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
        return static_cast<Sint64>(bytes->size());
    // A real move is refused, since bytes already appended cannot be revisited. The position is
    // therefore equal to the vector's size at any moment.
    return -1;
}

// Frees only the stream. The byte vector belongs to EncodeSurface and is returned after the stream
// has gone.
int AppendClose(SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
}

// Runs `encode` on a surface that borrows `pixels` without copying, so the buffer must outlive the
// surface and its rows must be packed with no padding. `encode` must also close the stream, as
// nothing here does; both callers pass 1 to the SDL_image save function for that. A non-zero
// result becomes an exception that names the path.
template <class Encode>
std::vector<std::uint8_t> EncodeSurface(std::vector<std::uint8_t>& pixels, int width, int height,
                                        int channels, Uint32 format, Encode encode, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, channels * 8,
                                                              width * channels, format);
    if (surface == nullptr) throw std::runtime_error("artgen: surface for " + path + ": " + SDL_GetError());
    std::vector<std::uint8_t> bytes;
    SDL_RWops* stream = SDL_AllocRW();
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->write = AppendWrite;
    stream->seek = AppendSeek;
    stream->close = AppendClose;
    stream->hidden.unknown.data1 = &bytes;
    const int result = encode(surface, stream);
    // Freed before the result is tested, so the throw below does not leak the surface.
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("artgen: cannot encode " + path + ": " + IMG_GetError());
    return bytes;
}

// A file that cannot be opened reads as empty instead of raising an error, so it compares as
// different from an entry that has bytes.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Limits what StaleFiles can list, and so what Write can delete: files with other endings in an
// asset folder are left alone.
bool IsPicture(const fs::path& path) {
    const std::string name = path.filename().string();
    auto ends = [&](const std::string& s) { return name.size() >= s.size() && name.ends_with(s); };
    return ends(".png") || ends(".jpg") || ends(".atlas.json");
}

bool IsImagePath(const std::string& path) {
    return path.ends_with(".png") || path.ends_with(".jpg");
}

}  // namespace

void OutputSet::AddPng(const std::string& path, const Image& image) {
    std::vector<std::uint8_t> pixels = image.ToRgba8();
    auto bytes = EncodeSurface(
        pixels, image.Width(), image.Height(), 4, SDL_PIXELFORMAT_RGBA32,
        [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 1); }, path);
    m_Entries.push_back({path, std::move(bytes), image});
}

void OutputSet::AddJpeg(const std::string& path, const Image& image, int quality) {
    // JPEG has no alpha channel, so the pixels are flattened to three channels here. The entry
    // still stores the image as it was drawn.
    std::vector<std::uint8_t> pixels = image.ToRgb8({1, 1, 1, 1});
    auto bytes = EncodeSurface(
        pixels, image.Width(), image.Height(), 3, SDL_PIXELFORMAT_RGB24,
        [quality](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 1, quality); }, path);
    m_Entries.push_back({path, std::move(bytes), image});
}

void OutputSet::AddText(const std::string& path, const std::string& text) {
    m_Entries.push_back({path, std::vector<std::uint8_t>(text.begin(), text.end()), Image()});
}

void OutputSet::AddAtlas(const std::string& pathWithoutExtension, const PackedAtlas& atlas) {
    AddPng(pathWithoutExtension + ".png", atlas.sheet);
    AddText(pathWithoutExtension + ".atlas.json", atlas.json);
}

// Returns the first entry with this exact path, or null. The pointer goes into m_Entries, so a
// later Add call may invalidate it.
const OutputSet::Entry* OutputSet::Find(const std::string& path) const {
    for (const Entry& e : m_Entries)
        if (e.path == path) return &e;
    return nullptr;
}

std::vector<fs::path> OutputSet::StaleFiles(const fs::path& root) const {
    std::set<fs::path> folders;
    std::set<fs::path> made;
    for (const Entry& e : m_Entries) {
        made.insert(root / e.path);
        // Only asset folders are ours alone; docs/screenshots also holds other tools' pictures.
        if (e.path.starts_with("assets/")) folders.insert((root / e.path).parent_path());
    }
    std::vector<fs::path> stale;
    // Only direct parents of entries are scanned, without descending. An entry assets/a/b.png has
    // assets/a searched, but not assets or assets/a/c.
    for (const fs::path& folder : folders) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& item : fs::directory_iterator(folder)) {
            // The folder was cut from the same joined path that went into `made`, so the iterator
            // yields names in the same form and a plain path comparison is enough.
            if (item.is_regular_file() && IsPicture(item.path()) && !made.contains(item.path()))
                stale.push_back(item.path());
        }
    }
    // Directory iteration has no defined order; sorting keeps the printed report the same from run
    // to run.
    std::sort(stale.begin(), stale.end());
    return stale;
}

int OutputSet::Write(const fs::path& root) const {
    int changed = 0;
    for (const Entry& e : m_Entries) {
        const fs::path target = root / e.path;
        // Matching files are skipped, which preserves their modification time and leaves them out
        // of the returned count.
        if (fs::exists(target) && ReadFile(target) == e.bytes) continue;
        fs::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(e.bytes.data()),
                  static_cast<std::streamsize>(e.bytes.size()));
        if (!out) throw std::runtime_error("artgen: cannot write " + target.string());
        ++changed;
    }
    // Reached only after the loop has finished, so a failed write throws before any stale picture
    // is removed.
    for (const fs::path& path : StaleFiles(root)) {
        fs::remove(path);
        std::cout << "artgen: removed stale " << fs::relative(path, root).string() << "\n";
        ++changed;
    }
    return changed;
}

int OutputSet::Check(const fs::path& root) const {
    int problems = 0;
    for (const Entry& e : m_Entries) {
        if (IsImagePath(e.path)) {
            // The encoded bytes are decoded again to prove that they form a readable picture. The
            // memory stream reads e.bytes in place, and the final 1 makes the loader close it.
            SDL_Surface* decoded =
                IMG_Load_RW(SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size())), 1);
            const bool fits =
                decoded != nullptr && decoded->w == e.image.Width() && decoded->h == e.image.Height();
            if (decoded != nullptr) SDL_FreeSurface(decoded);
            if (!fits) {
                std::cout << "artgen: " << e.path << " does not decode at " << e.image.Width() << "x"
                          << e.image.Height() << "\n";
                ++problems;
            }
        }
        // This test is separate from decoding, so one entry can add two problems: one for its size
        // and one for its file on disk.
        const fs::path target = root / e.path;
        if (!fs::exists(target)) {
            std::cout << "artgen: missing " << e.path << "\n";
            ++problems;
        } else if (ReadFile(target) != e.bytes) {
            std::cout << "artgen: differs " << e.path << "\n";
            ++problems;
        }
    }
    for (const fs::path& path : StaleFiles(root)) {
        std::cout << "artgen: not generated " << fs::relative(path, root).string() << "\n";
        ++problems;
    }
    return problems;
}

}  // namespace artgen
