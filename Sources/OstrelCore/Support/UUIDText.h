#pragma once

#include <QString>
#include <QStringView>

namespace ostrel {

// A new random UUID in the stored identifier form: 36 characters, upper-case, with hyphens.
QString newUUIDText();
// Exactly that form: how the stores name the files and folders they own.
bool isUUIDText(QStringView text);

} // namespace ostrel
