#include "OstrelCore/Models/AIProvider.h"
#include "OstrelCore/Models/HinglishOutput.h"
#include "OstrelCore/Models/SpeechLanguage.h"

#include <gtest/gtest.h>

using namespace ostrel;

TEST(AIProvider, CasesInPickerOrderWithTheirFacts)
{
    struct Row {
        const char* raw;
        const char* label;
        const char* model;
        bool needsKey;
    };
    const Row rows[] = {
        {"none", "None (basics only)", "", false},
        {"anthropic", "Claude (Anthropic)", "claude-haiku-5-5", true},
        {"openai", "ChatGPT (OpenAI)", "gpt-4.1-mini", true},
        {"gemini", "Gemini (Google)", "gemini-2.5-flash", true},
        {"sarvam", "Sarvam AI", "sarvam-105b-conversations", true},
        {"openrouter", "OpenRouter", "openai/gpt-4.1-mini", true},
        {"custom", "Other (OpenAI-compatible)", "llama3.2", false},
    };
    ASSERT_EQ(std::size(rows), allCases<AIProvider>.size());
    for (std::size_t i = 0; i < allCases<AIProvider>.size(); ++i) {
        const AIProvider provider = allCases<AIProvider>[i];
        SCOPED_TRACE(rows[i].raw);
        EXPECT_EQ(toString(provider), rows[i].raw);
        EXPECT_EQ(fromString<AIProvider>(QString::fromLatin1(rows[i].raw)), provider);
        EXPECT_EQ(label(provider), QString::fromUtf8(rows[i].label));
        EXPECT_EQ(defaultModel(provider), rows[i].model);
        EXPECT_EQ(needsKey(provider), rows[i].needsKey);
        // A key page is shown exactly where a key is needed, as host and path without a scheme.
        EXPECT_EQ(keyPage(provider).has_value(), rows[i].needsKey);
        if (const auto page = keyPage(provider)) {
            EXPECT_FALSE(page->contains(u':')) << page->toStdString();
            EXPECT_TRUE(page->contains(u'.')) << page->toStdString();
        }
    }
}

TEST(SpeechLanguage, CasesInPickerOrder)
{
    ASSERT_EQ(allCases<SpeechLanguage>.size(), 2u);
    EXPECT_EQ(toString(SpeechLanguage::english), "english");
    EXPECT_EQ(toString(SpeechLanguage::hinglish), "hinglish");
    EXPECT_EQ(label(SpeechLanguage::english), "English (on this computer)");
    EXPECT_EQ(label(SpeechLanguage::hinglish), "Hinglish (Sarvam AI, online)");
    for (SpeechLanguage language : allCases<SpeechLanguage>)
        EXPECT_EQ(fromString<SpeechLanguage>(toString(language)), language);
}

TEST(HinglishOutput, CasesWithTheirServiceModesAndExamples)
{
    struct Row {
        HinglishOutput output;
        const char* raw;
        const char* label;
        const char* mode;
        const char* example;
    };
    const Row rows[] = {
        {HinglishOutput::roman, "roman", "Roman Hinglish", "translit", "“kal meeting paanch baje hai”"},
        {HinglishOutput::mixed, "mixed", "Hindi script", "codemix", "“कल मीटिंग पाँच बजे है”"},
        {HinglishOutput::english, "english", "English translation", "translate", "“The meeting is at 5 tomorrow”"},
    };
    ASSERT_EQ(std::size(rows), allCases<HinglishOutput>.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(allCases<HinglishOutput>[i], row.output);
        EXPECT_EQ(toString(row.output), row.raw);
        EXPECT_EQ(fromString<HinglishOutput>(QString::fromLatin1(row.raw)), row.output);
        EXPECT_EQ(label(row.output), QString::fromUtf8(row.label));
        EXPECT_EQ(mode(row.output), row.mode);
        EXPECT_EQ(example(row.output), QString::fromUtf8(row.example));
    }
}

TEST(RawValues, OnlyExactRawValuesNameACase)
{
    for (const char* raw : {"OpenAI", "openAI", "ANTHROPIC", " none", "claude", ""})
        EXPECT_FALSE(fromString<AIProvider>(QString::fromLatin1(raw)).has_value()) << raw;
    for (const char* raw : {"English", "HINGLISH", "hindi", ""})
        EXPECT_FALSE(fromString<SpeechLanguage>(QString::fromLatin1(raw)).has_value()) << raw;
    for (const char* raw : {"Roman", "codemix", "translit", "english "})
        EXPECT_FALSE(fromString<HinglishOutput>(QString::fromLatin1(raw)).has_value()) << raw;
}
