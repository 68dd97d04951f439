#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "client/core/SceneSingleton.h"

namespace tindra {

/// Copies the engine's log into three files of the data folder: "outLog.txt" (each message, then an
/// empty line), "outLogError.txt" and "outLogWarining.txt" (each message, then its stack trace — empty,
/// as the engine records none). The files are deleted when the writer is created, so they hold this
/// run's entries only. Entries are queued when logged (any thread) and appended one line per entry each
/// frame; an entry that fails to write stays queued for the next frame. Get it with Instance(); its
/// object survives scene loads.
class LogWritter : public SceneSingleton<LogWritter> {
public:
    /// The three files, set when the writer is created.
    const std::filesystem::path& outPathLog() const { return m_OutPathLog; }
    const std::filesystem::path& outPathError() const { return m_OutPathError; }
    const std::filesystem::path& outPathWarning() const { return m_OutPathWarning; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnSingletonDestory() override;

private:
    std::filesystem::path m_OutPathLog;
    std::filesystem::path m_OutPathError;
    std::filesystem::path m_OutPathWarning;
    std::uint64_t m_ListenerId = 0;
    bool m_Listening = false;
};

}  // namespace tindra
