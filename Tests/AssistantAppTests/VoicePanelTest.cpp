// The voice panel on a real assistant and model: what each phase shows, what its buttons do, the
// height it reports to the notch, and pictures of every phase for people to look at.
#include "DesignSystemTests/DesignSystemTesting.h"
#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"
#include "Support/ModelStack.h"

#include "Observation/Observation.h"
#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Assistant/VoiceAssistant.h"
#include "Ostrel/Features/Assistant/VoicePanelLayout.h"
#include "Ostrel/Features/Assistant/VoiceTint.h"
#include "Ostrel/Features/Assistant/VoiceView.h"
#include "OstrelCore/Assistant/AssistantBrain.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "Platform/Testing/FakePlatform.h"
#include "ViewKit/Element.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/HostingView.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QTextEdit>

using namespace ostrel;
using namespace viewkit;
using namespace Qt::StringLiterals;

namespace {

const QSizeF panel(640, 320);

class VoicePanelTest : public testing::Test {
protected:
    VoicePanelTest()
    {
        assistant = std::make_unique<VoiceAssistant>(model, platform.services(), delays);
        model.showApp = [this](AppPage page) { opened << toString(page); };
        view.resize(panel.toSize());
        host().setFrameClock(frames);
        useEnvironment();
        view.show();
    }

    ViewHost& host() { return view.host(); }
    void useEnvironment()
    {
        host().setEnvironment(environment);
        view.layoutNow();
    }

    // Puts the assistant in `phase` and lays the panel out as the notch would.
    const Element& show(const VoicePhase& phase, const QString& transcript = {}, bool dictating = false,
        const QString& working = u"Thinking…"_s)
    {
        assistant->transcript = transcript;
        assistant->dictating = dictating;
        assistant->working = working;
        assistant->phase = phase;
        host().updateNow();
        view.layoutNow();
        frames->advance(1); // lets transitions finish
        view.layoutNow();
        return view.root();
    }

    // The editor over the answer once it can be selected.
    QTextEdit* answerEditor()
    {
        const Element* editor = view.root().findKind(u"SelectableText"_s);
        return editor ? qobject_cast<QTextEdit*>(view.hostedWidget(*editor)) : nullptr;
    }

    // Taps the button with the text or accessible name `name`.
    void tap(const QString& name)
    {
        const Element* found = view.root().findText(name);
        if (!found)
            found = view.root().findAccessibilityLabel(name);
        // A title sits inside its button; an accessible name sits around it.
        while (found && !found->find([](const Element& e) { return bool(e.info->interaction.tap); }))
            found = found->parent();
        ASSERT_NE(found, nullptr) << name.toStdString();
        ASSERT_TRUE(view.activate(*found)) << name.toStdString();
    }

