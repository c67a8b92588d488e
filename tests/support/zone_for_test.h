#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#if defined(_WIN32)
// Windows converts with the zone of its clock, which a program does not set for itself: the
// cases that need a zone's rules run on Linux, and the Windows stage compares a whole import
// of UTC times with the Linux build under one zone.
class ZoneForTest
{
public:
    explicit ZoneForTest(const char*) {}
};
#else
// Sets TZ for one test and puts it back.
class ZoneForTest
{
public:
    explicit ZoneForTest(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneForTest()
    {
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_old;
};
#endif
