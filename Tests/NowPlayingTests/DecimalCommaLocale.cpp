#include "DecimalCommaLocale.h"

#include <QLocale>
#include <QProcess>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

DecimalCommaLocale::DecimalCommaLocale()
{
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
        {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
            m_folder.filePath(QString::fromLatin1(name))});
    localedef.waitForFinished(60000);
    // localedef exits 1 for warnings it still writes the locale through; whether it works is checked in apply().
}

void DecimalCommaLocale::apply() const
{
    qputenv("LOCPATH", m_folder.path().toLocal8Bit());
    ASSERT_NE(std::setlocale(LC_ALL, name), nullptr) << "the German locale could not be built with localedef";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void DecimalCommaLocale::restore()
{
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    qunsetenv("LOCPATH");
}
