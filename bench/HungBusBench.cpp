// The event loop's longest stall in each flow that asks a desktop service over D-Bus or the
// accessibility bus, against real peers that answer and peers that hang (a service that takes calls
// and never answers, a stopped process): each is a case of the hung-bus tests, run in a process of
// its own (the address book's library keeps its bus connection for the process), which prints its
// figure. Reported as "stall_ms". The goal: at most 16 ms with the services answering, at most
// 50 ms with them hung; a frame is 16.7 ms, and no flow may wait on another process.
#include <QProcess>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

namespace {

void flow(benchmark::State& state, const char* name)
{
    for (auto _ : state) {
        QProcess test;
        test.setProcessChannelMode(QProcess::MergedChannels);
        test.start(QStringLiteral(HUNG_BUS_TESTS),
            {QStringLiteral("--gtest_filter=Flows/HungBus.*/") + QString::fromLatin1(name)});
        test.waitForFinished(300000);
        const QString output = QString::fromUtf8(test.readAll());
        const QRegularExpressionMatch stall
            = QRegularExpression(QStringLiteral("longest stall: (\\d+) ms")).match(output);
        if (!stall.hasMatch()) {
            state.SkipWithError(output.right(2000).toStdString().c_str());
            continue;
        }
        state.counters["stall_ms"] = stall.captured(1).toDouble();
    }
}

#define FLOW(name)                                                                                                     \
    BENCHMARK_CAPTURE(flow, name##_answering, #name "_answering")->Iterations(1)->Unit(benchmark::kSecond);            \
    BENCHMARK_CAPTURE(flow, name##_hung, #name "_hung")->Iterations(1)->Unit(benchmark::kSecond)

FLOW(contactsRow);
FLOW(contactHints);
FLOW(permissionsRefresh);
FLOW(mediaCommand);
FLOW(notificationsRetry);
FLOW(accessibilityStart);
FLOW(talkKey);
FLOW(draftChange);
FLOW(correctionWatcher);

} // namespace
