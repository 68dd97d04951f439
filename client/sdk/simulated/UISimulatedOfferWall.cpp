/*
 * Fills prepared rows with offers and reports completed offers and the wall's close to the SDK.
 * Awake wires the buttons by row index before there is any data, Show then supplies the offers,
 * and that same index picks the row, the offer and its done flag. The SDK is held weakly and
 * locked at the moment of a report, so a report to an SDK that is gone is dropped. m_Closed is
 * shared by OnClose, OnDestroy and Complete, which keeps the close to one report and stops
 * completions after it.
 */
#include "client/sdk/simulated/UISimulatedOfferWall.h"

#include "client/core/Utility.h"
#include "client/sdk/simulated/SimulatedSdk.h"
#include "client/ui/UIExtension.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tindra {
namespace {

// Looks at direct children only and returns the first with that name, or nullptr.
engine::GameObject* Child(engine::GameObject& row, std::string_view name) {
    for (std::size_t i = 0; i < row.ChildCount(); ++i)
        if (row.Child(i).Name() == name) return &row.Child(i);
    return nullptr;
}

}  // namespace

void UISimulatedOfferWall::Register(engine::ComponentRegistry& registry) {
    auto& type = registry.Register<UISimulatedOfferWall>("UISimulatedOfferWall")
                     .Field("titleText", &UISimulatedOfferWall::titleText)
                     .Field("offerRows", &UISimulatedOfferWall::offerRows)
                     .Field("closeButton", &UISimulatedOfferWall::closeButton);
    UIBase::BindFields(type);
}

std::string UISimulatedOfferWall::OfferText(const SimulatedOffer& offer) {
    return offer.title + " \u2014 " + Utility::GetNumberWithDot(static_cast<float>(offer.coins), false) +
           " tokens";
}

void UISimulatedOfferWall::Awake() {
    m_UIType = E_UIType::Top;
    if (auto* button = closeButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnClose(); }, *this);
    // The handler keeps the index, not an offer, because m_Offers is still to be filled by Show. A
    // row without the button is passed over and the later rows keep their numbers.
    for (std::size_t i = 0; i < offerRows.size(); ++i) {
        engine::GameObject* row = offerRows[i].Get();
        engine::GameObject* complete = row ? Child(*row, "completeButton") : nullptr;
        auto* button = complete ? complete->GetComponent<engine::Button>() : nullptr;
        if (button)
            UIExtension::AddButtonClickListenner(
                *button, [this, i] { Complete(i); }, *this);
    }
}

void UISimulatedOfferWall::OnDestroy() {
    // An empty placement means the wall was not shown, so there is no close to report.
    if (!m_Closed && !m_Placement.empty()) {
        m_Closed = true;
        if (auto sdk = m_Sdk.lock()) sdk->OnOfferWallClosed(m_Placement);
    }
    UIBase::OnDestroy();
}

void UISimulatedOfferWall::Show(std::weak_ptr<SimulatedSdk> sdk, std::string placementName,
                                std::vector<SimulatedOffer> offers) {
    m_Sdk = std::move(sdk);
    m_Placement = std::move(placementName);
    m_Offers = std::move(offers);
    // Same length as m_Offers, so one bounds check in Complete covers both vectors.
    m_Completed.assign(m_Offers.size(), false);
    if (auto* title = titleText.Get()) title->SetText("Offer Wall");
    for (std::size_t i = 0; i < offerRows.size(); ++i) {
        engine::GameObject* row = offerRows[i].Get();
        if (row == nullptr) continue;
        // With two offers and three rows, rows 0 and 1 are shown and row 2 is hidden.
        row->SetActive(i < m_Offers.size());
        if (i >= m_Offers.size()) continue;
        if (engine::GameObject* label = Child(*row, "titleText")) {
            if (auto* text = label->GetComponent<engine::Text>()) text->SetText(OfferText(m_Offers[i]));
        }
    }
}

void UISimulatedOfferWall::Complete(std::size_t index) {
    if (m_Closed || index >= m_Offers.size() || m_Completed[index]) return;
    // Set before the SDK is told, so a repeated click on this row returns at the check above.
    m_Completed[index] = true;
    if (engine::GameObject* row = offerRows[index].Get()) {
        if (engine::GameObject* complete = Child(*row, "completeButton")) {
            if (auto* button = complete->GetComponent<engine::Button>()) button->SetInteractable(false);
            if (auto* label = complete->GetComponentInChildren<engine::Text>()) label->SetText("Done");
        }
    }
    if (auto sdk = m_Sdk.lock()) sdk->OnOfferCompleted(m_Offers[index]);
}

void UISimulatedOfferWall::OnClose() {
    if (m_Closed) return;
    // Must be set before Close(), or a later OnDestroy would report the close a second time.
    m_Closed = true;
    if (auto sdk = m_Sdk.lock()) sdk->OnOfferWallClosed(m_Placement);
    Close();
}

}  // namespace tindra
