#pragma once
// Lock files, opened so that nothing that stands at their names is followed or waited on, the
// record lock on the one inside the save folder, and the look at whether a folder takes a file.
// Platform-internal: InstanceLock.cpp holds the locks.
#include <string>

namespace LockFile {
// The lock file inside the save folder. Nothing else of the game's has this name, and no save
// reader looks at it.
constexpr const char* kInSaveFolder = "dodeza.lock";

// Opens the lock file `name` in the folder `dir` (a descriptor, one opened only as a path will do;
// AT_FDCWD: `name` is a path) with `access` (O_RDONLY or O_WRONLY), making it (mode 600) where
// nothing stands. Never through a symbolic link, and nothing but a regular file: a link, a folder,
// a pipe or a device at the name is refused without being opened, so nothing another user put
// there is made, followed or waited on. Close-on-exec: no program the game starts holds it. -1,
// with `reason` for a person, when it cannot be opened; `noFile` is then set when nothing stood at
// the name and none could be made (the folder takes no file: see WhyNoFile). A file it makes gets
// mode 600 whatever the umask; a regular file of this user's own whose mode keeps its owner from
// opening it with `access` (400, 444) gets mode 600 back, logged, as no copy could lock it
// otherwise; where its file system keeps the mode it had, the log and `reason` say so. Another
// user's file is never changed: `reason` names its owner and who may delete it.
int Open(int dir, const std::string& name, int access, std::string& reason, bool& noFile);

// What became of taking the save folder's record lock.
enum class Take {
  kTaken,    // held: an open-file-description write lock on the whole file, `fd` open on it
  kHeld,     // another copy holds it
  kNoLocks,  // the file system gives no record locks (a network file system without its lock
             // service, say): nothing is held, `reason` says why
  kNoFile,   // no lock file is there and the folder takes none (`reason`, from WhyNoFile)
  kFailed,   // something else stands in the way (a link, a folder at the name, no permission)
};

// Takes a write lock (fcntl, an open-file-description lock: it stays with this open file,
// whatever else the process opens and closes) on kInSaveFolder in the folder `folder`, opened and
// made through that descriptor. Such a lock reaches the server of a network file system that
// passes record locks on (NFS, CIFS, FUSE file systems that forward them), where a lock on the
// folder stays on one machine, and it holds in a folder that may be written but not read. Taken
// only when the file at the name is, after the lock, still the one locked. `fd` is -1 unless
// kTaken.
Take TakeRecordLock(int folder, int& fd, std::string& reason);

// Whether the file at kInSaveFolder in `folder` is the one `fd` is open on. False with `error`
// ENOENT when nothing is at the name (removed), 0 when another file is (replaced), another errno
// value when the name cannot be looked at.
bool StillAtItsName(int folder, int fd, int& error);

// Empty when a file can be made in the folder `folder` and a byte written into it (a file of no
// name, or one of a name of this process's own, removed at once: nothing at any other name
// counts); otherwise why not, for a person: on a read-only file system or a full disk, the disk
// quota used up, the folder another user's or without write permission for its owner (its mode),
// or the system's reason. Also empty where this process is short of descriptors or memory, or
// under a file-size limit of nothing: that is no fault of the folder.
std::string WhyFolderTakesNoFile(int folder);
// Removes from `folder` the names WhyFolderTakesNoFile makes where the file system makes no file
// of no name, where a start that ended between making and removing one left it: regular files
// of this user's at such a name whose process is gone. Nothing is followed, and nothing else is
// touched (another user's file, a link, a folder, a name of a process that is running).
void RemoveLeftProbeFiles(int folder);
// Why making a file in `folder` failed with `error`, as WhyFolderTakesNoFile says it.
std::string WhyNoFile(int folder, int error);

// Test hook: when set, a record lock fails as on a file system without them (ENOLCK).
void SetNoRecordLocksForTest(bool on);
// Test hook: when set, the file system makes no file of no name (O_TMPFILE), as a network one.
void SetNoTmpFilesForTest(bool on);
}  // namespace LockFile
