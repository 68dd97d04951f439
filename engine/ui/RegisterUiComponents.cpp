/*
 * Tells the component registry how to fill UI components from data. Each type is registered under
 * a name, and each field name is bound to a setter, or to a lambda where the value needs checking
 * or is one part of a larger struct. RegisterUiComponents runs four functions, one per group of
 * components. Shared fields come from helper templates that receive the type's registration by
 * reference and add to it, so graphics, selectables and layout groups each have their common keys
 * in one place.
 */
#include "engine/ui/RegisterUiComponents.h"

#include <array>
#include <functional>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/detail/EnumField.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

// The list carries no enum values, so a name stands for its position, row by row from the top:
// UpperLeft is 0, MiddleCenter 4 and LowerRight 8. It has to keep the order of TextAnchor.
constexpr std::array<std::string_view, 9> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};

// An enum field that takes a member name or a number.
template <typename T, typename E, std::size_t N>
void EnumField(ComponentType<T>& type, std::string typeName, std::string field,
               const std::array<std::string_view, N>& names, std::function<void(T&, E)> set) {
    // The field takes raw JSON because the value may be text or a number. Everything is captured
    // by copy, since the lambda is stored and runs after this call has ended, when the callers'
    // temporary name arrays are gone.
    type.template Field<Json>(field, [names, typeName, field, set](T& component, const Json& json) {
        // Without a readable value the setter is not called and the component keeps what it had.
        if (auto value = detail::ReadEnum<E>(json, names, typeName, field)) set(component, *value);
    });
}

// Accepts an array of four numbers, in the order left, right, top, bottom, or an object with some
// of the sides. On failure the padding may be half written: [1, 2, "x", 4] sets left and right
// before returning false, so callers must drop it.
bool ReadPadding(const Json& json, RectOffset& padding) {
    auto number = [](const Json& value, float& out) {
        // Checked first because converting a text value to float would throw.
        if (!value.is_number()) return false;
        out = value.get<float>();
        return true;
    };
    // An array of another length falls through and is refused by the object test below.
    if (json.is_array() && json.size() == 4) {
        return number(json[0], padding.left) && number(json[1], padding.right) &&
               number(json[2], padding.top) && number(json[3], padding.bottom);
    }
    if (!json.is_object()) return false;
    // Sides that are absent keep their value and unknown keys are passed over. {"left": 8} on a
    // fresh padding gives 8, 0, 0, 0, and an empty object is accepted as well.
    for (auto [key, target] : {std::pair{"left", &padding.left}, std::pair{"right", &padding.right},
                               std::pair{"top", &padding.top}, std::pair{"bottom", &padding.bottom}}) {
        if (json.contains(key) && !number(json[key], *target)) return false;
    }
    return true;
}

// T must derive from Graphic, whose setters are bound here. A field added here reaches Image,
// RawImage and Text together.
template <typename T>
void GraphicFields(ComponentType<T>& type) {
    type.Field("color", &Graphic::SetColor).Field("raycastTarget", &Graphic::SetRaycastTarget);
}

// Adds the fields shared by Button, Toggle and InputField. The name is passed along because the
// enum reader takes the type's name as well as the field's.
template <typename T>
void SelectableFields(ComponentType<T>& type, const std::string& name) {
    type.Field("interactable", &Selectable::SetInteractable)
        .Field("targetGraphic", &Selectable::SetTargetGraphic);
    EnumField<T, Selectable::Transition>(type, name, "transition",
                                         std::array<std::string_view, 2>{"None", "ColorTint"},
                                         [](T& s, Selectable::Transition t) { s.SetTransition(t); });
    // Colours can only be set as a whole block, so each field reads the current block, changes one
    // member and writes it back. Setting pressedColor and then normalColor therefore keeps both,
    // in either order. The outer lambda may hold the type by reference because it is used only
    // within this call; the stored inner one copies the member pointer.
    auto colour = [&type](std::string field, Color ColorBlock::*member) {
        type.template Field<Color>(std::move(field), [member](T& s, const Color& c) {
            ColorBlock block = s.Colors();
            block.*member = c;
            s.SetColors(block);
        });
    };
    colour("normalColor", &ColorBlock::normalColor);
    colour("highlightedColor", &ColorBlock::highlightedColor);
    colour("pressedColor", &ColorBlock::pressedColor);
    colour("selectedColor", &ColorBlock::selectedColor);
    colour("disabledColor", &ColorBlock::disabledColor);
    // The same read, change and write, spelled out because this member is a float and the helper
    // above takes only colours.
    type.template Field<float>("colorMultiplier", [](T& s, const float& k) {
        ColorBlock block = s.Colors();
        block.colorMultiplier = k;
        s.SetColors(block);
    });
}

