#pragma once

#include <QString>
#include <QUrl>

#include <variant>

namespace ostrel {

// How far the report export has come: nothing asked, writing, written to a file, or failed with
// the message shown.
struct ExportState {
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Working {
        bool operator==(const Working&) const = default;
    };
    struct Done {
        QUrl file;
        bool operator==(const Done&) const = default;
    };
    struct Failed {
        QString message;
        bool operator==(const Failed&) const = default;
    };

    std::variant<Idle, Working, Done, Failed> value;

    bool operator==(const ExportState&) const = default;
};

} // namespace ostrel
