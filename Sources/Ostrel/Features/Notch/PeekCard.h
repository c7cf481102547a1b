#pragma once

#include "Ostrel/App/Peek.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;
class NotchController;

// The card of a peek the user can act on without opening the panel: a picture, a title and a
// subtitle, and one to three buttons. Nothing for the kinds that carry no card.
struct PeekCard {
    Peek peek;
    AppModel& model;
    NotchController& controller;

    // What the shelf card says of a new item: the title, then the subtitle.
    static std::pair<QString, QString> shelfText(ShelfKind kind, bool copyScreenshots);
    // The storage card's second line: what is free and, when known, the biggest folder.
    static QString storageText(const Peek::StorageChecked& checked);

    viewkit::View body() const;

private:
    viewkit::View shelf(const ShelfItem& item) const;
    viewkit::View timer(const QString& label) const;
    viewkit::View storage(const Peek::StorageChecked& checked) const;
    viewkit::View memory(const AppMemory& app) const;
    viewkit::View meeting(const QString& app) const;
    viewkit::View notes(const QUrl& notes) const;
    viewkit::View recap() const;
};

} // namespace ostrel
