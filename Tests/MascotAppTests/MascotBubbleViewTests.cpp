// The mascot's speech bubble: its card, wrapping, chips and their colours, and the tail's outline.
#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/Features/Mascot/MascotBubbleView.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"
#include "ViewKit/ViewHost.h"

#include "MascotGallery.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace viewkit;

namespace {

using Chip = MascotBubble::Chip;

const MascotBubble moodQuestion {QStringLiteral("Morning check: how are you feeling?"),
    QStringLiteral("Tap one. It stays on this computer."),
    {{QStringLiteral("😄"), false, QStringLiteral("great")}, {QStringLiteral("🙂"), false, QStringLiteral("good")},
        {QStringLiteral("😐"), false, QStringLiteral("okay")}, {QStringLiteral("😕"), false, QStringLiteral("low")},
        {QStringLiteral("😫"), false, QStringLiteral("drained")}}};

View bubbleView(const MascotBubble& bubble, AccentColor accent = AccentColor::ember)
{
    return View(MascotBubbleView {bubble, [](const QString&) {}}).environment<AccentColorKey>(accent);
}

// The size the bubble's panel takes: the view's own.
QSizeF sizeOf(const MascotBubble& bubble)
{
    HostingView view([&bubble] { return bubbleView(bubble); });
    return view.fittingSize();
}

Rendering draw(const MascotBubble& bubble, AccentColor accent = AccentColor::ember)
{
    return render(bubbleView(bubble, accent), RenderOptions {sizeOf(bubble), 2});
}

} // namespace

