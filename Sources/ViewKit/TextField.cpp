#include "ViewKit/TextField.h"

#include "ViewKit/HostedView.h"
#include "ViewKit/Text.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>

namespace viewkit {

namespace {

// Return in a field that submits belongs to the field: it must not go on to the window's
// default button as well, which would run a second action for one key press.
class SubmitOnReturn final : public QObject {
public:
    SubmitOnReturn(std::function<void()> submit, QObject* parent)
        : QObject(parent)
        , submit_(std::move(submit))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            return false;
        }
        submit_();
        return true;
    }

private:
    std::function<void()> submit_;
};

View lineEdit(const QString& placeholder, Binding<QString> text, std::function<void()> onSubmit, bool secure)
{
    // As tall as the font needs (less without the frame); as wide as it is offered.
    const auto ideal = [](const Environment& env) {
        return measuredIdeal<QLineEdit>(
            [&env](QLineEdit& field) { field.setFrame(env.textFieldStyle != TextFieldStyle::plain); })(env);
    };
    return Hosted<QLineEdit>(secure ? QStringLiteral("SecureField") : QStringLiteral("TextField"), {ideal, {}},
        [=](QLineEdit& field, QObject& connections, const Environment& env) {
            const bool plain = env.textFieldStyle == TextFieldStyle::plain;
            field.setFrame(!plain);
            field.setPlaceholderText(placeholder);
            field.setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
            if (field.text() != text.get()) {
                field.setText(text.get());
            }
            QObject::connect(&field, &QLineEdit::textEdited, &connections, [text](const QString& t) { text.set(t); });
            if (onSubmit) {
                field.installEventFilter(new SubmitOnReturn(onSubmit, &connections));
            }
        });
}

// Spacing between lines, added below each block of the document.
void applyLineSpacing(QPlainTextEdit& editor, double spacing)
{
    QTextCursor cursor(editor.document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(spacing, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(format);
}

} // namespace

View TextField(const QString& placeholder, Binding<QString> text, std::function<void()> onSubmit)
{
    return lineEdit(placeholder, std::move(text), std::move(onSubmit), false);
}

View SecureField(const QString& placeholder, Binding<QString> text, std::function<void()> onSubmit)
{
    return lineEdit(placeholder, std::move(text), std::move(onSubmit), true);
}

View TextEditor(Binding<QString> text, const QString& placeholder)
{
    // Five lines of the font, as wide as four lines are high and more; it takes what it is offered.
    const auto ideal = [](const Environment& env) {
        const QFontMetricsF metrics(env.font.toQFont());
        return QSizeF(std::ceil(metrics.averageCharWidth() * 30), std::ceil(metrics.lineSpacing() * 5 + 8));
    };
    View editor = Hosted<QPlainTextEdit>(QStringLiteral("TextEditor"), {ideal, {}, true, true},
        [text](QPlainTextEdit& edit, QObject& connections, const Environment& env) {
            // Transparent, so that the placeholder drawn beneath shows through.
            edit.setFrameShape(QFrame::NoFrame);
            edit.viewport()->setAutoFillBackground(false);
            if (edit.toPlainText() != text.get()) {
                edit.setPlainText(text.get());
            }
            applyLineSpacing(edit, env.lineSpacing);
            QObject::connect(&edit, &QPlainTextEdit::textChanged, &connections, [text, &edit] {
                if (edit.toPlainText() != text.get()) {
                    text.set(edit.toPlainText());
                }
            });
        });
    // The editor keeps its place in the tree whether or not the placeholder shows, so that
    // the hosted widget (and its focus) survives the first keystroke.
    const bool showPlaceholder = !placeholder.isEmpty() && text.get().isEmpty();
    return ZStack(Alignment::topLeading,
        {showPlaceholder ? View(
             Text(placeholder).foregroundColor(Color::gray()).padding(EdgeInsets {4, 4, 0, 0}).allowsHitTesting(false))
                         : EmptyView(),
            editor.textFieldStyle(TextFieldStyle::plain)});
}

} // namespace viewkit
