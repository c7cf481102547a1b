#include "Platform/AudioFileWriter.h"
#include "Platform/Linux/LinuxPlatform.h"
#include "Platform/Linux/LoadableModule.h"
#include "Platform/Linux/LoadedAudioEncoder.h"
#include "Platform/Linux/LoadedContacts.h"
#include "Platform/Linux/SphinxSpeechEngine.h"
#include "Platform/Linux/SphinxTrackTranscriber.h"
#include "Platform/RecognitionRequest.h"
#include "Platform/TrackWriter.h"
#include "Support/QStringPrinter.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <stdexcept>

using namespace platform;

TEST(LoadedModules, TheEncoderModuleWritesAacOnFirstUse)
{
    QTemporaryDir dir;
    const std::unique_ptr<AudioEncoder> encoder = makeLinuxAudioEncoder();
    const ostrel::AudioFormat format {16000, 1};
    const QString path = dir.filePath(QStringLiteral("tone.m4a"));
    {
        const std::unique_ptr<AudioFileWriter> file = encoder->create(path, format, 64000);
        ostrel::AudioBuffer second {format, std::vector<float>(16000)};
        for (std::size_t i = 0; i < second.samples.size(); ++i)
            second.samples[i] = 0.5f * float(std::sin(double(i) * 0.1));
        EXPECT_EQ(file->write(second), std::nullopt);
        EXPECT_EQ(file->finish(), std::nullopt);
    }
    EXPECT_GT(QFileInfo(path).size(), 1000);
}

TEST(LoadedModules, AModuleThatCannotLoadIsAFeatureThatDoesNotAnswer)
{
    QTemporaryDir dir;
    QFile notALibrary(dir.filePath(QStringLiteral("libText.so")));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a shared object");
    notALibrary.close();

    const struct {
        const char* what;
        QString path;
        QString reason;
    } cases[] = {
        {"missing", QStringLiteral("/nonexistent/libMissing.so"), QStringLiteral("libMissing.so was not found.")},
        {"not a library", notALibrary.fileName(), QStringLiteral("libText.so")},
        // A real library without the entry.
        {"no entry", QStringLiteral(TAVRIN_AUDIO_ENCODING_MODULE), QStringLiteral("has no entry tavrinCreateContacts")},
    };
    for (const auto& test : cases) {
        const QString name = QFileInfo(test.path).fileName();
        LoadedContacts contacts(name, test.path);
        EXPECT_FALSE(contacts.isAvailable()) << test.what;
        EXPECT_FALSE(contacts.matchingName(QStringLiteral("Lenno"))) << test.what;
        EXPECT_FALSE(contacts.enumerate([](const ostrel::ContactCard&) { return true; })) << test.what;
        EXPECT_FALSE(contacts.find(QStringLiteral("Lenno"))) << test.what;

        LoadableModule module(name, test.path);
        EXPECT_FALSE(module.create<Contacts>("tavrinCreateContacts")) << test.what;
        EXPECT_TRUE(module.error().contains(test.reason)) << test.what << ": " << module.error().toStdString();
    }

    LoadedAudioEncoder encoder(QStringLiteral("libMissing.so"), QStringLiteral("/nonexistent/libMissing.so"));
    try {
        encoder.create(dir.filePath(QStringLiteral("never.m4a")), {16000, 1}, 64000);
        ADD_FAILURE() << "a missing encoder made a file";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The audio encoder could not be loaded: libMissing.so was not found.");
    }
}

TEST(LoadedModules, ARecogniserThatCannotLoadEndsItsSessionsAndTranscriptionsWithTheReason)
{
    QTemporaryDir dir;
    const QString track = dir.filePath(QStringLiteral("quiet.caf"));
    {
        const QDateTime origin = QDateTime::currentDateTimeUtc();
        TrackWriter writer(track, origin, [origin] { return origin; });
        writer.write(ostrel::AudioBuffer {{16000, 1}, std::vector<float>(16000)});
    }

    const struct {
        const char* what;
        QString modelFolder;
        QString module;
        QString reason;
    } cases[] = {
        {"missing module", SphinxDecoders::defaultModelFolder(), QStringLiteral("/nonexistent/libMissing.so"),
            QStringLiteral("The speech recogniser could not be loaded: libMissing.so was not found.")},
        {"no entry", SphinxDecoders::defaultModelFolder(), QStringLiteral(TAVRIN_AUDIO_ENCODING_MODULE),
            QStringLiteral("The speech recogniser could not be loaded: libTavrinAudioEncoding.so has no entry "
                           "tavrinCreateSphinxDecoder.")},
        {"missing model", dir.filePath(QStringLiteral("no-model")), SphinxDecoders::builtModule(),
            QStringLiteral("The speech recogniser's English model isn't installed.")},
    };
    for (const auto& test : cases) {
        SphinxSpeechEngine engine(test.modelFolder, test.module);
        std::promise<SpeechEngine::Result> ended;
        const auto request = engine.recognize({}, [&ended](const SpeechEngine::Result& result) {
            if (result.isFinal)
                ended.set_value(result);
        });
        request->endAudio();
        std::future<SpeechEngine::Result> result = ended.get_future();
        ASSERT_EQ(result.wait_for(std::chrono::seconds(60)), std::future_status::ready) << test.what;
        const SpeechEngine::Result final = result.get();
        EXPECT_TRUE(final.text.isEmpty()) << test.what;
        EXPECT_EQ(final.error, test.reason) << test.what;
        EXPECT_TRUE(final.unusable) << test.what;

        SphinxTrackTranscriber transcriber(test.modelFolder, test.module);
        try {
            transcriber.segments(track, ostrel::MeetingNotes::Speaker::you);
            ADD_FAILURE() << test.what << ": a recogniser that cannot load transcribed";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), test.reason) << test.what;
        }
    }
}
