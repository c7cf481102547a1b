#pragma once

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/Testing/MemorySecretStore.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>

// The application's model on a real database in a fresh folder, over the in-memory platform, with a
// clock the benchmark moves by hand from `start` on 5 March 2024.
struct BenchModel {
    explicit BenchModel(QTime start = QTime(8, 0))
        : clock(QDateTime(QDate(2024, 3, 5), start, QTimeZone::utc()), QTimeZone::utc(), 1000)
    {
    }

    QTemporaryDir folder;
    std::unique_ptr<ostrel::DatabaseManager> db
        = ostrel::DatabaseManager::open(folder.filePath(QStringLiteral("ostrel.sqlite")));
    ostrel::ManualClock clock;
    platform::FakePlatform fakes;
    platform::MemorySecretStore secrets;
    ostrel::FakeDialogs dialogs;
    ostrel::AppModel model {*db, clock, fakes.services(), secrets, dialogs, folder.filePath(QStringLiteral("data"))};
};
