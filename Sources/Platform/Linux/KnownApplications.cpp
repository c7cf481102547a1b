#include "Platform/Linux/KnownApplications.h"

#include <QHash>

namespace platform {

namespace {

const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> known = [] {
        const std::initializer_list<std::pair<const char*, const char*>> rows = {
            // Browsers
            {"google-chrome", "com.google.Chrome"},
            {"com.google.chrome", "com.google.Chrome"},
            {"google-chrome-beta", "com.google.Chrome.beta"},
            {"chromium", "org.chromium.Chromium"},
            {"chromium-browser", "org.chromium.Chromium"},
            {"org.chromium.chromium", "org.chromium.Chromium"},
            {"firefox", "org.mozilla.firefox"},
            {"firefox-esr", "org.mozilla.firefox"},
            {"brave-browser", "com.brave.Browser"},
            {"com.brave.browser", "com.brave.Browser"},
            {"microsoft-edge", "com.microsoft.edgemac"},
            {"com.microsoft.edge", "com.microsoft.edgemac"},
            {"vivaldi-stable", "com.vivaldi.Vivaldi"},
            {"opera", "com.operasoftware.Opera"},
            // Meetings and messengers
            {"zoom", "us.zoom.xos"},
            {"us.zoom.zoom", "us.zoom.xos"},
            {"slack", "com.tinyspeck.slackmacgap"},
            {"com.slack.slack", "com.tinyspeck.slackmacgap"},
            {"teams", "com.microsoft.teams2"},
            {"teams-for-linux", "com.microsoft.teams2"},
            {"com.github.iwalton3.teams-for-linux", "com.microsoft.teams2"},
            {"skypeforlinux", "com.skype.skype"},
            {"com.skype.client", "com.skype.skype"},
            {"webex", "com.cisco.webexmeetingsapp"},
            {"discord", "com.hnc.Discord"},
            {"com.discordapp.discord", "com.hnc.Discord"},
            {"telegram-desktop", "org.telegram.desktop"},
            {"signal-desktop", "org.whispersystems.signal-desktop"},
            {"org.signal.signal", "org.whispersystems.signal-desktop"},
            {"whatsapp-for-linux", "net.whatsapp.WhatsApp"},
            {"com.github.eneshecan.whatsappforlinux", "net.whatsapp.WhatsApp"},
            // Players
            {"spotify", "com.spotify.client"},
            {"com.spotify.client", "com.spotify.client"},
            // Mail clients, as the desktop's own mail application
            {"thunderbird", "com.apple.mail"},
            {"org.mozilla.thunderbird", "com.apple.mail"},
            {"net.thunderbird.thunderbird", "com.apple.mail"},
            {"org.gnome.evolution", "com.apple.mail"},
            {"evolution", "com.apple.mail"},
            {"org.gnome.geary", "com.apple.mail"},
            {"geary", "com.apple.mail"},
            {"org.kde.kmail2", "com.apple.mail"},
            {"claws-mail", "com.apple.mail"},
            {"mailspring", "com.apple.mail"},
            {"com.getmailspring.mailspring", "com.apple.mail"},
            // Word processors
            {"libreoffice-writer", "com.microsoft.Word"},
            {"org.libreoffice.libreoffice.writer", "com.microsoft.Word"},
            {"abiword", "com.microsoft.Word"},
            // Plain-text editors, as the desktop's own text editor
            {"org.gnome.texteditor", "com.apple.TextEdit"},
            {"gnome-text-editor", "com.apple.TextEdit"},
            {"org.gnome.gedit", "com.apple.TextEdit"},
            {"gedit", "com.apple.TextEdit"},
            {"org.kde.kate", "com.apple.TextEdit"},
            {"org.kde.kwrite", "com.apple.TextEdit"},
            {"org.xfce.mousepad", "com.apple.TextEdit"},
            {"mousepad", "com.apple.TextEdit"},
            {"pluma", "com.apple.TextEdit"},
            {"xed", "com.apple.TextEdit"},
            // Notes
            {"obsidian", "md.obsidian"},
            {"md.obsidian.obsidian", "md.obsidian"},
            {"notion-app", "notion.id"},
            {"org.gnome.notes", "com.apple.Notes"},
            {"bijiben", "com.apple.Notes"},
            {"joplin", "com.apple.Notes"},
            {"net.cozic.joplin_desktop", "com.apple.Notes"},
            // File managers: never asked to quit, like the desktop's own file browser.
            {"org.gnome.nautilus", "com.apple.finder"},
            {"nautilus", "com.apple.finder"},
            {"thunar", "com.apple.finder"},
            {"pcmanfm", "com.apple.finder"},
            {"org.kde.dolphin", "com.apple.finder"},
            {"nemo", "com.apple.finder"},
            {"caja", "com.apple.finder"},
        };
        QHash<QString, QString> map;
        for (const auto& [linuxId, identifier] : rows)
            map.insert(QString::fromLatin1(linuxId), QString::fromLatin1(identifier));
        return map;
    }();
    return known;
}

} // namespace

QString KnownApplications::identifier(const QString& linuxId)
{
    return table().value(linuxId.toLower(), linuxId);
}

} // namespace platform
