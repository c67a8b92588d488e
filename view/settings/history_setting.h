#pragma once

class ProfileStore;

// Whether the day view shows the same calendar day of the folder's other years behind the
// day's curves, as the profile keeps it (off unless stored otherwise; any value but 0 is on,
// as for the live follow). Read once when built; written only when the user's choice differs
// from the one held.
class HistorySetting
{
public:
    explicit HistorySetting(ProfileStore& profile);

    bool On() const { return m_on; }
    void Set(bool on);
    // For this run only (the command line's --history): the profile keeps its value.
    void UseForThisRun(bool on) { m_on = on; }

private:
    ProfileStore& m_profile;
    bool m_on;
    bool m_stored; // what the profile holds, so that only a change is written
};
