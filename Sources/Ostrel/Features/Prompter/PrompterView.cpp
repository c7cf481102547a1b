#include "Ostrel/Features/Prompter/PrompterView.h"

#include "Ostrel/DesignSystem/Components/SegmentedPill.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "Ostrel/Features/Prompter/LevelDots.h"
#include "Ostrel/Features/Prompter/PrompterIcon.h"
#include "Ostrel/Features/Prompter/PrompterSession.h"
#include "Ostrel/Features/Prompter/ScriptScroller.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Support/FormatClock.h"
#include "ViewKit/Animation.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"
#include "ViewKit/TimelineView.h"
#include "ViewKit/Transition.h"

#include <cmath>

namespace ostrel {

using namespace viewkit;

namespace {

constexpr double countdownDisc = 104;

} // namespace

QString PrompterView::progressText(double progress, double estimatedSeconds)
{
    return QString::number(qint64(std::trunc(progress * 100))) + QStringLiteral("% · ~")
        + compactDuration(estimatedSeconds);
}

View PrompterView::body() const
{
    const bool reduceMotion = currentEnvironment().reduceMotion;
    const std::optional<int> countdown = session.countdown.get();
    return VStack(0,
        {
            topBar(),
            scriptArea(reduceMotion),
            bottomBar(),
            Capsule(Continuous)
                .fill(Color::white().opacity(0.18))
                .frame(44, 4)
                .padding(Edge::bottom, 8)
                .accessibilityHidden(),
        })
        .animation(
            reduceMotion ? std::nullopt : std::optional(Animation::easeOut(0.2)), QVariant(countdown.value_or(0)));
}

View PrompterView::topBar() const
{
    PrompterSession* s = &session;
    const bool recording = session.recordingStartedAt.get().has_value();
    const bool following = session.followVoice.get();
    const bool playing = session.playing.get();
    const View left = HStack(4,
        {
            PrompterIcon {
                QStringLiteral("list.bullet.rectangle"), QStringLiteral("Scripts"), std::nullopt, openScripts},
            PrompterIcon {QStringLiteral("arrow.counterclockwise"), QStringLiteral("Start over"), std::nullopt,
                [s] { s->restart(); }},
            Text(session.script().title)
                .font(Typography::caption())
                .foregroundColor(Palette::notchSecondary)
                .lineLimit(1)
                .padding(Edge::leading, 4),
        });
    const View right = HStack(4,
        {
            recording ? PrompterIcon {QStringLiteral("stop.circle.fill"),
                QStringLiteral("Stop recording and save the voice note"), Color::red(), [s] { s->toggleRecording(); }}
                      : PrompterIcon {QStringLiteral("record.circle"),
                          QStringLiteral("Record my voice (.m4a, saved to your Shelf)"), std::nullopt,
                          [s] { s->toggleRecording(); }},
            following ? PrompterIcon {QStringLiteral("waveform"),
                QStringLiteral("Following your voice (click for auto-scroll)"), Tint::today,
                [s] { s->setFollowVoice(false); }}
                      : PrompterIcon {QStringLiteral("mic.slash"), QStringLiteral("Follow my voice"), std::nullopt,
                          [s] { s->setFollowVoice(true); }},
            PrompterIcon {playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"),
                playing ? QStringLiteral("Pause (Space)") : QStringLiteral("Play (Space)"), Tint::storage,
                [s] { s->togglePlay(); }},
            PrompterIcon {QStringLiteral("xmark"), QStringLiteral("Close (Esc)"), std::nullopt, close},
        });
    return HStack(0,
        {
            left.frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::leading}),
            Spacer().frame(notchSize.width() + 12, std::nullopt),
            right.frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::trailing}),
        })
        .padding(Edge::horizontal, 16)
        .frame(std::nullopt, notchSize.height());
}

View PrompterView::scriptArea(bool reduceMotion) const
{
    PrompterSession* s = &session;
    ViewList layers {ScriptScroller {session, reduceMotion}};
    if (session.followVoice.get() && session.scrollOverride.get()) {
        const View back
            = Button(symbolLabel(QStringLiteral("Back to my place"), QStringLiteral("arrow.down.to.line")), [s] {
                  s->scrollOverride = std::nullopt;
              }).buttonStyle(NotchPill {true, false});
        layers.push_back(VStack(0, {Spacer(), back.padding(Edge::bottom, 4)}).transition(Transition::opacity()));
    }
    if (const std::optional<int> countdown = session.countdown.get()) {
        // On a disc of its own, so the words under it never run through the number.
        layers.push_back(Text(QString::number(*countdown))
                             .font(Font::system(64, Font::Weight::bold, Font::Design::rounded))
                             .foregroundColor(Tint::today)
                             .frame(countdownDisc, countdownDisc)
                             .background(Circle().fill(Color::black().opacity(0.78)))
                             .accessibilityLabel(QStringLiteral("Starting in ") + QString::number(*countdown))
                             .transition(Transition::scale().combined(Transition::opacity()))
                             .id(QStringLiteral("countdown-") + QString::number(*countdown)));
    }
    return ZStack(std::move(layers)).frame(FrameLimits {.maxHeight = infinity}).padding(Edge::horizontal, 26);
}

