#pragma once

namespace tindra {

/// The reference resolution every UI canvas scales from.
struct CommonDefine {
    static constexpr int TARGET_WIDTH = 720;
    static constexpr int TARGET_HEIGHT = 1280;
};

}  // namespace tindra
