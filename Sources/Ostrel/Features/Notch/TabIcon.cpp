#include "Ostrel/Features/Notch/TabIcon.h"

#include "Ostrel/DesignSystem/Palette.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

namespace {

struct TabLook {
    const char* title;
    const char* symbol;
};

TabLook look(NotchTab tab)
{
    switch (tab) {
    case NotchTab::rewind: return {"Summary", "clock.arrow.circlepath"};
    case NotchTab::today: return {"Today", "square.grid.3x3.fill"};
    case NotchTab::music: return {"Music", "music.note"};
    case NotchTab::apps: return {"Apps", "app.badge"};
    case NotchTab::system: return {"System", "memorychip"};
    case NotchTab::scripts: return {"Scripts", "text.viewfinder"};
    case NotchTab::notifications: return {"Notifications", "bell"};
    case NotchTab::shelf: return {"Shelf", "tray.full"};
    case NotchTab::clipboard: return {"Clipboard", "doc.on.clipboard"};
    }
    return {"", ""};
}

} // namespace

QString TabIcon::title(NotchTab tab)
{
    return QString::fromLatin1(look(tab).title);
}

QString TabIcon::symbol(NotchTab tab)
{
    return QString::fromLatin1(look(tab).symbol);
}

View TabIcon::body() const
{
    const Shape box = RoundedRectangle(5, RoundedCornerStyle::continuous);
    const View icon = Image::system(symbol(tab))
                          .font(Font::system(12, Font::Weight::medium))
                          .foregroundColor(selected ? tint : Palette::notchSecondary)
                          .frame(28, 24)
                          .background(box.fill(selected ? tint.opacity(0.2) : Color::clear()))
                          .contentShape(box);
    const View button = Button(icon, action).buttonStyle([](const ButtonStyleConfiguration& c) { return c.label; });
    return button.accessibilitySelected(selected).help(title(tab)).accessibilityLabel(title(tab));
}

} // namespace ostrel
