// The mascot's faces and the rules its controller follows, without a clock or a screen.
#include "OstrelCore/Mascot/MascotBubble.h"
#include "OstrelCore/Mascot/MascotRules.h"
#include "OstrelCore/Mascot/MascotSize.h"

#include "Support/QStringPrinter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ostrel;
using E = MascotExpression;
using R = MascotRules;

TEST(MascotExpression, TextsNameTheArtAndReadBackOnlyExactly)
{
    EXPECT_EQ(allMascotExpressions().size(), 31u);
    QSet<QString> texts;
    for (const E e : allMascotExpressions()) {
        texts.insert(toString(e));
        EXPECT_EQ(mascotExpressionFromString(toString(e)), e) << toString(e).toStdString();
    }
    EXPECT_EQ(texts.size(), 31) << "every face has a text of its own";
    struct Case {
        const char* text;
        std::optional<E> face;
    };
    for (const Case& c : {Case {"laughing", E::happy}, {"wink-star", E::winkStar}, {"star-eyes", E::starEyes},
             {"heart-eyes", E::love}, {"headphones", E::music}, {"laptop", E::working}, {"happy", std::nullopt},
             {"love", std::nullopt}, {"Neutral", std::nullopt}, {"", std::nullopt}})
        EXPECT_EQ(mascotExpressionFromString(QString::fromLatin1(c.text)), c.face) << c.text;
    int live = 0;
    for (const E e : allMascotExpressions())
        live += drawnLive(e);
    EXPECT_EQ(live, 2);
    EXPECT_TRUE(drawnLive(E::neutral) && drawnLive(E::listening));
    EXPECT_EQ(allMascotExpressions().front(), E::neutral);
    EXPECT_EQ(allMascotExpressions().back(), E::sparkle);
}

TEST(MascotBubble, EqualOnlyWhenEveryFieldAndChipIs)
{
    const MascotBubble a {
        QStringLiteral("Hi"), QStringLiteral("There"), {{QStringLiteral("OK"), false, QStringLiteral("ok")}}};
    MascotBubble b = a;
    EXPECT_EQ(a, b);
    b.chips[0].id = QStringLiteral("other");
    EXPECT_NE(a, b);
    b = a;
    b.detail.reset();
    EXPECT_NE(a, b);
    EXPECT_DOUBLE_EQ(scale(MascotSize::tiny), 0.4);
    EXPECT_DOUBLE_EQ(scale(MascotSize::small), 0.72);
    EXPECT_DOUBLE_EQ(scale(MascotSize::normal), 1.0);
}

TEST(MascotRules, RestingFacesFollowIdleTimeAndMusicWithAYawnOnlyWhenWakingOrDozing)
{
    struct Face {
        double idle;
        bool music;
        E face;
    };
    for (const Face& c : {Face {0, false, E::neutral}, {100, true, E::music}, {150, true, E::music},
             {200, true, E::content}, {300, false, E::content}, {301, true, E::sleeping}})
        EXPECT_EQ(R::restingFace(c.idle, c.music), c.face) << c.idle;

    struct Yawn {
        E from, to;
        bool yawns;
    };
    for (const Yawn& c :
        {Yawn {E::sleeping, E::neutral, true}, {E::sleeping, E::music, true}, {E::sleeping, E::content, false},
            {E::content, E::sleeping, false}, {E::neutral, E::content, true}, {E::music, E::content, true},
            {E::cool, E::content, false}, {E::neutral, E::music, false}, {E::content, E::content, false}})
        EXPECT_EQ(R::yawnsBetween(c.from, c.to), c.yawns)
            << toString(c.from).toStdString() << " → " << toString(c.to).toStdString();
}

TEST(MascotRules, ATickleCyclesNineFacesThenTurnsDizzy)
{
    struct Case {
        double seconds;
        MascotFace face;
    };
    for (const Case& c : {Case {0, {E::giggle, QStringLiteral("hehe")}}, {0.89, {E::giggle, QStringLiteral("hehe")}},
             {0.9, {E::happy, std::nullopt}}, {3.6, {E::excited, QStringLiteral("hahaha")}},
             {7.3, {E::giggle, QStringLiteral("stop it 😂")}}, {8.1, {E::giggle, QStringLiteral("hehe")}},
             {9.0, {E::happy, std::nullopt}}, {9.01, {E::dizzy, QStringLiteral("@_@")}}})
        EXPECT_EQ(R::tickleFace(c.seconds), c.face) << c.seconds;
}

