#pragma once

#include "ViewKit/View.h"

#include <QStringList>
#include <algorithm>

namespace viewkit {

enum class PickerStyle {
    segmented, // drawn segments side by side, one tap to choose
    popUp // a hosted combo box listing the options
};

template <class T>
struct PickerOption {
    QString label;
    T tag;
};

// Chooses one of `labels` by index; the typed `Picker` maps tags onto it.
View IndexPicker(QStringList labels, Binding<int> selection, PickerStyle style);

// One of the tagged options, shown and chosen through `selection`.
template <class T>
View Picker(std::vector<PickerOption<T>> options, Binding<T> selection, PickerStyle style = PickerStyle::segmented)
{
    QStringList labels;
    for (const auto& option : options) {
        labels << option.label;
    }
    const auto index = [options, selection] {
        const auto it
            = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.tag == selection.get(); });
        return it == options.end() ? -1 : int(it - options.begin());
    };
    const auto choose = [options, selection](int i) {
        if (i >= 0 && i < int(options.size())) {
            selection.set(options[std::size_t(i)].tag);
        }
    };
    return IndexPicker(std::move(labels), Binding<int>(index, choose), style);
}

} // namespace viewkit