    platform::FakePlatform platform;
    testsupport::ModelStack<> stack {platform.services()};
    AppModel& model = stack.buildModel();
    ManualDelayedSteps delays;
    std::unique_ptr<VoiceAssistant> assistant;
    QStringList opened;
    // The notch draws in the dark appearance.
    Environment environment = [] {
        Environment dark;
        dark.colorScheme = ColorScheme::dark;
        return dark;
    }();
    std::shared_ptr<ManualFrameClock> frames = std::make_shared<ManualFrameClock>();
    HostingView view {[this] { return View(VoiceView {*assistant, 32}); }};
};

const QString longTranscript
    = u"please remind me to call the bank about the mortgage papers before four this afternoon and "
      u"then book a table for two at the usual place"_s;

TEST_F(VoicePanelTest, EachPhaseShowsItsTextsInTheirColours)
{
    const Color orange = Color::dynamic(QColor(0xFF, 0x95, 0x00), QColor(0xFF, 0x9F, 0x0A));
    struct Case {
        const char* name;
        VoicePhase phase;
        QString transcript;
        bool dictating;
        QString working;
        std::vector<std::pair<QString, Color>> shown; // text or symbol, and its colour
        QStringList absent;
    };
    const Case cases[] = {
        {"listening, nothing heard", VoicePhase::listening(), {}, false, u"Thinking…"_s,
            {{u"Listening…"_s, VoiceTint::muted}, {u"release to ask"_s, VoiceTint::muted.opacity(0.8)}},
            {u"Listening… I'll type it for you"_s}},
        {"listening for dictation", VoicePhase::listening(), {}, true, u"Thinking…"_s,
            {{u"Listening… I'll type it for you"_s, VoiceTint::muted},
                {u"release to type"_s, VoiceTint::muted.opacity(0.8)}},
            {u"release to ask"_s}},
        {"listening, heard", VoicePhase::listening(), u"remind me to call the bank"_s, false, u"Thinking…"_s,
            {{u"remind me to call the bank"_s, VoiceTint::text}}, {u"Listening…"_s}},
        {"thinking", VoicePhase::thinking(), {}, false, u"Finding it…"_s,
            {{u"One moment…"_s, VoiceTint::muted}, {u"finding it"_s, VoiceTint::muted.opacity(0.8)}},
            {u"tidying it up"_s}},
        {"thinking for dictation", VoicePhase::thinking(), u"see you at noon"_s, true, u"Finding it…"_s,
            {{u"see you at noon"_s, VoiceTint::muted}, {u"tidying it up"_s, VoiceTint::muted.opacity(0.8)}},
            {u"finding it"_s}},
        {"typed", VoicePhase::typed(u"See you at noon."_s), {}, false, {},
            {{u"checkmark"_s, VoiceTint::edge}, {u"See you at noon."_s, VoiceTint::text}}, {u"Done"_s}},
        {"notice with settings", VoicePhase::notice(u"Connect your AI in Settings › Notch."_s, u"sparkles"_s, true),
            u"what's the capital of peru"_s, false, {},
            {{u"what's the capital of peru"_s, VoiceTint::muted}, {u"sparkles"_s, VoiceTint::edge},
                {u"Connect your AI in Settings › Notch."_s, VoiceTint::text}, {u"Settings"_s, Color::white()},
                {u"Done"_s, VoiceTint::text}},
            {}},
        {"notice", VoicePhase::notice(u"I didn't catch that."_s, u"mic.slash"_s, false), {}, false, {},
            {{u"I didn't catch that."_s, VoiceTint::text}}, {u"Settings"_s, u"Done"_s}},
        {"done", VoicePhase::done(u"Message to Lennox is ready."_s, u"Running late."_s, u"message.fill"_s, true), {},
            false, {},
            {{u"message.fill"_s, VoiceTint::edge}, {u"Message to Lennox is ready."_s, VoiceTint::text},
                {u"Running late."_s, VoiceTint::muted}, {u"Done"_s, VoiceTint::text}},
            {}},
        {"failed", VoicePhase::done(u"Couldn't open the email"_s, std::nullopt, u"envelope"_s, false), {}, false, {},
            {{u"envelope"_s, orange}, {u"Couldn't open the email"_s, VoiceTint::text}}, {}},
        {"answer", VoicePhase::answer(u"Who wrote Hamlet?"_s, u"Shakespeare."_s, u"Claude"_s), {}, false, {},
            {{u"“Who wrote Hamlet?”"_s, VoiceTint::muted}, {u"globe"_s, VoiceTint::muted},
                {u"Shakespeare."_s, VoiceTint::text}},
            {u"Who wrote Hamlet?"_s}},
        {"answer by the on-device model", VoicePhase::answer(u"q"_s, u"a"_s, u"On-device model"_s), {}, false, {},
            {{u"sparkles"_s, VoiceTint::muted}}, {u"globe"_s}},
    };
    environment.reduceMotion = true; // the answer shows whole at once
    useEnvironment();
    for (const Case& c : cases) {
        const Element& root = show(c.phase, c.transcript, c.dictating, c.working);
        for (const auto& [name, colour] : c.shown) {
            const Element* found = root.findText(name);
            if (!found)
                found = root.findSymbol(name);
            ASSERT_NE(found, nullptr) << c.name << ": " << name.toStdString();
            EXPECT_EQ(found->foregroundColor(), colour.resolve(ColorScheme::dark))
                << c.name << ": " << name.toStdString();
        }
        for (const QString& name : c.absent)
            EXPECT_TRUE(!root.findText(name) && !root.findSymbol(name)) << c.name << ": " << name.toStdString();
    }
}

TEST_F(VoicePanelTest, ALongTranscriptKeepsItsEndWhileListeningAndThinkingButItsStartInANotice)
{
    const struct {
        VoicePhase phase;
        TruncationMode mode;
    } cases[] = {{VoicePhase::listening(), TruncationMode::head}, {VoicePhase::thinking(), TruncationMode::head},
        {VoicePhase::notice(u"No AI is connected."_s, u"sparkles"_s, true), TruncationMode::tail}};
    for (const auto& c : cases) {
        const Element* line = show(c.phase, longTranscript).findText(longTranscript);
        ASSERT_NE(line, nullptr) << phaseKey(c.phase).toStdString();
        EXPECT_EQ(line->environment().truncationMode, c.mode) << phaseKey(c.phase).toStdString();
        EXPECT_EQ(line->environment().lineLimit, 1);
        EXPECT_LE(line->frame().width(), panel.width() - 44 + 0.5) << "within the 22 pt margins";
    }
}

TEST_F(VoicePanelTest, AnAnswerCollapsesBlankLinesAndRevealsItselfWordByWord)
{
    const QString said = u"First paragraph.\n\n  \nSecond one here."_s;
    const QString shown = u"First paragraph.\nSecond one here."_s;
    show(VoicePhase::answer(u"q"_s, said, u"Claude"_s));
    const Element* text = view.root().findText(shown);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->environment().lineLimit, 8);
    EXPECT_EQ(text->environment().lineSpacing, 2);
    EXPECT_EQ(view.root().findText(said), nullptr);

