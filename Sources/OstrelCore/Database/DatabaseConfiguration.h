#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace ostrel {

class Connection;

// How every connection of a pool is set up.
struct DatabaseConfiguration {
    bool foreignKeysEnabled = true;
    // Names the pool's connections in diagnostics ("<label>.writer", "<label>.reader.2").
    QString label;
    // Run, in order, on every connection the pool opens.
    std::vector<std::function<void(Connection&)>> prepareSteps;
    int maximumReaderCount = 4;
    int busyTimeoutMilliseconds = 5000;
    // The write-ahead log's length, in pages, at which a commit has it folded into the file.
    int checkpointPages = 1000;
};

} // namespace ostrel
