// The main thread's longest stall (Heartbeat.h) in the flows that read processes and files, export
// or copy data, against realistic data: the memory view on a desktop of twenty windows and 400
// installed applications, storage rows, a clipboard history of screenshots, three 4K screenshots on
// the shelf and in the overview, a month and a year of activity exported, a screenshot and a long
// recording copied to the shelf, and quitting while an hour of meeting notes is transcribed. Each
// flow reports `stall_ms` (the goal is at most 16) and `total_ms`, the flow's own length.
#include "BusyDays.h"
#include "Heartbeat.h"
#include "ResidentMemory.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Clipboard/ClipboardTab.h"
#include "Ostrel/Features/Meetings/MeetingRecorder.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Notch/ShelfThumbnail.h"
#include "Ostrel/Features/Overview/Thumbnail.h"
#include "Ostrel/Features/System/MemoryView.h"
#include "Ostrel/Features/System/StorageView.h"
#include "Ostrel/Infrastructure/FileSystem/ThumbnailCache.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Actions/YouTubeResults.h"
#include "OstrelCore/Reports/ReportRange.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DateText.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Platform/Linux/FreedesktopThumbnails.h"
#include "Platform/Linux/LinuxWorkspace.h"
#include "Platform/Linux/ProcSystemMonitor.h"
#include "Platform/Linux/SphinxTrackTranscriber.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/Testing/MemorySecretStore.h"
#include "Platform/TrackWriter.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"

#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"
#include "Support/SessionBus.h"
#include "Support/TemporaryHome.h"
#include "Support/XvfbServer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>
#include <QtConcurrent>

#include <X11/Xlib.h>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace ostrel;

namespace {

void report(benchmark::State& state, const bench::Stall& stall)
{
    state.counters["stall_ms"] = stall.longestMs;
    state.counters["stall_cpu_ms"] = stall.longestCpuMs;
    state.counters["total_ms"] = stall.totalMs;
    state.counters["finished"] = stall.finished ? 1 : 0;
}

// A screenshot of a busy 4K screen: windows, text and photographs, as a PNG of typical size.
QImage busyScreen(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(quint32(seed + 1));
    image.fill(QColor(0x2B, 0x2D, 0x31));
    QPainter painter(&image);
    for (int w = 0; w < 12; ++w) {
        const QRect window(random.bounded(size.width() - 900), random.bounded(size.height() - 700), 900, 700);
        painter.fillRect(window, QColor::fromHsv(random.bounded(360), 40, 235));
        painter.setPen(Qt::black);
        for (int line = 0; line < 30; ++line)
            painter.drawText(window.adjusted(20, 40 + line * 20, -20, 0),
                QStringLiteral("Line %1 of window %2 with text").arg(line).arg(w).repeated(3));
    }
    painter.end();
    // A photograph's worth of noise in one corner, which PNG cannot squeeze.
    for (int y = 0; y < size.height() / 3; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width() / 3; ++x)
            row[x] = qRgb(int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256)));
    }
    return image;
}

QString screenshotFile(const QString& folder, int index, QSize size = QSize(3840, 2160))
{
    const QString path = QDir(folder).filePath(QStringLiteral("Screenshot from 2024-03-05 10-0%1-00.png").arg(index));
    if (!QFile::exists(path))
        busyScreen(size, index).save(path);
    return path;
}

// A model on a real database file in a temporary home, the fakes for every other service unless
// `parts` holds real ones.
struct Model {
    explicit Model(platform::PlatformServices::Parts parts = platform::FakePlatform::fakeParts())
        : services(std::move(parts))
    {
    }

    testsupport::TemporaryHome home;
    std::unique_ptr<DatabaseManager> db = DatabaseManager::open(home.filePath(QStringLiteral("ostrel.sqlite")));
    ManualClock clock {QDateTime(QDate(2024, 12, 30), QTime(17, 0), QTimeZone::utc()), QTimeZone::utc(), 1000};
    platform::PlatformServices services;
    platform::MemorySecretStore secrets;
    FakeDialogs dialogs;
    AppModel model {*db, clock, services, secrets, dialogs, home.filePath(QStringLiteral("data"))};
};

