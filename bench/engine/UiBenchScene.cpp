/*
 * Builds the two object trees that the UI benchmarks measure, using only index arithmetic so that
 * equal arguments give equal trees. The frame scene places its images and labels at explicit
 * positions through Place. The layout tree places only its root that way and leaves rows and cells
 * to nested layout groups.
 */
#include "bench/engine/UiBenchScene.h"

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine::bench {

namespace {
// Both anchors sit on the parent's lower-left corner, so the size delta is the full size, and the
// zero pivot makes the position that of the node's own lower-left corner.
void Place(GameObject& node, Vector2 bottomLeft, Vector2 size) {
    RectTransform& rect = node.Transform();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(bottomLeft);
    rect.SetSizeDelta(size);
}
}  // namespace

void BuildUiFrameScene(GameObject& canvas, int images, int texts) {
    auto texture = Texture::Create(64, 64, {255, 255, 255, 255});
    // The gradient tops out at 63 * 4 = 252, which still fits a byte.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            texture->At(x, y) = {static_cast<std::uint8_t>(x * 4), 128, static_cast<std::uint8_t>(y * 4),
                                 255};
    }
    std::shared_ptr<const Sprite> sprite = Sprite::FromTexture(texture, "bench");
    for (int i = 0; i < images; ++i) {
        GameObject& node = canvas.CreateChild("image" + std::to_string(i));
        // Ten columns 72 apart fill the 720 width, and 200 images make 20 rows of 64, filling
        // 1280. Image 57 lands at (504, 320).
        Place(node, {static_cast<float>((i % 10) * 72), static_cast<float>((i / 10) * 64)}, {68, 60});
        Image& image = node.AddComponent<Image>();
        if (i % 4 != 0) image.SetSprite(sprite);
        image.SetColor({0.3f + 0.07f * static_cast<float>(i % 10), 0.6f, 0.9f, 1.0f});
    }
    for (int i = 0; i < texts; ++i) {
        GameObject& node = canvas.CreateChild("text" + std::to_string(i));
        // Two columns, 25 rows for 50 labels: label 7 lands at (360, 150). The largest font size,
        // 30, is below the box height of 48.
        Place(node, {static_cast<float>((i % 2) * 360), static_cast<float>((i / 2) * 50)}, {350, 48});
        Text& text = node.AddComponent<Text>();
        text.SetFontSize(18 + (i % 3) * 6);
        text.SetColor(Color::White());
        text.SetText("Label " + std::to_string(i) + ": <b>1,250</b> coins");
    }
}

GameObject& BuildLayoutTree(GameObject& parent, int nodes) {
    GameObject& root = parent.CreateChild("layoutRoot");
    Place(root, {0, 0}, {720, 1280});
    auto& column = root.AddComponent<VerticalLayoutGroup>();
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    column.SetSpacing(2);
    constexpr int kCells = 9;
    // A row and its nine cells make ten objects, so 1000 gives 100 rows, 1001 objects with the
    // root. Below ten, one row is still built.
    int rows = std::max(1, nodes / (kCells + 1));
    for (int r = 0; r < rows; ++r) {
        GameObject& row = root.CreateChild("row" + std::to_string(r));
        auto& line = row.AddComponent<HorizontalLayoutGroup>();
        line.SetChildControlWidth(true);
        line.SetChildControlHeight(true);
        line.SetSpacing(4);
        line.SetPadding({4, 4, 2, 2});
        for (int c = 0; c < kCells; ++c) {
            GameObject& cell = row.CreateChild("cell" + std::to_string(c));
            auto& element = cell.AddComponent<LayoutElement>();
            // Preferred widths run from 40 to 64, 468 in total, and flexible weights alternate
            // between 1 and 0, so the group gets uneven children.
            element.SetPreferredWidth(40.0f + static_cast<float>(c * 3));
            element.SetPreferredHeight(10.0f);
            element.SetFlexibleWidth(c % 2 == 0 ? 1.0f : 0.0f);
        }
    }
    return root;
}

}  // namespace engine::bench
