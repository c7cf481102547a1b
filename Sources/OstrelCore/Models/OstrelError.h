#pragma once

#include <QString>

#include <exception>
#include <string>

namespace ostrel {

// The core library's error with a message for the user.
class OstrelError : public std::exception {
public:
    enum class Kind { NotFound, Invalid };

    // Something named `name` does not exist.
    static OstrelError notFound(const QString& name) { return OstrelError(Kind::NotFound, name); }
    // An operation cannot be done; `message` is shown as is.
    static OstrelError invalid(const QString& message) { return OstrelError(Kind::Invalid, message); }

    Kind kind() const { return m_kind; }
    const QString& text() const { return m_text; }
    QString errorDescription() const;
    const char* what() const noexcept override { return m_what.c_str(); }

    friend bool operator==(const OstrelError& a, const OstrelError& b)
    {
        return a.m_kind == b.m_kind && a.m_text == b.m_text;
    }

private:
    OstrelError(Kind kind, QString text);

    Kind m_kind;
    QString m_text;
    std::string m_what;
};

} // namespace ostrel
