#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/engine/ui/FixtureArt.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

using testing::TestHost;

// A custom-mesh graphic as the game writes them: a diamond with coloured corners that only takes
// touches inside its outline.
class Diamond : public MeshGraphic {
public:
    bool HitTest(Vector2 screenPoint) const override {
        auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(Owner(), screenPoint);
        if (!local) return false;
        Rect rect = RectTransformUtility::LocalRect(Owner());
        Vector2 c = rect.Center();
        return std::fabs(local->x - c.x) / (rect.width * 0.5f) +
                   std::fabs(local->y - c.y) / (rect.height * 0.5f) <=
               1.0f;
    }

protected:
    void OnPopulateMesh(MeshData& mesh, const Rect& rect) override {
        Vector2 c = rect.Center();
        auto left = mesh.AddVertex({rect.x, c.y}, Color::FromHex("#E91E63").value(), {});
        auto bottom = mesh.AddVertex({c.x, rect.y}, Color::FromHex("#9C27B0").value(), {});
        auto right = mesh.AddVertex({rect.XMax(), c.y}, Color::FromHex("#E91E63").value(), {});
        auto top = mesh.AddVertex({c.x, rect.YMax()}, Color::FromHex("#9C27B0").value(), {});
        mesh.AddTriangle(left, bottom, right);
        mesh.AddTriangle(left, right, top);
    }
};

// Reads the frame by positions measured from the top-left, as the fixture is laid out.
struct Frame {
    std::shared_ptr<Texture> pixels;
    Rgba8 At(float x, float yFromTop) const {
        return pixels->At(static_cast<int>(x), static_cast<int>(yFromTop));
    }
    // Whether any pixel of the node's screen rectangle passes `test`.
    bool Any(const GameObject& node, const std::function<bool(Rgba8)>& test) const {
        Rect r = RectTransformUtility::ScreenRect(node);
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
                if (test(pixels->At(x, pixels->Height() - 1 - y))) return true;
            }
        }
        return false;
    }
};

bool Near(Rgba8 actual, Rgba8 expected, int tolerance = 8) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

