#include "Platform/Linux/SphinxModel.h"

#include <QDir>
#include <QFileInfo>

#include <pocketsphinx.h>

namespace platform {

SphinxModel::SphinxModel(const QString& folder)
{
    const QDir dir(folder);
    const QByteArray hmm = dir.filePath(QStringLiteral("en-us")).toLocal8Bit();
    const QByteArray lm = dir.filePath(QStringLiteral("en-us.lm.bin")).toLocal8Bit();
    const QByteArray dict = dir.filePath(QStringLiteral("cmudict-en-us.dict")).toLocal8Bit();
    m_config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
        dict.constData(), "-logfn", "/dev/null", nullptr);
    if (m_config)
        m_decoder = ps_init(m_config);
}

SphinxModel::~SphinxModel()
{
    if (m_decoder)
        ps_free(m_decoder);
    if (m_config)
        cmd_ln_free_r(m_config);
}

bool SphinxModel::isInstalled(const QString& folder)
{
    const QDir dir(folder);
    return QFileInfo(dir.filePath(QStringLiteral("en-us"))).isDir()
        && QFileInfo::exists(dir.filePath(QStringLiteral("en-us.lm.bin")))
        && QFileInfo::exists(dir.filePath(QStringLiteral("cmudict-en-us.dict")));
}

} // namespace platform
