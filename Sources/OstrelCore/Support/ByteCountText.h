#pragma once

#include <QLocale>
#include <QString>

namespace ostrel {

// Sizes the way file managers write them: decimal units (1 KB = 1,000 bytes), whole kilobytes,
// one decimal for megabytes and two from gigabytes on, trailing zeros dropped ("2 KB", "1.2 MB",
// "999 bytes", "Zero KB"), numbers in the locale's digits and decimal separator.
struct ByteCountText {
    static QString file(qint64 bytes, const QLocale& locale);
    // The same for memory, in binary units (1 KB = 1,024 bytes) as memory is counted.
    static QString memory(qint64 bytes, const QLocale& locale);

private:
    static QString write(qint64 bytes, double base, const QLocale& locale);
};

} // namespace ostrel