// --- Exports ---------------------------------------------------------------------------------

// Busy days up to the model's today, `count` of them.
void fillDays(Model& m, int count)
{
    const LocalDay today(m.clock.now(), m.clock.calendar());
    bench::storeDays(*m.db, bench::busyDays(today.adding(1 - count, m.clock.calendar()), count));
}

void workbookExport(benchmark::State& state)
{
    Model m;
    const int days = int(state.range(0));
    fillDays(m, days);
    const LocalDay today(m.clock.now(), m.clock.calendar());
    for (auto _ : state) {
        report(state,
            bench::measureStall(
                [&] { m.model.exportReport(ReportRange::custom(today.adding(1 - days, m.clock.calendar()), today)); },
                [&] {
                    const auto& state = m.model.exportState.untracked().value;
                    return std::holds_alternative<ExportState::Done>(state)
                        || std::holds_alternative<ExportState::Failed>(state);
                }));
        m.model.exportState = ExportState {ExportState::Idle {}};
    }
}
BENCHMARK(workbookExport)->ArgName("days")->Arg(30)->Arg(365)->Iterations(1)->Unit(benchmark::kMillisecond);

void dataExport(benchmark::State& state)
{
    Model m;
    fillDays(m, int(state.range(0)));
    const QString target = m.home.filePath(QStringLiteral("export.json"));
    m.dialogs.saveAs = target;
    for (auto _ : state) {
        QFile::remove(target);
        report(state, bench::measureStall([&] { m.model.exportData(); }, [&] { return QFile::exists(target); }));
    }
}
BENCHMARK(dataExport)->ArgName("days")->Arg(30)->Arg(365)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- Copies to the shelf -----------------------------------------------------------------------

bool onShelf(const Model& m, const QString& name)
{
    const QList<ShelfItem>& items = m.model.shelfItems.untracked();
    return std::any_of(items.begin(), items.end(), [&](const ShelfItem& item) { return item.name == name; });
}

void screenshotToShelf(benchmark::State& state)
{
    Model m;
    const QString shot = screenshotFile(m.home.path(), 0);
    for (auto _ : state) {
        report(state,
            bench::measureStall([&] { m.model.screenshotDetected(shot, ShelfKind::screenshot); },
                [&] { return onShelf(m, QFileInfo(shot).fileName()); }));
    }
}
BENCHMARK(screenshotToShelf)->Iterations(1)->Unit(benchmark::kMillisecond);

// An hour of screen recording at 2.5 Mbit/s.
void recordingToShelf(benchmark::State& state)
{
    Model m;
    const QString recording = m.home.filePath(QStringLiteral("Screencast from 2024-03-05 10-00-00.mp4"));
    QFile file(recording);
    file.open(QIODevice::WriteOnly);
    QByteArray chunk(1 << 20, '\0');
    for (qsizetype i = 0; i < chunk.size(); ++i)
        chunk[i] = char(QRandomGenerator::global()->bounded(256));
    for (int mb = 0; mb < 1100; ++mb)
        file.write(chunk);
    file.close();
    for (auto _ : state) {
        report(state,
            bench::measureStall([&] { m.model.screenshotDetected(recording, ShelfKind::recording); },
                [&] { return onShelf(m, QFileInfo(recording).fileName()); }));
    }
}
BENCHMARK(recordingToShelf)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- Thumbnails --------------------------------------------------------------------------------

platform::PlatformServices::Parts realThumbnails()
{
    platform::PlatformServices::Parts parts = platform::FakePlatform::fakeParts();
    parts.thumbnails = std::make_unique<platform::FreedesktopThumbnails>();
    parts.workspace = std::make_unique<platform::LinuxWorkspace>(QDBusConnection::sessionBus(), QStringList());
    return parts;
}

