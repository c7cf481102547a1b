// One frame of auto-scroll in the teleprompter for a 5,000-word script: the frame clock moves by
// 1/60 s, the scroller's timeline redraws the text at its new offset, and the changed area is
// painted. A frame must stay under 4 ms of main-thread time.
//
// And what each auto-scroll speed reads in words a minute on a typical spoken script, as the panel
// lays it out: the words on a line, the distance from one line to the next, and the rate; and what
// a run's first frame of that script costs.
#include "Ostrel/Features/Prompter/PrompterSession.h"
#include "Ostrel/Features/Prompter/PrompterView.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Platform/Testing/FakePlatform.h"
#include "ViewKit/Element.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewHost.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <set>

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

// A teleprompter run of `body` in its panel, laid out, its clocks moved by hand.
struct PrompterOnScreen {
    explicit PrompterOnScreen(const QString& body)
        : session(Script(QStringLiteral("B"), QStringLiteral("Bench"), body, start), fakes.services(), clock, delays)
    {
        view.host().setFrameClock(frames);
        view.resize(720, 262);
        view.show();
        settle();
    }
    // Lays out, lets the measurements reach the session, and lays out again with them.
    void settle()
    {
        view.layoutNow();
        QCoreApplication::processEvents();
        view.layoutNow();
    }

    const QDateTime start {QDate(2024, 3, 5), QTime(9, 0), QTimeZone::utc()};
    ManualClock clock {start, QTimeZone::utc(), 1000};
    ManualDelayedSteps delays;
    platform::FakePlatform fakes;
    PrompterSession session;
    viewkit::HostingView view {[this] { return viewkit::View(PrompterView {session, QSizeF(180, 32), [] {}, [] {}}); }};
    std::shared_ptr<viewkit::ManualFrameClock> frames = std::make_shared<viewkit::ManualFrameClock>(start);
};

void autoScrollFrame(benchmark::State& state)
{
    PrompterOnScreen shown(longScript());
    PrompterSession& session = shown.session;
    if (session.words().size() != 5000) {
        state.SkipWithError("not 5,000 words");
        return;
    }
    session.play();
    QCoreApplication::processEvents();
    shown.view.layoutNow();
    const double before = session.autoOffset(shown.clock.now());
    for (auto _ : state) {
        shown.clock.advance(1.0 / 60);
        shown.frames->advance(1.0 / 60);
        // The hosting view takes the changed area and asks for its repaint, which the event
        // loop delivers as on screen.
        shown.view.layoutNow();
        QCoreApplication::processEvents();
    }
    if (session.autoOffset(shown.clock.now()) <= before)
        state.SkipWithError("the text never moved");
}
BENCHMARK(autoScrollFrame)->Unit(benchmark::kMillisecond);

// A short talk as people write one for a teleprompter: 130 words in three paragraphs.
const QString typicalScript = QStringLiteral(
    "Good morning, everyone, and thank you for joining the quarterly update. We shipped the new onboarding "
    "flow in April, and sign-ups grew by a third in the weeks that followed. Support tickets about getting "
    "started fell by half.\n"
    "Next quarter we focus on speed: every page should open in under a second, even on an older laptop and a "
    "slow connection. The team has already found the three biggest delays, and the first fix goes out next "
    "week.\n"
    "We will also start a small pilot with two schools, who asked for shared folders and a simpler sign-in. "
    "If it works, we open it to everyone in the autumn. Before we take questions, I want to thank the design "
    "team for the many hours they spent with our users this spring.");

// Lays the script out as the panel shows it, timing a relayout at a new text size; the counters are
// the words a line, the points from one line to the next, and each speed's words a minute.
void readingRate(benchmark::State& state)
{
    PrompterOnScreen shown(typicalScript);
    PrompterSession& session = shown.session;
    for (auto _ : state) {
        session.setFontSize(29);
        shown.settle();
        session.setFontSize(26);
        shown.settle();
    }

    // The script's words are the texts at the script's size; each line is one top edge.
    const auto words = shown.view.root().findAll(
        [&](const viewkit::Element& e) { return !e.info.text.isEmpty() && e.font().size == session.fontSize(); });
    std::set<double> lineTops;
    for (const viewkit::Element* word : words)
        lineTops.insert(word->frame().top());
    if (qsizetype(words.size()) != session.words().size() || lineTops.size() < 2) {
        state.SkipWithError("the script was not laid out");
        return;
    }
    const double lines = double(lineTops.size());
    const double pitch = (*lineTops.rbegin() - *lineTops.begin()) / (lines - 1);
    const double perLine = double(words.size()) / lines;
    state.counters["wordsPerLine"] = perLine;
    state.counters["linePitch"] = pitch;
    for (const auto& [speed, name] : {std::pair {PrompterSpeed::slow, "slowWPM"},
             std::pair {PrompterSpeed::normal, "normalWPM"}, std::pair {PrompterSpeed::fast, "fastWPM"}})
        state.counters[name] = 60 * pointsPerSecond(speed, session.fontSize()) / pitch * perLine;
}
BENCHMARK(readingRate)->Unit(benchmark::kMillisecond);

// A run's first frame: the teleprompter's view built, laid out and painted in a panel of its size
// for the typical script, apart from the notch window around it.
void firstShowFrame(benchmark::State& state)
{
    for (auto _ : state) {
        PrompterOnScreen shown(typicalScript);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(firstShowFrame)->Unit(benchmark::kMillisecond);

} // namespace
