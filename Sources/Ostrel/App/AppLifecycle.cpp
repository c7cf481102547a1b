#include "Ostrel/App/AppLifecycle.h"

#include "OstrelCore/Database/DatabaseManager.h"
#include "Platform/PlatformServices.h"

#include <QMessageBox>

namespace ostrel {

namespace {

const QString migratedFlag = QStringLiteral("migratedFromOstrel");
const QString oldSuite = QStringLiteral("app.ostrel.mac");
const QString copiedKeys[] = {QStringLiteral("appTheme"), QStringLiteral("accentColor"), QStringLiteral("permissions.askedFolders")};

void showDatabaseAlert(const QString& description)
{
    // Also on the log, for a start without anyone to read the alert.
    qCritical("Tavrin couldn't open its database: %s", qPrintable(description));
    QMessageBox alert(QMessageBox::Warning, QStringLiteral("Tavrin"), QStringLiteral("Tavrin couldn't open its database"),
        QMessageBox::Ok);
    alert.setInformativeText(description);
    alert.exec();
}

} // namespace

AppLifecycle::AppLifecycle(platform::PlatformServices& platform, OstrelClock& clock, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_clock(clock)
{
}

AppLifecycle::~AppLifecycle() = default;

bool AppLifecycle::applicationDidFinishLaunching()
{
    migrateDefaultsFromOstrel();
    try {
        m_db = DatabaseManager::openDefault();
    } catch (const std::exception& error) {
        showDatabaseAlert(QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

void AppLifecycle::migrateDefaultsFromOstrel()
{
    platform::UserDefaults& defaults = m_platform.userDefaults();
    if (defaults.boolean(migratedFlag))
        return;
    if (const std::unique_ptr<platform::UserDefaults> old = defaults.suite(oldSuite)) {
        for (const QString& key : copiedKeys) {
            const std::optional<QVariant> value = old->value(key);
            if (!defaults.contains(key) && value)
                defaults.setValue(key, *value);
        }
    }
    defaults.setValue(migratedFlag, true);
}

} // namespace ostrel
