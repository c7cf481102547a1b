#include "Ostrel/Features/Assistant/VoiceView.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AppIconImage.h"
#include "Ostrel/Features/Assistant/GlowArc.h"
#include "Ostrel/Features/Assistant/RevealText.h"
#include "Ostrel/Features/Assistant/RibbonWave.h"
#include "Ostrel/Features/Assistant/VoiceAssistant.h"
#include "Ostrel/Features/Assistant/VoiceButton.h"
#include "Ostrel/Features/Assistant/VoiceIconButton.h"
#include "Ostrel/Features/Assistant/VoicePanelLayout.h"
#include "Ostrel/Features/Assistant/VoiceTint.h"
#include "Ostrel/Features/Notch/NotchRootView.h"
#include "OstrelCore/Assistant/AnswerSource.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"
#include "ViewKit/Transition.h"

#include <QRegularExpression>

namespace ostrel {

using namespace viewkit;

namespace {

// The padded content's height, with the identity it was laid out for, so that every new content
// reports once even when it happens to be as tall as the one before.
struct PanelHeight {
    using Value = std::pair<QString, double>;
    static Value defaultValue() { return {}; }
    static void reduce(Value& combined, Value next)
    {
        if (!next.first.isEmpty())
            combined = std::move(next);
    }
};

// The system's orange, which marks a command that failed.
const Color failure = Color::dynamic(QColor(0xFF, 0x95, 0x00), QColor(0xFF, 0x9F, 0x0A));

View styled(const QString& text, double size, const Color& colour)
{
    return Text(text).foregroundColor(colour).font(Font::system(size));
}

View fullWidth(View view)
{
    return view.frame(FrameLimits {.maxWidth = infinity});
}

QString sourceSymbol(const QString& source)
{
    if (source == AnswerSource::thisComputer)
        return QStringLiteral("lock");
    if (source == AnswerSource::onDeviceModel)
        return QStringLiteral("sparkles");
    return QStringLiteral("globe");
}

// What the panel shows for one phase; live values (transcript, level, working text) are read here
// so that they update the content in place.
struct PhaseContent {
    VoiceAssistant& assistant;
    VoicePhase phase;
    bool animate = true;

