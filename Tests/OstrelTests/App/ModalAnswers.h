#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

// Answers the modal dialogs the code under test runs, as a person would: alerts with their
// default button (recording what they said), save dialogs with a chosen file or a cancel.
class ModalAnswers {
public:
    QStringList alertTexts;
    QStringList alertDetails;
    // Offered names of the save dialogs seen so far.
    QStringList savedNames;
    // The file the next save dialogs choose; none cancels them.
    std::optional<QString> saveAs;

    ModalAnswers()
        : m_poll(std::make_unique<QTimer>())
    {
        m_poll->setInterval(20);
        QObject::connect(m_poll.get(), &QTimer::timeout, [this] { answer(); });
        m_poll->start();
    }

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* alert = qobject_cast<QMessageBox*>(modal)) {
            alertTexts << alert->text();
            alertDetails << alert->informativeText();
            alert->accept();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // Typed into the name field, as a person does: the dialog's folder view loads in the
            // background, so choosing through it would race with that.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            savedNames << (name ? name->text() : QString());
            if (!saveAs || !name) {
                dialog->reject();
                return;
            }
            name->setText(*saveAs);
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        }
    }

    std::unique_ptr<QTimer> m_poll;
};
