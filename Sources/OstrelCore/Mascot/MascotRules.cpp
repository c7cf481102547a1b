#include "OstrelCore/Mascot/MascotRules.h"

#include "OstrelCore/Support/CompactDuration.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace ostrel {

using E = MascotExpression;

MascotExpression MascotRules::restingFace(double idleSeconds, bool musicPlaying)
{
    if (idleSeconds > 300)
        return E::sleeping;
    if (idleSeconds > 150)
        return E::content;
    return musicPlaying ? E::music : E::neutral;
}

bool MascotRules::yawnsBetween(MascotExpression current, MascotExpression target)
{
    if (current == target)
        return false;
    const bool wakingUp = current == E::sleeping && target != E::content;
    const bool dozingOff = target == E::content && (current == E::neutral || current == E::music);
    return wakingUp || dozingOff;
}

MascotFace MascotRules::tickleFace(double seconds)
{
    if (seconds > 9)
        return {E::dizzy, QStringLiteral("@_@")};
    static const MascotFace steps[] = {
        {E::giggle, QStringLiteral("hehe")},
        {E::happy, std::nullopt},
        {E::wink, std::nullopt},
        {E::blush, std::nullopt},
        {E::excited, QStringLiteral("hahaha")},
        {E::love, std::nullopt},
        {E::winkStar, std::nullopt},
        {E::kiss, std::nullopt},
        {E::giggle, QStringLiteral("stop it 😂")},
    };
    const int step = int(std::floor(std::max(0.0, seconds) / 0.9)) % 9;
    return steps[step];
}

QRectF MascotRules::bodyRect(const QRectF& panel, double scale, double notchHeight, double hangOffset)
{
    const double w = scale * bodyWidth;
    const double h = scale * visibleHeight;
    return QRectF(panel.center().x() - w / 2, panel.top() + notchHeight + hangOffset, w, h).adjusted(-6, -6, 6, 6);
}

QPointF MascotRules::lookTarget(
    QPointF pointer, const QRectF& panel, double notchHeight, double hangOffset, double stillSeconds, double t)
{
    if (stillSeconds > 2.5)
        return {std::sin(0.9 * t) * 0.9, std::cos(0.6 * t) * 0.3 + 0.2};
    const double eyeLine = panel.top() + notchHeight + hangOffset + 30;
    const auto clamp = [](double v) { return std::clamp(v, -1.0, 1.0); };
    return {clamp((pointer.x() - panel.center().x()) / 260), clamp((pointer.y() - eyeLine) / 200)};
}

QPointF MascotRules::stepLook(QPointF look, QPointF target)
{
    return look + (target - look) * 0.25;
}

QPointF MascotRules::eyeShift(QPointF look)
{
    return {look.x() * 6 * artScale, look.y() * 5 * artScale};
}

QPointF MascotRules::steppedShift(QPointF shift, double scale)
{
    return QPointF(std::round(shift.x() * scale), std::round(shift.y() * scale)) / scale;
}

bool MascotRules::restingFaceMoves(QPointF shown, QPointF next, double scale)
{
    return steppedShift(eyeShift(shown), scale) != steppedShift(eyeShift(next), scale)
        || steppedShift(mouthShift(shown), scale) != steppedShift(mouthShift(next), scale);
}

std::optional<QString> MascotRules::moodSlot(int hour)
{
    if (hour <= 12)
        return QStringLiteral("am");
    if (hour >= 15)
        return QStringLiteral("pm");
    return std::nullopt;
}

QList<MascotRules::Line> MascotRules::checkInLines(const DayFigures& day)
{
    QList<Line> lines {
        {QStringLiteral("Still here! You've done ") + compactDuration(day.totalActiveSeconds)
                + QStringLiteral(" today."),
            E::working},
        {QStringLiteral("Psst… a sip of water? 💧"), E::coffee},
        {QStringLiteral("Looking good. Keep going!"), E::wink},
        {QStringLiteral("Shoulders down, deep breath. 🙂"), E::content},
    };
    if (day.longestStretchSeconds > 1800)
        lines.append({QStringLiteral("Longest stretch today: ") + compactDuration(day.longestStretchSeconds)
                + QStringLiteral(". Nice focus!"),
            E::starEyes});
    if (day.mainApp)
        lines.append({*day.mainApp + QStringLiteral(" is your main app today."), E::glasses});
    if (day.copiesToday >= 4)
        lines.append({QStringLiteral("You've copied %1 things today. Busy!").arg(day.copiesToday), E::surprised});
    return lines;
}

std::optional<QString> MascotRules::hourLine(double totalActiveSeconds)
{
    if (totalActiveSeconds < 3600)
        return std::nullopt;
    return compactDuration(totalActiveSeconds) + QStringLiteral(" of work today. Nice going.");
}

QString MascotRules::helloTitle(const QString& firstName)
{
    return firstName.isEmpty() ? QStringLiteral("Hi! 👋") : QStringLiteral("Hi ") + firstName + QStringLiteral("! 👋");
}

QString MascotRules::introductionTitle(const QString& firstName)
{
    return firstName.isEmpty() ? QStringLiteral("Hi! I'm Bexo.")
                               : QStringLiteral("Hi ") + firstName + QStringLiteral("! I'm Bexo.");
}

MascotRules::CheckInStep MascotRules::considerCheckIn(
    const CheckInInputs& in, const std::function<std::optional<QString>()>& moodSlotDue)
{
    if (!in.canShow || in.notchOpen || !in.sessionRunning || in.busy || !in.notchClosed)
        return Nothing {};
    if (in.stays && in.sinceLastWave >= 3600)
        return SayHi {};
    if (in.moodCheckIns)
        if (const std::optional<QString> slot = moodSlotDue())
            return AskMood {*slot};
    if (in.mascotMinutes >= 1 && in.sinceLastCheckIn >= in.mascotMinutes * 60.0)
        return CheckIn {};
    return Fidget {};
}

MascotRules::MoodLog MascotRules::appendMood(
    const std::optional<QString>& stored, const QDateTime& now, const QString& id)
{
    MoodLog result;
    QJsonArray log;
    if (stored && !stored->isEmpty()) {
        const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8());
        bool readable = document.isArray();
        for (const QJsonValue& entry : document.array()) {
            if (!entry.isArray()) {
                readable = false;
                break;
            }
            for (const QJsonValue& field : entry.toArray())
                readable = readable && field.isString();
        }
        if (readable)
            log = document.array();
        else
            result.unreadable = *stored;
    }
    log.append(QJsonArray {now.toUTC().toString(Qt::ISODate), id});
    while (log.size() > moodLogLimit)
        log.removeFirst();
    result.text = QString::fromUtf8(QJsonDocument(log).toJson(QJsonDocument::Compact));
    return result;
}

} // namespace ostrel
