#pragma once
// The preferences store the game uses: one readable JSON file in the player's data folder,
// rewritten crash-safely when values changed.

#include <filesystem>
#include <optional>
#include <string>

#include "base/Log.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/PreferenceTable.h"

namespace nt {

// A key-value store kept in `preferences.json` in a folder. Writes gather in memory; Flush makes
// them durable and costs nothing when nothing changed. A damaged file is moved aside and what could
// not be read takes its default; a failed write is logged once and retried at a later Flush.
// Never throws to the game.
//
// The store locks its folder for its whole life. When another store (in this process or another)
// holds the folder, this one only reads: it sets no damaged file aside, removes no temporary
// file and never writes. Whoever opened it is expected to check FolderState() and stop.
class FileStore final : public IKeyValueStore {
  public:
    static constexpr const char* FileName = "preferences.json";
    // Files larger than this are not preferences this game wrote, and are treated as damaged.
    static constexpr std::size_t MaxFileBytes = 1 << 20;

    // Opens the store in `folder` (usually the platform's per-user data folder), locking it,
    // loading the file if there is one and, when the lock is held, clearing away temporary files
    // a killed run left behind.
    FileStore(std::filesystem::path folder, ILog& log);
    // Saves what is still unsaved, as a last chance when the owner forgot to flush.
    ~FileStore() override;
    // One store owns the file; copies would overwrite each other's values.
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    // Writes the file if anything changed since the last successful write.
    void Flush() override;

    // Why the values cannot be saved, in words for the player ("the folder … is read-only"),
    // while the last save failed; empty while saving works.
    const std::string& SaveProblem() const { return _saveProblem; }

    // Whether this store owns its folder; see FolderLock.
    FolderLock::State FolderState() const { return _lock.GetState(); }

  private:
    // Deletes half-written files of runs that were killed before they could rename them.
    void RemoveLeftoverTemporaries() const;
    // Keeps what is readable and moves a damaged file aside.
    void Load();
    // Moves the damaged file to an unused name and logs both names.
    void SetAside(const std::string& problem);
    // Throws nothing; logs the first failure of a run of failures.
    void Save();

    std::filesystem::path _folder;
    // Taken first, before anything in the folder is read or removed.
    FolderLock _lock;
    std::filesystem::path _file;
    // Renamed over `_file` once complete.
    std::filesystem::path _temporary;
    ILog& _log;
    // Every value, saved or not.
    PreferenceTable _values;
    // True when `_values` differ from what the file holds.
    bool _dirty = false;
    // True after a failed save until the next successful one, so a full disk logs once.
    bool _failing = false;
    std::string _saveProblem;
};

}  // namespace nt
