#pragma once

// TINDRA_PP_FOR_EACH(macro, a, b, c) expands to macro(a) macro(b) macro(c); zero arguments give nothing.
// Each step re-emits itself behind a deferred call that only the next rescan expands; the 64 nested rescans
// below carry 86 arguments. More leave TINDRA_PP_FOR_EACH_AGAIN in the output, which fails to compile.

#define TINDRA_PP_PARENS ()

#define TINDRA_PP_RESCAN(...) \
    TINDRA_PP_RESCAN3(TINDRA_PP_RESCAN3(TINDRA_PP_RESCAN3(TINDRA_PP_RESCAN3(__VA_ARGS__))))
#define TINDRA_PP_RESCAN3(...) \
    TINDRA_PP_RESCAN2(TINDRA_PP_RESCAN2(TINDRA_PP_RESCAN2(TINDRA_PP_RESCAN2(__VA_ARGS__))))
#define TINDRA_PP_RESCAN2(...) \
    TINDRA_PP_RESCAN1(TINDRA_PP_RESCAN1(TINDRA_PP_RESCAN1(TINDRA_PP_RESCAN1(__VA_ARGS__))))
#define TINDRA_PP_RESCAN1(...) __VA_ARGS__

#define TINDRA_PP_FOR_EACH(macro, ...) \
    __VA_OPT__(TINDRA_PP_RESCAN(TINDRA_PP_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define TINDRA_PP_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(TINDRA_PP_FOR_EACH_AGAIN TINDRA_PP_PARENS(macro, __VA_ARGS__))
#define TINDRA_PP_FOR_EACH_AGAIN() TINDRA_PP_FOR_EACH_STEP
