#pragma once

#include "ViewKit/View.h"

#include <QString>

namespace ostrel {

class AppModel;

// The last page of the main window: who the application is, what it keeps and where, and quit.
struct AboutPage {
    AppModel* model;

    viewkit::View body() const;

    // "Kept in" the data folder, written from `home` as "~" when it lies there.
    static QString dataFolderText(const QString& dataFolder, const QString& home);
};

} // namespace ostrel
