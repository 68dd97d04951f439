// The reel of the cash multiplier: its starting strip, its motion and the stop distance.
#include <cmath>
#include <vector>

#include "client/core/Format.h"
#include "client/rewards/RewardManager.h"
#include "client/rewards/RewardMultiple.h"
#include "client/rewards/detail/RewardRandom.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

using Table = std::vector<LoginProtocol::CashTimeInfo>;

/// The table indices of the entries a reel cell may start with, in table order.
template <typename Weight>
std::vector<int> EntriesWith(const Table& table, Weight weight) {
    // A weight only admits or excludes an entry here; Draw does not see its size, so weights 1 and
    // 50 count alike.
    std::vector<int> indices;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (weight(table[i]) > 0) indices.push_back(static_cast<int>(i));
    return indices;
}

/// A random entry of `indices` over the whole list, [0, n); the first table entry when it is empty.
int Draw(const std::vector<int>& indices) {
    if (indices.empty()) return 0;
    return indices[static_cast<std::size_t>(detail::RewardRandom(0, static_cast<int>(indices.size())))];
}

}  // namespace

// Cell 2 lies three cells before the last, so the last cell must end on entry selectIndex + 3;
// adding count keeps the way positive, and 10 + x leaves the strip at offset -10. With cellWidth
// 120, selectIndex 1, count 5, index 3 and x -50, d is 120 × 6 + 10 - 50 = 680: the strip goes to
// -730, six cells pass, the last shows entry 4 and cell 2 entry 1.
float RewardMultiple::StopDistance(float cellWidth, int selectIndex, int count, int index, float x) {
    return cellWidth * static_cast<float>(selectIndex + count - index + 3) + 10 + x;
}

std::string RewardMultiple::CellText(float times) {
    if (times == 0) return "X?";
    return Format::Composite("X{0}", times);
}

void RewardMultiple::InitNumbers() {
    m_Index = 0;
    m_TimesList.clear();
    const Table& table = RewardManager::cashTimesInfo;
    if (!table.empty()) {
        const int count = static_cast<int>(table.size());
        const int first = Draw(EntriesWith(table, [](const auto& e) { return e.show_1_weight; }));
        const int second = Draw(EntriesWith(table, [](const auto& e) { return e.show_2_weight; }));
        const int third = Draw(EntriesWith(table, [](const auto& e) { return e.show_3_weight; }));
        // Cell 2 starts as 0, shown as "X?". Cells 3 to 5 hold consecutive table entries because
        // MoveBar appends from m_Index on: with 4 entries and third 3 they show entries 3, 0 and
        // 1, and m_Index becomes 1.
        m_TimesList = {table[first].times,
                       table[second].times,
                       0,
                       table[third].times,
                       table[(third + 1) % count].times,
                       table[(third + 2) % count].times};
        m_Index = (third + 2) % count;
    }
    if (auto* strip = bar.Get()) strip->Transform().SetAnchoredPosition({0, 0});
    m_MoveSpeed = 0;
    m_State = E_BarState::Default;
    ShowNumbers();
}

void RewardMultiple::ShowNumbers() {
    engine::GameObject* numbers = transformNumbers.Get();
    if (numbers == nullptr) return;
    for (std::size_t i = 0; i < numbers->ChildCount() && i < m_TimesList.size(); ++i) {
        engine::Text* text = numbers->Child(i).GetComponentInChildren<engine::Text>();
        if (text != nullptr) text->SetText(CellText(m_TimesList[i]));
    }
}

void RewardMultiple::Update() {
    const float dt = static_cast<float>(engine::Time::DeltaTime());
    switch (m_State) {
        case E_BarState::Default:
            return;
        case E_BarState::Start:
            // The clamp lets the speed meet maxSpeed exactly, which moves the reel to Loop; it
            // then coasts until Multiplication sets End.
            m_MoveSpeed = std::min(maxSpeed, m_MoveSpeed + speedUp * dt);
            if (m_MoveSpeed >= maxSpeed) m_State = E_BarState::Loop;
            break;
        case E_BarState::Loop:
            break;
        case E_BarState::End: {
            const float slowed = std::max(0.0f, m_MoveSpeed - m_speedDown * dt);
            // Never crawl below 30 units/s before the stop distance is used up.
            if (slowed > 30 || m_Distance <= 0) m_MoveSpeed = slowed;
            // Once this is used up, braking goes on below 30 down to zero, the value
            // Multiplication waits for.
            m_Distance -= m_MoveSpeed * dt;
            break;
        }
    }
    if (m_MoveSpeed > 0) MoveBar(dt);
}

void RewardMultiple::MoveBar(float dt) {
    engine::GameObject* strip = bar.Get();
    if (strip == nullptr || m_TimesList.empty()) return;
    const Table& table = RewardManager::cashTimesInfo;
    const int count = static_cast<int>(table.size());
    float x = strip->Transform().AnchoredPosition().x - m_MoveSpeed * dt;
    // With cellWidth 120, moving from -100 by 30 gives x -130: k is 1, and fmod keeps the sign and
    // leaves -10.
    const int k = static_cast<int>(std::floor(std::fabs(x) / cellWidth));
    // Wrapped whenever a whole cell went by (also at exactly one cell), so strip and values stay aligned.
    if (k > 0) x = std::fmod(x, cellWidth);
    strip->Transform().SetAnchoredPosition({x, strip->Transform().AnchoredPosition().y});
    // An empty table would make the modulo below divide by zero.
    if (count == 0) return;
    for (int i = 1; i <= k; ++i) {
        // Each cell that passed is dropped at the front and the next table entry joins at the
        // back, so the list keeps its length.
        m_TimesList.erase(m_TimesList.begin());
        m_TimesList.push_back(table[static_cast<std::size_t>((m_Index + i) % count)].times);
    }
    m_Index = (m_Index + k) % count;
    ShowNumbers();
}

}  // namespace tindra
