#include "ViewKit/TextLayout.h"

#include "ViewKit/DrawingCaches.h"

#include <QCache>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <limits>

namespace viewkit {

namespace {

Qt::TextElideMode elideMode(TruncationMode mode)
{
    switch (mode) {
    case TruncationMode::head: return Qt::ElideLeft;
    case TruncationMode::middle: return Qt::ElideMiddle;
    case TruncationMode::tail: break;
    }
    return Qt::ElideRight;
}

QFont fontFor(const Environment& env, double scale)
{
    QFont font = env.font.scaled(scale).toQFont();
    if (env.tracking != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, env.tracking);
    }
    return font;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The widest digit of the font: every digit is given a cell this wide.
double digitCellOf(const QFont& font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (char d = '0'; d <= '9'; ++d) {
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(d)));
    }
    return widest;
}

// Pads each digit out to the cell, so that lines break where the drawn text ends.
QList<QTextLayout::FormatRange> digitCellFormats(const QString& text, const QFont& font, double cell)
{
    QList<QTextLayout::FormatRange> formats;
    const QFontMetricsF metrics(font);
    const double tracking = font.letterSpacingType() == QFont::AbsoluteSpacing ? font.letterSpacing() : 0;
    for (int i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            continue;
        }
        QTextCharFormat format;
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(tracking + cell - metrics.horizontalAdvance(text[i]));
        formats.append({i, 1, format});
    }
    return formats;
}

// The glyphs of `line`, moved so that its baseline is at y 0.
QList<QGlyphRun> baselineGlyphs(const QTextLine& line)
{
    QList<QGlyphRun> runs = line.glyphRuns();
    const QPointF shift(0, -(line.y() + line.ascent()));
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) {
            p += shift;
        }
        run.setPositions(positions);
    }
    return runs;
}

// `text` shaped on one line in `font`.
QList<QGlyphRun> shapedLine(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        return {};
    }
    line.setLineWidth(1e9);
    layout.endLayout();
    return baselineGlyphs(line);
}

// The rest of `source` from `line` on one line, as far as truncating it to `limit` can show it.
// Cut at the tail, only the start of the rest can show: a start already wider than the limit
// (by an em, so that no glyph at the cut matters) is cut exactly as the whole rest, without
// shaping a long text for every line it fills.
QString shownRest(
    const QString& source, const QTextLine& line, TruncationMode mode, const QFontMetricsF& metrics, double limit)
{
    const qsizetype start = line.textStart();
    const qsizetype restLength = source.size() - start;
    qsizetype length = mode == TruncationMode::tail ? std::max(line.textLength(), 1) + 1 : restLength;
    for (;; length *= 2) {
        if (length >= restLength) {
            length = restLength;
        } else if (source[start + length - 1].isHighSurrogate()) {
            ++length;
        }
        QString rest = source.mid(start, length);
        rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (length == restLength || metrics.horizontalAdvance(rest) > limit + metrics.height()) {
            return rest;
        }
    }
}

TextLayout layoutOnce(
    const QString& source, const Environment& env, std::optional<double> width, double scale, bool elide)
{
    TextLayout result;
    result.scale = scale;
    result.font = fontFor(env, scale);
    result.digitCell = env.font.monospacedDigits ? digitCellOf(result.font) : 0;
    const bool wraps = width && !std::isinf(*width);
    const double maxWidth = wraps ? *width : 1e9;

    QString text = source;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, result.font);
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    if (result.digitCell > 0) {
        layout.setFormats(digitCellFormats(text, result.font, result.digitCell));
    }
    // Lines past the limit are not shown: one of them tells that the text goes on.
    const int wanted = env.lineLimit > 0 ? env.lineLimit + 1 : std::numeric_limits<int>::max();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(maxWidth);
        if (layout.lineCount() >= wanted) {
            break;
        }
    }
    layout.endLayout();

    const int count = layout.lineCount();
    const int visible = env.lineLimit > 0 ? std::min(count, env.lineLimit) : count;
    const QFontMetricsF metrics(result.font);
    double top = 0, widest = 0;
    for (int i = 0; i < visible; ++i) {
        const QTextLine line = layout.lineAt(i);
        TextLayout::Line out;
        out.start = line.textStart();
        out.text = source.mid(line.textStart(), line.textLength());
        out.width = line.naturalTextWidth();
        out.top = top;
        out.ascent = line.ascent();
        const bool last = i == visible - 1;
        const bool tooWide = wraps && out.width > maxWidth + 0.01;
        if ((last && count > visible) || tooWide) {
            result.truncated = true;
            if (elide) {
                // The rest of the text, cut to the width (the line's own width when unbounded). In
                // no width at all (a stack measuring how narrow a text can be) nothing shows.
                const double limit = wraps ? maxWidth : out.width;
                out.text = limit <= 0 ? QString()
                                      : metrics.elidedText(shownRest(source, line, env.truncationMode, metrics, limit),
                                          elideMode(env.truncationMode), limit);
                out.width = result.advance(out.text);
                out.elided = true;
            }
        }
        out.text.remove(QChar::LineSeparator);
        if (result.digitCell <= 0) {
            out.glyphs = !out.elided ? baselineGlyphs(line)
                : out.text.isEmpty() ? QList<QGlyphRun>()
                                     : shapedLine(out.text, result.font);
        }
        widest = std::max(widest, out.width);
        top += line.height() + (last ? 0 : env.lineSpacing);
        result.lines.push_back(std::move(out));
    }
    // Whole points keep a text from wrapping differently when laid out at its own width.
    result.size = QSizeF(std::ceil(widest - 0.001), std::ceil(top - 0.001));
    if (wraps) {
        result.size.setWidth(std::min(result.size.width(), std::max(0.0, maxWidth)));
    }
    return result;
}

} // namespace

