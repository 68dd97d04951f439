/*
 * Keeps one overlay on screen for as long as its count of holders is above zero. Requests, direct
 * calls and Scope objects all end in ShowBlock and HideBlock, which reach the overlay through one
 * file-wide handle. Awake sets that handle and OnDestroy clears it, so a count never outlives its
 * overlay.
 */
#include "client/ui/UIBlock.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tindra {

namespace {
engine::Handle<UIBlock> s_Instance;
}

UIBlock::Scope::Scope() {
    ShowBlock();
    m_Block = engine::Handle<UIBlock>(UIBlock::Instance());
}

UIBlock::Scope::~Scope() {
    Release();
}

UIBlock::Scope::Scope(Scope&& other) noexcept : m_Block(std::exchange(other.m_Block, {})) {}

UIBlock::Scope& UIBlock::Scope::operator=(Scope&& other) noexcept {
    if (this != &other) {
        Release();
        m_Block = std::exchange(other.m_Block, {});
    }
    return *this;
}

void UIBlock::Scope::Release() {
    auto block = std::exchange(m_Block, {});
    // The handle is empty if the overlay failed to open, and differs from Instance if another
    // replaced it; either way there is no count of ours to give back.
    if (block.IsAlive() && block.Get() == Instance()) HideBlock();
}

UIBlock* UIBlock::Instance() {
    return s_Instance.Get();
}

void UIBlock::OnRequest(bool withBlock) {
    if (withBlock) ShowBlock();
}

void UIBlock::OnResponse(bool withBlock) {
    if (withBlock) HideBlock();
}

void UIBlock::ShowBlock() {
    UIBlock* block = Instance();
    if (block == nullptr) {
        try {
            block = UIBase::OpenUI<UIBlock>();
        } catch (...) {
            // A request must still go out without its overlay.
            engine::Debug::LogException(std::current_exception());
            return;
        }
    }
    // Two overlapping requests take the count to 1, then 2; the first response leaves 1 and the
    // second reaches 0 and hides.
    ++block->m_showCount;
    block->Show();
}

void UIBlock::HideBlock() {
    UIBlock* block = Instance();
    if (block == nullptr) return;
    // Stops at zero, so a late response after ForceHide cannot make the count negative.
    if (block->m_showCount > 0) --block->m_showCount;
    if (block->m_showCount == 0) block->Hide();
}

void UIBlock::ForceHide() {
    UIBlock* block = Instance();
    if (block == nullptr) return;
    block->m_showCount = 0;
    block->Hide();
}

bool UIBlock::IsShowing() {
    UIBlock* block = Instance();
    return block != nullptr && block->Owner().ActiveSelf();
}

void UIBlock::Awake() {
    UIBasePage::Awake();
    s_Instance = engine::Handle<UIBlock>(this);
}

void UIBlock::Update() {
    UIBasePage::Update();
    if (auto* spinner = circle.Get()) {
        auto& transform = spinner->Transform();
        // Subtracting turns it clockwise: 360 degrees per second over a 0.02 s frame is 7.2
        // degrees.
        transform.SetLocalRotationZ(transform.LocalRotationZ() -
                                    rorateSpeed * static_cast<float>(engine::Time::DeltaTime()));
    }
}

void UIBlock::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance = {};
    UIBasePage::OnDestroy();
}

}  // namespace tindra
