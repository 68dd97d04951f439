#pragma once

namespace engine {

class ComponentRegistry;

/// Registers every UI component under its type name with its template fields (call once at start-up;
/// calling again re-registers harmlessly):
///   all graphics    color, raycastTarget
///   Image           sprite, imageType ("type" names the component), preserveAspect, fillCenter, fillMethod,
///   fillAmount, fillOrigin,
///                   fillClockwise, pixelsPerUnitMultiplier
///   RawImage        texture, uvRect [x, y, w, h] (0..1, top-left origin)
///   Text            text, fontSize, fontStyle, alignment, horizontalOverflow, verticalOverflow,
///                   lineSpacing, supportRichText, resizeTextForBestFit
///   all controls    interactable, targetGraphic, transition, normalColor, highlightedColor, pressedColor,
///                   selectedColor, disabledColor, colorMultiplier
///   Toggle          isOn, group, graphic;  ToggleGroup  allowSwitchOff;  Button  (controls' only)
///   ScrollRect      content, viewport, horizontal, vertical, movementType, inertia, decelerationRate
///   InputField      text, textComponent, placeholder, characterLimit, contentType, lineType, readOnly
///   Canvas          sortingOrder, renderMode;  GraphicRaycaster, RectMask2D  (none)
///   CanvasScaler    uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight, scaleFactor,
///                   referencePixelsPerUnit
///   CanvasGroup     alpha, interactable, blocksRaycasts, ignoreParentGroups
///   Horizontal/VerticalLayoutGroup  padding, spacing, childAlignment, childControlWidth,
///                   childControlHeight, childForceExpandWidth, childForceExpandHeight
///   GridLayoutGroup padding, cellSize, spacing, startCorner, startAxis, childAlignment, constraint,
///                   constraintCount
///   ContentSizeFitter  horizontalFit, verticalFit
///   LayoutElement   ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
///                   flexibleHeight
/// Enum fields take the member's name ("MiddleCenter", "Sliced") or its number; padding takes
/// [left, right, top, bottom] or {"left": …, "right": …, "top": …, "bottom": …}. Main thread only.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
