#pragma once

#include <QString>
#include <QStringList>

namespace ostrel {

// The person a spoken name settled on, as the message and email actions address them.
struct ContactPerson {
    QString name; // to show: given and family names, else the nickname, else the organisation
    QString givenName; // to write to; `name` when the card has no given name
    QStringList phones;
    QStringList emails;

    bool operator==(const ContactPerson&) const = default;
};

} // namespace ostrel