    // Four pieces at 60 ms each; the words are drawn clear until they show.
    const QRectF where = text->frame();
    const auto inked = [&] {
        const QImage image = host().render(RenderOptions {panel});
        int lit = 0;
        for (int y = int(where.top()); y < int(where.bottom()); ++y)
            for (int x = int(where.left()); x < int(where.right()); ++x)
                lit += image.pixelColor(x, y).alpha() > 60;
        return lit;
    };
    EXPECT_EQ(inked(), 0) << "nothing shows before the first step";
    EXPECT_EQ(answerEditor(), nullptr) << "nothing to select while it appears";
    ASSERT_TRUE(waitUntil([&] {
        show(assistant->phase.untracked());
        return inked() > 0;
    }));
    const int first = inked();
    ASSERT_TRUE(waitUntil([&] {
        show(assistant->phase.untracked());
        return inked() > first * 2;
    })) << "the rest follows";

    // Whole, it can be selected and copied as shown.
    ASSERT_TRUE(waitUntil([&] {
        show(assistant->phase.untracked());
        return answerEditor() != nullptr;
    }));
    QTextEdit* editor = answerEditor();
    EXPECT_EQ(editor->geometry(), view.root().findText(shown)->frame().toAlignedRect());
    editor->selectAll();
    editor->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), shown);
}

TEST_F(VoicePanelTest, ASelectionInTheAnswerInBothThemes)
{
    environment.reduceMotion = true;
    const QString answer = u"William Shakespeare wrote Hamlet around 1600. It is his longest play, and one of the most "
                           u"performed in the world.\nIt follows Prince Hamlet after his father's death."_s;
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        environment.colorScheme = scheme;
        useEnvironment();
        show(VoicePhase::answer(u"Who wrote Hamlet?"_s, answer, u"Claude"_s));
        HostingView framed([&] { return View(VoiceView {*assistant, 32}).background(ColorView(Color::black())); });
        framed.host().setEnvironment(environment);
        framed.resize(QSize(int(panel.width()), int(32 + assistant->contentHeight())));
        framed.show();
        framed.layoutNow();
        auto* editor = qobject_cast<QTextEdit*>(framed.hostedWidget(*framed.root().findKind(u"SelectableText"_s)));
        ASSERT_NE(editor, nullptr);
        QTextCursor words(editor->document());
        words.setPosition(int(answer.indexOf(u"It is"_s)));
        words.setPosition(int(answer.indexOf(u" and one"_s)), QTextCursor::KeepAnchor);
        editor->setTextCursor(words);
        EXPECT_EQ(editor->textCursor().selectedText(), u"It is his longest play,"_s);
        const QString path = test::galleryPath(
            scheme == ColorScheme::dark ? u"voice-answer-selection-dark.png"_s : u"voice-answer-selection-light.png"_s);
        ASSERT_TRUE(framed.grab().save(path)) << path.toStdString();
    }
}

