#pragma once

#include <string>
#include <vector>

namespace protocol {

/// Fields that kept their value while a record was read because the JSON held the wrong type there,
/// one line each with the field's path, e.g. "card_list[2].reward: expected number, got string".
/// Callers log them; an empty list means every present key was taken.
using JsonProblems = std::vector<std::string>;

}  // namespace protocol
