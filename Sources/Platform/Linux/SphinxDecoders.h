#pragma once

#include "Platform/Linux/LoadableModule.h"
#include "Platform/Linux/SphinxDecoder.h"

#include <memory>

namespace platform {

// Decoders with the model of one folder, from the recogniser's module (PocketSphinx's), which is
// loaded when the first decoder is made.
class SphinxDecoders {
public:
    // `modelFolder` holds "en-us" (acoustic model), "en-us.lm.bin" and "cmudict-en-us.dict"; the
    // module is the file `modulePath` names, found as LoadableModule finds it.
    explicit SphinxDecoders(QString modelFolder, const QString& modulePath = builtModule());

    // Debian's US English model.
    static QString defaultModelFolder();
    // The module where the build wrote it.
    static QString builtModule();

    // Whether the model folder holds the model's three parts.
    bool isInstalled() const;

    // A new decoder with the model read. Throws std::runtime_error with the reason when the module
    // cannot be loaded or the model cannot be read. Safe from any thread.
    std::unique_ptr<SphinxDecoder> open();

private:
    const QString m_modelFolder;
    LoadableModule m_module;
};

} // namespace platform
