#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Where clipboard text goes. The default backend keeps it in this process; a system backend (for
/// example the SDL one under engine/platform/sdl) plugs in through Clipboard::SetBackend.
class IClipboardBackend {
public:
    virtual ~IClipboardBackend() = default;
    virtual void SetText(std::string_view text) = 0;
    virtual std::string GetText() = 0;
};

/// The clipboard: plain UTF-8 text. Main thread only, like the system clipboards behind it.
class Clipboard {
public:
    /// Replaces the clipboard's text.
    static void SetText(std::string_view text);
    /// The clipboard's text; empty when it holds none.
    static std::string GetText();
    /// Installs the backend used from now on; nullptr returns to a fresh in-memory one. Call at start-up
    /// or shutdown, when nothing else uses the clipboard.
    static void SetBackend(std::unique_ptr<IClipboardBackend> backend);
};

}  // namespace engine
