// The peeks as the notch shows them, on a real model with the fake platform: what each kind
// says, what each card's buttons do, and every kind rendered for people to look at.
#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/Notch/PeekCard.h"
#include "Ostrel/Features/Notch/PeekView.h"
#include "OstrelCore/Support/ByteCountText.h"

#include "NotchGallery.h"

#include <QFileInfo>
#include <QFontMetricsF>

using namespace ostrel;
using namespace viewkit;
using notchtest::NotchGallery;

namespace {

class PeekViewTest : public NotchGallery {
protected:
    PeekViewTest() { notch(); }

    // A picture on disk, as the shelf keeps one.
    QString picture(const QString& name)
    {
        QImage image(320, 200, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = home.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // What the model said while the day was played is put away, so that the test's own peek shows.
    void quiet()
    {
        notch().open(std::nullopt);
        notch().setMode(NotchMode::closed());
        notch().dismissPeek();
    }
    ShelfItem shelved(ShelfKind kind, const QString& path)
    {
        ShelfItem item;
        item.kind = kind;
        item.filePath = path;
        item.name = QFileInfo(path).fileName();
        return item;
    }
};

const qint64 GB = 1000LL * 1000 * 1000;

} // namespace

TEST_F(PeekViewTest, LinesShowTheirSymbolAndSentenceBelowTheNotch)
{
    struct Case {
        Peek peek;
        const char* symbol;
        QString text;
    };
    const Case cases[] = {
        {Peek {Peek::Greeting {QStringLiteral("Good morning, Ada.")}}, "sun.max", QStringLiteral("Good morning, Ada.")},
        {Peek {Peek::WelcomeBack {45}}, "figure.walk", QStringLiteral("Welcome back. You were away 45s.")},
        {Peek {Peek::WelcomeBack {5400}}, "figure.walk", QStringLiteral("Welcome back. You were away 1h 30m.")},
        {Peek {Peek::Message {QStringLiteral("Saved to Downloads"), QStringLiteral("checkmark")}}, "checkmark",
            QStringLiteral("Saved to Downloads")},
        {Peek {Peek::BreakStarted {}}, "cup.and.saucer",
            QStringLiteral("Enjoy your break. I'll notice when you're back.")},
    };
    for (const Case& c : cases) {
        send(c.peek);
        ASSERT_EQ(mode(), NotchMode::peek(c.peek));
        const Element* row = find(c.text);
        ASSERT_NE(row, nullptr) << c.text.toStdString();
        const Element* symbol = row->findSymbol(QString::fromLatin1(c.symbol));
        ASSERT_NE(symbol, nullptr) << c.symbol;
        EXPECT_GE(symbol->frame().top(), 30) << "below the notch strip";
        notch().dismissPeek();
    }
}

TEST_F(PeekViewTest, ALongMessageIsCutAtTwoLinesAndKeepsTheAccentSymbol)
{
    const QString longText
        = QStringLiteral("Couldn't export your data: the folder you chose is on a disk that is full, "
                         "read-only or no longer connected, so nothing was written there at all.");
    send(Peek {Peek::Message {longText, Peek::Message::warningSymbol}});
    const Element* text = drive().root().findText(longText);
    ASSERT_NE(text, nullptr);
    const double lineHeight = QFontMetricsF(text->font().toQFont()).lineSpacing();
    EXPECT_LE(text->frame().height(), 2 * lineHeight + 1);
    EXPECT_GT(text->frame().height(), lineHeight + 1);
    const Element* symbol = find(longText)->findSymbol(Peek::Message::warningSymbol);
    EXPECT_EQ(symbol->foregroundColor(), color(AccentColor::ember).resolve(ColorScheme::dark));
}

TEST_F(PeekViewTest, TheCopiedBandIsTheKindSymbolCopiedAndACheckInA24PointRow)
{
    for (const auto& [kind, symbol] : {std::pair {ClipboardKind::text, "text.alignleft"}, {ClipboardKind::link, "link"},
             {ClipboardKind::image, "photo"}, {ClipboardKind::file, "doc"}}) {
        send(Peek {Peek::Copied {kind}});
        const Element* band = find(QStringLiteral("Copied to clipboard history"));
        ASSERT_NE(band, nullptr);
        EXPECT_NE(band->findSymbol(QString::fromLatin1(symbol)), nullptr) << symbol;
        EXPECT_NE(band->findText(QStringLiteral("Copied")), nullptr);
        EXPECT_NE(band->findSymbol(QStringLiteral("checkmark")), nullptr);
        EXPECT_EQ(band->parent()->frame().height(), 24);
        EXPECT_EQ(band->parent()->frame().top(), 30) << "right under the notch";
        EXPECT_EQ(drive().root().findAll([](const Element& e) { return !e.info.text.isEmpty(); }).size(), 1u)
            << "nothing else";
    }
}

TEST_F(PeekViewTest, ALevelPeekIsOnlyTheBarInset22FromTheShape)
{
    send(Peek {Peek::Level {LevelKind::volume(false), 0.5f}});
    const Element* bar = find(QStringLiteral("Volume"));
    ASSERT_NE(bar, nullptr);
    const QSizeF shape = notch().state().shapeSize(false);
    const double left = (panel().frame().width() - shape.width()) / 2;
    EXPECT_NEAR(bar->frame().left(), left + 22, 0.5);
    EXPECT_NEAR(bar->frame().right(), left + shape.width() - 22, 0.5);
}

TEST_F(PeekViewTest, TheTimerCardAddsFiveMinutesOrIsDoneAndEitherClosesTheNotch)
{
    const Peek done {Peek::TimerDone {QStringLiteral("Tea")}};
    send(done);
    EXPECT_NE(find(QStringLiteral("Time's up")), nullptr);
    EXPECT_NE(find(QStringLiteral("Tea")), nullptr);
    tap(QStringLiteral("Done"));
    EXPECT_EQ(mode(), NotchMode::closed());
    EXPECT_FALSE(model->timer.untracked());

    send(done);
    tap(QStringLiteral("+5 min"));
    EXPECT_EQ(mode(), NotchMode::closed());
    ASSERT_TRUE(model->timer.untracked());
    EXPECT_NEAR(model->timer.untracked()->remaining(clock.now()), 300, 1);
    steps.advance(60);
    EXPECT_EQ(mode(), NotchMode::closed()) << "the peek's own end was cancelled";
}

TEST_F(PeekViewTest, TheStorageCardSaysWhatIsFreeAndItsDetailsOpenTheStorageView)
{
    const QLocale locale;
    const Peek::StorageChecked plain {120 * GB, std::nullopt, 0, false};
    const Peek::StorageChecked movies {120 * GB, QStringLiteral("Movies"), 40 * GB, false};
    EXPECT_EQ(PeekCard::storageText(plain), ByteCountText::file(120 * GB, locale) + QStringLiteral(" free"));
    EXPECT_EQ(PeekCard::storageText(movies),
        ByteCountText::file(120 * GB, locale) + QStringLiteral(" free \u00B7 Movies is biggest (")
            + ByteCountText::file(40 * GB, locale) + QStringLiteral(")"));

    for (const bool low : {false, true}) {
        send(Peek {Peek::StorageChecked {2 * GB, QStringLiteral("Movies"), GB, low}});
        const QString title = low ? QStringLiteral("Running low on space") : QStringLiteral("Storage checked");
        EXPECT_NE(find(title), nullptr);
        EXPECT_NE(drive().root().findSymbol(
                      low ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("internaldrive")),
            nullptr);
    }
    tap(QStringLiteral("Details"));
    EXPECT_EQ(mode(), NotchMode::open());
    EXPECT_EQ(model->tab.untracked(), NotchTab::system);
    EXPECT_EQ(model->systemMode.untracked(), SystemMode::storage);
}

TEST_F(PeekViewTest, TheMemoryCardNamesTheApplicationAndItsDetailsOpenTheMemoryView)
{
    model->systemMode = SystemMode::storage;
    send(Peek {Peek::MemoryHeavy {AppMemory {std::nullopt, QStringLiteral("Firefox"), 3ULL << 30, 4}}});
    EXPECT_NE(find(QStringLiteral("Firefox is using 3 GB")), nullptr) << "as the memory list writes it";
    EXPECT_NE(find(QStringLiteral("That's a big share of your memory.")), nullptr);
    EXPECT_EQ(find(QStringLiteral("Quit")), nullptr) << "an application without a path cannot be quit";
    tap(QStringLiteral("Details"));
    EXPECT_EQ(model->tab.untracked(), NotchTab::system);
    EXPECT_EQ(model->systemMode.untracked(), SystemMode::memory);
}

TEST_F(PeekViewTest, TheMemoryCardQuitsARunningApplicationAndGoesAway)
{
    const QString path = QStringLiteral("/usr/share/applications/firefox-esr.desktop");
    platform.workspace.launch({4242, QStringLiteral("firefox-esr"), QStringLiteral("Firefox"), path, true});
    quiet();
    send(Peek {Peek::MemoryHeavy {AppMemory {path, QStringLiteral("Firefox"), 3ULL << 30, 4}}});
    tap(QStringLiteral("Quit"));
    EXPECT_EQ(platform.workspace.terminateRequests, QList<pid_t>({4242}));
    EXPECT_EQ(find(QStringLiteral("That's a big share of your memory.")), nullptr);
}

TEST_F(PeekViewTest, TakeNotesClosesTheNotchFirstThenStartsTheRecorder)
{
    QList<std::pair<std::optional<QString>, NotchMode>> started;
    model->startMeetingNotes = [&](const std::optional<QString>& app) { started.append({app, mode()}); };
    const Peek call {Peek::MeetingSuggestion {QStringLiteral("Zoom")}};
    send(call);
    EXPECT_NE(find(QStringLiteral("In a Zoom call?")), nullptr);
    EXPECT_NE(find(QStringLiteral("Tavrin can take notes. Let others know first.")), nullptr);
    tap(QStringLiteral("Not now"));
    EXPECT_EQ(mode(), NotchMode::closed());
    EXPECT_TRUE(started.isEmpty());

    send(call);
    tap(QStringLiteral("Take notes"));
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].first, QStringLiteral("Zoom"));
    EXPECT_EQ(started[0].second, NotchMode::closed());
}