template <typename T>
void LayoutGroupFields(ComponentType<T>& type, const std::string& name) {
    type.template Field<Json>("padding", [name](T& group, const Json& json) {
        // Starts from zero, not from the group's present padding, so sides left out of an object
        // become 0.
        RectOffset padding;
        if (ReadPadding(json, padding)) {
            group.SetPadding(padding);
        } else {
            // The group keeps its old padding; the half-filled local value is discarded.
            Debug::LogError("component '" + name +
                            "', field 'padding': expects [left, right, top, bottom], got " + json.dump());
        }
    });
    EnumField<T, TextAnchor>(type, name, "childAlignment", kAnchors,
                             [](T& g, TextAnchor a) { g.SetChildAlignment(a); });
}

// One template serves both linear groups, since they have the same setters and differ only in
// direction.
template <typename T>
void LinearGroup(ComponentRegistry& registry, const std::string& name) {
    auto& type = registry.Register<T>(name)
                     .Field("spacing", &T::SetSpacing)
                     .Field("childControlWidth", &T::SetChildControlWidth)
                     .Field("childControlHeight", &T::SetChildControlHeight)
                     .Field("childForceExpandWidth", &T::SetChildForceExpandWidth)
                     .Field("childForceExpandHeight", &T::SetChildForceExpandHeight);
    // Adds padding and childAlignment, which the linear groups share with the grid.
    LayoutGroupFields(type, name);
}

// The quoted keys are the names the data uses. They need not match the setters, so a setter can be
// renamed freely, while a renamed key stops matching existing data.
void RegisterGraphics(ComponentRegistry& registry) {
    auto& image = registry.Register<Image>("Image");
    GraphicFields(image);
    image.Field("sprite", &Image::SetSprite)
        .Field("preserveAspect", &Image::SetPreserveAspect)
        .Field("fillCenter", &Image::SetFillCenter)
        .Field("fillAmount", &Image::SetFillAmount)
        .Field("fillOrigin", &Image::SetFillOrigin)
        .Field("fillClockwise", &Image::SetFillClockwise)
        .Field("pixelsPerUnitMultiplier", &Image::SetPixelsPerUnitMultiplier);
    // The order of the names gives their values here too: Simple is 0, Sliced 1 and Filled 2.
    EnumField<Image, Image::Type>(image, "Image", "imageType",
                                  std::array<std::string_view, 3>{"Simple", "Sliced", "Filled"},
                                  [](Image& i, Image::Type t) { i.SetType(t); });
    EnumField<Image, Image::FillMethod>(
        image, "Image", "fillMethod", std::array<std::string_view, 3>{"Horizontal", "Vertical", "Radial360"},
        [](Image& i, Image::FillMethod m) { i.SetFillMethod(m); });

    auto& raw = registry.Register<RawImage>("RawImage");
    GraphicFields(raw);
    raw.Field("texture", &RawImage::SetTexture)
        .Field<std::vector<float>>("uvRect", [](RawImage& r, const std::vector<float>& v) {
            // The element count is checked before indexing, and a wrong one leaves the current
            // rectangle in place. [0, 0, 0.5, 1] selects the left half of the texture.
            if (v.size() == 4) {
                r.SetUvRect({v[0], v[1], v[2], v[3]});
            } else {
                Debug::LogError("component 'RawImage', field 'uvRect': expects [x, y, width, height]");
            }
        });

    auto& text = registry.Register<Text>("Text");
    GraphicFields(text);
    text.Field("text", &Text::SetText)
        .Field("fontSize", &Text::SetFontSize)
        .Field("lineSpacing", &Text::SetLineSpacing)
        .Field("supportRichText", &Text::SetSupportRichText)
        .Field("resizeTextForBestFit", &Text::SetResizeTextForBestFit);
    EnumField<Text, Text::FontStyle>(text, "Text", "fontStyle",
                                     std::array<std::string_view, 2>{"Normal", "Bold"},
                                     [](Text& t, Text::FontStyle s) { t.SetFontStyle(s); });
    // Uses the same nine names as a layout group's childAlignment, so both fields accept the same
    // spellings.
    EnumField<Text, TextAnchor>(text, "Text", "alignment", kAnchors,
                                [](Text& t, TextAnchor a) { t.SetAlignment(a); });
    EnumField<Text, Text::HorizontalWrapMode>(
        text, "Text", "horizontalOverflow", std::array<std::string_view, 2>{"Wrap", "Overflow"},
        [](Text& t, Text::HorizontalWrapMode m) { t.SetHorizontalOverflow(m); });
    EnumField<Text, Text::VerticalWrapMode>(
        text, "Text", "verticalOverflow", std::array<std::string_view, 2>{"Truncate", "Overflow"},
        [](Text& t, Text::VerticalWrapMode m) { t.SetVerticalOverflow(m); });
}

