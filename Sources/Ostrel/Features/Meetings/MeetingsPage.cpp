#include "Ostrel/Features/Meetings/MeetingsPage.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/CardGroup.h"
#include "Ostrel/DesignSystem/Components/HeroCard.h"
#include "Ostrel/DesignSystem/Components/PageBody.h"
#include "Ostrel/DesignSystem/Components/PageHeader.h"
#include "Ostrel/DesignSystem/Components/RowDivider.h"
#include "Ostrel/DesignSystem/Components/SectionTitle.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/DesignSystem/Components/SoftButtonStyle.h"
#include "Ostrel/DesignSystem/Components/Spinner.h"
#include "Ostrel/DesignSystem/Components/ToggleRow.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/Features/MainWindow/PageButton.h"
#include "Ostrel/Features/Meetings/MeetingRecorder.h"
#include "Ostrel/Features/Settings/SettingsBinding.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <algorithm>

namespace ostrel {

using namespace viewkit;

namespace {

using Kind = MeetingRecorder::State::Kind;

// The hero's one action, in the accent colour.
View prominentButton(const QString& title, const QString& symbol, std::function<void()> action)
{
    return Button(HStack(5, {Image::system(symbol), Text(title)}), std::move(action))
        .buttonStyle(SoftButtonStyle {true});
}

QString heroTitle(const MeetingRecorder::State& state)
{
    switch (state.kind) {
    case Kind::recording: {
        QString title = QStringLiteral("Taking notes");
        if (state.app)
            title += QStringLiteral(" · ") + *state.app;
        return title + QStringLiteral(" · since ")
            + QLocale().toString(state.started.toLocalTime().time(), QLocale::ShortFormat);
    }
    case Kind::processing: return state.status;
    case Kind::idle: break;
    }
    return QStringLiteral("Meeting notes");
}

QString heroSubtitle(Kind kind)
{
    switch (kind) {
    case Kind::recording:
        return QStringLiteral("Press Stop when the call ends. The notes appear here and in the notch.");
    case Kind::processing: return QStringLiteral("This takes a moment for a long call.");
    case Kind::idle: break;
    }
    return QStringLiteral("A transcript, a summary and action items for any call, written on this computer.");
}

// The notes folder, made first when it is missing; a failure still gives its path.
QString ensuredFolder()
{
    const QString folder = MeetingRecorder::notesFolder();
    QDir().mkpath(folder);
    return folder;
}

} // namespace

QStringList MeetingsPage::notesFiles(const QString& folder)
{
    QStringList files;
    for (const QFileInfo& entry :
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.suffix() == QStringLiteral("md"))
            files << entry.absoluteFilePath();
    }
    // Names start with the date and time, so the newest sorts last by name and comes first here.
    std::stable_sort(files.begin(), files.end(),
        [](const QString& a, const QString& b) { return QFileInfo(b).fileName() < QFileInfo(a).fileName(); });
    return files;
}