// Shows `content` until every image in it has a picture, then `frames` more frames while the
// pointer moves over it, as the panel is redrawn while the user looks.
bench::Stall showPictures(viewkit::HostingView& view, int frames)
{
    int drawn = 0;
    bool shown = false;
    return bench::measureStall(
        [&] {
            view.resize(600, 200);
            view.show();
            shown = true;
        },
        [&] {
            if (!shown)
                return false;
            view.layoutNow();
            view.grab();
            return ++drawn > frames;
        });
}

void shelfThumbnails(benchmark::State& state)
{
    Model m(realThumbnails());
    ManualDelayedSteps steps;
    NotchController notch(m.model, steps);
    QList<ShelfItem> items;
    for (int i = 0; i < 3; ++i) {
        ShelfItem item;
        item.id = QString::number(i);
        item.filePath = screenshotFile(m.home.path(), i);
        item.name = QFileInfo(item.filePath).fileName();
        items << item;
    }
    for (auto _ : state) {
        viewkit::HostingView view([&] {
            viewkit::ViewList pictures;
            for (const ShelfItem& item : items)
                pictures.push_back(viewkit::View(ShelfThumbnail {item, notch}).frame(96, 62).id(item.id));
            return viewkit::View(viewkit::HStack(8, std::move(pictures)));
        });
        report(state, showPictures(view, 200));
    }
}
BENCHMARK(shelfThumbnails)->Iterations(1)->Unit(benchmark::kMillisecond);

void capturedTodayThumbnails(benchmark::State& state)
{
    Model m(realThumbnails());
    QStringList shots;
    for (int i = 0; i < 3; ++i)
        shots << screenshotFile(m.home.path(), i);
    for (auto _ : state) {
        viewkit::HostingView view([&] {
            viewkit::ViewList pictures;
            for (const QString& shot : shots)
                pictures.push_back(viewkit::View(Thumbnail {shot, m.model.thumbnails()}).frame(46, 30).id(shot));
            return viewkit::View(viewkit::HStack(8, std::move(pictures)));
        });
        report(state, showPictures(view, 200));
    }
}
BENCHMARK(capturedTodayThumbnails)->Iterations(1)->Unit(benchmark::kMillisecond);

// Twenty copied screenshots (full HD) among thirty texts; the pointer moves down the rows, the
// arrow keys walk them and a search is typed, each step on its own turn of the event loop.
void clipboardRows(benchmark::State& state)
{
    Model m(realThumbnails());
    m.model.start();
    for (int i = 0; i < 50; ++i) {
        m.clock.advance(1);
        if (i % 5 < 2) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            busyScreen(QSize(1920, 1080), i).save(&buffer, "PNG");
            waitFor(m.model.clipboardCaptured(ClipboardContent::image(png), QStringLiteral("Screenshot")));
        } else {
            waitFor(m.model.clipboardCaptured(
                ClipboardContent::text(QStringLiteral("copied text %1").arg(i)), std::nullopt));
        }
    }
    for (auto _ : state) {
        viewkit::HostingView view([&] { return viewkit::View(ClipboardTab {m.model, [] {}, [] {}}); });
        view.resize(640, 600);
        view.show();
        view.layoutNow();
        viewkit::ViewDriver driver(view);
        std::vector<std::function<void()>> steps;
        for (int y = 80; y < 560; y += 24)
            steps.emplace_back([&driver, y] { driver.hover(QPointF(300, y)); });
        for (int i = 0; i < 10; ++i)
            steps.emplace_back([&driver] { driver.pressKey(Qt::Key_Down); });
        for (const QChar c : QStringLiteral("image"))
            steps.emplace_back(
                [&driver, &view, c] { driver.type(*view.root().findKind(QStringLiteral("TextField")), QString(c)); });
        std::size_t next = 0;
        report(state,
            bench::measureStall([] {},
                [&] {
                    if (next == steps.size())
                        return true;
                    steps[next++]();
                    return false;
                }));
    }
}
BENCHMARK(clipboardRows)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- Storage rows --------------------------------------------------------------------------------

