#pragma once

#include <QHash>
#include <QString>

namespace ostrel {

// View identities for list entries identified by a text that the list may hold more than once
// (other features write the same lists): the first occurrence keeps the text, later ones get
// their turn appended, so no two rows share an identity.
class OccurrenceIds {
public:
    QString next(const QString& id)
    {
        const int turn = m_seen[id]++;
        return turn == 0 ? id : id + QLatin1Char('\x1f') + QString::number(turn);
    }

private:
    QHash<QString, int> m_seen;
};

} // namespace ostrel