TEST_F(PeekViewTest, TheNotesCardOpensOrRevealsTheFileAndCloses)
{
    const QString path = home.filePath(QStringLiteral("Standup.md"));
    const Peek ready {Peek::MeetingNotesReady {QUrl::fromLocalFile(path)}};
    send(ready);
    EXPECT_NE(find(QStringLiteral("Meeting notes ready")), nullptr);
    EXPECT_NE(find(QStringLiteral("Standup")), nullptr);
    tap(QStringLiteral("Open"));
    EXPECT_EQ(platform.workspace.opened, QList<QUrl>({QUrl::fromLocalFile(path)}));
    EXPECT_EQ(mode(), NotchMode::closed());

    send(ready);
    tap(QStringLiteral("Show"));
    EXPECT_EQ(platform.workspace.revealed, QStringList({path}));
    EXPECT_EQ(mode(), NotchMode::closed());
}

TEST_F(PeekViewTest, TheShelfCardSaysWhatWasKeptAndCopied)
{
    const QString keep = QStringLiteral("Drag it anywhere \u2014 it won't get lost.");
    const QString copied = QStringLiteral("Copied \u00B7 Ctrl+V to paste");
    const QString also = QStringLiteral("Also on your shelf. Drag it anywhere.");
    struct Case {
        ShelfKind kind;
        bool copyScreenshots;
        QString title, subtitle;
    };
    const Case cases[] = {
        {ShelfKind::voice, true, QStringLiteral("Voice note saved to your shelf"), keep},
        {ShelfKind::recording, true, QStringLiteral("Recording saved to your shelf"), keep},
        {ShelfKind::recording, false, QStringLiteral("Recording saved to your shelf"), keep},
        {ShelfKind::screenshot, true, copied, also},
        {ShelfKind::screenshot, false, QStringLiteral("Screenshot saved to your shelf"), keep},
        // The shared recap picture is always copied and kept, whatever the screenshot setting says.
        {ShelfKind::file, true, copied, keep},
        {ShelfKind::file, false, copied, keep},
    };
    for (const Case& c : cases) {
        model->updateSettings([&c](AppSettings& s) { s.copyScreenshots = c.copyScreenshots; });
        send(Peek {Peek::ShelfAdded {shelved(c.kind, picture(QStringLiteral("shot.png")))}});
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_NE(find(c.title), nullptr);
        EXPECT_NE(find(c.subtitle), nullptr);
    }
}

