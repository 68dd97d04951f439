#include <gtest/gtest.h>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

using testing::Place;
using testing::TestHost;

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kInk{0, 0, 0, 255};

// A white 9-sliced panel cut from the middle of a black atlas page, so a slice that samples past its
// own texels shows black and a gap between slices shows the grey screen.
std::shared_ptr<Sprite> PanelInAtlas() {
    auto page = Texture::Create(128, 128, kInk);
    for (int y = 32; y < 96; ++y)
        for (int x = 32; x < 96; ++x) page->At(x, y) = kWhite;
    auto sprite = Sprite::FromTexture(page, "panel");
    sprite->rect = {32, 32, 64, 64};
    sprite->border = {20, 20, 20, 20};
    return sprite;
}

// Every pixel of the panel's row (or column) that is not white, two pixels in from its outline.
std::string OffColourPixels(const Texture& frame, bool row, float at, float from, float to) {
    std::string found;
    const int line = static_cast<int>(at);
    for (int s = static_cast<int>(from) + 2; s <= static_cast<int>(to) - 2; ++s) {
        const int x = row ? s : line, y = row ? line : s;  // screen pixels, origin bottom-left
        Rgba8 pixel = frame.At(x, frame.Height() - 1 - y);
        if (pixel != kWhite)
            found += " (" + std::to_string(x) + "," + std::to_string(y) + ")=" + std::to_string(pixel.r);
    }
    return found;
}

TEST(SlicedSeams, ASlicedPanelScaledDownDuringAnOpeningHasNoLinesBetweenItsSlices) {
    TestHost host{{.width = 720, .height = 1280, .renderer = RendererKind::Software}};
    Canvas& canvas = host.CreateCanvas("Canvas");
    GameObject& main = canvas.Owner().CreateChild("main");
    testing::Stretch(main);
    GameObject& panel = main.CreateChild("panel");
    // Off-centre and odd-sized, so the scaled slice edges fall between pixels.
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {37.3f, -21.7f}, {601, 433});
    Image& image = panel.AddComponent<Image>();
    image.SetSprite(PanelInAtlas());
    image.SetType(Image::Type::Sliced);
    host.canvasRenderer.SetClearColor({0.5f, 0.5f, 0.5f, 1.0f});

    for (float scale : {0.45f, 0.4537f, 0.6131f, 1.0f}) {
        main.Transform().SetLocalScale({scale, scale});
        host.Step();
        auto frame = host.Capture();
        ASSERT_NE(frame, nullptr);
        // The panel's screen rectangle: centred on (360 + 37.3 s, 640 - 21.7 s).
        const float cx = 360.0f + 37.3f * scale, cy = 640.0f - 21.7f * scale;
        const float halfW = 300.5f * scale, halfH = 216.5f * scale;
        // Rows through the bottom border, the centre and the top border; columns likewise.
        for (float dy : {-halfH + 4.0f, 0.0f, halfH - 4.0f}) {
            EXPECT_EQ(OffColourPixels(*frame, true, cy + dy, cx - halfW, cx + halfW), "")
                << "row at " << cy + dy << ", scale " << scale;
        }
        for (float dx : {-halfW + 4.0f, 0.0f, halfW - 4.0f}) {
            EXPECT_EQ(OffColourPixels(*frame, false, cx + dx, cy - halfH, cy + halfH), "")
                << "column at " << cx + dx << ", scale " << scale;
        }
    }
}

}  // namespace
}  // namespace engine
