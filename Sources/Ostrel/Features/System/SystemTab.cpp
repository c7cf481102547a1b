#include "Ostrel/Features/System/SystemTab.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/System/MemoryView.h"
#include "Ostrel/Features/System/StorageView.h"

namespace ostrel {

using namespace viewkit;

View SystemTab::body() const
{
    // A new id each time storage is shown again, so its drill-down starts at the top.
    if (model.systemMode.get() == SystemMode::storage)
        return View(StorageView {model}).id(QStringLiteral("storage"));
    return View(MemoryView {model}).id(QStringLiteral("memory"));
}

} // namespace ostrel
