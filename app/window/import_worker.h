#pragma once

#include "import_run.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

// What an import is asked to do: the export, the folder, the user's choices, and whether it
// only looks (a dry run) or writes.
struct ImportJob
{
    std::string path;
    std::string folder;
    ImportOverrides overrides;
    bool dryRun = true;
};

// Runs one import at a time on a thread of its own and reports its end on the thread that
// owns this object, so the window never waits for a file of hundreds of megabytes. A job
// started while another runs cancels that one and follows it; the cancelled one is not
// reported. The destructor cancels the job in progress and waits for it.
class ImportWorker : public QObject
{
    Q_OBJECT

public:
    explicit ImportWorker(QObject* parent = nullptr);
    ~ImportWorker() override;

    void Start(ImportJob job);
    // Asks the job in progress to stop; it still reports its end (a cancelled import writes
    // nothing; one that had begun to write when asked finishes, and says so by its result).
    void Cancel();

    bool IsRunning() const { return m_thread.joinable(); }
    // How far the job in progress has read its export, in thousandths.
    int permille() const { return m_control ? m_control->permille.load() : 0; }

    // What a job runs, on the worker's thread: RunImport unless a test holds it up.
    std::function<ImportRun(const ImportJob& job, ImportControl& control)> m_run;

signals:
    // A job ran to its end: `cancelled` when Cancel() asked it to stop.
    void finished(const ImportJob& job, const ImportRun& run, bool cancelled);

private:
    void Launch();
    void Finish(unsigned generation, ImportRun run);

    std::jthread m_thread;
    std::shared_ptr<ImportControl> m_control;
    ImportJob m_job;
    std::optional<ImportJob> m_next; // waits for the cancelled job before it
    unsigned m_generation = 0;
};
