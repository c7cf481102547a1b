#include "Ostrel/Features/Prompter/ScriptScroller.h"

#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/Prompter/PrompterMeasurements.h"
#include "Ostrel/Features/Prompter/PrompterSession.h"
#include "Ostrel/Features/Prompter/StartsParagraph.h"
#include "Ostrel/Features/Prompter/WordFlow.h"
#include "ViewKit/Animation.h"
#include "ViewKit/Shape.h"
#include "ViewKit/ShapeStyle.h"
#include "ViewKit/Text.h"
#include "ViewKit/TimelineView.h"

namespace ostrel {

using namespace viewkit;

namespace {

const QString scriptSpace = QStringLiteral("script");

} // namespace

Color ScriptScroller::color(const PrompterSession& session, qsizetype index)
{
    if (!session.followVoice.get())
        return Palette::notchInk;
    const qsizetype position = session.follower().position();
    if (index < position)
        return Palette::notchInk.opacity(0.38);
    return index == position ? Tint::today : Palette::notchInk;
}

qsizetype ScriptScroller::currentWord(const PrompterSession& session)
{
    return std::min(session.follower().position(), std::max<qsizetype>(session.words().size() - 1, 0));
}

View ScriptScroller::text() const
{
    const double size = session.fontSize();
    const Font font = Font::system(size, Font::Weight::semibold, Font::Design::rounded);
    const QList<ScriptWord>& words = session.words();
    const qsizetype current = currentWord(session);
    PrompterSession* owner = &session;
    ViewList children;
    children.reserve(std::size_t(words.size()));
    for (qsizetype i = 0; i < words.size(); ++i) {
        View word = Text(words[i].display).font(font).foregroundColor(color(session, i)).onTapGesture([owner, i] {
            owner->jump(i);
        });
        if (i == current) {
            word = word.background(GeometryReader([](const GeometryProxy& proxy) {
                return EmptyView().preference<CurrentWordY>(proxy.frame(scriptSpace).top());
            }));
        }
        // The flow reads the paragraph mark on its direct children.
        children.push_back(word.layoutValue<StartsParagraph>(words[i].startsParagraph).id(QString::number(i)));
    }
    return WordFlow(0.32 * size, 0.28 * size, 0.6 * size)(std::move(children))
        .background(GeometryReader(
            [](const GeometryProxy& proxy) { return EmptyView().preference<ContentHeight>(proxy.size.height()); }))
        .coordinateSpace(scriptSpace);
}

View ScriptScroller::body() const
{
    PrompterSession* owner = &session;
    const bool following = session.followVoice.get();
    const bool animated = following && !session.scrollOverride.get() && !reduceMotion;
    const View flow = text();
    return GeometryReader([owner, flow, animated](const GeometryProxy& proxy) {
        const QSizeF size = proxy.size;
        const bool paused = !owner->isAutoScrolling();
        return TimelineView(TimelineSchedule::animation(1.0 / 30, paused),
            [owner, flow, animated, size](const TimelineContext& context) {
                const double offset = owner->shownOffset(context.date);
                return View(
                    flow.frame(size.width(), std::nullopt, Alignment::topLeading)
                        .offset(0, -offset)
                        .animation(animated ? std::optional(Animation::easeOut(0.35)) : std::nullopt, QVariant(offset)))
                    .frame(size.width(), size.height(), Alignment::topLeading)
                    .clipped()
                    .mask(Rectangle()
                              .fill(LinearGradient {Gradient {{
                                  {Color::black().opacity(0.35), 0},
                                  {Color::black(), 0.32},
                                  {Color::black(), 0.8},
                                  {Color::black().opacity(0.1), 1.0},
                              }}})
                              .allowsHitTesting(false));
            });
    })
        .onPreferenceChange<ContentHeight>([owner](const double& height) { owner->contentHeight = height; })
        .onPreferenceChange<CurrentWordY>([owner](const double& y) { owner->currentWordY = y; })
        .accessibilityLabel(QStringLiteral("Script"))
        .accessibilityValue(session.script().body);
}

} // namespace ostrel
