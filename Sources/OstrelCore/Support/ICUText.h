#pragma once

#include <QLocale>
#include <QString>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace ostrel {

// The bridges between Qt's and ICU's texts and locales, for the formatters that use ICU.
struct ICUText {
    static QString toQString(const icu::UnicodeString& text)
    {
        return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
    }
    // Qt's "C" locale is ICU's POSIX English.
    static icu::Locale locale(const QLocale& locale)
    {
        return icu::Locale(locale.language() == QLocale::C ? "en_US_POSIX" : locale.name().toUtf8().constData());
    }
};

} // namespace ostrel
