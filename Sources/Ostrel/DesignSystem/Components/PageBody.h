#pragma once

#include "ViewKit/View.h"

#include <functional>
#include <vector>

namespace ostrel {

// One titled section of a long page: its section title over what `content` builds (its card).
struct PageSection {
    QString title;
    std::function<viewkit::View()> content;
};
using PageSections = std::vector<PageSection>;

// The scrolling area under a page header: the page's sections stacked from the leading edge. In a
// wide window they keep a readable width, centred, and the scrolling area still spans the window.
class PageBody {
public:
    // The widest a page's content and its header's row grow, margins included.
    static constexpr double readableWidth = 860;

    PageBody(viewkit::View content);
    // A long page's sections, each built only once it comes near the visible part and kept from
    // then on: a page shows at the cost of what shows. Each is a body of its own, so a change
    // evaluates again only the sections that read it.
    PageBody(PageSections sections);

    viewkit::View body() const;

private:
    viewkit::View content_;
    PageSections sections_;
};

} // namespace ostrel
