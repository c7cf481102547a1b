#include "ViewKit/ProgressView.h"

#include "ViewKit/State.h"
#include "ViewKit/Task.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace viewkit {

namespace {

constexpr int spokes = 8;
constexpr int stepMilliseconds = 100;

struct Spinner {
    double diameter;

    View body() const
    {
        const auto phase = state(0);
        const int current = phase();
        return Canvas([current](CanvasContext& c) {
            const QPointF centre(c.size.width() / 2, c.size.height() / 2);
            const double radius = std::min(c.size.width(), c.size.height()) / 2;
            QColor color = c.environment.foreground.color()
                ? c.environment.foreground.color()->resolve(c.environment.colorScheme)
                : QColor(Qt::gray);
            QPen pen(color, std::max(1.5, radius / 4), Qt::SolidLine, Qt::RoundCap);
            for (int i = 0; i < spokes; ++i) {
                // The spoke at the phase is darkest; those behind it fade.
                const int age = (current - i + spokes) % spokes;
                color.setAlphaF(1.0 - 0.8 * age / (spokes - 1));
                pen.setColor(color);
                c.painter.setPen(pen);
                const double angle = 2 * std::numbers::pi * i / spokes;
                const QPointF direction(std::sin(angle), -std::cos(angle));
                c.painter.drawLine(centre + direction * radius * 0.5, centre + direction * radius * 0.9);
            }
        })
            .frame(diameter, diameter)
            .accessibilityLabel(QStringLiteral("progress"))
            .task([phase](Task task) { turn(task, phase); });
    }

    static void turn(const Task& task, State<int> phase)
    {
        task.sleep(stepMilliseconds, [task, phase] {
            phase = (phase.get() + 1) % spokes;
            turn(task, phase);
        });
    }
};

} // namespace

View ProgressView(double diameter)
{
    return Spinner {diameter};
}

} // namespace viewkit
