#include "ViewKit/Picker.h"

#include "ViewKit/HostedView.h"
#include "ViewKit/ModifierNode.h"
#include "ViewKit/PopUpSize.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetricsF>
#include <cmath>

namespace viewkit {

namespace {

// One choice of a segmented picker: a tab stop that selects its option.
struct Segment {
    Binding<int> selection;
    int index;
    bool chosen;
    View body(View content) const
    {
        return withInfo(content, QStringLiteral("segment"),
            [selection = selection, index = index, chosen = chosen](Element::Details& info) {
                info.interaction.tap = [selection, index] { selection.set(index); };
                info.interaction.focusable = true;
                info.accessibilityRole = AccessibilityRole::tab;
                info.accessibilitySelected = chosen;
            });
    }
};

View segmented(const QStringList& labels, const Binding<int>& selection)
{
    const int selected = selection.get();
    // Every segment is at least as wide as the widest label in the chosen weight, so that no
    // label is cut while the picker has room for all of them side by side.
    const QFontMetricsF metrics(Font::system(12, Font::Weight::semibold).toQFont());
    double widest = 0;
    for (const QString& label : labels) {
        widest = std::max(widest, std::ceil(metrics.horizontalAdvance(label)) + 20);
    }
    ViewList segments;
    for (int i = 0; i < labels.size(); ++i) {
        const bool chosen = i == selected;
        segments.push_back(
            Text(labels[i])
                .font(Font::system(12, chosen ? Font::Weight::semibold : Font::Weight::regular))
                .lineLimit(1)
                .padding(EdgeInsets {3, 10, 3, 10})
                .frame(FrameLimits {.minWidth = widest, .maxWidth = std::numeric_limits<double>::infinity()})
                .background(chosen
                        ? View(RoundedRectangle(5).fill(Color::dynamic(QColor(255, 255, 255), QColor(99, 99, 102))))
                        : EmptyView())
                .contentShape(Rectangle())
                .accessibilityValue(chosen ? QStringLiteral("selected") : QString())
                .modifier(Segment {selection, i, chosen}));
    }
    return HStack(2, std::move(segments))
        .padding(2)
        .background(RoundedRectangle(7).fill(Color::dynamic(QColor(0, 0, 0, 20), QColor(255, 255, 255, 30))));
}

View popUp(const QStringList& labels, const Binding<int>& selection)
{
    // As wide as its longest label in the font it shows them in.
    const auto ideal = [labels](const Environment& env) { return QSizeF(popUpSize(env.font.toQFont(), labels)); };
    return Hosted<QComboBox>(QStringLiteral("PopUpPicker"), {ideal, labels.join(QChar(0x1E)), false, false},
        [labels, selection](QComboBox& box, QObject& connections, const Environment&) {
            QStringList shown;
            for (int i = 0; i < box.count(); ++i) {
                shown << box.itemText(i);
            }
            if (shown != labels) {
                box.clear();
                box.addItems(labels);
            }
            box.setCurrentIndex(selection.get());
            // The list it opens is a window of its own: it takes the field's colours.
            box.view()->window()->setAttribute(Qt::WA_WindowPropagation);
            QObject::connect(&box, &QComboBox::activated, &connections, [selection](int i) { selection.set(i); });
        });
}

} // namespace

View IndexPicker(QStringList labels, Binding<int> selection, PickerStyle style)
{
    return style == PickerStyle::segmented ? segmented(labels, selection) : popUp(labels, selection);
}

} // namespace viewkit
