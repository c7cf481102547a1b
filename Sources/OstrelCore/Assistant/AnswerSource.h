#pragma once

#include <QString>

namespace ostrel {

// The sources an answer card marks with their own symbol: the offline answers and the on-device
// model. Any other source is the name of a cloud model.
struct AnswerSource {
    static inline const QString thisComputer = QStringLiteral("On this computer");
    static inline const QString onDeviceModel = QStringLiteral("On-device model");
};

} // namespace ostrel
