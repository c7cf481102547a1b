#pragma once

#include "Ostrel/App/AppModel.h"
#include "ViewKit/Binding.h"

namespace ostrel {

// A control's two-way connection to one field of the settings. Reading is an observed read of
// the model's settings; writing is the one settings-change rule of `AppModel::updateSettings`:
// an equal value changes nothing, a different one stores and saves the whole record once.
template <class T>
viewkit::Binding<T> bind(AppModel* model, T AppSettings::*field)
{
    return viewkit::Binding<T>([model, field] { return model->settings().*field; },
        [model, field](T value) { model->updateSettings([&](AppSettings& s) { s.*field = std::move(value); }); });
}

} // namespace ostrel
