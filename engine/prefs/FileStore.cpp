#include "engine/prefs/FileStore.h"

#include <cerrno>
#include <ctime>
#include <exception>
#include <string_view>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "engine/prefs/DurableFile.h"
#include "engine/prefs/PreferencesFormat.h"

namespace nt {
namespace {

// Temporary files are named after the file plus this and the writer's process id, so two copies
// of the game running at once never write into each other's temporary file.
constexpr std::string_view TemporaryInfix = ".tmp-";
constexpr std::string_view DamagedInfix = ".damaged-";

// The local time as YYYYMMDD-HHMMSS, for naming a damaged file so a player can tell when it broke.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Why a save into `folder` failed with the system's `cause`, as a player would put it.
std::string DescribeSaveFailure(const std::filesystem::path& folder, int cause,
                                const std::string& error) {
    const std::string name = "the folder " + folder.string();
    switch (cause) {
        case EACCES:
        case EPERM:
        case EROFS:
            return name + " is read-only";
        case ENOSPC:
        case EDQUOT:
            return "the disk that holds " + name + " is full";
        case ENOENT:
        case ENOTDIR:
            return name + " is missing or is not a folder";
        default:
            return "writing to " + name + " failed (" +
                   (cause != 0 ? std::error_code(cause, std::generic_category()).message()
                               : error) +
                   ")";
    }
}

}  // namespace

FileStore::FileStore(std::filesystem::path folder, ILog& log)
    : _folder(std::move(folder)),
      _lock(_folder),
      _file(_folder / FileName),
      _temporary(_folder / (std::string(FileName) + std::string(TemporaryInfix) +
                            std::to_string(::getpid()))),
      _log(log) {
    try {
        // Without the lock a leftover may be another copy's file being written right now.
        if (_lock.GetState() == FolderLock::State::Held)
            RemoveLeftoverTemporaries();
        Load();
    } catch (const std::exception& error) {
        // Only running out of memory gets here (a file too large to hold): it is no damage,
        // and writing over it would lose what it holds.
        _values = {};
        _readFailure = "cannot read " + _file.string() + ": " + error.what();
    }
}

FileStore::~FileStore() {
    Flush();
}

int FileStore::GetInt(const std::string& key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}

void FileStore::SetInt(const std::string& key, int value) {
    if (Fits(key, sizeof value))
        _dirty |= _values.Set(key, value);
}

std::optional<std::string> FileStore::GetString(const std::string& key) const {
    return _values.GetString(key);
}

void FileStore::SetString(const std::string& key, const std::string& value) {
    if (Fits(key, value.size()))
        _dirty |= _values.Set(key, value);
}

bool FileStore::Fits(const std::string& key, std::size_t valueBytes) const {
    if (key.size() + valueBytes <= MaxEntryBytes)
        return true;
    // A value this long is no progress of this game; storing it would make a file whose next
    // read drops it anyway.
    _log.Error("Did not store " + std::to_string(key.size() + valueBytes) +
               " bytes under a key of " + std::to_string(key.size()) +
               " bytes: an entry of the preferences holds at most " +
               std::to_string(MaxEntryBytes) + " bytes; the key keeps what it held");
    return false;
}

bool FileStore::Writable() const {
    return _lock.GetState() != FolderLock::State::HeldByAnother && _readFailure.empty() &&
           !_keepDamagedFile;
}

bool FileStore::HasKey(const std::string& key) const {
    return _values.HasKey(key);
}

StoredKind FileStore::KindOf(const std::string& key) const {
    return _values.KindOf(key);
}

void FileStore::Flush() {
    // Called every frame: with nothing changed it must not touch the disk at all.
    if (_dirty && Writable()) {
        Save();
    }
}

void FileStore::RemoveLeftoverTemporaries() const {
    const std::string prefix = std::string(FileName) + std::string(TemporaryInfix);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(_folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

void FileStore::Load() {
    FileRead read = ReadWholeFile(_file);
    if (!read.exists) {
        return;  // first run
    }
    if (!read.error.empty()) {
        _readFailure = std::move(read.error);
        return;
    }
    ParsedPreferences parsed = ParsePreferences(read.bytes, MaxEntryBytes);
    _values = std::move(parsed.values);
    std::string problem = std::move(parsed.problem);
    if (!parsed.oversized.empty()) {
        std::string entries;
        for (const std::string& entry : parsed.oversized)
            entries += (entries.empty() ? "" : ", ") + entry;
        problem += (problem.empty() ? "" : "; ") + std::string("entries longer than the ") +
                   std::to_string(MaxEntryBytes) + " bytes one may hold were dropped: " + entries;
    }
    if (problem.empty() || _lock.GetState() == FolderLock::State::HeldByAnother) {
        return;
    }
    Salvage(read.bytes, problem);
}

void FileStore::Salvage(const std::string& bytes, const std::string& problem) {
    const std::string base = _file.string() + std::string(DamagedInfix) + Timestamp();
    std::filesystem::path target = base;
    std::error_code error;
    // Two damaged files within one second must not overwrite each other's evidence.
    for (int suffix = 2; std::filesystem::exists(target, error) && !error; ++suffix) {
        target = base + "-" + std::to_string(suffix);
    }
    // The copy first, complete and on disk under its own name, before the file changes: until
    // the replacement below lands, the damaged file itself still holds every salvaged entry.
    std::string failure = error ? error.message() : ReplaceFileDurably(target, _temporary, bytes);
    if (!failure.empty()) {
        _keepDamagedFile = true;
        _log.Error("Preferences file " + _file.string() + " is damaged (" + problem +
                   ") and no copy of it could be kept as " + target.string() + " (" + failure +
                   "); it is left as it is and nothing is saved this run; what could not be read "
                   "takes its default");
        return;
    }
    _log.Error("Preferences file " + _file.string() + " is damaged (" + problem + "); kept it as " +
               target.string() + "; what could not be read takes its default");
    // Saved now, even if the player changes nothing this run, so that the next start finds the
    // salvaged entries in a clean file rather than salvaging again.
    _dirty = true;
    Save();
}

void FileStore::Save() {
    std::string error;
    int cause = 0;
    try {
        std::error_code ignored;  // a missing folder shows up below as a failed write
        std::filesystem::create_directories(_folder, ignored);
        error = ReplaceFileDurably(_file, _temporary, SerializePreferences(_values));
        cause = error.empty() ? 0 : errno;
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    if (error.empty()) {
        _dirty = false;
        _saveProblem.clear();
        if (_failing) {
            _failing = false;
            _log.Info("Preferences saved to " + _file.string() + " again");
        }
        return;
    }
    // Retried at every later flush, but reported once per run of failures: a full disk must not
    // fill the log sixty lines a second.
    _saveProblem = DescribeSaveFailure(_folder, cause, error);
    if (!_failing) {
        _failing = true;
        _log.Error("Could not save preferences to " + _file.string() + " (" + error +
                   "); keeping them in memory and trying again");
    }
}

}  // namespace nt
