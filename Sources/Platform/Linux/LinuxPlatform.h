#pragma once

#include "Platform/PlatformServices.h"

#include <QDBusConnection>

#include <memory>

namespace platform {

class AudioEncoder;
class Contacts;

// The real desktop services of a Linux X11 session: the user's buses, display and folders.
std::unique_ptr<PlatformServices> makeLinuxPlatform();

// The address book and the AAC encoder, each from its module, loaded on first use.
std::unique_ptr<Contacts> makeLinuxContacts();
std::unique_ptr<AudioEncoder> makeLinuxAudioEncoder();

// The MPRIS players of `bus`: their watcher, made now, and the control that sends them commands.
void addMprisPlayers(PlatformServices::Parts& parts, const QDBusConnection& bus);

} // namespace platform