TEST_F(PeekViewTest, CopyPutsTheFileOnTheClipboardAndShowsTheCopiedBandAndShelfOpensTheShelf)
{
    const ShelfItem item = shelved(ShelfKind::screenshot, picture(QStringLiteral("shot.png")));
    send(Peek {Peek::ShelfAdded {item}});
    tap(QStringLiteral("Copy"));
    const std::optional<QByteArray> files = platform.pasteboard.data(QStringLiteral("text/uri-list"));
    ASSERT_TRUE(files);
    EXPECT_TRUE(QString::fromUtf8(*files).contains(QUrl::fromLocalFile(item.filePath).toString(QUrl::FullyEncoded)));
    steps.advance(0);
    EXPECT_EQ(mode(), NotchMode::peek(Peek {Peek::Copied {ClipboardKind::file}}));

    // A file gone from the disk is not announced as copied.
    const ShelfItem gone = shelved(ShelfKind::screenshot, home.filePath(QStringLiteral("gone.png")));
    send(Peek {Peek::ShelfAdded {gone}});
    tap(QStringLiteral("Copy"));
    steps.advance(0);
    ASSERT_TRUE(mode().shown);
    EXPECT_EQ(mode().shown->kind,
        Peek::Kind(Peek::Message {QStringLiteral("Couldn't copy the file."), Peek::Message::warningSymbol}));

    send(Peek {Peek::ShelfAdded {item}});
    tap(QStringLiteral("Shelf"));
    EXPECT_EQ(mode(), NotchMode::open());
    EXPECT_EQ(model->tab.untracked(), NotchTab::shelf);
}

