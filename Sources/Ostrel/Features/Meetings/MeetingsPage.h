#pragma once

#include "ViewKit/View.h"

#include <QStringList>

namespace ostrel {

class AppModel;

// The main window's page for meeting notes: what the recorder does with its start and stop
// button, a warning while only the microphone is heard, how it works, its two settings and the
// notes files written so far, with buttons to open or show each.
struct MeetingsPage {
    AppModel* model;

    viewkit::View body() const;

    // The notes files of `folder` (".md", exactly), newest name first; empty when it can't be read.
    static QStringList notesFiles(const QString& folder);
    // At most this many notes are listed; the notes folder holds the rest.
    static constexpr int listedNotes = 30;
};

} // namespace ostrel
