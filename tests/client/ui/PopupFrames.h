#pragma once

namespace tindra::testing {

/// Frames of 1/60 s covering a popup's 0.6 s opening animation: a player cannot hit a button while the
/// popup is still growing from scale 0.
inline constexpr int kOpeningFrames = 40;

}  // namespace tindra::testing