TEST_F(PeekViewTest, TheRecapCardSharesOpensRewindOrIsDoneAndIsEmptyWithoutASummary)
{
    send(Peek {Peek::DailyRecap {}});
    EXPECT_EQ(find(QStringLiteral("Share card")), nullptr) << "no summary, nothing below the notch";
    EXPECT_EQ(drive().root().findKind(QStringLiteral("text")), nullptr);

    bringToFront(editor);
    model->start();
    work(40 * 60);
    ASSERT_TRUE(waitFor(model->loadRewind()));
    ASSERT_TRUE(model->rewindSummary.untracked());
    quiet();
    send(Peek {Peek::DailyRecap {}});
    ASSERT_NE(find(QStringLiteral("Share card")), nullptr);
    const Element* share = drive().root().find([](const Element& e) {
        return e.info->help == QStringLiteral("Copies a recap image and puts it on your Shelf");
    });
    ASSERT_NE(share, nullptr);
    EXPECT_NE(share->findText(QStringLiteral("Share card")), nullptr);
    tap(QStringLiteral("Share card"));
    // The card is made once the day is read again, off this thread.
    ASSERT_TRUE(waitUntil([this] { return !model->shelfItems.untracked().isEmpty(); }));
    steps.advance(0);
    ASSERT_TRUE(mode().shown);
    EXPECT_TRUE(mode().shown->is<Peek::ShelfAdded>()) << "the shared picture's card replaces the recap";
    EXPECT_EQ(model->shelfItems.untracked().size(), 1);

    send(Peek {Peek::DailyRecap {}});
    tap(QStringLiteral("Open Rewind"));
    EXPECT_EQ(mode(), NotchMode::open());
    EXPECT_EQ(model->tab.untracked(), NotchTab::rewind);

    notch().setMode(NotchMode::closed());
    send(Peek {Peek::DailyRecap {}});
    tap(QStringLiteral("Done"));
    EXPECT_EQ(mode(), NotchMode::closed());
}

