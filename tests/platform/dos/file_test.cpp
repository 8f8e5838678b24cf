/*
 * Exercises the DOS-style file calls on real files in temporary folders: reading, seeking, access
 * checks, and above all saving over an old file. A save runs through dos::fopen_replacement,
 * dos::fputs and dos::fclose, and counts as made when the close succeeds. Depending on the old
 * file, a fresh file is renamed over it or the data are written into it, and a failure must leave
 * the old contents. The helpers show which way was taken and whether a fresh file was left behind.
 * Faults set with dos::fail_host_call outlast the test unless they are used up or cleared.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/critical.h"
#include "platform/dos/file.h"
#include "platform/dos/safe_save.h"
#include "platform/dos/testing.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// fgets returns null at the end of the file and on an error alike, so a caller that needs to know
// which must ask ferror. Lines longer than 79 characters come in pieces and are joined again here.
std::string read_all(dos::File* in)
{
    std::string all;
    char line[80];
    while (dos::fgets(line, sizeof line, in))
        all += line;
    return all;
}

std::vector<std::string> folder_entries(const fake::TempDir& dir)
{
    std::vector<std::string> names;
    // The order of a directory_iterator is not specified, so callers sort the names, count them or
    // expect a single one. Names beginning with a point are included, which is how a leftover
    // fresh file is found.
    for (const auto& e : fs::directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    return names;
}

// What makes a file the same file to others.
struct Identity {
    // Renaming a fresh file over the old one changes the inode, while writing in place keeps it.
    // Comparing identities therefore tells the two ways of saving apart.
    ino_t inode;
    nlink_t links;
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool operator==(const Identity&) const = default;
};

Identity identity_of(const std::string& path)
{
    struct stat st {};
    // lstat describes the name itself and not what a link points to, so a test that saves through
    // a symbolic link passes the path of the data file.
    lstat(path.c_str(), &st);
    return {st.st_ino, st.st_nlink, st.st_uid, st.st_gid, st.st_mode};
}

// "" when the text was written and committed.
std::string save_as(const std::string& dos_name, const std::string& text)
{
    // Binary mode, so that the text reaches the file byte for byte. The result of fputs can be
    // passed over below because a write error stays with the file and makes fclose fail.
    dos::File* out = dos::fopen_replacement(dos_name.c_str(), "wb");
    if (!out)
        return "not opened";
    dos::fputs(text.c_str(), out);
    return dos::fclose(out) == 0 ? "" : "not committed";
}

using fake::other_group;
using fake::other_user;

// The critical-error handler of these tests: answers from a list, in order.
struct CriticalLog {
    // Needs one entry for each question a test expects.
    std::vector<int> answers;
    std::size_t asked = 0;
    std::vector<int> errvals;
    std::vector<unsigned> allowed;
} critical_log;

// Records the error and the answers allowed, then passes on the next answer through hardresume.
// One question too many makes at() throw, so it cannot go unnoticed.
void answering_handler(int errval, unsigned error_info, unsigned)
{
    critical_log.errvals.push_back(errval);
    critical_log.allowed.push_back(error_info);
    dos::hardresume(critical_log.answers.at(critical_log.asked++));
}

void answer_critical_errors(std::vector<int> answers)
{
    // Clears the counts and records of an earlier test along with its answers.
    critical_log = {};
    critical_log.answers = std::move(answers);
    dos::harderr(answering_handler);
}

TEST(DosFile, CtrlZEndsATextFileButNotABinaryOne)
{
    fake::TempDir dir;
    dir.write("Z.TXT", std::string("one\r\ntwo\x1A"
                                   "three\r\n"));
    dos::File* text = dos::fopen(dir.dos("Z.TXT").c_str(), "rt");
    // The CR of the pair is dropped and reading stops before the 0x1A. That is an ordinary end of
    // file, so ferror stays 0.
    EXPECT_EQ(read_all(text), "one\ntwo");
    EXPECT_EQ(dos::ferror(text), 0);
    dos::fclose(text);
    dos::File* binary = dos::fopen(dir.dos("Z.TXT").c_str(), "rb");
    EXPECT_EQ(read_all(binary), std::string("one\r\ntwo\x1A"
                                            "three\r\n"));
    dos::fclose(binary);
}

TEST(DosFile, LoneCarriageReturnsStayAndPairsAcrossTheHostBufferJoin)
{
    fake::TempDir dir;
    // The CR LF pair straddles the 4096-byte host read.
    const std::string head(4095, 'x');
    // The 4095 x's put the CR at offset 4095, the last byte of the first read, and the LF at 4096,
    // the first byte of the second. The CR cannot be judged until the next read has come in. The
    // lone CR further on must be kept.
    dir.write("B.TXT", head + "\r\nnext\rline\r\n");
    dos::File* in = dos::fopen(dir.dos("B.TXT").c_str(), "r");
    std::string all = read_all(in);
    dos::fclose(in);
    EXPECT_EQ(all, head + "\nnext\rline\n");
}

TEST(DosFile, BytesInMemoryReadAsTheSameFile)
{
    fake::TempDir dir;
    const std::string head(4095, 'x');
    // The literals are split after \x1A because a hex escape takes in each hex digit that follows,
    // and the "a" of "after" is one.
    const std::vector<std::string> contents = {"", "one\r\ntwo",
                                               head + "\r\nnext\rline\r\n\x1A"
                                                      "after",
                                               std::string(9000, 'y') + "\n"};
    for (const std::string& content : contents)
        for (const char* mode : {"rt", "rb"}) {
            dir.write("F.TXT", content);
            dos::File* file = dos::fopen(dir.dos("F.TXT").c_str(), mode);
            dos::File* memory = dos::fmemopen(content.data(), content.size(), mode);
            // The memory reader is measured against the host file reader, so the two must agree on
            // line ends, Ctrl-Z and contents longer than one host read.
            EXPECT_EQ(read_all(memory), read_all(file)) << content.size() << mode;
            EXPECT_EQ(dos::ferror(memory), 0);
            EXPECT_EQ(dos::fclose(memory), 0);
            dos::fclose(file);
        }
}

TEST(DosFile, LinesAreCutAtTheBufferSizeAndEndAtTheirNewline)
{
    // CR LF, a lone CR and Ctrl-Z on either side of where an 80-byte buffer
    // fills; each piece is as long as fits, or ends at its line's end.
    struct Case {
        std::string text, mode;
        std::vector<std::string> pieces;
    };
    const std::string a78(78, 'a'), a79(79, 'a');
    // An 80-byte buffer holds 79 characters and the closing NUL. With 78 a's the newline still
    // fits as the 79th; with 79 it comes alone in the next piece. In binary mode the CR takes the
    // 79th place and the LF is left for the next call.
    const std::vector<Case> cases = {
        {a78 + "\r\nb\r\n", "rt", {a78 + "\n", "b\n"}},
        {a79 + "\r\nb", "rt", {a79, "\n", "b"}},
        {a78 + "\rc\r\n", "rt", {a78 + "\r", "c\n"}},
        {a78 + "\x1A"
               "after\n",
         "rt",
         {a78}},
        {a78 + "\r\n\x1A"
               "x",
         "rb",
         {a78 + "\r", "\n",
          "\x1A"
          "x"}},
    };
    for (const Case& c : cases) {
        dos::File* in = dos::fmemopen(c.text.data(), c.text.size(), c.mode.c_str());
        std::vector<std::string> pieces;
        char line[80];
        while (dos::fgets(line, sizeof line, in))
            pieces.push_back(line);
        dos::fclose(in);
        // The texts differ from character 78 on, so the message shows just that part.
        EXPECT_EQ(pieces, c.pieces) << c.text.substr(78);
    }
}

TEST(DosFile, FakeFilesAreReadInsteadOfTheHostsAndOthersAreNotFound)
{
    fake::TempDir dir;
    dir.write("HOST.TXT", "host\r\n");
    // The table is keyed by host path, not by DOS name. While it is installed, a read of a file
    // missing from it fails with ENOENT even if the file is on the disk.
    const dos::FakeFiles files = {{dir.path() + "/MEM.TXT", "one\r\ntwo"}};
    dos::fake_files(&files);
    dos::File* in = dos::fopen(dir.dos("MEM.TXT").c_str(), "rt");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(read_all(in), "one\ntwo");
    dos::fclose(in);
    EXPECT_EQ(dos::fopen(dir.dos("HOST.TXT").c_str(), "r"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    // Writing still goes to the host.
    dos::File* out = dos::fopen(dir.dos("NEW.TXT").c_str(), "w");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(dos::fclose(out), 0);
    EXPECT_TRUE(fs::exists(dir.path() + "/NEW.TXT"));
    // Ends the faking, after which the file refused above can be read.
    dos::fake_files(nullptr);
    in = dos::fopen(dir.dos("HOST.TXT").c_str(), "r");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(read_all(in), "host\n");
    dos::fclose(in);
}

TEST(DosFile, TellAndLengthCountDiskBytesAndSeekGoesBackThere)
{
    fake::TempDir dir;
    // The second line starts past the 4096-byte host read, after CR LF pairs.
    const std::string first(4100, 'a');
    const std::string content = first + "\r\nsecond\r\nthird\r\n";
    dir.write("T.TXT", content);
    for (const bool in_memory : {false, true}) {
        dos::File* in = in_memory ? dos::fmemopen(content.data(), content.size(), "rt")
                                  : dos::fopen(dir.dos("T.TXT").c_str(), "rt");
        EXPECT_EQ(dos::ftell(in), 0);
        EXPECT_EQ(dos::filelength(in), long(content.size())) << in_memory;  // CR LF counted 2
        char line[8192];
        ASSERT_TRUE(dos::fgets(line, sizeof line, in));
        const long second = dos::ftell(in);
        // 4100 letters and a CR LF make 4102. The text line is one character shorter, so the
        // position cannot be had by adding up what fgets returned. The next line adds 6 and 2 for
        // 4110.
        EXPECT_EQ(second, 4102) << in_memory;
        ASSERT_TRUE(dos::fgets(line, sizeof line, in));
        EXPECT_EQ(dos::ftell(in), 4110) << in_memory;
        EXPECT_EQ(read_all(in), "third\n") << in_memory;
        EXPECT_EQ(dos::fseek(in, second), 0);  // from the end of the file, too
        EXPECT_EQ(read_all(in), "second\nthird\n") << in_memory;
        EXPECT_EQ(dos::fseek(in, -1), -1);
        if (in_memory) {
            EXPECT_EQ(dos::fseek(in, long(content.size()) + 1), -1);
        }
        dos::fclose(in);
    }
}

TEST(DosFile, FoldersAndReadOnlyFilesAreNotOpenedForWriting)
{
    fake::TempDir dir;
    fs::create_directory(dir.path() + "/SUB");
    dir.write("RO.TXT", "keep");
    // The missing write bits must be enough for a refusal. The host would let root write all the
    // same, and a rename asks for rights on the folder, not on the file.
    fs::permissions(dir.path() + "/RO.TXT", fs::perms::owner_read | fs::perms::group_read);

    EXPECT_EQ(dos::fopen(dir.dos("SUB").c_str(), "r"), nullptr);
    EXPECT_EQ(dos::fopen(dir.dos("SUB").c_str(), "w"), nullptr);
    EXPECT_EQ(dos::fopen(dir.dos("RO.TXT").c_str(), "w"), nullptr);
    EXPECT_EQ(dos::fopen(dir.dos("SUB").c_str(), "a"), nullptr);
    EXPECT_EQ(dos::fopen(dir.dos("RO.TXT").c_str(), "a"), nullptr);
    EXPECT_EQ(dos::fopen_replacement(dir.dos("SUB").c_str(), "w"), nullptr);
    EXPECT_EQ(dos::fopen_replacement(dir.dos("RO.TXT").c_str(), "w"), nullptr);
    EXPECT_EQ(dir.read("RO.TXT"), "keep");
    // Just SUB and RO.TXT: the refused saves left no fresh file.
    EXPECT_EQ(folder_entries(dir).size(), 2u);
}

TEST(DosFile, PipesAndDevicesAreRefusedWithoutWaiting)
{
    fake::TempDir dir;
    ASSERT_EQ(mkfifo((dir.path() + "/PIPE").c_str(), 0600), 0);
    alarm(10);  // a blocking open would wait for a writer for ever
    for (const char* mode : {"r", "w", "a"}) {
        EXPECT_EQ(dos::fopen(dir.dos("PIPE").c_str(), mode), nullptr) << mode;
        EXPECT_EQ(errno, EACCES) << mode;
        EXPECT_EQ(dos::fopen("C:\\dev\\zero", mode), nullptr) << mode;
    }
    // Otherwise the signal would end the whole test process during some later test.
    alarm(0);
    EXPECT_TRUE(fs::is_fifo(dir.path() + "/PIPE"));
}

TEST(DosFile, ExclusiveCreationRefusesAnExistingFile)
{
    fake::TempDir dir;
    dir.write("OLD.TXT", "keep");
    EXPECT_EQ(dos::fopen(dir.dos("OLD.TXT").c_str(), "wx"), nullptr);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(dir.read("OLD.TXT"), "keep");
    dos::File* fresh = dos::fopen(dir.dos("NEW.TXT").c_str(), "wx");
    ASSERT_NE(fresh, nullptr);
    dos::fputs("made\n", fresh);
    EXPECT_EQ(dos::fclose(fresh), 0);
    EXPECT_EQ(dir.read("NEW.TXT"), "made\r\n");
}

TEST(DosFile, AppendingWritesAfterWhatTheFileHoldsAndMakesAMissingOne)
{
    fake::TempDir dir;
    dir.write("LOG.TXT", "one\r\n");
    // The file is opened anew for each line, so the second round also shows that opening for
    // appending cuts nothing off.
    for (const char* line : {"two\n", "three\n"}) {
        dos::File* log = dos::fopen(dir.dos("LOG.TXT").c_str(), "a");
        ASSERT_NE(log, nullptr);
        dos::fputs(line, log);
        EXPECT_EQ(dos::fclose(log), 0);
    }
    EXPECT_EQ(dir.read("LOG.TXT"), "one\r\ntwo\r\nthree\r\n");

    // With "b" the newline stays one byte, unlike in the log above, where it became CR LF.
    dos::File* fresh = dos::fopen(dir.dos("NEW.TXT").c_str(), "ab");
    ASSERT_NE(fresh, nullptr);
    dos::fputs("made\n", fresh);
    EXPECT_EQ(dos::fclose(fresh), 0);
    EXPECT_EQ(dir.read("NEW.TXT"), "made\n");
}

TEST(DosFile, AccessAndAttributes)
{
    fake::TempDir dir;
    fs::create_directory(dir.path() + "/Sub");
    dir.write("plain.txt", "");
    dir.write(".hidden", "");
    dir.write("ro.txt", "");
    fs::permissions(dir.path() + "/ro.txt", fs::perms::owner_read);

    struct Case {
        std::string name;
        // These are the results of access for mode 0 and mode 2: 0 for yes, -1 for no. The first
        // is also what get_file_attributes must return.
        int exists, writable;
        unsigned attributes;
    };
    // The names differ in case from those on the host and must still be found. Read-only and
    // hidden come on top of the archive bit, while a folder has the directory bit alone.
    const Case cases[] = {
        {"PLAIN.TXT", 0, 0, dos::attribute_archive},
        {"sub", 0, 0, dos::attribute_directory},
        {"SUB\\", 0, 0, dos::attribute_directory},
        {".HIDDEN", 0, 0, dos::attribute_archive | dos::attribute_hidden},
        {"RO.TXT", 0, -1, dos::attribute_archive | dos::attribute_read_only},
        {"NONE.TXT", -1, -1, 0},
    };
    for (const Case& c : cases) {
        const std::string name = dir.dos(c.name);
        EXPECT_EQ(dos::access(name.c_str(), 0), c.exists) << c.name;
        EXPECT_EQ(dos::access(name.c_str(), 2), c.writable) << c.name;
        unsigned attributes = 0;
        EXPECT_EQ(dos::get_file_attributes(name.c_str(), &attributes), c.exists) << c.name;
        EXPECT_EQ(attributes, c.attributes) << c.name;
    }
}

TEST(DosFileReplacement, TheOldFileStaysUntilTheNewOneIsClosed)
{
    fake::TempDir dir;
    dir.write("Table.txt", "old\r\n");
    // Mode 0640, which the fresh file must take over from the old one, since the rename would
    // otherwise bring in its own.
    fs::permissions(dir.path() + "/Table.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    dos::File* out = dos::fopen_replacement(dir.dos("TABLE.TXT").c_str(), "wt");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(dos::fputs("new\n", out), 0);
    // Nothing may show under the old name before the close, even though fputs has already accepted
    // the text.
    EXPECT_EQ(dir.read("Table.txt"), "old\r\n");
    EXPECT_EQ(dos::fclose(out), 0);
    EXPECT_EQ(dir.read("Table.txt"), "new\r\n");
    EXPECT_EQ(fs::status(dir.path() + "/Table.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The save was asked for as TABLE.TXT, but the host's spelling stays, and the fresh file is
    // gone.
    EXPECT_EQ(folder_entries(dir), std::vector<std::string>{"Table.txt"});
}

TEST(DosFileReplacement, ANewFileIsCreatedAndALinkIsKept)
{
    fake::TempDir dir;
    fs::create_directory(dir.path() + "/real");
    dir.write("real/T.TXT", "old");
    fs::create_symlink(dir.path() + "/real/T.TXT", dir.path() + "/LINK.TXT");

    dos::File* out = dos::fopen_replacement(dir.dos("LINK.TXT").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    dos::fputs("via link", out);
    EXPECT_EQ(dos::fclose(out), 0);
    // A rename onto the link's own name would have turned it into a plain file and left real/T.TXT
    // with the old text.
    EXPECT_TRUE(fs::is_symlink(dir.path() + "/LINK.TXT"));
    EXPECT_EQ(dir.read("real/T.TXT"), "via link");

    out = dos::fopen_replacement(dir.dos("NEW.TXT").c_str(), "w");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(dos::fclose(out), 0);
    EXPECT_TRUE(fs::exists(dir.path() + "/NEW.TXT"));
}

TEST(DosFileReplacement, AHardLinkStaysOneFileAndAFailedWriteLeavesItAsItWas)
{
    fake::TempDir dir;
    dir.write("T.TXT", "old");
    ASSERT_EQ(link((dir.path() + "/T.TXT").c_str(), (dir.path() + "/OTHER.TXT").c_str()), 0);
    const Identity before = identity_of(dir.path() + "/T.TXT");

    EXPECT_EQ(save_as(dir.dos("T.TXT"), "new"), "");
    EXPECT_EQ(dir.read("OTHER.TXT"), "new");
    // The same inode and still two links. A renamed fresh file would have left OTHER.TXT behind
    // with the old contents.
    EXPECT_EQ(identity_of(dir.path() + "/T.TXT"), before);

    for (const dos::HostCall call : {dos::HostCall::write, dos::HostCall::sync}) {
        // The second argument counts calls: 1 fails the next one, 2 the one after that, and 0
        // takes the fault away. As this file is written in place, a failure means that its old
        // contents have to be put back.
        dos::fail_host_call(call, 1, ENOSPC);
        EXPECT_EQ(save_as(dir.dos("T.TXT"), std::string(10000, 'x')), "not committed") << int(call);
        EXPECT_EQ(dir.read("OTHER.TXT"), "new") << int(call);
        EXPECT_EQ(identity_of(dir.path() + "/T.TXT"), before) << int(call);
        dos::fail_host_call(call, 0, 0);
    }
    EXPECT_EQ(folder_entries(dir).size(), 2u);
}

TEST(DosFileReplacement, AFileOfAnotherOwnerOrGroupKeepsThem)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    fake::TempDir dir;
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
    };
    for (const Case& c : {Case{"THEIRS.TXT", other_user, other_group}, Case{"GROUP.TXT", 0, other_group}}) {
        dir.write(c.name, "old");
        const std::string path = dir.path() + "/" + c.name;
        ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
        // Writable by the group, a bit that a usual umask takes from a new file, so the mode must
        // have been carried over on purpose.
        chmod(path.c_str(), 0664);
        EXPECT_EQ(save_as(dir.dos(c.name), "new"), "") << c.name;
        EXPECT_EQ(dir.read(c.name), "new") << c.name;
        const Identity after = identity_of(path);
        EXPECT_EQ(after.owner, c.owner) << c.name;
        EXPECT_EQ(after.group, c.group) << c.name;
        EXPECT_EQ(after.mode & 07777, 0664u) << c.name;
    }
    EXPECT_EQ(folder_entries(dir).size(), 2u);
}

TEST(DosFileReplacement, AWritableFileInAFolderWeMayNotWriteIsSaved)
{
    fake::TempDir dir;
    fs::create_directory(dir.path() + "/locked");
    dir.write("locked/T.TXT", "old");
    const std::string folder = dir.path() + "/locked";
    const bool root = geteuid() == 0;
    if (root) {
        // Saved by another user, whose file it is, in root's folder.
        chmod(dir.path().c_str(), 0755);
        ASSERT_EQ(chown((folder + "/T.TXT").c_str(), other_user, other_group), 0);
        // Changes the effective user alone. The real user stays root, so seteuid(0) can go back
        // after the save.
        ASSERT_EQ(seteuid(other_user), 0);
    } else {
        chmod(folder.c_str(), 0555);
    }
    const Identity before = identity_of(folder + "/T.TXT");
    const std::string result = save_as(dir.dos("locked/T.TXT"), "new");
    if (root)
        ASSERT_EQ(seteuid(0), 0);
    else
        chmod(folder.c_str(), 0755);
    EXPECT_EQ(result, "");
    EXPECT_EQ(dir.read("locked/T.TXT"), "new");
    // No fresh file can be made in the folder, so the data must have gone into the old file with
    // its inode kept.
    EXPECT_EQ(identity_of(folder + "/T.TXT"), before);
}

// The superuser may make and rename files in any folder, so these run as
// an ordinary user.
TEST(DosFileReplacement, TheFolderDecidesBetweenReplacingAndWritingInPlace)
{
    struct Case {
        mode_t folder;
        // The text expected from save_as, and below it whether the inode stays, that is, whether
        // the file is written in place.
        const char* result;
        bool same_file;
    };
    const Case cases[] = {
        {0700, "", false},
        {0300, "", false},           // not listed, but files may be made and renamed there
        {0500, "", true},            // not writable: in place
        {0600, "not opened", true},  // not searchable: nothing in it can be reached
    };
    fake::TempDir dir;
    fake::give_to_other_user(dir.path());
    fake::as_ordinary_user([&] {
        for (const Case& c : cases) {
            char name_text[8];
            std::snprintf(name_text, sizeof name_text, "f%o", unsigned(c.folder));
            const std::string name = name_text;
            const std::string folder = dir.path() + "/" + name;
            fs::create_directory(folder);
            dir.write(name + "/T.TXT", "old");
            const Identity before = identity_of(folder + "/T.TXT");
            // The folder is closed only after the file and its identity are in place, and opened
            // again before the checks, since a folder of mode 0300 cannot be listed and one of
            // 0600 cannot be searched.
            chmod(folder.c_str(), c.folder);
            const std::string result = save_as(dir.dos(name + "/T.TXT"), "new");
            chmod(folder.c_str(), 0700);
            EXPECT_EQ(result, c.result) << name;
            // A result that is not empty names a failure, and then the old contents must still be
            // there.
            EXPECT_EQ(dir.read(name + "/T.TXT"), *c.result ? "old" : "new") << name;
            EXPECT_EQ(identity_of(folder + "/T.TXT").inode == before.inode, c.same_file) << name;
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << name;
        }
    });
}

TEST(DosFileReplacement, SetuidSetgidAndStickyBitsSurviveASave)
{
    fake::TempDir dir;
    fake::give_to_other_user(dir.path());
    fake::as_ordinary_user([&] {
        // Hosts commonly clear the setuid and setgid bits when an ordinary user writes to a file,
        // so a save in place has to set them again. A replacement has to give them to the fresh
        // file.
        for (const mode_t mode : {04755, 02755, 02745, 01644, 07775}) {
            for (const bool linked : {false, true}) {  // replaced, or written in place
                char name_text[16];
                std::snprintf(name_text, sizeof name_text, "%c%o.TXT", linked ? 'L' : 'R', unsigned(mode));
                const std::string name = name_text;
                const std::string path = dir.path() + "/" + name;
                dir.write(name, "old contents");
                ASSERT_EQ(chmod(path.c_str(), mode), 0) << name;
                // Makes sure that the host took the bits, since chmod may drop setgid without
                // reporting an error.
                ASSERT_EQ(identity_of(path).mode & 07777, mode) << name;
                if (linked) {
                    ASSERT_EQ(link(path.c_str(), (path + ".2").c_str()), 0) << name;
                }
                EXPECT_EQ(save_as(dir.dos(name), "new"), "") << name;
                EXPECT_EQ(dir.read(name), "new") << name;
                EXPECT_EQ(identity_of(path).mode & 07777, mode) << name;
                // A save that fails half-way puts back the bits with the contents.
                dos::fail_host_call(dos::HostCall::write, 2, ENOSPC);
                // The 10000 bytes take more than one host write, so the fault on the second call
                // strikes after some data have gone out.
                EXPECT_EQ(save_as(dir.dos(name), std::string(10000, 'x')), "not committed") << name;
                dos::fail_host_call(dos::HostCall::write, 0, 0);
                EXPECT_EQ(dir.read(name), "new") << name;
                EXPECT_EQ(identity_of(path).mode & 07777, mode) << name;
            }
        }
    });
}

// Each way a save goes in place, with a table shorter than the old one: the
// old file's tail must not outlive it.
TEST(DosFileReplacement, AShorterSaveInPlaceEndsWhereTheNewDataEnd)
{
    const bool root = geteuid() == 0;
    struct Case {
        const char* name;
        const char* saved;  // the name the save is given
        const char* file;   // the file that holds the data
        bool as_other_user;
    };
    // When the tests run as root, the read-only folder row is saved by the file's owner instead,
    // because root could make files in the folder in spite of its mode.
    const Case cases[] = {
        {"symlink", "LINK.TXT", "real/T.TXT", false},
        {"hard link", "T.TXT", "OTHER.TXT", false},
        {"another owner's file", "THEIRS.TXT", "THEIRS.TXT", false},
        {"read-only folder", "locked/T.TXT", "locked/T.TXT", root},
    };
    const std::string old_table(9000, 'o');  // more than one write buffer
    for (const Case& c : cases) {
        fake::TempDir dir;
        const std::string file = dir.path() + "/" + c.file;
        fs::create_directory(dir.path() + "/real");
        fs::create_directory(dir.path() + "/locked");
        dir.write(c.file, old_table);
        const std::string name = c.name;
        if (name == "symlink") {
            fs::create_symlink(file, dir.path() + "/LINK.TXT");
        } else if (name == "hard link") {
            ASSERT_EQ(link(file.c_str(), (dir.path() + "/T.TXT").c_str()), 0);
        } else if (name == "another owner's file") {
            if (!root)
                continue;  // only root can give a file away
            ASSERT_EQ(chown(file.c_str(), other_user, other_group), 0);
        } else if (root) {
            // Root may write in any folder: the save is made by the file's
            // owner, in root's folder.
            chmod(dir.path().c_str(), 0755);
            ASSERT_EQ(chown(file.c_str(), other_user, other_group), 0);
        } else {
            chmod((dir.path() + "/locked").c_str(), 0555);
        }
        const Identity before = identity_of(file);
        if (c.as_other_user) {
            ASSERT_EQ(seteuid(other_user), 0);
        }
        const std::string result = save_as(dir.dos(c.saved), "new\r\n");
        if (c.as_other_user) {
            ASSERT_EQ(seteuid(0), 0);
        }
        // Opens the folder again in case it was closed above; for the other rows this changes
        // nothing.
        chmod((dir.path() + "/locked").c_str(), 0755);
        EXPECT_EQ(result, "") << c.name;
        // Without this check the test could pass by replacing the file, where no old tail can
        // remain.
        EXPECT_EQ(identity_of(file), before) << c.name << ": not written in place";
        // The new text has 5 bytes. If the file were not cut, 8995 bytes of the old 9000 would
        // follow them.
        EXPECT_EQ(dir.read(c.file), "new\r\n") << c.name;
    }
}

TEST(DosFileReplacement, ALinkToNothingStaysALinkAndItsFileIsMade)
{
    fake::TempDir dir;
    fs::create_directory(dir.path() + "/real");
    fs::create_symlink(dir.path() + "/real/T.TXT", dir.path() + "/LINK.TXT");
    // The file must be made where the link points, in real, although neither it nor an old version
    // exists there yet.
    EXPECT_EQ(save_as(dir.dos("LINK.TXT"), "new"), "");
    EXPECT_TRUE(fs::is_symlink(dir.path() + "/LINK.TXT"));
    EXPECT_EQ(dir.read("real/T.TXT"), "new");
}

TEST(DosFileReplacement, TheFreshFileSaysWhatItIs)
{
    fake::TempDir dir;
    dir.write("T.TXT", "old");
    dos::File* out = dos::fopen_replacement(dir.dos("T.TXT").c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::vector<std::string> names = folder_entries(dir);
    // The point sorts before "T", which puts the fresh file first.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].substr(0, 21), ".T.TXT.chanprog-save.");
    // The prefix has 21 characters, which leaves 6 to make the name unlike that of another save.
    EXPECT_EQ(names[0].size(), 27u);
    dos::fclose(out);
}

TEST(DosFileReplacement, AbandonedAtASignalLeavesTheOldFile)
{
    fake::TempDir dir;
    dir.write("T.TXT", "old");
    dir.write("H.TXT", "old");
    // The second link sends the save of H.TXT in place, while T.TXT is replaced by a fresh file,
    // so the loop covers both ways.
    ASSERT_EQ(link((dir.path() + "/H.TXT").c_str(), (dir.path() + "/H2.TXT").c_str()), 0);
    for (const char* name : {"T.TXT", "H.TXT"}) {
        // The signal ends a process of its own, half-way through the save.
        const pid_t child = fork();
        if (child == 0) {
            dos::File* out = dos::fopen_replacement(dir.dos(name).c_str(), "w");
            if (out)
                dos::fputs(std::string(10000, 'x').c_str(), out);  // partly written out
            // For T.TXT this has to remove the fresh file, and for H.TXT to put back the contents
            // already overwritten. The count of three entries and the text "old" are checked by
            // the parent.
            dos::abandon_unfinished_output();
            // Ends the child at once, without exit handlers or a second flush of output buffers
            // copied from the parent. Status 1 tells the parent that the save did not even open.
            std::_Exit(out ? 0 : 1);
        }
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(status, 0) << name;
        EXPECT_EQ(dir.read(name), "old") << name;
        EXPECT_EQ(folder_entries(dir).size(), 3u) << name;
    }
}

TEST(DosFileReplacement, APipeIsNeverReplacedByAFile)
{
    fake::TempDir dir;
    ASSERT_EQ(mkfifo((dir.path() + "/PIPE").c_str(), 0600), 0);
    // The host would let a rename replace a pipe, so the kind of the old file has to be looked at
    // before the save begins.
    EXPECT_EQ(dos::fopen_replacement(dir.dos("PIPE").c_str(), "w"), nullptr);
    EXPECT_TRUE(fs::is_fifo(dir.path() + "/PIPE"));
    EXPECT_EQ(folder_entries(dir).size(), 1u);
}

TEST(DosFileReplacement, AFailedWriteOrCommitKeepsTheOldFile)
{
    struct Case {
        dos::HostCall call;
        int host_errno;
    };
    // These are the three steps of a save by replacement, in their order. Whichever fails, fclose
    // must report it, the old text must stay and the fresh file must go.
    for (const Case& c :
         {Case{dos::HostCall::write, ENOSPC}, Case{dos::HostCall::sync, EDQUOT}, Case{dos::HostCall::rename, EACCES}}) {
        fake::TempDir dir;
        dir.write("T.TXT", "old");
        dos::File* out = dos::fopen_replacement(dir.dos("T.TXT").c_str(), "w");
        ASSERT_NE(out, nullptr);
        // Set after the open, so that the fault falls on the writing and the commit.
        dos::fail_host_call(c.call, 1, c.host_errno);
        dos::fputs(std::string(10000, 'x').c_str(), out);
        EXPECT_EQ(dos::fclose(out), EOF) << int(c.call);
        EXPECT_EQ(dir.read("T.TXT"), "old") << int(c.call);
        EXPECT_EQ(folder_entries(dir), std::vector<std::string>{"T.TXT"}) << int(c.call);
        dos::fail_host_call(c.call, 0, 0);
    }
}

TEST(DosFileReplacement, AnOnlyNewFileIsNeverPutOverOneThatAppeared)
{
    struct Route {
        const char* what;
        int rename_errno, link_errno;  // 0: the host call as it is
    };
    // Each fault pushes the commit on to its next way: a failed rename leads to the link, and a
    // failed link to the exclusive create.
    const Route routes[] = {
        {"a rename that does not replace", 0, 0},
        {"a link, where there is no such rename", EINVAL, 0},
        {"an exclusive create, where there is no link either", EINVAL, EPERM},
    };
    for (const Route& r : routes)
        for (const bool appeared : {false, true}) {
            SCOPED_TRACE(std::string(r.what) + (appeared ? ", the name taken meanwhile" : ", the name free"));
            fake::TempDir dir;
            dos::File* out = dos::fopen_replacement(dir.dos("NEW.BIN").c_str(), "wbx");
            ASSERT_NE(out, nullptr);
            dos::fputs("new", out);
            // Takes the name between the open, which found it free, and the close, where a plain
            // rename would overwrite it without a word.
            if (appeared)
                dir.write("NEW.BIN", "theirs");
            if (r.rename_errno)
                dos::fail_host_call(dos::HostCall::rename, 1, r.rename_errno);
            if (r.link_errno)
                dos::fail_host_call(dos::HostCall::link, 1, r.link_errno);
            // Cleared so that the EEXIST checked below can only come from this close.
            errno = 0;
            EXPECT_EQ(dos::fclose(out), appeared ? EOF : 0);
            if (appeared) {
                EXPECT_EQ(errno, EEXIST);
            }
            dos::fail_host_call(dos::HostCall::rename, 0, 0);
            dos::fail_host_call(dos::HostCall::link, 0, 0);
            EXPECT_EQ(dir.read("NEW.BIN"), appeared ? "theirs" : "new");
            EXPECT_EQ(folder_entries(dir), std::vector<std::string>{"NEW.BIN"});
        }
}

TEST(DosFileReplacement, AnOnlyNewFileDoesNotOpenWhereAnyNameIs)
{
    fake::TempDir dir;
    dir.write("RO.BIN", "old");
    ASSERT_EQ(chmod((dir.path() + "/RO.BIN").c_str(), 0444), 0);
    // The link points to nothing, so a check that follows links would call the name free. For "x"
    // the name itself counts.
    ASSERT_EQ(symlink((dir.path() + "/NOWHERE").c_str(), (dir.path() + "/LINK.BIN").c_str()), 0);
    for (const char* name : {"RO.BIN", "LINK.BIN"}) {
        errno = 0;
        EXPECT_EQ(dos::fopen_replacement(dir.dos(name).c_str(), "wbx"), nullptr) << name;
        // RO.BIN is read-only too, but EEXIST must be the answer, not the EACCES of a refused
        // write.
        EXPECT_EQ(errno, EEXIST) << name;
    }
    EXPECT_EQ(dir.read("RO.BIN"), "old");
    EXPECT_EQ(folder_entries(dir).size(), 2u);
}

TEST(DosFileReplacement, AWriteErrorIsReportedAtOnceAndStays)
{
    fake::TempDir dir;
    dos::File* out = dos::fopen_replacement(dir.dos("T.TXT").c_str(), "w");
    dos::fail_host_call(dos::HostCall::write, 1, ENOSPC);
    // More than the write buffer holds, so fputs itself has to call the host and meets the error
    // at once.
    const std::string block(5000, 'x');
    EXPECT_EQ(dos::fputs(block.c_str(), out), EOF);
    EXPECT_NE(dos::ferror(out), 0);
    // The fault was set for one call and is used up. This fails because the error stays with the
    // file.
    EXPECT_EQ(dos::fputs("more", out), EOF);
    EXPECT_EQ(dos::fclose(out), EOF);
    EXPECT_FALSE(fs::exists(dir.path() + "/T.TXT"));
}

TEST(DosFileReplacement, AFileSizeLimitOfTheHostFailsTheSave)
{
    fake::TempDir dir;
    dir.write("T.TXT", "old");
    // By default the signal for going over the size limit ends the process. Ignored, it lets the
    // write return an error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, to 1000 bytes against the 3000 written. With the hard limit
    // left open it can be raised again.
    rlimit limit{1000, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    dos::File* out = dos::fopen_replacement(dir.dos("T.TXT").c_str(), "w");
    ASSERT_NE(out, nullptr);
    dos::fputs(std::string(3000, 'x').c_str(), out);
    EXPECT_EQ(dos::fclose(out), EOF);
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(dir.read("T.TXT"), "old");
    EXPECT_EQ(folder_entries(dir).size(), 1u);
}

TEST(DosFileCritical, WriteProtectIsAskedAndRetriedOrFailed)
{
    fake::TempDir dir;
    // Used in order: the first open that fails is retried, the later one is given up.
    answer_critical_errors({dos::answer_retry, dos::answer_fail});
    dos::fail_host_call(dos::HostCall::open, 1, EROFS);
    dos::File* out = dos::fopen(dir.dos("A.TXT").c_str(), "w");
    ASSERT_NE(out, nullptr);  // the retry found the disk writable
    dos::fclose(out);

    // Fails the second open from here on. The save that follows uses up the first, and the save
    // after it meets EROFS and takes the answer to fail.
    dos::fail_host_call(dos::HostCall::open, 2, EROFS);
    dos::File* again = dos::fopen_replacement(dir.dos("A.TXT").c_str(), "w");
    ASSERT_NE(again, nullptr);  // the fault waits for the next open
    dos::fclose(again);
    EXPECT_EQ(dos::fopen_replacement(dir.dos("A.TXT").c_str(), "w"), nullptr);

    EXPECT_EQ(critical_log.errvals, (std::vector<int>{0, 0}));
    const unsigned allowed = dos::allow_retry | dos::allow_fail;
    // The handler is offered retry and fail, and no other answer, at both questions.
    EXPECT_EQ(critical_log.allowed, (std::vector<unsigned>{allowed, allowed}));
    EXPECT_EQ(folder_entries(dir), std::vector<std::string>{"A.TXT"});
}

TEST(DosFileCritical, FailAnsweredMakesTheCallFail)
{
    struct Case {
        dos::HostCall call;
        int host_errno, errval;
    };
    // Ties host errors to the codes the handler sees: EROFS gives 0, EIO 12 and ENXIO 2.
    for (const Case& c : {Case{dos::HostCall::open, EROFS, 0}, Case{dos::HostCall::write, EIO, 12},
                          Case{dos::HostCall::sync, ENXIO, 2}}) {
        fake::TempDir dir;
        dir.write("T.TXT", "old");
        answer_critical_errors({dos::answer_fail});
        dos::fail_host_call(c.call, 1, c.host_errno);
        dos::File* out = dos::fopen_replacement(dir.dos("T.TXT").c_str(), "w");
        // In the EROFS row the open itself fails and there is nothing to close. In the other two
        // the failure shows at fclose.
        if (out) {
            dos::fputs("new", out);
            EXPECT_EQ(dos::fclose(out), EOF);
        }
        EXPECT_EQ(critical_log.errvals, std::vector<int>{c.errval}) << c.host_errno;
        EXPECT_EQ(dir.read("T.TXT"), "old");
        EXPECT_EQ(folder_entries(dir).size(), 1u);
    }
}

TEST(DosFileCritical, AReadErrorEndsReadingAndIsKept)
{
    fake::TempDir dir;
    dir.write("R.TXT", "line\n");
    answer_critical_errors({dos::answer_fail});
    dos::File* in = dos::fopen(dir.dos("R.TXT").c_str(), "r");
    // Set after the open, so that the first read of data meets it.
    dos::fail_host_call(dos::HostCall::read, 1, EIO);
    char line[80];
    EXPECT_EQ(dos::fgets(line, sizeof line, in), nullptr);
    EXPECT_NE(dos::ferror(in), 0);
    // The fault is used up by now, so a null here shows that the error is kept. The single 12 in
    // the log shows that the handler was not asked again.
    EXPECT_EQ(dos::fgets(line, sizeof line, in), nullptr);
    dos::fclose(in);
    EXPECT_EQ(critical_log.errvals, std::vector<int>{12});
}

TEST(DosFileCritical, OrdinaryErrorsAskNothing)
{
    fake::TempDir dir;
    // With no answers to give, a question would make the handler throw.
    answer_critical_errors({});
    dos::fail_host_call(dos::HostCall::open, 1, EACCES);
    EXPECT_EQ(dos::fopen(dir.dos("A.TXT").c_str(), "w"), nullptr);
    EXPECT_EQ(dos::fopen(dir.dos("NONE.TXT").c_str(), "r"), nullptr);
    EXPECT_EQ(critical_log.asked, 0u);
}

}  // namespace
