// The application's dialogs as real modal windows, answered as a person would.
#include "Ostrel/App/WidgetDialogs.h"
#include "OstrelTests/App/ModalAnswers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using ostrel::WidgetDialogs;

TEST(WidgetDialogs, TheSaveDialogOffersTheNameAndAnswersTheChoice)
{
    QTemporaryDir dir;
    ModalAnswers answers;
    WidgetDialogs dialogs;
    const QString name = QStringLiteral("Tavrin Export 2026-03-10.json");
    answers.saveAs = dir.filePath(QStringLiteral("chosen.json"));
    EXPECT_EQ(dialogs.askWhereToSave(dir.path(), name, QStringLiteral("JSON (*.json)")), answers.saveAs);

    answers.saveAs.reset();
    EXPECT_EQ(dialogs.askWhereToSave(dir.path(), name, QStringLiteral("JSON (*.json)")), std::nullopt);
    EXPECT_EQ(answers.savedNames, QStringList(2, name));
}

TEST(WidgetDialogs, AWarningShowsItsMessageAndDetailsUntilDismissed)
{
    ModalAnswers answers;
    WidgetDialogs().warn(QStringLiteral("Tavrin couldn't open its database"), QStringLiteral("a file is in the way"));
    EXPECT_EQ(answers.alertTexts, QStringList {QStringLiteral("Tavrin couldn't open its database")});
    EXPECT_EQ(answers.alertDetails, QStringList {QStringLiteral("a file is in the way")});
}

} // namespace
