/*
 * Checks number, time span and composite formatting against a table of expected texts, then checks
 * that malformed formats throw. Both tests keep each call as a lambda and run it inside the
 * checking loop, so one failing row is reported without hiding the rows after it.
 */
#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "client/core/Format.h"

namespace tindra {
namespace {

using namespace std::chrono_literals;
using Format::Composite;

// Holding the call as a lambda lets rows pass different argument types and counts, or call
// ToString instead of Composite.
struct Case {
    std::string expected;
    std::function<std::string()> format;
};

TEST(Format, FormatStringsOfTheGameGiveTheirEnglishTexts) {
    // Several rows guard a boundary. 0.125 is an exact tie and must give 0.13, where rounding to
    // even would give 0.12. 0.1f must print as 0.1, which fails if the float is widened to double
    // before its shortest text is found. The magnitude of INT64_MIN does not fit in int64_t, so it
    // cannot simply be negated before grouping. For 25h, hh shows 01 while the plain form puts the
    // day in front.
    const Case cases[] = {
        {"7 and x", [] { return Composite("{0} and {1}", 7, "x"); }},
        {"{7}", [] { return Composite("{{{0}}}", 7); }},
        {"1,234.50", [] { return Composite("{0:N}", 1234.5); }},
        {"-1,234,567.89", [] { return Composite("{0:N}", -1234567.891); }},
        {"1,250", [] { return Composite("{0:N0}", 1250); }},
        {"1,235", [] { return Composite("{0:N0}", 1234.5); }},  // half away from zero
        {"0", [] { return Composite("{0:N0}", 0); }},
        {"12.00", [] { return Composite("{0:N2}", 12.0f); }},
        {"0.13", [] { return Composite("{0:N2}", 0.125); }},
        {"2.67", [] { return Composite("{0:N2}", 2.675); }},  // 2.675 is really 2.67499…
        {"1,000.00", [] { return Composite("{0:N2}", 999.999); }},
        {"05", [] { return Composite("{0:D2}", 5); }},
        {"123", [] { return Composite("{0:D2}", 123); }},
        {"-07", [] { return Composite("{0:D2}", -7); }},
        {"3.14", [] { return Composite("{0:0.00}", 3.14159); }},
        {"0.50", [] { return Composite("{0:0.00}", 0.5f); }},
        {"12.00", [] { return Composite("{0:0.00}", 12); }},
        {"$1.50", [] { return Composite("{0:$0.00}", 1.5); }},
        {"1,234,567", [] { return Format::ToString(1234567, "###,###"); }},
        {"123", [] { return Format::ToString(123, "###,###"); }},
        {"", [] { return Format::ToString(0, "###,###"); }},
        {"01:02:03", [] { return Composite("{0:hh\\:mm\\:ss}", 1h + 2min + 3s); }},
        {"23: 59: 59", [] { return Composite("{0:hh\\:\\ mm\\:\\ ss}", 23h + 59min + 59s); }},
        {"01:00:00", [] { return Composite("{0:hh\\:mm\\:ss}", 25h); }},  // days are not shown
        {"1.01:00:00", [] { return Composite("{0}", 25h); }},
        {"0.5", [] { return Composite("{0}", 0.5f); }},
        {"1.5", [] { return Composite("{0}", 1.5f); }},
        {"0.1", [] { return Composite("{0}", 0.1f); }},
        {"10000000", [] { return Composite("{0}", 1e7f); }},
        {"1E-07", [] { return Composite("{0}", 1e-7); }},
        {"-2", [] { return Composite("{0}", -2.0); }},
        {"   42|42   ", [] { return Composite("{0,5}|{0,-5}", 42); }},
        {"True", [] { return Composite("{0}", true); }},
        {"18446744073709551615", [] { return Composite("{0}", UINT64_MAX); }},
        {"-9,223,372,036,854,775,808", [] { return Composite("{0:N0}", INT64_MIN); }},
    };
    for (const auto& c : cases) EXPECT_EQ(c.format(), c.expected);
}

TEST(Format, MalformedFormatsThrowAClearError) {
    // Rows cover an unclosed and a stray brace, an index past the arguments, an index that is no
    // number, D on a fraction, an unsupported letter, an unescaped colon and an oversized
    // precision.
    const std::function<std::string()> bad[] = {
        [] { return Composite("{0", 1); },         [] { return Composite("}", 1); },
        [] { return Composite("{1}", 1); },        [] { return Composite("{x}", 1); },
        [] { return Composite("{0:D2}", 1.5); },   [] { return Composite("{0:X}", 1); },
        [] { return Composite("{0:hh:mm}", 1h); },  // .NET wants the ':' escaped
        [] { return Composite("{0:N99}", 1); },
    };
    for (const auto& format : bad) EXPECT_THROW(format(), Format::FormatError);
}

}  // namespace
}  // namespace tindra
