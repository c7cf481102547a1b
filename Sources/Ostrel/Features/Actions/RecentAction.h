#pragma once

#include "OstrelCore/Models/EmailApp.h"
#include "OstrelCore/Voice/VoiceCommand.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace ostrel {

// The last thing the action runner did that a follow-up ("close it", "cancel that") refers to.
struct RecentAction {
    // An application that was launched.
    struct App {
        QString bundleID;
        QString name;
        bool operator==(const App&) const = default;
    };
    // A web page that was opened; a browser tab is recognised by the label in its title.
    struct Page {
        QString label;
        bool operator==(const Page&) const = default;
    };
    // A message prepared but not sent.
    struct Message {
        MessageApp app = MessageApp::whatsapp;
        std::optional<QString> bundleID; // none when the draft went to a web page
        QString text;
        std::optional<QString> to;
        bool operator==(const Message&) const = default;
    };
    struct Email {
        EmailApp client = EmailApp::mail;
        std::optional<QString> to;
        std::optional<QString> address;
        QString subject;
        QString body;
        QStringList needles;
        bool operator==(const Email&) const = default;
    };

    std::variant<App, Page, Message, Email> what;

    template <typename Case>
    const Case* as() const
    {
        return std::get_if<Case>(&what);
    }
    bool isDraft() const { return as<Message>() || as<Email>(); }
    bool operator==(const RecentAction&) const = default;
};

} // namespace ostrel
