#include "ViewKit/SymbolTable.h"

#include <QDebug>
#include <QLoggingCategory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

namespace viewkit {

namespace {

Q_LOGGING_CATEGORY(symbolLog, "viewkit.symbols")

const std::unordered_map<QString, QString>& table()
{
    static const std::unordered_map<QString, QString> entries = {
        {"accessibility", "accessibility"},
        {"app.badge", "apps"},
        {"alarm", "alarm"},
        {"apple.logo", "computer"},
        {"arrow.clockwise", "refresh"},
        {"arrow.counterclockwise", "replay"},
        {"arrow.down.circle", "arrow_circle_down"},
        {"arrow.down.circle.fill", "arrow_circle_down"},
        {"arrow.down.doc", "file_download"},
        {"arrow.down.to.line", "vertical_align_bottom"},
        {"arrow.right", "arrow_forward"},
        {"arrow.up.forward.app", "open_in_new"},
        {"arrow.uturn.backward", "undo"},
        {"arrow.uturn.forward", "redo"},
        {"backward.fill", "fast_rewind"},
        {"bell", "notifications_none"},
        {"bell.badge", "notifications_active"},
        {"bell.badge.fill", "notifications_active"},
        {"bell.slash", "notifications_off"},
        {"bolt", "bolt"},
        {"bolt.fill", "bolt"},
        {"brain", "psychology"},
        {"bubble.left.and.bubble.right", "forum"},
        {"calendar", "calendar_today"},
        {"calendar.badge.clock", "event"},
        {"camera.viewfinder", "screenshot"},
        {"character.book.closed", "menu_book"},
        {"character.bubble", "translate"},
        {"checklist", "playlist_add_check"},
        {"checkmark", "check"},
        {"checkmark.circle", "check_circle_outline"},
        {"checkmark.circle.fill", "check_circle"},
        {"checkmark.seal", "verified"},
        {"checkmark.shield", "verified_user"},
        {"chevron.down", "expand_more"},
        {"chevron.left", "chevron_left"},
        {"chevron.right", "chevron_right"},
        {"chevron.up", "expand_less"},
        {"circle", "radio_button_unchecked"},
        {"circle.grid.3x3.fill", "apps"},
        {"circle.lefthalf.filled", "contrast"},
        {"clock", "schedule"},
        {"clock.arrow.2.circlepath", "update"},
        {"clock.arrow.circlepath", "history"},
        {"cloud.sun", "wb_cloudy"},
        {"command", "keyboard_command_key"},
        {"cpu", "developer_board"},
        {"cup.and.saucer", "local_cafe"},
        {"cup.and.saucer.fill", "local_cafe"},
        {"curlybraces", "code"},
        {"cursorarrow.motionlines", "mouse"},
        {"doc", "description"},
        {"doc.on.clipboard", "content_paste"},
        {"doc.on.doc", "content_copy"},
        {"doc.text", "article"},
        {"doc.text.fill", "article"},
        {"dot.radiowaves.left.and.right", "sensors"},
        {"ear", "hearing"},
        {"ellipsis", "more_horiz"},
        {"envelope", "mail_outline"},
        {"envelope.fill", "mail"},
        {"exclamationmark.triangle", "warning_amber"},
        {"exclamationmark.triangle.fill", "warning"},
        {"eye.slash", "visibility_off"},
        {"face.smiling", "sentiment_satisfied"},
        {"figure.walk", "directions_walk"},
        {"film", "movie"},
        {"flame.fill", "local_fire_department"},
        {"folder", "folder"},
        {"forward", "fast_forward"},
        {"forward.fill", "fast_forward"},
        {"gear", "settings"},
        {"gearshape", "settings"},
        {"gearshape.2", "settings_applications"},
        {"gearshape.fill", "settings"},
        {"globe", "language"},
        {"hand.raised", "pan_tool"},
        {"hand.wave", "waving_hand"},
        {"hands.clap", "celebration"},
        {"hands.clap.fill", "celebration"},
        {"heart.text.square", "favorite"},
        {"hourglass", "hourglass_empty"},
        {"image", "image"},
        {"info.circle", "info"},
        {"internaldrive", "storage"},
        {"iphone", "smartphone"},
        {"key", "vpn_key"},
        {"keyboard", "keyboard"},
        {"laptopcomputer", "laptop"},
        {"link", "link"},
        {"list.bullet.rectangle", "list_alt"},
        {"list.number", "format_list_numbered"},
        {"lock", "lock"},
        {"lock.shield", "security"},
        {"macwindow", "web_asset"},
        {"magnifyingglass", "search"},
        {"memorychip", "memory"},
        {"menubar.rectangle", "web_asset"},
        {"message", "chat_bubble_outline"},
        {"message.fill", "chat"},
        {"mic", "mic"},
        {"mic.slash", "mic_off"},
        {"minus.circle", "remove_circle_outline"},
        {"moon", "bedtime"},
        {"moon.stars", "nights_stay"},
        {"moon.zzz", "bedtime"},
        {"music.note", "music_note"},
        {"number", "tag"},
        {"paintpalette", "palette"},
        {"pause.circle", "pause_circle_outline"},
        {"pause.fill", "pause"},
        {"pencil", "edit"},
        {"person", "person"},
        {"person.2.wave.2", "groups"},
        {"person.crop.circle", "account_circle"},
        {"photo", "photo"},
        {"pin", "push_pin"},
        {"pin.fill", "push_pin"},
        {"play.circle.fill", "play_circle_filled"},
        {"play.fill", "play_arrow"},
        {"play.rectangle", "ondemand_video"},
        {"playpause.fill", "play_arrow"},
        {"plus", "add"},
        {"power", "power_settings_new"},
        {"puzzlepiece.extension", "extension"},
        {"questionmark.app", "help_center"},
        {"questionmark.circle", "help_outline"},
        {"record.circle", "radio_button_checked"},
        {"rectangle.stack", "layers"},
        {"rectangle.topthird.inset.filled", "web"},
        {"safari", "explore"},
        {"server.rack", "dns"},
        {"slider.horizontal.3", "tune"},
        {"sparkles", "auto_awesome"},
        {"speaker.slash.fill", "volume_off"},
        {"speaker.wave.1.fill", "volume_mute"},
        {"speaker.wave.2", "volume_down"},
        {"speaker.wave.2.fill", "volume_down"},
        {"speaker.wave.3.fill", "volume_up"},
        {"square.and.arrow.down", "file_download"},
        {"square.and.arrow.up", "ios_share"},
        {"square.grid.2x2", "grid_view"},
        {"square.grid.3x3.fill", "grid_on"},
        {"stop.circle.fill", "stop_circle"},
        {"stop.fill", "stop"},
        {"sun.max", "light_mode"},
        {"sun.max.fill", "light_mode"},
        {"sun.min.fill", "brightness_low"},
        {"tablecells", "grid_on"},
        {"text.alignleft", "format_align_left"},
        {"text.badge.plus", "post_add"},
        {"text.bubble", "chat_bubble_outline"},
        {"text.cursor", "text_fields"},
        {"text.viewfinder", "document_scanner"},
        {"textformat", "text_format"},
        {"textformat.size.larger", "text_increase"},
        {"textformat.size.smaller", "text_decrease"},
        {"timer", "timer"},
        {"trash", "delete"},
        {"tray.and.arrow.down.fill", "move_to_inbox"},
        {"tray.full", "inbox"},
        {"waveform", "graphic_eq"},
        {"waveform.badge.mic", "keyboard_voice"},
        {"waveform.badge.plus", "library_add"},
        {"wifi.slash", "wifi_off"},
        {"xmark", "close"},
        {"xmark.circle", "highlight_off"},
        {"xmark.circle.fill", "cancel"},
        {"xmark.octagon", "report"},
    };
    return entries;
}

} // namespace

std::optional<QString> SymbolTable::ligature(const QString& name)
{
    const auto it = table().find(name);
    return it == table().end() ? std::nullopt : std::optional<QString>(it->second);
}

std::vector<QString> SymbolTable::names()
{
    std::vector<QString> names;
    for (const auto& [name, ligature] : table()) {
        names.push_back(name);
    }
    return names;
}

void SymbolTable::reportUnknown(const QString& name)
{
    static std::mutex mutex;
    static std::set<QString> reported;
    const std::lock_guard lock(mutex);
    if (reported.insert(name).second) {
        qCWarning(symbolLog) << "unknown symbol name" << name << "- drawing the fallback glyph";
    }
}

} // namespace viewkit
