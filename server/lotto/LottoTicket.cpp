/*
 * Checks, writes, reads back and scores lotto tickets, all as plain functions without shared
 * state. Tickets and draws have the same shape, normal numbers first and the lucky one last, so
 * TicketText and ParseTicketText serve both.
 */
#include "server/lotto/LottoTicket.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "server/lotto/LottoRules.h"

namespace tindra::server {

std::optional<std::string> TicketProblem(const std::vector<std::int32_t>& numbers) {
    // The length is checked first because the code below indexes the normal numbers and takes
    // back() as the lucky one.
    if (numbers.size() != kLottoNormalCount + 1) {
        return "a ticket has 6 numbers, not " + std::to_string(numbers.size());
    }
    for (std::int32_t i = 0; i < kLottoNormalCount; ++i) {
        std::int32_t number = numbers[i];
        if (number < 0 || number > kLottoNormalMax) {
            return "normal number " + std::to_string(number) + " is outside 0..58";
        }
        // Searches only the picks before this one, so a number never matches itself; in 7, 3, 7
        // the second 7 is reported.
        if (std::find(numbers.begin(), numbers.begin() + i, number) != numbers.begin() + i) {
            return "normal number " + std::to_string(number) + " is picked twice";
        }
    }
    std::int32_t lucky = numbers.back();
    if (lucky < 0 || lucky > kLottoLuckyMax)
        return "lucky number " + std::to_string(lucky) + " is outside 0..28";
    return std::nullopt;
}

std::string TicketText(const std::vector<std::int32_t>& numbers) {
    std::string text = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(numbers[i]);
    }
    return text + "]";
}

std::vector<std::int32_t> ParseTicketText(const std::string& text) {
    // The size test must lead: front() and back() need text, and size() - 2 must not wrap.
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        throw std::runtime_error("stored lotto ticket is not a bracketed list");
    }
    std::vector<std::int32_t> numbers;
    std::istringstream stream(text.substr(1, text.size() - 2));
    std::string piece;
    while (std::getline(stream, piece, ',')) numbers.push_back(std::stoi(piece));
    return numbers;
}

std::int32_t TicketScore(const std::vector<std::int32_t>& ticket, const std::vector<std::int32_t>& drawn) {
    // Ends the search before the lucky number. Ticket 1,2,3,4,5,9 against draw 2,5,9,30,41,9
    // scores 3: 2, 5 and the lucky 9.
    auto drawnNormal = drawn.begin() + kLottoNormalCount;
    std::int32_t score = 0;
    for (std::int32_t i = 0; i < kLottoNormalCount; ++i) {
        if (std::find(drawn.begin(), drawnNormal, ticket[i]) != drawnNormal) ++score;
    }
    if (ticket.back() == drawn.back()) ++score;
    return score;
}

}  // namespace tindra::server
