/*
 * Keeps the spin page's buttons, titles and countdown in step with the wheel data, the player's
 * coins and the wheel's state. Awake looks up the views, creates the wheel and then subscribes, an
 * order that matters because the later steps use the handles set by the earlier ones. Wheel states
 * switch the buttons off through OnWheelState, and DelayEnableButton decides half a second later,
 * from the values current by then, which ones come back on. The subscriptions are held in
 * m_Subscriptions until OnDestroy.
 */
#include "client/spin/UISpin.h"

#include "client/core/Format.h"
#include "client/sdk/AdsButton.h"
#include "client/spin/UISpinWheelLight.h"
#include "client/spin/WheelData.h"
#include "client/state/PlayerData.h"
#include "client/ui/RegisterView.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/assets/Resources.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

// Searches depth first and tests a child before its descendants, so a match deep under the first
// child wins over a later direct child. The root itself is not tested.
engine::GameObject* FindByName(engine::GameObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.Child(i);
        if (child.Name() == name) return &child;
        if (engine::GameObject* found = FindByName(child, name)) return found;
    }
    return nullptr;
}

// The first object with the name decides: if it lacks the component the handle is empty, even if
// another object of that name has one.
template <typename T>
engine::Handle<T> FindComponentByName(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = FindByName(root, name);
    return engine::Handle<T>(found ? found->GetComponent<T>() : nullptr);
}

}  // namespace

void UISpin::Register(engine::ComponentRegistry& registry) {
    RegisterView<UISpin>(registry)
        .Field("wheelTemplate", &UISpin::wheelTemplate)
        .Field("FreeButton", &UISpin::FreeButton)
        .Field("CostButton", &UISpin::CostButton)
        .Field("QuestionButton", &UISpin::QuestionButton)
        .Field("adsButton", &UISpin::adsButton);
}

void UISpin::Awake() {
    UIMainTabPage::Awake();
    // Has to come first: LightImage, middlePanel and CostCoinTitle are used further down in this
    // method.
    LookUpViews();
    if (AdsButton* ads = adsButton.Get()) {
        ads->OnAdRewarded = [this] { OnAdRewarded(); };
        ads->ShouldShowAds = [this] { return ShouldShowAds(); };
    }
    if (engine::GameObject* lamp = LightImage.Get()) {
        if (UISpinWheelLight* light = lamp->GetComponent<UISpinWheelLight>())
            UISpinWheelLight::BuildRing(*light);
    }
    // Without a panel or template there is no wheel and spinWheel stays empty, which
    // DelayEnableButton treats as idle.
    if (engine::GameObject* middle = middlePanel.Get(); middle && !wheelTemplate.empty()) {
        engine::GameObject* wheel = engine::Resources::Instantiate(wheelTemplate, middlePanel).Get();
        spinWheel = engine::Handle<UISpinWheel>(wheel ? wheel->GetComponent<UISpinWheel>() : nullptr);
    }
    WheelData& data = WheelData::Instance();
    // The grid may not have arrived yet; the wheel then stays as its template made it.
    if (UISpinWheel* wheel = spinWheel.Get(); wheel && data.gridListInfo)
        wheel->setWheelListInfo(UISpinWheelInfo::ConvertFromGridList(*data.gridListInfo));
    if (engine::Text* price = CostCoinTitle.Get()) price->SetText(std::to_string(data.TokenSpinCost.Value()));
    if (engine::Button* button = FreeButton.Get())
        m_Subscriptions.push_back(button->OnClick().Subscribe([this] { OnFreeStartClick(); }));
    if (engine::Button* button = CostButton.Get())
        m_Subscriptions.push_back(button->OnClick().Subscribe([this] { OnCoinStartClick(); }));
    if (engine::Button* button = QuestionButton.Get())
        m_Subscriptions.push_back(button->OnClick().Subscribe([this] { OnQuestionClick(); }));
    // Follows the creation of the wheel, because the wheel's state is subscribed to only if
    // spinWheel is set by now.
    Subscribe();
    StartTask(DelayEnableButton());
}

