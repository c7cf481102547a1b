#pragma once

namespace ostrel {

// The mascot's drawing scale; `tiny` is its resting size.
enum class MascotSize { tiny, small, normal };

inline double scale(MascotSize size)
{
    switch (size) {
    case MascotSize::tiny: return 0.4;
    case MascotSize::small: return 0.72;
    case MascotSize::normal: return 1.0;
    }
    return 1.0;
}

} // namespace ostrel