View MeetingsPage::body() const
{
    AppModel* m = model;
    MeetingRecorder* recorder = m->meetings();
    const std::optional<MeetingRecorder::State> recorderState
        = recorder ? std::optional(recorder->state()) : std::nullopt;
    const MeetingRecorder::State current = recorderState.value_or(MeetingRecorder::State {});
    const auto notes = state(QStringList());
    const auto reload = [notes] { notes.set(notesFiles(MeetingRecorder::notesFolder())); };

    View trailing = EmptyView();
    switch (current.kind) {
    case Kind::recording:
        trailing = prominentButton(
            QStringLiteral("Stop and write notes"), QStringLiteral("stop.fill"), [m] { m->stopMeetingNotes()(); });
        break;
    case Kind::processing: trailing = View(Spinner {Palette::secondary, 16}); break;
    case Kind::idle:
        trailing = prominentButton(QStringLiteral("Take notes"), QStringLiteral("record.circle"),
            [m] { m->startMeetingNotes()(std::nullopt); });
        break;
    }

    ViewList content {HeroCard {heroTitle(current), heroSubtitle(current.kind), std::nullopt, trailing}};
    if (recorder && recorder->micOnly() && current.kind == Kind::recording) {
        // The sound server gates nothing behind a permission: the call's audio fails only when
        // there is no output to listen to.
        content.push_back(CardGroup {0,
            SettingRow {QStringLiteral("exclamationmark.triangle"), QStringLiteral("Only your side is being recorded"),
                QStringLiteral(
                    "Tavrin couldn't listen to what this computer plays. Check that the sound server is running "
                    "and plays to an output device.")}});
    }

    const QString talkKey = label(m->settings().talkKey);
    content.push_back(SectionTitle {QStringLiteral("How it works")});
    content.push_back(CardGroup {0,
        VStack(0, HorizontalAlignment::leading,
            {
                SettingRow {QStringLiteral("mic"), QStringLiteral("Your side and theirs"),
                    QStringLiteral(
                        "Records your microphone and the call's sound on this computer. Works with Zoom, Meet, Teams, "
                        "Slack and any other call.")},
                RowDivider {52},
                SettingRow {QStringLiteral("lock"), QStringLiteral("Transcribed on this computer"),
                    QStringLiteral("In English only. The summary uses your own AI if you added one; a long meeting is "
                                   "summarised in parts, one request each. The recording is deleted once the notes are "
                                   "written.")},
                RowDivider {52},
                SettingRow {QStringLiteral("person.2.wave.2"), QStringLiteral("Tell people you're recording"),
                    QStringLiteral("Recording a call may need everyone's consent where you live.")},
                RowDivider {52},
                SettingRow {QStringLiteral("waveform"), QStringLiteral("By voice"),
                    QStringLiteral("Hold ") + talkKey
                        + QStringLiteral(
                            " and say \u201ctake meeting notes\u201d, then \u201cstop meeting notes\u201d.")},
            })});

    content.push_back(SectionTitle {QStringLiteral("Settings")});
    content.push_back(CardGroup {0,
        VStack(0, HorizontalAlignment::leading,
            {
                ToggleRow {QStringLiteral("bell.badge"), QStringLiteral("Offer to take notes"),
                    QStringLiteral("When you're in a call, the notch asks once. It only looks at the app in front and "
                                   "whether the mic is on."),
                    bind(m, &AppSettings::meetingSuggestions)},
                RowDivider {52},
                ToggleRow {QStringLiteral("waveform.badge.plus"), QStringLiteral("Keep the recording"),
                    QStringLiteral("Saves the audio next to the notes instead of deleting it."),
                    bind(m, &AppSettings::keepMeetingAudio)},
            })});

    ViewList rows;
    const QStringList files = notes();
    for (qsizetype i = 0; i < std::min<qsizetype>(files.size(), listedNotes); ++i) {
        const QString file = files[i];
        if (i > 0)
            rows.push_back(RowDivider {52});
        rows.push_back(View(SettingRow {QStringLiteral("doc.text"), QFileInfo(file).completeBaseName(), std::nullopt,
                                HStack(6,
                                    {
                                        PageButton {QStringLiteral("Open"), QStringLiteral("arrow.up.forward.app"),
                                            [m, file] { m->platform().workspace().open(QUrl::fromLocalFile(file)); }},
                                        PageButton {QStringLiteral("Show"), QStringLiteral("folder"),
                                            [m, file] { m->platform().workspace().revealInFileManager(file); }},
                                    })})
                           .id(file));
    }
    if (rows.empty()) {
        rows.push_back(SettingRow {QStringLiteral("doc.text"), QStringLiteral("No meeting notes yet"),
            QStringLiteral("They're saved as Markdown in Documents › Tavrin Meetings.")});
    }
    content.push_back(SectionTitle {QStringLiteral("Notes")});
    content.push_back(CardGroup {0, VStack(0, HorizontalAlignment::leading, rows)});

    return VStack(0,
        {
            PageHeader {QStringLiteral("Meetings"),
                PageButton {QStringLiteral("Notes folder"), QStringLiteral("folder"),
                    [m] { m->platform().workspace().open(QUrl::fromLocalFile(ensuredFolder())); }}},
            PageBody {Group(content)},
        })
        .onAppear(reload)
        .onChange<std::optional<MeetingRecorder::State>>(recorderState,
            [reload](const std::optional<MeetingRecorder::State>&, const std::optional<MeetingRecorder::State>&) {
                reload();
            });
}

} // namespace ostrel