void storageRows(benchmark::State& state)
{
    Model m(realThumbnails());
    StorageReport storage {500'000'000'000, 250'000'000'000, {}, m.clock.now(), {}};
    for (const QString& name : QDir::home().entryList(QDir::Dirs | QDir::NoDotAndDotDot).mid(0, 8)
            + QStringList {QStringLiteral("Documents"), QStringLiteral("Downloads"), QStringLiteral("Music"),
                QStringLiteral("Pictures"), QStringLiteral("Videos"), QStringLiteral("Desktop")}) {
        const QString path = m.home.filePath(name);
        QDir().mkpath(path);
        storage.folders.push_back({path, name, 1'000'000'000, {}});
    }
    m.model.storage = storage;
    for (auto _ : state) {
        viewkit::HostingView view([&] { return viewkit::View(StorageView {m.model}); });
        view.resize(640, 600);
        view.show();
        view.layoutNow();
        viewkit::ViewDriver driver(view);
        int y = 100;
        report(state,
            bench::measureStall([] {},
                [&] {
                    driver.hover(QPointF(300, y));
                    view.grab();
                    y += 12;
                    return y > 560;
                }));
    }
}
BENCHMARK(storageRows)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- Memory view -------------------------------------------------------------------------------

// An X server with a window manager and twenty client windows, a session bus, and 400 installed
// applications in a folder of their own.
struct Desktop {
    Desktop()
    {
        for (int i = 0; i < 400; ++i) {
            QFile entry(QDir(applications.path()).filePath(QStringLiteral("org.example.App%1.desktop").arg(i)));
            entry.open(QIODevice::WriteOnly);
            entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=App %1\nName[de]=Anwendung %1\n"
                                       "Comment=An application of the benchmark\nExec=app%1 %U\nIcon=app%1\n"
                                       "StartupWMClass=App%1\nCategories=Utility;\nMimeType=text/plain;\n")
                            .arg(i)
                            .toUtf8());
        }
        Display* display = XOpenDisplay(nullptr);
        waitUntil([&] { return XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False)) != None; }, 20000);
        XCloseDisplay(display);
        for (int i = 0; i < 20; ++i) {
            clients.push_back(std::make_unique<testsupport::ChildProcess>(
                std::vector<std::string> {"xmessage", "-name", "App" + std::to_string(i), "-geometry",
                    "200x60+" + std::to_string(i * 20) + "+50", "Window " + std::to_string(i)}));
        }
        runFor(2000);
    }

    testsupport::XvfbServer server;
    testsupport::SessionBus bus;
    testsupport::ChildProcess windowManager {{"openbox", "--sm-disable"}};
    QTemporaryDir applications;
    std::vector<std::unique_ptr<testsupport::ChildProcess>> clients;
};

Desktop& desktop()
{
    static Desktop shared;
    return shared;
}

struct MemoryModel {
    MemoryModel()
        : m([this] {
            platform::PlatformServices::Parts parts = platform::FakePlatform::fakeParts();
            auto workspace = std::make_unique<platform::LinuxWorkspace>(
                QDBusConnection::sessionBus(), QStringList {desktop().applications.path()});
            platform::LinuxWorkspace* real = workspace.get();
            parts.workspace = std::move(workspace);
            parts.systemMonitor = [real] { return std::make_unique<platform::ProcSystemMonitor>(*real); };
            return parts;
        }())
    {
    }
    Model m;
};

