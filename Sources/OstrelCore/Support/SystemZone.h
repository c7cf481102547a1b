#pragma once

class QTimeZone;

namespace ostrel {

// The system's time zone, resolved once and again only when the settings it comes from change
// (the TZ variable, /etc/localtime and /etc/timezone), so that asking on every tick costs a few
// file-status calls rather than a reading of the zone's rules. Safe from any thread.
namespace SystemZone {

QTimeZone current();

} // namespace SystemZone

} // namespace ostrel
