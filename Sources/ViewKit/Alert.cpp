#include "ViewKit/Alert.h"

#include "ViewKit/Interaction.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace viewkit {

namespace {

QMessageBox::ButtonRole boxRole(ButtonRole role)
{
    switch (role) {
    case ButtonRole::cancel: return QMessageBox::RejectRole;
    case ButtonRole::destructive: return QMessageBox::DestructiveRole;
    case ButtonRole::normal: break;
    }
    return QMessageBox::AcceptRole;
}

View presented(View content, QMessageBox::Icon icon, const QString& title, Binding<bool> isPresented,
    std::vector<AlertButton> buttons, const QString& message)
{
    const bool shown = isPresented.get();
    return content.withInteraction(QStringLiteral("alert"), [=](Interaction& i) {
        i.presentation = Presentation {
            shown, [=](QWidget* host) -> QWidget* {
                auto* box = new QMessageBox(icon, title, message, QMessageBox::NoButton, host);
                box->setWindowTitle(title);
                box->setText(title);
                box->setInformativeText(message);
                // The first cancel button answers Escape; without one, the alert still closes.
                const std::vector<AlertButton> choices
                    = buttons.empty() ? std::vector<AlertButton> {{QStringLiteral("OK"), {}}} : buttons;
                const bool destructive = std::any_of(choices.begin(), choices.end(),
                    [](const AlertButton& choice) { return choice.role == ButtonRole::destructive; });
                for (const AlertButton& choice : choices) {
                    QPushButton* button = box->addButton(choice.title, boxRole(choice.role));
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
                box->open();
                return box;
            }};
    });
}

} // namespace

View alert(View content, const QString& title, Binding<bool> isPresented, std::vector<AlertButton> buttons,
    const QString& message)
{
    return presented(
        std::move(content), QMessageBox::Warning, title, std::move(isPresented), std::move(buttons), message);
}

View confirmationDialog(View content, const QString& title, Binding<bool> isPresented, std::vector<AlertButton> buttons,
    const QString& message)
{
    return presented(
        std::move(content), QMessageBox::Question, title, std::move(isPresented), std::move(buttons), message);
}

} // namespace viewkit
