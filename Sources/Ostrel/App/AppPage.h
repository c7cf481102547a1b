#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// The pages of the main window, in the order the sidebar lists them.
enum class AppPage { overview, scripts, meetings, general, notch, capture, permissions, advanced, about };

template <>
struct RawValues<AppPage> {
    static constexpr std::array cases {
        std::pair {AppPage::overview, "overview"},
        std::pair {AppPage::scripts, "scripts"},
        std::pair {AppPage::meetings, "meetings"},
        std::pair {AppPage::general, "general"},
        std::pair {AppPage::notch, "notch"},
        std::pair {AppPage::capture, "capture"},
        std::pair {AppPage::permissions, "permissions"},
        std::pair {AppPage::advanced, "advanced"},
        std::pair {AppPage::about, "about"},
    };
};

// The sidebar's name of the page.
QString title(AppPage page);
// The symbol image shown beside the title.
QString symbol(AppPage page);

} // namespace ostrel
