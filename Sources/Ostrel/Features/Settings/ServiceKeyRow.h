#pragma once

#include "ViewKit/View.h"

#include <QString>

#include <functional>
#include <optional>

namespace ostrel {

class AppModel;

// A setting row that takes, keeps and removes one service key in the keyring. A saved key is
// never read back into the row: it only says that a key is kept and offers to remove it. A key
// the keyring did not take is not called saved; the row shows why instead, never the key itself.
struct ServiceKeyRow {
    AppModel* model;
    // The secret store's key the row edits.
    QString key;
    QString title;
    // What the row says while no key is kept.
    QString unsavedSubtitle;

    viewkit::View body() const;

    // What happened to the row's key: whether one is kept, and the keyring's complaint if any.
    struct Outcome {
        bool saved = false;
        std::optional<QString> problem;
        bool operator==(const Outcome&) const = default;
    };
    // Keeps `draft` trimmed of white space and line breaks under `key`, or removes the key when
    // nothing is left of it (or none is given); `done` hears the outcome once the keyring answered.
    static void store(AppModel& model, const QString& key, const std::optional<QString>& draft,
        std::function<void(const Outcome&)> done);
    // Whether a non-empty key is kept under `key`.
    static Outcome read(AppModel& model, const QString& key);
};

} // namespace ostrel
