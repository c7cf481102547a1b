#include "Platform/Linux/PcmPlayback.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace platform {

bool playPcm(const QByteArray& pcm16, int sampleRate)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (pcm16.isEmpty() || device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return false;

    // The sink and its buffer live until the sound has played out, then remove themselves.
    auto* sink = new QAudioSink(device, format);
    auto* buffer = new QBuffer(sink);
    buffer->setData(pcm16);
    buffer->open(QIODevice::ReadOnly);
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState) {
            sink->stop();
            sink->deleteLater();
        }
    });
    sink->start(buffer);
    if (sink->error() == QAudio::NoError)
        return true;
    sink->deleteLater();
    return false;
}

} // namespace platform