TEST_F(VoicePanelTest, ButtonsCallTheAssistantAndTheSettingsOpenOnTheNotchPage)
{
    show(VoicePhase::answer(u"Who wrote Hamlet?"_s, u"Shakespeare."_s, u"Claude"_s));
    const Element* copy = view.root().findAccessibilityLabel(u"Copy"_s);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(view.root().find([](const Element& e) { return e.info->help == u"Copy"_s; }), nullptr)
        << "the label is the tooltip";
    EXPECT_EQ(view.root().findText(u"Copy"_s), nullptr) << "and is not drawn";
    tap(u"Copy"_s);
    EXPECT_EQ(platform.pasteboard.data(u"text/plain;charset=utf-8"_s), QByteArray("Shakespeare."));
    EXPECT_EQ(assistant->phase.untracked(), VoicePhase::idle());

    const struct {
        VoicePhase phase;
        QString button;
        QStringList opened;
    } cases[] = {
        {VoicePhase::answer(u"q"_s, u"a"_s, u"Claude"_s), u"Done"_s, {}},
        {VoicePhase::notice(u"No AI is connected."_s, u"sparkles"_s, true), u"Settings"_s, {u"notch"_s}},
        {VoicePhase::notice(u"No AI is connected."_s, u"sparkles"_s, true), u"Done"_s, {}},
        {VoicePhase::done(u"Opened Safari"_s, std::nullopt, u"safari"_s, true), u"Done"_s, {}},
    };
    for (const auto& c : cases) {
        opened.clear();
        show(c.phase);
        tap(c.button);
        EXPECT_EQ(assistant->phase.untracked(), VoicePhase::idle()) << phaseKey(c.phase).toStdString();
        EXPECT_EQ(opened, c.opened) << phaseKey(c.phase).toStdString();
    }
}

