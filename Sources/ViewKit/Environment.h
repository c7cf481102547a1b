#pragma once

#include "ViewKit/Color.h"
#include "ViewKit/Font.h"
#include "ViewKit/Geometry.h"
#include "ViewKit/ShapeStyle.h"

#include <map>
#include <memory>
#include <typeindex>

namespace viewkit {

enum class TruncationMode { head, middle, tail };
// How native text fields look: the platform's bordered field, or bare text on the view's own
// background (for fields that draw their own look).
enum class TextFieldStyle { automatic, plain };

// A custom environment key: `struct PaletteKey { using Value = ThemePalette; static Value defaultValue(); };`
template <class K>
concept EnvironmentKey = requires
{
    typename K::Value;
    {
        K::defaultValue()
        } -> std::convertible_to<typename K::Value>;
};

// Values that flow down the tree; a modifier changes them for its subtree only.
struct Environment {
    Font font = Font::system(13);
    ShapeStyle foreground = Color::dynamic(QColor(0x1D, 0x1D, 0x1F), QColor(0xF5, 0xF5, 0xF7));
    ColorScheme colorScheme = ColorScheme::light;
    int lineLimit = 0; // 0: no limit
    TruncationMode truncationMode = TruncationMode::tail;
    HorizontalAlignment multilineTextAlignment = HorizontalAlignment::leading;
    double minimumScaleFactor = 1;
    double tracking = 0;
    double lineSpacing = 0;
    double opacity = 1; // the product of the opacities above, for queries
    bool enabled = true;
    bool reduceMotion = false;
    TextFieldStyle textFieldStyle = TextFieldStyle::automatic;

    template <EnvironmentKey K>
    typename K::Value value() const
    {
        const void* found = custom(typeid(K));
        return found ? *static_cast<const typename K::Value*>(found) : typename K::Value(K::defaultValue());
    }
    template <EnvironmentKey K>
    void setValue(typename K::Value v)
    {
        setCustom(typeid(K), std::make_shared<const typename K::Value>(std::move(v)));
    }
    // Sets a custom value made once (a modifier's), so that environments built again with it
    // compare the same.
    void setCustom(std::type_index key, std::shared_ptr<const void> value)
    {
        auto next = custom_ ? std::make_shared<Custom>(*custom_) : std::make_shared<Custom>();
        (*next)[key] = std::move(value);
        custom_ = std::move(next);
    }

    // Whether views built in `other` come out as in this one (styles other than plain colours,
    // and custom values, compare by identity).
    bool sameAs(const Environment& other) const
    {
        const Color* a = foreground.color();
        const Color* b = other.foreground.color();
        return font == other.font && a && b && *a == *b && colorScheme == other.colorScheme
            && lineLimit == other.lineLimit && truncationMode == other.truncationMode
            && multilineTextAlignment == other.multilineTextAlignment && minimumScaleFactor == other.minimumScaleFactor
            && tracking == other.tracking && lineSpacing == other.lineSpacing && opacity == other.opacity
            && enabled == other.enabled && reduceMotion == other.reduceMotion && textFieldStyle == other.textFieldStyle
            && (custom_ == other.custom_ || (custom_ && other.custom_ && *custom_ == *other.custom_));
    }

private:
    using Custom = std::map<std::type_index, std::shared_ptr<const void>>;
    // Shared by every environment below the modifier that set it: copying an environment (each
    // element keeps one) copies no map.
    std::shared_ptr<const Custom> custom_;

    const void* custom(std::type_index key) const
    {
        if (!custom_) {
            return nullptr;
        }
        const auto it = custom_->find(key);
        return it == custom_->end() ? nullptr : it->second.get();
    }
};

} // namespace viewkit