void RegisterControls(ComponentRegistry& registry) {
    SelectableFields(registry.Register<Button>("Button"), "Button");

    auto& toggle = registry.Register<Toggle>("Toggle");
    SelectableFields(toggle, "Toggle");
    // Bound to the setter that does not notify, so filling in the starting state is not reported
    // as a change.
    toggle.Field("isOn", &Toggle::SetIsOnWithoutNotify)
        .Field("group", &Toggle::SetGroup)
        .Field("graphic", &Toggle::SetCheckGraphic);
    registry.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::SetAllowSwitchOff);

    auto& scroll = registry.Register<ScrollRect>("ScrollRect")
                       .Field("content", &ScrollRect::SetContent)
                       .Field("viewport", &ScrollRect::SetViewport)
                       .Field("horizontal", &ScrollRect::SetHorizontal)
                       .Field("vertical", &ScrollRect::SetVertical)
                       .Field("inertia", &ScrollRect::SetInertia)
                       .Field("fitContent", &ScrollRect::SetFitContent)
                       .Field("decelerationRate", &ScrollRect::SetDecelerationRate);
    // Either form works in the data: "Elastic" and 1 mean the same.
    EnumField<ScrollRect, ScrollRect::MovementType>(
        scroll, "ScrollRect", "movementType",
        std::array<std::string_view, 3>{"Unrestricted", "Elastic", "Clamped"},
        [](ScrollRect& s, ScrollRect::MovementType m) { s.SetMovementType(m); });

    auto& input = registry.Register<InputField>("InputField");
    SelectableFields(input, "InputField");
    // As with the toggle's isOn, the starting text is set without a notification.
    input.Field("text", &InputField::SetTextWithoutNotify)
        .Field("textComponent", &InputField::SetTextComponent)
        .Field("placeholder", &InputField::SetPlaceholder)
        .Field("characterLimit", &InputField::SetCharacterLimit)
        .Field("readOnly", &InputField::SetReadOnly);
    EnumField<InputField, InputField::ContentType>(
        input, "InputField", "contentType",
        std::array<std::string_view, 6>{"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric",
                                        "EmailAddress", "Password"},
        [](InputField& f, InputField::ContentType t) { f.SetContentType(t); });
    EnumField<InputField, InputField::LineType>(
        input, "InputField", "lineType", std::array<std::string_view, 2>{"SingleLine", "MultiLineNewline"},
        [](InputField& f, InputField::LineType t) { f.SetLineType(t); });
}

void RegisterCanvas(ComponentRegistry& registry) {
    auto& canvas = registry.Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::SetSortingOrder);
    EnumField<Canvas, RenderMode>(canvas, "Canvas", "renderMode",
                                  std::array<std::string_view, 2>{"ScreenSpaceOverlay", "ScreenSpaceCamera"},
                                  [](Canvas& c, RenderMode m) { c.SetRenderMode(m); });
    // This type and the next have no fields to fill, but they still need registering so that data
    // can name them.
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<RectMask2D>("RectMask2D");

    // The key scaleFactor goes to SetConstantScaleFactor, so the two names differ on purpose of
    // meaning: it is the constant factor that the data supplies.
    auto& scaler = registry.Register<CanvasScaler>("CanvasScaler")
                       .Field("referenceResolution", &CanvasScaler::SetReferenceResolution)
                       .Field("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight)
                       .Field("scaleFactor", &CanvasScaler::SetConstantScaleFactor)
                       .Field("referencePixelsPerUnit", &CanvasScaler::SetReferencePixelsPerUnit);
    EnumField<CanvasScaler, ScaleMode>(
        scaler, "CanvasScaler", "uiScaleMode",
        std::array<std::string_view, 2>{"ConstantPixelSize", "ScaleWithScreenSize"},
        [](CanvasScaler& s, ScaleMode m) { s.SetUiScaleMode(m); });
    EnumField<CanvasScaler, ScreenMatchMode>(
        scaler, "CanvasScaler", "screenMatchMode",
        std::array<std::string_view, 3>{"MatchWidthOrHeight", "Expand", "Shrink"},
        [](CanvasScaler& s, ScreenMatchMode m) { s.SetMatchMode(m); });

    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::SetInteractable)
        .Field("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups);
}

