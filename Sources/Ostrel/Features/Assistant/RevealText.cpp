#include "Ostrel/Features/Assistant/RevealText.h"

#include "ViewKit/SelectableText.h"
#include "ViewKit/State.h"
#include "ViewKit/Task.h"
#include "ViewKit/Text.h"
#include "ViewKit/Transaction.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

using namespace viewkit;

namespace {

// Shows piece `k`, then the next one a step later, until all `count` show or the task ends.
void revealFrom(const Task& task, const State<int>& shown, int k, int count, int stepMs)
{
    task.sleep(stepMs, [task, shown, k, count, stepMs] {
        if (task.isCancelled())
            return;
        withAnimation(Animation::easeOut(0.15), [&] { shown = k; });
        if (k < count)
            revealFrom(task, shown, k + 1, count, stepMs);
    });
}

} // namespace

QStringList RevealText::pieces(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

double RevealText::step(int pieceCount)
{
    return std::min(1.4 / std::max(1, pieceCount), 0.06);
}

Text RevealText::displayed(const QStringList& pieces, int visible)
{
    Text result(QString {});
    for (int i = 0; i < pieces.size(); ++i) {
        const Text piece(i > 0 ? QLatin1Char(' ') + pieces[i] : pieces[i]);
        result = result + (i < visible ? piece : piece.foregroundColor(Color::clear()));
    }
    return result;
}

View RevealText::body() const
{
    const auto shown = state(0);
    const QStringList all = pieces(text);
    const bool animated = animate;
    const int visible = animated ? shown() : int(all.size());
    // Whole, the answer can be selected and copied; while it appears, nothing is there to select.
    return (visible < all.size() ? View(displayed(all, visible)) : SelectableText(text))
        .task(text, [animated, shown, count = int(all.size())](Task task) {
            if (!animated)
                return;
            shown = 0;
            revealFrom(task, shown, 1, count, int(std::lround(step(count) * 1000)));
        });
}

} // namespace ostrel
