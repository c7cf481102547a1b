// The personal dictionary's field and chips, the chips' flow layout, and the snippets editor.
#include "SettingsPageTest.h"

#include "Ostrel/Features/Settings/ChipLayout.h"
#include "ViewKit/Color.h"

#include <QLineEdit>

using namespace ostrel;
using namespace viewkit;
using namespace mainwindowtest;
using namespace Qt::StringLiterals;

namespace {

class DictionaryAndSnippetsTest : public settingstest::SettingsPageTest {
protected:
    DictionaryAndSnippetsTest() { build(); }

    std::unique_ptr<Shown> showPage() { return show(AppPage::notch, u"Personal dictionary"_s); }
    static QLineEdit* field(Shown& shown, const QString& label)
    {
        const Element* element = shown.driver.root().findAccessibilityLabel(label);
        return element ? qobject_cast<QLineEdit*>(shown.view.hostedWidget(*element)) : nullptr;
    }
    static void type(Shown& shown, const QString& label, const QString& text)
    {
        const Element* element = shown.driver.root().findAccessibilityLabel(label);
        ASSERT_TRUE(element) << label.toStdString();
        shown.driver.type(*element, text);
    }
    QStringList words() const { return model->settings.untracked().dictionaryWords; }
    QList<Snippet> snippets() const { return model->settings.untracked().snippets; }
};

TEST_F(DictionaryAndSnippetsTest, TheDictionaryFieldAddsWordsAndTheChipsRemoveThem)
{
    const auto shown = showPage();
    EXPECT_FALSE(shows(*shown, u"Remove Mirta"_s)) << "no chips for an empty dictionary";

    // Only commas and spaces: the button is on, but nothing is added and the draft stays.
    type(*shown, u"Add a word"_s, u" , ,"_s);
    tap(*shown, u"Add"_s);
    EXPECT_TRUE(words().isEmpty());
    EXPECT_EQ(field(*shown, u"Add a word"_s)->text(), u" , ,"_s);
    field(*shown, u"Add a word"_s)->clear();

    type(*shown, u"Add a word"_s, u"Mirta, GSTIN ,,mirta"_s);
    tap(*shown, u"Add"_s);
    EXPECT_EQ(words(), (QStringList {u"Mirta"_s, u"GSTIN"_s}));
    EXPECT_EQ(model->settingsStore().loadSettings().dictionaryWords, words());
    EXPECT_TRUE(field(*shown, u"Add a word"_s)->text().isEmpty());

    // A word listed in another case empties the field and adds nothing.
    type(*shown, u"Add a word"_s, u"gstin"_s);
    tap(*shown, u"Add"_s);
    EXPECT_EQ(words(), (QStringList {u"Mirta"_s, u"GSTIN"_s}));
    EXPECT_TRUE(field(*shown, u"Add a word"_s)->text().isEmpty());

    // Another feature wrote a word twice and one in another case: each is a chip of its own.
    model->updateSettings([](AppSettings& s) { s.dictionaryWords = {u"Mirta"_s, u"GSTIN"_s, u"Mirta"_s, u"mirta"_s}; });
    ASSERT_TRUE(shows(*shown, u"Remove mirta"_s));
    EXPECT_EQ(shown->driver.root()
                  .findAll([](const Element& e) { return e.info->accessibilityLabel == u"Remove Mirta"_s; })
                  .size(),
        2u);
    tap(*shown, u"Remove Mirta"_s);
    EXPECT_EQ(words(), (QStringList {u"GSTIN"_s, u"mirta"_s}));
}

TEST_F(DictionaryAndSnippetsTest, SnippetsAreAddedReplacedByTriggerInAnyCaseAndDeleted)
{
    const auto shown = showPage();
    // Either field blank keeps the button off.
    type(*shown, u"When I say\u2026"_s, u"my address"_s);
    type(*shown, u"\u2026type this"_s, u"   "_s);
    tap(*shown, u"Add snippet"_s);
    EXPECT_TRUE(snippets().isEmpty());
    field(*shown, u"\u2026type this"_s)->clear();

    type(*shown, u"\u2026type this"_s, u"1 Old Road "_s);
    tap(*shown, u"Add snippet"_s);
    EXPECT_EQ(snippets(), (QList<Snippet> {{u"my address"_s, u"1 Old Road"_s}}));
    EXPECT_TRUE(field(*shown, u"When I say\u2026"_s)->text().isEmpty());
    EXPECT_TRUE(field(*shown, u"\u2026type this"_s)->text().isEmpty());
    ASSERT_TRUE(shows(*shown, u"\u201cmy address\u201d"_s));

    type(*shown, u"When I say\u2026"_s, u"sign off"_s);
    type(*shown, u"\u2026type this"_s, u"Cheers, Ada"_s);
    tap(*shown, u"Add snippet"_s);
    type(*shown, u"When I say\u2026"_s, u"My Address"_s);
    type(*shown, u"\u2026type this"_s, u"2 New Street"_s);
    tap(*shown, u"Add snippet"_s);
    EXPECT_EQ(snippets(), (QList<Snippet> {{u"sign off"_s, u"Cheers, Ada"_s}, {u"My Address"_s, u"2 New Street"_s}}));
    EXPECT_EQ(model->settingsStore().loadSettings().snippets, snippets());
    ASSERT_TRUE(shows(*shown, u"\u201cMy Address\u201d"_s));
    EXPECT_FALSE(shows(*shown, u"\u201cmy address\u201d"_s));

    tap(*shown, u"Remove sign off"_s);
    EXPECT_EQ(snippets(), (QList<Snippet> {{u"My Address"_s, u"2 New Street"_s}}));
    EXPECT_FALSE(shows(*shown, u"\u201csign off\u201d"_s));
}

struct ChipCase {
    const char* name;
    std::optional<double> width;
    std::vector<QSizeF> chips;
    std::vector<QPointF> places;
    QSizeF size;
};

TEST(ChipLayout, PlacesChipsInTopAlignedLinesThatWrapAtTheWidth)
{
    for (const ChipCase& c : {
             ChipCase {"open width is 500", std::nullopt, {{100, 20}, {100, 20}}, {{0, 0}, {106, 0}}, {500, 20}},
             ChipCase {"a chip that ends at the edge fits", 200, {{97, 20}, {97, 20}, {97, 20}},
                 {{0, 0}, {103, 0}, {0, 26}}, {200, 46}},
             ChipCase {"the spacing after a chip counts", 200, {{98, 20}, {98, 20}}, {{0, 0}, {0, 26}}, {200, 46}},
             ChipCase {"a wide chip keeps its own line", 100, {{30, 20}, {180, 20}, {30, 20}},
                 {{0, 0}, {0, 26}, {0, 52}}, {100, 72}},
             ChipCase {"lines start under the tallest chip", 100, {{40, 10}, {40, 30}, {40, 12}},
                 {{0, 0}, {46, 0}, {0, 36}}, {100, 48}},
             ChipCase {"no chips", 300, {}, {}, {300, 0}},
         }) {
        ViewList chips;
        for (std::size_t i = 0; i < c.chips.size(); ++i)
            chips.push_back(ColorView(Color::gray())
                                .frame(c.chips[i].width(), c.chips[i].height())
                                .accessibilityLabel(QString::number(i)));
        const View flow = ChipLayout(6)(chips).accessibilityLabel(u"flow"_s);
        const View root = VStack(0, HorizontalAlignment::leading,
            {c.width ? flow.frame(*c.width, std::nullopt).fixedSize(false, true) : flow.fixedSize(), Spacer()});
        Shown shown([root] { return root; }, QSize(600, 400));
        const Element* laid = shown.driver.root().findAccessibilityLabel(u"flow"_s);
        ASSERT_TRUE(laid) << c.name;
        EXPECT_EQ(laid->frame().size(), c.size) << c.name;
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            const Element* chip = shown.driver.root().findAccessibilityLabel(QString::number(i));
            ASSERT_TRUE(chip) << c.name;
            EXPECT_EQ(chip->frame().topLeft() - laid->frame().topLeft(), c.places[i]) << c.name << " chip " << i;
            EXPECT_EQ(chip->frame().size(), c.chips[i]) << c.name << " chip " << i;
        }
    }
}

} // namespace
