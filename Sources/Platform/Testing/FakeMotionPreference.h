#pragma once

#include "Platform/MotionPreference.h"

namespace platform {

// The desktop's motion setting as a test sets it; motion stays on by default.
class FakeMotionPreference final : public MotionPreference {
public:
    bool reducesMotion() const override { return m_reduce; }

    void set(bool reduce)
    {
        if (reduce == m_reduce)
            return;
        m_reduce = reduce;
        emit changed(reduce);
    }

private:
    bool m_reduce = false;
};

} // namespace platform
