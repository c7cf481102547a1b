#include "OstrelCore/Voice/VoiceCommand.h"

namespace ostrel {

bool VoiceCommand::InBrowser::operator==(const InBrowser& other) const
{
    if (browser != other.browser)
        return false;
    if (!command || !other.command)
        return command == other.command;
    return *command == *other.command;
}

VoiceCommand VoiceCommand::inBrowser(QString browser, VoiceCommand command)
{
    return InBrowser {std::move(browser), std::make_shared<const VoiceCommand>(std::move(command))};
}

} // namespace ostrel
