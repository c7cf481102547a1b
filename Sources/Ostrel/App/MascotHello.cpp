#include "Ostrel/App/MascotHello.h"

namespace ostrel {

MascotHello& MascotHello::instance()
{
    static MascotHello hello;
    return hello;
}

} // namespace ostrel
