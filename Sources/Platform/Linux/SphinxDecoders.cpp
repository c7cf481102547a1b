#include "Platform/Linux/SphinxDecoders.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace platform {

SphinxDecoders::SphinxDecoders(QString modelFolder, const QString& modulePath)
    : m_modelFolder(std::move(modelFolder))
    , m_module(QFileInfo(modulePath).fileName(), modulePath)
{
}

QString SphinxDecoders::defaultModelFolder()
{
    return QStringLiteral(TAVRIN_SPHINX_MODEL_DIR "/en-us");
}

QString SphinxDecoders::builtModule()
{
    return QStringLiteral(TAVRIN_SPEECH_MODULE);
}

bool SphinxDecoders::isInstalled() const
{
    const QDir dir(m_modelFolder);
    return QFileInfo(dir.filePath(QStringLiteral("en-us"))).isDir()
        && QFileInfo::exists(dir.filePath(QStringLiteral("en-us.lm.bin")))
        && QFileInfo::exists(dir.filePath(QStringLiteral("cmudict-en-us.dict")));
}

std::unique_ptr<SphinxDecoder> SphinxDecoders::open()
{
    const QByteArray folder = QFile::encodeName(m_modelFolder);
    std::unique_ptr<SphinxDecoder> decoder
        = m_module.create<SphinxDecoder, const char*>("tavrinCreateSphinxDecoder", folder.constData());
    if (decoder)
        return decoder;
    // The module loaded and its entry ran: only the model can have failed.
    const QString error = m_module.error();
    if (error.isEmpty())
        throw std::runtime_error("The speech recogniser's English model isn't installed.");
    throw std::runtime_error(("The speech recogniser could not be loaded: " + error).toStdString());
}

} // namespace platform
