// The scripts page's editing rules on the real model and a real database: opening, saving,
// starting, switching with a save that fails, requests from elsewhere and deleting.
#include "Ostrel/Features/Scripts/ScriptActions.h"
#include "Ostrel/Features/Scripts/ScriptEditor.h"
#include "Ostrel/Features/Scripts/ScriptsPage.h"
#include "OstrelCore/Database/Connection.h"

#include "ModelFixture.h"

using namespace ostrel;
using namespace modeltest;
using namespace Qt::StringLiterals;

namespace {

class ScriptEditorTest : public ModelTest {
protected:
    ScriptEditorTest()
    {
        build();
        model->startPrompter = [this](const Script& script) { started.append(script); };
        model->showApp = [this](AppPage page) { shownPages.append(page); };
    }

    Script store(const QString& title, const QString& body)
    {
        clock.advance(60);
        return *model->saveScript(Script(newId(), title, body, clock.now()));
    }
    QString newId() { return u"ID-%1"_s.arg(++m_ids); }
    // Every later write to the scripts table fails, as on a full disk.
    void refuseWrites()
    {
        db->write([](Connection& c) {
            c.execute(
                u"CREATE TRIGGER refuse_insert BEFORE INSERT ON scripts BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
            c.execute(
                u"CREATE TRIGGER refuse_update BEFORE UPDATE ON scripts BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
        });
    }
    QStringList storedTitles() const
    {
        QStringList titles;
        for (const Script& script : model->scriptStore().scripts())
            titles << script.title;
        return titles;
    }

    QList<Script> started;
    QList<AppPage> shownPages;

private:
    int m_ids = 0;
};

} // namespace

TEST_F(ScriptEditorTest, OpensAndSavesAsTheUserExpects)
{
    ScriptEditor editor(*model);
    struct Case {
        const char* name;
        QString title;
        QString text;
        bool saves;
        QString savedTitle;
    };
    const Case cases[] = {
        {"TitleFromTheFirstLine", QString(), u"Hello there friends\nSecond line"_s, true, u"Hello there friends"_s},
        {"TypedTitleIsTrimmed", u"  Pitch  "_s, u"Body text"_s, true, u"Pitch"_s},
        {"BlankBodyCannotBeSaved", u"Only a title"_s, u"  \n\t "_s, false, QString()},
        {"EmptyBodyCannotBeSaved", QString(), QString(), false, QString()},
    };
    for (const Case& c : cases) {
        clock.advance(60);
        editor.open(std::nullopt);
        editor.title = c.title;
        editor.text = c.text;
        const std::optional<Script> saved = editor.save();
        EXPECT_EQ(saved.has_value(), c.saves) << c.name;
        if (!saved)
            continue;
        EXPECT_EQ(saved->title, c.savedTitle) << c.name;
        EXPECT_EQ(saved->body, c.text) << c.name;
        EXPECT_EQ(editor.title.untracked(), c.savedTitle) << c.name;
        EXPECT_EQ(editor.selectedID.untracked(), saved->id) << c.name;
        EXPECT_FALSE(editor.dirty()) << c.name;
        EXPECT_EQ(model->scripts.untracked().first().id, saved->id) << c.name;
    }

    // A stored script opens clean; a new one with a text is unsaved from the start.
    const Script stored = model->scripts.untracked().first();
    editor.open(stored);
    EXPECT_FALSE(editor.dirty());
    editor.open(std::nullopt, u"Pasted words"_s);
    EXPECT_TRUE(editor.dirty());
    EXPECT_EQ(editor.selectedID.untracked(), std::nullopt);
    EXPECT_TRUE(editor.title.untracked().isEmpty());
}

TEST_F(ScriptEditorTest, StartsTheStoredScriptAndSavesEditsFirst)
{
    ScriptEditor editor(*model);
    const Script stored = store(u"Intro"_s, u"Welcome to the show"_s);
    editor.open(stored);
    editor.start();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], stored);

    editor.text = u"Welcome back to the show"_s;
    editor.start();
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[1].body, u"Welcome back to the show"_s);
    EXPECT_EQ(started[1].id, stored.id);
    EXPECT_FALSE(editor.dirty());

    editor.open(std::nullopt, u"Brand new words"_s);
    editor.start();
    ASSERT_EQ(started.size(), 3);
    EXPECT_NE(started[2].id, stored.id);
    EXPECT_EQ(model->scripts.untracked().size(), 2);

    // A failed save starts nothing and keeps the edits.
    refuseWrites();
    editor.text = u"Changed again"_s;
    editor.start();
    EXPECT_EQ(started.size(), 3);
    EXPECT_TRUE(editor.dirty());
}

