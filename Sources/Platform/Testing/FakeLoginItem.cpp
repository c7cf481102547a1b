#include "Platform/Testing/FakeLoginItem.h"

#include <stdexcept>

namespace platform {

void FakeLoginItem::registerItem()
{
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    enabled = true;
    ++registrations;
}

void FakeLoginItem::unregisterItem()
{
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    enabled = false;
    ++unregistrations;
}

} // namespace platform
