// The printer-port option in a real terminal, with chanprog in a program
// folder of its own so that its ARV.CFG is the test's.
#include <filesystem>

#include "tests/e2e/fixture.h"

namespace {

class PrinterPortOption : public e2e::Terminal {
protected:
    std::string install()
    {
        namespace fs = std::filesystem;
        for (const char* program : {CHANPROG_PATH, PACETEST_PATH})
            fs::copy_file(program, fs::path(dir_.path()) / fs::path(program).filename());
        return dir_.path() + "/chanprog";
    }
};

TEST_F(PrinterPortOption, ChosenPortIsShownStoredAndReadAtTheNextStart)
{
    const std::string chanprog = install();
    {
        e2e::Tmux& t = start({chanprog});
        ASSERT_TRUE(t.wait_for("Printer Port: LPT1")) << t.history();
        t.keys({"M-o"});
        ASSERT_TRUE(t.wait_for("Specify the printer port that the UDL-4 is connected to.")) << t.history();
        t.keys({"Enter"});
        ASSERT_TRUE(t.wait_for("Select the UDL-4 printer port:")) << t.history();
        t.keys({"M-2", "Enter"});
        ASSERT_TRUE(t.wait_for("Printer Port: LPT2")) << t.history();  // the STATUS box
        t.keys({"M-x"});
        ASSERT_TRUE(t.wait_exit()) << t.history();
    }
    EXPECT_EQ(dir_.read("ARV.CFG"), "Default Printer Port: LPT2\r\n");

    e2e::Tmux& t = start({chanprog});
    EXPECT_TRUE(t.wait_for("Printer Port: LPT2")) << t.history();
    t.keys({"M-x"});
    EXPECT_TRUE(t.wait_exit()) << t.history();
}

}  // namespace
