#pragma once

#include <QString>

namespace ostrel {

// A new random UUID in the stored identifier form: 36 characters, upper-case, with hyphens.
QString newUUIDText();

} // namespace ostrel
