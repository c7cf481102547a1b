#include "ViewKit/ReduceMotion.h"

#include "Observation/Observable.h"

namespace viewkit {

namespace {

// One desktop per process, read and written on the main thread.
Observable<bool>& desktopSetting()
{
    static Observable<bool> reduce(false);
    return reduce;
}

} // namespace

bool desktopReducesMotion()
{
    return desktopSetting().get();
}

void setDesktopReducesMotion(bool reduce)
{
    desktopSetting().set(reduce);
}

} // namespace viewkit
