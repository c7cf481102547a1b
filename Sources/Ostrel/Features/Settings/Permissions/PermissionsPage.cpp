#include "Ostrel/Features/Settings/Permissions/PermissionsPage.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/CardGroup.h"
#include "Ostrel/DesignSystem/Components/HeroCard.h"
#include "Ostrel/DesignSystem/Components/PageBody.h"
#include "Ostrel/DesignSystem/Components/PageHeader.h"
#include "Ostrel/DesignSystem/Components/SectionTitle.h"
#include "Ostrel/DesignSystem/Components/SoftButtonStyle.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "Ostrel/Features/Settings/Permissions/PermissionsList.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/Text.h"

namespace ostrel {

using namespace viewkit;

namespace {

// The summary card; its own body, so that a changed count rebuilds only the card.
struct Summary {
    Permissions* permissions;

    View body() const
    {
        Permissions* p = permissions;
        const int allowed = p->allowedCount();
        const int all = int(allCases<Permissions::Kind>.size());
        const bool asking = p->requestingAll()();
        const View allowAll = allowed == all || (!asking && !p->anyToAsk())
            ? EmptyView()
            : Button(HStack(5,
                         {Image::system(asking ? QStringLiteral("hourglass") : QStringLiteral("checkmark.shield")),
                             Text(asking ? QStringLiteral("Asking\u2026") : QStringLiteral("Allow all"))}),
                [p] { p->requestAll(); })
                  .buttonStyle(SoftButtonStyle {true})
                  .disabled(asking);
        return HeroCard {allowed == all ? QStringLiteral("Everything's allowed")
                                        : QStringLiteral("%1 of %2 allowed").arg(allowed).arg(all),
            QStringLiteral("Each one is optional. Tavrin goes online only for the features you turn on."), std::nullopt,
            allowAll};
    }
};

} // namespace

View PermissionsPage::body() const
{
    Permissions* p = &model->permissions();
    return VStack(0,
        {
            PageHeader {QStringLiteral("Permissions")},
            PageBody {Group({Summary {p}, SectionTitle {QStringLiteral("Desktop permissions")},
                CardGroup {
                    4, View(PermissionsList {p, model->settings().clipboardShortcut}).padding(Edge::horizontal, 12)}})},
        });
}

} // namespace ostrel
