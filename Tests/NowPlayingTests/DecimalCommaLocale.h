#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A German locale (decimal comma) for tests that must show number handling ignores the locale.
// The machine need not have it generated: it is compiled from the installed locale sources into
// a private folder that LOCPATH points at.
class DecimalCommaLocale {
public:
    static constexpr const char* name = "de_DE.UTF-8";

    DecimalCommaLocale();
    // The folder to hand child processes as LOCPATH, with LC_ALL set to `name`.
    QString folder() const { return m_folder.path(); }
    // Switches this process's C and Qt locales to German, or back to the C locale.
    void apply() const;
    static void restore();

private:
    QTemporaryDir m_folder;
};

// A test suite that runs under the German locale, in this process's C library and in Qt.
class DecimalCommaLocaleTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_locale = std::make_unique<DecimalCommaLocale>();
        s_locale->apply();
    }
    static void TearDownTestSuite()
    {
        DecimalCommaLocale::restore();
        s_locale.reset();
    }
    static const DecimalCommaLocale& locale() { return *s_locale; }

private:
    static inline std::unique_ptr<DecimalCommaLocale> s_locale;
};
