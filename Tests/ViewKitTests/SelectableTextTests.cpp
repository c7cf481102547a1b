// Read-only text the user can select: drawn by ViewKit, selected in the hosted editor over it.
#include "InteractionTesting.h"
#include "ViewKit/SelectableText.h"
#include "ViewKit/Text.h"
#include "ViewKit/TextLayout.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextEdit>

using namespace viewkit;
using namespace viewkit::test;

namespace {

const QString answer = QStringLiteral("William Shakespeare wrote Hamlet around 1600. It is his longest play, and one "
                                      "of the most performed in the world.\n"
                                      "It follows Prince Hamlet after his father's death.");

struct Look {
    const char* name;
    double lineSpacing;
    int lineLimit;
};

View styled(View text, const Look& look)
{
    return text.font(Font::system(14))
        .lineSpacing(look.lineSpacing)
        .lineLimit(look.lineLimit)
        .foregroundColor(Color::black());
}

// The text on white at a width that wraps it into several lines.
View sheet(View text, const Look& look)
{
    return styled(std::move(text), look)
        .accessibilityLabel("answer")
        .frame(260, std::nullopt, Alignment::topLeading)
        .padding(10)
        .background(ColorView(Color::white()));
}

void send(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, to->mapToGlobal(QPointF(at)), Qt::LeftButton, held, {});
    QApplication::sendEvent(to, &event);
}

QTextEdit* editorOf(Shown& shown)
{
    return qobject_cast<QTextEdit*>(shown.view.hostedWidget(shown.element("answer")));
}

} // namespace

// Every line the editor lays out starts with the same character, at the same height, as the line
// drawn beneath it, so a selection covers exactly the words it seems to.
TEST(SelectableText, TheEditorsLinesLieOverTheDrawnOnes)
{
    for (const Look look : {Look {"plain", 0, 0}, Look {"spaced", 2, 0}, Look {"limited", 2, 3}}) {
        Shown shown([&] { return sheet(SelectableText(answer), look); }, QSize(300, 300));
        QTextEdit* editor = editorOf(shown);
        ASSERT_TRUE(editor) << look.name;
        const Element* text = shown.driver.root().findKind("Text");
        ASSERT_TRUE(text) << look.name;
        EXPECT_EQ(editor->geometry(), text->frame().toAlignedRect()) << look.name;

        Environment env;
        env.font = Font::system(14);
        env.lineSpacing = look.lineSpacing;
        env.lineLimit = look.lineLimit;
        const TextLayout drawn = TextLayout::make(answer, env, text->frame().width());
        ASSERT_GT(drawn.lines.size(), 2u) << look.name;
        for (const TextLayout::Line& line : drawn.lines) {
            QTextCursor at(editor->document());
            at.setPosition(line.start);
            EXPECT_NEAR(editor->cursorRect(at).top(), line.top, 1) << look.name << ": " << line.text.toStdString();
            if (line.start > 0 && answer[line.start - 1] != QLatin1Char('\n')) {
                at.setPosition(line.start - 1);
                EXPECT_LT(editor->cursorRect(at).top(), line.top - 1)
                    << look.name << ": the line before ends before " << line.text.toStdString();
            }
        }
    }
}

// The glyphs are ViewKit's alone: unselected, the text looks exactly like a plain Text; a
// selection tints the words under it and leaves the rest alone.
TEST(SelectableText, OnlyTheSelectionIsDrawnOverTheText)
{
    const Look look {"spaced", 2, 0};
    Shown plain([&] { return sheet(Text(answer), look); }, QSize(300, 300));
    Shown selectable([&] { return sheet(SelectableText(answer), look); }, QSize(300, 300));
    const QImage expected = plain.view.grab().toImage();
    EXPECT_EQ(selectable.view.grab().toImage(), expected) << "nothing drawn twice";

    QTextEdit* editor = editorOf(selectable);
    ASSERT_TRUE(editor);
    QTextCursor firstWord(editor->document());
    firstWord.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    editor->setTextCursor(firstWord);
    const QImage selected = selectable.view.grab().toImage();
    const QRect word = editor->cursorRect(firstWord)
                           .united(editor->cursorRect(QTextCursor(editor->document())))
                           .translated(editor->pos());
    const QPoint inside(word.left() + 3, word.center().y());
    const QPoint elsewhere(250, 200);
    EXPECT_NE(selected.pixelColor(inside), expected.pixelColor(inside)) << "the selected word is tinted";
    EXPECT_EQ(selected.pixelColor(elsewhere), expected.pixelColor(elsewhere));
}

// A drag selects words and the selection copies; the wheel never moves the editor off the text.
TEST(SelectableText, ADragSelectsWordsThatCopyAndTheEditorNeverScrolls)
{
    Shown shown([&] { return sheet(SelectableText(answer), Look {"limited", 2, 3}); }, QSize(300, 300));
    QTextEdit* editor = editorOf(shown);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isReadOnly());

    QTextCursor from(editor->document()), to(editor->document());
    to.setPosition(answer.indexOf(QStringLiteral(" wrote")));
    QWidget* surface = editor->viewport();
    const QPoint start = editor->cursorRect(from).center() + QPoint(1, 0);
    const QPoint end = editor->cursorRect(to).center();
    send(surface, QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(surface, QEvent::MouseMove, end, Qt::LeftButton);
    send(surface, QEvent::MouseButtonRelease, end, Qt::NoButton);
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("William Shakespeare"));
    editor->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("William Shakespeare"));

    // Selecting everything reaches the lines cut off below without scrolling to them.
    editor->selectAll();
    EXPECT_EQ(editor->textCursor().selectedText().size(), answer.size());
    QWheelEvent wheel(QPointF(20, 20), editor->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, -360), Qt::NoButton, {},
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &wheel);
    QKeyEvent toEnd(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(editor, &toEnd);
    EXPECT_EQ(editor->verticalScrollBar()->value(), 0);
    EXPECT_EQ(editor->cursorRect(QTextCursor(editor->document())).top(), 0);
}