// These views are found by object name, not through registered fields. Renaming one in the
// template leaves its handle empty, and the code that uses it then skips that view without an
// error.
void UISpin::LookUpViews() {
    engine::GameObject& root = Owner();
    middlePanel = engine::Handle<engine::GameObject>(FindByName(root, "Middle"));
    FreeOrAdButtonTitle = FindComponentByName<engine::Text>(root, "FreeOrAdButtonTitle");
    AdCountTitle = FindComponentByName<engine::Text>(root, "AdCountTitle");
    CDTitle = FindComponentByName<engine::Text>(root, "CDTitle");
    CostCoinTitle = FindComponentByName<engine::Text>(root, "CostCoinTitle");
    AdImage = engine::Handle<engine::GameObject>(FindByName(root, "AdImage"));
    AdPanel = engine::Handle<engine::GameObject>(FindByName(root, "AdPanel"));
    LightImage = engine::Handle<engine::GameObject>(FindByName(root, "LightImage"));
}

void UISpin::Subscribe() {
    WheelData& data = WheelData::Instance();
    if (UISpinWheel* wheel = spinWheel.Get())
        m_Subscriptions.push_back(wheel->CurState().Subscribe([this](WheelState x) { OnWheelState(x); }));
    m_Subscriptions.push_back(data.CurrentWheelFree().Subscribe([this](int32_t free) {
        if (engine::GameObject* panel = AdPanel.Get()) panel->SetActive(free <= 0);
        // With no free spin left the button offers a video spin: the badge and count say so below it.
        if (engine::Text* title = FreeOrAdButtonTitle.Get()) title->SetText(free > 0 ? "FREE SPIN" : "SPIN");
    }));
    m_Subscriptions.push_back(data.CurrentWheelRv().Subscribe([this](int32_t r) {
        WheelData& wheel = WheelData::Instance();
        // The total shown depends on the count. With CDStartNum 5 and RvSpinNumLmt 20, a count of
        // 8 shows (8/20), while 5 shows (5/5) and 3 shows (3/5).
        int32_t m = r > wheel.CDStartNum.Value() ? wheel.RvSpinNumLmt.Value() : wheel.CDStartNum.Value();
        if (engine::Text* text = AdCountTitle.Get()) text->SetText(Format::Composite("({0}/{1})", r, m));
        // FreeButton also depends on this count, so its state is worked out again.
        StartTask(DelayEnableButton());
    }));
    m_Subscriptions.push_back(data.RVIsCD.Subscribe([this](bool cd) {
        if (engine::Text* text = CDTitle.Get()) text->Owner().SetActive(cd);
    }));
    // Splits the seconds into two-digit hours, minutes and seconds: 3725 gives 01:02:05.
    m_Subscriptions.push_back(data.CDSeconds.Subscribe([this](int64_t s) {
        if (engine::Text* text = CDTitle.Get())
            text->SetText(Format::Composite("{0} free chance in {1:D2}:{2:D2}:{3:D2}",
                                            WheelData::Instance().CDAddNum.Value(), s / 3600, (s % 3600) / 60,
                                            s % 60));
    }));
    // Having exactly the cost is enough: 100 coins pay for a spin that costs 100.
    m_Subscriptions.push_back(PlayerData::Instance().ViewCoin().Subscribe(
        [this](int c) { SetCoinButtonUsable(c >= WheelData::Instance().TokenSpinCost.Value()); }));
}

void UISpin::OnDestroy() {
    // The handlers capture `this`, so they are dropped before the page is taken down.
    m_Subscriptions.clear();
    UIMainTabPage::OnDestroy();
}

