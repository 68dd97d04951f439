#pragma once

#include "client/ui/UIBasePage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The blocking overlay shown while requests that asked for it are in flight: a dim full-screen layer
/// with a turning spinner that swallows every touch. Counted: each ShowBlock needs one HideBlock, so
/// overlapping requests keep it up until the last one ends. The request channel drives it through
/// OnRequest/OnResponse (add them to its onRequest/onResponse lists at start-up); code that is not a
/// request can hold a Scope instead. Main thread only.
///
/// One overlay at most: it sets Instance when created and clears it when destroyed (a scene change
/// destroys it with its canvas; the next ShowBlock opens a new one with a fresh count).
class UIBlock : public UIBasePage {
public:
    /// Holds the overlay up from construction to destruction (ShowBlock, then HideBlock). If the overlay
    /// it counted on was destroyed meanwhile (a scene change), the release leaves the new one alone.
    /// Move-only.
    class [[nodiscard]] Scope {
    public:
        Scope();
        ~Scope();
        Scope(Scope&& other) noexcept;
        Scope& operator=(Scope&& other) noexcept;
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        void Release();

        engine::Handle<UIBlock> m_Block;
    };

    /// The overlay currently alive, or null. Valid only within the current call.
    static UIBlock* Instance();

    /// Hook for the request channel, raised just before a request is sent: shows when `withBlock`.
    static void OnRequest(bool withBlock);
    /// Hook for the request channel, raised once a request completed (either way): hides when `withBlock`.
    static void OnResponse(bool withBlock);
    /// Opens the overlay if none is alive (synchronously), counts one more holder and shows it. A template
    /// that cannot be opened is logged and leaves no overlay.
    static void ShowBlock();
    /// Counts one holder less when an overlay is alive; hides it when none is left.
    static void HideBlock();
    /// Drops every holder and hides the overlay now.
    static void ForceHide();
    /// Whether the overlay is alive and its object active.
    static bool IsShowing();

    /// Holders counted by the live overlay (0 when none).
    int ShowCount() const { return m_showCount; }

    /// The spinner, turned each frame (template field "circle").
    engine::Handle<engine::GameObject> circle;
    /// Spinner speed in degrees per second, clockwise (template field "rorateSpeed").
    float rorateSpeed = 360.0f;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int m_showCount = 0;
};

}  // namespace tindra
