#include "Ostrel/DesignSystem/Components/ToggleRow.h"

#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "ViewKit/Toggle.h"

namespace ostrel {

using namespace viewkit;

View ToggleRow::body() const
{
    // The row's title labels the switch; the switch shows none of its own.
    return SettingRow {symbol, title, subtitle, Toggle(EmptyView(), isOn).fixedSize().accessibilityLabel(title)};
}

} // namespace ostrel
