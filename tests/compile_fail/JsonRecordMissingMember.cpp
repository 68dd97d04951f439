// Compiled by CTest only, never linked: the mapping line below forgets `cash`, which must stop the build.
// With TINDRA_LIST_EVERY_MEMBER defined it names every member and must compile, so the failure is the check.

#include <cstdint>

#include "protocol/JsonRecord.h"

struct Balance {
    std::int32_t coins = 0;
    float cash = 0;
};
#ifdef TINDRA_LIST_EVERY_MEMBER
TINDRA_JSON_RECORD(Balance, coins, cash);
#else
TINDRA_JSON_RECORD(Balance, coins);
#endif
