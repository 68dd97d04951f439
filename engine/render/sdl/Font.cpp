/*
 * Opens a font file at each pixel size on demand, measures text with it and turns text into
 * textures. Every use of a size goes through AtSize, which keeps the opened handle for the next
 * call. Rasterize looks in a least-recently-used cache first and hands new results to Remember,
 * which evicts old ones. The list, its index and the byte total describe the same set of runs and
 * must change together.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <array>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/sdl/SdlHandles.h"
#include "engine/render/sdl/SurfaceConversion.h"

namespace engine {

namespace {
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
// Rasterised runs kept per font: enough for every label of a few screens, bounded for long sessions.
constexpr std::size_t kRunCacheEntries = 1024;
constexpr std::size_t kRunCacheBytes = 32u << 20;

std::string RunKey(std::string_view utf8, int pixelSize) {
    // The size comes first and is digits only, so the first separator ends it whatever the text
    // holds: size 1 with "23" and size 12 with "3" get different keys.
    std::string key = std::to_string(pixelSize);
    key += '\x1f';
    key += utf8;
    return key;
}
}  // namespace

struct Font::Impl {
    struct Run {
        std::string key;
        std::shared_ptr<const Texture> texture;
    };

    std::filesystem::path path;
    std::map<int, sdl::FontPtr> sizes;
    std::list<Run> runs;  // most recently used first
    // List iterators stay valid while other nodes are added, moved or erased, so an entry here
    // changes only when its own run is added or evicted.
    std::unordered_map<std::string, std::list<Run>::iterator> runIndex;
    std::size_t runBytes = 0;

    TTF_Font* AtSize(int pixelSize) {
        // Clamped before the lookup, so all sizes above 512 share one open handle.
        pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
        auto found = sizes.find(pixelSize);
        if (found != sizes.end()) return found->second.get();
        sdl::FontPtr font(TTF_OpenFont(path.string().c_str(), pixelSize));
        if (!font) {
            Debug::LogError("cannot open font " + path.string() + ": " + TTF_GetError());
            return nullptr;
        }
        return sizes.emplace(pixelSize, std::move(font)).first->second.get();
    }

    // Expects a key that is not cached yet; a second entry under the same key would leave the
    // older run without an index entry.
    void Remember(std::string key, std::shared_ptr<const Texture> texture) {
        runBytes += texture->Pixels().size_bytes();
        runs.push_front(Run{key, std::move(texture)});
        runIndex[std::move(key)] = runs.begin();
        // Evicts from the least recently used end until both limits hold. The newest run stays
        // even if it alone exceeds the byte limit.
        while (runs.size() > 1 && (runs.size() > kRunCacheEntries || runBytes > kRunCacheBytes)) {
            runBytes -= runs.back().texture->Pixels().size_bytes();
            runIndex.erase(runs.back().key);
            runs.pop_back();
        }
    }
};

Font::Font(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
    if (!sdl::EnsureTtf()) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    // Open one size now so a bad file is reported where it is loaded, not at the first draw.
    if (!impl->AtSize(16)) return nullptr;
    return std::make_shared<Font>(std::move(impl));
}

std::shared_ptr<Font> Font::Default(bool bold) {
    static std::array<std::shared_ptr<Font>, 2> loaded;
    auto& slot = loaded[bold ? 1 : 0];
    // Only a successful load fills the slot, so after a failure the next call searches again.
    if (slot) return slot;
    const std::array<const char*, 2> candidates =
        bold ? std::array{"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}
             : std::array{"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    for (const char* candidate : candidates) {
        // With an error code, a path that cannot be examined counts as absent instead of throwing.
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) continue;
        if ((slot = Load(candidate))) return slot;
    }
    Debug::LogError("no UI font installed (fonts-roboto or fonts-dejavu-core)");
    return nullptr;
}

const std::filesystem::path& Font::Path() const {
    return m_Impl->path;
}

TextMetrics Font::Measure(std::string_view utf8, int pixelSize) const {
    TTF_Font* font = m_Impl->AtSize(pixelSize);
    if (!font) return {};
    TextMetrics metrics;
    metrics.ascent = static_cast<float>(TTF_FontAscent(font));
    // SDL_ttf gives the descent as a negative offset below the baseline; the sign is turned to
    // make it a distance.
    metrics.descent = static_cast<float>(-TTF_FontDescent(font));
    metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    metrics.height = static_cast<float>(TTF_FontHeight(font));
    if (!utf8.empty()) {
        int width = 0, height = 0;
        // The view may lack a terminating zero, so SDL_ttf gets a std::string copy.
        if (TTF_SizeUTF8(font, std::string(utf8).c_str(), &width, &height) == 0) {
            metrics.width = static_cast<float>(width);
            metrics.height = static_cast<float>(height);
        }
    }
    return metrics;
}

std::shared_ptr<const Texture> Font::Rasterize(std::string_view utf8, int pixelSize) const {
    std::string key = RunKey(utf8, pixelSize);
    if (auto found = m_Impl->runIndex.find(key); found != m_Impl->runIndex.end()) {
        // Splicing moves the node to the front without copying it, and the stored iterator still
        // points to it.
        m_Impl->runs.splice(m_Impl->runs.begin(), m_Impl->runs, found->second);
        return found->second->texture;
    }
    std::shared_ptr<Texture> texture;
    TTF_Font* font = m_Impl->AtSize(pixelSize);
    if (font && !utf8.empty()) {
        // Drawn in white, which takes on any colour it is multiplied by; the cache key therefore
        // needs no colour.
        sdl::SurfacePtr surface(
            TTF_RenderUTF8_Blended(font, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255}));
        texture = sdl::TextureFromSurface(surface.get(), "cannot rasterise text");
    }
    // Empty text, a font that will not open and a failed rendering all end as a 1 × 1 texture, so
    // the result is not null.
    if (!texture) texture = Texture::Create(1, 1);
    m_Impl->Remember(std::move(key), texture);
    return texture;
}

}  // namespace engine
