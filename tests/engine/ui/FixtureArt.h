#pragma once

#include <filesystem>

namespace engine::testing {

/// Writes the pictures the toolkit fixture template names into a resource folder: the atlas
/// "Atlases/Fixture" (panel, button, coin, ring; the first two 9-sliced) and "Textures/FixtureGradient".
/// Drawn procedurally, so the test needs no art from elsewhere.
void WriteFixtureArt(const std::filesystem::path& resourceRoot);

}  // namespace engine::testing