void RegisterLayout(ComponentRegistry& registry) {
    LinearGroup<HorizontalLayoutGroup>(registry, "HorizontalLayoutGroup");
    LinearGroup<VerticalLayoutGroup>(registry, "VerticalLayoutGroup");

    // The grid does not go through LinearGroup because it has no child control or expand settings
    // here; it shares only the LayoutGroupFields.
    auto& grid = registry.Register<GridLayoutGroup>("GridLayoutGroup")
                     .Field("cellSize", &GridLayoutGroup::SetCellSize)
                     .Field("spacing", &GridLayoutGroup::SetSpacing)
                     .Field("constraintCount", &GridLayoutGroup::SetConstraintCount);
    LayoutGroupFields(grid, "GridLayoutGroup");
    // These are four corners, not the nine anchors, so numbers do not carry over between the two:
    // LowerLeft is 2 here and 6 in kAnchors.
    EnumField<GridLayoutGroup, GridLayoutGroup::Corner>(
        grid, "GridLayoutGroup", "startCorner",
        std::array<std::string_view, 4>{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"},
        [](GridLayoutGroup& g, GridLayoutGroup::Corner c) { g.SetStartCorner(c); });
    EnumField<GridLayoutGroup, GridLayoutGroup::Axis>(
        grid, "GridLayoutGroup", "startAxis", std::array<std::string_view, 2>{"Horizontal", "Vertical"},
        [](GridLayoutGroup& g, GridLayoutGroup::Axis a) { g.SetStartAxis(a); });
    EnumField<GridLayoutGroup, GridLayoutGroup::Constraint>(
        grid, "GridLayoutGroup", "constraint",
        std::array<std::string_view, 3>{"Flexible", "FixedColumnCount", "FixedRowCount"},
        [](GridLayoutGroup& g, GridLayoutGroup::Constraint c) { g.SetConstraint(c); });

    auto& fitter = registry.Register<ContentSizeFitter>("ContentSizeFitter");
    // One list serves both axes. It may be local because EnumField copies it into the stored
    // lambda.
    constexpr std::array<std::string_view, 3> kFits = {"Unconstrained", "MinSize", "PreferredSize"};
    EnumField<ContentSizeFitter, ContentSizeFitter::FitMode>(
        fitter, "ContentSizeFitter", "horizontalFit", kFits,
        [](ContentSizeFitter& f, ContentSizeFitter::FitMode m) { f.SetHorizontalFit(m); });
    EnumField<ContentSizeFitter, ContentSizeFitter::FitMode>(
        fitter, "ContentSizeFitter", "verticalFit", kFits,
        [](ContentSizeFitter& f, ContentSizeFitter::FitMode m) { f.SetVerticalFit(m); });

    // When sizes are combined, a negative size counts as not given and a negative maximum as no
    // cap. A maximum limits the preferred size only, and a larger minimum overrides it.
    registry.Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::SetIgnoreLayout)
        .Field("minWidth", &LayoutElement::SetMinWidth)
        .Field("minHeight", &LayoutElement::SetMinHeight)
        .Field("preferredWidth", &LayoutElement::SetPreferredWidth)
        .Field("preferredHeight", &LayoutElement::SetPreferredHeight)
        .Field("flexibleWidth", &LayoutElement::SetFlexibleWidth)
        .Field("flexibleHeight", &LayoutElement::SetFlexibleHeight)
        .Field("maxWidth", &LayoutElement::SetMaxWidth)
        .Field("maxHeight", &LayoutElement::SetMaxHeight);
}
}  // namespace

// No group uses what another registers and no name appears twice among them, so the calls do not
// depend on their order. A new component belongs in the group function that fits it, which this
// call then picks up.
void RegisterUiComponents(ComponentRegistry& registry) {
    RegisterCanvas(registry);
    RegisterGraphics(registry);
    RegisterControls(registry);
    RegisterLayout(registry);
}

}  // namespace engine
