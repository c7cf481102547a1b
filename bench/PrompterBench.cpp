// One frame of auto-scroll in the teleprompter for a 5,000-word script: the frame clock moves by
// 1/60 s, the scroller's timeline redraws the text at its new offset, and the changed area is
// painted. A frame must stay under 4 ms of main-thread time.
#include "Ostrel/Features/Prompter/PrompterSession.h"
#include "Ostrel/Features/Prompter/PrompterView.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Platform/Testing/FakePlatform.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewHost.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

QString longScript()
{
    QStringList paragraphs;
    for (int p = 0; p < 250; ++p) {
        QStringList words;
        for (int w = 0; w < 20; ++w)
            words << QStringLiteral("reading%1").arg((p * 20 + w) % 97);
        paragraphs << words.join(QLatin1Char(' '));
    }
    return paragraphs.join(QLatin1Char('\n'));
}

void autoScrollFrame(benchmark::State& state)
{
    const QDateTime start(QDate(2024, 3, 5), QTime(9, 0), QTimeZone::utc());
    ManualClock clock {start, QTimeZone::utc(), 1000};
    ManualDelayedSteps delays;
    platform::FakePlatform fakes;
    PrompterSession session(
        Script(QStringLiteral("B"), QStringLiteral("Bench"), longScript(), start), fakes.services(), clock, delays);
    if (session.words().size() != 5000) {
        state.SkipWithError("not 5,000 words");
        return;
    }
    viewkit::HostingView view([&session] {
        return viewkit::View(PrompterView {session, QSizeF(180, 32), [] {}, [] {}});
    });
    auto frames = std::make_shared<viewkit::ManualFrameClock>(start);
    view.host().setFrameClock(frames);
    view.resize(720, 262);
    view.show();
    view.layoutNow();
    QCoreApplication::processEvents();
    view.layoutNow();
    session.play();
    QCoreApplication::processEvents();
    view.layoutNow();
    const double before = session.autoOffset(clock.now());
    for (auto _ : state) {
        clock.advance(1.0 / 60);
        frames->advance(1.0 / 60);
        // The hosting view takes the changed area and asks for its repaint, which the event
        // loop delivers as on screen.
        view.layoutNow();
        QCoreApplication::processEvents();
    }
    if (session.autoOffset(clock.now()) <= before)
        state.SkipWithError("the text never moved");
}
BENCHMARK(autoScrollFrame)->Unit(benchmark::kMillisecond);

} // namespace