// The memory view open for six seconds (three rounds of sampling) while the pointer moves over
// its rows; then the same while a new application is installed.
void memoryView(benchmark::State& state, bool installing)
{
    desktop();
    MemoryModel memory;
    AppModel& model = memory.m.model;
    model.startMemorySampling();
    waitUntil([&] { return !model.memory.untracked().empty(); });
    for (auto _ : state) {
        viewkit::HostingView view([&] { return viewkit::View(MemoryView {model}); });
        view.resize(640, 600);
        view.show();
        view.layoutNow();
        viewkit::ViewDriver driver(view);
        QElapsedTimer clock;
        int y = 0;
        report(state,
            bench::measureStall(
                [&] {
                    clock.start();
                    if (installing) {
                        QFile entry(QDir(desktop().applications.path()).filePath(QStringLiteral("new.desktop")));
                        entry.open(QIODevice::WriteOnly);
                        entry.write("[Desktop Entry]\nType=Application\nName=New\nExec=new\n");
                    }
                },
                [&] {
                    // The pointer moves on by a row's height ten times a second.
                    if (clock.isValid() && clock.elapsed() / 100 > y / 24) {
                        driver.hover(QPointF(300, 60 + y % 440));
                        y += 24;
                    }
                    return clock.isValid() && clock.elapsed() > 6000;
                }));
    }
    model.stopMemorySampling();
}
BENCHMARK_CAPTURE(memoryView, hovering, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(memoryView, installing, true)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- Small steps on the main thread ----------------------------------------------------------------

// A results page of the usual size: twenty videos among the page's other data, about 1 MB.
QString resultsPage()
{
    QJsonArray contents;
    for (int i = 0; i < 20; ++i) {
        QJsonArray thumbnails;
        for (int t = 0; t < 4; ++t)
            thumbnails.append(
                QJsonObject {{QStringLiteral("url"), QStringLiteral("https://i.example/vi/%1/%2.jpg").arg(i).arg(t)},
                    {QStringLiteral("width"), 360}, {QStringLiteral("height"), 202}});
        QJsonObject video {{QStringLiteral("videoId"), QStringLiteral("video%1abcd").arg(i, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("title"),
                QJsonObject {{QStringLiteral("runs"),
                    QJsonArray {QJsonObject {{QStringLiteral("text"), QStringLiteral("A video %1").arg(i)}}}}}},
            {QStringLiteral("thumbnail"), QJsonObject {{QStringLiteral("thumbnails"), thumbnails}}},
            {QStringLiteral("descriptionSnippet"), QStringLiteral("words of the description ").repeated(200)},
            {QStringLiteral("trackingParams"), QStringLiteral("CAAQ").repeated(500)}};
        contents.append(QJsonObject {{QStringLiteral("videoRenderer"), video}});
    }
    const QJsonObject data {{QStringLiteral("contents"),
                                QJsonObject {{QStringLiteral("twoColumnSearchResultsRenderer"),
                                    QJsonObject {{QStringLiteral("primaryContents"),
                                        QJsonObject {{QStringLiteral("sectionListRenderer"),
                                            QJsonObject {{QStringLiteral("contents"),
                                                QJsonArray {QJsonObject {{QStringLiteral("itemSectionRenderer"),
                                                    QJsonObject {{QStringLiteral("contents"), contents}}}}}}}}}}}}}},
        {QStringLiteral("frameworkUpdates"), QStringLiteral("x").repeated(300'000)}};
    return QStringLiteral("<html><head><script>") + QStringLiteral("var a = 1;").repeated(30'000)
        + QStringLiteral("</script></head><body><script>var ytInitialData = ")
        + QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact))
        + QStringLiteral(";</script></body></html>");
}

void videoResultsPage(benchmark::State& state)
{
    const QString page = resultsPage();
    qsizetype found = 0;
    for (auto _ : state)
        found = YouTubeResults::parse(page).size();
    state.counters["page_MB"] = double(page.size()) / 1e6;
    state.counters["videos"] = double(found);
}
BENCHMARK(videoResultsPage)->Unit(benchmark::kMillisecond);

void dateText(benchmark::State& state)
{
    const Calendar calendar(QTimeZone("Europe/Berlin"), Qt::Monday, QLocale(QLocale::English, QLocale::UnitedStates));
    QDateTime instant(QDate(2024, 3, 5), QTime(10, 0), QTimeZone::utc());
    for (auto _ : state) {
        benchmark::DoNotOptimize(DateText::format(instant, DateText::Fields::abbreviatedMonthDayYear, calendar));
        instant = instant.addSecs(61);
    }
}
BENCHMARK(dateText)->Unit(benchmark::kMicrosecond);

// --- Quitting while meeting notes are made -----------------------------------------------------------

// A track of `seconds` of a voice-like signal: tones that rise and fall, with pauses.
void writeTrack(const QString& path, int seconds)
{
    platform::TrackWriter writer(path, QDateTime::currentDateTimeUtc(), [] { return QDateTime(); });
    AudioBuffer second {{16'000, 1}, std::vector<float>(16'000)};
    for (int s = 0; s < seconds; ++s) {
        for (int i = 0; i < 16'000; ++i) {
            const double t = double(s * 16'000 + i) / 16'000;
            const bool speaking = std::fmod(t, 4.0) < 2.5;
            second.samples[std::size_t(i)] = speaking
                ? float(0.3 * std::sin(2 * M_PI * (180 + 60 * std::sin(t * 3)) * t)
                    * std::sin(M_PI * std::fmod(t, 0.25) / 0.25))
                : 0.f;
        }
        writer.write(second);
    }
}

// Transcribing a track as the notes do it, for the peak memory it takes above what was in use
// before; the hour is 115 MB of samples on disk.
void transcribeTrack(benchmark::State& state)
{
    testsupport::TemporaryHome home;
    const QString track = home.filePath(QStringLiteral("you.caf"));
    writeTrack(track, int(state.range(0)));
    platform::SphinxTrackTranscriber transcriber(platform::SphinxDecoders::defaultModelFolder());
    for (auto _ : state) {
        bench::resetPeak();
        const qint64 before = bench::statusKilobytes("VmRSS:");
        benchmark::DoNotOptimize(transcriber.segments(track, MeetingNotes::Speaker::you));
        state.counters["peak_over_start_MB"] = double(bench::statusKilobytes("VmHWM:") - before) / 1024;
    }
}
BENCHMARK(transcribeTrack)->ArgName("seconds")->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);

// A meeting of `seconds` recorded, stopped, and Tavrin quit while its notes are transcribed:
// `quit_ms` is how long the recorder takes to go.
void quitWhileTranscribing(benchmark::State& state)
{
    platform::PlatformServices::Parts parts = platform::FakePlatform::fakeParts();
    auto microphone = std::make_unique<platform::FakeMicrophone>();
    platform::FakeMicrophone* fakeMicrophone = microphone.get();
    parts.microphone = std::move(microphone);
    parts.trackTranscriber
        = std::make_unique<platform::SphinxTrackTranscriber>(platform::SphinxDecoders::defaultModelFolder());
    Model m(std::move(parts));
    for (auto _ : state) {
        auto recorder = std::make_unique<MeetingRecorder>(m.model, m.services);
        recorder->start(QStringLiteral("Zoom"));
        platform::FakeAudioInput& input = *fakeMicrophone->lastInput;
        input.currentFormat = AudioFormat {16'000, 1};
        AudioBuffer second {{16'000, 1}, std::vector<float>(16'000)};
        for (int s = 0; s < state.range(0); ++s) {
            for (int i = 0; i < 16'000; ++i)
                second.samples[std::size_t(i)]
                    = float(0.3 * std::sin(2 * M_PI * 220 * i / 16'000.0)) * float(s % 4 < 3);
            input.push(second);
        }
        recorder->stop();
        QThread::msleep(500);
        QElapsedTimer quit;
        quit.start();
        recorder.reset();
        state.counters["quit_ms"] = double(quit.nsecsElapsed()) / 1e6;
    }
}
BENCHMARK(quitWhileTranscribing)->ArgName("seconds")->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
