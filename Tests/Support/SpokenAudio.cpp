#include "Support/SpokenAudio.h"

#include <QDir>
#include <QProcess>

QString synthesise(const QString& text, const QString& folder)
{
    const QString file
        = QDir(folder).filePath(QString(text).replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral(".wav"));
    QProcess flite;
    flite.start(QStringLiteral("flite"),
        {QStringLiteral("-voice"), QStringLiteral("kal16"), QStringLiteral("-t"), text, QStringLiteral("-o"), file});
    return flite.waitForFinished(30000) && flite.exitCode() == 0 ? file : QString();
}

double wordsHeard(const QString& said, const QString& heard)
{
    const QStringList expected = said.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList got = heard.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int found = 0;
    for (const QString& word : expected) {
        if (got.removeOne(word))
            ++found;
    }
    return expected.isEmpty() ? 0 : double(found) / double(expected.size());
}
