#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tindra::server {

/// What is wrong with a ticket (six numbers: five different ones 0..58, then a lucky one 0..28), or
/// nothing when it is valid. The lucky number may repeat a normal one: it is drawn from its own pool.
std::optional<std::string> TicketProblem(const std::vector<std::int32_t>& numbers);

/// A ticket as the wire lists it: "[n1,n2,n3,n4,n5,lucky]".
std::string TicketText(const std::vector<std::int32_t>& numbers);
/// The numbers of a stored ticket text; throws std::runtime_error for text TicketText did not write.
std::vector<std::int32_t> ParseTicketText(const std::string& text);

/// A ticket's score against a draw (both valid): normal numbers among the drawn normal ones, plus one
/// when the lucky number is the drawn lucky number.
std::int32_t TicketScore(const std::vector<std::int32_t>& ticket, const std::vector<std::int32_t>& drawn);

}  // namespace tindra::server
