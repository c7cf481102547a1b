#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

// Real programs that read what the export writes: unzip, xmllint and Python's zipfile and openpyxl.
namespace peers {

struct Result {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

Result run(const QString& program, const QStringList& arguments);

// Writes `bytes` to `path`; fails the calling test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);

// Runs a script of this folder with Debian's Python on `path` and parses what it prints as JSON.
QJsonDocument python(const QString& script, const QString& path);

// Every part of the archive at `path`, unpacked by unzip and checked by xmllint; the failures'
// messages, empty when all parts are well-formed.
QString malformedParts(const QString& path);

} // namespace peers