TEST(MascotRules, EyesFollowThePointerClampedAndWanderWhenItRests)
{
    // A 220-point panel at the top centre of a 1440-point screen, a 32-point notch.
    const QRectF panel(610, 0, 220, 128);
    struct Case {
        QPointF pointer;
        QPointF target;
    };
    for (const Case& c : {Case {{720 + 130, 62}, {0.5, 0}}, {{720 + 300, 62}, {1, 0}}, {{720 - 400, 462}, {-1, 1}},
             {{720, 12}, {0, -0.25}}})
        EXPECT_EQ(R::lookTarget(c.pointer, panel, 32, 0, 0, 0), c.target) << c.pointer.x();
    EXPECT_EQ(R::lookTarget({720, 72}, panel, 32, 10, 2.5, 0), QPointF(0, 0)) << "the chin lowers the eye line";
    const QPointF wander = R::lookTarget({720 + 300, 62}, panel, 32, 0, 3, 1);
    EXPECT_NEAR(wander.x(), std::sin(0.9) * 0.9, 1e-9);
    EXPECT_NEAR(wander.y(), std::cos(0.6) * 0.3 + 0.2, 1e-9);
    QPointF look;
    for (int i = 0; i < 40; ++i)
        look = R::stepLook(look, {0.5, -0.25});
    EXPECT_NEAR(look.x(), 0.5, 1e-4);
    EXPECT_EQ(R::stepLook({0, 0}, {1, -1}), QPointF(0.25, -0.25));

    const QRectF body = R::bodyRect(panel, 0.4, 32, 10);
    EXPECT_NEAR(body.width(), 0.4 * 78.72 + 12, 1e-9);
    EXPECT_NEAR(body.height(), 0.4 * 61.28 + 12, 1e-9);
    EXPECT_NEAR(body.center().x(), 720, 1e-9);
    EXPECT_NEAR(body.top(), 32 + 10 - 6, 1e-9);
}

TEST(MascotRules, TheRestingFaceMovesInWholePointsOnScreen)
{
    EXPECT_EQ(R::eyeShift({1, 1}), QPointF(2.88, 2.4));
    EXPECT_EQ(R::mouthShift({1, 1}), QPointF(1.152, 0.96));
    // At four tenths a point on screen is 2.5 points of the art at full size.
    EXPECT_EQ(R::steppedShift({2.88, 2.4}, 0.4), QPointF(2.5, 2.5));
    EXPECT_EQ(R::steppedShift({1.2, -1.3}, 0.4), QPointF(0, -2.5));
    EXPECT_EQ(R::steppedShift({1.152, 0.96}, 0.4), QPointF(0, 0)) << "the mouth stays at the resting size";
    EXPECT_EQ(R::steppedShift({1.152, 0.96}, 1.0), QPointF(1, 1));

    struct Case {
        QPointF shown;
        QPointF next;
        double scale;
        bool moves;
    };
    // Across, a whole gaze moves the eyes 2.88 points at full size; down, 2.4 points.
    for (const Case& c : {
             Case {{0, 0}, {0.17, 0}, 1.0, false},
             {{0, 0}, {0.18, 0}, 1.0, true},
             {{0, 0}, {0.4, 0}, 0.4, false},
             {{0, 0}, {0.45, 0}, 0.4, true},
             // The eyes step back only once they cross the half point again, not on any move back.
             {{0.45, 0}, {0.44, 0}, 0.4, false},
             {{0.45, 0}, {0.43, 0}, 0.4, true},
             {{0.3, 0}, {-0.15, 0}, 0.4, false},
             {{0, 0}, {0, 0.52}, 0.4, false},
             {{0, 0}, {0, 0.53}, 0.4, true},
             {{0, 0}, {0, -0.53}, 0.4, true},
             // At full size the mouth's own step comes first: its 0.4 of a move is seen on its own.
             {{0.43, 0}, {0.44, 0}, 1.0, true},
             {{0.5, 0.5}, {0.5, 0.5}, 1.0, false},
         }) {
        EXPECT_EQ(R::restingFaceMoves(c.shown, c.next, c.scale), c.moves)
            << c.shown.x() << "," << c.shown.y() << " → " << c.next.x() << "," << c.next.y() << " at " << c.scale;
    }
}

TEST(MascotRules, MoodSlotsCheckInLinesAndGreetings)
{
    for (int hour = 0; hour < 24; ++hour) {
        const std::optional<QString> slot = R::moodSlot(hour);
        if (hour <= 12)
            EXPECT_EQ(slot, QStringLiteral("am")) << hour;
        else if (hour <= 14)
            EXPECT_EQ(slot, std::nullopt) << hour;
        else
            EXPECT_EQ(slot, QStringLiteral("pm")) << hour;
    }

    const QList<R::Line> plain = R::checkInLines({3600, 1800, std::nullopt, 3});
    ASSERT_EQ(plain.size(), 4) << "a stretch of exactly 30 minutes and three copies add nothing";
    EXPECT_EQ(plain[0], (R::Line {QStringLiteral("Still here! You've done 1h today."), E::working}));
    const QList<R::Line> full = R::checkInLines({5400, 1801, QStringLiteral("Firefox"), 4});
    ASSERT_EQ(full.size(), 7);
    EXPECT_EQ(full[4], (R::Line {QStringLiteral("Longest stretch today: 30m. Nice focus!"), E::starEyes}));
    EXPECT_EQ(full[5], (R::Line {QStringLiteral("Firefox is your main app today."), E::glasses}));
    EXPECT_EQ(full[6], (R::Line {QStringLiteral("You've copied 4 things today. Busy!"), E::surprised}));

    EXPECT_EQ(R::hourLine(3599), std::nullopt);
    EXPECT_EQ(R::hourLine(8100), QStringLiteral("2h 15m of work today. Nice going."));
    EXPECT_EQ(R::helloTitle(QString()), QStringLiteral("Hi! 👋"));
    EXPECT_EQ(R::helloTitle(QStringLiteral("Ada")), QStringLiteral("Hi Ada! 👋"));
    EXPECT_EQ(R::introductionTitle(QString()), QStringLiteral("Hi! I'm Bexo."));
    EXPECT_EQ(R::introductionTitle(QStringLiteral("Ada")), QStringLiteral("Hi Ada! I'm Bexo."));
}

