// Renders ViewKit's own views and controls to PNG files under the build folder for people to
// look at, in both appearances.
#include "InteractionTesting.h"
#include "ViewKit/Button.h"
#include "ViewKit/DatePicker.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/Image.h"
#include "ViewKit/LazyStack.h"
#include "ViewKit/Picker.h"
#include "ViewKit/ProgressView.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/Shape.h"
#include "ViewKit/TextField.h"
#include "ViewKit/Toggle.h"

#include <QDir>

using namespace viewkit;
using namespace viewkit::test;

namespace {

const Color secondary = Color::dynamic(QColor(0x6E, 0x6E, 0x73), QColor(0x9C, 0x99, 0xA2));
const Color sheet = Color::dynamic(QColor(0xF6, 0xF5, 0xF2), QColor(0x1F, 0x1F, 0x22));

QString galleryFile(const QString& name, ColorScheme scheme)
{
    const QString folder = QStringLiteral(TAVRIN_BINARY_DIR "/gallery");
    QDir().mkpath(folder);
    return QStringLiteral("%1/%2-%3.png").arg(folder, name, scheme == ColorScheme::dark ? "dark" : "light");
}

// A settings-like row: a title and a subtitle beside a spacer and a trailing control.
View row(const QString& symbol, const QString& title, const QString& subtitle, View trailing)
{
    return HStack(12,
        {Image::system(symbol).font(Font::system(15)).foregroundColor(secondary).frame(22, 22),
            VStack(2, HorizontalAlignment::leading,
                {Text(title).font(Font::system(13, Font::Weight::medium)),
                    Text(subtitle).font(Font::system(12)).foregroundColor(secondary)}),
            Spacer(12), std::move(trailing)})
        .padding(EdgeInsets {8, 14, 8, 14});
}

View drawnControls()
{
    const auto timer = [](const QString& label, const QString& time) {
        return HStack(6,
            {Text(label).font(Font::system(12)).foregroundColor(secondary), Spacer(8),
                Text(time).font(Font::system(15, Font::Weight::semibold).monospacedDigit())});
    };
    return VStack(0, HorizontalAlignment::leading,
        {row("bell", "Capture banners", "Keeps the banners shown while you work",
             Toggle(EmptyView(), Binding<bool>::constant(true)).fixedSize()),
            Divider(),
            row("paintpalette", "Period", "What the charts add up",
                Picker<int>({{"Day", 0}, {"Week", 1}, {"Month", 2}}, Binding<int>::constant(1))),
            Divider(),
            row("arrow.clockwise", "Check again", "Looks for new permissions",
                HStack(8, {ProgressView(14), Button("Check", [] {})})),
            Divider(),
            VStack(4,
                {timer("Worked today", "11:11:11"), timer("Since your last break", "08:48:08"),
                    timer("Longest stretch", "1:01:00")})
                .padding(EdgeInsets {8, 14, 10, 14})})
        .frame(440, std::nullopt)
        .background(ColorView(sheet));
}

View hostedFields()
{
    return VStack(10, HorizontalAlignment::leading,
        {TextField("Name", Binding<QString>::constant(QStringLiteral("Morning notes"))),
            SecureField("API key", Binding<QString>::constant(QStringLiteral("secret"))),
            TextField("Search", Binding<QString>::constant({})).textFieldStyle(TextFieldStyle::plain),
            HStack(8,
                {Text("Remind me"), Spacer(8),
                    Picker<int>({{"Never", 0}, {"Only while a meeting is running", 1}}, Binding<int>::constant(1),
                        PickerStyle::popUp)}),
            HStack(8,
                {Text("From"), Spacer(8), DatePicker(Binding<QDate>::constant(QDate(2026, 3, 10))),
                    HourMinutePicker(Binding<QTime>::constant(QTime(9, 30)))}),
            TextEditor(Binding<QString>::constant({}), "Write something").frame(std::nullopt, 60)})
        .padding(14)
        .background(ColorView(sheet));
}

} // namespace

