#include "ViewKit/DrawingCaches.h"

#include <vector>

namespace viewkit::DrawingCaches {

namespace {

std::vector<std::function<void()>>& emptiers()
{
    thread_local std::vector<std::function<void()>> all;
    return all;
}

} // namespace

void add(std::function<void()> empty)
{
    emptiers().push_back(std::move(empty));
}

void release()
{
    for (const std::function<void()>& empty : emptiers())
        empty();
}

} // namespace viewkit::DrawingCaches
