#include "ViewKit/Alert.h"

#include "ViewKit/BodyContext.h"
#include "ViewKit/Interaction.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace viewkit {

namespace {

// Rounded buttons filled from the dialog's palette; the default one in its highlight, a destructive
// one's title in red. The colours are written in: a style sheet reads palette() from the
// application's palette, not from the dialog's.
QString buttonLook(const QPalette& p)
{
    return QStringLiteral(R"(
QPushButton {
    border: 1px solid %1;
    border-radius: 7px;
    padding: 6px 16px;
    min-width: 64px;
    background: %2;
    color: %3;
}
QPushButton:pressed { background: %1; }
QPushButton:default { border-color: %4; background: %4; color: %5; }
QPushButton[destructive="true"] { color: #E5484D; }
QPushButton[destructive="true"]:default { color: white; background: #E5484D; border-color: #E5484D; }
)")
        .arg(p.color(QPalette::Mid).name(), p.color(QPalette::Button).name(), p.color(QPalette::ButtonText).name(),
            p.color(QPalette::Highlight).name(), p.color(QPalette::HighlightedText).name());
}

QMessageBox::ButtonRole boxRole(ButtonRole role)
{
    switch (role) {
    case ButtonRole::cancel: return QMessageBox::RejectRole;
    case ButtonRole::destructive: return QMessageBox::DestructiveRole;
    case ButtonRole::normal: break;
    }
    return QMessageBox::AcceptRole;
}

// A window floating over all others (a panel) would cover a dialog centred on it: the dialog opens
// just below it instead. Over an ordinary window it is centred as usual.
void placeBeside(QWidget& dialog, const QWidget& window)
{
    if (!(window.windowFlags() & Qt::WindowStaysOnTopHint)) {
        return;
    }
    dialog.adjustSize();
    const QRect over = window.frameGeometry();
    dialog.move(over.center().x() - dialog.width() / 2, over.bottom() + 12);
}

// The title and the message in the views' font, the title a size up and bold, the message dimmed,
// rather than in the desktop's dialog font.
void setTexts(QMessageBox& box, const Font& font)
{
    if (auto* title = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        Font larger = font;
        larger.size += 2;
        title->setFont(larger.withWeight(Font::Weight::semibold).toQFont());
    }
    if (auto* message = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        message->setFont(font.toQFont());
        QPalette dimmed = message->palette();
        QColor text = dimmed.color(QPalette::WindowText);
        text.setAlphaF(text.alphaF() * 0.7f);
        dimmed.setColor(QPalette::WindowText, text);
        message->setPalette(dimmed);
    }
}

} // namespace

View alert(View content, const QString& title, Binding<bool> isPresented, std::vector<AlertButton> buttons,
    const QString& message)
{
    const bool shown = isPresented.get();
    const Font font = currentEnvironment().font;
    return content.withInteraction(QStringLiteral("alert"), [=](Interaction& i) {
        i.presentation = Presentation {
            shown, [=](QWidget* host) -> QWidget* {
                auto* box = new QMessageBox(QMessageBox::NoIcon, title, message, QMessageBox::NoButton);
                // In the colours of the window it opens over, taken on parenting, before its buttons
                // are styled from them.
                box->setAttribute(Qt::WA_WindowPropagation);
                box->setParent(host, box->windowFlags());
                box->setWindowTitle(title);
                box->setText(title);
                box->setInformativeText(message);
                setTexts(*box, font);
                // The application's own icon, as its alerts show, rather than the style's question mark.
                if (const QIcon icon = host->window()->windowIcon(); !icon.isNull())
                    box->setIconPixmap(icon.pixmap(48, 48));
                // The first cancel button answers Escape; without one, the alert still closes.
                const std::vector<AlertButton> choices
                    = buttons.empty() ? std::vector<AlertButton> {{QStringLiteral("OK"), {}}} : buttons;
                const bool destructive = std::any_of(choices.begin(), choices.end(),
                    [](const AlertButton& choice) { return choice.role == ButtonRole::destructive; });
                const QString look = buttonLook(box->palette());
                for (const AlertButton& choice : choices) {
                    QPushButton* button = box->addButton(choice.title, boxRole(choice.role));
                    button->setProperty("destructive", choice.role == ButtonRole::destructive);
                    button->setStyleSheet(look);
                    button->setFont(font.toQFont());
                    // Return never confirms a destructive choice: it cancels.
                    if (destructive && choice.role == ButtonRole::cancel && !box->defaultButton())
                        box->setDefaultButton(button);
                    QObject::connect(button, &QPushButton::clicked, box, [isPresented, action = choice.action] {
                        isPresented.set(false);
                        if (action) {
                            action();
                        }
                    });
                }
                QObject::connect(box, &QMessageBox::finished, box, [isPresented] { isPresented.set(false); });
                placeBeside(*box, *host->window());
                box->open();
                return box;
            }};
    });
}

View confirmationDialog(View content, const QString& title, Binding<bool> isPresented, std::vector<AlertButton> buttons,
    const QString& message)
{
    return alert(std::move(content), title, std::move(isPresented), std::move(buttons), message);
}

} // namespace viewkit
