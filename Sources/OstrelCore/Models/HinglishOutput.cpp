#include "OstrelCore/Models/HinglishOutput.h"

namespace ostrel {

namespace {

struct OutputFacts {
    const char* label;
    const char* mode;
    const char* example;
};

const OutputFacts& facts(HinglishOutput output)
{
    static const OutputFacts table[] = {
        {"Roman Hinglish", "translit", "“kal meeting paanch baje hai”"},
        {"Hindi script", "codemix", "“कल मीटिंग पाँच बजे है”"},
        {"English translation", "translate", "“The meeting is at 5 tomorrow”"},
    };
    static_assert(std::size(table) == allCases<HinglishOutput>.size());
    return table[static_cast<std::size_t>(output)];
}

} // namespace

QString label(HinglishOutput output)
{
    return QString::fromUtf8(facts(output).label);
}

QString mode(HinglishOutput output)
{
    return QString::fromLatin1(facts(output).mode);
}

QString example(HinglishOutput output)
{
    return QString::fromUtf8(facts(output).example);
}

} // namespace ostrel
