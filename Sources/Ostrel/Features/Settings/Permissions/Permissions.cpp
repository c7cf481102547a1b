#include "Ostrel/Features/Settings/Permissions/Permissions.h"

#include "Ostrel/Infrastructure/System/LoginItemService.h"
#include "OstrelCore/Support/UserFolders.h"
#include "Platform/PlatformServices.h"
#include "Platform/UserDefaults.h"
#include "Platform/WhenReady.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

#include <dirent.h>

namespace ostrel {

namespace {

Q_LOGGING_CATEGORY(loginLog, "app.tavrin.mac.login")

// Whether the folder's names can be read: the listing is what a protected folder is asked for.
bool canList(const QString& folder)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    ::closedir(dir);
    return true;
}

QString cannotRead(const QString& folder)
{
    return QStringLiteral("Tavrin can't read %1: check that it exists and that you may open it.").arg(folder);
}

// An installed bus is one the session bus knows how to start; one that was not started needs a new
// session, one that is not installed needs its package first.
QString accessibilityBusMissing()
{
    const bool installed = !QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QStringLiteral("dbus-1/services/org.a11y.Bus.service"))
                                .isEmpty();
    return installed
        ? QStringLiteral("The desktop's accessibility bus isn't running: log out and in again so that your session "
                         "starts it.")
        : QStringLiteral("The desktop's accessibility bus isn't installed: install at-spi2-core and log in again.");
}

// The services a reading asks, made on the main thread before the reading runs on the probes'.
struct Probes {
    platform::PermissionProbe& probe;
    platform::SpeechEngine& speech;
};

// What the event loop knows before a reading: the folders asked for, the screenshot folder, the
// screenshot watcher's answer and the login item's.
struct Known {
    std::set<QString> asked;
    QString screenshotFolder;
    std::optional<bool> screenshotAccess;
    bool loginEnabled = false;
};

struct Reading {
    Permissions::Table table;
    std::map<Permissions::Kind, QString> missing;
};

// Every status, from the desktop's services and the disk; on the probes' thread.
Reading read(const Probes& probes, const Known& known)
{
    using Kind = Permissions::Kind;
    using Status = Permissions::Status;
    Reading reading;
    const auto set = [&](Kind kind, const std::optional<QString>& lacking) {
        reading.table[kind] = lacking ? Status::denied : Status::allowed;
        if (lacking)
            reading.missing[kind] = *lacking;
    };

    // Typing and key hooks need the X server's extensions; reading other applications' fields needs
    // the accessibility bus. A bus that runs with its support off is what "Allow" switches on.
    using Support = platform::PermissionProbe::Accessibility;
    const std::optional<QString> input = probes.probe.inputControl();
    const Support support = probes.probe.accessibility();
    if (input)
        set(Kind::accessibility, input);
    else if (support == Support::missing)
        set(Kind::accessibility, accessibilityBusMissing());
    else
        reading.table[Kind::accessibility] = support == Support::on ? Status::allowed : Status::notAsked;

    set(Kind::microphone, probes.probe.microphone());
    set(Kind::speech,
        probes.speech.isAvailable() ? std::nullopt
                                    : std::optional(QStringLiteral(
                                        "The speech model isn't installed: install the package pocketsphinx-en-us.")));
    reading.table[Kind::login] = known.loginEnabled ? Status::allowed : Status::notAsked;

    const auto probe = [&](Kind kind) {
        const QString folder = kind == Kind::downloads ? UserFolders::downloads() : known.screenshotFolder;
        set(kind, canList(folder) ? std::nullopt : std::optional(cannotRead(folder)));
    };
    if (known.screenshotAccess)
        set(Kind::screenshots,
            *known.screenshotAccess ? std::nullopt : std::optional(cannotRead(known.screenshotFolder)));
    else if (known.asked.contains(toString(Kind::screenshots)))
        probe(Kind::screenshots);
    else
        reading.table[Kind::screenshots] = Status::notAsked;
    if (known.asked.contains(toString(Kind::downloads)))
        probe(Kind::downloads);
    else
        reading.table[Kind::downloads] = Status::notAsked;
    return reading;
}

} // namespace

Permissions::Permissions(platform::PlatformServices& platform, QString programPath)
    : m_platform(platform)
    , m_programPath(std::move(programPath))
{
    m_probes.setMaxThreadCount(1);
    QObject::connect(
        &m_platform.userDefaults(), &platform::UserDefaults::changed, &m_context, [this](const QString& key) {
            if (key == QLatin1String(askedFoldersKey))
                m_asked.reset();
        });
}

Permissions::~Permissions()
{
    // No probe may queue an answer while the model goes; the one under way ends within its time limits.
    m_probes.clear();
    m_probes.waitForDone();
}

Permissions::Status Permissions::status(Kind kind) const
{
    const Table& table = m_statuses();
    const auto found = table.find(kind);
    return found == table.end() ? Status::notAsked : found->second;
}

