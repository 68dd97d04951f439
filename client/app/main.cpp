#include "engine/core/Log.h"

int main() {
    engine::Debug::Log("Tindra");
    return 0;
}
