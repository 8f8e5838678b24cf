/*
 * Lays out a program prefix in a temporary folder, points HOME and XDG_CONFIG_HOME at chosen
 * places, and checks which folders the program takes for its programs, shared files and per-user
 * settings. The tests call dos::own_folders after the prefix and the environment are arranged,
 * then pass its result to dos::settings_file or dos::own_folders_fault. The environment belongs to
 * the whole process, so SetUp puts both variables back before each test. The last test asks about
 * the running test program instead.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos/own_files.h"
#include "platform/dos/path.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A prefix with the programs in bin/, installed when share/chanprog/ is there.
class OwnFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The home folder is named in HOME but not created, so its later existence would show that
        // something was made for the user.
        fs::create_directory(root / "bin");
        ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("HOME", (root / "home").c_str(), 1);
    }
    // The slash at the end matters: the folders in OwnFolders are compared as plain strings and
    // carry one.
    std::string folder(const std::string& d) const { return (root / d).string() + "/"; }
    void install_shared() const { fs::create_directories(root / "share/chanprog"); }

    fake::TempDir temp;
    // Must stay below temp, since members are initialised in order and canonical needs the folder
    // to exist. Resolving links here keeps the string comparisons valid when the temporary folder
    // is reached through a link.
    fs::path root = fs::canonical(temp.path());
};

TEST_F(OwnFiles, BuildFolderKeepsEverythingTogether)
{
    const dos::OwnFolders f = dos::own_folders(folder("bin"));
    EXPECT_EQ(f.programs, folder("bin"));
    EXPECT_EQ(f.shared, folder("bin"));
    // An empty user folder means there is no separate place for settings, which is why reading and
    // writing below both give back the program's own file.
    EXPECT_EQ(f.user, "");
    const std::string own = dos::dos_name(folder("bin") + "ARV.CFG");
    EXPECT_EQ(dos::settings_file(own, dos::Access::read, f), own);
    EXPECT_EQ(dos::settings_file(own, dos::Access::write, f), own);
    EXPECT_FALSE(fs::exists(root / "home")) << "nothing is made for the user";
}

TEST_F(OwnFiles, InstalledSharesHelpAndKeepsSettingsPerUser)
{
    install_shared();
    struct Case {
        const char* config_home;  // null: unset
        std::string user;
    };
    const Case cases[] = {
        {nullptr, folder("home/.config/chanprog")},
        {"", folder("home/.config/chanprog")},
        {"relative/config", folder("home/.config/chanprog")},  // not absolute: ignored
        {"/elsewhere/config", "/elsewhere/config/chanprog/"},
    };
    // Rows share one fixture, so each sets or unsets XDG_CONFIG_HOME itself and takes nothing from
    // the row before. HOME stays as SetUp left it, which gives the .config fallback of the first
    // three rows.
    for (const Case& c : cases) {
        if (c.config_home)
            ::setenv("XDG_CONFIG_HOME", c.config_home, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        const dos::OwnFolders f = dos::own_folders(folder("bin"));
        EXPECT_EQ(f.programs, folder("bin")) << c.user;
        EXPECT_EQ(f.shared, folder("share/chanprog")) << c.user;
        EXPECT_EQ(f.user, c.user);
    }
}

TEST_F(OwnFiles, InstalledWithoutAHomeKeepsSettingsShared)
{
    install_shared();
    ::unsetenv("HOME");
    const dos::OwnFolders f = dos::own_folders(folder("bin"));
    // With neither variable set there is no per-user folder, and even a write goes to the file in
    // the shared folder.
    EXPECT_EQ(f.user, "");
    const std::string own = dos::dos_name(f.shared + "ARV.CFG");
    EXPECT_EQ(dos::settings_file(own, dos::Access::write, f), own);
}

// Only an installed program without a settings folder of its own needs HOME.
TEST_F(OwnFiles, InstalledWithAHomeThatIsNotAbsoluteSaysSo)
{
    struct Case {
        bool installed;
        const char* config;  // XDG_CONFIG_HOME, null: unset
        const char* home;    // HOME, null: unset
        const char* fault;
    };
    const std::string config = folder("config");
    const Case cases[] = {
        {true, nullptr, "home", "HOME Is Not An Absolute Path"},
        {true, nullptr, "", "HOME Is Not An Absolute Path"},
        {true, "relative", "./home", "HOME Is Not An Absolute Path"},
        {true, config.c_str(), "home", ""},
        {true, nullptr, "/home/user", ""},
        {true, nullptr, nullptr, ""},  // kept shared, as ever
        {false, nullptr, "home", ""},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole table, so the last row has to take away the share folder
        // that the earlier rows made.
        if (c.installed)
            install_shared();
        else
            fs::remove_all(root / "share");
        for (const auto& [name, value] : {std::pair{"XDG_CONFIG_HOME", c.config}, std::pair{"HOME", c.home}})
            if (value)
                ::setenv(name, value, 1);
            else
                ::unsetenv(name);
        // A null HOME must not reach the string concatenation, so it is shown as "(unset)".
        const std::string shown =
            std::string(c.installed ? "installed" : "build") + ", HOME " + (c.home ? c.home : "(unset)");
        EXPECT_EQ(dos::own_folders_fault(dos::own_folders(folder("bin"))), c.fault) << shown;
    }
}

TEST_F(OwnFiles, UsersFileIsReadWhenThereAndAlwaysWritten)
{
    install_shared();
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    const dos::OwnFolders f = dos::own_folders(folder("bin"));
    const std::string own = dos::dos_name(f.shared + "ARV.CFG");
    const std::string users = dos::dos_name(folder("config/chanprog") + "ARV.CFG");

    // The read comes before the write on purpose: the write call below creates the folders, after
    // which their absence could no longer be checked.
    EXPECT_EQ(dos::settings_file(own, dos::Access::read, f), own) << "the user has none yet";
    EXPECT_FALSE(fs::exists(root / "config")) << "reading makes nothing";

    EXPECT_EQ(dos::settings_file(own, dos::Access::write, f), users);
    // Asking for the write path creates both levels, config and config/chanprog, each open to its
    // owner alone. The mask 0777 drops the file type bits from st_mode, so a folder of mode 040700
    // compares as 0700.
    for (const char* made : {"config", "config/chanprog"}) {
        struct stat st {};
        ASSERT_EQ(::stat((root / made).c_str(), &st), 0) << made;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }

    temp.write("config/chanprog/arv.cfg", "Default Printer Port: LPT2\r\n");  // any letter case, as DOS
    // The same read gave the shared file before; now that the user's file exists it wins.
    // host_path gives the name as it is on disk, arv.cfg, though ARV.CFG was asked for.
    EXPECT_EQ(dos::host_path(dos::settings_file(own, dos::Access::read, f)), folder("config/chanprog") + "arv.cfg");
}

TEST_F(OwnFiles, RunningProgramIsInItsProgramsFolder)
{
    // Without an argument the folders come from the running program, so this test relies on the
    // test binary being named test_platform.
    const dos::OwnFolders& f = dos::own_folders();
    EXPECT_TRUE(fs::exists(f.programs + "test_platform")) << f.programs;
    EXPECT_EQ(f.shared, f.programs) << "a test program is not installed";
    EXPECT_EQ(dos::program_directory(), dos::dos_name(f.programs));
}

}  // namespace