TEST_F(PeekViewTest, TheBreakNudgeInTheNotchTakesTheBreakOrSnoozesAndEndsThePeek)
{
    model->updateSettings([](AppSettings& s) { s.snoozeMinutes = 10; });
    const Peek nudge {Peek::BreakNudge {5400}};
    const Peek greeting {Peek::Greeting {QStringLiteral("Hello")}};

    send(nudge);
    EXPECT_NE(find(QStringLiteral("You've been working for 1h 30m")), nullptr);
    EXPECT_NE(find(QStringLiteral("Stand up, stretch, drink some water.")), nullptr);
    tap(QStringLiteral("Taking a break"));
    steps.advance(0);
    EXPECT_EQ(mode(), NotchMode::peek(Peek {Peek::BreakStarted {}}))
        << "the break-started line replaces the card at once";

    // Snoozing answers the card: it goes, and what waited behind it shows.
    send(nudge);
    send(greeting);
    ASSERT_EQ(notch().queuedPeeks(), QList<Peek>({greeting}));
    tap(QStringLiteral("In 10 min"));
    EXPECT_EQ(mode(), NotchMode::peek(greeting));
    drive().leave(); // the tap left the pointer over the notch, which holds a peek open
    steps.advance(4);
    EXPECT_EQ(mode(), NotchMode::closed());

    send(nudge);
    tap(QStringLiteral("In 10 min"));
    EXPECT_EQ(mode(), NotchMode::closed());
}

TEST_F(PeekViewTest, EveryKindOfPeekIsDrawnInBothThemes)
{
    bringToFront(editor);
    model->start();
    work(40 * 60);
    // The story and the hours of the recap card.
    ASSERT_TRUE(waitFor(model->loadTimeline()));
    quiet();
    const ShelfItem shot = shelved(ShelfKind::screenshot, picture(QStringLiteral("shot.png")));
    const std::pair<const char*, Peek> peeks[] = {
        {"greeting", Peek {Peek::Greeting {QStringLiteral("Good morning, Ada.")}}},
        {"welcome-back", Peek {Peek::WelcomeBack {5400}}},
        {"break-nudge", Peek {Peek::BreakNudge {5400}}},
        {"shelf-added", Peek {Peek::ShelfAdded {shot}}},
        {"copied", Peek {Peek::Copied {ClipboardKind::link}}},
        {"message",
            Peek {Peek::Message {QStringLiteral("Couldn't create the recap image."), Peek::Message::warningSymbol}}},
        {"pulse", Peek {Peek::Pulse {QStringLiteral("Storage scan started"), QStringLiteral("internaldrive")}}},
        {"timer-done", Peek {Peek::TimerDone {QStringLiteral("Tea")}}},
        {"storage-checked", Peek {Peek::StorageChecked {120 * GB, QStringLiteral("Movies"), 40 * GB, true}}},
        {"memory-heavy", Peek {Peek::MemoryHeavy {AppMemory {std::nullopt, QStringLiteral("Firefox"), 3ULL << 30, 4}}}},
        {"meeting-suggestion", Peek {Peek::MeetingSuggestion {QStringLiteral("Zoom")}}},
        {"meeting-notes-ready",
            Peek {Peek::MeetingNotesReady {QUrl::fromLocalFile(home.filePath(QStringLiteral("Standup.md")))}}},
        {"level", Peek {Peek::Level {LevelKind::brightness(), 0.6f}}},
        {"break-started", Peek {Peek::BreakStarted {}}},
        {"daily-recap", Peek {Peek::DailyRecap {}}},
    };
    for (const auto& [name, peek] : peeks) {
        send(peek);
        ASSERT_EQ(mode(), NotchMode::peek(peek)) << name;
        const QSizeF shape = notch().state().shapeSize(false);
        saveBoth(QStringLiteral("peek-%1").arg(QString::fromLatin1(name)),
            QSizeF(std::max(480.0, shape.width() + 40), shape.height() + 20));
        notch().dismissPeek();
    }
}
