/*
 * Keeps two numbers: the join distance in use and the one counted as stored. A single range test
 * guards the constructor and both setters, and only SetMinutes writes to the profile.
 */
#include "join_setting.h"

#include "minute_joins.h"
#include "profile_store.h"

namespace {

bool IsJoinSetting(int minutes)
{
    return minutes == kAutoJoinMinutes ||
           (minutes >= kMinJoinMinutes && minutes <= kMaxJoinMinutes);
}

} // namespace

JoinSetting::JoinSetting(ProfileStore& profile)
    : m_profile(profile), m_minutes(profile.GetProfileInt(ProfileKeys::kJoinMinutes))
{
    // A hand-edited value that no dialog could have chosen counts as never stored.
    if (!IsJoinSetting(m_minutes))
        m_minutes = ProfileKeys::kJoinMinutes.defaultValue;
    m_stored = m_minutes;
}

void JoinSetting::SetMinutes(int minutes)
{
    if (!IsJoinSetting(minutes))
        return;
    m_minutes = minutes;
    // Compared with the stored value, not the one in use: after UseForThisRun(30) over a stored
    // 10, SetMinutes(30) still writes 30.
    if (minutes == m_stored)
        return;
    m_stored = minutes;
    m_profile.WriteProfileInt(ProfileKeys::kJoinMinutes, minutes);
}

void JoinSetting::UseForThisRun(int minutes)
{
    if (IsJoinSetting(minutes))
        m_minutes = minutes;
}
