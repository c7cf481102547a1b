#include "ViewKit/SelectableText.h"

#include "ViewKit/HostedView.h"
#include "ViewKit/Text.h"

#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVariant>
#include <QWheelEvent>

namespace viewkit {

namespace {

// The selection tint: the desktop's highlight, light enough for the text drawn beneath to show.
constexpr double selectionAlpha = 0.35;

// An editor that never scrolls: its lines must stay over the drawn ones, and the wheel belongs to
// the views around it.
class StillTextEdit final : public QTextEdit {
public:
    explicit StillTextEdit(QWidget* parent)
        : QTextEdit(parent)
    {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        document()->setDocumentMargin(0);
        // Dragging past the last shown line would scroll it; it snaps back.
        for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, bar, [bar](int value) {
                if (value != 0) {
                    bar->setValue(0);
                }
            });
        }
        QPalette colours = palette();
        QColor tint = colours.color(QPalette::Highlight);
        tint.setAlphaF(selectionAlpha);
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            colours.setColor(group, QPalette::Highlight, tint);
            colours.setColor(group, QPalette::HighlightedText, Qt::transparent);
        }
        setPalette(colours);
    }

protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

// `text` with invisible glyphs, its lines as far apart as the drawn ones. Set again only when
// either changes, so that a layout leaves the selection alone.
void showText(QTextEdit& edit, const QString& text, double lineSpacing)
{
    const char* const spacingKey = "viewkit-line-spacing";
    const QVariant shownSpacing = edit.property(spacingKey);
    if (edit.toPlainText() == text && shownSpacing.isValid() && shownSpacing.toDouble() == lineSpacing) {
        return;
    }
    edit.setPlainText(text);
    edit.setProperty(spacingKey, lineSpacing);
    QTextCursor all(edit.document());
    all.select(QTextCursor::Document);
    QTextCharFormat glyphs;
    glyphs.setForeground(Qt::transparent);
    all.mergeCharFormat(glyphs);
    QTextBlockFormat lines;
    lines.setLineHeight(lineSpacing, QTextBlockFormat::LineDistanceHeight);
    all.mergeBlockFormat(lines);
}

} // namespace

View SelectableText(const QString& text)
{
    // It takes the whole rectangle of the text it lies over.
    const HostedSizing sizing {[](const Environment&) { return QSizeF(); }, {}, true, true};
    View editor = HostedView(
        QStringLiteral("SelectableText"), sizing, [](QWidget* parent) -> QWidget* { return new StillTextEdit(parent); },
        [text](QWidget& widget, QObject&, const Environment& env) {
            showText(static_cast<QTextEdit&>(widget), text, env.lineSpacing);
        });
    return Text(text).overlay(editor.textFieldStyle(TextFieldStyle::plain));
}

} // namespace viewkit
