#include "client/core/LogWritter.h"

#include <mutex>
#include <vector>

#include "client/core/GameConsts.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/storage/PrivateFile.h"

namespace tindra {

namespace {

// Process-wide queues, one per file. The engine calls listeners on the logging thread, so they are
// guarded; the lock is never held while logging or writing.
struct Queues {
    std::mutex mutex;
    std::vector<std::string> m_WriteLogTxt;
    std::vector<std::string> m_WriteErrorTxt;
    std::vector<std::string> m_WriteWarningTxt;
};

Queues& GetQueues() {
    static Queues queues;
    return queues;
}

void Receive(engine::LogType type, std::string_view message) {
    auto& queues = GetQueues();
    std::lock_guard lock(queues.mutex);
    switch (type) {
        case engine::LogType::Error:
        case engine::LogType::Exception:
            queues.m_WriteErrorTxt.emplace_back(message);
            queues.m_WriteErrorTxt.emplace_back();  // the stack trace the engine does not record
            break;
        case engine::LogType::Warning:
            queues.m_WriteWarningTxt.emplace_back(message);
            queues.m_WriteWarningTxt.emplace_back();
            break;
        case engine::LogType::Log:
            queues.m_WriteLogTxt.emplace_back(message);
            queues.m_WriteLogTxt.emplace_back();
            break;
        case engine::LogType::Assertion:
            break;
    }
}

// Owner-only: the log names the device id, which alone logs in to a guest account.
bool AppendLine(const std::filesystem::path& path, const std::string& line) {
    std::string ignored;  // a failed write is retried next frame; logging it would feed the same queue
    return engine::AppendPrivateFile(path, line + '\n', ignored);
}

// Writes the queue's entries in order and drops each one written; stops at the first failure so the
// rest keep their order for the next frame.
void Flush(std::vector<std::string>& queue, const std::filesystem::path& path) {
    std::vector<std::string> snapshot;
    {
        std::lock_guard lock(GetQueues().mutex);
        snapshot = queue;
    }
    std::size_t written = 0;
    while (written < snapshot.size() && AppendLine(path, snapshot[written])) ++written;
    if (written == 0) return;
    std::lock_guard lock(GetQueues().mutex);
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(written));
}

}  // namespace

void LogWritter::Awake() {
    auto folder = GameConsts::CurrentSettings().dataDir;
    if (folder.empty()) folder = engine::DataFolder::Resolve("tindra");
    engine::DataFolder::Ensure(folder);
    m_OutPathLog = folder / "outLog.txt";
    m_OutPathError = folder / "outLogError.txt";
    m_OutPathWarning = folder / "outLogWarining.txt";
    for (const auto* path : {&m_OutPathLog, &m_OutPathError, &m_OutPathWarning}) {
        std::error_code ignored;
        std::filesystem::remove(*path, ignored);
    }
    engine::DontDestroyOnLoad(&Owner());
}

void LogWritter::OnEnable() {
    if (m_Listening) return;
    m_ListenerId = engine::Debug::AddListener(Receive);
    m_Listening = true;
}

void LogWritter::OnDisable() {
    if (!m_Listening) return;
    engine::Debug::RemoveListener(m_ListenerId);
    m_Listening = false;
}

void LogWritter::Update() {
    auto& queues = GetQueues();
    Flush(queues.m_WriteLogTxt, m_OutPathLog);
    Flush(queues.m_WriteErrorTxt, m_OutPathError);
    Flush(queues.m_WriteWarningTxt, m_OutPathWarning);
}

void LogWritter::OnSingletonDestory() {
    OnDisable();
}

}  // namespace tindra
