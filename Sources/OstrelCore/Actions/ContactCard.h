#pragma once

#include <QString>
#include <QStringList>

namespace ostrel {

// One address-book entry with the fields the voice actions read, in the book's own order.
struct ContactCard {
    QString givenName;
    QString familyName;
    QString nickname;
    QString organization;
    QStringList phones; // as typed, spaces and punctuation included
    QStringList emails;

    bool operator==(const ContactCard&) const = default;
};

} // namespace ostrel
