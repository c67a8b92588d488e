/*
 * Start() launches a thread that runs the job and then queues Finish() on the owner's thread,
 * which joins it and either launches the waiting job or emits finished(). The thread stays
 * joinable until that join, and IsRunning() relies on this. Only the ImportControl is shared with
 * the running thread, for cancelling and progress.
 */
#include "import_worker.h"

#include <QMetaObject>

ImportWorker::ImportWorker(QObject* parent)
    : QObject(parent), m_run([](const ImportJob& job, ImportControl& control) {
          return RunImport(job.path, job.folder, job.overrides, job.dryRun, &control);
      })
{
}

ImportWorker::~ImportWorker()
{
    // Cancelling before the join keeps the wait short, and the join ends the thread's use of this
    // object before its members go.
    m_next.reset();
    if (m_control)
        m_control->cancelled = true;
    if (m_thread.joinable())
        m_thread.join();
}

void ImportWorker::Start(ImportJob job)
{
    if (IsRunning()) {
        // The thread cannot be told to drop its file at once: the new job waits for its end.
        m_control->cancelled = true;
        // Only the latest request waits: starting B and then C while A runs leaves just C.
        m_next = std::move(job);
        return;
    }
    m_job = std::move(job);
    Launch();
}

void ImportWorker::Cancel()
{
    m_next.reset();
    if (IsRunning())
        m_control->cancelled = true;
}

void ImportWorker::Launch()
{
    const unsigned generation = ++m_generation;
    // A fresh control for each job, so an earlier cancellation does not carry over.
    auto control = std::make_shared<ImportControl>();
    m_control = control;
    m_thread = std::jthread([this, generation, control, run = m_run, job = m_job] {
        ImportRun result = run(job, *control);
        // The last act of the thread: the owner joins it on arrival.
        QMetaObject::invokeMethod(
            this,
            [this, generation, result = std::move(result)]() mutable {
                Finish(generation, std::move(result));
            },
            Qt::QueuedConnection);
    });
}

void ImportWorker::Finish(unsigned generation, ImportRun run)
{
    if (generation != m_generation)
        return;
    if (m_thread.joinable())
        m_thread.join();
    // Joined before the signal, so IsRunning() is already false in the slots of finished().
    m_thread = std::jthread();
    const bool cancelled = m_control->cancelled.load();
    if (m_next) {
        m_job = std::move(*m_next);
        m_next.reset();
        Launch();
        return;
    }
    emit finished(m_job, run, cancelled);
}
