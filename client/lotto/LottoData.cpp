/*
 * Keeps the current lotto issue and the ticket being picked. Server records pass through the
 * ticket parser before they replace the issue, and edits to the selection go through
 * LottoSelection::Set, which raises an event for each slot written. A bulk operation therefore
 * sends several events, and observers see the states in between.
 */
#include "client/lotto/LottoData.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <stdexcept>

#include "client/net/ServerManager.h"
#include "client/net/SyncTime.h"

namespace tindra {

namespace {

constexpr std::size_t kTicketSize = LottoSelection::kSize;

std::mt19937& LottoRandom() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// The distribution includes both bounds, hence count - 1: a count of 59 yields 0 to 58. The count
// must be at least 1.
int RandomBelow(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(LottoRandom());
}

std::string_view Trimmed(std::string_view piece) {
    const auto first = piece.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = piece.find_last_not_of(" \t\r\n");
    return piece.substr(first, last - first + 1);
}

std::vector<std::vector<int>> ParseTickets(const std::vector<std::string>& texts) {
    std::vector<std::vector<int>> tickets;
    tickets.reserve(texts.size());
    for (const std::string& text : texts) tickets.push_back(LottoData::ParseTicket(text));
    return tickets;
}

}  // namespace

// The value is stored before the event goes out, so an observer reading the selection already sees
// it. Writing an unchanged value raises the event too. The index must lie in 0 to 5.
void LottoSelection::Set(int index, int value) {
    int& slot = m_Values[static_cast<std::size_t>(index)];
    const int old = slot;
    slot = value;
    OnReplaced.Raise(index, old, value);
}

int64_t LottoData::DrawDownTime() const {
    return draw_time - ServerManager::ServerTime().NowStamp();
}

// Brackets are dropped wherever they stand, then the text is cut at commas and each piece trimmed,
// so "[1, 2, ...]" yields "1", "2" and so on.
std::vector<int> LottoData::ParseTicket(std::string_view text) {
    std::string stripped;
    for (char c : text)
        if (c != '[' && c != ']') stripped.push_back(c);
    std::vector<int> numbers;
    std::string_view rest = stripped;
    while (true) {
        const auto comma = rest.find(',');
        const std::string_view piece = Trimmed(rest.substr(0, comma));
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // An empty piece, as in "1,,2" or after a trailing comma, is refused, and the end check
        // refuses a partly numeric one such as "3x".
        if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size())
            throw std::invalid_argument("lotto ticket \"" + std::string(text) + "\": \"" +
                                        std::string(piece) + "\" is not a number");
        numbers.push_back(value);
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    // A short or long ticket would index past the six balls of a row.
    if (numbers.size() != kTicketSize)
        throw std::invalid_argument("lotto ticket \"" + std::string(text) + "\" holds " +
                                    std::to_string(numbers.size()) + " numbers, not 6");
    return numbers;
}

void LottoData::InitServerData(const LottoInfo& lottoInfo) {
    // Parsed first, so a bad ticket changes nothing.
    auto tickets = ParseTickets(lottoInfo.number_list);
    issue = lottoInfo.issue;
    draw_time = lottoInfo.draw_time;
    jackpot = lottoInfo.jackpot;
    number_list = std::move(tickets);
    reward_rules = lottoInfo.reward_rules;
    if (lottoInfo.config) {
        max_count = lottoInfo.config->max_count;
        stop_pick_time = lottoInfo.config->about_add_number_duration;
    }
}

// Parsing comes before the first assignment, so a ticket that throws leaves the held issue whole.
void LottoData::ReplaceLottoInfo(const LottoWinnerNextInfo& lottoInfo) {
    auto tickets = ParseTickets(lottoInfo.number_list);
    issue = lottoInfo.issue;
    draw_time = lottoInfo.draw_time;
    jackpot = lottoInfo.jackpot;
    number_list = std::move(tickets);
}

void LottoData::InitLottoInfo() {
    for (int i = 0; i < LottoSelection::kSize; ++i) currentSelectLottoList.Set(i, -1);
}

// Empties slots 0 to 4 and keeps the lucky number, unlike InitLottoInfo.
void LottoData::ClearCurrentLottoInfo() {
    for (int i = 0; i < kNormalCount; ++i) currentSelectLottoList.Set(i, -1);
}

void LottoData::QuickPickLottoInfo() {
    ClearCurrentLottoInfo();
    std::vector<int> picked;
    // Repeats are drawn again until five distinct numbers are held: 40, 7, 40, 12, 58, 3 drops the
    // second 40 and is stored as 3, 7, 12, 40, 58.
    while (picked.size() < static_cast<std::size_t>(kNormalCount)) {
        const int value = RandomBelow(kNormalValues);
        if (std::find(picked.begin(), picked.end(), value) == picked.end()) picked.push_back(value);
    }
    std::sort(picked.begin(), picked.end());
    for (int i = 0; i < kNormalCount; ++i) currentSelectLottoList.Set(i, picked[static_cast<std::size_t>(i)]);
}

void LottoData::QuickPickLuckyBall() {
    AddLuckyBall(RandomBelow(kLuckyValues));
}

bool LottoData::NormalBallIsFull() const {
    for (int i = 0; i < kNormalCount; ++i)
        if (currentSelectLottoList[i] == -1) return false;
    return true;
}

// Fills the leftmost empty slot: with 4, -1, 9, -1, -1 a new 20 lands in slot 1. A full row
// ignores the call, and duplicates are not looked for.
void LottoData::AddNormalBallWithValue(int value) {
    for (int i = 0; i < kNormalCount; ++i)
        if (currentSelectLottoList[i] == -1) {
            currentSelectLottoList.Set(i, value);
            return;
        }
}

// The bound keeps this off the lucky slot: index 5 is ignored, as is a negative one.
void LottoData::ReplaceNormalBall(int index, int value) {
    if (index >= 0 && index < kNormalCount) currentSelectLottoList.Set(index, value);
}

}  // namespace tindra
