#pragma once
// The preferences store the game uses: one readable JSON file in the player's data folder,
// rewritten crash-safely when values changed.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Log.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/PreferenceTable.h"

namespace nt {

// A key-value store kept in `preferences.json` in a folder. Writes gather in memory; Flush makes
// them durable and costs nothing when nothing changed. A failed write is logged once and retried
// at a later Flush. Never throws to the game.
//
// A damaged file is salvaged before the game goes on: what can be read is kept (what cannot
// takes its default), a copy of the file is kept as `preferences.json.damaged-<time>`, and the
// file is replaced by what was salvaged, both crash-safely and in that order, so that a kill at
// any moment leaves the salvaged entries in the folder. A file the store cannot read at all
// (no permission, an I/O error, a symbolic link, folder, FIFO or device in its place) is no
// damage: the store leaves it exactly as it is, never writes, and says why in ReadFailure();
// whoever opened it is expected to stop.
//
// The store locks its folder for its whole life. When another store (in this process or another)
// holds the folder, this one only reads: it sets no damaged file aside, removes no temporary
// file and never writes. Whoever opened it is expected to check FolderState() and stop.
class FileStore final : public IKeyValueStore {
  public:
    static constexpr const char* FileName = "preferences.json";
    // The most one entry (key and value) may hold. The file as a whole has no limit, so any
    // file the store wrote reads back; an entry read past this is dropped (and the file salvaged
    // as a damaged one), and a write past it is refused with a log line. The game's own values
    // stay far below it.
    static constexpr std::size_t MaxEntryBytes = 1 << 20;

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
    StoredKind KindOf(const std::string& key) const override;
    std::vector<std::string> Keys() const override { return _values.Keys(); }
    // Writes the file if anything changed since the last successful write.
    void Flush() override;

    // Why the values cannot be saved, in words for the player ("the folder … is read-only"),
    // while the last save failed; empty while saving works.
    const std::string& SaveProblem() const { return _saveProblem; }

    // Whether this store owns its folder; see FolderLock.
    FolderLock::State FolderState() const { return _lock.GetState(); }
    // Why the file could not be read, naming it; empty when it was read or there is none.
    const std::string& ReadFailure() const { return _readFailure; }

  private:
    // Deletes half-written files of runs that were killed before they could rename them.
    void RemoveLeftoverTemporaries() const;
    // Keeps what is readable and salvages a damaged file.
    void Load();
    // Keeps a copy of the damaged `bytes` under an unused name, then replaces the file with the
    // values read from it; logs both names.
    void Salvage(const std::string& bytes, const std::string& problem);
    // False, with a log line, when an entry this long must not be stored.
    bool Fits(const std::string& key, std::size_t valueBytes) const;
    // Whether this store may write its file at all.
    bool Writable() const;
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
    // Set when the file is there but cannot be read: it is left as it is.
    std::string _readFailure;
    // True when a damaged file could not be copied aside: it is left as it is, unsaved over.
    bool _keepDamagedFile = false;
    std::string _saveProblem;
};

}  // namespace nt
