#pragma once

#include "Support/EventLoop.h"
#include "Support/LoopbackServer.h"

#include "OstrelCoreTests/Assistant/ChatReply.h"

#include "OstrelCore/Assistant/AssistantBrain.h"
#include "OstrelCore/Assistant/OnDeviceModel.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Persistence/SettingsStore.h"
#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Web/HTTPClient.h"
#include "Platform/Testing/MemorySecretStore.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>
#include <optional>

// An on-device model whose availability and answers the test sets; without an answer it stays silent.
class ScriptedModel final : public ostrel::OnDeviceModel {
public:
    Availability state = Availability::available;
    std::optional<QString> answer;
    bool answers = true;
    QStringList prompts;

    Availability availability() const override { return state; }
    void respond(const QString&, const QString& prompt, Response done) override
    {
        prompts.append(prompt);
        if (answers)
            QMetaObject::invokeMethod(
                qApp, [done, answer = answer] { done(answer); }, Qt::QueuedConnection);
    }
};

// A brain on a real settings database and a memory keyring; cloud requests go to a loopback server
// through the custom OpenAI-compatible provider.
class BrainFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = ostrel::DatabaseManager::open(dir.filePath(QStringLiteral("ostrel.sqlite")));
        store = std::make_unique<ostrel::SettingsStore>(*db, clock, secrets);
    }

    ostrel::AssistantBrain& brain(ostrel::OnDeviceModel* onDevice = nullptr)
    {
        m_brain = std::make_unique<ostrel::AssistantBrain>(ostrel::AssistantBrain::Environment {
            *store,
            [this] { return settings; },
            [this](const std::function<void(ostrel::AppSettings&)>& change) { change(settings); },
            [] { return ostrel::AssistantContext {}; },
            [this] { return calendar; },
            http,
            onDevice,
            weather,
            speech,
        });
        return *m_brain;
    }

    // The custom provider pointed at `server`, with `key` stored for it (none: no key).
    void useServer(const LoopbackServer& server, const std::optional<QString>& key = std::nullopt)
    {
        settings.aiProvider = ostrel::AIProvider::custom;
        settings.aiBaseURL = server.url(QStringLiteral("/v1")).toString();
        if (key)
            secrets.setSecret(ostrel::AssistantBrain::keyName(ostrel::AIProvider::custom), key);
    }

    static QByteArray chat(const QString& content) { return chatReply(content); }

    static QJsonArray messagesOf(const LoopbackServer::Request& request)
    {
        return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("messages")).toArray();
    }
    static QString userTextOf(const LoopbackServer::Request& request)
    {
        return messagesOf(request).at(1).toObject().value(QStringLiteral("content")).toString();
    }
    static QString systemTextOf(const LoopbackServer::Request& request)
    {
        return messagesOf(request).at(0).toObject().value(QStringLiteral("content")).toString();
    }
    static int maxTokensOf(const LoopbackServer::Request& request)
    {
        return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("max_tokens")).toInt();
    }

    // Starts `call` with a completion that stores its value, and waits for it.
    template <typename Value, typename Call>
    std::optional<Value> await(Call call, int timeoutMs = 10000)
    {
        std::optional<Value> result;
        call([&result](const Value& value) { result = value; });
        EXPECT_TRUE(waitUntil([&result] { return result.has_value(); }, timeoutMs)) << "no completion";
        return result;
    }

    QTemporaryDir dir;
    ostrel::ManualClock clock {QDateTime(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc(), 100};
    platform::MemorySecretStore secrets;
    std::unique_ptr<ostrel::DatabaseManager> db;
    std::unique_ptr<ostrel::SettingsStore> store;
    ostrel::AppSettings settings = ostrel::AppSettings::defaults();
    ostrel::Calendar calendar {QTimeZone::utc(), Qt::Monday, QLocale(QLocale::English, QLocale::UnitedKingdom)};
    ostrel::HTTPClient http;
    ostrel::WeatherLookup::Endpoints weather;
    QUrl speech = ostrel::SarvamSpeech::endpoint();

private:
    std::unique_ptr<ostrel::AssistantBrain> m_brain;
};
