#pragma once

class ProfileStore;

// The day graph's join distance as the profile keeps it: 0 for 自動, else 1 to 180 minutes.
// Read once when built; written only when the user's choice differs from the one held.
class JoinSetting
{
public:
    explicit JoinSetting(ProfileStore& profile);

    int Minutes() const { return m_minutes; }
    // A value outside 0..180 is no choice and changes nothing.
    void SetMinutes(int minutes);
    // For this run only (the command line's --join): the profile keeps its value.
    void UseForThisRun(int minutes);

private:
    ProfileStore& m_profile;
    int m_minutes;
    int m_stored; // what the profile holds, so that only a change is written
};
