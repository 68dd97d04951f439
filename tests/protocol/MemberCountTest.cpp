#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/detail/MemberCount.h"

// The counter behind the mapping line's completeness check, over the member kinds wire records use. A
// miscount here would either reject a complete mapping or accept one that forgets a member.

namespace protocol::detail {
namespace member_count_test {

struct NoMembers {};

struct Scalars {
    bool won = false;
    std::int32_t coins = 0;
    std::int64_t stamp = 0;
    float cash = 0;
    double rate = 0;
};

enum class Kind : std::int32_t { Coin, Cash };

struct Prize {
    float reward = 0;
    Kind type = Kind::Coin;
};

struct Containers {
    std::string name;
    std::vector<std::int32_t> cells;
    std::vector<std::string> texts;
    std::optional<std::int32_t> maybeCount;
    std::optional<std::string> maybeName;
};

// Nested records take one initialiser each, whatever their own member count.
struct Nested {
    Prize cover;
    std::vector<Prize> prizes;
    std::optional<Prize> bonus;
    NoMembers empty;
    Scalars totals;
};

template <class T>
struct Envelope {
    std::int32_t code = 0;
    std::string msg;
    T data{};
};

static_assert(MemberCount<NoMembers> == 0);
static_assert(MemberCount<Scalars> == 5);
static_assert(MemberCount<Prize> == 2);
static_assert(MemberCount<Containers> == 5);
static_assert(MemberCount<Nested> == 5);
static_assert(MemberCount<Envelope<NoMembers>> == 3);
static_assert(MemberCount<Envelope<Nested>> == 3);

}  // namespace member_count_test
}  // namespace protocol::detail
