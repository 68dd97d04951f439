/*
 * Holds one process-wide screen size in two plain integers, 720 by 1280 until SetSize is called,
 * which the static getters read back.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int g_Width = 720;
int g_Height = 1280;
}  // namespace

int Screen::Width() {
    return g_Width;
}

int Screen::Height() {
    return g_Height;
}

Vector2 Screen::Size() {
    return {static_cast<float>(g_Width), static_cast<float>(g_Height)};
}

void Screen::SetSize(int width, int height) {
    g_Width = std::max(width, 1);
    g_Height = std::max(height, 1);
}

}  // namespace engine