TEST(Gallery, DrawnControlsInBothAppearances)
{
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const auto r = render(drawnControls(), RenderOptions {QSizeF(440, 0), 2, scheme});
        const QString path = galleryFile(QStringLiteral("controls"), scheme);
        ASSERT_TRUE(r.image.save(path)) << path.toStdString();

        // Subtitles beside a spacer keep their whole line; timers line up at equal widths.
        const Element* subtitle = r.root().findText(QStringLiteral("Keeps the banners shown while you work"));
        ASSERT_TRUE(subtitle);
        const auto lineHeight = laidOut(Text("x").font(Font::system(12)).fixedSize(), 100, 100)
                                    ->root()
                                    ->findKind("Text")
                                    ->frame()
                                    .height();
        EXPECT_NEAR(subtitle->frame().height(), lineHeight, 1) << "one line, not wrapped";
        EXPECT_EQ(r.root().findText(QStringLiteral("11:11:11"))->frame().width(),
            r.root().findText(QStringLiteral("08:48:08"))->frame().width());
    }
}

TEST(Gallery, HostedFieldsInBothAppearances)
{
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        Shown shown([scheme] { return hostedFields().colorScheme(scheme); }, QSize(380, 300));
        const QImage image = shown.view.grab().toImage();
        const QString path = galleryFile(QStringLiteral("hosted-fields"), scheme);
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        EXPECT_GT(QFileInfo(path).size(), 1000);
    }
}

// A thousand rows, scrolled part-way: only the rows in view are built and drawn.
TEST(Gallery, LazyListScrolledPartWay)
{
    const Color accent = Color::rgb(0x3A7BD5);
    const View list = ScrollView(Axis::vertical,
        LazyVStack(2, HorizontalAlignment::leading,
            LazyRows {1000, [](int i) { return QString::number(i); },
                [accent](int i) {
                    return HStack(8,
                        {Image::system("doc.on.clipboard").font(Font::system(12)).foregroundColor(accent),
                            Text(QStringLiteral("Copied item %1").arg(i)).font(Font::system(12)).lineLimit(1), Spacer(),
                            Text(QStringLiteral("%1 min").arg(i % 60))
                                .font(Font::system(11))
                                .foregroundColor(secondary)})
                        .padding(EdgeInsets {6, 10, 6, 10})
                        .background(
                            RoundedRectangle(8, Continuous).fill(i % 2 ? Color::clear() : accent.opacity(0.12)));
                }}),
        Binding<double>::constant(310))
                          .padding(8)
                          .background(sheet);
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const auto r = render(list, RenderOptions {QSizeF(280, 200), 2, scheme});
        const QString path = galleryFile(QStringLiteral("lazy-list"), scheme);
        ASSERT_TRUE(r.image.save(path)) << path.toStdString();
    }
}

// A list just scrolled, its indicator showing along the trailing edge.
TEST(Gallery, ScrolledListWithItsIndicator)
{
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const auto offset = observed(0.0);
        ViewHost host([offset] {
            ViewList rows;
            for (int i = 0; i < 40; ++i) {
                rows.push_back(row(i % 2 ? "doc.on.clipboard" : "bell", QStringLiteral("Copied item %1").arg(i),
                    QStringLiteral("%1 minutes ago").arg(i * 3), EmptyView()));
            }
            return ScrollView(
                Axis::vertical, VStack(0, HorizontalAlignment::leading, std::move(rows)), bindingTo(offset))
                .background(sheet);
        });
        auto clock = std::make_shared<ManualFrameClock>();
        host.setFrameClock(clock);
        const RenderOptions options {QSizeF(320, 220), 2, scheme};
        host.render(options);
        offset->set(420);
        host.updateNow();
        host.layout(options.size);
        clock->advanceTo(0.3);
        const QImage image = host.render(options);
        const QString path = galleryFile(QStringLiteral("scrolled-list"), scheme);
        ASSERT_TRUE(image.save(path)) << path.toStdString();
    }
}
