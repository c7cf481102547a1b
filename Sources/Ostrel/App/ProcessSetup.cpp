#include "Ostrel/App/ProcessSetup.h"

#include "Platform/Linux/HeapPolicy.h"
#include "ViewKit/PageFaults.h"

#include <QtGlobal>

namespace ostrel {

void prepareTavrinProcess()
{
    platform::HeapPolicy::returnLargeBlocksWhenFreed();
    platform::HeapPolicy::keepRoomAtTheTop(int(viewkit::heapRoomAhead));
    platform::HeapPolicy::shareHeapsAmongThreads();
    // Windows updated through shared memory wait for the X server after each update before the
    // next may be drawn: a round trip every frame of the notch's and the mascot's small
    // animations. Sent down the connection, an update waits for nothing.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

} // namespace ostrel
