#include "OstrelCore/Models/HinglishOutput.h"

namespace ostrel {

namespace {

struct OutputFacts {
    const char* raw;
    const char* label;
    const char* mode;
    const char* example;
};

const OutputFacts& facts(HinglishOutput output)
{
    static const OutputFacts table[] = {
        {"roman", "Roman Hinglish", "translit", "“kal meeting paanch baje hai”"},
        {"mixed", "Hindi script", "codemix", "“कल मीटिंग पाँच बजे है”"},
        {"english", "English translation", "translate", "“The meeting is at 5 tomorrow”"},
    };
    static_assert(std::size(table) == allHinglishOutputs.size());
    return table[static_cast<std::size_t>(output)];
}

} // namespace

QString toString(HinglishOutput output)
{
    return QString::fromLatin1(facts(output).raw);
}

template <>
std::optional<HinglishOutput> fromString<HinglishOutput>(const QString& raw)
{
    return caseWithRawValue(raw, allHinglishOutputs);
}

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
