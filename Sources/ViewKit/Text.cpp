#include "ViewKit/Text.h"

#include "ViewKit/Element.h"
#include "ViewKit/Layer.h"
#include "ViewKit/TextLayout.h"

#include <QPainter>

namespace viewkit {

namespace {

class TextNode final : public Node {
public:
    explicit TextNode(std::vector<TextRun> runs)
        : runs_(std::move(runs))
    {
        for (const auto& run : runs_) {
            string_ += run.text;
        }
    }

    void build(Element& self) const override
    {
        self.info.text = string_;
        // One colour for the whole text is the text's foreground colour for queries.
        if (!runs_.empty() && runs_.front().color && std::all_of(runs_.begin(), runs_.end(), [&](const TextRun& r) {
                return r.color == runs_.front().color;
            })) {
            self.environment().foreground = *runs_.front().color;
        }
    }

    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override { return layout(self, p.width).size; }

    std::optional<double> firstBaseline(Element& self, QSizeF size) const override
    {
        return layout(self, size.width()).firstBaseline();
    }

    void paint(const Element& self, QPainter& painter) const override
    {
        const QRectF f = self.frame();
        if (drawsNothing(painter, f)) {
            return;
        }
        const TextLayout& text = layout(self, self.proposal().width);
        const Environment& env = self.environment();
        const QBrush base = env.foreground.brush(f, env.colorScheme, painter);
        painter.save();
        painter.setFont(text.font);
        for (const auto& line : text.lines) {
            const double x = f.x() + (f.width() - line.width) * fraction(env.multilineTextAlignment);
            const double baseline = f.y() + line.top + line.ascent;
            if (line.elided || runs_.size() == 1) {
                painter.setPen(QPen(penBrush(runAt(line.start), base, env.colorScheme), 0));
                text.draw(painter, QPointF(x, baseline), line);
                continue;
            }
            // Each run's part of the line, at the advance of what precedes it.
            int offset = 0;
            for (const auto& run : runs_) {
                const int runStart = offset, runEnd = offset + int(run.text.size());
                offset = runEnd;
                const int lineEnd = line.start + int(line.text.size());
                const int from = std::max(runStart, line.start), to = std::min(runEnd, lineEnd);
                if (from >= to || (run.color && run.color->resolve(env.colorScheme).alpha() == 0)) {
                    continue;
                }
                const double advance = text.advance(line.text.left(from - line.start));
                painter.setPen(QPen(penBrush(&run, base, env.colorScheme), 0));
                text.draw(painter, QPointF(x + advance, baseline), line.text.mid(from - line.start, to - from));
            }
        }
        painter.restore();
    }

    QString kind() const override { return QStringLiteral("Text"); }

private:
    struct Cache {
        std::vector<std::pair<std::optional<double>, TextLayout>> layouts;
    };

    const TextLayout& layout(const Element& self, std::optional<double> width) const
    {
        auto& cache = self.nodeData<Cache>();
        for (const auto& [w, l] : cache.layouts) {
            if (w == width) {
                return l;
            }
        }
        cache.layouts.emplace_back(width, TextLayout::make(string_, self.environment(), width));
        return cache.layouts.back().second;
    }

    const TextRun* runAt(int index) const
    {
        int offset = 0;
        for (const auto& run : runs_) {
            offset += int(run.text.size());
            if (index < offset) {
                return &run;
            }
        }
        return runs_.empty() ? nullptr : &runs_.back();
    }

    static QBrush penBrush(const TextRun* run, const QBrush& base, ColorScheme scheme)
    {
        return run && run->color ? QBrush(run->color->resolve(scheme)) : base;
    }

    std::vector<TextRun> runs_;
    QString string_;
};

} // namespace

Text::Text(QString text)
    : Text(std::vector<TextRun> {TextRun {std::move(text), std::nullopt}})
{
}

Text::Text(std::vector<TextRun> runs)
    : View(std::make_shared<const TextNode>(runs))
    , runs_(std::move(runs))
{
}

Text Text::foregroundColor(Color color) const
{
    auto runs = runs_;
    for (auto& run : runs) {
        run.color = color;
    }
    return Text(std::move(runs));
}

QString Text::string() const
{
    QString s;
    for (const auto& run : runs_) {
        s += run.text;
    }
    return s;
}

Text operator+(const Text& a, const Text& b)
{
    auto runs = a.runs_;
    runs.insert(runs.end(), b.runs_.begin(), b.runs_.end());
    return Text(std::move(runs));
}

} // namespace viewkit
