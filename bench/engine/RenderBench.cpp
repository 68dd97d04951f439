/*
 * Times the software renderer and the scratch brush on fixed input. BusyScreen builds one draw
 * list through AddRect, and the frame benchmark replays that list, so its timed loop holds
 * rendering but no scene building. The other three work on a 600 × 800 cover: one paints a moving
 * stroke, one asks for the transparent share of an unpainted cover, and one counts over a whole
 * texture.
 */
#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

#include "engine/render/BrushMaterial.h"
#include "engine/render/Font.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {
namespace {

// Corners run around the rectangle from (x, y), and the unit source rectangle spreads the whole
// texture over it. The background passes a null texture.
void AddRect(DrawList& list, const Rect& rect, Color color, std::shared_ptr<const Texture> texture) {
    const Vector2 corners[4] = {
        {rect.x, rect.y}, {rect.XMax(), rect.y}, {rect.XMax(), rect.YMax()}, {rect.x, rect.YMax()}};
    list.AddQuad(std::move(texture), corners, Rect{0, 0, 1, 1}, color);
}

// A 720 × 1280 frame like a busy screen: 200 pictures (half at their own size, half scaled, from 16
// textures, some translucent) and 50 text runs, all alpha-blended over a background.
DrawList BusyScreen() {
    // The fixed seed repeats the same positions, so successive runs measure the same overlaps.
    std::mt19937 random(3);
    std::vector<std::shared_ptr<const Texture>> pictures;
    for (int i = 0; i < 16; ++i) {
        auto texture = Texture::Create(96, 96, Rgba8{static_cast<std::uint8_t>(i * 15), 120, 200, 255});
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 96; ++x) {
                // Alpha is cleared beyond radius 46 of (48, 48): on row 48, x = 2 stays opaque
                // because 46 * 46 is not greater, and x = 1 is cleared.
                if ((x - 48) * (x - 48) + (y - 48) * (y - 48) > 46 * 46)
                    texture->At(x, y).a = 0;  // round icon
            }
        }
        pictures.push_back(std::move(texture));
    }
    DrawList list;
    AddRect(list, {0, 0, 720, 1280}, Color{0.2f, 0.1f, 0.3f, 1}, nullptr);
    std::uniform_real_distribution<float> x(0, 620), y(0, 1180);
    for (int i = 0; i < 200; ++i) {
        // Even i keep the texture's 96 pixels; i = 1, 3, 5, 7, 9 give 84, 108, 72, 96, 120.
        float size = i % 2 == 0 ? 96.0f : 72.0f + static_cast<float>(i % 5) * 12.0f;
        AddRect(list, {x(random), y(random), size, size}, Color{1, 1, 1, i % 7 == 0 ? 0.6f : 1.0f},
                pictures[i % pictures.size()]);
    }
    auto font = Font::Default(false);
    for (int i = 0; i < 50; ++i) {
        // Sizes cycle through 28, 32 and 36, and the quad takes the run's own width and height, so
        // text is drawn unscaled.
        auto run = font->Rasterize("Scratch and match " + std::to_string(i) + " X", 28 + i % 3 * 4);
        AddRect(list,
                {x(random), y(random), static_cast<float>(run->Width()), static_cast<float>(run->Height())},
                Color{1, 0.9f, 0.2f, 1}, run);
    }
    return list;
}

void BM_SoftwareFrame720x1280(benchmark::State& state) {
    auto renderer = SoftwareRenderer::Create(720, 1280);
    DrawList list = BusyScreen();
    // The first frame uploads every texture; steady frames only draw.
    renderer->BeginFrame(720, 1280, Color::Black());
    renderer->Draw(list);
    renderer->EndFrame();
    for (auto _ : state) {
        renderer->BeginFrame(720, 1280, Color::Black());
        renderer->Draw(list);
        renderer->EndFrame();
    }
}
BENCHMARK(BM_SoftwareFrame720x1280)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One drag step of a finger on a 600 × 800 cover with the default brush (radius 60 pixels), moving about
// 8 pixels per step as a finger does at 60 frames a second.
void BM_BrushStep600x800(benchmark::State& state) {
    BrushMaterial brush;
    brush.SetMainTexture(Texture::Create(600, 800, Rgba8{200, 180, 40, 255}));
    brush.SetFloat("_Range", 0.1f);
    float x = 0.1f, y = 0.2f, dx = 0.013f;
    for (auto _ : state) {
        float nx = x + dx;
        // At an edge the step is redone from x in the other direction, which keeps nx in range:
        // from 0.893 the step to 0.906 is refused and becomes 0.88, one row further on.
        if (nx > 0.9f || nx < 0.1f) {
            dx = -dx;
            y = y > 0.8f ? 0.2f : y + 0.1f;
            nx = x + dx;
        }
        // Both points carry the new y, so a row change paints no diagonal stroke.
        brush.SetVector("_Positions", {nx, y, x, y});
        brush.Paint();
        x = nx;
    }
    benchmark::DoNotOptimize(brush.TransparentCount());
}
BENCHMARK(BM_BrushStep600x800)->Unit(benchmark::kMicrosecond);

void BM_TransparentShareFromKeptCount(benchmark::State& state) {
    BrushMaterial brush;
    brush.SetMainTexture(Texture::Create(600, 800, Rgba8{0, 0, 0, 255}));
    for (auto _ : state) benchmark::DoNotOptimize(brush.TransparentShare());
}
BENCHMARK(BM_TransparentShareFromKeptCount);

void BM_CountTransparent600x800(benchmark::State& state) {
    auto cover = Texture::Create(600, 800, Rgba8{0, 0, 0, 255});
    // Every seventh pixel gets a new alpha and the rest stay 255. As 7 and 256 share no factor,
    // the values pass through all of 0 to 255 (252 is followed by 3).
    for (int i = 0; i < 600 * 800; i += 7) cover->Pixels()[i].a = static_cast<std::uint8_t>(i % 256);
    for (auto _ : state) benchmark::DoNotOptimize(BrushMaterial::CountTransparent(*cover));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 600 * 800 * 4);
}
BENCHMARK(BM_CountTransparent600x800)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