TEST(MascotBubbleView, TheCardHoldsTheTitleAndOptionalDetailAndGrowsDownNotWide)
{
    const MascotBubble titleOnly {QStringLiteral("Hi Ada! 👋"), std::nullopt, {}};
    MascotBubble withDetail = titleOnly;
    withDetail.detail = QStringLiteral("2h 15m of work today. Nice going.");
    const Rendering plain = draw(titleOnly);
    EXPECT_NE(plain.root().findText(QStringLiteral("Hi Ada! 👋")), nullptr);
    EXPECT_EQ(plain.root().findText(QStringLiteral("2h 15m of work today. Nice going.")), nullptr);
    EXPECT_GT(sizeOf(withDetail).height(), sizeOf(titleOnly).height());

    // No chips: no row and no spacing under the card (padding 10 on top and 18 below the card).
    const QSizeF chipless = sizeOf(titleOnly);
    MascotBubble withChip = titleOnly;
    withChip.chips = {Chip {QStringLiteral("Thanks, Bexo!"), false, QStringLiteral("ok")}};
    EXPECT_GT(sizeOf(withChip).height(), chipless.height() + 8 + 20);

    MascotBubble long_ = titleOnly;
    long_.title = QStringLiteral(
        "A title far too long to fit on a single line of a card that may be at most three hundred points wide");
    const QSizeF wrapped = sizeOf(long_);
    EXPECT_LE(wrapped.width(), 300 + 18 + 10 + 0.5) << "the card stops at 300 points";
    EXPECT_GT(wrapped.height(), chipless.height() + 10) << "the title wraps onto further lines";

    for (const auto& [name, bubble] :
        {std::pair {"mood", moodQuestion}, std::pair {"hello", withDetail}, std::pair {"long", long_}}) {
        const Rendering r = draw(bubble);
        QImage shown(r.image.size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(QColor(0x2B, 0x2D, 0x31));
        QPainter(&shown).drawImage(0, 0, r.image);
        EXPECT_TRUE(
            shown.save(mascottest::galleryPath(QStringLiteral("mascot-bubble-%1.png").arg(QString::fromLatin1(name)))));
    }
}

TEST(MascotBubbleView, PrimaryChipsTakeTheAccentAndOthersStayNearBlack)
{
    const MascotBubble bubble {QStringLiteral("That's a lot."), std::nullopt,
        {Chip {QStringLiteral("Take a break"), true, QStringLiteral("break")},
            Chip {QStringLiteral("Later"), false, QStringLiteral("later")}}};
    for (const AccentColor accent : {AccentColor::ember, AccentColor::ocean}) {
        const Rendering r = draw(bubble, accent);
        const auto backOf = [&r](const QString& title) {
            const Element* text = r.root().findText(title);
            EXPECT_NE(text, nullptr);
            const QPointF inside = text ? text->frame().topLeft() + QPointF(-6, 2) : QPointF();
            return r.image.pixelColor((inside * 2).toPoint()).rgb() & 0xFFFFFF;
        };
        EXPECT_EQ(backOf(QStringLiteral("Take a break")), color(accent).resolve(ColorScheme::light).rgb() & 0xFFFFFF);
        EXPECT_EQ(backOf(QStringLiteral("Later")), 0x1D1D1Fu);
    }
}

TEST(MascotBubbleView, ATapReportsTheChipsIdOnceEvenWhenTitlesRepeat)
{
    const MascotBubble bubble {QStringLiteral("Pick"), std::nullopt,
        {Chip {QStringLiteral("Same"), false, QStringLiteral("first")},
            Chip {QStringLiteral("Same"), true, QStringLiteral("second")}}};
    QStringList chosen;
    HostingView view([&] {
        return View(MascotBubbleView {bubble, [&chosen](const QString& id) { chosen.append(id); }});
    });
    view.resize(400, 200);
    view.show();
    view.layoutNow();
    ViewDriver driver(view);
    std::vector<const Element*> chips;
    driver.root().find([&chips](const Element& e) {
        if (e.info.text == QStringLiteral("Same"))
            chips.push_back(&e);
        return false;
    });
    ASSERT_EQ(chips.size(), 2u);
    const QPointF second = ViewDriver::center(*chips[1]);
    driver.tap(second);
    EXPECT_EQ(chosen, QStringList {QStringLiteral("second")});
}

TEST(MascotBubbleView, TheTailReachesEightPointsLeftOfTheCardBelowItsTop)
{
    const QRectF card(20, 10, 200, 60);
    const QPainterPath path = BubbleShape::path(card);
    struct Case {
        QPointF point;
        bool inside;
    };
    for (const Case& c : {Case {{card.left() - 6, card.top() + 12}, true}, {{card.left() - 6, card.top() + 5}, false},
             {{card.left() - 6, card.top() + 30}, false}, {{card.left() - 9, card.top() + 10}, false},
             {card.center(), true}})
        EXPECT_EQ(path.contains(c.point), c.inside) << c.point.x() << "," << c.point.y();
    EXPECT_NEAR(path.boundingRect().left(), card.left() - 8, 0.01);
}

TEST(MascotBubbleView, OnlyTheCardAndItsChipsTakeClicksNotTheMarginsTheShadowsFall)
{
    const MascotBubble bubble {QStringLiteral("Hi! I'm Bexo."),
        QStringLiteral("I live in your notch. I'll peek out now and then, and cheer you on."),
        {Chip {QStringLiteral("Hi Bexo! 👋"), true, QStringLiteral("hi")}}};
    QPainterPath outline;
    HostingView view([&] {
        return bubbleView(bubble).onPreferenceChange<BubbleOutline>(
            [&outline](const QPainterPath& reported) { outline = reported; });
    });
    const QSize size = view.fittingSize();
    view.resize(size);
    view.layoutNow();
    const QRectF title = view.root().findText(QStringLiteral("Hi! I'm Bexo."))->frame();
    const QRectF chip = view.root().findText(QStringLiteral("Hi Bexo! 👋"))->frame();
    struct Case {
        const char* where;
        QPointF point;
        bool takes;
    };
    for (const Case& c : {
             Case {"the title", title.center(), true},
             {"the chip", chip.center(), true},
             {"the chip's padding", chip.topLeft() + QPointF(-8, 0), true},
             {"the tail's tip", QPointF(title.left() - 14 - 6, title.top() + 1), true},
             {"above the tail", QPointF(title.left() - 14 - 6, title.top() - 8), false},
             {"the top left corner", QPointF(2, 2), false},
             {"the bottom right corner", QPointF(size.width() - 2, size.height() - 2), false},
             {"under the chip's shadow", QPointF(chip.center().x(), size.height() - 4), false},
             {"right of the chip", QPointF(chip.right() + 30, chip.center().y()), false},
         })
        EXPECT_EQ(outline.contains(c.point), c.takes) << c.where;
}
