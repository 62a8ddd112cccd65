// Files under hostile conditions: several writers at once, a writer killed mid-write, planted links,
// things that are not files where a file should be, a folder swapped for a link while it is being
// emptied, and a second process on a locked folder. The races run in child processes; every check is
// on the outcome, never on timing.
#include "engine/platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/platform/device_info.h"
#include "engine/platform/encrypted_store.h"
#include "engine/platform/prefs.h"
#include "tests/support/log_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Reads with plain streams and not with the engine's functions, so a check does not rest on the
// code being tested. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent folders as needed. The stream is a temporary, so the file is closed by the
// time the statement ends.
void WriteAll(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// Runs `body` in a child process, which ends with _exit (never returning into the test runner).
template <class F>
pid_t Child(F body) {
    // The child works on its own copy of the test's memory, so it can report back just through
    // files, pipes or its exit status. Ending with _exit skips destructors and exit handlers,
    // which would otherwise run a second time for objects the parent still uses.
    pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

/// Kills and reaps a child that runs until stopped, also when the test fails before it gets that far.
struct Killer {
    pid_t pid;
    ~Killer() { Kill(); }
    void Kill() {
        // The guard matters: kill with 0 would signal the caller's whole process group, and with
        // -1 every process it may signal. Setting pid to 0 after reaping also makes a second Kill,
        // such as the destructor's, do nothing, since the system may have given the number to
        // another process.
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        WaitFor(pid);
        pid = 0;
    }
};

/// A process id that belonged to a process which has ended.
pid_t DeadPid() {
    pid_t pid = Child([] {});
    // Reaping is part of the point: until its parent has waited for it, an ended process still
    // occupies its id and looks alive to a signal check.
    WaitFor(pid);
    return pid;
}

/// The names in `folder` that start with `prefix`.
std::vector<std::string> Entries(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a "starts with" test.
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
}

class FilesTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
};

// ---------------------------------------------------------------- atomic writes

TEST_F(FilesTest, WritersInSeveralProcessesNeverMixTheirContent) {
    const std::string path = Path("save.json");
    const size_t size = 64 * 1024;
    std::vector<pid_t> writers;
    for (char fill : {'a', 'b', 'c'})
        writers.push_back(Child([&, fill] {
            // fill is captured by value because each child needs its own letter. A file made of
            // one repeated letter lets the reader spot a mixture without knowing who wrote it.
            std::string content(size, fill);
            for (int i = 0; i < 100; ++i)
                if (!engine::WriteFileAtomic(path, content)) ::_exit(1);
        }));
    // While they write, every read sees one writer's whole file.
    int reads = 0;
    for (bool running = true; running;) {
        running = false;
        // With WNOHANG waitpid gives 0 while the child runs, its id when it has ended and -1 after
        // that, so the loop stops once no writer gives 0. The |= does not stop early, so every
        // writer is polled in each round.
        for (pid_t w : writers) running |= ::waitpid(w, nullptr, WNOHANG) == 0;
        std::string text;
        // Before the first rename there is no file to read, so a failed read is passed over.
        if (!engine::ReadFile(path, text)) continue;
        ++reads;
        ASSERT_EQ(text.size(), size);
        ASSERT_EQ(text.find_first_not_of(text[0]), std::string::npos) << "two writers' content mixed";
    }
    for (pid_t w : writers) WaitFor(w);
    // Makes sure the loop above really checked something.
    EXPECT_GT(reads, 0);
    std::string last = ReadAll(path);
    ASSERT_EQ(last.size(), size);
    EXPECT_EQ(last.find_first_not_of(last[0]), std::string::npos);
    EXPECT_TRUE(Entries(dir.path(), "save.json.tmp").empty()) << "every temporary was renamed or removed";
}

TEST_F(FilesTest, AKilledWriteLeavesTheOldFileWholeAndItsTemporaryIsRemovedAtTheNextStart) {
    const std::string path = Path("save.json");
    ASSERT_TRUE(engine::WriteFileAtomic(path, "old"));
    // Four mebibytes keep each write busy long enough for a temporary to be seen and the writer to
    // be stopped midway.
    const std::string fresh(4 * 1024 * 1024, 'n');
    Killer writer{Child([&] {
        for (;;) engine::WriteFileAtomic(path, fresh);
    })};
    // Kill it while a temporary exists (almost always on the first look; bounded in any case).
    for (int i = 0; i < 2000 && Entries(dir.path(), "save.json.tmp-").empty(); ++i) ::usleep(500);
    writer.Kill();
    std::string text = ReadAll(path);
    EXPECT_TRUE(text == "old" || text == fresh) << "a killed write never leaves part of a file";

    // Beside the killed writer's leftovers: one of another dead writer, the old fixed name, a live writer's
    // file (this process), and another file's temporary.
    const std::string dead = std::to_string(DeadPid());
    // The name of a temporary carries the writer's process id, which is how the clean-up tells
    // leftovers from a write in progress.
    WriteAll(path + ".tmp-" + dead + "-Ab12Cd", "stale");
    WriteAll(path + ".tmp", "stale, old name");
    const std::string live = path + ".tmp-" + std::to_string(::getpid()) + "-Zz99Yy";
    WriteAll(live, "being written");
    const std::string other = Path("other.json.tmp-" + dead + "-Ab12Cd");
    WriteAll(other, "not ours");
    // Two are certain: the dead writer's file and the old fixed name. The killed writer may have
    // left a third, depending on where it was stopped, so the count has just a lower bound.
    EXPECT_GE(engine::RemoveStaleTemporaries(path), 2);
    // What remains is the file bearing this process's id, because its writer is still alive.
    EXPECT_EQ(Entries(dir.path(), "save.json.tmp"), std::vector<std::string>{fs::path(live).filename().string()});
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(ReadAll(path), text);
}

TEST_F(FilesTest, PlantedLinksAreNeverWrittenThrough) {
    const std::string victim = Path("victim.txt");
    WriteAll(victim, "precious");
    const std::string config = dir.configDir();
    fs::create_directories(config);
    struct Writer {
        const char* what;
        std::string file;
        std::function<void()> write;
    };
    // Declared outside the table because the lambda in the row captures it by reference.
    engine::EncryptedStore store;
    const Writer writers[] = {
        {"atomic write", Path("plain.json"), [&] { engine::WriteFileAtomic(Path("plain.json"), "new"); }},
        {"stored settings", config + "/prefs.json", [] { engine::Prefs::SetInt("speed", 2); }},
        {"encrypted store", config + "/secure_store.json",
         [&] {
             ASSERT_TRUE(store.Open("pw", "salt", config + "/secure_store.json"));
             store.SetString("token", "t");
         }},
        {"device id", config + "/device_id", [] { engine::DeviceInfo::deviceUniqueIdentifier(); }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        // The link sits at the target's name plus ".tmp". A writer that opened that name and
        // followed it would overwrite the victim instead of making a file of its own.
        fs::create_symlink(victim, w.file + ".tmp");
        w.write();
        EXPECT_EQ(ReadAll(victim), "precious");
        // symlink_status looks at the name itself; a plain status call would follow a link and
        // report the victim as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(w.file))) << "the write made its own file";
    }
}

TEST_F(FilesTest, AppendsAddToAPrivateFileAndNeverWriteThroughALink) {
    const std::string log = Path("events.jsonl");
    std::string error;
    ASSERT_TRUE(engine::AppendToFile(log, "one\n", error)) << error;
    ASSERT_TRUE(engine::AppendToFile(log, "two\n", error)) << error;
    EXPECT_EQ(ReadAll(log), "one\ntwo\n");
    struct stat st {};
    ASSERT_EQ(::stat(log.c_str(), &st), 0);
    // The mask drops the file type bits; what is left is read and write for the owner and nothing
    // for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const std::string victim = Path("victim.txt");
    WriteAll(victim, "precious");
    fs::create_symlink(victim, Path("linked.jsonl"));
    // Appending goes to the real file and not to a temporary, so here the link is the target
    // itself, and the call has to refuse it and give a reason.
    EXPECT_FALSE(engine::AppendToFile(Path("linked.jsonl"), "evil", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadAll(victim), "precious");
}

TEST_F(FilesTest, WriteErrorsGiveTheSystemsReason) {
    testsupport::LogRecorder log;
    std::string why;
    // The parent folder does not exist and is not created, so the write fails with the system's
    // message, both in why and once in the log.
    EXPECT_FALSE(engine::WriteFileAtomic(Path("missing/folder/x"), "data", &why));
    EXPECT_NE(why.find("No such file or directory"), std::string::npos) << why;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No such file or directory"), 1);
    fs::create_directories(Path("taken"));
    EXPECT_FALSE(engine::WriteFileAtomic(Path("taken"), "data", &why)) << "a folder is never replaced";
    EXPECT_NE(why.find("directory"), std::string::npos) << why;
    // The failed replacement must clean up after itself and leave no temporary beside the folder.
    EXPECT_TRUE(Entries(dir.path(), "taken.tmp").empty());
}

// ---------------------------------------------------------------- reads

TEST_F(FilesTest, ReadsTakeOnlyRegularFilesWithinTheLimit) {
    WriteAll(Path("ok.json"), "{}");
    fs::create_symlink(Path("ok.json"), Path("link.json"));
    fs::create_directories(Path("folder.json"));
    // Opening a pipe for reading normally waits for a writer, and none will come here; a reader
    // that did not check the type would hang.
    ASSERT_EQ(::mkfifo(Path("fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", Path("zero.json"));
    {
        // Sparse: one byte over the limit takes no disk space.
        int fd = ::open(Path("huge.json").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // One byte past the limit is the smallest size that must be refused.
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(engine::kMaxReadBytes) + 1), 0);
        ::close(fd);
    }
    WriteAll(Path("eleven.json"), "eleven byte");
    // The limit is inclusive: "eleven byte" has 11 bytes, so it fails with a limit of 10 and is
    // read with 11. Rows that name no limit use the engine's own.
    struct Case {
        const char* name;
        engine::ReadResult::Status status;
        const char* reason;
        size_t limit = engine::kMaxReadBytes;
    } cases[] = {
        {"ok.json", engine::ReadResult::Status::Ok, ""},
        {"link.json", engine::ReadResult::Status::Ok, ""},
        {"absent.json", engine::ReadResult::Status::Missing, "No such file"},
        {"folder.json", engine::ReadResult::Status::Failed, "folder"},
        {"fifo.json", engine::ReadResult::Status::Failed, "not a regular file"},  // never blocks
        {"zero.json", engine::ReadResult::Status::Failed, "not a regular file"},  // never reads for ever
        {"huge.json", engine::ReadResult::Status::Failed, "larger than"},
        {"eleven.json", engine::ReadResult::Status::Failed, "larger than 10 bytes", 10},
        {"eleven.json", engine::ReadResult::Status::Ok, "", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts out filled, so the check below shows that a failed read clears the caller's text
        // and does not leave old content behind.
        std::string text = "left over";
        engine::ReadResult r = engine::ReadFileChecked(Path(c.name), text, c.limit);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        if (!r.ok()) {
            EXPECT_TRUE(text.empty());
        }
    }
    if (::geteuid() != 0) {  // the superuser reads anything
        WriteAll(Path("private.json"), "{}");
        fs::permissions(Path("private.json"), fs::perms::none);
        std::string text;
        engine::ReadResult r = engine::ReadFileChecked(Path("private.json"), text);
        EXPECT_NE(r.error.find("Permission denied"), std::string::npos) << r.error;
    }
}

// ---------------------------------------------------------------- removing folders

TEST_F(FilesTest, AFolderSwappedForALinkWhileBeingEmptiedNeverLeadsOutside) {
    const std::string root = Path("save");
    const std::string outside = Path("outside");
    WriteAll(outside + "/victim.txt", "keep");
    WriteAll(outside + "/deep/victim.txt", "keep");
    // The child keeps swapping save/sub between a real folder and a link to `outside`, atomically.
    Killer swapper{Child([&] {
        const std::string a = root + "/sub", b = root + "/alt";
        for (;;) {
            // The exchange swaps both names in one step, so sub is at one moment a real folder and
            // at the next a link. It fails when either name is missing, because the parent has
            // removed it, and the lines below then build the pair again.
            if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) continue;
            ::mkdir(root.c_str(), 0700);
            struct stat st {};
            if (::lstat(a.c_str(), &st) != 0 && ::mkdir(a.c_str(), 0700) == 0) {
                int fd = ::open((a + "/f").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                if (fd >= 0) ::close(fd);
                ::mkdir((a + "/deep").c_str(), 0700);
            }
            if (::lstat(b.c_str(), &st) != 0) ::symlink(outside.c_str(), b.c_str());
        }
    })};
    fs::create_directories(root);
    std::string error;
    for (int round = 0; round < 1000; ++round) {
        // The results are not checked while the names keep moving, since success and failure are
        // both possible. What counts is the content of the outside folder afterwards.
        engine::Files::RemoveContentsWithin(root, root, error);
        if (round % 50 == 0) engine::Files::RemoveAll(root + "/sub", error);
    }
    // The swapper has to be gone first; otherwise it would go on making entries and the folder
    // could not be found empty.
    swapper.Kill();
    EXPECT_EQ(ReadAll(outside + "/victim.txt"), "keep");
    EXPECT_EQ(ReadAll(outside + "/deep/victim.txt"), "keep");
    // Once nothing moves, the folder empties completely.
    EXPECT_EQ(engine::Files::RemoveContentsWithin(root, root, error), engine::Files::RemoveResult::Removed) << error;
    EXPECT_TRUE(fs::is_empty(root));
    EXPECT_TRUE(fs::exists(outside + "/victim.txt"));
}

TEST_F(FilesTest, RemovingConfinesItselfToTheRoot) {
    const std::string root = Path("save");
    WriteAll(root + "/a/b/c.txt", "x");
    WriteAll(Path("keep.txt"), "x");
    fs::create_symlink(Path("keep.txt"), root + "/a/link");
    std::string error;
    using R = engine::Files::RemoveResult;
    // The path begins with the root's text but leads to its parent, so comparing prefixes would
    // not be enough to refuse it.
    EXPECT_EQ(engine::Files::RemoveContentsWithin(root, root + "/../", error), R::OutsideRoot);
    EXPECT_EQ(engine::Files::RemoveContentsWithin(root, dir.path(), error), R::OutsideRoot);
    EXPECT_EQ(engine::Files::RemoveContentsWithin(root, root + "/a/link", error), R::NotAFolder);
    // Removes what is inside and keeps the folder itself, with or without a slash at the end;
    // RemoveAll further down takes the folder too.
    EXPECT_EQ(engine::Files::RemoveContentsWithin(root, root + "/a/b/", error), R::Removed);
    EXPECT_TRUE(fs::exists(root + "/a/b"));
    EXPECT_TRUE(fs::is_empty(root + "/a/b"));
    EXPECT_TRUE(engine::Files::RemoveAll(root + "/a", error)) << error;
    EXPECT_FALSE(fs::exists(root + "/a"));
    EXPECT_TRUE(engine::Files::RemoveAll(root + "/a", error)) << "nothing to remove is fine";
    // The link inside the removed tree pointed here: the link was deleted and its target was left
    // alone.
    EXPECT_TRUE(fs::exists(Path("keep.txt")));
}

// ---------------------------------------------------------------- the folder lock

TEST_F(FilesTest, OneProcessAtATimeHoldsAFolder) {
    const std::string folder = dir.dataDir();
    fs::create_directories(folder);
    std::string error;
    {
        // Held until the end of this block. A second request is refused even within the same
        // process, and the error names the holder.
        auto first = engine::FolderLock::Acquire(folder, error);
        ASSERT_NE(first, nullptr) << error;
        EXPECT_EQ(engine::FolderLock::Acquire(folder, error), nullptr);
        EXPECT_EQ(error, "in use by process " + std::to_string(::getpid()));
    }
    // Held by another process, then that process is killed: the system lets go.
    int ready[2];
    // The child writes one byte once it has tried for the lock. The parent's read blocks until
    // then, so the check does not depend on how fast the child starts.
    ASSERT_EQ(::pipe(ready), 0);
    Killer holder{Child([&] {
        std::string e;
        auto lock = engine::FolderLock::Acquire(folder, e);
        char c = lock ? 'y' : 'n';
        (void)::write(ready[1], &c, 1);
        ::pause();
    })};
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(engine::FolderLock::Acquire(folder, error), nullptr);
    EXPECT_EQ(error, "in use by process " + std::to_string(holder.pid));
    // Kill also waits for the child to end, so its lock has been released before the next request.
    holder.Kill();
    ::close(ready[0]);
    ::close(ready[1]);
    // No clean-up by the holder was needed: it died by SIGKILL, which a process cannot handle, and
    // the folder can be locked again.
    EXPECT_NE(engine::FolderLock::Acquire(folder, error), nullptr) << error;
    EXPECT_EQ(engine::FolderLock::Acquire(Path("absent"), error), nullptr);
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
