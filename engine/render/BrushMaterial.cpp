/*
 * Rubs strokes out of a CPU texture and keeps a running count of its pixels that are not opaque.
 * Paint turns the stored stroke points and range into pixel coordinates and hands them to
 * EraseCapsule, which uses the interval helpers to find one span of columns per row and zeroes
 * alpha there. The count starts from a full pass when the texture is set and then grows by what
 * each stroke clears, so reading the share needs no scan.
 */
#include "engine/render/BrushMaterial.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Starts out empty, with lo above hi. An interval with lo equal to hi is a single point and not
// empty.
struct Interval {
    double lo = kInfinity;
    double hi = -kInfinity;
    bool Empty() const { return lo > hi; }
};

// The x where a·x + b stays within [lo, hi].
Interval Solve(double a, double b, double lo, double hi) {
    // With almost no slope the value is b for every x, so the whole line qualifies or none of it;
    // this also avoids dividing by zero.
    if (std::abs(a) < 1e-12) return (b >= lo && b <= hi) ? Interval{-kInfinity, kInfinity} : Interval{};
    // A negative slope swaps the two ends, hence the min and max: a = -0.5, b = 3 over [0, 1]
    // gives 6 and 4, so [4, 6].
    double x0 = (lo - b) / a, x1 = (hi - b) / a;
    return {std::min(x0, x1), std::max(x0, x1)};
}

Interval Intersect(Interval a, Interval b) {
    return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

// Returns the hull, including a gap between a and b. That is exact for the brush, because a
// capsule is convex and a row crosses it in one stretch.
Interval Unite(Interval a, Interval b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

// Half the chord comes from Pythagoras: radius 5 and a row 3 away from the centre give h = 4. A
// row that misses the circle gives an empty interval.
Interval CircleChord(double cx, double cy, double radius, double y) {
    double dy = y - cy;
    double h2 = radius * radius - dy * dy;
    if (h2 < 0) return {};
    double h = std::sqrt(h2);
    return {cx - h, cx + h};
}
}  // namespace

void BrushMaterial::SetMainTexture(std::shared_ptr<Texture> texture) {
    m_Main = std::move(texture);
    Recount();
}

void BrushMaterial::Recount() {
    m_Transparent = m_Main ? CountTransparent(*m_Main) : 0;
}

void BrushMaterial::SetFloat(std::string_view name, float value) {
    m_Floats.insert_or_assign(std::string(name), value);
}

float BrushMaterial::GetFloat(std::string_view name) const {
    auto found = m_Floats.find(name);
    return found == m_Floats.end() ? 0.0f : found->second;
}

void BrushMaterial::SetVector(std::string_view name, Vector4 value) {
    m_Vectors.insert_or_assign(std::string(name), value);
}

Vector4 BrushMaterial::GetVector(std::string_view name) const {
    auto found = m_Vectors.find(name);
    return found == m_Vectors.end() ? Vector4{} : found->second;
}

double BrushMaterial::TransparentShare() const {
    if (!m_Main) return 0.0;
    return static_cast<double>(m_Transparent) / static_cast<double>(m_Main->Pixels().size());
}

// Little-endian machines compare whole pixels as words; others test the alpha byte. Both count
// alpha below 255.
std::size_t BrushMaterial::CountTransparent(const Texture& texture) {
    auto pixels = texture.Pixels();
    std::size_t count = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Alpha is the top byte of each pixel read as a little-endian word: opaque iff word ≥ 0xFF000000.
        // A 32-bit counter per chunk lets the compiler keep the loop in vector registers.
        const auto* bytes = reinterpret_cast<const unsigned char*>(pixels.data());
        const std::size_t n = pixels.size();
        // At most 2^24 pixels are added to a chunk's counter, far below the 32-bit limit, so it
        // cannot wrap before it is added to the total.
        constexpr std::size_t kChunk = std::size_t{1} << 24;
        for (std::size_t start = 0; start < n; start += kChunk) {
            const std::size_t end = std::min(n, start + kChunk);
            std::uint32_t chunk = 0;
            for (std::size_t i = start; i < end; ++i) {
                std::uint32_t word;
                std::memcpy(&word, bytes + i * 4, 4);
                // Alpha 254 gives a word of at most 0xFEFFFFFF, which is below the limit whatever
                // the colour bytes hold.
                chunk += word < 0xFF000000u;
            }
            count += chunk;
        }
    } else {
        for (const Rgba8& pixel : pixels) count += pixel.a != 255;
    }
    return count;
}