::testing::AssertionResult IsColor(Rgba8 actual, Rgba8 expected, int tolerance = 8) {
    if (Near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ") is not near (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
}

constexpr Rgba8 kBackground{30, 36, 48, 255};

TEST(ToolkitFixture, EveryControlOfTheFixtureTemplateRendersHeadlessIntoAPictureThatShowsIt) {
    testing::TempFolder folder;
    testing::WriteFixtureArt(folder.Path());
    Resources::SetRoot(folder.Path());
    struct RestoreRoot {
        ~RestoreRoot() { Resources::SetRoot({}); }
    } restore;

    TestHost host({720, 1280, RendererKind::Software});
    ASSERT_NE(host.renderer, nullptr);
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    testing::LogCapture logs;
    std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "ToolkitFixture.json");
    auto fixture = ViewTemplate::Parse("ToolkitFixture", nlohmann::ordered_json::parse(file));
    ASSERT_NE(fixture, nullptr);
    ASSERT_NE(fixture->Instantiate({}, registry).Get(), nullptr);
    EXPECT_EQ(logs.Count(LogType::Error), 0);
    EXPECT_EQ(logs.Count(LogType::Warning), 0);
    TestHost::Require("ToolkitFixture/custom").AddComponent<Diamond>();

    host.Step(2);
    host.Type("ToolkitFixture/typedInput", "Ada Lovelace");
    host.Step();

    const char* outputDir = std::getenv("TINDRA_SCREENSHOT_DIR");
    std::filesystem::path shot =
        (outputDir != nullptr ? std::filesystem::path(outputDir) : folder.Path()) / "toolkit-fixture.png";
    std::filesystem::create_directories(shot.parent_path());
    ASSERT_TRUE(host.Screenshot(shot));
    auto saved = LoadImageFile(shot);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Width(), 720);
    EXPECT_EQ(saved->Height(), 1280);
    Frame frame{host.Capture()};
    ASSERT_NE(frame.pixels, nullptr);
    auto node = [](const char* path) -> GameObject& {
        return TestHost::Require(std::string("ToolkitFixture/") + path);
    };

    // Texts in their colours: white title, gold and sky runs of the rich text, dark typed text.
    EXPECT_TRUE(frame.Any(node("title"), [](Rgba8 p) { return p.r > 230 && p.g > 230 && p.b > 230; }));
    EXPECT_TRUE(frame.Any(node("richText"), [](Rgba8 p) { return Near(p, {255, 213, 79, 255}, 24); }));
    EXPECT_TRUE(frame.Any(node("richText"), [](Rgba8 p) { return Near(p, {79, 195, 247, 255}, 24); }));
    EXPECT_TRUE(frame.Any(node("typedInput/Text"), [](Rgba8 p) { return p.r < 80 && p.g < 80 && p.b < 80; }));
    EXPECT_TRUE(frame.Any(node("input/Placeholder"), [](Rgba8 p) {
        return Near(p, {144, 164, 174, 255}, 20);
    }));
    EXPECT_FALSE(frame.Any(node("typedInput/Placeholder"), [](Rgba8 p) {
        return Near(p, {144, 164, 174, 255}, 6);
    }));

    // Images where their rectangles are.
    EXPECT_TRUE(IsColor(frame.At(715, 1275), kBackground));
    EXPECT_TRUE(IsColor(frame.At(230 + 450 * 0.2f, 620), {41, 182, 246, 255}));  // progress filled to 40 %
    EXPECT_TRUE(IsColor(frame.At(230 + 450 * 0.8f, 620), {55, 71, 79, 255}));    // the empty track beyond
    EXPECT_TRUE(IsColor(frame.At(120 + 65, 660), {102, 187, 106, 255}));         // ring: right side filled
    EXPECT_TRUE(IsColor(frame.At(120 - 65, 660), kBackground));                  // left side not yet
    EXPECT_TRUE(IsColor(frame.At(120, 700), kBackground));                       // nor the hole
    EXPECT_TRUE(IsColor(frame.At(390, 255), {255, 255, 255, 255}));              // sliced panel body
    EXPECT_TRUE(IsColor(frame.At(381, 191), kBackground));                       // its rounded corner
    Rgba8 left = frame.At(235, 700), right = frame.At(675, 700);                 // raw image gradient
    EXPECT_LT(left.r, right.r);
    EXPECT_GT(left.b, right.b);
    EXPECT_TRUE(IsColor(frame.At(422, 812), {255, 199, 51, 255}, 40));  // first coin of the grid
    EXPECT_TRUE(IsColor(frame.At(386, 1000), {134, 59, 64, 255}, 6));   // half-transparent group
    Rgba8 middle = frame.At(360, 1225);                                 // the custom mesh's middle
    EXPECT_TRUE(middle.r > 120 && middle.g < 80 && middle.b > 80) << int(middle.r) << "," << int(middle.b);
    EXPECT_TRUE(IsColor(frame.At(45, 1195), kBackground));  // outside its outline

    // The scroll view clips its rows: the fourth row shows at its bottom edge, nothing below it.
    EXPECT_TRUE(IsColor(frame.At(190, 1065), {84, 110, 122, 255}));
    EXPECT_TRUE(IsColor(frame.At(190, 1075), kBackground));

    // Controls show their state: the disabled button is dimmed, only the selected tab's mark shows.
    EXPECT_TRUE(IsColor(frame.At(60, 395), {67, 160, 71, 255}));
    EXPECT_FALSE(Near(frame.At(690 - 20, 395), {67, 160, 71, 255}, 20));
    Rect tab0 = RectTransformUtility::ScreenRect(node("tabs/tab0/check"));
    Rect tab1 = RectTransformUtility::ScreenRect(node("tabs/tab1/check"));
    EXPECT_TRUE(IsColor(frame.At(tab1.Center().x, 1280 - tab1.Center().y), {255, 179, 0, 255}));
    EXPECT_TRUE(IsColor(frame.At(tab0.Center().x, 1280 - tab0.Center().y), {55, 71, 79, 255}));

    // The custom hit test: the diamond's box corner is not the diamond.
    auto hit = UiRaycaster::Raycast({45, 1280 - 1195});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.Get()->Name(), "background");
    EXPECT_EQ(UiRaycaster::Raycast({360, 1280 - 1225})->object.Get()->Name(), "custom");
}

}  // namespace
}  // namespace engine
