// Views as drag sources of files and drop destinations that take files only.
#include "InteractionTesting.h"

#include <QDropEvent>
#include <QMimeData>

using namespace viewkit;
using namespace viewkit::test;

namespace {

// What a destination answered to one drag event.
struct Answer {
    Qt::DropAction proposed;
    bool accepted;
    Qt::DropAction action;
};

// Sends one drag event of `type` carrying `data`, with the actions the source allows, to the view
// at `point`.
Answer answer(HostingView& view, QEvent::Type type, QPointF point, const QMimeData& data, Qt::DropActions actions,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    std::unique_ptr<QDropEvent> event;
    if (type == QEvent::DragEnter) {
        event = std::make_unique<QDragEnterEvent>(point.toPoint(), actions, &data, Qt::LeftButton, modifiers);
    } else if (type == QEvent::DragMove) {
        event = std::make_unique<QDragMoveEvent>(point.toPoint(), actions, &data, Qt::LeftButton, modifiers);
    } else {
        event = std::make_unique<QDropEvent>(point, actions, &data, Qt::LeftButton, modifiers);
    }
    const Qt::DropAction proposed = event->proposedAction();
    event->setAccepted(false);
    QCoreApplication::sendEvent(&view, event.get());
    return {proposed, event->isAccepted(), event->dropAction()};
}

// Sends one drag event of `type` carrying `data` to the view at `point`; answers whether it was accepted.
bool sendDrag(HostingView& view, QEvent::Type type, QPointF point, const QMimeData& data)
{
    if (type == QEvent::DragLeave) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&view, &leave);
        return true;
    }
    return answer(view, type, point, data, Qt::CopyAction).accepted;
}

} // namespace

TEST(DragAndDrop, ADragSourceCarriesItsFilesAsAUriList)
{
    const QList<QUrl> files = {QUrl::fromLocalFile("/tmp/a b.txt"), QUrl::fromLocalFile("/tmp/c.png")};
    Shown shown([&] {
        return HStack(0, {box("file", 50, 50).onDrag([files] { return files; }), box("plain", 50, 50)});
    });
    const auto data = shown.view.dragData(shown.element("file"));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("text/uri-list"));
    EXPECT_EQ(data->urls(), files);
    EXPECT_EQ(shown.view.dragData(shown.element("plain")), nullptr);
}

