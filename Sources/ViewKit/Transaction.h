#pragma once

#include "ViewKit/Animation.h"

#include <QVariant>
#include <functional>
#include <optional>

namespace viewkit {

// The context of a state change: the animation that the views it changes move with.
struct Transaction {
    std::optional<Animation> animation;
};

// An animation a subtree gives its changes whenever `value` changes.
struct ImplicitAnimation {
    std::optional<Animation> animation;
    QVariant value;
};

// The transaction of the change being made on this thread, if any.
const Transaction* currentTransaction();

// Runs `changes` in a transaction with `animation`: the views whose values they change
// animate to their new values (no animation: they change at once).
void withTransaction(const Transaction& transaction, const std::function<void()>& changes);
inline void withAnimation(std::optional<Animation> animation, const std::function<void()>& changes)
{
    withTransaction(Transaction {animation}, changes);
}
inline void withAnimation(const std::function<void()>& changes)
{
    withAnimation(Animation::spring(), changes);
}

} // namespace viewkit
