#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "client/core/Format.h"
#include "client/state/ObservableValue.h"
#include "client/ui/detail/OwnedSubscriptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tindra {

/// The bindings every screen uses: a throttled click listener and texts that follow observable values.
/// Each binding lives as long as its owner: it is kept on the owner's object and ends when that object is
/// destroyed (or, for a component owner, is silent from the moment the component is gone), so callers keep
/// nothing. Main thread only; callbacks run in the frame's Dispatch phase (clicks) or inside the
/// observable's SetValue (texts).
class UIExtension {
public:
    /// The guard screens use between accepted clicks, in seconds.
    static constexpr float kClickSkip = 0.5f;
    /// The longer guard of the watch-a-video button.
    static constexpr float kVideoClickSkip = 1.0f;

    /// Runs `onClick` on each click of `button`, except clicks less than `skip` seconds after the last
    /// accepted one. Measured on the real-time clock, so it works while the game's time scale is 0. The
    /// first click always passes. Ends with `owner`.
    static void AddButtonClickListenner(engine::Button& button, std::function<void()> onClick,
                                        engine::Component& owner, float skip = kClickSkip);

    /// text = the value in decimal (ints) or its text form, now and on every change. Ends with `text`.
    template <typename T>
    static void SubscribeToText(ObservableValue<T>& value, engine::Text& text) {
        SubscribeToTextFormat(value, text,
                              [](const T& current) { return Format::Composite("{0}", current); });
    }

    /// text = `format` with the value's text form as {0} (any "{0:...}" specifier applies).
    template <typename T>
    static void SubscribeToText(ObservableValue<T>& value, engine::Text& text, std::string format) {
        SubscribeToTextFormat(value, text, [format = std::move(format)](const T& current) {
            return Format::Composite(format, current);
        });
    }

    /// text = formatFunc(value), now and on every change. Ends with `text` (or its object).
    template <typename T, typename F>
    requires std::invocable<const F&, const T&>
    static void SubscribeToTextFormat(ObservableValue<T>& value, engine::Text& text, F formatFunc) {
        engine::Handle<engine::Text> target(text);
        KeepUntilDestroyed(text.Owner(),
                           value.Subscribe([target, formatFunc = std::move(formatFunc)](const T& current) {
                               if (auto* shown = target.Get())
                                   shown->SetText(std::string(formatFunc(current)));
                           }));
    }

private:
    static void KeepUntilDestroyed(engine::GameObject& object, engine::Subscription subscription);
};

}  // namespace tindra