TEST_F(ScriptEditorTest, SwitchingKeepsTheEditsAndAFailedSaveKeepsTheEditor)
{
    const Script first = store(u"First"_s, u"One"_s);
    const Script second = store(u"Second"_s, u"Two"_s);
    ScriptEditor editor(*model);
    editor.appear();
    EXPECT_EQ(editor.selectedID.untracked(), second.id);

    // Unsaved edits of a new script are stored before the switch, and head the list.
    editor.switchTo(std::nullopt);
    EXPECT_TRUE(editor.bodyFocused.untracked());
    editor.text = u"Third words"_s;
    clock.advance(60);
    editor.switchTo(first);
    EXPECT_EQ(editor.selectedID.untracked(), first.id);
    EXPECT_EQ(model->scripts.untracked().first().body, u"Third words"_s);
    EXPECT_EQ(storedTitles().size(), 3);

    // Blank edits are dropped without a save.
    editor.switchTo(std::nullopt);
    editor.title = u"Only a title"_s;
    editor.switchTo(second);
    EXPECT_EQ(storedTitles().size(), 3);

    // The store refuses: the editor stays on the script with its text, still unsaved.
    clock.advance(60);
    refuseWrites();
    editor.text = u"Two, rewritten"_s;
    editor.switchTo(first);
    EXPECT_EQ(editor.selectedID.untracked(), second.id);
    EXPECT_EQ(editor.text.untracked(), u"Two, rewritten"_s);
    EXPECT_TRUE(editor.dirty());
    EXPECT_TRUE(editor.saveFailed.untracked());
    EXPECT_EQ(model->scriptStore().scripts().first().body, u"Third words"_s);
    EXPECT_EQ(model->scriptStore().scripts().at(1).body, u"Two"_s);
}

TEST_F(ScriptEditorTest, HandlesEveryRequestOnceAndSavesWhatWasOpen)
{
    const Script stored = store(u"Stored"_s, u"Stored body"_s);
    ScriptEditor editor(*model);
    editor.appear();
    editor.text = u"Stored body, edited"_s;

    clock.advance(60);
    platform.pasteboard.copyFromElsewhere({{u"text/plain"_s, QByteArray("  Pasted speech  ")}});
    model->pasteScript();
    editor.handle(*model->scriptRequest.untracked());
    EXPECT_EQ(model->scriptRequest.untracked(), std::nullopt);
    EXPECT_EQ(editor.text.untracked(), u"Pasted speech"_s);
    EXPECT_EQ(editor.selectedID.untracked(), std::nullopt);
    EXPECT_TRUE(editor.bodyFocused.untracked());
    EXPECT_EQ(model->scriptStore().scripts().first().body, u"Stored body, edited"_s);
    EXPECT_EQ(shownPages, QList<AppPage> {AppPage::scripts});

    // A request pending when the page comes on screen is handled then; two equal requests both are.
    for (int i = 0; i < 2; ++i) {
        ScriptActions::edit(*model, stored);
        ScriptEditor fresh(*model);
        fresh.appear();
        EXPECT_EQ(fresh.selectedID.untracked(), stored.id) << i;
        EXPECT_EQ(model->scriptRequest.untracked(), std::nullopt) << i;
    }
}

TEST_F(ScriptEditorTest, DeletesAndOpensWhatIsLeft)
{
    const Script first = store(u"First"_s, u"One"_s);
    const Script second = store(u"Second"_s, u"Two"_s);
    ScriptEditor editor(*model);
    editor.open(second);
    editor.text = u"Unsaved edits are dropped"_s;
    editor.deleteSelected();
    EXPECT_EQ(editor.selectedID.untracked(), first.id);
    EXPECT_EQ(editor.text.untracked(), u"One"_s);
    EXPECT_EQ(storedTitles(), QStringList {u"First"_s});
    editor.deleteSelected();
    EXPECT_EQ(editor.selectedID.untracked(), std::nullopt);
    EXPECT_TRUE(editor.text.untracked().isEmpty());
    EXPECT_TRUE(model->scripts.untracked().isEmpty());

    // A selected script gone from the list: a save stores the editor's content as a new script.
    const Script third = store(u"Third"_s, u"Three"_s);
    editor.open(third);
    ScriptActions::remove(*model, third.id);
    editor.text = u"Three, kept"_s;
    const std::optional<Script> saved = editor.save();
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->id, third.id);
}

TEST_F(ScriptEditorTest, AFailedDeleteKeepsTheScriptListedEvenWhenTheListCannotBeRead)
{
    const Script first = store(u"First"_s, u"One"_s);
    const Script second = store(u"Second"_s, u"Two"_s);
    // Neither the delete nor the reload can reach the table: the list stays as it was.
    db->write([](Connection& c) { c.execute(u"ALTER TABLE scripts RENAME TO scripts_elsewhere"_s); });
    ScriptActions::remove(*model, second.id);
    ASSERT_EQ(model->scripts.untracked().size(), 2);
    db->write([](Connection& c) { c.execute(u"ALTER TABLE scripts_elsewhere RENAME TO scripts"_s); });
    EXPECT_EQ(model->scriptStore().scripts().size(), 2);
    ScriptActions::remove(*model, second.id);
    ASSERT_EQ(model->scripts.untracked().size(), 1);
    EXPECT_EQ(model->scripts.untracked().first().id, first.id);
}

TEST(ScriptsPageText, CountsWordsAndReadingTimeAtAHundredAndFiftyAMinute)
{
    QStringList words150;
    for (int i = 0; i < 150; ++i)
        words150 << u"w"_s;
    const std::pair<QString, QString> cases[] = {
        {QString(), u"0 words · about 0s to read"_s},
        {u"one"_s, u"1 word · about 0s to read"_s},
        {words150.join(u' '), u"150 words · about 1m to read"_s},
        {u"two words\n\nthree"_s, u"3 words · about 1s to read"_s},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ScriptsPage::statistics(text), expected) << text.toStdString();
}
