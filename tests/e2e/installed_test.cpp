// chanprog as installed under a prefix: programs in bin/, shared files in
// share/chanprog/, the user's ARV.CFG under XDG_CONFIG_HOME.
#include <filesystem>

#include "tests/e2e/fixture.h"

namespace {

namespace fs = std::filesystem;

// Prefix, configuration and current folder lie side by side under the test's temporary folder, so
// a file that lands in the wrong one is found out by its path.
class Installed : public e2e::Terminal {
protected:
    void SetUp() override
    {
        // The skip inside the base SetUp returns only from that function: without tmux the folders
        // are still made here, and the test body is what is left out.
        e2e::Terminal::SetUp();
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "share/chanprog");
        fs::create_directories(work);
        for (const char* program : {CHANPROG_PATH, PACETEST_PATH})
            fs::copy_file(program, prefix / "bin" / fs::path(program).filename());
    }
    e2e::Tmux& run()
    {
        // start() would run in the temporary folder itself, so the session is made here with work
        // as its folder. The assignment destroys the previous session, so a reference from an
        // earlier run() must not be used again.
        tmux_ = std::make_unique<e2e::Tmux>(std::vector<std::string>{(prefix / "bin/chanprog").string()},
                                            work.string(), std::vector<std::string>{"XDG_CONFIG_HOME=" + config.string()});
        return *tmux_;
    }
    std::string read(const fs::path& p) const { return dir_.read(fs::relative(p, dir_.path()).string()); }

    fs::path prefix = fs::path(dir_.path()) / "prefix";
    fs::path config = fs::path(dir_.path()) / "config";
    fs::path work = fs::path(dir_.path()) / "work";
};

TEST_F(Installed, StartsFromTheSharedSettingsAndKeepsTheUsersOwn)
{
    // LPT3 is neither the LPT1 of a start without settings nor the LPT2 chosen below, so the port
    // on screen tells which file was read.
    dir_.write("prefix/share/chanprog/ARV.CFG", "Default Printer Port: LPT3\r\n");
    {
        e2e::Tmux& t = run();
        ASSERT_TRUE(t.wait_for("Printer Port: LPT3")) << t.history();
        t.keys({"M-o"});
        ASSERT_TRUE(t.wait_for("Specify the printer port that the UDL-4 is connected to.")) << t.history();
        t.keys({"Enter"});
        ASSERT_TRUE(t.wait_for("Select the UDL-4 printer port:")) << t.history();
        t.keys({"M-2", "Enter"});
        ASSERT_TRUE(t.wait_for("Printer Port: LPT2")) << t.history();
        t.keys({"M-x"});
        ASSERT_TRUE(t.wait_exit()) << t.history();
        EXPECT_EQ(t.exit_status(), 0);
    }
    EXPECT_EQ(read(config / "chanprog/ARV.CFG"), "Default Printer Port: LPT2\r\n");
    EXPECT_EQ(read(prefix / "share/chanprog/ARV.CFG"), "Default Printer Port: LPT3\r\n");
    EXPECT_FALSE(fs::exists(prefix / "bin/ARV.CFG"));
    EXPECT_NE(read(work / "clock.dat").find("Ratio to the first PC9801"), std::string::npos)
        << "pacetest ran from bin/, its report in the current folder";

    // The shared file still says LPT3, so LPT2 shows that the user's file takes precedence.
    e2e::Tmux& t = run();
    EXPECT_TRUE(t.wait_for("Printer Port: LPT2")) << t.history();
    t.keys({"M-x"});
    EXPECT_TRUE(t.wait_exit()) << t.history();
}

}  // namespace
