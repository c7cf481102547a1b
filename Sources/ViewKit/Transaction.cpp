#include "ViewKit/Transaction.h"

namespace viewkit {

namespace {
thread_local const Transaction* active = nullptr;
}

const Transaction* currentTransaction()
{
    return active;
}

void withTransaction(const Transaction& transaction, const std::function<void()>& changes)
{
    const Transaction* outer = active;
    active = &transaction;
    // Restore the outer transaction even when a change throws.
    struct Restore {
        const Transaction* outer;
        ~Restore() { active = outer; }
    } restore {outer};
    changes();
}

} // namespace viewkit