void BrushMaterial::Paint() {
    if (!m_Main) return;
    const Vector4 positions = GetVector("_Positions");
    if (positions == Vector4{}) return;
    const double width = m_Main->Width(), height = m_Main->Height();
    const double radius = static_cast<double>(GetFloat("_Range")) * width;
    // Written as a negation so that a NaN radius is rejected along with zero and negative ones.
    if (!(radius > 0)) return;
    // Texture rows run top-down, stroke points bottom-up.
    double bx = positions.x * width, by = (1.0 - positions.y) * height;
    // Start and end coincide by default, so the segment has no length and EraseCapsule draws a
    // plain disc.
    double ax = bx, ay = by;
    // A previous point of (0, 0) is the first step of a stroke, not a segment from the corner.
    if (positions.z != 0.0f || positions.w != 0.0f) {
        ax = positions.z * width;
        ay = (1.0 - positions.w) * height;
    }
    EraseCapsule(ax, ay, bx, by, radius);
}

void BrushMaterial::EraseCapsule(double ax, double ay, double bx, double by, double radius) {
    // NaN or infinity would pass through the clamping below and could reach an int cast, which is
    // undefined for such values.
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by) ||
        !std::isfinite(radius)) {
        return;
    }
    const int width = m_Main->Width(), height = m_Main->Height();
    // Rows whose centre (row + 0.5) can lie within the radius; clamped in double before any int cast.
    double top = std::max(0.0, std::ceil(std::min(ay, by) - radius - 0.5));
    // For a dot at y = 10 with radius 2, top is ceil(7.5) = 8 and bottom is floor(11.5) = 11, the
    // rows with centres 8.5 to 11.5.
    double bottom = std::min(height - 1.0, std::floor(std::max(ay, by) + radius - 0.5));
    if (top > bottom) return;
    const int rowFirst = static_cast<int>(top), rowLast = static_cast<int>(bottom);

    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double length = std::sqrt(length2);
    std::size_t cleared = 0;
    bool touched = false;
    // Inclusive bounds that start inverted, so the first erased row replaces all four. The + 1 at
    // the end turns them into sizes: columns 4 to 9 are 6 wide.
    int firstColumn = width, lastColumn = -1, firstRow = height, lastRow = -1;
    for (int row = rowFirst; row <= rowLast; ++row) {
        const double y = row + 0.5;
        Interval span = Unite(CircleChord(ax, ay, radius, y), CircleChord(bx, by, radius, y));
        if (length2 > 0) {
            // The band between the caps: projection onto the segment in [0, 1], distance within radius.
            Interval along = Solve(dx / length2, ((y - ay) * dy - ax * dx) / length2, 0.0, 1.0);
            // Signed distance from the segment's line, written as slope and offset in x. A
            // horizontal segment has slope 0, so Solve accepts the whole row or nothing, and only
            // the projection limits its length.
            Interval across = Solve(-dy / length, (ax * dy + (y - ay) * dx) / length, -radius, radius);
            span = Unite(span, Intersect(along, across));
        }
        if (span.Empty()) continue;
        // Columns whose centre (column + 0.5) is inside the span.
        double left = std::max(0.0, std::ceil(span.lo - 0.5));
        double right = std::min(width - 1.0, std::floor(span.hi - 0.5));
        // A span can lie off the texture or between two pixel centres: 3.6 to 4.4 gives left 4 and
        // right 3.
        if (left > right) continue;
        Rgba8* pixel = &m_Main->At(0, row);
        const int from = static_cast<int>(left), to = static_cast<int>(right);
        for (int column = from; column <= to; ++column) {
            // Must run before alpha is overwritten. A pixel at alpha 100 is already in the count,
            // so only fully opaque ones add to it.
            cleared += pixel[column].a == 255;
            pixel[column].a = 0;
        }
        touched = true;
        firstColumn = std::min(firstColumn, from);
        lastColumn = std::max(lastColumn, to);
        firstRow = std::min(firstRow, row);
        lastRow = std::max(lastRow, row);
    }
    m_Transparent += cleared;
    // Only the brush's footprint goes to the renderer again.
    if (touched)
        m_Main->MarkChanged(
            TexelArea{firstColumn, firstRow, lastColumn - firstColumn + 1, lastRow - firstRow + 1});
}

}  // namespace engine
