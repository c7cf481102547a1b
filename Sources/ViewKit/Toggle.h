#pragma once

#include "ViewKit/View.h"

namespace viewkit {

// A switch that shows and flips `isOn` when tapped, with its label leading.
View Toggle(View label, Binding<bool> isOn);
View Toggle(const QString& title, Binding<bool> isOn);

} // namespace viewkit