    View body() const;
    View listening() const;
    View thinking() const;
    View typed() const;
    View notice() const;
    View done() const;
    View answer() const;
};

View PhaseContent::body() const
{
    switch (phase.kind) {
    case VoicePhase::Kind::idle: return ColorView(Color::clear()).frame(std::nullopt, 1);
    case VoicePhase::Kind::listening: return listening();
    case VoicePhase::Kind::thinking: return thinking();
    case VoicePhase::Kind::typed: return typed();
    case VoicePhase::Kind::notice: return notice();
    case VoicePhase::Kind::done: return done();
    case VoicePhase::Kind::answer: return answer();
    }
    return EmptyView();
}

View PhaseContent::listening() const
{
    const QString transcript = assistant.transcript();
    const bool dictating = assistant.dictating();
    const QString placeholder
        = dictating ? QStringLiteral("Listening… I'll type it for you") : QStringLiteral("Listening…");
    return VStack(2,
        {
            fullWidth(styled(transcript.isEmpty() ? placeholder : transcript, 13.5,
                transcript.isEmpty() ? VoiceTint::muted : VoiceTint::text)
                          .lineLimit(1)
                          .truncationMode(TruncationMode::head)),
            View(RibbonWave {assistant.level(), animate}).frame(std::nullopt, 50).padding(EdgeInsets {0, -24, 0, -24}),
            fullWidth(styled(dictating ? QStringLiteral("release to type") : QStringLiteral("release to ask"), 10,
                VoiceTint::muted.opacity(0.8))),
        });
}

View PhaseContent::thinking() const
{
    const QString transcript = assistant.transcript();
    const QString hint = assistant.dictating() ? QStringLiteral("tidying it up")
                                               : assistant.working().toLower().remove(QStringLiteral("…"));
    return VStack(4,
        {
            fullWidth(styled(transcript.isEmpty() ? QStringLiteral("One moment…") : transcript, 12.5, VoiceTint::muted)
                          .lineLimit(1)
                          .truncationMode(TruncationMode::head)),
            View(GlowArc {animate}).frame(std::nullopt, 40),
            fullWidth(styled(hint, 10, VoiceTint::muted.opacity(0.8))),
        });
}

View PhaseContent::typed() const
{
    return HStack(8,
        {
            Image::system(QStringLiteral("checkmark"))
                .font(Font::system(11, Font::Weight::medium))
                .foregroundColor(VoiceTint::edge),
            styled(phase.text, 13, VoiceTint::text).lineLimit(1).truncationMode(TruncationMode::tail),
        })
        .frame(FrameLimits {.maxWidth = infinity, .minHeight = 26});
}

View PhaseContent::notice() const
{
    VoiceAssistant& voice = assistant;
    const QString transcript = assistant.transcript();
    ViewList rows;
    if (!transcript.isEmpty())
        rows.push_back(styled(transcript, 11, VoiceTint::muted).lineLimit(1).truncationMode(TruncationMode::tail));
    rows.push_back(HStack(VerticalAlignment::firstTextBaseline, 8,
        {
            Image::system(phase.symbol).font(Font::system(11.5)).foregroundColor(VoiceTint::edge),
            styled(phase.text, 13, VoiceTint::text),
        }));
    if (phase.settings) {
        rows.push_back(HStack(6,
            {
                Button(Text(QStringLiteral("Settings")),
                    [&voice] {
                        AppModel& model = voice.model();
                        voice.dismiss();
                        model.showApp(AppPage::notch);
                    })
                    .buttonStyle(VoiceButton {true}),
                Button(Text(QStringLiteral("Done")), [&voice] { voice.dismiss(); }).buttonStyle(VoiceButton {false}),
            }));
    }
    return VStack(8, HorizontalAlignment::leading, std::move(rows));
}

View PhaseContent::done() const
{
    VoiceAssistant& voice = assistant;
    ViewList lines {styled(phase.text, 13, VoiceTint::text)};
    if (phase.detail)
        lines.push_back(styled(*phase.detail, 11, VoiceTint::muted).lineLimit(3));
    return HStack(10,
        {
            Image::system(phase.symbol)
                .font(Font::system(13))
                .foregroundColor(phase.ok ? VoiceTint::edge : failure)
                .frame(20, std::nullopt)
                .symbolEffect(SymbolEffect::bounce, phase.text),
            VStack(2, HorizontalAlignment::leading, std::move(lines)),
            Spacer(0),
            Button(Text(QStringLiteral("Done")), [&voice] { voice.dismiss(); }).buttonStyle(VoiceButton {false}),
        });
}

View PhaseContent::answer() const
{
    VoiceAssistant& voice = assistant;
    static const QRegularExpression blankLines(QStringLiteral("\\n\\s*\\n+"));
    const QString text = QString(phase.text).replace(blankLines, QStringLiteral("\n"));
    return VStack(6, HorizontalAlignment::leading,
        {
            HStack(6,
                {
                    Image::system(sourceSymbol(phase.source))
                        .font(Font::system(9.5))
                        .foregroundColor(VoiceTint::muted)
                        .help(phase.source),
                    styled(QStringLiteral("“") + phase.question + QStringLiteral("”"), 11, VoiceTint::muted)
                        .lineLimit(1)
                        .truncationMode(TruncationMode::tail),
                    Spacer(8),
                    VoiceIconButton {
                        QStringLiteral("doc.on.doc"), QStringLiteral("Copy"), [&voice] { voice.copyAnswer(); }},
                    VoiceIconButton {QStringLiteral("xmark"), QStringLiteral("Done"), [&voice] { voice.dismiss(); }},
                }),
            HStack(VerticalAlignment::top, 9,
                {
                    Image(AppIconImage::image()).resizable().frame(20, 20).accessibilityHidden(),
                    View(RevealText {text, animate})
                        .font(Font::system(14))
                        .foregroundColor(VoiceTint::text)
                        .lineLimit(8)
                        .lineSpacing(2)
                        .padding(Edge::top, 1),
                }),
        });
}

} // namespace

View VoiceView::body() const
{
    VoiceAssistant& voice = assistant;
    const VoicePhase phase = voice.phase();
    const QString key = phaseKey(phase);
    const bool motion = !currentEnvironment().reduceMotion;
    const bool busy = phase.is(VoicePhase::Kind::listening) || phase.is(VoicePhase::Kind::thinking);

    const auto glowLayer = [](double a, double b, double shown) {
        return Rectangle()
            .fill(EllipticalGradient {
                Gradient::colors({VoiceTint::navy.opacity(a), VoiceTint::navy.opacity(b), Color::clear()}),
                UnitPoint::bottom, 0, 0.5})
            .opacity(shown);
    };
    // The two brightnesses cross-fade, so each is exact at rest; reduce motion drops only the
    // panel's spring, not this fade.
    const View glow = ZStack({glowLayer(0.3, 0.1, busy ? 0 : 1), glowLayer(0.85, 0.35, busy ? 1 : 0)})
                          .animation(Animation::easeInOut(0.5), QVariant(busy))
                          .frame(FrameLimits {.maxWidth = infinity})
                          .frame(std::nullopt, 220)
                          .offset(0, 40)
                          .allowsHitTesting(false);

    const View content = View(PhaseContent {voice, phase, motion})
                             .frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::leading})
                             .padding(EdgeInsets {2, 22, 12, 22})
                             .fixedSize(false, true)
                             .background(GeometryReader([key](const GeometryProxy& proxy) {
                                 return EmptyView().preference<PanelHeight>({key, proxy.size.height()});
                             }))
                             .id(key)
                             .transition(notchPop());

    return VStack(0, {ColorView(Color::clear()).frame(std::nullopt, notchHeight), content, Spacer(0)})
        .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::top})
        .background(glow, Alignment::bottom)
        .onPreferenceChange<PanelHeight>([&voice](const PanelHeight::Value& measured) {
            if (measured.first == phaseKey(voice.phase.untracked()))
                voice.measured(measured.second, voice.phase.untracked());
        })
        .onHover([&voice](bool inside) { voice.setHovered(inside); })
        .animation(motion ? std::optional(Animation::spring(0.38, 0.8)) : std::nullopt, QVariant(key));
}

} // namespace ostrel
