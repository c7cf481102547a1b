#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// How dictated text is shaped for the application it goes to.
enum class ToneStyle { formal, casual, veryCasual };

template <>
struct RawValues<ToneStyle> {
    static constexpr std::array cases {
        std::pair {ToneStyle::formal, "formal"},
        std::pair {ToneStyle::casual, "casual"},
        std::pair {ToneStyle::veryCasual, "very_casual"},
    };
};

QString label(ToneStyle tone);
QString example(ToneStyle tone);

} // namespace ostrel