TEST_F(VoicePanelTest, TheHeightFollowsTheMeasurementOfTheCurrentPhaseOnly)
{
    const VoicePhase answer = VoicePhase::answer(u"q"_s, QString(200, u'a'), u"Claude"_s);
    assistant->phase = answer;
    EXPECT_EQ(assistant->contentHeight(), 128) << "estimated until measured";

    show(answer);
    ASSERT_TRUE(assistant->measuredHeight.untracked().has_value());
    EXPECT_EQ(assistant->measuredHeight.untracked()->phase, answer);
    const double measured = assistant->contentHeight();
    EXPECT_GT(measured, 40);
    EXPECT_LT(measured, panel.height());

    bool changed = false;
    const Observation watch = withObservationTracking([&] { assistant->contentHeight(); }, [&] { changed = true; });
    assistant->phase = VoicePhase::typed(u"See you."_s);
    EXPECT_TRUE(changed);
    EXPECT_EQ(assistant->contentHeight(), 48) << "the answer's measurement is not the typed line's";

    show(VoicePhase::typed(u"See you."_s));
    EXPECT_NEAR(assistant->contentHeight(), 26 + 2 + 12, 1) << "the 26 pt line, padded";

    // The same height for a new content still reports, so the notch stops estimating.
    show(VoicePhase::typed(u"See you soon."_s));
    EXPECT_EQ(assistant->measuredHeight.untracked()->phase, VoicePhase::typed(u"See you soon."_s));
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(VoicePanelTest, OnScreenTheWaveMovesUntilThePanelIsHidden)
{
    HostingView onScreen([this] { return View(VoiceView {*assistant, 32}); });
    PaintCounter counter;
    onScreen.installEventFilter(&counter);
    onScreen.resize(panel.toSize());
    assistant->phase = VoicePhase::listening();
    onScreen.show();
    ASSERT_TRUE(waitUntil([&] { return counter.paints > 5; })) << "frames follow the display while shown";
    onScreen.hide();
    QCoreApplication::processEvents();
    const int hidden = counter.paints;
    runFor(300);
    EXPECT_EQ(counter.paints, hidden) << "a hidden panel draws nothing";
}

TEST(VoicePanelLayout, EstimatesFromThePhaseUntilMeasured)
{
    const QString line62(62, u'x'), line63(63, u'x');
    const struct {
        VoicePhase phase;
        QString transcript;
        double height;
    } cases[] = {
        {VoicePhase::idle(), {}, 92},
        {VoicePhase::listening(), u"hello"_s, 92},
        {VoicePhase::thinking(), {}, 92},
        {VoicePhase::typed(u"x"_s), {}, 48},
        {VoicePhase::answer(u"q"_s, QString(200, u'a'), u"Claude"_s), {}, 44 + 21 * 4},
        {VoicePhase::answer(u"q"_s, QString(1000, u'a'), u"Claude"_s), {}, 212},
        {VoicePhase::answer(u"q"_s, {}, u"Claude"_s), {}, 65},
        {VoicePhase::notice(line62, u"sparkles"_s, true), u"who won"_s, 40 + 21 + 46 + 22},
        {VoicePhase::notice(line63, u"sparkles"_s, false), {}, 40 + 42},
        {VoicePhase::notice(QString(1000, u'x'), u"sparkles"_s, false), {}, 40 + 84},
        {VoicePhase::done(u"Opened"_s, std::nullopt, u"safari"_s, true), {}, 58},
        {VoicePhase::done(u"Opened"_s, line63, u"safari"_s, false), {}, 58 + 38},
        {VoicePhase::done(u"Opened"_s, QString(1000, u'x'), u"safari"_s, true), {}, 58 + 57},
    };
    for (const auto& c : cases)
        EXPECT_EQ(estimatedContentHeight(c.phase, c.transcript), c.height) << phaseKey(c.phase).left(30).toStdString();
}

TEST(VoicePanelLayout, TheKeyIgnoresSymbolsFlagsAndSource)
{
    const struct {
        VoicePhase a, b;
        QString key;
    } cases[] = {
        {VoicePhase::listening(), VoicePhase::listening(), u"listening"_s},
        {VoicePhase::typed(u"hi"_s), VoicePhase::typed(u"hi"_s), u"typed:hi"_s},
        {VoicePhase::notice(u"m"_s, u"sparkles"_s, true), VoicePhase::notice(u"m"_s, u"mic"_s, false), u"notice:m"_s},
        {VoicePhase::done(u"t"_s, std::nullopt, u"safari"_s, true),
            VoicePhase::done(u"t"_s, std::nullopt, u"xmark"_s, false), u"done:t:"_s},
        {VoicePhase::done(u"t"_s, u"d"_s, u"safari"_s, true), VoicePhase::done(u"t"_s, u"d"_s, u"safari"_s, true),
            u"done:t:d"_s},
        {VoicePhase::answer(u"q"_s, u"a"_s, u"Claude"_s), VoicePhase::answer(u"q"_s, u"a"_s, u"On this computer"_s),
            u"answer:q:a"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(phaseKey(c.a), c.key);
        EXPECT_EQ(phaseKey(c.b), c.key);
    }
}

// The brain's own label for what it worked out offline is the one the card marks with the lock.
TEST_F(VoicePanelTest, AnAnswerWorkedOutOnThisComputerCarriesTheLock)
{
    std::optional<AssistantBrain::Reply> reply;
    assistant->brain().reply(u"what is 12 plus 30"_s, [&](const AssistantBrain::Reply& given) { reply = given; });
    ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
    ASSERT_EQ(reply->kind, AssistantBrain::Reply::Kind::answer);
    const Element& root = show(VoicePhase::answer(u"what is 12 plus 30"_s, reply->text, reply->source));
    const Element* lock = root.findSymbol(u"lock"_s);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->foregroundColor(), VoiceTint::muted.resolve(ColorScheme::dark));
    EXPECT_EQ(root.findSymbol(u"globe"_s), nullptr);
}

TEST_F(VoicePanelTest, TheDrawingsMoveOnlyWhileTheirPhaseShowsAndMotionIsAllowed)
{
    show(VoicePhase::listening(), {}, false);
    EXPECT_TRUE(frames->isRunning()) << "the wave moves while listening";
    show(VoicePhase::thinking());
    EXPECT_TRUE(frames->isRunning()) << "the arc moves while thinking";
    show(VoicePhase::typed(u"See you."_s));
    frames->advance(1);
    EXPECT_FALSE(frames->isRunning()) << "nothing moves once they are gone";

    environment.reduceMotion = true;
    useEnvironment();
    for (const VoicePhase& phase : {VoicePhase::listening(), VoicePhase::thinking()}) {
        show(phase);
        frames->advance(1);
        EXPECT_FALSE(frames->isRunning()) << phaseKey(phase).toStdString();
    }
}

TEST_F(VoicePanelTest, EachPhaseInBothThemes)
{
    struct Shot {
        const char* name;
        VoicePhase phase;
        QString transcript;
        bool dictating;
        QString working;
        float level;
    };
    const Shot shots[] = {
        {"listening", VoicePhase::listening(), u"remind me to call the bank at four"_s, false, {}, 0.55f},
        {"listening, quiet", VoicePhase::listening(), {}, true, {}, 0},
        {"thinking", VoicePhase::thinking(), u"what's the weather in Pune tomorrow"_s, false, u"Finding it…"_s, 0},
        {"answer",
            VoicePhase::answer(u"Who wrote Hamlet?"_s,
                u"William Shakespeare wrote Hamlet around 1600. It is his longest play, and one of the "
                u"most performed in the world.\n\nIt follows Prince Hamlet after his father's death."_s,
                u"Claude"_s),
            {}, false, {}, 0},
        {"typed", VoicePhase::typed(u"Thanks for the notes, see you at noon tomorrow."_s), {}, false, {}, 0},
        {"notice",
            VoicePhase::notice(u"I can do timers, GST, sums, weather and your day on my own. For other questions, "
                               u"connect your AI in Settings › Notch."_s,
                u"sparkles"_s, true),
            u"what's the capital of peru"_s, false, {}, 0},
        {"done",
            VoicePhase::done(
                u"Message to Lennox is ready. Press Send."_s, u"Running a bit late, sorry."_s, u"message.fill"_s, true),
            {}, false, {}, 0},
        {"error", VoicePhase::done(u"Couldn't open the email"_s, std::nullopt, u"envelope"_s, false), {}, false, {}, 0},
    };
    // Still pictures: the drawings at their resting time and the answer shown whole.
    environment.reduceMotion = true;
    useEnvironment();
    const double notch = 32, gap = 12;
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        std::vector<QImage> pictures;
        for (const Shot& shot : shots) {
            assistant->level = shot.level;
            show(shot.phase, shot.transcript, shot.dictating, shot.working);
            const QSizeF size(panel.width(), notch + assistant->contentHeight());
            ViewHost framed([&] { return View(VoiceView {*assistant, notch}).background(ColorView(Color::black())); });
            framed.setEnvironment(environment);
            pictures.push_back(framed.render(RenderOptions {size, 2, scheme}));
        }
        double height = gap;
        for (const QImage& picture : pictures)
            height += picture.height() / 2.0 + gap;
        QImage sheet(QSize(int(panel.width() + 2 * gap) * 2, int(height) * 2), QImage::Format_ARGB32_Premultiplied);
        sheet.setDevicePixelRatio(2);
        sheet.fill(scheme == ColorScheme::dark ? QColor(0x16, 0x16, 0x18) : QColor(0xFA, 0xFA, 0xFA));
        QPainter painter(&sheet);
        double y = gap;
        for (const QImage& picture : pictures) {
            painter.drawImage(QPointF(gap, y), picture);
            y += picture.height() / 2.0 + gap;
        }
        painter.end();
        const QString path
            = test::galleryPath(scheme == ColorScheme::dark ? u"voice-panel-dark.png"_s : u"voice-panel-light.png"_s);
        ASSERT_TRUE(sheet.save(path)) << path.toStdString();
    }
}

} // namespace
