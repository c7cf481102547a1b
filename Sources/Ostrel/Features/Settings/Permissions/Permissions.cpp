#include "Ostrel/Features/Settings/Permissions/Permissions.h"

#include "Ostrel/Infrastructure/System/LoginItemService.h"
#include "OstrelCore/Support/UserFolders.h"
#include "Platform/PlatformServices.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <dirent.h>

namespace ostrel {

namespace {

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

} // namespace

Permissions::Permissions(platform::PlatformServices& platform, QString programPath)
    : m_platform(platform)
    , m_programPath(std::move(programPath))
{
}

Permissions::~Permissions() = default;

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

QString Permissions::folder(Kind kind) const
{
    if (kind == Kind::downloads)
        return UserFolders::downloads();
    return screenshotFolder ? screenshotFolder() : m_platform.screenshotLocation().folder();
}

std::set<QString> Permissions::askedFolders() const
{
    const QStringList stored = m_platform.userDefaults().stringList(QString::fromLatin1(askedFoldersKey));
    return {stored.cbegin(), stored.cend()};
}

void Permissions::addAskedFolder(Kind kind)
{
    std::set<QString> asked = askedFolders();
    asked.insert(toString(kind));
    m_platform.userDefaults().setValue(QString::fromLatin1(askedFoldersKey), QStringList(asked.cbegin(), asked.cend()));
}

void Permissions::refresh()
{
    Table table;
    std::map<Kind, QString> missing;
    const auto set = [&](Kind kind, const std::optional<QString>& lacking) {
        table[kind] = lacking ? Status::denied : Status::allowed;
        if (lacking)
            missing[kind] = *lacking;
    };

    // Typing and key hooks need the X server's extensions; reading other applications' fields needs
    // the accessibility bus. A bus that runs with its support off is what "Allow" switches on.
    using Support = platform::PermissionProbe::Accessibility;
    const std::optional<QString> input = m_platform.permissionProbe().inputControl();
    const Support support = m_platform.permissionProbe().accessibility();
    if (input)
        set(Kind::accessibility, input);
    else if (support == Support::missing)
        set(Kind::accessibility,
            QStringLiteral("The desktop's accessibility bus isn't running: install at-spi2-core and log in again."));
    else
        table[Kind::accessibility] = support == Support::on ? Status::allowed : Status::notAsked;

    set(Kind::microphone, m_platform.permissionProbe().microphone());
    set(Kind::speech,
        m_platform.speechEngine().isAvailable()
            ? std::nullopt
            : std::optional(
                QStringLiteral("The speech model isn't installed: install the package pocketsphinx-en-us.")));
    table[Kind::login] = m_platform.loginItem().isEnabled() ? Status::allowed : Status::notAsked;

    const std::set<QString> asked = askedFolders();
    const auto probe
        = [&](Kind kind) { set(kind, canList(folder(kind)) ? std::nullopt : std::optional(cannotRead(folder(kind)))); };
    if (const std::optional<bool> readable = screenshotAccess())
        set(Kind::screenshots, *readable ? std::nullopt : std::optional(cannotRead(folder(Kind::screenshots))));
    else if (asked.contains(toString(Kind::screenshots)))
        probe(Kind::screenshots);
    else
        table[Kind::screenshots] = Status::notAsked;
    if (asked.contains(toString(Kind::downloads)))
        probe(Kind::downloads);
    else
        table[Kind::downloads] = Status::notAsked;

    // Observables announce only a different value, so an unchanged state re-renders nothing.
    m_statuses = table;
    m_missing = missing;
}

void Permissions::request(Kind kind)
{
    switch (kind) {
    case Kind::accessibility:
        if (m_platform.permissionProbe().accessibility() == platform::PermissionProbe::Accessibility::off)
            m_platform.permissionProbe().enableAccessibility();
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
    case Kind::login: setLoginItem(true); break;
    case Kind::microphone:
    case Kind::speech:
        // Nothing to ask for on Linux: the refresh finds the service or says what is missing.
        break;
    }
    refresh();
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
    request(requestOrder[index]);
    QTimer::singleShot(pauseMs, &m_pauses,
        [this, index, done = std::move(done)]() mutable { requestStep(index + 1, std::move(done)); });
}

void Permissions::noteDownloadsAccess(const QString& folder)
{
    const QString saved = QFileInfo(folder).canonicalFilePath();
    if (saved.isEmpty() || saved != QFileInfo(UserFolders::downloads()).canonicalFilePath())
        return;
    addAskedFolder(Kind::downloads);
    refresh();
}

void Permissions::setLoginItem(bool on)
{
    try {
        LoginItemService::setEnabled(on, m_platform.loginItem(), m_platform.userDefaults(), m_programPath);
    } catch (const std::exception& error) {
        qWarning("Couldn't change the login item: %s", error.what());
    }
}

} // namespace ostrel