View PrompterView::bottomBar() const
{
    PrompterSession* s = &session;
    const View sizes = HStack(2,
        {
            PrompterIcon {QStringLiteral("textformat.size.smaller"), QStringLiteral("Smaller text"), std::nullopt,
                [s] {
                    s->setFontSize(
                        std::max(s->fontSize() - PrompterSession::fontStep, PrompterSession::minimumFontSize));
                }},
            PrompterIcon {QStringLiteral("textformat.size.larger"), QStringLiteral("Larger text"), std::nullopt,
                [s] {
                    s->setFontSize(
                        std::min(s->fontSize() + PrompterSession::fontStep, PrompterSession::maximumFontSize));
                }},
        });
    ViewList row {sizes.frame(120, std::nullopt, Alignment::leading), Spacer()};
    if (session.recordingStartedAt.get())
        row.push_back(recordingChip());
    if (session.followVoice.get()) {
        row.push_back(listeningChip());
    } else {
        row.push_back(SegmentedPill<PrompterSpeed> {
            {{PrompterSpeed::slow, toString(PrompterSpeed::slow)},
                {PrompterSpeed::normal, toString(PrompterSpeed::normal)},
                {PrompterSpeed::fast, toString(PrompterSpeed::fast)}},
            Binding<PrompterSpeed>([s] { return s->speed(); }, [s](PrompterSpeed speed) { s->setSpeed(speed); }),
        });
    }
    row.push_back(Spacer());
    row.push_back(status().frame(120, std::nullopt, Alignment::trailing));
    return HStack(12, std::move(row)).padding(EdgeInsets {0, 16, 6, 16});
}

View PrompterView::recordingChip() const
{
    PrompterSession* s = &session;
    const bool flash = session.clapFlash.get();
    return TimelineView(TimelineSchedule::periodic(1),
        [s, flash](const TimelineContext& tick) {
            const std::optional<QDateTime> started = s->recordingStartedAt.untracked();
            const double seconds = started ? started->msecsTo(tick.date) / 1000.0 : 0;
            ViewList parts;
            if (flash) {
                parts.push_back(Image::system(QStringLiteral("hands.clap.fill"))
                                    .font(Font::system(10))
                                    .foregroundColor(Color::rgb(0xFFCC00))
                                    .accessibilityLabel(QStringLiteral("Sync clap")));
            }
            parts.push_back(Circle().fill(Color::red()).frame(7, 7));
            parts.push_back(Text(QStringLiteral("REC ") + formatClock(seconds))
                                .font(Typography::caption().withWeight(Font::Weight::semibold).monospacedDigit())
                                .foregroundColor(Palette::notchInk));
            return HStack(5, std::move(parts));
        })
        .padding(EdgeInsets {6, 10, 6, 10})
        .background(Capsule(Continuous).fill(Color::red().opacity(0.18)))
        .accessibilityLabel(QStringLiteral("Recording"));
}

View PrompterView::listeningChip() const
{
    const bool playing = session.playing.get();
    return HStack(6,
        {
            LevelDots {playing ? session.level.get() : 0.0f},
            Text(playing ? QStringLiteral("Listening — just read") : QStringLiteral("Paused"))
                .font(Typography::caption().withWeight(Font::Weight::medium))
                .foregroundColor(Palette::notchInk),
        })
        .padding(EdgeInsets {6, 14, 6, 14})
        .background(Capsule(Continuous).fill(Color::white().opacity(0.08)));
}

View PrompterView::status() const
{
    if (const std::optional<QString> message = session.message.get()) {
        return Text(*message).font(Font::system(9)).foregroundColor(Tint::today).lineLimit(2);
    }
    PrompterSession* s = &session;
    const double estimate = session.script().estimatedSeconds();
    return TimelineView(TimelineSchedule::periodic(1), [s, estimate](const TimelineContext&) {
        return Text(progressText(s->progress(), estimate))
            .font(Typography::caption().monospacedDigit())
            .foregroundColor(Palette::notchSecondary);
    });
}

} // namespace ostrel
