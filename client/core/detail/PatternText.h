#pragma once

#include <string>
#include <string_view>

#include "client/core/Format.h"

// Custom .NET-style patterns behind Format: numbers ("0.00", "###,###") and durations ("hh\:mm\:ss").
namespace tindra::detail {

/// `value` laid out by a custom numeric pattern. Throws Format::FormatError.
std::string CustomNumber(double value, std::string_view pattern);

/// `value` as "[-][d.]hh:mm:ss[.fffffff]" (the fraction only when not zero).
std::string DefaultDuration(Format::Arg::Duration value);
/// `value` laid out by a custom duration pattern. Throws Format::FormatError.
std::string CustomDuration(Format::Arg::Duration value, std::string_view pattern);

}  // namespace tindra::detail