int Permissions::allowedCount() const
{
    int count = 0;
    for (const Kind kind : allCases<Kind>)
        count += status(kind) == Status::allowed ? 1 : 0;
    return count;
}

bool Permissions::anyToAsk() const
{
    return std::any_of(
        allCases<Kind>.begin(), allCases<Kind>.end(), [this](Kind kind) { return status(kind) == Status::notAsked; });
}

std::set<QString> Permissions::askedFolders() const
{
    if (!m_asked) {
        const QStringList stored = m_platform.userDefaults().stringList(QString::fromLatin1(askedFoldersKey));
        m_asked.emplace(stored.cbegin(), stored.cend());
    }
    return *m_asked;
}

void Permissions::addAskedFolder(Kind kind)
{
    std::set<QString> asked = askedFolders();
    asked.insert(toString(kind));
    m_platform.userDefaults().setValue(QString::fromLatin1(askedFoldersKey), QStringList(asked.cbegin(), asked.cend()));
}

void Permissions::refresh(std::function<void()> done)
{
    if (done)
        m_waiting.push_back(std::move(done));
    if (std::exchange(m_reading, true)) {
        m_readAgain = true;
        return;
    }
    m_readAgain = false;
    platform::LoginItem& login = m_platform.loginItem();
    platform::whenReady(login.refresh(), &m_context,
        [this, &login, waiting = std::exchange(m_waiting, {})] { readStatuses(login.isEnabled(), waiting); });
}

void Permissions::readStatuses(bool loginEnabled, const std::vector<std::function<void()>>& waiting)
{
    const Probes probes {m_platform.permissionProbe(), m_platform.speechEngine()};
    const Known known {askedFolders(), screenshotFolder ? screenshotFolder() : m_platform.screenshotLocation().folder(),
        screenshotAccess(), loginEnabled};
    m_probes.start([this, probes, known, waiting] {
        const Reading reading = read(probes, known);
        QMetaObject::invokeMethod(
            &m_context,
            [this, reading, waiting] {
                // Observables announce only a different value, so an unchanged state re-renders nothing.
                m_statuses = reading.table;
                m_missing = reading.missing;
                m_reading = false;
                for (const std::function<void()>& next : waiting)
                    next();
                if (m_readAgain)
                    refresh();
            },
            Qt::QueuedConnection);
    });
}

void Permissions::request(Kind kind, std::function<void()> done)
{
    switch (kind) {
    case Kind::accessibility:
        // A call on the session bus, made on the probes' thread before the refresh's reading.
        m_probes.start([&probe = m_platform.permissionProbe()] {
            if (probe.accessibility() == platform::PermissionProbe::Accessibility::off)
                probe.enableAccessibility();
        });
        break;
    case Kind::screenshots:
    case Kind::downloads:
        // A folder that cannot be read is not asked again: its row says why.
        if (status(kind) != Status::denied) {
            addAskedFolder(kind);
            if (kind == Kind::screenshots)
                onScreenshotAccessChanged();
        }
        break;
    case Kind::login:
        // The statuses follow once the registration is written.
        setLoginItem(true, [this, done = std::move(done)]() mutable { refresh(std::move(done)); });
        return;
    case Kind::microphone:
    case Kind::speech:
        // Nothing to ask for on Linux: the refresh finds the service or says what is missing.
        break;
    }
    refresh(std::move(done));
}

void Permissions::requestAll(const std::function<void()>& done)
{
    m_requestingAll = true;
    requestStep(0, done);
}

void Permissions::requestStep(std::size_t index, std::function<void()> done)
{
    // Earlier requests of this run have refreshed the table, so each status is read afresh.
    while (index < requestOrder.size() && status(requestOrder[index]) == Status::allowed)
        ++index;
    if (index == requestOrder.size()) {
        m_requestingAll = false;
        if (done)
            done();
        return;
    }
    request(requestOrder[index], [this, index, done = std::move(done)] {
        QTimer::singleShot(pauseMs, &m_context, [this, index, done] { requestStep(index + 1, done); });
    });
}

void Permissions::noteDownloadsAccess(const QString& folder)
{
    const QString saved = QFileInfo(folder).canonicalFilePath();
    if (saved.isEmpty() || saved != QFileInfo(UserFolders::downloads()).canonicalFilePath())
        return;
    addAskedFolder(Kind::downloads);
    refresh();
}

void Permissions::setLoginItem(bool on, std::function<void()> done)
{
    platform::whenReady(
        LoginItemService::setEnabled(on, m_platform.loginItem(), m_platform.userDefaults(), m_programPath), &m_context,
        [on, done = std::move(done)](const QString& error) {
            if (!error.isEmpty() && on)
                qCCritical(loginLog, "Couldn't register for login: %s", qUtf8Printable(error));
            else if (!error.isEmpty())
                qCCritical(loginLog, "Couldn't leave the login items: %s", qUtf8Printable(error));
            if (done)
                done();
        });
}

} // namespace ostrel
