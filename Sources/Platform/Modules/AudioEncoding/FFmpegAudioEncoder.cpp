#include "Platform/Modules/AudioEncoding/FFmpegAudioEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
}

#include <stdexcept>

namespace platform {

namespace {

QString describe(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QString::fromUtf8(text);
}

// One open file: the muxer, the encoder and a queue that cuts the incoming buffers into the
// encoder's frame size. The trailer is written at `finish()`, or when the writer is destroyed.
class AacFile final : public AudioFileWriter {
public:
    explicit AacFile(const ostrel::AudioFormat& format)
        : m_format(format)
    {
    }

    // Throws std::runtime_error with FFmpeg's reason; the destructor then frees what was made.
    void open(const QString& path, int bitRate)
    {
        const ostrel::AudioFormat& format = m_format;
        const QByteArray file = path.toLocal8Bit();
        check(avformat_alloc_output_context2(&m_output, nullptr, "ipod", file.constData()));
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec)
            throw std::runtime_error("No AAC encoder is installed.");
        m_stream = avformat_new_stream(m_output, nullptr);
        m_encoder = avcodec_alloc_context3(codec);
        if (!m_stream || !m_encoder)
            throw std::runtime_error("Out of memory.");
        m_encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
        m_encoder->sample_rate = format.sampleRate;
        av_channel_layout_default(&m_encoder->ch_layout, format.channels);
        m_encoder->bit_rate = bitRate;
        m_encoder->time_base = AVRational {1, format.sampleRate};
        if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
            m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        check(avcodec_open2(m_encoder, codec, nullptr));
        check(avcodec_parameters_from_context(m_stream->codecpar, m_encoder));
        m_stream->time_base = m_encoder->time_base;
        check(avio_open(&m_output->pb, file.constData(), AVIO_FLAG_WRITE));
        check(avformat_write_header(m_output, nullptr));
        m_headerWritten = true;
        m_fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, format.channels, m_encoder->frame_size * 4);
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        if (!m_fifo || !m_frame || !m_packet)
            throw std::runtime_error("Out of memory.");
    }

    ~AacFile() override
    {
        static_cast<void>(finish());
        av_packet_free(&m_packet);
        av_frame_free(&m_frame);
        if (m_fifo)
            av_audio_fifo_free(m_fifo);
        avcodec_free_context(&m_encoder);
        if (m_output) {
            if (m_output->pb)
                avio_closep(&m_output->pb);
            avformat_free_context(m_output);
        }
    }

    AacFile(const AacFile&) = delete;
    AacFile& operator=(const AacFile&) = delete;

    std::optional<QString> finish() override
    {
        if (!m_headerWritten)
            return std::nullopt;
        m_headerWritten = false;
        // What is left in the queue, then the encoder's delayed frames, then the trailer: without
        // the trailer's index the file does not play.
        std::optional<QString> error;
        if (av_audio_fifo_size(m_fifo) > 0)
            error = encodeQueued(av_audio_fifo_size(m_fifo));
        if (avcodec_send_frame(m_encoder, nullptr) >= 0) {
            if (std::optional<QString> drained = drain(); !error)
                error = std::move(drained);
        }
        if (const int result = av_write_trailer(m_output); result < 0 && !error)
            error = describe(result);
        if (const int result = avio_closep(&m_output->pb); result < 0 && !error)
            error = describe(result);
        return error;
    }

    std::optional<QString> write(const ostrel::AudioBuffer& buffer) override
    {
        if (buffer.format != m_format)
            return QStringLiteral("The microphone changed its format during the recording.");
        const auto frames = int(buffer.frames());
        std::vector<std::vector<float>> planes(std::size_t(m_format.channels), std::vector<float>(std::size_t(frames)));
        std::vector<void*> pointers;
        for (std::size_t channel = 0; channel < planes.size(); ++channel) {
            for (int frame = 0; frame < frames; ++frame)
                planes[channel][std::size_t(frame)] = buffer.samples[std::size_t(frame) * planes.size() + channel];
            pointers.push_back(planes[channel].data());
        }
        if (av_audio_fifo_write(m_fifo, pointers.data(), frames) < frames)
            return QStringLiteral("Out of memory.");
        while (av_audio_fifo_size(m_fifo) >= m_encoder->frame_size) {
            if (auto error = encodeQueued(m_encoder->frame_size))
                return error;
        }
        return std::nullopt;
    }

private:
    static void check(int result)
    {
        if (result < 0)
            throw std::runtime_error(describe(result).toStdString());
    }

    std::optional<QString> encodeQueued(int frames)
    {
        av_frame_unref(m_frame);
        m_frame->nb_samples = frames;
        m_frame->format = AV_SAMPLE_FMT_FLTP;
        m_frame->sample_rate = m_format.sampleRate;
        av_channel_layout_copy(&m_frame->ch_layout, &m_encoder->ch_layout);
        int result = av_frame_get_buffer(m_frame, 0);
        if (result >= 0)
            result = av_audio_fifo_read(m_fifo, reinterpret_cast<void**>(m_frame->data), frames) < frames ? AVERROR(EIO)
                                                                                                          : 0;
        if (result >= 0) {
            m_frame->pts = m_nextPts;
            m_nextPts += frames;
            result = avcodec_send_frame(m_encoder, m_frame);
        }
        if (result < 0)
            return describe(result);
        return drain();
    }

    std::optional<QString> drain()
    {
        for (;;) {
            int result = avcodec_receive_packet(m_encoder, m_packet);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return std::nullopt;
            if (result < 0)
                return describe(result);
            av_packet_rescale_ts(m_packet, m_encoder->time_base, m_stream->time_base);
            m_packet->stream_index = m_stream->index;
            result = av_interleaved_write_frame(m_output, m_packet);
            if (result < 0)
                return describe(result);
        }
    }

    ostrel::AudioFormat m_format;
    AVFormatContext* m_output = nullptr;
    AVStream* m_stream = nullptr;
    AVCodecContext* m_encoder = nullptr;
    AVAudioFifo* m_fifo = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    std::int64_t m_nextPts = 0;
    bool m_headerWritten = false;
};

} // namespace

std::unique_ptr<AudioFileWriter> FFmpegAudioEncoder::create(
    const QString& path, const ostrel::AudioFormat& format, int bitRate)
{
    auto file = std::make_unique<AacFile>(format);
    file->open(path, bitRate);
    return file;
}

} // namespace platform

// The module's entry: the Linux platform loads this library when the first audio file is written.
extern "C" platform::AudioEncoder* tavrinCreateAudioEncoder()
{
    return new platform::FFmpegAudioEncoder;
}