TEST(DragAndDrop, ADropDestinationIsToldEachStepAndTakesLocalFilesOnly)
{
    QStringList log;
    QList<QUrl> dropped;
    DropDelegate delegate;
    delegate.validateDrop = [&](const DropInfo& info) { return !info.urls.first().fileName().endsWith(".exe"); };
    delegate.dropEntered = [&](const DropInfo&) { log << "entered"; };
    delegate.dropUpdated = [&](const DropInfo& info) {
        log << QStringLiteral("updated %1,%2").arg(info.location.x()).arg(info.location.y());
    };
    delegate.dropExited = [&](const DropInfo&) { log << "exited"; };
    delegate.performDrop = [&](const DropInfo& info) {
        dropped = info.urls;
        return true;
    };
    Shown shown([&] { return HStack(0, {box("target", 100, 100).onDrop(delegate), box("elsewhere", 100, 100)}); });
    const QRectF target = shown.element("target").frame();
    const QPointF inside = target.topLeft() + QPointF(10, 20);

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/notes.txt")});
    EXPECT_TRUE(sendDrag(shown.view, QEvent::DragEnter, inside, files));
    EXPECT_TRUE(sendDrag(shown.view, QEvent::DragMove, inside + QPointF(5, 0), files));
    EXPECT_FALSE(sendDrag(shown.view, QEvent::DragMove, shown.at("elsewhere"), files));
    EXPECT_TRUE(sendDrag(shown.view, QEvent::DragMove, inside, files));
    EXPECT_TRUE(sendDrag(shown.view, QEvent::Drop, inside, files));
    EXPECT_EQ(log, QStringList({"entered", "updated 10,20", "updated 15,20", "exited", "entered", "updated 10,20"}));
    EXPECT_EQ(dropped, files.urls());

    struct Case {
        const char* name;
        std::function<void(QMimeData&)> fill;
    };
    const std::vector<Case> refused = {
        {"web links are no files", [](QMimeData& m) { m.setUrls({QUrl("https://example.org/a.txt")}); }},
        {"plain text is no file", [](QMimeData& m) { m.setText("/tmp/notes.txt"); }},
        {"the delegate refuses it", [](QMimeData& m) { m.setUrls({QUrl::fromLocalFile("/tmp/setup.exe")}); }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        log.clear();
        dropped.clear();
        QMimeData data;
        c.fill(data);
        EXPECT_FALSE(sendDrag(shown.view, QEvent::DragEnter, inside, data));
        EXPECT_FALSE(sendDrag(shown.view, QEvent::Drop, inside, data));
        EXPECT_TRUE(log.isEmpty());
        EXPECT_TRUE(dropped.isEmpty());
    }
}

TEST(DragAndDrop, TheDragImageIsTheSourceAsDrawn)
{
    Shown shown([&] {
        return HStack(0,
            {Rectangle()
                    .fill(Color::rgb(0xFF0000))
                    .frame(40, 30)
                    .overlay(Rectangle().fill(Color::rgb(0x0000FF)).frame(10, 10))
                    .accessibilityLabel("file")
                    .onDrag([] { return QList<QUrl> {QUrl::fromLocalFile("/tmp/a.txt")}; }),
                box("plain", 50, 50)});
    });
    const QImage image = shown.view.dragImage(shown.element("file"));
    ASSERT_EQ(image.size() / image.devicePixelRatio(), QSize(40, 30));
    const double ratio = image.devicePixelRatio();
    EXPECT_EQ(image.pixelColor(QPoint(3, 3) * ratio), QColor(0xFF0000))
        << "drawn from its own corner, not the window's";
    EXPECT_EQ(image.pixelColor(QPoint(20, 15) * ratio), QColor(0x0000FF));
    EXPECT_TRUE(shown.view.dragImage(shown.element("plain")).isNull());
}

TEST(DragAndDrop, ADestinationThatReplacesItselfAsTheDragEntersIsStillToldOfTheStep)
{
    // As the notch does: entering swaps the view under the pointer for another, and the window's
    // resize lays the tree out again before the handler returns.
    auto targeted = observed(false);
    QStringList log;
    HostingView* host = nullptr;
    Shown shown([&] {
        DropDelegate delegate;
        delegate.dropEntered = [&, targeted](const DropInfo&) {
            log << "entered";
            targeted->set(true);
            host->resize(host->size() + QSize(1, 0));
        };
        delegate.dropUpdated = [&](const DropInfo&) { log << "updated"; };
        delegate.performDrop = [&](const DropInfo&) {
            log << "dropped";
            return true;
        };
        if (targeted->get()) {
            return HStack(0, {box("zone", 100, 100).onDrop(delegate)});
        }
        return VStack(0, {box("target", 100, 100).onDrop(delegate)});
    });
    host = &shown.view;
    const QPointF inside = shown.at("target");

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/notes.txt")});
    EXPECT_TRUE(sendDrag(shown.view, QEvent::DragEnter, inside, files));
    ASSERT_NE(shown.driver.find("zone"), nullptr) << "the view was not replaced";
    EXPECT_TRUE(sendDrag(shown.view, QEvent::DragMove, inside, files));
    EXPECT_TRUE(sendDrag(shown.view, QEvent::Drop, inside, files));
    EXPECT_EQ(log, QStringList({"entered", "updated", "updated", "dropped"}));
}

TEST(DragAndDrop, ADropIsTakenAsACopyWhateverTheSourceProposes)
{
    int drops = 0;
    DropDelegate delegate;
    delegate.performDrop = [&](const DropInfo&) {
        ++drops;
        return true;
    };
    Shown shown([&] { return HStack(0, {box("target", 100, 100).onDrop(delegate)}); });
    const QPointF inside = shown.at("target");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/notes.txt")});

    // Shift is how a file manager's user asks for a move; the destination keeps only where files lie.
    const struct {
        const char* name;
        Qt::DropActions actions;
        Qt::KeyboardModifiers modifiers;
        Qt::DropAction proposed;
        bool accepted;
    } cases[] = {
        {"a copy proposed", Qt::CopyAction | Qt::MoveAction, Qt::NoModifier, Qt::CopyAction, true},
        {"a move proposed", Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier, Qt::MoveAction, true},
        {"a link proposed", Qt::CopyAction | Qt::LinkAction, Qt::AltModifier, Qt::LinkAction, true},
        {"a move only", Qt::MoveAction, Qt::NoModifier, Qt::MoveAction, false},
        {"a link only", Qt::LinkAction, Qt::NoModifier, Qt::LinkAction, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drops = 0;
        for (const QEvent::Type type : {QEvent::DragEnter, QEvent::DragMove, QEvent::Drop}) {
            const Answer step = answer(shown.view, type, inside, files, c.actions, c.modifiers);
            ASSERT_EQ(step.proposed, c.proposed);
            EXPECT_EQ(step.accepted, c.accepted);
            if (c.accepted) {
                EXPECT_EQ(step.action, Qt::CopyAction);
            }
        }
        EXPECT_EQ(drops, c.accepted ? 1 : 0);
        sendDrag(shown.view, QEvent::DragLeave, inside, files);
    }
}
