#include "Ostrel/Features/Settings/FlowChips.h"

#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Ostrel/Features/Settings/ChipLayout.h"
#include "Ostrel/Features/Settings/OccurrenceIds.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

View FlowChips::body() const
{
    const ThemePalette p = environmentValue<PaletteKey>();
    const auto plain = [](const ButtonStyleConfiguration& c) { return c.label; };
    ViewList chips;
    OccurrenceIds ids;
    for (const QString& word : words) {
        const std::function<void(const QString&)> removeWord = remove;
        const View removeButton
            = Button(Image::system(QStringLiteral("xmark")).font(Font::system(8, Font::Weight::bold)),
                [removeWord, word] { removeWord(word); })
                  .buttonStyle(plain)
                  .accessibilityLabel(QStringLiteral("Remove ") + word);
        chips.push_back(HStack(5, {Text(word).font(Font::system(12)), removeButton})
                            .foregroundColor(p.ink)
                            .padding(Edge::horizontal, 9)
                            .padding(Edge::vertical, 4)
                            .background(RoundedRectangle(5, RoundedCornerStyle::continuous).fill(p.ink.opacity(0.08)))
                            .id(ids.next(word)));
    }
    return ChipLayout(6)(std::move(chips));
}

} // namespace ostrel
