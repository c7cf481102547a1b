// The stored settings document, which a damaged or hand-edited database can hold in any shape:
// it reads without failing, and what was read is saved and read back unchanged.
#include "OstrelCore/Models/AppSettings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ostrel::AppSettings read
        = ostrel::AppSettings::decode(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (ostrel::AppSettings::decode(read.encode()) != read)
        std::abort();
    (void)read.firstName();
    return 0;
}