TEST(MascotRules, TheMinuteCheckInDoesOneThingInItsOrder)
{
    using In = R::CheckInInputs;
    const In working {.sessionRunning = true, .sinceLastWave = 60, .mascotMinutes = 25, .sinceLastCheckIn = 60};
    struct Case {
        const char* name;
        In in;
        std::optional<QString> slot;
        R::CheckInStep step;
    };
    const auto with = [&working](auto change) {
        In in = working;
        change(in);
        return in;
    };
    const Case cases[] = {
        {"no session", with([](In& i) { i.sessionRunning = false; }), QStringLiteral("am"), R::Nothing {}},
        {"cannot show", with([](In& i) { i.canShow = false; }), QStringLiteral("am"), R::Nothing {}},
        {"open notch", with([](In& i) {
             i.notchOpen = true;
             i.notchClosed = false;
         }),
            std::nullopt, R::Nothing {}},
        {"a peek showing", with([](In& i) { i.notchClosed = false; }), std::nullopt, R::Nothing {}},
        {"busy", with([](In& i) { i.busy = true; }), QStringLiteral("am"), R::Nothing {}},
        {"an hour since the wave", with([](In& i) { i.sinceLastWave = 3600; }), QStringLiteral("am"), R::SayHi {}},
        {"an hour, not staying", with([](In& i) {
             i.sinceLastWave = 3600;
             i.stays = false;
         }),
            QStringLiteral("pm"), R::AskMood {QStringLiteral("pm")}},
        {"mood off", with([](In& i) {
             i.moodCheckIns = false;
             i.sinceLastCheckIn = 1500;
         }),
            QStringLiteral("am"), R::CheckIn {}},
        {"check-in due", with([](In& i) { i.sinceLastCheckIn = 1500; }), std::nullopt, R::CheckIn {}},
        {"check-in not yet", with([](In& i) { i.sinceLastCheckIn = 1499; }), std::nullopt, R::Fidget {}},
        {"check-ins off", with([](In& i) {
             i.mascotMinutes = 0;
             i.sinceLastCheckIn = 99999;
         }),
            std::nullopt, R::Fidget {}},
    };
    for (const Case& c : cases) {
        int asked = 0;
        const R::CheckInStep step = R::considerCheckIn(c.in, [&] {
            ++asked;
            return c.slot;
        });
        EXPECT_EQ(step, c.step) << c.name;
        EXPECT_LE(asked, 1) << c.name;
        if (std::holds_alternative<R::Nothing>(c.step) || std::holds_alternative<R::SayHi>(c.step)) {
            EXPECT_EQ(asked, 0) << c.name << ": the slot is not marked asked";
        }
    }
}

TEST(MascotRules, TheMoodLogKeepsTheLast120AndSetsAsideTextItCannotRead)
{
    const QDateTime now(QDate(2024, 5, 6), QTime(9, 30, 15, 250), QTimeZone::utc());
    const R::MoodLog first = R::appendMood(std::nullopt, now, QStringLiteral("great"));
    EXPECT_EQ(first.text, QStringLiteral("[[\"2024-05-06T09:30:15Z\",\"great\"]]"));
    EXPECT_EQ(first.unreadable, std::nullopt);

    QJsonArray full;
    for (int i = 0; i < 120; ++i)
        full.append(QJsonArray {QStringLiteral("2024-01-01T00:00:00Z"), QString::number(i)});
    const R::MoodLog next = R::appendMood(
        QString::fromUtf8(QJsonDocument(full).toJson()), now.toTimeZone(QTimeZone(3600)), QStringLiteral("low"));
    const QJsonArray kept = QJsonDocument::fromJson(next.text.toUtf8()).array();
    ASSERT_EQ(kept.size(), 120);
    EXPECT_EQ(kept.first().toArray().at(1).toString(), QStringLiteral("1")) << "the oldest entry went";
    EXPECT_EQ(kept.last().toArray(), (QJsonArray {QStringLiteral("2024-05-06T09:30:15Z"), QStringLiteral("low")}))
        << "always in UTC";

    for (const char* damaged : {"not json", "{\"a\":1}", "[[\"x\", 3]]", "[\"x\"]"}) {
        const R::MoodLog log = R::appendMood(QString::fromLatin1(damaged), now, QStringLiteral("okay"));
        EXPECT_EQ(log.unreadable, QString::fromLatin1(damaged)) << damaged;
        EXPECT_EQ(QJsonDocument::fromJson(log.text.toUtf8()).array().size(), 1) << damaged;
    }
}
