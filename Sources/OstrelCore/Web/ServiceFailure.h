#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace ostrel {

// A remote service's failure told to the user: `message` is a whole sentence shown as is.
class ServiceFailure : public std::exception {
public:
    explicit ServiceFailure(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    {
    }

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    bool operator==(const ServiceFailure& other) const { return m_message == other.m_message; }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace ostrel
