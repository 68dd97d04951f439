#pragma once

#include <string>
#include <utility>
#include <vector>

namespace protocol {

/// Form fields of a signed request as (name, value text) pairs in the order they are sent; the same shape
/// as the HTTP layer's fields, so a form built here posts as it is and a received one reads back as it is.
using FormFields = std::vector<std::pair<std::string, std::string>>;

}  // namespace protocol
