#include "Platform/Testing/FakeLoginRegistration.h"

#include <stdexcept>

namespace platform {

void FakeLoginRegistration::registerItem()
{
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    enabled = true;
    ++registrations;
}

void FakeLoginRegistration::unregisterItem()
{
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    enabled = false;
    ++unregistrations;
}

} // namespace platform
