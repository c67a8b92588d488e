/*
 * Reads the switch from the profile and writes the user's changes back.
 */
#include "history_setting.h"

#include "profile_store.h"

HistorySetting::HistorySetting(ProfileStore& profile)
    : m_profile(profile), m_on(profile.GetProfileInt(ProfileKeys::kShowOtherYears) != 0),
      m_stored(m_on)
{
}

void HistorySetting::Set(bool on)
{
    m_on = on;
    // Compared with the stored value, not m_on: after UseForThisRun(true) over a stored off,
    // Set(false) writes nothing.
    if (on == m_stored)
        return;
    m_stored = on;
    m_profile.WriteProfileInt(ProfileKeys::kShowOtherYears, on ? 1 : 0);
}
