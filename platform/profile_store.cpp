#include "profile_store.h"

#include "desktop_system.h"

#include <QSettings>

namespace {

const char* const kOrganization =
    "アプリケーション ウィザードで生成されたローカル アプリケーション";
const char* const kApplication = "ヴァントレル";

QString KeyPath(const char* section, const char* key)
{
    return QString::fromUtf8(section) + QLatin1Char('/') + QString::fromUtf8(key);
}

} // namespace

// The QSettings object only names the file. Every call works on a fresh one opened on that file
// alone, so that it sees the file as it is now (another run of the program may have written it),
// reads no organisation-wide or system-wide fallback file, and its status() tells about this
// call only: QSettings keeps the first error it meets for its whole life.
ProfileStore::ProfileStore(Backing backing)
{
    if (backing == Backing::UserProfile) {
        m_settings = std::make_unique<QSettings>(ProfileFormat(), QSettings::UserScope,
                                                 QString::fromUtf8(kOrganization),
                                                 QString::fromUtf8(kApplication));
    }
}

ProfileStore::~ProfileStore() = default;

namespace {

std::unique_ptr<QSettings> Open(const QSettings* named)
{
    if (!named) {
        return nullptr;
    }
    auto settings = std::make_unique<QSettings>(named->fileName(), named->format());
    // Never fall back to rewriting the file in place: a save that cannot be atomic is dropped.
    settings->setAtomicSyncRequired(true);
    return settings;
}

QVariant Read(const QSettings* named, const QString& path)
{
    const auto settings = Open(named);
    return settings ? settings->value(path) : QVariant();
}

void Write(const QSettings* named, const QString& path, const QVariant& value)
{
    const auto settings = Open(named);
    if (!settings) {
        return;
    }
    const QVariant previous = settings->value(path);
    settings->setValue(path, value);
    settings->sync();
    if (settings->status() != QSettings::AccessError) {
        return;
    }
    // The value never reached the file. QSettings would keep it in its shared cache and retry
    // at some later moment; take it back so that the store goes on agreeing with the file.
    if (previous.isValid()) {
        settings->setValue(path, previous);
    } else {
        settings->remove(path);
    }
}

} // namespace

int ProfileStore::GetProfileInt(const ProfileIntKey& key) const
{
    const QVariant stored = Read(m_settings.get(), KeyPath(key.section, key.key));
    // Anything but a whole number in int range (hand-edited text, a corrupt line) counts as
    // never stored.
    bool ok = false;
    const int value = stored.toString().toInt(&ok, 10);
    return ok ? value : key.defaultValue;
}

void ProfileStore::WriteProfileInt(const ProfileIntKey& key, int value)
{
    Write(m_settings.get(), KeyPath(key.section, key.key), value);
}

QString ProfileStore::GetProfileString(const ProfileStringKey& key) const
{
    const QVariant stored = Read(m_settings.get(), KeyPath(key.section, key.key));
    // A hand-written value with an unquoted comma comes back as a list; it is not a value
    // this program wrote, so it counts as never stored.
    return stored.metaType().id() == QMetaType::QString ? stored.toString() : QString();
}

void ProfileStore::WriteProfileString(const ProfileStringKey& key, const QString& value)
{
    Write(m_settings.get(), KeyPath(key.section, key.key), value);
}

QString ProfileStore::FileName() const
{
    return m_settings ? m_settings->fileName() : QString();
}
