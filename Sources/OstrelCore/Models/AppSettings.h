#pragma once

#include "OstrelCore/Models/AIProvider.h"
#include "OstrelCore/Models/AppKind.h"
#include "OstrelCore/Models/ClipboardShortcut.h"
#include "OstrelCore/Models/EmailApp.h"
#include "OstrelCore/Models/HinglishOutput.h"
#include "OstrelCore/Models/Snippet.h"
#include "OstrelCore/Models/SpeechLanguage.h"
#include "OstrelCore/Models/TalkKey.h"
#include "OstrelCore/Models/ToneStyle.h"
#include "OstrelCore/Models/TourStep.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace ostrel {

// The user's settings: one value that every feature reads, changed only by copying it, changing
// the copy and saving the copy whole. Stored as one JSON object with every field under its name.
struct AppSettings {
    QString userName;
    bool welcomeCompleted = false;
    bool launchAtLoginApplied = false;
    bool openAtLogin = true;
    bool breakRemindersEnabled = true;
    qint64 breakAfterMinutes = 90;
    qint64 awayMinutes = 5;
    qint64 nudgeRepeatMinutes = 30;
    qint64 snoozeMinutes = 20;
    bool openOnHover = true;
    bool menuBarItemEnabled = true;
    bool menuBarShowsWorkTime = true;
    bool showPeeks = true;
    bool liveNotch = true;
    bool musicInNotch = true;
    bool levelsInNotch = true;
    bool dailyRecapEnabled = true;
    qint64 dailyRecapMinute = 18 * 60;
    QList<TourStep> tourCompleted;
    bool tourDismissed = false;
    // A chord the desktop hands to Tavrin alone: X11 cannot take the second of two Ctrl+V presses
    // from the application in front, which would paste twice. A stored double press stays.
    ClipboardShortcut clipboardShortcut = ClipboardShortcut::optionCommandV;
    bool autoPaste = false;
    bool screenshotShelfEnabled = true;
    bool copyScreenshots = true;
    bool mascotEnabled = true;
    qint64 mascotMinutes = 25;
    bool moodCheckIns = true;
    bool mascotStays = true;
    // X11 never passes the fn key on, so out of the box the talk key is one it does; a stored fn
    // stays the user's choice.
    TalkKey talkKey = TalkKey::rightOption;
    double talkHoldSeconds = 1.0;
    bool onlineAnswers = false;
    AIProvider aiProvider = AIProvider::none;
    QString aiModel;
    QString aiBaseURL;
    QStringList dictionaryWords;
    // AppKind text → ToneStyle text; read through tone().
    QMap<QString, QString> toneByApp;
    QList<Snippet> snippets;
    bool meetingSuggestions = true;
    bool keepMeetingAudio = false;
    bool notificationIconLookups = false;
    bool notificationIconPromptSeen = false;
    SpeechLanguage speechLanguage = SpeechLanguage::english;
    HinglishOutput hinglishOutput = HinglishOutput::roman;
    bool learnFromCorrections = true;
    // Heard text → meant text.
    QMap<QString, QString> learnedFixes;
    QMap<QString, qint64> fixCounts;
    EmailApp emailApp = EmailApp::mail;
    qint64 shelfLimit = 40;
    bool clipboardHistoryEnabled = true;
    qint64 clipboardLimit = 50;
    bool recordingSyncClap = true;
    bool saveVoiceNotesToMovies = true;
    bool notificationHistoryEnabled = true;
    QStringList notificationExcludedApps;
    qint64 historyDays = 30;

    // A century of history keeps everything a user has; larger counts (or "forever" written as
    // 1e12) would overflow the date arithmetic of the prune.
    static constexpr qint64 longestHistoryDays = 36525;
    // The history kept, in [0, longestHistoryDays].
    qint64 keptHistoryDays() const;
    // The away threshold in minutes, at least one: a threshold of no time would end every session
    // at the first tick and so stop tracking altogether.
    qint64 awayThresholdMinutes() const;

    // One shared record of every default, equal to AppSettings{}.
    static const AppSettings& defaults();

    // The stored document: a compact JSON object holding every field.
    QByteArray encode() const;
    // Reads a stored document field by field: a field that is missing or does not read as its type
    // keeps its default while every other field keeps its stored value; unknown keys are ignored.
    // Anything that is not a JSON object gives the defaults. Never fails.
    static AppSettings decode(const QByteArray& data);

    // The first word of the name, for greetings; empty when there is none.
    QString firstName() const;
    // The tone set for a kind of application, else the kind's usual tone.
    ToneStyle tone(AppKind kind) const;

    bool operator==(const AppSettings&) const = default;
};

size_t qHash(const AppSettings& settings, size_t seed = 0);

} // namespace ostrel
