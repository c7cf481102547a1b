#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Mascot/MascotController.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "OstrelCore/Mascot/MascotRules.h"
#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/StorageLog.h"
#include "Platform/PanelWindow.h"

namespace ostrel {

namespace {

struct Mood {
    const char* emote;
    const char* id;
    MascotExpression face;
    const char* reply;
};

const Mood moods[] = {
    {"😄", "great", MascotExpression::starEyes, "Love that! Let's keep the streak going."},
    {"🙂", "good", MascotExpression::happy, "Nice. Steady wins the day."},
    {"😐", "okay", MascotExpression::content, "An okay day is still a day. A short walk might help."},
    {"😕", "low", MascotExpression::sad, "Hang in there. Want a 5-minute breather?"},
    {"😫", "drained", MascotExpression::sad, "That's a lot. Step away for a bit, I'll keep watch."},
};

} // namespace

void MascotController::considerCheckIn()
{
    restIfStaying();
    const bool shown = m_state.shown.untracked();
    const bool busy = shown
        && (m_state.size.untracked() != MascotSize::tiny || m_state.bubble.untracked() || m_state.waving.untracked());
    const AppSettings& settings = m_model.settings.untracked();
    const NotchMode& mode = m_notch.state().mode.untracked();
    const MascotRules::CheckInInputs inputs {
        .canShow = canShow(),
        .notchOpen = mode.is(NotchMode::Case::open),
        .notchClosed = mode.is(NotchMode::Case::closed),
        .sessionRunning = m_model.tracker.untracked().current().has_value(),
        .busy = busy,
        .stays = settings.mascotStays,
        .sinceLastWave = since(m_lastWave),
        .moodCheckIns = settings.moodCheckIns,
        .mascotMinutes = int(settings.mascotMinutes),
        .sinceLastCheckIn = since(m_lastCheckIn),
    };
    const MascotRules::CheckInStep step = MascotRules::considerCheckIn(inputs, [this] { return moodSlotDue(); });
    if (std::holds_alternative<MascotRules::SayHi>(step)) {
        sayHi();
    } else if (const auto* mood = std::get_if<MascotRules::AskMood>(&step)) {
        askMood(mood->slot);
    } else if (std::holds_alternative<MascotRules::CheckIn>(step)) {
        m_lastCheckIn = now();
        // Six times in ten a line of the day with a thank-you chip, else a quiet look out.
        if (int(random() * 10) >= 4) {
            const DayStats& stats = m_model.dayStats.untracked();
            const QList<AppUsageRecord>& usage = m_model.usage.untracked();
            const Calendar calendar = m_model.clock().calendar();
            const LocalDay today = m_model.today.untracked();
            int copies = 0;
            for (const ClipboardItem& item : m_model.clipboardItems.untracked())
                copies += LocalDay(item.createdAt, calendar) == today;
            const QList<MascotRules::Line> lines
                = MascotRules::checkInLines({double(stats.totalActiveSeconds), double(stats.longestStretchSeconds),
                    usage.isEmpty() ? std::nullopt : std::optional(usage.first().name), copies});
            const MascotRules::Line line
                = lines.at(std::min<qsizetype>(qsizetype(random() * lines.size()), lines.size() - 1));
            peek(line.face, std::nullopt,
                MascotBubble {
                    line.text, std::nullopt, {{QStringLiteral("Thanks, Bexo!"), false, QStringLiteral("ok")}}},
                {{QStringLiteral("ok"), [this] { restOrHide(); }}}, 9);
        } else {
            peek(MascotExpression::neutral, std::nullopt, std::nullopt, {}, 4);
        }
    } else if (std::holds_alternative<MascotRules::Fidget>(step)) {
        considerFidget();
    }
}

void MascotController::sayHi()
{
    if (!canShow())
        return;
    m_lastWave = now();
    const AppSettings& settings = m_model.settings.untracked();
    wave(MascotExpression::waving, MascotSize::normal, QStringLiteral("👋"),
        MascotBubble {MascotRules::helloTitle(settings.firstName()),
            MascotRules::hourLine(double(m_model.dayStats.untracked().totalActiveSeconds)), {}},
        5);
}

void MascotController::introduceOnce()
{
    if (!m_model.settings.untracked().mascotEnabled)
        return;
    SettingsStore& store = m_model.settingsStore();
    const QString key = QStringLiteral("bexo_introduced");
    if (readLoggingFailure(
            "Reading the mascot's introduction", std::optional<QString>(), [&] { return store.string(key); }))
        return;
    // Written before anything shows, so an introduction that cannot show is not offered again.
    runLoggingFailure("Saving the mascot's introduction", [&] { store.set(QStringLiteral("1"), key); });
    const MascotBubble bubble {MascotRules::introductionTitle(m_model.settings.untracked().firstName()),
        QStringLiteral("I live in your notch. I'll peek out now and then, and cheer you on."),
        {{QStringLiteral("Hi Bexo! 👋"), true, QStringLiteral("hi")}}};
    peek(MascotExpression::waving, QStringLiteral("👋"), bubble,
        {{QStringLiteral("hi"),
            [this] {
                m_state.expression = MascotExpression::blush;
                m_state.bubble = std::nullopt;
                m_chipActions.clear();
                layout();
                m_bubblePanel->orderOut();
                after(1.4, [](MascotController& self) { self.restOrHide(); });
            }}},
        14);
}

std::optional<QString> MascotController::moodSlotDue()
{
    const std::optional<QString> slot
        = MascotRules::moodSlot(now().toTimeZone(m_model.clock().calendar().timeZone()).time().hour());
    if (!slot)
        return std::nullopt;
    const std::optional<WorkTracker::Session>& session = m_model.tracker.untracked().current();
    if (!session || session->activeSeconds <= 1200)
        return std::nullopt;
    SettingsStore& store = m_model.settingsStore();
    const QString key = QStringLiteral("mood_asked_") + m_model.today.untracked().key() + QLatin1Char('_') + *slot;
    if (readLoggingFailure(
            "Reading a mood question's slot", std::optional<QString>(), [&] { return store.string(key); }))
        return std::nullopt;
    runLoggingFailure("Saving a mood question's slot", [&] { store.set(QStringLiteral("1"), key); });
    return slot;
}

void MascotController::askMood(const QString& slot)
{
    MascotBubble bubble {slot == QLatin1String("am") ? QStringLiteral("Morning check: how are you feeling?")
                                                     : QStringLiteral("How's your afternoon going?"),
        QStringLiteral("Tap one. It stays on this computer."), {}};
    Actions actions;
    for (const Mood& mood : moods) {
        const QString id = QString::fromLatin1(mood.id);
        bubble.chips.append({QString::fromUtf8(mood.emote), false, id});
        actions[id] = [this, id] { answerMood(id); };
    }
    peek(MascotExpression::wink, std::nullopt, bubble, actions, 20);
}

void MascotController::answerMood(const QString& id)
{
    const auto mood
        = std::find_if(std::begin(moods), std::end(moods), [&id](const Mood& m) { return id == QLatin1String(m.id); });
    if (mood == std::end(moods))
        return;
    logMood(id);
    m_state.expression = mood->face;
    const bool wantsBreak = id == QLatin1String("low") || id == QLatin1String("drained");
    MascotBubble reply {
        QString::fromUtf8(mood->emote) + QStringLiteral("  ") + QString::fromUtf8(mood->reply), std::nullopt, {}};
    if (wantsBreak)
        reply.chips = {{QStringLiteral("Take a break"), true, QStringLiteral("break")},
            {QStringLiteral("Later"), false, QStringLiteral("later")}};
    m_state.bubble = reply;
    m_chipActions = {{QStringLiteral("break"),
                         [this] {
                             m_model.takingBreak();
                             restOrHide();
                         }},
        {QStringLiteral("later"), [this] { restOrHide(); }}};
    layout();
    showBubble(false);
    after(wantsBreak ? 10 : 4, [](MascotController& self) {
        if (self.m_state.shown.untracked())
            self.restOrHide();
    });
}

void MascotController::logMood(const QString& id)
{
    SettingsStore& store = m_model.settingsStore();
    const QString key = QStringLiteral("moods");
    std::optional<QString> stored;
    try {
        stored = store.string(key);
    } catch (const std::exception& error) {
        // A log that could not be read is left as it is rather than replaced by this answer alone.
        qCWarning(storageLog, "Reading the mood log failed: %s", error.what());
        return;
    }
    const QDateTime at = now();
    const MascotRules::MoodLog log = MascotRules::appendMood(stored, at, id);
    runLoggingFailure("Saving the mood log", [&] {
        if (log.unreadable)
            store.set(*log.unreadable,
                QStringLiteral("moods_unreadable_") + at.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss")));
        store.set(log.text, key);
    });
}

void MascotController::considerFidget()
{
    if (!resting() || !m_state.shown.untracked() || (m_fidget && now() < m_fidget->until)
        || m_state.expression.untracked() != MascotExpression::neutral)
        return;
    if (int(random() * 3) != 0)
        return;
    const std::optional<WorkTracker::Session>& session = m_model.tracker.untracked().current();
    if (session && session->activeSeconds > 600) {
        m_fidget = Fidget {MascotExpression::working, now().addSecs(30)};
    } else {
        static const MascotExpression faces[]
            = {MascotExpression::wink, MascotExpression::sparkle, MascotExpression::glasses};
        const MascotExpression face = faces[std::min(int(random() * 3), 2)];
        m_fidget = Fidget {face, now().addSecs(face == MascotExpression::glasses ? 12 : 3)};
    }
    m_state.expression = m_fidget->face;
}

} // namespace ostrel
