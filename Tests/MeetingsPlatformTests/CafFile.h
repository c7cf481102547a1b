#pragma once

#include <QFile>
#include <QString>

#include <sndfile.h>

#include <cmath>
#include <vector>

// A track file read back through libsndfile: its format and its samples.
struct CafFile {
    SF_INFO info {};
    std::vector<short> samples;
    bool opened = false;

    explicit CafFile(const QString& path)
    {
        SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        if (!file)
            return;
        opened = true;
        samples.resize(std::size_t(info.frames * info.channels));
        sf_readf_short(file, samples.data(), info.frames);
        sf_close(file);
    }

    // Root mean square of the samples in [from, to) seconds, 0…1.
    double loudness(double from, double to) const
    {
        const auto first = std::size_t(std::max(0.0, from * info.samplerate));
        const auto last = std::min(samples.size(), std::size_t(to * info.samplerate));
        if (last <= first)
            return 0;
        double sum = 0;
        for (std::size_t i = first; i < last; ++i)
            sum += double(samples[i]) * samples[i];
        return std::sqrt(sum / double(last - first)) / 32768.0;
    }
};
