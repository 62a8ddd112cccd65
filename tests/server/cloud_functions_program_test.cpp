// The backend program on database files it must not use: each ends it at start with exit code 2 and the
// reason on standard error, and the file is left as it was; a file of ours from before the application id
// was written is served and gets the id.
#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "server/cloud_store.h"

namespace {

namespace fs = std::filesystem;

// What one run leaves behind. exitCode is -1 unless the process exited by itself, so death by a
// signal reads as -1 too; listened separates a served file from a refused one, and err is the
// program's standard error.
struct Outcome {
    int exitCode = -1;
    bool listened = false;
    std::string err;
};

/// Runs cloud-functions on `db` (as user `uid` when given); stops it with SIGTERM once it listens.
Outcome RunProgram(const std::string& db, std::optional<uid_t> uid = std::nullopt) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // The child drops the read ends; after the exec it writes through the duplicates on
        // standard output and standard error.
        close(out[0]);
        close(err[0]);
        // The group is switched first, because a process that has given up root may no longer
        // change its group. Exit code 99 marks a failed switch, so the read-only case can tell it
        // from the program's own codes.
        if (uid && (setgid(*uid) != 0 || setuid(*uid) != 0)) _exit(99);
        execl(CLOUD_FUNCTIONS_PROGRAM, CLOUD_FUNCTIONS_PROGRAM, "--port", "0", "--db", db.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl failed. _exit ends the copy without running the test process's
        // exit handlers or flushing its buffers a second time.
        _exit(127);
    }
    // The parent's write ends have to go: while one is open, the read of standard error below
    // would not find the end of the stream after the child is gone.
    close(out[1]);
    close(err[1]);
    Outcome o;
    std::string line;
    // Standard output is read byte by byte up to the first newline, with at most 10 s of waiting
    // per byte. The end of the stream also stops the loop, which is how a refused start gets past
    // it.
    pollfd p{out[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    o.listened = line.rfind("listening on", 0) == 0;
    if (o.listened) kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // A program that handles SIGTERM and returns from main still counts as exited, so a served run
    // can report 0 here.
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    char buffer[4096];
    ssize_t n;
    while ((n = read(err[0], buffer, sizeof buffer)) > 0) o.err.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    close(err[0]);
    return o;
}

// The whole file as raw bytes, for comparing before and after a run. A file that cannot be opened
// gives an empty string.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CloudFunctionsProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        dir_ = fs::temp_directory_path() / ("cloud-program-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        // Another user runs the program in the read-only case.
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// A database as this server writes it, with one account, then changed by `edit` through SQLite.
    fs::path Ours(const std::string& name, const std::function<void(SQLite::Database&)>& edit = {}) {
        fs::path path = dir_ / name;
        {
            // The inner scope closes the store before `edit` opens its own connection and before
            // the program is started on the file.
            server::CloudStore store(path.string());
            store.CreateAccount("desktop", "", 100, std::nullopt);
        }
        if (edit) {
            SQLite::Database raw(path.string(), SQLite::OPEN_READWRITE);
            edit(raw);
        }
        return path;
    }
    fs::path dir_;
};

// Each case pairs a file with a part of the message it must cause, so a refusal for the wrong
// reason fails as well.
TEST_F(CloudFunctionsProgramTest, FilesThatAreNotOursToUseEndTheStartWithCode2AndStayAsTheyWere) {
    struct Case {
        const char* what;
        fs::path file;
        const char* reason;
    };
    std::vector<Case> cases;

    fs::path foreign = dir_ / "notes.sqlite";
    {
        // No application id is set here, which SQLite reads back as 0, so the tables are what
        // gives this file away.
        SQLite::Database raw(foreign.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        raw.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes (text) VALUES ('x')");
    }
    cases.push_back({"another program's tables", foreign, "not a cloud-functions database"});

    fs::path damaged = dir_ / "damaged.sqlite";
    {
        SQLite::Database raw(damaged.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SQLite::Transaction tx(raw);
        raw.exec("CREATE TABLE t (x TEXT)");
        // 200 rows of 200 characters are about 40,000 bytes, so the table reaches well beyond the
        // pages overwritten below.
        for (int i = 0; i < 200; ++i) raw.exec("INSERT INTO t VALUES (printf('%0200d', 1))");
        tx.commit();
    }
    {
        // The table's pages, past the schema page, overwritten.
        std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
        // With pages of 4096 bytes this skips the first one, which holds the file header and the
        // schema, and the 8192 bytes of junk cover the next two. The file still looks like SQLite
        // from its start; the damage sits in the table.
        f.seekp(4096);
        std::string junk(8192, '\xa5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    cases.push_back({"a damaged file", damaged, "damaged"});

    fs::path text = dir_ / "text.sqlite";
    std::ofstream(text) << std::string(200, 'x');
    cases.push_back({"no SQLite file", text, "not an SQLite database"});

    // 305419896 is 0x12345678 in hexadecimal, the form the message prints.
    cases.push_back({"another application id",
                     Ours("other-id.sqlite", [](SQLite::Database& d) { d.exec("PRAGMA application_id = 305419896"); }),
                     "another program (application id 0x12345678)"});
    // An id of 0 is the same as none. Together with one table too many that is refused, while the
    // same id with just our tables is served in the test below.
    cases.push_back(
        {"our tables and one more, no id",
         Ours("extra.sqlite", [](SQLite::Database& d) { d.exec("PRAGMA application_id = 0; CREATE TABLE extra (x)"); }),
         "not a cloud-functions database"});
    cases.push_back({"a newer schema",
                     Ours("newer.sqlite", [](SQLite::Database& d) { d.exec("PRAGMA user_version = 99"); }),
                     "schema version 99"});

    fs::path readOnly = Ours("read-only.sqlite");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Root may write to any file, so the program runs as nobody there.
    std::optional<uid_t> readOnlyUser = geteuid() == 0 ? std::optional<uid_t>(65534) : std::nullopt;

    for (const Case& c : cases) {
        // Taken right before the run, after the edits that built the file.
        std::string before = Bytes(c.file);
        Outcome o = RunProgram(c.file.string());
        EXPECT_FALSE(o.listened) << c.what;
        EXPECT_EQ(o.exitCode, 2) << c.what << ": " << o.err;
        EXPECT_NE(o.err.find("refusing to start"), std::string::npos) << c.what << ": " << o.err;
        EXPECT_NE(o.err.find(c.reason), std::string::npos) << c.what << ": " << o.err;
        EXPECT_EQ(Bytes(c.file), before) << c.what << ": the refused file was changed";
    }
    // The byte comparison looks at the main file alone, so a leftover file beside it needs its own
    // check.
    EXPECT_FALSE(fs::exists(foreign.string() + "-wal")) << "the foreign file was switched to WAL";

    // Kept out of the table because this run may need another user. The folder lets that user read
    // and enter but not write.
    Outcome o = RunProgram(readOnly.string(), readOnlyUser);
    ASSERT_NE(o.exitCode, 99) << "cannot run as another user";
    EXPECT_EQ(o.exitCode, 2) << o.err;
    EXPECT_NE(o.err.find("read-only"), std::string::npos) << o.err;
}

TEST_F(CloudFunctionsProgramTest, OurFileFromBeforeTheApplicationIdIsServedAndGetsIt) {
    fs::path old = Ours("old.sqlite", [](SQLite::Database& d) { d.exec("PRAGMA application_id = 0"); });
    // RunProgram sends SIGTERM after the listening line, so exit code 0 also shows that the
    // program ends in good order on that signal.
    Outcome o = RunProgram(old.string());
    EXPECT_TRUE(o.listened) << o.err;
    EXPECT_EQ(o.exitCode, 0) << o.err;
    SQLite::Database raw(old.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(raw.execAndGet("PRAGMA application_id").getInt(), server::kApplicationId);
    // The account written by Ours is still there: getting the id did not cost the file its data.
    EXPECT_EQ(raw.execAndGet("SELECT COUNT(*) FROM accounts").getInt(), 1);

    // A new file is ours from the start.
    fs::path fresh = dir_ / "fresh.sqlite";
    // The path does not exist yet, so the program has to create the database itself.
    EXPECT_TRUE(RunProgram(fresh.string()).listened);
    SQLite::Database made(fresh.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(made.execAndGet("PRAGMA application_id").getInt(), server::kApplicationId);
}

}  // namespace
