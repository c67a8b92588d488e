#pragma once

#include <QThread>

#include <functional>
#include <memory>

// Work of the page's run on a thread of its own that uses Qt (files, pictures, fonts). A
// QThread's own data goes with it when it is waited for and deleted; a std::thread that used
// Qt leaves Qt's data of it for the main thread to delete later, which a process that ends
// first leaves behind (and a leak checker counts).
class SiteThread
{
public:
    explicit SiteThread(std::function<void()> work) : m_thread(QThread::create(std::move(work)))
    {
        m_thread->start();
    }
    SiteThread(SiteThread&&) noexcept = default;
    SiteThread& operator=(SiteThread&&) noexcept = default;
    ~SiteThread() { Wait(); }

    void Wait()
    {
        if (m_thread)
            m_thread->wait();
    }

private:
    std::unique_ptr<QThread> m_thread;
};
