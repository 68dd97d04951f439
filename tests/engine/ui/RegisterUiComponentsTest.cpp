/*
 * Checks that UI components can be found by name and filled from JSON. The first test looks only
 * at the registry. The second sends a small template through ViewTemplate with that registry, then
 * reads the values back from the live components and counts the logged errors. Together they pin
 * the rule that a bad field is reported but does not stop the rest of the template from being
 * built.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

TEST(RegisterUiComponents, EveryUiComponentIsRegisteredUnderItsName) {
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    RegisterUiComponents(registry);  // start-up may run twice
    // These strings are the "type" values templates use, so renaming a component breaks the
    // templates that mention it.
    for (const char* name :
         {"Canvas", "CanvasScaler", "CanvasGroup", "GraphicRaycaster", "RectMask2D", "Image", "RawImage",
          "Text", "Button", "Toggle", "ToggleGroup", "ScrollRect", "InputField", "HorizontalLayoutGroup",
          "VerticalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter", "LayoutElement"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    EXPECT_TRUE(registry.Find("Text")->HasField("alignment"));
    EXPECT_TRUE(registry.Find("Toggle")->HasField("group"));
}

TEST(RegisterUiComponents, EnumsTakeNamesOrNumbersAndABadValueIsLoggedAndLeavesTheDefault) {
    testing::TestHost host;
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    auto json = nlohmann::ordered_json::parse(R"({
      "name": "Row",
      "components": [
        { "type": "HorizontalLayoutGroup", "childAlignment": 4, "padding": { "left": 3, "top": 2 }, "spacing": 6 }
      ],
      "children": [
        { "name": "named", "components": [{ "type": "Text", "alignment": "LowerRight", "text": "<b>x</b>" }] },
        { "name": "bad", "components": [{ "type": "Text", "alignment": "Middle", "padding": 1 }] }
      ]
    })");
    // Capturing has to begin before Instantiate, since that is where the bad fields are reported.
    testing::LogCapture logs;
    Handle<GameObject> row = ViewTemplate::Parse("Row", json)->Instantiate({}, registry);
    ASSERT_NE(row.Get(), nullptr);
    auto* group = row.Get()->GetComponent<HorizontalLayoutGroup>();
    // The template gave the number 4, which must select the same enum value as the name would.
    EXPECT_EQ(group->ChildAlignment(), TextAnchor::MiddleCenter);
    // The fields run left, right, top, bottom. Sides the JSON leaves out stay 0.
    EXPECT_EQ(group->Padding(), (RectOffset{3, 0, 2, 0}));
    EXPECT_FLOAT_EQ(group->Spacing(), 6.0f);
    EXPECT_EQ(row.Get()->FindChild("named")->GetComponent<Text>()->Alignment(), TextAnchor::LowerRight);
    // "Middle" is not an accepted name, so the text keeps its default, and the node is still
    // created.
    EXPECT_EQ(row.Get()->FindChild("bad")->GetComponent<Text>()->Alignment(), TextAnchor::UpperLeft);
    EXPECT_EQ(logs.Count(LogType::Error, "alignment"), 1);
    EXPECT_EQ(logs.Count(LogType::Error, "padding"), 1);  // Text has no padding field
}

}  // namespace
}  // namespace engine
