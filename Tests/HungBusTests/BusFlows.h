#pragma once

#include <QString>

#include <stdexcept>

// Tavrin's flows that ask desktop services over D-Bus and the accessibility bus, each run on a
// model of its own against real peers on a private session bus, the peers either answering or hung:
// a service that takes every call and never answers, or the peer's process stopped. A heartbeat on
// the event loop measures the longest time the loop waited meanwhile. Each flow is best run in a
// process of its own, as the address book's library keeps its bus connection for the process.
namespace busflows {

enum class Services { answering, hung };

// A peer that cannot run on this machine (its package missing, its server refusing to start).
struct Unavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Run {
    // The event loop's longest stall while the flow ran, in milliseconds.
    qint64 stallMs = 0;
    // What the user was shown in the end: a row's subtitle, a card's or an outcome's title, the
    // text typed; empty when nothing.
    QString shown;
};

// The Notch settings page is shown and four letters are typed into its Model field, the first before
// the meter runs; the Contacts row shows whether the address book answers.
Run contactsRow(Services services);
// The assistant settles after its start and loads the contact names it hands the recogniser.
Run contactHints(Services services);
// The permission list's refresh, once a second for three seconds: the accessibility bus and the
// sound server are asked.
Run permissionsRefresh(Services services);
// "Play" is said while a media player is on the bus.
Run mediaCommand(Services services);
// The notifications tab's "Try again" after the bus could not be reached; the hung bus is its
// daemon, stopped for a second and a half.
Run notificationsRetry(Services services);
// The assistant is made while the accessibility registry answers or is stopped.
Run accessibilityStart(Services services);
// The talk key is held and "thanks for the notes" said while another application's text field has
// the focus.
Run talkKey(Services services);
// "Add see you soon" to a message draft in the focused field of a browser's web chat.
Run draftChange(Services services);
// The correction watcher polls the field that took a dictation for four seconds.
Run correctionWatcher(Services services);

} // namespace busflows
