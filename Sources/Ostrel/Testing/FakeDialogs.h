#pragma once

#include "Ostrel/App/Dialogs.h"

#include <QList>

namespace ostrel {

// Answers the dialogs as a test sets them up and keeps what was asked.
class FakeDialogs final : public Dialogs {
public:
    struct SaveQuestion {
        QString folder;
        QString suggestedName;
        QString filter;
        bool operator==(const SaveQuestion&) const = default;
    };
    struct Warning {
        QString message;
        QString details;
        bool operator==(const Warning&) const = default;
    };

    // The file the next save questions choose; none cancels them.
    std::optional<QString> saveAs;
    QList<SaveQuestion> saveQuestions;
    QList<Warning> warnings;

    std::optional<QString> askWhereToSave(
        const QString& folder, const QString& suggestedName, const QString& filter) override
    {
        saveQuestions.append({folder, suggestedName, filter});
        return saveAs;
    }

    void warn(const QString& message, const QString& details) override { warnings.append({message, details}); }
};

} // namespace ostrel