double TextLayout::advance(const QString& text) const
{
    const QFontMetricsF metrics(font);
    if (digitCell <= 0) {
        return metrics.horizontalAdvance(text);
    }
    double width = 0;
    int runStart = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isDigit(text[i])) {
            width += metrics.horizontalAdvance(text.mid(runStart, i - runStart)) + (i < text.size() ? digitCell : 0);
            runStart = i + 1;
        }
    }
    return width;
}

void TextLayout::draw(QPainter& painter, QPointF origin, const QString& text) const
{
    if (digitCell <= 0) {
        painter.drawText(origin, text);
        return;
    }
    // Runs between digits as they are; each digit centred in its cell.
    const QFontMetricsF metrics(font);
    double x = origin.x();
    int runStart = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isDigit(text[i])) {
            continue;
        }
        const QString run = text.mid(runStart, i - runStart);
        if (!run.isEmpty()) {
            painter.drawText(QPointF(x, origin.y()), run);
            x += metrics.horizontalAdvance(run);
        }
        if (i < text.size()) {
            painter.drawText(
                QPointF(x + (digitCell - metrics.horizontalAdvance(text[i])) / 2, origin.y()), QString(text[i]));
            x += digitCell;
        }
        runStart = i + 1;
    }
}

void TextLayout::draw(QPainter& painter, QPointF origin, const Line& line) const
{
    if (line.glyphs.isEmpty()) {
        draw(painter, origin, line.text);
        return;
    }
    for (const QGlyphRun& run : line.glyphs) {
        painter.drawGlyphRun(origin, run);
    }
}

namespace {

// What a layout depends on.
struct LayoutKey {
    QString text;
    Font font;
    std::optional<double> width; // none: unbounded
    int lineLimit;
    TruncationMode truncation;
    double minimumScaleFactor, tracking, lineSpacing;
    bool operator==(const LayoutKey&) const = default;
};

size_t qHash(const LayoutKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font.size, int(k.font.weight), int(k.font.design), k.font.monospacedDigits,
        k.font.family.value_or(QString()), k.width.has_value(), k.width.value_or(0), k.lineLimit, int(k.truncation),
        k.minimumScaleFactor, k.tracking, k.lineSpacing);
}

TextLayout makeUncached(const QString& text, const Environment& env, std::optional<double> width)
{
    // A text that does not fit shrinks, in steps, down to the minimum scale factor before
    // it is truncated.
    if (env.minimumScaleFactor < 1) {
        std::vector<double> scales;
        for (double scale = 1; scale > env.minimumScaleFactor + 1e-9; scale -= 0.02) {
            scales.push_back(scale);
        }
        for (std::size_t i = 0; i < scales.size(); ++i) {
            TextLayout attempt = layoutOnce(text, env, width, scales[i], false);
            if (!attempt.truncated) {
                return attempt;
            }
            // A text grows with its scale: one too long at the smallest step (as when a stack
            // measures how narrow it can be) is too long at every step between.
            if (i == 0 && scales.size() > 1 && layoutOnce(text, env, width, scales.back(), false).truncated) {
                break;
            }
        }
        return layoutOnce(text, env, width, env.minimumScaleFactor, true);
    }
    return layoutOnce(text, env, width, 1, true);
}

} // namespace

TextLayout TextLayout::make(const QString& text, const Environment& env, std::optional<double> width)
{
    // Shaping is most of a build's cost, and rebuilt views mostly show the texts they showed.
    constexpr int capacity = 4000;
    thread_local DrawingCaches::Releasable<QCache<LayoutKey, TextLayout>> cache(capacity);
    const LayoutKey key {text, env.font, width && !std::isinf(*width) ? width : std::nullopt, env.lineLimit,
        env.truncationMode, env.minimumScaleFactor, env.tracking, env.lineSpacing};
    if (const TextLayout* cached = cache->object(key)) {
        return *cached;
    }
    TextLayout layout = makeUncached(text, env, width);
    cache->insert(key, new TextLayout(layout));
    return layout;
}

} // namespace viewkit
