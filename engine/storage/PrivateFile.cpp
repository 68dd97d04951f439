/*
 * Creates, reads, appends to and replaces files meant for their owner alone, using POSIX calls so
 * that mode bits can be controlled directly. Failures come back as false or a status, with a text
 * built from errno before cleanup can overwrite it. Descriptors sit in UniqueFd, so early returns
 * close them, while the writers close explicitly to see late errors. The file functions do not
 * create folders, so EnsurePrivateFolder has to come first where the folder may be missing.
 */
#include "engine/storage/PrivateFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

class UniqueFd {
public:
    explicit UniqueFd(int fd) : m_Fd(fd) {}
    ~UniqueFd() {
        if (m_Fd >= 0) ::close(m_Fd);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return m_Fd; }
    // Closing can report a deferred write error, so the writer closes explicitly and checks.
    int Close() {
        const int result = ::close(m_Fd);
        // Forget the number even when close failed: it may soon belong to another open file, and
        // the destructor must not close that one.
        m_Fd = -1;
        return result;
    }

private:
    int m_Fd;
};

std::string Failure(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Loops because write may accept less than asked: if 4096 of 10000 bytes go out, the next call
// starts at offset 4096 with 5904 left. A zero result counts as failure so that the loop cannot
// spin, and empty contents succeed without a call.
bool WriteAll(int fd, std::string_view contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string& error, bool* tightened) {
    if (tightened) *tightened = false;
    std::error_code failure;
    if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), failure);
    if (failure) {
        error = "cannot create " + folder.parent_path().string() + ": " + failure.message();
        return false;
    }
    const bool created = ::mkdir(folder.c_str(), kFolderMode) == 0;
    // EEXIST goes on to the checks below, because the name may belong to a file or to a folder
    // with other mode bits.
    if (!created && errno != EEXIST) {
        error = Failure("cannot create", folder);
        return false;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        error = Failure("cannot inspect", folder);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = folder.string() + " is not a folder";
        return false;
    }
    // mkdir's mode is narrowed by the umask, and an existing folder may have been opened up by hand.
    if ((info.st_mode & 07777) != kFolderMode) {
        if (::chmod(folder.c_str(), kFolderMode) != 0) {
            error = Failure("cannot restrict", folder);
            return false;
        }
        // Reports exposure to others, not every correction: an existing 0755 folder has 055 left
        // under the 077 mask and gives true, while 0500 is corrected to 0700 but gives false.
        if (tightened) *tightened = !created && (info.st_mode & 077) != 0;
    }
    return true;
}

bool CreatePrivateFile(const std::filesystem::path& file, std::string& error) {
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode));
    if (fd.Get() < 0) {
        if (errno == EEXIST) return true;
        error = Failure("cannot create", file);
        return false;
    }
    // The creation mode is narrowed by the umask, never widened; set it exactly.
    if (::fchmod(fd.Get(), kFileMode) != 0 || fd.Close() != 0) {
        error = Failure("cannot restrict", file);
        return false;
    }
    return true;
}

bool AppendPrivateFile(const std::filesystem::path& file, std::string_view text, std::string& error) {
    // The mode matters when this call creates the file; an existing one keeps its bits. O_APPEND
    // places each write at the current end of the file.
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kFileMode));
    if (fd.Get() < 0) {
        error = Failure("cannot open", file);
        return false;
    }
    if (!WriteAll(fd.Get(), text) || fd.Close() != 0) {
        error = Failure("cannot write", file);
        return false;
    }
    return true;
}

std::size_t TightenFilesIn(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::size_t changed = 0;
    std::error_code failure;
    // Symbolic links are neither followed nor changed: what they point at is not ours to restrict.
    for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end;
         it.increment(failure)) {
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 077) == 0)
            continue;
        // Keeps the owner and special bits and drops the rest: 0644 becomes 0600 and 0750 becomes
        // 0700. A file whose chmod fails is not counted.
        if (::chmod(it->path().c_str(), info.st_mode & 07700) == 0) ++changed;
    }
    return changed;
}

// The status starts as Failed, so an early return needs no more than an error text, and Ok is set
// after the last byte. Contents may be partial after a read error, so check the status first.
PrivateRead ReadPrivateFile(const std::filesystem::path& file) {
    PrivateRead result;
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT)
            result.status = PrivateRead::Status::Missing;
        else
            result.error = Failure("cannot open", file);
        return result;
    }
    struct stat info {};
    // The checks and the mode change go through the open descriptor, so they concern the very file
    // being read even if the path is replaced meanwhile.
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = file.string() + " is not a readable file";
        return result;
    }
    if ((info.st_mode & 07777) != kFileMode) {
        if (::fchmod(fd.Get(), kFileMode) != 0) {
            result.error = Failure("cannot restrict", file);
            return result;
        }
        result.tightened = true;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            result.error = Failure("cannot read", file);
            return result;
        }
        if (count == 0) break;
        result.contents.append(buffer, static_cast<std::size_t>(count));
    }
    result.status = PrivateRead::Status::Ok;
    return result;
}

bool WritePrivateFileAtomically(const std::filesystem::path& file, const std::string& contents,
                                std::string& error) {
    auto temp = file;
    temp += ".tmp";
    ::unlink(temp.c_str());  // left over from an interrupted write; O_EXCL below must create it afresh
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode));
    if (fd.Get() < 0) {
        error = Failure("cannot create", temp);
        return false;
    }
    // Order matters: the mode is set before contents arrive, and the data is synced before the
    // rename, or a crash could leave the final name on an incomplete file.
    const bool written = ::fchmod(fd.Get(), kFileMode) == 0 && WriteAll(fd.Get(), contents) &&
                         ::fsync(fd.Get()) == 0 && fd.Close() == 0;
    if (!written || ::rename(temp.c_str(), file.c_str()) != 0) {
        error = Failure("cannot write", written ? file : temp);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is durable only once the folder entry itself is on disk.
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    UniqueFd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Get() < 0 || ::fsync(folderFd.Get()) != 0) {
        // The new contents are already in place under the final name here; false says that the
        // rename is not known to survive a crash.
        error = Failure("cannot sync", folder);
        return false;
    }
    return true;
}

}  // namespace engine
