#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <utility>

namespace ostrel {

// Links whose query values come from speech, an address book or a language model: only the
// unreserved characters stay as they are, so "&", "+", "=" or "#" in a value can never start
// another item or end the query ("rock & roll" stays one value, "c++" stays "c++").
struct StrictQuery {
    using Items = QList<std::pair<QString, QString>>;

    // "name=value&…", names as given, values percent-encoded over their UTF-8 bytes.
    static QString encode(const Items& items);
    // `base` with its query replaced by the encoded items; unchanged when there are none.
    static QUrl apply(QUrl base, const Items& items);
};

} // namespace ostrel
