// A library that, as it loads, says so and waits to be let go: the dynamic loader holds its lock
// the whole time, as it does while a real library's constructors run. TAVRIN_LOADER_GATE names two
// descriptors: the one it writes a byte to once loading, and the one it reads the byte from that
// lets it go on.
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

__attribute__((constructor)) void holdTheLoad()
{
    const char* gate = std::getenv("TAVRIN_LOADER_GATE");
    int loading = -1;
    int goOn = -1;
    if (!gate || std::sscanf(gate, "%d,%d", &loading, &goOn) != 2)
        return;
    char byte = 0;
    if (write(loading, &byte, 1) == 1 && read(goOn, &byte, 1) < 0)
        std::perror("LoaderGate");
}

} // namespace
