#include "Platform/Testing/FakePlatform.h"

namespace platform {

namespace {

PlatformServices::Parts fakeParts()
{
    PlatformServices::Parts parts;
    parts.userDefaults = std::make_unique<FakeUserDefaults>();
    parts.idleTime = std::make_unique<FakeIdleTime>();
    parts.workspace = std::make_unique<FakeWorkspace>();
    parts.systemEvents = std::make_unique<FakeSystemEvents>();
    parts.screens = std::make_unique<FakeScreens>();
    parts.loginItem = std::make_unique<FakeLoginItem>();
    parts.bootTime = std::make_unique<FakeBootTime>();
    parts.systemSound = std::make_unique<FakeSystemSound>();
    return parts;
}

// The bundle owns each fake; the typed references point at the same objects.
template <typename Fake, typename Interface>
Fake& as(Interface& service)
{
    return static_cast<Fake&>(service);
}

} // namespace

FakePlatform::FakePlatform()
    : FakePlatform(fakeParts())
{
}

FakePlatform::FakePlatform(PlatformServices::Parts parts)
    : userDefaults(as<FakeUserDefaults>(*parts.userDefaults))
    , idleTime(as<FakeIdleTime>(*parts.idleTime))
    , workspace(as<FakeWorkspace>(*parts.workspace))
    , systemEvents(as<FakeSystemEvents>(*parts.systemEvents))
    , screens(as<FakeScreens>(*parts.screens))
    , loginItem(as<FakeLoginItem>(*parts.loginItem))
    , bootTime(as<FakeBootTime>(*parts.bootTime))
    , systemSound(as<FakeSystemSound>(*parts.systemSound))
    , m_services(std::move(parts))
{
}

} // namespace platform
