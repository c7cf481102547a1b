#pragma once

#include "ViewKit/Binding.h"
#include "ViewKit/View.h"

#include <QString>

namespace ostrel {

class AppModel;
struct AppSettings;
enum class TalkKey;

// The "Notch" settings page: opening, updates and the evening recap, the mascot, talking and
// dictation, the AI service, action targets and the tray item. Every control writes settings
// fields and nothing else; the features that read them follow.
struct NotchSettingsPage {
    // How the mascot is present; a view of `mascotEnabled` and `mascotStays`.
    enum class BexoMode { allDay, news, off };

    AppModel* model;

    viewkit::View body() const;

    static BexoMode bexoMode(const AppSettings& settings);
    // The mascot picker's binding: choosing a mode writes both fields in one stored record.
    viewkit::Binding<BexoMode> bexoMode() const;
    // The subtitle of the "Hold to talk" row.
    static QString talkDetail(TalkKey key);
    // The subtitle of the "Speech engine" row: it never claims that audio stays on this computer
    // while speech goes to the online service, nor when the engine lacks what `missing` names.
    static QString speechEngineDetail(const AppSettings& settings, const std::optional<QString>& missing);

private:
    // One card of rows with the page's dividers between them.
    static viewkit::View card(const viewkit::ViewList& rows);
    // The cards of the page's sections, in its order.
    viewkit::View openingSection() const;
    viewkit::View updatesSection() const;
    viewkit::View bexoSection() const;
    viewkit::View talkSection() const;
    viewkit::View dictationSection() const;
    viewkit::View aiSection() const;
    viewkit::View actionsSection() const;
    viewkit::View traySection() const;
};

} // namespace ostrel
