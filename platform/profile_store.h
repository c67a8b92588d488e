#pragma once

#include "profile_keys.h"

#include <QString>

#include <memory>

class QSettings;

// The per-user profile: an INI file under the user's configuration folder (on Windows the
// registry, under HKEY_CURRENT_USER\Software). Every call stands alone: a write is saved at
// once (atomically, so a value already stored is never half-written), a read sees the file as
// it is. A file that cannot be read yields the
// defaults; a write that fails is dropped without stopping the caller.
class ProfileStore
{
public:
    enum class Backing
    {
        UserProfile, // the user's profile file
        Detached,    // no file: reads give defaults, writes are dropped (headless pictures)
    };

    explicit ProfileStore(Backing backing = Backing::UserProfile);
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    int GetProfileInt(const ProfileIntKey& key) const;
    void WriteProfileInt(const ProfileIntKey& key, int value);
    QString GetProfileString(const ProfileStringKey& key) const;
    void WriteProfileString(const ProfileStringKey& key, const QString& value);

    // Where the profile lives (empty when detached).
    QString FileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};