void UISpin::OnWheelState(WheelState state) {
    // While this flag is set, a state change is neither acted on nor recorded in currentState.
    if (_freeSpinAutoWheeling) return;
    // End counts as busy too: both buttons stay off until the state is back at None.
    if (state != WheelState::None) {
        if (engine::Button* button = FreeButton.Get()) button->SetInteractable(false);
        SetCoinButtonUsable(false);
    } else if (currentState == WheelState::End) {
        // currentState still holds the previous state here, so this runs on the step from End to
        // None, not on a None that follows another None.
        StartTask(DelayEnableButton());
    }
    // Assigned last, since the branch above compares against the state before this one.
    currentState = state;
}

void UISpin::SetCoinButtonUsable(bool usable) {
    engine::Button* button = CostButton.Get();
    if (button == nullptr) return;
    button->SetInteractable(usable);
    // The picture and the price are coloured separately, so both get the same half-transparent
    // white to look disabled.
    engine::Color look = usable ? engine::Color::White() : engine::Color{1, 1, 1, 0.5f};
    if (engine::GameObject* image = button->Owner().FindChild("Image"))
        if (auto* picture = image->GetComponent<engine::Image>()) picture->SetColor(look);
    if (engine::Text* price = CostCoinTitle.Get()) price->SetColor(look);
}

// More than one of these can be pending at a time. Each reads its values after the wait, so an
// older one does not bring back outdated numbers.
engine::Task<void> UISpin::DelayEnableButton() {
    auto self = engine::Handle<UISpin>(this);
    co_await engine::Delay(500);
    self.Require();
    WheelData& data = WheelData::Instance();
    // A page without a wheel counts as idle, so a missing wheel does not lock the buttons.
    bool idle = !spinWheel.Get() || spinWheel.Get()->CurState().Value() == WheelState::None;
    // One button serves free and video spins, so either kind left is enough while the wheel is
    // idle. With 0 free and 3 video spins it is on; with none of either it is off.
    if (engine::Button* button = FreeButton.Get())
        button->SetInteractable(
            data.CurrentWheelFree().Value() > 0 || data.CurrentWheelRv().Value() > 0 ? idle : false);
    // Both limits must hold: with TokenSpinNum 3, a CoinSpinCount of 2 passes and 3 does not,
    // however many coins there are.
    if (data.CoinSpinCount.Value() < data.TokenSpinNum.Value() &&
        PlayerData::Instance().ViewCoin().Value() >= data.TokenSpinCost.Value()) {
        SetCoinButtonUsable(true);
    } else if (idle) {
        SetCoinButtonUsable(false);
    }
}

void UISpin::OnEnter() {
    UIMainTabPage::OnEnter();
    StartTask(Bounce());
}

// Draws attention to the free button shortly after the page is entered. The two appended tweens
// run one after the other, up to 1.1 and back to 1.0, so the button ends at normal size.
engine::Task<void> UISpin::Bounce() {
    auto self = engine::Handle<UISpin>(this);
    co_await engine::Delay(500);
    self.Require();
    engine::Button* button = FreeButton.Get();
    if (button == nullptr) co_return;
    auto target = engine::Handle<engine::GameObject>(&button->Owner());
    auto sequence = engine::Tweens::CreateSequence();
    sequence.Append(engine::Tweens::Scale(target, 1.1f, 0.1));
    sequence.Append(engine::Tweens::Scale(target, 1.0f, 0.1));
}

// Free spins are used up before videos are offered: 2 free and 3 video spins give false, 0 free
// and 3 video spins give true.
bool UISpin::ShouldShowAds() const {
    WheelData& data = WheelData::Instance();
    return data.CurrentWheelRv().Value() > 0 && data.CurrentWheelFree().Value() <= 0;
}

void UISpin::SetMainPageInteractable(bool interactable) {
    // Does nothing when no main page is found.
    if (UIMainPage* page = UIBase::FindUI<UIMainPage>()) page->SetInteractable(interactable);
}

}  // namespace tindra
